// The font of a device page item: the description's font number (0-4) as a font of this
// generation's font system.
#pragma once

#include <stdint.h>

#include "ui/font.h"

inline Font_Enum deviceItemFont(uint8_t number) { return Font::getFont(number); }
