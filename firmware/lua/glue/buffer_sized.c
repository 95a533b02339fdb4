/* LuaSocket's buffer with the counts and positions an app gives kept where converting them to
   the integer types it uses is defined: a count within 0..2^31 (a negative one stays negative,
   to be refused), a position within -2^31..2^31. */
#include "lauxlib.h"

static lua_Number buffer_count(lua_State *L, int arg) {
  lua_Number n = lua_tonumber(L, arg);
  if (!(n >= 0)) return -0.5f;  /* truncates to 0, and is still refused as negative */
  return n > 2147483647.0f ? 2147483647.0f : n;
}

static lua_Number buffer_position(lua_State *L, int arg, lua_Number def) {
  lua_Number n = luaL_optnumber(L, arg, def);
  if (n != n) return 0;
  if (n < -2147483647.0f) return -2147483647.0f;
  return n > 2147483647.0f ? 2147483647.0f : n;
}

#undef lua_tonumber
#define lua_tonumber(L, arg) buffer_count((L), (arg))
#define luaL_optnumber(L, arg, def) buffer_position((L), (arg), (def))
#include "buffer.c"
