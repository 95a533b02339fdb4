// One firmware tick of the device layer at its busiest: 16 devices in the table, 9 busy slots
// in the ring, 16 device commands refreshed and merged into writes, one packet handed out and
// one reply taken. The tick lasts 20 ms; this is its device share.
#include <benchmark/benchmark.h>

#include "devices/devices.h"
#include "model/model.h"
#include "runtime/config.h"

namespace {

void fillBusyDeviceLayer(Model* m) {
  deviceSettings.resetAll();
  for (uint32_t i = 0; i < 16; ++i) {
    deviceSettings.addDevice(0x20000000 + i, 0x100, 0, 0, 1, 0, "Bench");
    deviceSettings.addDevice(0x20000000 + i, 0x100, 0, 0, 1, 0, "Bench");
  }
  m->deviceCommands.count = 0;
  for (uint16_t i = 0; i < 16; ++i) {
    DeviceControlCommand c;
    c.deviceId = 0x20000000u + (i % 4);
    c.commandNumber = uint16_t(0x10 + 2 * i);
    c.commandByte = uint8_t(i);
    c.secondByte = 2;
    c.flags = DeviceControlCommand::ENABLE_SWITCH | DeviceControlCommand::PROPORTIONAL;
    c.byte = 1;
    c.inputType = DeviceControlCommand::INPUT_CONSTANT;
    c.constant = int8_t(i);
    m->addDeviceCommand(c);
  }
}

void BM_DeviceLayerTick(benchmark::State& state) {
  config.reset();
  Model* m = config.getModel();
  fillBusyDeviceLayer(m);
  uint8_t reply[12] = {0, 'W', 9, 0x00, 0x00, 0x00, 0x20, 0, 0x10, 0x00, 2, 0};
  for (auto _ : state) {
    // Keep nine slots busy: reads that nobody answers, refilled as they expire.
    for (uint32_t d = 0; d < 9; ++d) {
      const uint8_t item[3] = {0x10, 0x00, 2};
      deviceSettings.addReadBufferCommand(item, 3, 0x30000000 + d, 15);
    }
    m->updateDeviceRequests();
    deviceSettings.updateDevices(20);
    uint8_t length = 0;
    const uint8_t* p = deviceSettings.getBufferNext(&length);
    if (p) reply[0] = p[0];
    deviceSettings.receivePacket(reply, sizeof reply);
    benchmark::DoNotOptimize(p);
  }
  state.counters["share_of_20ms_tick"] =
      benchmark::Counter(double(state.iterations()) * 0.020, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  deviceSettings.resetAll();
}
BENCHMARK(BM_DeviceLayerTick);

}  // namespace

BENCHMARK_MAIN();
