#include "lua/lua.h"
#include "runtime/vector.h"

int Lua::loadApps(const Vector<LuaAppCfg>& apps, bool) {
  // Without an interpreter no application can be started; an empty list loads at once.
  return apps.count == 0 ? 0 : 1;
}
