// The device table: devices known on the bus, their polling, scans and telemetry requests.
#include "devices/devices.h"

#include <string.h>

#include "hal/hal.h"

DeviceStruct deviceSettings;

void (*DeviceStruct::telemetryHandler)(const uint8_t*, uint8_t) = nullptr;

namespace {

constexpr int16_t kPollCycleMs = 500;
constexpr uint8_t kPollLimitDirect = 15;
constexpr uint8_t kPollLimitViaParent = 3;
constexpr uint8_t kScanLimit = 2;
constexpr uint8_t kTelemetryLimit = 1;
constexpr int kBusyPending = 4;

void copyDeviceName(char* out, const char* name) {
  strncpy(out, name, Device::kNameSize - 1);
  out[Device::kNameSize - 1] = 0;
}

bool isSimulatedReceiver(uint32_t id) {
  return id == bus::kSimReceiverA || id == bus::kSimReceiverB || id == bus::kSimReceiverC;
}

}  // namespace

DeviceStruct::DeviceStruct() { resetAll(); }

void DeviceStruct::resetAll() {
  for (auto& s : slots_) s = CommandSlot();
  cursor_ = 0;
  sequence_ = 0;
  mailboxLength_ = 0;
  mailboxFull_ = false;
  packetCounter_ = 0;
  reset(true);
}

void DeviceStruct::reset(bool clearDevices) {
  if (clearDevices) {
    for (auto& d : devices_) d = Device();
    deviceCount_ = 0;
  }
  for (auto& s : slots_) s = CommandSlot();
  cursor_ = 0;
  pollIndex_ = 0;
  pollTimer_ = 0;
  autoPoll = true;
  codedAnswer_ = false;
}

namespace {

void setDetails(Device& d, uint16_t hw, uint8_t protocol, uint8_t cntExt, const char* name,
                uint8_t verL, uint8_t verH, uint8_t features) {
  d.hw = hw;
  d.protocol = protocol;
  d.cntExt = cntExt;
  d.verL = verL;
  d.verH = verH;
  d.features = features;
  if (name) copyDeviceName(d.name, name);
}

// Takes the announced details into a record: it becomes active.
void takeDetails(Device& d, uint16_t hw, uint8_t protocol, uint8_t cntExt, const char* name,
                 uint8_t verL, uint8_t verH, uint8_t features) {
  if (hw == 0) return;
  setDetails(d, hw, protocol, cntExt, name, verL, verH, features);
  d.state = DEVICE_ACTIVE;
  d.pollTimer = 0;
}

}  // namespace

int DeviceStruct::addDevice(uint32_t id, uint16_t hw, uint32_t parent, uint8_t port,
                            uint8_t protocol, uint8_t cntExt, const char* name, uint8_t verL,
                            uint8_t verH, uint8_t features) {
  const bool onPort = parent != 0 && port != 0;
  if (id == 0) {
    if (!onPort) return 6;
    for (int i = 0; i < deviceCount_; ++i)
      if (devices_[i].parent == parent && devices_[i].port == port) return 0;
  } else {
    if (Device* known = getDeviceById(id)) {
      if (onPort) {
        known->parent = parent;
        known->port = port;
      }
      takeDetails(*known, hw, protocol, cntExt, name, verL, verH, features);
      return 0;
    }
    if (onPort) {
      for (int i = 0; i < deviceCount_; ++i) {
        Device& d = devices_[i];
        if (d.parent != parent || d.port != port) continue;
        d.id = id;
        takeDetails(d, hw, protocol, cntExt, name, verL, verH, features);
        return 0;
      }
    }
  }
  if (deviceCount_ >= kMaxDevices) return 1;
  Device& d = devices_[deviceCount_++];
  d = Device();
  d.id = id;
  d.parent = parent;
  d.port = port;
  setDetails(d, hw, protocol, cntExt, name, verL, verH, features);
  d.pollTimer = Device::kPollInterval;
  d.pollInterval = Device::kPollInterval;
  d.state = id != 0 ? DEVICE_INACTIVE : DEVICE_VIA_PARENT;
  txDebug("Device added: %X, Num Ext: %u, HW: %u,FW:%u.%u, Features:%u, Parent:[%X,%u]", unsigned(id),
          unsigned(cntExt), unsigned(hw), unsigned(verH), unsigned(verL), unsigned(features),
          unsigned(parent), unsigned(port));
  return 0;
}

