// The control set-up both generations' sticks/switches forms share: the kind list and the
// kind a stored type shows, the list order of the controls, the order of the switch
// positions, what each type stores, and the second inputs page's pictures.
#include <gtest/gtest.h>

#include "model/control.h"
#include "model/controlsetup.h"

namespace {

// The array is indexed by stored type and holds the place in the kind list. Types 0, 1, 6 and 7
// all show kind 1, so a round trip keeps the kind but not necessarily the type.
TEST(ControlSetup, StoredTypesShowTheirKind) {
  // Auto, None, standard switch, three-position switch, button, proportional.
  const int shown[10] = {1, 1, 5, 2, 3, 4, 1, 1, 0, 0};
  for (int t = 0; t < 10; ++t) {
    SCOPED_TRACE(t);
    EXPECT_EQ(ControlSetup::kindIndex(t), shown[t]);
    const int k = ControlSetup::kindIndex(t);
    // Choosing the kind shown gives a type that shows the same kind again.
    EXPECT_EQ(ControlSetup::kindIndex(ControlSetup::Kinds[k]), k);
  }
  // Numbers outside the known types fall back to the first kind instead of reading past a table.
  EXPECT_EQ(ControlSetup::kindIndex(-1), 0);
  EXPECT_EQ(ControlSetup::kindIndex(11), 0);
}

TEST(ControlSetup, TheListSwapsTheSecondAndThirdControl) {
  const int expected[6] = {0, 1, 3, 2, 4, 5};
  for (int a = 0; a < 6; ++a) EXPECT_EQ(ControlSetup::listToControl(a), expected[a]) << a;
  // The swap is its own inverse, so the same function also turns a control index back into a list
  // place.
  for (int a = 0; a < Control::kCount; ++a) EXPECT_EQ(ControlSetup::listToControl(ControlSetup::listToControl(a)), a);
}

// The value just changed wins and the other one follows it. With on moved to -50 under an off of
// -20, off drops to -50; with off as the changed one, on rises to -20. Equal values are allowed.
TEST(ControlSetup, SwitchOnStaysAtOrAboveSwitchOff) {
  struct Case {
    bool onChanged;
    int32_t on, off, wantOn, wantOff;
  };
  const Case cases[] = {
      {true, -50, -20, -50, -50}, {false, -50, -20, -20, -20}, {true, 75, -75, 75, -75}, {false, 10, 10, 10, 10}};
  for (const Case& c : cases) {
    int32_t on = c.on, off = c.off;
    ControlSetup::keepOnAboveOff(c.onChanged, &on, &off);
    EXPECT_EQ(on, c.wantOn) << c.on << " " << c.off;
    EXPECT_EQ(off, c.wantOff) << c.on << " " << c.off;
  }
}

// Positions come in as percent and are stored times 40: 50 becomes 2000 and -25 becomes -1000.
// Two-position switches and buttons accept the required position but keep their switch points, and
// only a button keeps the memory setting.
TEST(ControlSetup, EachTypeStoresWhatItTakes) {
  struct Case {
    ControlType type;
    bool stored, positions, memory;
  };
  const Case cases[] = {
      {CONTROL_NONE, false, false, false},         {CONTROL_STICK, true, true, false},
      {CONTROL_PROPORTIONAL, true, true, false},   {CONTROL_SWITCH_2POS, true, false, false},
      {CONTROL_SWITCH_3POS, true, true, false},    {CONTROL_BUTTON, true, false, true},
      {CONTROL_ROTARY, false, false, false},       {CONTROL_PROPORTIONAL_CENTER, true, true, false},
      {CONTROL_DEFAULT, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    ControlItem item(c.type);
    // Puts the item at known defaults, so that a row which stores nothing can be told by 3000,
    // -3000 and no required position.
    item.resetUserValues();
    EXPECT_EQ(ControlSetup::storePositions(item, 50, -25, REQUIRED_CENTER, true), c.stored);
    EXPECT_EQ(item.switchOn, c.positions ? 2000 : 3000);
    EXPECT_EQ(item.switchOff, c.positions ? -1000 : -3000);
    EXPECT_EQ(item.requiredPosition(), c.stored ? REQUIRED_CENTER : REQUIRED_NONE);
    EXPECT_EQ(item.buttonMemory(), c.memory);
  }
}

// For the two-state types the picture is on at -4000 and at 0 and off only at 4000, while the
// three-position picture follows the sign. An unused control is listed too, but without a picture.
TEST(ControlSetup, TheSecondInputsPageListsSwitchesAndFollowsTheirValues) {
  using namespace ControlSetup;
  struct Case {
    ControlType type;
    bool listed;
    SwitchPicture first, below, zero, above;
  };
  const Case cases[] = {
      {CONTROL_NONE, true, PICTURE_NONE, PICTURE_NONE, PICTURE_NONE, PICTURE_NONE},
      {CONTROL_SWITCH_2POS, true, PICTURE_OFF, PICTURE_ON, PICTURE_ON, PICTURE_OFF},
      {CONTROL_BUTTON, true, PICTURE_OFF, PICTURE_ON, PICTURE_ON, PICTURE_OFF},
      {CONTROL_SWITCH_3POS, true, PICTURE_MID, PICTURE_DOWN, PICTURE_MID, PICTURE_UP},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    EXPECT_EQ(listedAsSwitch(c.type), c.listed);
    // The picture shown first doesn't depend on a value, so it may differ from the one the first
    // reading brings.
    EXPECT_EQ(firstPicture(c.type), c.first);
    EXPECT_EQ(switchPicture(c.type, -4000), c.below);
    EXPECT_EQ(switchPicture(c.type, 0), c.zero);
    EXPECT_EQ(switchPicture(c.type, 4000), c.above);
  }
  for (ControlType t : {CONTROL_STICK, CONTROL_PROPORTIONAL, CONTROL_ROTARY, CONTROL_PROPORTIONAL_CENTER})
    EXPECT_FALSE(listedAsSwitch(t)) << t;
}

}  // namespace
