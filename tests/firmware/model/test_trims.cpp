// Trims: stepping by mode, value arithmetic, the model's trim steps with groups and global
// trims, the trim sum of a function, the trim controls of slots 5 and 6 and self-centring.
#include "inputs_fixture.h"

namespace {

// Tests trims from the bottom up: first the arithmetic of a single TrimParams, then the model's
// steps across flight modes, then whole ticks driven by simulated controls and keys. In a tick,
// raw values set through testhost are read by config.controls, and model->checkTrims turns them
// into steps on the slots of the active flight mode. Groups and global trims can carry such a
// change on to other modes. The model has to be in state 4 for trims to move, so the fixture sets
// that after adding its flight modes.
class TrimTest : public InputsTest {
protected:
  void SetUp() override {
    InputsTest::SetUp();
    config.controls.setControlType(8, CONTROL_SWITCH_3POS);
    FlightMode fm;
    // With the two added here the model has modes 0 to 2, which the tests index directly.
    for (int i = 0; i < 2; ++i) ASSERT_EQ(model->addFlightMode(fm), 0);
    model->stateWord = 4;
  }

  // Returns a reference, so a test writes straight into the model. n counts from 0: slot 4 is trim
  // 5 and slot 5 is trim 6.
  TrimParams& slot(int mode, int n) { return model->flightModes[mode].trims[n]; }

