// TLSF pool against glibc malloc/free on the same mix of sizes and the same order of
// allocation and release. Prints the ratio of their times after the runs.
#include "benchreport.h"
#include "runtime/sdram.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kBatch = 256;

struct Workload {
  std::vector<size_t> sizes;
  std::vector<int> freeOrder;
};

// Mostly small records, some buffers of a few KiB and a few large pictures, as the
// firmware's users of the pool ask for them.
const Workload& workload() {
  static const Workload w = [] {
    Workload r;
    unsigned x = 20240601;
    auto next = [&x](unsigned range) {
      x = x * 1664525u + 1013904223u;
      return (x >> 8) % range;
    };
    for (int i = 0; i < kBatch; ++i) {
      const unsigned kind = next(100);
      r.sizes.push_back(kind < 70 ? 16 + next(240) : kind < 95 ? 256 + next(3840) : 4096 + next(61440));
      r.freeOrder.push_back(i);
    }
    for (int i = kBatch - 1; i > 0; --i) std::swap(r.freeOrder[i], r.freeOrder[next(unsigned(i + 1))]);
    return r;
  }();
  return w;
}

template <typename Alloc, typename Free>
void run(benchmark::State& state, Alloc alloc, Free release) {
  const Workload& w = workload();
  void* blocks[kBatch];
  for (auto _ : state) {
    for (int i = 0; i < kBatch; ++i) {
      blocks[i] = alloc(w.sizes[i]);
      static_cast<volatile char*>(blocks[i])[0] = char(i);
    }
    benchmark::ClobberMemory();
    for (int i : w.freeOrder) release(blocks[i]);
  }
  state.SetItemsProcessed(state.iterations() * kBatch);
}

void BM_TlsfAllocFree(benchmark::State& state) {
  if (init_memory_pool(kSdramSize, sdram_heap) < 0) {
    state.SkipWithError("pool set-up failed");
    return;
  }
  run(state, [](size_t n) { return sdram_malloc(n); }, [](void* p) { sdram_free(p); });
}
BENCHMARK(BM_TlsfAllocFree);

void BM_GlibcMallocFree(benchmark::State& state) {
  run(state, [](size_t n) { return malloc(n); }, [](void* p) { free(p); });
}
BENCHMARK(BM_GlibcMallocFree);

}  // namespace

int main(int argc, char** argv) {
  benchreport::TimeReporter reporter;
  if (!benchreport::runAll(argc, argv, reporter)) return 1;
  double ratio = 0;
  if (reporter.ratio("BM_TlsfAllocFree", "BM_GlibcMallocFree", &ratio)) {
    std::printf("TLSF / glibc time for the same allocate+free mix: %.2f (below 1: TLSF is faster)\n",
                ratio);
  }
  return 0;
}
