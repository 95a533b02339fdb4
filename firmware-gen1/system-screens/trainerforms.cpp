/*
 * Registers the trainer form and the helicopter wizard twice each, once for the menus and once for
 * opening by LF id.
 */
#include "system-screens/trainerforms.h"

#include "menus/formheliwizard.h"
#include "menus/menucodes.h"
#include "system-screens/formtrainer.h"
#include "system-screens/laterforms.h"

void registerTrainerForms() {
  registerMenuForm(MC_TRAINER, FormTrainer::instance);
  registerLaterForm(LF_TRAINER, [](int) -> Form* { return new FormTrainer(); });
  registerMenuForm(MC_HELI_TUNING, FormWizard::instance);
  registerLaterForm(LF_HELI_WIZARD, [](int) -> Form* { return new FormWizard(); });
}
