/* The base library loading apps' chunks as text (load, loadfile, dofile): binary chunks are
   refused in the chunk loader (ldo_binary.c), and a mode that allows text loads text only. */
#define lua_load(L, reader, data, name, mode) (lua_load)((L), (reader), (data), (name), luaGlueTextOnly(mode))
#define luaL_loadbufferx(L, buffer, size, name, mode) \
  (luaL_loadbufferx)((L), (buffer), (size), (name), luaGlueTextOnly(mode))
#define luaL_loadfilex(L, file, mode) (luaL_loadfilex)((L), (file), luaGlueTextOnly(mode))
#include "lbaselib.c"
