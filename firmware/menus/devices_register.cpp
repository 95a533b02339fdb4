// The menus open the device screens by their menu codes; the device command input field opens
// the command overview with its command.
#include "devices/formdeviceedit.h"
#include "devices/formdevices.h"
#include "devices/formexplorer.h"
#include "devices/forminputdevicebox.h"
#include "devices/formravlet.h"
#include "lua/formluaapp.h"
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

// The model's servo value slots.
#include "devices/formiqstelemetry.h"

REGISTER_MENU_FORM(MENU_SERVO_TELEMETRY, &FormIQSTelemetryModel::instance);

// ---- Device list and configuration pages ----
// The main menu's F5, the menus and the helicopter assistant's last step open them.

REGISTER_MENU_FORM(MENU_DEVICE_EXPLORER, &FormDevices::instance);

namespace {
// A device's own app opens its first form with the device's id.
Form* deviceAppForm(uint32_t appId, uint8_t formNumber, const char* title, uint32_t deviceId) {
  const String text(title);
  return new FormLuaApp(appId, formNumber, &text, deviceId);
}

struct DeviceEditHook {
  DeviceEditHook() {
    FormWizard::deviceEdit = &FormDeviceEdit::create;
    FormDevices::appFormFactory = &deviceAppForm;
  }
} deviceEditHook;
}  // namespace
