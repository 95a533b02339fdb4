// Bus telemetry frames as the firmware (from its sensors) and the companion (from the bus
// adapter and the terminal device's recordings) both read them: the running-XOR scrambler,
// the text characters a label may hold and the values of data frames. Plain C++ with no
// dependencies.
#pragma once

#include <stddef.h>
#include <stdint.h>

namespace korvan::telemetrybus {

// Byte 4 of a bus telemetry frame (the high byte of the device id's low half) that marks a
// frame sent unscrambled: the maker's own manufacturer code.
constexpr uint8_t kPlainMarker = 0xA4;

// Constants of the mixing step, by position (mod 8) and by bit 0 of the state.
constexpr uint8_t kCryptEven[8] = {0x3B, 0x91, 0x5E, 0xC7, 0x24, 0xA9, 0x6D, 0xF2};
constexpr uint8_t kCryptOdd[8] = {0xD4, 0x17, 0x8A, 0x63, 0xBF, 0x4C, 0xE1, 0x35};
constexpr size_t kAbsorbed = 6;

inline uint8_t rotateLeft(uint8_t v) { return uint8_t((v << 1) | (v >> 7)); }

// The first six bytes seed the state and stay as they are; every later byte is XORed with
// it. The same call scrambles and descrambles.
inline void cryptData(uint8_t* buffer, size_t length) {
  if (!buffer) return;
  uint8_t state = 0;
  for (size_t i = 0; i < length; ++i) {
    const uint8_t c = (state & 0x01) ? kCryptOdd[i & 7] : kCryptEven[i & 7];
    if (i < kAbsorbed) {
      state = uint8_t(rotateLeft(state) ^ buffer[i] ^ c);
    } else {
      buffer[i] ^= state;
      state = uint8_t(rotateLeft(state) + c);
    }
  }
}

inline uint32_t readLe(const uint8_t* p, int n) {
  uint32_t v = 0;
  for (int i = n - 1; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

inline bool isLabelChar(uint8_t c) { return c >= 0x20 && c <= 0x7E; }
inline bool isUnitChar(uint8_t c) { return isLabelChar(c) || c == 0xB0 || c == 0xDF; }

// Bytes of the value of data type t (the low four bits of a value's id byte).
inline int valueSize(uint8_t t) {
  if (t == 0) return 1;
  if (t <= 3) return 2;
  if (t <= 7) return 3;
  if (t <= 11) return 4;
  return 5;
}

// Value and decimals of a data item: `bits` value bits, two decimal bits above them and a
// sign bit on top; a negative value keeps its low bits and is sign-extended.
inline void decodeSigned(uint32_t raw, int bits, int32_t* value, uint8_t* decimals) {
  const uint32_t mask = (1u << bits) - 1;
  const uint32_t signBit = bits + 2 < 31 ? (1u << (bits + 2)) : 0x80000000u;
  uint32_t v = raw & mask;
  if (raw & signBit) v |= ~mask;
  *value = int32_t(v);
  *decimals = uint8_t((raw >> bits) & 0x03);
}

// The value of data type t from its valueSize(t) bytes. Types 2 and 3 are not decoded (0).
inline void decodeValue(uint8_t t, const uint8_t* p, int32_t* value, uint8_t* decimals) {
  switch (valueSize(t)) {
    case 1: decodeSigned(p[0], 5, value, decimals); return;
    case 2:
      if (t == 1) {
        decodeSigned(readLe(p, 2), 13, value, decimals);
      } else {
        *value = 0;
        *decimals = 0;
      }
      return;
    case 3: decodeSigned(readLe(p, 3), 21, value, decimals); return;
    case 4: decodeSigned(readLe(p, 4), 29, value, decimals); return;
    default:
      *value = int32_t(readLe(p, 4));
      *decimals = uint8_t((p[4] >> 5) & 0x03);
      return;
  }
}

}  // namespace korvan::telemetrybus
