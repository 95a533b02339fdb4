// Bus devices: the device table with its command ring and mailbox and the bus trace. The bus
// commands that the device layer hands to the model and the model's device-value slots are
// the model's records (model/devicerecords.h).
#pragma once

#include <stdint.h>

#include "gen_traits.h"
#include "model/devicerecords.h"
#include "runtime/fwstring.h"
#include "runtime/vector.h"

enum DeviceState : uint32_t { DEVICE_VIA_PARENT = 0, DEVICE_ACTIVE = 1, DEVICE_INACTIVE = 2 };

// One record of the device table: a known device or a free extension port (id 0).
struct Device {
  static constexpr int kNameSize = 13;  // 12 characters and the terminator
  static constexpr int16_t kPollInterval = 4000;
  static constexpr uint8_t kFeatureFiles = 0x04;

  uint32_t id = 0;
  char name[kNameSize] = {};
  uint8_t cntExt = 0;
  uint16_t hw = 0;
  uint8_t protocol = 0;
  uint32_t parent = 0;
  uint8_t port = 0;
  int16_t pollTimer = 0;
  int16_t pollInterval = kPollInterval;
  uint8_t verL = 0;
  uint8_t verH = 0;
  uint8_t features = 0;
  DeviceState state = DEVICE_VIA_PARENT;
};

enum SlotState : uint32_t { SLOT_FREE = 0, SLOT_PENDING = 1, SLOT_ANSWERED = 2, SLOT_EXPIRED = 3 };

// One slot of the command ring: a request while pending, its answer once answered.
struct CommandSlot {
  static constexpr int kDataSize = 30;

  uint8_t data[kDataSize] = {};
  uint8_t length = 0;  // 0 = empty
  uint8_t age = 0;
  uint8_t limit = 15;
  SlotState state = SLOT_FREE;
  uint64_t code = 0;  // nonzero: collected only through getResponseWithCode

  bool isFree() const { return state == SLOT_FREE || length == 0; }
};

// The command letter a caller of getResponse asks for.
typedef uint8_t DeviceCommand;

namespace bus {
// Bus packets: sequence, letter, payload length n, n payload bytes; 2 to 30 bytes in all.
constexpr uint8_t kMinPacket = 2;
constexpr uint8_t kMaxPacket = 30;
constexpr uint8_t kTelemetry = ':';
constexpr uint8_t kScan = '@';
constexpr uint8_t kPoll = 'P';
constexpr uint8_t kWrite = 'T';
constexpr uint8_t kRead = 'W';
constexpr uint8_t kReboot = 'X';
constexpr uint8_t kList = 'a';
constexpr uint8_t kReadFile = 'b';
constexpr uint8_t kWriteFile = 'c';
constexpr uint8_t kData = 'd';
constexpr uint8_t kAck = 'e';
constexpr uint8_t kError = 'f';
constexpr uint8_t kDelete = 'g';
constexpr uint8_t kProgress = 'h';
constexpr uint8_t kUnsolicited = 'j';
// The three receivers that the emulator answers for itself.
constexpr uint32_t kSimReceiverA = 0xFF00FF00u;
constexpr uint32_t kSimReceiverB = 0x11111111u;
constexpr uint32_t kSimReceiverC = 0x99009900u;
// Ids up to this one are devices added by hand (not on the bus).
constexpr uint32_t kLastManualId = 0xFFFFu;

inline uint32_t readId(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
inline void writeId(uint8_t* p, uint32_t id) {
  p[0] = uint8_t(id);
  p[1] = uint8_t(id >> 8);
  p[2] = uint8_t(id >> 16);
  p[3] = uint8_t(id >> 24);
}
}  // namespace bus

class DeviceStruct {
public:
  static constexpr int kMaxDevices = 16;
  static constexpr int kCommandSlots = 10;
  static constexpr int kMailboxSize = 30;

  DeviceStruct();

  // Empties the ring and re-enables polling; with true also empties the device table. The
  // sequence counter and the mailbox stay.
  void reset(bool clearDevices);
  // Everything back to the state at program start (for tests and a restart).
  void resetAll();

