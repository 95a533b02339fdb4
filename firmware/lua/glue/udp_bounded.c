/* LuaSocket's UDP objects with name lookups bounded by the running app's budget. */
#include "luaglue_lookups.h"
#include "udp.c"
