/*
 * Names the unfilled hook on standard error, then aborts the program.
 */
#include "runtime/hookreport.h"

#include <stdio.h>
#include <stdlib.h>

void unfilledHookCalled(const char* name) {
  fprintf(stderr, "hook %s is called but was never installed\n", name);
  fflush(stderr);
  abort();
}
