// The menus open the sensor and logging set-up by its menu code.
#include "menus/formsensorsetup.h"
#include "menus/menutable.h"

REGISTER_MENU_FORM(MENU_SENSORS, &FormSensorSetup::instance);
