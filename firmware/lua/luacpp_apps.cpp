// `system` functions that act for the calling app: its persistent data.
#include <string.h>

#include "lauxlib.h"
#include "lua.h"
#include "lua/lua.h"
#include "lua/luasystem.h"

namespace {

constexpr size_t kPersistentKeyBytes = 63;
constexpr int kPersistentArrayMax = 32;

// The app whose code runs; raises "App not running!" without one.
Lua::AppData& appsCurrent(lua_State* L) {
  Lua::AppData* app = Lua::getCurrentApp();
  if (!app) luaL_error(L, "%s", "App not running!");
  return *app;
}

bool appsValidText(const char* text, size_t length) {
  if (length > kPersistentKeyBytes) return false;
  for (size_t i = 0; i < length; ++i)
    if (static_cast<unsigned char>(text[i]) < 32) return false;
  return true;
}

[[noreturn]] void appsTypeError(lua_State* L) {
  luaL_error(L, "%s", "Integer, string, array or SwitchItem expected!");
  for (;;) {
  }
}

// A number that a saved model can hold: an integer (an error for a non-integral number).
void appsCheckIntegral(lua_State* L, int index) {
  if (!lua_isinteger(L, index)) {
    lua_Number n = lua_tonumber(L, index);
    lua_Integer i = 0;
    if (!lua_numbertointeger(n, &i) || lua_Number(i) != n) appsTypeError(L);
  }
}

// True when the table at index is an array of at most 32 integers and valid texts with the
// keys 1, 2, 3, ... in traversal order.
bool appsValidArray(lua_State* L, int index) {
  lua_Integer expected = 1;
  lua_pushnil(L);
  while (lua_next(L, index)) {
    const lua_Integer key = luaL_checkinteger(L, -2);
    bool ok = key == expected && expected <= kPersistentArrayMax;
    if (ok && lua_type(L, -1) == LUA_TNUMBER) {
      appsCheckIntegral(L, -1);
    } else if (ok && lua_type(L, -1) == LUA_TSTRING) {
      size_t length = 0;
      const char* text = lua_tolstring(L, -1, &length);
      ok = appsValidText(text, length);
    } else {
      ok = false;
    }
    lua_pop(L, 1);
    if (!ok) {
      lua_pop(L, 1);
      return false;
    }
    ++expected;
  }
  return true;
}

int appsPersistentSave(lua_State* L) {
  Lua::AppData& app = appsCurrent(L);
  size_t keyLength = 0;
  const char* key = luaL_checklstring(L, 1, &keyLength);
  lua_settop(L, 2);
  const int type = lua_type(L, 2);
  switch (type) {
    case LUA_TNIL: break;
    case LUA_TNUMBER: appsCheckIntegral(L, 2); break;
    case LUA_TSTRING: break;
    case LUA_TTABLE: break;
    case LUA_TUSERDATA:
      if (luaL_testudata(L, 2, "SwitchItem")) break;
      appsTypeError(L);
    default: appsTypeError(L);
  }
  if (!appsValidText(key, keyLength)) return 0;
  if (type == LUA_TSTRING) {
    size_t length = 0;
    const char* text = lua_tolstring(L, 2, &length);
    if (!appsValidText(text, length)) return 0;
  }
  if (type == LUA_TTABLE && !appsValidArray(L, 2)) return 0;
  if (app.persistent == Lua::kNoRef) {
    lua_newtable(L);
    lua_pushvalue(L, -1);
    app.persistent = luaL_ref(L, LUA_REGISTRYINDEX);
  } else {
    lua_rawgeti(L, LUA_REGISTRYINDEX, app.persistent);
  }
  lua_pushvalue(L, 2);
  lua_setfield(L, -2, key);
  lua_pushboolean(L, 1);
  return 1;
}

int appsPersistentLoad(lua_State* L) {
  Lua::AppData& app = appsCurrent(L);
  size_t keyLength = 0;
  const char* key = luaL_checklstring(L, 1, &keyLength);
  const bool hasDefault = lua_gettop(L) >= 2;
  if (app.persistent != Lua::kNoRef && appsValidText(key, keyLength)) {
    lua_rawgeti(L, LUA_REGISTRYINDEX, app.persistent);
    if (lua_istable(L, -1) && lua_getfield(L, -1, key) != LUA_TNIL) return 1;
  }
  if (!hasDefault) return 0;
  lua_pushvalue(L, 2);
  return 1;
}

const luaL_Reg appFunctions[] = {
    {"pLoad", appsPersistentLoad},
    {"pSave", appsPersistentSave},
    {nullptr, nullptr},
};

}  // namespace

const luaL_Reg* luaSystemAppFunctions() { return appFunctions; }
