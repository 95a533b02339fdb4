// V-tail, ailevator and delta mixes: which model opens which form, columns, row names, the
// symmetric display, the scope and the model file.
#include "menus/setupstep.h"
#include "tuning/formvtail.h"
#include "tuning/groupflags.h"
#include "tuning2_fixture.h"
#include "ui/images.h"
#include "ui/label.h"
#include "ui/row.h"

namespace {

class AeroTailMixTest : public Tuning2Test {
protected:
  // The types go in before build, which gets an empty function list, so the form rows fall back to
  // fixed texts until a test adds a function.
  void aero(int tail, int wing = 1, int modes = 1) {
    m->modelType = MODEL_AERO;
    m->tailType = tail;
    m->wingType = wing;
    build({}, modes);
  }
  FlightMode& mode(int i) { return m->flightModes[i]; }
  // Reads a row's name off the screen objects: the first box's parent is taken as the Row and its
  // component 0 as the Label. Both casts are unchecked, so a change in the row's layout must be
  // followed here.
  static std::string rowName(FormTailMix& f, int row) {
    auto* r = static_cast<Row*>(f.boxes[row][0]->parent);
    return static_cast<Label*>(r->getComponent(0))->text.data;
  }
};

TEST_F(AeroTailMixTest, EachFormOpensOnlyForItsTail) {
  const struct {
    const FormTailMix::Kind* kind;
    int tail, wing, columns;
  } cases[] = {{&FormTailMix::kVTail, 1, 1, 2},     {&FormTailMix::kAilevator, 2, 1, 2},
               {&FormTailMix::kDelta, 4, 0, 1},     {&FormTailMix::kDelta, 4, 2, 2},
               {&FormTailMix::kDelta, 4, 6, 4}};
  for (const auto& c : cases) {
    for (int tail = 0; tail <= 5; ++tail) {
      m->modelType = MODEL_AERO;
      m->tailType = tail;
      m->wingType = c.wing;
      // The form's constructor asks for the close itself, so the request is cleared before each
      // one is built; otherwise one refusal would count against the next tail.
      fm->closeRequested = 0;
      FormTailMix form(*c.kind);
      EXPECT_EQ(fm->closeRequested != 0, tail != c.tail) << "tail " << tail << " form " << c.tail;
      if (tail == c.tail) { EXPECT_EQ(form.n, c.columns) << c.wing; }
    }
    // The tail now matches the form, so the refusal can come from the model type alone.
    m->modelType = MODEL_HELI;
    m->tailType = c.tail;
    fm->closeRequested = 0;
    FormTailMix heli(*c.kind);
    EXPECT_TRUE(fm->closeRequested);
  }
  fm->closeRequested = 0;
  EXPECT_FALSE(m->changed);
}

TEST_F(AeroTailMixTest, RowsAreNamedByFunctionsOrFixedTexts) {
  aero(1);
  {
    FormVTail form;
    EXPECT_EQ(rowName(form, 0), text(108).data);
    EXPECT_EQ(rowName(form, 1), text(109).data);
    for (int c = 0; c < 2; ++c) EXPECT_EQ(form.boxes[0][c]->value, 50);
  }
  ModelFunction elevator(2);
  elevator.label.assign("Hoehe");
  ASSERT_EQ(m->addFunction(elevator), 0);
  FormVTail form;
  EXPECT_EQ(rowName(form, 0), "Hoehe");
}

TEST_F(AeroTailMixTest, SymmetricAndSingleEdits) {
  aero(1);
  SymmetricDisp_Get() || SymmetricDisp_Toggle();
  // Cells are indexed 4 * row + column, so 5 is the second column of the second row. It starts at
  // the limit of 100 to show that the row's edit is held there.
  mode(0).ailevator[5] = 100;
  FormVTail form;
  type(form.boxes[0][0], 60);
  EXPECT_EQ(mode(0).ailevator[0], 60);
  EXPECT_EQ(mode(0).ailevator[1], 60);
  EXPECT_EQ(form.boxes[0][1]->value, 60);
  type(form.boxes[1][0], 70);  // +20: the cell at 100 stays at 100
  EXPECT_EQ(mode(0).ailevator[4], 70);
  EXPECT_EQ(mode(0).ailevator[5], 100);
  // The open form must follow the switch at once: -30 lands in cell 5 and its neighbour 4 keeps
  // 70.
  SymmetricDisp_Toggle();
  type(form.boxes[1][1], -30);
  EXPECT_EQ(mode(0).ailevator[5], -30);
  EXPECT_EQ(mode(0).ailevator[4], 70);
  EXPECT_EQ(mode(0).ailevator[0], 60);
  // Entries of unused columns stay.
  EXPECT_EQ(mode(0).ailevator[2], 50);
  EXPECT_EQ(mode(0).ailevator[7], 50);
}

TEST_F(AeroTailMixTest, DeltaWithFourAileronsEditsAllEntries) {
  aero(4, 6);
  SymmetricDisp_Get() && SymmetricDisp_Toggle();
  FormDelta form;
  ASSERT_EQ(form.n, 4);
  for (int c = 0; c < 4; ++c) {
    // Different values per cell (10 to 13, then -10 to -13) show up a swapped column or row.
    type(form.boxes[0][c], 10 + c);
    type(form.boxes[1][c], -10 - c);
  }
  for (int c = 0; c < 4; ++c) {
    EXPECT_EQ(mode(0).ailevator[c], 10 + c);
    EXPECT_EQ(mode(0).ailevator[4 + c], -10 - c);
  }
}

TEST_F(AeroTailMixTest, ScopeAndModelFile) {
  aero(2, 1, 3);
  SymmetricDisp_Get() && SymmetricDisp_Toggle();
  // The flag starts out global; the flip makes it separate before the form reads it.
  scope::ailevatorFlag(m).flip();
  activate(2);
  FormAilevator form;
  EXPECT_EQ(form.scopeButton->picture, &Images::Single);
  type(form.boxes[1][1], 25);
  EXPECT_EQ(mode(2).ailevator[5], 25);
  EXPECT_EQ(mode(0).ailevator[5], 50);
  mode(0).ailevator[3] = 11;  // not a column of this form: stays as it is
  // The answer is queued before the press, because the question is asked and settled inside it.
  answerWith({0, BUTTON_F5});
  press(form.scopeButton);
  EXPECT_TRUE(scope::ailevatorFlag(m).isSet());
  for (int i = 0; i < 3; ++i) EXPECT_EQ(mode(i).ailevator[5], 25) << i;
  EXPECT_EQ(mode(0).ailevator[3], 11);
  type(form.boxes[0][0], -40);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(mode(i).ailevator[0], -40) << i;
  // Going separate asks nothing and keeps the values.
  press(form.scopeButton);
  EXPECT_FALSE(scope::ailevatorFlag(m).isSet());
  EXPECT_EQ(mode(1).ailevator[0], -40);
  Model loaded;
  roundTrip(loaded);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(loaded.flightModes[i].ailevator[0], -40);
    EXPECT_EQ(loaded.flightModes[i].ailevator[5], 25);
  }
  EXPECT_EQ(loaded.globalBits & 0x02, 0);
}

}  // namespace
