// The logical switches' list and editor over the real model: the list's condition texts and
// live states, the editor's lines and what they show for each kind of input, the values it
// stores, a ramp's effect through the switch's own tick, and the file saved, loaded back and
// read by corvina-sim's model.
#include <stdio.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tuning/finetune_fixture.h"
#include "tuning/finetuning.h"
#include "tuning/formlogicswitches.h"
#include "menus/conditiontexts.h"
#include "menus/logicswitch.h"
#include "menus/menucodes.h"
#include "model/control.h"
#include "model/model.h"
#include "model/modelhooks.h"
#include "system-screens/systemhooks.h"
#include "ui/forms_fixture.h"
#include "ui/images.h"
#include "ui/images_sources.h"
#include "ui/inputbox.h"
#include "ui/intbox.h"
#include "ui/selectbox.h"
#include "ui/textcomponents.h"

namespace {

using finetune_peer::switchOn;
using finetune_peer::proportional;

// The tests work on the model's own switch records, both directly and through the list and the
// editor. The controls are simulated by the base fixture, and the tests that need a running switch
// step or set its value themselves.
class LogicSwitchesTest : public finetune_peer::FineTuningTest {
protected:
  // The reference is to the model's record itself, so an editor given its address changes what the
  // test reads.
  LogicSwitch& ls(int i) { return m->logicSwitches.data[i]; }
};

TEST_F(LogicSwitchesTest, TheListShowsEachSwitchsConditionInWords) {
  // An input that is not set; the list writes it as two dots.
  const SwitchItem none(true, false);
  const std::string a = switchOn(8).getLabel(), b = switchOn(9).getLabel();
  // A disabled switch gives an empty text even with both inputs set, and operation 0 names input A
  // only, although B is set as well.
  const struct {
    bool enabled;
    int32_t operation;
    SwitchItem inputA, inputB;
    std::string expected;
  } cases[] = {
      {false, 1, switchOn(8), switchOn(9), ""},
      {true, 0, switchOn(8), switchOn(9), a},
      {true, 1, switchOn(8), switchOn(9), a + " AND " + b},
      {true, 2, none, switchOn(9), ".. OR " + b},
      {true, 4, switchOn(8), none, a + " XOR .."},
      {true, 5, switchOn(8), switchOn(9), a + " A\x1E B\x1F " + b},
      {true, 8, switchOn(8), switchOn(9), a + " A=B " + b},
  };
  m->startEditing();
  for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
    LogicSwitch& s = ls(int(i));
    s.flags = cases[i].enabled ? LogicSwitch::ENABLED : 0;
    s.combination = cases[i].operation;
    s.inputA = cases[i].inputA;
    s.inputB = cases[i].inputB;
    s.label.assign(("Lbl" + std::to_string(i)).c_str());
  }
  m->finishEditing(true);
  FormLogicSwitches list;
  // The list has a line for each possible switch, not only for the enabled ones.
  ASSERT_EQ(list.content->count(), Model::kMaxLogicSwitches);
  for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
    EXPECT_EQ(std::string(list.conditions.data[i]->label.data), cases[i].expected) << i;
    EXPECT_EQ(std::string(list.labels.data[i]->label.data), "Lbl" + std::to_string(i)) << i;
  }
  EXPECT_EQ(list.buttons[3].kind, uint32_t(KEY_TEXT));
}

TEST(ConditionTexts, EachLogicTypeAppendsItsWordsInTheBitmapFontsCharacters) {
  // Type 9 and the values outside the range, such as -1 and 1 << 20, must add nothing. The type
  // comes from stored data as a 32-bit number, so it may not be used as an index unchecked.
  const struct {
    int32_t type;
    const char* text;
  } cases[] = {{0, ""},        {1, " AND "},  {2, " OR "},   {3, " Multi "}, {4, " XOR "},
               {5, " A\x1E B\x1F "}, {6, " A>B "}, {7, " A<B "}, {8, " A=B "},  {9, ""},
               {-1, ""},       {1 << 20, ""}};
  for (const auto& c : cases) {
    // Starting from a text that is not empty shows that the words are appended and the existing
    // text is kept.
    String s("L1");
    appendCondition(c.type, s);
    EXPECT_EQ(std::string(s.data), std::string("L1") + c.text) << c.type;
  }
}

