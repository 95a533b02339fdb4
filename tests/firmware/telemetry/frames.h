// Builders of the bus telemetry frames the model receives, as devices send them.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

#include "telemetry/telemetry.h"

namespace frames {

using Bytes = std::vector<uint8_t>;

// A device id whose byte 1 is the "sent unscrambled" marker.
constexpr uint32_t kPlainDevice = 0x0005A401;
constexpr uint32_t kScrambledDevice = 0x00070203;

// A kind-2 telemetry frame of frame type `type` with the body, plus the final byte. Frames
// of devices whose byte 1 is not 0xA4 are scrambled as a device sends them.
inline Bytes frame(uint32_t id, uint8_t type, const Bytes& body) {
  Bytes f = {2, 0x0F, 0, uint8_t(id), uint8_t(id >> 8), uint8_t(id >> 16), uint8_t(id >> 24), 0x00};
  for (uint8_t b : body) f.push_back(b);
  f.push_back(0x5A);  // not interpreted
  f[2] = uint8_t(((f.size() - 3) & 0x3F) | (type << 6));
  if (f[4] != telemetryframe::kPlainMarker) crypt_data(f.data() + 2, uint8_t(f.size() - 2));
  return f;
}

inline Bytes textFrame(uint32_t id, uint8_t param, const std::string& label, const std::string& unit) {
  Bytes body = {param, uint8_t((label.size() << 3) | unit.size())};
  body.insert(body.end(), label.begin(), label.end());
  body.insert(body.end(), unit.begin(), unit.end());
  return frame(id, telemetryframe::TYPE_TEXT, body);
}

inline Bytes messageFrame(uint32_t id, uint8_t type, uint8_t cls, const std::string& text) {
  Bytes body = {type, uint8_t((cls << 5) | (text.size() & 0x1F))};
  body.insert(body.end(), text.begin(), text.end());
  return frame(id, telemetryframe::TYPE_MESSAGE, body);
}

// One data item: head (param, type), the extended param when param > 15, the value bytes.
inline Bytes item(uint8_t param, uint8_t type, const Bytes& value) {
  Bytes b;
  if (param > 15) {
    b = {uint8_t(type & 0x0F), param};
  } else {
    b = {uint8_t((param << 4) | (type & 0x0F))};
  }
  b.insert(b.end(), value.begin(), value.end());
  return b;
}

// An item of data type t carrying value and decimals: value bits, two decimal bits and a sign
// bit in 1, 2, 3 or 4 bytes; types 12 to 15 carry the whole 32-bit value and the decimals in
// a fifth byte.
inline Bytes encoded(uint8_t param, uint8_t t, int32_t value, uint8_t decimals) {
  if (t >= 12) {
    const uint32_t v = uint32_t(value);
    return item(param, t, {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24), uint8_t((decimals & 3) << 5)});
  }
  const int size = t == 0 ? 1 : t <= 3 ? 2 : t <= 7 ? 3 : 4;
  const int bits = size * 8 - 3;
  const uint32_t raw = (value < 0 ? 1u << (bits + 2) : 0u) | (uint32_t(decimals & 3) << bits) |
                       (uint32_t(value) & ((1u << bits) - 1));
  Bytes b;
  for (int i = 0; i < size; ++i) b.push_back(uint8_t(raw >> (8 * i)));
  return item(param, t, b);
}

// A 16-bit value item (data type 1).
inline Bytes item16(uint8_t param, int value, uint8_t decimals) { return encoded(param, 1, value, decimals); }

inline Bytes dataFrame(uint32_t id, const std::vector<Bytes>& items) {
  Bytes body;
  for (const Bytes& i : items) body.insert(body.end(), i.begin(), i.end());
  return frame(id, telemetryframe::TYPE_DATA, body);
}

}  // namespace frames
