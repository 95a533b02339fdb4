// Firmware screens that system.openExternal can open: the names of the screens this firmware
// registers as external forms.
#include <string.h>

#include "lua/luahost.h"
#include "ui/formregistry.h"

namespace {

const struct {
  const char* name;
  ExternalForm form;
} externalScreens[] = {
    {":selectModel", EXT_SELECT_MODEL}, {":newModel", EXT_NEW_MODEL},
    {":rxOutput", EXT_RECEIVER_OUTPUT}, {":trainer", EXT_TRAINER},
    {":trim", EXT_TRIM},                {":usb", EXT_USB},
    {":dataAnalyzer", EXT_DATA_ANALYZER}, {":heliWizard", EXT_WIZARD},
};

}  // namespace

void luaOpenScreen(const char* name) {
  for (const auto& screen : externalScreens) {
    if (strcmp(screen.name, name) == 0) {
      openExternalForm(screen.form, true);
      return;
    }
  }
}
