// The transmitter's keys as the host hands them to the firmware: one bit a key in the key
// mask (buttonStates), the same bits for both firmware generations.
#pragma once

#include <stdint.h>

// Key codes: one bit a key, so the host keeps every pressed key in one mask.
enum ButtonCode : uint32_t {
  BUTTON_F1 = 0x1,
  BUTTON_F2 = 0x2,
  BUTTON_F3 = 0x4,
  BUTTON_F4 = 0x8,
  BUTTON_F5 = 0x10,
  BUTTON_ESC = 0x20,
  BUTTON_ENTER = 0x40,
  BUTTON_MENU = 0x80,
  BUTTON_UP = 0x100,
  BUTTON_DOWN = 0x200,
  BUTTON_POWER = 0x400,
  BUTTON_TRIM1_UP = 0x800,
  BUTTON_TRIM1_DOWN = 0x1000,
  BUTTON_TRIM2_UP = 0x2000,
  BUTTON_TRIM2_DOWN = 0x4000,
  BUTTON_TRIM3_UP = 0x8000,
  BUTTON_TRIM3_DOWN = 0x10000,
  BUTTON_TRIM4_UP = 0x20000,
  BUTTON_TRIM4_DOWN = 0x40000,
  BUTTON_RELEASED = 0x80000000,
};
