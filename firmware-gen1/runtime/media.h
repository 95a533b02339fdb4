// Pictures of the storage card decoded into pixel blocks of the SDRAM pool: JPEG as 24-bit
// pixels (blue, green, red), PNG always as 32-bit pixels (blue, green, red, alpha), and the
// resized copies the screens draw. Results: 0 success, 1 low on memory, 5 file or decoding
// error, 7 unsupported format (a failed open passes on the file API's code); the text of the
// last failure stays in Media::errorText.
#pragma once

#include <stdint.h>

#include "runtime/fwstring.h"
#include "runtime/mediacodec.h"

struct Image;

class Media : public MediaCodec {
public:
  enum ResizeOperation : uint8_t {
    Stretch = 0,  // exactly the asked size
    Fit = 1,      // inside the asked size, aspect ratio kept
  };

  // Fields in the firmware's order; not packed, so that the pixel pointer stays aligned and
  // can be handed around by reference.
  struct MediaImage {
    uint32_t width = 0;
    uint32_t height = 0;
    uint8_t bpp = 0;  // 24 or 32
    uint8_t* pixels = nullptr;

    MediaImage() = default;
    // A block of w x h pixels (pixels null when it can't be had).
    MediaImage(int32_t w, int32_t h, uint8_t bitsPerPixel);
    ~MediaImage() { reset(); }
    MediaImage(const MediaImage&) = delete;
    MediaImage& operator=(const MediaImage&) = delete;

    // Frees the block; width, height and pixels become 0.
    void reset();
    // A resized copy in target (its old block is freed first). Always 0: target's pixels
    // tell whether it was made; an unknown operation makes nothing.
    int getResized(MediaImage* target, int32_t w, int32_t h, ResizeOperation op) const;
  };

  // The text of the last failure: a fixed 40-byte String.
  static String errorText;

  // A pool block for w x h pixels of 24 or 32 bits; null for other depths or sizes.
  static uint8_t* createImage(int32_t w, int32_t h, uint8_t bitsPerPixel);
  static void deleteImage(uint8_t* pixels);

  // By extension, without regard to case: JPG and JPEG, PNG (and BIN, the logo format);
  // anything else gives 7. The picture is replaced only on success.
  static int createImageFromFile(MediaImage* picture, const char* path);
  static int createPngFromFileAlpha(MediaImage* picture, const char* path);
};
