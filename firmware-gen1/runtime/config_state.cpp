// The settings' run-time side: vibration motors, radio and power state, battery statistics and
// the control behind a function.
#include <string.h>

#include <initializer_list>

#include "runtime/config.h"

int16_t txVoltage = 0;
int16_t txCapacity = 0;
int16_t txCurrentConsumption = 0;
int16_t txTestStatus = 0;

namespace {

constexpr int16_t kPulseMs = 200;
constexpr int16_t kLongPulseMs = 500;

}  // namespace

// --- vibration ---------------------------------------------------------------------------------
// A pattern is a chain of states: 2 and 4 switch the motor on again, 1, 3 and 5 switch it off,
// each for 200 ms and on to the next state; 6 and 7 end it.

void Config::startVibration(uint8_t pattern) {
  if (pattern < 1 || pattern > 8) {
    memset(motors_, 0, sizeof motors_);
    return;
  }
  static const uint8_t kFirstState[4] = {7, 5, 3, 1};
  Motor& m = motors_[pattern > 4 ? 1 : 0];
  const int kind = (pattern - 1) % 4;
  m.state = kFirstState[kind];
  m.timer = kind == 0 ? kLongPulseMs : kPulseMs;
  m.on = true;
}

void Config::checkVibrations(int16_t elapsedMs) {
  for (Motor& m : motors_) {
    if (m.state == 0) continue;
    m.timer = int16_t(m.timer - elapsedMs);
    if (m.timer > 0) continue;
    if (m.state >= 6) {
      m = Motor{};
      continue;
    }
    m.on = m.state == 2 || m.state == 4;
    m.timer = kPulseMs;
    m.state++;
  }
}

uint8_t Config::vibrationOutput() const {
  uint8_t out = 0;
  if (motors_[0].on) out |= uint8_t((vibration1 + 1) & 0x03);
  if (motors_[1].on) out |= uint8_t(((vibration2 + 1) & 0x03) << 2);
  return out;
}

// --- radio and power ---------------------------------------------------------------------------

void Config::setBackupPower(uint8_t on) {
  rf900 = on ? 1 : 0;
  if (on) ConfigFlags900 |= CF900_HIGH_POWER;
  else ConfigFlags900 &= uint8_t(~CF900_HIGH_POWER);
}

void Config::setOutputPower(RF_Power power) {
  rfPower = power;
  replaceConfigFlags(CF_POWER_MASK, uint16_t(power << CF_POWER_SHIFT));
  if (power == RF_POWER_MAX) ConfigFlags900 |= CF900_HIGH_POWER;
  else ConfigFlags900 &= uint8_t(~CF900_HIGH_POWER);
  markModified();
}

void Config::clearFlight() {
  rxAlarmCounter = 200;
  bindLowSignal = 0;
  signalLost = false;
  rxVoltage1MIN = rxVoltage1MAX = rxVoltage2MIN = rxVoltage2MAX = 0;
}

void Config::unignoreLowVoltage() {
  if (rxAlarmCounter > 0) rxAlarmCounter--;
  rxVoltStatus = 0;
}

bool Config::setLocked(char code, bool lock) {
  if (lock) {
    if (lockCode >= 0) return false;
    lockCode = int8_t(code);
    return true;
  }
  if (lockCode < 0 || lockCode != int8_t(code)) return false;
  lockCode = -1;
  return true;
}

bool Config::isSignal(bool* pending) {
  if (pending) *pending = false;
  return !hooks.isSignal || hooks.isSignal();
}

int16_t Config::batteryVoltage() const { return (txPowerStatus & 0x8000) ? txVoltage : int16_t(380); }

bool Config::getStats(Stats* stats) const {
  const bool charging = (txPowerStatus & 0x0008) != 0;
  const int voltage = batteryVoltage();
  int percent;
  if (voltage < 325) percent = 0;
  else if (voltage < 410) percent = (voltage - 325) * 100 / 85;
  else percent = charging ? 99 : 100;
  stats->voltage = uint16_t(voltage);
  stats->fixed300 = 300;
  stats->percent = uint8_t(percent);
  stats->capacity = txCapacity;
  stats->current = txCurrentConsumption;
  return true;
}

// --- the control behind a function ---------------------------------------------------------------

int Config::getStickIndex(int16_t functionCode) const {
  // Control numbers of aileron, elevator, rudder and throttle by stick mode.
  static const int8_t kSticks[4][4] = {{0, 2, 3, 1}, {0, 1, 3, 2}, {3, 2, 0, 1}, {3, 1, 0, 2}};
  if (functionCode >= 1 && functionCode <= 4) return kSticks[stickMode & 3][functionCode - 1];
  const int count = hooks.controlCount ? hooks.controlCount() : 0;
  auto type = [](int i) { return hooks.controlType ? hooks.controlType(i) : -1; };
  switch (functionCode) {
    case 6:
      for (int i = 4; i < count; i++)
        if (type(i) == 7 || type(i) == 2) return i;
      return count > 4 ? 4 : -1;
    case 5: {
      int seen = 0;
      for (int i = 4; i < count; i++)
        if (type(i) == 2 && ++seen == 2) return i;
      return count > 5 ? 5 : -1;
    }
    case 7: {
      const int last = count - 1 < 17 ? count - 1 : 17;
      for (int wanted : {3, 4})
        for (int i = last; i >= 0; i--)
          if (type(i) == wanted) return i;
      return -1;
    }
    case 12:
    case 13: {
      int found = 0;
      const int last = count - 1 < 17 ? count - 1 : 17;
      for (int wanted : {4, 3})
        for (int i = last; i >= 0; i--)
          if (type(i) == wanted && ++found == functionCode - 11) return i;
      return -1;
    }
    default: return -1;
  }
}
