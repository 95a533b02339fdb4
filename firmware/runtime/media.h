// Pictures: JPEG and PNG files decoded into buffers on the SDRAM heap, converted, cropped and
// scaled; small black-and-white BMP files loaded as 1-bit Image records; PNG screenshots.
// Result codes: 0 success, 1 low on memory, 4 index out of range, 5 error opening file,
// 6 file corrupted, 7 method unsupported (a failed open passes on the file API's code).
#pragma once

#include <stdint.h>

#include "runtime/mediacodec.h"

class DisplayAdapter;
class String;
struct Image;

class Media : public MediaCodec {
public:
  enum ResizeOperation : uint8_t {
    Stretch = 0,  // exactly the asked size
    Fit = 1,      // inside the asked box, aspect ratio kept
    Fill = 2,     // the centred cut with the box's aspect ratio, scaled to the box
  };

  // A decoded picture: rows top to bottom, no padding; 24-bit pixels are blue, green, red,
  // 32-bit pixels blue, green, red, alpha (255 opaque). It owns its buffer.
  struct MediaImage {
    uint8_t* pixels = nullptr;
    uint16_t width = 0;
    uint16_t height = 0;
    uint8_t depth = 0;  // 24 or 32; 0 when empty

    MediaImage() = default;
    ~MediaImage() { reset(); }
    MediaImage(const MediaImage&) = delete;
    MediaImage& operator=(const MediaImage&) = delete;

    // Frees the buffer, then allocates w x h pixels of 24 or 32 bits (not cleared);
    // empty on any failure.
    void createImage(uint16_t w, uint16_t h, uint8_t depth);
    void reset();
    // Takes over another picture's buffer, leaving it empty.
    void moveFrom(MediaImage& other);

    // PNG (or an enciphered PNG with the extension BIN) into `target`.
    static int createPngFromFileAlpha(MediaImage* target, const char* path);
    // JPEG or PNG by the file's extension; 7 for any other. On success the target's previous
    // picture is replaced; on failure the target is left as it was.
    static int createImageFromFile(MediaImage* target, const char* path);

    // A 32-bit picture as 24-bit pixels; fully transparent pixels get the background colour
    // (AABBGGRR word). Other depths: 0 and nothing written.
    int removeAlpha(uint8_t* buffer, uint32_t length, uint32_t background) const;
    int removeAlpha(MediaImage* target, uint32_t background) const;
    int getCropped(MediaImage* target, uint32_t x, uint32_t y, uint32_t w, uint32_t h) const;
    // Always 0: the target's pixels tell whether scaling succeeded.
    int getResized(MediaImage* target, uint32_t w, uint32_t h, ResizeOperation op) const;

    // Saves the whole screen as the next free "Screen###.png" in the card's root; the
    // file name is appended to `name` when given.
    static int SaveBitmap(const DisplayAdapter* surface, String* name);
  };
};
