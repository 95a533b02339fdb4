// A large device description loaded whole: 300 parameters, lists, hidden rules, commands and
// 20 pages of items, the last page asked for, against a budget of 100 ms a load.
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "benchdescription.h"
#include "devices/devicesettings.h"

namespace {

void BM_LoadLargeDescription(benchmark::State& state) {
  char card[] = "/tmp/korvan-bench-XXXXXX";
  if (!mkdtemp(card) || chdir(card) != 0) {
    state.SkipWithError("no temporary card");
    return;
  }
  mkdir("Devices", 0755);
  const std::string text = benchDescription();
  if (FILE* f = fopen("Devices/Bench.jsn", "wb")) {
    fwrite(text.data(), 1, text.size(), f);
    fclose(f);
  }
  Device device;
  device.id = 0x12345678;
  strcpy(device.name, "Bench");
  device.hw = 4660;
  device.protocol = 1;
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

}  // namespace

BENCHMARK_MAIN();
