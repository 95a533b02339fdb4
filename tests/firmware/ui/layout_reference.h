// Layout regressions: the frame compared with a reference PNG of tests/firmware/ui/data/layout
// made by this code. With KORVAN_UPDATE_REFERENCES=1 in the environment the frame is written
// as the new reference instead (look at it before committing it).
#pragma once

#include <stdlib.h>

#include <string>

#include "langtables.h"
#include "runtime/config.h"
#include "screen.h"
#include "testhost.h"

inline ::testing::AssertionResult matchesLayout(const std::string& name) {
  const std::string path = std::string(KORVAN_TEST_DATA) + "/layout/" + name + ".png";
  const char* update = getenv("KORVAN_UPDATE_REFERENCES");
  if (update && *update == '1') {
    if (!testhost::screen::savePng(path))
      return ::testing::AssertionFailure() << "cannot write " << path;
    return ::testing::AssertionSuccess();
  }
  return testhost::screen::matchesPng(path);
}

// A shipped language table put on the card and made the language in use (the frames of a
// layout drawn in the language whose texts are the longest).
// English, the fallback, goes on the card with it.
inline ::testing::AssertionResult useShippedLanguage(const std::string& code) {
  for (const std::string& c : {std::string("en"), code}) {
    const std::string table = "Lang/" + c + "/lang.jsn";
    testhost::writeFile(table, langtables::readFile(KORVAN_SOURCE_DIR "/resources/corvina/data/" + table));
  }
  config.setLanguage(String(code.c_str()));
  if (code != config.language) return ::testing::AssertionFailure() << "language " << code << " not taken";
  return ::testing::AssertionSuccess();
}
