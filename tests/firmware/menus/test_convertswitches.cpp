// The switch conversion: sticks remapped with their digital trims, assignments rewritten,
// "..." unassigning a control, and the forced form applying at once without a change.
#include <string>

#include "menus/3_formfunctionassignment.h"
#include "menus/formconvertswitches.h"
#include "menus_fixture.h"
#include "model/model.h"
#include "ui/formyesno.h"
#include "ui/selectbox.h"

namespace {

void addStickFunction(Model* m, int16_t code, int16_t stick) {
  ModelFunction f(code);
  f.control.loadSwitch(stick, SwitchItem::SOURCE_CONTROL, false, true, true, false, 0, false);
  ASSERT_EQ(m->addFunction(f), 0);
}

}  // namespace

class ConvertSwitchesTest : public MenusTest {
protected:
  void SetUp() override {
    MenusTest::SetUp();
    m->stateWord = 1;
    FlightMode mode;
    m->addFlightMode(mode);
    m->addFlightMode(mode);
    addStickFunction(m, 1, 1);
    addStickFunction(m, 2, 2);
    for (int f = 0; f < m->flightModeCount; ++f) {
      m->flightModes[f].trims[0].funcId = 1;
      m->flightModes[f].trims[0].value = int8_t(10 + f);
      m->flightModes[f].trims[1].funcId = 2;
      m->flightModes[f].trims[1].value = int8_t(-20 - f);
    }
  }
  KeyValueSelectbox* boxFor(FormConvertSwitches& form, int16_t id) {
    for (int i = 0; i < form.rowCount; ++i)
      if (form.rowIds[i] == id) return form.rowBoxes[i];
    return nullptr;
  }
  ModelFunction* function(int16_t code) { return m->getFunctionById(code); }
};

TEST_F(ConvertSwitchesTest, SwappingTwoSticksSwapsTheirTrimsInEveryFlightMode) {
  FormConvertSwitches form(nullptr);
  KeyValueSelectbox* one = boxFor(form, 1);
  KeyValueSelectbox* two = boxFor(form, 2);
  ASSERT_NE(one, nullptr);
  ASSERT_NE(two, nullptr);
  EXPECT_EQ(one->selectedValue(), 1);  // this transmitter's own model: the same control
  one->setValue(2);
  two->setValue(1);
  m->changed = 0;
  form.apply();
  EXPECT_EQ(function(1)->control.id, 2);
  EXPECT_EQ(function(2)->control.id, 1);
  for (int f = 0; f < m->flightModeCount; ++f) {
    EXPECT_EQ(m->flightModes[f].trims[0].funcId, 2) << f;
    EXPECT_EQ(m->flightModes[f].trims[0].value, -20 - f) << f;
    EXPECT_EQ(m->flightModes[f].trims[1].funcId, 1) << f;
    EXPECT_EQ(m->flightModes[f].trims[1].value, 10 + f) << f;
  }
  EXPECT_EQ(m->changed, 1);
}

TEST_F(ConvertSwitchesTest, ChoosingNothingUnassignsTheControl) {
  FormConvertSwitches form(nullptr);
  boxFor(form, 2)->setValue(0);
  form.apply();
  EXPECT_FALSE(function(2)->control.isAssigned());
  EXPECT_EQ(function(1)->control.id, 1);
}

TEST_F(ConvertSwitchesTest, ForcedFormAppliesWithoutAQuestionAndCannotBeLeft) {
  m->transmitterDifferent = 3867;
  int formsAfterEsc = 0;
  runForm(new FormConvertSwitches(m), [&](unsigned t) {
    testhost::releaseAllKeys();
    if (t == 3) testhost::pressKeys(BUTTON_ESC);
    if (t == 6) formsAfterEsc = fm->formCount();
    if (t == 8) testhost::pressKeys(BUTTON_F5);
    return t >= 40;
  });
  EXPECT_EQ(formsAfterEsc, 1);
  EXPECT_EQ(m->transmitterDifferent, 0);
  EXPECT_EQ(function(1)->control.id, 1);
}

// F1 of Functions Assignment opens the conversion of the current model in the mode that can be
// cancelled: "Esc" on F1, ESC closes it without a change, F5 asks before it applies and No
// leaves the model as it was.
TEST_F(ConvertSwitchesTest, OpenedFromFunctionsAssignmentItCanBeCancelled) {
  m->stateWord = 1;
  struct Seen {
    bool conversion = false;
    SoftKeyType f1 = SOFTKEY_EMPTY;
    std::string f1Text;
    bool question = false;
  } seen;
  int step = 0;
  Form* last = nullptr;
  unsigned onTop = 0;
  runForm(new FormFunctionAssignment(nullptr), [&](unsigned) {
    testhost::releaseAllKeys();
    Form* top = fm->topForm();
    onTop = top == last ? onTop + 1 : 0;
    last = top;
    if (onTop < 3) return false;  // a form takes keys once the one that opened it is let go
    auto* conversion = dynamic_cast<FormConvertSwitches*>(top);
    switch (step) {
      case 0:  // Functions Assignment: F1
        if (dynamic_cast<FormFunctionAssignment*>(top)) testhost::pressKeys(BUTTON_F1), ++step;
        break;
      case 1:  // the conversion: ESC
        if (!conversion) break;
        seen.conversion = true;
        seen.f1 = conversion->softKeys[0].type;
        if (seen.f1 == SOFTKEY_TEXT) seen.f1Text = static_cast<const String*>(conversion->softKeys[0].content)->data;
        boxFor(*conversion, 2)->setValue(0);
        testhost::pressKeys(BUTTON_ESC), ++step;
        break;
      case 2:  // back: F1 again
        if (dynamic_cast<FormFunctionAssignment*>(top)) testhost::pressKeys(BUTTON_F1), ++step;
        break;
      case 3:  // F5 asks
        if (conversion) boxFor(*conversion, 2)->setValue(0), testhost::pressKeys(BUTTON_F5), ++step;
        break;
      case 4:  // No
        if (dynamic_cast<FormYesNo*>(top)) seen.question = true, testhost::pressKeys(BUTTON_F1), ++step;
        break;
      case 5:
        if (dynamic_cast<FormFunctionAssignment*>(top)) ++step;
        break;
    }
    return step == 6;
  }, false, 2000);
  EXPECT_EQ(step, 6);
  EXPECT_TRUE(seen.conversion);
  EXPECT_EQ(seen.f1, SOFTKEY_TEXT);
  EXPECT_EQ(seen.f1Text, "Esc");
  EXPECT_TRUE(seen.question);
  EXPECT_EQ(function(2)->control.id, 2) << "nothing applied";
}
