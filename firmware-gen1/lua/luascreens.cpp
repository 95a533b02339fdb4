// Firmware screens that system.openExternal can open in this generation: ":radio" (the FM
// tuner) first, then the names both generations know, each mapped onto the form that this
// firmware registers for it.
#include <string.h>

#include "lua/luahost.h"
#include "system-screens/laterforms.h"

namespace {

const struct {
  const char* name;
  LaterForm form;
} externalScreens[] = {
    {":radio", LF_FM_RADIO},          {":selectModel", LF_SELECT_MODEL},
    {":newModel", LF_MODEL_TYPE},     {":config", LF_CONFIG},
    {":inputs", LF_INPUTS},           {":trainer", LF_TRAINER},
    {":trim", LF_TRIM},               {":dataAnalyzer", LF_DATA_ANALYZER},
    {":devExplorer", LF_DEVICE_LIST}, {":heliWizard", LF_HELI_WIZARD},
};

}  // namespace

void luaOpenScreen(const char* name) {
  for (const auto& screen : externalScreens) {
    if (strcmp(screen.name, name) == 0) {
      openLaterForm(screen.form, true);
      return;
    }
  }
}
