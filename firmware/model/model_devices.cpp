// Device control commands: a description's command bound to a model input, refreshed once a
// model update and written to its device as register writes merged by address.
#include <stdio.h>
#include <string.h>

#include "devices/devices.h"
#include "model/imu.h"
#include "model/model.h"
#include "runtime/config.h"

namespace {

constexpr int kUnitsPerPercent = 40;
constexpr int kByteLimit = 125;
// A write payload holds blocks of [address (2), count (1), value bytes]; at most 22 bytes.
constexpr int kMaxWritePayload = 22;
constexpr int kBlockHeader = 3;
constexpr uint8_t kAnsweredLimit = 15;
constexpr uint8_t kUnansweredLimit = 1;

// Telemetry answers of the ring go to the current model's decoder.
void forwardBusTelemetry(const uint8_t* buffer, uint8_t length) {
  config.getModel()->parseTelemetry(buffer, length);
}

const bool busTelemetryForwarded = (DeviceStruct::telemetryHandler = forwardBusTelemetry, true);

}  // namespace

void DeviceControlCommand::getDescription(char* out, int size) const {
  if (!out || size <= 0) return;
  switch (inputType) {
    case INPUT_CHANNEL:
      snprintf(out, size_t(size), "Ch%3d", int(channel % 100));
      break;
    case INPUT_CONSTANT: {
      const int v = constant < 0 ? -constant : constant;
      snprintf(out, size_t(size), "X:%c%3d%%", constant < 0 ? '-' : ' ', v);
      break;
    }
    case INPUT_CONTROL:
      snprintf(out, size_t(size), "%s", control.isAssigned() ? control.getLabel() : "");
      break;
    default:
      snprintf(out, size_t(size), "?");
      break;
  }
}

int32_t DeviceControlCommand::getRawValue() const {
  if (inputType == INPUT_CONTROL) return int16_t(const_cast<SwitchItem&>(control).getValue());
  return currentValue;
}

int32_t DeviceControlCommand::getCommandValue(uint8_t size) const {
  if (size <= 1 && (inputType != INPUT_CONTROL || (flags & PROPORTIONAL))) {
    int v = currentValue / kUnitsPerPercent;
    return v > kByteLimit ? kByteLimit : v < -kByteLimit ? -kByteLimit : v;
  }
  return currentValue;
}

void DeviceControlCommand::updateCommandValue() {
  const bool proportional = (flags & PROPORTIONAL) != 0;
  if (!(flags & ENABLE_SWITCH) || (inputType != INPUT_CONTROL && !proportional)) {
    currentValue = 0;
    confirmPending = 0;
    return;
  }
  const uint8_t interval = byte;
  bool due = false;
  if (interval == 0) {
    repeatCounter = 0;
  } else if (++repeatCounter >= interval) {
    repeatCounter = 0;
    due = true;
  }
  switch (inputType) {
    case INPUT_CONSTANT:
      confirmPending = 0;
      currentValue = int16_t(constant * kUnitsPerPercent);
      if (due) toSend = 1;
      return;
    case INPUT_CHANNEL: {
      confirmPending = 0;
      Model* m = config.getModel();
      ModelServo* servo = channel > 0 ? m->getServo(channel - 1) : nullptr;
      currentValue = servo ? servo->getLastValue() : 0;
      if (due) toSend = 1;
      return;
    }
    case INPUT_CONTROL:
      break;
    default:
      confirmPending = 0;
      currentValue = 0;
      return;
  }
  if (proportional) {
    currentValue = control.getValue();
    if (due) toSend = 1;
    return;
  }
  const bool on = control.getValue() > 0;
  if (on) {
    if (!previousOn) {
      if (flags & CONFIRM) {
        confirmPending = 1;
      } else {
        // The first write carries the command's value, not the one of an earlier activation.
        currentValue = int16_t(value);
        active = 1;
        toSend = 1;
      }
      previousOn = 1;
    } else if (active) {
      currentValue = int16_t(value);
      if (due) toSend = 1;
      if (interval == 0) {
        active = 0;
        toSend = 1;
      }
    }
    return;
  }
  previousOn = 0;
  if (active) {
    currentValue = int16_t(value);
    if (due || interval == 0) toSend = 1;
    active = 0;
  }
}

