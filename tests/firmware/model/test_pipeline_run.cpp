// The pipeline's own steps: flight-mode choice and change with its fade, run states, trainer
// modes, airbrake, snap roll and the throttle-limit settings.
#include "pipelinetest.h"

namespace {

class PipelineRun : public PipelineTest {};

// ---- Flight modes ----

TEST_F(PipelineRun, ModelWithoutFlightModesDoesNothing) {
  addFunction(FUNC_ELEVATOR, 2);
  setServos({267});
  m->flightModeCount = 0;
  m->stateWord = 1;
  function(FUNC_ELEVATOR).output = 123;
  setControl(1, 2000);
  tick();
  EXPECT_EQ(out.count, 0);
  EXPECT_EQ(m->stateWord, 1);
  EXPECT_EQ(function(FUNC_ELEVATOR).output, 123);
  EXPECT_EQ(m->getActualFlightMode(true), nullptr);
}

TEST_F(PipelineRun, FirstModeWhoseSwitchIsOn) {
  m->flightModes[0].modeSwitch = switchOn(8);  // never tested
  addMode(switchOn(9));
  addMode(switchOn(10));
  setControl(8, -4000);
  EXPECT_EQ(m->getActualFlightMode(true), &m->flightModes[0]);
  setControl(9, 4000);
  setControl(10, 4000);
  EXPECT_EQ(m->getActualFlightMode(true), &m->flightModes[1]);
  setControl(9, -4000);
  EXPECT_EQ(m->getActualFlightMode(true), &m->flightModes[2]);
  EXPECT_EQ(m->currentFlightMode, 2);
  setControl(10, -4000);
  EXPECT_EQ(m->getActualFlightMode(false), &m->flightModes[2]);  // the stored choice
  EXPECT_EQ(m->getActualFlightMode(true), &m->flightModes[0]);
}

TEST_F(PipelineRun, ModeChangeFadesTheServos) {
  addFunction(FUNC_USER_FIRST, 5);
  setServos({288});
  FlightMode& second = addMode(switchOn(9), 10);  // 1.0 s transition
  int index = -1;
  m->getFunctionById(FUNC_USER_FIRST, &index);
  second.specs.data[index].rate[0][0] = 50;
  setControl(4, 4000);
  start();
  tick();
  EXPECT_EQ(out.data[0], 4000);
  EXPECT_EQ(out.count, 24);

  // The change tick runs two passes, each starting the transition:
  // pass 1: L = 2000 - 4000, step 2000 * 20 / 1000 = 40, L -1960, out 3960;
  // pass 2: L = 2000 - 3960, step 39, L -1921, out 3921 (the vector holds this pass).
  setControl(9, 4000);
  tick();
  EXPECT_EQ(m->currentFlightMode, 1);
  EXPECT_EQ(m->previousFlightMode, 1);
  EXPECT_EQ(out.count, 24);
  EXPECT_EQ(out.data[0], 3921);
  // Then 39 a tick until the lag is gone.
  tick();
  EXPECT_EQ(out.data[0], 3882);
  for (int i = 0; i < 47; ++i) tick();
  EXPECT_EQ(out.data[0], 2049);  // L -1921 + 48 * 39 = -49
  tick();
  EXPECT_EQ(out.data[0], 2010);
  tick();
  EXPECT_EQ(out.data[0], 2000);
  tick();
  EXPECT_EQ(out.data[0], 2000);
}

TEST_F(PipelineRun, NoDelayActsDuringTheChangeTick) {
  addFunction(FUNC_USER_FIRST, 5);
  setServos({288});
  FlightMode& second = addMode(switchOn(9));
  int index = -1;
  m->getFunctionById(FUNC_USER_FIRST, &index);
  second.specs.data[index].delayNeg = 10;
  m->flightModes[0].specs.data[index].delayNeg = 10;
  setControl(4, 4000);
  start();
  // Mode 0, unchanged: 160 a tick down.
  setControl(4, 0);
  tick();
  EXPECT_EQ(out.data[0], 3840);
  // Change tick: the input at once.
  setControl(9, 4000);
  tick();
  EXPECT_EQ(out.data[0], 0);
  // Afterwards the delay acts again.
  setControl(4, -4000);
  tick();
  EXPECT_EQ(out.data[0], -160);
}

// ---- Run states ----

TEST_F(PipelineRun, StartUpStates) {
  addFunction(FUNC_ELEVATOR, 2);
  setServos({267});
  setControl(1, 1000);
  m->stateWord = 1;
  m->optionWord |= Model::OW_POSITION_VIOLATED;
  tick();
  EXPECT_EQ(m->stateWord, 2);
  EXPECT_EQ(out.data[0], 1000);
  tick();
  EXPECT_EQ(m->stateWord, 2);
  m->optionWord &= uint16_t(~Model::OW_POSITION_VIOLATED);
  m->controlDifferent = 4;
  tick();
  EXPECT_EQ(m->stateWord, 2);
  m->controlDifferent = 0;
  tick();
  EXPECT_EQ(m->stateWord, 3);
  tick();
  EXPECT_EQ(m->stateWord, 3);  // the tick of the form loop moves 3 to 4
}

TEST_F(PipelineRun, NoRunStateNoOutputsUnlessTestMode) {
  addFunction(FUNC_ELEVATOR, 2);
  setServos({267});
  setControl(1, 1000);
  m->stateWord = 0;
  tick();
  // Only the functions' values, all 0; no servo values.
  EXPECT_EQ(out.count, 1);
  EXPECT_EQ(out.data[0], 0);
  EXPECT_EQ(m->stateWord, 0);
  EXPECT_EQ(m->previousFlightMode, -1);
  config.testMode = true;
  tick();
  if (!gen::kTestModel) {  // no test model: still no outputs
    EXPECT_EQ(out.count, 1);
    EXPECT_EQ(out.data[0], 0);
    return;
  }
  ASSERT_EQ(out.count, 1 + 24);
  EXPECT_EQ(out.data[0], 1000);  // the function as just loaded
  EXPECT_EQ(out.data[1], 1000);  // the servo
}

// ---- Trainer ----

TEST_F(PipelineRun, StudentSendsRawChannels) {
  addFunction(FUNC_AILERON, 1).trainerChannel = 3;
  addFunction(FUNC_ELEVATOR, 2).trainerChannel = 3;  // later in the list: wins
  addFunction(FUNC_THROTTLE, 3).trainerChannel = 1;
  m->trainerOutputs[0].control = proportional(6);
  m->trainerOutputs[0].channel = 5;
  m->trainerOutputs[1].channel = 2;  // no control: not sent
  m->trainerOutputs[2].control = proportional(7);
  m->trainerOutputs[2].channel = 0;  // no channel
  m->trainerOutputs[3].control = proportional(7);
  m->trainerOutputs[3].channel = 6;
  m->trainerOutputs[3].enable = 0;
  setServos({257});
  config.trainerMode = TRAINER_STUDENT;
  setControl(0, 1000);
  setControl(1, -2000);
  setControl(2, 500);
  setControl(6, 700);
  m->stateWord = 1;
  tick();
  EXPECT_EQ(outputs(10), (std::vector<int>{500, 0, -2000, 0, 700}));
  EXPECT_EQ(m->stateWord, 1);  // the run state does not advance
  EXPECT_EQ(TeacherActive, 0);
  config.testMode = true;
  tick();
  EXPECT_EQ(out.count, gen::kTestModel ? 5 + 24 : 5);  // the test model's outputs follow
}

TEST_F(PipelineRun, WiredTeacherTakesTheStudentsSticks) {
  ModelFunction& a = addFunction(FUNC_AILERON, 1);
  ModelFunction& e = addFunction(FUNC_ELEVATOR, 2);
  a.trainerChannel = 1;
  a.flags |= ModelFunction::TRAINER_ON | ModelFunction::TRAINER_STUDENT_ONLY;
  e.trainerChannel = 0;  // no channel: updateTrainerInputs(0)
  e.flags |= ModelFunction::TRAINER_ON | ModelFunction::TRAINER_STUDENT_ONLY;
  setServos({257, 267});
  m->trainerSwitch = switchOn(9);
  config.trainerMode = TRAINER_TEACHER_PPM;
  setPPM(0, 1500);
  setControl(0, 3000);
  setControl(1, 1000);
  setControl(9, 4000);
  start();
  tick();
  EXPECT_EQ(outputs(2), (std::vector<int>{1500, 0}));
  EXPECT_EQ(TeacherActive, 1);
  // Switch off: own sticks.
  setControl(9, -4000);
  tick();
  EXPECT_EQ(outputs(2), (std::vector<int>{3000, 1000}));
  EXPECT_EQ(TeacherActive, 0);
}

TEST_F(PipelineRun, RadioTeacherNeedsAFreshLink) {
  ModelFunction& a = addFunction(FUNC_AILERON, 1);
  a.trainerChannel = 1;
  a.flags |= ModelFunction::TRAINER_ON | ModelFunction::TRAINER_STUDENT_ONLY;
  setServos({257});
  m->trainerSwitch = switchOn(9);
  config.trainerMode = TRAINER_TEACHER;
  setStudent(0, -1200);
  setControl(0, 3000);
  setControl(9, 4000);
  start();
  tick();  // packetTimeout2 is 2000: the own stick
  EXPECT_EQ(out.data[0], 3000);
  EXPECT_EQ(TeacherActive, 0);
  packetTimeout2 = 10;
  tick();
  EXPECT_EQ(out.data[0], -1200);
  EXPECT_EQ(TeacherActive, 1);
}

// ---- Airbrake ----

class PipelineAirbrake : public PipelineTest {
protected:
  void SetUp() override {
    PipelineTest::SetUp();
    m->previousFlightMode = m->currentFlightMode;
    mode().brakeSwitch = proportional(5);
  }
  FlightMode& mode(int i = 0) { return m->flightModes[i]; }
};

TEST_F(PipelineAirbrake, OffsetStartsTheBrake) {
  mode().brakeOffset = 50;
  const int16_t cases[][2] = {{2000, 0}, {4000, 4000}, {3000, 2000}, {-4000, 0}};
  for (const auto& c : cases) {
    setControl(5, c[0]);
    m->updateAirbrake(&mode(), 20);
    EXPECT_EQ(m->delayedValues[0], c[1]) << c[0];
  }
  mode().brakeOffset = 100;
  setControl(5, 4000);
  m->updateAirbrake(&mode(), 20);
  EXPECT_EQ(m->delayedValues[0], 0);
}

TEST_F(PipelineAirbrake, DelaysAndAdjust) {
  mode().brakeDelayPos = 10;
  mode().brakeAdjustSwitch = proportional(6);
  setControl(5, 4000);
  setControl(6, -1000);
  m->updateAirbrake(&mode(), 20);
  EXPECT_EQ(m->delayedValues[0], 160);
  EXPECT_EQ(m->delayedValues[1], -1000);  // falls without a down delay
  // During a flight-mode change both stay where they are, or (first generation) take their
  // targets at once.
  m->previousFlightMode = 5;
  m->updateAirbrake(&mode(), 20);
  EXPECT_EQ(m->delayedValues[0], gen::kAirbrakeHoldsOnModeChange ? 160 : 4000);
}

TEST_F(PipelineAirbrake, SharesStayWithinLimits) {
  m->delayedValues[0] = 4000;
  m->delayedValues[1] = 4000;
  FlightMode& f = mode();
  f.brakeMix[0] = 200;
  f.brakeAdjust[0] = 127;  // 200 * 4000 + 127 * 4000 * 4000 / 4000 = 1308000: 13080 held
  EXPECT_EQ(m->getAirbrakeValue(f, 0), 8000);
  f.brakeMix[5] = 30;
  f.brakeAdjust[1] = -10;  // (120000 - 40000) / 100
  EXPECT_EQ(m->getAirbrakeValue(f, 5), 800);
  f.brakeMix[6] = -200;
  f.brakeAdjust[1] = -100;
  EXPECT_EQ(m->getAirbrakeValue(f, 6), -8000);
  // Elevator: (weight * J / 100 + M * 40) * curve(B / 4000); curve type 0 gives 1.0.
  f.brakeMix[8] = 200;
  f.brakeAdjust[2] = 100;
  EXPECT_EQ(m->getAirbrakeValue(f, 8), 8000);
  f.brakeMix[9] = 10;
  f.brakeAdjust[2] = 5;  // 200 + 400
  m->delayedValues[0] = 1000;  // curve 0.25
  EXPECT_EQ(m->getAirbrakeValue(f, 9), 150);
  EXPECT_EQ(m->getAirbrakeValue(f, 12), 0);
  EXPECT_EQ(m->getAirbrakeValue(f, -1), 0);
}

TEST_F(PipelineAirbrake, AdjustFoldsInOnceForEveryMode) {
  m->wingType = 1;  // two ailerons, no flaps
  addMode(SwitchItem());
  addMode(SwitchItem());
  mode(0).brakeMix[0] = 30;
  mode(1).brakeMix[0] = 50;
  mode(1).brakeMix[1] = 40;
  mode(1).brakeMix[4] = 7;  // a flap position, but the model has no flaps: not written
  mode(1).brakeAdjustSwitch = proportional(6);
  mode(1).brakeAdjust[0] = 10;
  mode(1).brakeAdjust[3] = -20;
  mode(2).brakeAdjust[2] = 33;
  setControl(6, 4000);
  ASSERT_TRUE(m->globalBits & Model::GB_G_ABRAKE);
  EXPECT_TRUE(m->applyAirbrakeAdjust(1));
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(mode(i).brakeMix[0], 60);
    EXPECT_EQ(mode(i).brakeMix[1], 50);
    EXPECT_EQ(mode(i).brakeMix[4], i == 1 ? 7 : 0);
    EXPECT_EQ(mode(i).brakeDiff[0], -20);
    EXPECT_EQ(mode(i).brakeDiff[2], 0);  // beyond the aileron count
    for (int k = 0; k < 4; ++k) EXPECT_EQ(mode(i).brakeAdjust[k], 0);
  }
  EXPECT_TRUE(m->applyAirbrakeAdjust(1));  // weights 0 now: nothing more
  EXPECT_EQ(mode(2).brakeMix[0], 60);
  // Not global: only the given mode.
  m->globalBits &= uint8_t(~Model::GB_G_ABRAKE);
  mode(0).brakeAdjustSwitch = proportional(6);
  mode(0).brakeAdjust[0] = 100;
  mode(0).brakeMix[0] = 190;
  EXPECT_TRUE(m->applyAirbrakeAdjust(0));
  EXPECT_EQ(mode(0).brakeMix[0], 200);  // held to 200
  EXPECT_EQ(mode(1).brakeMix[0], 60);
  EXPECT_FALSE(m->applyAirbrakeAdjust(3));
  EXPECT_FALSE(m->applyAirbrakeAdjust(2));  // no adjust switch
}

