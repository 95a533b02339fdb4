// The sensor list both generations' sensor set-up tests start from, and the list's order as
// "device.param" keys.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

namespace sensorrows {

struct Sensor {
  uint32_t id;
  uint8_t param;
  const char* label;
  const char* unit;
};

// A vario with three values and a receiver with one.
inline constexpr Sensor kTwoDevices[] = {
    {0x00A40001, 0, "Vario", ""},   {0x00A40001, 1, "Climb", "m/s"}, {0x00A40001, 2, "Altitude", "m"},
    {0x00A40001, 3, "Temp", "\xB0" "C"}, {0x00B50002, 0, "Rx", ""},   {0x00B50002, 1, "Voltage", "V"},
};

// The low byte of each sensor's device id and its parameter, in list order.
template <class ModelT>
std::vector<std::string> keys(const ModelT& m) {
  std::vector<std::string> out;
  for (int i = 0; i < int(m.sensors.count); ++i)
    out.push_back(std::to_string(m.sensors.data[i].id & 0xFF) + "." + std::to_string(m.sensors.data[i].param));
  return out;
}

}  // namespace sensorrows
