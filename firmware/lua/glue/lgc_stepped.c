/* The collector (lgc.c with the edits of cmake/Lua.cmake), and the host's full collection run
   in steps under an allowance of work (luaGlueCollect, luaglue.h). */
#include "lgc_counted.c"

/* The stages of a full collection, as luaC_fullgc runs them: 1 ends the cycle under way (one
   still marking is turned into its sweep first), 2 starts a new one, 3 runs it to its end
   (its finalizers included). */
int luaGlueCollect(lua_State *L, size_t allowance, int *stage) {
  global_State *g = G(L);
  size_t work = 0;
  if (*stage == 0) {
    if (keepinvariant(g)) entersweep(L);  /* sweep everything to turn it back to white */
    *stage = 1;
  }
  while (work < allowance) {
    if (*stage == 1 && g->gcstate == GCSpause) *stage = 2;
    else if (*stage == 2 && g->gcstate != GCSpause) *stage = 3;
    else if (*stage == 3 && g->gcstate == GCSpause) {
      *stage = 0;
      setpause(g);
      return 1;
    }
    else work += singlestep(L) + 1;
  }
  return 0;
}
