// Digital trims: the two pages, scopes and groups, the trim memory actions.
#include "menus/menutable.h"
#include "tuning/formdigitaltrim.h"
#include "tuning/scopepictures.h"
#include "tuning_fixture.h"
#include "ui/images.h"
#include "ui/intbox.h"
#include "ui/selectbox.h"

namespace {

class DigitalTrimTest : public TuningTest {
protected:
  void SetUp() override {
    TuningTest::SetUp();
    build({FUNC_AILERON, FUNC_ELEVATOR, FUNC_RUDDER, FUNC_THROTTLE}, 3);
    // Trims 0 to 3 take functions 1 to 4 in each mode; ids start at 1, and 0 means no function.
    for (int i = 0; i < 3; ++i)
      for (int t = 0; t < 4; ++t) m->flightModes[i].trims[t].funcId = int16_t(t + 1);
  }
  TrimParams& trim(int mode, int t) { return m->flightModes[mode].trims[t]; }
};

TEST_F(DigitalTrimTest, RatePageOffersTheModeOnlyOncePerRealFunction) {
  trim(0, 4).funcId = FUNC_AILERON;            // a second trim on the aileron
  trim(0, 5).funcId = TrimParams::FUNC_TRIM;   // a special entry
  trim(0, 2).funcId = 0;                       // "..."
  FormDigitalTrim form;
  form.buttonClicked(BUTTON_F2, 1);
  ASSERT_EQ(form.page, FormDigitalTrim::PAGE_RATE);
  // Trim 2 has no function, trim 4 repeats the aileron that trim 0 already owns, and trim 5 is a
  // special entry. In those rows the spacer takes the place of the selector, so exactly one of the
  // two is visible.
  const bool shown[6] = {true, true, false, true, false, false};
  for (int t = 0; t < 6; ++t) {
    EXPECT_EQ(form.rows[t].mode->isVisible(), shown[t]) << t;
    EXPECT_EQ(form.rows[t].spacer->isVisible(), !shown[t]) << t;
  }
  form.buttonClicked(BUTTON_F2, 1);
  EXPECT_EQ(form.page, FormDigitalTrim::PAGE_RATE) << "F2 on the rate page does nothing";
  form.buttonClicked(BUTTON_F1, 1);
  EXPECT_EQ(form.page, FormDigitalTrim::PAGE_FUNCTION);
}

TEST_F(DigitalTrimTest, StepReachesTheModesThatShareTheTrim) {
  struct Case {
    const char* what;
    uint8_t global;
    uint8_t groups[3];  // of trim 1 per mode
    bool changed[3];
  };
  // With the global flag set, the step goes to all three modes. Without it, modes with the same
  // non-zero group number share the edit: mode 0 in group 1 reaches mode 1 but not mode 2 in group
  // 2. Group 0 stands for the shown mode alone.
  const Case cases[] = {
      {"global: all", 1, {0, 0, 0}, {true, true, true}},
      {"group A: its members", 0, {1, 1, 2}, {true, true, false}},
      {"separate: the shown one", 0, {0, 0, 0}, {true, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m->globalTrims[1] = c.global;
    for (int i = 0; i < 3; ++i) {
      trim(i, 1).step = 2;
      trim(i, 1).setGroup(c.groups[i]);
    }
    FormDigitalTrim form;
    form.showPage(FormDigitalTrim::PAGE_RATE);
    form.trimFrame->setFocus(true, 1);
    form.rows[1].step->setValue(9, false);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(trim(i, 1).step, c.changed[i] ? 9 : 2) << i;
  }
}

TEST_F(DigitalTrimTest, ScopeChoiceGoesThroughTheSelectionForm) {
  m->globalTrims[0] = 1;
  activate(2);
  // A limit unlike the usual 100 makes a copy into another mode visible.
  trim(2, 0).maxPos = 120;
  FormDigitalTrim form;
  form.trimFrame->setFocus(true, 0);
  answerWith({0, BUTTON_UP, 0, BUTTON_UP, 0, BUTTON_F5});  // Global -> Separate -> group A
  activate(2);
  press(form.rows[0].scope);
  EXPECT_EQ(m->globalTrims[0], 0);
  EXPECT_EQ(trim(2, 0).group(), 1);
  EXPECT_EQ(form.rows[0].scope->picture, &Images::FM_A);
  EXPECT_EQ(trim(0, 0).maxPos, 100) << "no other mode is in group A yet";
}

TEST_F(DigitalTrimTest, TrimMemoryActionsInEveryMode) {
  struct Case {
    int row;
    int trimIndex;
    int value0, stored0;  // trim 0 after the action
    int value1, stored1;  // trim 1
  };
  // Trim 0 starts with value 60 and stored 70, trim 1 with 20 and 10. Storing moves the value into
  // stored up to 100 and leaves the rest: 60 + 70 = 130 gives 100 stored and 30 in value, while 20
  // + 10 = 30 fits whole. Clearing sets both to 0. The rows for one trim must leave the other as
  // it was.
  const Case cases[] = {
      {FormDigitalTrimSettings::ROW_STORE_ONE, 0, 30, 100, 20, 10},
      {FormDigitalTrimSettings::ROW_STORE_ALL, 0, 30, 100, 0, 30},
      {FormDigitalTrimSettings::ROW_CLEAR_ONE, 1, 60, 70, 0, 0},
      {FormDigitalTrimSettings::ROW_CLEAR_ALL, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    for (int i = 0; i < 3; ++i) {
      trim(i, 0).value = 60, trim(i, 0).stored = 70;
      trim(i, 1).value = 20, trim(i, 1).stored = 10;
    }
    FormDigitalTrimSettings settings(m, c.trimIndex);
    settings.setFocus(true, c.row);
    // The action asks before it runs, so the F5 that confirms it is queued ahead of the key.
    answerWith({0, BUTTON_F5});
    settings.buttonClicked(BUTTON_ENTER, 1);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(trim(i, 0).value, c.value0) << i;
      EXPECT_EQ(trim(i, 0).stored, c.stored0) << i;
      EXPECT_EQ(trim(i, 1).value, c.value1) << i;
      EXPECT_EQ(trim(i, 1).stored, c.stored1) << i;
    }
    fm->closeRequested = 0;
  }
  auto back = roundTrip();
  EXPECT_EQ(back->flightModes[2].trims[0].stored, 0);
}

TEST_F(DigitalTrimTest, LiveValuesFollowTheTrimWithoutRebuilding) {
  FormDigitalTrim form;
  // The box is remembered to show that the timer updates its value in place; a rebuilt page would
  // have a different box.
  Intbox32* box = form.rows[2].value;
  trim(0, 2).value = -14;
  form.timerCallback();
  EXPECT_EQ(form.rows[2].value, box);
  EXPECT_EQ(box->value, -14);
}

TEST_F(DigitalTrimTest, RegisteredForItsMenuCode) {
  Form* f = createMenuForm(MENU_DIGITAL_TRIM);
  // The cast checks the form's real type, which a non-null pointer alone would not show.
  ASSERT_NE(dynamic_cast<FormDigitalTrim*>(f), nullptr);
  delete f;
}

}  // namespace

namespace {

// The rate page's mode selector names the five trim modes (the texts after "Centered" once
// named the rate page's columns instead).
TEST_F(DigitalTrimTest, ModeSelectorNamesTheFiveTrimModes) {
  FormDigitalTrim form;
  form.buttonClicked(BUTTON_F2, 1);
  ASSERT_EQ(form.page, FormDigitalTrim::PAGE_RATE);
  const char* names[5] = {"Centered", "Linear", "Thro-Low", "Thr-L 50%", "Thro-High"};
  // The texts are compared one by one, because five wrong names would still fill the list.
  for (int k = 0; k < 5; ++k) EXPECT_STREQ(form.rows[0].mode->optionText(k), names[k]) << k;
}

}  // namespace
