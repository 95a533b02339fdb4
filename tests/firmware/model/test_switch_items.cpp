// Switch items: the binary decision, evaluation of every source kind, the trainer
// substitution, labels, assignment and loading, and the model's switch list.
#include <math.h>

#include <memory>
#include <string>

#include "inputs_fixture.h"
#include "runtime/voicecommands.h"

namespace {

// Positions 8 and 9 become three-position switches, so items can name a middle state as well as
// the two ends. Stick 0 stays proportional and serves the threshold and shaping tests.
class SwitchItemTest : public InputsTest {
protected:
  void SetUp() override {
    InputsTest::SetUp();
    // Switch positions 8 and 9 ("Sa", "Sb") as three-position switches.
    config.controls.setControlType(8, CONTROL_SWITCH_3POS);
    config.controls.setControlType(9, CONTROL_SWITCH_3POS);
  }
};

// The decision works on d = input - value: on from d = 100, off from d = -100, unchanged between.
// At the ends of travel an input of 4000 could never reach 4100, nor -4000 reach -4100, so
// arriving exactly at the end decides by itself. The calls share one item and each starts from the
// state the previous one left, so their order matters.
TEST_F(SwitchItemTest, BinarySwitchAtTheEndsOfTravel) {
  SwitchItem s;
  s.value = 4000;
  EXPECT_EQ(s.applyBinarySwitch(3950, true), -4000);  // in the band: the start state (off)
  EXPECT_EQ(s.applyBinarySwitch(4000, true), 4000);
  EXPECT_EQ(s.applyBinarySwitch(3901, true), 4000);   // d = -99 keeps on
  EXPECT_EQ(s.applyBinarySwitch(3999, false), -4000);  // without hysteresis d < 0 is off
  // The same input gives off here because the call before, made without hysteresis, stored off;
  // after an "on" the band would have kept on, as 3901 did.
  EXPECT_EQ(s.applyBinarySwitch(3999, true), -4000);
  EXPECT_EQ(s.applyBinarySwitch(5000, true), 4000);

  s.value = -4000;
  // d = 50 lies in the band, so the "on" left by the 5000 above survives the change of value.
  EXPECT_EQ(s.applyBinarySwitch(-3950, true), 4000);  // band keeps the last decision (on)
  EXPECT_EQ(s.applyBinarySwitch(-4000, true), -4000);
  EXPECT_EQ(s.applyBinarySwitch(-3901, true), -4000);
  EXPECT_EQ(s.applyBinarySwitch(-3900, true), 4000);   // d = 100
  EXPECT_EQ(s.applyBinarySwitch(-4100, true), -4000);
}

// One item goes through all steps in order, so an input of 0 gives off or on depending on what
// came before. Calls without hysteresis store their decision too: 1 turns the item on, and the
// next 0 with hysteresis keeps it on.
TEST_F(SwitchItemTest, BinarySwitchHysteresisBand) {
  SwitchItem s;
  s.value = 0;
  const struct {
    int16_t v;
    bool hysteresis;
    int16_t expected;
  } steps[] = {
      {0, true, -4000},  {99, true, -4000},  {100, true, 4000}, {0, true, 4000},
      {-99, true, 4000}, {-100, true, -4000}, {0, false, -4000}, {1, false, 4000},
      {0, true, 4000},   {0, false, -4000},
  };
  for (const auto& st : steps) {
    SCOPED_TRACE(::testing::Message() << st.v << " " << st.hysteresis);
    EXPECT_EQ(s.applyBinarySwitch(st.v, st.hysteresis), st.expected);
    // The STATE flag has to mirror each result, because the next call reads it as the last
    // decision.
    EXPECT_EQ((s.flags & SwitchItem::STATE) != 0, st.expected > 0);
  }
}

// With the point at 1000 the item turns on at 1100 (d = 100) and off at 900 (d = -100); 1099 and
// 950 leave it as it was.
TEST_F(SwitchItemTest, ControlWithSwitchPointUsesHysteresis) {
  SwitchItem s = threshold(0, 1000);
  setRaw(0, 1099);
  EXPECT_EQ(s.getValue(), -4000);
  setRaw(0, 1100);
  EXPECT_EQ(s.getValue(), 4000);
  setRaw(0, 950);
  EXPECT_EQ(s.getValue(), 4000);
  setRaw(0, 900);
  EXPECT_EQ(s.getValue(), -4000);
  // The input is still 900 and the stored state still off. REVERSE acts on the result after the
  // hysteresis, so it flips the answer without disturbing the state.
  s.flags |= SwitchItem::REVERSE;
  EXPECT_EQ(s.getValue(), 4000);
}

// Here the value names a switch position to match, not a point to pass: with 0 stored, both 4000
// and -4000 read off. A threshold at 0 would have turned on at 4000.
TEST_F(SwitchItemTest, ControlPositionComparesTheSwitchState) {
  SwitchItem s;
  s.setSwitchFunc(8, 9, 0);  // "Sa" in the middle
  const struct {
    int32_t raw;
    int16_t expected;
  } cases[] = {{0, 4000}, {4000, -4000}, {-4000, -4000}, {0, 4000}};
  for (const auto& c : cases) {
    setRaw(8, c.raw);
    EXPECT_EQ(s.getValue(), c.expected) << c.raw;
  }
  s.setSwitchFunc(8, 9, 4000);
  setRaw(8, 4000);
  EXPECT_EQ(s.getValue(), 4000);
  s.flags |= SwitchItem::REVERSE;
  EXPECT_EQ(s.getValue(), -4000);
}

// Full range passes the input through and reversing negates it. Half range maps -4000..4000 to
// 0..4000 by (input + 4000) / 2, truncated, and reversing takes 4000 minus that. The odd inputs
// pin the order: -1001 gives 1499, reversed 2501, whereas negating first would give (1001 + 4000)
// / 2 = 2500.
TEST_F(SwitchItemTest, ProportionalShaping) {
  const struct {
    bool fullRange, reverse;
    int32_t raw;
    int16_t expected;
  } cases[] = {
      {true, false, -4000, -4000}, {true, false, 1234, 1234},  {true, true, 1234, -1234},
      {false, false, -4000, 0},    {false, false, 4000, 4000}, {false, false, 1001, 2500},
      {false, false, -1001, 1499},  // (-1001 + 4000) / 2 truncated
      {false, true, -4000, 4000},  {false, true, 4000, 0},     {false, true, -1001, 2501},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.fullRange << c.reverse << " " << c.raw);
    SwitchItem s = proportional(0, c.fullRange);
    if (c.reverse) s.flags |= SwitchItem::REVERSE;
    setRaw(0, c.raw);
    EXPECT_EQ(s.getValue(), c.expected);
  }
}

