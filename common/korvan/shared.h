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

}  // namespace korvan
