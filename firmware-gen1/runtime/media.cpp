/*
 * Decodes PNG, BIN and JPEG files into pixel blocks of the SDRAM pool and makes resized copies of
 * them. createImageFromFile picks the decoder by extension; the PNG path reads the whole file into
 * the pool, deciphers it if it is a BIN, decodes it on the heap and copies the result into a pool
 * block. A MediaImage owns its block and frees it in reset, so its pixels must come from the pool.
 * Failures put their text in errorText and return a code.
 */
#include "runtime/media.h"

#include <ctype.h>
#include <stdlib.h>
#include <string.h>

#include <lodepng.h>

#include "runtime/files.h"
#include "runtime/locale.h"
#include "runtime/sdram.h"
#include "runtime/xxtea.h"

String Media::errorText(40);

namespace {

enum : int { kLowMemory = 1, kFileError = 5, kUnsupported = 7 };

// The picture key's number for the logo format, and its block size.
constexpr uint8_t kPictureKey = 2;
constexpr long kCipherBlock = 512;

// The second argument must be in capitals, as only the path's letters are converted. Both must end
// together, so "jpg" matches "JPG" but not "JPEG".
bool sameExt(const char* path, const char* upper) {
  const char* ext = getExt(path);
  while (*ext && *upper && toupper(uint8_t(*ext)) == *upper) {
    ext++;
    upper++;
  }
  return *ext == 0 && *upper == 0;
}

// Hands the code back so that a caller can store the text and return in one statement.
int fail(int code, const char* text) {
  Media::errorText.assign(text);
  return code;
}

int failWithMessage(int code, LocaleMessages id) { return fail(code, locale.get(id).data); }

// The logo format enciphers whole 512-byte blocks under the picture key, when there is one.
void decipher(uint8_t* data, long size) {
  const uint32_t* key = BTEA_GetKey(kPictureKey);
  // Without a key the data stays as it was read.
  if (!key) return;
  uint32_t block[kCipherBlock / 4];
  // A tail shorter than a block is left alone: of 1300 bytes, two blocks are deciphered and the
  // last 276 stay unchanged.
  for (long at = 0; at + kCipherBlock <= size; at += kCipherBlock) {
    memcpy(block, data + at, sizeof block);
    btea(block, -int32_t(kCipherBlock / 4), key);
    memcpy(data + at, block, sizeof block);
  }
}

}  // namespace

// --- pixel blocks --------------------------------------------------------------------------------

uint8_t* Media::createImage(int32_t w, int32_t h, uint8_t bitsPerPixel) {
  if (w <= 0 || h <= 0 || (bitsPerPixel != 24 && bitsPerPixel != 32)) return nullptr;
  // Multiplied in 64 bits, so large sizes can't wrap to a small number and pass the pool check.
  const uint64_t bytes = uint64_t(w) * uint64_t(h) * (bitsPerPixel / 8);
  if (bytes > kSdramSize) return nullptr;
  return static_cast<uint8_t*>(sdram_malloc(size_t(bytes)));
}

void Media::deleteImage(uint8_t* pixels) {
  if (pixels) sdram_free(pixels);
}

Media::MediaImage::MediaImage(int32_t w, int32_t h, uint8_t bitsPerPixel)
    : width(uint32_t(w)), height(uint32_t(h)), bpp(bitsPerPixel), pixels(createImage(w, h, bitsPerPixel)) {}

void Media::MediaImage::reset() {
  deleteImage(pixels);
  pixels = nullptr;
  width = height = 0;
}

int Media::MediaImage::getResized(MediaImage* target, int32_t w, int32_t h, ResizeOperation op) const {
  // The target may not be this picture, because its block is freed before the source is read.
  if (!target || target == this || (op != Stretch && op != Fit)) return 0;
  deleteImage(target->pixels);
  // Cleared at once, so that the early returns below leave null and not a freed pointer.
  target->pixels = nullptr;
  if (!pixels) return 0;
  // Equal sizes are copied without resampling, for both operations.
  if (uint32_t(w) == width && uint32_t(h) == height) {
    uint8_t* copy = createImage(w, h, bpp);
    if (!copy) return 0;
    memcpy(copy, pixels, size_t(width) * height * (bpp / 8));
    target->width = width;
    target->height = height;
    target->bpp = bpp;
    target->pixels = copy;
    return 0;
  }
  if (op == Fit) {
    // Cross products compare the aspect ratios without fractions. For 640x480 in a 150x90 box,
    // across is 72000 and down 57600, so the width shrinks to 90 * 640 / 480 = 120. A very flat
    // picture can round to a height of 0, which createImage refuses.
    const int64_t across = int64_t(w) * height, down = int64_t(h) * width;
    if (across < down) h = int32_t(int64_t(w) * height / width);
    else if (across > down) w = int32_t(int64_t(h) * width / height);
  }
  uint8_t* block = createImage(w, h, bpp);
  if (!block) return 0;
  resizeBilinear(pixels, int(width), int(height), block, w, h, bpp);
  target->width = uint32_t(w);
  target->height = uint32_t(h);
  target->bpp = bpp;
  target->pixels = block;
  return 0;
}

