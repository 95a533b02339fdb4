// The receivers that the emulator answers for itself, the file system of one of them, and the
// register reads and writes of hand-added devices: answers go straight back to the device layer.
#include <string.h>

#include "devices/devices.h"
#include "devicesimulate.h"

namespace {

enum FtpOperation : uint8_t { FTP_NONE = 0, FTP_READ = 1, FTP_WRITE = 2, FTP_LIST = 3 };

struct SimFile {
  const char* name;
  uint32_t size;
};

constexpr SimFile kSimFiles[] = {{"Filename1.txt", 100}, {"File2.bin", 1000}, {"Flight.log", 150000}};
constexpr int kSimFileCount = 3;
constexpr int kReadBlockBytes = 20;
constexpr int kSimNameBytes = 12;

// The announcement of a device: short form (payload 8) or long form (payload 23).
int simAnnouncement(uint8_t* out, uint8_t seq, uint32_t id, uint16_t hw, uint8_t protocol,
                    uint8_t ports, const char* name, bool longForm, uint8_t verL, uint8_t verH,
                    uint8_t features) {
  int n = 0;
  out[n++] = seq;
  out[n++] = bus::kScan;
  out[n++] = uint8_t(longForm ? 23 : 8);
  bus::writeId(out + n, id);
  n += 4;
  out[n++] = uint8_t(hw);
  out[n++] = uint8_t(hw >> 8);
  out[n++] = protocol;
  out[n++] = ports;
  const size_t len = strnlen(name, kSimNameBytes);
  memset(out + n, 0, kSimNameBytes);
  memcpy(out + n, name, len);
  n += kSimNameBytes;
  if (longForm) {
    out[n++] = verL;
    out[n++] = verH;
    out[n++] = features;
  }
  return n;
}

// One entry of the file listing, or its end.
int simListEntry(uint8_t* out, uint8_t seq, uint8_t k) {
  if (k < 1 || k > kSimFileCount) {
    const uint8_t end[4] = {seq, bus::kData, 1, k};
    memcpy(out, end, 4);
    return 4;
  }
  const SimFile& f = kSimFiles[k - 1];
  const int nameLength = int(strlen(f.name));
  int n = 0;
  out[n++] = seq;
  out[n++] = bus::kData;
  out[n++] = uint8_t(nameLength + 6);
  out[n++] = k;
  bus::writeId(out + n, f.size);
  n += 4;
  memcpy(out + n, f.name, size_t(nameLength) + 1);
  return n + nameLength + 1;
}

// The file being read and how much of it has been sent.
uint32_t readSize = 0;
uint32_t readSent = 0;

// Starts the read of the file that the request names (the path follows the device id); a file
// the receiver does not have reads as empty.
void simStartRead(const uint8_t* m, uint8_t length) {
  char path[bus::kMaxPacket + 1] = {};
  if (length > 7) memcpy(path, m + 7, size_t(length - 7));
  const char* slash = strrchr(path, '/');
  const char* name = slash ? slash + 1 : path;
  readSize = 0;
  readSent = 0;
  for (const SimFile& f : kSimFiles)
    if (strcmp(f.name, name) == 0) readSize = f.size;
}

// Block k of the file read (numbered from 1, counted in a byte): the next bytes of the file, as
// many as announced in the listing, then the end.
int simReadBlock(uint8_t* out, uint8_t seq, uint8_t k) {
  const uint32_t left = readSize - readSent;
  if (left == 0) {
    const uint8_t end[4] = {seq, bus::kData, 1, k};
    memcpy(out, end, 4);
    return 4;
  }
  const int n = left < uint32_t(kReadBlockBytes) ? int(left) : kReadBlockBytes;
  out[0] = seq;
  out[1] = bus::kData;
  out[2] = uint8_t(1 + n);  // the block number and the data that follow
  out[3] = k;
  memset(out + 4, 'A', size_t(n));
  readSent += uint32_t(n);
  return 4 + n;
}

uint8_t ftpOperation = FTP_NONE;

}  // namespace

bool DeviceSimulate::answer(const uint8_t* packet, uint8_t length, const char* caption) {
  if (caption) printbuffer(caption, packet, length);
  deviceSettings.receivePacket(packet, length);
  return true;
}

