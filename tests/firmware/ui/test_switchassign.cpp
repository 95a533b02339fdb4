// The assignment dialog's rules that both generations share: the source codes of each group,
// the top list with and without voice commands, the F2 mode cycle, the switch point steps and
// their ends, clearing a source and the soft keys of each state.
#include <gtest/gtest.h>

#include "model/control.h"
#include "model/switchitem.h"
#include "runtime/config.h"
#include "ui/switchassign.h"

using namespace switchassign;

namespace {

// Checks the assignment dialog's rules as plain functions on a SwitchItem, with no screen
// involved. Each test builds an item with one of the setters, adjusts its flags where a certain
// mode is needed, calls one rule and compares the item's fields or the returned values. The rules
// that depend on the kind of control also take the global config.controls, which the fixture
// detects and zeroes before each test. Control 0 stands for a stick and control 12 for a switch
// throughout.
class SwitchAssignTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Detection runs first, because the tests take control ids from this list and the zeroing must
    // overwrite whatever values detection leaves.
    config.controls.detectControls();
    for (int i = 0; i < Control::kCount; ++i) config.controls.item(i).value = 0;
  }
  Control& controls() { return config.controls; }
};

}  // namespace

TEST_F(SwitchAssignTest, SourceTypesOfEveryGroup) {
  struct Case {
    int group, index;
    bool last;
    int type;
  };
  // Rows count from 0 and are added to the group's first code: motion row 7 gives 64 + 7 = 71. The
  // `last` flag overrides the row, so logic row 3 gives 127 and not 3.
  const Case cases[] = {
      {GROUP_LOGIC, 0, false, 0},      {GROUP_LOGIC, 5, false, 5},     {GROUP_LOGIC, 3, true, 127},
      {GROUP_MOTION, 0, false, 64},    {GROUP_MOTION, 7, false, 71},   {GROUP_SEQUENCER, 0, false, 80},
      {GROUP_SEQUENCER, 9, false, 89}, {GROUP_PPM, 0, false, 90},      {GROUP_PPM, 7, false, 97},
      {GROUP_TRIM, 0, false, 106},     {GROUP_TRIM, 5, false, 111},    {GROUP_TELEMETRY, 0, false, 48},
      {GROUP_TELEMETRY, 3, false, 51}, {GROUP_VOICE, 0, false, 32},    {GROUP_VOICE, 14, false, 46},
      {GROUP_APP, 0, false, 116},      {GROUP_APP, 9, false, 125},     {GROUP_FUNCTION, 4, false, 77},
      {GROUP_CHANNEL, 2, false, 78},   {GROUP_FLIGHT_MODE, 1, false, 79}, {GROUP_TIMER, 0, false, 76},
  };
  for (const Case& c : cases)
    EXPECT_EQ(sourceTypeOf(c.group, c.index, c.last), c.type) << "group " << c.group << " row " << c.index;
}

TEST_F(SwitchAssignTest, TopListLeavesOutVoiceCommandsWhenExcluded) {
  uint8_t groups[kGroups];
  SwitchItem all(true, false);
  ASSERT_EQ(shownGroups(all, groups), 12);
  // Group codes start at 1, while MENU_TABLE is indexed from 0, hence the `- 1` in the lookups
  // below.
  for (int i = 0; i < 12; ++i) EXPECT_EQ(groups[i], i + 1);
  SwitchItem noVoice(true, true);
  ASSERT_EQ(shownGroups(noVoice, groups), 11);
  EXPECT_EQ(groups[6], GROUP_APP) << "User Applications moves up to the seventh row";
  EXPECT_EQ(MENU_TABLE[GROUP_APP - 1].message, 675);
  EXPECT_EQ(MENU_TABLE[GROUP_TRIM - 1].message, 361);
}

TEST_F(SwitchAssignTest, ModeCycleOfF2) {
  struct Case {
    const char* what;
    bool allowed;
    int controlIndex;  // -1: a logical source
    uint8_t start;
    uint8_t after;     // PROPORTIONAL | THRESHOLD_MODE
  };
  const uint8_t P = SwitchItem::PROPORTIONAL, T = SwitchItem::THRESHOLD_MODE;
  // Followed from row to row, an allowed switch alternates between P and 0, since it has no
  // threshold state to pass through. An allowed logical source goes from T to P|T and then to 0. A
  // stick that may not be proportional alternates between 0 and T.
  const Case cases[] = {
      {"proportional stick", true, 0, P, T},
      {"proportional switch", true, 12, P, 0},
      {"proportional logical", true, -1, uint8_t(P | T), 0},
      {"proportional, not allowed, stick", false, 0, P, uint8_t(P | T)},
      {"switch, allowed", true, 12, 0, P},
      {"switch, not allowed, stick", false, 0, 0, T},
      {"switch, not allowed, switch", false, 12, 0, 0},
      {"threshold, stick", true, 0, T, 0},
      {"threshold, switch", true, 12, T, T},
      {"threshold, logical, allowed", true, -1, T, uint8_t(P | T)},
      {"threshold, logical, not allowed", false, -1, T, T},
  };
  for (const Case& c : cases) {
    SwitchItem item(c.allowed, false);
    if (c.controlIndex >= 0)
      item.setSwitchFunc(int8_t(c.controlIndex), controls().item(c.controlIndex).id, 1000);
    else
      item.setSpecialFunc(4, 0, 0);
    // The mode bits are replaced only after the setter has run, so the start state comes from the
    // table and not from the setter. The other flags stay as the setter left them.
    item.flags = uint8_t((item.flags & ~(P | T)) | c.start);
    stepMode(item, controls());
    EXPECT_EQ(item.flags & (P | T), c.after) << c.what;
  }
}

