// The picture record that the codecs fill and the drawing surface draws.
#pragma once

#include <stdint.h>

// A picture compiled into the program or decoded at run time. Formats (bits per pixel):
// 1 bits in the current colour (rows padded to whole bytes, most significant bit first),
// 4 and 8 alpha masks of the current colour (4: low nibble first, 15 = 255, v = v * 16),
// 24 blue-green-red, 32 blue-green-red-alpha. Null pixel data is a solid rectangle.
struct Image {
  const uint8_t* data;
  uint16_t width;
  uint16_t height;
  uint8_t format;
};

constexpr Image makeImage(const uint8_t* data, uint16_t width, uint16_t height, uint8_t format) {
  return {data, width, height, format};
}

// A 1-bit picture over bits (rows of width / 8 bytes).
inline void initBitmapImage(Image* image, const uint8_t* bits, uint16_t width, uint16_t height) {
  image->data = bits;
  image->width = width;
  image->height = height;
  image->format = 1;
}