TEST_F(LogicSwitchesTest, TheLiveStateShowsAsPercentTickCrossOrZero) {
  m->startEditing();
  LogicSwitch& s = ls(0);
  // A full output of either sign shows as on or off and 0 has a picture of its own. The
  // proportional case shows a percentage: 1480 of 4000 is 37.
  const struct {
    bool enabled;
    SwitchItem input;
    int condition;
    int value;
    logicswitch::Output shown;
    int percent;
  } cases[] = {
      {false, switchOn(8), 1, 4000, logicswitch::OUT_HIDDEN, 0},
      {true, switchOn(8), 1, 4000, logicswitch::OUT_ON, 0},
      {true, switchOn(8), 1, -4000, logicswitch::OUT_OFF, 0},
      {true, switchOn(8), 1, 0, logicswitch::OUT_ZERO, 0},
      {true, proportional(4), LS_PROPORTIONAL, 1480, logicswitch::OUT_PERCENT, 37},
  };
  for (const auto& c : cases) {
    s.flags = c.enabled ? LogicSwitch::ENABLED : 0;
    s.inputA = c.input;
    s.conditions = uint8_t(c.condition);
    s.value = int16_t(c.value);
    int percent = 0;
    EXPECT_EQ(logicswitch::output(s, &percent), c.shown) << c.value;
    // The percentage only has a meaning for OUT_PERCENT, so it is not checked for the other
    // outputs.
    if (c.shown == logicswitch::OUT_PERCENT) { EXPECT_EQ(percent, c.percent); }
  }
  m->finishEditing(false);
  // The list draws the state in its column: a tick for an output above 0, nothing once the
  // switch is disabled; the two frames differ only there.
  m->startEditing();
  s.flags = LogicSwitch::ENABLED;
  s.inputA = switchOn(8);
  s.conditions = 1;
  s.value = 4000;
  m->finishEditing(false);
  std::vector<uint32_t> withTick, without;
  // Copies the whole 320 by 240 screen row by row, so index i stands for column i % 320 and row i
  // / 320.
  auto grab = [] {
    std::vector<uint32_t> v;
    for (int y = 0; y < 240; ++y)
      for (int x = 0; x < 320; ++x) v.push_back(testhost::screen::pixel(x, y));
    return v;
  };
  auto* list = new FormLogicSwitches();
  list->content->setFocus(true, 5);  // another line: the plain colours
  // The first frame is taken at tick 5, after the list has had time to draw. The switch is then
  // disabled, and ten more ticks leave time for the redraw before the second frame. Returning true
  // ends the run.
  runForm(list, [&](unsigned tick) {
    if (tick == 5) {
      withTick = grab();
      m->startEditing();
      ls(0).flags = 0;
      m->finishEditing(false);
    }
    if (tick == 15) without = grab();
    return tick >= 15;
  });
  // The comparison below uses one index for both frames, so they must have the same size.
  ASSERT_EQ(withTick.size(), without.size());
  // The start values lie outside the screen on opposite sides, so the first differing pixel sets
  // both edges.
  int left = 320, right = -1, changed = 0;
  for (size_t i = 0; i < withTick.size(); ++i)
    if (withTick[i] != without[i]) {
      ++changed;
      left = std::min(left, int(i % 320));
      right = std::max(right, int(i % 320));
    }
  EXPECT_GT(changed, 0) << "the tick went with the switch";
  // All differing pixels must lie in columns 245 to 275, where the state is drawn. A change
  // elsewhere would mean that disabling the switch disturbed other parts of the line.
  EXPECT_GE(left, 245);
  EXPECT_LE(right, 275);
}

