/* The base library loading apps' chunks as text (load, loadfile, dofile): binary chunks are
   refused in the chunk loader (ldo_binary.c), and a mode that allows text loads text only.
   collectgarbage charges its work to the budget and keeps the collector's settings sane
   (luaGlueGc). */
#include "lua.h"
int luaGlueGc(lua_State *L, int what, int data);
#define lua_gc(L, what, data) luaGlueGc((L), (what), (data))
#define lua_load(L, reader, data, name, mode) (lua_load)((L), (reader), (data), (name), luaGlueTextOnly(mode))
#define luaL_loadbufferx(L, buffer, size, name, mode) \
  (luaL_loadbufferx)((L), (buffer), (size), (name), luaGlueTextOnly(mode))
#define luaL_loadfilex(L, file, mode) (luaL_loadfilex)((L), (file), luaGlueTextOnly(mode))
#include "lbaselib.c"
