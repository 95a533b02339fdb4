// The transmitter's six-axis motion sensor: an attitude quaternion kept by a complementary
// filter (gyro rates integrated, the accelerometer's gravity direction correcting the drift
// through proportional and integral feedback).
#pragma once

#include <math.h>
#include <stdint.h>

class SixAxisImu {
public:
  static constexpr float kGyroUnitsPerDegree = 14.35f;
  static constexpr float kAccelUnitsPerG = 2000.0f;

  int32_t accelSign[3] = {};
  int32_t gyroSign[3] = {};
  float proportionalGain = 0;
  float integralGain = 0;
  float quaternion[4] = {};  // w, x, y, z
  float integralError[3] = {};
  float updateRate = 0;
  bool initialised = false;

  // Sets the start values once; later calls do nothing.
  void init();
  // Accelerometer x, y, z with their signs, then the three gyro rates in degrees a second.
  void getValues(float* out);
  // One filter step over the sensor inputs read now; period in ms (nothing for 0 or less).
  void update(int periodMs);
  void AHRSupdate(float gx, float gy, float gz, float ax, float ay, float az, float mx, float my,
                  float mz);
  // Roll, pitch and yaw of the attitude, in radians or degrees.
  void getYawPitchRollRad(float* out);
  void getYawPitchRoll(float* out);
  // The attitude quaternion w, x, y, z.
  void getQ(float* q) const;
  // The gravity direction of a quaternion (a unit vector for a unit quaternion).
  static void getGravity(float* g, const float* q);
  // A measured acceleration plus a gravity direction of 2000 units a g, axis by axis.
  static void getLinearAccel(float* out, const float* accel, const float* gravity);
  // A measured acceleration (2000 units a g) plus the gravity direction of the attitude.
  void getRealAccel(float* out, const float* in);
  static float invSqrt(float x) { return 1.0f / sqrtf(x); }
  // Back to the state at program start (tests).
  void reset() { *this = SixAxisImu(); }
};

// The one motion sensor of the process.
extern SixAxisImu imu;
