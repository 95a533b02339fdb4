// Shared helpers of the device-layer tests: packets as byte vectors and a fresh table.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "devices/devices.h"
#include "testhost.h"

namespace devtest {

using Bytes = std::vector<uint8_t>;

inline Bytes le32(uint32_t v) {
  return {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
}

inline Bytes cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// The packet that getBufferNext hands out, or empty.
inline Bytes next(DeviceStruct& ring) {
  uint8_t length = 0;
  const uint8_t* p = ring.getBufferNext(&length);
  Bytes packet;
  if (p) packet.assign(p, p + length);
  return packet;
}

inline bool receive(DeviceStruct& ring, const Bytes& b) {
  return ring.receivePacket(b.data(), uint8_t(b.size()));
}

// An announcement ('@') as a device sends it: id, hw, protocol, ports, 12-byte name and, in
// the long form, version and features.
inline Bytes announcement(uint8_t seq, uint32_t id, uint16_t hw, uint8_t protocol, uint8_t ports,
                          const std::string& name, bool longForm, uint8_t verL = 0, uint8_t verH = 0,
                          uint8_t features = 0) {
  Bytes b = {seq, '@', uint8_t(longForm ? 23 : 8)};
  Bytes idb = le32(id);
  b.insert(b.end(), idb.begin(), idb.end());
  b.push_back(uint8_t(hw));
  b.push_back(uint8_t(hw >> 8));
  b.push_back(protocol);
  b.push_back(ports);
  for (int i = 0; i < 12; ++i) b.push_back(i < int(name.size()) ? uint8_t(name[size_t(i)]) : 0);
  if (longForm) {
    b.push_back(verL);
    b.push_back(verH);
    b.push_back(features);
  }
  return b;
}

class DeviceTest : public CardTest {
protected:
  void SetUp() override {
    CardTest::SetUp();
    testhost::reset();
    ring.resetAll();
  }
  void TearDown() override {
    while (zeta_log_is_open()) zeta_log_finish();
    CardTest::TearDown();
  }
  DeviceStruct ring;
};

}  // namespace devtest
