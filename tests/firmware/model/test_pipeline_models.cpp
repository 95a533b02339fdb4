// Reference models driven through ticks of Model::transform: an aeroplane with flaps and
// butterfly, a V-tail, a delta, a helicopter with a 120 degree swash plate and a
// multicopter. Expected outputs are worked out from the formulas in the comments.
#include "pipelinetest.h"

namespace {

class PipelineModel : public PipelineTest {};

// Two ailerons and two flaps (wing type 3), normal tail. Controls: 0 aileron, 1 elevator,
// 2 throttle, 3 rudder, 4 flap slider, 5 butterfly slider.
TEST_F(PipelineModel, AeroplaneWithFlapsAndButterfly) {
  m->wingType = 3;
  addFunction(FUNC_AILERON, 1);
  addFunction(FUNC_ELEVATOR, 2);
  addFunction(FUNC_THROTTLE, 3);
  addFunction(FUNC_RUDDER, 4);
  addFunction(FUNC_FLAP, 5);
  setServos({257, 258, 261, 262, 267, 265, 271});
  FlightMode& mode = m->flightModes[0];
  mode.aDiffNeg[0] = mode.aDiffNeg[1] = 50;
  mode.brakeSwitch = proportional(5);
  mode.brakeMix[0] = mode.brakeMix[1] = 50;   // ailerons up
  mode.brakeMix[4] = mode.brakeMix[5] = -60;  // flaps down
  mode.brakeMix[8] = 10;                      // elevator compensation
  mode.brakeDelayNeg = 10;

  setControl(0, 2000);
  setControl(1, 1000);
  setControl(2, -4000);
  setControl(5, 4000);
  start();
  tick();
  // Brake B = 4000 (offset 0): aileron share 50 * 4000 / 100 = 2000, flap share -2400,
  // elevator (0 + 10 * 40) * curve(1.0) = 400.
  // 257, first side: differed(2000, side false) takes the negative side, 50 %: 1000; + 2000.
  // 258, second side: differed(0 - (-2000), side true) = 2000; - 2000 = 0.
  // Flaps: 0 - 2400 and -0 + 2400. Elevator 1000 + 400. Rudder 0. Throttle idle.
  EXPECT_EQ(outputs(7), (std::vector<int>{3000, 0, -2400, 2400, 1400, 0, -4000}));

  // Butterfly released (160 a tick back), flaps out to 2000, aileron centred.
  setControl(5, -4000);
  setControl(4, 2000);
  setControl(0, 0);
  tick();
  // B = 3840: aileron share 1920, flap share -2304, elevator 400 * 0.96 = 384.
  EXPECT_EQ(m->delayedValues[0], 3840);
  EXPECT_EQ(outputs(7), (std::vector<int>{1920, -1920, -304, 304, 1384, 0, -4000}));
}

TEST_F(PipelineModel, VTail) {
  m->tailType = 1;
  addFunction(FUNC_ELEVATOR, 2);
  addFunction(FUNC_RUDDER, 4);
  setServos({267, 268});
  setControl(1, 1000);
  setControl(3, 2000);
  start();
  tick();
  // V-tail rates 50 %: 267 (e - r) / 2, 268 -(e + r) / 2 with the rudder mirror -r.
  EXPECT_EQ(outputs(2), (std::vector<int>{-500, -1500}));

  // Elevator phase trim 10 (200 units) on both positions, rudder digital trim 5 steps (100,
  // mirrored -100):
  // 267: offset (50 * 200) / 100 = 100, digital (-50 * 100) / 100 = -50;
  //      mode 0: -50 + 100 + (-500 * (-4000 + 50)) / -4000 = 50 - 493 = -443.
  // 268: offset -100, digital -(-50 * -100) / 100 = -50;
  //      -50 - 100 + (-1500 * -3950) / -4000 = -150 - 1481 = -1631.
  spec(FUNC_ELEVATOR).phaseTrim[0] = spec(FUNC_ELEVATOR).phaseTrim[1] = 10;
  TrimParams& rudderTrim = m->flightModes[0].trims[3];
  rudderTrim.funcId = FUNC_RUDDER;
  rudderTrim.value = 5;
  tick();
  EXPECT_EQ(outputs(2), (std::vector<int>{-443, -1631}));
  EXPECT_EQ(m->servos.data[0].assignOffset, 100);
  EXPECT_EQ(m->servos.data[1].centreShift, -50);
}

TEST_F(PipelineModel, TailMixingNeedsTheOtherFunction) {
  m->tailType = 1;
  addFunction(FUNC_ELEVATOR, 2);
  setServos({267, 268});
  setControl(1, 1000);
  start();
  tick();
  EXPECT_EQ(outputs(2), (std::vector<int>{1000, -1000}));  // sigma * L, no V-tail share
}

TEST_F(PipelineModel, DeltaWithElevons) {
  m->wingType = 1;  // two ailerons
  m->tailType = 4;
  addFunction(FUNC_AILERON, 1);
  addFunction(FUNC_ELEVATOR, 2);
  setServos({257, 258});
  FlightMode& mode = m->flightModes[0];
  const int8_t rates[8] = {60, 60, 0, 0, 40, 40, 0, 0};  // elevator 60 %, aileron 40 %
  for (int i = 0; i < 8; ++i) mode.ailevator[i] = rates[i];
  setControl(0, 2000);
  setControl(1, 1000);
  start();
  tick();
  // 257: (2000 * 40 + 60 * 1000) / 100 = 1400; 258: ((2000 - 0) * 40 - 60000) / 100 = 200.
  EXPECT_EQ(outputs(2), (std::vector<int>{1400, 200}));

  // Elevator phase trim 5 (100): offsets (0 + 100 * 60) / 100 = +-60. Elevator digital trim
  // 10 steps = 200: digital (60 * 200) / 100 = 120 and (0 + 12000) / -100 = -120.
  // 257: 120 + 60 + 1400 * 3880 / 4000 = 1538; 258: -120 - 60 + 200 * 4120 / 4000 = 26.
  spec(FUNC_ELEVATOR).phaseTrim[0] = spec(FUNC_ELEVATOR).phaseTrim[1] = 5;
  mode.trims[1].funcId = FUNC_ELEVATOR;
  mode.trims[1].value = 10;
  tick();
  EXPECT_EQ(outputs(2), (std::vector<int>{1538, 26}));
}

// Helicopter: controls 0 cyclic roll, 1 cyclic elevator, 2 collective pitch, 3 tail rotor,
// 6 throttle. Swash 120 degrees, levers 100 %, mix rates 50 %.
class PipelineHeli : public PipelineTest {
protected:
  void SetUp() override {
    PipelineTest::SetUp();
    m->modelType = MODEL_HELI;
    addFunction(FUNC_CYCLIC_ROLL, 1);
    addFunction(FUNC_CYCLIC_ELEVATOR, 2);
    addFunction(FUNC_PITCH, 3);
    addFunction(FUNC_TAIL_ROTOR, 4);
    addFunction(FUNC_THROTTLE, 7);
    setServos({281, 282, 283, 284, 285, 271});
  }
};

TEST_F(PipelineHeli, Swash120) {
  setControl(0, 1000);
  setControl(1, 2000);
  setControl(3, 500);
  start();
  tick();
  // Phases 0, 120, -120; icos 4000, -2000, -2000; isin 0, 3464, -3464.
  // 281: elevator ((100 * (4000 * 2000 / 4000)) / -100 * 50) / 100 = -1000, roll 0.
  // 282: elevator ((100 * -1000) / -100 * 50) / 100 = 500, roll 100 * 866 / 100 * 50 / 100 = 433.
  // 283: elevator 500, roll -433. 284: phase 0 like 281. Tail 500, throttle at centre 0.
  EXPECT_EQ(outputs(6), (std::vector<int>{-1000, 933, 67, -1000, 500, 0}));
  // Collective 2000: 50 * 2000 / 100 = 1000 on every swash servo.
  setControl(2, 2000);
  tick();
  EXPECT_EQ(outputs(4), (std::vector<int>{0, 1933, 1067, 0}));
}

// A negative collective share moves the swash the other way.
TEST_F(PipelineHeli, NegativeCollectiveShareTurnsThePitchRound) {
  setControl(2, 2000);
  m->swashCollective = -50;
  start();
  tick();
  EXPECT_EQ(outputs(4), (std::vector<int>{-1000, -1000, -1000, -1000}));
}

TEST_F(PipelineHeli, SwashPhases) {
  setControl(0, 1000);  // roll only: 100 * (isin(phi) * 1000 / 4000) / 100 * 50 / 100
  m->swashType = 1;     // 0, 90, 180, -90
  start();
  tick();
  EXPECT_EQ(outputs(4), (std::vector<int>{0, 500, 0, -500}));
  m->swashType = 0;
  m->commonBits |= Model::CB_SERVO_REAR;  // 180, 60, -60
  m->servoRotation = 0;
  tick();
  EXPECT_EQ(outputs(4), (std::vector<int>{0, 433, -433, 0}));
  // Rear with pure elevator: icos(180) = -4000 gives +1000; icos(60) = 2000 gives -500.
  setControl(0, 0);
  setControl(1, 2000);
  tick();
  EXPECT_EQ(outputs(3), (std::vector<int>{1000, -500, -500}));
}

TEST_F(PipelineHeli, SwashRingCutsTheCyclic) {
  m->optionBits1 |= 0x10;
  m->swashRingValue = 100;
  setControl(0, 4000);
  setControl(1, 4000);
  start();
  tick();
  // Radius 5657 cut to 4000: elevator and roll 2828 each.
  // 281: ((100 * 2828) / -100 * 50) / 100 = -1414.
  EXPECT_EQ(out.data[0], -1414);
  m->optionBits1 &= uint8_t(~0x10);
  tick();
  EXPECT_EQ(out.data[0], -2000);
}

// Trims of a 120 degree swash: the collective's scaled, the cyclic digital trims folded into
// the offset through the phase, each division where the formula puts it.
TEST_F(PipelineHeli, SwashTrimsFollowThePhases) {
  m->swashCollective = 80;
  m->swashElevator = 60;
  m->swashAileron = 70;
  m->leverLengths[1] = 90;
  m->leverLengths[2] = 110;
  FlightMode& mode = m->flightModes[0];
  for (TrimParams& t : mode.trims) t.funcId = 0;
  spec(FUNC_PITCH).phaseTrim[0] = 5;           // 100
  spec(FUNC_CYCLIC_ELEVATOR).phaseTrim[0] = 10;  // 200
  spec(FUNC_CYCLIC_ROLL).phaseTrim[0] = -3;    // -60
  mode.trims[0].funcId = FUNC_PITCH;
  mode.trims[0].value = 10;  // 200
  mode.trims[1].funcId = FUNC_CYCLIC_ELEVATOR;
  mode.trims[1].value = 3;  // 60
  mode.trims[2].funcId = FUNC_CYCLIC_ROLL;
  mode.trims[2].value = 20;  // 400
  start();
  tick();
  // Collective: offset 100 * 80 / 100 = 80, digital 200 * 80 / 100 = 160 on every servo.
  // Elevator: (60 + 200) * 60 / -100 = -156; roll: (-60 + 400) * 70 / 100 = 238.
  // 281 (0 deg): 100 * (-156 * 4000 / 4000) / 100 = -156, roll 0: 80 - 156 = -76.
  // 282 (120): 90 * (-156 * -2000 / 4000 = 78) / 100 = 70; 90 * (3464 * 238 / 4000 = 206) / 100
  //   = 185: 80 + 70 + 185 = 335.
  // 283 (-120): 110 * 78 / 100 = 85; 110 * -206 / 100 = -226: 80 + 85 - 226 = -61.
  // 284 (phase 0) as 281.
  const int offsets[4] = {-76, 335, -61, -76};
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(m->servos.data[k].assignOffset, offsets[k]) << k;
    EXPECT_EQ(m->servos.data[k].centreShift, 160) << k;
  }
  EXPECT_EQ(outputs(4), (std::vector<int>{84, 495, 99, 84}));
  // Sticks on servo 282: elevator ((90 * (-2000 * 2000 / 4000)) / -100 * 60) / 100 = 540,
  // roll 90 * (3464 * 1000 / 4000) / 100 * 70 / 100 = 545. Trim mode 0: 160 + 335 +
  // 1085 * (4000 - 160) / 4000 = 1536.
  setControl(0, 1000);
  setControl(1, 2000);
  tick();
  EXPECT_EQ(out.data[1], 1536);
}

