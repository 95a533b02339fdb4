// Function transformation: start-up states, throttle hold, held function, mirror output,
// gyro and governor gains, auto-trim; the function's input steps and the aileron differential.
#include <math.h>

#include <random>

#include "model/pipeline.h"
#include "pipelinetest.h"

namespace {

class PipelineFunction : public PipelineTest {
protected:
  void SetUp() override {
    PipelineTest::SetUp();
    m->previousFlightMode = m->currentFlightMode;
  }
  int16_t transform(int16_t code, int16_t input) {
    int index = -1;
    ModelFunction* f = m->getFunctionById(code, &index);
    return m->transformFunction(f, index, input, 20);
  }
};

TEST_F(PipelineFunction, NoModelGivesZeroUnlessTestMode) {
  ModelFunction& f = addFunction(FUNC_ELEVATOR, 2);
  spec(FUNC_ELEVATOR).delayPos = 10;
  f.output = 77;
  m->stateWord = 0;
  EXPECT_EQ(transform(FUNC_ELEVATOR, 2000), 0);
  EXPECT_EQ(f.output, 0);
  EXPECT_EQ(f.delayState, 0);
  // In test mode, as just loaded: the delay starts from the input, no ramp from 0. A
  // generation without a test model stays at 0.
  config.testMode = true;
  EXPECT_EQ(transform(FUNC_ELEVATOR, 2000), gen::kTestModel ? 2000 : 0);
  EXPECT_EQ(f.delayState, gen::kTestModel ? 2000 : 0);
}

TEST_F(PipelineFunction, JustLoadedStartsDelaysFromTheInput) {
  ModelFunction& a = addFunction(FUNC_AILERON, 1);
  spec(FUNC_AILERON).delayPos = spec(FUNC_AILERON).delayNeg = 10;
  m->stateWord = 1;
  EXPECT_EQ(transform(FUNC_AILERON, 3000), 3000);
  EXPECT_EQ(a.delayState, 3000);
  EXPECT_EQ(a.mirrorDelayState, -3000);  // "Sym" is set by default
  EXPECT_EQ(a.mirrorOutput, -3000);
  // Running, the delay acts from there.
  m->stateWord = 4;
  EXPECT_EQ(transform(FUNC_AILERON, -4000), 2840);
  EXPECT_EQ(a.mirrorOutput, -2840);
}

TEST_F(PipelineFunction, ThrottleSafetyHoldOnAnAeroplane) {
  ModelFunction& t = addFunction(FUNC_THROTTLE, 3);
  m->stateWord = 4;
  m->throttleSafetyCounter = 10;
  // Stick at -3000 is within a quarter of idle: computed from -4000, counter 9.
  EXPECT_EQ(transform(FUNC_THROTTLE, -3000), -4000);
  EXPECT_EQ(m->throttleSafetyCounter, 9);
  // Stick at -1000: the counter is back at 10 and the throttle still held.
  EXPECT_EQ(transform(FUNC_THROTTLE, -1000), -4000);
  EXPECT_EQ(m->throttleSafetyCounter, 10);
  // Ten ticks at idle release it.
  for (int i = 0; i < 10; ++i) transform(FUNC_THROTTLE, -4000);
  EXPECT_EQ(m->throttleSafetyCounter, 0);
  EXPECT_EQ(transform(FUNC_THROTTLE, 2000), 2000);
  EXPECT_EQ(t.delayState, 2000);
}

TEST_F(PipelineFunction, ThrottleSafetyHoldOnATwoDirectionMotor) {
  m->modelType = MODEL_GENERAL;
  m->optionWord &= uint16_t(~Model::OW_MOTOR_SINGLE_DIRECTION);
  addFunction(FUNC_THROTTLE, 3);
  m->stateWord = 4;
  m->throttleSafetyCounter = 5;
  EXPECT_EQ(transform(FUNC_THROTTLE, 499), 0);  // within +-499: held at 0, counter - 1
  EXPECT_EQ(m->throttleSafetyCounter, 4);
  EXPECT_EQ(transform(FUNC_THROTTLE, -500), 0);
  EXPECT_EQ(m->throttleSafetyCounter, 10);
}

TEST_F(PipelineFunction, HeldFunctionKeepsItsDelayedInput) {
  addFunction(FUNC_ELEVATOR, 2);
  m->stateWord = 4;
  EXPECT_EQ(transform(FUNC_ELEVATOR, 1000), 1000);
  m->heldFunction = FUNC_ELEVATOR;
  EXPECT_EQ(transform(FUNC_ELEVATOR, 3000), 1000);
  m->heldFunction = 0;
  EXPECT_EQ(transform(FUNC_ELEVATOR, 3000), 3000);
}

TEST_F(PipelineFunction, MirrorOutputs) {
  ModelFunction& a = addFunction(FUNC_AILERON, 1);
  ModelFunction& e = addFunction(FUNC_ELEVATOR, 2);
  ModelFunction& r = addFunction(FUNC_RUDDER, 4);
  m->stateWord = 4;
  FunctionSpec& as = spec(FUNC_AILERON);
  as.rate[0][0] = 50;  // positive side 50 %, negative 100 %
  // With "Sym" the mirror runs -input through the FunctionSpec: -2000 at 100 %.
  transform(FUNC_AILERON, 2000);
  EXPECT_EQ(a.output, 1000);
  EXPECT_EQ(a.mirrorOutput, -2000);
  // Without it the mirror is -output.
  as.options &= uint8_t(~FunctionSpec::SYM);
  transform(FUNC_AILERON, 2000);
  EXPECT_EQ(a.mirrorOutput, -1000);
  spec(FUNC_RUDDER).options &= uint8_t(~FunctionSpec::SYM);
  transform(FUNC_RUDDER, 1200);
  EXPECT_EQ(r.mirrorOutput, -1200);
  transform(FUNC_ELEVATOR, 1200);
  EXPECT_EQ(e.mirrorOutput, 1200);
}

TEST_F(PipelineFunction, HistoryKeepsTheMixSums) {
  ModelFunction& e = addFunction(FUNC_ELEVATOR, 2);
  m->stateWord = 4;
  transform(FUNC_ELEVATOR, 1000);
  e.mixSumA += 500;  // as a free mix adds into it
  transform(FUNC_ELEVATOR, 2000);
  EXPECT_EQ(e.previousTotalA, 1500);
  EXPECT_EQ(e.previousTotalB, 1000);
  EXPECT_EQ(e.mixSumA, 2000);
  EXPECT_EQ(e.mixSumB, 2000);
}

TEST_F(PipelineFunction, GyroAndGovernorGainsShiftTheCurve) {
  addFunction(FUNC_GYRO, 1);
  addFunction(FUNC_GOVERNOR, 2);
  m->stateWord = 4;
  FlightMode& mode = m->flightModes[0];
  // Gyro curve (-1,-0.5) (0,0) (1,0.5); weights 10, 20, 10 % with the gain controls at 2000:
  // offsets 0.05, 0.1, 0.05; at x = 0.5: 0.1 + 0.5 * (0.55 - 0.1) = 0.325.
  for (int i = 0; i < 3; ++i) mode.gyroSwitches[0][i] = proportional(4);
  setControl(4, 2000);
  FunctionSpec& gyro = spec(FUNC_GYRO);
  // The gain percentages: the function's weights, or (first generation) its output points 3 to 5.
  auto gains = [](FunctionSpec& s) { return gen::kGainsInCurvePoints ? s.curveY + 3 : s.weights; };
  gains(gyro)[0] = 10;
  gains(gyro)[1] = 20;
  gains(gyro)[2] = 10;
  EXPECT_EQ(transform(FUNC_GYRO, 2000), 1300);

  // A weight that turns the middle point negative: the gyro keeps the sign (point 0), the
  // governor does not (point -0.5). Curves (-1,-v) (0,0) (1,v), input 0.
  for (int i = 0; i < 3; ++i) mode.governorSwitches[i] = proportional(5);
  setControl(5, 4000);
  FunctionSpec& governor = spec(FUNC_GOVERNOR);
  gains(governor)[1] = -50;
  EXPECT_EQ(transform(FUNC_GOVERNOR, 0), -2000);
  gains(gyro)[0] = gains(gyro)[2] = 0;
  gains(gyro)[1] = -100;  // -1 * 2000 / 4000: the middle point would be -0.5
  EXPECT_EQ(transform(FUNC_GYRO, 0), 0);
  // Unassigned gain switches give no offset.
  for (int i = 0; i < 3; ++i) mode.governorSwitches[i].reset();
  EXPECT_EQ(transform(FUNC_GOVERNOR, 0), 0);
}

TEST_F(PipelineFunction, AutoTrimWalksTheTrim) {
  addFunction(FUNC_AILERON, 1);
  m->stateWord = 4;
  m->optionWord |= Model::OW_AUTOTRIM;
  TrimParams& slot = m->flightModes[0].trims[0];
  slot.funcId = FUNC_AILERON;
  // At 400 never.
  for (int i = 0; i < 50; ++i) transform(FUNC_AILERON, 400);
  EXPECT_EQ(slot.value, 0);
  // At 401 at once (countdown 0), then every 8000 / (20 * 401^2 / 80000 = 40) = 200 calls.
  transform(FUNC_AILERON, 401);
  EXPECT_EQ(slot.value, 1);
  EXPECT_EQ(m->autotrimCountdown[0], 8000);
  for (int i = 0; i < 199; ++i) transform(FUNC_AILERON, 401);
  EXPECT_EQ(slot.value, 1);
  EXPECT_EQ(m->autotrimCountdown[0], 40);
  transform(FUNC_AILERON, 401);
  EXPECT_EQ(slot.value, 2);
  // The other way down.
  transform(FUNC_AILERON, 0);  // back to centre: countdown 0
  transform(FUNC_AILERON, -3000);
  EXPECT_EQ(slot.value, 1);
  // The switch, when assigned, must be on; the option bit must be set.
  m->autotrimSwitch = switchOn(9);
  setControl(9, -4000);
  transform(FUNC_AILERON, 0);
  transform(FUNC_AILERON, 3000);
  EXPECT_EQ(slot.value, 1);
  setControl(9, 4000);
  transform(FUNC_AILERON, 3000);
  EXPECT_EQ(slot.value, 2);
  m->optionWord &= uint16_t(~Model::OW_AUTOTRIM);
  transform(FUNC_AILERON, 0);
  transform(FUNC_AILERON, 3000);
  EXPECT_EQ(slot.value, 2);
}

TEST_F(PipelineFunction, AutoTrimFollowsAReversedControl) {
  ModelFunction& e = addFunction(FUNC_ELEVATOR, 2);
  e.control.flags |= SwitchItem::REVERSE;
  m->stateWord = 4;
  m->optionWord |= Model::OW_AUTOTRIM;
  TrimParams& slot = m->flightModes[0].trims[1];
  slot.funcId = FUNC_ELEVATOR;
  // A negative input on a reversed control asks for the model's trim step up, which the
  // reversed control turns into a raw step down.
  transform(FUNC_ELEVATOR, -2000);
  EXPECT_EQ(slot.value, -1);
  // Not before the model runs.
  m->stateWord = 2;
  transform(FUNC_ELEVATOR, 0);
  transform(FUNC_ELEVATOR, -2000);
  EXPECT_EQ(slot.value, -1);
}

TEST_F(PipelineFunction, MissingSpecActsWithDefaults) {
  addFunction(FUNC_AILERON, 1);
  addFunction(FUNC_ELEVATOR, 2);
  setServos({267});
  // The mode lost the elevator's spec (a damaged file): no other spec stands in for it.
  truncateTo(m->flightModes[0].specs, 1);
  spec(FUNC_AILERON).rate[0][0] = 50;
  setControl(1, 2000);
  start();
  tick();
  EXPECT_EQ(function(FUNC_ELEVATOR).output, 2000);
  EXPECT_EQ(out.data[0], 2000);
  EXPECT_EQ(m->flightModes[0].specs.count, 1);
}

// ---- Function inputs ----

TEST_F(PipelineFunction, TrainerInputs) {
  ModelFunction& f = addFunction(FUNC_AILERON, 1);
  setControl(0, 1000);
  struct Case {
    uint8_t flags;
    int8_t value;
    int16_t student, expected;
  };
  const Case cases[] = {
      {0, 100, 4000, 1000},                                                       // trainer off
      {ModelFunction::TRAINER_ON, 100, 2000, 3000},                               // own + student
      {ModelFunction::TRAINER_ON, 100, 4000, 4000},                               // limited
      {ModelFunction::TRAINER_ON, 50, -1001, 500},                                // 1000 - 500 (truncated)
      {ModelFunction::TRAINER_ON | ModelFunction::TRAINER_STUDENT_ONLY, 100, -2500, -2500},
      {ModelFunction::TRAINER_ON | ModelFunction::TRAINER_STUDENT_ONLY, 50, 4000, 2000},
      // A negative value turns the student's input round.
      {ModelFunction::TRAINER_ON | ModelFunction::TRAINER_STUDENT_ONLY, -100, -4000, 4000},
      {ModelFunction::TRAINER_ON, -50, 2000, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.student);
    f.flags = c.flags;
    f.trainerValue = c.value;
    EXPECT_EQ(f.updateTrainerInputs(c.student), c.expected);
  }
  EXPECT_EQ(f.updateInputs(), 1000);
}

TEST_F(PipelineFunction, TrimControlShare) {
  ModelFunction& f = addFunction(FUNC_ELEVATOR, 2);
  EXPECT_EQ(pipeline::trimShare(f), 0);
  f.trimControl = proportional(6);
  setControl(6, -4000);
  EXPECT_EQ(pipeline::trimShare(f), -2000);  // default maximum 50 %
  f.trimMax = 30;
  setControl(6, 1001);
  EXPECT_EQ(pipeline::trimShare(f), 300);  // 30 * 1001 / 100, truncated
  f.trimMax = -50;                    // a negative maximum turns the trim round
  setControl(6, -4000);
  EXPECT_EQ(pipeline::trimShare(f), 2000);
  setControl(6, 1001);
  EXPECT_EQ(pipeline::trimShare(f), -500);
}

TEST_F(PipelineFunction, AileronDifferential) {
  FlightMode& mode = m->flightModes[0];
  // All at 100, no switch, no brake: unchanged both ways.
  EXPECT_EQ(mode.getAileronDiffered(m, 2000, 0, true), 2000);
  EXPECT_EQ(mode.getAileronDiffered(m, -2000, 0, true), -2000);
  // Negative 50: the side that is not the servo's positive one is halved.
  mode.aDiffNeg[1] = 50;
  EXPECT_EQ(mode.getAileronDiffered(m, -2000, 1, true), -1000);
  EXPECT_EQ(mode.getAileronDiffered(m, 2000, 1, false), 1000);
  EXPECT_EQ(mode.getAileronDiffered(m, 2000, 1, true), 2000);
  // Position 4 or higher: 0.
  EXPECT_EQ(mode.getAileronDiffered(m, 2000, 4, true), 0);
  // Differential switch at 2000 with value 50: c = 25; positive 100 + 25 = 125 %.
  mode.aDiffSwitch = proportional(4);
  mode.aDiffVal = 50;
  setControl(4, 2000);
  EXPECT_EQ(mode.getAileronDiffered(m, 2000, 0, true), 2500);
  EXPECT_EQ(mode.getAileronDiffered(m, -2000, 0, true), -1500);  // 100 - 25
  mode.aDiffSwitch.reset();
  // Airbrake 2000 with brake differential 30 %: f = 600, added to the normal side only.
  m->delayedValues[0] = 2000;
  mode.brakeDiff[0] = 30;
  EXPECT_EQ(mode.getAileronDiffered(m, 2000, 0, true), 2300);   // g 4600
  EXPECT_EQ(mode.getAileronDiffered(m, -2000, 0, true), -2000);  // g 4000
  // g never exceeds 5000 and never goes below 0.
  mode.aDiffPos[0] = 125;
  mode.brakeDiff[0] = 100;
  EXPECT_EQ(mode.getAileronDiffered(m, 4000, 0, true), 5000);
  mode.brakeDiff[0] = -100;
  mode.aDiffNeg[0] = 0;
  EXPECT_EQ(mode.getAileronDiffered(m, -4000, 0, true), -2000);  // g = 0 + 2000
  mode.aDiffPos[0] = -50;
  EXPECT_EQ(mode.getAileronDiffered(m, 4000, 0, true), 0);  // g = -2000 held at 0
}

// The brake adjust's differential weight: B * J * weight / 4000 is one product divided once.
TEST_F(PipelineFunction, AileronDifferentialUnderBrakeAdjust) {
  FlightMode& mode = m->flightModes[0];
  m->delayedValues[0] = 2001;
  m->delayedValues[1] = 3999;
  mode.brakeAdjust[3] = 7;
  // f = (0 + 2001 * 3999 * 7 / 4000) / 100 = 14003 / 100 = 140: g 4140 on the normal side.
  EXPECT_EQ(mode.getAileronDiffered(m, 1000, 0, true), 1035);
  EXPECT_EQ(mode.getAileronDiffered(m, -1000, 0, true), -1000);
  // With a brake differential: (2001 * 30 + 14003) / 100 = 740; the other side gets -f only
  // when f is negative.
  mode.brakeDiff[0] = 30;
  EXPECT_EQ(mode.getAileronDiffered(m, 1000, 0, true), 1185);
  mode.brakeDiff[0] = -30;
  mode.brakeAdjust[3] = -7;  // (-60030 - 14003) / 100 = -740
  EXPECT_EQ(mode.getAileronDiffered(m, -1000, 0, true), -1185);
  EXPECT_EQ(mode.getAileronDiffered(m, 1000, 0, true), 1000);
}

// The pipeline's rounding gives lroundf's value held to 16 bits (halves away from zero), its
// truncation truncf's, NaN 0: on the floats next to every half and every whole number of the
// range and beyond it.
TEST(PipelineRounding, MatchesLroundfAndTruncf) {
  auto held = [](float f, long whole) -> int {
    if (isnan(f)) return 0;
    if (f >= 32767.0f) return 32767;
    if (f <= -32768.0f) return -32768;
    return int(whole);
  };
  auto check = [&](float f) {
    const bool inRange = fabsf(f) < 1e9f;  // lroundf and truncf asked only where they answer
    if (pipeline::round16(f) != held(f, inRange ? lroundf(f) : 0))
      ADD_FAILURE() << "round16(" << f << ") = " << pipeline::round16(f);
    if (pipeline::trunc16(f) != held(f, inRange ? long(truncf(f)) : 0))
      ADD_FAILURE() << "trunc16(" << f << ") = " << pipeline::trunc16(f);
  };
  for (int k = -32770; k <= 32770; ++k) {
    for (float base : {float(k), k + 0.5f}) {
      check(base);
      check(nextafterf(base, -1e9f));
      check(nextafterf(base, 1e9f));
    }
  }
  for (float f : {0.0f, -0.0f, 0.49999997f, -0.49999997f, 1e-30f, -1e-30f, 1e30f, -1e30f, INFINITY, -INFINITY, NAN})
    check(f);
  std::mt19937 random(57);
  std::uniform_real_distribution<float> spread(-40000.0f, 40000.0f);
  for (int i = 0; i < 200000; ++i) check(spread(random));
}

}  // namespace
