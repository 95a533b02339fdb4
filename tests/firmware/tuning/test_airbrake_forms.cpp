// Airbrake ("Butterfly") and its detail forms: the values they write, the scope of the whole
// airbrake group, Apply of the adjust control, the elevator curve and the airbrake shares that
// the next tick computes.
#include "menus/airbrakeset.h"
#include "menus/setupstep.h"
#include "tuning/formairbrake.h"
#include "tuning/formairbraileron.h"
#include "tuning/formairbrelevator.h"
#include "tuning/formairbrtuning.h"
#include "tuning/groupflags.h"
#include "previewink.h"
#include "tuning2_fixture.h"
#include "ui/curvebox.h"
#include "ui/images.h"
#include "ui/inputbox.h"
#include "ui/selectbox.h"

namespace {

class AirbrakeFormsTest : public Tuning2Test {
protected:
  void aero(int wing, int modes = 1, int tail = 0) {
    m->modelType = MODEL_AERO;
    m->wingType = wing;
    m->tailType = tail;
    build({}, modes);
  }
  FlightMode& mode(int i) { return m->flightModes[i]; }
  // The live airbrake amount after a tick in a steady flight mode.
  int amountAfterTick() {
    // Equal previous and current modes keep a mode change out of the amount. The delays are 0 in
    // the test that calls this, so one tick reaches the target.
    m->previousFlightMode = m->currentFlightMode;
    m->startEditing();
    m->updateAirbrake(m->getFlightMode(m->currentFlightMode), 20);
    m->finishEditing(false);
    return m->delayedValues[0];
  }
};

TEST_F(AirbrakeFormsTest, OnlyAeroplanesWithFlapsOrTwoAileronsOpenThem) {
  // An aeroplane with wing 1 has two ailerons, which is enough. The helicopter and general rows
  // use wing 2, which would do on an aeroplane, so the refusal there comes from the model type.
  const struct {
    int type, wing;
    bool opens;
  } cases[] = {{MODEL_AERO, 0, false}, {MODEL_AERO, 1, true}, {MODEL_AERO, 5, true},
               {MODEL_HELI, 2, false}, {MODEL_GENERAL, 2, false}};
  for (const auto& c : cases) {
    m->modelType = c.type;
    m->wingType = c.wing;
    for (int which = 0; which < 4; ++which) {
      fm->closeRequested = 0;
      Form* f = which == 0   ? static_cast<Form*>(new FormAirbrake())
                : which == 1 ? static_cast<Form*>(new FormAirbrAileron(m))
                : which == 2 ? static_cast<Form*>(new FormAirbrElevator(m))
                             : static_cast<Form*>(new FormAirbrTuning(m));
      EXPECT_EQ(fm->closeRequested == 0, c.opens) << c.type << "/" << c.wing << " form " << which;
      delete f;
    }
  }
  fm->closeRequested = 0;
  EXPECT_FALSE(m->changed);
}

TEST_F(AirbrakeFormsTest, MainFormWritesTheShownModeOrAll) {
  aero(2, 3);
  scope::airbrakeFlag(m).flip();
  ASSERT_FALSE(scope::airbrakeFlag(m).isSet());
  activate(1);
  FormAirbrake form;
  EXPECT_EQ(form.delayInBox->decimals(), 1);
  type(form.delayOutBox, 25);
  EXPECT_EQ(mode(1).brakeDelayPos, 25);
  EXPECT_EQ(mode(0).brakeDelayPos, 0);
  // Global: offset, delays and control go into every mode together.
  answerWith({0, BUTTON_F5});
  press(form.scopeButton);
  ASSERT_TRUE(scope::airbrakeFlag(m).isSet());
  // Setting the item calls nothing; the control reaches the model with the offset edit that
  // follows, since one edit writes the whole group of boxes.
  form.controlBox->item = proportional(3);
  type(form.offsetBox, 50);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(mode(i).brakeOffset, 50) << i;
    EXPECT_EQ(mode(i).brakeDelayPos, 25) << i;
    EXPECT_EQ(mode(i).brakeSwitch, proportional(3)) << i;
  }
}