TEST_F(LogicSwitchesTest, TheEditorShowsOnlyWhatTheInputsNeed) {
  FormLogicSwitchEdit e(m, &ls(3));
  // Disabled: only the label line.
  for (int i = 1; i < e.content->count(); ++i) EXPECT_FALSE(e.content->components.data[i]->isVisible()) << i;
  e.content->setFocus(true, FormLogicSwitchEdit::LINE_LABEL);
  e.enableButton->buttonClicked(BTN_ENTER, 1);
  EXPECT_TRUE(logicswitch::enabled(ls(3)));
  EXPECT_EQ(e.enableButton->image, &Images::ConfirmSmall);
  EXPECT_TRUE(e.content->components.data[FormLogicSwitchEdit::LINE_CONDITION]->isVisible());
  // A condition is needed only for a proportional input, and a reference value only when that
  // input is compared with a threshold. With the linear condition the input's own value passes
  // through, so no value box is shown.
  const struct {
    const char* what;
    SwitchItem input;
    int condition;
    bool conditionShown, valueShown;
  } cases[] = {
      {"none", SwitchItem(true, false), 1, false, false},
      {"two-position switch", switchOn(8), 1, false, false},
      {"proportional, X>", proportional(4), 1, true, true},
      {"proportional, Lin", proportional(4), LS_PROPORTIONAL, true, false},
  };
  for (const auto& c : cases) {
    // Assigning the item and firing the callback stands for a choice in the input box; the lines
    // are shown or hidden as a result.
    e.inputBoxes[0]->switchItem = c.input;
    e.inputBoxes[0]->fireCallback();
    e.conditionBoxes[0]->setIndex(c.condition);
    e.conditionBoxes[0]->fireCallback();
    EXPECT_EQ(e.conditionBoxes[0]->isVisible(), c.conditionShown) << c.what;
    EXPECT_EQ(e.valueBoxes[0]->isVisible(), c.valueShown) << c.what;
    EXPECT_TRUE(ls(3).inputA == c.input) << c.what;
    // The condition is stored even while its box is hidden, as in the first two cases.
    EXPECT_EQ(logicswitch::condition(ls(3), 0), c.condition) << c.what;
  }
}

// A delay stored beyond the box's range shows at the box's end, and stays as stored until the
// box itself is changed.
TEST_F(LogicSwitchesTest, AStoredDelayBeyondTheBoxShowsAtItsEnd) {
  m->startEditing();
  ls(0).flags = LogicSwitch::ENABLED;
  // Delays count tenths of a second, so 200 is 20.0 s, while the box ends at 12.5 s.
  ls(0).downTime = 200;
  m->finishEditing(true);
  FormLogicSwitchEdit e(m, &ls(0));
  EXPECT_EQ(e.downTimeBox->value, logicswitch::kMaxDelay);
  String t;
  e.downTimeBox->valueText(&t);
  EXPECT_EQ(std::string(t.data).substr(0, 4), "12.5");
  // Changing another box must not write the limited 12.5 s back over the stored 200; the next
  // lines then show that an edit of the down time itself does replace it.
  e.upTimeBox->setValue(15, false);
  EXPECT_EQ(ls(0).downTime, 200);
  e.downTimeBox->setValue(100, false);
  EXPECT_EQ(ls(0).downTime, 100);
}

TEST_F(LogicSwitchesTest, TheEditorStoresPercentDelaysAndTypes) {
  m->startEditing();
  ls(0).flags = LogicSwitch::ENABLED;
  ls(0).inputA = proportional(4);
  ls(0).inputB = proportional(5);
  ls(0).referenceB = 1481;  // not a whole percent: kept until its box is changed
  m->finishEditing(true);
  FormLogicSwitchEdit e(m, &ls(0));
  // 1481 is 37.025 % of 4000 and shows as 37.
  EXPECT_EQ(e.valueBoxes[1]->value, 37);
  e.valueBoxes[0]->setValue(37, false);
  EXPECT_EQ(ls(0).referenceA, 1480);
  // One percent is 40 units, so 37 stores 1480 for A. B shows the same 37 but must keep 1481,
  // since its own box was not changed.
  EXPECT_EQ(ls(0).referenceB, 1481);
  e.valueBoxes[0]->setValue(-100, false);
  EXPECT_EQ(ls(0).referenceA, -4000);
  e.upTimeBox->setValue(15, false);
  EXPECT_EQ(ls(0).upTime, 15);
  String t;
  e.upTimeBox->valueText(&t);
  EXPECT_EQ(std::string(t.data).substr(0, 3), "1.5");
  // 200 is outside the box's range; what reaches the record must not exceed the limit.
  e.downTimeBox->setValue(200, false);  // beyond the box: limited
  EXPECT_LE(ls(0).downTime, logicswitch::kMaxDelay);
  e.operationBox->setIndex(5);
  e.operationBox->fireCallback();
  EXPECT_EQ(ls(0).combination, 5);
  // Both types start as ramps. One press on a button turns its direction into a step, and the
  // picture follows.
  EXPECT_EQ(e.upTypeButton->image, &Images::DelayRampUp);
  e.upTypeButton->buttonClicked(BTN_ENTER, 1);
  EXPECT_TRUE(logicswitch::upStep(ls(0)));
  EXPECT_EQ(e.upTypeButton->image, &Images::DelayStepUp);
  e.downTypeButton->buttonClicked(BTN_ENTER, 1);
  EXPECT_TRUE(logicswitch::downStep(ls(0)));
  EXPECT_EQ(e.downTypeButton->image, &Images::DelayStepDown);
  e.labelBox->text.assign("Flaps");
  e.labelBox->fireCallback();
  EXPECT_STREQ(ls(0).label.data, "Flaps");
  EXPECT_TRUE(m->changed);
}

