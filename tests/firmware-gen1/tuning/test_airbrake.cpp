// The airbrake (butterfly) forms over the real model: which model they open for, the servo
// columns and the symmetric shift with its limits, the elevator curve (locked type, smoothing),
// the in-flight tuning and "Apply", the scope, the brake's effect through the model runtime,
// and the file the edits are saved into, read back by corvina-sim's model.
#include <string>

#include "menus/airbrakeset.h"
#include "menus/finetune.h"
#include "tuning/finetune_fixture.h"
#include "tuning/formairbrake.h"
#include "model/control.h"
#include "tuning_fixture.h"
#include "ui/curvebox.h"
#include "ui/forms_fixture.h"
#include "ui/images.h"
#include "ui/images_sources.h"
#include "ui/inputbox.h"
#include "ui/intbox.h"
#include "ui/selectbox.h"

namespace {

using finetune_peer::proportional;

// Tests write the model's mode fields directly between startEditing and finishEditing, then build
// the forms on the result and read the fields back. What a form stores is therefore checked in the
// model itself, not only in its boxes.
class AirbrakeTest : public TuningFormsTest {
protected:
  void SetUp() override {
    Gen1FormsTest::SetUp();
    setUpModel("Glider", [](Model* model) {
      model->wingType = 5;  // two ailerons, four flaps
      model->tailType = 1;  // two elevator servos (V-tail)
    });
    // The symmetric setting is kept outside the forms, so a test that turns it off with F1 would
    // carry that into the next one. It is reset here and again in TearDown.
    SymmetricDisp_Reset();
    m->startEditing();
    // Start per mode: the tests that edit mode 0 and expect mode 1 unchanged depend on this bit
    // being clear.
    m->globalBits &= uint8_t(~Model::GB_G_ABRAKE);
    m->finishEditing(true);
  }
  void TearDown() override {
    SymmetricDisp_Reset();
    TuningFormsTest::TearDown();
  }
  FlightMode& mode(int i) { return m->flightModes[i]; }
  // Builds a form for the model as it is; true when it stays open (no close request).
  template <typename F>
  bool staysOpen() {
    { F form(m); }
    // A form that refuses the model leaves a close request with the manager, which outlives the
    // form. The request is cleared after reading, or the next call would take it for its own.
    FormManager* fm = FormManager::instance(nullptr);
    const bool closing = fm->closeRequest != 0;
    fm->closeRequest = 0;
    return !closing;
  }
  // The tuning control on control 0 at `value`, with the four amounts, in mode 0.
  void tune(int value, std::initializer_list<int> amounts) {
    m->startEditing();
    mode(0).brakeAdjustSwitch = proportional(0);
    // A list shorter than four leaves the remaining amounts as they were. The order matters: the
    // first amount tunes the ailerons, the third the elevator.
    int k = 0;
    for (int a : amounts) mode(0).brakeAdjust[k++] = int8_t(a);
    config.controls.item(0).value = int16_t(value);
    m->finishEditing(true);
  }
};

// FormAirbrake has no model argument: the menu builds it on the current model.
template <>
bool AirbrakeTest::staysOpen<FormAirbrake>() {
  { FormAirbrake form; }
  // This specialization has to stand before the first test that uses it, because the general
  // template would pass m to the constructor.
  FormManager* fm = FormManager::instance(nullptr);
  const bool closing = fm->closeRequest != 0;
  fm->closeRequest = 0;
  return !closing;
}

TEST_F(AirbrakeTest, EveryFormOpensOnlyForAnAeroplaneWithFlaps) {
  const struct {
    // The helicopter case keeps wing type 5, which opens for an aeroplane, so only the model type
    // can cause that refusal.
    int modelType, wingType;
    bool opens;
  } cases[] = {{MODEL_AERO, 0, false}, {MODEL_AERO, 1, true}, {MODEL_AERO, 5, true}, {MODEL_HELI, 5, false}};
  for (const auto& c : cases) {
    m->startEditing();
    m->modelType = uint8_t(c.modelType);
    m->wingType = uint8_t(c.wingType);
    // Marker values: a form that wrote defaults while opening or refusing would overwrite 33 or
    // 12.
    mode(0).brakeMix[0] = 33;
    mode(0).brakeOffset = 12;
    m->finishEditing(true);
    EXPECT_EQ(staysOpen<FormAirbrake>(), c.opens) << c.modelType << "/" << c.wingType;
    EXPECT_EQ(staysOpen<FormAirbrAileron>(), c.opens) << c.modelType << "/" << c.wingType;
    EXPECT_EQ(staysOpen<FormAirbrElevator>(), c.opens) << c.modelType << "/" << c.wingType;
    EXPECT_EQ(staysOpen<FormAirbrTuning>(), c.opens) << c.modelType << "/" << c.wingType;
    EXPECT_EQ(mode(0).brakeMix[0], 33) << "nothing written";
    EXPECT_EQ(mode(0).brakeOffset, 12);
  }
}

TEST_F(AirbrakeTest, FourColumnsForTwoAileronsAndFourFlapsAndTheSymmetricShift) {
  FormAirbrAileron form(m);
  EXPECT_EQ(form.columns, 4);
  for (int c = 0; c < 4; ++c) {
    EXPECT_EQ(form.boxes[airbrake::AILERONS][c] != nullptr, c < 2) << c;
    EXPECT_EQ(form.boxes[airbrake::DIFFERENTIAL][c] != nullptr, c < 2) << c;
    EXPECT_NE(form.boxes[airbrake::FLAPS][c], nullptr) << c;
  }
  ASSERT_TRUE(SymmetricDisp_Get());
  form.boxes[airbrake::AILERONS][0]->setValue(30, false);
  // The change from 0 to 30 is added to all four stored aileron entries, including the two that
  // have no box on this wing.
  for (int k = 0; k < 4; ++k) EXPECT_EQ(mode(0).brakeMix[k], 30) << "aileron entry " << k;
  EXPECT_EQ(form.boxes[airbrake::AILERONS][1]->value, 30);
  EXPECT_EQ(mode(1).brakeMix[0], 0) << "per mode: the shown one only";
  // Limits: travels within 200, the differential within 100.
  m->startEditing();
  // brakeMix holds the ailerons from entry 0, the flaps from 4 and the elevator from 8, so entry 5
  // is the second flap column.
  mode(0).brakeMix[5] = 190;
  mode(0).brakeDiff[1] = 95;
  m->finishEditing(true);
  // The model was changed behind the open form, so the boxes must be reloaded before the next
  // shift is worked out from them.
  form.setValues();
  form.boxes[airbrake::FLAPS][0]->setValue(-20, false);
  EXPECT_EQ(mode(0).brakeMix[4], -20);
  EXPECT_EQ(mode(0).brakeMix[5], 170);
  // The shift is the box's change, not its new value: 0 to -20 took the neighbour from 190 to 170,
  // and -20 to 20 adds 40, giving 210, which is cut to 200. The differential goes the same way, 95
  // + 10 = 105 cut to 100.
  form.boxes[airbrake::FLAPS][0]->setValue(20, false);
  EXPECT_EQ(mode(0).brakeMix[5], 200) << "held at 200, not 210";
  form.boxes[airbrake::DIFFERENTIAL][0]->setValue(10, false);
  EXPECT_EQ(mode(0).brakeDiff[0], 10);
  EXPECT_EQ(mode(0).brakeDiff[1], 100) << "held at 100";
  // Off: every box is copied, a column without a box gets 0.
  form.buttonClicked(BTN_F1, 1);
  EXPECT_EQ(form.buttons[0].kind, uint32_t(KEY_TEXT));
  form.boxes[airbrake::AILERONS][1]->setValue(-45, false);
  // Entries 2 and 3 still held 30 from the symmetric shift, so the zeros show that they were
  // really rewritten.
  const int expected[4] = {30, -45, 0, 0};
  for (int k = 0; k < 4; ++k) EXPECT_EQ(mode(0).brakeMix[k], expected[k]) << k;
  EXPECT_EQ(mode(0).brakeMix[5], 200) << "the flaps untouched";
}

TEST_F(AirbrakeTest, TheTuningShowsInTheLabelAndApplyStoresItAndMarksTheModel) {
  m->startEditing();
  mode(0).brakeMix[0] = 50;
  mode(0).brakeMix[8] = -10;
  mode(1).brakeMix[0] = 50;
  m->finishEditing(true);
  int shown = 0;
  EXPECT_FALSE(airbrake::preview(50, 4000, 0, airbrake::kTravel, &shown)) << "no amount: nothing shown";
  // With the control at 4000 the whole amount counts: aileron 50 + 20 = 70, elevator -10 + 25 =
  // 15. Only mode 0 gets amounts, so mode 1 shows whether Apply stays within its mode.
  tune(4000, {20, 0, 25, 0});
  EXPECT_TRUE(airbrake::preview(50, airbrake::tuningValue(m), 20, airbrake::kTravel, &shown));
  EXPECT_EQ(shown, 70);
  FormAirbrElevator elevator(m);
  EXPECT_STREQ(elevator.previews[0]->label.data, "(  15)");
  EXPECT_EQ(elevator.buttons[2].kind, uint32_t(KEY_TEXT)) << "Apply offered";
  FormAirbrAileron form(m);
  EXPECT_EQ(form.buttons[2].kind, uint32_t(KEY_TEXT));
  m->changed = false;
  form.buttonClicked(BTN_F3, 1);
  EXPECT_EQ(mode(0).brakeMix[0], 70);
  EXPECT_EQ(mode(0).brakeMix[8], 15);
  // The amounts return to 0 once they are part of the travels. Otherwise the control, still at
  // 4000, would add them a second time.
  for (int k = 0; k < 4; ++k) EXPECT_EQ(mode(0).brakeAdjust[k], 0) << k;
  EXPECT_EQ(mode(1).brakeMix[0], 50) << "per mode: the other keeps its travel";
  EXPECT_TRUE(m->changed) << "Apply marks the model changed";
  EXPECT_EQ(form.boxes[airbrake::AILERONS][0]->value, 70);
  EXPECT_EQ(form.buttons[2].kind, uint32_t(KEY_TEXT_INACTIVE));
  // This form was built before Apply ran in the other one, and its timer callback brings the label
  // up to date.
  elevator.timerCallback();
  EXPECT_STREQ(elevator.previews[0]->label.data, "(    )");
  // Nothing to apply: F3 changes nothing and marks nothing.
  m->changed = false;
  form.buttonClicked(BTN_F3, 1);
  EXPECT_EQ(mode(0).brakeMix[0], 70);
  EXPECT_FALSE(m->changed);
}

TEST_F(AirbrakeTest, TheElevatorCurveLockedOrEditedAndItsSmoothing) {
  m->startEditing();
  mode(0).brakeElevCurveType = airbrake::kLockedCurve;
  mode(0).brakeElevCurveY[0] = 17;
  m->finishEditing(true);
  {
    FormAirbrElevator form(m);
    EXPECT_EQ(form.typeBox->index, -1) << "a locked curve shows no type";
    EXPECT_FALSE(form.curve->isFocusable());
    EXPECT_FALSE(form.typeBox->isFocusable());
    CurveType type = 0;
    int8_t xs[9] = {}, ys[9] = {};
    m->startEditing();
    EXPECT_FALSE(airbrake::writeCurve(m, 0, 8, xs, ys));
    m->finishEditing(false);
    // Even when the curve box reports a change through the callback, a locked curve must keep its
    // stored type and its first point, 17.
    form.curve->getValues(&type, xs, ys);
    FormCurveEditor::changedCallback(&form, form.curve);
    EXPECT_EQ(mode(0).brakeElevCurveType, airbrake::kLockedCurve);
    EXPECT_EQ(mode(0).brakeElevCurveY[0], 17) << "kept as stored";
  }
  // The position in the type box is not the stored type number: type 8 is at position 2, and types
  // 11 and 2 share position 5.
  const struct {
    CurveType type;
    int position;
  } cases[] = {{0, 0}, {1, 1}, {8, 2}, {11, 5}, {2, 5}};
  for (const auto& c : cases) {
    m->startEditing();
    mode(0).brakeElevCurveType = c.type;
    m->finishEditing(true);
    FormAirbrElevator form(m);
    EXPECT_EQ(form.typeBox->index, c.position) << int(c.type);
    EXPECT_TRUE(form.curve->isFocusable());
  }
  FormAirbrElevator form(m);
  form.typeBox->setIndex(2);  // 3-point
  form.typeBox->fireCallback();
  EXPECT_EQ(mode(0).brakeElevCurveType, indexToCurve(2));
  EXPECT_EQ(mode(1).brakeElevCurveType, 0) << "per mode";
  EXPECT_EQ(mode(0).brakeSmoothing, 0);
  form.smoothButton->buttonClicked(BTN_ENTER, 1);
  EXPECT_EQ(mode(0).brakeSmoothing, 1);
  EXPECT_EQ(form.smoothButton->image, &Images::ConfirmSmall);
  // The elevator boxes shift together in symmetric mode.
  form.boxes[1]->setValue(-40, false);
  EXPECT_EQ(mode(0).brakeMix[8], -40);
  EXPECT_EQ(mode(0).brakeMix[9], -40);
}

TEST_F(AirbrakeTest, TheControlRowAndTheScope) {
  FormAirbrake form;
  EXPECT_EQ(form.scopeButton->image, &Images::Single);
  form.controlBox->switchItem = proportional(1);
  form.offsetBox->setValue(25, false);
  form.delayNegBox->setValue(15, false);
  form.delayPosBox->setValue(250, false);
  EXPECT_EQ(mode(0).brakeOffset, 25);
  EXPECT_EQ(mode(0).brakeDelayNeg, 15);
  EXPECT_EQ(mode(0).brakeDelayPos, 250);
  EXPECT_TRUE(mode(0).brakeSwitch.isAssigned());
  EXPECT_EQ(mode(1).brakeOffset, 0) << "per mode";
  m->startEditing();
  // The two modes get different travels, so the check after the switch to global also shows the
  // direction: mode 0 overwrites mode 1.
  mode(0).brakeMix[10] = 60;
  mode(0).brakeElevCurveType = 9;
  mode(1).brakeMix[10] = 5;
  m->finishEditing(true);
  // The refusal comes first, while the scope is still per mode, and must leave it so; the second
  // pass then accepts. The answer is prepared before the press because the question is asked
  // during it.
  for (bool yes : {false, true}) {
    answer(yes, 360, 207);
    press(form.scopeButton);
    testhost::setSleepHook(nullptr);
    EXPECT_EQ(airbrake::global(m), yes);
  }
  EXPECT_EQ(form.scopeButton->image, &Images::Global);
  EXPECT_EQ(mode(1).brakeOffset, 25) << "the whole group copied";
  EXPECT_EQ(mode(1).brakeMix[10], 60);
  EXPECT_EQ(mode(1).brakeElevCurveType, 9);
  form.offsetBox->setValue(40, false);
  EXPECT_EQ(mode(1).brakeOffset, 40) << "global: every mode";
  // A question would wait in the sleep hook, so the hook being called at all is the failure. Going
  // back per mode discards nothing: mode 1 keeps its 40.
  testhost::setSleepHook([](unsigned) { ADD_FAILURE() << "no question going per mode"; });
  press(form.scopeButton);
  testhost::setSleepHook(nullptr);
  EXPECT_FALSE(airbrake::global(m));
  EXPECT_EQ(mode(1).brakeOffset, 40);
}

TEST_F(AirbrakeTest, TheThreeLinksDrawTheirMark) {
  FormAirbrake form;
  expectMarkedLinks(form.content, 3);
}

TEST_F(AirbrakeTest, TheBrakeMovesTheServosThroughTheRuntimeAndTheOffsetHoldsIt) {
  // The offset is the percentage of 4000 where the brake begins, and the travel left above it is
  // stretched to the full range. With 50 the start is 2000, so control 3000 gives (3000 - 2000) *
  // 4000 / 2000 = 2000. At 100 no travel is left and the brake stays 0.
  const struct {
    int offset, control, brake;
  } cases[] = {{0, 4000, 4000}, {0, 2000, 2000}, {0, -4000, 0}, {50, 4000, 4000}, {50, 3000, 2000},
               {100, 4000, 0}, {100, -4000, 0}};
  for (const auto& c : cases) {
    m->startEditing();
    // The delayed value carries over between updates, so each case starts it from 0.
    m->delayedValues[0] = 0;
    mode(0).brakeSwitch = proportional(0);
    mode(0).brakeOffset = uint8_t(c.offset);
    mode(0).brakeMix[0] = 50;
    mode(0).brakeMix[4] = -100;
    config.controls.item(0).value = int16_t(c.control);
    m->updateAirbrake(&mode(0), 20);
    EXPECT_EQ(m->delayedValues[0], c.brake) << c.offset << "/" << c.control;
    EXPECT_EQ(m->getAirbrakeValue(mode(0), 0), c.brake * 50 / 100) << c.offset << "/" << c.control;
    EXPECT_EQ(m->getAirbrakeValue(mode(0), 4), -c.brake) << c.offset << "/" << c.control;
    m->finishEditing(false);
  }
}

TEST_F(AirbrakeTest, SavedAndReadBackByCorvinaSim) {
  {
    FormAirbrake form;
    form.controlBox->switchItem = proportional(2);
    form.offsetBox->setValue(10, false);
    form.delayNegBox->setValue(5, false);
  }
  {
    FormAirbrAileron form(m);
    // Symmetric mode has to go off before the edits, or -60 and 120 would shift the neighbouring
    // columns that the saved file is expected to hold as 0.
    form.buttonClicked(BTN_F1, 1);  // symmetric off
    form.boxes[airbrake::AILERONS][0]->setValue(-60, false);
    form.boxes[airbrake::FLAPS][3]->setValue(120, false);
    form.boxes[airbrake::DIFFERENTIAL][1]->setValue(-30, false);
  }
  {
    FormAirbrTuning form(m);
    form.amountBoxes[3]->setValue(-15, false);
    form.amountBoxes[1]->setValue(40, false);
  }
  ASSERT_EQ(saveAll(), 0);
  // Loading into a second model makes the checks read the file and not the edited model in memory.
  Model loaded(Model::kServoCount);
  ASSERT_EQ(loaded.load(config.modelFile, false), 0);
  const FlightMode& l = loaded.flightModes[0];
  EXPECT_EQ(l.brakeMix[0], -60);
  EXPECT_EQ(l.brakeMix[7], 120);
  EXPECT_EQ(l.brakeDiff[1], -30);
  EXPECT_EQ(l.brakeAdjust[1], 40);
  EXPECT_EQ(l.brakeAdjust[3], -15);
  EXPECT_EQ(l.brakeOffset, 10);
  EXPECT_EQ(l.brakeDelayNeg, 5);
  EXPECT_TRUE(l.brakeSwitch.isAssigned());
  const std::string out = finetune_peer::readWithCorvinaSim(card(), config.modelFile);
  EXPECT_NE(out.find("brake 0 mix -60 0 0 0 0 0 0 120 0 0 0 0 diff 0 -30 0 0 adjust 0 40 0 -15 offset 10 delay 5 0"),
            std::string::npos)
      << out;
  // All zeros in mode 1 show that the edits were saved for mode 0 alone, in line with the scope
  // bit checked below.
  EXPECT_NE(out.find("brake 1 mix 0 0 0 0 0 0 0 0 0 0 0 0 diff 0 0 0 0 adjust 0 0 0 0 offset 0"), std::string::npos)
      << out;
  EXPECT_NE(out.find("gabrake 0\n"), std::string::npos) << out;
}

TEST_F(AirbrakeTest, TheMenuRowOpensTheForm) {
  Form* f = createMenuForm(MC_BUTTERFLY, nullptr);
  ASSERT_NE(f, nullptr);
  EXPECT_NE(dynamic_cast<FormAirbrake*>(f), nullptr);
  // The test owns the form it created, and any close request is cleared so that it cannot reach a
  // later test.
  delete f;
  FormManager::instance(nullptr)->closeRequest = 0;
}

}  // namespace
