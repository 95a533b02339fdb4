/*
 * Ties menu codes to the instance functions of their forms; the data analyzer is also registered
 * as a later form, through a lambda that ignores its integer argument and creates a new form per
 * call.
 */
#include "telemetry/timerstelemetry.h"

#include "system-screens/formaccelerometer.h"
#include "telemetry/formdataanalyzer.h"
#include "telemetry/formdisplayedtimers.h"
#include "telemetry/formsensorsetup.h"
#include "telemetry/formtimers.h"
#include "menus/menucodes.h"
#include "system-screens/laterforms.h"

void registerTimersTelemetry() {
  registerMenuForm(MC_TIMERS, FormTimers::instance);
  registerMenuForm(MC_DISPLAYED, FormDisplayedTimers::instance);
  registerMenuForm(MC_DATA_ANALYZER, FormDataAnalyzer::instance);
  registerMenuForm(MC_SENSORS, FormSensorSetup::instance);
  registerMenuForm(MC_ACCELEROMETER, FormAccelerometer::instance);
  registerLaterForm(LF_DATA_ANALYZER, [](int) -> Form* { return new FormDataAnalyzer(); });
}
