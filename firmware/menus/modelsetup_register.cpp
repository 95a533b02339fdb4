#include "menus/modelsetup_register.h"

#include "menus/1_formmodeltype.h"
#include "menus/2_formbasicproperties.h"
#include "menus/3_formfunctionassignment.h"
#include "menus/4_formservoassignment.h"
#include "menus/5_formservoparams.h"
#include "menus/6_formadvancedproperties.h"
#include "menus/formimagesettings.h"
#include "menus/formswashmix.h"
#include "ui/formregistry.h"

ModelSetupFactory modelSetupFactory(ModelSetupForm which) {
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