TEST_F(PipelineHeli, MechanicalSwash) {
  m->swashType = 2;
  setControl(0, 1000);
  setControl(1, -1500);
  setControl(2, 2500);
  spec(FUNC_CYCLIC_ROLL).phaseTrim[0] = 5;  // unscaled: +100
  start();
  tick();
  // 281 roll (+ its trims), 282 elevator, 283 collective, 284 nothing.
  EXPECT_EQ(outputs(4), (std::vector<int>{1100, -1500, 2500, 0}));
  EXPECT_EQ(m->servos.data[3].assignOffset, 0);
}

TEST_F(PipelineHeli, ThrottleLimit) {
  setServos({271});
  FlightMode& mode = m->flightModes[0];
  mode.brakeMix[FlightMode::THR_LIM_RANGE_P] = 100;
  setControl(6, 4000);
  start();
  tick();
  // No limit switch: the control reads 4000, limit 4000, limit / 40 = 100 is not below P.
  EXPECT_EQ(m->delayedValues[2], 4000);
  EXPECT_EQ(out.data[0], 4000);
  // The limit switch: a half-range slider at -4000 reads 0, 2 * 0 - 4000 = -4000: limit 0.
  // The function reads the limit control of the previous tick, the servo this tick's: the
  // second tick shows both.
  mode.brakeSwitch.setProportionalFunc(7, 8);
  setControl(7, -4000);
  tick();
  EXPECT_EQ(function(FUNC_THROTTLE).output, 4000);
  EXPECT_EQ(out.data[0], 0);
  tick();
  EXPECT_EQ(m->delayedValues[2], -4000);
  EXPECT_EQ(function(FUNC_THROTTLE).output, 0);
  EXPECT_EQ(out.data[0], 0);
  // At the slider's centre: raw 2000, control 0, limit 100 * 4000 / 200 = 2000.
  setControl(7, 0);
  tick();
  EXPECT_EQ(out.data[0], 0);  // the function was still limited to 0
  tick();
  EXPECT_EQ(out.data[0], 2000);
  // N 50: at the bottom -2000; with expo 50 at the centre y = 0.3125 * 8000 - 4000 = -1500:
  // (150 * 2500) / 200 - 2000 = -125.
  mode.brakeMix[FlightMode::THR_LIM_RANGE_N] = 50;
  mode.brakeMix[FlightMode::THR_LIM_EXPO] = 50;
  tick();
  EXPECT_EQ(out.data[0], -125);
  // The limit control is delayed: 160 a tick up.
  mode.brakeMix[FlightMode::THR_LIM_DELAY_P] = 10;
  setControl(7, 4000);
  tick();
  EXPECT_EQ(m->delayedValues[2], 160);
}

