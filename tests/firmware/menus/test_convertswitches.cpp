// The switch conversion: sticks remapped with their digital trims, assignments rewritten,
// "..." unassigning a control, and the forced form applying at once without a change.
#include "menus/formconvertswitches.h"
#include "menus_fixture.h"
#include "model/model.h"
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
