// The firmware's CRC-16: CCITT polynomial in reflected form (0x8408), least significant bit
// first, no final XOR. From 0 it is CRC-16/KERMIT, from 0xFFFF CRC-16/MCRF4XX. Frames append
// it low byte first, so a frame run through it with its CRC gives 0. Plain C++, shared by the
// firmware, the emulators and the companion.
#pragma once

#include <stddef.h>
#include <stdint.h>

namespace korvan {

namespace crc16detail {

struct Table {
  uint16_t entry[256];
  constexpr Table() : entry() {
    for (unsigned i = 0; i < 256; ++i) {
      uint16_t crc = uint16_t(i);
      for (int bit = 0; bit < 8; ++bit) crc = (crc & 1) ? uint16_t((crc >> 1) ^ 0x8408) : uint16_t(crc >> 1);
      entry[i] = crc;
    }
  }
};

inline constexpr Table kTable{};

}  // namespace crc16detail

// Entry i is the CRC of the single byte i from 0.
inline constexpr const uint16_t (&crc16Table)[256] = crc16detail::kTable.entry;

// Folds one byte into a running CRC.
constexpr uint16_t crc16Update(uint16_t crc, uint8_t byte) {
  return uint16_t((crc >> 8) ^ crc16Table[(crc ^ byte) & 0xFF]);
}

// CRC of `length` bytes from `init`; `init` for no bytes or no data.
inline uint16_t crc16(const void* data, size_t length, uint16_t init = 0) {
  if (!data) return init;
  const uint8_t* p = static_cast<const uint8_t*>(data);
  uint16_t crc = init;
  for (size_t i = 0; i < length; ++i) crc = crc16Update(crc, p[i]);
  return crc;
}

}  // namespace korvan
