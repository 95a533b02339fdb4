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

// Compresses row by row, calling px from left to right and top to bottom. The result is a whole
// JPEG file held in a string, so it can go straight to writeFile.
inline std::string makeJpeg(int w, int h, const Pixel& px, int quality = 95) {
  jpeg_compress_struct info;
  jpeg_error_mgr error;
  // The error manager has to be in place before jpeg_create_compress, which may already report
  // through it. The standard one ends the process on a fatal error, so no error path follows here.
  info.err = jpeg_std_error(&error);
  jpeg_create_compress(&info);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  // With a null buffer and size 0, libjpeg allocates the memory itself. out and size are final
  // only after jpeg_finish_compress.
  jpeg_mem_dest(&info, &out, &size);
  info.image_width = JDIMENSION(w);
  info.image_height = JDIMENSION(h);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  std::vector<uint8_t> row(size_t(w) * 3);
  // jpeg_write_scanlines advances next_scanline, which ends the loop.
  while (info.next_scanline < info.image_height) {
    for (int x = 0; x < w; ++x) px(x, int(info.next_scanline), &row[size_t(x) * 3]);
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::string bytes(reinterpret_cast<char*>(out), size);
  // The library's buffer belongs to the caller and is released once its bytes are copied.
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
  // Without this lodepng may choose a smaller colour type than the one asked for.
  state.encoder.auto_convert = 0;
  if (type == LCT_PALETTE) {
    // Index 0 is red and 1 is blue, in both the file's palette and that of the raw pixels.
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

}  // namespace testhost