  // One tick of the trim checks (outside the bracket, as the form tick runs them).
  void checkTrims(int n = 1) {
    for (int i = 0; i < n; ++i) {
      // The controls have to be read before the check, or the tick would still work with the
      // previous positions.
      config.controls.getValues(false);
      model->checkTrims(20);
    }
  }
};

TEST_F(TrimTest, StepsByMode) {
  // Mode 0 stops at the limits and at 0 when crossing it: 1 down by 2 gives 0, not -1. Mode 1 is
  // cyclic: 98 up by 3 passes 100 and restarts at -100. Downwards it wraps to the highest value on
  // the grid counted from -100, so step 3 gives 98 (-100 + 66 * 3) and step 7 gives 96 (-100 + 28
  // * 7). Mode 2 jumps to the end, and mode 3 does not move.
  const struct {
    uint8_t mode, step, maxPos, maxNeg;
    int8_t from;
    bool up;
    int8_t expected;
  } cases[] = {
      {0, 2, 100, 100, -1, true, 0},   {0, 2, 100, 100, 0, true, 2},    {0, 2, 100, 100, 99, true, 100},
      {0, 2, 100, 100, 1, false, 0},   {0, 2, 100, 100, 2, false, 0},   {0, 2, 100, 100, -99, false, -100},
      {0, 2, 100, 0, 0, false, 0},     {0, 2, 100, 0, 2, false, 0},     {0, 5, 0, 100, 0, true, 0},
      {0, 5, 0, 100, -10, true, -5},   {1, 3, 100, 100, 98, true, -100}, {1, 3, 100, 100, 95, true, 98},
      {1, 3, 100, 100, -100, false, 98}, {1, 7, 100, 100, -97, false, 96}, {1, 3, 100, 100, -97, false, -100},
      {2, 2, 100, 100, 5, true, 100},  {2, 2, 100, 100, 5, false, -100}, {3, 2, 100, 100, 5, true, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "mode " << int(c.mode) << " step " << int(c.step) << " from "
                                      << int(c.from) << (c.up ? " up" : " down"));
    TrimParams t;
    t.step = c.step;
    t.maxPos = c.maxPos;
    t.maxNeg = c.maxNeg;
    t.value = c.from;
    const int8_t r = c.up ? t.trimUp(TrimParams::Mode(c.mode)) : t.trimDown(TrimParams::Mode(c.mode));
    EXPECT_EQ(r, c.expected);
    EXPECT_EQ(t.value, c.expected);
  }
}

TEST_F(TrimTest, DisabledNegativeSideNeverGoesNegative) {
  TrimParams t;
  t.maxNeg = 0;
  t.value = 6;
  // Ten calls are more than it takes to get from 6 to 0, so the later ones push against the
  // disabled side.
  for (int i = 0; i < 10; ++i) {
    t.trimDown(TrimParams::MODE_NORMAL);
    EXPECT_GE(t.value, 0);
  }
  EXPECT_EQ(t.value, 0);
}

TEST_F(TrimTest, RawStepsAndStore) {
  TrimParams t;
  t.value = 100;
  // Raw steps move by 1 and stop at 100 and -100; they do not wrap, not even in a cyclic fashion.
  t.rawTrimUp();
  EXPECT_EQ(t.value, 100);
  t.value = -100;
  t.rawTrimDown();
  EXPECT_EQ(t.value, -100);
  t.rawTrimUp();
  EXPECT_EQ(t.value, -99);

  // Storing moves the value into "stored" up to 100 either way and leaves the rest in the value,
  // so their sum, and with it the trim in effect, does not change. 80 + 50 is 130: 100 is stored
  // and 30 stays. 130 would not fit an int8_t, so the sum has to be limited before it is written
  // back.
  const struct {
    int8_t stored, value, newStored, newValue;
  } cases[] = {{80, 50, 100, 30}, {-80, -50, -100, -30}, {30, 20, 50, 0}, {100, 100, 100, 100}, {-20, 20, 0, 0}};
  for (const auto& c : cases) {
    TrimParams s;
    s.stored = c.stored;
    s.value = c.value;
    s.storeTrims();
    EXPECT_EQ(s.stored, c.newStored) << int(c.stored) << "+" << int(c.value);
    EXPECT_EQ(s.value, c.newValue) << int(c.stored) << "+" << int(c.value);
  }
}

TEST_F(TrimTest, ValueInServoUnits) {
  // The result is (stored + value) * travel / 5, so 3 at a travel of 100 gives 60. The sign picks
  // the travel, maxPos or maxNeg, and mirroring flips the sign first: 3 mirrored uses maxNeg 50
  // and gives -30. Rounding differs by sign: 1.6 becomes 2, but -1.6 becomes -1.
  const struct {
    int8_t stored, value;
    uint8_t maxPos, maxNeg;
    bool mirror;
    int16_t expected;
  } cases[] = {
      {0, 3, 100, 100, false, 60},  {0, -3, 100, 100, false, -60}, {0, 1, 7, 100, false, 1},
      {0, 1, 8, 100, false, 2},     {0, 100, 100, 100, false, 2000}, {50, 50, 100, 100, false, 2000},
      {0, -1, 100, 8, false, -1},   {0, 3, 100, 50, true, -30},     {0, -3, 50, 100, true, 30},
      {0, 1, 3, 100, false, 1},  // 0.6 rounds up
      {0, 1, 2, 100, false, 0},  // 0.4 rounds down
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << int(c.stored) << "+" << int(c.value) << " " << int(c.maxPos) << "/"
                                      << int(c.maxNeg) << (c.mirror ? " mirror" : ""));
    TrimParams t;
    t.funcId = FUNC_AILERON;
    t.stored = c.stored;
    t.value = c.value;
    t.maxPos = c.maxPos;
    t.maxNeg = c.maxNeg;
    EXPECT_EQ(t.getValue(c.mirror), c.expected);
  }
  // A slot without a function id is free: it may still hold a value, but both getters report 0.
  // That is why the cases above set an id.
  TrimParams free;
  free.value = 50;
  EXPECT_EQ(free.getValue(false), 0);
  EXPECT_EQ(free.getRawValue(), 0);
}

TEST_F(TrimTest, ReversedThrottleControlStepsTheTrimDown) {
  ModelFunction thr(FUNC_THROTTLE);
  thr.control.setProportionalFunc(1, 2);
  // The reversed control turns normal and raw steps round alike: up gives -2, down returns to 0
  // and raw up gives -1.
  thr.control.flags |= SwitchItem::REVERSE;
  ASSERT_EQ(model->addFunction(thr), 0);
  for (int m = 0; m < 3; ++m) slot(m, 1).funcId = FUNC_THROTTLE;
  EXPECT_EQ(model->trimUp(1), -2);
  EXPECT_EQ(slot(0, 1).value, -2);
  EXPECT_EQ(model->trimDown(1), 0);
  EXPECT_EQ(model->rawTrimUp(1), -1);
  // The step has to close its own editing bracket, since an open one holds back the trim checks.
  EXPECT_EQ(modelEditing, 0);
  EXPECT_EQ(model->changed, 1);
}

