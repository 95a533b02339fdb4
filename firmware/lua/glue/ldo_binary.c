/* The interpreter's chunk loader with binary chunks refused on every road (the host's app
   loader, load, loadfile, dofile, require): Lua does not check them, and a patched one writes
   through pointers of its choosing. Only the host's own embedded modules are read as binary
   (luaGlueLoadTrusted). The source is the one with the calls charged (cmake/Lua.cmake). */
#include "lundump.h"

LClosure *luaGlueUndump(lua_State *L, ZIO *Z, const char *name, const char *mode);
#define luaU_undump(L, Z, name) luaGlueUndump((L), (Z), (name), p->mode)
#include "ldo_counted.c"
