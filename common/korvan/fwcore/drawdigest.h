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
  // Bytes in four independent lanes (pictures are hashed whole every time: this keeps it
  // near the speed of reading them), folded into the digest with their count.
  void add(const void* data, size_t bytes) {
    const uint8_t* p = static_cast<const uint8_t*>(data);
    constexpr uint64_t P1 = 0x9E3779B185EBCA87ull, P2 = 0xC2B2AE3D27D4EB4Full;
    uint64_t lane[4] = {P1 + P2, P2, 0, 0 - P1};
    const auto round = [](uint64_t acc, uint64_t word) {
      acc += word * P2;
      acc = (acc << 31) | (acc >> 33);
      return acc * P1;
    };
    uint64_t word[4];
    size_t left = bytes;
    for (; left >= 32; left -= 32, p += 32) {
      memcpy(word, p, 32);
      for (int i = 0; i < 4; ++i) lane[i] = round(lane[i], word[i]);
    }
    for (int i = 0; i < 4; ++i) add(lane[i]);
    for (; left >= 8; left -= 8, p += 8) {
      memcpy(word, p, 8);
      add(word[0]);
    }
    word[0] = 0;
    if (left) memcpy(word, p, left);
    add(word[0] ^ (uint64_t(left) << 56));
    add(uint64_t(bytes));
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
