// The dir iterator over a folder of the card, and the gpio table (no pins on this
// transmitter: its functions check their arguments and do nothing else).
#include "lauxlib.h"
#include "lua.h"
#include "glue/luaglue.h"
#include "lua/luahost.h"
#include "runtime/files.h"

namespace {

// Both the metatable and every check of the iterator's userdata go by this one string.
constexpr const char* kDirMeta = "LuaDir";
constexpr int kDirNameLimit = 250;

struct LuaDir {
  DIR* handle;
};

// An open folder as the state's record holds it.
void dirRelease(void* handle) {
  DIR* d = static_cast<DIR*>(handle);
  closeDir(&d);
}

// Runs at the end of a listing and again from __gc, so a null handle has to be accepted. The field
// is cleared here because closeDir in dirRelease sees only a local copy of the pointer.
void dirClose(LuaDir* d) {
  if (!d->handle) return;
  luaGlueReleaseOwned(d->handle, dirRelease);
  d->handle = nullptr;
}

int dirGc(lua_State* L) {
  dirClose(static_cast<LuaDir*>(luaL_checkudata(L, 1, kDirMeta)));
  return 0;
}

// One step of a Lua for loop: name, kind and size, or no value to end the loop. The upvalues are
// the path and the userdata that dirOpen left on the stack.
int dirIter(lua_State* L) {
  const char* path = lua_tostring(L, lua_upvalueindex(1));
  LuaDir* d = static_cast<LuaDir*>(lua_touserdata(L, lua_upvalueindex(2)));
  if (!d || !d->handle) return 0;
  FileFolder entry;
  if (readDir(path, &d->handle, &entry, kDirNameLimit) != 0) {
    // Releases the folder as soon as reading ends or fails, without waiting for the collector;
    // later calls stop at the handle check.
    dirClose(d);
    return 0;
  }
  lua_pushstring(L, entry.name.data ? entry.name.data : "");
  lua_pushstring(L, (entry.attributes & kAttrDirectory) ? "folder" : "file");
  lua_pushinteger(L, lua_Integer(int32_t(entry.size)));
  return 3;
}

int dirOpen(lua_State* L) {
  if (lua_gettop(L) != 1) return luaL_error(L, "%s", "Arguments do not match");
  const char* path = luaL_checkstring(L, 1);
  if (!path[0]) path = ".";
  luaGlueRefuseClosing(L);
  lua_pushstring(L, path);
  LuaDir* d = static_cast<LuaDir*>(lua_newuserdata(L, sizeof(LuaDir)));
  // Must be null before the metatable is set: from then on __gc can run on this userdata, even if
  // openDir fails.
  d->handle = nullptr;
  luaL_setmetatable(L, kDirMeta);
  if (openDir(path, &d->handle) != 0) return 0;
  luaGlueOwn(L, d->handle, dirRelease);
  lua_pushcclosure(L, dirIter, 2);
  return 1;
}

int gpioMode(lua_State* L) {
  luaL_checkinteger(L, 1);
  luaL_checkstring(L, 2);
  luaL_optstring(L, 3, "");
  return 0;
}

int gpioRead(lua_State* L) {
  luaL_checkinteger(L, 1);
  lua_pushinteger(L, 0);
  return 1;
}

int gpioWrite(lua_State* L) {
  luaL_checkinteger(L, 1);
  luaL_checkinteger(L, 2);
  return 0;
}

}  // namespace

int luaopen_dir(lua_State* L) {
  luaL_newmetatable(L, kDirMeta);
  lua_pushcfunction(L, dirGc);
  lua_setfield(L, -2, "__gc");
  lua_pop(L, 1);
  lua_pushcfunction(L, dirOpen);
  lua_setglobal(L, "dir");
  return 0;
}

int luaopen_gpio(lua_State* L) {
  static const luaL_Reg gpiolib[] = {
      {"mode", gpioMode}, {"read", gpioRead}, {"write", gpioWrite}, {nullptr, nullptr}};
  luaL_newlib(L, gpiolib);
  return 1;
}
