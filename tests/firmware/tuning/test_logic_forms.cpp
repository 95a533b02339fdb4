// The logical-switch list and editor: condition texts, live states, and edits that reach the
// model's switch and its next tick.
#include <cstring>

#include "menus/logicswitch.h"
#include "tuning/formlogicswitchedit.h"
#include "tuning/formlogicswitches.h"
#include "ui/images_sources.h"
#include "ui/modelpictures.h"
#include "tuning2_fixture.h"
#include "ui/images.h"
#include "ui/inputbox.h"
#include "ui/label.h"
#include "ui/row.h"
#include "ui/selectbox.h"
#include "ui/textbox.h"

namespace {

// Checks the logical-switch list and editor on the model's own LogicSwitch records, which the
// editor changes in place. A test fills a record, builds a form on it, works a box or button, and
// compares the record with what the form shows. A value put straight into a box takes effect only
// when selectedIndexChanged() is called for that box. Live states need a fixed order: set the
// controls, run tickSwitches() to work out the outputs, then build the form or call its
// timerCallback() to show them.
class LogicFormsTest : public Tuning2Test {
protected:
  LogicSwitch& ls(int i) { return *m->getLogicSwitch(i); }
};

TEST_F(LogicFormsTest, ListConditionTexts) {
  SwitchItem unassigned(true, false);
  const struct {
    bool enabled;
    int32_t type;
    SwitchItem a, b;
    const char* expected;
  } cases[] = {
      {false, 1, switchOn(8), switchOn(9), ""},
      {true, 0, switchOn(8), switchOn(9), "[Sa]"},
      {true, 1, switchOn(8), switchOn(9), "[Sa AND Sb]"},
      {true, 2, unassigned, switchOn(9), "[?? OR Sb]"},
      {true, 4, switchOn(8), unassigned, "[Sa XOR ??]"},
      {true, 8, switchOn(8), switchOn(9), "[Sa A=B Sb]"},
  };
  for (const auto& c : cases) {
    LogicSwitch& s = ls(0);
    s.flags = c.enabled ? LogicSwitch::ENABLED : 0;
    s.combination = c.type;
    s.inputA = c.a;
    s.inputB = c.b;
    String out;
    logicConditionText(s, out);
    // Names of the controls come from the transmitter's table.
    std::string want = c.expected;
    // Sa and Sb in the table are placeholders, two characters long, for the labels of the two
    // inputs. A text that lacks one of them is left as it is.
    for (const char* n : {"Sa", "Sb"}) {
      const size_t at = want.find(n);
      if (at == std::string::npos) continue;
      const SwitchItem& item = std::string(n) == "Sa" ? c.a : c.b;
      want.replace(at, 2, item.getLabel());
    }
    EXPECT_EQ(std::string(out.data), want) << "type " << c.type;
  }
  String s;
  appendCondition(5, s);
  EXPECT_EQ(std::string(s.data), " A\xF0\x9F\xA0\xAD B\xF0\x9F\xA0\xAF ");
  s.clear();
  // Numbers without a condition text, just outside 1 to 8. The three calls share one String, so a
  // single character from any of them would fail the check.
  appendCondition(0, s);
  appendCondition(9, s);
  appendCondition(-1, s);
  EXPECT_EQ(std::string(s.data), "");
}

TEST_F(LogicFormsTest, ListShowsLiveStates) {
  // L1 a plain switch, L2 a proportional pass-through, L3 disabled, L4 at exactly 0 (MULTI with
  // the inputs on opposite sides).
  ls(0).flags = LogicSwitch::ENABLED;
  ls(0).inputA = switchOn(8);
  ls(1).flags = LogicSwitch::ENABLED;
  ls(1).inputA = proportional(0);
  ls(1).conditions = LS_PROPORTIONAL;
  ls(2).flags = 0;
  ls(3).flags = LogicSwitch::ENABLED;
  ls(3).inputA = switchOn(8);
  ls(3).inputB = switchOn(9);
  ls(3).combination = 3;
  // A quarter of full travel to the negative side: -1000 of 4000 is the -25% expected from the
  // pass-through in the second row.
  setControl(0, -1000);
  setControl(8, 4000);
  setControl(9, -4000);
  // Has to run before the form is built, as the tick turns the controls into the outputs that the
  // rows show.
  tickSwitches();
  FormLogicSwitches form;
  ASSERT_GE(form.rowCount, 4);
  EXPECT_TRUE(form.rows[0].state->isVisible());
  EXPECT_FALSE(form.rows[0].value->isVisible());
  EXPECT_EQ(form.rows[0].state->picture, &Images::ConfirmSmall);
  EXPECT_TRUE(form.rows[1].value->isVisible());
  EXPECT_EQ(std::string(form.rows[1].value->text.data), " -25%");
  EXPECT_FALSE(form.rows[2].value->isVisible());
  EXPECT_FALSE(form.rows[2].state->isVisible());
  EXPECT_EQ(std::string(form.rows[2].condition->text.data), "");
  // An output of 0 is neither on nor off, so this row shows a number where a plain switch has its
  // picture.
  EXPECT_TRUE(form.rows[3].value->isVisible());
  EXPECT_EQ(std::string(form.rows[3].value->text.data), "0");

  setControl(8, -4000);
  tickSwitches();
  // The tick alone changes only the record; the list picks the new state up in its timer callback.
  form.timerCallback();
  EXPECT_EQ(form.rows[0].state->picture, &Images::RejectSmall);
}

TEST_F(LogicFormsTest, EditorHidesRowsAndBoxes) {
  LogicSwitch& s = ls(1);
  FormLogicSwitchEdit form(m, &s);
  // Disabled: only the first row shows.
  for (int i = 1; i < form.componentCount(); ++i) EXPECT_FALSE(form.getComponent(i)->isVisible()) << i;
  press(form.enableButton);
  EXPECT_TRUE(s.flags & LogicSwitch::ENABLED);
  EXPECT_EQ(form.enableButton->picture, &Images::ConfirmSmall);
  for (int i = 1; i < form.componentCount(); ++i) EXPECT_TRUE(form.getComponent(i)->isVisible()) << i;
  // Unassigned inputs: no condition and no value box.
  EXPECT_FALSE(form.conditionBoxes[0]->isVisible());
  EXPECT_FALSE(form.valueBoxes[0]->isVisible());
  // A switch-type input keeps them hidden; a proportional one shows both; "Lin" hides the value.
  form.inputBoxes[0]->item = switchOn(8);
  FormLogicSwitchEdit::selectedIndexChanged(&form, form.inputBoxes[0]);
  EXPECT_FALSE(form.conditionBoxes[0]->isVisible());
  form.inputBoxes[0]->item = proportional(0);
  FormLogicSwitchEdit::selectedIndexChanged(&form, form.inputBoxes[0]);
  EXPECT_EQ(s.inputA, proportional(0));
  EXPECT_TRUE(form.conditionBoxes[0]->isVisible());
  EXPECT_TRUE(form.valueBoxes[0]->isVisible());
  form.conditionBoxes[0]->setIndex(LS_PROPORTIONAL);
  FormLogicSwitchEdit::selectedIndexChanged(&form, form.conditionBoxes[0]);
  // The low four bits hold the condition of input A, so the mask keeps the other half out of the
  // comparison.
  EXPECT_EQ(s.conditions & 0x0F, LS_PROPORTIONAL);
  EXPECT_TRUE(form.conditionBoxes[0]->isVisible());
  EXPECT_FALSE(form.valueBoxes[0]->isVisible());
  // The second input is still unassigned, so edits on the first must not bring its boxes up.
  EXPECT_FALSE(form.conditionBoxes[1]->isVisible());
}

// A delay stored beyond the box's range shows at the box's end, and stays as stored until the
// box itself is changed.
TEST_F(LogicFormsTest, AStoredDelayBeyondTheBoxShowsAtItsEnd) {
  LogicSwitch& s = ls(0);
  s.flags = LogicSwitch::ENABLED;
  s.downTime = 200;
  FormLogicSwitchEdit form(m, &s);
  EXPECT_EQ(form.downTimeBox->value, logicswitch::kMaxDelay);
  // An edit in another box must not write the limited number back over the stored 200.
  type(form.upTimeBox, 12);
  EXPECT_EQ(s.downTime, 200);
  type(form.downTimeBox, 100);
  EXPECT_EQ(s.downTime, 100);
}

TEST_F(LogicFormsTest, EditorWritesOnlyTheChangedField) {
  LogicSwitch& s = ls(0);
  s.flags = LogicSwitch::ENABLED;
  s.inputA = proportional(0);
  s.inputB = proportional(1);
  s.conditions = 0x10;
  // One percent is 40 units. -20 is -0.5 % and shows as -1, 1010 is 25.25 % and shows as 25.
  // Written back from the boxes they would become -40 and 1000, so the checks below notice an edit
  // that stores more than its own field.
  s.referenceA = -20;  // not a whole percent: shown as -1 %
  s.referenceB = 1010;
  s.upTime = 7;
  s.label.assign("keep");
  FormLogicSwitchEdit form(m, &s);
  EXPECT_EQ(form.valueBoxes[0]->value, -1);
  EXPECT_EQ(form.valueBoxes[1]->value, 25);
  EXPECT_EQ(form.upTimeBox->value, 7);

  // Each edit changes its own field; the rounded thresholds stay as stored.
  form.labelBox->text.assign("Flaps");
  FormLogicSwitchEdit::selectedIndexChanged(&form, form.labelBox);
  EXPECT_STREQ(s.label.data, "Flaps");
  EXPECT_EQ(s.referenceA, -20);
  EXPECT_EQ(s.referenceB, 1010);
  type(form.valueBoxes[1], 30);
  // 30 % times 40 units. The other threshold keeps its odd value.
  EXPECT_EQ(s.referenceB, 1200);
  EXPECT_EQ(s.referenceA, -20);
  form.logicBox->setIndex(6);
  FormLogicSwitchEdit::selectedIndexChanged(&form, form.logicBox);
  EXPECT_EQ(s.combination, 6);
  type(form.downTimeBox, 125);
  EXPECT_EQ(s.downTime, 125);
  EXPECT_EQ(s.upTime, 7);
  EXPECT_EQ(s.referenceA, -20);
  press(form.upTypeButton);
  press(form.downTypeButton);
  // The low half belongs to the up delay and the high half to the down delay, 1 for a step and 0
  // for a ramp. Both pressed give 0x11; a second press on the up button leaves 0x10.
  EXPECT_EQ(s.upDownType, 0x11);
  EXPECT_EQ(form.upTypeButton->picture, &Images::DelayStepUp);
  EXPECT_EQ(form.downTypeButton->picture, &Images::DelayStepDown);
  press(form.upTypeButton);
  EXPECT_EQ(s.upDownType, 0x10);
  EXPECT_EQ(form.upTypeButton->picture, &Images::DelayRampUp);
  EXPECT_TRUE(m->changed);
}

TEST_F(LogicFormsTest, EditorThresholdDrivesTheNextTick) {
  LogicSwitch& s = ls(0);
  FormLogicSwitchEdit form(m, &s);
  press(form.enableButton);
  form.inputBoxes[0]->item = proportional(0);
  FormLogicSwitchEdit::selectedIndexChanged(&form, form.inputBoxes[0]);
  form.conditionBoxes[0]->setIndex(1);  // X>
  FormLogicSwitchEdit::selectedIndexChanged(&form, form.conditionBoxes[0]);
  type(form.valueBoxes[0], 50);  // 2000
  // The steps run in order on one switch, so each starts from the output the one before it left.
  // The threshold is 50 * 40 = 2000: 2050 keeps the output on, 1850 turns it off, and 4000 brings
  // it back.
  const struct {
    int16_t control;
    int16_t output;
  } steps[] = {{2500, 4000}, {2050, 4000}, {1850, -4000}, {4000, 4000}};
  for (const auto& st : steps) {
    setControl(0, st.control);
    tickSwitches();
    EXPECT_EQ(s.value, st.output) << st.control;
    form.timerCallback();
    EXPECT_TRUE(form.liveState->isVisible());
    EXPECT_EQ(form.liveState->picture, st.output > 0 ? &Images::ConfirmBig : &Images::RejectBig);
  }
  // A ramp with a time turns the live view into a percentage.
  type(form.upTimeBox, 10);
  form.timerCallback();
  EXPECT_TRUE(form.liveValue->isVisible());
  EXPECT_FALSE(form.liveState->isVisible());
}

TEST_F(LogicFormsTest, ListOpensTheEditorAndRebuildsTheRow) {
  ls(2).flags = LogicSwitch::ENABLED;
  ls(2).inputA = switchOn(8);
  auto* list = new FormLogicSwitches();
  // F4 on the third row opens the editor; there F5 closes it after the record changed; the
  // list row then shows the new label and condition.
  ASSERT_TRUE(list->rows[2].row->setFocus());
  int phase = 0;
  // The key returned is the one pressed in that tick, 0 for none. The ticks left between the steps
  // give a form time to open or close before it is looked at.
  drive(list, [&](unsigned tick) -> uint32_t {
    if (tick == 6) return BUTTON_F4;
    if (tick == 8) {
      // The last entry of formVec is the form on top.
      EXPECT_NE(dynamic_cast<FormLogicSwitchEdit*>(formVec.data[formVec.count - 1]), nullptr);
      // Changed in the record and not through the editor's boxes, so the texts expected in tick 10
      // can only come from the list reading the record again.
      ls(2).combination = 2;
      ls(2).inputB = switchOn(9);
      ls(2).label.assign("Motor");
      phase = 1;
      return BUTTON_F5;
    }
    if (tick == 10) {
      EXPECT_EQ(std::string(list->rows[2].label->text.data), "Motor");
      std::string want = std::string("[") + switchOn(8).getLabel() + " OR " + switchOn(9).getLabel() + "]";
      EXPECT_EQ(std::string(list->rows[2].condition->text.data), want);
      return BUTTON_ESC;
    }
    return 0;
  });
  // Shows that tick 8 was reached. If the loop ended earlier, the checks inside the lambda would
  // be skipped without a failure.
  EXPECT_EQ(phase, 1);
}

TEST_F(LogicFormsTest, EditsSurviveTheModelFile) {
  LogicSwitch& s = ls(4);
  FormLogicSwitchEdit form(m, &s);
  press(form.enableButton);
  form.inputBoxes[0]->item = proportional(2);
  FormLogicSwitchEdit::selectedIndexChanged(&form, form.inputBoxes[0]);
  form.conditionBoxes[0]->setIndex(6);
  FormLogicSwitchEdit::selectedIndexChanged(&form, form.conditionBoxes[0]);
  type(form.valueBoxes[0], -35);
  type(form.upTimeBox, 12);
  press(form.downTypeButton);
  form.labelBox->text.assign("Brake");
  FormLogicSwitchEdit::selectedIndexChanged(&form, form.labelBox);
  // A separate model, so what it holds can only have come through the file.
  Model loaded;
  roundTrip(loaded);
  const LogicSwitch& l = *loaded.getLogicSwitch(4);
  EXPECT_TRUE(l.flags & LogicSwitch::ENABLED);
  EXPECT_EQ(l.inputA, s.inputA);
  EXPECT_EQ(l.conditions & 0x0F, 6);
  // -35 % times 40 units.
  EXPECT_EQ(l.referenceA, -1400);
  EXPECT_EQ(l.upTime, 12);
  // Only the down button was pressed, so the high half is 1 and the half for the up delay stays 0.
  EXPECT_EQ(l.upDownType, 0x10);
  EXPECT_STREQ(l.label.data, "Brake");
}

}  // namespace
