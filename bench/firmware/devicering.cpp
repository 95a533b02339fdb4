// One firmware tick of the device layer at its busiest: 16 devices in the table, 9 busy slots
// in the ring, 16 device commands refreshed and merged into writes, one packet handed out and
// one reply taken; then the same tick with a servo report decoded in discovery. The tick lasts
// 20 ms; this is its device share.
#include <benchmark/benchmark.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "devices/devices.h"
#include "devices/iqstelemetry.h"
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

// The device layer's part of one tick.
void deviceLayerTick(Model* m, uint8_t* reply, uint8_t replyLength) {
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
  deviceSettings.receivePacket(reply, replyLength);
  benchmark::DoNotOptimize(p);
}

void shareOfTick(benchmark::State& state) {
  state.counters["share_of_20ms_tick"] =
      benchmark::Counter(double(state.iterations()) * 0.020, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_DeviceLayerTick(benchmark::State& state) {
  config.reset();
  Model* m = config.getModel();
  fillBusyDeviceLayer(m);
  uint8_t reply[12] = {0, 'W', 9, 0x00, 0x00, 0x00, 0x20, 0, 0x10, 0x00, 2, 0};
  for (auto _ : state) deviceLayerTick(m, reply, sizeof reply);
  shareOfTick(state);
  deviceSettings.resetAll();
}
BENCHMARK(BM_DeviceLayerTick);

// The same tick with the servo telemetry decoder in discovery: a device chosen in the
// selection form reports nine two-byte values every tick, each decoded by its description.
void BM_DeviceLayerTickWithServoDiscovery(benchmark::State& state) {
  char card[] = "/tmp/korvan-bench-XXXXXX";
  if (!mkdtemp(card) || chdir(card) != 0) {
    state.SkipWithError("no temporary card");
    return;
  }
  mkdir("Devices", 0755);
  std::string text = R"([{"Type": "Lang", "Data": ["en"]}, {"Type": "Telem", "Protocol": 1, "Name": "Servo", "Data": [)";
  for (int i = 0; i < 9; ++i)
    text += std::string(i ? ", " : "") + R"({"addr": )" + std::to_string(2 * i) + R"(, "size": 2, "label": "Value", "unit": "u"})";
  text += R"(]}, {"Type": "Status", "Protocol": 1, "Data": [{"bit": 0, "label": "Hot", "file": "", "meaning": 1}]}])";
  if (FILE* f = fopen("Devices/TELEM.jsn", "wb")) {
    fwrite(text.data(), 1, text.size(), f);
    fclose(f);
  }
  config.reset();
  Model* m = config.getModel();
  fillBusyDeviceLayer(m);
  const uint32_t device = 0x20000003;
  iqstelemetrydb.discoverDevice(device, 1);
  uint8_t servo[28] = {0, 'j', 25, 0, 0, 0, 0, 1, 1, 0};
  bus::writeId(servo + 3, device);
  for (int i = 0; i < 18; ++i) servo[10 + i] = uint8_t(i * 7);
  uint8_t reply[12] = {0, 'W', 9, 0x00, 0x00, 0x00, 0x20, 0, 0x10, 0x00, 2, 0};
  for (auto _ : state) {
    deviceLayerTick(m, reply, sizeof reply);
    deviceSettings.receivePacket(servo, sizeof servo);
    m->checkIQSTelemetry(20);
  }
  shareOfTick(state);
  if (iqstelemetrydb.valueCount() != 10) state.SkipWithError("the report was not decoded");
  iqstelemetrydb.setDiscoveryState(IQS_NORMAL);
  deviceSettings.resetAll();
  remove("Devices/TELEM.jsn");
  rmdir("Devices");
  if (chdir("/") == 0) rmdir(card);
}
BENCHMARK(BM_DeviceLayerTickWithServoDiscovery);

}  // namespace

BENCHMARK_MAIN();
