// The applications menu opens the device file explorer by its menu code.
#include "devices/formexplorer.h"
#include "menus/menutable.h"

REGISTER_MENU_FORM(MENU_FILE_BROWSER, &FormExplorer::instance);

// The input field of a device command opens the command overview with its command.
#include "devices/forminputdevicebox.h"
#include "ui/inputbox.h"

namespace {
struct DeviceCommandFormHook {
  DeviceCommandFormHook() { InputDevicebox::deviceFormFactory = &FormInputDevicebox::forCommand; }
} deviceCommandFormHook;
}  // namespace
