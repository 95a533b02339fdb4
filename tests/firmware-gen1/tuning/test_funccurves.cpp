// Function curves over the real model: the overview's delays, flight-mode delay and scope, the
// curve editor's types, points, smoothing and fixed curves, a curve's effect on the function's
// output, and the file the edits are saved into.
#include "tuning/finetuning.h"
#include "tuning/formfunccurve.h"
#include "menus/funccurve.h"
#include "menus/functiondefaults.h"
#include "menus/menucodes.h"
#include "model/model.h"
#include "model/modelhooks.h"
#include "system-screens/formyesno.h"
#include "system-screens/systemhooks.h"
#include "ui/curvebox.h"
#include "tuning_fixture.h"
#include "ui/forms_fixture.h"
#include "ui/images.h"
#include "ui/images_sources.h"
#include "ui/intbox.h"
#include "ui/selectbox.h"
#include "ui/textcomponents.h"

namespace {

// The tests change settings through the real forms and then read the result from the model's
// specs, or change the model and read what the forms show. An edit's reach depends on the
// function's scope: elevator and rudder stay global as created unless a test clears the flag,
// while aileron is often made per-mode for contrast.
class FuncCurveTest : public TuningFormsTest {
protected:
  // This calls the SetUp of Gen1FormsTest directly, so one declared by TuningFormsTest would not
  // run; the model the tests need is built here instead.
  void SetUp() override {
    Gen1FormsTest::SetUp();
    setUpModel("Curves", [](Model* model) {
      model->tailType = 1;  // V-tail
      model->motorCount = 1;
    });
    // The indices can only be looked up once the model exists. They serve both as arguments to
    // getSpec and as line numbers in the overview's lists.
    elevator = index(FUNC_ELEVATOR);
    rudder = index(FUNC_RUDDER);
    aileron = index(FUNC_AILERON);
    // A failed ASSERT in SetUp keeps the test body from running, so a missing function cannot lead
    // to a negative index into the lists.
    ASSERT_GE(elevator, 0);
    ASSERT_GE(rudder, 0);
  }
  // The reference points into the live model, so tests also write through it. The pointer is
  // dereferenced at once, so mode and function must exist.
  FunctionSpec& spec(int mode, int function) { return *m->flightModes[mode].getSpec(function); }
  // Only the flag changes here; no values are copied between the modes. That lets a test give a
  // function different settings per mode first. Callers put it between startEditing and
  // finishEditing.
  void setGlobal(int function, bool on) {
    ModelFunction* f = m->getFunction(function);
    // The flag arithmetic is done in int, hence the cast back to the 8-bit field. The other flags
    // keep their state.
    f->flags = uint8_t(on ? f->flags | ModelFunction::G_CURVE : f->flags & ~ModelFunction::G_CURVE);
  }
  int elevator = -1, rudder = -1, aileron = -1;
};

TEST_F(FuncCurveTest, OverviewShowsTheShownModeAndFollowsTheActiveOne) {
  m->startEditing();
  // Aileron must be per-mode here, because its two modes get different delays (12 and 34) and a
  // different flight-mode delay option, which is how the test tells which mode is shown.
  setGlobal(aileron, false);
  spec(0, aileron).delayNeg = 12;
  spec(1, aileron).delayNeg = 34;
  spec(1, aileron).options &= uint8_t(~FunctionSpec::FM_DELAY);
  spec(0, rudder).curveType = funccurve::kFixedCurve;
  m->finishEditing(true);
  FormFuncCurveDisplay list;
  // Checked with ASSERT because the lines below index the lists by function.
  ASSERT_GT(list.delaysNeg.count, rudder);
  EXPECT_EQ(list.delaysNeg.data[aileron]->value, 12);
  EXPECT_EQ(list.scopes.data[aileron]->image, &Images::Single);
  EXPECT_EQ(list.scopes.data[elevator]->image, &Images::Global) << "a new function is global";
  EXPECT_FALSE(list.pictures.data[rudder]->isVisible()) << "a fixed curve shows no picture";
  EXPECT_TRUE(list.pictures.data[aileron]->isVisible());
  EXPECT_EQ(list.fmDelays.data[aileron]->image, &Images::ConfirmSmall);
  EXPECT_EQ(list.buttons[3].kind, uint32_t(KEY_PICTURE));
  // The mode changes behind the open form's back. The timer callback alone has to bring in the
  // other mode's values, so the delay goes from 12 to 34 and the tick becomes a cross.
  m->currentFlightMode = 1;
  list.timerCallback();
  EXPECT_EQ(list.delaysNeg.data[aileron]->value, 34);
  EXPECT_EQ(list.fmDelays.data[aileron]->image, &Images::RejectSmall);
}

TEST_F(FuncCurveTest, DelaysReachEveryModeOnlyWhileGlobal) {
  m->startEditing();
  setGlobal(aileron, false);
  m->finishEditing(true);
  FormFuncCurveDisplay list;
  // The same two edits are made on a per-mode line (aileron) and on a global one (elevator), so
  // only the scope can explain a difference in the result.
  for (int line : {aileron, elevator}) {
    list.content->setFocus(true, line);
    list.delaysPos.data[line]->setValue(250, false);
    list.delaysNeg.data[line]->setValue(7, false);
  }
  EXPECT_EQ(spec(0, aileron).delayPos, 250);
  // Mode 1 still has the delay of 0 it was created with, since the edit went to mode 0 only.
  EXPECT_EQ(spec(1, aileron).delayPos, 0) << "per mode: the shown one";
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(spec(i, elevator).delayPos, 250) << i;
    EXPECT_EQ(spec(i, elevator).delayNeg, 7) << i;
  }
  EXPECT_TRUE(m->changed);
}