TEST_F(PipelineAirbrake, AdjustAvailability) {
  EXPECT_FALSE(m->isAirbrakeAdjustAvailable());
  mode().brakeAdjustSwitch = proportional(6);
  setControl(6, 1000);
  EXPECT_FALSE(m->isAirbrakeAdjustAvailable());  // no weight
  mode().brakeAdjust[2] = 5;
  EXPECT_TRUE(m->isAirbrakeAdjustAvailable());
  setControl(6, 0);
  EXPECT_FALSE(m->isAirbrakeAdjustAvailable());
}

// ---- Snap roll ----

TEST_F(PipelineRun, SnapRollChangesDirectionThroughRest) {
  addFunction(FUNC_AILERON, 1);
  addFunction(FUNC_ELEVATOR, 2);
  addFunction(FUNC_RUDDER, 4);
  setServos({257, 267, 265});
  SnapRoll& s = m->flightModes[0].snapRoll;
  s.mode = 1;  // direction switches act alone
  s.switches[0] = switchOn(9);
  s.switches[2] = switchOn(10);
  s.delayPos[0] = 16;  // 100 a tick
  s.delayNeg[0] = 20;  // 80 a tick
  s.delayPos[2] = 5;   // 320 a tick
  start();
  setControl(9, 4000);
  for (int i = 0; i < 20; ++i) tick();
  EXPECT_EQ(m->snapRollValue, 2000);
  // Direction 0: aileron 100 %, elevator -100 %, rudder 100 %.
  EXPECT_EQ(outputs(3), (std::vector<int>{2000, -2000, 2000}));

  setControl(9, -4000);
  setControl(10, 4000);
  tick();
  EXPECT_EQ(m->snapRollValue, 1920);  // back to rest with direction 0's delay
  EXPECT_EQ(m->snapRollDirection, 0);
  for (int i = 0; i < 24; ++i) tick();
  EXPECT_EQ(m->snapRollValue, 0);
  EXPECT_EQ(m->snapRollDirection, 0);
  tick();  // one tick at rest takes the new direction
  EXPECT_EQ(m->snapRollValue, 0);
  EXPECT_EQ(m->snapRollDirection, 2);
  tick();
  EXPECT_EQ(m->snapRollValue, 320);
  // Direction 2: all three -100 %.
  EXPECT_EQ(outputs(3), (std::vector<int>{-320, -320, -320}));
}

