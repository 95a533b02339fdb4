// A bus device with register memory, answering the packets the ring hands out: presence polls,
// register reads ('W') and register writes ('T') with the values it then holds. Faults can be
// switched on to test the transmitter's side.
#pragma once

#include <map>
#include <set>
#include <vector>

#include "devicetest.h"

namespace devtest {

struct RegisterPeer {
  uint32_t id = 0x0A0B0C0D;
  std::map<uint16_t, uint8_t> memory;  // register bytes; missing ones read as 0
  // Faults.
  std::set<uint16_t> unanswered;  // runs that start at these addresses are left out of answers
  uint8_t readStatus = 0;         // status byte of 'W' answers
  uint8_t writeStatus = 0;        // status byte of 'T' answers
  bool ignoreWrites = false;      // answers a write with what it held before
  bool silent = false;            // answers nothing
  std::vector<Bytes> log;         // every packet taken from the ring

  void set(uint16_t addr, uint32_t value, int size) {
    for (int i = 0; i < size; ++i) memory[uint16_t(addr + i)] = uint8_t(value >> (8 * i));
  }
  uint32_t get(uint16_t addr, int size) const {
    uint32_t v = 0;
    for (int i = 0; i < size; ++i) {
      auto it = memory.find(uint16_t(addr + i));
      v |= uint32_t(it == memory.end() ? 0 : it->second) << (8 * i);
    }
    return v;
  }

  // The packets of one letter taken so far.
  std::vector<Bytes> sent(uint8_t letter) const {
    std::vector<Bytes> out;
    for (const Bytes& p : log)
      if (p.size() > 1 && p[1] == letter) out.push_back(p);
    return out;
  }

  // Takes one packet from the ring and answers it; false when nothing was handed out.
  bool serve(DeviceStruct& ring) {
    const Bytes p = next(ring);
    if (p.empty()) return false;
    log.push_back(p);
    if (silent || p.size() < 7 || bus::readId(p.data() + 3) != id) return true;
    const uint8_t seq = p[0], letter = p[1];
    if (letter == 'P') {
      receive(ring, cat({{seq, 'P', 4}, le32(id)}));
    } else if (letter == 'W') {
      Bytes runs;
      for (size_t at = 7; at + 3 <= p.size(); at += 3) {
        const uint16_t addr = uint16_t(p[at] | p[at + 1] << 8);
        const uint8_t count = p[at + 2];
        if (unanswered.count(addr)) continue;
        runs.insert(runs.end(), {p[at], p[at + 1], count});
        for (int i = 0; i < count; ++i) runs.push_back(uint8_t(get(uint16_t(addr + i), 1)));
      }
      answer(ring, seq, 'W', readStatus, runs);
    } else if (letter == 'T' && p.size() >= 8) {
      Bytes runs;
      size_t at = 8;
      while (at + 3 <= p.size()) {
        const uint16_t addr = uint16_t(p[at] | p[at + 1] << 8);
        const uint8_t count = p[at + 2];
        at += 3;
        runs.insert(runs.end(), {uint8_t(addr), uint8_t(addr >> 8), count});
        for (int i = 0; i < count && at < p.size(); ++i, ++at) {
          if (!ignoreWrites) memory[uint16_t(addr + i)] = p[at];
          runs.push_back(uint8_t(get(uint16_t(addr + i), 1)));
        }
      }
      answer(ring, seq, 'T', writeStatus, runs);
    }
    return true;
  }

  void answer(DeviceStruct& ring, uint8_t seq, uint8_t letter, uint8_t status, const Bytes& runs) {
    Bytes b = cat({{seq, letter, uint8_t(5 + runs.size())}, le32(id), {status}, runs});
    receive(ring, b);
  }
};

// The runs of a 'W' request: (address, count) pairs.
inline std::vector<std::pair<int, int>> readRuns(const Bytes& p) {
  std::vector<std::pair<int, int>> out;
  for (size_t at = 7; at + 3 <= p.size(); at += 3) out.push_back({p[at] | p[at + 1] << 8, p[at + 2]});
  return out;
}

}  // namespace devtest