// --- decoding ------------------------------------------------------------------------------------

int MediaCodec::jpegScale(uint32_t w, uint32_t h, bool thumbnail) {
  // Either side alone can raise the step: 800x400 gives 2 because of its width.
  if (thumbnail || w > 1024 || h > 768) return 3;
  if (w > 640 || h > 480) return 2;
  if (w > 320 || h > 240) return 1;
  return 0;
}

int Media::createImageFromFile(MediaImage* picture, const char* path) {
  if (!picture || !path) return kUnsupported;
  if (sameExt(path, "PNG") || sameExt(path, "BIN")) return createPngFromFileAlpha(picture, path);
  if (!sameExt(path, "JPG") && !sameExt(path, "JPEG")) return failWithMessage(kUnsupported, MSG_RESULT_BASE + kUnsupported);
  uint8_t* pixels = nullptr;
  uint32_t w = 0, h = 0;
  const int result = createJpgFromFile(&pixels, &w, &h, path, false);
  if (result != 0) {
    return failWithMessage(result, result == kLowMemory ? MSG_RESULT_BASE + kLowMemory : MSG_ERROR_OPENING_FILE);
  }
  // Reached only on success, so a failed decode keeps the old picture; the new block now belongs
  // to picture.
  picture->reset();
  picture->width = w;
  picture->height = h;
  picture->bpp = 24;
  picture->pixels = pixels;
  return 0;
}

int Media::createPngFromFileAlpha(MediaImage* picture, const char* path) {
  if (!picture) return kUnsupported;
  FILE* file = nullptr;
  const int opened = openFileRead(path, &file);
  if (opened != 0) return failWithMessage(opened, MSG_ERROR_OPENING_FILE);
  const long size = fSize(&file);
  uint8_t* data = size > 0 && uint64_t(size) <= kSdramSize ? static_cast<uint8_t*>(sdram_malloc(size_t(size))) : nullptr;
  if (!data) {
    closeFile(&file);
    // Data is null for two reasons: a file with content didn't fit in the pool, or the size was
    // zero or negative.
    return size > 0 ? failWithMessage(kLowMemory, MSG_RESULT_BASE + kLowMemory)
                    : failWithMessage(kFileError, MSG_ERROR_OPENING_FILE);
  }
  int count = 0;
  const int read = readFile(data, unsigned(size), &file, &count);
  closeFile(&file);
  if (read != 0 || count != size) {
    sdram_free(data);
    return failWithMessage(kFileError, MSG_ERROR_OPENING_FILE);
  }
  if (sameExt(path, "BIN")) decipher(data, size);

  // The header's size is checked first: nothing larger than the pool is ever decoded.
  unsigned w = 0, h = 0;
  LodePNGState state;
  lodepng_state_init(&state);
  // Reads only the PNG header, enough to learn the size before memory is spent on pixels.
  unsigned error = lodepng_inspect(&w, &h, &state, data, size_t(size));
  lodepng_state_cleanup(&state);
  if (!error && uint64_t(w) * h * 4 > kSdramSize) {
    sdram_free(data);
    return failWithMessage(kLowMemory, MSG_RESULT_BASE + kLowMemory);
  }
  unsigned char* rgba = nullptr;
  if (!error) error = lodepng_decode32(&rgba, &w, &h, data, size_t(size));
  // Freed before the pixel block is requested, so the pool needn't hold both at once.
  sdram_free(data);
  if (error) {
    free(rgba);
    return fail(kFileError, lodepng_error_text(error));
  }
  uint8_t* block = createImage(int32_t(w), int32_t(h), 32);
  if (!block) {
    free(rgba);
    return failWithMessage(kLowMemory, MSG_RESULT_BASE + kLowMemory);
  }
  // The decoder's buffer is on the heap and is released with free, whereas picture's block goes
  // back through sdram_free, hence the copy.
  memcpy(block, rgba, size_t(w) * h * 4);
  free(rgba);
  rgba2bgra(block, w, h);
  picture->reset();
  picture->width = w;
  picture->height = h;
  picture->bpp = 32;
  picture->pixels = block;
  return 0;
}
