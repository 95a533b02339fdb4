// The device command ring: ten slots of requests and their answers, matched by sequence
// number, and the mailbox of unsolicited device data.
#include <string.h>

#include "devices/devices.h"
#include "hal/hal.h"

namespace {

// Both limits lead to packets of at most 30 bytes: 3 of header, 4 of id and 23 of data, or for a
// write 3 of header, 4 of id, 1 of mode and 22 of data.
constexpr uint8_t kMaxGeneralData = 23;
constexpr uint8_t kMaxWriteData = 22;
constexpr uint8_t kAnswerLimit = 255;
// ageAnswers frees a slot when its age passes this value, so an uncollected answer goes on the
// 251st call.
constexpr uint8_t kAnswerMaxAge = 250;
constexpr uint8_t kAnnouncementMin = 11;
constexpr uint8_t kNameBytes = 12;
// Mode bits of a register write: 1 = nobody collects the answer; nonzero = counts against
// the device when unanswered.
constexpr uint8_t kModeMask = 0x03;
constexpr uint8_t kModeNoAnswer = 0x01;

// The id occupies bytes 3 to 6, hence the test for more than 6 bytes before reading it.
bool addressed(const CommandSlot& s, uint32_t id) {
  return s.state == SLOT_PENDING && s.length > 6 && bus::readId(s.data + 3) == id;
}

// Whether an expired uncoded request leaves its target silent.
bool silentTarget(const CommandSlot& s) {
  if (s.length < 7) return false;
  const uint8_t letter = s.data[1];
  // A request without byte 7 is treated as if that byte were 0.
  const uint8_t extra = s.length > 7 ? s.data[7] : 0;
  if (letter == bus::kPoll) return extra == 0;
  if (letter == bus::kWrite) return (extra & kModeMask) != 0;
  return letter != bus::kScan && letter != bus::kTelemetry;
}

}  // namespace

// The search starts behind the cursor and stops before reaching it again, so the cursor's own slot
// is not offered even when it is free. With the cursor at 8 the order is 9, 0, 1 and so on up to
// 7.
int DeviceStruct::findFreeSlot() const {
  for (int k = 1; k < kCommandSlots; ++k) {
    const int i = (cursor_ + k) % kCommandSlots;
    if (slots_[i].isFree()) return i;
  }
  return -1;
}

bool DeviceStruct::pendingFor(uint32_t id) const {
  for (const CommandSlot& s : slots_)
    if (addressed(s, id)) return true;
  return false;
}

int DeviceStruct::pendingCount() const {
  int n = 0;
  for (const CommandSlot& s : slots_)
    if (s.state == SLOT_PENDING && s.length != 0) ++n;
  return n;
}

// The data bytes stay in place; the state alone decides whether they mean anything.
void DeviceStruct::freeSlot(CommandSlot& s) {
  s.state = SLOT_FREE;
  s.length = 0;
  s.code = 0;
}

// Takes a finished packet, including its sequence byte, and leaves sequence_ alone. A second scan
// is refused while one is pending.
bool DeviceStruct::addBuffer(const uint8_t* packet, uint8_t length, uint8_t limit) {
  if (!packet || length < bus::kMinPacket || length > bus::kMaxPacket) return false;
  if (packet[1] == bus::kScan) {
    for (const CommandSlot& s : slots_)
      if (s.state == SLOT_PENDING && s.length >= 2 && s.data[1] == bus::kScan) return false;
  }
  const int i = findFreeSlot();
  if (i < 0) return false;
  CommandSlot& s = slots_[i];
  memcpy(s.data, packet, length);
  s.length = length;
  s.age = 0;
  s.limit = limit;
  s.state = SLOT_PENDING;
  s.code = 0;
  return true;
}

// Builds sequence, letter, payload length, the id unless it is 0, and the data. Six data bytes for
// a device give a length byte of 10 and a packet of 13.
bool DeviceStruct::addGeneralBufferCommand(uint8_t letter, const uint8_t* data, uint8_t length,
                                           uint32_t deviceId, uint8_t limit, uint64_t code) {
  if (length > kMaxGeneralData || (length && !data)) return false;
  // A device gets one open request at a time. Id 0 skips this test, which lets file transfer
  // acknowledgements and data through.
  if (deviceId != 0 && pendingFor(deviceId)) return false;
  const int i = findFreeSlot();
  if (i < 0) return false;
  CommandSlot& s = slots_[i];
  uint8_t n = 0;
  s.data[0] = sequence_++;
  s.data[1] = letter;
  if (deviceId != 0) {
    bus::writeId(s.data + 3, deviceId);
    n = 4;
  }
  if (length) memcpy(s.data + 3 + n, data, length);
  n = uint8_t(n + length);
  s.data[2] = n;
  s.length = uint8_t(n + 3);
  s.age = 0;
  s.limit = limit;
  s.code = code;
  s.state = SLOT_PENDING;
  printbuffer("Read packet:  ", s.data, s.length);
  return true;
}

