// The dual rate and exponential list and editor over the real model: values in force, the
// symmetric display, the scope of a function across flight modes, the clear and apply keys,
// the rates' effect on the function's output, the response panel's points, and the file the
// edits are saved into.
#include <math.h>
#include <stdio.h>

#include <string>
#include <vector>

#include "menus/finetune.h"
#include "tuning/finetuning.h"
#include "tuning/formdrexpo.h"
#include "menus/functiondefaults.h"
#include "menus/menucodes.h"
#include "menus/modelsetup.h"
#include "model/model.h"
#include "model/modelhooks.h"
#include "system-screens/formyesno.h"
#include "system-screens/systemhooks.h"
#include "finetune_fixture.h"
#include "ui/forms_fixture.h"
#include "ui/images_sources.h"
#include "ui/inputbox.h"
#include "ui/intbox.h"
#include "ui/textcomponents.h"

namespace {

// Checks the dual rate and exponential list and editor by setting their boxes and pressing their
// keys, then reading the raw values back from the flight modes. A second mode is added because it
// takes two to tell an edit of the shown mode from one that spreads. Later tests follow the values
// into the function's output, the curve points, the drawn pixels and the saved file. Symmetric
// display is a setting outside the editor, so a test that edits one side alone switches it off
// first, and calls checkButtons if it did so without the editor's own key.
class DrExpoTest : public finetune_peer::FineTuningTest {
protected:
  void SetUp() override {
    FineTuningTest::SetUp();
    functiondefaults::assignDefault(m);
    m->startEditing();
    FlightMode second;
    second.name.assign("Speed");
    ASSERT_EQ(m->addFlightMode(second), 0);
    m->finishEditing(true);
    aileron = index(FUNC_AILERON);
    ASSERT_GE(aileron, 0);
  }
  int index(int16_t code) {
    int i = -1;
    m->getFunctionById(code, &i);
    return i;
  }
  FunctionSpec& spec(int mode, int function) { return *m->flightModes[mode].getSpec(function); }
  // Rates and exponentials of a position as {rate-, rate+, expo-, expo+}.
  std::vector<int> values(int mode, int function, int position) {
    int8_t v[4];
    spec(mode, function).getRawDrExpo(&v[0], &v[1], &v[2], &v[3], position);
    return {v[0], v[1], v[2], v[3]};
  }
  // Focuses a box of the editor as the keys would.
  static void focus(FormDrExpoEdit& e, int line, FormComponent* box) {
    e.content->setFocus(true, line);
    auto* row = static_cast<Row*>(box->parent);
    row->setFocus(true, 0);
    for (int i = 0; i < row->childCount; ++i)
      if (row->children[i] == box) {
        // The child focused so far lets go before the index moves, or two boxes of the row would
        // hold the focus at once.
        row->children[row->focusedIndex]->setFocus(false);
        row->focusedIndex = int8_t(i);
        box->setFocus(true);
      }
  }
  int aileron = -1;
};

TEST_F(DrExpoTest, ListShowsTheValuesInForceAndFollowsTheFlightMode) {
  m->startEditing();
  spec(0, aileron).setRawDrExpo(80, 90, -10, 20, 0);
  spec(1, aileron).setRawDrExpo(60, 70, 5, 15, 0);
  m->finishEditing(true);
  FormDrExpo list;
  ASSERT_GT(list.rateNeg.count, aileron);
  EXPECT_EQ(list.rateNeg.data[aileron]->value, 80);
  EXPECT_EQ(list.ratePos.data[aileron]->value, 90);
  EXPECT_EQ(list.expoNeg.data[aileron]->value, -10);
  EXPECT_EQ(list.expoPos.data[aileron]->value, 20);
  EXPECT_EQ(list.scopes.data[aileron]->image, &Images::Global) << "a new function is global";
  EXPECT_EQ(list.buttons[3].kind, uint32_t(KEY_TEXT));
  // The two modes hold different values, and the list picks up the change of mode in its timer
  // callback.
  m->currentFlightMode = 1;
  list.timerCallback();
  EXPECT_EQ(list.rateNeg.data[aileron]->value, 60);
  EXPECT_EQ(list.expoPos.data[aileron]->value, 15);
  // The boxes only show: no line cell takes the focus.
  EXPECT_FALSE(list.ratePos.data[aileron]->isFocusable());
}

// Setting one side works out its step from the old value and adds that step to the other side, so
// a difference between the sides survives until a limit is met. From 100 to 110 is a step of 10,
// which takes both rates to 110 in both modes, as the function is global.
TEST_F(DrExpoTest, SymmetricDisplayMovesTheOtherSideByTheSameStepWithinItsRange) {
  FormDrExpoEdit e(m, aileron);
  ASSERT_TRUE(SymmetricDisp_Get());
  EXPECT_FALSE(e.rateNegBox->isFocusable()) << "only the positive side takes the focus";
  focus(e, FormDrExpoEdit::LINE_RATE, e.ratePosBox);
  e.ratePosBox->setValue(110, false);
  EXPECT_EQ(values(0, aileron, 0), (std::vector<int>{110, 110, 0, 0}));
  EXPECT_EQ(values(1, aileron, 0), (std::vector<int>{110, 110, 0, 0})) << "global: every mode";
  EXPECT_EQ(e.rateNegBox->value, 110);
  // A side that would leave 0..125 stops at the limit; the difference no longer holds.
  m->startEditing();
  // Setting the positive side to 110 is again a step of 10: 120 + 10 is 130, which stops at 125.
  spec(0, aileron).setRawDrExpo(120, 100, 0, 0, 0);
  m->finishEditing(true);
  // The model was written without the editor knowing. Without this refresh the box would still
  // hold 110 from the earlier edit, and setting 110 would be no step.
  e.setValues();
  e.ratePosBox->setValue(110, false);
  EXPECT_EQ(values(0, aileron, 0), (std::vector<int>{125, 110, 0, 0}));
  focus(e, FormDrExpoEdit::LINE_EXPO, e.expoPosBox);
  e.expoPosBox->setValue(-95, false);
  focus(e, FormDrExpoEdit::LINE_EXPO, e.expoPosBox);
  EXPECT_EQ(values(0, aileron, 0), (std::vector<int>{125, 110, -95, -95}));
  // Off: each side alone, and the negative boxes take the focus again.
  e.buttonClicked(BTN_F1, 1);
  EXPECT_FALSE(SymmetricDisp_Get());
  EXPECT_EQ(e.buttons[0].kind, uint32_t(KEY_TEXT));
  EXPECT_TRUE(e.rateNegBox->isFocusable());
  focus(e, FormDrExpoEdit::LINE_RATE, e.ratePosBox);
  e.ratePosBox->setValue(100, false);
  EXPECT_EQ(values(0, aileron, 0), (std::vector<int>{125, 100, -95, -95}));
}

TEST_F(DrExpoTest, ScopeSeparateCopiesNothingAndGlobalAsksThenCopiesTheShownMode) {
  FormDrExpoEdit e(m, aileron);
  SymmetricDisp_Toggle();
  e.checkButtons();
  // Global to separate: no question, nothing copied.
  focus(e, FormDrExpoEdit::LINE_TITLE, e.scopeButton);
  e.scopeButton->buttonClicked(BTN_ENTER, 1);
  EXPECT_FALSE(finetune::drGlobal(m, aileron));
  EXPECT_EQ(e.scopeButton->image, &Images::Single);
  focus(e, FormDrExpoEdit::LINE_RATE, e.rateNegBox);
  e.rateNegBox->setValue(40, false);
  EXPECT_EQ(values(0, aileron, 0), (std::vector<int>{40, 100, 0, 0}));
  EXPECT_EQ(values(1, aileron, 0), (std::vector<int>{100, 100, 0, 0})) << "separate: shown mode only";
  m->startEditing();
  // Both options are changed in the shown mode alone, so the checks after Yes show that the copy
  // takes the options along with the rates.
  spec(0, aileron).options |= FunctionSpec::SMOOTH_DR;
  spec(0, aileron).options &= uint8_t(~FunctionSpec::SYM);
  m->finishEditing(true);
  // Separate to global asks "Apply changes?" under "Global": No changes nothing, Yes copies.
  for (int answer : {0, 1}) {
    // No has to come first: it leaves the function separate, so the second press asks again. The
    // hook captures by reference, which holds because it is removed before the loop variable ends.
    testhost::setSleepHook([&](unsigned) {
      auto* q = dynamic_cast<FormYesNo*>(FormManager::instance(nullptr)->topForm());
      if (!q) return;
      EXPECT_STREQ(q->question->data, text(360));
      EXPECT_STREQ(q->titleLine->data, text(207));
      q->result = uint8_t(answer);
      q->removeForm();
    });
    e.scopeButton->buttonClicked(BTN_ENTER, 1);
    testhost::setSleepHook(nullptr);
    EXPECT_EQ(finetune::drGlobal(m, aileron), answer == 1);
  }
  EXPECT_EQ(values(1, aileron, 0), (std::vector<int>{40, 100, 0, 0}));
  EXPECT_TRUE(spec(1, aileron).options & FunctionSpec::SMOOTH_DR);
  EXPECT_FALSE(spec(1, aileron).options & FunctionSpec::SYM);
  EXPECT_TRUE(m->changed) << "the copy marks the model changed";
}

// F3 depends on the focused line: it puts both rates to 100 on the rate line and both exponentials
// to 0 on the exponential line. The positions get 50 to 52 and 60 to 62, so 51 and 61 in position
// 1 prove that clearing position 2 touched no neighbour.
TEST_F(DrExpoTest, ClearResetsOnlyTheShownPositionAndApplyNeedsAProportionalSwitch) {
  m->startEditing();
  for (int p = 0; p < 3; ++p) spec(0, aileron).setRawDrExpo(int8_t(50 + p), int8_t(60 + p), 10, 20, p);
  m->finishEditing(true);
  FormDrExpoEdit e(m, aileron);
  e.shownPosition = 2;
  e.setValues();
  focus(e, FormDrExpoEdit::LINE_RATE, e.ratePosBox);
  e.checkButtons();
  EXPECT_EQ(e.buttons[2].kind, uint32_t(KEY_TEXT));
  EXPECT_EQ(e.buttons[3].kind, uint32_t(KEY_TEXT_INACTIVE)) << "no switch: Apply dimmed";
  e.buttonClicked(BTN_F3, 1);
  EXPECT_EQ(values(0, aileron, 2), (std::vector<int>{100, 100, 10, 20}));
  EXPECT_EQ(values(0, aileron, 1), (std::vector<int>{51, 61, 10, 20}));
  focus(e, FormDrExpoEdit::LINE_EXPO, e.expoPosBox);
  e.buttonClicked(BTN_F3, 1);
  EXPECT_EQ(values(0, aileron, 2), (std::vector<int>{100, 100, 0, 0}));
  EXPECT_EQ(values(1, aileron, 2), (std::vector<int>{100, 100, 0, 0})) << "global";
  // F3 elsewhere and F4 without a switch change nothing.
  const std::vector<int> before = values(0, aileron, 0);
  focus(e, FormDrExpoEdit::LINE_TITLE, e.scopeButton);
  e.buttonClicked(BTN_F3, 1);
  e.buttonClicked(BTN_F4, 1);
  EXPECT_EQ(values(0, aileron, 0), before);
}

// Fixing takes the values the proportional switch yields at that moment, writes them to all three
// positions of both modes and removes the switch, which dims F4 again.
TEST_F(DrExpoTest, FixingAProportionalSwitchStoresTheValuesInForceInAllPositions) {
  m->startEditing();
  FunctionSpec& s = spec(0, aileron);
  s.setRawDrExpo(40, 40, 0, 0, 0);
  s.setRawDrExpo(80, 80, 20, 20, 1);
  s.setRawDrExpo(100, 100, 40, 40, 2);
  s.drSwitch.setProportionalFunc(4, 5);
  s.options |= FunctionSpec::SMOOTH_DR;
  // The expected values are read while the switch is still assigned, as F4 removes it. Rounding
  // with the shared helper keeps the comparison independent of where between the positions the
  // control stands.
  float rn, rp, en, ep;
  s.getRawDr(&rn, &rp);
  s.getRawExpo(&en, &ep);
  const int8_t want[4] = {finetune::roundPercent(rn), finetune::roundPercent(rp),
                          finetune::roundPercent(en), finetune::roundPercent(ep)};
  m->finishEditing(true);
  FormDrExpoEdit e(m, aileron);
  EXPECT_EQ(e.buttons[3].kind, uint32_t(KEY_TEXT));
  e.buttonClicked(BTN_F4, 1);
  for (int mode = 0; mode < 2; ++mode)
    for (int p = 0; p < 3; ++p)
      EXPECT_EQ(values(mode, aileron, p), (std::vector<int>{want[0], want[1], want[2], want[3]}))
          << "mode " << mode << " position " << p;
  EXPECT_FALSE(spec(0, aileron).drSwitch.isAssigned());
  EXPECT_EQ(e.buttons[3].kind, uint32_t(KEY_TEXT_INACTIVE));
}

// An input of 4000 at the positive rate of 50 gives 2000, while -4000 keeps the negative rate of
// 100 and passes unchanged. With symmetric display left on, the step of -50 would have lowered the
// negative rate too.
TEST_F(DrExpoTest, ARateSetInTheEditorScalesTheFunctionsOutput) {
  FormDrExpoEdit e(m, aileron);
  SymmetricDisp_Toggle();
  e.checkButtons();
  focus(e, FormDrExpoEdit::LINE_RATE, e.ratePosBox);
  e.ratePosBox->setValue(50, false);
  m->startEditing();
  m->stateWord = 4;
  m->previousFlightMode = m->currentFlightMode;
  ModelFunction* f = m->getFunction(aileron);
  const int16_t positive = m->transformFunction(f, aileron, 4000, 20);
  const int16_t negative = m->transformFunction(f, aileron, -4000, 20);
  m->finishEditing(false);
  EXPECT_EQ(positive, 2000);
  EXPECT_EQ(negative, -4000);
}

// Points are panel pixels with y growing downwards. The 21 points span x 0 to 100, and the centre
// lies at y 70. A rate of 100 is 50 pixels, so full negative is 70 + 50 = 120, and a rate of 80 is
// 40 pixels, so full positive is 70 - 40 = 30.
TEST_F(DrExpoTest, PanelPointsFollowTheRateAndExponentialFormula) {
  m->startEditing();
  spec(0, aileron).setRawDrExpo(100, 80, 0, 50, 0);
  m->finishEditing(true);
  FormDrExpoEdit e(m, aileron);
  int16_t points[21][2];
  m->startEditing();
  e.curvePoints(points);
  m->finishEditing(false);
  EXPECT_EQ(points[0][0], 0);
  EXPECT_EQ(points[20][0], 100);
  EXPECT_EQ(points[10][1], 70) << "centre";
  EXPECT_EQ(points[0][1], 120) << "full negative at 100 %";
  EXPECT_EQ(points[20][1], 30) << "full positive at 80 %";
  // An exponential bends the positive half below its straight line.
  EXPECT_GT(points[15][1], 70 - 20);
  // Drawn: the panel beside the lines holds the axes, the rates, the curve and the marker.
  display->clear();
  const uint32_t background = testhost::screen::pixel(FormDrExpoEdit::kPanelX + 30, FormDrExpoEdit::kPanelY + 30);
  DisplayAdapter root(display);
  e.printForm(&root);
  EXPECT_GT(testhost::screen::countNot(FormDrExpoEdit::kPanelX, FormDrExpoEdit::kPanelY,
                                       FormDrExpoEdit::kPanelW, FormDrExpoEdit::kPanelH, background), 300);
  EXPECT_EQ(testhost::screen::countNotOutside(FormDrExpoEdit::kPanelX, FormDrExpoEdit::kPanelY,
                                              FormDrExpoEdit::kPanelW, FormDrExpoEdit::kPanelH, background), 0)
      << "the panel draws inside its place";
}

// The curve's 21 points as python3 computes them from the rate and exponential rules.
std::vector<std::pair<int, int>> pythonPoints(int rn, int rp, int en, int ep, bool centred) {
  char command[512];
  snprintf(command, sizeof command, "%s %s/rate_points.py %d %d %d %d %d", KORVAN_TEST_PYTHON,
           KORVAN_GEN1_TUNING_TESTS, rn, rp, en, ep, centred ? 1 : 0);
  std::vector<std::pair<int, int>> points;
  FILE* p = popen(command, "r");
  // A failed start returns no points, which the caller's check for 21 of them turns into a test
  // failure.
  if (!p) return points;
  int x, y;
  while (fscanf(p, "%d %d", &x, &y) == 2) points.push_back({x, y});
  // pclose waits for the script and returns its exit status, so a script that fails halfway is
  // reported even though the points read so far are returned.
  EXPECT_EQ(pclose(p), 0) << command;
  return points;
}

TEST_F(DrExpoTest, TheDrawnCurvePassesThroughThePointsPythonComputes) {
  struct Case {
    const char* what;
    int16_t code;
    bool singleDirection;
    int rn, rp, en, ep;
  };
  const Case cases[] = {
      {"two-sided", FUNC_AILERON, false, 110, 80, -40, 60},
      {"single-direction throttle", FUNC_THROTTLE, true, 100, 70, 0, 50},
  };
  for (const Case& c : cases) {
    const int f = index(c.code);
    ASSERT_GE(f, 0) << c.what;
    m->startEditing();
    if (c.singleDirection) m->optionWord |= Model::OW_MOTOR_SINGLE_DIRECTION;
    else m->optionWord &= ~Model::OW_MOTOR_SINGLE_DIRECTION;
    spec(0, f).setRawDrExpo(int8_t(c.rn), int8_t(c.rp), int8_t(c.en), int8_t(c.ep), 0);
    m->finishEditing(true);
    FormDrExpoEdit e(m, f);
    const auto expected = pythonPoints(c.rn, c.rp, c.en, c.ep, !c.singleDirection);
    ASSERT_EQ(expected.size(), 21u) << c.what;
    int16_t points[21][2];
    m->startEditing();
    e.curvePoints(points);
    m->finishEditing(false);
    display->clear();
    const uint32_t background = testhost::screen::pixel(0, 0);
    DisplayAdapter root(display);
    e.printForm(&root);
    for (int k = 0; k < 21; ++k) {
      EXPECT_EQ(points[k][0], expected[k].first) << c.what << " point " << k;
      // x has to match exactly; y may be off by one pixel, which leaves room for a different
      // rounding in the two calculations.
      EXPECT_NEAR(points[k][1], expected[k].second, 1) << c.what << " point " << k;
      // The 3-pixel stroke covers the point.
      const int px = FormDrExpoEdit::kPanelX + expected[k].first;
      const int py = FormDrExpoEdit::kPanelY + expected[k].second;
      // Rates above 100 reach further from the centre: 110 is 55 pixels, or y 125. A point outside
      // the panel's height cannot be looked for on the screen, so it is left out.
      if (py < FormDrExpoEdit::kPanelY || py >= FormDrExpoEdit::kPanelY + FormDrExpoEdit::kPanelH) continue;
      EXPECT_GT(testhost::screen::countNot(px - 1, py - 1, 3, 3, background), 0) << c.what << " point " << k;
    }
  }
}

// One rate and one exponential are edited with symmetric display off, so the untouched sides must
// come back as 100 and 0. Pressing the scope button makes the function separate, which is the
// cleared G_DR flag in the loaded model.
TEST_F(DrExpoTest, EditsAreSavedAndLoadBack) {
  FormDrExpoEdit e(m, aileron);
  SymmetricDisp_Toggle();
  e.checkButtons();
  focus(e, FormDrExpoEdit::LINE_RATE, e.rateNegBox);
  e.rateNegBox->setValue(70, false);
  focus(e, FormDrExpoEdit::LINE_EXPO, e.expoPosBox);
  e.expoPosBox->setValue(-30, false);
  focus(e, FormDrExpoEdit::LINE_TITLE, e.scopeButton);
  e.scopeButton->buttonClicked(BTN_ENTER, 1);
  ASSERT_EQ(saveAll(), 0);
  Model loaded(Model::kServoCount);
  ASSERT_EQ(loaded.load(config.modelFile, false), 0);
  FunctionSpec* s = loaded.flightModes[0].getSpec(aileron);
  ASSERT_NE(s, nullptr);
  int8_t v[4];
  s->getRawDrExpo(&v[0], &v[1], &v[2], &v[3], 0);
  EXPECT_EQ(v[0], 70);
  EXPECT_EQ(v[1], 100);
  EXPECT_EQ(v[2], 0);
  EXPECT_EQ(v[3], -30);
  EXPECT_FALSE(loaded.getFunction(aileron)->flags & ModelFunction::G_DR);
}

// Initialising the model removes its functions, so the index kept by the fixture no longer applies
// here. F4 and ENTER must report the key as not handled, since there is no row whose editor they
// could open.
TEST_F(DrExpoTest, ListWithoutFunctionsHasNothingToEdit) {
  m->startEditing();
  m->init(true);
  m->finishEditing(true);
  FormDrExpo list;
  EXPECT_EQ(list.content->count(), 0);
  EXPECT_EQ(list.buttons[3].kind, uint32_t(KEY_TEXT_INACTIVE));
  EXPECT_FALSE(list.buttonClicked(BTN_F4, 1));
  EXPECT_FALSE(list.buttonClicked(BTN_ENTER, 1));
}

TEST_F(DrExpoTest, TheMenuRowOpensTheList) {
  Form* f = createMenuForm(MC_DR_EXPO, nullptr);
  ASSERT_NE(f, nullptr);
  EXPECT_NE(dynamic_cast<FormDrExpo*>(f), nullptr);
  delete f;
}

}  // namespace
