// The menus open the device screens by their menu codes; the device command input field opens
// the command overview with its command.
#include "devices/formexplorer.h"
#include "devices/forminputdevicebox.h"
#include "devices/formravlet.h"
#include "menus/menutable.h"
#include "ui/inputbox.h"

REGISTER_MENU_FORM(MENU_FILE_BROWSER, &FormExplorer::instance);
REGISTER_MENU_FORM(MENU_RAVLET, &FormRavlet::instance);

namespace {
struct DeviceCommandFormHook {
  DeviceCommandFormHook() { InputDevicebox::deviceFormFactory = &FormInputDevicebox::forCommand; }
} deviceCommandFormHook;
}  // namespace

// The model's servo value slots.
#include "devices/formiqstelemetry.h"

REGISTER_MENU_FORM(MENU_SERVO_TELEMETRY, &FormIQSTelemetryModel::instance);
