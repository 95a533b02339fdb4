#include "system-screens/systemhooks.h"

#include "audio/voice.h"
#include "devices/pendingcommand.h"
#include "lua/lua.h"
#include "model/model.h"
#include "model/modeltick.h"
#include "model/trimkeys.h"
#include "telemetry/audioitem.h"
#include "telemetry/telemetrytick.h"
#include "telemetry/timeraudiolists.h"
#include "hal/hal.h"
#include "runtime/audiovolumes.h"
#include "runtime/colorprofile.h"
#include "runtime/config.h"
#include "runtime/font.h"
#include "runtime/locale.h"
#include "runtime/vector.h"
#include "system-screens/formload.h"
#include "system-screens/formpower.h"
#include "system-screens/formstartup.h"
#include "system-screens/formyesno.h"
#include "system-screens/laterforms.h"
#include "system-screens/receiverchecks.h"
#include "system-screens/statusbarhooks.h"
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

// A trim key on the active model; true when the trim or a chained trim moved, *value the
// trim's new value.
bool trimStep(int16_t trim, bool up, int16_t* value) {
  Model* m = config.getModel();
  if (!m) return false;
  const TrimKeyStep step = stepTrimKey(*m, trim, up);
  *value = step.after;
  return step.moved();
}

// The device command of the active model that waits for its "Apply changes?".
constexpr int kApplyChanges = 360;
constexpr int16_t kDeviceQuestionMs = 5000;

void askPendingDeviceCommand() {
  Model* m = config.getModel();
  FormManager* fm = FormManager::instance(nullptr);
  PendingDeviceCommand pending;
  if (!m || !fm || !findPendingDeviceCommand(*m, &pending)) return;
  powerFormDisabled = 1;
  String question(text(kApplyChanges));
  fm->addForm(new FormYesNo(&question, &pending.label, &pending.deviceName, kDeviceQuestionMs, false, 0), true);
  answerPendingDeviceCommand(*m, pending, fm->result != 0);
  powerFormDisabled = 0;
}

// The active model's background picture behind every form, while it is switched on.
bool activeModelBackground(Image* out, uint8_t* transparency) {
  Model* m = config.getModel();
  if (!m || !m->backgroundImage || !m->backgroundImagePath.length) return false;
  Media::MediaImage* picture = GetBgImage(m->backgroundImagePath);
  if (!picture || !picture->pixels) return false;
  *out = Image{uint16_t(picture->width), uint16_t(picture->height), picture->bpp, picture->pixels};
  *transparency = m->backgroundTransparency;
  return true;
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

bool hasModelSaver() { return modelSaver != nullptr; }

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
  h.trimStep = trimStep;
  h.usbConnected = [] { return USB_Connected.load() != 0; };
  h.chargingShutdown = [] { return shutDownWhenCharging() && (config.getPowerStatus() & FormStartup::kExternalSupply) != 0; };
  h.deviceCommands = askPendingDeviceCommand;
  h.resetInactivity = [] { config.resetInactivity(); };
  h.background = activeModelBackground;
  installStatusBarHooks();
  h.luaActive = Lua::isActive;
  h.luaLoadApps = [] { return Lua::loadApps(modelApps(), false) == 0; };
  h.luaRunStep = [](int step, int arg) { Lua::runStep(Lua::AppFunctions(step), arg); };
  // The running apps' parameters go back into the model's list before the state closes.
  h.luaBackupAndClose = [] {
    Lua::backupAppParams(modelApps());
    Lua::close();
  };
  // A model that a form of the boot loaded or made is running its start-up: the boot keeps it.
  startupHooks().modelActive = [] {
    Model* m = config.getModel();
    return m && m->stateWord != 0;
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
  // The volumes and the mute of the settings go to the sound output.
  Config::hooks.applyVolume = [](VolumeControl which, uint8_t value) {
    if (uint8_t* out = audioVolume(which)) *out = value;
  };
  Config::hooks.setMute = [](bool mute) { AUDIO_mute = mute ? 1 : 0; };
  Config::hooks.resetTelemetry = [] {
    if (Model* m = config.getModel()) m->resetTelemetry();
  };
  Config::hooks.modelOptionAlarm = [] {
    Model* m = config.getModel();
    return m && autotrimAlarmOn(*m);
  };
  Config::hooks.showStatus = [](const String& line, int level) {
    Form::setStatusMessage(line.data, uint8_t(level), 0, 3);
  };
}
