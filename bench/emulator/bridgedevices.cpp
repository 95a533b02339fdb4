// One tick of the bus bridge with a full device table (16 devices), 9 requests waiting in the
// command ring and one device reply to take in, as a share of the 20 ms firmware tick. The
// same source is built for corvina-sim (bench_bridgedevices) and marlet-sim
// (bench_marlet_bridgedevices): the ratio of their shares compares the two generations' device
// layers under one bridge.
#include <QCoreApplication>
#include <QDir>
#include <QLoggingCategory>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "devices/devices.h"
#include "devicesimulate.h"
#include "korvan/busframes.h"

// The emulator's firmware memory, made ready once per process (each shell has one).
void prepareFirmwareMemory();

namespace {

constexpr uint32_t kFirstId = 0x21000000u;
constexpr int kBusySlots = 9;

int pendingSlots() {
  int n = 0;
  for (int i = 0; i < DeviceStruct::kCommandSlots; ++i) n += deviceSettings.slot(i).state == SLOT_PENDING;
  return n;
}

void BM_BridgeTickWithDevices(benchmark::State& state) {
  QTemporaryDir dir;
  QDir::setCurrent(dir.path());
  auto bridge = std::make_unique<DeviceSimulate>();
  deviceSettings.resetAll();
  deviceSettings.autoPoll = false;
  for (int i = 0; i < DeviceStruct::kMaxDevices; ++i)
    deviceSettings.addDevice(kFirstId + uint32_t(i), 0x0102, 0, 0, 1, 0, "Bench", 1, 1, 0);
  const uint8_t item[3] = {0x10, 0x00, 2};
  double seconds = 0;
  int device = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // Keep 9 requests waiting, and answer the one the bridge sends next.
    while (pendingSlots() < kBusySlots &&
           deviceSettings.addReadBufferCommand(item, 3, kFirstId + uint32_t(device++ % DeviceStruct::kMaxDevices), 255)) {
    }
    uint8_t length = 0;
    const uint8_t* next = deviceSettings.getBufferNext(&length);
    uint8_t frame[64];
    int frameLength = 0;
    if (next && length >= 7) {
      const uint8_t answer[] = {next[0], 'W', 9, next[3], next[4], next[5], next[6], 0, 0x10, 0x00, 2, 0x34, 0x12};
      frameLength = korvan::busframe::buildReply(frame, answer, int(sizeof answer));
    }
    state.ResumeTiming();
    const auto t0 = std::chrono::steady_clock::now();
    bridge->run(20);
    bridge->receiveBytes(frame, frameLength);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  }
  state.counters["share_of_20ms_tick"] = seconds / double(state.iterations()) / 0.020;
  bridge.reset();
  deviceSettings.resetAll();
}
BENCHMARK(BM_BridgeTickWithDevices)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  // The firmware's debug lines (a line for every packet read) are not the benchmark's figures.
  QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
  prepareFirmwareMemory();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
