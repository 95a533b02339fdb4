/*
 * Drives the alarm pass of the transmitter. Each call of checkSystemAlarms takes the elapsed
 * milliseconds, updates the low-signal timer, lets at most one alarm slot fire per hold period,
 * counts towards power-off on a flat battery and finally steps both vibration motors. The state
 * sits in file-level globals plus two fields of config, and resetSystemAlarms clears them
 * together. The emulated clock is the host time plus an offset, and the inactivity deadline is an
 * absolute time on that clock.
 */
#include "runtime/alarms.h"

#include "hal/hal.h"
#include "model/model.h"
#include "model/trimkeys.h"
#include "runtime/config.h"
#include "runtime/fwmath.h"
#include "runtime/locale.h"
#include "runtime/radio.h"
#include "runtime/statussink.h"
#include "runtime/txhelpers.h"

uint8_t vibrationState1 = 0;
uint8_t vibrationState2 = 0;
int16_t vibrationTimer1 = 0;
int16_t vibrationTimer2 = 0;
uint8_t VibrationPWM = 0;
int16_t lowSignalTmr = 0;
uint8_t lastTimerRunning = 0;
uint8_t lastTxRxintens = 0;
int16_t lowTxVoltageCounter = 0;
int16_t inactivityValues[4] = {};
uint32_t inactivityTimeout = 0;
uint16_t serviceModeWarningCounter = 0;
int16_t txVoltage = 0;
int16_t txCapacity = 0;
int16_t txCurrentConsumption = 0;
int16_t txTestStatus = 0;

namespace {
constexpr uint32_t kEpoch2000 = 946684800;  // 2000-01-01 00:00 UTC in Unix seconds
constexpr int kAlarmSlots = 12;
constexpr int16_t kAlarmHoldMs = 1000;
constexpr int16_t kLowSignalMs = 1500;
constexpr int16_t kShutdownMs = 5000;
constexpr int16_t kShutdownVoltage = 315;
constexpr uint16_t kServiceWarningMs = 20000;

void showMessage(LocaleMessages id, int seconds) { StatusSink::post(&locale.get(id), seconds); }

// Motor level bits of VibrationPWM: strength + 1 while on.
void setMotor(int motor, bool on, uint8_t strength) {
  // Each motor owns two bits, and the mask leaves the other motor's pair alone. Strengths 0-2 give
  // levels 1-3: strength 2 on motor 2 is level 3 shifted to 0x0C.
  const int shift = motor == 1 ? 0 : 2;
  const uint8_t level = on ? uint8_t((strength + 1) & 3) : 0;
  VibrationPWM = uint8_t((VibrationPWM & ~(3 << shift)) | (level << shift));
}

// Odd states are pulses and even ones pauses. Starting at 3, the motor runs, pauses in 4, runs
// again in 5, pauses in 6 and then returns to 0, which makes two pulses. State 7 is a single pulse
// that ends in the default branch.
void stepMotor(int motor, uint8_t& state, int16_t& timer, uint8_t strength, int16_t elapsedMs) {
  if (timer <= 0) return;
  // Overshoot is dropped, since the next step starts with a full 200 ms; a long gap between calls
  // therefore advances the pattern by one step at most.
  timer = int16_t(timer - elapsedMs);
  if (timer > 0) return;
  switch (state) {
    case 0:
      timer = 0;
      break;
    case 1:
    case 3:
    case 5:
      setMotor(motor, false, strength);
      ++state;
      timer = 200;
      break;
    case 2:
    case 4:
      setMotor(motor, true, strength);
      ++state;
      timer = 200;
      break;
    default:
      setMotor(motor, false, strength);
      state = 0;
      timer = 0;
      break;
  }
}
}  // namespace

// Clearing lastTxRxintens makes the next checkSystemAlarms count as a first call, and with hold
// and slot at 0 that call examines slot 1 before the others.
void resetSystemAlarms() {
  vibrationState1 = vibrationState2 = 0;
  vibrationTimer1 = vibrationTimer2 = 0;
  VibrationPWM = 0;
  lowSignalTmr = 0;
  lastTimerRunning = 0;
  lastTxRxintens = 0;
  lowTxVoltageCounter = 0;
  for (int16_t& v : inactivityValues) v = 0;
  inactivityTimeout = 0;
  serviceModeWarningCounter = 0;
  txVoltage = txCapacity = txCurrentConsumption = txTestStatus = 0;
  config.alarmHold = 0;
  config.lastAlarmSlot = 0;
}

