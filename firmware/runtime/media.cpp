/*
 * Decodes picture files into owned pixel buffers on the SDRAM heap and derives cut, scaled and
 * flattened copies from them. The file's extension picks the decoder: JPEG comes from the shared
 * codec, PNG is read, decoded and colour-swapped here, and both end as blue, green, red. A PNG or
 * a derived picture is built in a local MediaImage and handed over with moveFrom, so the target
 * may also be the source. Scaling reports bad sizes or lack of memory by emptying the target while
 * still returning 0.
 */
#include "runtime/media.h"
#include "runtime/media_result.h"

#include <ctype.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <lodepng.h>

#include "hal/hal.h"
#include "runtime/files.h"
#include "runtime/fwstring.h"
#include "runtime/image.h"
#include "runtime/screenshot.h"
#include "runtime/sdram.h"
#include "runtime/xxtea.h"

namespace {

using namespace media_result;

constexpr uint32_t kScreenSide = 480;
constexpr int kMaxJpegScale = 3;  // 1/8

// Case-insensitive comparison of an extension with an upper-case word.
bool extIs(const char* ext, const char* upper) {
  // Both words must end together: "JP" against "JPG" leaves the loop with a G over and is refused.
  // The cast keeps toupper defined for bytes above 127.
  for (; *ext && *upper; ++ext, ++upper)
    if (toupper((unsigned char)*ext) != *upper) return false;
  return !*ext && !*upper;
}

// Nothing bigger than the SDRAM heap can be decoded into it.
bool fitsHeap(uint64_t bytes) { return bytes <= uint64_t(kSdramSize); }

// --- bytes of little-endian headers --------------------------------------------------------


// Reads exactly n bytes; false on a short read.
bool readExact(FILE** file, void* buffer, unsigned n) {
  int count = 0;
  return readFile(buffer, n, file, &count) == 0 && count == int(n);
}

}  // namespace

// --- conversions --------------------------------------------------------------------------

int MediaCodec::jpegScale(uint32_t w, uint32_t h, bool thumbnail) {
  // A thumbnail takes the strongest reduction whatever its size. Otherwise 1000 x 800 gives 2, as
  // 500 is still over 480 and 250 fits; 4000 x 3000 stops at 3 with a side of 500, so a result can
  // exceed the screen side.
  if (thumbnail) return kMaxJpegScale;
  // The smallest power-of-two reduction that brings both sides inside the screen.
  int k = 0;
  while (k < kMaxJpegScale && ((w >> k) > kScreenSide || (h >> k) > kScreenSide)) ++k;
  return k;
}

// --- MediaImage ---------------------------------------------------------------------------

void Media::MediaImage::reset() {
  sdram_free(pixels);
  pixels = nullptr;
  width = height = 0;
  depth = 0;
}

void Media::MediaImage::moveFrom(MediaImage& other) {
  // Without this test reset() would free the very buffer about to be taken.
  if (&other == this) return;
  reset();
  pixels = other.pixels;
  width = other.width;
  height = other.height;
  depth = other.depth;
  // The giver forgets the buffer, or its destructor would free it under the new owner.
  other.pixels = nullptr;
  other.width = other.height = 0;
  other.depth = 0;
}

void Media::MediaImage::createImage(uint16_t w, uint16_t h, uint8_t d) {
  reset();
  if (!w || !h || (d != 24 && d != 32)) return;
  pixels = static_cast<uint8_t*>(sdram_malloc(size_t(w) * h * (d / 8)));
  if (!pixels) return;
  // The fields are set only once the buffer exists, so a failed allocation leaves the zeros from
  // reset().
  width = w;
  height = h;
  depth = d;
}

