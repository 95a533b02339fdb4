/*
 * Ties three menu codes to the instance functions of their forms, so that a menu can open each
 * form by code.
 */
#include "audio/controlsetup.h"

#include "audio/formmicrophone.h"
#include "audio/formsoundofcontrol.h"
#include "audio/formtelemetrycontrol.h"
#include "menus/menucodes.h"

void registerControlForms() {
  registerMenuForm(MC_SOUND_OF_CONTROLS, FormSoundOfControl::instance);
  registerMenuForm(MC_TELEMETRY_CONTROLS, FormTelemetryControl::instance);
  registerMenuForm(MC_MICROPHONE, FormMicrophone::instance);
}
