#include "firmwarehost.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QThread>
#include <QtGlobal>
#include <cstdarg>
#include <cstdio>

#include "hal/hal.h"
#include "runtime/config.h"

std::atomic<uint32_t> buttonStates{0};
std::atomic<uint8_t> USB_Connected{0};

namespace {
std::atomic<int32_t> positions[FirmwareHost::kInputs];
std::atomic<int32_t> switchSteps[FirmwareHost::kSwitchCount];
std::atomic<int32_t> switchTypes[FirmwareHost::kSwitchCount] = {
    {CONTROL_ABSENT}, {CONTROL_ABSENT}, {CONTROL_ABSENT}, {CONTROL_ABSENT}, {CONTROL_ABSENT},
    {CONTROL_ABSENT}, {CONTROL_ABSENT}, {CONTROL_ABSENT}, {CONTROL_ABSENT}, {CONTROL_ABSENT}};
}  // namespace

namespace FirmwareHost {

void setPosition(int index, int32_t value) {
  if (index >= 0 && index < kInputs) positions[index].store(value, std::memory_order_relaxed);
}

int32_t position(int index) {
  if (index < 0 || index >= kInputs) return 0;
  const int s = index - kFirstSwitch;
  if (s >= 0 && s < kSwitchCount)
    return switchPosition(switchType(s), switchSteps[s].load(std::memory_order_relaxed));
  return positions[index].load(std::memory_order_relaxed);
}

void setSwitchStep(int i, int step) {
  if (i >= 0 && i < kSwitchCount) switchSteps[i].store(step, std::memory_order_relaxed);
}

int32_t switchPosition(ControlType type, int step) {
  if (type == CONTROL_SWITCH_3POS || step != 0) return step * 4000;
  return -4000;
}

ControlType switchType(int i) {
  if (i < 0 || i >= kSwitchCount) return CONTROL_ABSENT;
  return switchTypes[i].load(std::memory_order_relaxed);
}

}  // namespace FirmwareHost

// Firmware thread: reading a switch position is the moment to publish the switch's type.
extern "C" int32_t txGetControlValue(int index) {
  const int s = index - FirmwareHost::kFirstSwitch;
  if (s >= 0 && s < FirmwareHost::kSwitchCount) {
    const ControlType type = config.controls.item(index).type;
    switchTypes[s].store(type, std::memory_order_relaxed);
    return FirmwareHost::switchPosition(type, switchSteps[s].load(std::memory_order_relaxed));
  }
  return FirmwareHost::position(index);
}

// The host's local date and time, counted in ms as if it were UTC: the firmware's calendar
// arithmetic then shows the local wall clock.
extern "C" uint64_t txGetTime(void) {
  const QDateTime now = QDateTime::currentDateTime();
  return uint64_t(now.toMSecsSinceEpoch() + qint64(now.offsetFromUtc()) * 1000);
}

extern "C" uint64_t txGetTicks(void) {
  static QElapsedTimer started = [] {
    QElapsedTimer t;
    t.start();
    return t;
  }();
  return uint64_t(started.elapsed());
}

extern "C" void txDebug(const char* format, ...) {
  char line[512];
  va_list args;
  va_start(args, format);
  vsnprintf(line, sizeof line, format, args);
  va_end(args);
  qDebug("%s", line);
}

extern "C" void txSleep(uint32_t ms) { QThread::msleep(ms); }

// The bus bridge sends its frames on the serial port chosen in the status bar; without a
// chosen port (the serial set-up is not part of this build) a tick has nothing to send.
extern "C" void txBusBridgeRun(int16_t) {}

// The Bluetooth module is ready exactly while it is powered; it starts unpowered, and only
// the module's power switch (part of the Bluetooth form's driver set) turns it on.
namespace {
bool bluetoothPowered = false;
}  // namespace

extern "C" bool ESP32_IsReady(void) { return bluetoothPowered; }
