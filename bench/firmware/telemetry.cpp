// Received telemetry and the telemetry log. One iteration of BM_ParseTelemetry hands 1000
// mixed packets (data frames of known and unknown devices, plain and scrambled, labels,
// messages, alarm codes, device packets) to Model::parseTelemetry with 100 sensors in the
// table; one iteration of BM_LogWriterPass is one pass of the log writer with a new value in
// each of 100 logged sensors. After the runs each one's share of the 20 ms tick is printed.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "../../tests/firmware/telemetry/frames.h"
#include "benchreport.h"
#include "model/model.h"
#include "runtime/config.h"
#include "runtime/files.h"
#include "runtime/radio.h"
#include "testhost.h"
#include "ui/form.h"

namespace {

using frames::Bytes;

constexpr int kTickMs = 20;
constexpr int kDevices = 10;
constexpr int kParams = 10;
constexpr int kPackets = 1000;

// Device d: every other one sends unscrambled (byte 1 of its id is the plain marker).
uint32_t deviceId(int d) { return 0x00100000u * uint32_t(d + 1) | (d % 2 ? 0x0000A400u : 0x00003300u) | 1u; }

Model* modelWithSensors() {
  resetModelGlobals();
  resetRadioState();
  config.reset();
  Form::resetStatus();
  telemetrylog::reset();
  Model* m = config.getModel();
  for (int d = 0; d < kDevices; ++d)
    for (int p = 1; p <= kParams; ++p) {
      const Bytes f = frames::textFrame(deviceId(d), uint8_t(p), "Value " + std::to_string(p), "V");
      m->parseTelemetry(f.data(), uint8_t(f.size()));
    }
  return m;
}

std::vector<Bytes> mixedPackets() {
  std::vector<Bytes> packets;
  for (int i = 0; packets.size() < size_t(kPackets); ++i) {
    const uint32_t id = deviceId((i + i / 10) % kDevices);  // every device gets every kind
    switch (i % 10) {
      case 0:
        packets.push_back(frames::textFrame(id, uint8_t(1 + i % kParams), "Value " + std::to_string(1 + i % kParams), "V"));
        break;
      case 1:
        packets.push_back(frames::messageFrame(id, 1, 2, "Check"));
        break;
      case 2:
        packets.push_back({2, 0x01, '#', uint8_t('A' + i % 26)});
        break;
      case 3:
        packets.push_back({6, 0, 'j', 9, 0x44, 0x33, 0x22, 0x11, 2, 0, 0, uint8_t(i), 0});
        break;
      case 4:
        packets.push_back(frames::dataFrame(0x7777A401, {frames::item16(1, i, 0)}));  // unknown device
        break;
      default: {
        std::vector<Bytes> items;
        for (int k = 0; k < 8; ++k) items.push_back(frames::encoded(uint8_t(1 + (i + k) % kParams), uint8_t(k % 2 ? 1 : 4), i * 7 + k, 1));
        packets.push_back(frames::dataFrame(id, items));
        break;
      }
    }
  }
  return packets;
}

void BM_ParseTelemetry(benchmark::State& state) {
  Model* m = modelWithSensors();
  if (m->sensors.count != kDevices * kParams) state.SkipWithError("the sensors were not learned");
  const std::vector<Bytes> packets = mixedPackets();
  for (auto _ : state) {
    for (const Bytes& p : packets) m->parseTelemetry(p.data(), uint8_t(p.size()));
    benchmark::DoNotOptimize(m->sensors.data);
  }
  int updated = 0;
  for (int i = 0; i < m->sensors.count; ++i) updated += m->sensors.data[i].age == 0;
  if (updated < m->sensors.count / 2) state.SkipWithError("values did not reach the table");
  state.counters["packets/s"] = benchmark::Counter(double(kPackets), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ParseTelemetry)->Unit(benchmark::kMicrosecond);

void BM_LogWriterPass(benchmark::State& state) {
  const std::filesystem::path card = std::filesystem::temp_directory_path() / ("korvan-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(card);
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(card);
  Model* m = modelWithSensors();
  telemetrylog::run(*m, kTickMs, true);  // opens the log and writes the header
  if (!m->telemetryLog) state.SkipWithError("the log could not be opened");
  int32_t v = 0;
  for (auto _ : state) {
    for (int i = 0; i < m->sensors.count; ++i) m->sensors.data[i].setValue(1, ++v, 1);
    telemetrylog::run(*m, kTickMs, true);
  }
  const long written = m->telemetryLog ? fTell(&m->telemetryLog) : 0;
  telemetrylog::run(*m, kTickMs, false);
  if (written <= 0) state.SkipWithError("nothing was written");
  state.counters["bytes/pass"] = benchmark::Counter(double(written) / double(state.iterations() + 1));
  std::filesystem::current_path(previous);
  std::filesystem::remove_all(card);
}
BENCHMARK(BM_LogWriterPass)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchreport::TimeReporter reporter;
  if (!benchreport::runAll(argc, argv, reporter)) return 1;
  for (const auto& run : reporter.seconds)
    std::printf("%s: %.2f us (%s), %.3f %% of the %d ms tick\n", run.first.c_str(), run.second * 1e6,
                reporter.kind(run.first).c_str(), benchreport::shareOf(run.second, kTickMs), kTickMs);
  return 0;
}
