// Stopping and starting the Lua apps around the screens that change the model or the card.
#include "lua/lua.h"
#include "model/model.h"
#include "runtime/config.h"
#include "runtime/locale.h"
#include "ui/form.h"

namespace {
constexpr int kMsgLuaAppsError = 692;
}  // namespace

void Form::disableLuaBackup() {
  if (!Lua::isActive()) return;
  Lua::backupAppParams(config.getModel()->luaApps);
  Lua::close();
}

void Form::enableLuaLoad(int value) {
  if (Lua::isActive()) return;
  if (Lua::loadApps(config.getModel()->luaApps, false) != 0)
    Form::setStatusMessage(&locale.get(LocaleMessages(kMsgLuaAppsError)), Form::kStatusSeconds);
  Lua::runStep(Lua::INIT, value);
}

