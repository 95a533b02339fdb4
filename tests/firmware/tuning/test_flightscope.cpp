// The scope rule of the per-flight-mode values: following the active mode, the toggle with
// its question and copies, edits into one or all modes, the digital-trim scopes and their
// selection form.
#include "tuning/flightscope.h"
#include "tuning/formglobalsingleselect.h"
#include "tuning/scopepictures.h"
#include "tuning_fixture.h"
#include "ui/images.h"

namespace {

class FlightScopeTest : public TuningTest {
protected:
  // Copies the aileron differential of one mode into another (the group the tests toggle).
  static void copyDiff(Model* model, int from, int to, void* context) {
    ++*static_cast<int*>(context);
    for (int k = 0; k < 4; ++k) model->flightModes[to].aDiffPos[k] = model->flightModes[from].aDiffPos[k];
  }
  scope::Flag diffFlag() { return scope::Flag{&m->globalBits, 0x08}; }
};

TEST_F(FlightScopeTest, ToggleAsksOnlyOnTheWayToGlobalAndCopiesTheShownMode) {
  build({1}, 3);
  for (int i = 0; i < 3; ++i) m->flightModes[i].aDiffPos[0] = int8_t(10 * (i + 1));
  m->globalBits &= uint8_t(~0x08);
  Buttonbox button(nullptr, &Images::Single, Font_Enum(0));

  struct Case {
    const char* what;
    uint32_t answer;  // key answering the question, 0 when none is expected
    int result;
    bool globalAfter;
    const Image* picture;
    int copies;
  };
  const Case cases[] = {
      {"No keeps it separate", BUTTON_F1, 0, false, &Images::Single, 0},
      {"Yes goes global, copies into the two others", BUTTON_F5, 1, true, &Images::Global, 2},
      {"back to separate asks nothing", 0, 2, false, &Images::Single, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int copies = 0;
    answerWith({0, c.answer});
    button.selected = 1;
    const int r = scope::toggle(m, 1, 0, &button, diffFlag(), &copyDiff, &copies);
    EXPECT_EQ(r, c.result);
    EXPECT_EQ(diffFlag().isSet(), c.globalAfter);
    EXPECT_EQ(button.picture, c.picture);
    EXPECT_EQ(copies, c.copies);
    EXPECT_EQ(button.selected, 0) << "clicked flag cleared";
  }
  for (int i = 0; i < 3; ++i) EXPECT_EQ(m->flightModes[i].aDiffPos[0], 20) << "mode 1's value everywhere";
  EXPECT_TRUE(m->changed);
}

TEST_F(FlightScopeTest, ToggleIgnoresLoadingNoModeAndAnUnclickedButton) {
  build({1}, 2);
  m->globalBits &= uint8_t(~0x08);
  Buttonbox button(nullptr, &Images::Single, Font_Enum(0));
  int copies = 0;
  struct Case {
    const char* what;
    int16_t shown;
    uint8_t loading;
    uint8_t clicked;
  };
  for (const Case c : {Case{"loading", 0, 1, 1}, Case{"no mode shown", -1, 0, 1}, Case{"not clicked", 0, 0, 0}}) {
    button.selected = c.clicked;
    EXPECT_EQ(scope::toggle(m, c.shown, c.loading, &button, diffFlag(), &copyDiff, &copies), 0) << c.what;
    EXPECT_FALSE(diffFlag().isSet()) << c.what;
  }
  EXPECT_EQ(scope::toggle(m, 0, 0, nullptr, diffFlag(), &copyDiff, &copies), 0);
  EXPECT_EQ(copies, 0);
  EXPECT_FALSE(m->changed);
}

TEST_F(FlightScopeTest, AskingByTheFlagIgnoresAStaleImage) {
  build({1}, 2);
  m->globalBits |= 0x08;
  // The image claims separate, the flag says global: going separate asks nothing.
  Buttonbox button(nullptr, &Images::Single, Font_Enum(0));
  button.selected = 1;
  int copies = 0;
  EXPECT_EQ(scope::toggle(m, 0, 0, &button, diffFlag(), &copyDiff, &copies, scope::ASK_BY_FLAG), 2);
  EXPECT_FALSE(diffFlag().isSet());
  // With a single mode going global copies nothing and only sets flag and image.
  m->flightModeCount = 1;
  answerWith({0, BUTTON_F5});
  button.selected = 1;
  EXPECT_EQ(scope::toggle(m, 0, 0, &button, diffFlag(), &copyDiff, &copies, scope::ASK_BY_FLAG), 1);
  EXPECT_EQ(copies, 0);
  EXPECT_EQ(button.picture, &Images::Global);
}

TEST_F(FlightScopeTest, EditsReachTheShownModeOrAll) {
  build({1}, 3);
  for (bool global : {false, true}) {
    for (int i = 0; i < 3; ++i) m->flightModes[i].aDiffVal = 0;
    m->startEditing();
    scope::forModes(m, 2, global, [](FlightMode& mode, int) { mode.aDiffVal = 7; });
    m->finishEditing(true);
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(m->flightModes[i].aDiffVal, (global || i == 2) ? 7 : 0) << global << " mode " << i;
  }
}

TEST_F(FlightScopeTest, FollowTakesTheActiveModeOnlyWhenItChanged) {
  build({1}, 3);
  int16_t shown = 0;
  activate(0);
  EXPECT_FALSE(scope::follow(m, &shown));
  activate(2);
  EXPECT_TRUE(scope::follow(m, &shown));
  EXPECT_EQ(shown, 2);
  EXPECT_FALSE(scope::follow(m, &shown));
}

TEST_F(FlightScopeTest, TrimChoicesCopyIntoTheModesThatShareTheTrim) {
  build({1, 2, 3, 4}, 4);
  // Modes 0 and 2 already in group A for trim 4 (the fifth trim, with its control).
  for (int i = 0; i < 4; ++i) {
    m->flightModes[i].trims[4].value = int8_t(i * 10);
    m->flightModes[i].trims[4].setGroup(i == 0 || i == 2 ? 1 : 0);
    m->flightModes[i].trimControls[0].setSwitchFunc(int8_t(i), int16_t(i + 1), 0);
  }
  m->globalTrims[4] = 1;
  struct Case {
    int choice;
    uint8_t globalAfter;
    std::vector<int> values;  // trim 4 "Value" per mode after the choice
    std::vector<int> groups;
  };
  // Mode 3 is shown.
  const Case cases[] = {
      {1, 0, {0, 10, 20, 30}, {1, 0, 1, 0}},    // separate: nothing copied
      {2, 0, {30, 10, 30, 30}, {1, 0, 1, 1}},   // group A: onto modes 0 and 2, not the reverse
      {0, 1, {30, 30, 30, 30}, {0, 0, 0, 0}},   // global: every mode, all group 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.choice);
    m->startEditing();
    scope::applyTrimChoice(m, 3, 4, c.choice);
    m->finishEditing(true);
    EXPECT_EQ(m->globalTrims[4], c.globalAfter);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(m->flightModes[i].trims[4].value, c.values[i]) << i;
      EXPECT_EQ(m->flightModes[i].trims[4].group(), c.groups[i]) << i;
    }
    EXPECT_EQ(scope::trimChoice(m, 3, 4), c.choice);
  }
  EXPECT_EQ(m->flightModes[1].trimControls[0].id, 4) << "the control came with the trim";
}

TEST_F(FlightScopeTest, SelectFormAnswersTheFocusedRowOrTheCurrentChoice) {
  struct Case {
    int current;
    std::vector<uint32_t> keys;
    int result;
  };
  const Case cases[] = {
      {1, {BUTTON_F5}, 1},
      {1, {BUTTON_UP, BUTTON_F5}, 2},  // UP steps forward unless the navigation is reversed
      {3, {BUTTON_DOWN, BUTTON_DOWN, BUTTON_ENTER}, 1},
      {2, {BUTTON_UP, BUTTON_ESC}, 2},
      {0, {BUTTON_UP, BUTTON_F1}, 0},
      {9, {BUTTON_ENTER}, 3},  // clamped to the last row
  };
  for (const Case& c : cases) {
    auto* form = new FormGlobalSingleSelect(c.current);
    size_t i = 0;
    drive(form, [&](unsigned tick) -> uint32_t {
      if (tick % 2 == 0 && i < c.keys.size()) return c.keys[i++];
      return 0;
    });
    EXPECT_EQ(fm->formResult, c.result) << "from " << c.current;
  }
}

TEST_F(FlightScopeTest, FormsForOtherModelsCloseAtOnce) {
  EXPECT_TRUE(scope::appliesOrClose(true));
  EXPECT_FALSE(fm->closeRequested);
  EXPECT_FALSE(scope::appliesOrClose(false));
  EXPECT_TRUE(fm->closeRequested);
  fm->closeRequested = 0;
}

}  // namespace
