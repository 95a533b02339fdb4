/*
 * Binds the fine-tuning menu codes to the static instance functions of their forms, which are
 * passed uncalled. Code and class names do not always match: MC_FREE_MIXES goes to FormMixer and
 * MC_CURVES to FormFuncCurveDisplay, so look up a form by its code here. A new form needs its
 * header above and one line in registerFineTuning.
 */
#include "tuning/finetuning.h"

#include "tuning/formairbrake.h"
#include "tuning/formdigitaltrim.h"
#include "tuning/formdrexpo.h"
#include "tuning/formfunccurve.h"
#include "tuning/formmixer.h"
#include "tuning/formsequencer.h"
#include "tuning/formthrottlelimit.h"
#include "tuning/formwingmix.h"
#include "tuning/formflightmode.h"
#include "tuning/formflighttrim.h"
#include "tuning/formgyro.h"
#include "tuning/formlogicswitches.h"
#include "menus/menucodes.h"

void registerFineTuning() {
  registerMenuForm(MC_DR_EXPO, FormDrExpo::instance);
  registerMenuForm(MC_DIGITAL_TRIM, FormDigitalTrim::instance);
  registerMenuForm(MC_FREE_MIXES, FormMixer::instance);
  registerMenuForm(MC_CURVES, FormFuncCurveDisplay::instance);
  registerMenuForm(MC_VTAIL, FormVTail::instance);
  registerMenuForm(MC_DELTA, FormDelta::instance);
  registerMenuForm(MC_AILEVATOR, FormAilevator::instance);
  registerMenuForm(MC_DIFFERENTIAL, FormDifferential::instance);
  registerMenuForm(MC_FLIGHT_MODES, FormFlightMode::instance);
  registerMenuForm(MC_FLIGHT_TRIM, FormFlightTrim::instance);
  registerMenuForm(MC_LOGICAL, FormLogicSwitches::instance);
  registerMenuForm(MC_GYRO, FormGyro2::instance);
  registerMenuForm(MC_GOVERNOR, FormGovernor::instance);
  registerMenuForm(MC_SNAP_ROLL, FormSnapRoll::instance);
  registerMenuForm(MC_THROTTLE_LIMIT, FormThrottleLimit::instance);
  // The aileron, elevator and tuning forms of the air brake have no code here; FormAirbrake opens
  // them itself.
  registerMenuForm(MC_BUTTERFLY, FormAirbrake::instance);
  registerMenuForm(MC_SEQUENCER, FormSequencer::instance);
}