bool DeviceStruct::addReadBufferCommand(const uint8_t* data, uint8_t length, uint32_t deviceId,
                                        uint8_t limit) {
  return addGeneralBufferCommand(bus::kRead, data, length, deviceId, limit, 0);
}

bool DeviceStruct::addWriteBufferCommand(const uint8_t* data, uint8_t length, uint32_t deviceId,
                                         uint8_t limit, uint8_t mode, bool allowDuplicate) {
  if (length > kMaxWriteData || (length && !data)) return false;
  if (!allowDuplicate && deviceId != 0 && pendingFor(deviceId)) return false;
  const int i = findFreeSlot();
  if (i < 0) return false;
  CommandSlot& s = slots_[i];
  s.data[0] = sequence_++;
  s.data[1] = bus::kWrite;
  // The length byte covers 4 bytes of id and 1 of mode besides the data: 4 data bytes give 9 here
  // and 12 for the whole packet.
  s.data[2] = uint8_t(length + 5);
  bus::writeId(s.data + 3, deviceId);
  s.data[7] = mode;
  if (length) memcpy(s.data + 8, data, length);
  s.length = uint8_t(length + 8);
  s.age = 0;
  s.limit = limit;
  s.code = 0;
  s.state = SLOT_PENDING;
  printbuffer("Write p: ", s.data, s.length);
  return true;
}

// Picks the next packet to send, taking the pending requests in turn. A request goes out limit
// times and expires on its following turn: limit 35 means 35 transmissions. The returned pointer
// leads into the slot, so its bytes must be used before the slot is filled again.
const uint8_t* DeviceStruct::getBufferNext(uint8_t* length) {
  uint8_t dummy;
  if (!length) length = &dummy;
  *length = 0;
  int at = cursor_;
  for (;;) {
    const uint8_t* result = nullptr;
    CommandSlot& s = slots_[at];
    if (s.state == SLOT_PENDING && s.length != 0) {
      if (s.age < s.limit) {
        ++s.age;
        *length = s.length;
        result = s.data;
      } else {
        // Limit 0 means a single transmission: the packet is handed out and its slot given up in
        // the same pass, without marking the device silent.
        if (s.limit == 0) {
          *length = s.length;
          result = s.data;
        }
        // A coded request keeps its slot on expiry so that getResponseWithCode can report the
        // failure to its caller; an uncoded one just disappears.
        if (s.code != 0) {
          s.state = SLOT_EXPIRED;
          s.age = 0;
          s.limit = kAnswerLimit;
          codedAnswer_ = true;
        } else {
          s.state = SLOT_FREE;
          if (s.limit != 0 && silentTarget(s)) markSilent(bus::readId(s.data + 3));
        }
      }
    }
    int next = -1;
    // The cursor's own slot is left out, so a lone request keeps the cursor and is sent again on
    // the next call, while several requests alternate.
    for (int k = 1; k < kCommandSlots; ++k) {
      const int i = (cursor_ + k) % kCommandSlots;
      if (slots_[i].state == SLOT_PENDING && slots_[i].length != 0) {
        next = i;
        break;
      }
    }
    if (next >= 0) cursor_ = uint8_t(next);
    if (result) {
      if (zeta_log_is_open()) zeta_log_append(result, *length);
      return result;
    }
    // A pass without a packet met an empty slot or has just expired a request. The loop moves on
    // to the next pending one and ends when there is none.
    if (next < 0 || next == at) return nullptr;
    at = next;
  }
}