TEST_F(LogicSwitchesTest, ARampOfOneAndAHalfSecondsShowsInPercentWhileItRises) {
  m->startEditing();
  LogicSwitch& s = ls(0);
  s.flags = LogicSwitch::ENABLED;
  s.inputA = switchOn(8);
  // Both values start at the lower end, so the ramp has the whole travel from -4000 to 4000 before
  // it.
  s.value = s.previousValue = -4000;
  m->finishEditing(true);
  {
    FormLogicSwitchEdit e(m, &s);
    e.upTimeBox->setValue(15, false);
  }
  // The switch goes on only after the delay was stored, so the rise uses the new 15 tenths from
  // its first tick.
  setControl(8, 4000);
  std::vector<int> seen;
  // 80 ticks of 20 ms are 1.6 s, just longer than the ramp of 1.5 s, so the end value must be
  // reached within the loop.
  for (int tick = 0; tick < 80; ++tick) {
    s.updateValue(20);
    // The test carries the new value over to previousValue itself after each step.
    s.previousValue = s.value;
    seen.push_back(s.value);
  }
  int percent = 0;
  // The first step must move the value without jumping to the end, which tells a ramp from a step
  // or a wait.
  EXPECT_GT(seen[0], -4000);
  EXPECT_LT(seen[0], 4000);
  EXPECT_EQ(seen.back(), 4000);
  // 1.5 s for the whole travel: about 75 ticks.
  int reached = -1;
  // Finds the first tick at the end value. If it is never reached, the index stays at -1 and fails
  // the check below. The 8000 units take about 107 per tick, and the tolerance of 2 allows for
  // rounding and for counting from 0.
  for (size_t i = 0; i < seen.size(); ++i)
    if (reached < 0 && seen[i] == 4000) reached = int(i);
  EXPECT_NEAR(reached, 75, 2);
  // A value between the ends shows as a percentage for a plain switch input too: 2000 of 4000 is
  // 50.
  s.value = 2000;
  EXPECT_EQ(logicswitch::output(s, &percent), logicswitch::OUT_PERCENT);
  EXPECT_EQ(percent, 50);
}

TEST_F(LogicSwitchesTest, EnterOpensTheEditorAndTheLineFollowsItsEdits) {
  FormLogicSwitches list;
  list.content->setFocus(true, 2);
  bool opened = false;
  // Opening the editor blocks the list until the editor closes, so the edits are made from the
  // sleep hook. It does nothing until the editor is the top form, and its last action, F5, closes
  // the editor so that the list's key handler can return.
  testhost::setSleepHook([&](unsigned) {
    auto* e = dynamic_cast<FormLogicSwitchEdit*>(fm->topForm());
    if (!e) return;
    // Records that the editor was given the record of the focused line, not a copy or another
    // switch.
    opened = e->ls == &ls(2);
    e->labelBox->text.assign("Gear");
    e->labelBox->fireCallback();
    e->enableButton->buttonClicked(BTN_ENTER, 1);
    e->inputBoxes[0]->switchItem = switchOn(8);
    e->inputBoxes[0]->fireCallback();
    e->buttonClicked(BTN_F5, 1);
  });
  EXPECT_TRUE(list.buttonClicked(BTN_ENTER, 1));
  testhost::setSleepHook(nullptr);
  EXPECT_TRUE(opened);
  // The line is read right after the editor has closed, with no timer callback called by the test,
  // so returning from the editor must refresh it.
  EXPECT_STREQ(list.labels.data[2]->label.data, "Gear");
  EXPECT_STREQ(list.conditions.data[2]->label.data, switchOn(8).getLabel());
  EXPECT_EQ(list.content->focusedIndex, 2);
}