// The source counts as a constant 4000 and goes through the same shaping as a stick. Reversed it
// is -4000 at full range, but 4000 - 4000 = 0 at half range.
TEST_F(SwitchItemTest, AlwaysOn) {
  SwitchItem s = special(SwitchItem::SOURCE_ALWAYS_ON);
  EXPECT_EQ(s.getValue(), 4000);
  s.flags |= SwitchItem::REVERSE;
  EXPECT_EQ(s.getValue(), -4000);
  s.flags |= SwitchItem::PROPORTIONAL;
  EXPECT_EQ(s.getValue(), -4000);  // full range
  s.flags &= uint8_t(~SwitchItem::FULL_RANGE);
  EXPECT_EQ(s.getValue(), 0);
  s.flags &= uint8_t(~SwitchItem::REVERSE);
  EXPECT_EQ(s.getValue(), 4000);
  EXPECT_STREQ(s.getLabel(), "MAX");
}

// Zero means "no source" and differs from off, which is -4000. REVERSE must leave it at 0, or a
// missing source would look like a switch that is on.
TEST_F(SwitchItemTest, UnassignedAndUnknownSourcesGiveZero) {
  SwitchItem unassigned(true, false);
  EXPECT_EQ(unassigned.getValue(), 0);
  EXPECT_STREQ(unassigned.getLabel(), "??");
  SwitchItem reversed = unassigned;
  reversed.flags |= SwitchItem::REVERSE;
  EXPECT_EQ(reversed.getValue(), 0);
  for (int8_t src : {int8_t(72), int8_t(75), int8_t(98), int8_t(105), int8_t(112), int8_t(126)}) {
    SwitchItem s = special(src, 0);
    EXPECT_EQ(s.getValue(), 0) << int(src);
    EXPECT_STREQ(s.getLabel(), "??") << int(src);
  }
}

