/* The table library with its element reads and writes reported to the host as work: a
   table.move, insert or remove over a huge range is a C loop the instruction budget never sees. */
#define lua_geti(L, idx, n) (KORVAN_LUA_WORK((L), 1), (lua_geti)((L), (idx), (n)))
#define lua_seti(L, idx, n) (KORVAN_LUA_WORK((L), 1), (lua_seti)((L), (idx), (n)))
#include "ltablib.c"
