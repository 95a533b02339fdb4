// The hooks and forms the firmware installs before its first form.
#include "devices/formdevices.h"
#include "audio/controlsetup.h"
#include "tuning/finetuning.h"
#include "menus/menus.h"
#include "menus/modelsetup.h"
#include "audio/soundsetup.h"
#include "system-screens/systemsetup.h"
#include "telemetry/timerstelemetry.h"
#include "model/modelhooks.h"
#include "system-screens/modelscreens.h"
#include "system-screens/systemhooks.h"

void installFirmwareForms() {
  installSystemHooks();
  installModelHooks();
  installModelScreens();
  setModelSaver(saveCurrentModel);
  registerMenus();
  registerHelpForms();
  registerModelSetup();
  registerFineTuning();
  registerSystemSetup();
  registerTimersTelemetry();
  registerSoundForms();
  registerControlForms();
  registerDeviceForms();
}
