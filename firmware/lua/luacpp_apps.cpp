// `system` functions that act for the calling app: its forms, telemetry windows, app
// controls, log variables and persistent data.
#include <string.h>

#include "lauxlib.h"
#include "lua.h"
#include "lua/lua.h"
#include "lua/luahost.h"
#include "lua/luasystem.h"
#include "model/model.h"
#include "runtime/config.h"

namespace {

// The limit covers keys, string values and the strings inside arrays alike. It counts bytes, not
// characters: 63 pass, 64 do not.
constexpr size_t kPersistentKeyBytes = 63;
constexpr int kPersistentArrayMax = 32;

// The app whose code runs; raises "App not running!" without one.
Lua::AppData& appsCurrent(lua_State* L) {
  Lua::AppData* app = Lua::getCurrentApp();
  // luaL_error does not return, so the dereference below only runs with an app found. The
  // reference points into luaScriptData's own storage.
  if (!app) luaL_error(L, "%s", "App not running!");
  return *app;
}

// Empty text passes, and so do bytes from 128 up, because the cast makes them unsigned. A zero
// byte is refused, so a key that passes is complete as a C string for lua_setfield and
// lua_getfield.
bool appsValidText(const char* text, size_t length) {
  if (length > kPersistentKeyBytes) return false;
  for (size_t i = 0; i < length; ++i)
    if (static_cast<unsigned char>(text[i]) < 32) return false;
  return true;
}

[[noreturn]] void appsTypeError(lua_State* L) {
  luaL_error(L, "%s", "Integer, string, array or SwitchItem expected!");
  // luaL_error is declared as returning int; the loop keeps the noreturn promise for the compiler
  // and is not reached.
  for (;;) {
  }
}

// A number that a saved model can hold: an integer (an error for a non-integral number).
void appsCheckIntegral(lua_State* L, int index) {
  if (!lua_isinteger(L, index)) {
    lua_Number n = lua_tonumber(L, index);
    lua_Integer i = 0;
    // The conversion cuts the fraction and fails outside the integer range, so the comparison back
    // finds what was lost: 3.0 passes, 3.5 becomes 3 and raises the error. The value on the stack
    // is not converted.
    if (!lua_numbertointeger(n, &i) || lua_Number(i) != n) appsTypeError(L);
  }
}

// True when the table at index is an array of at most 32 integers and valid texts with the
// keys 1, 2, 3, ... in traversal order.
bool appsValidArray(lua_State* L, int index) {
  // The index must be absolute, since the key and value pushed during the traversal would shift a
  // negative one. An empty table is valid.
  lua_Integer expected = 1;
  lua_pushnil(L);
  while (lua_next(L, index)) {
    // A key that cannot be read as an integer raises an error here instead of giving false.
    const lua_Integer key = luaL_checkinteger(L, -2);
    // With {10, nil, 30} the traversal gives key 1, then key 3 while 2 is expected, so the table
    // is refused. A 33rd element fails the same way.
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
      // The value is already popped; this removes the key too, leaving the stack as it was found.
      // At a normal end lua_next has popped the key itself.
      lua_pop(L, 1);
      return false;
    }
    ++expected;
  }
  return true;
}

// A value of the wrong type raises an error, while a key or text that breaks the text rules makes
// the call return nothing. Only a completed save returns true.
int appsPersistentSave(lua_State* L) {
  Lua::AppData& app = appsCurrent(L);
  size_t keyLength = 0;
  const char* key = luaL_checklstring(L, 1, &keyLength);
  // A missing value becomes nil and is handled as an explicit nil, which removes the entry.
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
  // The app's table is made at its first save. luaL_ref pops the value it stores, so a second copy
  // is pushed first; both branches then leave the table on top for lua_setfield.
  if (app.persistent == Lua::kNoRef) {
    lua_newtable(L);
    lua_pushvalue(L, -1);
    app.persistent = luaL_ref(L, LUA_REGISTRYINDEX);
  } else {
    lua_rawgeti(L, LUA_REGISTRYINDEX, app.persistent);
  }
  // For an array this pushes a reference to the app's own table, not a copy of its contents.
  lua_pushvalue(L, 2);
  lua_setfield(L, -2, key);
  lua_pushboolean(L, 1);
  return 1;
}

int appsPersistentLoad(lua_State* L) {
  Lua::AppData& app = appsCurrent(L);
  size_t keyLength = 0;
  const char* key = luaL_checklstring(L, 1, &keyLength);
  // Counting the arguments tells an explicit nil default from none: the first returns nil, the
  // second returns no value.
  const bool hasDefault = lua_gettop(L) >= 2;
  if (app.persistent != Lua::kNoRef && appsValidText(key, keyLength)) {
    lua_rawgeti(L, LUA_REGISTRYINDEX, app.persistent);
    // A key that fails the text check or has no entry leads to the default. Whatever is left on
    // the stack by then does no harm, as only the top value is returned.
    if (lua_istable(L, -1) && lua_getfield(L, -1, key) != LUA_TNIL) return 1;
  }
  if (!hasDefault) return 0;
  lua_pushvalue(L, 2);
  return 1;
}

