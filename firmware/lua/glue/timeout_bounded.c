/* LuaSocket's sleep bounded by the running app's budget: it sleeps at most as long as the app
   may still wait (luaglue.cpp). */
#include <time.h>
#include <sys/time.h>

int luaGlueNanosleep(const struct timespec *wanted, struct timespec *left);
#define nanosleep(wanted, left) luaGlueNanosleep((wanted), (left))
#include "timeout.c"
