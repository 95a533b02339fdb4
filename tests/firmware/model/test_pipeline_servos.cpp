// Servo outputs: travel by trim mode, reverse, centre, limits, slew, transition lag, servo
// test, correction curve, sequencer override; servo codes and output labels.
#include "pipelinetest.h"

namespace {

class PipelineServo : public PipelineTest {
protected:
  // One servo evaluation with the given tick trims.
  int16_t value(int16_t input, int32_t mode = 0, int16_t digital = 0, int16_t offset = 0) {
    s.trimMode = mode;
    s.centreShift = digital;
    s.assignOffset = offset;
    return s.getValue(m, FUNC_USER_FIRST, input, 20, 0, false);
  }
  ModelServo s;
};

TEST_F(PipelineServo, DefaultsMapTheInput) {
  for (int16_t x : {-4000, -1234, 0, 2000, 4000}) EXPECT_EQ(value(x), x);
  EXPECT_EQ(value(6000), 5000);   // limit +125 %
  EXPECT_EQ(value(-6000), -5000);
  s.maxPositive = 50;
  EXPECT_EQ(value(4000), 2000);
  s.flags |= ModelServo::REVERSE;
  EXPECT_EQ(value(1234), -1234);  // the negative travel is still 100 %
  EXPECT_EQ(value(-4000), 2000);              // reversed: the positive travel of 50 %
  s.limitPositive = 30;
  EXPECT_EQ(value(-4000), 1200);
  EXPECT_EQ(s.getLastValue(), 1200);
}

struct TravelCase {
  int32_t mode;
  int16_t digital, offset, input;
  bool reverse;
  int16_t expected;
};

TEST_F(PipelineServo, TravelModes) {
  const TravelCase cases[] = {
      // Mode 0: the digital trim moves the centre, the ends stay.
      {0, 400, 0, 0, false, 400},
      {0, 400, 0, 4000, false, 4000},
      {0, 400, 0, 2000, false, 2200},    // 400 + 2000 * 3600 / 4000
      {0, 400, 0, -2000, false, -1800},  // 400 + (-2000 * -4400) / -4000
      {0, 400, 100, 4000, false, 4100},  // the offset moves everything
      {0, 400, 0, 4500, false, 4500},    // beyond the travel the trim is dropped
      // Mode 1: everything shifts.
      {1, 400, 100, 2000, false, 2500},
      {1, 400, 100, -4000, false, -3500},
      // Mode 2: the trim acts at the low end (throttle idle).
      {2, 800, 0, -4000, false, -3200},
      {2, 800, 0, 0, false, 400},        // -4000 + 7200 * 4000 / 8000 + 800
      {2, 800, 0, 4000, false, 4000},
      {2, 800, 0, -4000, true, 3200},    // reversed: mode 4's formula on -x, -r
      // Mode 4: the trim acts at the high end.
      {4, 800, 0, 4000, false, 4800},
      {4, 800, 0, -4000, false, -4000},
      {4, 800, 0, 4000, true, -4800},    // reversed: mode 2's formula on -x, -r
      // Mode 3: positive side plain, negative side compressed by the trim.
      {3, 400, 0, 2000, false, 2000},
      {3, 400, 0, -4000, false, -3600},
      {3, 400, 0, -2000, false, -1800},  // -3600 + 3600 * 2000 / 4000
      {3, 400, 0, 2000, true, -2000},    // reversed, x -2000: o + x * N / -100
      {3, 400, 0, -2000, true, 1800},    // reversed, x 2000, r -400: 3600 * 6000 / 4000 - 3600
      // Unknown modes pass the input without trims.
      {7, 400, 100, 1500, false, 1500},
  };
  for (const TravelCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " input " << c.input << " rev " << c.reverse);
    s = ModelServo();
    if (c.reverse) s.flags |= ModelServo::REVERSE;
    EXPECT_EQ(value(c.input, c.mode, c.digital, c.offset), c.expected);
  }
}

TEST_F(PipelineServo, CentreAndCurve) {
  s.middle = 10;  // 10 * 20
  EXPECT_EQ(value(1000), 1200);
  s.middle = 0;
  s.curve[6] = 10;  // +1 % at the centre
  EXPECT_EQ(value(0), 40);
  // At 500: Catmull-Rom between 0 and 400 (neighbours 0, 0) at t 0.5 gives 225; 22.5 rounds
  // away from zero.
  EXPECT_EQ(value(500), 523);
  EXPECT_EQ(value(-1000), -1000);
  s.curve[6] = 0;
  s.curve[12] = 10;
  s.limitPositive = 150;
  // t 0.5 in the last segment, p 0, 0, 400 and 2 * 400 - 0 = 800:
  // 0.5 * (400 * 0.5 + (1600 - 800) * 0.25 + (-1200 + 800) * 0.125) = 175; 17.5 rounds to 18.
  EXPECT_EQ(value(5500), 5518);
}

TEST_F(PipelineServo, CurveEnds) {
  s.curve[12] = 10;
  s.curve[0] = -10;
  EXPECT_EQ(s.applyCurve(6000), 6040);
  EXPECT_EQ(s.applyCurve(7000), 7040);   // flat beyond the last point
  EXPECT_EQ(s.applyCurve(-6000), -6040);
  EXPECT_EQ(s.applyCurve(-7500), -7540);
  EXPECT_EQ(s.applyCurve(0), 0);
}

TEST_F(PipelineServo, SlewDelays) {
  s.delayPositive = 10;  // 160 a tick upwards
  EXPECT_EQ(value(4000), 160);
  EXPECT_EQ(value(4000), 320);
  EXPECT_EQ(value(-4000), -4000);  // downwards free
  EXPECT_EQ(value(0), -3840);
  s.delayNegative = 20;  // 80 a tick downwards
  EXPECT_EQ(value(-4000), -3920);
  EXPECT_EQ(s.getLastValueNoCurve(), -3920);
}

