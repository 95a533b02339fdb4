/* The table library with its element reads and writes reported to the host as work (a
   table.move, insert or remove over a huge range is a C loop the instruction budget never sees)
   and its lengths in range. */
#define KORVAN_TABLE_WORK 8 /* an element read or written through the API, in work units */
#define lua_geti(L, idx, n) (KORVAN_LUA_WORK((L), KORVAN_TABLE_WORK), (lua_geti)((L), (idx), (n)))
#define lua_seti(L, idx, n) (KORVAN_LUA_WORK((L), KORVAN_TABLE_WORK), (lua_seti)((L), (idx), (n)))
/* The stack room unpack asks for (the stack grows to it, and shrinks again at a collection):
   as much work a slot as an element read. */
#include "lua.h"
static int luaGlueTableStack(lua_State *L, int n) {
  KORVAN_LUA_WORK(L, (size_t)(n > 0 ? n : 0) * KORVAN_TABLE_WORK);
  return (lua_checkstack)(L, n);
}
#define lua_checkstack(L, n) luaGlueTableStack((L), (n))
/* A length (an app's __len may answer any integer) is kept below the largest integer, so that
   the library's length + 1 stays an integer. */
#include "lauxlib.h"
static lua_Integer luaGlueTableLength(lua_State *L, int idx) {
  lua_Integer n = (luaL_len)(L, idx);
  if (n >= LUA_MAXINTEGER) luaL_error(L, "table length out of range");
  return n;
}
#define luaL_len(L, idx) luaGlueTableLength((L), (idx))
#include "ltablib.c"
