// The form stack's receiver check, run every tick while no system dialog is open: a receiver
// other than the model's own (asked about, refused or forcing a rebind), a weak signal at
// binding, the model's RC switch (its watchdog, the power question when the switch and the
// receiver disagree, the reminder, the power form after a switch-off) and the external
// microphone. Both generations run it; each gives its own dialogs.
#pragma once

#include <stdint.h>

class Model;

namespace ReceiverCheck {

constexpr int16_t kRejectMs = 8000;         // silent after a refused receiver
constexpr int16_t kRebindMs = 16000;        // silent after a forced rebind
constexpr int16_t kBindSignalQuestionMs = 10000;
constexpr int16_t kReceiverKeyDelayMs = 2000;
constexpr int16_t kMicrophoneQuestionMs = 10000;
constexpr uint16_t kPairingWatchdogTicks = 50;
constexpr uint16_t kSilentSwitchWatchdogTicks = 150;
constexpr uint8_t kWatchdogRestarts = 6;

// The check's counters; zero at start.
struct State {
  int16_t notifyRXTimeout = 0;       // ticks between RC-switch reminders
  uint16_t powerRXTimeout = 0;       // RC-switch watchdog ticks
  uint8_t warningPowerRxTimeout = 0; // watchdog restarts
};

// What a generation's form stack offers the check.
struct Dialogs {
  // The text of a message id.
  const char* (*message)(int id);
  // A question (null lines left out); true for Yes (or Ok).
  bool (*ask)(const char* question, const char* title, const char* detail, int16_t timeoutMs, bool okOnly,
              int16_t keyDelayMs);
  // The receiver-power question; true when it was answered Yes.
  bool (*powerQuestion)(bool turnOn, bool requested);
  // The power-off form after the receiver switched off.
  void (*powerForm)();
  void (*status)(const char* text, int seconds);
  // Every form above the main screen closes; held keys count only after their release.
  void (*unwind)();
  void (*ignoreHeldKeys)();
  // The external microphone: false on hardware without its input.
  bool externalMicrophone;
  // The form stack's flags.
  uint8_t* powerFormDisabled;
  uint8_t* powerFormRequest;
  int16_t* rejectTimeout;
};

void run(State& state, Model* m, const Dialogs& dialogs);

}  // namespace ReceiverCheck
