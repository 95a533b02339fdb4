/*
 * Turns a key number into a page or graph choice in the caller's View and formats a template's
 * last distance, keeping nothing between calls.
 */
#include "audio/voicetest.h"

#include "runtime/locale.h"

namespace voicetest {

namespace {
enum : int { kVtMsgNone = 25 };
}  // namespace

bool press(View& view, int fkey) {
  switch (fkey) {
    case 2:
    case 3:
      view.graph = false;
      view.page = uint8_t(fkey - 2);
      return true;
    case 4:
      view.graph = !view.graph;
      return true;
    default:
      return false;
  }
}

void distanceText(const VoiceRecognitionData& data, int slot, int templateIndex, String& out) {
  out.clear();
  // The range tests come first because present() is reached through both indexes.
  if (slot < 0 || slot >= VoiceRecognitionData::kCommands || templateIndex < 0 ||
      templateIndex >= VoiceRecognitionData::kTemplates || !data.templates[slot][templateIndex].present()) {
    out.assign(locale.get(LocaleMessages(kVtMsgNone)));
    return;
  }
  out.int2string(int32_t(data.distances[slot][templateIndex]), 0, 0, '.', false);
}

}  // namespace voicetest