namespace {

// One register write being built: blocks for one device.
struct WriteBuilder {
  uint8_t payload[kMaxWritePayload] = {};
  int length = 0;
  uint32_t deviceId = 0;
  bool wantsAnswer = false;
  int lastBlock = -1;        // offset of the last block's header
  uint16_t nextAddress = 0;  // address right after the last block
  int firstIndex = -1;       // commands taken into this packet
  int taken[DeviceStruct::kCommandSlots * 4] = {};
  int takenCount = 0;

  // Adds the value when it fits this packet.
  bool add(const DeviceControlCommand& c, int index) {
    const int size = c.secondByte < 1 ? 1 : c.secondByte;
    if (length > 0 && c.deviceId != deviceId) return false;
    uint8_t bytes[4];
    const int32_t v = c.getCommandValue(uint8_t(size));
    for (int i = 0; i < 4; ++i) bytes[i] = uint8_t(uint32_t(v) >> (8 * i));
    const int n = size > 4 ? 4 : size;
    if (lastBlock >= 0 && c.commandNumber == nextAddress && length + n <= kMaxWritePayload &&
        payload[lastBlock + 2] + n <= 255) {
      memcpy(payload + length, bytes, size_t(n));
      length += n;
      payload[lastBlock + 2] = uint8_t(payload[lastBlock + 2] + n);
    } else if (length + kBlockHeader + n <= kMaxWritePayload) {
      lastBlock = length;
      payload[length++] = uint8_t(c.commandNumber);
      payload[length++] = uint8_t(c.commandNumber >> 8);
      payload[length++] = uint8_t(n);
      memcpy(payload + length, bytes, size_t(n));
      length += n;
    } else {
      return false;
    }
    deviceId = c.deviceId;
    nextAddress = uint16_t(c.commandNumber + n);
    if (c.isNeededResponse()) wantsAnswer = true;
    if (takenCount < int(sizeof taken / sizeof taken[0])) taken[takenCount++] = index;
    return true;
  }

  bool send() {
    if (length == 0) return true;
    return deviceSettings.addWriteBufferCommand(payload, uint8_t(length), deviceId,
                                                wantsAnswer ? kAnsweredLimit : kUnansweredLimit,
                                                wantsAnswer ? 1 : 0, true);
  }
};

}  // namespace

void Model::updateDeviceRequests() {
  const int count = deviceCommands.count;
  if (count == 0) return;
  if (deviceRequestIndex >= count) deviceRequestIndex = 0;
  const int start = deviceRequestIndex;
  WriteBuilder packet;
  auto flush = [&]() -> bool {
    if (!packet.send()) return false;
    // Marks are cleared only once the ring has taken the packet.
    for (int k = 0; k < packet.takenCount; ++k) deviceCommands.data[packet.taken[k]].toSend = 0;
    // The next pass starts after the last command of the sent packet.
    if (packet.takenCount) deviceRequestIndex = uint8_t((packet.taken[packet.takenCount - 1] + 1) % count);
    packet = WriteBuilder();
    return true;
  };
  for (int step = 0; step < count; ++step) {
    const int i = (start + step) % count;
    DeviceControlCommand& c = deviceCommands.data[i];
    c.updateCommandValue();
    if (!c.toSend) continue;
    // Header and value never fit a block over 19 value bytes; registers hold at most 4.
    if (packet.add(c, i)) continue;
    if (!flush()) return;
    if (!packet.add(c, i)) c.toSend = 0;
  }
  if (packet.length > 0 && flush()) deviceRequestIndex = 0;
}

void Model::updateAuxiliary(int16_t tickMs) {
  updateRadioState();
  imu.init();
  imu.update(tickMs);
  float angles[3];
  imu.getYawPitchRoll(angles);
  accelerometer.setRollPitchYaw(angles[0], angles[1], angles[2]);
  for (LuaControl& c : luaControls) c.update(tickMs);
  updateDeviceRequests();
}
