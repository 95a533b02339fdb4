// Logic switches: input conditions, combinations, the latch, rise and fall in time and the
// order in which the model updates them.
#include "inputs_fixture.h"

namespace {

// Checks how a logic switch turns two inputs into an output between -4000 and 4000 and how that
// output moves over time. A test configures entries of model->logicSwitches, places raw control
// positions and calls tick, which reads the controls and runs updateSwitches for 20 ms inside the
// editing bracket. Each input passes through its condition, the combination joins the two, and the
// rise and fall settings decide how fast the output follows. Tests read the output from
// previousValue; since it lasts from tick to tick, the order of the steps in the dead band, latch
// and timing tests matters.
class LogicSwitchTest : public InputsTest {
protected:
  void SetUp() override {
    InputsTest::SetUp();
    config.controls.setControlType(8, CONTROL_SWITCH_3POS);
    config.controls.setControlType(9, CONTROL_SWITCH_3POS);
  }

  LogicSwitch& ls(int i) { return model->logicSwitches.data[i]; }

  // One tick of the model's logic switches inside the editing bracket.
  void tick(int n = 1) {
    // The controls are read before the update so that a position set by the test counts in the
    // same tick. The bracket is needed as well: without it updateSwitches leaves the outputs
    // alone.
    for (int i = 0; i < n; ++i) {
      config.controls.getValues(false);
      model->startEditing();
      model->updateSwitches(20);
      model->finishEditing(false);
    }
  }

  // A switch whose inputs are the proportional controls 6 and 7 passed through (condition 2).
  LogicSwitch& proportionalPair(int i, int32_t combination) {
    LogicSwitch& s = ls(i);
    s.flags = LogicSwitch::ENABLED;
    s.inputA = proportional(6);
    s.inputB = proportional(7);
    // The low half of the byte is the condition of input A, the high half that of input B, so 0x22
    // passes both through.
    s.conditions = 0x22;
    s.combination = combination;
    return s;
  }
};

TEST_F(LogicSwitchTest, EvaluateControlConditions) {
  // The dead band reaches 100 to either side of the reference, and inside it the previous output
  // decides. With LS_ABOVE and reference 500, 601 switches on and 399 switches off, while 450
  // stays at 4000 after 4000 and gives -4000 after 0.
  const struct {
    int16_t x, prev;
    // Besides the named conditions the table tries 7 and 15, which act like LS_PROPORTIONAL: the
    // value passes through, limited to the range -4000 to 4000, so -9000 becomes -4000. LS_NEAR
    // includes its border: 400 and 600 match reference 500, 601 does not.
    LogSwCondition condition;
    int16_t ref, expected;
  } cases[] = {
      {-101, 0, LS_BELOW, 0, 4000},   {101, 0, LS_BELOW, 0, -4000},  {100, 4000, LS_BELOW, 0, 4000},
      {-100, -1, LS_BELOW, 0, -4000}, {601, 0, LS_ABOVE, 500, 4000}, {399, 4000, LS_ABOVE, 500, -4000},
      {450, 4000, LS_ABOVE, 500, 4000}, {450, 0, LS_ABOVE, 500, -4000},
      {5000, 0, LS_PROPORTIONAL, 0, 4000}, {-1234, 0, LS_PROPORTIONAL, 999, -1234},
      {-2000, 0, LS_ABS_BELOW, 1000, -4000}, {-800, 0, LS_ABS_BELOW, 1000, 4000},
      {-2000, 0, LS_ABS_ABOVE, 1000, 4000},  {-1050, -4000, LS_ABS_ABOVE, 1000, -4000},
      {500, 0, LS_EQUAL, 500, 4000},   {501, 0, LS_EQUAL, 500, -4000},
      {600, 0, LS_NEAR, 500, 4000},    {400, 0, LS_NEAR, 500, 4000},   {601, 0, LS_NEAR, 500, -4000},
      {-9000, 0, LogSwCondition(7), 0, -4000}, {321, 0, LogSwCondition(15), 0, 321},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "x " << c.x << " cond " << int(c.condition) << " ref " << c.ref);
    EXPECT_EQ(evaluateControl(c.x, c.prev, c.condition, c.ref), c.expected);
  }
}

