// Function curves: the overview's delays, linked flight-mode delays and scope, and the
// curve editor.
#include "menus/menutable.h"
#include "tuning/formfunccurve.h"
#include "tuning_fixture.h"
#include "ui/curvebox.h"
#include "ui/images.h"
#include "ui/intbox.h"
#include "ui/selectbox.h"

namespace {

// Checks that edits made in the function overview and the curve editor land in the FunctionSpec of
// the right flight modes. A test builds a model, clears a function's G_CURVE flag where its curve
// is to be separate per mode, works the form's controls and reads the specs back through the two
// helpers. Both helpers go by flight mode and by position in the function list, not by function
// code, so the model must hold both before they are called.
class FuncCurveTest : public TuningTest {
protected:
  FunctionSpec& spec(int mode, int function) { return m->flightModes[mode].specs.data[function]; }
  bool fmDelay(int mode, int function) { return spec(mode, function).options & FunctionSpec::FM_DELAY; }
};

TEST_F(FuncCurveTest, FlightModeDelayButtonsMoveTheFunctionsThatShareServos) {
  struct Case {
    const char* what;
    int32_t type;
    int32_t tail;
    int32_t swash;
    std::vector<int16_t> codes;
    int pressed;                 // list position
    std::vector<bool> changed;  // per list position
  };
  const Case cases[] = {
      {"V-tail: rudder takes the elevator along", MODEL_AERO, 1, 0, {1, 2, 3}, 2, {false, true, true}},
      {"delta: aileron and elevator", MODEL_AERO, 4, 0, {1, 2, 3}, 0, {true, true, false}},
      {"normal tail: alone", MODEL_AERO, 0, 0, {1, 2, 3}, 1, {false, true, false}},
      {"mixed swash: roll, elevator, pitch", MODEL_HELI, 0, 0, {8, 9, 10, 11}, 1, {true, true, true, false}},
      {"mechanical swash: alone", MODEL_HELI, 0, 2, {8, 9, 10, 11}, 1, {false, true, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The same model serves all the cases, so the functions and the second mode of the previous
    // case have to go before the next one is set up.
    m->clearFunctions();
    m->flightModeCount = 1;
    m->modelType = c.type;
    m->tailType = c.tail;
    m->swashType = c.swash;
    for (int16_t code : c.codes) ASSERT_EQ(m->addFunction(ModelFunction(code)), 0);
    // A second mode is needed to show that the press stays in mode 0.
    while (m->flightModeCount < 2) {
      FlightMode mode;
      ASSERT_EQ(m->addFlightMode(mode), 0);
    }
    // With G_CURVE cleared the curve settings belong to each mode on its own, which is what the
    // check on mode 1 below relies on.
    for (int i = 0; i < m->functions.count; ++i) m->functions.data[i].flags &= uint8_t(~ModelFunction::G_CURVE);
    std::vector<bool> before;
    for (int i = 0; i < m->functions.count; ++i) before.push_back(fmDelay(0, i));
    FormFuncCurveDisplay form;
    form.list->setFocus(true, c.pressed);
    press(form.rows[c.pressed].fmDelay);
    for (int i = 0; i < m->functions.count; ++i) {
      // The bit is compared with its state before the press, not with a fixed value. In the V-tail
      // case the press on position 2 must flip positions 1 and 2 and leave 0 alone.
      EXPECT_EQ(fmDelay(0, i) != before[i], c.changed[i]) << i;
      EXPECT_EQ(fmDelay(1, i), before[i]) << "separate: the other mode keeps its own";
    }
  }
}

TEST_F(FuncCurveTest, DelaysAndGoingGlobalWhichKeepsATypeTwelveCurve) {
  build({FUNC_AILERON, FUNC_GYRO}, 3);
  for (int i = 0; i < 2; ++i) m->functions.data[i].flags &= uint8_t(~ModelFunction::G_CURVE);
  activate(1);
  // Only mode 1 gets type 9 and the 33, so finding them in mode 2 later proves that the active
  // mode was the source of the copy.
  spec(1, 0).curveType = 9;
  spec(1, 0).curveY[2] = 33;
  spec(0, 1).curveY[0] = -50;  // gyro: type 12 in every mode
  spec(1, 1).curveY[0] = -20;
  FormFuncCurveDisplay form;
  EXPECT_FALSE(form.rows[1].picture->isVisible()) << "type 12 has no picture";
  form.list->setFocus(true, 0);
  form.rows[0].delayPos->setValue(300, false);
  EXPECT_EQ(spec(1, 0).delayPos, 250) << "held at 25.0 s";
  EXPECT_EQ(spec(0, 0).delayPos, 0);
  // The answer is queued before the press because the question comes up during it. Row 0 is copied
  // to the other modes; row 1 holds a type-12 curve and must not be.
  for (int row : {0, 1}) {
    form.list->setFocus(true, row);
    answerWith({0, BUTTON_F5});
    activate(1);
    press(form.rows[row].scope);
  }
  EXPECT_EQ(spec(2, 0).curveType, 9);
  EXPECT_EQ(spec(2, 0).curveY[2], 33);
  EXPECT_EQ(spec(2, 0).delayPos, 250);
  EXPECT_EQ(spec(0, 1).curveY[0], -50) << "a type-12 curve stays each mode's own";
}

TEST_F(FuncCurveTest, TypeChoiceWritesFreshPointsAndComingBackRestoresTheOldOnes) {
  build({FUNC_AILERON, FUNC_THROTTLE}, 2);
  // Five values are given for nine entries; the language fills the last four with 0.
  const int8_t xs[9] = {-100, -50, 0, 50, 100}, ys[9] = {-80, -40, 5, 40, 90};
  for (int i = 0; i < 2; ++i) {
    spec(i, 0).curveType = 9;
    for (int k = 0; k < 9; ++k) {
      spec(i, 0).curveX[k] = xs[k];
      spec(i, 0).curveY[k] = ys[k];
    }
  }
  FormFunctionCurve form(m, 0);
  // The box position is not the stored type: position 3 stands for type 9 and position 6 for type
  // 2.
  EXPECT_EQ(form.typeBox->selected, 3);
  form.typeBox->setIndex(6);  // x>0
  FormFunctionCurve::typeChangedCallback(&form, form.typeBox);
  // G_CURVE was not cleared in this test, so the choice has to reach both modes.
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(spec(i, 0).curveType, 2);
    EXPECT_EQ(spec(i, 0).curveY[0], 0);
    EXPECT_EQ(spec(i, 0).curveY[2], 100);
  }
  form.typeBox->setIndex(3);
  FormFunctionCurve::typeChangedCallback(&form, form.typeBox);
  EXPECT_EQ(spec(1, 0).curveType, 9);
  // This point was 100 a moment ago, so the 5 can only come from a copy the form kept.
  EXPECT_EQ(spec(1, 0).curveY[2], 5) << "the former points";
  FormFunctionCurve throttle(m, 1);
  EXPECT_TRUE(throttle.curve->options & Curvebox::THROTTLE);
  auto back = roundTrip();
  EXPECT_EQ(back->flightModes[1].specs.data[0].curveY[4], 90);
}

TEST_F(FuncCurveTest, ATypeTwelveCurveCannotBeEdited) {
  build({FUNC_GOVERNOR}, 1);
  FormFunctionCurve form(m, 0);
  EXPECT_EQ(form.typeBox->selected, -1);
  EXPECT_FALSE(form.curve->isFocusable());
  const int8_t before = spec(0, 0).curveY[2];
  // The handler is called although the box takes no focus, so the handler itself has to leave type
  // 12 alone.
  FormFunctionCurve::changedCallback(&form, form.curve);
  EXPECT_EQ(spec(0, 0).curveType, 12);
  EXPECT_EQ(spec(0, 0).curveY[2], before);
}

TEST_F(FuncCurveTest, RegisteredForItsMenuCode) {
  Form* f = createMenuForm(MENU_FUNCTION_CURVES);
  ASSERT_NE(dynamic_cast<FormFuncCurveDisplay*>(f), nullptr);
  delete f;
}

}  // namespace
