// The menus open the sensor and logging set-up by its menu code.
#include "telemetry/formsensorsetup.h"
#include "menus/menutable.h"

REGISTER_MENU_FORM(MENU_SENSORS, &FormSensorSetup::instance);
