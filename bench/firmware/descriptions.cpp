// A large device description loaded whole: 300 parameters, lists, hidden rules, commands and
// 20 pages of items, the last page asked for, against a budget of 100 ms a load. And a
// description with one page of 60,000 items beside the same load of an eighth of them
// ("ratio_to_linear" is 1 when the load is linear in the items; the goal is at most 1 s).
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "benchbigpage.h"
#include "benchdescription.h"
#include "devices/devicesettings.h"

namespace {

void writeDescription(const std::string& text) {
  if (FILE* f = fopen("Devices/Bench.jsn", "wb")) {
    fwrite(text.data(), 1, text.size(), f);
    fclose(f);
  }
}

Device benchDevice() {
  Device device;
  device.id = 0x12345678;
  strcpy(device.name, "Bench");
  device.hw = 4660;
  device.protocol = 1;
  return device;
}

void BM_LoadLargeDescription(benchmark::State& state) {
  char card[] = "/tmp/korvan-bench-XXXXXX";
  if (!mkdtemp(card) || chdir(card) != 0) {
    state.SkipWithError("no temporary card");
    return;
  }
  mkdir("Devices", 0755);
  writeDescription(benchDescription());
  Device device = benchDevice();
  DeviceSettings d;
  for (auto _ : state) {
    const int result = d.loadAllSettings(device, 20, nullptr, true);
    if (result != 0 || d.paramCount() != 300 || d.guiParamCount() != 15) {
      state.SkipWithError("the description did not load");
      break;
    }
    benchmark::DoNotOptimize(d.getParamById(150));
  }
  state.counters["share_of_100ms"] =
      benchmark::Counter(double(state.iterations()) * 0.100, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  unlink("Devices/Bench.jsn");
  rmdir("Devices");
  if (chdir("/tmp") == 0) rmdir(card);
}
BENCHMARK(BM_LoadLargeDescription)->Unit(benchmark::kMillisecond);

void BM_LoadBigPage(benchmark::State& state) {
  char card[] = "/tmp/korvan-bench-XXXXXX";
  if (!mkdtemp(card) || chdir(card) != 0) {
    state.SkipWithError("no temporary card");
    return;
  }
  mkdir("Devices", 0755);
  runBigPageLoads(state, benchBigPageItems(60000), [](int items) {
    writeDescription(benchBigPageDescription(items));
    Device device = benchDevice();
    DeviceSettings d;
    const double start = benchThreadSeconds();
    const int result = d.loadAllSettings(device, 1, nullptr, true);
    const double s = benchThreadSeconds() - start;
    return result == 0 && d.guiParamCount() == items ? s : -1.0;
  });
  unlink("Devices/Bench.jsn");
  rmdir("Devices");
  if (chdir("/tmp") == 0) rmdir(card);
}
BENCHMARK(BM_LoadBigPage)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