// The source number is the index of the logic switch itself, and the label counts from 1: source 9
// is "L10".
TEST_F(SwitchItemTest, LogicSwitchSource) {
  model->logicSwitches.data[0].previousValue = 4000;
  model->logicSwitches.data[9].previousValue = -4000;
  SwitchItem a = special(0, 0), b = special(9, 0);
  EXPECT_EQ(a.getValue(), 4000);
  EXPECT_EQ(b.getValue(), -4000);
  EXPECT_STREQ(a.getLabel(), "L1");
  EXPECT_STREQ(b.getLabel(), "L10");
  // The result, not the value being computed, is what switch items read.
  model->logicSwitches.data[0].value = -4000;
  EXPECT_EQ(a.getValue(), 4000);

  // A logic switch that is gone reads 0, even reversed, and is labelled "??".
  truncateTo(model->logicSwitches, 3);
  // Index 5 is past the three switches left. The item keeps its number, so each evaluation has to
  // check it against the current count.
  SwitchItem gone = special(5, 0);
  gone.flags |= SwitchItem::REVERSE;
  EXPECT_EQ(gone.getValue(), 0);
  EXPECT_STREQ(gone.getLabel(), "??");
}

// Sources 32 to 46 stand for commands 1 to 15, so source 34 matches command 34 - 31 = 3. A source
// reads on while its own number is the recognised one; -1 matches none, which reads off and not 0.
TEST_F(SwitchItemTest, VoiceCommandSource) {
  config.voiceData->recognisedCommand = 3;
  SwitchItem on = special(34), off = special(35);
  EXPECT_EQ(on.getValue(), 4000);
  EXPECT_EQ(off.getValue(), -4000);
  EXPECT_STREQ(on.getLabel(), "V03");
  EXPECT_STREQ(special(32).getLabel(), "V01");
  EXPECT_STREQ(special(46).getLabel(), "V15");
  EXPECT_STREQ(special(47).getLabel(), "??");
  config.voiceData->recognisedCommand = -1;
  EXPECT_EQ(on.getValue(), -4000);
}

// Telemetry controls start at source 48, so 50 is index 2, labelled "Mx3".
TEST_F(SwitchItemTest, TelemetryControlSourceHasNoHysteresis) {
  TelemetryControl& tc = model->telemetryControls.data[2];
  SwitchItem s = special(50, 1000);
  tc.output = 1001;
  EXPECT_EQ(s.getValue(), 4000);
  // The item was on just before, so a hysteresis band would have kept it on at d = 0.
  tc.output = 1000;  // on the switch point: off without hysteresis
  EXPECT_EQ(s.getValue(), -4000);
  EXPECT_STREQ(s.getLabel(), "Mx3");
  SwitchItem p = special(50, 0, 0, true);
  tc.output = -2345;
  EXPECT_EQ(p.getValue(), -2345);
  truncateTo(model->telemetryControls, 2);
  EXPECT_EQ(s.getValue(), 0);
  EXPECT_STREQ(s.getLabel(), "??");
}

