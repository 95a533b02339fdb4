// The menus open the alarm list by its menu code.
#include "audio/formalarms.h"
#include "menus/menutable.h"

REGISTER_MENU_FORM(MENU_ALARMS, &FormAlarms::instance);
