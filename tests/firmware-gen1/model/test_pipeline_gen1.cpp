// The first generation's model tick: the form stack's model work (runModelTick) on the
// virtual clock, from the host's control positions to the servo outputs, with the values
// where this generation differs (gyro gains in the curve points, the airbrake through a
// flight-mode change, 32 student channels, no test model).
#include <vector>

#include "model/modelhooks.h"
#include "model/modeltick.h"
#include "pipelinetest.h"
#include "screen.h"
#include "system-screens/systemhooks.h"
#include "ui/display.h"
#include "ui/form.h"
#include "ui/formmanager.h"
#include "ui/uihooks.h"

namespace {

class Gen1Tick : public PipelineTest {
protected:
  void SetUp() override {
    PipelineTest::SetUp();
    config.controls.detectControls();  // every control fitted, as the firmware starts
    statusMessage.clear();
  }
  void TearDown() override {
    statusMessage.clear();
    PipelineTest::TearDown();
  }
  // A fresh current model and settings for the next row of a table.
  void freshModel() {
    resetModelGlobals();
    resetRadioState();
    config.reset();
    PPMInputsTimeout = 0;
    config.controls.detectControls();
    for (int i = 0; i < Control::kCount; ++i) testhost::setControl(i, 0);  // sticks centred
    m = model = config.getModel();
  }

  // The host's position of control `index`: sticks 0-3 and sliders 6-7 read it unchanged with
  // the default calibration, switches 8-19 in their three positions.
  static void stick(int index, int16_t v) { testhost::setControl(index, v); }
  // Ticks of the form stack: 20 ms on the virtual clock, then the model's work.
  static void run(int ticks = 1) {
    for (int i = 0; i < ticks; ++i) {
      testhost::tick();
      runModelTick(20);
    }
  }
  // A loaded model through its start-up check: running after two ticks.
  void startRunning() {
    m->stateWord = 1;
    run(2);
    ASSERT_EQ(m->stateWord, 4);
  }
  int servo(int i) const { return m->servos.data[i].getLastValue(); }
};

// ---- Rates, exponentials, delays ----

TEST_F(Gen1Tick, ExponentialAndRateTable) {
  addFunction(FUNC_ELEVATOR, 2);
  setServos({267});
  startRunning();
  struct Case {
    int8_t expoPos, expoNeg, ratePos, rateNeg;
    int16_t input, output;
  };
  const Case cases[] = {
      {0, 0, 100, 100, 2000, 2000},      {100, 100, 100, 100, 2000, 500},
      {-100, -100, 100, 100, 2000, 3500}, {100, 0, 100, 100, -2000, -2000},
      {0, 100, 100, 100, -2000, -500},   {0, -100, 100, 100, -2000, -3500},
      {0, 0, 50, 100, 4000, 2000},       {0, 0, 100, 50, -4000, -2000},
      {0, 0, 125, 100, 4000, 5000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.expoPos) << "/" << int(c.expoNeg) << " rates " << int(c.ratePos)
                                    << "/" << int(c.rateNeg) << " in " << c.input);
    FunctionSpec& s = spec(FUNC_ELEVATOR);
    s.expos[0][0] = c.expoPos;
    s.expos[0][1] = c.expoNeg;
    s.rate[0][0] = c.ratePos;
    s.rate[0][1] = c.rateNeg;
    m->servos.data[0].limitPositive = 125;
    stick(1, c.input);
    run();
    EXPECT_EQ(function(FUNC_ELEVATOR).output, c.output);
    EXPECT_EQ(servo(0), c.output);
  }
}

TEST_F(Gen1Tick, DelayMovesItsTravelInTenthsOfASecond) {
  addFunction(FUNC_ELEVATOR, 2);
  setServos({267});
  spec(FUNC_ELEVATOR).delayPos = 10;  // 8000 in 1 s: 160 a tick
  spec(FUNC_ELEVATOR).delayNeg = 5;   // 320 a tick
  startRunning();
  stick(1, 4000);
  std::vector<int> up;
  for (int i = 0; i < 3; ++i) {
    run();
    up.push_back(servo(0));
  }
  EXPECT_EQ(up, (std::vector<int>{160, 320, 480}));
  stick(1, 0);
  run();
  EXPECT_EQ(servo(0), 160);
  run();
  EXPECT_EQ(servo(0), 0);  // the last step stops at the target
  // A 1 ms tick still moves one unit.
  stick(1, 100);
  testhost::tick();
  runModelTick(1);
  EXPECT_EQ(servo(0), 8);
}

