/* LuaSocket's MIME core with the line lengths and states an app gives kept where converting them
   to int and size_t is defined: at most 2^31 - 128, and a negative one (or no number at all) as
   -0.5, which converts to 0 and acts as any negative length or state does. */
#include "lauxlib.h"

static lua_Number mime_ranged(lua_Number n) {
  if (!(n >= 0)) return -0.5f;
  return n > 2147483520.0f ? 2147483520.0f : n;
}

#define luaL_checknumber(L, arg) mime_ranged((luaL_checknumber)((L), (arg)))
#define luaL_optnumber(L, arg, def) mime_ranged((luaL_optnumber)((L), (arg), (def)))
#include "mime.c"
