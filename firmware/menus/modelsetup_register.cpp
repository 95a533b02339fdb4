/*
 * Connects the set-up forms to the ways they are opened: by index through modelSetupFactory, as
 * the external form EXT_NEW_MODEL, and by menu code through the registrations at the end. The
 * table and the menu registrations use the same instance functions, while the external
 * registration constructs a new form on each call.
 */
#include "menus/modelsetup_register.h"

#include "menus/1_formmodeltype.h"
#include "menus/2_formbasicproperties.h"
#include "menus/3_formfunctionassignment.h"
#include "menus/4_formservoassignment.h"
#include "menus/5_formservoparams.h"
#include "menus/6_formadvancedproperties.h"
#include "menus/formimagesettings.h"
#include "menus/formswashmix.h"
#include "menus/menutable.h"
#include "ui/formregistry.h"

ModelSetupFactory modelSetupFactory(ModelSetupForm which) {
  // The entries stand in the order of ModelSetupForm, so a value added to the enum needs its
  // factory at the same place; too few entries would leave null pointers at the end.
  static const ModelSetupFactory factories[SETUP_FORM_COUNT] = {
      &FormModelType::instance,         &FormBasicProperties::instance,
      &FormFunctionAssignment::instance, &FormServoAssignment::instance,
      &FormServoParams::instance,       &FormSwashMix::instance,
      &FormImageSettings::instance,     &FormAdvancedProperties::instance,
  };
  return which >= 0 && which < SETUP_FORM_COUNT ? factories[which] : nullptr;
}

void registerModelSetupForms() {
  registerExternalForm(EXT_NEW_MODEL, [](Model*, bool) -> Form* { return new FormModelType(); });
}

// The menus open the set-up forms by their menu codes.
REGISTER_MENU_FORM(MENU_NEW_MODEL, &FormModelType::instance);
REGISTER_MENU_FORM(MENU_BASIC_PROPERTIES, &FormBasicProperties::instance);
REGISTER_MENU_FORM(MENU_FUNCTIONS, &FormFunctionAssignment::instance);
REGISTER_MENU_FORM(MENU_SERVO_ASSIGNMENT, &FormServoAssignment::instance);
REGISTER_MENU_FORM(MENU_SERVO_SETUP, &FormServoParams::instance);
REGISTER_MENU_FORM(MENU_SWASH_MIX, &FormSwashMix::instance);
REGISTER_MENU_FORM(MENU_IMAGE_SETTINGS, &FormImageSettings::instance);
REGISTER_MENU_FORM(MENU_OTHER_OPTIONS, &FormAdvancedProperties::instance);
