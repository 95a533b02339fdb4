// The library set of every state: the standard libraries (io replaced by the firmware's,
// os without what reaches past the card), the firmware's tables and the modules that
// require() finds in package.preload.
#include <locale.h>
#include <string.h>

#include "lauxlib.h"
#include "lua.h"
#include "lualib.h"
#include "glue/luaglue.h"
#include "lua/luahost.h"
#include "lua/luaio.h"
#include "lua/luajson.h"
#include "lua/luasystem.h"

int luaopen_socket_core(lua_State* L);
int luaopen_mime_core(lua_State* L);

struct LuaEmbeddedChunk {
  const char* name;
  const unsigned char* data;
  size_t size;
};
extern const LuaEmbeddedChunk luaEmbeddedChunks[];

namespace {

// Loader of an embedded module: upvalue 1 is its index in luaEmbeddedChunks.
int libsOpenEmbedded(lua_State* L) {
  const LuaEmbeddedChunk& chunk = luaEmbeddedChunks[lua_tointeger(L, lua_upvalueindex(1))];
  if (luaGlueLoadTrusted(L, chunk.data, chunk.size, chunk.name) != LUA_OK)
    return lua_error(L);
  lua_pushstring(L, chunk.name);
  lua_call(L, 1, 1);
  return 1;
}

int libsOpenMobdebug(lua_State* L) {
  return luaL_error(L,
                    "module 'mobdebug' is not available: the remote debugger is not part of "
                    "this build (it is in no package source we can install)");
}

// What the process shares with the apps, and what they get of it: the locale (os.setlocale
// only answers), the environment (no getenv, nothing sets it), the working folder (nothing
// changes it), signal handling (LuaSocket's opening leaves SIGPIPE alone, glue/usocket_bounded.c),
// the standard streams (print goes through the host, io has no handle of them), the random
// seed (math.random has a generator of its own, glue/luaglue_interp.h) and timers (none; waits
// are bounded by the budget). An app changes none of them.
//
// os.setlocale only answers: the locale is the process's, and a change of it would change how
// every app and the firmware write and read numbers. The current name for a query or for the
// locale in use, nothing (nil) for any other.
int libsSetLocale(lua_State* L) {
  static const int categories[] = {LC_ALL, LC_COLLATE, LC_CTYPE, LC_MONETARY, LC_NUMERIC, LC_TIME};
  static const char* const names[] = {"all", "collate", "ctype", "monetary", "numeric", "time", nullptr};
  const char* wanted = luaL_optstring(L, 1, nullptr);
  const char* current = setlocale(categories[luaL_checkoption(L, 2, "all", names)], nullptr);
  if (current && (!wanted || strcmp(wanted, current) == 0))
    lua_pushstring(L, current);
  else
    lua_pushnil(L);
  return 1;
}

// os without running programs, leaving the process, temporary host files, the host's
// environment or a change of the locale; its remove and rename stay inside the card.
void libsRestrictOs(lua_State* L) {
  lua_getglobal(L, "os");
  for (const char* name : {"execute", "exit", "tmpname", "getenv"}) {
    lua_pushnil(L);
    lua_setfield(L, -2, name);
  }
  lua_pushcfunction(L, libsSetLocale);
  lua_setfield(L, -2, "setlocale");
  lua_pushcfunction(L, luaIoRemove);
  lua_setfield(L, -2, "remove");
  lua_pushcfunction(L, luaIoRename);
  lua_setfield(L, -2, "rename");
  lua_pop(L, 1);
}

// debug.getlocal for an app's own code only: the slots of a C function's frame (a library's
// buffer box, which would then reach its finalizer with any userdata) and the unnamed
// temporaries of a Lua frame (stale slots that such a frame left there) read as no local.
// Named locals, varargs and a function's parameter names are as in Lua.
int libsGetLocal(lua_State* L) {
  int arg = 0;
  lua_State* L1 = L;
  if (lua_isthread(L, 1)) {
    arg = 1;
    L1 = lua_tothread(L, 1);
  }
  const int n = int(luaL_checkinteger(L, arg + 2));
  if (lua_isfunction(L, arg + 1)) {
    lua_pushvalue(L, arg + 1);
    lua_pushstring(L, lua_getlocal(L, nullptr, n));
    return 1;
  }
  const int level = int(luaL_checkinteger(L, arg + 1));
  lua_Debug ar;
  if (!lua_getstack(L1, level, &ar)) return luaL_argerror(L, arg + 1, "level out of range");
  if (!lua_checkstack(L1, 1) || !lua_checkstack(L, 2)) return luaL_error(L, "stack overflow");
  if (!lua_getinfo(L1, "S", &ar) || strcmp(ar.what, "C") == 0) {
    lua_pushnil(L);
    return 1;
  }
  const char* name = lua_getlocal(L1, &ar, n);
  if (!name || strcmp(name, "(*temporary)") == 0) {
    if (name) lua_pop(L1, 1);
    lua_pushnil(L);
    return 1;
  }
  lua_xmove(L1, L, 1);
  lua_pushstring(L, name);
  lua_rotate(L, -2, 1);
  return 2;
}

// No debug function that changes hooks (the instruction budget is one), waits for the host's
// console, hands out the registry (the host's references and the typed userdata's
// metatables), gives a userdata another type's metatable (the firmware's checks of its
// userdata would then read past its end), changes the upvalues of a C function or writes a
// frame's slots (a C function's among them). getlocal reads an app's own frames only.
void libsRestrictDebug(lua_State* L) {
  lua_getglobal(L, "debug");
  for (const char* name :
       {"sethook", "debug", "getregistry", "setmetatable", "setupvalue", "setuservalue", "setlocal"}) {
    lua_pushnil(L);
    lua_setfield(L, -2, name);
  }
  lua_pushcfunction(L, libsGetLocal);
  lua_setfield(L, -2, "getlocal");
  // debug.getmetatable keeps a metatable's "__metatable" as getmetatable does.
  lua_getglobal(L, "getmetatable");
  lua_setfield(L, -2, "getmetatable");
  lua_pop(L, 1);
}

// The host's own userdata: an app never gets their metatables (getmetatable gives false), so
// no finalizer is in its reach. Their finalizers and methods stand a second call all the same:
// the collector may hand an object a resurrected one holds back to app code.
const char* const kHostTypes[] = {"FILE*", "ImageData", "Renderer", "LuaDir", "GpsPoint", "GpsData", "SwitchItem"};
// LuaSocket's objects; their setfd would aim a socket at any descriptor of the process (the
// firmware's own files among them).
const char* const kSocketTypes[] = {"tcp{master}", "tcp{client}", "tcp{server}", "udp{connected}",
                                    "udp{unconnected}"};

void libsHideMetatable(lua_State* L, const char* type) {
  if (luaL_getmetatable(L, type) == LUA_TTABLE) {
    lua_pushboolean(L, 0);
    lua_setfield(L, -2, "__metatable");
  }
  lua_pop(L, 1);
}

int libsOpenSocketCore(lua_State* L) {
  const int n = luaopen_socket_core(L);
  const int top = lua_gettop(L);
  for (const char* type : kSocketTypes) {
    libsHideMetatable(L, type);
    if (luaL_getmetatable(L, type) == LUA_TTABLE && lua_getfield(L, -1, "__index") == LUA_TTABLE) {
      lua_pushnil(L);
      lua_setfield(L, -2, "setfd");
    }
    lua_settop(L, top);
  }
  return n;
}

// Native modules are not offered: only Lua files of the card are searched.
void libsRestrictPackage(lua_State* L) {
  lua_getglobal(L, "package");
  lua_pushstring(L, "");
  lua_setfield(L, -2, "cpath");
  lua_pushnil(L);
  lua_setfield(L, -2, "loadlib");
  lua_getfield(L, -1, "searchers");
  lua_pushnil(L);
  lua_rawseti(L, -2, 4);
  lua_pushnil(L);
  lua_rawseti(L, -2, 3);
  lua_pop(L, 2);
}

}  // namespace

