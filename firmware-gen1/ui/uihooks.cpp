#include "ui/uihooks.h"

#include "hal/hal.h"

namespace {

// The framework's own messages, for a program without language tables.
const char* defaultMessage(int id) {
  switch (id) {
    case 2: return "Tx";
    case 10: return "Ok";
    case 26: return "%";
    case 34: return "V";
    case 47: return "Volume";
    case 319: return "File corrupted";
    case 457: return "Beep Volume";
    case 458: return "Vario Volume";
    case 459: return "Playback Volume";
    case 468: return "Release button";
    case 684: return "Turn off the receiver first.";
    case 692: return "Error loading Lua apps";
    case 707: return "Screenshot";
    case 710: return "Press Menu for help";
    default: return "";
  }
}

UiHooks makeDefaults() {
  UiHooks h;
  h.rolloverNavigation = [] { return false; };
  h.reversedNavigation = [] { return false; };
  h.chineseLanguage = [] { return false; };
  h.backlightMode = []() -> uint8_t { return 3; };
  h.backlightIntensity = []() -> int16_t { return 1000; };
  h.backlightAuto = [] { return false; };
  h.txVoltage = []() -> uint16_t { return 400; };
  h.setLED = [](int16_t) {};
  h.message = defaultMessage;
  h.timestamp = []() -> uint32_t { return uint32_t(txGetTime() / 1000); };
  h.turningOff = [] { return false; };
  h.chargingShutdown = [] { return false; };
  h.receiverAlive = [] { return false; };
  h.tickWork = [](int16_t) {};
  h.receiverChecks = [](int16_t) {};
  h.deviceCommands = [] {};
  h.openPowerForm = [](int16_t, bool) {};
  h.openHelp = [](uint8_t) {};
  h.screenshotSwitch = []() -> int16_t { return -32768; };
  h.trimStep = [](int16_t, bool, int16_t*) { return false; };
  h.usbConnected = [] { return false; };
  h.resetInactivity = [] {};
  h.background = [](Image*, uint8_t*) { return false; };
  h.statusValues = [](StatusValues*) {};
  h.sensorText = [](const StatusValues&, bool, String*) { return false; };
  h.memoryTexts = [](String*, String*) {};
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
