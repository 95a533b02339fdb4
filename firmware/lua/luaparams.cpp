// App parameters between the model's saved lists and the apps' persistent Lua tables.
#include <string.h>

#include "lauxlib.h"
#include "lua.h"
#include "lua/lua.h"
#include "lua/luahost.h"
#include "model/switchitem.h"
#include "runtime/json.h"
#include "runtime/vector.h"

namespace {

// The integer value of a number; 0 when it has no exact integer value.
int32_t paramIntegerOf(lua_State* L, int index) {
  int isInteger = 0;
  const lua_Integer v = lua_tointegerx(L, index, &isInteger);
  return isInteger ? int32_t(v) : 0;
}

// A new node for the value at index (numbers, strings, switch userdata, arrays); null for
// other values or when the pool is full.
Lua::DynamicParam* paramNodeOf(lua_State* L, int index, uint32_t appId, const char* name) {
  switch (lua_type(L, index)) {
    case LUA_TNUMBER: return Lua::DynamicParam::fromInt(appId, name, paramIntegerOf(L, index));
    case LUA_TSTRING: return Lua::DynamicParam::fromString(appId, name, lua_tostring(L, index));
    case LUA_TUSERDATA: {
      void* bytes = luaL_testudata(L, index, "SwitchItem");
      if (!bytes) return nullptr;
      Lua::DynamicParam* node = Lua::DynamicParam::fromSwitch(appId, name, nullptr);
      if (node) memcpy(const_cast<uint8_t*>(node->value.switchBytes), bytes, Lua::DynamicParam::kSwitchBytes);
      return node;
    }
    case LUA_TTABLE: {
      Lua::DynamicParam* head = nullptr;
      Lua::DynamicParam** tail = &head;
      const int table = lua_absindex(L, index);
      lua_pushnil(L);
      while (lua_next(L, table)) {
        Lua::DynamicParam* element = nullptr;
        if (lua_type(L, -1) == LUA_TNUMBER)
          element = Lua::DynamicParam::fromInt(appId, nullptr, paramIntegerOf(L, -1));
        else if (lua_type(L, -1) == LUA_TSTRING)
          element = Lua::DynamicParam::fromString(appId, lua_tostring(L, -1));
        else {
          lua_pop(L, 1);
          continue;
        }
        lua_pop(L, 1);
        if (!element) {
          lua_pop(L, 1);  // the key: the pool is full, the walk stops
          break;
        }
        *tail = element;
        tail = &element->next;
      }
      return Lua::DynamicParam::fromArray(appId, name, head);
    }
    default: return nullptr;
  }
}

}  // namespace

int32_t Lua::dynamicToLuaTable(const DynamicParam* first) {
  if (!L) return 0;
  int32_t ref = kNoRef;
  luaRecoveryPoint([&] {
    lua_newtable(L);
    for (const DynamicParam* p = first; p; p = p->next) {
      if (!p->name) continue;
      switch (p->type) {
        case DynamicParam::INT: lua_pushinteger(L, p->value.integer); break;
        case DynamicParam::STRING: lua_pushstring(L, p->value.text); break;
        case DynamicParam::SWITCH: {
          void* bytes = lua_newuserdata(L, DynamicParam::kSwitchBytes);
          memcpy(bytes, p->value.switchBytes, DynamicParam::kSwitchBytes);
          luaL_setmetatable(L, "SwitchItem");
          break;
        }
        case DynamicParam::ARRAY: {
          lua_newtable(L);
          lua_Integer i = 0;
          for (const DynamicParam* e = p->value.elements; e; e = e->next) {
            ++i;
            if (e->type == DynamicParam::INT)
              lua_pushinteger(L, e->value.integer);
            else if (e->type == DynamicParam::STRING)
              lua_pushstring(L, e->value.text);
            else
              continue;
            lua_rawseti(L, -2, i);
          }
          break;
        }
        default: continue;
      }
      lua_setfield(L, -2, p->name);
    }
    ref = luaL_ref(L, LUA_REGISTRYINDEX);
  });
  return ref;
}

// An app that failed or was stopped keeps its table, and with it the values it held.
Lua::DynamicParam* Lua::appDataToDynamic(AppData& app) {
  if (!L || app.persistent == kNoRef) return nullptr;
  DynamicParam* head = nullptr;
  const bool completed = luaRecoveryPoint([&] {
    DynamicParam** tail = &head;
    const int top = lua_gettop(L);
    lua_rawgeti(L, LUA_REGISTRYINDEX, app.persistent);
    if (lua_istable(L, -1)) {
      lua_pushnil(L);
      while (lua_next(L, -2)) {
        if (lua_type(L, -2) == LUA_TSTRING) {
          DynamicParam* node = paramNodeOf(L, -1, app.appId, lua_tostring(L, -2));
          if (node) {
            *tail = node;
            tail = &node->next;
          }
        }
        lua_pop(L, 1);
      }
    }
    lua_settop(L, top);
  });
  if (!completed) {
    DynamicParam::destroyList(head);
    return nullptr;
  }
  return head;
}

namespace {

// The app's own values (its persistent table) belong in the model file; an app without one
// (not on this card, failed to load) keeps what was read for it.
bool paramsFromApp(const Lua::AppData* app) { return app && app->persistent != Lua::kNoRef; }

const LuaAppCfg* listedApp(const Vector<LuaAppCfg>& apps, uint32_t appId) {
  for (unsigned i = 0; i < apps.count; ++i)
    if (apps.data[i].appId == appId) return &apps.data[i];
  return nullptr;
}

}  // namespace

void Lua::backupAppParams(Vector<LuaAppCfg>& apps) {
  if (!L) return;
  for (unsigned i = 0; i < apps.count; ++i) {
    AppData* app = getAppById(apps.data[i].appId);
    if (!paramsFromApp(app)) continue;
    apps.data[i].clearParams();
    apps.data[i].params = appDataToDynamic(*app);
  }
}

// ---- The running apps' values in the model file ----

void Lua::saveAppData(Json& json, AppData& app) {
  DynamicParam* list = appDataToDynamic(app);
  luaWriteParamTriples(json, list);
  DynamicParam::destroyList(list);
}

void Lua::writeRunningApps(Json& json, const Vector<LuaAppCfg>& apps) {
  if (!(luaScriptData.flags & VF_SORTED)) luaScriptData.sort();
  for (unsigned i = 0; i < luaScriptData.count; ++i) {
    AppData& app = luaScriptData.data[i];
    if (!paramsFromApp(&app)) {
      const LuaAppCfg* listed = listedApp(apps, app.appId);
      luaWriteParamsObject(json, app.appId, listed ? listed->params : nullptr);
      continue;
    }
    DynamicParam* list = appDataToDynamic(app);
    luaWriteParamsObject(json, app.appId, list);
    DynamicParam::destroyList(list);
  }
}