TEST_F(FuncCurveTest, FlightModeDelayOfAVTailElevatorMovesTheRudderToo) {
  struct Case {
    const char* what;
    int tailType;
    bool rudderFollows;
  };
  // Both tail types run through the same steps. The normal tail is the control case: there the
  // rudder must keep its own option.
  const Case cases[] = {{"V-tail", 1, true}, {"normal tail", 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m->startEditing();
    m->tailType = uint8_t(c.tailType);
    // Setting the option in both functions and both modes first makes the single press below a
    // switch-off, whatever the previous round left behind.
    for (int i = 0; i < 2; ++i) {
      spec(i, elevator).options |= FunctionSpec::FM_DELAY;
      spec(i, rudder).options |= FunctionSpec::FM_DELAY;
    }
    m->finishEditing(true);
    FormFuncCurveDisplay list;
    list.content->setFocus(true, elevator);
    press(list.fmDelays.data[elevator]);
    for (int i = 0; i < 2; ++i) {
      EXPECT_FALSE(spec(i, elevator).options & FunctionSpec::FM_DELAY) << i;
      // Comparing the masked bit with 0 gives true when the option is off, which is what
      // rudderFollows expects on the V-tail.
      EXPECT_EQ((spec(i, rudder).options & FunctionSpec::FM_DELAY) == 0, c.rudderFollows) << i;
    }
    // The press was on the elevator's line, yet the picture on the rudder's line has to agree with
    // the changed model too.
    EXPECT_EQ(list.fmDelays.data[rudder]->image, c.rudderFollows ? &Images::RejectSmall : &Images::ConfirmSmall);
  }
}

TEST_F(FuncCurveTest, GoingGlobalAsksAndCopiesDelaysSmoothingAndAnEditableCurve) {
  m->startEditing();
  setGlobal(aileron, false);
  setGlobal(elevator, false);
  // Mode 1 is the shown mode and so the source of the copy; the checks below look at mode 0, the
  // target.
  m->currentFlightMode = 1;
  for (int f : {aileron, elevator}) {
    spec(1, f).delayNeg = 40;
    spec(1, f).options |= FunctionSpec::SMOOTH_CURVE;
  }
  spec(1, aileron).curveType = 8;
  spec(1, aileron).curveY[1] = 30;
  // Elevator has a fixed curve in the source and type 9 in the target. Its delay and smoothing
  // must be copied, but its curve must not, so type 9 has to survive.
  spec(1, elevator).curveType = funccurve::kFixedCurve;
  spec(0, elevator).curveType = 9;
  m->finishEditing(true);
  FormFuncCurveDisplay list;
  for (int f : {aileron, elevator}) {
    list.content->setFocus(true, f);
    // Answering no comes first: the function must still be per-mode afterwards, so that the second
    // press asks again and yes can be tested on the same line.
    for (bool yes : {false, true}) {
      answer(yes, 360, 207);
      press(list.scopes.data[f]);
      // The hook is removed after each answer so that it cannot act on a later wait.
      testhost::setSleepHook(nullptr);
      EXPECT_EQ(funccurve::global(m, f), yes);
    }
    EXPECT_EQ(spec(0, f).delayNeg, 40);
    EXPECT_TRUE(spec(0, f).options & FunctionSpec::SMOOTH_CURVE);
  }
  EXPECT_EQ(spec(0, aileron).curveType, 8);
  EXPECT_EQ(spec(0, aileron).curveY[1], 30);
  EXPECT_EQ(spec(0, elevator).curveType, 9) << "a fixed curve is not copied";
  EXPECT_EQ(list.scopes.data[aileron]->image, &Images::Global);
}

TEST_F(FuncCurveTest, EditorTypesStoreTheirPointsAndTheScopeDecidesTheModes) {
  // A position in the type box is not the stored type. For example, position 2 stores type 8 with
  // 3 points, and position 3 stores type 9 with 5.
  struct Case {
    int position;
    CurveType type;
    int points;
  };
  const Case cases[] = {{2, 8, 3}, {6, 2, 3}, {3, 9, 5}, {9, 5, 4}, {1, 1, 1}};
  FormFunctionCurve e(m, elevator);
  for (const Case& c : cases) {
    // Setting the index and then firing the callback stands for a choice by the user; the callback
    // is what leads to the model being written.
    e.typeBox->setIndex(c.position);
    e.typeBox->fireCallback();
    EXPECT_EQ(CurveShape::pointCount(c.type), c.points);
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(spec(i, elevator).curveType, c.type) << "mode " << i;
      // Only the points the type uses are compared. Both modes must match the curve box because
      // elevator is global.
      for (int k = 0; k < c.points; ++k) EXPECT_EQ(spec(i, elevator).curveY[k], e.curve->y[k]);
    }
  }
  press(e.smoothButton);
  EXPECT_TRUE(spec(1, elevator).options & FunctionSpec::SMOOTH_CURVE) << "global: every mode";
  // Per mode: only the shown one.
  m->startEditing();
  setGlobal(aileron, false);
  m->finishEditing(true);
  // This editor is created after the scope was changed, and mode 0 is the shown one. Type and
  // smoothing must therefore reach mode 0 and leave mode 1 at type 0.
  FormFunctionCurve a(m, aileron);
  a.typeBox->setIndex(2);
  a.typeBox->fireCallback();
  press(a.smoothButton);
  EXPECT_EQ(spec(0, aileron).curveType, 8);
  EXPECT_EQ(spec(1, aileron).curveType, 0);
  EXPECT_TRUE(spec(0, aileron).options & FunctionSpec::SMOOTH_CURVE);
  EXPECT_FALSE(spec(1, aileron).options & FunctionSpec::SMOOTH_CURVE);
}

