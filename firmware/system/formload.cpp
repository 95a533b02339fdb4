#include "system/formload.h"

#include "ui/formregistry.h"

#include "hal/bluetooth.h"
#include "hal/hal.h"
#include "lua/lua.h"
#include "model/model.h"
#include "runtime/config.h"
#include "runtime/fwmath.h"
#include "runtime/locale.h"
#include "runtime/txhelpers.h"
#include "system/boot.h"
#include "system/formconfig.h"
#include "system/forminputs.h"
#include "system/formstartup.h"
#include "system/formviolated.h"
#include "system/systemimages.h"
#include "ui/formmanager.h"
#include "ui/formyesno.h"
#include "ui/theme.h"

namespace {

enum : int { MSG_SD_CARD_ERROR = 448, MSG_LUA_APPS_ERROR = 692 };

constexpr int kForeverSeconds = 65535;
// Keys that ask the start-up question when held at switch-on: all but up, down and power.
constexpr uint32_t kAskingKeys = 0xFFF8FF;
constexpr uint16_t kPowerAsks = 0x40;

void showResult(int code) {
  Form::setStatusMessage(&locale.get(MSG_RESULT_BASE + code), Form::kStatusSeconds);
}

// The result's text in a notice that closes itself after the status line's time, or with Ok.
void tellLoadFailed(int code) {
  FormManager::instance()->addForm(new FormYesNo(&locale.get(MSG_RESULT_BASE + code), nullptr, nullptr,
                                                 int16_t(Form::kStatusSeconds * 1000), true, 0),
                                   true);
}

// Opens the form modally and gives its answer.
int64_t ask(Form* form) {
  FormManager* manager = FormManager::instance();
  manager->addForm(form, true);
  return manager->formResult;
}

// The start-up question; switches off unless the user starts. Gives the answer.
int64_t askStartup() {
  const int64_t answer = ask(new FormStartup());
  if (answer == FormStartup::RESULT_OFF) TurnOff();
  return answer;
}

}  // namespace

FormLoad::FormLoad() { powerFormDisabled = 1; }

FormLoad::~FormLoad() { powerFormDisabled = 0; }

void FormLoad::printForm(DisplayAdapter* s) {
  Current_Color = GetColor(COLOR_TEXT);
  const Image& logo = Images::LogoTop;
  s->drawBitmap(logo.data, 0, 50, logo.width, logo.height, uint8_t(255), logo.format);
  printLogo(s, 242, 45);
}

bool FormLoad::timerCallback() {
  if (booted_) return false;
  booted_ = 1;
  initSystem();
  config.playSystemSound(0);
  config.setStartCaught();
  Form::removeForm();
  return false;
}

void FormLoad::initSystem() {
  seedrnd(Config::getTimestamp());
  const int loaded = config.load();
  FormManager::instance();
  if (config.bluetoothRequested) ESP32_PowerEnable(true);

  int64_t answer = FormStartup::RESULT_OFF;
  if (loaded != 0 && config.load() != 0) {
    // The settings cannot be read: the user decides whether to go on, then sets them up.
    if (loaded == Config::ERR_OPEN)
      Form::setStatusMessage(&locale.get(MSG_SD_CARD_ERROR), kForeverSeconds);
    else
      showResult(loaded);
    answer = askStartup();
    powerFormDisabled = 0;
    FormManager::instance()->addForm(new FormConfig(), true);
  } else if (!config.getFastStartup() || (buttonStates.load() & kAskingKeys) ||
             (uint16_t(config.getPowerStatus()) & kPowerAsks)) {
    answer = askStartup();
  }

  const int calibration = config.controls.load();
  if (calibration != 0) {
    showResult(calibration);
    powerFormDisabled = 0;
    FormManager::instance()->addForm(new FormInputs(), true);
  }

  // Choosing a model at start-up saves nothing: no model is loaded yet.
  if (answer == FormStartup::RESULT_SELECT_MODEL) openExternalForm(EXT_SELECT_MODEL, true, nullptr, true);

  Model* current = config.getModel();
  if (current->stateWord != 0) return;

  const int result = activateLastModel(false);
  if (result != 0) {
    // No last model, or it is gone, broken or named too long to be kept: a new one is made.
    // A last model that was named but could not be loaded is said before New Model opens:
    // New Model takes the status line over at once.
    const bool named = config.modelFile[0] != 0 || config.modelFileRefused;
    if (named) tellLoadFailed(result);
    showResult(result);
    powerFormDisabled = 0;
    if (externalFormFactory(EXT_NEW_MODEL)) openExternalForm(EXT_NEW_MODEL, true);
    return;
  }

  if (Lua::loadApps(current->luaApps, false) != 0)
    Form::setStatusMessage(&locale.get(MSG_LUA_APPS_ERROR), Form::kStatusSeconds);
  Lua::runStep(Lua::INIT, 1);
}
