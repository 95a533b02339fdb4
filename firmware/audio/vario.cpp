// The vario's tone value: alarm letters, a sensor value or an application's value turned into
// -100 (fastest sink) .. 100 (fastest climb), smoothed once per call.
#include <string.h>

#include "audio/audio.h"
#include "model/control.h"
#include "model/model.h"
#include "runtime/config.h"
#include "telemetry/telemetry.h"

namespace {

constexpr int32_t kVarioModelRunning = 4;
constexpr uint8_t kVarioLetterFirst = 64;
constexpr uint8_t kVarioLetterTimeout = 199;  // units of 2 ms

// Indexed by letter code minus 64, so the 21 entries cover codes 64 to 84: 'H' is 72, entry 8,
// target 100.
const int16_t kVarioLetterTargets[21] = {-100, 0, 0, 0, 0, 25, 0, 0, 100, 50, 0,
                                         0,    0, -50, 0, -75, 0, 0, 0, 75, -25};

}  // namespace

int16_t Vario::letterTarget(uint8_t letter) {
  if (letter < kVarioLetterFirst || letter >= kVarioLetterFirst + 21) return 0;
  return kVarioLetterTargets[letter - kVarioLetterFirst];
}

int16_t Vario::sensorTarget(const VarioSettings& s, int64_t v) {
  if (v > s.center) {
    // Also keeps the division below from dividing by zero.
    if (s.maximum == s.center) return 0;
    const int64_t t = v - s.center - s.deadZonePos;
    if (t <= 0) return 0;
    // The dead zone is taken off before scaling: with centre 0, maximum 500 and dead zone 20, a
    // value of 270 gives 250 * 100 / 500 = 50, and 100 is reached at 520.
    int64_t r = t * 100 / (int64_t(s.maximum) - s.center);
    if (r > 100) r = 100;
    // A value beyond the dead zone gives at least 1, even where the division truncates to 0.
    if (r < 1) r = 1;
    return int16_t(r);
  }
  if (v < s.center) {
    if (s.minimum == s.center) return 0;
    // The lower dead zone is a negative offset, so subtracting it moves the value towards the
    // centre.
    const int64_t t = v - s.center - s.deadZoneNeg;
    if (t >= 0) return 0;
    const int64_t span = int64_t(s.minimum) - s.center;
    int64_t r = t * 100 / (span < 0 ? -span : span);
    if (r < -100) r = -100;
    if (r > -1) r = -1;
    return int16_t(r);
  }
  return 0;
}

uint8_t Vario::getCurrentSettingsIndex() {
  if (!sw.isAssigned()) return 0;
  const int16_t v = sw.getValue();
  if (!sw.isProportional()) return v > 0 ? 1 : 0;
  if (sw.isControl()) {
    if (const ControlItem* c = sw.getAssignedControl()) {
      // The control's own thresholds split its travel in three; both threshold values themselves
      // belong to the middle set.
      if (v > c->switchOn) return 2;
      return v >= c->switchOff ? 1 : 0;
    }
  }
  return v > 0 ? 2 : (v == 0 ? 1 : 0);
}

int16_t Vario::getAlarmValue(uint8_t* climbingOut, bool preview, bool* unavailable, int16_t elapsedMs,
                             bool* continuous) {
  *unavailable = true;
  Model* m = config.getModel();
  if (mode == MODE_OFF || m->stateWord != kVarioModelRunning) return 0;
  const VarioSettings& s = getSettings(getCurrentSettingsIndex());
  // A preview also works on a set that is switched off.
  if (!preview && !s.enabled) return 0;
  if (continuous) *continuous = mode == MODE_APP || (mode == MODE_SENSOR && s.deadZonePos == 0 && s.deadZoneNeg == 0);

  if (mode == MODE_APP) {
    if (toneValue < -100 || toneValue > 100) return 0;
    *unavailable = false;
    if (climbingOut) *climbingOut = climbing;
    return toneValue;
  }
  if (mode == MODE_ALARMS) {
    *unavailable = false;
    // A preview returns the current tone without advancing the timeout or the smoothing.
    if (preview) return toneValue;
    if (varioAlarmTimeout > kVarioLetterTimeout) varioAlarm = 0;
    else varioAlarmTimeout = uint8_t(varioAlarmTimeout + elapsedMs / 2);
    // One eighth of the way per call: from 0 towards 100 the tone goes 12, then 23.
    toneValue = int16_t((letterTarget(varioAlarm) + 7 * toneValue) / 8);
    return toneValue;
  }

  int16_t target = 0;
  Telemetry* t = nullptr;
  if (s.sensorId != 0 || s.sensorParam != 0) t = m->getTelemetryByIdPtr(s.sensorId, s.sensorParam, nullptr);
  if (t && t->hasValue()) {
    *unavailable = false;
    int64_t v = t->value;
    // Speeds in m/s with at least two decimals bypass the smoothing below.
    const bool direct = t->decimals > 1 && strcmp(t->unit, "m/s") == 0;
    if (climbingOut) *climbingOut = direct && v > 0;
    // To the set's decimals (at most 5), truncating.
    for (int d = t->decimals; d < s.decimals; ++d) v *= 10;
    for (int d = t->decimals; d > s.decimals; --d) v /= 10;
    target = sensorTarget(s, v);
    if (direct) {
      toneValue = target;
      return target;
    }
  }
  if (preview) return toneValue;
  // Without a sensor value the target stays 0 and the tone fades out: 80, 60, 45, 33.
  toneValue = int16_t((target + 3 * toneValue) / 4);
  return toneValue;
}
