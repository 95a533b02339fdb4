// The applications menu opens the device file explorer by its menu code.
#include "devices/formexplorer.h"
#include "menus/menutable.h"

REGISTER_MENU_FORM(MENU_FILE_BROWSER, &FormExplorer::instance);
