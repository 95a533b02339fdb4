// The serial table: one app at a time opens the port, writes bytes and receives them through
// a callback that each step delivers.
#include <limits.h>
#include <string.h>

#include "lauxlib.h"
#include "lua.h"
#include "glue/luaglue.h"
#include "lua/lua.h"
#include "lua/luahost.h"
#include "lua/luaserialport.h"

// Gives Lua scripts one shared serial port that a single app holds at a time. The global `serial`
// object carries the open state and the owner kind, SerialAppID remembers which app opened it, and
// SerialRef is the registry reference of that app's receive function. Apart from init and
// getPorts, the script functions pass serialUsable before they touch the port. serialTimerTick
// polls the port and hands what arrived to the callback, while deinit, a reset and the state's
// release record all close it through serialClose.
uint32_t Lua::SerialAppID = 0;
int32_t Lua::SerialRef = Lua::kNoRef;

namespace {

constexpr int kSerialMaxPorts = 32;

Lua::AppData& serialCaller(lua_State* L) {
  Lua::AppData* app = Lua::getCurrentApp();
  if (!app) luaL_error(L, "%s", "App not running!");
  return *app;
}

// The owner check of every function but init and getPorts, then the port number: false
// (with false, "Locked" pushed) when the calling app may not use the port.
bool serialUsable(lua_State* L) {
  const Lua::AppData& app = serialCaller(L);
  // The port must be held by Lua and by this very app; an ID of 0 names no app and skips the
  // second test. serialClose sets the owner to NONE, so a call after closing is answered with
  // "Locked" as well.
  if (serial.getOwner() != SerialPortWrapper::LUA || (Lua::SerialAppID != 0 && Lua::SerialAppID != app.appId)) {
    lua_pushboolean(L, 0);
    lua_pushstring(L, "Locked");
    return false;
  }
  // Scripts know the port as number 1 only. luaL_argerror raises a Lua error and does not return.
  if (luaL_checkinteger(L, 1) != 1) luaL_argerror(L, 1, "Unknown serial");
  return true;
}

void serialReleaseCallback() {
  Lua::destroyCallback(Lua::SerialRef);
  Lua::SerialRef = Lua::kNoRef;
}

// The port as the state's record holds it: closed with the state at the latest.
void serialRelease(void*);

void serialClose() {
  // Taking the port out of the state's record first keeps the record from closing it a second time
  // later. The callback reference is left alone here: serialDeinit frees it itself, and
  // serialReset just forgets it.
  luaGlueDisown(&serial, serialRelease);
  serial.deinitPort();
  serial.rx.deInit();
  serial.configured = 0;
  serial.owner = SerialPortWrapper::NONE;
  Lua::SerialAppID = 0;
}

void serialRelease(void*) { serialClose(); }

int serialInit(lua_State* L) {
  luaGlueRefuseClosing(L);
  const Lua::AppData& app = serialCaller(L);
  const char* name = luaL_checkstring(L, 1);
  const int baud = int(luaGlueCheckedInteger(L, 2, luaL_checknumber(L, 2), INT_MIN, INT_MAX));
  if (serial.isConfigured()) {
    lua_pushboolean(L, 0);
    lua_pushstring(L, "Already configured");
    return 2;
  }
  if (!serial.init(name, baud, SerialPortWrapper::LUA)) {
    serial.deinitPort();
    lua_pushboolean(L, 0);
    lua_pushstring(L, "Error opening: serial port");
    return 2;
  }
  // The app ID and the release record are set only once the port is open, so a failed init leaves
  // neither behind.
  Lua::SerialAppID = app.appId;
  luaGlueOwn(L, &serial, serialRelease);
  lua_pushinteger(L, 1);
  return 1;
}

int serialDeinit(lua_State* L) {
  if (!serialUsable(L)) return 2;
  serialClose();
  serialReleaseCallback();
  lua_pushboolean(L, 1);
  return 1;
}

int serialOnRead(lua_State* L) {
  if (!serialUsable(L)) return 2;
  // The previous callback is freed before a new one is stored, or its registry entry would leak. A
  // second argument that is no function, nil included, therefore just switches receiving off.
  serialReleaseCallback();
  if (lua_isfunction(L, 2)) {
    // luaL_ref pops the value it stores, so a copy of the argument is pushed for it.
    lua_pushvalue(L, 2);
    Lua::SerialRef = luaL_ref(L, LUA_REGISTRYINDEX);
  }
  lua_pushboolean(L, 1);
  return 1;
}

int serialWrite(lua_State* L) {
  if (!serialUsable(L)) return 2;
  lua_Integer total = 0;
  const int top = lua_gettop(L);
  // Arguments after the port number are sent in order: a number is one byte, a string its raw
  // bytes. write(1, 65, "BC") returns 3, while the string "65" goes out as two characters.
  for (int i = 2; i <= top; ++i) {
    bool ok = true;
    if (lua_type(L, i) == LUA_TNUMBER) {
      const lua_Integer v = luaL_checkinteger(L, i);
      if (v < 0 || v > 255) return luaL_error(L, "invalid number");
      const uint8_t byte = uint8_t(v);
      ok = serial.write(&byte, 1);
      total += ok ? 1 : 0;
    } else {
      size_t n = 0;
      const char* bytes = luaL_checklstring(L, i, &n);
      if (n == 0) continue;  // nothing to send is no failure
      ok = serial.write(reinterpret_cast<const uint8_t*>(bytes), uint32_t(n));
      total += ok ? lua_Integer(n) : 0;
    }
    // The first failed write ends the call. Earlier arguments have been written by then, but their
    // count is not reported.
    if (!ok) {
      lua_pushboolean(L, 0);
      lua_pushstring(L, "Overflow");
      return 2;
    }
  }
  lua_pushinteger(L, total);
  return 1;
}

int serialGetPorts(lua_State* L) {
  static char names[kSerialMaxPorts][SerialPortWrapper::kNameBytes];
  const int count = listSerialPorts(names, kSerialMaxPorts);
  lua_createtable(L, count, 0);
  for (int i = 0; i < count; ++i) {
    lua_pushstring(L, names[i]);
    lua_rawseti(L, -2, i + 1);
  }
  return 1;
}

int serialSetBaudrate(lua_State* L) {
  if (!serialUsable(L)) return 2;
  lua_pushboolean(L, serial.setBaudRate(int(luaL_checkinteger(L, 2))));
  return 1;
}

// Pushes every byte held in the ring as one string (the ring is emptied).
int serialPushReceived(lua_State* L) {
  // Reads chunks of up to 512 bytes until the ring gives 0, so 1200 bytes arrive as 512, 512 and
  // 176 but reach the script as one string.
  luaL_Buffer b;
  luaL_buffinit(L, &b);
  char chunk[512];
  uint32_t n;
  while ((n = serial.rx.read(reinterpret_cast<uint8_t*>(chunk), sizeof chunk)) > 0) luaL_addlstring(&b, chunk, n);
  luaL_pushresult(&b);
  return 1;
}

}  // namespace

void Lua::serialTimerTick() {
  if (!serial.isConfigured()) return;
  const bool received = serial.update();
  // Without a callback the bytes are dropped, so one registered later does not receive old data.
  if (SerialRef == kNoRef) {
    serial.rx.clear();
    return;
  }
  if (received && serial.rx.getFull() > 0) runLuaCb(SerialAppID, SerialRef, nullptr, serialPushReceived);
}

void Lua::serialReset() {
  serialClose();
  // Forgotten without luaL_unref, since luaopen_serial calls this while setting up a state, and a
  // reference is only valid in the registry that issued it.
  SerialRef = kNoRef;
}

int luaopen_serial(lua_State* L) {
  Lua::serialReset();
  static const luaL_Reg seriallib[] = {{"init", serialInit},         {"deinit", serialDeinit},
                                       {"onRead", serialOnRead},     {"write", serialWrite},
                                       {"getPorts", serialGetPorts}, {"setBaudrate", serialSetBaudrate},
                                       {nullptr, nullptr}};
  lua_createtable(L, 0, 6);
  luaL_setfuncs(L, seriallib, 0);
  return 1;
}
