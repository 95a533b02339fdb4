// What makes the shared emulator window corvina-sim's.
#pragma once

#include "emulatorwindow.h"
#include "runtime/config.h"

inline const EmulatorProfile& corvinaProfile() {
  static const EmulatorProfile profile{
      "Korvan Corvina Emulator", Config::kVersion,
      {"cz", "jp", "en", "de", "fr", "it", "es", "pt", "se", "zh"}, "Emulator",
      // A release lost while the window had no focus lets the key go a second later.
      1000};
  return profile;
}
