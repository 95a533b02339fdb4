/* LuaSocket's select with the descriptor an object's getfd gives kept within -1..2^31 - 1 (a
   larger one is then refused as over the set's size): converting a number outside it is
   undefined. Its timeout is kept in range where every timeout is (timeout_bounded.c). */
#include "lauxlib.h"

#undef lua_tonumber
#define lua_tonumber(L, idx) luaGlueInRange(lua_tonumberx((L), (idx), NULL), -1, 2147483647.0)
#include "select.c"
