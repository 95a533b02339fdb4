// Flight-mode trim offsets: symmetric steps, scope, clearing.
#include "tuning/formflighttrim.h"
#include "tuning_fixture.h"
#include "menus/menutable.h"
#include "ui/intbox.h"

namespace {

// Checks that trim offsets typed into the flight-mode trim list reach the right servos and modes.
// The shared symmetric-display setting decides whether the other servo moves along, and the
// function's G_TRIM flag decides whether one mode or all of them are written. Each test prepares
// phaseTrim through trims(), edits a box of the form and reads the offsets back.
class FlightTrimTest : public TuningTest {
protected:
  void SetUp() override {
    TuningTest::SetUp();
    m->wingType = 1;  // two aileron servos
    build({FUNC_AILERON, FUNC_ELEVATOR}, 3);
  }
  int8_t* trims(int mode, int function) { return m->flightModes[mode].specs.data[function].phaseTrim; }
};

TEST_F(FlightTrimTest, SymmetricDisplayMovesEveryServoByTheSameStep) {
  struct Case {
    bool sym;
    int first, second, newFirst;
    int firstAfter, secondAfter;
  };
  // The step is the new value minus the old one. 10 to 12 is +2, so -5 becomes -3; 100 to 103 is
  // +3, so 124 would be 127 and stops at 125. Without symmetry the second servo keeps -5.
  const Case cases[] = {
      {true, 10, -5, 12, 12, -3},
      {true, 100, 124, 103, 103, 125},  // held at +125
      {false, 10, -5, 12, 12, -5},
  };
  for (const Case& c : cases) {
    // The setting persists between cases, so it is toggled only when it differs from the wanted
    // state.
    if ((SymmetricDisp_Get() != 0) != c.sym) SymmetricDisp_Toggle();
    for (int i = 0; i < 3; ++i) {  // global: the modes hold the same values
      trims(i, 0)[0] = int8_t(c.first);
      trims(i, 0)[1] = int8_t(c.second);
    }
    FormFlightTrim form;
    ASSERT_EQ(form.rows[0].servos, 2);
    form.list->setFocus(true, 0);
    form.rows[0].boxes[0]->setValue(c.newFirst, false);
    EXPECT_EQ(trims(0, 0)[0], c.firstAfter) << c.sym;
    EXPECT_EQ(trims(0, 0)[1], c.secondAfter) << c.sym;
    EXPECT_EQ(form.rows[0].boxes[1]->value, c.secondAfter);
    for (int i : {1, 2}) EXPECT_EQ(trims(i, 0)[1], c.secondAfter) << "global: every mode";
  }
}

TEST_F(FlightTrimTest, SeparateFunctionsChangeTheShownModeAndClearOnlyThere) {
  m->functions.data[1].flags &= uint8_t(~ModelFunction::G_TRIM);
  activate(2);
  FormFlightTrim form;
  form.list->setFocus(true, 1);
  form.rows[1].boxes[0]->setValue(-20, false);
  EXPECT_EQ(trims(2, 1)[0], -20);
  EXPECT_EQ(trims(0, 1)[0], 0);
  // Written behind the form's back, to show that clearing in mode 2 leaves mode 0's 9 alone.
  trims(0, 1)[0] = 9;
  form.buttonClicked(BUTTON_F3, 1);
  EXPECT_EQ(trims(2, 1)[0], 0);
  EXPECT_EQ(trims(0, 1)[0], 9);
  // Going global copies the shown mode's offsets.
  trims(2, 1)[0] = 17;
  // The 17 went straight into the model, so the boxes are refilled before going on.
  form.setValues();
  answerWith({0, BUTTON_F5});
  activate(2);
  press(form.rows[1].scope);
  EXPECT_TRUE(m->functions.data[1].flags & ModelFunction::G_TRIM);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(trims(i, 1)[0], 17) << i;
  auto back = roundTrip();
  EXPECT_EQ(back->flightModes[1].specs.data[1].phaseTrim[0], 17);
  EXPECT_TRUE(back->functions.data[1].flags & ModelFunction::G_TRIM);
}

TEST_F(FlightTrimTest, RegisteredForItsMenuCode) {
  Form* f = createMenuForm(MENU_FLIGHT_MODE_TRIM);
  ASSERT_NE(dynamic_cast<FormFlightTrim*>(f), nullptr);
  delete f;
}

}  // namespace