TEST_F(PipelineServo, TransitionLag) {
  // One servo of its function: the output walks from where it was by |L| * 20 / 1000 a tick.
  EXPECT_EQ(s.getValue(m, FUNC_USER_FIRST, 0, 20, 10, false), 0);
  EXPECT_EQ(s.getValue(m, FUNC_USER_FIRST, 4000, 20, 10, true), 80);
  EXPECT_EQ(s.getValue(m, FUNC_USER_FIRST, 4000, 20, 10, false), 160);
  for (int i = 0; i < 47; ++i) s.getValue(m, FUNC_USER_FIRST, 4000, 20, 10, false);
  EXPECT_EQ(s.getValue(m, FUNC_USER_FIRST, 4000, 20, 10, false), 4000);
  EXPECT_EQ(s.getValue(m, FUNC_USER_FIRST, 4000, 20, 10, false), 4000);
  // Without a transition time the value goes at once.
  EXPECT_EQ(s.getValue(m, FUNC_USER_FIRST, -2000, 20, 0, true), -2000);

  // A moving target while the lag runs: G = the target's move, so the lag closes by the
  // larger of step and move. Start: L = 2000 - (-2000) = 4000 -> 3920, out -1920.
  ModelServo t;
  t.getValue(m, FUNC_USER_FIRST, -2000, 20, 0, false);
  EXPECT_EQ(t.getValue(m, FUNC_USER_FIRST, 2000, 20, 10, true), -1920);
  // Target back to 1000: G = 1000 - 3920 - (-1920) = -1000: L = max(3920 - 1000, 0) = 2920.
  EXPECT_EQ(t.getValue(m, FUNC_USER_FIRST, 1000, 20, 10, false), -1920);
}

TEST_F(PipelineServo, TransitionLagOfSeveralServosStepsEvenly) {
  m->wingType = 1;  // two aileron servos: G = step
  EXPECT_EQ(s.getValue(m, FUNC_AILERON, 4000, 20, 10, true), 80);
  // The lag closes by the step only, even when the target moves: L 3840, out 0 - 3840.
  EXPECT_EQ(s.getValue(m, FUNC_AILERON, 0, 20, 10, false), -3840);
}

TEST_F(PipelineServo, ServoTestSweeps) {
  s.delayPositive = 50;  // ignored while testing
  s.startServoTest(10);  // 160 a tick
  int v = 0;
  for (int i = 0; i < 25; ++i) v = value(0);
  EXPECT_EQ(v, 4000);
  EXPECT_EQ(value(0), 4000);  // would pass 4000: stays and turns
  EXPECT_EQ(value(0), 3840);
  for (int i = 0; i < 49; ++i) v = value(0);
  EXPECT_EQ(v, -4000);
  EXPECT_EQ(value(0), -4000);
  EXPECT_EQ(value(0), -3840);
  s.stopServoTest();
  s.delayPositive = 0;
  EXPECT_EQ(value(1000), 1000);
  EXPECT_EQ(s.testPosition, 0);
}

TEST_F(PipelineServo, CodesServeFunctions) {
  struct Case {
    int16_t servo, function;
  };
  const Case cases[] = {{1, 1},     {42, 42},   {257, 1},   {260, 1},   {261, 6},  {265, 3},
                        {266, 3},   {267, 2},   {271, 4},   {275, 7},   {279, 5},  {280, 5},
                        {281, 10},  {284, 10},  {285, 11},  {286, 13},  {287, 12}, {288, 14},
                        {303, 29},  {304, 0},   {305, 33},  {306, 34},  {307, 38}, {308, 39},
                        {309, 40},  {310, 37},  {311, 0},   {0, 0},     {-1, 0},   {100, 0}};
  for (const Case& c : cases) EXPECT_EQ(Model::convertServoToFunction(c.servo), c.function) << c.servo;
}

TEST_F(PipelineServo, OutputLabels) {
  auto label = [this](int16_t code, int index) {
    String out(80);
    setServoLabel(m, code, index, &out);
    return std::string(out.data ? out.data : "");
  };
  EXPECT_EQ(label(262, 3), "Flap 2 (4)");
  EXPECT_EQ(label(258, 1), "Aileron 2 (2)");
  EXPECT_EQ(label(265, 0), "Rudder 1 (1)");
  EXPECT_EQ(label(100, 0), "... (1)");
  EXPECT_EQ(label(304, 5), " (6)");
  EXPECT_EQ(label(305, 0), "Gyro sens.2 (1)");
  EXPECT_EQ(label(308, 0), "Gimbal P (1)");
  EXPECT_EQ(label(272, 1), "Engine 2 (2)");
  ModelFunction r(FUNC_RUDDER);
  r.label.assign("Seitenruder");  // 11 characters: no blank before the number
  ASSERT_EQ(m->addFunction(r), 0);
  EXPECT_EQ(label(266, 7), "Seitenruder2 (8)");
  m->modelType = MODEL_COPTER;
  EXPECT_EQ(label(257, 0), "Roll (1)");
  EXPECT_EQ(label(266, 0), "Seitenruder (1)");
  EXPECT_EQ(label(272, 1), "Throttle (2)");
  m->modelType = MODEL_HELI;
  EXPECT_EQ(label(282, 1), "Swash 2 (2)");
  m->swashType = 2;
  EXPECT_EQ(label(282, 1), "Elevator (2)");
  EXPECT_EQ(label(284, 3), " (4)");
}

}  // namespace
