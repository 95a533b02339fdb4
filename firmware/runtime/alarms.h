// Run-time state of the system alarms, the two vibration motors, the inactivity alarm and
// the transmitter battery. The logic is in Config (checkSystemAlarms and its neighbours).
#pragma once

#include <stdint.h>

// Transmitter battery statistics.
struct Stats {
  uint16_t voltage;  // 10 mV
  uint16_t fixed300;
  uint8_t reserved[2];
  uint8_t percent;
  int16_t capacity;
  int16_t current;
};

// Vibration patterns: step 0-7 and the ms left in the step of each motor; VibrationPWM bits
// 0-1 the level of motor 1 (strength + 1 while on), bits 2-3 that of motor 2.
extern uint8_t vibrationState1;
extern uint8_t vibrationState2;
extern int16_t vibrationTimer1;
extern int16_t vibrationTimer2;
extern uint8_t VibrationPWM;

extern int16_t lowSignalTmr;        // ms with the signal below the warning level
extern uint8_t lastTimerRunning;    // the timer button was running at the previous call
extern uint8_t lastTxRxintens;      // set after the first call
extern int16_t lowTxVoltageCounter; // ms with the battery at or below 3.15 V
extern int16_t inactivityValues[4]; // last stick positions / 40
extern uint32_t inactivityTimeout;  // deadline in timestamp seconds; 0 = not armed
extern uint16_t serviceModeWarningCounter;

// Transmitter power values (10 mV, charge, consumption, bit 1 of the test status: test
// transmission). txPowerStatus is with the radio state.
extern int16_t txVoltage;
extern int16_t txCapacity;
extern int16_t txCurrentConsumption;
extern int16_t txTestStatus;

// Every value above back to its start (0).
void resetSystemAlarms();

// The emulated clock: the host's local time (txGetTime) plus the offset that a date or time
// set on the transmitter leaves (Config::setDateTime); the host's clock is never touched.
uint64_t rtcTime();
// Offset of the emulated clock from the host's, ms (0 after start-up and Config::reset).
extern int64_t rtcOffsetMs;