void Config::checkSystemAlarms(int16_t elapsedMs) {
  Model* m = getModel();
  m->startEditing();
  m->finishEditing(false);
  // Detects the timer button leaving state 1: lastTimerRunning still holds the previous call's
  // answer here, so it must be updated after this test.
  if (lastTimerRunning && timerButtonState != 1) rxAlarmCounter = 199;
  lastTimerRunning = timerButtonState == 1;

  if (getRecvIntenzityNormalized() < warningSignal && m->stateWord == 4 && hasSignal()) {
    if (lowSignalTmr < kLowSignalMs) {
      const int t = lowSignalTmr + elapsedMs;
      lowSignalTmr = int16_t(t > kLowSignalMs ? kLowSignalMs : t);
    }
  } else if (lowSignalTmr > 0) {
    // The timer drains at the rate it fills instead of dropping to 0, so a brief recovery does not
    // cancel the alarm at once.
    const int t = lowSignalTmr - elapsedMs;
    lowSignalTmr = int16_t(t < 0 ? 0 : t);
  }
  // True from 1400 ms on. With calls every 100 ms that takes 14 weak ones; from the cap of 1500,
  // the second good call brings it to 1300 and ends the condition.
  const bool lowSignal = lowSignalTmr > kLowSignalMs - 101;
  const bool firstCall = !lastTxRxintens;
  lastTxRxintens = 1;

  if (alarmHold <= 0) {
    // The search starts behind the slot that fired last, so a lasting alarm cannot starve the
    // others: after slot 6 the order is 7 to 11, 0, then 1 to 6.
    for (int k = 1; k <= kAlarmSlots; ++k) {
      const int slot = (lastAlarmSlot + k) % kAlarmSlots;
      bool fires = false;
      switch (slot) {
        case 1:
          fires = ((m->receiverStatus & Model::RS_IDS_CHANGED) || firstCall) && m->stateWord == 4;
          if (fires) {
            // Cleared only when this slot fires. If another slot wins the pass, the change stays
            // pending for a later one.
            m->receiverStatus &= uint8_t(~Model::RS_IDS_CHANGED);
            if (!(m->radioFlags & Model::RF_RX900_PAIRING)) {
              if (rxAlarmCounter > 0) --rxAlarmCounter;
              rxVoltStatus = 0;
              bindLowSignal = 0;
            }
            showMessage(MSG_RECEIVER_BOUND, 3);
          }
          break;
        case 2:
          fires = txVoltage > 0 && txVoltage <= warningVoltage &&
                  !(txPowerStatus >= 0 && (txPowerStatus & 0x08) && txVoltage > 325);
          if (fires) showMessage(MSG_LOW_TX_VOLTAGE, 3);
          break;
        case 3:
          fires = lowSignal;
          if (fires) {
            String text(locale.get(MSG_LOW_SIGNAL));
            text.append(": A1/A2");
            StatusSink::post(&text, 3);
          }
          break;
        case 5:
          fires = (loadConfigFlags() & CF_LOW_POWER) || (txTestStatus & 0x02);
          break;
        case 6:
          fires = autotrimAlarmOn(*m);
          break;
        case 7:
          // checkInactivity stores stick positions and moves its deadline, so it runs only once
          // startCaught is set and the search gets this far.
          fires = startCaught && checkInactivity();
          break;
        default:
          break;
      }
      if (fires) {
        lastAlarmSlot = uint8_t(slot);
        alarmHold = kAlarmHoldMs;
        break;
      }
    }
  } else {
    // May end below 0, hence the <= 0 test above. No slot is examined in a pass that counts down.
    alarmHold = int16_t(alarmHold - elapsedMs);
  }

  // A battery without a measurement (0) is not a flat battery.
  if (txVoltage > kShutdownVoltage || txVoltage <= 0) {
    lowTxVoltageCounter = 0;
  } else if (lowTxVoltageCounter < kShutdownMs) {
    // The notice waits for the first second, so a short voltage dip passes silently.
    if (lowTxVoltageCounter > 1000) showMessage(MSG_SHUTTING_DOWN, 1);
    lowTxVoltageCounter = int16_t(lowTxVoltageCounter + elapsedMs);
  } else {
    m->stopTelemetry();
    if (lockOwner == 255) saveAll();
    TurnOff();
  }

  if (testMode) {
    serviceModeWarningCounter = uint16_t(serviceModeWarningCounter + elapsedMs);
    if (serviceModeWarningCounter > kServiceWarningMs) {
      StatusSink::post("SERVICE MODE", 1);
      serviceModeWarningCounter = 0;
    }
  }
  checkVibrations(elapsedMs);
}

