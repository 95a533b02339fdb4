// Dual rate and exponential: the list, the editor and its response graph.
#include <cmath>

#include "menus/menutable.h"
#include "tuning/formdrexpo.h"
#include "tuning_fixture.h"
#include "ui/canvas.h"
#include "ui/images.h"
#include "ui/inputbox.h"
#include "ui/intbox.h"
#include "screen.h"
#include "ui/theme.h"

namespace {

// Drives the dual-rate list and its editor on a three-mode model, then compares the per-mode
// FunctionSpec records with what the widgets show. Tests plant rates and exponentials through
// spec(), build a form, imitate focus, keys or value changes, and read both ends back. In a rate
// or expo pair, index 0 is the positive side and index 1 the negative. Whether an edit reaches one
// mode or all depends on the function's G_DR flag, which is set after set-up, so a test that wants
// separate modes clears it. A second fixture near the end renders the editor and hands its pixels
// to an external script.
class DrExpoTest : public TuningTest {
protected:
  void SetUp() override {
    TuningTest::SetUp();
    build({FUNC_AILERON, FUNC_ELEVATOR, FUNC_THROTTLE}, 3);
  }
  // The function argument is the position in the list given to build(), not a FUNC_ code: 0 is the
  // aileron, 1 the elevator, 2 the throttle. The reference points into the live model, so
  // assigning through it changes what the forms read.
  FunctionSpec& spec(int mode, int function) { return m->flightModes[mode].specs.data[function]; }
};

TEST_F(DrExpoTest, ListShowsTheShownModesValuesClampedAndNoThrottleNegativeSide) {
  spec(0, 0).rate[0][1] = 90;  // aileron "DR-Neg"
  spec(0, 0).rate[0][0] = 127;  // above the box: shown as 125
  spec(0, 0).expos[0][0] = -30;
  spec(2, 0).rate[0][1] = 40;
  // The aileron alone becomes separate; the elevator keeps its flag, which is why their two scope
  // pictures differ below.
  m->functions.data[0].flags &= uint8_t(~ModelFunction::G_DR);
  FormDrExpo form;
  EXPECT_EQ(form.rateNeg.data[0]->value, 90);
  EXPECT_EQ(form.ratePos.data[0]->value, 125);
  EXPECT_EQ(form.scopes.data[0]->picture, &Images::Single);
  EXPECT_EQ(form.scopes.data[1]->picture, &Images::Global);
  EXPECT_FALSE(form.expoNeg.data[2]->isVisible()) << "single-direction throttle";
  EXPECT_TRUE(form.expoNeg.data[1]->isVisible());
  activate(2);
  // The list picks up a new active mode on its timer tick, so the negative rate goes from mode 0's
  // 90 to mode 2's 40 here.
  form.timerCallback();
  EXPECT_EQ(form.rateNeg.data[0]->value, 40) << "follows the active mode";
  // Clamping belongs to the display: the box shows 125 while the record keeps 127. Writing the
  // clamped value back while filling the list would alter a model that was merely looked at.
  EXPECT_EQ(spec(0, 0).rate[0][0], 127) << "the list writes nothing";
  EXPECT_FALSE(m->changed);
}

TEST_F(DrExpoTest, OpensWithTheFirstRowFocusedAndEditActive) {
  FormDrExpo form;
  EXPECT_EQ(form.focusedRow(), 0);
  // Soft keys count from 0, so this is the fourth one; a disabled key would have the type
  // SOFTKEY_TEXT_DISABLED.
  EXPECT_EQ(form.softKeys[3].type, SOFTKEY_TEXT);
}

TEST_F(DrExpoTest, SymmetricDisplayCarriesTheOtherSideByTheSameStep) {
  struct Case {
    int oldPos, oldNeg, newPos, negAfter;
  };
  // The negative side moves by the change of the positive side, then is held within 0 to 125. 100
  // to 110 is +10, so 90 becomes 100; 100 to 80 is -20, so 10 would be -10 and stops at 0; 120 to
  // 125 is +5 on both sides.
  const Case cases[] = {{100, 90, 110, 100}, {100, 10, 80, 0}, {120, 120, 125, 125}};
  for (const Case& c : cases) {
    spec(0, 0).rate[0][0] = int8_t(c.oldPos);
    spec(0, 0).rate[0][1] = int8_t(c.oldNeg);
    FormDrExpoEdit form(m, 0);
    ASSERT_TRUE(SymmetricDisp_Get());
    form.setFocus(true, FormDrExpoEdit::ROW_RATE);
    form.getComponent(FormDrExpoEdit::ROW_RATE)->buttonClicked(BUTTON_ENTER, 1);
    form.checkButtons();
    ASSERT_TRUE(form.ratePosBox->hasFocus()) << "the negative side takes no focus";
    form.ratePosBox->setValue(c.newPos, false);
    EXPECT_EQ(spec(0, 0).rate[0][0], c.newPos);
    EXPECT_EQ(spec(0, 0).rate[0][1], c.negAfter) << c.oldNeg;
    EXPECT_EQ(form.rateNegBox->value, c.negAfter);
  }
}

TEST_F(DrExpoTest, EditsReachAllModesOnlyWhileGlobal) {
  for (bool global : {true, false}) {
    SCOPED_TRACE(global);
    // Cleared in each round, since the global round leaves 35 in all three modes and would spoil
    // the separate one.
    for (int i = 0; i < 3; ++i) spec(i, 1).expos[0][0] = 0;
    if (global) m->functions.data[1].flags |= ModelFunction::G_DR;
    else m->functions.data[1].flags &= uint8_t(~ModelFunction::G_DR);
    activate(1);
    FormDrExpoEdit form(m, 1);
    form.setFocus(true, FormDrExpoEdit::ROW_EXPO);
    form.expoPosBox->setValue(35, false);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(spec(i, 1).expos[0][0], (global || i == 1) ? 35 : 0) << i;
  }
}

TEST_F(DrExpoTest, GoingGlobalCopiesRatesSwitchAndOptionsButNotDelaysOrCurves) {
  m->functions.data[0].flags &= uint8_t(~ModelFunction::G_DR);
  activate(1);
  spec(1, 0).rate[2][0] = 77;
  spec(1, 0).drSwitch.setSwitchFunc(5, 6, 0);
  // One option bit is cleared and another set, so the copy has to carry both a missing and a
  // present bit to the other modes.
  spec(1, 0).options = uint8_t(spec(1, 0).options & ~FunctionSpec::SYM) | FunctionSpec::SMOOTH_DR;
  // The delay and the curve type are planted as values that must stay behind in mode 1.
  spec(1, 0).delayPos = 12;
  spec(1, 0).curveType = 9;
  FormDrExpoEdit form(m, 0);
  // Going global raises a question. The answer is queued before the press because the press runs
  // the question's own loop; F5 is Yes.
  answerWith({0, BUTTON_F5});
  press(form.scopeButton);
  EXPECT_TRUE(m->functions.data[0].flags & ModelFunction::G_DR);
  EXPECT_EQ(form.scopeButton->picture, &Images::Global);
  // Mode 1 is the source of the copy, so the check looks at the two receiving modes.
  for (int i : {0, 2}) {
    SCOPED_TRACE(i);
    EXPECT_EQ(spec(i, 0).rate[2][0], 77);
    EXPECT_EQ(spec(i, 0).drSwitch.id, 6);
    EXPECT_FALSE(spec(i, 0).options & FunctionSpec::SYM);
    EXPECT_TRUE(spec(i, 0).options & FunctionSpec::SMOOTH_DR);
    EXPECT_EQ(spec(i, 0).delayPos, 0);
    EXPECT_EQ(spec(i, 0).curveType, 0);
  }
}

TEST_F(DrExpoTest, ClearResetsOnlyTheShownPositionOfTheFocusedRow) {
  for (int p = 0; p < 3; ++p) {
    spec(0, 0).rate[p][1] = 50;
    spec(0, 0).expos[p][0] = 20;
  }
  FormDrExpoEdit form(m, 0);
  form.shownPosition = 2;
  struct Case {
    int row;
    int rate2, expo2;
  };
  // This row has nothing to clear, so F3 must leave the 50 of the shown position alone.
  form.setFocus(true, FormDrExpoEdit::ROW_SWITCH);
  form.buttonClicked(BUTTON_F3, 1);
  EXPECT_EQ(spec(0, 0).rate[2][1], 50) << "Clr on the switch row changes nothing";
  // The cases build on each other: clearing the rate gives 100 and leaves the exponential at 20,
  // then clearing the exponential gives 0 with the rate still at 100.
  for (const Case c : {Case{FormDrExpoEdit::ROW_RATE, 100, 20}, Case{FormDrExpoEdit::ROW_EXPO, 100, 0}}) {
    form.setFocus(true, c.row);
    form.buttonClicked(BUTTON_F3, 1);
    EXPECT_EQ(spec(0, 0).rate[2][1], c.rate2);
    EXPECT_EQ(spec(0, 0).expos[2][0], c.expo2);
  }
  EXPECT_EQ(spec(1, 0).rate[2][1], 100) << "global: every mode";
  EXPECT_EQ(spec(0, 0).rate[0][1], 50) << "other positions keep theirs";
}

TEST_F(DrExpoTest, ApplyFixesTheBlendOfAProportionalSwitchAndReleasesIt) {
  // A proportional switch on a source that reads 0: position 1 in force, blend at s = 0.
  FunctionSpec& s = spec(0, 0);
  s.drSwitch.setSpecialFunc(SwitchItem::SOURCE_TIMER, 0, 0);
  s.drSwitch.flags |= SwitchItem::PROPORTIONAL;
  s.options |= FunctionSpec::SMOOTH_DR;
  // Distinct values go into the middle position alone. With the blend at 0 the neighbours add
  // nothing, so exactly 63, 41 and -15 must turn up in all three positions afterwards.
  s.rate[1][0] = 63;
  s.rate[1][1] = 41;
  s.expos[1][0] = -15;
  FormDrExpoEdit form(m, 0);
  float fraction;
  const int position = s.getExpoIndex(&fraction);
  ASSERT_EQ(position, 1);
  ASSERT_EQ(form.softKeys[3].type, SOFTKEY_TEXT) << "Apply is active";
  form.buttonClicked(BUTTON_F4, 1);
  // The function is global, so the fixed values must fill three positions in each of three modes.
  for (int mode = 0; mode < 3; ++mode)
    for (int p = 0; p < 3; ++p) {
      EXPECT_EQ(spec(mode, 0).rate[p][0], 63) << mode << p;
      EXPECT_EQ(spec(mode, 0).rate[p][1], 41);
      EXPECT_EQ(spec(mode, 0).expos[p][0], -15);
    }
  EXPECT_FALSE(spec(0, 0).drSwitch.isAssigned());
  EXPECT_TRUE(spec(0, 0).drSwitch.flags & SwitchItem::PROPORTIONAL_ALLOWED) << "option flags kept";
  // With the switch released there is no blend left to fix, so the key goes inactive.
  EXPECT_EQ(form.softKeys[3].type, SOFTKEY_TEXT_DISABLED);
}

TEST_F(DrExpoTest, FocusFollowsTheStickOutOfTheCentreBand) {
  SymmetricDisp_Toggle();  // off: both sides take the focus
  FormDrExpoEdit form(m, 0);
  form.setFocus(true, FormDrExpoEdit::ROW_RATE);
  form.getComponent(FormDrExpoEdit::ROW_RATE)->buttonClicked(BUTTON_ENTER, 1);
  ASSERT_TRUE(form.rateNegBox->hasFocus());
  struct Step {
    int16_t input;
    bool onPositive;
  };
  // The order matters because the centre band keeps the last side. 10 is still inside, so the
  // focus stays negative; 11 crosses to positive; 0 and -10 are inside again and keep positive;
  // -400 moves it back.
  for (const Step s : {Step{10, false}, Step{11, true}, Step{0, true}, Step{-10, true}, Step{-400, false}}) {
    m->functions.data[0].delayState = s.input;
    form.timerCallback();
    EXPECT_EQ(form.ratePosBox->hasFocus(), s.onPositive) << s.input;
  }
}

// The graph: 32 points from the formulas, the rate lines and the live marker.
TEST_F(DrExpoTest, CurveViewPointsFollowRatesAndExponentials) {
  struct Case {
    int ratePos, expoPos;
    float yFirst, yLast, yAt16;
  };
  // The centre line is y = 130 and 100 % is 78 pixels, so the ends lie at 208 and 52, and 125 %
  // reaches 130 - 97.5 = 32.5. The 32 points run from -1 to 1, so point 16 is at -1 + 32/31 =
  // 1/31. An exponential of 50 mixes half the cube with half the straight line.
  const Case cases[] = {
      {100, 0, 208, 52, 130 - 78 * (1.0f / 31)},
      {125, 0, 208, 32.5f, 130 - 78 * 1.25f * (1.0f / 31)},
      {100, 50, 208, 52, float(130 - 78 * (0.5f * std::pow(1.0f / 31, 3) + 0.5f * (1.0f / 31)))},
  };
  for (const Case& c : cases) {
    // Just the positive side is set; the negative rate stays at 100, which keeps the first point
    // at 208 in each case.
    spec(0, 0).rate[0][0] = int8_t(c.ratePos);
    spec(0, 0).expos[0][0] = int8_t(c.expoPos);
    FormDrExpoEdit form(m, 0);
    DisplayAdapter screen;
    form.printForm(&screen);
    EXPECT_FLOAT_EQ(form.curveX[31], 155);
    EXPECT_NEAR(form.curveY[0], c.yFirst, 1e-3) << c.ratePos;
    EXPECT_NEAR(form.curveY[31], c.yLast, 1e-3) << c.ratePos;
    EXPECT_NEAR(form.curveY[16], c.yAt16, 1e-3) << c.expoPos;
  }
}

TEST_F(DrExpoTest, RegisteredForItsMenuCode) {
  Form* f = createMenuForm(MENU_DR_EXPO);
  ASSERT_NE(f, nullptr);
  // The factory returns a base Form pointer, so the cast is what proves which form the code maps
  // to. The caller owns the object and deletes it.
  EXPECT_NE(dynamic_cast<FormDrExpo*>(f), nullptr);
  delete f;
}

}  // namespace

