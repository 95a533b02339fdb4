/*
 * Gives a list screen its status text from the loaded apps, and edits the model's own list of
 * apps. These are separate lists: adding and removing change the model between startEditing and
 * finishEditing, and neither calls reload. A caller that wants the loaded apps to match runs
 * reload after the edit, and positions given to at may then mean other apps.
 */
#include "lua/luaappslist.h"

#include <stdio.h>

#include "model/model.h"
#include "model/vectorops.h"
#include "runtime/vector.h"

namespace luaapps {

Lua::AppData* at(int n) {
  if (n < 0 || n >= int(Lua::luaScriptData.count)) return nullptr;
  return &Lua::luaScriptData.data[n];
}

void statusText(int n, const char* ok, char* out, int size) {
  const Lua::AppData* app = at(n);
  if (!app) {
    if (size > 0) out[0] = 0;
    return;
  }
  const char* state;
  switch (app->status) {
    case Lua::RUNNING: state = ok ? ok : ""; break;
    case Lua::PLACEHOLDER: state = "..."; break;
    case Lua::KILLED: state = "Killed"; break;
    default: state = "Error";
  }
  snprintf(out, size_t(size), "%d%%, %s", int(app->peakCpu), state);
}

void addToModel(Model& model, uint32_t appId) {
  model.startEditing();
  bool listed = false;
  for (unsigned i = 0; i < model.luaApps.count; ++i)
    if (model.luaApps.data[i].appId == appId) listed = true;
  if (!listed) model.luaApps.append(LuaAppCfg(appId));
  model.finishEditing(true);
}

void removeFromModel(Model& model, uint32_t appId) {
  model.startEditing();
  for (unsigned i = 0; i < model.luaApps.count; ++i) {
    if (model.luaApps.data[i].appId != appId) continue;
    removeAt(model.luaApps, int(i));
    break;
  }
  for (LuaControl& control : model.luaControls)
    if (uint32_t(control.appId) == appId) control.reset();
  model.finishEditing(true);
}

int reload(Model& model) {
  const int rc = Lua::loadApps(model.luaApps, true);
  // Runs whatever the load returned; rc still reports the load alone.
  Lua::runStep(Lua::INIT, 0);
  return rc;
}

}  // namespace luaapps