// Strengths are passed in on each call, so a changed setting applies from the next pulse of a
// running pattern.
void Config::checkVibrations(int16_t elapsedMs) {
  stepMotor(1, vibrationState1, vibrationTimer1, vibration1, elapsedMs);
  stepMotor(2, vibrationState2, vibrationTimer2, vibration2, elapsedMs);
}

// Types 1-4 drive motor 1 and 5-8 motor 2; any other value stops both. Type 6 becomes kind 2 on
// motor 2: state 5 for 200 ms, one short pulse. A new pattern replaces the one running on the same
// motor.
void Config::startVibration(uint8_t type) {
  if (type < 1 || type > 8) {
    vibrationState1 = vibrationState2 = 0;
    vibrationTimer1 = vibrationTimer2 = 0;
    VibrationPWM = 0;
    return;
  }
  const int motor = type <= 4 ? 1 : 2;
  const int kind = type <= 4 ? type : type - 4;  // 1 long pulse, 2-4 one to three short ones
  static const uint8_t kFirstState[5] = {0, 7, 5, 3, 1};
  uint8_t& state = motor == 1 ? vibrationState1 : vibrationState2;
  int16_t& timer = motor == 1 ? vibrationTimer1 : vibrationTimer2;
  state = kFirstState[kind];
  timer = kind == 1 ? 500 : 200;
  setMotor(motor, true, motor == 1 ? vibration1 : vibration2);
}

bool Config::checkInactivity() {
  bool moved = false;
  for (int i = 0; i < 4; ++i) {
    const int16_t position = int16_t(controls.item(i).value / 40);
    const int diff = position - inactivityValues[i];
    if (diff > 10 || diff < -10) {
      // The reference moves only on a counted movement, so slow drift adds up until it exceeds 10
      // units. From 0, a raw value of 439 gives 10 and is ignored, while 440 gives 11 and counts.
      inactivityValues[i] = position;
      moved = true;
    }
  }
  // A deadline of 0 is armed here on the first check; with inactivityMinutes at 0 it stays 0 and
  // the alarm never fires.
  if (moved || inactivityTimeout == 0) {
    resetInactivity();
    return false;
  }
  const uint32_t now = getTimestamp();
  if (now < inactivityTimeout) return false;
  // While the sticks stay still, the alarm can repeat after 20 seconds.
  inactivityTimeout = now + 20;
  return true;
}

void Config::resetInactivity() {
  inactivityTimeout = inactivityMinutes == 0 ? 0 : getTimestamp() + uint32_t(inactivityMinutes) * 60;
}

int64_t rtcOffsetMs = 0;

uint64_t rtcTime() { return uint64_t(int64_t(txGetTime()) + rtcOffsetMs); }

void Config::setDateTime(RTC_t* t) {
  if (!t) return;
  // Whole seconds of the host's clock since 2000 against the wanted ones; the host's
  // milliseconds carry on.
  const int64_t hostSeconds = int64_t(txGetTime()) / 1000 - int64_t(kEpoch2000);
  rtcOffsetMs = (int64_t(struct_to_counter(t)) - hostSeconds) * 1000;
  rtc_settime(t);
  // The deadline was computed on the old clock, so it must be renewed after the offset changes;
  // otherwise a jump forward could fire the alarm at once.
  resetInactivity();
  markModified();
}

uint32_t Config::getTimestamp() { return uint32_t(rtcTime() / 1000 - kEpoch2000); }

// The emulated clock is the host's: the host hands txGetTime() over in local time.
void Config::getDateTime(RTC_t* t) {
  *t = RTC_t();
  counter_to_struct(getTimestamp(), t);
}

bool Config::getStats(Stats* stats, bool flag) {
  // This overwrites the shared txVoltage, so the alarm checks see 380 as well, not just the
  // statistics.
  if (txPowerStatus >= 0) txVoltage = 380;
  const bool charging = txPowerStatus >= 0 && (txPowerStatus & 0x08);
  int percent;
  if (txVoltage >= 410)
    percent = charging ? 99 : 100;
  else if (txVoltage <= 325)
    percent = 0;
  else
    percent = (txVoltage - 325) * 100 / 85;
  stats->voltage = uint16_t(txVoltage);
  stats->fixed300 = 300;
  stats->percent = uint8_t(percent);
  stats->capacity = txCapacity;
  stats->current = txCurrentConsumption;
  return !flag;
}

bool Config::isSignal(bool* out) {
  Model* m = getModel();
  m->startEditing();
  m->finishEditing(false);
  *out = false;
  return true;
}
