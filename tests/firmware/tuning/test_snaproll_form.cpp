// Snap roll: which aeroplanes open it, the master switch row, the record written into the
// flight modes the scope reaches, the running direction on F1 and the model file.
#include "menus/setupstep.h"
#include "tuning/formsnaproll.h"
#include "tuning/groupflags.h"
#include "ui/images_sources.h"
#include "ui/modelpictures.h"
#include "tuning2_fixture.h"
#include "ui/images.h"
#include "ui/inputbox.h"
#include "ui/label.h"
#include "ui/row.h"
#include "ui/selectbox.h"

namespace {

// Builds aeroplane models for the snap roll form and reads the stored records back from the model,
// so a test can compare what a box shows with what was written.
class SnapRollFormTest : public Tuning2Test {
protected:
  // The type and tail are set before the model is built. With modes at 3, flight modes 0 to 2
  // exist for the scope test.
  void aero(int tail, int modes = 1) {
    m->modelType = MODEL_AERO;
    m->tailType = tail;
    build({}, modes);
  }
  FlightMode& mode(int i) { return m->flightModes[i]; }
};

TEST_F(SnapRollFormTest, OpensForNormalAndAilevatorTailsOnly) {
  const struct {
    int type, tail;
    bool opens;
  } cases[] = {{MODEL_AERO, 0, true},  {MODEL_AERO, 1, false}, {MODEL_AERO, 2, true},
               {MODEL_AERO, 3, true},  {MODEL_AERO, 4, false}, {MODEL_AERO, 5, false},
               {MODEL_HELI, 0, false}, {MODEL_GENERAL, 0, false}, {MODEL_COPTER, 0, false}};
  // The constructor alone decides whether to close, so the model is set up and the old request
  // cleared before each form is made. Without the reset, one refused tail would make the following
  // cases look refused too.
  for (const auto& c : cases) {
    m->modelType = c.type;
    m->tailType = c.tail;
    fm->closeRequested = 0;
    FormSnapRoll form;
    EXPECT_EQ(fm->closeRequested == 0, c.opens) << c.type << "/" << c.tail;
  }
  // The last cases are refusals, so a close request is still pending here and must not outlive the
  // test.
  fm->closeRequested = 0;
  EXPECT_FALSE(m->changed);
}

TEST_F(SnapRollFormTest, DefaultsNamesAndTheMasterRow) {
  aero(0);
  FormSnapRoll form;
  // The index is the roll direction and the signs differ per surface: direction 1 gives aileron
  // 100, elevator 100 and rudder -100.
  const int ail[4] = {100, 100, -100, -100}, elev[4] = {-100, 100, -100, 100}, rud[4] = {100, -100, -100, 100};
  for (int d = 0; d < 4; ++d) {
    EXPECT_EQ(form.aileronBoxes[d]->value, ail[d]);
    EXPECT_EQ(form.elevatorBoxes[d]->value, elev[d]);
    EXPECT_EQ(form.rudderBoxes[d]->value, rud[d]);
  }
  // Climbs from the number box to its row and takes the row's first component as the label. The
  // casts are unchecked, so this holds only while the label stays component 0.
  auto rowName = [](Intbox32* b) { return std::string(static_cast<Label*>(static_cast<Row*>(b->parent)->getComponent(0))->text.data); };
  EXPECT_EQ(rowName(form.aileronBoxes[0]), text(107).data);
  EXPECT_EQ(rowName(form.elevatorBoxes[0]), text(108).data);
  EXPECT_EQ(rowName(form.rudderBoxes[0]), text(109).data);
  EXPECT_TRUE(form.masterBox->isVisible());
  // The handler is called directly with the form and the box. It stores the mode and also hides
  // the master row for mode 1 or shows it again for mode 0.
  form.modeBox->setIndex(1);
  FormSnapRoll::selectedIndexChanged(&form, form.modeBox);
  EXPECT_EQ(mode(0).snapRoll.mode, 1);
  EXPECT_FALSE(form.masterBox->isVisible());
  EXPECT_FALSE(form.masterLabel->isVisible());
  form.modeBox->setIndex(0);
  FormSnapRoll::selectedIndexChanged(&form, form.modeBox);
  EXPECT_TRUE(form.masterBox->isVisible());
}

TEST_F(SnapRollFormTest, EditsFollowTheScopeAndTheFile) {
  aero(2, 3);
  // The edits below rely on the shared scope: the form shows mode 2, yet modes 0, 1 and 2 must all
  // receive the 15 and the switch.
  ASSERT_TRUE(scope::snapRollFlag(m).isSet());
  activate(2);
  FormSnapRoll form;
  EXPECT_EQ(form.shownFlightMode, 0);  // the default mode until the first tick
  form.timerCallback();
  EXPECT_EQ(form.shownFlightMode, 2);
  type(form.fadeInBoxes[1], 15);
  form.switchBoxes[3]->item = switchOn(8);
  FormSnapRoll::selectedIndexChanged(&form, form.switchBoxes[3]);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(mode(i).snapRoll.delayPos[1], 15) << i;
    EXPECT_EQ(mode(i).snapRoll.switches[3], switchOn(8)) << i;
  }
  press(form.scopeButton);  // separate: no question
  EXPECT_FALSE(scope::snapRollFlag(m).isSet());
  // With separate scope only the shown mode 2 takes -40, while mode 0 keeps its default of 100.
  type(form.rudderBoxes[0], -40);
  EXPECT_EQ(mode(2).snapRoll.rudder[0], -40);
  EXPECT_EQ(mode(0).snapRoll.rudder[0], 100);
  Model loaded;
  roundTrip(loaded);
  EXPECT_EQ(loaded.flightModes[2].snapRoll.rudder[0], -40);
  EXPECT_EQ(loaded.flightModes[0].snapRoll.rudder[0], 100);
  EXPECT_EQ(loaded.flightModes[1].snapRoll.delayPos[1], 15);
}

TEST_F(SnapRollFormTest, F1ShowsTheRunningDirection) {
  aero(0);
  FormSnapRoll form;
  for (int d = 0; d < 4; ++d) {
    // A value other than zero marks a running roll, and the picture changes only in the timer
    // callback.
    m->snapRollValue = 2000;
    m->snapRollDirection = uint8_t(d);
    form.timerCallback();
    EXPECT_EQ(form.softKeys[0].content, FormSnapRoll::directionImage(d)) << d;
  }
  // The direction is still 3 from the last pass, so the zero value alone brings the Dec picture
  // back.
  m->snapRollValue = 0;
  form.timerCallback();
  EXPECT_EQ(form.softKeys[0].content, &Images::Dec);
}

}  // namespace
