// A device description whose one page holds `items` items (integer items over 300 parameters),
// for the hardware 4660 and protocol 1: the load of a page that large is linear in its items.
#pragma once

#include <string>

inline std::string benchBigPageDescription(int items) {
  const std::string head = "\"HW\": [4660], \"Protocol\": 1";
  std::string s = "[\n{\"Type\": \"Params\", " + head + ", \"Name\": \"Bench\", \"Data\": [\n";
  for (int i = 0; i < 300; ++i)
    s += std::string(i ? ",\n" : "") + "{\"paramId\": " + std::to_string(i + 1) + ", \"addr\": " +
         std::to_string(1000 - 2 * i) + ", \"size\": 2, \"spec\": \"RW\"}";
  s += "]},\n{\"Type\": \"Lists\", " + head + ", \"Data\": []},\n{\"Type\": \"Hidden\", " + head +
       ", \"Data\": []},\n{\"Type\": \"Commands\", " + head + ", \"Data\": []},\n{\"Type\": \"Page\", " + head +
       ", \"pageId\": 1, \"Name\": \"Page\", \"Data\": [";
  s.reserve(s.size() + size_t(items) * 110);
  for (int k = 0; k < items; ++k)
    s += std::string(k ? ",\n" : "") + "{\"itemType\": \"int\", \"text\": \"Value " + std::to_string(k) +
         "\", \"paramId\": " + std::to_string(k % 300 + 1) + ", \"min\": -100, \"max\": 100}";
  return s + "]}\n]\n";
}

#include <benchmark/benchmark.h>
#include "../benchgoal.h"
#include "../benchsize.h"
#include <time.h>

#include <algorithm>
#include <vector>

// The CPU time of the calling thread in seconds: on a machine shared with other work the wall
// clock counts the waits for a core as well.
inline double benchThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// The items of the large page: `full`, or a small page when KORVAN_BENCH_QUICK is set (the
// test run's single pass, whose figures mean nothing).
inline int benchBigPageItems(int full) { return benchSize(full, 800); }

// Each iteration loads a page of an eighth of `items` and then the whole page with `load`
// (CPU seconds of one load, negative when it failed); the whole load is the iteration's time and
// "ratio_to_linear" the whole load's time over eight times the small one's, the median of the
// iterations' (on a busy machine one pair of loads can meet a core shared with other work).
template <typename Load>
void runBigPageLoads(benchmark::State& state, int items, Load load) {
  std::vector<double> smalls, larges, ratios;
  for (auto _ : state) {
    const double small = load(items / 8);
    const double large = load(items);
    if (small < 0 || large < 0) {
      state.SkipWithError("the description did not load");
      break;
    }
    state.SetIterationTime(large);
    smalls.push_back(small);
    larges.push_back(large);
    if (small > 0) ratios.push_back(large / (8 * small));
  }
  const auto median = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
  };
  const double small = median(smalls), large = median(larges), ratio = median(ratios);
  state.counters["items"] = items;
  state.counters["small_ms"] = small * 1e3;
  state.counters["ratio_to_linear"] = ratio;
  if (large > 0) {
    const std::string page = "device page of " + std::to_string(items) + " items";
    benchgoal::print(benchgoal::ofProgram(page + " loaded within 1 s"), benchgoal::seconds(large, "CPU"),
                     "budget 1 s CPU", large, 1);
    benchgoal::print(benchgoal::ofProgram(page + " loaded in linear time, at most 1.25 times 8 loads of an eighth"),
                     benchgoal::seconds(large, "CPU"),
                     "8 x " + benchgoal::seconds(small, "CPU") + ", " + std::to_string(items / 8) + " items",
                     ratio, 1.25);
  }
}
