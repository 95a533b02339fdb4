#include "fwmath.h"

#include "hal/hal.h"

// The emulated clock: the host's clock moved by the offset that the user set.

namespace {
constexpr int64_t kUnixSeconds2000 = 946684800;  // 2000-01-01 00:00 in Unix seconds
}  // namespace

int64_t rtcOffsetMs = 0;

uint64_t rtcTime() { return uint64_t(int64_t(txGetTime()) + rtcOffsetMs); }

int rtc_settime(const RTC_t* t) {
  if (!t) return 1;
  // Whole seconds of the host's clock since 2000 against the wanted ones; the host's
  // milliseconds carry on.
  const int64_t host = int64_t(txGetTime());
  const int64_t hostSeconds = host / 1000 - kUnixSeconds2000;
  rtcOffsetMs = (int64_t(struct_to_counter(t)) - hostSeconds) * 1000;
  RTC_t n = *t;
  counter_to_struct(struct_to_counter(t), &n);
  txDebug("Date: %d. %d. %d, day: %d", n.day, n.month, n.year, n.weekday);
  return 1;
}