// Roll is source 64 and yaw 66. Roll scales 90 degrees to 4000, so 46 degrees gives 46 x 4000 / 90
// = 2044.
TEST_F(SwitchItemTest, MotionSensorSources) {
  AccelerometerSetting& a = model->accelerometer;
  a.rollOut = 45.0f;
  SwitchItem gx = special(64, 0, 0, true);
  EXPECT_EQ(gx.getValue(), 1999);  // 1999.9999 truncated
  a.rollOut = 46.0f;
  EXPECT_EQ(gx.getValue(), 2044);
  EXPECT_STREQ(gx.getLabel(), "GX");
  SwitchItem gxSwitch = special(64, 2000);
  EXPECT_EQ(gxSwitch.getValue(), -4000);  // 2044 is within 99 of 2000: start state
  // 50 degrees gives 2222, which is 222 above the point and so clear of the band.
  a.rollOut = 50.0f;
  EXPECT_EQ(gxSwitch.getValue(), 4000);
  a.yawOut = -90.0f;
  // Yaw has half the slope of roll: -90 degrees gives about -2000, and truncating the float result
  // leaves -1999.
  EXPECT_EQ(special(66, 0, 0, true).getValue(), -1999);

  // Axes 3-7 pass their value through, negated when reversed, whatever the shaping says.
  a.rollOut = -50.0f;
  SwitchItem gxl = special(69, 0, 0, true);
  gxl.flags &= uint8_t(~SwitchItem::FULL_RANGE);
  EXPECT_EQ(gxl.getValue(), 4000);
  gxl.flags |= SwitchItem::REVERSE;
  EXPECT_EQ(gxl.getValue(), -4000);
  // Reading the axis as a switch gives the same -4000, so these sources skip both the half-range
  // mapping and the threshold decision.
  gxl.flags &= uint8_t(~SwitchItem::PROPORTIONAL);
  EXPECT_EQ(gxl.getValue(), -4000);
  EXPECT_EQ(special(70).getValue(), -4000);  // GXR
  EXPECT_STREQ(gxl.getLabel(), "GXL");
  // Gesture state 2 turns source 68 on and leaves 67 off.
  a.gestureState = 2;
  EXPECT_EQ(special(68).getValue(), 4000);
  EXPECT_EQ(special(67).getValue(), -4000);
  a.motionLevel = 2.5f;
  // The scale does not run through zero: 2.5 gives 2000, or 800 per unit, which would make 4.0
  // only 3200 and not 4000.
  EXPECT_EQ(special(71).getValue(), 2000);
  a.motionLevel = 4.0f;
  EXPECT_EQ(special(71).getValue(), 4000);
  // Converting NaN to an integer is undefined in C++, so it has to be caught before the
  // conversion.
  a.motionLevel = NAN;  // a broken estimate reads as no motion
  EXPECT_EQ(special(71, 0, 0, true).getValue(), 0);
  EXPECT_STREQ(special(71).getLabel(), "GHi");
}

// The limit of 45 degrees is exclusive: exactly 45.0 is still the middle. An axis number past the
// known ones, such as 8, reads 0.
TEST_F(SwitchItemTest, MotionAxisAsThreePositions) {
  AccelerometerSetting& a = model->accelerometer;
  a.pitchOut = 45.1f;
  EXPECT_EQ(a.getAxis(1, false), 4000);
  a.pitchOut = 45.0f;
  EXPECT_EQ(a.getAxis(1, false), 0);
  a.pitchOut = -46.0f;
  EXPECT_EQ(a.getAxis(1, false), -4000);
  EXPECT_EQ(a.getAxis(8, true), 0);
}

TEST_F(SwitchItemTest, TimerSource) {
  Timer t;
  ASSERT_EQ(model->addTimer(t), 0);
  ASSERT_EQ(model->addTimer(t), 0);
  Timer& second = model->timers.data[1];
  second.time = 50000;  // initial = target = 0: 4 per 100 ms
  SwitchItem p = special(SwitchItem::SOURCE_TIMER, 0, second.id, true);
  EXPECT_EQ(p.getValue(), 2000);
  EXPECT_STREQ(p.getLabel(), "T02");
  SwitchItem s = special(SwitchItem::SOURCE_TIMER, 2000, second.id);
  EXPECT_EQ(s.getValue(), -4000);  // no hysteresis: on the point is off
  // 501 steps of 100 ms at 4 each give 2004, just past the switch point of 2000.
  second.time = 50100;
  EXPECT_EQ(s.getValue(), 4000);
  SwitchItem none = special(SwitchItem::SOURCE_TIMER, 0, 77, true);
  EXPECT_EQ(none.getValue(), 0);
  EXPECT_STREQ(none.getLabel(), "??");
  // The evaluation opened and closed the editing bracket itself.
  EXPECT_EQ(modelEditing, 0);
}