TEST_F(PipelineRun, SnapRollNeedsItsMasterSwitch) {
  SnapRoll& s = m->flightModes[0].snapRoll;
  s.switches[1] = switchOn(9);
  s.masterSwitch = switchOn(10);
  m->previousFlightMode = m->currentFlightMode;
  setControl(9, 4000);
  setControl(10, 4000);
  m->snapRollDirection = 1;
  m->updateSnapRoll(&m->flightModes[0], 20);
  EXPECT_EQ(m->snapRollValue, 4000);
  setControl(10, -4000);  // master off: back to rest whatever the direction switch says
  m->updateSnapRoll(&m->flightModes[0], 20);
  EXPECT_EQ(m->snapRollValue, 0);
}

TEST_F(PipelineRun, SnapRollOnlyForNormalTails) {
  SnapRoll& s = m->flightModes[0].snapRoll;
  s.mode = 1;
  s.switches[0] = switchOn(9);
  setControl(9, 4000);
  start();
  tick();
  EXPECT_EQ(m->snapRollValue, 4000);
  for (int32_t tail : {1, 4}) {
    m->tailType = tail;
    tick();
    EXPECT_EQ(m->snapRollValue, 0) << tail;
  }
  m->tailType = 0;
  m->modelType = MODEL_HELI;
  tick();
  EXPECT_EQ(m->snapRollValue, 0);
}