TEST_F(PipelineModel, MulticopterUsesTheMechanicalSwash) {
  m->modelType = MODEL_COPTER;
  addFunction(FUNC_COPTER_ROLL, 1);
  addFunction(FUNC_COPTER_PITCH, 2);
  addFunction(FUNC_COPTER_YAW, 4);
  addFunction(FUNC_THROTTLE, 3);
  addFunction(FUNC_PITCH, 6);
  setServos({307, 308, 309, 271, 283, 281});
  ASSERT_EQ(m->swashType, 0);
  setControl(0, 1000);
  setControl(1, -500);
  setControl(3, 300);
  setControl(2, 0);
  setControl(5, 2000);
  start();
  tick();
  EXPECT_EQ(m->swashType, 2);
  // Roll, pitch, yaw straight; throttle at half; collective on 283, nothing on 281.
  EXPECT_EQ(outputs(6), (std::vector<int>{1000, -500, 300, 0, 2000, 0}));
}

TEST_F(PipelineModel, ThrottleLockCutAndIdle) {
  m->motorCount = 2;
  addFunction(FUNC_THROTTLE, 3);
  addFunction(FUNC_ELEVATOR, 2);
  setServos({271, 272, 267});
  setControl(2, 1000);
  setControl(1, 500);
  start();
  tick();
  EXPECT_EQ(outputs(3), (std::vector<int>{1000, 1000, 500}));
  // Lock: the throttle servos repeat their last value, the rest moves.
  m->optionWord |= Model::OW_THROTTLE_LOCK;
  setControl(2, 3000);
  setControl(1, -500);
  tick();
  EXPECT_EQ(outputs(3), (std::vector<int>{1000, 1000, -500}));
  m->optionWord &= uint16_t(~Model::OW_THROTTLE_LOCK);
  // Idle at 10 % adds 400 of digital trim in mode 2: at the stick's bottom -3600.
  m->throttleIdleSwitch = switchOn(10);
  m->throttleIdleValue = 10;
  setControl(10, 4000);
  setControl(2, -4000);
  tick();
  EXPECT_EQ(out.data[0], -3600);
  // Cut: the cut value whatever stick, trims and idle say.
  m->throttleCutSwitch = switchOn(11);
  m->throttleCutValue = -3800;
  setControl(11, 4000);
  setControl(2, 4000);
  tick();
  EXPECT_EQ(outputs(2), (std::vector<int>{-3800, -3800}));
  EXPECT_EQ(m->servos.data[0].centreShift, 0);
}

