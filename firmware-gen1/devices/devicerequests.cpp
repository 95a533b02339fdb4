#include "devices/devicerequests.h"

#include <string.h>

#include "devices/devices.h"
#include "model/model.h"

DeviceRequests deviceRequests;

namespace devicecommand {

namespace {

// Command flags.
constexpr uint8_t kEnableSwitch = 0x01;
constexpr uint8_t kProportional = 0x02;
constexpr uint8_t kConfirm = 0x04;
// Inputs.
constexpr uint8_t kInputControl = 0;
constexpr uint8_t kInputChannel = 1;
constexpr uint8_t kInputConstant = 2;
constexpr int16_t kPerPercent = 40;

// runtimeValue holds the active mark in its low byte and the send flag in its high byte;
// `valid` is the switch's state at the previous call.
void setActive(DeviceControlCommand& c, bool on) {
  c.runtimeValue = int16_t((c.runtimeValue & 0xFF00) | (on ? 1 : 0));
}
void setToSend(DeviceControlCommand& c, bool on) {
  c.runtimeValue = int16_t((c.runtimeValue & 0x00FF) | (on ? 0x0100 : 0));
}

}  // namespace

int16_t currentValue(const DeviceControlCommand& c) { return c.runtimeWord; }
bool toSend(const DeviceControlCommand& c) { return (c.runtimeValue & 0x0100) != 0; }
void clearToSend(DeviceControlCommand& c) { setToSend(c, false); }
bool confirmPending(const DeviceControlCommand& c) { return c.runtimeByte2 != 0; }
bool active(const DeviceControlCommand& c) { return (c.runtimeValue & 0x00FF) != 0; }

bool isNeededResponse(const DeviceControlCommand& c) { return !(c.flags & kProportional); }

int32_t getCommandValue(const DeviceControlCommand& c, uint8_t size) {
  const int16_t v = c.runtimeWord;
  if (size <= 1 && (c.inputType != kInputControl || (c.flags & kProportional))) {
    const int32_t percent = v / kPerPercent;
    return percent > 125 ? 125 : percent < -125 ? -125 : percent;
  }
  return v;
}

void updateCommandValue(DeviceControlCommand& c, Model& model) {
  const bool proportional = (c.flags & kProportional) != 0;
  if (!(c.flags & kEnableSwitch) || (c.inputType != kInputControl && !proportional)) {
    c.runtimeWord = 0;
    c.runtimeByte2 = 0;
    return;
  }
  bool due = false;
  const uint8_t interval = c.byte;
  if (interval == 0) {
    c.runtimeByte1 = 0;
  } else if (++c.runtimeByte1 >= interval) {
    c.runtimeByte1 = 0;
    due = true;
  }
  switch (c.inputType) {
    case kInputConstant:
      c.runtimeByte2 = 0;
      c.runtimeWord = int16_t(c.constant * kPerPercent);
      if (due) setToSend(c, true);
      return;
    case kInputChannel: {
      c.runtimeByte2 = 0;
      const ModelServo* servo = c.channel ? model.getServo(c.channel - 1) : nullptr;
      c.runtimeWord = servo ? servo->getLastValue() : 0;
      if (due) setToSend(c, true);
      return;
    }
    case kInputControl:
      break;
    default:
      c.runtimeByte2 = 0;
      c.runtimeWord = 0;
      return;
  }
  const int16_t v = c.control.getValue();
  if (proportional) {
    c.runtimeWord = v;
    if (due) setToSend(c, true);
    return;
  }
  // A switch: it fires when it turns on (after the user's confirmation where asked), and is
  // written again with the command's value.
  const bool on = v > 0;
  if (on) {
    if (!c.valid) {
      if (c.flags & kConfirm) {
        c.runtimeByte2 = 1;
      } else {
        setActive(c, true);
        setToSend(c, true);
      }
      c.valid = 1;
    } else if (active(c)) {
      c.runtimeWord = int16_t(c.value);
      if (due) setToSend(c, true);
      if (interval == 0) {
        setActive(c, false);
        setToSend(c, true);
      }
    }
    return;
  }
  c.valid = 0;
  if (active(c)) {
    c.runtimeWord = int16_t(c.value);
    if (due || interval == 0) setToSend(c, true);
    setActive(c, false);
  }
}

}  // namespace devicecommand

