/* The base library loading text chunks only (load, loadfile, dofile): the interpreter does
   not check binary chunks, and a patched one writes through wild pointers. A mode that
   excludes text loads nothing. */
#define lua_load(L, reader, data, name, mode) (lua_load)((L), (reader), (data), (name), luaGlueTextOnly(mode))
#define luaL_loadbufferx(L, buffer, size, name, mode) \
  (luaL_loadbufferx)((L), (buffer), (size), (name), luaGlueTextOnly(mode))
#define luaL_loadfilex(L, file, mode) (luaL_loadfilex)((L), (file), luaGlueTextOnly(mode))
#include "lbaselib.c"
