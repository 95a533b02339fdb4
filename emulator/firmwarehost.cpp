#include "firmwarehost.h"

#include "hal/hal.h"
#include "runtime/config.h"
#include "runtime/radio.h"
#include "ui/formmanager.h"

// Firmware thread: reading a switch position is the moment to publish the switch's type.
extern "C" int32_t txGetControlValue(int index) {
  if (HostInputs::switchOf(index) >= 0)
    return HostInputs::readForFirmware(index, config.controls.item(index).type);
  return FirmwareHost::position(index);
}

FirmwareHooks FirmwareHost::hooks() {
  FirmwareHooks hooks;
  hooks.switchType = [](int i) { return int(FirmwareHost::switchType(i)); };
  hooks.turningOff = [] { return config.isTurningOff(); };
  hooks.setTurnOff = [] { config.setTurnOff(); };
  hooks.terminalKeys = [] { return uint8_t(__atomic_load_n(&RvButtons, __ATOMIC_RELAXED)); };
  hooks.requestPowerOff = [] { FormManager::requestPowerOff(); };
  return hooks;
}
