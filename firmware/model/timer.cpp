// Timers: counting under their switches, laps, the proportional value and the readout;
// the model's timer tick and the choice of the timer announcement that is due.
#include <stdlib.h>

#include "model/model.h"
#include "runtime/announcement.h"
#include "runtime/config.h"
#include "runtime/fwmath.h"

namespace {

constexpr uint64_t kMaxModelTimeMs = 35999999999ull;  // 9999 h 59 min 59.999 s
constexpr int32_t kMaxLapMs = 3599999;
constexpr uint16_t kMaxLap = 36000;  // tenths of a second

// Stores the time since the last restart as a lap and restarts; the first call only starts
// lap counting, and laps past the 40th are not stored.
void recordLap(Timer& t) {
  const int64_t ms = llabs(int64_t(t.time) - t.initTime);
  const uint16_t lap = ms > kMaxLapMs ? kMaxLap : uint16_t(ms / 100);
  if (t.lapCount == -1) {
    t.lapCount = 0;
  } else if (t.lapCount < Timer::kLaps) {
    t.laps[t.lapCount] = lap;
    ++t.lapCount;
    // The restart belongs to this branch: after the 40th lap the time runs on instead of starting
    // over.
    t.time = t.initTime;
  }
}

// One step of counting; notes when a whole second was passed.
void run(Timer& t, int tickMs) {
  t.options |= Timer::RUNNING;
  const int64_t old = t.time;
  int64_t next;
  bool capped = false;
  if (t.destTime >= t.initTime) {
    next = old + tickMs;
    if (next > Timer::kMaxTime - 1) {
      next = Timer::kMaxTime;
      capped = true;
    }
  } else {
    next = old - tickMs;
    if (next < -Timer::kMaxTime) next = -Timer::kMaxTime;
  }
  // The step that leaves the start value raises no sound, so starting a timer is silent.
  if (old != t.initTime) {
    bool due;
    if (capped) {
      due = old < Timer::kMaxTime || old > Timer::kMaxTime + 999;
    } else {
      // Going from 1990 to 2010 passes a second. Division truncates toward zero, so 5 and -5 both
      // give 0, and the two sign tests are needed to notice the pass through zero.
      due = old / 1000 != next / 1000 || (old > 0 && next <= 0) || (old < 0 && next >= 0);
    }
    if (due) t.options |= Timer::SOUND_DUE;
  }
  t.time = int32_t(next);
}

bool isFreeRunning(const Timer& t) { return t.type() == Timer::TYPE_FREE_RUNNING || t.type() == Timer::TYPE_LAPS; }

}  // namespace

void Timer::setValues(const char* label, int32_t initial, int32_t target, uint8_t timerType,
                      uint8_t report, const SwitchItem& start, uint8_t reset, uint8_t vib,
                      int8_t modes, const SwitchItem& resetSw) {
  name.assign(label ? label : "");
  initTime = initial;
  destTime = target;
  typeByte = uint8_t((timerType & 0x0F) | (report << 4));
  startSwitch = start;
  resetSwitch = resetSw;
  allModes = modes;
  restart();
  // Replaces all flags after restart(). SWITCH_WAS_ON starts set, so a start switch that is
  // already on does not start the timer; updateTime() has to see it off first.
  options = uint8_t((reset & RESET_TYPE_MASK) | ((vib << 2) & VIB_MASK) | SWITCH_WAS_ON);
}

bool Timer::isReset() { return resetSwitch.isAssigned() && resetSwitch.getValue() > 0; }

void Timer::checkReset() {
  if (isReset()) restart();
  if (startSwitch.isAssigned() && startSwitch.getValue() <= 0) options &= uint8_t(~RUNNING);
}

void Timer::updateTime(int tickMs, bool skip) {
  const bool assigned = startSwitch.isAssigned();
  const bool on = assigned && startSwitch.getValue() > 0;
  bool counts;
  if (!on) {
    options &= uint8_t(~SWITCH_WAS_ON);
    if (skip) return;
    counts = timerButtonState == 1 && (!assigned || (isFreeRunning(*this) && (options & RUNNING)));
  } else if (!(options & SWITCH_WAS_ON)) {
    // The switch state is tracked even when skip ends the call, so a switch turned on meanwhile is
    // not taken as a fresh turn-on later.
    options |= SWITCH_WAS_ON;
    if (skip) return;
    timerButtonState = 1;
    if (type() == TYPE_LAPS) recordLap(*this);
    counts = true;
  } else {
    if (skip) return;
    counts = timerButtonState == 1 && (options & RUNNING);
  }
  if (counts) run(*this, tickMs);
  else options &= uint8_t(~RUNNING);
}

