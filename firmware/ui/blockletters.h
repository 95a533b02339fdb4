// Capital block letters of five columns and seven rows that the built-in logo pictures are
// painted with.
#pragma once

#include <stdint.h>

namespace blockletters {

struct Letter {
  char c;
  uint8_t rows[7];  // bit 4 is the left column
};

inline constexpr Letter kLetters[] = {
    {'A', {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}}, {'E', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}},
    {'I', {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}}, {'K', {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11}},
    {'L', {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F}}, {'M', {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11}},
    {'N', {0x11, 0x19, 0x15, 0x13, 0x11, 0x11, 0x11}}, {'O', {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}},
    {'R', {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}}, {'S', {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}},
    {'T', {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}}, {'V', {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04}},
};

// Width in pixels of `letters` letters written with cells of `cell` pixels (one cell between
// letters).
constexpr int wordWidth(int letters, int cell) { return letters > 0 ? (6 * letters - 1) * cell : 0; }

// Calls block(x, y, row) for every set cell of the word, cells of `cell` pixels from (x, y),
// letters six cells apart; `row` (0-6) is the cell's row in its letter. Letters without a
// drawing are left blank.
template <class Block>
void word(const char* text, int x, int y, int cell, Block block) {
  for (const char* t = text; *t; ++t, x += 6 * cell)
    for (const Letter& l : kLetters)
      if (l.c == *t)
        for (int r = 0; r < 7; ++r)
          for (int b = 0; b < 5; ++b)
            if (l.rows[r] & (0x10 >> b)) block(x + b * cell, y + r * cell, r);
}

}  // namespace blockletters
