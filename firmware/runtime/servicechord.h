// The hidden service sequence of the service screens: F1 and F2 held together and F4 pressed
// five times. Both generations' key codes share these bits.
#pragma once

#include <stdint.h>

#include "hal/hal.h"

struct ServiceChord {
  static constexpr uint32_t kHeld = 0x1 | 0x2;  // F1, F2
  static constexpr uint32_t kCounted = 0x8;     // F4
  static constexpr uint8_t kPresses = 5;

  uint8_t presses = 0;

  // Feeds one key: true once the sequence is complete (the count starts again). The held keys
  // themselves neither count nor reset; any other key resets the count.
  bool feed(uint32_t code) {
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
  // A form's keys go here first: true when the key belongs to the sequence (the form takes it
  // and does nothing else), with *complete set once the sequence is done.
  bool take(uint32_t code, bool* complete) {
    *complete = false;
    if (!active() || !(code & (kHeld | kCounted))) {
      feed(code);
      return false;
    }
    *complete = feed(code);
    return true;
  }
};
