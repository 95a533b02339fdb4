#include "firmwarehost.h"

#include "hal/hal.h"
#include "runtime/config.h"
#include "runtime/radio.h"

// Firmware thread: reading a switch position is the moment to publish the switch's type.
extern "C" int32_t txGetControlValue(int index) {
  const int s = index - FirmwareHost::kFirstSwitch;
  if (s >= 0 && s < FirmwareHost::kSwitchCount)
    return HostInputs::readForFirmware(index, config.controls.item(index).type);
  return FirmwareHost::position(index);
}

// The Bluetooth module is ready exactly while it is powered; it starts unpowered, and only
// the module's power switch (part of the Bluetooth form's driver set) turns it on.
namespace {
bool bluetoothPowered = false;
}  // namespace

extern "C" bool ESP32_IsReady(void) { return bluetoothPowered; }

FirmwareHooks FirmwareHost::hooks() {
  FirmwareHooks hooks;
  hooks.switchType = [](int i) { return int(FirmwareHost::switchType(i)); };
  hooks.turningOff = [] { return config.isTurningOff(); };
  hooks.setTurnOff = [] { config.setTurnOff(); };
  hooks.terminalKeys = [] { return uint8_t(__atomic_load_n(&RvButtons, __ATOMIC_RELAXED)); };
  return hooks;
}
