// What installFirmwareForms registers, taken back after a test that ran the firmware thread's
// set-up: the forms of the menus, keys and lists and the layers' tables.
#pragma once

#include "menus/menucodes.h"
#include "menus/menus.h"
#include "menus/modelsetup.h"
#include "system-screens/formload.h"
#include "system-screens/formmainpage.h"
#include "system-screens/laterforms.h"
#include "system-screens/systemhooks.h"

inline void undoFirmwareForms() {
  for (int i = 0; i < LF_COUNT; ++i) registerLaterForm(LaterForm(i), nullptr);
  for (int i = 0; i < kMenuForms; ++i) registerMenuForm(i, nullptr);
  for (int i = 0; i < SF_COUNT; ++i) registerSetupForm(SetupForm(i), nullptr);
  menuHooks() = MenuHooks();
  startupHooks() = StartupHooks();
  mainPageHooks() = MainPageHooks();
  setModelSaver(nullptr);
}
