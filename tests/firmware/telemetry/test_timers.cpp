// The timer list and the timer detail form driven by keys on the headless host: rows in,
// model fields out, and the edited model written and read back.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "telemetry/formtimers.h"
#include "../menus/menus_fixture.h"
#include "telemetry/audioitem.h"
#include "ui/inputbox.h"
#include "ui/label.h"
#include "ui/link.h"
#include "ui/row.h"
#include "ui/selectbox.h"
#include "ui/textbox.h"
#include "ui/timebox.h"

namespace {

// Gives each test a model with at least three flight modes, because the tests reach modes 0 to 2
// by index and compare their names and ids. Forms are either run with scripted keys or built on
// the stack and inspected without running.
class TimerForms : public MenusTest {
protected:
  void SetUp() override {
    MenusTest::SetUp();
    m->stateWord = 1;
    ASSERT_GE(m->flightModeCount, 1);
    while (m->flightModeCount < 3) {
      FlightMode mode;
      // A failed assertion returns from the set-up here, which also ends the loop; otherwise a
      // refused mode would leave the count unchanged and the loop would never finish.
      ASSERT_EQ(m->addFlightMode(mode), 0);
    }
    m->flightModes[0].name.assign("Normal");
    m->flightModes[1].name.assign("Speed");
    m->flightModes[2].name.assign("Thermal");
  }

  // Adds the timers inside one pair of start and finish calls; with 0 it adds none. The function
  // has to return void for ASSERT_EQ to compile in it.
  void addTimers(int n) {
    m->startEditing();
    for (int i = 0; i < n; ++i) ASSERT_EQ(m->addTimer(Timer()), 0);
    m->finishEditing(true);
  }

  // The texts of the components of list row `row`.
  static std::string rowText(Form* form, int row, int component) {
    // The unchecked cast relies on the children of the list form being rows.
    Row* r = static_cast<Row*>(form->children.data[row]);
    FormComponent* c = r->children[component];
    if (auto* l = dynamic_cast<Label*>(c)) return l->text.data;
    if (auto* k = dynamic_cast<LinkSmall*>(c)) {
      std::string t = k->text.data;
      while (!t.empty() && t.back() == ' ') t.pop_back();
      // The padding blanks are removed so that tests can compare the bare word. Components that
      // are neither a label nor a small link give "?", which makes a changed row layout visible in
      // the comparison.
      return t;
    }
    return "?";
  }

