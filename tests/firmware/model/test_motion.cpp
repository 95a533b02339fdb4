// The motion sensor: the attitude filter, the model's axis step with its dead zones, yaw wrap and
// push gestures, and the motion sources they feed.
#include <cmath>

#include "model/imu.h"
#include "modeltest.h"

namespace {

class Motion : public ModelTest {
protected:
  void SetUp() override {
    ModelTest::SetUp();
    imu.reset();
    imu.init();
    // The emulated sensor: 1 g downwards, no rates.
    config.controls.getValues(false);
  }
  void TearDown() override {
    for (int i = 0; i < testhost::kControlInputs; ++i) testhost::setControl(i, 0);
    imu.reset();
    ModelTest::TearDown();
  }
  // Accelerometer x and y and the gyro inputs 0, 1 and 2 as the window sets them.
  void sensor(int ax, int ay, int g0 = 0, int g1 = 0, int g2 = 0) {
    testhost::setControl(0, ax);
    testhost::setControl(1, ay);
    testhost::setControl(2, g0);
    testhost::setControl(3, g1);
    testhost::setControl(6, g2);
    config.controls.getValues(false);
  }
  AccelerometerSetting& a() { return m->accelerometer; }
};

TEST_F(Motion, FilterStartsLevelAndStaysLevelAtRest) {
  EXPECT_EQ(imu.accelSign[0], -1);
  EXPECT_EQ(imu.gyroSign[1], -1);
  EXPECT_FLOAT_EQ(imu.integralGain, 0.02f);
  imu.quaternion[0] = 0.5f;
  imu.init();  // a second init keeps the state
  EXPECT_FLOAT_EQ(imu.quaternion[0], 0.5f);
  imu.reset();
  imu.init();

  for (int i = 0; i < 50; ++i) imu.update(20);
  EXPECT_FLOAT_EQ(imu.updateRate, 50.0f);
  EXPECT_FLOAT_EQ(imu.quaternion[0], 1.0f);
  EXPECT_FLOAT_EQ(imu.quaternion[1], 0.0f);
  float angles[3];
  imu.getYawPitchRoll(angles);
  for (float v : angles) EXPECT_FLOAT_EQ(v, 0.0f);
  const float in[3] = {0, 0, -2000};
  float real[3];
  imu.getRealAccel(real, in);
  for (float v : real) EXPECT_FLOAT_EQ(v, 0.0f);
}

TEST_F(Motion, GyroAloneIsIntegratedWhenAnAccelerometerAxisIsZero) {
  // x and y are 0: no correction, the gyro's roll rate turns the attitude.
  sensor(0, 0, 1435);  // gyro 0: 100 degrees a second
  for (int i = 0; i < 10; ++i) imu.update(20);  // 0.2 s
  float angles[3];
  imu.getYawPitchRoll(angles);
  // 20 degrees about the filter's y axis shows as the pitch angle.
  EXPECT_NEAR(std::fabs(angles[1]) + std::fabs(angles[0]), 20.0f, 0.05f);
  EXPECT_FLOAT_EQ(imu.integralError[0], 0.0f);
}

TEST_F(Motion, AccelerometerCorrectsTowardsGravity) {
  // Tilted: gravity partly along x. From the level attitude the error about z is exactly 0, and
  // the feedback acts only while all three error components are non-zero.
  sensor(-1000, 10);
  imu.update(20);
  EXPECT_FLOAT_EQ(imu.quaternion[0], 1.0f);
  // After a small roll the attitude follows gravity over time and the integral grows.
  sensor(0, 0, 0, 200);
  for (int i = 0; i < 5; ++i) imu.update(20);
  sensor(-1000, 10);
  for (int i = 0; i < 500; ++i) imu.update(20);
  float angles[3];
  imu.getYawPitchRoll(angles);
  EXPECT_GT(std::fabs(angles[0]) + std::fabs(angles[1]), 20.0f);
  EXPECT_NE(imu.integralError[1], 0.0f);
  const float n = std::sqrt(imu.quaternion[0] * imu.quaternion[0] + imu.quaternion[1] * imu.quaternion[1] +
                            imu.quaternion[2] * imu.quaternion[2] + imu.quaternion[3] * imu.quaternion[3]);
  EXPECT_NEAR(n, 1.0f, 1e-5f);
}

TEST_F(Motion, RollScaledAndAsSwitch) {
  a().setRollPitchYaw(45, 0, 0);
  EXPECT_EQ(a().getAxis(0, true), 1999);
  EXPECT_EQ(a().getAxis(0, false), 0);
  a().setRollPitchYaw(46, 0, 0);
  EXPECT_EQ(a().getAxis(0, true), 2044);
  EXPECT_EQ(a().getAxis(0, false), 4000);
  EXPECT_EQ(a().getAxis(6, false), 4000);
  EXPECT_EQ(a().getAxis(5, false), -4000);
  a().setRollPitchYaw(-46, 0, 0);
  EXPECT_EQ(a().getAxis(5, false), 4000);
  EXPECT_EQ(a().getAxis(6, false), -4000);
}

TEST_F(Motion, DeadZoneFilterSensitivityAndPitchOffset) {
  a().axes[0].deadZone = 50;
  a().setRollPitchYaw(45, 0, 0);
  EXPECT_FLOAT_EQ(a().rollOut, 0.0f);
  a().setRollPitchYaw(90, 0, 0);
  EXPECT_FLOAT_EQ(a().rollOut, 90.0f);
  a().setRollPitchYaw(-60, 0, 0);
  EXPECT_FLOAT_EQ(a().rollOut, -30.0f);

  a().axes[0].neutralZone = 10;  // the pitch offset lives in the roll entry
  a().setRollPitchYaw(0, 5, 0);
  EXPECT_FLOAT_EQ(a().pitchOut, 15.0f);

  a().axes[1].filter = 10;
  a().setRollPitchYaw(0, 0, 0);  // k = 10/11: moves a little from 15 towards the offset 10
  EXPECT_NEAR(a().pitchOut, 10.0f / 11.0f + 15.0f * 10.0f / 11.0f, 1e-4f);

  a().axes[1].filter = 0;
  a().axes[1].sensitivity = 400;
  a().setRollPitchYaw(0, 40, 0);
  EXPECT_FLOAT_EQ(a().pitchOut, 90.0f);  // limited
}

TEST_F(Motion, FullDeadZoneGivesZeroAndNotAnUnusableValue) {
  a().axes[0].deadZone = 100;
  a().axes[0].filter = 5;
  a().setRollPitchYaw(90, 0, 0);
  EXPECT_FLOAT_EQ(a().rollOut, 0.0f);
  a().axes[0].deadZone = 0;
  a().setRollPitchYaw(30, 0, 0);
  EXPECT_TRUE(std::isfinite(a().rollOut));
  EXPECT_GT(a().rollOut, 0.0f);
}

TEST_F(Motion, YawWrapsAndTheSumStaysInRange) {
  a().setRollPitchYaw(0, 0, 179);
  EXPECT_FLOAT_EQ(a().yawSum, 179.0f);
  a().setRollPitchYaw(0, 0, -179);  // +2 across the wrap, limited to 180
  EXPECT_FLOAT_EQ(a().yawSum, 180.0f);
  a().yawSum = 170;
  a().lastYaw = 179;
  a().setRollPitchYaw(0, 0, -179);
  EXPECT_FLOAT_EQ(a().yawSum, 172.0f);
  // Keep turning: the sum stops at 180.
  float yaw = -179;
  for (int i = 0; i < 200; ++i) {
    yaw += 10;
    if (yaw > 180) yaw -= 360;
    a().setRollPitchYaw(0, 0, yaw);
    ASSERT_LE(a().yawSum, 180.0f);
  }
  EXPECT_FLOAT_EQ(a().yawSum, 180.0f);
  EXPECT_EQ(a().getAxis(2, true), 3999);  // 180 * 22.222221 truncated
  a().lastYaw = 0;
  a().yawSum = 0;
  a().setRollPitchYaw(0, 0, 0.05f);  // below 0.1: no change
  EXPECT_FLOAT_EQ(a().yawSum, 0.0f);
}

TEST_F(Motion, PushGestures) {
  // Accelerometer x: -400 is a push of -0.2 g once the level attitude's gravity is added.
  auto samples = [&](int ax, int n) {
    sensor(ax, 0);
    for (int i = 0; i < n; ++i) a().setRollPitchYaw(0, 0, 0);
  };
  samples(-400, 4);
  EXPECT_EQ(a().gestureState, 1);
  samples(400, 4);
  EXPECT_EQ(a().gestureState, 2);
  EXPECT_EQ(a().getAxis(4, false), 4000);
  EXPECT_EQ(a().getAxis(3, false), -4000);
  // Twenty quiet samples later it is idle again.
  samples(0, 20);
  EXPECT_EQ(a().gestureState, 2);
  samples(0, 1);
  EXPECT_EQ(a().gestureState, 0);

  // The other direction completes as -2.
  samples(400, 4);
  samples(-400, 4);
  EXPECT_EQ(a().gestureState, -2);
  EXPECT_EQ(a().getAxis(3, false), 4000);

  // Three of each: the first push is not held long enough, the counter-push does not count.
  a().gestureState = 0;
  a().gestureCount = 0;
  samples(-400, 3);
  samples(400, 3);
  EXPECT_EQ(a().gestureState, 3);

  // A sample with a strong rate is not quiet.
  a().gestureState = 0;
  sensor(-400, 0, 2500);
  a().setRollPitchYaw(0, 0, 0);
  EXPECT_EQ(a().gestureState, 0);
}

TEST_F(Motion, MotionLevel) {
  sensor(0, 0, 2583);
  a().setRollPitchYaw(0, 0, 0);
  EXPECT_NEAR(a().motionLevel, 0.1f, 1e-5f);
  a().motionLevel = 3.0f;
  EXPECT_EQ(a().getAxis(7, true), 4000);
  a().motionLevel = 2.25f;
  EXPECT_EQ(a().getAxis(7, true), 1000);
  EXPECT_EQ(a().getAxis(7, false), 0);
}

TEST_F(Motion, AuxiliaryStepFeedsTheModel) {
  m->stateWord = 4;
  m->updateAuxiliary(20);
  EXPECT_TRUE(imu.initialised);
  EXPECT_FLOAT_EQ(imu.updateRate, 50.0f);
  EXPECT_FLOAT_EQ(m->accelerometer.rollOut, 0.0f);
  sensor(0, 0, 1435);
  for (int i = 0; i < 10; ++i) m->updateAuxiliary(20);
  EXPECT_GT(std::fabs(m->accelerometer.rollOut) + std::fabs(m->accelerometer.pitchOut), 15.0f);
}

}  // namespace
