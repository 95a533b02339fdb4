// A running 64-bit digest of the drawing calls of a screen: its surfaces' places, the colours,
// the texts and every byte of the pictures drawn. Two drawings with equal digests put the same
// pixels on a screen they start from alike; a drawing it cannot account for (pixels written
// straight into the buffer, an application's own drawing) marks it unknown, and an unknown
// digest equals none.
#pragma once

#include <stddef.h>
#include <stdint.h>
#include <string.h>

struct DrawDigest {
  uint64_t value = 0x6A09E667F3BCC908ull;
  bool unknown = false;

  void add(uint64_t v) {
    uint64_t z = value ^ (v + 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    value = z ^ (z >> 31);
  }
  void add(const void* data, size_t bytes) {
    const uint8_t* p = static_cast<const uint8_t*>(data);
    uint64_t word = 0;
    for (; bytes >= 8; bytes -= 8, p += 8) {
      memcpy(&word, p, 8);
      add(word);
    }
    word = 0;
    if (bytes) memcpy(&word, p, bytes);
    add(word ^ (uint64_t(bytes) << 56));
  }
  void addText(const char* text) {
    if (text)
      add(text, strlen(text));
    else
      add(~0ull);
  }
  // A drawing call: its kind, up to six arguments and the clip it draws into.
  void call(int kind, int64_t a = 0, int64_t b = 0, int64_t c = 0, int64_t d = 0, int64_t e = 0, int64_t f = 0) {
    add(uint64_t(kind));
    const int64_t args[6] = {a, b, c, d, e, f};
    for (int64_t v : args) add(uint64_t(v));
  }
  // The bytes of a picture w x h in a pixel format of the hal (1, 4, 8, 24 or 32 bits).
  static size_t pictureBytes(int w, int h, int bits) {
    if (w <= 0 || h <= 0) return 0;
    if (bits == 1) return size_t((w + 7) / 8) * size_t(h);
    if (bits == 4) return (size_t(w) * size_t(h) + 1) / 2;
    if (bits == 8 || bits == 24 || bits == 32) return size_t(w) * size_t(h) * size_t(bits / 8);
    return 0;
  }
  void picture(const void* data, int w, int h, int bits) {
    const size_t bytes = pictureBytes(w, h, bits);
    if (!data)
      add(~1ull);
    else if (bytes)
      add(data, bytes);
    else
      unknown = true;
  }
  bool same(const DrawDigest& other) const { return !unknown && !other.unknown && value == other.value; }
};
