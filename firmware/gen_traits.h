// What sets this firmware generation apart in the sources both generations compile: a few
// constants and types. The first generation has its own gen_traits.h, found first on its
// include path; always include this header as "gen_traits.h".
#pragma once

#include <stdint.h>

namespace gen {

constexpr int kGeneration = 2;

// The screen: 480 x 480 pixels.
constexpr int kScreenWidth = 480;
constexpr int kScreenHeight = 480;

// String: text bytes kept by the constructor from a C text, and by assign(const char*) when
// its buffer must grow; the largest buffer a copy of a String may take.
using StringCapacity = uint8_t;
constexpr unsigned kStringConstructorText = 254;
constexpr unsigned kStringAssignGrowText = 254;
constexpr unsigned kStringCopyBuffer = 255;
// utfSubstringAt: a count of 0 or less gives an empty text (else the rest of the text); a
// negative position counts as 0 (else the result is empty).
constexpr bool kSubstringRestOnZeroCount = false;
constexpr bool kSubstringNegativeIsEmpty = false;
// utfRemoveAt: a negative position counts as 0 (else the last character goes).
constexpr bool kRemoveNegativeTakesLast = false;

// The pseudo-random seed before seedrnd stores one.
constexpr unsigned kRandomSeedStart = 0;

// Language tables: messages, bytes of the buffer that holds a loaded language, characters of
// one text, and whether a longer text stops the loading (else it alone is skipped).
constexpr int kLocaleMessages = 794;
constexpr int kLocaleBuffer = 18432;
constexpr int kLocaleTextChars = 127;
constexpr bool kLocaleLongTextStops = true;

// Pixels of a 1-bit BMP that LoadBitmap takes (besides fitting the screen).
constexpr uint32_t kBitmapMaxPixels = 32000;

}  // namespace gen