TEST_F(TrimTest, GroupsAndGlobalTrimsShareTheValue) {
  ModelFunction ele(FUNC_ELEVATOR);
  ASSERT_EQ(model->addFunction(ele), 0);
  // Global is off for this trim, so at first only the groups link the modes.
  model->globalTrims[1] = 0;
  for (int m = 0; m < 3; ++m) slot(m, 1).funcId = FUNC_ELEVATOR;
  slot(1, 1).setGroup(2);
  slot(2, 1).setGroup(2);
  slot(0, 1).setGroup(3);
  slot(0, 1).value = 7;
  model->currentFlightMode = 1;
  // Mode 1 is active and shares group 2 with mode 2, so both move; mode 0 is in group 3 and keeps
  // its 7.
  EXPECT_EQ(model->trimUp(1), 2);
  EXPECT_EQ(slot(1, 1).value, 2);
  EXPECT_EQ(slot(2, 1).value, 2);
  EXPECT_EQ(slot(0, 1).value, 7);

  // Neither global nor in a group: only the active mode's trim moves.
  slot(1, 1).setGroup(0);
  EXPECT_EQ(model->trimUp(1), 4);
  EXPECT_EQ(slot(2, 1).value, 2);
  // Global: every mode whose trim has the same group (0) follows.
  model->globalTrims[1] = 1;
  slot(2, 1).setGroup(0);
  // Mode 2 takes over the active mode's value instead of making its own step: it goes from 2 to 6,
  // not to 4. Mode 0 stays at 7 because even a global trim does not reach a different group.
  EXPECT_EQ(model->trimUp(1), 6);
  EXPECT_EQ(slot(2, 1).value, 6);
  EXPECT_EQ(slot(0, 1).value, 7);
}

TEST_F(TrimTest, TrimStepsOnlyInTheRunningState) {
  ASSERT_EQ(model->addFunction(ModelFunction(FUNC_AILERON)), 0);
  slot(0, 0).funcId = FUNC_AILERON;
  model->stateWord = 2;
  model->changed = 0;
  EXPECT_EQ(model->trimUp(0), 0);
  EXPECT_EQ(slot(0, 0).value, 0);
  // The model is marked changed even though the state blocked the step, so the mark does not prove
  // that a trim moved.
  EXPECT_EQ(model->changed, 1);
  model->stateWord = 4;
  EXPECT_EQ(model->trimUp(0), 2);
  // A slot without an existing function does not move.
  slot(0, 2).funcId = FUNC_RUDDER;
  EXPECT_EQ(model->trimUp(2), 0);
  EXPECT_EQ(slot(0, 2).value, 0);
  // The slots end at index 5; an index beyond them gives 0.
  EXPECT_EQ(model->trimUp(6), 0);
  EXPECT_EQ(model->rawTrimUp(2), 0);
}

TEST_F(TrimTest, SpecialTrimCodes) {
  slot(0, 0).funcId = TrimParams::FUNC_TRIM_SELF_CENTRE;
  EXPECT_EQ(model->trimUp(0), 0);  // the value jumps to the end, the result is 0
  EXPECT_EQ(slot(0, 0).value, 100);
  EXPECT_EQ(model->trimDown(0), 0);
  EXPECT_EQ(slot(0, 0).value, -100);

  slot(0, 1).funcId = TrimParams::FUNC_TRIM_RAW;  // cyclic
  slot(0, 1).step = 3;
  slot(0, 1).value = 98;
  // The wrap to -100 also returns 0, as the self-centring jump does, so the new position has to be
  // read from the slot.
  EXPECT_EQ(model->trimUp(1), 0);
  EXPECT_EQ(slot(0, 1).value, -100);

  // These special codes step without a matching function in the model, unlike an ordinary function
  // id such as the rudder's in the test above.
  slot(0, 2).funcId = TrimParams::FUNC_TRIM;
  EXPECT_EQ(model->trimUp(2), 2);
  slot(0, 3).funcId = TrimParams::FUNC_TRIM_AUTOZERO;
  EXPECT_EQ(model->trimDown(3), -2);
}

TEST_F(TrimTest, CurrentStepOfASlot) {
  // Starts at 99 so that the 0 written for a free or invalid slot can be seen.
  int16_t code = 99;
  slot(0, 0).value = 12;
  EXPECT_EQ(model->getTrim(0, false, &code), 0);  // free slot
  EXPECT_EQ(code, 0);
  slot(0, 0).funcId = FUNC_AILERON;
  EXPECT_EQ(model->getTrim(0, false, &code), 12);
  EXPECT_EQ(code, FUNC_AILERON);
  EXPECT_EQ(model->getTrim(6, false, &code), 0);
  EXPECT_EQ(code, 0);
  // The code pointer may be null, and an index below 0 gives 0 just like one past the end.
  EXPECT_EQ(model->getTrim(-1, false, nullptr), 0);
  model->currentFlightMode = 5;  // no such mode
  EXPECT_EQ(model->getTrim(0, false, nullptr), 0);
}