// Argument index must be nil or a function; absent arguments pass when optional.
void appsCheckCallback(lua_State* L, int index, bool optional) {
  const int type = lua_type(L, index);
  if (type == LUA_TFUNCTION || type == LUA_TNIL) return;
  if (type == LUA_TNONE && optional) return;
  luaL_argerror(L, index, "nil or function expected");
}

// A registry reference to the function at index, or none.
int32_t appsRefOf(lua_State* L, int index) {
  // Nil must not reach luaL_ref, which would answer LUA_REFNIL, while the rest of the code tests
  // for kNoRef.
  if (lua_type(L, index) != LUA_TFUNCTION) return Lua::kNoRef;
  lua_pushvalue(L, index);
  return luaL_ref(L, LUA_REGISTRYINDEX);
}

void appsRelease(lua_State* L, int32_t& ref) {
  if (ref != Lua::kNoRef) luaL_unref(L, LUA_REGISTRYINDEX, ref);
  // The registry may hand a freed number out again, so a stale copy could later release another
  // function's reference.
  ref = Lua::kNoRef;
}

int appsRegisterForm(lua_State* L) {
  Lua::AppData& app = appsCurrent(L);
  const lua_Integer index = luaL_checkinteger(L, 1);
  const lua_Integer menu = luaL_checkinteger(L, 2);
  const char* title = luaL_checkstring(L, 3);
  // The index is checked only for menu forms: index 3 with menu 1 returns nothing, but with menu 0
  // it goes on and is returned unchanged.
  if (menu != 0 && index != 1 && index != 2) return 0;
  // All apps share one immediate form, so a request is refused while it is taken.
  if (menu == 0 && (Lua::immediateForm.index != 0 || Lua::immediateAppID != 0)) return 0;
  // The callbacks are checked before the slot is claimed: an error leaves it as it was.
  appsCheckCallback(L, 4, false);
  for (int i = 5; i <= 7; ++i) appsCheckCallback(L, i, true);
  Lua::AppForm* form = nullptr;
  if (menu != 0) {
    form = &app.forms[index - 1];
    // Registering an index again replaces its form; the old callbacks would otherwise stay
    // referenced in the registry.
    for (int32_t& ref : form->callbacks) appsRelease(L, ref);
    form->index = uint8_t(index);
    form->menu = uint8_t(menu);
  } else {
    form = &Lua::immediateForm;
    form->index = 1;
    form->menu = 0;
    Lua::immediateAppID = app.appId;
  }
  luaCopyCut(form->title, sizeof form->title, title);
  // Arguments 4 to 7 become callbacks 0 to 3; nil or absent ones are stored as kNoRef.
  for (int i = 0; i < 4; ++i) form->callbacks[i] = appsRefOf(L, 4 + i);
  lua_pushinteger(L, index);
  return 1;
}

int appsUnregisterForm(lua_State* L) {
  Lua::AppData& app = appsCurrent(L);
  const lua_Integer index = luaL_checkinteger(L, 1);
  if (index != 1 && index != 2) return 0;
  Lua::AppForm& form = app.forms[index - 1];
  // clear() only overwrites the references, so they must be released before it.
  for (int32_t& ref : form.callbacks) appsRelease(L, ref);
  form.clear();
  return 0;
}

int appsRegisterTelemetry(lua_State* L) {
  Lua::AppData& app = appsCurrent(L);
  const lua_Integer index = luaL_checkinteger(L, 1);
  if (index != 1 && index != 2) return 0;
  const char* title = luaL_checkstring(L, 2);
  const lua_Integer size = luaL_checkinteger(L, 3);
  appsCheckCallback(L, 4, false);
  Lua::AppTelemetry& window = app.telemetry[index - 1];
  // Every argument has been checked by now, so a bad one raises its error with the old window
  // still intact.
  appsRelease(L, window.print);
  luaCopyCut(window.label, sizeof window.label, title);
  window.size = uint8_t(size);
  window.index = uint8_t(index);
  window.print = appsRefOf(L, 4);
  lua_pushinteger(L, index);
  return 1;
}

int appsUnregisterTelemetry(lua_State* L) {
  Lua::AppData& app = appsCurrent(L);
  const lua_Integer index = luaL_checkinteger(L, 1);
  if (index != 1 && index != 2) return 0;
  Lua::AppTelemetry& window = app.telemetry[index - 1];
  appsRelease(L, window.print);
  window.clear();
  return 0;
}

// The app control of argument 1 (1..10) of the current model.
LuaControl& appsControlArg(lua_State* L) {
  const lua_Integer index = luaL_checkinteger(L, 1);
  luaL_argcheck(L, index >= 1 && index <= Model::kLuaControls, 1, "Index out of range");
  Model* model = config.getModel();
  if (!model) luaL_error(L, "%s", "No model");
  return model->luaControls[index - 1];
}

bool appsOwnsControl(const LuaControl& c, const Lua::AppData& app, lua_Integer index) {
  // Control indexes start at 1, so a free slot, whose number is 0, belongs to no app.
  return uint32_t(c.appId) == app.appId && c.number == index;
}

