// Device control commands: a description's command bound to a model input, refreshed once a
// model update (its register writes to the device: devices/modelbus.cpp).
#include <stdio.h>
#include <string.h>

#include "model/imu.h"
#include "model/model.h"
#include "runtime/config.h"

namespace {

// Each model update turns a command's input (a constant, a channel or a control) into currentValue
// and raises toSend when the value is to go out. The getters hand out what that update left,
// except that a control's raw value is read live. Model::updateAuxiliary is a separate periodic
// step for sensors, Lua controls and device requests.
constexpr int kUnitsPerPercent = 40;
constexpr int kByteLimit = 125;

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
    // The division drops the fraction: 4000 gives 100, while 5200 gives 130 and is held at 125,
    // which fits a signed byte. On/off control commands skip this and return their value unscaled.
    int v = currentValue / kUnitsPerPercent;
    return v > kByteLimit ? kByteLimit : v < -kByteLimit ? -kByteLimit : v;
  }
  return currentValue;
}

void DeviceControlCommand::updateCommandValue() {
  const bool proportional = (flags & PROPORTIONAL) != 0;
  // This exit comes before the repeat counter and edge state, so both keep their values while the
  // command is disabled.
  if (!(flags & ENABLE_SWITCH) || (inputType != INPUT_CONTROL && !proportional)) {
    currentValue = 0;
    confirmPending = 0;
    return;
  }
  const uint8_t interval = byte;
  bool due = false;
  if (interval == 0) {
    // An interval of 0 means no periodic sends. With 3, the counter reaches 3 on every third
    // update and due is set then.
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
      // Channels count from 1 here and servos from 0; channel 0 or a missing servo yields 0.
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
      // With CONFIRM the edge only raises confirmPending; active and toSend are left alone. Either
      // way previousOn is set, so holding the control does not repeat the edge.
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
      // Without an interval the value is requested on the edge and once more on the next update,
      // then active drops and the later release sends nothing.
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

void Model::updateAuxiliary(int16_t tickMs) {
  updateRadioState();
  imu.init();
  imu.update(tickMs);
  float angles[3];
  // The angles are read after imu.update so that they belong to this tick.
  imu.getYawPitchRoll(angles);
  accelerometer.setRollPitchYaw(angles[0], angles[1], angles[2]);
  for (LuaControl& c : luaControls) c.update(tickMs);
  updateDeviceRequests();
}
