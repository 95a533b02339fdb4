// Constants that the firmware and the desktop programs must agree on.
// Plain C++ with no dependencies, included by every program.
#pragma once

#include <stdint.h>

namespace korvan {

// The transmitter's own identity: 16-bit halves 12345 (low) and 57890 (high).
// Written as "1234557890" in telemetry logs (low half, then high half, in decimal).
constexpr uint16_t kTransmitterIdLow = 12345;
constexpr uint16_t kTransmitterIdHigh = 57890;
constexpr uint32_t kTransmitterId = (uint32_t(kTransmitterIdHigh) << 16) | kTransmitterIdLow;
constexpr const char* kTransmitterIdText = "1234557890";

// Per-language bitmap font files of the first generation ("KF0" or "ZF0", the magic of the
// converter of either generation): the 16-byte header is
// enciphered with XXTEA under this key (four little-endian words); the converter writes and
// the firmware reads them with the same key.
constexpr uint32_t kFontFileKey[4] = {0x4B6F7276u, 0x616E2046u, 0x6F6E7473u, 0x2031B7E5u};
// Its header: the magic, bits per pixel, cell width, height, entry count (16 bits), glyph table
// bytes (32 bits), language code (2 letters), CRC-16 (computed with 0x55AA in its place).
constexpr unsigned kFontFileHeaderBytes = 16;
constexpr uint16_t kFontFileCrcPlaceholder = 0x55AA;
// Files of this size or more are refused.
constexpr uint32_t kFontFileSizeLimit = 1048576;
constexpr char kFontFileMagics[2][4] = {"KF0", "ZF0"};

}  // namespace korvan