TEST_F(TrimTest, TrimSumIsLimitedAfterEachSlot) {
  ModelFunction ail(FUNC_AILERON);
  ASSERT_EQ(model->addFunction(ail), 0);
  ModelFunction* f = model->getFunctionById(FUNC_AILERON);
  const struct {
    int n;
    int8_t value;
    uint8_t maxPos, maxNeg, mode;
  } slots[] = {{0, 100, 150, 100, 2}, {2, 100, 150, 100, 1}, {5, -100, 100, 100, 0}};  // 3000, 3000, -2000
  for (const auto& s : slots) {
    TrimParams& t = slot(0, s.n);
    t.funcId = FUNC_AILERON;
    t.value = s.value;
    t.maxPos = s.maxPos;
    t.maxNeg = s.maxNeg;
    t.setMode(s.mode);
  }
  TrimMode mode = -1;
  // The slots give 3000, 3000 and -2000. The second sum, 6000, is cut to 4000 before the last slot
  // is taken off, which leaves 2000; limiting only at the end would give 4000.
  EXPECT_EQ(model->getTrimByFunction(f, false, &mode), 2000);
  EXPECT_EQ(mode, 2);  // the first matching slot's
  // Mirrored, the travel of the other side applies: -2000, -4000, then +2000.
  EXPECT_EQ(model->getTrimByFunction(f, true, nullptr), -2000);
  // Freeing the first slot leaves 3000 - 2000 = 1000, and the reported mode now comes from slot 2.
  slot(0, 0).funcId = 0;
  mode = -1;
  EXPECT_EQ(model->getTrimByFunction(f, false, &mode), 1000);
  EXPECT_EQ(mode, 1);
}

TEST_F(TrimTest, ThreePositionSwitchStepsTrimFive) {
  slot(0, 4).funcId = TrimParams::FUNC_TRIM;
  model->flightModes[0].trimControls[0].setProportionalFunc(8, 9);
  // Each row is one tick. Holding the switch does not repeat the step: three ticks at 4000 add 2
  // only once. Returning to the centre allows another step the same way, while going straight from
  // 4000 to -4000 steps at once.
  const struct {
    int32_t raw;
    int8_t value;
  } steps[] = {{0, 0}, {4000, 2}, {4000, 2}, {4000, 2}, {0, 2}, {4000, 4}, {-4000, 2}, {-4000, 2}, {0, 2}, {-4000, 0}};
  for (const auto& st : steps) {
    testhost::setControl(8, st.raw);
    checkTrims();
    EXPECT_EQ(slot(0, 4).value, st.value) << st.raw;
    EXPECT_EQ(modelEditing, 0);
  }
  // The counter sits above the low four bits. A step sets it to 5 and each tick without one takes
  // off 1, so two more ticks leave 3.
  EXPECT_EQ(model->trimRunState >> 4, 5);  // activity counter set by the last step
  checkTrims(2);
  EXPECT_EQ(model->trimRunState >> 4, 3);
}

TEST_F(TrimTest, TrimControlThresholdsAndKinds) {
  slot(0, 4).funcId = TrimParams::FUNC_TRIM;
  slot(0, 5).funcId = TrimParams::FUNC_TRIM;
  SwitchItem& five = model->flightModes[0].trimControls[0];
  SwitchItem& six = model->flightModes[0].trimControls[1];
  five.setProportionalFunc(0, 1);  // a stick: its own on and off thresholds
  control(0).setSwitchOnOff(1000, -1000);
  six.setSwitchFunc(8, 9, 4000);    // not proportional: up only
  testhost::setControl(0, 1000);
  checkTrims();
  EXPECT_EQ(slot(0, 4).value, 0);  // not above the threshold
  testhost::setControl(0, 1001);
  checkTrims();
  EXPECT_EQ(slot(0, 4).value, 2);
  // Both controls ask for a step in the same tick. Trim 6 has to wait, but its request is not lost
  // and is served in the next tick.
  testhost::setControl(0, -1001);
  testhost::setControl(8, 4000);
  checkTrims();  // one step a tick: trim 5 first
  EXPECT_EQ(slot(0, 4).value, 0);
  EXPECT_EQ(slot(0, 5).value, 0);
  checkTrims();
  EXPECT_EQ(slot(0, 5).value, 2);
  // A trim control on one of the trims 1-4 is left alone.
  six = special(SwitchItem::SOURCE_TRIM_FIRST + 2, 0);
  slot(0, 2).funcId = FUNC_AILERON;
  slot(0, 2).value = 50;
  testhost::setControl(8, -4000);
  checkTrims(3);
  EXPECT_EQ(slot(0, 5).value, 2);
}

