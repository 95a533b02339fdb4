// The firmware's headers come before any Qt header: Qt's keyword macros (slots) would
// rewrite them.
#include "menus/finetuning.h"
#include "menus/menus.h"
#include "menus/modelsetup.h"
#include "menus/systemsetup.h"
#include "menus/timerstelemetry.h"
#include "model/modelhooks.h"
#include "system-screens/formload.h"
#include "system-screens/formmainpage.h"
#include "system-screens/modelscreens.h"
#include "system-screens/systemhooks.h"
#include "ui/display.h"
#include "ui/formheader.h"
#include "ui/formmanager.h"

#include "devicesimulate.h"
#include "firmwarethread.h"

void MyThread::run() {
  Display display;
  installSystemHooks();
  installModelHooks();
  installModelScreens();
  setModelSaver(saveCurrentModel);
  registerMenus();
  registerModelSetup();
  registerFineTuning();
  registerSystemSetup();
  registerTimersTelemetry();
  // The bus bridge lives on this thread from before the first form until the forms are gone.
  DeviceSimulate* bridge = new DeviceSimulate();
  installBusBridge(bridge);
  FormManager* manager = FormManager::instance(&display);
  FormHeader header;
  manager->setHeader(&header);
  manager->addForm(new FormLoad(), true);
  manager->addForm(new FormMainPage(), true);
  manager->setHeader(nullptr);
  // The forms still on the stack go with the manager.
  FormManager::destroy();
  installBusBridge(nullptr);
  delete bridge;
}
