// Telemetry controls (positions following a sensor value) and the controls that applications
// drive.
#include <math.h>
#include <stdint.h>

#include "model/model.h"
#include "runtime/config.h"
#include "runtime/radio.h"
#include "runtime/txhelpers.h"

namespace {

constexpr int kFullScale = 4000;
// The cap keeps the scaled comparisons in 64 bits: a 32-bit value times 10^9 stays below 2.2 *
// 10^18.
constexpr int kMaxDecimals = 9;

int64_t tenPower(int n) {
  int64_t p = 1;
  while (n-- > 0) p *= 10;
  return p;
}

int16_t clampFullScale(float v) {
  // NaN becomes 0, and fractions are cut toward zero by the conversion.
  if (!(v == v)) return 0;
  return int16_t(v > kFullScale ? kFullScale : v < -kFullScale ? -kFullScale : v);
}

// The input of a telemetry control: an integer and its decimals.
struct ControlInput {
  bool valid = false;
  int32_t value = 0;
  int decimals = 0;
};

// Sensor id 0 selects the model's own receiver, where param picks the quantity. An unknown param
// there reads as 0 but can still be valid, because validity depends on the receiver voltage and
// the link alone.
ControlInput readControlInput(Model* model, const TelemetryControl& c) {
  ControlInput in;
  if (c.sensorId != 0) {
    const Telemetry t = model->getTelemetryById(c.sensorId, c.param);
    in.valid = t.hasValue();
    in.value = t.value;
    in.decimals = t.decimals > kMaxDecimals ? kMaxDecimals : t.decimals;
    return in;
  }
  // A value of the model's own receiver.
  in.valid = rxVoltage1 != 0 && model->receiverLinkUp(config.trainerMode);
  switch (c.param) {
    case 4:
      in.value = rxVoltage1;
      in.decimals = 2;
      break;
    case 2:
      in.value = getSignalFromRaw(txAntenna1 > txAntenna2 ? txAntenna1 : txAntenna2);
      break;
    case 12:
      in.value = txPercent1;
      break;
    default:
      break;
  }
  return in;
}

}  // namespace

void TelemetryControl::updateValue(Model* model, int16_t tickMs) {
  if (!(flags & ENABLED)) {
    output = 0;
    return;
  }
  // Without a switch the control is permanently live.
  const bool live = !controlSwitch.isAssigned() || controlSwitch.getValue() > 0;
  const ControlInput in = readControlInput(model, *this);
  const bool active = in.valid && live;
  const int thresholdDecimals = decimals > kMaxDecimals ? kMaxDecimals : decimals;
  const int16_t fallback = int16_t(defaultPercent * 40);

  if (flags & PROPORTIONAL) {
    // Two straight lines meet at the centre value. With low, centre and high at 10, 20 and 40, an
    // input of 30 gives 2000 and one of 15 gives -2000. If an end equals the centre, its side
    // jumps to full scale instead of dividing by zero.
    float target = fallback;
    if (active) {
      const float d = float(in.value) / float(tenPower(in.decimals));
      const float scale = float(tenPower(thresholdDecimals));
      const float lo = float(propData[0]) / scale, c = float(propData[1]) / scale,
                  hi = float(propData[2]) / scale;
      if (d > c) target = hi == c ? kFullScale : kFullScale * (d - c) / (hi - c);
      else if (d < c) target = lo == c ? -kFullScale : kFullScale * (d - c) / (c - lo);
      else target = 0;
    }
    // k is the part of the old output that is kept: 0 follows at once, and a step of 10 keeps
    // about 95 %. The elapsed time is not used, so the smoothing speed depends on how often this
    // is called.
    const float k = float(smoothStep) * 2.0f / 21.0f;
    output = clampFullScale((1.0f - k) * target + k * float(output));
    const int16_t whole = clampFullScale(target);
    // Truncation to whole numbers can stall the smoothing just short of its target, so with the
    // switch off the last 2 units are closed in one go.
    if (!live && output - whole <= 2 && whole - output <= 2) output = whole;
    return;
  }

  if (!active) {
    output = fallback;
    holdCounter = 0;
    return;
  }
  // The comparisons in whole numbers at the finer of the two decimal counts.
  const int common = in.decimals > thresholdDecimals ? in.decimals : thresholdDecimals;
  // A reading of 7.45 (745, two decimals) against a threshold of 7.4 (74, one decimal) is compared
  // as 745 to 740, free of rounding.
  const int64_t d = int64_t(in.value) * tenPower(common - in.decimals);
  const int64_t t = int64_t(binThreshold) * tenPower(common - thresholdDecimals);
  const int64_t h = int64_t(binHysteresis) * tenPower(common - thresholdDecimals);
  // Starting from the present output makes the band between the two limits keep its state. For
  // condition 0 with threshold 740 and hysteresis 10, the control goes on below 730, off from 750,
  // and stays as it is between.
  int16_t target = output;
  bool onAtOnce = false;
  switch (binCondition) {
    case 0:
      onAtOnce = d < t - h;
      if (!onAtOnce && d >= t + h) target = -kFullScale;
      break;
    case 1:
      onAtOnce = d > t + h;
      if (!onAtOnce && d <= t - h) target = -kFullScale;
      break;
    default: {
      // |t - d| <= h + 0.5 / 10^decimals, doubled to stay whole.
      const int64_t gap = t > d ? t - d : d - t;
      onAtOnce = 2 * gap <= 2 * h + tenPower(common - thresholdDecimals);
      if (!onAtOnce) target = -kFullScale;
      break;
    }
  }
  if (onAtOnce) {
    output = kFullScale;
    holdCounter = 0;
    return;
  }
  // Switching on is immediate, while switching off waits until the hold time, in steps of 100 ms,
  // has been counted since the last on condition. Ticks inside the hysteresis band count as well.
  const int holdMs = int(binHold) * 100;
  if (holdCounter < holdMs) {
    holdCounter = int16_t(holdCounter + tickMs);
  } else {
    output = target;
  }
}

void LuaControl::setValue(float newTarget, int time, uint8_t mode) {
  target = newTarget;
  transitionTime = time;
  smoothing = mode;
  // A time of 0 takes effect right here, as the linear branch of update does nothing for it.
  if (time == 0) value = newTarget;
}

void LuaControl::update(int tickMs) {
  if (!(registered & 1) || tickMs <= 0) return;
  if (smoothing != 0) {
    // Each tick covers tick / (time + tick) of the remaining distance, for instance a tenth with a
    // time of 90 and a tick of 10. The sum is made in 64 bits so that a huge time can't overflow,
    // and a negative one that leaves no span goes straight to the target.
    const int64_t span = int64_t(transitionTime) + tickMs;  // an app's time may be any integer
    if (span <= 0) {
      value = target;
      return;
    }
    const float k = float(tickMs) / float(span);
    value = (1.0f - k) * value + k * target;
    return;
  }
  if (transitionTime < 1) return;
  // The time is that of a full sweep from -1 to 1, hence the factor 2: with 1000 ms and a 10 ms
  // tick the step is 0.02. The last step stops on the target.
  const float step = 2.0f * float(tickMs) / float(transitionTime);
  if (value < target) value = value + step > target ? target : value + step;
  else if (value > target) value = value - step < target ? target : value - step;
}
