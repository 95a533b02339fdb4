#include "system-screens/systemhooks.h"

#include "audio/voice.h"
#include "lua/lua.h"
#include "model/model.h"
#include "model/modeltick.h"
#include "telemetry/audioitem.h"
#include "telemetry/telemetrytick.h"
#include "telemetry/timeraudiolists.h"
#include "runtime/config.h"
#include "runtime/font.h"
#include "runtime/locale.h"
#include "runtime/vector.h"
#include "system-screens/formload.h"
#include "system-screens/formpower.h"
#include "system-screens/formyesno.h"
#include "system-screens/laterforms.h"
#include "system-screens/receiverchecks.h"
#include "ui/form.h"
#include "ui/formmanager.h"
#include "ui/uihooks.h"

namespace {

int (*modelSaver)() = nullptr;
constexpr int kSaveResults = 313;

// The applications' settings of the active model (none without one).
Vector<LuaAppCfg>& modelApps() {
  static Vector<LuaAppCfg> none;
  Model* m = config.getModel();
  return m ? m->luaApps : none;
}

int16_t screenshotSwitch() {
  SwitchItem& item = config.switches[Config::SW_SCREEN];
  if (!Config::hooks.switchValue || !item.isAssigned()) return kScreenshotUnassigned;
  return Config::hooks.switchValue(&item);
}

void openPowerForm(int16_t delay, bool charging) {
  if (FormManager* m = FormManager::instance(nullptr)) m->addForm(new FormPower(delay, charging), true);
}

bool askYesNo(const char* question) {
  FormManager* m = FormManager::instance(nullptr);
  if (!m) return false;
  String text(question);
  m->addForm(new FormYesNo(&text, nullptr, nullptr, 0, false, 0), true);
  return m->result == 1;
}

bool userUnlocked() {
  if (config.isLocked()) openLaterForm(LF_PASSWORD, true, 0);
  return !config.isLocked();
}

}  // namespace

const char* text(int id) { return locale.get(LocaleMessages(id)).data; }

int centredX(const char* t, uint8_t font, int width) {
  return (width - Font::getFontWidth(font, t, -1)) / 2;
}

int saveAll() {
  // The model first: the settings then name the file it was written to.
  int rc = modelSaver ? modelSaver() : 0;
  if (rc == 0) rc = config.save();
  if (rc != 0) Form::setStatusMessage(text(kSaveResults + rc), 3, 0, Form::kStatusSeconds);
  return rc;
}

void setModelSaver(int (*saver)()) { modelSaver = saver; }

void installSystemHooks() {
  UiHooks& h = uiHooks();
  h.message = text;
  h.askYesNo = askYesNo;
  h.userUnlocked = userUnlocked;
  h.turningOff = [] { return config.isTurningOff(); };
  h.rolloverNavigation = [] { return config.rolloverNavigation; };
  h.reversedNavigation = [] { return config.reversedNavigation; };
  h.chineseLanguage = [] { return locale.isChineseActive(); };
  h.backlightMode = [] { return uint8_t(config.backlightMode); };
  h.backlightIntensity = [] { return config.backlightIntensity; };
  h.backlightAuto = [] { return config.backlightAuto; };
  h.openPowerForm = openPowerForm;
  h.receiverChecks = runReceiverChecks;
  resetReceiverChecks();
  h.screenshotSwitch = screenshotSwitch;
  h.tickWork = runModelTick;
  h.luaActive = Lua::isActive;
  h.luaLoadApps = [] { return Lua::loadApps(modelApps(), false) == 0; };
  h.luaRunStep = [](int step, int arg) { Lua::runStep(Lua::AppFunctions(step), arg); };
  // The running apps' parameters go back into the model's list before the state closes.
  h.luaBackupAndClose = [] {
    Lua::backupAppParams(modelApps());
    Lua::close();
  };
  startupHooks().loadLuaApps = [] {
    const int loaded = Lua::loadApps(modelApps(), false);
    Lua::runStep(Lua::INIT, 1);
    return loaded;
  };
  ModelTickHooks& tick = modelTickHooks();
  // The window's reload first, then the apps' step.
  tick.luaStep = [] {
    Lua::checkReloadRequest(modelApps());
    Lua::runStep(Lua::LOOP, 0);
  };
  tick.soundsAndLog = [](int16_t elapsed) {
    if (Model* m = config.getModel()) runTelemetrySteps(*m, elapsed);
  };
  tick.playTimerSound = [](const AudioItem& item, uint8_t vibration) { playAudioItem(item, vibration, false); };
  installTimerAudioLists();
  // A new status message is said by the sound "msg.jsn" of the language gives it.
  Config::hooks.playDeviceVoice = playStatusMessageSound;
  Config::hooks.saveAll = [] { saveAll(); };
  Config::hooks.showStatus = [](const String& line, int level) {
    Form::setStatusMessage(line.data, uint8_t(level), 0, 3);
  };
}
