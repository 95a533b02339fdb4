// What the form framework reads of the layers above it (model, Lua, system dialogs) and,
// by default, of the settings and the language table. The layers above fill their entries at
// start-up: until then an entry of theirs names itself on the standard error and ends the
// program when it is called (a test of the framework alone fills the ones it calls).
#pragma once

#include <stdint.h>

class String;
struct HookReport;
class FormComponent;
class DisplayAdapter;
struct Image;

// Figures of the status bar, filled once per drawing of the bar.
struct StatusValues {
  bool online = false;
  bool signal = false;
  uint8_t txPercent1 = 0, txPercent2 = 0;   // signal of the two radio modules
  uint16_t packetAge1 = 0xFFFF, packetAge2 = 0xFFFF, packetAge900 = 0xFFFF;  // ms
  bool usesRx2 = false, uses900 = false;
  const char* flightMode = "";
  bool throttleLock = false;
  bool telemetrySaving = false;
  uint8_t loggingSetting = 0;               // "logging-Status-Type"
  uint16_t batteryVoltage = 0;              // hundredths of a volt
  uint8_t batteryCharge = 0;                // percent
  uint16_t warningVoltage = 0;
  uint32_t powerStatus = 0;                 // bit 3: charging
  uint8_t volumes[4] = {0, 0, 0, 0};        // main, beep, vario, playback
  uint8_t pipelineState = 0;                // 4: running
  uint8_t trainerMode = 0;
  int32_t timeOffset = 0;                   // "time-Offset"
  uint8_t hour = 0, minute = 0, second = 0;
  uint16_t rxVoltage1 = 0, rxVoltage2 = 0;  // hundredths of a volt
  uint32_t modelMinutes = 0;
  // The model's status-bar item: sensor identifier, index and kind.
  uint32_t itemId = 0;
  uint8_t itemIndex = 0;
  uint8_t itemKind = 0;
};

// What the screenshot switch hook answers for an unassigned switch.
constexpr int16_t kScreenshotUnassigned = -32768;

struct UiHooks {
  // Settings.
  bool (*rolloverNavigation)();
  bool (*reversedNavigation)();
  bool (*chineseLanguage)();
  uint8_t (*backlightMode)();               // 0 off, 1 10 s, 2 60 s, other: always on
  int16_t (*backlightIntensity)();
  bool (*backlightAuto)();
  uint16_t (*txVoltage)();                  // hundredths of a volt
  void (*setLED)(int16_t level);
  // The text of a message id in the current language.
  const char* (*message)(int id);
  // Seconds of the transmitter's clock.
  uint32_t (*timestamp)();
  bool (*turningOff)();
  // The transmitter asks to be switched off (charging shutdown).
  bool (*chargingShutdown)();
  // True when a receiver sent a packet within the last 999 ms.
  bool (*receiverAlive)();
  // The per-tick work of the model, sounds, logging and Lua while a form is open.
  void (*tickWork)(int16_t elapsed);
  // The receiver checks and the pending device command (they may open system dialogs).
  void (*receiverChecks)(int16_t elapsed);
  void (*deviceCommands)();
  // System dialogs and pages the framework opens.
  void (*openPowerForm)(int16_t delay, bool charging);
  void (*openHelp)(uint8_t page);
  // A Yes/No question (the system's question form); true for Yes.
  bool (*askYesNo)(const char* question);
  // True when the user lock is open; while it is engaged the system asks for its code first.
  // Deleting files waits for it.
  bool (*userUnlocked)();
  // The list pickers of the selection boxes: true when an entry was chosen (stored in the box).
  bool (*pickEntry)(FormComponent* box);
  bool (*pickFile)(FormComponent* box);
  // The screenshot switch: kScreenshotUnassigned while unassigned, else its value (on above 0).
  int16_t (*screenshotSwitch)();
  // A trim key: moves the trim; true when it (or a chained trim) moved, *value the new value.
  bool (*trimStep)(int16_t trim, bool up, int16_t* value);
  bool (*usbConnected)();
  void (*resetInactivity)();
  // The model's background picture and its transparency in percent; false when none.
  bool (*background)(Image* out, uint8_t* transparency);
  // The status bar's figures (by default those of the settings and the radio state, then
  // modelStatus), and the text of a sensor item (false when there is none; refresh asks for
  // the live value).
  void (*statusValues)(StatusValues* out);
  // The model's part: flight mode, throttle lock, logging, receivers used, run time, the
  // status-bar item and the channel pipeline's state.
  void (*modelStatus)(StatusValues* out);
  bool (*sensorText)(const StatusValues& values, bool refresh, String* out);
  // The memory item: "E: " + the external pool's use ("" when there is none) and "I: " + the
  // internal memory's.
  void (*memoryTexts)(String* external, String* internal);
  // Lua applications: running; loading the configured ones (false on failure); one run step;
  // saving their parameters and closing them; an application's telemetry window drawn into a
  // surface (false when it has none).
  bool (*luaActive)();
  bool (*luaLoadApps)();
  void (*luaRunStep)(int step, int arg);
  void (*luaBackupAndClose)();
  bool (*luaTelemetry)(uint32_t application, uint8_t window, DisplayAdapter* surface);
};

UiHooks& uiHooks();
// Back to the defaults.
void resetUiHooks();
// Adds the entries still unfilled.
void reportUiHooks(HookReport& report);
// The message text through the hook (the language table by default).
const char* uiText(int id);