TEST_F(SwitchItemTest, FunctionValueSource) {
  ASSERT_EQ(model->addFunction(ModelFunction(FUNC_AILERON)), 0);
  model->getFunctionById(FUNC_AILERON)->output = 2500;
  SwitchItem p = special(SwitchItem::SOURCE_FUNCTION, 0, FUNC_AILERON, true);
  EXPECT_EQ(p.getValue(), 2500);
  EXPECT_STREQ(p.getLabel(), "Ail");
  model->getFunctionById(FUNC_AILERON)->output = 5000;
  // An output may exceed full travel; the item limits it, so users of switch items still see
  // -4000..4000.
  EXPECT_EQ(p.getValue(), 4000);  // clamped
  SwitchItem missing = special(SwitchItem::SOURCE_FUNCTION, 0, FUNC_RUDDER, true);
  missing.flags |= SwitchItem::REVERSE;
  EXPECT_EQ(missing.getValue(), 0);
  // The butterfly value is the model's airbrake value.
  model->delayedValues[0] = -1500;
  SwitchItem brake = special(SwitchItem::SOURCE_FUNCTION, 0, FUNC_BUTTERFLY, true);
  EXPECT_EQ(brake.getValue(), -1500);
  EXPECT_STREQ(brake.getLabel(), "But");
  EXPECT_STREQ(special(SwitchItem::SOURCE_FUNCTION, 0, 43).getLabel(), "...");
  EXPECT_STREQ(special(SwitchItem::SOURCE_FUNCTION, 0, -1).getLabel(), "??");
}

// The index counts from 0 and the label from 1, so index 2 is "O3". Hysteresis applies here: -1200
// is 50 below the point and keeps the start state, while -1000 is 150 above it and turns on.
TEST_F(SwitchItemTest, ServoSource) {
  model->servos.data[2].lastValue = -1200;
  SwitchItem p = special(SwitchItem::SOURCE_CHANNEL, 0, 2, true);
  EXPECT_EQ(p.getValue(), -1200);
  EXPECT_STREQ(p.getLabel(), "O3");
  SwitchItem s = special(SwitchItem::SOURCE_CHANNEL, -1150, 2);
  EXPECT_EQ(s.getValue(), -4000);  // within 99: start state
  model->servos.data[2].lastValue = -1000;
  EXPECT_EQ(s.getValue(), 4000);
  EXPECT_EQ(special(SwitchItem::SOURCE_CHANNEL, 0, 24, true).getValue(), 0);
  EXPECT_STREQ(special(SwitchItem::SOURCE_CHANNEL, 0, 24).getLabel(), "??");
}

// A new model already has mode 0, so the two added modes land at 1 and 2. The item stores the
// mode's id while currentFlightMode is an index, so evaluation has to translate between them.
TEST_F(SwitchItemTest, FlightModeSource) {
  FlightMode fm;
  ASSERT_EQ(model->addFlightMode(fm), 0);
  ASSERT_EQ(model->addFlightMode(fm), 0);
  const int16_t id2 = model->flightModes[2].id;
  SwitchItem s = special(SwitchItem::SOURCE_FLIGHT_MODE, 0, id2);
  EXPECT_EQ(s.getValue(), -4000);
  model->currentFlightMode = 2;
  EXPECT_EQ(s.getValue(), 4000);
  EXPECT_STREQ(s.getLabel(), "FM2");
  s.flags |= SwitchItem::REVERSE;
  EXPECT_EQ(s.getValue(), -4000);
  EXPECT_STREQ(special(SwitchItem::SOURCE_FLIGHT_MODE, 0, 99).getLabel(), "??");
}

