// The model's motion-sensor step: the attitude's angles scaled, dead-zoned and smoothed into
// the motion sources, the amount of motion and the push gestures.
#include <math.h>

#include "model/control.h"
#include "model/imu.h"
#include "model/records.h"

namespace {

// Shrinks v by a dead zone of d percent of the 90-degree range and stretches the rest back to
// the full range. A dead zone of 100 percent or more covers everything.
float motionShrink(float v, uint8_t d) {
  const float stretch = 1.0f - 0.01f * float(d);
  if (stretch <= 0.0f) return 0.0f;
  const float rest = fabsf(v) - 0.9f * float(d);
  const float out = (rest > 0.0f ? rest : 0.0f) / stretch;
  return v < 0.0f ? -out : out;
}

// The same with the 0.9 factor taken in double precision (the yaw sum).
float motionShrinkYaw(float v, uint8_t d) {
  const float stretch = 1.0f - 0.01f * float(d);
  if (stretch <= 0.0f) return 0.0f;
  const float rest = float(double(fabsf(v)) - 0.9 * double(d));
  const float out = (rest > 0.0f ? rest : 0.0f) / stretch;
  return v < 0.0f ? -out : out;
}

float motionLimit(float v, float limit) { return v > limit ? limit : v < -limit ? -limit : v; }

float motionSmooth(float input, float previous, uint8_t filter) {
  const float k = float(filter) / 11.0f;
  return input * (1.0f - k) + previous * k;
}

}  // namespace

void AccelerometerSetting::setAxes(const int32_t filter[3], const int32_t sensitivity[3],
                                   const int32_t deadZone[3], int32_t pitchOffset) {
  for (int i = 0; i < 3; ++i) {
    axes[i].filter = uint8_t(filter[i]);
    axes[i].sensitivity = uint16_t(sensitivity[i]);
    axes[i].deadZone = uint8_t(deadZone[i]);
    axes[i].neutralZone = 0;
  }
  axes[0].neutralZone = int8_t(pitchOffset);
}

void AccelerometerSetting::setRollPitchYaw(float roll, float pitch, float yaw) {
  Axis& ax = axes[0];
  Axis& ay = axes[1];
  Axis& az = axes[2];
  // 1. Scale.
  const float r = roll * float(ax.sensitivity) / 100.0f;
  const float p = pitch * float(ay.sensitivity) / 100.0f + float(ax.neutralZone);
  const float s = float(az.sensitivity) / 100.0f;
  const float y = yaw * float(az.sensitivity) / 100.0f;
  // 2. Yaw change, across the wrap from +180 to -180.
  float delta = y - lastYaw;
  if (fabsf(delta) >= 260.0f * s) delta += y < 0.0f ? 360.0f * s : -360.0f * s;
  if (fabsf(delta) < 0.1f) delta = 0.0f;
  yawSum = motionLimit(yawSum + delta, 180.0f);
  lastYaw = y;
  // 3. Dead zones, 4. smoothing.
  rollOut = motionLimit(motionSmooth(motionShrink(r, ax.deadZone), rollOut, ax.filter), 90.0f);
  pitchOut = motionLimit(motionSmooth(motionShrink(p, ay.deadZone), pitchOut, ay.filter), 90.0f);
  yawOut = motionLimit(motionSmooth(motionShrinkYaw(yawSum, az.deadZone), yawOut, az.filter), 180.0f);

  // 5. Real acceleration in g and the gyro rates.
  float in[3], acc[3];
  for (uint8_t i = 0; i < 3; ++i) in[i] = float(Control::getAccelInput(i));
  imu.getRealAccel(acc, in);
  for (float& a : acc) a /= SixAxisImu::kAccelUnitsPerG;
  const float g0 = Control::getGyroInput(0), g1 = Control::getGyroInput(1), g2 = Control::getGyroInput(2);
  // 6. Amount of motion.
  const float gyroLength = sqrtf(g0 * g0 + g1 * g1 + g2 * g2);
  const float accLength = sqrtf(acc[0] * acc[0] + acc[1] * acc[1] + acc[2] * acc[2]);
  motionLevel = 0.1f * (gyroLength / 2583.0f + accLength) + 0.9f * motionLevel;
  // 7. Push gestures.
  const bool quiet = fabsf(acc[1]) <= 0.2f && fabsf(acc[2]) <= 0.2f && fabsf(g0) <= 1999.0f &&
                     fabsf(g1) <= 1999.0f && fabsf(g2) <= 1999.0f;
  gestureStep(quiet ? (acc[0] <= -0.1f ? -1 : acc[0] >= 0.1f ? 1 : 0) : 0);
}

void AccelerometerSetting::gestureStep(int push) {
  // A push towards the first gesture state, its hold, the counter-push and completion.
  auto advance = [&](int8_t from, int8_t to) {
    if (gestureState != from) return false;
    if (gestureCount < 2) {
      ++gestureCount;
    } else {
      gestureState = to;
      gestureCount = 0;
    }
    return true;
  };
  auto enter = [&](int8_t from, int8_t to) {
    if (gestureState != from) return false;
    gestureState = to;
    gestureCount = 0;
    return true;
  };
  if (push < 0) {
    if (enter(0, 3) || advance(3, 1) || enter(-1, -4) || advance(-4, -2)) return;
    if (gestureCount <= 19) ++gestureCount;
  } else if (push > 0) {
    if (enter(0, -3) || advance(-3, -1) || enter(1, 4) || advance(4, 2)) return;
    if (gestureCount <= 19) ++gestureCount;
  } else if (gestureCount > 19) {
    gestureState = 0;
  } else {
    ++gestureCount;
  }
}