TEST_F(SwitchAssignTest, SwitchPointStepsStopAtTheEnds) {
  struct Case {
    int16_t from;
    bool up;
    int16_t to;
  };
  // One step is 40 units, which is one percent of 4000. A step past the end is cut to it: 3961 +
  // 40 = 4001 becomes 4000. At the end itself the call still returns true though the value stays
  // the same.
  for (const Case& c : {Case{3960, true, 4000}, Case{3961, true, 4000}, Case{4000, true, 4000},
                        Case{-3961, false, -4000}, Case{0, true, 40}, Case{-4000, false, -4000}}) {
    SwitchItem item(false, false);
    item.setSpecialFunc(3, c.from, 0);
    EXPECT_TRUE(stepThreshold(item, c.up));
    EXPECT_EQ(item.value, c.to) << c.from;
  }
  SwitchItem proportional(true, false);
  proportional.setSpecialFunc(106, 0, 0);
  // Proportional without threshold mode has no switch point to move, so the step must be refused.
  proportional.flags = uint8_t((proportional.flags | SwitchItem::PROPORTIONAL) & ~SwitchItem::THRESHOLD_MODE);
  EXPECT_FALSE(stepThreshold(proportional, true));
  SwitchItem position(false, false);
  position.setSwitchFunc(12, controls().item(12).id, 0);
  EXPECT_FALSE(stepThreshold(position, true)) << "a control without threshold mode";
  EXPECT_EQ(position.value, 0);
}

TEST_F(SwitchAssignTest, ClearingLeavesNoSourceAndTakesBackTheCallersSwitchPoint) {
  SwitchItem caller(true, false);
  caller.setSpecialFunc(107, 1200, 0);
  // Switched off in the caller so that the check after clearing notices if the flag gets turned
  // on.
  caller.flags &= uint8_t(~SwitchItem::FULL_RANGE);
  SwitchItem item = caller;
  item.flags |= SwitchItem::PROPORTIONAL;
  clearSource(item, &caller, false);
  EXPECT_FALSE(item.isAssigned());
  EXPECT_TRUE(item.isProportional()) << "the next control is taken proportional";
  EXPECT_EQ(item.value, 1200);
  EXPECT_FALSE(item.flags & SwitchItem::FULL_RANGE);
  // The second generation keeps a proportional logical source's type.
  SwitchItem kept = caller;
  kept.flags |= SwitchItem::PROPORTIONAL;
  // With no caller to take a switch point from, only the last argument differs in kind from the
  // calls around it: it makes the proportional source 107 survive.
  clearSource(kept, nullptr, true);
  EXPECT_EQ(kept.source, 107);
  SwitchItem sw(false, false);
  sw.setSwitchFunc(2, controls().item(2).id, 4000);
  // Without a caller the switch point falls back to 0, so the 4000 set above must be gone.
  clearSource(sw, nullptr, false);
  EXPECT_FALSE(sw.isAssigned());
  EXPECT_EQ(sw.value, 0);
}

TEST_F(SwitchAssignTest, SoftKeysOfEachState) {
  // The array is reused by all calls below, so each call has to overwrite the looks left by the
  // one before.
  KeyState keys[5];
  SwitchItem none(true, false);
  softKeys(none, true, false, controls(), keys);
  EXPECT_EQ(keys[0].look, LOOK_PICTURE);
  EXPECT_NE(keys[0].icon, nullptr);
  for (int i = 1; i < 4; ++i) EXPECT_EQ(keys[i].look, LOOK_EMPTY);
  EXPECT_EQ(keys[4].message, 10);
  softKeys(none, true, true, controls(), keys);
  EXPECT_EQ(keys[0].look, LOOK_PICTURE_MARKED) << "framed while the menu is shown";

  SwitchItem prop(true, false);
  prop.setProportionalFunc(0, controls().item(0).id);
  prop.flags |= SwitchItem::REVERSE;
  softKeys(prop, false, false, controls(), keys);
  EXPECT_EQ(keys[0].look, LOOK_TEXT_MARKED);
  EXPECT_EQ(keys[0].message, 257);
  EXPECT_EQ(keys[1].look, LOOK_TEXT_MARKED);
  EXPECT_EQ(keys[2].look, LOOK_TEXT_MARKED);
  EXPECT_EQ(keys[3].message, 41);

  SwitchItem sw(false, false);
  sw.setSwitchFunc(12, controls().item(12).id, 4000);
  softKeys(sw, false, false, controls(), keys);
  EXPECT_EQ(keys[0].look, LOOK_PICTURE);
  EXPECT_EQ(keys[1].look, LOOK_TEXT_INACTIVE) << "a switch that may not be proportional";
  EXPECT_EQ(keys[2].look, LOOK_TEXT);
  // Also not allowed to be proportional, but a stick can still toggle threshold mode, so its
  // second key stays active where the switch's is inactive.
  SwitchItem stick(false, false);
  stick.setSwitchFunc(0, controls().item(0).id, 0);
  softKeys(stick, false, false, controls(), keys);
  EXPECT_EQ(keys[1].look, LOOK_TEXT);
}

TEST_F(SwitchAssignTest, PercentRoundsHalfUp) {
  // 40 units make one percent. 60 is exactly 1.5 and gives 1, 61 is 1.525 and gives 2, and -61 is
  // -1.525 and gives -1.
  EXPECT_EQ(percentHalfUp(4000), 100);
  EXPECT_EQ(percentHalfUp(60), 1);
  EXPECT_EQ(percentHalfUp(61), 2);
  EXPECT_EQ(percentHalfUp(-61), -1);
}