namespace {

// The payload of one write packet: runs of values of one device.
struct DeviceWritePacket {
  uint8_t data[DeviceRequests::kPayloadSize] = {};
  int length = 0;
  uint32_t deviceId = 0;
  bool hasDevice = false;
  bool answer = false;
  int runStart = -1;  // position of the open run's length byte, -1 none
  uint32_t nextAddress = 0;

  void clear() { *this = DeviceWritePacket(); }

  static void putValue(uint8_t* at, int32_t value, uint8_t size) {
    // Sizes 1, 2 and 4 carry the value; any other size sends that many zero bytes.
    const bool known = size == 1 || size == 2 || size == 4;
    for (int i = 0; i < size; ++i) at[i] = known ? uint8_t(uint32_t(value) >> (8 * i)) : 0;
  }

  bool joins(uint32_t id, uint16_t number, uint8_t size) const {
    return runStart >= 0 && number == nextAddress && length + size <= DeviceRequests::kPayloadSize &&
           id == deviceId;
  }
  void append(int32_t value, uint8_t size) {
    putValue(data + length, value, size);
    length += size;
    data[runStart] = uint8_t(data[runStart] + size);
    nextAddress += size;
  }
  bool opens(uint32_t id, uint8_t size) const {
    return length + 3 + size <= DeviceRequests::kPayloadSize && (!hasDevice || id == deviceId);
  }
  void open(uint32_t id, uint16_t number, int32_t value, uint8_t size) {
    data[length] = uint8_t(number);
    data[length + 1] = uint8_t(number >> 8);
    data[length + 2] = size;
    runStart = length + 2;
    putValue(data + length + 3, value, size);
    length += 3 + size;
    nextAddress = uint32_t(number) + size;
    deviceId = id;
    hasDevice = true;
  }
  bool queue(DeviceStruct& link) const {
    return link.addWriteBufferCommand(data, uint8_t(length), deviceId,
                                      answer ? DeviceRequests::kSendsAnswered : 1, answer ? 1 : 0, true);
  }
};

}  // namespace

void DeviceRequests::update(Model& model) {
  const int n = model.deviceCommands.count;
  if (n <= 0) return;
  DeviceStruct& link = *Model::getDeviceStruct();
  const int start = scanStart_ < n ? scanStart_ : 0;
  DeviceWritePacket packet;
  // Commands whose values sit in the packet being built: their send flags are cleared only
  // once it is queued, so a refused packet leaves them due for the next tick.
  int taken[DeviceRequests::kPayloadSize];
  int takenCount = 0;
  int lastTaken = -1;
  const auto commit = [&](bool ok) {
    if (!ok) return false;
    for (int k = 0; k < takenCount; ++k) devicecommand::clearToSend(model.deviceCommands.data[taken[k]]);
    takenCount = 0;
    return true;
  };

  for (int step = 0; step < n; ++step) {
    const int i = (start + step) % n;
    DeviceControlCommand& c = model.deviceCommands.data[i];
    devicecommand::updateCommandValue(c, model);
    if (!devicecommand::toSend(c)) continue;
    const uint8_t size = c.secondByte;
    // A value that no packet can hold is never sent.
    if (size == 0 || 3 + size > kPayloadSize) {
      devicecommand::clearToSend(c);
      continue;
    }
    const int32_t value = devicecommand::getCommandValue(c, size);
    for (;;) {
      if (packet.joins(c.deviceId, c.commandNumber, size)) {
        packet.append(value, size);
        break;
      }
      if (packet.opens(c.deviceId, size)) {
        packet.open(c.deviceId, c.commandNumber, value, size);
        break;
      }
      if (!commit(packet.queue(link))) return;
      scanStart_ = uint8_t((lastTaken + 1) % n);
      packet.clear();
    }
    if (devicecommand::isNeededResponse(c)) packet.answer = true;
    taken[takenCount++] = i;
    lastTaken = i;
  }
  if (packet.length > 0 && commit(packet.queue(link))) scanStart_ = 0;
}
