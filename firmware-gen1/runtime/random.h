// The first generation's pseudo-random generator: 0..32767, seeded by seedrnd.
#pragma once

int rnd();
