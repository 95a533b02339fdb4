/* The garbage collector with the count hook left on while a finalizer (__gc) runs: the
   interpreter turns hooks off there, so a finalizer that never ends would hold the firmware
   thread. The one protected call of the collector is the finalizer's (luaGlueFinalizerCall). */
#define luaD_pcall luaGlueFinalizerCall
#include "lgc.c"
