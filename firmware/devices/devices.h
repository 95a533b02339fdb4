// Bus devices: the device table with its command ring, the bus commands that the
// device layer hands to the model, and the model's device-value slots.
#pragma once

#include <stdint.h>

#include "runtime/fwstring.h"
#include "runtime/vector.h"

// A bus device command as the device layer hands it to Model::addDeviceCommand.
struct Command {
  uint32_t deviceId = 0;
  uint16_t commandNumber = 0;
  uint8_t commandByte = 0;
  uint8_t secondByte = 0;
  uint16_t flags = 0;  // bits 0-2 command flags; bit 1 is also the control's assignment kind
  uint8_t byte = 0;
  int32_t value = 0;
  String label;
};

// One registered bus device. The name follows the 32-bit identity.
struct DeviceRecord {
  static constexpr int kNameSize = 13;  // 12 characters and the terminator

  uint32_t id = 0;
  char name[kNameSize] = {};
  uint8_t extensionCount = 0;
  uint16_t hardware = 0;
  uint8_t protocol = 0;
  uint8_t firmwareMinor = 0;
  uint8_t firmwareMajor = 0;
  uint32_t features = 0;
};

// One slot of the command ring.
struct DeviceCommandSlot {
  static constexpr int kDataSize = 30;

  uint8_t state = 0;  // 0 free
  uint8_t sequence = 0;
  uint8_t retries = 0;
  uint8_t length = 0;
  uint16_t age = 0;
  uint32_t deviceId = 0;
  uint8_t data[kDataSize] = {};
};

class DeviceStruct {
public:
  static constexpr int kMaxDevices = 16;
  static constexpr int kCommandSlots = 10;
  static constexpr int kSerialSize = 8;

  DeviceStruct();

  // Clears the command slots and the ring counters; with true also empties the device table.
  void reset(bool clearDevices);

  // Registers a device. An id of 0, an id already listed or a full table adds nothing.
  // serial (kSerialSize bytes) and name may be null. Returns the record or null.
  DeviceRecord* addDevice(uint32_t id, const uint8_t* serial = nullptr, const char* name = nullptr);

  // The record of that id, or null for 0 or an unknown id.
  DeviceRecord* getDeviceById(uint32_t id);

  int deviceCount() const;
  DeviceRecord* getDevice(int index);

  // One device packet received from the bus. Unsolicited data (sequence 0, letter 'j', n
  // payload bytes that the packet holds) replaces the mailbox's packet: true. Every other
  // packet answers a command of the ring, which has none waiting in this build: false.
  bool receivePacket(const uint8_t* packet, uint8_t length);
  // The mailbox's packet, once: copies it out, clears *flag and empties the mailbox. False
  // (arguments unchanged) when it is empty.
  bool getIQSTelemetry(uint8_t* data, uint8_t* length, uint8_t* flag);
  // Queues a register write to a device in the first free send slot: packet number, 'T',
  // payload length + 5, the device identifier (little-endian), the answer flag, the payload;
  // it is to be sent `sends` times. False when the payload is empty or longer than
  // kMaxWritePayload, when no slot is free, or (without `allowSecond`) when the device already
  // has a write waiting.
  bool addWriteBufferCommand(const uint8_t* payload, uint8_t length, uint32_t deviceId, uint8_t sends,
                             uint8_t answer, bool allowSecond);
  static constexpr int kMaxWritePayload = 22;
  static constexpr uint8_t kWriteCommand = 'T';
  enum SlotState : uint8_t { SLOT_FREE = 0, SLOT_WRITE = 1 };
  const DeviceCommandSlot& slot(int index) const { return slots_[index]; }
  uint8_t ringPosition() const { return ringPosition_; }
  uint8_t sequence() const { return sequence_; }

private:
  Vector<DeviceRecord> devices_;
  uint8_t serials_[kMaxDevices][kSerialSize] = {};
  DeviceCommandSlot slots_[kCommandSlots];
  uint8_t ringPosition_ = 0;
  uint8_t sequence_ = 0;
  // The unsolicited-data mailbox; reset() keeps it.
  static constexpr int kMailboxSize = 30;
  uint8_t mailbox_[kMailboxSize] = {};
  uint8_t mailboxLength_ = 0;
  bool mailboxFull_ = false;
};

// The one device table; built before start-up and kept until the process ends.
extern DeviceStruct deviceSettings;

// One device-value slot of a model: a value read from a bus device.
struct IQSParam {
  static constexpr int kLabelSize = 45;  // 44 characters and the terminator
  static constexpr int kUnitSize = 5;    // 4 characters and the terminator
  static constexpr uint8_t kNoFreshValue = 255;

  uint32_t deviceId;  // 0 = unused
  uint8_t param;      // value number
  uint8_t selector2;
  uint8_t byte6;
  uint8_t valueOffset;
  uint8_t sizeState;  // bits 0-3 value size in bytes (1, 2 or 4), bit 4 in use / value received
  int8_t decimals;
  uint8_t age;
  char label[kLabelSize];
  char unit[kUnitSize];
  uint8_t value[4];
  int16_t minimum;
  int16_t maximum;

  IQSParam() { reset(); }
  void reset();
  bool inUse() const { return (sizeState & 0x10) != 0; }
  // The stored value read as a signed 8-, 16- or 32-bit number by its size; 0 for other sizes.
  int32_t getValue() const;
};