int appsRegisterControl(lua_State* L) {
  Lua::AppData& app = appsCurrent(L);
  LuaControl& c = appsControlArg(L);
  const lua_Integer index = lua_tointeger(L, 1);
  const char* label = luaL_checkstring(L, 2);
  const char* unit = luaL_checkstring(L, 3);
  Model* model = config.getModel();
  const bool owned = appsOwnsControl(c, app, index);
  // A slot held by another app is refused; the owner may register again to change the label and
  // unit.
  if (!owned && (c.appId != 0 || c.number != 0)) return 0;
  // The argument checks come before editing starts, so their errors cannot skip finishEditing.
  model->startEditing();
  c.registered |= 0x01;
  if (!owned) {
    c.appId = int32_t(app.appId);
    c.number = uint8_t(index);
  }
  c.label.assign(label);
  luaCopyCut(c.unit, sizeof c.unit, unit);
  model->finishEditing(false);
  lua_pushinteger(L, index);
  return 1;
}

int appsUnregisterControl(lua_State* L) {
  Lua::AppData& app = appsCurrent(L);
  LuaControl& c = appsControlArg(L);
  if (!appsOwnsControl(c, app, lua_tointeger(L, 1))) return 0;
  Model* model = config.getModel();
  model->startEditing();
  // Only bit 0 is dropped; the other bits are carried over the reset, so 0x05 becomes 0x04.
  const uint8_t otherFlags = uint8_t(c.registered & ~0x01);
  c.reset();
  c.registered = otherFlags;
  model->finishEditing(false);
  return 0;
}

int appsSetControl(lua_State* L) {
  Lua::AppData& app = appsCurrent(L);
  LuaControl& c = appsControlArg(L);
  const lua_Number value = luaL_checknumber(L, 2);
  const lua_Integer time = luaL_checkinteger(L, 3);
  const lua_Integer mode = luaL_optinteger(L, 4, 0);
  // Owning the slot is not enough: bit 0, set by appsRegisterControl, must be present too.
  if (!appsOwnsControl(c, app, lua_tointeger(L, 1)) || !(c.registered & 0x01)) return 0;
  c.setValue(float(value), int(time), uint8_t(mode));
  lua_pushboolean(L, 1);
  return 1;
}

int appsRegisterLogVariable(lua_State* L) {
  Lua::AppData& app = appsCurrent(L);
  const char* name = luaL_checkstring(L, 1);
  const char* unit = luaL_checkstring(L, 2);
  Model* model = config.getModel();
  if (model && model->isTelemetrySaving()) return 0;
  luaL_checktype(L, 3, LUA_TFUNCTION);
  Vector<Lua::AppLogVar>& vars = *Lua::getLoggedData();
  int position = -1;
  // An entry with appId 0 is free and is used again before the list grows. If entry 2 of 3 was
  // released, the next variable gets number 2.
  for (unsigned i = 0; i < vars.count; ++i)
    if (vars.data[i].appId == 0) {
      position = int(i);
      break;
    }
  if (position < 0) {
    if (vars.count >= Lua::kMaxLogVars) return 0;
    Lua::AppLogVar blank = {};
    const unsigned before = vars.count;
    vars.append(blank);
    // An unchanged count means the append failed, and there is no new entry to fill.
    if (vars.count == before) return 0;
    position = int(before);
  }
  Lua::AppLogVar& var = vars.data[position];
  var.appId = app.appId;
  luaCopyCut(var.name, sizeof var.name, name);
  luaCopyCut(var.unit, sizeof var.unit, unit);
  var.callback = appsRefOf(L, 3);
  lua_pushinteger(L, position + 1);
  return 1;
}

int appsUnregisterLogVariable(lua_State* L) {
  Lua::AppData& app = appsCurrent(L);
  const lua_Integer index = luaL_checkinteger(L, 1);
  Vector<Lua::AppLogVar>& vars = *Lua::getLoggedData();
  if (index <= 0 || index > vars.count) return 0;
  Lua::AppLogVar& var = vars.data[index - 1];
  if (var.appId != app.appId) return 0;
  appsRelease(L, var.callback);
  var.name[0] = 0;
  var.unit[0] = 0;
  // The entry is freed in place, not removed, because apps hold positions as variable numbers and
  // later ones must not shift.
  var.appId = 0;
  return 0;
}

const luaL_Reg appFunctions[] = {
    {"registerForm", appsRegisterForm},
    {"unregisterForm", appsUnregisterForm},
    {"registerTelemetry", appsRegisterTelemetry},
    {"unregisterTelemetry", appsUnregisterTelemetry},
    {"registerControl", appsRegisterControl},
    {"unregisterControl", appsUnregisterControl},
    {"setControl", appsSetControl},
    {"registerLogVariable", appsRegisterLogVariable},
    {"unregisterLogVariable", appsUnregisterLogVariable},
    {"pLoad", appsPersistentLoad},
    {"pSave", appsPersistentSave},
    {nullptr, nullptr},
};

}  // namespace

const luaL_Reg* luaSystemAppFunctions() { return appFunctions; }
