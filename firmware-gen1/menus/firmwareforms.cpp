// The hooks and forms the firmware installs before its first form.
#include "devices/formdevices.h"
#include "menus/controlsetup.h"
#include "menus/finetuning.h"
#include "menus/menus.h"
#include "menus/modelsetup.h"
#include "menus/soundsetup.h"
#include "menus/systemsetup.h"
#include "menus/timerstelemetry.h"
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
