#include "audio/voicecommands.h"

#include "runtime/locale.h"

namespace voicecommands {

namespace {
enum : int { kVcMsgNone = 25 };

uint8_t percent(int v) { return uint8_t(v < 0 ? 0 : v > 100 ? 100 : v); }
}  // namespace

Rows rowsFor(int mode) { return Rows{mode == 1, mode == 2, mode == 1 || mode == 2}; }

void commandCaption(const VoiceRecognitionData& data, String& out) {
  out.clear();
  if (data.recognisedCommand < 0) {
    out.assign(locale.get(LocaleMessages(kVcMsgNone)));
    return;
  }
  out.int2string(data.recognisedCommand, 0, 0, '.', false);
  out.append(")");
}

bool store(Model& model, VoiceRecognitionData& data, int mode, const SwitchItem& pushToTalk,
           const String* const names[kSlots]) {
  model.startEditing();
  VoiceRecognitionSettings& vs = model.voiceRecognition;
  const uint8_t oldMode = vs.mode;
  vs.mode = uint8_t(mode >= 0 && mode < kModes ? mode : 0);
  vs.voiceSwitch = pushToTalk;
  for (int slot = 1; slot < kSlots; ++slot) {
    if (names[slot]) data.commandNames[slot].assign(*names[slot]);
  }
  const bool notice = oldMode == 0 && vs.mode != 0;
  model.finishEditing(true);
  return notice;
}

bool enabled(const Model& model, int slot) {
  return slot >= 1 && slot < kSlots && ((model.voiceRecognition.active >> slot) & 1) != 0;
}

bool toggleEnabled(Model& model, int slot) {
  if (slot < 1 || slot >= kSlots) return false;
  model.startEditing();
  model.voiceRecognition.active ^= int32_t(1u << slot);
  const bool on = enabled(model, slot);
  model.finishEditing(true);
  return on;
}

void storeLevels(VoiceRecognitionData& data, int sensitivity, int volume) {
  data.sensitivity = percent(sensitivity);
  data.volume = percent(volume);
}

void chooseAudioFile(Model& model, const char* path) {
  model.startEditing();
  AudioPlayerSetting& a = model.audioPlayer;
  a.path.assign(path ? path : "");
  a.file.clear();
  model.finishEditing(true);
}

}  // namespace voicecommands