TEST_F(AirbrakeFormsTest, GoingGlobalCopiesTheWholeGroup) {
  aero(5, 2);
  scope::airbrakeFlag(m).flip();
  FlightMode& s = mode(0);
  // brakeMix holds ailerons in 0 to 3, flaps in 4 to 7 and elevators from 8. Each array gets a
  // value away from its start, so a copy that stops short is noticed.
  s.brakeMix[1] = -30;
  s.brakeMix[9] = 44;
  s.brakeDiff[2] = 7;
  s.brakeSmoothing = 1;
  s.brakeElevCurveType = 8;
  s.brakeElevCurveY[2] = 60;
  s.brakeAdjust[3] = -9;
  s.brakeAdjustSwitch = proportional(4);
  FormAirbrake form;
  answerWith({0, BUTTON_F5});
  press(form.scopeButton);
  FlightMode& o = mode(1);
  EXPECT_EQ(o.brakeMix[1], -30);
  EXPECT_EQ(o.brakeMix[9], 44);
  EXPECT_EQ(o.brakeDiff[2], 7);
  EXPECT_EQ(o.brakeSmoothing, 1);
  EXPECT_EQ(o.brakeElevCurveType, 8);
  EXPECT_EQ(o.brakeElevCurveY[2], 60);
  EXPECT_EQ(o.brakeAdjust[3], -9);
  EXPECT_EQ(o.brakeAdjustSwitch, proportional(4));
}

TEST_F(AirbrakeFormsTest, OffsetDecidesWhereTheAirbrakeBegins) {
  aero(2);
  FormAirbrake form;
  form.controlBox->item = proportional(3);
  FormAirbrake::confIndexChanged(&form, form.controlBox);
  // The offset is a percentage of full control: 50 puts the start at 2000, and the rest is
  // stretched to the full 4000. Control 3000 is then 1000 of 2000, which gives 2000. Below the
  // start the amount is 0, and offset 100 leaves no range, so even full control gives 0.
  const struct {
    int offset;
    int16_t control;
    int amount;
  } cases[] = {{0, 0, 0},          {0, 2000, 2000},  {0, 4000, 4000},   {50, 2000, 0},
               {50, 3000, 2000},   {50, 4000, 4000}, {100, 4000, 0},    {50, -4000, 0}};
  for (const auto& c : cases) {
    type(form.offsetBox, c.offset);
    setControl(3, c.control);
    EXPECT_EQ(amountAfterTick(), c.amount) << c.offset << " " << c.control;
  }
}

TEST_F(AirbrakeFormsTest, AileronFlapColumnsAndEdits) {
  aero(5);  // 4 flaps, 2 ailerons
  SymmetricDisp_Get() && SymmetricDisp_Toggle();
  mode(0).brakeMix[2] = 33;  // a third aileron travel that the wing does not use
  mode(0).brakeDiff[3] = 5;
  FormAirbrAileron form(m);
  EXPECT_EQ(form.cols, 4);
  EXPECT_NE(form.aileronBoxes[1], nullptr);
  EXPECT_EQ(form.aileronBoxes[2], nullptr);
  EXPECT_NE(form.flapBoxes[3], nullptr);
  // Flap 4 is stored in brakeMix[4 + 3]. The same edit writes 0 to the travel and differential of
  // ailerons the wing lacks, so the 33 and the 5 planted above vanish.
  type(form.flapBoxes[3], -120);
  EXPECT_EQ(mode(0).brakeMix[7], -120);
  EXPECT_EQ(mode(0).brakeMix[2], 0);
  EXPECT_EQ(mode(0).brakeDiff[3], 0);
  // Symmetric: one aileron edit moves every aileron travel, not the flaps.
  SymmetricDisp_Toggle();
  mode(0).brakeMix[0] = 10;
  mode(0).brakeMix[1] = 20;
  // The model was changed behind the form's back, so the boxes are reloaded first. The symmetric
  // step is the difference from the old box value, here 20 - 10 = 10, which takes the second
  // aileron from 20 to 30.
  form.setValues();
  type(form.aileronBoxes[0], 20);
  EXPECT_EQ(mode(0).brakeMix[0], 20);
  EXPECT_EQ(mode(0).brakeMix[1], 30);
  EXPECT_EQ(form.aileronBoxes[1]->value, 30);
  EXPECT_EQ(mode(0).brakeMix[7], -120);
  // The airbrake share of the aileron servo follows at full airbrake.
  m->delayedValues[0] = 4000;
  m->delayedValues[1] = 0;
  // 4000 is 100 percent, so one percent of travel is 40 units: 30 percent gives 1200.
  EXPECT_EQ(m->getAirbrakeValue(mode(0), 1), 30 * 40);
}

