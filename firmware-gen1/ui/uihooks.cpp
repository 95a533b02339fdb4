#include "ui/uihooks.h"

#include "hal/hal.h"
#include "runtime/config.h"
#include "runtime/hookreport.h"
#include "runtime/locale.h"
#include "runtime/radio.h"
#include "ui/formfilebox.h"
#include "ui/formselectbox.h"

namespace {

const char* localeText(int id) { return locale.get(LocaleMessages(id)).data; }

// The status bar's figures that the settings and the radio state hold; the model's part
// comes through modelStatus.
void settingsStatus(StatusValues* v) {
  v->online = config.isOnline();
  // The isSignal hook may be null, which counts as no signal.
  v->signal = Config::hooks.isSignal && Config::hooks.isSignal();
  v->txPercent1 = txPercent1;
  v->txPercent2 = txPercent2;
  v->packetAge1 = packetTimeout1;
  v->packetAge2 = packetTimeout2;
  v->packetAge900 = packetTimeout900;
  // Zeroed first, so fields that getStats leaves alone read as 0.
  Stats stats{};
  config.getStats(&stats);
  v->batteryVoltage = stats.voltage;
  v->batteryCharge = stats.percent;
  v->warningVoltage = config.getWarningVoltage();
  // Going through 16 bits keeps a negative status from filling the upper half: -1 becomes 65535.
  v->powerStatus = uint32_t(uint16_t(config.getPowerStatus()));
  for (int i = 0; i < 4; ++i) v->volumes[i] = config.getVolumeValue(VolumeControl(i));
  v->loggingSetting = uint8_t(config.loggingStatus);
  v->trainerMode = uint8_t(config.trainerMode);
  v->timeOffset = int32_t(timeOffset);
  // Drops whole days before splitting the time. A clock value of 90061000 is 90061 seconds, which
  // leaves 3661, shown as 1:01:01. timeOffset is passed on separately and not added here.
  const uint64_t secondsOfDay = txGetTime() / 1000 % 86400;
  v->hour = uint8_t(secondsOfDay / 3600);
  v->minute = uint8_t(secondsOfDay / 60 % 60);
  v->second = uint8_t(secondsOfDay % 60);
  v->rxVoltage1 = rxVoltage1;
  v->rxVoltage2 = rxVoltage2;
  // Looked up in the live table at call time, so a replaced modelStatus is used. It runs last and
  // sees the figures filled in above.
  uiHooks().modelStatus(v);
}

// An entry that the layers above fill: until then a call names it and ends the program.
#define UNFILLED(field, result, ...) \
  h.field = [](__VA_ARGS__) -> result { unfilledHookCalled("UiHooks::" #field); }

// The lambdas read config and locale only when called. Building the table during static
// initialisation therefore does not depend on those objects being ready, and later changes of a
// setting show at once.
UiHooks makeDefaults() {
  UiHooks h;
  // The settings, the radio state and the language table, read where they are.
  h.rolloverNavigation = [] { return config.rolloverNavigation; };
  h.reversedNavigation = [] { return config.reversedNavigation; };
  h.chineseLanguage = [] { return locale.isChineseActive(); };
  h.backlightMode = []() -> uint8_t { return uint8_t(config.backlightMode); };
  h.backlightIntensity = []() -> int16_t { return config.backlightIntensity; };
  h.backlightAuto = [] { return config.backlightAuto; };
  h.txVoltage = []() -> uint16_t { return uint16_t(txVoltage); };
  // The emulated transmitter has no LED.
  h.setLED = [](int16_t) {};
  h.message = localeText;
  h.timestamp = []() -> uint32_t { return uint32_t(txGetTime() / 1000); };
  h.turningOff = [] { return config.isTurningOff(); };
  // One receiver age of 999 or less is enough.
  h.receiverAlive = [] {
    return packetTimeout1 <= 999 || packetTimeout2 <= 999 || packetTimeout900 <= 999;
  };
  h.pickEntry = FormSelectbox::pick;
  h.pickFile = FormFilebox::pick;
  h.statusValues = settingsStatus;
  // The layers above.
  UNFILLED(chargingShutdown, bool);
  // The arguments are the field, the result type and the parameter types; the signature has to
  // match the field in UiHooks.
  UNFILLED(tickWork, void, int16_t);
  UNFILLED(receiverChecks, void, int16_t);
  UNFILLED(deviceCommands, void);
  UNFILLED(openPowerForm, void, int16_t, bool);
  UNFILLED(openHelp, void, uint8_t);
  UNFILLED(askYesNo, bool, const char*);
  UNFILLED(userUnlocked, bool);
  UNFILLED(screenshotSwitch, int16_t);
  UNFILLED(trimStep, bool, int16_t, bool, int16_t*);
  UNFILLED(usbConnected, bool);
  UNFILLED(resetInactivity, void);
  UNFILLED(background, bool, Image*, uint8_t*);
  UNFILLED(modelStatus, void, StatusValues*);
  UNFILLED(sensorText, bool, const StatusValues&, bool, String*);
  UNFILLED(memoryTexts, void, String*, String*);
  UNFILLED(luaActive, bool);
  UNFILLED(luaLoadApps, bool);
  UNFILLED(luaRunStep, void, int, int);
  UNFILLED(luaBackupAndClose, void);
  UNFILLED(luaTelemetry, bool, uint32_t, uint8_t, DisplayAdapter*);
  return h;
}

#undef UNFILLED

// Kept unchanged for comparison in reportUiHooks.
const UiHooks kStandIns = makeDefaults();

UiHooks g_hooks = makeDefaults();

}  // namespace

// Callers may assign entries through this reference. It stays valid after resetUiHooks, which
// overwrites the table in place.
UiHooks& uiHooks() { return g_hooks; }

// Discards what the upper layers installed, so they have to fill their entries again.
void resetUiHooks() { g_hooks = makeDefaults(); }

// Never returns null: a missing message hook or a null text gives an empty string, so callers can
// measure and draw the result directly.
const char* uiText(int id) {
  const char* text = g_hooks.message ? g_hooks.message(id) : nullptr;
  return text ? text : "";
}

void reportUiHooks(HookReport& report) {
  const UiHooks& h = g_hooks;
  const UiHooks& d = kStandIns;
#define CHECK(field) report.needOther(h.field, d.field, "UiHooks::" #field)
  CHECK(chargingShutdown);
  CHECK(tickWork);
  CHECK(receiverChecks);
  CHECK(deviceCommands);
  CHECK(openPowerForm);
  CHECK(openHelp);
  CHECK(askYesNo);
  CHECK(userUnlocked);
  CHECK(screenshotSwitch);
  CHECK(trimStep);
  CHECK(usbConnected);
  CHECK(resetInactivity);
  CHECK(background);
  CHECK(modelStatus);
  CHECK(sensorText);
  CHECK(memoryTexts);
  CHECK(luaActive);
  CHECK(luaLoadApps);
  CHECK(luaRunStep);
  CHECK(luaBackupAndClose);
  CHECK(luaTelemetry);
#undef CHECK
  // Read where they are: the settings, the radio state, the texts, the clock, the pickers and
  // the figures of the status bar (the model's through modelStatus); the LED the emulator
  // does not have.
  report.need(h.rolloverNavigation, "UiHooks::rolloverNavigation");
  // These defaults already work, so they are not compared with the second copy.
  report.need(h.reversedNavigation, "UiHooks::reversedNavigation");
  report.need(h.chineseLanguage, "UiHooks::chineseLanguage");
  report.need(h.backlightMode, "UiHooks::backlightMode");
  report.need(h.backlightIntensity, "UiHooks::backlightIntensity");
  report.need(h.backlightAuto, "UiHooks::backlightAuto");
  report.need(h.message, "UiHooks::message");
  report.need(h.turningOff, "UiHooks::turningOff");
  report.need(h.txVoltage, "UiHooks::txVoltage");
  report.need(h.timestamp, "UiHooks::timestamp");
  report.need(h.receiverAlive, "UiHooks::receiverAlive");
  report.need(h.pickEntry, "UiHooks::pickEntry");
  report.need(h.pickFile, "UiHooks::pickFile");
  report.need(h.statusValues, "UiHooks::statusValues");
  report.need(h.setLED, "UiHooks::setLED");
}