// Enters the device that answered a scan in the table, with one record of id 0 for each of its
// extension ports.
void DeviceStruct::announce(const uint8_t* p, uint8_t length, const CommandSlot& request) {
  const uint8_t n = p[2];
  if (length <= kAnnouncementMin || length <= n) return;
  const uint32_t id = bus::readId(p + 3);
  // The low byte comes first: 0x34, 0x12 gives 0x1234.
  const uint16_t hw = uint16_t(p[7] | p[8] << 8);
  const uint8_t protocol = p[9];
  const uint8_t cntExt = p[10];
  char name[Device::kNameSize] = {};
  // The name ends at a zero, after 12 bytes or at the end of the packet, whichever comes first.
  for (int i = 0; i < kNameBytes && 11 + i < length && p[11 + i]; ++i) name[i] = char(p[11 + i]);
  // Version and features only from bytes that really arrived.
  const bool hasVersion = n >= 22 && length >= 25;
  const bool hasFeatures = n >= 23 && length >= 26;
  const uint8_t verL = hasVersion ? p[23] : 0;
  const uint8_t verH = hasVersion ? p[24] : 0;
  const uint8_t features = hasFeatures ? p[25] : 0;
  uint32_t parent = 0;
  uint8_t port = 0;
  // A nonzero port in the request means the scan went to a port of the addressed device, which
  // becomes the parent. If that device itself answers, it is entered without a parent, as it must
  // not become its own.
  if (request.length > 7 && request.data[7] != 0 && bus::readId(request.data + 3) != id) {
    parent = bus::readId(request.data + 3);
    port = request.data[7];
  }
  if (addDevice(id, hw, parent, port, protocol, cntExt, name, verL, verH, features) != 0) return;
  for (uint8_t k = 1; k <= cntExt; ++k)
    if (addDevice(0, 0, id, k) != 0) break;
}

// Returns true just for unsolicited data placed in the mailbox. Answers to requests return false
// even when they are stored, and are collected through getResponse or getResponseWithCode.
bool DeviceStruct::receivePacket(const uint8_t* p, uint8_t length) {
  if (!p || length < bus::kMinPacket || length > bus::kMaxPacket) return false;
  if (length > 2 && p[0] == 0 && p[1] == bus::kUnsolicited) {
    const uint8_t n = p[2];
    if (n > kMailboxSize || n + 3 > length) return false;
    // The mailbox holds one packet, so new data replaces what was not yet collected.
    memcpy(mailbox_, p + 3, n);
    mailboxLength_ = n;
    mailboxFull_ = true;
    return true;
  }
  CommandSlot* slot = nullptr;
  for (CommandSlot& s : slots_) {
    if (!s.isFree() && s.data[0] == p[0]) {
      slot = &s;
      break;
    }
  }
  if (!slot) return false;
  CommandSlot& s = *slot;
  // The answer overwrites the request in its slot but keeps the code, and its age starts again for
  // ageAnswers.
  auto store = [&] {
    memcpy(s.data, p, length);
    s.length = length;
    s.age = 0;
    s.limit = kAnswerLimit;
    s.state = SLOT_ANSWERED;
  };
  // A coded answer is stored unexamined, whatever its letter. This also applies to a slot already
  // expired, so a late answer replaces the failure if that was not collected yet.
  if (s.code != 0) {
    store();
    codedAnswer_ = true;
    return false;
  }
  // A repeated answer stops here, because the first one has already moved the slot out of
  // SLOT_PENDING.
  if (s.state != SLOT_PENDING || length < 3) return false;
  switch (p[1]) {
    case bus::kTelemetry: {
      if (length >= 6) {
        if (length >= 9) {
          const uint32_t id = bus::readId(p + 5);
          for (int i = 0; i < deviceCount_; ++i)
            if (devices_[i].id == id && devices_[i].state == DEVICE_ACTIVE) devices_[i].pollTimer = 0;
        }
        uint8_t n = p[2];
        // The length byte is cut to what really arrived, so the copy stays within the packet.
        if (n > length - 3) n = uint8_t(length - 3);
        uint8_t buffer[bus::kMaxPacket + 1];
        buffer[0] = 2;
        memcpy(buffer + 1, p + 3, n);
        if (telemetryHandler) telemetryHandler(buffer, uint8_t(n + 1));
      }
      freeSlot(s);
      break;
    }
    case bus::kScan: {
      // announce needs the request's length and data, and freeSlot clears the length, so a copy is
      // taken first.
      const CommandSlot request = s;
      freeSlot(s);
      announce(p, length, request);
      break;
    }
    case bus::kWrite:
    case bus::kRead: {
      // The answer must repeat the letter and the id of the request. A mismatch gives up the
      // request instead of leaving it pending.
      const bool match = length > 6 && s.length > 6 && p[1] == s.data[1] &&
                         memcmp(p + 3, s.data + 3, 4) == 0;
      if (!match) {
        freeSlot(s);
        break;
      }
      const uint32_t id = bus::readId(p + 3);
      for (int i = 0; i < deviceCount_; ++i)
        if (devices_[i].id == id) devices_[i].pollTimer = 0;
      // Nobody collects the answer to such a write, so storing it would block the slot until it
      // aged out.
      if (s.data[1] == bus::kWrite && s.length > 7 && (s.data[7] & kModeMask) == kModeNoAnswer)
        freeSlot(s);
      else
        store();
      break;
    }
    case bus::kData:
    case bus::kAck:
    case bus::kError:
    case bus::kDelete:
    case bus::kProgress:
      store();
      break;
    default:
      freeSlot(s);
      break;
  }
  return false;
}

