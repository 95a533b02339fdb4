// The motion sensor's attitude filter.
#include "model/imu.h"

#include <math.h>

#include "model/control.h"

SixAxisImu imu;

void SixAxisImu::init() {
  // A repeated call keeps the attitude and integral gathered so far.
  if (initialised) return;
  accelSign[0] = accelSign[1] = accelSign[2] = -1;
  gyroSign[0] = 1;
  gyroSign[1] = -1;
  gyroSign[2] = -1;
  proportionalGain = 1.0f;
  integralGain = 0.02f;
  quaternion[0] = 1.0f;
  quaternion[1] = quaternion[2] = quaternion[3] = 0.0f;
  integralError[0] = integralError[1] = integralError[2] = 0.0f;
  initialised = true;
}

// Fills accelerometer x, y, z, then the rates in degrees per second. Gyro axes 0 and 1 change
// places on the way out.
void SixAxisImu::getValues(float* out) {
  for (uint8_t i = 0; i < 3; ++i) out[i] = float(accelSign[i] * Control::getAccelInput(i));
  out[3] = float(gyroSign[1] * Control::getGyroInput(1)) / kGyroUnitsPerDegree;
  out[4] = float(gyroSign[0] * Control::getGyroInput(0)) / kGyroUnitsPerDegree;
  out[5] = float(gyroSign[2] * Control::getGyroInput(2)) / kGyroUnitsPerDegree;
}

void SixAxisImu::update(int periodMs) {
  // A zero period would make the rate infinite. A period of 20 ms gives 50 updates per second.
  if (periodMs <= 0) return;
  updateRate = 1.0f / (float(periodMs) / 1000.0f);
  float v[6];
  getValues(v);
  const float toRad = 0.017453292f;
  AHRSupdate(v[3] * toRad, v[4] * toRad, v[5] * toRad, v[0], v[1], v[2], 0, 0, 0);
}

void SixAxisImu::AHRSupdate(float gx, float gy, float gz, float ax, float ay, float az, float,
                            float, float) {
  float w = quaternion[0], x = quaternion[1], y = quaternion[2], z = quaternion[3];
  float ex = 0, ey = 0, ez = 0;
  if (ax != 0.0f && ay != 0.0f && az != 0.0f) {
    const float recip = invSqrt(ax * ax + ay * ay + az * az);
    ax *= recip;
    ay *= recip;
    az *= recip;
    // Half the gravity direction that the current attitude predicts; the identity quaternion gives
    // 0, 0, 0.5.
    const float vx = x * z - w * y;
    const float vy = w * x + y * z;
    const float vz = w * w - 0.5f + z * z;
    // The cross product of measured and predicted gravity is zero when they line up, and otherwise
    // points along the axis of the needed correction.
    ex = ay * vz - az * vy;
    ey = az * vx - ax * vz;
    ez = ax * vy - ay * vx;
  }
  if (ex != 0.0f && ey != 0.0f && ez != 0.0f) {
    // The integral sums the error over time, which offsets a steady gyro bias. Without an integral
    // gain it is cleared, so no old sum returns later.
    if (integralGain > 0.0f) {
      integralError[0] += integralGain * ex * (1.0f / updateRate);
      integralError[1] += integralGain * ey * (1.0f / updateRate);
      integralError[2] += integralGain * ez * (1.0f / updateRate);
      gx += integralError[0];
      gy += integralError[1];
      gz += integralError[2];
    } else {
      integralError[0] = integralError[1] = integralError[2] = 0.0f;
    }
    gx += proportionalGain * ex;
    gy += proportionalGain * ey;
    gz += proportionalGain * ez;
  }
  // A quaternion changes by half the rotation rate times the period, so 50 updates per second give
  // 0.01.
  const float half = 0.5f / updateRate;
  gx *= half;
  gy *= half;
  gz *= half;
  // New variables are needed because each sum uses all the old components.
  const float nw = w - x * gx - y * gy - z * gz;
  const float nx = x + w * gx + y * gz - z * gy;
  const float ny = y + w * gy - x * gz + z * gx;
  const float nz = z + w * gz + x * gy - y * gx;
  const float squared = nw * nw + nx * nx + ny * ny + nz * nz;
  // The negated comparison also catches NaN, so the previous attitude stays.
  if (!(squared > 0.0f)) return;  // nothing sensible to keep
  const float recip = invSqrt(squared);
  quaternion[0] = nw * recip;
  quaternion[1] = nx * recip;
  quaternion[2] = ny * recip;
  quaternion[3] = nz * recip;
}

void SixAxisImu::getQ(float* q) const {
  for (int i = 0; i < 4; ++i) q[i] = quaternion[i];
}

// Unit gravity in sensor axes for a normalised q; the identity gives 0, 0, 1.
void SixAxisImu::getGravity(float* g, const float* q) {
  g[0] = 2.0f * (q[1] * q[3] - q[0] * q[2]);
  g[1] = 2.0f * (q[0] * q[1] + q[2] * q[3]);
  g[2] = q[0] * q[0] - q[1] * q[1] - q[2] * q[2] + q[3] * q[3];
}

void SixAxisImu::getLinearAccel(float* out, const float* accel, const float* gravity) {
  // Gravity is added, so an input of -kAccelUnitsPerG along it cancels to 0.
  for (int i = 0; i < 3; ++i) out[i] = accel[i] + kAccelUnitsPerG * gravity[i];
}

void SixAxisImu::getYawPitchRollRad(float* out) {
  float q[4], g[3];
  getQ(q);
  getGravity(g, q);
  // Entries 0 and 1 are tilts against gravity and stay within 90 degrees either way, as the square
  // root is never negative. Entry 2 is the turn about the vertical, which gravity cannot correct.
  out[0] = -atan2f(g[0], sqrtf(g[1] * g[1] + g[2] * g[2]));
  out[1] = -atan2f(g[1], sqrtf(g[0] * g[0] + g[2] * g[2]));
  out[2] = atan2f(2.0f * q[1] * q[2] - 2.0f * q[0] * q[3], 2.0f * q[0] * q[0] + 2.0f * q[1] * q[1] - 1.0f);
}

void SixAxisImu::getYawPitchRoll(float* out) {
  getYawPitchRollRad(out);
  for (int i = 0; i < 3; ++i) out[i] *= 57.295776f;
}

// Uses the attitude of the last update, so update should run first for a matching sample.
void SixAxisImu::getRealAccel(float* out, const float* in) {
  float q[4], g[3];
  getQ(q);
  getGravity(g, q);
  getLinearAccel(out, in, g);
}
