// A device configuration page switched on the large description (300 parameters, 20 pages):
// the page rebuilt from the file, its values shown, the first read request packed, the
// device's answer stored and shown. The tick lasts 20 ms; this is the share of one switch.
#include <benchmark/benchmark.h>

#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include "benchdescription.h"
#include "devices/devices.h"
#include "devices/formdeviceedit.h"
#include "model/model.h"
#include "runtime/config.h"

namespace {

constexpr uint32_t kBenchDevice = 0x12345678;

// The device's answer to a read request: every run asked for, with zero bytes.
uint8_t answerRead(const uint8_t* request, uint8_t length, uint8_t* out) {
  uint8_t n = 0;
  out[n++] = request[0];
  out[n++] = 'W';
  n++;  // payload length, set below
  memcpy(out + n, request + 3, 4);
  n += 4;
  out[n++] = 0;  // status
  for (unsigned at = 7; at + 3 <= length && n + 3 < CommandSlot::kDataSize; at += 3) {
    const uint8_t count = request[at + 2];
    if (n + 3 + count > CommandSlot::kDataSize) break;
    memcpy(out + n, request + at, 3);
    n = uint8_t(n + 3);
    memset(out + n, 0, count);
    n = uint8_t(n + count);
  }
  out[2] = uint8_t(n - 3);
  return n;
}

void BM_DevicePageSwitch(benchmark::State& state) {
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
  config.reset();
  deviceSettings.resetAll();
  deviceSettings.addDevice(kBenchDevice, 4660, 0, 0, 1, 0, "Bench", 0, 1, 0);
  deviceSettings.getDeviceById(kBenchDevice)->state = DEVICE_ACTIVE;
  FormDeviceEdit* form = new FormDeviceEdit(config.getModel(), &deviceSettings, kBenchDevice);
  if (form->components.count != 15) state.SkipWithError("the first page did not load");
  uint8_t page = 1;
  uint8_t answer[CommandSlot::kDataSize];
  for (auto _ : state) {
    // A page whose values have not been read yet (nor asked for: a parameter asked for too
    // often without an answer is given up).
    for (int i = 0; i < form->settings.paramCount(); ++i) {
      DevParam* p = form->settings.getDeviceParam(i);
      p->flags &= uint16_t(~DevParam::VALID);
      p->readCount = 0;
    }
    page = uint8_t(page % 20 + 1);
    form->goToPage(page, "");
    form->timerCallback();
    uint8_t length = 0;
    const uint8_t* request = deviceSettings.getBufferNext(&length);
    if (!request || request[1] != 'W') {
      state.SkipWithError("no read request");
      break;
    }
    deviceSettings.receivePacket(answer, answerRead(request, length, answer));
    form->timerCallback();
    deviceSettings.reset(false);
  }
  state.counters["share_of_20ms_tick"] =
      benchmark::Counter(double(state.iterations()) * 0.020, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  delete form;
  deviceSettings.resetAll();
  unlink("Devices/Bench.jsn");
  rmdir("Devices");
  if (chdir("/tmp") == 0) rmdir(card);
}
BENCHMARK(BM_DevicePageSwitch)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
