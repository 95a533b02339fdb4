#include "runtime/random.h"

#include "runtime/fwmath.h"

// The first generation's pseudo-random generator (the games draw from it): a linear
// congruential step on the seed that seedrnd stores, giving bits 16..30.
int rnd() {
  rndSeed = rndSeed * 214013u + 2531011u;
  return int((rndSeed >> 16) & 0x7FFF);
}