bool Timer::getTime(RTC_t* out, int8_t lap) const {
  const bool lapTimer = type() == TYPE_LAPS;
  uint32_t ms;
  // A lap timer gives a stored lap only for a valid index, otherwise the running time. A lap of
  // 123 tenths reads as 12 s 300 ms.
  if (lapTimer && lap >= 0 && lap < lapCount) ms = uint32_t(laps[lap]) * 100u;
  else ms = uint32_t(llabs(int64_t(time)));
  if (out) {
    const uint32_t hours = ms / 3600000u;
    out->hour = uint8_t(hours > 99 ? 99 : hours);
    out->minute = uint8_t(ms / 60000u % 60u);
    out->second = uint8_t(ms / 1000u % 60u);
    out->millisecond = int16_t(ms % 1000u);
  }
  return lapTimer && lap < lapCount;
}

int16_t Timer::getPropControlTime() const {
  const int64_t i = initTime, d = destTime, c = time;
  if (d == i) {
    // With start and target equal there is no span to scale by, so each 100 ms counts as 4: 25 s
    // give 1000, and the limit is reached at 100 s.
    const int64_t v = (c - d) / 100 * 4;
    return int16_t(v > 4000 ? 4000 : v < -4000 ? -4000 : v);
  }
  const bool down = d < i;
  // Counting from 0 to 60000, the result falls from 4000 at the start through 0 at the target to
  // -4000 at 120000; 90000 gives -2000.
  if (down ? c > i : c < i) return 4000;
  if (down ? c < 2 * d - i : c > 2 * d - i) return -4000;
  int64_t span = d - i;
  int64_t divisor = 1;
  // Halves the span and doubles the divisor, so 600000 becomes 300000 with divisor 2. The ratio
  // stays nearly the same while the product with 4000 keeps within 32 bits.
  while (llabs(span) > 536870) {
    span >>= 1;  // arithmetic shift: rounds toward minus infinity
    divisor <<= 1;
  }
  return int16_t((d - c) / divisor * 4000 / span);
}

// ---- Model ----

void Model::updateTimers(int tickMs) {
  if (!modelEditing) return;
  if (stateWord == 4 && timerButtonState == 1) {
    const uint64_t t = modelTimeMs + uint64_t(tickMs > 0 ? tickMs : 0);
    modelTimeMs = t > kMaxModelTimeMs ? kMaxModelTimeMs : t;
  }
  FlightMode* mode = getActualFlightMode(false);
  for (int i = 0; i < timers.count && modelEditing; ++i) {
    Timer& t = timers.data[i];
    bool counts = false;
    // allModes 0 counts in every mode, a positive value only in the mode with that id, and -1 only
    // while the current mode displays this timer.
    if (t.allModes == 0) {
      counts = true;
    } else if (t.allModes > 0) {
      counts = mode && mode->id == t.allModes;
    } else if (t.allModes == -1 && mode) {
      for (int k = 0; k < mode->displayedItems.count && !counts; ++k) {
        const TimerTelemList& item = mode->displayedItems.data[k];
        counts = item.kind() == DISPLAYED_TIMER && item.id == t.id;
      }
    }
    if (counts) t.updateTime(tickMs, stateWord != 4);
    // Runs also for timers that do not count in the current flight mode, so their reset switch
    // works there too.
    t.checkReset();
  }
}

AudioItem* Model::getActualTimerSound(VibrationReportType* vibration) {
  if (!modelEditing) return nullptr;
  for (int i = 0; i < timers.count; ++i) {
    Timer& t = timers.data[i];
    if (!(t.options & Timer::SOUND_DUE)) continue;
    // Cleared before the lookup, so a second without a matching entry is dropped rather than tried
    // again. A match returns at once, and timers further on keep their flag for the next call.
    t.options &= uint8_t(~Timer::SOUND_DUE);
    Vector<AudioItem>* list = config.getAudioTimerList(t.reportType());
    if (!list) continue;
    const int64_t elapsed = llabs(int64_t(t.time) - t.initTime);
    if (elapsed <= 32766999) {
      const int index = list->find(int16_t(elapsed / 1000));
      if (index >= 0) {
        if (vibration) *vibration = t.vibration();
        return &list->data[index];
      }
    }
    const int64_t d = llabs(int64_t(t.time) - t.destTime);
    // Keys up to 0 mean time left to the target, rounded to the nearest second: with start 0,
    // target 60000 and time 50010, 9990 ms are left and the key is -10, while the elapsed key
    // tried first is 50.
    int64_t key = d / 1000 + (d % 1000 > 500 ? 1 : 0);
    const bool beforeTarget = t.destTime >= t.initTime ? t.time <= t.destTime : t.time >= t.destTime;
    if (beforeTarget) key = -key;
    if (key >= -32767 && key <= 0) {
      const int index = list->find(int16_t(key));
      if (index >= 0) {
        if (vibration) *vibration = t.vibration();
        return &list->data[index];
      }
    }
  }
  return nullptr;
}
