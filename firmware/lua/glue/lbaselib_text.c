/* The base library loading apps' chunks as text (load, loadfile, dofile): binary chunks are
   refused in the chunk loader (ldo_binary.c), and a mode that allows text loads text only.
   collectgarbage charges its work to the budget and keeps the collector's settings sane
   (luaGlueGc), as rawequal its strings' bytes. */
#include "lua.h"
int luaGlueGc(lua_State *L, int what, int data);
/* rawequal reads two strings of one length to their end: work the budget sees. */
static int rawequal_counted(lua_State *L, int a, int b) {
  size_t la, lb;
  if (lua_type(L, a) == LUA_TSTRING && lua_type(L, b) == LUA_TSTRING) {
    lua_tolstring(L, a, &la);
    lua_tolstring(L, b, &lb);
    if (la == lb) KORVAN_LUA_WORK(L, la);
  }
  return (lua_rawequal)(L, a, b);
}
#define lua_rawequal(L, a, b) rawequal_counted((L), (a), (b))
#define lua_gc(L, what, data) luaGlueGc((L), (what), (data))
#define lua_load(L, reader, data, name, mode) (lua_load)((L), (reader), (data), (name), luaGlueTextOnly(mode))
#define luaL_loadbufferx(L, buffer, size, name, mode) \
  (luaL_loadbufferx)((L), (buffer), (size), (name), luaGlueTextOnly(mode))
#define luaL_loadfilex(L, file, mode) (luaL_loadfilex)((L), (file), luaGlueTextOnly(mode))
#include "lbaselib.c"
