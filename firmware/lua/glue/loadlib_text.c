/* The package library: require's searcher of Lua files loads text chunks only (see
   lbaselib_text.c). */
#define luaL_loadfilex(L, file, mode) (luaL_loadfilex)((L), (file), luaGlueTextOnly(mode))
#include "loadlib.c"
