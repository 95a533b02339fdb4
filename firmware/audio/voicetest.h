// What the voice recognition test forms of both generations show: the page and graph view the
// keys choose, and the text of a template's last distance. The forms only draw and map keys.
#pragma once

#include <stdint.h>

#include "audio/audio.h"
#include "runtime/fwstring.h"

namespace voicetest {

constexpr int kRowsPerPage = 8;

struct View {
  uint8_t page = 0;  // 0: "KEY" to "V07", 1: "V08" to "V15"
  bool graph = false;
};

// F2 (fkey 2): graph off, page 0; F3: graph off, page 1; F4: the graph on or off. False for
// any other key.
bool press(View& view, int fkey);
// The last distance of a slot's template truncated to an integer, or "..." while it is empty.
void distanceText(const VoiceRecognitionData& data, int slot, int templateIndex, String& out);

}  // namespace voicetest