TEST_F(Gen1Tick, FlightModeChangeRunsTwoPassesAndEndsEveryDelay) {
  addFunction(FUNC_ELEVATOR, 2);
  setServos({267});
  addMode(switchOn(8));
  for (int mode = 0; mode < 2; ++mode) spec(FUNC_ELEVATOR, mode).delayPos = 10;
  m->servos.data[0].delayPositive = 10;  // the servo itself moves 160 a call
  startRunning();
  stick(1, 4000);
  stick(8, 4000);  // mode 1 on in the same tick
  run();
  EXPECT_EQ(m->currentFlightMode, 1);
  EXPECT_EQ(m->previousFlightMode, 1);
  EXPECT_EQ(function(FUNC_ELEVATOR).output, 4000);  // no delay in the tick of the change
  EXPECT_EQ(servo(0), 320);                        // two passes: the servo moved twice
  run();
  EXPECT_EQ(servo(0), 480);  // one pass again
}

// The flight-mode trims ("Ph-Trim", units of 20) of the active flight mode shift each servo of
// the function by their own position; another mode's trims do nothing until it is active.
TEST_F(Gen1Tick, FlightModeTrimsShiftTheServosOfTheActiveMode) {
  addFunction(FUNC_AILERON, 1);
  setServos({257, 258});
  m->wingType = 1;  // two ailerons
  addMode(switchOn(8));
  startRunning();
  run(3);
  const int centre[2] = {servo(0), servo(1)};
  spec(FUNC_AILERON, 0).phaseTrim[0] = 10;
  spec(FUNC_AILERON, 0).phaseTrim[1] = -5;
  spec(FUNC_AILERON, 1).phaseTrim[0] = -30;
  run(3);
  EXPECT_EQ(m->servos.data[0].assignOffset, 200);
  EXPECT_EQ(m->servos.data[1].assignOffset, 100) << "the second aileron's side sign on its -5";
  EXPECT_EQ(servo(0) - centre[0], 200);
  EXPECT_EQ(servo(1) - centre[1], 100);
  stick(8, 4000);  // the second mode
  run(3);
  ASSERT_EQ(m->currentFlightMode, 1);
  EXPECT_EQ(m->servos.data[0].assignOffset, -600);
  EXPECT_EQ(servo(0) - centre[0], -600);
  EXPECT_EQ(servo(1), centre[1]);
}

// ---- Airbrake, throttle limiter, snap roll ----

TEST_F(Gen1Tick, AirbrakeOffsetTable) {
  FlightMode& mode = m->flightModes[0];
  mode.brakeSwitch = proportional(6);
  mode.brakeOffset = 50;
  startRunning();
  const int16_t cases[][2] = {{3000, 2000}, {4000, 4000}, {2000, 0}, {0, 0}, {-4000, 0}};
  for (const auto& c : cases) {
    stick(6, c[0]);
    run();
    EXPECT_EQ(m->delayedValues[0], c[1]) << c[0];
  }
  // The updater acts for aeroplanes only: a helicopter keeps the value.
  stick(6, 4000);
  m->modelType = MODEL_HELI;
  run();
  EXPECT_EQ(m->delayedValues[0], 0);
}

TEST_F(Gen1Tick, SlowedValuesTakeTheirTargetsOnAFlightModeChange) {
  FlightMode& first = m->flightModes[0];
  first.brakeSwitch = proportional(6);
  first.brakeDelayPos = 10;
  FlightMode& second = addMode(switchOn(8));
  second.brakeSwitch = proportional(6);
  second.brakeDelayPos = 10;
  startRunning();
  stick(6, 4000);
  run();
  EXPECT_EQ(m->delayedValues[0], 160);
  stick(8, 4000);
  run();
  EXPECT_EQ(m->delayedValues[0], 4000);  // the change gives the airbrake its target at once
}

TEST_F(Gen1Tick, ActivationStartsSlowedValuesAtTheirTargets) {
  Model source;
  source.modelType = MODEL_HELI;
  source.flightModeCount = 1;
  source.flightModes[0].brakeMix[FlightMode::THR_LIM_DELAY_P] = 50;  // 5 s for the full travel
  source.stateWord = 4;
  m->startEditing();
  *m = source;
  m->finishEditing(false);
  EXPECT_EQ(m->stateWord, 1);
  EXPECT_EQ(m->delayedValues[2], -4000);
  run();
  EXPECT_EQ(m->delayedValues[2], 4000);  // no switch: no limit, at once
  run();
  EXPECT_EQ(m->delayedValues[2], 4000);
}

