// The settings' periodic checks: alarm messages of the link and the transmitter voltage,
// inactivity, the low-voltage shut-down, and the emulated clock.
#include <stdlib.h>
#include <string.h>

#include "hal/hal.h"
#include "runtime/config.h"
#include "runtime/fwmath.h"
#include "runtime/locale.h"

namespace {

constexpr uint32_t kUnixSecondsAt2000 = 946684800;
constexpr int16_t kAlarmHoldMs = 1000;
constexpr int kAlarmSlots = 12;
constexpr uint16_t kRunning = 4;
constexpr uint16_t kPacketAliveMs = 2000;
constexpr uint16_t kBackupPacketMs = 1000;
constexpr uint8_t kRxNewBinding = 0x20;
constexpr int16_t kPowerCharging = 0x0008;
constexpr uint16_t kShutDownVoltage = 315;
constexpr uint16_t kChargingVoltage = 325;

enum : int {
  MSG_SWITCHED_TO_BACKUP = 680,
  MSG_TELEMETRY_LOSS = 718,
};

}  // namespace

void Config::resetAlarms() {
  alarmHold = 0;
  lastAlarmSlot = 0;
  lowSignalTimer = 0;
  lowVoltageTimer = 0;
  backupCounter = 10;
  lossCounter = 0;
  linkWasUp = false;
  timerWasRunning = false;
  memset(inactivityValues, 0, sizeof inactivityValues);
  inactivityTimeout = 0;
}

void Config::showAlarm(LocaleMessages id, const char* suffix) {
  if (!hooks.showStatus) return;
  String text(locale.get(id));
  if (suffix) text.append(suffix);
  hooks.showStatus(text, 3);
}

bool Config::alarmSlotFires(int slot, bool linkUp, bool lowSignal) {
  const bool running = hooks.pipelineState && hooks.pipelineState() == kRunning;
  const bool link900 = packetTimeout900 < kPacketAliveMs;
  switch (slot) {
    case 1:
      if (!running || !(linkUp || link900)) return false;
      if (rxPowerStatus & kRxNewBinding) {
        rxPowerStatus &= uint8_t(~kRxNewBinding);
      } else if (linkWasUp || signalLost) {
        return false;
      }
      unignoreLowVoltage();
      showAlarm(MSG_RECEIVER_BOUND);
      return true;
    case 2: {
      const bool charging = (txPowerStatus & kPowerCharging) != 0 && txVoltage > int16_t(kChargingVoltage);
      if (txVoltage <= 0 || txVoltage > int16_t(warningVoltage) || charging) return false;
      showAlarm(MSG_LOW_TX_VOLTAGE);
      return true;
    }
    case 3:
      if (!lowSignal) return false;
      showAlarm(MSG_LOW_SIGNAL, ": A1/A2");
      return true;
    case 5:
      return (!signalLost || link900) && ((loadConfigFlags() & CF_LOW_POWER) || (txTestStatus & 0x02));
    case 6:
      return hooks.modelOptionAlarm && hooks.modelOptionAlarm();
    case 7:
      return checkInactivity();
    case 11:
      if (linkUp || !signalLost) return false;
      if ((ConfigFlags900 & CF900_ENABLED) && packetTimeout900 < kBackupPacketMs) {
        if (++backupCounter > 9) {
          backupCounter = 0;
          showAlarm(MSG_SWITCHED_TO_BACKUP);
        }
      } else if (lossCounter++ % 4 == 0) {
        showAlarm(MSG_TELEMETRY_LOSS);
      }
      return true;
    default:
      return false;
  }
}

void Config::checkSystemAlarms(int16_t elapsedMs) {
  // The link.
  const bool linkUp = hooks.isSignal && hooks.isSignal();
  const bool timerRunning = hooks.flightTimerRunning && hooks.flightTimerRunning();
  if (timerWasRunning && !timerRunning) {
    signalLost = false;
    rxAlarmCounter = linkUp ? 199 : 200;
  }
  timerWasRunning = timerRunning;
  if (!linkUp && linkWasUp) signalLost = true;
  if (linkUp) {
    backupCounter = 10;
    lossCounter = 0;
  }
  const bool running = hooks.pipelineState && hooks.pipelineState() == kRunning;
  bool lowSignal = false;
  if (getRecvIntenzityNormalized() < warningSignal && running && linkUp && rxAlarmCounter != 0) {
    if (lowSignalTimer <= 1499) lowSignalTimer = int16_t(lowSignalTimer + elapsedMs);
    lowSignal = lowSignalTimer > 1399;
  } else if (lowSignalTimer > 0) {
    lowSignalTimer = int16_t(lowSignalTimer > elapsedMs ? lowSignalTimer - elapsedMs : 0);
  }

  // One message at a time: a device's voice message, else the next slot that fires.
  if (hooks.playDeviceVoice && hooks.playDeviceVoice()) {
    alarmHold = int16_t(kAlarmHoldMs - elapsedMs);
  } else if (alarmHold <= 0) {
    for (int n = 1; n <= kAlarmSlots; n++) {
      const int slot = (lastAlarmSlot + n) % kAlarmSlots;
      if (alarmSlotFires(slot, linkUp, lowSignal)) {
        lastAlarmSlot = uint8_t(slot);
        alarmHold = kAlarmHoldMs;
        break;
      }
    }
  } else {
    alarmHold = int16_t(alarmHold - elapsedMs);
  }
  linkWasUp = linkUp;

  // The transmitter voltage: below 3.15 V for more than 5 s the transmitter shuts down. Without
  // a measurement it counts as 3.80 V, as the battery statistics take it: a host that reports
  // no voltage must not be switched off five seconds after the start.
  if (batteryVoltage() > int16_t(kShutDownVoltage)) {
    lowVoltageTimer = 0;
  } else {
    lowVoltageTimer = int16_t(lowVoltageTimer < 30000 ? lowVoltageTimer + elapsedMs : lowVoltageTimer);
    if (lowVoltageTimer > 1000) showAlarm(MSG_SHUTTING_DOWN);
    if (lowVoltageTimer > 4999) switchOffUnasked();
  }
  checkVibrations(elapsedMs);
}

void Config::switchOffUnasked() {
  if (hooks.stopLogging) hooks.stopLogging();
  if (!isLocked() && hooks.saveAll) hooks.saveAll();
  setOnline(false);
  setTurnOff();
}

// --- clock and inactivity ------------------------------------------------------------------------

uint32_t Config::getTimestamp() { return uint32_t(txGetTime() / 1000 - kUnixSecondsAt2000); }

void Config::getDateTime(RTC_t* t) const {
  *t = RTC_t();
  counter_to_struct(getTimestamp(), t);
}

void Config::setDateTime(const RTC_t* t) {
  rtc_settime(t);
  markModified();
  resetInactivity();
}

void Config::resetInactivity() {
  inactivityTimeout = inactivityMinutes ? getTimestamp() + uint32_t(inactivityMinutes) * 60u : 0;
}

bool Config::checkInactivity() {
  if (!startCaught) return false;
  int moved = 0;
  for (int i = 0; i < 4; i++) {
    const int value = hooks.controlValue ? hooks.controlValue(i) : 0;
    const int16_t position = int16_t(value / 40);
    if (abs(position - inactivityValues[i]) <= 10) continue;
    inactivityValues[i] = position;
    moved++;
  }
  const uint32_t now = getTimestamp();
  if (moved > 0 || inactivityTimeout == 0) {
    resetInactivity();
    return false;
  }
  if (now < inactivityTimeout) return false;
  inactivityTimeout = now + 20;  // and again every 20 seconds
  return true;
}
