/* LuaSocket's sleep bounded by the running app's budget: it sleeps at most as long as the app
   may still wait (luaglue.cpp). The seconds an app gives (a sleep, a timeout, select's) are kept
   within what the waits convert to whole seconds and milliseconds of an int: at most 10^6 (a
   negative timeout, no limit, stays -1; not a number is 0). */
#include <time.h>
#include <sys/time.h>

#include "lauxlib.h"

#define TIMEOUT_SECONDS_MAX 1e6

int luaGlueNanosleep(const struct timespec *wanted, struct timespec *left);
#define nanosleep(wanted, left) luaGlueNanosleep((wanted), (left))
#define luaL_checknumber(L, arg) luaGlueInRange((luaL_checknumber)((L), (arg)), 0, TIMEOUT_SECONDS_MAX)
#define luaL_optnumber(L, arg, def) luaGlueInRange((luaL_optnumber)((L), (arg), (def)), -1, TIMEOUT_SECONDS_MAX)
#define timeout_init timeout_init_unranged
#include "timeout.c"
#undef timeout_init

void timeout_init(p_timeout tm, double block, double total) {
  timeout_init_unranged(tm, luaGlueInRange(block, -1, TIMEOUT_SECONDS_MAX),
                        luaGlueInRange(total, -1, TIMEOUT_SECONDS_MAX));
}
