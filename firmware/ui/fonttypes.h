// Font values shared by the drawing surface and the font catalogue.
#pragma once

#include <stdint.h>

// A font-map index in bits 0-10; bits 11 and up are text-drawing flags.
enum Font_Enum : uint32_t {
  FONT_MAP_MASK = 0x7FF,
  FONT_REVERSED = 0x800,  // text on a highlighted background
  FONT_GRAYED = 0x1000,   // pictures drawn through a checkerboard (disabled)
  FONT_XOR = 0x2000,
  FONT_OR = 0x4000,
  FONT_AND = 0x8000,
};

constexpr Font_Enum operator|(Font_Enum a, uint32_t flags) {
  return Font_Enum(uint32_t(a) | flags);
}