bool DeviceSimulate::simulateParameters(const uint8_t* m, uint8_t length, uint32_t id) {
  const uint8_t letter = m[1];
  if (letter == bus::kRead) {
    uint8_t out[bus::kMaxPacket];
    int n = 0;
    out[n++] = m[0];
    out[n++] = bus::kRead;
    n++;  // payload length
    bus::writeId(out + n, id);
    n += 4;
    out[n++] = 0;
    // Whole items of address (2) and size (1) only, and only while the answer fits a packet.
    for (int i = 7; i + 3 <= length; i += 3) {
      const int size = m[i + 2];
      if (n + 3 + size > bus::kMaxPacket) break;
      out[n++] = m[i];
      out[n++] = m[i + 1];
      out[n++] = m[i + 2];
      memset(out + n, 0, size_t(size));
      n += size;
    }
    out[2] = uint8_t(n - 3);
    return answer(out, uint8_t(n), "Read packet answer:  ");
  }
  if (letter == bus::kWrite && length >= 8 && (m[7] & 0x03) != 0) {
    uint8_t out[bus::kMaxPacket];
    memcpy(out, m, length);
    out[7] = 0;
    return answer(out, length, "Write packet answer:  ");
  }
  return false;
}

bool DeviceSimulate::simulate(const uint8_t* m, uint8_t length) {
  if (!m || length < 2 || length > bus::kMaxPacket) return false;
  const uint8_t seq = m[0];
  const uint8_t letter = m[1];
  const uint32_t id = length >= 7 ? bus::readId(m + 3) : 0;
  const bool plainPoll = letter == bus::kPoll && length >= 8 && m[7] == 0;
  uint8_t out[bus::kMaxPacket + 4];

  // 1. The first receiver's short announcement.
  if (length >= 7 && id == bus::kSimReceiverA && plainPoll) {
    int n = simAnnouncement(out, seq, id, 1653, 1, 4, "Dulm Zeta", false, 0, 0, 0);
    out[n++] = 1;
    out[n++] = 1;
    return answer(out, uint8_t(n));
  }
  // 2. A file operation under way answers its continuations, whoever they are meant for.
  if (length >= 4) {
    if (ftpOperation == FTP_WRITE && letter == bus::kData) {
      const uint8_t ack[4] = {seq, bus::kAck, 1, m[3]};
      return answer(ack, 4);
    }
    if (ftpOperation == FTP_LIST && letter == bus::kAck) {
      const uint8_t k = uint8_t(m[3] + 1);
      const int n = simListEntry(out, seq, k);
      if (k > kSimFileCount) ftpOperation = FTP_NONE;
      return answer(out, uint8_t(n));
    }
    if (ftpOperation == FTP_READ && letter == bus::kAck) {
      const int n = simReadBlock(out, seq, uint8_t(m[3] + 1));
      if (n == 4) ftpOperation = FTP_NONE;
      return answer(out, uint8_t(n));
    }
  }
  if (length < 7) return false;
  // 3. The receiver with a file system.
  if (id == bus::kSimReceiverB) {
    if (plainPoll)
      return answer(out, uint8_t(simAnnouncement(out, seq, id, 1697, 1, 6, "Wemp Zeta", true, 1, 1, 5)));
    switch (letter) {
      case bus::kWriteFile: {
        ftpOperation = FTP_WRITE;
        const uint8_t ack[4] = {seq, bus::kAck, 1, 1};
        return answer(ack, 4);
      }
      case bus::kReadFile:
        ftpOperation = FTP_READ;
        simStartRead(m, length);
        {
          const int n = simReadBlock(out, seq, 1);
          if (n == 4) ftpOperation = FTP_NONE;
          return answer(out, uint8_t(n));
        }
      case bus::kList:
        ftpOperation = FTP_LIST;
        return answer(out, uint8_t(simListEntry(out, seq, 1)));
      case bus::kReboot:
      case bus::kDelete:
      case bus::kProgress: {
        if (length < 8) return false;
        const uint8_t n = letter == bus::kReboot ? length : 8;
        memcpy(out, m, n);
        out[7] = 0;
        const char* caption = letter == bus::kReboot   ? "Reboot packet:        "
                              : letter == bus::kDelete ? "Delete packet:        "
                                                       : "File In progress packet:        ";
        return answer(out, n, caption);
      }
      default:
        return simulateParameters(m, length, id);
    }
  }
  // 4. The other simulated receivers and the hand-added devices.
  if (id == bus::kSimReceiverC) {
    if (plainPoll) return answer(out, uint8_t(simAnnouncement(out, seq, id, 1697, 1, 6, "Tiv6", false, 0, 0, 0)));
    return simulateParameters(m, length, id);
  }
  if (id == bus::kSimReceiverA) return simulateParameters(m, length, id);
  if (id > bus::kLastManualId) return false;
  if (plainPoll) {
    const Device* d = deviceSettings.getDeviceById(id);
    if (!d) return false;
    return answer(out, uint8_t(simAnnouncement(out, seq, id, d->hw, d->protocol, d->cntExt, d->name, true,
                                               d->verL, d->verH, d->features)));
  }
  return simulateParameters(m, length, id);
}
