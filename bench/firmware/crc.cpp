// CRC-16 throughput over frames of a bus (64 bytes), a file block (4 KiB) and a large file.
#include "runtime/fwmath.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

void BM_Crc16(benchmark::State& state) {
  std::vector<char> data(size_t(state.range(0)));
  unsigned x = 1;
  for (char& c : data) {
    x = x * 1103515245u + 12345u;
    c = char(x >> 16);
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(getCrc16Init(data.data(), unsigned(data.size()), 0));
  }
  state.SetBytesProcessed(state.iterations() * int64_t(data.size()));
}
BENCHMARK(BM_Crc16)->Arg(64)->Arg(4096)->Arg(1 << 20);

}  // namespace

BENCHMARK_MAIN();
