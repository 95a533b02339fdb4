/* LuaSocket's select with the descriptor an object's getfd gives kept within -1..2^31 - 1 (a
   larger one is then refused as over the set's size) and its timeout as timeout_bounded.c keeps
   one: converting a number outside them is undefined. */
#include "lauxlib.h"

#undef lua_tonumber
#define lua_tonumber(L, idx) luaGlueInRange(lua_tonumberx((L), (idx), NULL), -1, 2147483647.0)
#define luaL_optnumber(L, arg, def) luaGlueInRange((luaL_optnumber)((L), (arg), (def)), -1, 1e6)
#include "select.c"