  // ---- Device table ----
  // Adds or updates a record: 0 done, 1 table full, 6 a placeholder without parent or port.
  int addDevice(uint32_t id, uint16_t hw = 0, uint32_t parent = 0, uint8_t port = 0,
                uint8_t protocol = 0, uint8_t cntExt = 0, const char* name = nullptr,
                uint8_t verL = 0, uint8_t verH = 0, uint8_t features = 0);
  // Ages the stored answers, then polls, scans and asks for telemetry.
  void updateDevices(int16_t elapsedMs);
  // The first record with that id; null for 0 or an unknown id.
  Device* getDeviceById(uint32_t id);
  // The state of the first record with that id; 0 when absent.
  DeviceState getDeviceState(uint32_t id);
  int deviceCount() const { return deviceCount_; }
  Device* getDevice(int index);

  // ---- Command ring ----
  bool addBuffer(const uint8_t* packet, uint8_t length, uint8_t limit);
  bool addGeneralBufferCommand(uint8_t letter, const uint8_t* data, uint8_t length,
                               uint32_t deviceId, uint8_t limit, uint64_t code);
  bool addReadBufferCommand(const uint8_t* data, uint8_t length, uint32_t deviceId, uint8_t limit);
  bool addWriteBufferCommand(const uint8_t* data, uint8_t length, uint32_t deviceId, uint8_t limit,
                             uint8_t mode, bool allowDuplicate);
  // The next packet to send (it stays in its slot) and its length, or null with length 0.
  const uint8_t* getBufferNext(uint8_t* length);
  // One device packet received from the bus; true only when it went into the mailbox.
  bool receivePacket(const uint8_t* packet, uint8_t length);
  // An answer with that letter (and device id; 0 = any): payload out (at most 30 bytes).
  bool getResponse(DeviceCommand letter, uint32_t deviceId, uint8_t* data, uint8_t* length,
                   uint8_t* mode);
  // A coded request answered (whole packet) or expired (length 0).
  bool getResponseWithCode(uint64_t* code, uint8_t* data, uint8_t* length);
  // The mailbox's packet, once: copies it out, clears *flag and empties the mailbox.
  bool getIQSTelemetry(uint8_t* data, uint8_t* length, uint8_t* flag);
  void resetWithCode();

  const CommandSlot& slot(int index) const { return slots_[index]; }
  uint8_t cursor() const { return cursor_; }
  uint8_t sequence() const { return sequence_; }
  bool codedAnswer() const { return codedAnswer_; }
  bool autoPoll = true;

  // Telemetry answers go to the current model's decoder (kind-2 buffer); set by the model
  // layer at start-up.
  static void (*telemetryHandler)(const uint8_t* buffer, uint8_t length);

private:
  int findFreeSlot() const;
  bool pendingFor(uint32_t id) const;
  void ageAnswers();
  void markSilent(uint32_t id);
  void announce(const uint8_t* packet, uint8_t length, const CommandSlot& request);
  void freeSlot(CommandSlot& s);
  int pendingCount() const;

  Device devices_[kMaxDevices];
  uint8_t deviceCount_ = 0;
  uint8_t pollIndex_ = 0;
  int16_t pollTimer_ = 0;
  uint8_t packetCounter_ = 0;

  CommandSlot slots_[kCommandSlots];
  uint8_t cursor_ = 0;
  uint8_t sequence_ = 0;
  bool codedAnswer_ = false;

  uint8_t mailbox_[kMailboxSize] = {};
  uint8_t mailboxLength_ = 0;
  bool mailboxFull_ = false;
};

// The one device table; built before start-up and kept until the process ends.
extern DeviceStruct deviceSettings;

// ---- Bus trace "zeta.log" in the data folder ----
// Opens (and empties) the trace on the first of nested inits; the last finish closes it.
void zeta_log_init();
void zeta_log_finish();
bool zeta_log_is_open();
void zeta_log_append(const uint8_t* packet, uint8_t length);
// The four-character mnemonic of a command letter.
const char* zeta_log_mnemonic(uint8_t letter);
// One debug line: the caption and each byte as "%02X ".
void printbuffer(const char* caption, const uint8_t* data, uint8_t length);
