// The size of a benchmark's input: `full`, or `quick` when KORVAN_BENCH_QUICK is set (the test
// run's single pass, which only checks that the benchmark builds and runs; its figures mean
// nothing).
#pragma once

#include <cstdlib>

inline int benchSize(int full, int quick) { return std::getenv("KORVAN_BENCH_QUICK") ? quick : full; }
