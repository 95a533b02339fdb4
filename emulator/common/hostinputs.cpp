#include "hostinputs.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QThread>
#include <QtGlobal>
#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <limits>

#include "hal/hal.h"

std::atomic<uint32_t> buttonStates{0};
std::atomic<uint8_t> USB_Connected{0};

namespace {
std::atomic<int32_t> positions[HostInputs::kInputs];
std::atomic<int32_t> switchSteps[HostInputs::kSwitchCount];
std::atomic<int32_t> switchTypes[HostInputs::kSwitchCount] = {
    {HostInputs::kAbsent}, {HostInputs::kAbsent}, {HostInputs::kAbsent}, {HostInputs::kAbsent},
    {HostInputs::kAbsent}, {HostInputs::kAbsent}, {HostInputs::kAbsent}, {HostInputs::kAbsent},
    {HostInputs::kAbsent}, {HostInputs::kAbsent}, {HostInputs::kAbsent}, {HostInputs::kAbsent},
    {HostInputs::kAbsent}, {HostInputs::kAbsent}};

bool isSwitch(int i) { return i >= 0 && i < HostInputs::kSwitchCount; }
}  // namespace

namespace HostInputs {

void setPosition(int index, int32_t value) {
  if (index >= 0 && index < kInputs) positions[index].store(value, std::memory_order_relaxed);
}

int32_t position(int index) {
  if (index < 0 || index >= kInputs) return 0;
  const int s = switchOf(index);
  if (isSwitch(s)) return switchPosition(switchType(s), switchStep(s));
  return positions[index].load(std::memory_order_relaxed);
}

void setSwitchStep(int i, int step) {
  if (isSwitch(i)) switchSteps[i].store(step, std::memory_order_relaxed);
}

int switchStep(int i) { return isSwitch(i) ? switchSteps[i].load(std::memory_order_relaxed) : 0; }

void publishSwitchType(int i, int type) {
  if (isSwitch(i)) switchTypes[i].store(type, std::memory_order_relaxed);
}

int switchType(int i) { return isSwitch(i) ? switchTypes[i].load(std::memory_order_relaxed) : kAbsent; }

int32_t switchPosition(int type, int step) {
  if (type == kThreePositions || step != 0) return step * 4000;
  return -4000;
}

int32_t readForFirmware(int index, int type) {
  const int s = switchOf(index);
  if (!isSwitch(s)) return position(index);
  publishSwitchType(s, type);
  return switchPosition(type, switchStep(s));
}

}  // namespace HostInputs

namespace {
// The zone's offset from UTC at the UTC second `second` (ms since the epoch, a multiple of
// 1000), looked up again only when the second changes: a lookup reads the zone's data (a
// stat of its file at least), and the firmware asks for the time several times a tick. Zones
// change their offset only on whole seconds, so within one the offset holds.
qint64 utcOffsetMs(qint64 second) {
  thread_local qint64 cachedSecond = std::numeric_limits<qint64>::min();
  thread_local qint64 cachedOffset = 0;
  if (second != cachedSecond) {
    cachedOffset = qint64(QDateTime::fromMSecsSinceEpoch(second, Qt::LocalTime).offsetFromUtc()) * 1000;
    cachedSecond = second;
  }
  return cachedOffset;
}
}  // namespace

// The host's local date and time, counted in ms as if it were UTC: the firmware's calendar
// arithmetic then shows the local wall clock.
extern "C" uint64_t txGetTime(void) {
  const qint64 utc = QDateTime::currentMSecsSinceEpoch();
  const qint64 second = utc - ((utc % 1000) + 1000) % 1000;
  return uint64_t(utc + utcOffsetMs(second));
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

void (*txBusBridgeStep)(int16_t) = nullptr;

// The bus bridge of the emulator, when it has one.
extern "C" void txBusBridgeRun(int16_t elapsedMs) {
  if (txBusBridgeStep) txBusBridgeStep(elapsedMs);
}
