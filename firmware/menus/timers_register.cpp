// The menus open the timer list by its menu code.
#include "menus/formtimers.h"
#include "menus/menutable.h"

REGISTER_MENU_FORM(MENU_TIMERS, &FormTimers::instance);