int Media::MediaImage::createPngFromFileAlpha(MediaImage* target, const char* path) {
  if (!target) return kIndex;
  FILE* file = nullptr;
  const int opened = openFileRead(path, &file);
  if (opened != 0) return opened;
  const long size = fSize(&file);
  uint8_t* data = size > 0 ? static_cast<uint8_t*>(sdram_malloc(size_t(size))) : nullptr;
  if (!data) {
    closeFile(&file);
    return size > 0 ? kNoMemory : kOpenError;
  }
  const bool whole = readExact(&file, data, unsigned(size));
  closeFile(&file);
  if (!whole) {
    sdram_free(data);
    return kOpenError;
  }
  if (extIs(getExt(path), "BIN")) {
    // Enciphered picture: 512-byte blocks under the picture key, when this build has one.
    if (const uint32_t* key = BTEA_GetKey(2)) {
      // Only whole blocks are deciphered: in a 1300-byte file the first 1024 bytes are, and the
      // last 276 stay as read.
      for (long at = 0; at + 512 <= size; at += 512) {
        uint32_t words[128];
        memcpy(words, data + at, sizeof words);
        // A negative count makes btea decipher; 128 words are the 512 bytes of one block.
        btea(words, -128, key);
        memcpy(data + at, words, sizeof words);
      }
    }
  }

  unsigned w = 0, h = 0;
  LodePNGState state;
  lodepng_state_init(&state);
  // This reads just the header, so the dimensions can be checked before the decoder allocates room
  // for the pixels.
  unsigned error = lodepng_inspect(&w, &h, &state, data, size_t(size));
  // Only a PNG of plain RGB type becomes a 24-bit picture; grey, palette and alpha types are all
  // expanded to 32 bits.
  const bool rgb = state.info_png.color.colortype == LCT_RGB;
  const unsigned bytes = rgb ? 3 : 4;
  lodepng_state_cleanup(&state);
  // The sides must fit the 16-bit fields, and the product is taken in 64 bits because 65535 x
  // 65535 x 4 would wrap in 32.
  if (!error && (w > 0xFFFF || h > 0xFFFF || !fitsHeap(uint64_t(w) * h * bytes))) {
    sdram_free(data);
    return kNoMemory;
  }
  unsigned char* decoded = nullptr;
  if (!error)
    error = lodepng_decode_memory(&decoded, &w, &h, data, size_t(size), rgb ? LCT_RGB : LCT_RGBA, 8);
  sdram_free(data);
  if (error) {
    free(decoded);
    return kOpenError;
  }
  // The decoder's buffer comes from the general heap, while MediaImage releases its own with
  // sdram_free, so the pixels are copied across.
  MediaImage picture;
  picture.createImage(uint16_t(w), uint16_t(h), uint8_t(bytes * 8));
  if (!picture.pixels) {
    free(decoded);
    return kNoMemory;
  }
  memcpy(picture.pixels, decoded, size_t(w) * h * bytes);
  free(decoded);
  if (rgb) {
    for (size_t i = 0; i < size_t(w) * h; ++i) {
      uint8_t* p = picture.pixels + i * 3;
      const uint8_t t = p[0];
      p[0] = p[2];
      p[2] = t;
    }
  } else {
    rgba2bgra(picture.pixels, w, h);
  }
  target->moveFrom(picture);
  return kOk;
}

int Media::MediaImage::createImageFromFile(MediaImage* target, const char* path) {
  if (!target || !path) return kUnsupported;
  const char* dot = strrchr(path, '.');
  if (!dot) return kUnsupported;
  const char* ext = dot + 1;
  if (extIs(ext, "JPG") || extIs(ext, "JPEG")) {
    uint8_t* pixels = nullptr;
    uint32_t w = 0, h = 0;
    const int rc = createJpgFromFile(&pixels, &w, &h, path, false);
    if (rc != kOk) return rc;
    // The sides are checked before the target is touched; the buffer has no owner yet and must be
    // freed here.
    if (w > 0xFFFF || h > 0xFFFF) {
      sdram_free(pixels);
      return kNoMemory;
    }
    target->reset();
    target->pixels = pixels;
    target->width = uint16_t(w);
    target->height = uint16_t(h);
    target->depth = 24;
    return kOk;
  }
  if (extIs(ext, "PNG")) return createPngFromFileAlpha(target, path);
  return kUnsupported;
}

int Media::MediaImage::removeAlpha(uint8_t* buffer, uint32_t length, uint32_t background) const {
  if (depth != 32 || !pixels) return kOk;
  const size_t count = size_t(width) * height;
  if (!buffer || length < count * 3) return kIndex;
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* p = pixels + i * 4;
    uint8_t* o = buffer + i * 3;
    // Nothing is blended: a pixel with alpha 1 keeps its full colour, and only alpha 0 is
    // replaced.
    if (p[3] != 0) {
      o[0] = p[0];
      o[1] = p[1];
      o[2] = p[2];
    } else {
      // A background of 0x00112233 is written as the bytes 11, 22, 33, which are blue, green and
      // red.
      o[0] = uint8_t(background >> 16);
      o[1] = uint8_t(background >> 8);
      o[2] = uint8_t(background);
    }
  }
  return kOk;
}

