// A large device description loaded whole: 300 parameters, lists, hidden rules, commands and
// 20 pages of items, the last page asked for, against a budget of 100 ms a load.
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "devices/devicesettings.h"

namespace {

std::string benchDescription() {
  const std::string head = "\"HW\": [4660], \"Protocol\": 1";
  std::string s = "[\n{\"Type\": \"Lang\", \"Data\": [\"en\"]},\n{\"Type\": \"Params\", " + head +
                  ", \"Name\": \"Bench\", \"Data\": [\n";
  for (int i = 0; i < 300; ++i)
    s += std::string(i ? ",\n" : "") + "{\"paramId\": " + std::to_string(i + 1) + ", \"addr\": " +
         std::to_string(1000 - 2 * i) + ", \"size\": 2, \"spec\": \"RW\"}";
  s += "]},\n{\"Type\": \"Lists\", " + head + ", \"Data\": [";
  for (int i = 0; i < 20; ++i)
    s += std::string(i ? "," : "") + "{\"id\": " + std::to_string(i) +
         ", \"keys\": [\"Off\", \"On\", \"Auto\", \"Slow\"], \"values\": [0, 1, 2, 3]}";
  s += "]},\n{\"Type\": \"Hidden\", " + head + ", \"Data\": [";
  for (int i = 0; i < 20; ++i)
    s += std::string(i ? "," : "") + "{\"paramId\": " + std::to_string(i + 1) +
         ", \"valuesNot\": [0], \"paramGroup\": [" + std::to_string(i + 1) + "]}";
  s += "]},\n{\"Type\": \"Commands\", " + head + ", \"Data\": [";
  for (int i = 0; i < 10; ++i)
    s += std::string(i ? "," : "") + "{\"addr\": " + std::to_string(2000 + i) + ", \"id\": " +
         std::to_string(i) + ", \"size\": 2, \"text\": \"Command\"}";
  s += "]}";
  for (int page = 1; page <= 20; ++page) {
    s += ",\n{\"Type\": \"Page\", " + head + ", \"pageId\": " + std::to_string(page) +
         ", \"Name\": \"Page\", \"Data\": [";
    for (int k = 0; k < 15; ++k) {
      const int param = (page - 1) * 15 + k + 1;
      s += std::string(k ? ",\n" : "") + "{\"itemType\": \"int\", \"text\": \"Value " + std::to_string(k) +
           "\", \"paramId\": " + std::to_string(param) + ", \"min\": -100, \"max\": 100, \"paramGroup\": " +
           std::to_string(k + 1) + ", \"show-if\": \"p(" + std::to_string(param) + ") >= 0\"}";
    }
    s += "]}";
  }
  return s + "\n]\n";
}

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
