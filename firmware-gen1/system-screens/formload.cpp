#include "system-screens/formload.h"

#include "hal/hal.h"
#include "runtime/config.h"
#include "runtime/fwmath.h"
#include "system-screens/formyesno.h"
#include "system-screens/laterforms.h"
#include "system-screens/systemhooks.h"
#include "ui/formmanager.h"
#include "ui/images.h"

namespace {

constexpr int kSdCardMessage = 448;     // "Error reading SD card!!"
constexpr int kResultTexts = 313;
constexpr int kLuaAppsFailed = 692;
constexpr int kFileOpenError = 5;
// Keys that may be held for a fast start: UP, DOWN and the power key.
constexpr uint32_t kFastStartKeys = BTN_UP | BTN_DOWN | BTN_POWER;
constexpr int16_t kPowerStatusBlocksFastStart = 0x40;

StartupHooks hooks;

void showResult(int code) { Form::setStatusMessage(resultText(code), Form::kStatusSeconds); }

// The load's text in a notice that closes itself after the status line's time, or with Ok.
void tellLoadFailed(int code) {
  FormManager* manager = FormManager::instance(nullptr);
  if (!manager) return;
  String notice(resultText(code));
  manager->addForm(new FormYesNo(&notice, nullptr, nullptr, int16_t(Form::kStatusSeconds * 1000), true, 0), true);
}

// Opens the start-up question; its result (1, start, when there is no such form yet).
int64_t askStartup() {
  int64_t result = 1;
  openLaterForm(LF_STARTUP, true, 0, &result);
  if (result == 0) TurnOff();
  return result;
}

}  // namespace

StartupHooks& startupHooks() { return hooks; }

const char* resultText(int code) { return text(kResultTexts + code); }

FormLoad::FormLoad() { powerFormDisabled = 1; }

FormLoad::~FormLoad() { powerFormDisabled = 0; }

void drawLogoTop(DisplayAdapter* a) {
  Form::setColor(a, 1);
  a->bitmap(Images::LogoTop, 0, 0);
  printLogo(a, 180, 15);
}

void FormLoad::printForm(DisplayAdapter* a) { drawLogoTop(a); }

bool FormLoad::timerCallback() {
  initSystem();
  removeForm();
  return false;
}

void FormLoad::initSystem() {
  if (hooks.detectControls) hooks.detectControls();
  seedrnd(unsigned(txGetTime() / 1000));

  int64_t startup = 0;
  int first = config.load();
  if (first != 0 && config.load() != 0) {
    if (first == kFileOpenError)
      Form::setStatusMessage(text(kSdCardMessage), 65535);
    else
      showResult(first);
    startup = askStartup();
    powerFormDisabled = 0;
    openLaterForm(LF_CONFIG, true);
  } else if (config.getFastStartup() && !(buttonStates.load() & ~kFastStartKeys) &&
             !(config.getPowerStatus() & kPowerStatusBlocksFastStart)) {
    startup = 0;
  } else {
    startup = askStartup();
  }

  if (hooks.loadCalibration) {
    const int calibration = hooks.loadCalibration();
    if (calibration != 0) {
      showResult(calibration);
      powerFormDisabled = 0;
      openLaterForm(LF_INPUTS, true);
    }
  }
  if (startup == 2) openLaterForm(LF_SELECT_MODEL, true, 0);
  if (hooks.modelActive && hooks.modelActive()) return;

  if (hooks.loadModel) {
    const int loaded = hooks.loadModel(config.modelFile);
    if (loaded != 0) {
      // A model named but not loaded (missing, damaged, refused) is said before New Model
      // opens: New Model takes the status line over at once.
      if (config.modelFile[0]) tellLoadFailed(loaded);
      showResult(loaded);
      powerFormDisabled = 0;
      openLaterForm(LF_MODEL_TYPE, true);
      return;
    }
    if (hooks.controlsDiffer && hooks.controlsDiffer()) openLaterForm(LF_CONTROLS_CHANGED, true);
  }
  if (hooks.loadLuaApps && hooks.loadLuaApps() != 0)
    Form::setStatusMessage(text(kLuaAppsFailed), Form::kStatusSeconds);
}