int Media::MediaImage::removeAlpha(MediaImage* target, uint32_t background) const {
  // A picture that is not 32-bit counts as success but leaves the target as it was, so the caller
  // must not expect a copy.
  if (depth != 32 || !pixels || !target) return kOk;
  MediaImage flat;
  flat.createImage(width, height, 24);
  if (!flat.pixels) return kNoMemory;
  removeAlpha(flat.pixels, uint32_t(size_t(width) * height * 3), background);
  target->moveFrom(flat);
  return kOk;
}

int Media::MediaImage::getCropped(MediaImage* target, uint32_t x, uint32_t y, uint32_t w,
                                  uint32_t h) const {
  if (!target) return kIndex;
  MediaImage cut;
  // Checked before the casts, which would turn a width of 0x10001 into 1.
  if (w > 0xFFFF || h > 0xFFFF) return kNoMemory;
  cut.createImage(uint16_t(w), uint16_t(h), depth);
  // An empty source has depth 0, which createImage refuses, so it ends here too, as does a zero
  // side.
  if (!cut.pixels) return kNoMemory;
  if (x > 0x7FFFFFFF || y > 0x7FFFFFFF) return kIndex;
  crop(pixels, width, height, cut.pixels, int(x), int(y), cut.width, cut.height, depth);
  target->moveFrom(cut);
  return kOk;
}

int Media::MediaImage::getResized(MediaImage* target, uint32_t w, uint32_t h,
                                  ResizeOperation op) const {
  if (!target) return kOk;
  // Built aside, so that a picture can be resized onto itself.
  MediaImage result;
  const uint32_t W = width, H = height;
  if (!pixels || !W || !H || !w || !h || w > 0xFFFF || h > 0xFFFF) {
    target->reset();
    return kOk;
  }
  if (w == W && h == H) {
    result.createImage(width, height, depth);
    if (result.pixels) memcpy(result.pixels, pixels, size_t(W) * H * (depth / 8));
    target->moveFrom(result);
    return kOk;
  }
  // Cross products compare the two aspect ratios without division. For 400 x 200 into 100 x 100
  // they are 20000 and 40000, so the width limits: Fit gives 100 x 50, and Fill cuts 200 x 200
  // starting at x = 100.
  const uint64_t hw = uint64_t(H) * w, wh = uint64_t(W) * h;
  switch (op) {
    case Stretch:
    case Fit: {
      uint32_t tw = w, th = h;
      if (op == Fit && hw < wh) th = uint32_t(hw / W);
      if (op == Fit && hw > wh) tw = uint32_t(wh / H);
      result.createImage(uint16_t(tw), uint16_t(th), depth);
      if (result.pixels) resizeBilinear(pixels, W, H, result.pixels, tw, th, depth);
      break;
    }
    case Fill: {
      uint32_t cx = 0, cy = 0, cw = W, ch = H;
      if (hw > wh) {
        ch = uint32_t(uint64_t(W) * h / w);
        cy = (H - ch) / 2;
      } else if (hw < wh) {
        cw = uint32_t(uint64_t(H) * w / h);
        cx = (W - cw) / 2;
      }
      MediaImage cut;
      // A failed cut leaves the result empty, and the hand-over below then empties the target.
      if (getCropped(&cut, cx, cy, cw, ch) != kOk || !cut.pixels) break;
      result.createImage(uint16_t(w), uint16_t(h), depth);
      if (result.pixels)
        resizeBilinear(cut.pixels, cut.width, cut.height, result.pixels, w, h, depth);
      break;
    }
    default:
      return kOk;
  }
  target->moveFrom(result);
  return kOk;
}

// --- BMP ---------------------------------------------------------------------------------


// --- screenshots -------------------------------------------------------------------------

int Media::MediaImage::SaveBitmap(const DisplayAdapter*, String* name) { return saveScreenshot(name); }
