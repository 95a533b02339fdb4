// What the model keeps of the bus devices: the commands a device description offers (the model
// binds them to its inputs) and its device-value slots. The device table and the bus itself are
// the devices room's (devices/devices.h).
#pragma once

#include <stdint.h>

#include "gen_traits.h"
#include "runtime/fwstring.h"

// A bus device command as a device description offers it (Model::addDeviceCommand takes it).
struct Command {
  uint32_t deviceId = 0;
  uint16_t commandNumber = 0;  // register address
  uint8_t commandByte = 0;     // command id
  uint8_t secondByte = 0;      // register size, 1..4
  uint16_t flags = 0;          // bit 0 enableSwitch, bit 1 proportional, bit 2 confirm
  uint8_t byte = 0;            // repeat interval
  int32_t value = 0;
  String label;

  static constexpr int kTextSize = 40;  // 39 bytes of label and the terminator
  enum : uint16_t { ENABLE_SWITCH = 0x01, PROPORTIONAL = 0x02, CONFIRM = 0x04 };
};

// One device-value slot of a model: a value read from a bus device.
struct IQSParam {
  static constexpr int kLabelSize = gen::kIqsLabelBytes + 1;  // and the terminator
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