namespace {

// The drawn graph against the formulas, computed independently by a python3 script from the
// pixels of the curve colour (role 10) and of everything drawn over the background (the
// one-pixel rate lines are anti-aliased, so their pixels are blends of their colour).
class DrCurvePixelTest : public TuningTest {};

TEST_F(DrCurvePixelTest, DrawnCurveAndRateLinesMatchTheFormulas) {
  build({FUNC_AILERON, FUNC_THROTTLE}, 1);
  struct Case {
    int function;
    int rn, rp, en, ep;
  };
  const Case cases[] = {{0, 100, 100, 0, 0}, {0, 60, 125, -40, 50}, {0, 90, 70, 80, -70}, {1, 100, 80, 0, 40}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.rn) + "/" + std::to_string(c.rp));
    FunctionSpec& s = m->flightModes[0].specs.data[c.function];
    s.setRawDrExpo(int8_t(c.rn), int8_t(c.rp), int8_t(c.en), int8_t(c.ep), 0);
    FormDrExpoEdit form(m, c.function);
    // Wiped for each case, otherwise pixels of the previous curve would be counted as part of this
    // one.
    testhost::screen::clear(0);
    DisplayAdapter screen;
    screen.setDimensions(0, 0, 480, 405);
    form.printForm(&screen);
    const int bx = screen.offsetX() + screen.width() - 160, by = screen.offsetY() + 10;
    // The top byte is masked off here and in the pixels read back, so the comparison rests on the
    // colour alone.
    const uint32_t curve = GetColor(ColorRole(10)) & 0xFFFFFF, fill = GetColor(ColorRole(6)) & 0xFFFFFF;
    const std::string path = card() + "/curve.txt";
    FILE* f = fopen(path.c_str(), "w");
    ASSERT_NE(f, nullptr);
    fprintf(f, "params %d %d %d %d %d\n", c.rn, c.rp, c.en, c.ep, form.twoSided() ? 1 : 0);
    for (int y = 0; y < 260; ++y)
      for (int x = 0; x < 156; ++x) {
        const uint32_t p = testhost::screen::pixel(bx + x, by + y) & 0xFFFFFF;
        // A pixel of the curve colour also differs from the background, so it appears under both
        // "c" and "r".
        if (p == curve) fprintf(f, "c %d %d\n", x, y);
        if (p != fill) fprintf(f, "r %d %d\n", x, y);
      }
    // Closing flushes the buffered lines; the script would otherwise read an incomplete file.
    fclose(f);
    const std::string cmd = "python3 " KORVAN_SOURCE_DIR "/tests/firmware/tuning/drcurve_check.py " + path;
    EXPECT_EQ(system(cmd.c_str()), 0);
  }
}

}  // namespace
