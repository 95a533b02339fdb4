// UTF-8 helpers of the firmware's String over a byte buffer and its length. Plain C++, shared
// by the firmware and the companion.
#pragma once

#include <stdint.h>

namespace korvan::utf8 {

// True for a byte that starts a character (anything but 10xxxxxx).
inline bool isCharStart(char b) { return (uint8_t(b) & 0xC0) != 0x80; }

// Characters in the first n bytes.
inline uint32_t countChars(const char* s, uint32_t n) {
  uint32_t chars = 0;
  for (uint32_t i = 0; i < n; ++i) chars += isCharStart(s[i]);
  return chars;
}

// Byte offset of character `index` (from 0) in the first n bytes; n when there is none.
inline uint32_t byteOfChar(const char* s, uint32_t n, uint32_t index) {
  uint32_t seen = 0;
  for (uint32_t i = 0; i < n; ++i) {
    if (isCharStart(s[i]) && seen++ == index) return i;
  }
  return n;
}

// Drops every byte from 0x80 up from the first n bytes, terminates, and gives the new length.
inline uint32_t keepAscii(char* s, uint32_t n) {
  uint32_t w = 0;
  for (uint32_t r = 0; r < n; ++r)
    if (uint8_t(s[r]) < 0x80) s[w++] = s[r];
  s[w] = 0;
  return w;
}

}  // namespace korvan::utf8
