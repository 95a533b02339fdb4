// The font of a device page item: this generation keeps the description's number (0-4) of
// its own bitmap fonts.
#pragma once

#include <stdint.h>

#include "runtime/font.h"

inline Font_Enum deviceItemFont(uint8_t number) { return Font_Enum(number); }