TEST_F(Gen1Tick, ThrottleLimiterStretchesAHalfRangeControl) {
  m->modelType = MODEL_HELI;
  FlightMode& mode = m->flightModes[0];
  mode.throttleLimitSwitch() = proportional(6, false);  // 0 to +100 %
  startRunning();
  // The item gives 0 to +100 % over the control's travel; the limiter takes it over the
  // whole range again.
  const int16_t cases[][3] = {{-4000, 0, -4000}, {-2000, 1000, -2000}, {0, 2000, 0}, {4000, 4000, 4000}};
  for (const auto& c : cases) {
    stick(6, c[0]);
    run();
    EXPECT_EQ(mode.throttleLimitSwitch().getValue(), c[1]) << c[0];
    EXPECT_EQ(m->delayedValues[2], c[2]) << c[0];
  }
  // Other model types leave it alone.
  m->modelType = MODEL_AERO;
  stick(6, 0);
  run();
  EXPECT_EQ(m->delayedValues[2], 4000);
}

TEST_F(Gen1Tick, SnapRollValueByFunction) {
  m->snapRollValue = 4000;
  m->snapRollDirection = 2;
  SnapRoll& s = m->flightModes[0].snapRoll;
  s.aileron[2] = 80;
  s.elevator[2] = -50;
  s.rudder[2] = 25;
  const int16_t cases[][2] = {{FUNC_AILERON, 3200}, {FUNC_ELEVATOR, -2000}, {FUNC_RUDDER, 1000}, {FUNC_FLAP, 0}};
  for (const auto& c : cases) EXPECT_EQ(m->getSnapRollValue(m->flightModes[0], c[0]), c[1]) << c[0];
  // A V-tail has no snap roll: the tick sets it to 0.
  startRunning();
  m->tailType = 1;
  m->snapRollValue = 4000;
  run();
  EXPECT_EQ(m->snapRollValue, 0);
}

// ---- Servo outputs ----

TEST_F(Gen1Tick, SwashRingCutsTheCyclicVector) {
  m->modelType = MODEL_HELI;
  m->swashType = Model::kSwashMechanical;
  m->optionBits1 |= Model::OB_SWASH_RING;
  m->swashRingValue = 50;
  addFunction(FUNC_CYCLIC_ROLL, 1);
  addFunction(FUNC_CYCLIC_ELEVATOR, 2);
  addFunction(FUNC_PITCH, 3);
  setServos({281, 282, 283, 284});
  startRunning();
  stick(0, 4000);
  stick(1, 4000);
  stick(2, 1000);
  run();
  // Radius 5657 cut to 2000 at 45 degrees: 1414 each; pitch alone on 283, nothing on 284.
  EXPECT_EQ(servo(0), 1414);
  EXPECT_EQ(servo(1), 1414);
  EXPECT_EQ(servo(2), 1000);
  EXPECT_EQ(servo(3), 0);
  // Without the ring the cyclic passes whole (the servo's limit is 125 %).
  m->optionBits1 &= uint8_t(~Model::OB_SWASH_RING);
  stick(0, 3000);
  stick(1, -2000);
  run();
  EXPECT_EQ(servo(0), 3000);
  EXPECT_EQ(servo(1), -2000);
}

