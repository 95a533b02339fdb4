// The pixel work both generations' Media share (runtime/media_codec.cpp): JPEG decoding at a
// reduced scale, channel order, scaling and cropping of pixel buffers, and 1-bit BMP files.
// Each generation's Media derives from MediaCodec and defines its own jpegScale (the screen
// sizes differ).
#pragma once

#include <stdint.h>

struct Image;

struct MediaCodec {
  // Baseline or progressive JPEG, decoded at 1/1, 1/2, 1/4 or 1/8 (jpegScale; 1/8 with
  // `thumbnail`) into a 24-bit buffer on the SDRAM heap.
  static int createJpgFromFile(uint8_t** pixels, uint32_t* width, uint32_t* height,
                               const char* path, bool thumbnail);
  // The scale exponent k (decoded at 1/2^k) for a picture of w x h pixels on this screen.
  static int jpegScale(uint32_t w, uint32_t h, bool thumbnail);
  static void rgba2bgra(uint8_t* buffer, uint32_t width, uint32_t height);
  static void resizeBilinear(const uint8_t* src, int srcW, int srcH, uint8_t* dst, int dstW,
                             int dstH, uint8_t depth);
  static void crop(const uint8_t* src, int srcW, int srcH, uint8_t* dst, int x, int y, int w,
                   int h, uint8_t depth);
};

// A 1-bit BMP (width a multiple of 8, no larger than the screen: gen_traits.h) as one block
// from the general heap: the Image record followed by its bits, freed with one free(). 0, 5
// when the file can't be opened, 7 when it is no BMP, 4 for another depth or size.
int LoadBitmap(const char* path, Image** image);