// ---- Throttle-limit settings ----

TEST_F(PipelineRun, ThrottleLimitSettings) {
  addMode(SwitchItem());
  addMode(SwitchItem());
  const SwitchItem sw = proportional(7, false);
  ASSERT_TRUE(m->globalBits & Model::GB_G_THRLIM);
  m->setThrottleLimit(7, sw, 100, 20, 5, 6, -30);  // global: every mode, whatever index
  for (int i = 0; i < 3; ++i) {
    uint8_t p, n, dp, dn;
    int8_t e;
    m->getThrottleLimitRanges(i, &p, &n, &dp, &dn, &e);
    EXPECT_EQ(std::vector<int>({p, n, dp, dn, e}), std::vector<int>({100, 20, 5, 6, -30})) << i;
    EXPECT_EQ(*m->getThrottleLimitControl(i), sw);
  }
  m->globalBits &= uint8_t(~Model::GB_G_THRLIM);
  m->setThrottleLimit(1, SwitchItem(), 50, 0, 0, 0, 0);
  uint8_t p, n, dp, dn;
  int8_t e;
  m->getThrottleLimitRanges(1, &p, &n, &dp, &dn, &e);
  EXPECT_EQ(p, 50);
  m->getThrottleLimitRanges(2, &p, &n, &dp, &dn, &e);
  EXPECT_EQ(p, 100);
  m->setThrottleLimit(3, SwitchItem(), 10, 0, 0, 0, 0);  // out of range: nothing
  m->getThrottleLimitRanges(3, &p, &n, &dp, &dn, &e);
  EXPECT_EQ(std::vector<int>({p, n, dp, dn, e}), std::vector<int>({0, 0, 0, 0, 0}));
  EXPECT_EQ(m->getThrottleLimitControl(3), nullptr);
}

}  // namespace