TEST_F(LogicSwitchTest, DisabledSwitchOutputsZero) {
  LogicSwitch& s = ls(0);
  s.inputA = special(SwitchItem::SOURCE_ALWAYS_ON);
  // A stale output is planted to show that a disabled switch is driven to 0 and not just skipped.
  // That 0 differs from -4000, the off output of an enabled switch.
  s.previousValue = 4000;
  tick();
  EXPECT_EQ(s.value, 0);
  EXPECT_EQ(s.previousValue, 0);
  s.flags = LogicSwitch::ENABLED;
  tick();
  EXPECT_EQ(s.previousValue, 4000);
}

TEST_F(LogicSwitchTest, AboveWithDeadBandHoldsBetween) {
  LogicSwitch& s = ls(0);
  s.flags = LogicSwitch::ENABLED;
  s.inputA = proportional(6);  // slider "P7"
  s.conditions = LS_ABOVE;
  const struct {
    int32_t raw;
    int16_t expected;
  } steps[] = {{50, -4000}, {101, 4000}, {50, 4000}, {-100, 4000}, {-101, -4000}, {100, -4000}, {101, 4000}};
  // The steps share one switch and depend on each other: 50 gives -4000 at the start but 4000 once
  // 101 has switched it on, and only -101 switches it off again.
  for (const auto& st : steps) {
    testhost::setControl(6, st.raw);
    tick();
    EXPECT_EQ(s.previousValue, st.expected) << st.raw;
  }
}

TEST_F(LogicSwitchTest, Combinations) {
  const struct {
    // Combination 0 takes A, 1 the smaller and 2 the greater input, so 1500 and -200 give -200 for
    // 1 and 1500 for 2. The unlisted 9 falls back to A.
    int32_t combination;
    int32_t a, b;
    // Combination 3 gives 4000 when both inputs are positive, -4000 when both are negative and 0
    // otherwise. Combination 4 gives 4000 when just one is positive. 6, 7 and 8 test A greater
    // than, less than and equal to B.
    int16_t expected;
  } cases[] = {
      {0, 1500, -4000, 1500},   {1, 1500, -200, -200},   {2, 1500, -200, 1500},
      {3, 100, 200, 4000},      {3, -100, -200, -4000},  {3, 0, 4000, 0},        {3, 100, -100, 0},
      {4, 100, -100, 4000},     {4, 100, 100, -4000},    {4, -100, -100, -4000}, {4, 0, 1, 4000},
      {6, 200, 100, 4000},      {6, 100, 100, -4000},    {7, 100, 200, 4000},    {7, 200, 200, -4000},
      {8, 300, 300, 4000},      {8, 300, 301, -4000},    {9, 777, 0, 777},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "combination " << c.combination << " a " << c.a << " b " << c.b);
    // Entry 0 is configured anew for each row, and with no rise or fall time set a single tick
    // brings the output to the new result.
    LogicSwitch& s = proportionalPair(0, c.combination);
    testhost::setControl(6, c.a);
    testhost::setControl(7, c.b);
    tick();
    EXPECT_EQ(s.previousValue, c.expected);
  }
}

