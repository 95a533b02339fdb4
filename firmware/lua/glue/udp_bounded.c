/* LuaSocket's UDP objects with name lookups bounded by the running app's budget, and the size a
   receive asks for kept to what a datagram can hold: the original converts any number to
   size_t (undefined for a negative or huge one) and takes that much of the process's heap. */
#include "luaglue_lookups.h"
#include "lauxlib.h"

static lua_Number udp_datagram_size(lua_State *L, int arg, lua_Number def) {
  lua_Number n = luaL_optnumber(L, arg, def);
  if (!(n >= 0)) return 0;
  return n > 65535 ? 65535 : n;
}

#define luaL_optnumber(L, arg, def) udp_datagram_size((L), (arg), (def))
/* A socket object is not made while the state closes. */
#define lua_newuserdata(L, size) (luaGlueRefuseClosing(L), (lua_newuserdata)((L), (size)))
#include "udp.c"
