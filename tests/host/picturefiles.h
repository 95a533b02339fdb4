// Picture files made by the tests: JPEG through libjpeg, PNG through lodepng.
#pragma once

#include <stdio.h>
#include <stdlib.h>

#include <jpeglib.h>
#include <lodepng.h>

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace testhost {

// Writes the pixel of (x, y) as red, green, blue.
using Pixel = std::function<void(int x, int y, uint8_t* rgb)>;

inline std::string makeJpeg(int w, int h, const Pixel& px, int quality = 95) {
  jpeg_compress_struct info;
  jpeg_error_mgr error;
  info.err = jpeg_std_error(&error);
  jpeg_create_compress(&info);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &out, &size);
  info.image_width = JDIMENSION(w);
  info.image_height = JDIMENSION(h);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  std::vector<uint8_t> row(size_t(w) * 3);
  while (info.next_scanline < info.image_height) {
    for (int x = 0; x < w; ++x) px(x, int(info.next_scanline), &row[size_t(x) * 3]);
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::string bytes(reinterpret_cast<char*>(out), size);
  free(out);
  return bytes;
}

inline std::string makePng(int w, int h, LodePNGColorType type, const std::vector<uint8_t>& raw,
                    LodePNGColorType rawType) {
  lodepng::State state;
  state.info_raw.colortype = rawType;
  state.info_raw.bitdepth = 8;
  state.info_png.color.colortype = type;
  state.info_png.color.bitdepth = 8;
  state.encoder.auto_convert = 0;
  if (type == LCT_PALETTE) {
    const uint8_t palette[][4] = {{255, 0, 0, 255}, {0, 0, 255, 255}};
    for (const auto& c : palette) {
      lodepng_palette_add(&state.info_png.color, c[0], c[1], c[2], c[3]);
      lodepng_palette_add(&state.info_raw, c[0], c[1], c[2], c[3]);
    }
  }
  std::vector<uint8_t> png;
  EXPECT_EQ(lodepng::encode(png, raw, unsigned(w), unsigned(h), state), 0u);
  return std::string(png.begin(), png.end());
}

// The 1-bit BMP writer of the tests: rows bottom-up, padded to 4 bytes.
struct Bmp {
  uint32_t width = 16, height = 4, headerSize = 40;
  uint16_t bits = 1;
  uint32_t firstColour = 0x00FFFFFF;  // white: set bits are the second colour
  std::function<uint8_t(uint32_t row, uint32_t byte)> rowByte = [](uint32_t r, uint32_t b) {
    return uint8_t(r * 16 + b);
  };
  size_t dropTail = 0;  // bytes cut from the end of the file

  std::string bytes() const {
    const uint32_t padded = ((width / 8) + 3) & ~3u;
    const uint32_t offset = 14 + headerSize + 8;
    std::string s;
    auto put32 = [&](uint32_t v) {
      for (int i = 0; i < 4; ++i) s.push_back(char(v >> (8 * i)));
    };
    auto put16 = [&](uint16_t v) {
      s.push_back(char(v));
      s.push_back(char(v >> 8));
    };
    s += "BM";
    put32(offset + padded * height);
    put32(0);
    put32(offset);
    put32(headerSize);
    put32(width);
    put32(height);
    put16(1);
    put16(bits);
    for (uint32_t i = 16; i < headerSize; i += 4) put32(0);
    put32(firstColour);
    put32(firstColour ^ 0x00FFFFFF);
    for (uint32_t r = 0; r < height; ++r) {
      const uint32_t fileRow = height - 1 - r;  // stored bottom-up
      for (uint32_t b = 0; b < padded; ++b)
        s.push_back(char(b < width / 8 ? rowByte(fileRow, b) : 0xEE));
    }
    s.resize(s.size() - dropTail);
    return s;
  }
};

}  // namespace testhost
