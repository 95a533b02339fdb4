#include "audio/formvoicetest.h"

#include "audio/audio.h"
#include "model/switchitem.h"
#include "runtime/config.h"
#include "system-screens/systemhooks.h"
#include "ui/displayadapter.h"
#include "ui/images.h"

namespace {

enum : int { kVtOk = 10, kVtTitle = 649, kVtDistances = 665, kVtNoise = 666 };
constexpr int kVtHelpPage = 89;

}  // namespace

FormVoiceRecognitionTest::FormVoiceRecognitionTest(bool graphView) : title_(text(kVtTitle)), ok_(text(kVtOk)) {
  view.graph = graphView;
  setHelp(kVtHelpPage);
  setTitle(&title_);
  buttons[4] = {KEY_TEXT, &ok_};
  checkButtons();
}

void FormVoiceRecognitionTest::checkButtons() {
  buttons[1] = {view.page == 0 ? uint32_t(KEY_PICTURE_INACTIVE) : uint32_t(KEY_PICTURE), &Images::ButtonLeft};
  buttons[2] = {view.page == 1 ? uint32_t(KEY_PICTURE_INACTIVE) : uint32_t(KEY_PICTURE), &Images::ButtonRight};
  buttons[3] = {view.graph ? uint32_t(KEY_PICTURE_MARKED) : uint32_t(KEY_PICTURE), &Images::Graph};
}

bool FormVoiceRecognitionTest::buttonClicked(ButtonCode code, int) {
  if (code == BTN_F5 || code == BTN_ESC) {
    removeForm();
    return true;
  }
  const int fkey = code == BTN_F2 ? 2 : code == BTN_F3 ? 3 : code == BTN_F4 ? 4 : 0;
  if (!voicetest::press(view, fkey)) return false;
  checkButtons();
  return true;
}

void FormVoiceRecognitionTest::printForm(DisplayAdapter* a) {
  String noise(text(kVtNoise));
  noise.append(": 10dB");
  a->string(10, 23, noise, FONT_10x12_BOLD);
  if (view.graph) return;
  a->string(10, 5, text(kVtDistances), FONT_14x18_BOLD);
  static const VoiceRecognitionData kNone;
  const VoiceRecognitionData& data = config.voiceData ? *config.voiceData : kNone;
  for (int i = 0; i < voicetest::kRowsPerPage; ++i) {
    const int slot = voicetest::kRowsPerPage * view.page + i;
    const int y = kFirstRowY + kRowStep * i;
    a->string(10, y, VOICECMD_NAMES[slot], FONT_10x12_BOLD);
    for (int t = 0; t < VoiceRecognitionData::kTemplates; ++t) {
      String cell;
      voicetest::distanceText(data, slot, t, cell);
      a->string(kColumnX[t], y, cell, FONT_10x12_BOLD);
    }
  }
}