TEST_F(PipelineModel, FourAileronsTwoSides) {
  m->wingType = 4;  // four ailerons
  addFunction(FUNC_AILERON, 1);
  addFunction(FUNC_FLAP, 5);
  spec(FUNC_AILERON).options &= uint8_t(~FunctionSpec::SYM);  // mirror -output
  for (int i = 0; i < 4; ++i) spec(FUNC_AILERON).phaseTrim[i] = int8_t(i + 1);  // 20, 40, 60, 80
  FunctionMix values;
  values.intensity = 100;
  values.options = FunctionMix::DIRECTION;
  ASSERT_EQ(m->addMix(values, FUNC_FLAP, FUNC_AILERON, false), 0);
  setServos({257, 258, 259, 260});
  setControl(0, 1000);
  setControl(4, 500);
  start();
  tick();
  // 257, 258 first side: mix 500 + differed(1000) 1000, plus offsets 20, 40.
  // 259, 260 second side: differed(0 - (-1000)) 1000 - mix 500, minus offsets 60, 80.
  EXPECT_EQ(outputs(4), (std::vector<int>{1520, 1540, 440, 420}));
  EXPECT_EQ(m->servos.data[2].assignOffset, -60);
}

TEST_F(PipelineModel, ServosThatServeNoPositionalFunction) {
  addFunction(FUNC_CYCLIC_ROLL, 1);
  addFunction(FUNC_AILERON, 2);
  addFunction(FUNC_USER_FIRST, 5);
  setServos({8, 304, 400, 14, 1});
  for (int i = 0; i < 5; ++i) m->servos.data[i].middle = 10;  // +200: each went through the servo
  setControl(0, 3000);
  setControl(1, 2000);
  setControl(4, 1000);
  start();
  tick();
  // Cyclic roll served directly, "none" and an unknown code: 0. U1 and the aileron served
  // directly (position 0, first side) carry their functions.
  EXPECT_EQ(outputs(5), (std::vector<int>{200, 200, 200, 1200, 2200}));
}

// ---- Sequencer override ----

TEST_F(PipelineModel, SequencerReplacesAServoInput) {
  addFunction(FUNC_ELEVATOR, 2);
  setServos({267, 267, 267});
  setControl(1, 1000);
  start();
  Sequencer& q = m->sequencers[0];
  q.outputNumber = 3;  // the third output
  q.output = -2500;
  tick();
  EXPECT_EQ(outputs(3), (std::vector<int>{1000, 1000, -2500}));
  // Reassigned between ticks: each tick follows the sequencers as they are then.
  Sequencer& other = m->sequencers[5];
  other.output = 700;
  const struct {
    uint8_t first, other;
    std::vector<int> expected;
  } kAssignments[] = {
      {1, 1, {-2500, 1000, 1000}},  // the first sequencer for the output wins
      {0, 2, {1000, 700, 1000}},
      {40, 0, {1000, 1000, 1000}},  // past the outputs
      {2, 3, {1000, -2500, 700}},
  };
  for (const auto& a : kAssignments) {
    q.outputNumber = a.first;
    other.outputNumber = a.other;
    tick();
    EXPECT_EQ(outputs(3), a.expected) << int(a.first) << ", " << int(a.other);
  }
}

}  // namespace
