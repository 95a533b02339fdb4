#include "ui/uihooks.h"

#include "hal/hal.h"
#include "runtime/config.h"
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
  v->signal = Config::hooks.isSignal && Config::hooks.isSignal();
  v->txPercent1 = txPercent1;
  v->txPercent2 = txPercent2;
  v->packetAge1 = packetTimeout1;
  v->packetAge2 = packetTimeout2;
  v->packetAge900 = packetTimeout900;
  Stats stats{};
  config.getStats(&stats);
  v->batteryVoltage = stats.voltage;
  v->batteryCharge = stats.percent;
  v->warningVoltage = config.getWarningVoltage();
  v->powerStatus = uint32_t(uint16_t(config.getPowerStatus()));
  for (int i = 0; i < 4; ++i) v->volumes[i] = config.getVolumeValue(VolumeControl(i));
  v->loggingSetting = uint8_t(config.loggingStatus);
  v->trainerMode = uint8_t(config.trainerMode);
  v->timeOffset = int32_t(timeOffset);
  const uint64_t secondsOfDay = txGetTime() / 1000 % 86400;
  v->hour = uint8_t(secondsOfDay / 3600);
  v->minute = uint8_t(secondsOfDay / 60 % 60);
  v->second = uint8_t(secondsOfDay % 60);
  v->rxVoltage1 = rxVoltage1;
  v->rxVoltage2 = rxVoltage2;
  uiHooks().modelStatus(v);
}

UiHooks makeDefaults() {
  UiHooks h;
  h.rolloverNavigation = [] { return config.rolloverNavigation; };
  h.reversedNavigation = [] { return config.reversedNavigation; };
  h.chineseLanguage = [] { return locale.isChineseActive(); };
  h.backlightMode = []() -> uint8_t { return uint8_t(config.backlightMode); };
  h.backlightIntensity = []() -> int16_t { return config.backlightIntensity; };
  h.backlightAuto = [] { return config.backlightAuto; };
  h.txVoltage = []() -> uint16_t { return uint16_t(txVoltage); };
  h.setLED = [](int16_t) {};
  h.message = localeText;
  h.timestamp = []() -> uint32_t { return uint32_t(txGetTime() / 1000); };
  h.turningOff = [] { return config.isTurningOff(); };
  h.chargingShutdown = [] { return false; };
  h.receiverAlive = [] {
    return packetTimeout1 <= 999 || packetTimeout2 <= 999 || packetTimeout900 <= 999;
  };
  h.tickWork = [](int16_t) {};
  h.receiverChecks = [](int16_t) {};
  h.deviceCommands = [] {};
  h.openPowerForm = [](int16_t, bool) {};
  h.openHelp = [](uint8_t) {};
  h.askYesNo = [](const char*) { return false; };
  h.userUnlocked = [] { return !config.isLocked(); };
  h.pickEntry = FormSelectbox::pick;
  h.pickFile = FormFilebox::pick;
  h.screenshotSwitch = []() -> int16_t { return kScreenshotUnassigned; };
  h.trimStep = [](int16_t, bool, int16_t*) { return false; };
  h.usbConnected = [] { return false; };
  h.resetInactivity = [] {};
  h.background = [](Image*, uint8_t*) { return false; };
  h.statusValues = settingsStatus;
  h.modelStatus = [](StatusValues*) {};
  h.sensorText = [](const StatusValues&, bool, String*) { return false; };
  h.memoryTexts = [](String*, String*) {};
  h.luaActive = [] { return false; };
  h.luaLoadApps = [] { return false; };
  h.luaRunStep = [](int, int) {};
  h.luaBackupAndClose = [] {};
  h.luaTelemetry = [](uint16_t, uint8_t, DisplayAdapter*) { return false; };
  return h;
}

UiHooks g_hooks = makeDefaults();

}  // namespace

UiHooks& uiHooks() { return g_hooks; }

void resetUiHooks() { g_hooks = makeDefaults(); }

const char* uiText(int id) {
  const char* text = g_hooks.message ? g_hooks.message(id) : nullptr;
  return text ? text : "";
}
