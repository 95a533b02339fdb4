// What the voice command and audio option forms of both generations change: the rows a mode
// shows, the F1 caption, the model's mode, push-to-talk switch and enabled commands, the
// shared command names, and the audio player's chosen file. The forms only draw and map keys.
#pragma once

#include <stdint.h>

#include "audio/audio.h"
#include "model/model.h"
#include "runtime/fwstring.h"

namespace voicecommands {

constexpr int kSlots = VoiceRecognitionData::kCommands;  // 0 keyword, 1-15 commands
constexpr int kNameLength = 15;
constexpr int kModes = 3;  // "Off", "Push-To-Talk", "Keyword"

struct Rows {
  bool pushToTalk;  // the push-to-talk switch row
  bool keyword;     // the keyword settings link
  bool commands;    // the header and the fifteen command rows
};
Rows rowsFor(int mode);

// F1: the last recognised command's number and ")", or "..." when there is none.
void commandCaption(const VoiceRecognitionData& data, String& out);

// Stores the mode (out of range: "Off"), the push-to-talk switch and the names of commands 1 to
// 15 (names[slot], null keeps a name) inside the model's editing. True when the mode went from
// "Off" to another one: the caller then shows its notice.
bool store(Model& model, VoiceRecognitionData& data, int mode, const SwitchItem& pushToTalk,
           const String* const names[kSlots]);
// Switches command `slot` (1 to 15) on or off for the model; its new state. Other slots: false.
bool toggleEnabled(Model& model, int slot);
bool enabled(const Model& model, int slot);

// Sensitivity and volume as entered (0 to 100) into the configuration.
void storeLevels(VoiceRecognitionData& data, int sensitivity, int volume);

// The audio player's file as the file picker answered: a name is taken, null or empty clears
// it; the current file is cleared either way.
void chooseAudioFile(Model& model, const char* path);

}  // namespace voicecommands
