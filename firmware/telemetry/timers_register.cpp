// The menus open the timer list by its menu code.
#include "telemetry/formtimers.h"
#include "menus/menutable.h"

REGISTER_MENU_FORM(MENU_TIMERS, &FormTimers::instance);