TEST_F(LogicSwitchTest, LatchSetsOnARisingAAndClearsOnARisingB) {
  LogicSwitch& s = ls(0);
  s.flags = LogicSwitch::ENABLED;
  // Combination 5 is the latch. It reacts to edges and not to levels, so what the inputs were in
  // the tick before matters.
  s.combination = 5;
  s.inputA.setSwitchFunc(8, 9, 4000);   // "Sa" up
  s.inputB.setSwitchFunc(9, 10, 4000);  // "Sb" up
  const struct {
    int32_t a, b;
    int16_t expected;
  } steps[] = {
      {-4000, -4000, -4000}, {4000, -4000, 4000},  // rising A
      {-4000, -4000, 4000},  {4000, -4000, 4000},  // A again while on: nothing
      {4000, 4000, -4000},                          // rising B
      {4000, 4000, -4000},   {-4000, -4000, -4000}, {-4000, 4000, -4000},  // B alone while off
      {4000, 4000, 4000},    // A rises while B stays up
  };
  // After a rising B has cleared the latch, holding both inputs up does not set it again: A must
  // go down and rise once more. The last row shows that a B which merely stays up does not stop a
  // rising A from setting it.
  for (const auto& st : steps) {
    SCOPED_TRACE(::testing::Message() << "A " << st.a << " B " << st.b);
    testhost::setControl(8, st.a);
    testhost::setControl(9, st.b);
    tick();
    EXPECT_EQ(s.previousValue, st.expected);
  }
}

TEST_F(LogicSwitchTest, SlewRisesAndFallsAtTheSetSpeed) {
  LogicSwitch& s = ls(0);
  s.flags = LogicSwitch::ENABLED;
  s.inputA.setSwitchFunc(8, 9, 4000);
  s.upTime = 10;  // 1 s for a full swing: 160 per 20 ms tick
  // 0.5 s is 25 ticks, so the full swing of 8000 takes 320 per tick.
  s.downTime = 5;
  testhost::setControl(8, -4000);
  tick();
  EXPECT_EQ(s.previousValue, -320);  // from the start output 0, 320 per tick down
  // Twelve more steps of 320 from -320 would end at -4160; the output stops at the target, -4000.
  tick(12);
  EXPECT_EQ(s.previousValue, -4000);
  testhost::setControl(8, 4000);
  tick();
  EXPECT_EQ(s.previousValue, -3840);
  // From -3840, 48 steps of 160 add 7680 and give 3840, one step short of the top.
  tick(48);
  EXPECT_EQ(s.previousValue, 3840);
  tick();
  EXPECT_EQ(s.previousValue, 4000);
  testhost::setControl(8, -4000);
  tick();
  EXPECT_EQ(s.previousValue, 3680);  // 320 per tick down
  tick(24);
  EXPECT_EQ(s.previousValue, -4000);
}

// A delay stored beyond the editor's 12.5 s (a file holding "Dn-Time" 200) counts as stored:
// the fall waits 20 s, not none.
TEST_F(LogicSwitchTest, ADelayBeyondTheEditorsRangeCountsAsStored) {
  LogicSwitch& s = ls(0);
  s.flags = LogicSwitch::ENABLED;
  s.inputA.setSwitchFunc(8, 9, 4000);
  s.downTime = 200;
  // The low half of upDownType is the kind of rise, the high half the kind of fall.
  s.upDownType = uint8_t(LogicSwitch::TIME_DELAY << 4);  // fall delayed, rise at once
  EXPECT_TRUE(s.isProportionalView() == false);
  testhost::setControl(8, 4000);
  tick();
  ASSERT_EQ(s.previousValue, 4000);
  testhost::setControl(8, -4000);
  // 1000 ticks of 20 ms bring the timer exactly to the limit, and at the limit the old output
  // still holds; the change comes with the next tick.
  tick(1000);  // 20 s of ticks: the timer reaches 20000 ms
  EXPECT_EQ(s.previousValue, 4000);
  EXPECT_EQ(s.delayTimer, 20000);
  tick();
  EXPECT_EQ(s.previousValue, -4000);
}