TEST_F(Gen1Tick, ServoCountsPerModelType) {
  struct Case {
    int32_t type, wing, tail;
    int16_t code;
    int count;
  };
  const Case cases[] = {
      {MODEL_AERO, 0, 0, FUNC_AILERON, 1},   {MODEL_AERO, 0, 0, FUNC_FLAP, 0},
      {MODEL_AERO, 4, 0, FUNC_AILERON, 4},   {MODEL_AERO, 4, 0, FUNC_FLAP, 2},
      {MODEL_AERO, 5, 0, FUNC_AILERON, 2},   {MODEL_AERO, 5, 0, FUNC_FLAP, 4},
      {MODEL_AERO, 6, 0, FUNC_FLAP, 4},      {MODEL_AERO, 7, 0, FUNC_AILERON, 0},
      {MODEL_AERO, 2, 0, FUNC_FLAP, 1},      {MODEL_AERO, 6, 4, FUNC_ELEVATOR, 4},
      {MODEL_AERO, 1, 4, FUNC_ELEVATOR, 2},  {MODEL_AERO, 0, 1, FUNC_ELEVATOR, 2},
      {MODEL_AERO, 0, 5, FUNC_ELEVATOR, 0},  {MODEL_AERO, 0, 1, FUNC_RUDDER, 2},
      {MODEL_AERO, 0, 3, FUNC_RUDDER, 2},    {MODEL_AERO, 0, 4, FUNC_RUDDER, 1},
      {MODEL_AERO, 0, 5, FUNC_RUDDER, 0},    {MODEL_COPTER, 6, 3, FUNC_AILERON, 1},
      {MODEL_COPTER, 6, 3, FUNC_ELEVATOR, 1}, {MODEL_COPTER, 6, 4, FUNC_ELEVATOR, 1},
      {MODEL_HELI, 0, 0, FUNC_CYCLIC_ROLL, 1}, {MODEL_HELI, 0, 0, FUNC_GOVERNOR, 0},
      {MODEL_GENERAL, 0, 0, 42, 1},          {MODEL_GENERAL, 0, 0, 43, 0},
      {MODEL_GENERAL, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    m->modelType = c.type;
    m->wingType = c.wing;
    m->tailType = c.tail;
    EXPECT_EQ(m->getServoCount(c.code), c.count)
        << "type " << c.type << " wing " << c.wing << " tail " << c.tail << " code " << c.code;
  }
  m->motorCount = 3;
  m->gearServos = 2;
  m->airbrakeServos = 1;
  m->optionBits1 |= Model::OB_GOVERNOR;
  EXPECT_EQ(m->getServoCount(FUNC_THROTTLE), 3);
  EXPECT_EQ(m->getServoCount(FUNC_GEAR), 2);
  EXPECT_EQ(m->getServoCount(FUNC_AIRBRAKE), 1);
  EXPECT_EQ(m->getServoCount(FUNC_GOVERNOR), 1);
}

TEST_F(Gen1Tick, GyroGainsAreTheCurvePointsThreeToFive) {
  addFunction(FUNC_GYRO, 1);
  setServos({287});
  FlightMode& mode = m->flightModes[0];
  for (int i = 0; i < 3; ++i) mode.gyroSwitches[0][i] = proportional(7);
  FunctionSpec& gyro = spec(FUNC_GYRO);
  // The default gyro curve: points -50, 0, +50 % and no gains.
  EXPECT_EQ(gyro.curveType, 12);
  EXPECT_EQ(std::vector<int>(gyro.curveY, gyro.curveY + 6), (std::vector<int>{-50, 0, 50, 0, 0, 0}));
  startRunning();
  stick(0, 2000);
  stick(7, 2000);
  run();
  EXPECT_EQ(servo(0), 1000);
  // Gains 10, 20, 10 % at half gain: offsets 0.05, 0.1, 0.05 (0.325 at 0.5). The function's own
  // weights are not read by this generation.
  gyro.curveY[3] = 10;
  gyro.curveY[4] = 20;
  gyro.curveY[5] = 10;
  gyro.weights[1] = 100;
  run();
  EXPECT_EQ(servo(0), 1300);
}

// ---- Trims ----

TEST_F(Gen1Tick, AutotrimStepsByStickDeflection) {
  struct Case {
    int16_t stickValue;
    bool reversed;
    int ticks;
    int steps;
  };
  // Full stick: at once, then every second tick; a quarter: every 32nd tick; 400: never.
  // A reversed control gives the function the negated stick.
  const Case cases[] = {{4000, false, 10, 5}, {-4000, false, 3, -2}, {1000, false, 64, 2}, {1000, false, 65, 3},
                        {400, false, 40, 0},  {4000, true, 3, -2},   {-1000, true, 33, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.stickValue << (c.reversed ? " reversed" : "") << " " << c.ticks);
    freshModel();
    ModelFunction& a = addFunction(FUNC_AILERON, 1);
    if (c.reversed) a.control.flags |= SwitchItem::REVERSE;
    setServos({257});
    m->optionWord |= Model::OW_AUTOTRIM;
    m->flightModes[0].trims[0].funcId = FUNC_AILERON;
    startRunning();
    stick(0, c.stickValue);
    run(c.ticks);
    // Always toward the function's input, the reverse flag taken twice.
    EXPECT_EQ(m->flightModes[0].trims[0].value, c.steps);
  }
}

TEST_F(Gen1Tick, AutotrimNeedsItsSwitchAndALowSlot) {
  addFunction(FUNC_AILERON, 1);
  setServos({257});
  m->optionWord |= Model::OW_AUTOTRIM;
  m->autotrimSwitch = switchOn(9);
  m->flightModes[0].trims[4].funcId = FUNC_AILERON;  // slot 4 is never auto-trimmed
  startRunning();
  stick(0, 4000);
  run(4);
  EXPECT_EQ(m->flightModes[0].trims[4].value, 0);
  m->flightModes[0].trims[4].funcId = 0;
  m->flightModes[0].trims[1].funcId = FUNC_AILERON;
  EXPECT_EQ(m->getTrimIndexByFunction(function(FUNC_AILERON)), 1);
  run(4);
  EXPECT_EQ(m->flightModes[0].trims[1].value, 0);  // switch off
  stick(9, 4000);
  run(1);
  EXPECT_EQ(m->flightModes[0].trims[1].value, 1);
}

TEST_F(Gen1Tick, ThrottleIdleProtectionHoldsUntilTenTicksAtIdle) {
  struct Case {
    int32_t type;
    bool singleDirection;
    int16_t away, idle, held;
  };
  const Case cases[] = {{MODEL_AERO, true, -1000, -3000, -4000},
                        {MODEL_COPTER, true, 0, -2001, -4000},
                        {MODEL_GENERAL, false, 600, 499, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    freshModel();
    m->modelType = c.type;
    if (!c.singleDirection) m->optionWord &= uint16_t(~Model::OW_MOTOR_SINGLE_DIRECTION);
    addFunction(FUNC_THROTTLE, 3);
    startRunning();
    m->throttleSafetyCounter = 10;  // a receiver alarm armed it
    stick(2, c.away);
    run(20);
    EXPECT_EQ(function(FUNC_THROTTLE).output, c.held);
    EXPECT_EQ(m->throttleSafetyCounter, 10);
    stick(2, c.idle);
    run(5);
    stick(2, c.away);  // away again: the count restarts
    run();
    EXPECT_EQ(m->throttleSafetyCounter, 10);
    stick(2, c.idle);
    run(9);
    EXPECT_EQ(function(FUNC_THROTTLE).output, c.held);
    run();
    EXPECT_EQ(m->throttleSafetyCounter, 0);
    EXPECT_EQ(function(FUNC_THROTTLE).output, c.held);  // the tenth tick still holds
    run();
    EXPECT_EQ(function(FUNC_THROTTLE).output, c.idle);
  }
}

// ---- Trainer ----

TEST_F(Gen1Tick, StudentChannelsReachThirtyTwo) {
  // Adding functions numbers them up to 32; the model's student outputs follow and run out.
  ModelFunction u1(FUNC_USER_FIRST);
  u1.trainerChannel = 30;  // the highest channel so far
  ASSERT_EQ(m->addFunction(u1), 0);
  EXPECT_EQ(m->getFunctionById(FUNC_USER_FIRST)->trainerChannel, 31);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(m->trainerOutputs[i].channel, 0) << i;  // 32 is not below 32
  ASSERT_EQ(m->addFunction(ModelFunction(FUNC_USER_FIRST + 1)), 0);
  EXPECT_EQ(m->getFunctionById(FUNC_USER_FIRST + 1)->trainerChannel, 32);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(m->trainerOutputs[i].channel, 0) << i;
  ASSERT_EQ(m->addFunction(ModelFunction(FUNC_USER_FIRST + 2)), 0);
  EXPECT_EQ(m->getFunctionById(FUNC_USER_FIRST + 2)->trainerChannel, 0);  // past 32: none
  for (int i = 0; i < 4; ++i) EXPECT_EQ(m->trainerOutputs[i].channel, i + 1) << i;

  // Student mode: the raw inputs at their channels, zero-filled, and no servo outputs.
  Model fresh;
  fresh.flightModeCount = 1;
  ModelFunction a(FUNC_AILERON);
  a.control.setProportionalFunc(0, 1);
  a.trainerChannel = 31;
  ASSERT_EQ(fresh.addFunction(a), 0);
  EXPECT_EQ(fresh.getFunctionById(FUNC_AILERON)->trainerChannel, 32);
  EXPECT_EQ(fresh.trainerOutputs[0].channel, 0);  // no channel left for the student outputs
  fresh.trainerOutputs[1].control = proportional(6);
  fresh.trainerOutputs[1].channel = 3;
  fresh.trainerOutputs[1].enable = 1;
  config.trainerMode = TRAINER_STUDENT;
  setControl(0, 1234);
  setControl(6, -700);
  fresh.stateWord = 4;
  fresh.transform(out, 20);
  ASSERT_EQ(out.count, 32);
  EXPECT_EQ(out.data[31], 1234);
  EXPECT_EQ(out.data[2], -700);
  EXPECT_EQ(out.data[0], 0);
  EXPECT_EQ(TeacherActive, 0);
}

TEST_F(Gen1Tick, WiredTeacherHandsTheSticksToTheStudent) {
  ModelFunction& e = addFunction(FUNC_ELEVATOR, 2);
  e.trainerChannel = 2;
  e.flags |= ModelFunction::TRAINER_ON | ModelFunction::TRAINER_STUDENT_ONLY;
  setServos({267});
  m->trainerSwitch = switchOn(9);
  config.trainerMode = TRAINER_TEACHER_PPM;
  startRunning();
  stick(1, 1000);
  setPPM(1, -2500);
  PPMInputsTimeout = 0;
  run();
  EXPECT_EQ(servo(0), 1000);  // switch off: the teacher flies
  EXPECT_EQ(TeacherActive, 0);
  stick(9, 4000);
  run();
  EXPECT_EQ(servo(0), -2500);
  EXPECT_EQ(TeacherActive, 1);
}

// ---- Sequencer ----

TEST_F(Gen1Tick, SequencerDrivesItsOutputAlongThePoints) {
  setServos({288});
  Sequencer& q = m->sequencers[0];
  q.seqSwitch = switchOn(9);
  q.outputNumber = 1;  // replaces output 1
  q.insertPoint(10, 100);
  startRunning();
  struct Step {
    int ticks;
    int16_t switchValue;
    int output;
  };
  // Symmetric: up in one second while on, back down the same way when off.
  const Step steps[] = {{1, -4000, 0},   {5, 4000, 400},   {20, 4000, 2000}, {25, 4000, 4000},
                        {10, 4000, 4000}, {10, -4000, 3200}, {40, -4000, 0},  {1, -4000, 0}};
  for (const Step& s : steps) {
    stick(9, s.switchValue);
    run(s.ticks);
    EXPECT_EQ(q.output, s.output) << s.ticks << " ticks at " << s.switchValue;
    EXPECT_EQ(servo(0), s.output);
  }
  // With "Cycle" it runs back and forth while the switch stays on: over four seconds it
  // reaches the top twice and the bottom twice.
  q.options |= Sequencer::CYCLE;
  stick(9, 4000);
  int tops = 0, bottoms = 0;
  bool rising = true;
  for (int t = 0; t < 220; ++t) {
    run();
    if (rising && q.output == 4000) {
      ++tops;
      rising = false;
    } else if (!rising && q.output == 0) {
      ++bottoms;
      rising = true;
    }
    ASSERT_GE(q.output, 0);
    ASSERT_LE(q.output, 4000);
  }
  EXPECT_EQ(tops, 2);
  EXPECT_EQ(bottoms, 2);
}

// ---- Free mixes ----

TEST_F(Gen1Tick, FreeMixWeights) {
  struct Case {
    int8_t intensity;
    int16_t sourceValue;
    int16_t switchValue;  // of an assigned mix switch; 0: unassigned
    int output;
  };
  const Case cases[] = {{50, 4000, 0, 2000},     {100, 2000, 0, 2000},  {-100, 2000, 0, -2000},
                        {50, -4000, 0, -2000},   {100, 4000, -4000, 0}, {100, 4000, 4000, 4000},
                        {25, 4000, 4000, 1000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.intensity) << " of " << c.sourceValue << " switch " << c.switchValue);
    freshModel();
    addFunction(FUNC_AILERON, 1);
    addFunction(FUNC_ELEVATOR, 2);
    setServos({267});
    FunctionMix values;
    values.intensity = c.intensity;
    values.options = uint8_t(FunctionMix::DIRECTION | (1 << 3));  // added to the destination
    if (c.switchValue != 0) values.mixSwitch = switchOn(9);
    ASSERT_EQ(m->addMix(values, FUNC_AILERON, FUNC_ELEVATOR, false), 0);
    startRunning();
    stick(9, c.switchValue);
    stick(0, c.sourceValue);
    run();
    EXPECT_EQ(servo(0), c.output);
  }
}

// ---- The tick's wiring ----

TEST_F(Gen1Tick, TheFormLoopRunsTheModelEveryTick) {
  addFunction(FUNC_ELEVATOR, 2);
  setServos({267});
  spec(FUNC_ELEVATOR).delayPos = 10;  // 160 a tick
  startRunning();
  stick(1, 4000);

  // A plain form in the modal loop of the form stack, on the virtual clock, closed after ten
  // sleeps: each pass ran the model once, the first with 1 ms (it measures from itself: 8
  // units), the ten after it with 20 ms (160 units each).
  testhost::ensureSdramPool();
  installSystemHooks();
  Display display;
  FormManager* manager = FormManager::instance(&display);
  const unsigned base = testhost::sleepCount();
  testhost::setSleepHook([base](unsigned n) {
    if (n - base == 10)
      if (Form* top = FormManager::instance(nullptr)->topForm()) top->removeForm();
  });
  manager->addForm(new Form(), true);
  testhost::setSleepHook(nullptr);
  FormManager::destroy();
  resetUiHooks();
  EXPECT_EQ(servo(0), 8 + 10 * 160);
}

TEST_F(Gen1Tick, FlightTimerRunsWithTheTimerKey) {
  ASSERT_NE(Config::hooks.flightTimerRunning, nullptr);
  timerButtonState = 0;
  EXPECT_FALSE(Config::hooks.flightTimerRunning());
  timerButtonState = 1;
  EXPECT_TRUE(Config::hooks.flightTimerRunning());
  timerButtonState = 0;
}

// The settings' link check (status bar, low-signal alarm) asks the model: running, and packets
// from its receivers younger than two seconds.
TEST_F(Gen1Tick, ReceiverLinkFollowsTheModelAndThePacketAges) {
  ASSERT_NE(Config::hooks.isSignal, nullptr);
  struct Case {
    uint16_t state;
    uint16_t age1, age2;
    bool awaiting1;
    TrainerMode trainer;
    bool up;
  } cases[] = {
      {4, 0, 5000, false, TRAINER_OFF, true},
      {4, 5000, 1999, false, TRAINER_OFF, true},
      {4, 2000, 2000, false, TRAINER_OFF, false},
      {3, 0, 0, false, TRAINER_OFF, false},
      {4, 0, 0, true, TRAINER_OFF, false},
      {4, 0, 0, true, TRAINER_TEACHER, true},
      {4, 2000, 0, false, TRAINER_TEACHER, false},
  };
  for (const Case& c : cases) {
    m->stateWord = c.state;
    packetTimeout1 = c.age1;
    packetTimeout2 = c.age2;
    m->receiverStatus = c.awaiting1 ? Model::RS_RX1_CONFIRM : 0;
    config.trainerMode = c.trainer;
    EXPECT_EQ(Config::hooks.isSignal(), c.up) << c.state << " " << c.age1 << " " << c.age2;
    EXPECT_EQ(config.isSignal(nullptr), c.up);
  }
  config.trainerMode = TRAINER_OFF;
  packetTimeout1 = packetTimeout2 = kPacketSilentMs;
}

TEST_F(Gen1Tick, StartUpCheckHoldsWhileAControlIsOutOfPosition) {
  addFunction(FUNC_ELEVATOR, 2);
  setServos({267});
  config.controls.item(1).setRequiredPosition(REQUIRED_DOWN, false);
  stick(1, 1500);
  m->stateWord = 1;
  run(3);
  EXPECT_EQ(m->stateWord, 2);
  EXPECT_STREQ(statusMessage.data, "Check Pre-Flight position of controls");
  stick(1, -4000);
  run();
  EXPECT_EQ(m->stateWord, 3);
  run();
  EXPECT_EQ(m->stateWord, 4);
  // The model's time runs only while running with the timers started.
  timerButtonState = 1;
  const uint64_t before = m->modelTimeMs;
  run(5);
  EXPECT_EQ(m->modelTimeMs, before + 100);
  timerButtonState = 0;
}

}  // namespace
