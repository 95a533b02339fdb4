/*
 * Registers how to create the system menu's forms, under menu codes for the menus and under LF ids
 * for code that opens a form by id. A caller then needs only the code, not the form's class. Menu
 * factories take a void pointer and later-form factories an int, so small lambdas adapt the
 * constructors where no instance function is used.
 */
#include "system-screens/systemsetup.h"

#include "menus/formadvancedmenu.h"
#include "ui/formimagedata.h"
#include "system-screens/formstartup.h"
#include "menus/menucodes.h"
#include "system-screens/trainerforms.h"
#include "system-screens/formconfig.h"
#include "system-screens/forminfo.h"
#include "system-screens/forminputs.h"
#include "system-screens/formmainscreen.h"
#include "system-screens/formpassword.h"
#include "devices/formravlet.h"
#include "system-screens/formrcswitch.h"
#include "system-screens/formswitches.h"
#include "system-screens/laterforms.h"

void registerSystemSetup() {
  registerMenuForm(MC_CONFIGURATION, FormConfig::instance);
  registerMenuForm(MC_INFO, FormInfo::instance);
  // The configuration form is registered under both kinds of key. This lambda ignores its argument
  // and makes a new form at each call.
  registerLaterForm(LF_CONFIG, [](int) -> Form* { return new FormConfig(); });
  registerLaterForm(LF_STARTUP, [](int) -> Form* { return new FormStartup(); });
  registerMenuForm(MC_INPUTS, FormInputs::instance);
  registerMenuForm(MC_INPUTS2, [](void*) -> Form* { return new FormInputs2(); });
  registerMenuForm(MC_STICKS, FormSwitches::instance);
  registerLaterForm(LF_INPUTS, [](int) -> Form* { return new FormInputs(); });
  registerMenuForm(MC_RC_SWITCH, FormPowerSwitchSetting::instance);
  registerMenuForm(MC_MAIN_SCREEN, FormMainScreenSettings::instance);
  registerMenuForm(MC_ADVANCED, FormAdvancedMenu::instance);
  registerMenuForm(MC_RAVLET, FormRavlet::instance);
  registerMenuForm(MC_SLIDESHOW, FormImageData::instance);
  registerTrainerForms();
  // The main menu passes 1: after an unlock, Yes saves everything.
  registerLaterForm(LF_PASSWORD, [](int argument) -> Form* { return new FormPassword(argument != 0); });
}