TEST_F(FuncCurveTest, PointEditingStopsAt125AndTheKeysFollowTheSelectedPoint) {
  FormFunctionCurve e(m, elevator);
  e.typeBox->setIndex(2);  // "3-point"
  e.typeBox->fireCallback();
  // The key pictures are brought up to date by the timer callback, so it has to run before each
  // check of them.
  e.timerCallback();
  EXPECT_EQ(e.buttons[0].kind, uint32_t(KEY_PICTURE_INACTIVE));
  EXPECT_EQ(e.buttons[2].kind, uint32_t(KEY_PICTURE_INACTIVE));
  // ENTER enters the curve at its first point.
  e.content->setFocus(true, e.content->count() - 1);
  e.curve->buttonClicked(BTN_ENTER, 1);
  e.timerCallback();
  ASSERT_EQ(e.curve->selected, 0);
  EXPECT_EQ(e.buttons[1].kind, uint32_t(KEY_PICTURE_INACTIVE)) << "the first point's input is fixed";
  EXPECT_EQ(e.buttons[3].kind, uint32_t(KEY_PICTURE));
  // A second ENTER moves the selection from point 0 to point 1, the middle of the three, whose
  // input may be moved.
  e.curve->buttonClicked(BTN_ENTER, 1);
  e.timerCallback();
  ASSERT_EQ(e.curve->selected, 1);
  EXPECT_EQ(e.buttons[0].kind, uint32_t(KEY_PICTURE));
  // The limits are 250 percent apart, so 300 presses are enough to run into either end and show
  // that further presses change nothing.
  for (int i = 0; i < 300; ++i) e.curve->buttonClicked(BTN_UP, 1);
  EXPECT_EQ(spec(0, elevator).curveY[1], 125);
  EXPECT_EQ(spec(1, elevator).curveY[1], 125);
  for (int i = 0; i < 300; ++i) e.curve->buttonClicked(BTN_DOWN, 1);
  EXPECT_EQ(spec(0, elevator).curveY[1], -125);
  // The function's output follows the stored curve: the middle point at -125 % of the input.
  m->startEditing();
  m->stateWord = 4;
  // With both mode fields equal, the calculation sees no change of flight mode.
  m->previousFlightMode = m->currentFlightMode;
  const int16_t out = m->transformFunction(m->getFunction(elevator), elevator, 0, 20);
  m->finishEditing(false);
  // Full travel is 4000, and -125 % of it is -5000.
  EXPECT_EQ(out, -5000);
}