// Each group has its own first source number: 80 for sequencers, 90 for trainer channels, 106 for
// trims and 116 for application controls. Subtracting it gives the index, so 82 is sequencer index
// 2, "Q3".
TEST_F(SwitchItemTest, SequencerTrainerTrimAndApplicationSources) {
  model->sequencers[2].output = 3000;
  EXPECT_EQ(special(82, 0, 0, true).getValue(), 3000);
  // 3000 is one above the point and turns the item on at once, so sequencers have no hysteresis
  // band.
  EXPECT_EQ(special(82, 2999).getValue(), 4000);
  EXPECT_STREQ(special(82).getLabel(), "Q3");
  EXPECT_STREQ(special(89).getLabel(), "Q10");

  setPPM(1, 1700);
  EXPECT_EQ(special(91, 0, 0, true).getValue(), 1700);
  EXPECT_STREQ(special(91).getLabel(), "CH2");
  // Once the trainer input has timed out, the stale 1700 must no longer be used.
  PPMInputsTimeout = 50;
  EXPECT_EQ(special(91, 0, 0, true).getValue(), 0);

  model->flightModes[0].trims[1].funcId = FUNC_ELEVATOR;
  model->flightModes[0].trims[1].value = -50;
  // A trim step is worth 40, so -50 gives -2000.
  EXPECT_EQ(special(107, 0, 0, true).getValue(), -2000);
  EXPECT_STREQ(special(107).getLabel(), "Tr2");
  model->flightModes[0].trims[1].funcId = 0;  // a free slot reads 0
  EXPECT_EQ(special(107, 0, 0, true).getValue(), 0);

  LuaControl& lua = model->luaControls[0];
  lua.label.assign("Flaps");
  // The value times 4000 is rounded to the nearest integer, halves away from zero, then limited to
  // full travel: 0.000125 gives 0.5 and so 1, while 0.0001 gives 0.4 and so 0.
  const struct {
    float value;
    int16_t expected;
  } cases[] = {{0.5f, 2000}, {0.000125f, 1}, {-0.000125f, -1}, {0.0001f, 0}, {2.0f, 4000}, {-7.0f, -4000}};
  for (const auto& c : cases) {
    lua.value = c.value;
    EXPECT_EQ(special(116, 0, 0, true).getValue(), c.expected) << c.value;
  }
  EXPECT_STREQ(special(116).getLabel(), "Flaps");
}

// While the teacher function is active, an item that matches the control of a trainer entry reads
// the student's channel. The entry's channel counts from 1, with 0 meaning none, so channel 2 is
// trainer input 1.
TEST_F(SwitchItemTest, TeacherSubstitutesTheStudentsInput) {
  config.trainerMode = TRAINER_TEACHER_PPM;
  setPPM(1, 1000);
  setRaw(0, -3000);
  SwitchItem stick = proportional(0);
  TrainerOutput& out = model->trainerOutputs[0];
  out.control = stick;
  out.channel = 2;
  out.enable = 1;

  EXPECT_EQ(stick.getValue(), -3000);  // teacher not active
  TeacherActive = 1;
  EXPECT_EQ(stick.getValue(), 1000);
  // The entry holds the full-range item, yet the half-range one is substituted too: the range and
  // REVERSE flags do not take part in the match. Its own shaping still applies: (1000 + 4000) / 2
  // = 2500.
  SwitchItem half = proportional(0, false);
  EXPECT_EQ(half.getValue(), 2500);
  half.flags |= SwitchItem::REVERSE;
  // Under substitution REVERSE negates the shaped value, unlike the 4000 - value of the normal
  // half range.
  EXPECT_EQ(half.getValue(), -2500);

  // Entries that are off or without a channel do not count.
  out.enable = 0;
  EXPECT_EQ(stick.getValue(), -3000);
  out.enable = 1;
  out.channel = 0;
  EXPECT_EQ(stick.getValue(), -3000);
}

// A student's channel seldom hits a position exactly, so a position item accepts a distance of up
// to 1332, about a third of 4000, and 1333 is outside. A logic switch item takes the sign instead:
// above 0 is on, and 0 itself is off.
TEST_F(SwitchItemTest, TeacherPositionItemsAcceptABand) {
  config.trainerMode = TRAINER_TEACHER_PPM;
  SwitchItem pos;
  pos.setSwitchFunc(8, 9, 0);
  model->trainerOutputs[1].control = pos;
  model->trainerOutputs[1].channel = 1;
  SwitchItem logic = special(3, 0);
  model->trainerOutputs[2].control = logic;
  model->trainerOutputs[2].channel = 3;
  TeacherActive = 1;
  const struct {
    int16_t student;
    int16_t position, logic;
  } cases[] = {{1332, 4000, 4000}, {-1332, 4000, -4000}, {1333, -4000, 4000}, {-1333, -4000, -4000}, {0, 4000, -4000}};
  for (const auto& c : cases) {
    setPPM(0, c.student);
    setPPM(2, c.student);
    EXPECT_EQ(pos.getValue(), c.position) << c.student;
    EXPECT_EQ(logic.getValue(), c.logic) << c.student;
  }
}

