// A shipped language loaded as the shell switches to it: the Chinese font files seeded on the
// card and loaded first, then the language's table.
#pragma once

#include <string>

#include "langtables.h"
#include "runtime/font.h"
#include "testhost.h"

namespace langfonts {

inline bool loadShipped(const std::string& tables, const std::string& zhFonts, const std::string& code) {
  if (code == "zh") {
    for (const char* name : FontFile::kFileNames)
      testhost::writeFile(std::string("Lang/zh/") + name, langtables::readFile(zhFonts + "/" + name));
    FontFile::checkAndLoad("zh");
    if (FontFile::m_loadError) return false;
  }
  return langtables::loadComplete(tables, code);
}

}  // namespace langfonts