TEST_F(FuncCurveTest, AFixedCurveCannotBeEdited) {
  m->startEditing();
  spec(0, elevator).curveType = funccurve::kFixedCurve;
  // The 55 is a marker: it shows at the end whether the stored points were touched.
  spec(0, elevator).curveY[4] = 55;
  m->finishEditing(true);
  FormFunctionCurve e(m, elevator);
  EXPECT_FALSE(e.curve->isFocusable());
  EXPECT_FALSE(e.typeBox->isFocusable());
  EXPECT_FALSE(e.smoothButton->isFocusable());
  // A fixed curve matches no entry of the type box, so nothing is selected.
  EXPECT_EQ(e.typeBox->selectedIndex(), -1);
  int8_t xs[9] = {}, ys[9] = {};
  m->startEditing();
  // This goes around the form and its locked boxes. The write function must itself refuse to
  // replace a fixed curve; otherwise type 8 and the zeros in ys would take the place of the stored
  // type and the 55.
  funccurve::writeCurve(m, 0, elevator, 8, xs, ys);
  m->finishEditing(true);
  EXPECT_EQ(spec(0, elevator).curveType, funccurve::kFixedCurve);
  EXPECT_EQ(spec(0, elevator).curveY[4], 55);
}

TEST_F(FuncCurveTest, EditsAreSavedAndLoadBack) {
  {
    // The block ends the editor's life before the overview is created, so the two forms do not
    // exist side by side.
    FormFunctionCurve e(m, elevator);
    e.typeBox->setIndex(3);  // "5-point"
    e.typeBox->fireCallback();
    press(e.smoothButton);
  }
  FormFuncCurveDisplay list;
  list.content->setFocus(true, aileron);
  list.delaysNeg.data[aileron]->setValue(15, false);
  list.content->setFocus(true, elevator);
  press(list.fmDelays.data[elevator]);
  ASSERT_EQ(saveAll(), 0);
  // A second model is filled from the file alone, so a value that was edited but not saved cannot
  // pass.
  Model loaded(Model::kServoCount);
  ASSERT_EQ(loaded.load(config.modelFile, false), 0);
  // Aileron and elevator are both global here, so the edits must be found in both modes of the
  // loaded model.
  for (int i = 0; i < 2; ++i) {
    FunctionSpec* e = loaded.flightModes[i].getSpec(elevator);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->curveType, 9);
    for (int k = 0; k < 5; ++k) {
      EXPECT_EQ(e->curveX[k], spec(i, elevator).curveX[k]) << k;
      EXPECT_EQ(e->curveY[k], spec(i, elevator).curveY[k]) << k;
    }
    EXPECT_TRUE(e->options & FunctionSpec::SMOOTH_CURVE);
    EXPECT_EQ(loaded.flightModes[i].getSpec(aileron)->delayNeg, 15);
    EXPECT_EQ(e->options & FunctionSpec::FM_DELAY, spec(i, elevator).options & FunctionSpec::FM_DELAY);
    // On this V-tail the press on the elevator's line changes the rudder as well, so the rudder's
    // option must also survive the file.
    EXPECT_EQ(loaded.flightModes[i].getSpec(rudder)->options & FunctionSpec::FM_DELAY,
              spec(i, rudder).options & FunctionSpec::FM_DELAY);
  }
}

TEST_F(FuncCurveTest, TheMenuRowOpensTheOverview) {
  Form* f = createMenuForm(MC_CURVES, nullptr);
  ASSERT_NE(f, nullptr);
  EXPECT_NE(dynamic_cast<FormFuncCurveDisplay*>(f), nullptr);
  // The form was never handed to a form manager, so the test deletes it itself.
  delete f;
}

}  // namespace
