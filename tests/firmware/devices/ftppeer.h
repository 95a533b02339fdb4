// A bus device that offers file transfer, answering the packets the ring hands out: listing,
// reading, writing and deleting files of its own folder. Faults can be switched on to test the
// transmitter's side.
#pragma once

#include <cstring>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <map>
#include <string>

#include "devicetest.h"

namespace devtest {

// A card file's bytes ("" when it is missing) and whether it exists.
inline std::string cardFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}
inline bool cardFileExists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

struct FtpPeer {
  uint32_t id = 0x0A0B0C0D;
  std::map<std::string, std::string> files;  // name -> contents
  std::map<std::string, bool> folders;
  uint8_t chunkSize = 20;  // data bytes a 'd' packet carries on a receive
  // Faults.
  bool silent = false;         // answers nothing
  bool useEndf = false;        // ends with "ENDF" instead of an empty 'd'
  int skipChunk = 0;           // sends this chunk number one too high
  int endAfterBytes = -1;      // ends a receive early after this many bytes
  int failAtChunk = 0;         // answers this chunk's ack with 'f'
  int finishRefusals = 0;      // 'h' answers with status 1 this many times first
  std::vector<Bytes> log;      // every packet taken from the ring
  int packetsSeen = 0;

  // What the device is doing.
  enum { IDLE, LISTING, READING, WRITING } mode = IDLE;
  std::string name;         // file being read or written
  std::string outgoing;     // bytes of the file being read
  size_t sent = 0;
  std::vector<std::string> entries;
  size_t entryIndex = 0;

  static Bytes reply(uint8_t seq, uint8_t letter, const Bytes& payload) {
    Bytes b = {seq, letter, uint8_t(payload.size())};
    b.insert(b.end(), payload.begin(), payload.end());
    return b;
  }

  // Takes one packet from the ring and answers it; false when nothing was handed out.
  bool serve(DeviceStruct& ring) {
    const Bytes p = next(ring);
    if (p.empty()) return false;
    log.push_back(p);
    ++packetsSeen;
    if (silent) return true;
    const uint8_t seq = p[0];
    const uint8_t letter = p[1];
    const Bytes payload(p.begin() + 3, p.end());
    auto text = [&](size_t from) {
      return std::string(reinterpret_cast<const char*>(payload.data() + from));
    };
    switch (letter) {
      case 'a':
        entries.clear();
        for (auto& f : folders) entries.push_back(f.first + "/");
        for (auto& f : files) entries.push_back(f.first);
        entryIndex = 0;
        mode = LISTING;
        receive(ring, nextListing(seq, 1));
        break;
      case 'b':
        name = text(4);
        if (!files.count(name)) {
          receive(ring, reply(seq, 'f', {}));
          break;
        }
        outgoing = files[name];
        sent = 0;
        mode = READING;
        receive(ring, nextData(seq, 1));
        break;
      case 'c':
        name = text(4);
        files[name].clear();
        mode = WRITING;
        receive(ring, reply(seq, 'e', {1}));
        break;
      case 'g': {
        const std::string n = text(4);
        const uint8_t status = files.erase(n) ? 0 : 1;
        receive(ring, reply(seq, 'g', cat({le32(id), {status}})));
        break;
      }
      case 'h': {
        const uint8_t status = finishRefusals > 0 ? 1 : 0;
        if (finishRefusals > 0) --finishRefusals;
        receive(ring, reply(seq, 'h', cat({le32(id), {status}})));
        break;
      }
      case 'e': {
        const uint8_t k = payload.empty() ? 0 : payload[0];
        if (failAtChunk && k == failAtChunk) {
          receive(ring, reply(seq, 'f', {}));
          break;
        }
        if (mode == LISTING) receive(ring, nextListing(seq, uint8_t(k + 1)));
        if (mode == READING) receive(ring, nextData(seq, uint8_t(k + 1)));
        break;
      }
      case 'd': {
        const uint8_t k = payload.empty() ? 0 : payload[0];
        if (payload.size() > 1) files[name].append(payload.begin() + 1, payload.end());
        else mode = IDLE;
        receive(ring, reply(seq, 'e', {k}));
        break;
      }
      default:
        break;
    }
    return true;
  }

  uint8_t numbered(uint8_t chunk) const {
    return uint8_t(skipChunk && chunk == skipChunk ? chunk + 1 : chunk);
  }

  Bytes endMarker(uint8_t seq, uint8_t chunk) {
    mode = IDLE;
    if (useEndf) return reply(seq, 'd', {chunk, 'E', 'N', 'D', 'F'});
    return reply(seq, 'd', {chunk});
  }

  Bytes nextListing(uint8_t seq, uint8_t chunk) {
    if (entryIndex >= entries.size()) return endMarker(seq, chunk);
    std::string e = entries[entryIndex++];
    int32_t size = -1;
    if (e.back() == '/') e.pop_back();
    else size = int32_t(files[e].size());
    Bytes b = cat({{numbered(chunk)}, le32(uint32_t(size))});
    b.insert(b.end(), e.begin(), e.end());
    b.push_back(0);
    return reply(seq, 'd', b);
  }

  Bytes nextData(uint8_t seq, uint8_t chunk) {
    size_t limit = outgoing.size();
    if (endAfterBytes >= 0 && size_t(endAfterBytes) < limit) limit = size_t(endAfterBytes);
    if (sent >= limit) return endMarker(seq, chunk);
    const size_t n = std::min<size_t>(chunkSize, limit - sent);
    Bytes b = {numbered(chunk)};
    b.insert(b.end(), outgoing.begin() + long(sent), outgoing.begin() + long(sent + n));
    sent += n;
    return reply(seq, 'd', b);
  }
};

}  // namespace devtest
