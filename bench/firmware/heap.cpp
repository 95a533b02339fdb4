// TLSF pool against glibc malloc/free on the same mix of sizes and the same order of
// allocation and release. Prints the ratio of their times after the runs.
#include "runtime/sdram.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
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

// Keeps the time per iteration of every run beside the usual console output.
class RatioReporter : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      if (!r.error_occurred && r.run_type == Run::RT_Iteration) times[r.benchmark_name()] = r.GetAdjustedRealTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  const auto tlsf = reporter.times.find("BM_TlsfAllocFree");
  const auto glibc = reporter.times.find("BM_GlibcMallocFree");
  if (tlsf != reporter.times.end() && glibc != reporter.times.end() && glibc->second > 0) {
    std::printf("TLSF / glibc time for the same allocate+free mix: %.2f (below 1: TLSF is faster)\n",
                tlsf->second / glibc->second);
  }
  return 0;
}