  // Kind and id are compared together, because the layout also holds items of other kinds and an
  // id says nothing about the kind it belongs to.
  static bool timerShownIn(const FlightMode& mode, int16_t id) {
    for (int i = 0; i < mode.displayedItems.count; ++i)
      if (mode.displayedItems.data[i].kind() == DISPLAYED_TIMER && mode.displayedItems.data[i].id == id)
        return true;
    return false;
  }
};

TEST_F(TimerForms, AddingListsANewUnnamedStandardTimerAndFocusesIt) {
  addTimers(1);
  m->timers.data[0].name.assign("Motor");
  m->timers.data[0].typeByte = Timer::TYPE_LAPS;
  // Cleared after the preparation, so that the later check sees only what the form itself marks as
  // changed.
  m->changed = 0;
  std::vector<std::string> shown;
  int focus = -1;
  uint8_t markers = 0;
  // The map gives the tick at which each key is pressed and the 8 is the length of the run. The
  // lambda reads the rows while the form is still on the form stack, and copies them out for the
  // checks that follow.
  runKeys(new FormTimers(), {{2, BUTTON_F2}, {4, BUTTON_F2}}, 8, [&] {
    Form* form = formVec.data[formVec.count - 1];
    for (int row = 0; row < form->children.count; ++row)
      for (int k = 0; k < 3; ++k) shown.push_back(rowText(form, row, k));
    focus = form->focusIndex;
    markers = static_cast<LinkSmall*>(static_cast<Row*>(form->children.data[2])->children[2])->markers;
  });
  ASSERT_EQ(m->timers.count, 3);
  EXPECT_EQ(m->changed, 1);
  // The link draws the trailing ">>" itself.
  EXPECT_EQ(shown, (std::vector<std::string>{"1", "Motor", "Laps", "2", "...", "Standard", "3", "...",
                                             "Standard"}));
  EXPECT_EQ(markers & LinkSmall::MARKER_FORWARD, LinkSmall::MARKER_FORWARD);
  EXPECT_EQ(focus, 2);
  // Adding through the form also places the new timer in the layout of each flight mode, not just
  // the first.
  for (int i = 0; i < m->flightModeCount; ++i)
    EXPECT_TRUE(timerShownIn(m->flightModes[i], m->timers.data[2].id)) << "mode " << i;
}

TEST_F(TimerForms, AddIsRefusedOnceTheTableIsFull) {
  struct Case {
    int before;
    int after;
    SoftKeyType addKey;
  };
  // One below the limit, the key press adds the last timer and the key then turns grey. At the
  // limit the press must change nothing. The third case shows that the key stays enabled while
  // there is room.
  for (const Case& c : {Case{Model::kMaxTimers - 1, Model::kMaxTimers, SOFTKEY_IMAGE_DISABLED},
                        Case{Model::kMaxTimers, Model::kMaxTimers, SOFTKEY_IMAGE_DISABLED},
                        Case{0, 1, SOFTKEY_IMAGE}}) {
    m->startEditing();
    clearVector(m->timers);
    m->finishEditing(true);
    addTimers(c.before);
    SoftKeyType addKey = SOFTKEY_EMPTY;
    // Soft keys are indexed from 0, so entry 1 belongs to F2.
    runKeys(new FormTimers(), {{2, BUTTON_F2}}, 6,
            [&] { addKey = formVec.data[formVec.count - 1]->softKeys[1].type; });
    EXPECT_EQ(m->timers.count, c.after) << c.before;
    EXPECT_EQ(addKey, c.addKey) << c.before;
  }
}

TEST_F(TimerForms, DeleteAsksAndRemovesOnlyOnYes) {
  struct Case {
    uint32_t answer;
    int left;
  };
  // Only F5 confirms. ESC and F1 both leave the three timers in place.
  for (const Case& c : {Case{BUTTON_ESC, 3}, Case{BUTTON_F1, 3}, Case{BUTTON_F5, 2}}) {
    m->startEditing();
    clearVector(m->timers);
    // The layouts are emptied along with the timers, so that the checks below find only entries
    // made in this round.
    for (int i = 0; i < m->flightModeCount; ++i) clearVector(m->flightModes[i].displayedItems);
    m->finishEditing(true);
    addTimers(3);
    // The id is remembered because the index is no use afterwards: once the middle timer is gone,
    // index 1 refers to the former third one.
    const int16_t middle = m->timers.data[1].id;
    auto* form = new FormTimers();
    form->setFocus(true, 1);
    // F3 asks; the question takes the answer a few ticks later.
    int rows = -1;
    runKeys(form, {{2, BUTTON_F3}, {8, c.answer}}, 14, [&] { rows = form->children.count; });
    ASSERT_EQ(m->timers.count, c.left) << c.answer;
    EXPECT_EQ(rows, c.left);
    if (c.left == 2) {
      m->startEditing();
      EXPECT_EQ(m->getTimerIndexById(middle), -1);
      m->finishEditing(false);
      EXPECT_FALSE(timerShownIn(m->flightModes[0], middle)) << "gone from the main-screen layout";
    } else {
      EXPECT_TRUE(timerShownIn(m->flightModes[0], middle));
    }
  }
}

TEST_F(TimerForms, EmptyListGreysDeleteAndEditAndEnterOpensNothing) {
  auto* form = new FormTimers();
  // The keys are already grey after construction, before a single tick has run. Entries 2 and 3
  // belong to F3 and F4, which are pressed below all the same to show that a grey key does
  // nothing.
  EXPECT_EQ(form->softKeys[2].type, SOFTKEY_IMAGE_DISABLED);
  EXPECT_EQ(form->softKeys[3].type, SOFTKEY_TEXT_DISABLED);
  int stack = -1;
  runKeys(form, {{2, BUTTON_F3}, {4, BUTTON_F4}, {6, BUTTON_ENTER}}, 10, [&] { stack = formVec.count; });
  EXPECT_EQ(m->timers.count, 0);
  EXPECT_EQ(stack, 1) << "no question, no detail form";
  EXPECT_EQ(fm->formCount(), 0) << "nothing left open";
}

TEST_F(TimerForms, EnterOpensTheDetailOfTheFocusedTimer) {
  addTimers(2);
  auto* form = new FormTimers();
  form->setFocus(true, 1);
  int openedIndex = -1;
  std::string title;
  // The callback runs once per tick and ends the run by returning true. Releasing the keys at the
  // start of each tick limits a press to one tick, so Enter at tick 2 is not still held when the
  // detail form opens.
  runForm(form, [&](unsigned tick) {
    testhost::releaseAllKeys();
    if (tick == 2) testhost::pressKeys(BUTTON_ENTER);
    if (tick == 6) {
      // If the list were still on top, the cast would give null, the index would stay -1 and the
      // check after the run would fail.
      auto* edit = dynamic_cast<FormTimersEdit*>(formVec.data[formVec.count - 1]);
      if (edit) {
        openedIndex = edit->index;
        title = edit->title ? edit->title->data : "";
      }
      testhost::pressKeys(BUTTON_F5);
    }
    return tick >= 12;
  });
  EXPECT_EQ(openedIndex, 1);
  EXPECT_EQ(title, "Timer Detail");
}

TEST_F(TimerForms, TheMenuCodeOpensTheTimerList) {
  Form* form = createMenuForm(MENU_TIMERS);
  ASSERT_NE(form, nullptr);
  EXPECT_NE(dynamic_cast<FormTimers*>(form), nullptr);
  // This form is only created and never handed to a run, so the test deletes it itself.
  delete form;
}

// ---- the detail form ------------------------------------------------------------------------

TEST_F(TimerForms, DetailShowsTheStoredValues) {
  addTimers(1);
  Timer& t = m->timers.data[0];
  SwitchItem start{false, false}, reset{false, false};
  // Two different logic sources are used, so that start and reset switch cannot be swapped
  // unnoticed. The initial value -3725000 below is minus 1 hour, 2 minutes and 5 seconds in
  // milliseconds.
  start.setSpecialFunc(int8_t(SwitchItem::SOURCE_LOGIC_FIRST + 2), 4000, 0);
  reset.setSpecialFunc(int8_t(SwitchItem::SOURCE_LOGIC_FIRST + 5), 4000, 0);
  t.setValues("Flight", -3725000, 600000, Timer::TYPE_FREE_RUNNING, 4, start, Timer::RESET_LONG, 2,
              int8_t(m->flightModes[2].id), reset);
  FormTimersEdit form(m, 0);
  EXPECT_STREQ(form.nameBox->text.data, "Flight");
  EXPECT_EQ(form.initialBox->getValue(), -3725000);
  EXPECT_EQ(form.targetBox->getValue(), 600000);
  EXPECT_EQ(form.typeBox->selected, 1);
  EXPECT_EQ(form.reportBox->selected, 4);
  EXPECT_STREQ(form.reportBox->optionText(4), "Voice (Up)");
  EXPECT_EQ(form.vibrationBox->selected, 2);
  EXPECT_TRUE(form.switchBox->item == start);
  EXPECT_TRUE(form.resetSwitchBox->item == reset);
  EXPECT_EQ(form.resetTypeBox->selected, 1);
  // Two fixed choices come before the flight modes, so the mode at index i is option 2 + i; the
  // stored id of mode 2 therefore selects option 4.
  ASSERT_EQ(form.modesBox->count, 2 + m->flightModeCount);
  EXPECT_STREQ(form.modesBox->optionText(4), "Thermal");
  EXPECT_EQ(form.modesBox->selected, 4);
  EXPECT_EQ(form.initialising, 0);
  EXPECT_EQ(form.nameBox->maximum, 15);
}

TEST_F(TimerForms, DetailFlightModeChoiceOfTheStoredValue) {
  struct Case {
    int8_t stored;
    int shown;
  };
  addTimers(1);
  // 0 selects the first option and -1 the second, and a mode's id selects that mode. The id 99
  // belongs to no mode and is shown as option 0, yet the stored 99 must remain until the user
  // changes the row.
  for (const Case& c : {Case{0, 0}, Case{-1, 1}, Case{int8_t(m->flightModes[0].id), 2},
                        Case{int8_t(m->flightModes[1].id), 3}, Case{99, 0}}) {
    m->timers.data[0].allModes = c.stored;
    FormTimersEdit form(m, 0);
    EXPECT_EQ(form.modesBox->selected, c.shown) << int(c.stored);
    EXPECT_EQ(m->timers.data[0].allModes, c.stored) << "loading stores nothing";
  }
}

// One edit by keys on one row of the detail form, and what the model then holds.
struct EditCase {
  const char* what;
  // The focus index of the row to edit.
  int row;
  // Ticks mapped to the key pressed at each, as the key scripts take them.
  std::map<unsigned, uint32_t> keys;
  // The model is passed along for checks that need the id of a flight mode, which is not a fixed
  // number.
  std::function<void(const Timer&, const Model&)> check;
};

TEST_F(TimerForms, DetailKeysWriteTheFieldsAndRestartTheTimer) {
  const std::vector<EditCase> cases = {
      {"initial value", 1,
       {{2, BUTTON_ENTER}, {4, BUTTON_UP}, {6, BUTTON_ENTER}, {8, BUTTON_UP}, {10, BUTTON_ENTER},
        {12, BUTTON_UP}, {14, BUTTON_UP}, {16, BUTTON_ENTER}, {18, BUTTON_UP}, {20, BUTTON_UP},
        {22, BUTTON_UP}, {24, BUTTON_UP}, {26, BUTTON_UP}, {28, BUTTON_ENTER}},
       [](const Timer& t, const Model&) {
         // Enter opens the box and then steps through sign, hours, minutes and seconds. One Up
         // makes the sign negative, one sets 1 hour, two set 2 minutes and five set 5 seconds:
         // 3725 seconds, negated.
         EXPECT_EQ(t.initTime, -3725000);
         EXPECT_EQ(t.time, -3725000) << "restarted from the new initial value";
       }},
      {"target value", 2,
       {{2, BUTTON_ENTER}, {4, BUTTON_ENTER}, {6, BUTTON_ENTER}, {8, BUTTON_UP}, {10, BUTTON_ENTER},
        {12, BUTTON_UP}, {14, BUTTON_ENTER}},
       [](const Timer& t, const Model&) {
         // Two further Enters pass over sign and hours, then one Up each gives 1 minute and 1
         // second. The initial value is checked too, since the neighbouring row uses the same kind
         // of box.
         EXPECT_EQ(t.destTime, 61000);
         EXPECT_EQ(t.initTime, 0);
       }},
      {"timer type", 3, {{2, BUTTON_ENTER}, {4, BUTTON_UP}, {6, BUTTON_UP}, {8, BUTTON_ENTER}},
       [](const Timer& t, const Model&) { EXPECT_EQ(t.type(), Timer::TYPE_LAPS); }},
      {"report type", 4, {{2, BUTTON_ENTER}, {4, BUTTON_UP}, {6, BUTTON_UP}, {8, BUTTON_UP}, {10, BUTTON_ENTER}},
       [](const Timer& t, const Model&) {
         // The report type sits in the upper four bits of the byte that also holds the timer type,
         // so writing one must leave the other alone.
         EXPECT_EQ(t.reportType(), 3);
         EXPECT_EQ(t.type(), Timer::TYPE_STANDARD);
       }},
      {"reset type", 8, {{2, BUTTON_ENTER}, {4, BUTTON_UP}, {6, BUTTON_ENTER}},
       [](const Timer& t, const Model&) { EXPECT_EQ(t.resetType(), Timer::RESET_LONG); }},
      {"only displayed", 9, {{2, BUTTON_ENTER}, {4, BUTTON_UP}, {6, BUTTON_ENTER}},
       [](const Timer& t, const Model&) { EXPECT_EQ(t.allModes, -1); }},
      {"one flight mode", 9, {{2, BUTTON_ENTER}, {4, BUTTON_UP}, {6, BUTTON_UP}, {8, BUTTON_UP}, {10, BUTTON_ENTER}},
       [](const Timer& t, const Model& model) { EXPECT_EQ(t.allModes, model.flightModes[1].id); }},
  };
  for (const EditCase& c : cases) {
    SCOPED_TRACE(c.what);
    m->startEditing();
    clearVector(m->timers);
    m->finishEditing(true);
    addTimers(1);
    m->timers.data[0].name.assign("Keep");
    // The running time starts away from the initial value. The common check below, that both are
    // equal, can then only pass if the edit restarted the timer, whichever field was changed.
    m->timers.data[0].time = 77000;  // running somewhere else
    m->changed = 0;
    auto* form = new FormTimersEdit(m, 0);
    form->setFocus(true, c.row);
    // Forty ticks leave room after the longest script, whose last key comes at tick 28.
    runScript(form, c.keys, 40);
    const Timer& t = m->timers.data[0];
    c.check(t, *m);
    EXPECT_STREQ(t.name.data, "Keep") << "the other fields are written back unchanged";
    EXPECT_EQ(t.time, t.initTime);
    EXPECT_EQ(m->changed, 1);
  }
}

TEST_F(TimerForms, DetailNameAndSwitchesAnswerTheirDialogs) {
  addTimers(1);
  FormTimersEdit form(m, 0);
  form.setFocus(true, 0);
  // The text entry and the switch dialog hand their answer back through the change callback.
  form.nameBox->text.assign("Glide");
  FormTimersEdit::changedCallback(&form, form.nameBox);
  SwitchItem s{false, false};
  s.setSpecialFunc(int8_t(SwitchItem::SOURCE_LOGIC_FIRST + 3), 4000, 0);
  form.setFocus(true, 6);
  form.switchBox->item = s;
  FormTimersEdit::changedCallback(&form, form.switchBox);
  form.setFocus(true, 7);
  form.resetSwitchBox->item = s;
  FormTimersEdit::changedCallback(&form, form.resetSwitchBox);
  // The model is read only after all three callbacks, so the checks also show that storing a
  // switch does not undo the name stored before it.
  const Timer& t = m->timers.data[0];
  EXPECT_STREQ(t.name.data, "Glide");
  EXPECT_TRUE(t.startSwitch == s);
  EXPECT_TRUE(t.resetSwitch == s);
}

TEST_F(TimerForms, DetailOnAMissingTimerStoresNothing) {
  addTimers(1);
  m->timers.data[0].name.assign("Only");
  // Index 4 is beyond the single timer. The keys are a complete edit of the type row, so the form
  // has something to store and must neither write it into timer 0 nor add a timer.
  auto* form = new FormTimersEdit(m, 4);
  form->setFocus(true, 3);
  runScript(form, {{2, BUTTON_ENTER}, {4, BUTTON_UP}, {6, BUTTON_ENTER}}, 12);
  ASSERT_EQ(m->timers.count, 1);
  EXPECT_EQ(m->timers.data[0].type(), Timer::TYPE_STANDARD);
  EXPECT_STREQ(m->timers.data[0].name.data, "Only");
}

TEST_F(TimerForms, VibrationRowOnlyForAListWithAVibratingItem) {
  AudioItem quiet, shaking;
  quiet.type = AudioItem::TYPE_TONE;
  shaking.type = AudioItem::TYPE_TONE;
  shaking.vibration = 2;
  config.soundProfile = 2;  // every list reachable: beep 1, beep 2, voice
  // List 1 mixes a quiet and a vibrating item, list 2 is quiet throughout and list 3 only
  // vibrates. One vibrating item in a list is thus enough to show the row.
  config.getAudioTimerList(1)->append(quiet);
  config.getAudioTimerList(1)->append(shaking);
  config.getAudioTimerList(2)->append(quiet);
  config.getAudioTimerList(3)->append(shaking);
  struct Case {
    int32_t profile;
    uint8_t report;
    bool shown;
  };
  addTimers(1);
  // The list has to be in use under the profile and also be the one the report type selects.
  // Report 3 hides the row under profile 1 although list 3 vibrates, and report 1 hides it under
  // profile 3 although list 1 does. Under profile 1, report 2 selects the quiet list.
  for (const Case& c : {Case{1, 0, false}, Case{1, 1, true}, Case{1, 2, false}, Case{1, 3, false},
                        Case{3, 3, true}, Case{3, 1, false}, Case{2, 1, true}}) {
    config.soundProfile = c.profile;
    // The shift puts the report type into the upper four bits and leaves the timer type below it
    // at 0; report 3 gives 48.
    m->timers.data[0].typeByte = uint8_t(c.report << 4);
    FormTimersEdit form(m, 0);
    EXPECT_EQ(form.vibrationRow->isVisible(), c.shown) << c.profile << " " << int(c.report);
  }
  // Changing the report type updates the row at once.
  config.soundProfile = 1;
  m->timers.data[0].typeByte = 0;
  // The timer starts with report 0, where the row is hidden. One Up on row 4 selects report 1,
  // whose list vibrates, and the lambda looks at the row while the form is still open.
  auto* form = new FormTimersEdit(m, 0);
  form->setFocus(true, 4);
  bool shownAfter = false;
  runKeys(form, {{2, BUTTON_ENTER}, {4, BUTTON_UP}, {6, BUTTON_ENTER}}, 10,
          [&] { shownAfter = form->vibrationRow->isVisible(); });
  EXPECT_TRUE(shownAfter);
  EXPECT_EQ(m->timers.data[0].reportType(), 1);
}

TEST_F(TimerForms, CaptionShowsMinutesAndSecondsOfTheAbsoluteValue) {
  struct Case {
    int32_t ms;
    const char* shown;
  };
  // Fractions of a second are cut off and whole hours dropped. 3725 seconds are 62 minutes and 5
  // seconds, shown as 02:05, and 3661 seconds give 01:01. A value of -999 is less than a full
  // second and shows zero without a sign.
  for (const Case& c : {Case{-3725000, "02:05"}, Case{0, "00:00"}, Case{59999, "00:59"},
                        Case{3661000, "01:01"}, Case{-999, "00:00"}, Case{Timer::kMaxTime, "00:00"}}) {
    String s;
    FormTimersEdit::formatCaption(c.ms, &s);
    EXPECT_STREQ(s.data, c.shown) << c.ms;
  }
  addTimers(1);
  m->timers.data[0].time = -3725000;
  FormTimersEdit form(m, 0);
  EXPECT_EQ(form.getTimeout(), 200);
  // The callback, due every 200 by the timeout above, is what puts the current time on the first
  // soft key. It is called directly here, so the caption can be checked without running the form.
  EXPECT_TRUE(form.timerCallback());
  EXPECT_EQ(form.softKeys[0].type, SOFTKEY_TEXT);
  EXPECT_STREQ(static_cast<const String*>(form.softKeys[0].content)->data, "02:05");
}

TEST_F(TimerForms, TheEditedModelIsSavedAndReadBackEqual) {
  // The model's own file name decides where the save goes, so it has to match the name loaded
  // further down.
  strcpy(m->fileName, "timers.jsn");
  auto* list = new FormTimers();
  runScript(list, {{2, BUTTON_F2}, {4, BUTTON_F2}}, 8);
  ASSERT_EQ(m->timers.count, 2);
  auto* form = new FormTimersEdit(m, 1);
  form->setFocus(true, 3);
  runScript(form, {{2, BUTTON_ENTER}, {4, BUTTON_UP}, {6, BUTTON_ENTER}}, 10);
  // The form of the previous run is not used again; a new one is built for the second edit and has
  // to keep the type stored by the first.
  form = new FormTimersEdit(m, 1);
  form->setFocus(true, 9);
  // Three Ups from option 0 reach option 3, which is the flight mode at index 1.
  runScript(form, {{2, BUTTON_ENTER}, {4, BUTTON_UP}, {6, BUTTON_UP}, {8, BUTTON_UP}, {10, BUTTON_ENTER}}, 14);
  ASSERT_EQ(m->timers.data[1].type(), Timer::TYPE_FREE_RUNNING);
  // Name and target time are set directly, because the key scripts above cover only the type and
  // the flight mode.
  m->startEditing();
  m->timers.data[1].name.assign("Engine");
  m->timers.data[1].destTime = 300000;
  m->finishEditing(true);
  ASSERT_EQ(m->save(true), 0);
  Model back;
  ASSERT_EQ(back.load("timers.jsn", false), 0);
  ASSERT_EQ(back.timers.count, 2);
  // Timer 0 was never edited, so comparing both also shows that default values survive being
  // written and read. The ids matter as well, since the layouts refer to timers by id.
  for (int i = 0; i < 2; ++i) {
    const Timer& a = m->timers.data[i];
    const Timer& b = back.timers.data[i];
    EXPECT_STREQ(a.name.data, b.name.data) << i;
    EXPECT_EQ(a.id, b.id) << i;
    EXPECT_EQ(a.initTime, b.initTime) << i;
    EXPECT_EQ(a.destTime, b.destTime) << i;
    EXPECT_EQ(a.typeByte, b.typeByte) << i;
    EXPECT_EQ(a.resetType(), b.resetType()) << i;
    EXPECT_EQ(a.vibration(), b.vibration()) << i;
    EXPECT_EQ(a.allModes, b.allModes) << i;
    EXPECT_TRUE(a.startSwitch == b.startSwitch) << i;
    EXPECT_TRUE(a.resetSwitch == b.resetSwitch) << i;
  }
  EXPECT_EQ(back.timers.data[1].allModes, m->flightModes[1].id);
}

}  // namespace