TEST_F(AirbrakeFormsTest, PreviewsAndApply) {
  aero(2);
  // The preview is box + s * pct / 4000, held within plus or minus limit, and is shown when pct
  // adds something. 195 + 10 = 205 is held at 200; 0 - 2000 * 50 / 4000 = -25; -90 - 30 = -120 is
  // held at -100.
  const struct {
    int box, s, pct, limit;
    bool shown;
    int value;
  } cases[] = {{10, 4000, 0, 200, false, 0},  {10, 4000, 10, 200, true, 20}, {195, 4000, 10, 200, true, 200},
               {0, -2000, 50, 100, true, -25}, {-90, -4000, 30, 100, true, -100}};
  for (const auto& c : cases) {
    int v = 0;
    EXPECT_EQ(FormAirbrAileron::preview(c.box, c.s, c.pct, c.limit, &v), c.shown);
    if (c.shown) { EXPECT_EQ(v, c.value); }
  }
  mode(0).brakeMix[0] = mode(0).brakeMix[1] = 15;
  mode(0).brakeAdjustSwitch = proportional(4);
  mode(0).brakeAdjust[0] = 10;
  mode(0).brakeAdjust[2] = 4;
  setControl(4, 0);
  FormAirbrAileron form(m);
  EXPECT_EQ(form.softKeys[2].type, SOFTKEY_TEXT_DISABLED);
  form.apply();  // the control at its centre: nothing
  EXPECT_EQ(mode(0).brakeAdjust[0], 10);
  // The timer call lets the key follow the moved control. Apply then adds the share in force, 15 +
  // 10 = 25, and also the elevator's 0 + 4 = 4, although this form has no elevator row. Zeroed
  // adjustments keep the share from counting twice.
  setControl(4, 4000);
  form.timerCallback();
  EXPECT_EQ(form.softKeys[2].type, SOFTKEY_TEXT);
  form.apply();
  EXPECT_EQ(mode(0).brakeMix[0], 25);
  EXPECT_EQ(mode(0).brakeMix[1], 25);
  EXPECT_EQ(mode(0).brakeMix[8], 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(mode(0).brakeAdjust[i], 0);
  EXPECT_EQ(form.aileronBoxes[0]->value, 25);
  form.timerCallback();
  EXPECT_EQ(form.softKeys[2].type, SOFTKEY_TEXT_DISABLED);
}

// With the adjust control out, the grey travels in force stand each under its own number in
// the aileron, differential and flap rows.
TEST_F(AirbrakeFormsTest, PreviewsStandUnderTheirNumbers) {
  aero(5);  // 4 flaps, 2 ailerons
  mode(0).brakeAdjustSwitch = proportional(4);
  // Entry 2 stays 0 because it belongs to the elevator, which has no row here.
  mode(0).brakeAdjust[0] = mode(0).brakeAdjust[1] = mode(0).brakeAdjust[3] = 10;
  setControl(4, 4000);
  FormAirbrAileron form(m);
  const std::vector<previewink::Band> bands = previewink::bands(form);
  ASSERT_EQ(bands.size(), 3u);
  // Bands come top to bottom: ailerons, their differentials, then flaps, so the first two have na
  // columns and the last nf.
  previewink::expectUnderTheirNumbers(bands[0], form.na);
  previewink::expectUnderTheirNumbers(bands[1], form.na);
  previewink::expectUnderTheirNumbers(bands[2], form.nf);
}

TEST_F(AirbrakeFormsTest, TuningWritesAllFiveValues) {
  aero(2, 2);
  scope::airbrakeFlag(m).flip();
  FormAirbrTuning form(m);
  form.controlBox->item = proportional(4);
  type(form.adjustBoxes[3], -12);
  type(form.adjustBoxes[1], 30);
  EXPECT_EQ(mode(0).brakeAdjustSwitch, proportional(4));
  EXPECT_EQ(mode(0).brakeAdjust[3], -12);
  EXPECT_EQ(mode(0).brakeAdjust[1], 30);
  EXPECT_EQ(mode(1).brakeAdjust[1], 0);
  setControl(4, 4000);
  form.timerCallback();
  EXPECT_EQ(form.softKeys[2].type, SOFTKEY_TEXT);
  Model loaded;
  roundTrip(loaded);
  EXPECT_EQ(loaded.flightModes[0].brakeAdjust[3], -12);
  EXPECT_EQ(loaded.flightModes[0].brakeAdjustSwitch.id, proportional(4).id);
  EXPECT_TRUE(loaded.flightModes[0].brakeAdjustSwitch.isProportional());
}

TEST_F(AirbrakeFormsTest, ElevatorCurveTypesAndPoints) {
  aero(2, 1, 3);  // two elevator servos
  FormAirbrElevator form(m);
  ASSERT_NE(form.boxes[1], nullptr);
  EXPECT_EQ(form.boxes[2], nullptr);
  EXPECT_EQ(form.typeBox->selected, 0);
  // "3-point": three points, stored as type 8; choosing it again keeps the points.
  form.typeBox->setIndex(2);
  FormAirbrElevator::typeChangedCallback(&form, form.typeBox);
  EXPECT_EQ(mode(0).brakeElevCurveType, 8);
  EXPECT_EQ(form.curve->count, 3);
  EXPECT_EQ(mode(0).brakeElevCurveX[2], 100);
  mode(0).brakeElevCurveY[1] = 77;
  // The 77 has to be loaded into the curve before the same type is chosen again; otherwise the
  // form would still hold the old point.
  form.setValues();
  FormAirbrElevator::typeChangedCallback(&form, form.typeBox);
  EXPECT_EQ(mode(0).brakeElevCurveY[1], 77);
  // A point selected: the soft keys become the point keys.
  form.curve->selected = 0;
  // The selection was set directly, so checkButtons has to be called to bring the keys in line. At
  // the first point key 0 is greyed; -1 further down means that no point is selected.
  form.checkButtons();
  EXPECT_EQ(form.softKeys[0].type, SOFTKEY_IMAGE_DISABLED);
  EXPECT_EQ(form.softKeys[3].content, &Images::ButtonUp);
  form.curve->selected = 1;
  form.checkButtons();
  EXPECT_EQ(form.softKeys[0].type, SOFTKEY_IMAGE);
  form.curve->selected = -1;
  form.checkButtons();
  EXPECT_EQ(form.softKeys[0].content, &text(23));
  // The elevator share follows the curve at the live amount.
  mode(0).brakeMix[8] = 50;
  m->delayedValues[0] = 4000;
  m->delayedValues[1] = 0;
  EXPECT_NE(m->getAirbrakeValue(mode(0), 8), 0);
}

TEST_F(AirbrakeFormsTest, LineAndUnofferedCurveTypesShowNoChoice) {
  aero(2);
  // index is the list position, -1 for a type the list does not offer. Of those, 3 and 7 can still
  // be edited and 12 cannot; the callback must keep the type rather than store the missing choice.
  const struct {
    CurveType type;
    int index;
    bool editable;
  } cases[] = {{0, 0, true}, {1, 1, true}, {8, 2, true}, {11, 5, true}, {12, -1, false}, {3, -1, true}, {7, -1, true}};
  for (const auto& c : cases) {
    mode(0).brakeElevCurveType = c.type;
    mode(0).brakeElevCurveY[0] = 9;
    FormAirbrElevator form(m);
    EXPECT_EQ(form.typeBox->selected, c.index) << c.type;
    EXPECT_EQ(form.curve->isFocusable(), c.editable) << c.type;
    FormAirbrElevator::frameIndexChanged(&form, form.curve);
    EXPECT_EQ(mode(0).brakeElevCurveType, c.type) << c.type;
  }
  // Edits of a line curve are not stored.
  mode(0).brakeElevCurveType = 12;
  FormAirbrElevator form(m);
  form.curve->y[0] = 40;
  FormAirbrElevator::frameIndexChanged(&form, form.curve);
  EXPECT_EQ(mode(0).brakeElevCurveY[0], 9);
}

TEST_F(AirbrakeFormsTest, TheMarkerOfASteepCurveBeyondItsPointsIsHeld) {
  aero(2);
  // Points close together: beyond them the curve runs on far past the graph.
  mode(0).brakeElevCurveType = 8;
  // In percent, the first segment climbs 200 for 1 of x. Carried on to x = -100 it gives -100 -
  // 200 * 100 = -20100 percent, or -804000 at 40 units each, far outside int16_t; it is held at
  // -32768 instead of wrapping. At x = 0 the point gives -100 percent, and beyond the last point
  // the flat segment gives 100.
  const int8_t xs[3] = {0, 1, 2}, ys[3] = {-100, 100, 100};
  for (int i = 0; i < 3; ++i) {
    mode(0).brakeElevCurveX[i] = xs[i];
    mode(0).brakeElevCurveY[i] = ys[i];
  }
  const struct {
    int16_t input, output;
  } cases[] = {{-4000, -32768}, {0, -4000}, {4000, 4000}};
  for (const auto& c : cases) {
    m->delayedValues[0] = c.input;
    int16_t in = 0, out = 0;
    airbrake::elevatorMarker(m, &in, &out);
    EXPECT_EQ(in, c.input);
    EXPECT_EQ(out, c.output) << c.input;
  }
  FormAirbrElevator form(m);
  EXPECT_EQ(form.curve->type, 8);
}

TEST_F(AirbrakeFormsTest, SmoothingFollowsTheScope) {
  aero(2, 2);
  FormAirbrElevator form(m);
  ASSERT_TRUE(scope::airbrakeFlag(m).isSet());
  press(form.smoothButton);
  EXPECT_EQ(mode(0).brakeSmoothing, 1);
  EXPECT_EQ(mode(1).brakeSmoothing, 1);
  EXPECT_EQ(form.smoothButton->picture, &Images::ConfirmSmall);
  press(form.smoothButton);
  EXPECT_EQ(mode(1).brakeSmoothing, 0);
}

}  // namespace