// Hands over the first matching answer without its header and frees the slot. The payload starts
// at byte 8 for reads and writes, at byte 3 for id 0 and at byte 7 otherwise: a 13-byte packet
// gives 5, 10 or 6 bytes. The data buffer must have room for the longest payload, as its size is
// not passed.
bool DeviceStruct::getResponse(DeviceCommand letter, uint32_t deviceId, uint8_t* data,
                               uint8_t* length, uint8_t* mode) {
  for (CommandSlot& s : slots_) {
    // Coded answers belong to their coded caller.
    if (s.state != SLOT_ANSWERED || s.code != 0 || s.length < 2 || s.data[1] != letter) continue;
    uint8_t outMode = 0, outLength = 0;
    const uint8_t* from = nullptr;
    if (letter == bus::kRead || letter == bus::kWrite) {
      if (s.length < 7 || bus::readId(s.data + 3) != deviceId) continue;
      // An answer without a mode byte is dropped and the search goes on.
      if (s.length <= 7) {
        freeSlot(s);
        continue;
      }
      outMode = s.data[7];
      from = s.data + 8;
      outLength = uint8_t(s.length - 8);
    } else if (deviceId == 0) {
      from = s.data + 3;
      outLength = s.length > 3 ? uint8_t(s.length - 3) : 0;
    } else {
      if (s.length <= 5 || s.length < 7 || bus::readId(s.data + 3) != deviceId) continue;
      from = s.data + 7;
      outLength = uint8_t(s.length - 7);
    }
    if (data && outLength) memcpy(data, from, outLength);
    if (length) *length = outLength;
    if (mode) *mode = outMode;
    if (zeta_log_is_open()) zeta_log_append(s.data, s.length);
    freeSlot(s);
    return true;
  }
  return false;
}

// Returns one coded result per call, so callers repeat it until it returns false. Unlike
// getResponse it copies the whole packet with its header. Length 0 reports an expired request, and
// data is then left untouched.
bool DeviceStruct::getResponseWithCode(uint64_t* code, uint8_t* data, uint8_t* length) {
  if (!codedAnswer_) return false;
  for (CommandSlot& s : slots_) {
    if (s.code == 0) continue;
    if (s.state == SLOT_ANSWERED) {
      if (data) memcpy(data, s.data, s.length);
      if (length) *length = s.length;
      if (code) *code = s.code;
      freeSlot(s);
      return true;
    }
    if (s.state == SLOT_EXPIRED) {
      if (length) *length = 0;
      if (code) *code = s.code;
      freeSlot(s);
      return true;
    }
  }
  // The flag is cleared after a search of all slots found nothing; until then several results may
  // be waiting.
  codedAnswer_ = false;
  return false;
}

// Each packet can be collected once. All three pointers may be null, and the packet counts as
// collected even then.
bool DeviceStruct::getIQSTelemetry(uint8_t* data, uint8_t* length, uint8_t* flag) {
  if (!mailboxFull_) return false;
  if (data) memcpy(data, mailbox_, mailboxLength_);
  if (length) *length = mailboxLength_;
  if (flag) *flag = 0;
  mailboxFull_ = false;
  return true;
}

// Drops all coded requests and results in whatever state they are; uncoded slots stay as they are.
void DeviceStruct::resetWithCode() {
  for (CommandSlot& s : slots_) {
    if (s.code == 0) continue;
    s = CommandSlot();
  }
  codedAnswer_ = false;
}

// Frees results that nobody fetched, which would otherwise use up the slots. Pending requests are
// left out because getBufferNext counts their age in transmissions.
void DeviceStruct::ageAnswers() {
  for (CommandSlot& s : slots_) {
    if (s.state != SLOT_ANSWERED && s.state != SLOT_EXPIRED) continue;
    ++s.age;
    if (s.age > kAnswerMaxAge) {
      s.length = 0;
      s.limit = 0;
      s.state = SLOT_FREE;
      s.code = 0;
    }
  }
}
