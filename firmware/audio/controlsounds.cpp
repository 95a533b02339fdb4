/*
 * Stores a slot's control, mode and optional file; the mode number also indexes kModeTexts, so its
 * order must match the mode constants.
 */
#include "audio/controlsounds.h"

#include "runtime/fwmath.h"

namespace controlsound {

const int kModeTexts[kModes] = {16, 605, 180, 630};

void store(SoundOfControl& slot, const SwitchItem& control, int mode, const char* fileName) {
  slot.control = control;
  slot.mode = mode >= 0 && mode < kModes ? mode : SoundOfControl::MODE_NONE;
  if (fileName) copyString(slot.file, fileName, SoundOfControl::kFileSize - 1);
}

}  // namespace controlsound
