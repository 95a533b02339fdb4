// What the sound-on-control forms of both generations store for a slot and when its file
// selector shows. The forms only draw and map keys; callers hold the model's editing bracket.
#pragma once

#include <stdint.h>

#include "model/model.h"

namespace controlsound {

constexpr int kModes = 4;
// Language-table ids of "None", "Center-Beep", "Voice" and "Vibration alarm".
extern const int kModeTexts[kModes];

// The file selector of a slot shows only in "Voice" mode.
inline bool fileShown(int32_t mode) { return mode == SoundOfControl::MODE_VOICE; }
// Stores a slot's control and mode (a mode outside 0-3 is "None"); the file only when fileName
// is given (its own selector changed: null keeps the stored name, "" stores none).
void store(SoundOfControl& slot, const SwitchItem& control, int mode, const char* fileName);

}  // namespace controlsound
