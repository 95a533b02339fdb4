// Aileron differential: columns by wing type, the symmetric display, the scope, "Apply" and
// the aileron outputs of the next tick.
#include "tuning/formdifferential.h"
#include "tuning/groupflags.h"
#include "previewink.h"
#include "tuning2_fixture.h"
#include "ui/images.h"
#include "ui/inputbox.h"

namespace {

class AeroDiffTest : public Tuning2Test {
protected:
  void aero(int wing, int modes = 1) {
    m->modelType = MODEL_AERO;
    m->wingType = wing;
    build({1}, modes);
  }
  FlightMode& mode(int i) { return m->flightModes[i]; }
};

TEST_F(AeroDiffTest, ColumnsFollowTheWingType) {
  const struct {
    int wing, columns;
  } cases[] = {{0, 1}, {1, 2}, {2, 2}, {3, 2}, {4, 4}, {5, 2}, {6, 4}, {7, 0}};
  for (const auto& c : cases) {
    m->modelType = MODEL_AERO;
    m->wingType = c.wing;
    FormDifferential form;
    EXPECT_EQ(form.n, c.columns) << "wing " << c.wing;
    for (int k = 0; k < 4; ++k) EXPECT_EQ(form.upBoxes[k] != nullptr, k < c.columns) << c.wing;
  }
}

TEST_F(AeroDiffTest, SymmetricEditsMoveTheRowEachHeldToItsLimit) {
  aero(2);
  mode(0).aDiffPos[1] = 120;
  SymmetricDisp_Get() || SymmetricDisp_Toggle();
  ASSERT_TRUE(SymmetricDisp_Get());
  FormDifferential form;
  type(form.upBoxes[0], 110);
  EXPECT_EQ(mode(0).aDiffPos[0], 110);
  EXPECT_EQ(mode(0).aDiffPos[1], 125);
  EXPECT_EQ(form.upBoxes[1]->value, 125);
  type(form.upBoxes[0], 100);
  EXPECT_EQ(mode(0).aDiffPos[0], 100);
  EXPECT_EQ(mode(0).aDiffPos[1], 115);
  EXPECT_EQ(mode(0).aDiffNeg[0], 100);
  // Off: each box its own servo.
  SymmetricDisp_Toggle();
  type(form.downBoxes[1], 60);
  EXPECT_EQ(mode(0).aDiffNeg[1], 60);
  EXPECT_EQ(mode(0).aDiffNeg[0], 100);
  EXPECT_EQ(mode(0).aDiffPos[1], 115);
  EXPECT_TRUE(m->changed);
}

TEST_F(AeroDiffTest, ScopeDecidesWhichModesAnEditReaches) {
  aero(2, 3);
  SymmetricDisp_Get() && SymmetricDisp_Toggle();
  scope::aileronDiffFlag(m).flip();  // separate
  ASSERT_FALSE(scope::aileronDiffFlag(m).isSet());
  activate(1);
  FormDifferential form;
  EXPECT_EQ(form.shownFlightMode, 1);
  EXPECT_EQ(form.scopeButton->picture, &Images::Single);
  type(form.upBoxes[0], 90);
  form.controlBox->item = switchOn(8);
  type(form.adjustBox, 20);
  EXPECT_EQ(mode(1).aDiffPos[0], 90);
  EXPECT_EQ(mode(1).aDiffVal, 20);
  EXPECT_EQ(mode(0).aDiffPos[0], 100);
  EXPECT_EQ(mode(2).aDiffVal, 0);
  // Going global asks and copies the shown mode's travels, control and percentage.
  answerWith({0, BUTTON_F5});
  press(form.scopeButton);
  EXPECT_TRUE(scope::aileronDiffFlag(m).isSet());
  EXPECT_EQ(form.scopeButton->picture, &Images::Global);
  for (int i : {0, 2}) {
    EXPECT_EQ(mode(i).aDiffPos[0], 90) << i;
    EXPECT_EQ(mode(i).aDiffVal, 20) << i;
    EXPECT_EQ(mode(i).aDiffSwitch, switchOn(8)) << i;
  }
  // Global: an edit is found in every mode.
  type(form.downBoxes[1], 70);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(mode(i).aDiffNeg[1], 70) << i;
  // The shown mode follows the active one.
  activate(2);
  form.timerCallback();
  EXPECT_EQ(form.shownFlightMode, 2);
}

TEST_F(AeroDiffTest, ApplyFoldsTheAdjustControlIn) {
  aero(2);
  mode(0).aDiffSwitch = proportional(0);
  mode(0).aDiffVal = 20;
  const struct {
    int16_t control;
    int up, down;
  } cases[] = {{4000, 120, 80}, {-4000, 80, 120}, {2000, 110, 90}, {0, 100, 100}};
  for (const auto& c : cases) {
    for (int k = 0; k < 4; ++k) mode(0).aDiffPos[k] = mode(0).aDiffNeg[k] = 100;
    mode(0).aDiffVal = 20;
    setControl(0, c.control);
    FormDifferential form;
    EXPECT_EQ(form.softKeys[2].type, SOFTKEY_TEXT);
    form.apply();
    EXPECT_EQ(mode(0).aDiffPos[0], c.up) << c.control;
    EXPECT_EQ(mode(0).aDiffPos[1], c.up) << c.control;
    EXPECT_EQ(mode(0).aDiffNeg[0], c.down) << c.control;
    EXPECT_EQ(mode(0).aDiffVal, 0);
    EXPECT_TRUE(mode(0).aDiffSwitch.isAssigned());
    EXPECT_EQ(form.adjustBox->value, 0);
    EXPECT_EQ(form.softKeys[2].type, SOFTKEY_TEXT_DISABLED);
    // The preview shows what was in force before the key.
    EXPECT_EQ(FormDifferential::previewUp(form.upBoxes[0]->value, 0, 0), c.up);
  }
  // No control, or "Adjust" at 0: nothing.
  mode(0).aDiffSwitch.reset();
  mode(0).aDiffVal = 20;
  FormDifferential form;
  form.apply();
  EXPECT_EQ(mode(0).aDiffVal, 20);
  EXPECT_EQ(form.softKeys[2].type, SOFTKEY_TEXT_DISABLED);
}

TEST_F(AeroDiffTest, PreviewsStayWithinTravelLimits) {
  const struct {
    int box, adjust, brake, up, down;
  } cases[] = {{100, 0, 0, 100, 100}, {120, 10, 0, 125, 110}, {10, -20, 0, 0, 30},
               {100, 0, 30, 125, 100}, {100, 0, -30, 100, 125}, {50, 0, -30, 50, 80}};
  for (const auto& c : cases) {
    EXPECT_EQ(FormDifferential::previewUp(c.box, c.adjust, c.brake), c.up);
    EXPECT_EQ(FormDifferential::previewDown(c.box, c.adjust, c.brake), c.down);
  }
}

// The grey travels in force stand each under its own number, on the Up side and the Down side.
TEST_F(AeroDiffTest, PreviewsStandUnderTheirNumbers) {
  aero(1);
  for (int wing : {1, 4}) {
    SCOPED_TRACE(wing);
    m->wingType = wing;
    FormDifferential form;
    const std::vector<previewink::Band> bands = previewink::bands(form);
    ASSERT_EQ(bands.size(), 2u);
    for (const previewink::Band& band : bands) previewink::expectUnderTheirNumbers(band, form.n);
  }
}

TEST_F(AeroDiffTest, KeysReachTheOutputsAndTheModelFile) {
  aero(2);
  SymmetricDisp_Get() && SymmetricDisp_Toggle();
  auto* form = new FormDifferential();
  Intbox32* down0 = form->downBoxes[0];
  // F1 turns the symmetric display on and back; the boxes take keys through the form.
  drive(form, [&](unsigned tick) -> uint32_t {
    if (tick == 2) return BUTTON_F1;
    if (tick == 4) {
      EXPECT_TRUE(SymmetricDisp_Get());
      EXPECT_EQ(form->softKeys[0].type, SOFTKEY_TEXT_HIGHLIGHTED);
      return BUTTON_F1;
    }
    if (tick == 6) {
      EXPECT_FALSE(SymmetricDisp_Get());
      down0->setValue(50, false);
      return 0;
    }
    if (tick == 8) return BUTTON_F5;
    return 0;
  });
  EXPECT_EQ(mode(0).aDiffNeg[0], 50);
  // The servo on its down side moves half as far as on its up side.
  const int up = mode(0).getAileronDiffered(m, 2000, 0, true);
  const int down = mode(0).getAileronDiffered(m, -2000, 0, true);
  EXPECT_EQ(up, 2000);
  EXPECT_EQ(down, -1000);
  Model loaded;
  roundTrip(loaded);
  EXPECT_EQ(loaded.flightModes[0].aDiffNeg[0], 50);
  EXPECT_EQ(loaded.flightModes[0].aDiffPos[0], 100);
}

}  // namespace