TEST_F(TrimTest, TrimChecksWaitForTheBracket) {
  slot(0, 4).funcId = TrimParams::FUNC_TRIM;
  model->flightModes[0].trimControls[0].setProportionalFunc(8, 9);
  setRaw(8, 4000);
  model->startEditing();
  model->checkTrims(20);
  model->finishEditing(false);
  EXPECT_EQ(slot(0, 4).value, 0);
  // The switch was already on during the bracket, yet the step still comes now, so a blocked check
  // must not use up the switch's change.
  model->checkTrims(20);
  EXPECT_EQ(slot(0, 4).value, 2);
}

TEST_F(TrimTest, SelfCentringTrimFiveReturnsWhenReleased) {
  slot(0, 4).funcId = TrimParams::FUNC_TRIM_SELF_CENTRE;
  model->flightModes[0].trimControls[0].setProportionalFunc(8, 9);
  testhost::setControl(8, 4000);
  checkTrims();
  EXPECT_EQ(slot(0, 4).value, 100);
  testhost::setControl(8, 0);
  // The centre position counts as released, and the value goes from 100 to 0 in that one tick.
  checkTrims();
  EXPECT_EQ(slot(0, 4).value, 0);
}

TEST_F(TrimTest, SelfCentringStickTrimReturnsWhenTheKeysAreReleased) {
  for (int m = 0; m < 3; ++m) {
    slot(m, 1).funcId = TrimParams::FUNC_TRIM_SELF_CENTRE;
    slot(m, 1).value = 100;
  }
  model->globalTrims[1] = 0;
  // Modes 0 and 1 share a group and mode 2 is in another, so a release in mode 0 centres the first
  // two only.
  slot(0, 1).setGroup(1);
  slot(1, 1).setGroup(1);
  slot(2, 1).setGroup(2);
  testhost::pressKeys(0x4000);  // one of the trim-2 keys
  checkTrims();
  EXPECT_EQ(slot(0, 1).value, 100);
  testhost::releaseAllKeys();
  testhost::pressKeys(0x1800);  // trim-1 keys do not hold trim 2
  checkTrims();
  EXPECT_EQ(slot(0, 1).value, 0);
  EXPECT_EQ(slot(1, 1).value, 0);
  EXPECT_EQ(slot(2, 1).value, 100);
  testhost::releaseAllKeys();

  // Neither global nor in a group: the value stays.
  slot(0, 1).setGroup(0);
  slot(0, 1).value = 100;
  checkTrims();
  EXPECT_EQ(slot(0, 1).value, 100);
  // Global with group 0: every mode whose trim is in group 0.
  model->globalTrims[1] = 1;
  // Mode 1 joins group 0 and now follows the active mode through the global trim; mode 2 is still
  // in group 2 and keeps its 100.
  slot(1, 1).setGroup(0);
  slot(1, 1).value = 100;
  checkTrims();
  EXPECT_EQ(slot(0, 1).value, 0);
  EXPECT_EQ(slot(1, 1).value, 0);
  EXPECT_EQ(slot(2, 1).value, 100);
}

TEST_F(TrimTest, ResetTrimsAutozero) {
  for (int m = 0; m < 3; ++m) {
    slot(m, 0).funcId = TrimParams::FUNC_TRIM_AUTOZERO;
    slot(m, 1).funcId = TrimParams::FUNC_TRIM_SELF_CENTRE;
    slot(m, 2).funcId = TrimParams::FUNC_TRIM;
    for (int n = 0; n < 3; ++n) slot(m, n).value = 40;
  }
  // Works on every flight mode, not just the active one, and clears self-centring trims as well as
  // autozero ones. A plain trim keeps its 40.
  model->resetTrimsAutozero();
  for (int m = 0; m < 3; ++m) {
    EXPECT_EQ(slot(m, 0).value, 0);
    EXPECT_EQ(slot(m, 1).value, 0);
    EXPECT_EQ(slot(m, 2).value, 40);
  }
}

}  // namespace