TEST_F(LogicSwitchTest, DelayHoldsThenJumps) {
  LogicSwitch& s = ls(0);
  s.flags = LogicSwitch::ENABLED;
  s.inputA.setSwitchFunc(8, 9, 4000);
  s.upTime = 10;
  s.upDownType = LogicSwitch::TIME_DELAY;  // rise delayed, fall slewed (time 0: at once)
  testhost::setControl(8, -4000);
  // Brings the output from its start value 0 down to -4000, so that the delayed rise begins at the
  // bottom.
  tick();
  testhost::setControl(8, 4000);
  tick(50);  // the timer reaches 1000 ms
  EXPECT_EQ(s.previousValue, -4000);
  EXPECT_EQ(s.delayTimer, 1000);
  tick();
  EXPECT_EQ(s.previousValue, 4000);
  // The timer is back at 0 after the jump, so a later delay would not start with time already
  // counted.
  EXPECT_EQ(s.delayTimer, 0);
  testhost::setControl(8, -4000);
  tick();
  EXPECT_EQ(s.previousValue, -4000);
}

TEST_F(LogicSwitchTest, LaterSwitchesAreSeenOneTickLate) {
  // L1 reads L2 (later in the list); L3 reads L2 (earlier).
  ls(1).flags = LogicSwitch::ENABLED;
  ls(1).inputA = special(SwitchItem::SOURCE_ALWAYS_ON);
  for (int i : {0, 2}) {
    ls(i).flags = LogicSwitch::ENABLED;
    // Entries 0 and 2 both read entry 1. The update runs in index order, so entry 2 sees the
    // output of this tick, while entry 0 still sees the one from the tick before.
    ls(i).inputA = special(1, 0);
  }
  tick();
  EXPECT_EQ(ls(0).previousValue, -4000);
  EXPECT_EQ(ls(1).previousValue, 4000);
  EXPECT_EQ(ls(2).previousValue, 4000);
  tick();
  EXPECT_EQ(ls(0).previousValue, 4000);
}

TEST_F(LogicSwitchTest, NoUpdateOutsideTheBracket) {
  ls(0).flags = LogicSwitch::ENABLED;
  ls(0).inputA = special(SwitchItem::SOURCE_ALWAYS_ON);
  // Called without startEditing on purpose: an enabled switch with an always-on input would
  // otherwise go to 4000.
  model->updateSwitches(20);
  EXPECT_EQ(ls(0).previousValue, 0);
  EXPECT_EQ(ls(0).value, 0);
}

TEST_F(LogicSwitchTest, ProportionalView) {
  const struct {
    uint8_t conditions;
    bool aProportional, bProportional;
    // The combination must let the value through as well: a proportional A in condition 2 counts
    // with combinations 0 and 2, but not with 3, which yields fixed levels.
    int32_t combination;
    int8_t up, down;
    // A nonzero time makes the view proportional when it slews, since the output then passes
    // through values in between. A delay jumps, so time 5 for the rise gives true with type 0x00
    // and false with 0x01; 0x10 does the same for the fall.
    uint8_t types;
    bool expected;
  } cases[] = {
      {0x02, true, false, 0, 0, 0, 0x00, true},   {0x02, true, false, 2, 0, 0, 0x00, true},
      {0x02, true, false, 3, 0, 0, 0x00, false},  {0x02, false, false, 0, 0, 0, 0x00, false},
      {0x20, false, true, 1, 0, 0, 0x00, true},   {0x01, true, true, 0, 5, 0, 0x00, true},
      {0x01, true, true, 0, 5, 0, 0x01, false},   {0x01, true, true, 0, 0, 5, 0x00, true},
      {0x01, true, true, 0, 0, 5, 0x10, false},   {0x01, true, true, 0, 5, 5, 0x11, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << int(c.conditions) << " " << c.combination << " "
                                      << int(c.up) << "/" << int(c.down) << " " << int(c.types));
    // A switch outside the model is enough here: the answer comes from its settings alone, without
    // a tick.
    LogicSwitch s;
    s.conditions = c.conditions;
    s.inputA = c.aProportional ? proportional(6) : special(3);
    s.inputB = c.bProportional ? proportional(7) : special(4);
    s.combination = c.combination;
    s.upTime = c.up;
    s.downTime = c.down;
    s.upDownType = c.types;
    EXPECT_EQ(s.isProportionalView(), c.expected);
  }
}

}  // namespace