Device* DeviceStruct::getDeviceById(uint32_t id) {
  if (id == 0) return nullptr;
  for (int i = 0; i < deviceCount_; ++i)
    if (devices_[i].id == id) return &devices_[i];
  return nullptr;
}

DeviceState DeviceStruct::getDeviceState(uint32_t id) {
  const Device* d = getDeviceById(id);
  return d ? d->state : DEVICE_VIA_PARENT;
}

Device* DeviceStruct::getDevice(int index) {
  if (index < 0 || index >= deviceCount_) return nullptr;
  return &devices_[index];
}

void DeviceStruct::markSilent(uint32_t id) {
  Device* d = getDeviceById(id);
  if (!d) return;
  if (d->state == DEVICE_ACTIVE || d->parent == 0) d->state = DEVICE_INACTIVE;
  else d->state = DEVICE_VIA_PARENT;
  d->pollInterval = Device::kPollInterval;
  txDebug("Device disconnected: %X", unsigned(id));
}

void DeviceStruct::updateDevices(int16_t elapsedMs) {
  ageAnswers();
  if (!autoPoll) return;

  bool realActive = false;
  for (int i = 0; i < deviceCount_; ++i) {
    const Device& d = devices_[i];
    if (d.state == DEVICE_ACTIVE && d.id > bus::kLastManualId && !isSimulatedReceiver(d.id))
      realActive = true;
  }

  pollTimer_ = int16_t(pollTimer_ + elapsedMs);
  if (pollTimer_ >= kPollCycleMs) {
    pollTimer_ = int16_t(pollTimer_ - kPollCycleMs);
    const int count = deviceCount_;
    bool queued = false;
    for (int k = pollIndex_; count > 0 && k < pollIndex_ + count; ++k) {
      const int i = k % count;
      Device& d = devices_[i];
      d.pollTimer = int16_t(d.pollTimer + kPollCycleMs > d.pollInterval ? d.pollInterval
                                                                         : d.pollTimer + kPollCycleMs);
      if (d.pollTimer < d.pollInterval || queued) continue;
      uint32_t target;
      uint8_t portByte, limit;
      if (d.state == DEVICE_VIA_PARENT) {
        target = d.parent;
        portByte = d.port;
        limit = d.parent ? kPollLimitViaParent : kPollLimitDirect;
      } else {
        target = d.id;
        portByte = 0;
        limit = d.state == DEVICE_ACTIVE || d.parent == 0 ? kPollLimitDirect : kPollLimitViaParent;
      }
      if (pendingFor(target)) continue;
      uint8_t packet[8] = {sequence_++, bus::kPoll, 5, 0, 0, 0, 0, portByte};
      bus::writeId(packet + 3, target);
      if (addBuffer(packet, sizeof packet, limit)) {
        d.pollTimer = 0;
        d.pollInterval = Device::kPollInterval;
        pollIndex_ = uint8_t(i);
        queued = true;
      }
    }
  }

  if (!realActive) {
    const uint8_t scan[3] = {sequence_++, bus::kScan, 0};
    addBuffer(scan, sizeof scan, kScanLimit);
  }

  if (pendingCount() <= kBusyPending) {
    if (packetCounter_ == 0) {
      const uint8_t request[3] = {sequence_++, bus::kTelemetry, 0};
      addBuffer(request, sizeof request, kTelemetryLimit);
    }
    packetCounter_ ^= 1;
  }
}