// The two constructor arguments say whether proportional use is allowed and whether voice commands
// are barred. The first guards setProportionalFunc(), which otherwise leaves the item untouched.
TEST_F(SwitchItemTest, AssignmentOperations) {
  SwitchItem plain(false, true);
  plain.value = 123;
  const SwitchItem before = plain;
  plain.setProportionalFunc(2, 3);  // proportional use not allowed: nothing changes
  EXPECT_EQ(plain, before);

  SwitchItem s(true, false);
  s.flags |= SwitchItem::THRESHOLD_MODE | SwitchItem::REVERSE;
  // Assigning a control as proportional sets the full range, zeroes the value and drops
  // THRESHOLD_MODE, but REVERSE survives from the earlier use.
  s.setProportionalFunc(2, 3);
  EXPECT_EQ(s.controlIndex, 2);
  EXPECT_EQ(s.id, 3);
  EXPECT_EQ(s.value, 0);
  EXPECT_EQ(s.source, SwitchItem::SOURCE_CONTROL);
  EXPECT_EQ(s.flags, SwitchItem::PROPORTIONAL | SwitchItem::PROPORTIONAL_ALLOWED |
                         SwitchItem::FULL_RANGE | SwitchItem::REVERSE);
  EXPECT_EQ(s.getAssignedControl(), &control(2));
  EXPECT_STREQ(s.getLabel(), "P4");

  s.setSwitchFunc(8, 9, -4000);
  EXPECT_FALSE(s.isProportional());
  EXPECT_EQ(s.value, -4000);
  EXPECT_STREQ(s.getLabel(), "Sa");

  // A special source has no control behind it, so the index must be cleared; otherwise
  // getAssignedControl() would still return the old switch.
  s.setSpecialFunc(76, 1000, 4);
  EXPECT_EQ(s.controlIndex, SwitchItem::kNoControl);
  EXPECT_NE(s.flags & SwitchItem::THRESHOLD_MODE, 0);
  EXPECT_EQ(s.getAssignedControl(), nullptr);

  s.reset();
  EXPECT_EQ(s.flags, SwitchItem::FULL_RANGE | SwitchItem::PROPORTIONAL_ALLOWED);
  EXPECT_EQ(s.value, 4000);
  // An index past the controls is stored as given, so the lookups have to check the range before
  // using it.
  SwitchItem badIndex;
  badIndex.setSwitchFunc(int8_t(30), 31, 0);
  EXPECT_EQ(badIndex.getAssignedControl(), nullptr);
  EXPECT_STREQ(badIndex.getLabel(), "??");
  EXPECT_EQ(badIndex.getValue(), 0);
}

