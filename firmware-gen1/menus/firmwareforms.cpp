// The hooks and forms the firmware installs before its first form.
#include "devices/formdevices.h"
#include "audio/controlsetup.h"
#include "tuning/finetuning.h"
#include "menus/firmwarehooks.h"
#include "menus/menus.h"
#include "menus/modelsetup.h"
#include "audio/soundsetup.h"
#include "system-screens/systemsetup.h"
#include "telemetry/timerstelemetry.h"
#include "model/modelhooks.h"
#include "model/modeltick.h"
#include "runtime/config.h"
#include "runtime/hookreport.h"
#include "system-screens/formload.h"
#include "system-screens/formmainpage.h"
#include "system-screens/modelscreens.h"
#include "system-screens/systemhooks.h"
#include "ui/uihooks.h"

// This must have run before reportFirmwareHooks, which checks what these calls and the functions
// they reach have put into the hook tables.
void installFirmwareForms() {
  installSystemHooks();
  installModelHooks();
  installModelScreens();
  // The saver is handed over as a function pointer and is not called here; hasModelSaver at the
  // end of the report asks whether this step was done.
  setModelSaver(saveCurrentModel);
  registerMenus();
  registerHelpForms();
  registerModelSetup();
  registerFineTuning();
  registerSystemSetup();
  registerTimersTelemetry();
  registerSoundForms();
  // Without this call the advanced menu's rows for sounds on controls and telemetry controls, and
  // the ":microphone" screen of luaOpenScreen, have no form registered from here.
  registerControlForms();
  registerDeviceForms();
}

// Each entry is listed by hand with its table and member name, which is how the report can say
// what is unfilled. A hook added to one of these tables needs its own line here, or a start-up
// that forgets to fill it goes unnoticed by this check.
void reportFirmwareHooks(HookReport& r) {
  reportUiHooks(r);
  const ConfigHooks& c = Config::hooks;
  r.need(c.loadSwitch, "ConfigHooks::loadSwitch");
  r.need(c.saveSwitch, "ConfigHooks::saveSwitch");
  r.need(c.switchValue, "ConfigHooks::switchValue");
  r.need(c.setControlType, "ConfigHooks::setControlType");
  r.need(c.controlType, "ConfigHooks::controlType");
  r.need(c.controlValue, "ConfigHooks::controlValue");
  r.need(c.controlCount, "ConfigHooks::controlCount");
  r.need(c.createModel, "ConfigHooks::createModel");
  r.need(c.deleteModel, "ConfigHooks::deleteModel");
  r.need(c.resetTelemetry, "ConfigHooks::resetTelemetry");
  r.need(c.isSignal, "ConfigHooks::isSignal");
  r.need(c.loadTimerAudio, "ConfigHooks::loadTimerAudio");
  r.need(c.loadVoiceData, "ConfigHooks::loadVoiceData");
  r.need(c.saveVoiceData, "ConfigHooks::saveVoiceData");
  r.need(c.applyVolume, "ConfigHooks::applyVolume");
  r.need(c.setMute, "ConfigHooks::setMute");
  r.need(c.showStatus, "ConfigHooks::showStatus");
  r.need(c.pipelineState, "ConfigHooks::pipelineState");
  r.need(c.flightTimerRunning, "ConfigHooks::flightTimerRunning");
  r.need(c.playDeviceVoice, "ConfigHooks::playDeviceVoice");
  r.need(c.modelOptionAlarm, "ConfigHooks::modelOptionAlarm");
  r.need(c.stopLogging, "ConfigHooks::stopLogging");
  r.need(c.saveAll, "ConfigHooks::saveAll");
  // The remaining tables are reached through accessor functions, unlike the static Config::hooks
  // above, but their entries are checked in the same way.
  const StartupHooks& b = startupHooks();
  r.need(b.detectControls, "StartupHooks::detectControls");
  r.need(b.loadCalibration, "StartupHooks::loadCalibration");
  r.need(b.modelActive, "StartupHooks::modelActive");
  r.need(b.loadModel, "StartupHooks::loadModel");
  r.need(b.controlsDiffer, "StartupHooks::controlsDiffer");
  r.need(b.loadLuaApps, "StartupHooks::loadLuaApps");
  const ModelTickHooks& t = modelTickHooks();
  r.need(t.soundsAndLog, "ModelTickHooks::soundsAndLog");
  r.need(t.luaStep, "ModelTickHooks::luaStep");
  r.need(t.playTimerSound, "ModelTickHooks::playTimerSound");
  const MenuHooks& m = menuHooks();
  r.need(m.describeModel, "MenuHooks::describeModel");
  r.need(m.toggleThrottleLock, "MenuHooks::toggleThrottleLock");
  const MainPageHooks& p = mainPageHooks();
  r.need(p.itemCount, "MainPageHooks::itemCount");
  r.need(p.item, "MainPageHooks::item");
  // The three Lua window entries are the ones luaInstallMainPageWindows assigns, so they count as
  // unfilled until that function has run.
  r.need(p.luaWindowSize, "MainPageHooks::luaWindowSize");
  r.need(p.luaWindowTitle, "MainPageHooks::luaWindowTitle");
  r.need(p.luaPrintWindow, "MainPageHooks::luaPrintWindow");
  r.need(p.timerState, "MainPageHooks::timerState");
  r.need(p.toggleTimers, "MainPageHooks::toggleTimers");
  r.need(p.clearFlight, "MainPageHooks::clearFlight");
  r.need(p.modelColorProfile, "MainPageHooks::modelColorProfile");
  r.need(p.setModelColorProfile, "MainPageHooks::setModelColorProfile");
  r.need(p.outOfPosition, "MainPageHooks::outOfPosition");
  r.need(p.pagingSwitch, "MainPageHooks::pagingSwitch");
  // The model saver sits behind a setter and a yes-or-no query, with no pointer to pass to need,
  // so its absence is reported directly.
  if (!hasModelSaver()) r.unfilled("setModelSaver");
}