TEST_F(LogicSwitchesTest, AnEditorWithoutARecordClosesAtOnce) {
  fm->addForm(new FormLogicSwitchEdit(m, nullptr), true);
  // The form is already gone when addForm returns, and no other form was open, so there is no top
  // form left.
  EXPECT_EQ(fm->topForm(), nullptr);
}


TEST_F(LogicSwitchesTest, TheSavedFileLoadsBackAndCorvinaSimReadsIt) {
  m->startEditing();
  // A proportional input makes the reference value meaningful; it is set before the editor is
  // created, so the editor starts with it.
  ls(4).inputA = proportional(4);
  m->finishEditing(true);
  {
    FormLogicSwitchEdit e(m, &ls(4));
    e.enableButton->buttonClicked(BTN_ENTER, 1);
    e.labelBox->text.assign("Speed");
    e.labelBox->fireCallback();
    e.valueBoxes[0]->setValue(37, false);
    e.operationBox->setIndex(2);
    e.operationBox->fireCallback();
    e.upTimeBox->setValue(15, false);
    e.downTypeButton->buttonClicked(BTN_ENTER, 1);
  }
  ASSERT_EQ(saveAll(), 0);
  Model loaded(Model::kServoCount);
  ASSERT_EQ(loaded.load(config.modelFile, false), 0);
  const LogicSwitch& l = loaded.logicSwitches.data[4];
  EXPECT_STREQ(l.label.data, "Speed");
  EXPECT_TRUE(l.flags & LogicSwitch::ENABLED);
  EXPECT_EQ(l.referenceA, 1480);
  EXPECT_EQ(l.combination, 2);
  EXPECT_EQ(l.upTime, 15);
  // Only the down direction was switched to a step, which sets the 0x10 bit and leaves the up
  // direction's part at 0.
  EXPECT_EQ(l.upDownType, 0x10);
  const std::string out = finetune_peer::readWithCorvinaSim(card(), config.modelFile);
  // The other reader must arrive at the same record: 37 % as 1480, 1.5 s as 15 and the type 0x10
  // printed as the decimal 16. The untouched down time and second reference stay 0.
  EXPECT_NE(out.find("logic 4 L5 label Speed|enabled 1 cond 1 ref 1480 0 type 2 up 15 down 0 updown 16\n"),
            std::string::npos)
      << out;
}

TEST_F(LogicSwitchesTest, TheMenuCodeOpensTheList) {
  Form* f = createMenuForm(MC_LOGICAL, nullptr);
  ASSERT_NE(f, nullptr);
  EXPECT_NE(dynamic_cast<FormLogicSwitches*>(f), nullptr);
  delete f;
}

}  // namespace

namespace {

// The first line holds the label box and the "Enabled" button: ENTER enters the line on its
// label box, UP moves on to the button, ENTER turns the switch on.
TEST_F(LogicSwitchesTest, TheEnabledButtonIsReachedByKeys) {
  FormLogicSwitchEdit e(m, &ls(0));
  // The switch must start disabled, because ENTER on the button toggles it and would otherwise
  // turn it off.
  ASSERT_FALSE(ls(0).flags & LogicSwitch::ENABLED);
  // The keys go to the content, not straight to the button, so the test also covers how the focus
  // moves within the line.
  pressKeys(e.content, {BTN_ENTER});
  EXPECT_TRUE(e.labelBox->isFocused());
  pressKeys(e.content, {BTN_UP});
  EXPECT_TRUE(e.enableButton->isFocused());
  pressKeys(e.content, {BTN_ENTER});
  EXPECT_TRUE(ls(0).flags & LogicSwitch::ENABLED);
  EXPECT_EQ(e.enableButton->image, &Images::ConfirmSmall);
}

}  // namespace
