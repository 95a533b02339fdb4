// The model's side of the bus: its receivers in the device table, its device commands'
// values written to their devices as register writes merged by address, and the telemetry
// answers of the ring handed to its decoder.
#include <string.h>

#include "devices/devices.h"
#include "model/model.h"
#include "runtime/config.h"

namespace {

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

DeviceStruct* Model::getDeviceStruct() { return &deviceSettings; }

void Model::clearDevices() { deviceSettings.reset(true); }

void Model::setBasicDevices() {
  deviceSettings.addDevice(receiverId1);
  if (isDual()) deviceSettings.addDevice(receiverId2);
  if (radioFlags & RF_RX900) deviceSettings.addDevice(receiverId900);
}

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
