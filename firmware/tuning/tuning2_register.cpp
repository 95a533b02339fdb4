// The menus open the logical-switch, aeroplane-mix, airbrake, helicopter, sequencer and
// snap-roll forms by their menu codes.
#include "menus/menutable.h"
#include "tuning/formairbrake.h"
#include "tuning/formdifferential.h"
#include "tuning/formgovernor.h"
#include "tuning/formgyro2.h"
#include "tuning/formlogicswitches.h"
#include "tuning/formsequencer.h"
#include "tuning/formsnaproll.h"
#include "tuning/formthrottlelimit.h"
#include "tuning/formvtail.h"
#include "tuning/formwizard.h"
#include "ui/formregistry.h"

REGISTER_MENU_FORM(MENU_LOGICAL_SWITCHES, &FormLogicSwitches::instance);
REGISTER_MENU_FORM(MENU_AILERON_DIFF, &FormDifferential::instance);
REGISTER_MENU_FORM(MENU_VTAIL, &FormVTail::instance);
REGISTER_MENU_FORM(MENU_AILEVATOR, &FormAilevator::instance);
REGISTER_MENU_FORM(MENU_DELTA, &FormDelta::instance);
REGISTER_MENU_FORM(MENU_BUTTERFLY, &FormAirbrake::instance);
REGISTER_MENU_FORM(MENU_THROTTLE_LIMIT, &FormThrottleLimit::instance);
REGISTER_MENU_FORM(MENU_GYRO, &FormGyro2::instance);
REGISTER_MENU_FORM(MENU_GOVERNOR, &FormGovernor::instance);
REGISTER_MENU_FORM(MENU_SEQUENCER, &FormSequencer::instance);
REGISTER_MENU_FORM(MENU_SNAP_ROLL, &FormSnapRoll::instance);
REGISTER_MENU_FORM(MENU_HELI_TUNING, &FormWizard::instance);
// The main screen opens the tuning assistant once after a new helicopter was activated.
REGISTER_EXTERNAL_FORM(EXT_WIZARD, [](Model*, bool) -> Form* { return new FormWizard(); });
