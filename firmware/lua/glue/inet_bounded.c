/* LuaSocket's address functions with name lookups bounded by the running app's budget. */
#include "luaglue_lookups.h"
#include "inet.c"
