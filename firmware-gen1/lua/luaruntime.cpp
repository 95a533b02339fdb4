// This generation's Lua runtime: the one Lua state, created at start-up and whenever the
// applications are loaded again, and closed around the screens that stop them. The telemetry
// log and the status bar follow its existence. No application runs in it: this generation
// keeps the model's application settings as read.
#include "lua/lua.h"

#include "runtime/sdram.h"
#include "runtime/vector.h"

// The interpreter is compiled as C++.
#include "lua.h"

lua_State* Lua::L = nullptr;
uint8_t Lua::luaAppsInitialized = 0;

namespace {

constexpr int kLowOnMemory = 1;

// The state's memory comes from the SDRAM pool.
void* gen1LuaAlloc(void*, void* block, size_t, size_t size) {
  if (size == 0) {
    sdram_free(block);
    return nullptr;
  }
  return sdram_realloc(block, size);
}

}  // namespace

bool Lua::isActive() { return L != nullptr; }

void Lua::init() {
  close();
  L = lua_newstate(gen1LuaAlloc, nullptr);
}

void Lua::close() {
  if (!L) return;
  lua_close(L);
  L = nullptr;
  luaAppsInitialized = 0;
}

int Lua::loadApps(Vector<LuaAppCfg>&, bool) {
  init();
  return isActive() ? 0 : kLowOnMemory;
}

int Lua::runStep(AppFunctions function, int) {
  if (!L) return 3;
  if (function == INIT) luaAppsInitialized = 1;
  return 0;
}

void Lua::writeRunningApps(Json&, const Vector<LuaAppCfg>&) {}
