// The hidden service sequence of the service screens: F1 and F2 held together and F4 pressed
// five times.
#pragma once

#include <stdint.h>

#include "hal/hal.h"
#include "ui/component.h"

struct ServiceKeys {
  static constexpr uint32_t kHeld = BUTTON_F1 | BUTTON_F2;
  static constexpr ButtonCode kCounted = BUTTON_F4;
  static constexpr uint8_t kPresses = 5;

  uint8_t presses = 0;

  // Feeds one key: true once the sequence is complete (the count starts again). The held keys
  // themselves neither count nor reset; any other key resets the count.
  bool feed(ButtonCode code) {
    const bool held = (buttonStates.load() & kHeld) == kHeld;
    if (held && (code & kHeld)) return false;
    if (!held || code != kCounted) {
      presses = 0;
      return false;
    }
    if (++presses < kPresses) return false;
    presses = 0;
    return true;
  }
  // True while the held keys are down: the key belongs to the sequence.
  static bool active() { return (buttonStates.load() & kHeld) == kHeld; }
};
