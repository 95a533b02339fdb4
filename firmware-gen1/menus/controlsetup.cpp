/*
 * Ties three menu codes to the factory functions of their forms, passing the functions themselves
 * rather than finished form objects.
 */
#include "menus/controlsetup.h"

#include "menus/formmicrophone.h"
#include "menus/formsoundofcontrol.h"
#include "menus/formtelemetrycontrol.h"
#include "menus/menucodes.h"

void registerControlForms() {
  registerMenuForm(MC_SOUND_OF_CONTROLS, FormSoundOfControl::instance);
  registerMenuForm(MC_TELEMETRY_CONTROLS, FormTelemetryControl::instance);
  registerMenuForm(MC_MICROPHONE, FormMicrophone::instance);
}