// The stored first number is a control's id, and loading turns it into an index: id 3 becomes
// index 2. STATE and the two permission flags belong to the item and survive the load; the range,
// direction and mode flags are rewritten.
TEST_F(SwitchItemTest, LoadSwitch) {
  SwitchItem a(true, true);
  a.flags |= SwitchItem::STATE;
  a.loadSwitch(3, SwitchItem::SOURCE_CONTROL, true, true, false, false, -1500, true);
  EXPECT_EQ(a.controlIndex, 2);
  EXPECT_EQ(a.value, -1500);
  EXPECT_EQ(a.flags, SwitchItem::REVERSE | SwitchItem::PROPORTIONAL | SwitchItem::THRESHOLD_MODE |
                         SwitchItem::PROPORTIONAL_ALLOWED | SwitchItem::NO_VOICE_COMMANDS |
                         SwitchItem::STATE);

  SwitchItem b(false, false);
  // An unknown id leaves the item without a control but keeps its value. The request for
  // proportional use is dropped because this item does not allow it.
  b.loadSwitch(99, SwitchItem::SOURCE_CONTROL, false, true, true, false, 700, false);
  EXPECT_EQ(b.controlIndex, SwitchItem::kNoControl);  // no control with that id
  EXPECT_EQ(b.value, 700);
  EXPECT_EQ(b.flags, SwitchItem::FULL_RANGE);  // proportional not allowed

  SwitchItem c(true, false);
  // For a source that is not a control, THRESHOLD_MODE is set either way; the last argument
  // decides whether 2500 is taken or replaced by 0.
  c.loadSwitch(5, 12, false, false, true, false, 2500, false);
  EXPECT_EQ(c.source, 12);
  EXPECT_EQ(c.id, 5);
  EXPECT_EQ(c.value, 0);  // a switch point only in switch-point mode
  EXPECT_NE(c.flags & SwitchItem::THRESHOLD_MODE, 0);
  c.loadSwitch(5, 12, false, false, true, false, 2500, true);
  EXPECT_EQ(c.value, 2500);
}

TEST_F(SwitchItemTest, NewModelListsNoSwitches) {
  // The caller owns the returned list. A model without assignments gives an empty list, not a null
  // pointer.
  std::unique_ptr<Vector<SwitchItemText>> list(model->buildSwitches(0));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->count, 0);
}

// The list has a fixed order that does not depend on the order of assignment: the sequencer is
// filled after the timer here and still comes before it.
TEST_F(SwitchItemTest, SwitchListNamesEachAssignedItem) {
  model->trainerSwitch.setSwitchFunc(8, 9, 4000);
  ModelFunction ail(FUNC_AILERON);
  ail.label.assign("Aileron");
  ail.control.setProportionalFunc(0, 1);
  ASSERT_EQ(model->addFunction(ail), 0);
  Timer t;
  t.name.assign("Flight");
  t.resetSwitch = special(0, 0);
  ASSERT_EQ(model->addTimer(t), 0);
  model->logicSwitches.data[1].label.assign("Gear");
  model->logicSwitches.data[1].inputB = special(127);
  model->sequencers[0].label.assign("Doors");
  model->sequencers[0].seqSwitch = special(1);
  FlightMode& fm = model->flightModes[0];
  fm.name.assign("Normal");
  fm.modeSwitch.setSwitchFunc(9, 10, 0);
  // The entry's label, "Aileron", is that of the function added above, so the function has to be
  // in the model first.
  fm.specs.data[0].drSwitch.setSwitchFunc(9, 10, 4000);
  fm.governorSwitches[1] = special(127);

  std::unique_ptr<Vector<SwitchItemText>> list(model->buildSwitches(0));
  ASSERT_NE(list, nullptr);
  std::vector<std::string> labels;
  for (int i = 0; i < list->count; ++i) labels.push_back(list->data[i].label->data);
  const std::vector<std::string> expected = {
      "Trainer switch",       "Function|Aileron",         "Sequencer|Doors",
      "T01|Flight (Reset switch)", "L2|2 Gear",           "Flight Modes| Normal",
      "Governor|2",           "Dual Rate/Exponential|Aileron",
  };
  EXPECT_EQ(labels, expected);
  // The entries point at the model's own items.
  EXPECT_EQ(list->data[0].item, &model->trainerSwitch);
  EXPECT_EQ(list->data[7].item, &fm.specs.data[0].drSwitch);
  // A fixed label is shared and not freed by the entry; a label composed from a name is allocated
  // for the entry, which then has to free it.
  EXPECT_FALSE(list->data[0].owned);
  EXPECT_TRUE(list->data[1].owned);

  // Copies of an entry with an owned label own a copy of it.
  SwitchItemText copy = list->data[1];
  EXPECT_NE(copy.label, list->data[1].label);
  EXPECT_STREQ(copy.label->data, "Function|Aileron");
  // Destroying the list frees its labels. Had the copy shared the pointer, the next line would
  // read freed memory.
  list.reset();
  EXPECT_STREQ(copy.label->data, "Function|Aileron");
}

}  // namespace
