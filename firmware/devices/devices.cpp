#include "devices/devices.h"

#include <string.h>

#include "model/vectorops.h"

DeviceStruct deviceSettings;

DeviceStruct::DeviceStruct() : devices_(kMaxDevices) { reset(false); }

void DeviceStruct::reset(bool clearDevices) {
  for (auto& s : slots_) s = DeviceCommandSlot();
  ringPosition_ = 0;
  sequence_ = 0;
  if (clearDevices) {
    clearVector(devices_);
    memset(serials_, 0, sizeof serials_);
  }
}

DeviceRecord* DeviceStruct::addDevice(uint32_t id, const uint8_t* serial, const char* name) {
  if (id == 0) return nullptr;
  if (DeviceRecord* known = getDeviceById(id)) return known;
  const int n = deviceCount();
  if (n >= kMaxDevices) return nullptr;
  DeviceRecord rec;
  rec.id = id;
  if (name) {
    strncpy(rec.name, name, DeviceRecord::kNameSize - 1);
    rec.name[DeviceRecord::kNameSize - 1] = 0;
  }
  devices_.append(rec);
  if (deviceCount() != n + 1) return nullptr;
  if (serial) memcpy(serials_[n], serial, kSerialSize);
  else memset(serials_[n], 0, kSerialSize);
  return &devices_[n];
}

DeviceRecord* DeviceStruct::getDeviceById(uint32_t id) {
  if (id == 0) return nullptr;
  for (int i = 0; i < deviceCount(); ++i)
    if (devices_[i].id == id) return &devices_[i];
  return nullptr;
}

bool DeviceStruct::addWriteBufferCommand(const uint8_t* payload, uint8_t length, uint32_t deviceId,
                                         uint8_t sends, uint8_t answer, bool allowSecond) {
  constexpr int kHead = 8;  // packet number, command, length, identifier, answer flag
  static_assert(kHead + kMaxWritePayload <= DeviceCommandSlot::kDataSize, "a write fits a slot");
  if (!payload || length == 0 || length > kMaxWritePayload) return false;
  DeviceCommandSlot* free = nullptr;
  for (DeviceCommandSlot& s : slots_) {
    if (s.state == SLOT_FREE) {
      if (!free) free = &s;
    } else if (!allowSecond && s.deviceId == deviceId) {
      return false;
    }
  }
  if (!free) return false;
  *free = DeviceCommandSlot();
  free->state = SLOT_WRITE;
  free->sequence = ++sequence_;
  free->retries = sends;
  free->deviceId = deviceId;
  uint8_t* d = free->data;
  d[0] = free->sequence;
  d[1] = kWriteCommand;
  d[2] = uint8_t(length + 5);
  for (int i = 0; i < 4; ++i) d[3 + i] = uint8_t(deviceId >> (8 * i));
  d[7] = answer;
  memcpy(d + kHead, payload, length);
  free->length = uint8_t(kHead + length);
  return true;
}

int DeviceStruct::deviceCount() const { return devices_.count; }

DeviceRecord* DeviceStruct::getDevice(int index) {
  if (index < 0 || index >= deviceCount()) return nullptr;
  return &devices_[index];
}

void IQSParam::reset() {
  deviceId = 0;
  param = 0;
  selector2 = 0;
  byte6 = 0;
  valueOffset = 0;
  sizeState = 0;
  decimals = 0;
  age = kNoFreshValue;
  memset(label, 0, sizeof label);
  memset(unit, 0, sizeof unit);
  memset(value, 0, sizeof value);
  minimum = 0;
  maximum = 0;
}

int32_t IQSParam::getValue() const {
  switch (sizeState & 0x0F) {
    case 1:
      return int8_t(value[0]);
    case 2: {
      int16_t v;
      memcpy(&v, value, 2);
      return v;
    }
    case 4: {
      int32_t v;
      memcpy(&v, value, 4);
      return v;
    }
    default:
      return 0;
  }
}