void luaOpenLibrarySet(lua_State* L) {
  static const luaL_Reg libraries[] = {
      {"_G", luaopen_base},           {"package", luaopen_package}, {"table", luaopen_table},
      {"io", luaopen_io},             {"string", luaopen_string},   {"utf8", luaopen_utf8},
      {"debug", luaopen_debug},       {"coroutine", luaopen_coroutine},
      {"os", luaopen_os},             {"math", luaopen_math},       {nullptr, nullptr}};
  for (const luaL_Reg* lib = libraries; lib->func; ++lib) {
    luaL_requiref(L, lib->name, lib->func, 1);
    lua_pop(L, 1);
  }
  for (const luaL_Reg* lib = luaFirmwareTables; lib->func; ++lib) {
    luaL_requiref(L, lib->name, lib->func, 1);
    lua_pop(L, 1);
  }
  lua_pushcfunction(L, luaopen_dir);
  lua_call(L, 0, 0);
  libsRestrictOs(L);
  libsRestrictDebug(L);
  libsRestrictPackage(L);
  for (const char* type : kHostTypes) libsHideMetatable(L, type);

  luaL_getsubtable(L, LUA_REGISTRYINDEX, LUA_PRELOAD_TABLE);
  lua_pushcfunction(L, libsOpenSocketCore);
  lua_setfield(L, -2, "socket.core");
  lua_pushcfunction(L, luaopen_mime_core);
  lua_setfield(L, -2, "mime.core");
  for (int i = 0; luaEmbeddedChunks[i].name; ++i) {
    lua_pushinteger(L, i);
    lua_pushcclosure(L, libsOpenEmbedded, 1);
    lua_setfield(L, -2, luaEmbeddedChunks[i].name);
  }
  lua_pushcfunction(L, libsOpenMobdebug);
  lua_setfield(L, -2, "mobdebug");
  lua_pop(L, 1);
}
