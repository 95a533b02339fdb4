// One graph window of the log reader: 128 points of one sensor at the start, the middle and
// the end of generated logs of 1 MB and 200 MB (three devices, ten rows a second each). The
// search by file offset and the read-ahead skip keep a window near-constant in file size;
// after the runs each window's share of the 40 ms redraw budget is printed.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "benchreport.h"
#include "telemetry/logreader.h"

namespace {

constexpr double kBudgetSeconds = 0.040;
constexpr uint32_t kRowMs = 100;

struct GeneratedLog {
  std::string path;
  uint32_t lastMs = 0;
};

// Rows of three devices every 100 ms until the file reaches its size.
GeneratedLog generate(const std::string& folder, size_t bytes) {
  GeneratedLog log;
  // Firmware paths stay inside the card: the folder is the working directory.
  log.path = "log" + std::to_string(bytes) + ".log";
  FILE* f = fopen((folder + "/" + log.path).c_str(), "wb");
  if (!f) return log;
  size_t written = size_t(fprintf(f, "# Bench\n000000000;0000200003;0;Vario; \n000000000;0000200003;1;Climb;m/s\n"
                                      "000000000;0000100002;1;U Rx;V\n000000000;0000700000;1;RPM;\n"));
  uint32_t t = 1000;
  for (uint32_t i = 0; written < bytes; ++i, t += kRowMs) {
    written += size_t(fprintf(f, "%09u;0000100002;1;1;2;%u;2;0;0;%u\n", t, 500 + i % 40, i % 100));
    written += size_t(fprintf(f, "%09u;0000200003;1;1;2;%u;2;1;0;%u\n", t, uint32_t(int32_t(i % 2000) - 1000),
                              i % 3000));
    written += size_t(fprintf(f, "%09u;0000700000;1;8;0;%u\n", t, 20000 + i % 7000));
  }
  fclose(f);
  log.lastMs = t - 1000;
  return log;
}

std::string folder() {
  static std::string dir;
  if (dir.empty()) {
    char tmpl[] = "/tmp/korvan-bench-logXXXXXX";
    dir = mkdtemp(tmpl) ? tmpl : ".";
    if (chdir(dir.c_str()) != 0) dir = ".";
  }
  return dir;
}

const GeneratedLog& logOf(int megabytes) {
  static GeneratedLog small, large;
  GeneratedLog& l = megabytes == 1 ? small : large;
  if (l.path.empty()) l = generate(folder(), size_t(megabytes) << 20);
  return l;
}

void BM_GraphWindow(benchmark::State& state) {
  const GeneratedLog& log = logOf(int(state.range(0)));
  TelemetryParser parser;
  Vector<Telemetry> sensors(32);
  parser.getSensors(log.path.c_str(), &sensors);
  Telemetry* climb = nullptr;
  for (unsigned i = 0; i < sensors.count; ++i)
    if (sensors[i].id == 196610 && sensors[i].param == 1) climb = &sensors.data[i];
  if (!climb) {
    state.SkipWithError("the generated log has no sensor");
    return;
  }
  const uint32_t length = 60000;
  const uint32_t span = log.lastMs > length ? log.lastMs - length : 0;
  const uint32_t from = state.range(1) == 0 ? 0 : state.range(1) == 1 ? span / 2 : span;
  Coord points[128];
  Vector<AlarmCoord> markers(20);
  int count = 0;
  for (auto _ : state) {
    Buffer128 buffer{};
    count = 128;
    parser.getCoordinates(log.path.c_str(), points, &count, from, from + length, climb, &buffer, &markers);
    benchmark::DoNotOptimize(points[0]);
  }
  state.counters["points"] = count;
}

}  // namespace

BENCHMARK(BM_GraphWindow)
    ->ArgNames({"MB", "where"})
    ->Args({1, 0})->Args({1, 1})->Args({1, 2})
    ->Args({200, 0})->Args({200, 1})->Args({200, 2})
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchreport::TimeReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const auto& r : reporter.seconds)
    printf("%s: %.1f %% of the 40 ms redraw (%s)\n", r.first.c_str(), 100.0 * r.second / kBudgetSeconds,
           reporter.kind(r.first).c_str());
  std::filesystem::remove_all(folder());
  benchmark::Shutdown();
  return 0;
}
