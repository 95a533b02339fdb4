// The menus open the device screens by their menu codes; the device command input field opens
// the command overview with its command.
#include "devices/formdeviceedit.h"
#include "devices/formdevices.h"
#include "devices/formexplorer.h"
#include "devices/forminputdevicebox.h"
#include "devices/formravlet.h"
#include "menus/menutable.h"
#include "tuning/formwizard.h"
#include "ui/inputbox.h"

REGISTER_MENU_FORM(MENU_FILE_BROWSER, &FormExplorer::instance);
REGISTER_MENU_FORM(MENU_RAVLET, &FormRavlet::instance);

namespace {
struct DeviceCommandFormHook {
  DeviceCommandFormHook() { InputDevicebox::deviceFormFactory = &FormInputDevicebox::forCommand; }
} deviceCommandFormHook;
}  // namespace

// ---- Device list and configuration pages ----
// The main menu's F5, the menus and the helicopter assistant's last step open them.

REGISTER_MENU_FORM(MENU_DEVICE_EXPLORER, &FormDevices::instance);

namespace {
struct DeviceEditHook {
  DeviceEditHook() { FormWizard::deviceEdit = &FormDeviceEdit::create; }
} deviceEditHook;
}  // namespace
