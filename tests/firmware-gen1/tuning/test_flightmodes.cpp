// The flight-mode list, its add question and one mode's options, and the flight-mode trims,
// over the real model: rows in priority order, the keys' states, edits written into the
// modes, the active mode chosen by the switches in the new order, the actions and their
// questions, the trims' symmetric step, limits and scope, and the file saved, loaded back
// and read by corvina-sim's model.
#include <stdio.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "menus/finetune.h"
#include "tuning/finetune_fixture.h"
#include "tuning/finetuning.h"
#include "menus/flightmodes.h"
#include "tuning/formflightmode.h"
#include "tuning/formflighttrim.h"
#include "menus/functiondefaults.h"
#include "menus/menucodes.h"
#include "model/control.h"
#include "model/model.h"
#include "model/modelhooks.h"
#include "system-screens/formyesno.h"
#include "system-screens/systemhooks.h"
#include "ui/forms_fixture.h"
#include "ui/formfilebox.h"
#include "ui/images.h"
#include "ui/images_sources.h"
#include "ui/inputbox.h"
#include "ui/intbox.h"
#include "ui/selectbox.h"
#include "ui/textcomponents.h"

namespace {

using finetune_peer::switchOn;

// Checks the flight-mode list, its options and the flight-mode trims by working their forms and
// comparing the model's mode table. The default mode is entry 0 of that table but the last row of
// the list, and a row r above it is entry r + 1; table order is also the priority in which
// switches pick a mode. Tests put modes in with addModes, build the form, press keys or fire box
// callbacks, and read names or trims back. Modal forms are worked from a sleep hook installed
// before the call that opens them. The trim tests reuse this fixture with two modes.
class FlightModesTest : public finetune_peer::FineTuningTest {
protected:
  // Puts a two-position switch on the control at index.
  static void setSwitch(int index, bool on) { setControl(index, on ? 4000 : -4000); }
  void SetUp() override {
    FineTuningTest::SetUp();
    functiondefaults::assignDefault(m);
  }
  // Modes "M1", "M2", ... after the default mode "Normal".
  void addModes(int n) {
    m->startEditing();
    m->flightModes[0].name.assign("Normal");
    for (int i = 1; i <= n; ++i) {
      FlightMode mode;
      mode.name.assign(("M" + std::to_string(i)).c_str());
      // Delays count tenths of a second: M1 gets 10, shown as 1.0s, and M2 gets 20.
      mode.delay = int16_t(10 * i);
      ASSERT_EQ(m->addFlightMode(mode), 0);
    }
    m->finishEditing(true);
  }
  std::vector<std::string> names() {
    std::vector<std::string> out;
    for (int i = 0; i < m->flightModeCount; ++i) out.push_back(m->flightModes[i].name.data);
    return out;
  }
  // Answers every modal form the loop opens with the key.
  void answer(unsigned key) {
    // The hook gives the key to whatever form is on top on every call, so it has to be removed
    // once the expected form is answered; left in place, it would press the key in forms opened
    // later. Which key means No differs: F3 in the add question, F1 in the yes-no form.
    testhost::setSleepHook([key](unsigned) {
      Form* top = FormManager::instance(nullptr)->topForm();
      if (top) top->buttonClicked(ButtonCode(key), 1);
    });
  }
  static void focus(Form& form, int line) { form.content->setFocus(true, line); }
  int index(int16_t code) {
    int i = -1;
    m->getFunctionById(code, &i);
    return i;
  }
  FunctionSpec& spec(int mode, int function) { return *m->flightModes[mode].getSpec(function); }
  std::vector<int> trims(int mode, int function) {
    const int8_t* t = spec(mode, function).phaseTrim;
    return {t[0], t[1], t[2], t[3]};
  }
};

TEST_F(FlightModesTest, RowsShowTheModesInPriorityOrderWithTheDefaultLast) {
  addModes(2);
  m->startEditing();
  m->flightModes[0].modeSwitch = switchOn(8);  // a switch the default mode brought along
  strcpy(m->flightModes[2].audio, "m2.wav");
  m->finishEditing(true);
  FormFlightMode list(nullptr);
  ASSERT_EQ(list.content->count(), 3);
  const char* const shown[3] = {"M1", "M2", "Normal"};
  for (int r = 0; r < 3; ++r) EXPECT_STREQ(list.labels.data[r]->text.data, shown[r]) << r;
  EXPECT_EQ(list.delays.data[1]->value, 20);
  String t;
  list.delays.data[0]->valueText(&t);
  EXPECT_STREQ(t.data, "1.0s");
  EXPECT_FALSE(m->flightModes[0].modeSwitch.isAssigned()) << "the default mode's switch is cleared";
  EXPECT_FALSE(list.switches.data[2]->isVisible());
  EXPECT_FALSE(list.switches.data[2]->isFocusable());
  EXPECT_EQ(list.sounds.data[1]->image, &Images::ReproOn);
  EXPECT_EQ(list.sounds.data[0]->image, &Images::ReproOff);
  // Keys on the first row: down, add and options; up is dimmed.
  const struct {
    // Row 0 can go down but not up and row 1 the reverse, because the row below it is the default
    // mode, which does not move. Adding stays possible on each row.
    int row;
    uint32_t down, up, options;
  } keys[] = {{0, KEY_PICTURE, KEY_PICTURE_INACTIVE, KEY_PICTURE},
              {1, KEY_PICTURE_INACTIVE, KEY_PICTURE, KEY_PICTURE},
              {2, KEY_PICTURE_INACTIVE, KEY_PICTURE_INACTIVE, KEY_PICTURE}};
  for (const auto& k : keys) {
    focus(list, k.row);
    list.checkButtons();
    EXPECT_EQ(list.buttons[0].kind, k.down) << k.row;
    EXPECT_EQ(list.buttons[1].kind, k.up) << k.row;
    EXPECT_EQ(list.buttons[2].kind, uint32_t(KEY_PICTURE)) << k.row;
    EXPECT_EQ(list.buttons[3].kind, k.options) << k.row;
  }
}

TEST_F(FlightModesTest, RowEditsGoIntoTheModeOfTheRowAndTheOrderIsThePriority) {
  addModes(2);
  FormFlightMode list(nullptr);
  focus(list, 1);
  list.delays.data[1]->setValue(15, false);
  String t;
  list.delays.data[1]->valueText(&t);
  EXPECT_STREQ(t.data, "1.5s");
  list.switches.data[1]->switchItem = switchOn(8);
  // Assigning switchItem changes just the box; fireCallback carries it into the mode.
  list.switches.data[1]->fireCallback();
  EXPECT_EQ(m->flightModes[2].delay, 15);
  EXPECT_TRUE(m->flightModes[2].modeSwitch == switchOn(8));
  EXPECT_TRUE(m->changed);
  focus(list, 0);
  list.switches.data[0]->switchItem = switchOn(9);
  list.switches.data[0]->fireCallback();

  // Both switches on: the first mode of the table wins.
  setSwitch(8, true);
  setSwitch(9, true);
  // Proves that moving the control really turns the switch on; otherwise the checks on the winning
  // mode would say nothing about priority.
  ASSERT_GT(switchOn(8).getValue(), 0);
  m->startEditing();
  EXPECT_STREQ(m->getActualFlightMode(true)->name.data, "M1");
  m->finishEditing(false);
  // F1 on the first row moves M1 below M2: M2 now wins.
  focus(list, 0);
  list.checkButtons();
  EXPECT_TRUE(list.buttonClicked(BTN_F1, 1));
  // The modes trade places in the table and keep their switches, so with both switches on the
  // winner changes from M1 to M2.
  EXPECT_EQ(names(), (std::vector<std::string>{"Normal", "M2", "M1"}));
  EXPECT_EQ(list.content->focusedIndex, 1) << "the moved mode stays highlighted";
  m->startEditing();
  EXPECT_STREQ(m->getActualFlightMode(true)->name.data, "M2");
  m->finishEditing(false);
  // F2 on row 1 moves it back up; F2 on row 0 and F1 on the last movable row do nothing.
  EXPECT_TRUE(list.buttonClicked(BTN_F2, 1));
  EXPECT_EQ(names(), (std::vector<std::string>{"Normal", "M1", "M2"}));
  EXPECT_EQ(list.content->focusedIndex, 0);
  list.buttonClicked(BTN_F2, 1);
  focus(list, 1);
  list.buttonClicked(BTN_F1, 1);
  EXPECT_EQ(names(), (std::vector<std::string>{"Normal", "M1", "M2"}));
  // Switches off: the default mode.
  setSwitch(8, false);
  setSwitch(9, false);
  m->startEditing();
  EXPECT_STREQ(m->getActualFlightMode(true)->name.data, "Normal");
  m->finishEditing(false);
}

TEST_F(FlightModesTest, AddingAsksCopyOrFreshAndStopsAtTen) {
  addModes(1);
  m->startEditing();
  m->flightModes[1].modeSwitch = switchOn(8);
  strcpy(m->flightModes[1].audio, "m1.wav");
  m->flightModes[0].delay = 30;
  // A mark in the default mode: its 7 must turn up in a fresh mode, whose specs come from there,
  // while the delay of 30 must not.
  m->flightModes[0].getSpec(0)->phaseTrim[0] = 7;
  m->finishEditing(true);
  FormFlightMode list(nullptr);
  focus(list, 0);
  // Yes: a copy of the highlighted mode with the next identifier, focused above the default.
  answer(BTN_F5);
  list.buttonClicked(BTN_F3, 1);
  testhost::setSleepHook(nullptr);
  ASSERT_EQ(m->flightModeCount, 3);
  EXPECT_STREQ(m->flightModes[2].name.data, "M1");
  // The identifier continues the count: two modes were there, so the copy gets 3 and does not
  // share the one of M1.
  EXPECT_EQ(m->flightModes[2].id, 3);
  EXPECT_TRUE(m->flightModes[2].modeSwitch == switchOn(8));
  EXPECT_EQ(list.content->focusedIndex, 1);
  // No: a fresh mode from the default one: no label, delay, switch or sound, the rest kept.
  answer(BTN_F3);
  list.buttonClicked(BTN_F3, 1);
  testhost::setSleepHook(nullptr);
  ASSERT_EQ(m->flightModeCount, 4);
  const FlightMode& fresh = m->flightModes[3];
  EXPECT_STREQ(fresh.name.data, "");
  EXPECT_EQ(fresh.delay, 0);
  EXPECT_FALSE(fresh.modeSwitch.isAssigned());
  EXPECT_STREQ(fresh.audio, "");
  EXPECT_EQ(fresh.id, 4);
  EXPECT_EQ(m->flightModes[3].getSpec(0)->phaseTrim[0], 7);
  // Esc adds nothing.
  answer(BTN_ESC);
  list.buttonClicked(BTN_F3, 1);
  testhost::setSleepHook(nullptr);
  EXPECT_EQ(m->flightModeCount, 4);
  // Up to ten; then F3 is dimmed and the model refuses more.
  for (int i = m->flightModeCount; i < Model::kFlightModes; ++i) {
    m->startEditing();
    ASSERT_TRUE(flightmodes::addFresh(m));
    m->finishEditing(true);
  }
  list.buildMenu();
  list.checkButtons();
  EXPECT_EQ(list.buttons[2].kind, uint32_t(KEY_PICTURE_INACTIVE));
  // The dimmed key still returns true: the press counts as handled, yet the number of modes stays
  // the same.
  EXPECT_TRUE(list.buttonClicked(BTN_F3, 1));
  EXPECT_EQ(m->flightModeCount, Model::kFlightModes);
  m->startEditing();
  // At the limit both functions return false and leave the table as it is.
  EXPECT_FALSE(flightmodes::addFresh(m));
  EXPECT_FALSE(flightmodes::addCopy(m, 1));
  m->finishEditing(false);
}

TEST_F(FlightModesTest, AnEditorOpenedWithoutAModeAddsAFreshOneAtOnce) {
  FormFlightMode list(nullptr);
  list.content->setFocus(false);
  // Mode -1 stands for no mode. The editor then adds a fresh one, sets result 1 and closes by
  // itself; a question here would keep addForm waiting, as no hook answers it.
  fm->addForm(new FormFlightModeEdit(m, -1), true);
  EXPECT_EQ(fm->result, 1);
  EXPECT_EQ(m->flightModeCount, 2);
  EXPECT_EQ(fm->topForm(), nullptr) << "it closed without asking";
}

TEST_F(FlightModesTest, OptionsAskBeforeEachActionAndOfferOnlyResetForTheDefaultMode) {
  addModes(3);
  struct Case {
    const char* what;
    int mode;
    int line;
    unsigned answer;
    std::vector<std::string> after;
    bool closed;
  };
  // Each case starts from the table the one before left. Setting M2 as default swaps entries 0 and
  // 2, so Normal moves to M2's place and M1 keeps its own; deleting entry 1 then closes the gap
  // and leaves M2, Normal, M3.
  const Case cases[] = {
      {"set default, No", 2, FormFlightModeOptions::LINE_SET_DEFAULT, BTN_F1, {"Normal", "M1", "M2", "M3"}, false},
      {"set default, Yes", 2, FormFlightModeOptions::LINE_SET_DEFAULT, BTN_F5, {"M2", "M1", "Normal", "M3"}, true},
      {"delete", 1, FormFlightModeOptions::LINE_DELETE, BTN_F5, {"M2", "Normal", "M3"}, true},
      {"delete the default: not offered", 0, FormFlightModeOptions::LINE_DELETE, BTN_F5, {"M2", "Normal", "M3"}, false},
      {"reset all", 0, FormFlightModeOptions::LINE_RESET, BTN_F5, {"M2", "Normal", "M3"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* o = new FormFlightModeOptions(m, c.mode);
    const bool offered = flightmodes::offers(c.mode, c.line - FormFlightModeOptions::LINE_SET_DEFAULT);
    EXPECT_EQ(o->content->getComponent(c.line)->isVisible(), offered);
    // closed is assumed and withdrawn when the hook meets the options form again after the action,
    // which means that the form stayed open.
    bool asked = false, acted = false, closed = true;
    // Works as a small sequence: the options form first gets its line focused and ENTER pressed, a
    // question on top gets the case's answer, and an options form still there afterwards is
    // removed by hand. Without that last step addForm would not return for the cases that leave
    // the form open.
    testhost::setSleepHook([&](unsigned) {
      Form* top = fm->topForm();
      if (auto* q = dynamic_cast<FormYesNo*>(top)) {
        asked = true;
        q->buttonClicked(ButtonCode(c.answer), 1);
      } else if (top == o && !acted) {
        acted = true;
        // A line that is not offered takes no focus; ENTER there must do nothing as well.
        o->content->setFocus(true, c.line);
        EXPECT_EQ(o->content->focusedIndex == c.line, offered);
        // Focus is forced onto the line even where setFocus refused it, to prove that ENTER checks
        // the offer itself and does not rely on the focus.
        o->content->focusedIndex = int16_t(c.line);
        o->buttonClicked(BTN_ENTER, 1);
      } else if (top == o) {
        closed = false;
        o->removeForm();
      }
    });
    // addForm returns when the form has closed, so o may be gone from here on and is not used
    // again.
    fm->addForm(o, true);
    testhost::setSleepHook(nullptr);
    EXPECT_EQ(asked, offered);
    EXPECT_EQ(closed, c.closed);
    EXPECT_EQ(names(), c.after);
  }
  EXPECT_EQ(m->flightModes[2].getSpec(0)->phaseTrim[0], m->flightModes[0].getSpec(0)->phaseTrim[0]);
}

TEST_F(FlightModesTest, OptionsSoundAndAnnouncementSwitch) {
  addModes(1);
  m->startEditing();
  strcpy(m->flightModes[1].audio, "gone.wav");
  m->finishEditing(true);
  FormFlightModeOptions o(m, 1);
  // A stored name the list lacks stays, shown as an extra entry.
  ASSERT_GT(o.soundBox->index, 0);
  EXPECT_STREQ(o.soundBox->files[o.soundBox->index], "gone.wav");
  o.switchBox->switchItem = switchOn(8);
  o.switchBox->fireCallback();
  EXPECT_STREQ(m->flightModes[1].audio, "gone.wav");
  EXPECT_TRUE(m->flightModeAnnounceSwitch == switchOn(8));
  // "..." means no file.
  o.soundBox->setIndex(0);
  o.soundBox->fireCallback();
  EXPECT_STREQ(m->flightModes[1].audio, "");
  // The announcement switch is one for the model: the options of another mode show it.
  FormFlightModeOptions other(m, 0);
  EXPECT_TRUE(other.switchBox->switchItem == switchOn(8));
  EXPECT_EQ(other.soundBox->index, 0);
}

TEST_F(FlightModesTest, TheDefaultModeAloneOffersOnlyOptions) {
  FormFlightMode list(nullptr);
  ASSERT_EQ(list.content->count(), 1);
  focus(list, 0);
  list.checkButtons();
  EXPECT_EQ(list.buttons[0].kind, uint32_t(KEY_PICTURE_INACTIVE));
  EXPECT_EQ(list.buttons[1].kind, uint32_t(KEY_PICTURE_INACTIVE));
  EXPECT_EQ(list.buttons[3].kind, uint32_t(KEY_PICTURE));
  list.buttonClicked(BTN_F1, 1);
  list.buttonClicked(BTN_F2, 1);
  EXPECT_EQ(m->flightModeCount, 1);
  bool opened = false;
  // F4 does not return until the options form closes, so the hook notes which mode it was opened
  // for and removes it.
  testhost::setSleepHook([&](unsigned) {
    if (auto* o = dynamic_cast<FormFlightModeOptions*>(fm->topForm())) {
      opened = o->mode == 0;
      o->removeForm();
    }
  });
  list.buttonClicked(BTN_F4, 1);
  testhost::setSleepHook(nullptr);
  EXPECT_TRUE(opened);
}

// ---- Flight-mode trims

class FlightTrimTest : public FlightModesTest {
protected:
  void SetUp() override {
    FlightModesTest::SetUp();
    addModes(1);
    aileron = index(FUNC_AILERON);
    ASSERT_GE(aileron, 0);
    m->startEditing();
    // Clears the flag that makes a trim global, so each trim test starts with the two modes apart.
    m->getFunction(aileron)->flags &= uint8_t(~ModelFunction::G_TRIM);
    m->finishEditing(true);
  }
  // Focuses a box of a row as the keys would.
  static void focusBox(FormFlightTrim& f, int row, FormComponent* box) {
    f.content->setFocus(true, row);
    auto* r = static_cast<BigRow*>(box->parent);
    for (int i = 0; i < r->childCount; ++i)
      if (r->children[i] == box) {
        // A row that has not been entered has focusedIndex below 0 and so no child to take the
        // focus from.
        if (r->focusedIndex >= 0) r->children[r->focusedIndex]->setFocus(false);
        r->focusedIndex = int8_t(i);
        box->setFocus(true);
      }
  }
  int aileron = -1;
};

TEST_F(FlightTrimTest, RowsHaveOneBoxPerServoAndFollowTheActiveMode) {
  m->startEditing();
  const int servos = m->getServoCount(FUNC_AILERON);
  spec(1, aileron).phaseTrim[0] = 12;
  m->finishEditing(true);
  ASSERT_GE(servos, 1);
  FormFlightTrim f;
  ASSERT_EQ(f.rows.count, m->functions.count);
  // A row has four boxes at most; places beyond the servo count stay null and must not be used.
  EXPECT_EQ(f.rows.data[aileron]->servos, servos > 4 ? 4 : servos);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(f.rows.data[aileron]->boxes[k] != nullptr, k < servos) << k;
  EXPECT_EQ(f.rows.data[aileron]->scope->image, &Images::Single);
  EXPECT_EQ(f.rows.data[aileron]->boxes[0]->value, 0);
  // The rows take up the new mode in the timer callback, so S1 changes from 0 to 12.
  m->currentFlightMode = 1;
  f.timerCallback();
  EXPECT_EQ(f.rows.data[aileron]->boxes[0]->value, 12);
  EXPECT_EQ(f.buttons[0].kind, uint32_t(KEY_TEXT_MARKED)) << "symmetric display on at start";
}

TEST_F(FlightTrimTest, EditsFollowTheSymmetricSwitchTheLimitsAndTheScope) {
  m->startEditing();
  m->wingType = 1;  // two aileron servos
  const int servos = m->getServoCount(FUNC_AILERON);
  m->finishEditing(true);
  ASSERT_EQ(servos, 2);
  FormFlightTrim f;
  FormFlightTrim::TrimRow& r = *f.rows.data[aileron];
  struct Step {
    // shown holds the trims of the mode on display and other those of the second mode, S1 first.
    bool sym;
    bool global;
    int value;
    std::vector<int> shown, other;
  };
  // S1 edited each time; S2 follows with the symmetric display on, stopping at 125.
  const Step steps[] = {
      {true, false, 5, {5, 5, 0, 0}, {0, 0, 0, 0}},
      {false, false, 8, {8, 5, 0, 0}, {0, 0, 0, 0}},
      {true, true, 10, {10, 7, 0, 0}, {2, 2, 0, 0}},
      {false, true, -20, {-20, 7, 0, 0}, {-20, 7, 0, 0}},
  };
  // The steps build on each other. With symmetric on, S1 from 0 to 5 takes S2 to 5; with it off, 8
  // changes S1 alone. In the third step the trim is global: 8 to 10 is a step of 2, so S2 goes
  // from 5 to 7 and the other mode from 0 to 2 on both servos. With symmetric off and global, the
  // other mode takes over the shown values, S2's 7 included.
  for (const Step& s : steps) {
    if ((SymmetricDisp_Get() != 0) != s.sym) f.buttonClicked(BTN_F1, 1);
    m->startEditing();
    // The flag is set and never cleared in this loop, so the separate steps have to come before
    // the global ones.
    if (s.global) m->getFunction(aileron)->flags |= ModelFunction::G_TRIM;
    m->finishEditing(true);
    f.setValues();
    focusBox(f, aileron, r.boxes[0]);
    r.boxes[0]->setValue(int16_t(s.value), false);
    std::vector<int> shown = trims(0, aileron), other = trims(1, aileron);
    EXPECT_EQ(std::vector<int>(shown.begin(), shown.begin() + 2), std::vector<int>(s.shown.begin(), s.shown.begin() + 2)) << s.value;
    EXPECT_EQ(std::vector<int>(other.begin(), other.begin() + 2), std::vector<int>(s.other.begin(), s.other.begin() + 2)) << s.value;
    EXPECT_EQ(r.boxes[1]->value, s.shown[1]);
  }
  // At 123 a step of 5 stops at 125 on every servo.
  if (!SymmetricDisp_Get()) f.buttonClicked(BTN_F1, 1);
  m->startEditing();
  spec(0, aileron).phaseTrim[0] = 123;
  spec(0, aileron).phaseTrim[1] = 123;
  m->finishEditing(true);
  f.setValues();
  focusBox(f, aileron, r.boxes[0]);
  r.boxes[0]->setValue(125, false);
  focusBox(f, aileron, r.boxes[1]);
  r.boxes[1]->setValue(125, false);
  EXPECT_EQ(spec(0, aileron).phaseTrim[0], 125);
  EXPECT_EQ(spec(0, aileron).phaseTrim[1], 125);
}

TEST_F(FlightTrimTest, GoingGlobalAsksAndCopiesTheShownModeClearFollowsTheScope) {
  m->startEditing();
  spec(0, aileron).phaseTrim[0] = 30;
  spec(1, aileron).phaseTrim[0] = -40;
  m->finishEditing(true);
  FormFlightTrim f;
  FormFlightTrim::TrimRow& r = *f.rows.data[aileron];
  // No comes first and leaves the trim single, so the second press asks again and Yes copies the
  // shown mode's 30 over -40.
  for (unsigned key : {unsigned(BTN_F1), unsigned(BTN_F5)}) {
    answer(key);
    focusBox(f, aileron, r.scope);
    r.scope->buttonClicked(BTN_ENTER, 1);
    testhost::setSleepHook(nullptr);
  }
  EXPECT_TRUE(flightmodes::trimGlobal(m, aileron));
  EXPECT_EQ(r.scope->image, &Images::Global);
  EXPECT_EQ(spec(1, aileron).phaseTrim[0], 30);
  // Single again: nothing asked, nothing copied.
  testhost::setSleepHook([](unsigned) { ADD_FAILURE() << "asked going single"; });
  focusBox(f, aileron, r.scope);
  r.scope->buttonClicked(BTN_ENTER, 1);
  testhost::setSleepHook(nullptr);
  EXPECT_FALSE(flightmodes::trimGlobal(m, aileron));
  m->startEditing();
  // Brings back a difference between the modes, since the earlier copy made them equal and the
  // reach of F3 could not be told.
  spec(1, aileron).phaseTrim[0] = -40;
  m->finishEditing(true);
  // F3: the shown mode only while single; every mode while global.
  focusBox(f, aileron, r.boxes[0]);
  f.buttonClicked(BTN_F3, 1);
  EXPECT_EQ(spec(0, aileron).phaseTrim[0], 0);
  EXPECT_EQ(spec(1, aileron).phaseTrim[0], -40);
  m->startEditing();
  // Set directly to skip the question, whose copy would zero the second mode before F3 is pressed.
  m->getFunction(aileron)->flags |= ModelFunction::G_TRIM;
  m->finishEditing(true);
  f.buttonClicked(BTN_F3, 1);
  EXPECT_EQ(spec(1, aileron).phaseTrim[0], 0);
}

// ---- Saved, loaded and read by the other generation


TEST_F(FlightModesTest, TheSavedFileLoadsBackAndCorvinaSimReadsIt) {
  addModes(2);
  FormFlightMode list(nullptr);
  focus(list, 1);
  list.labels.data[1]->text.assign("Thermal");
  list.delays.data[1]->setValue(15, false);
  list.switches.data[1]->switchItem = switchOn(8);
  list.switches.data[1]->fireCallback();
  list.buttonClicked(BTN_F2, 1);  // Thermal above M1
  answer(BTN_F3);
  list.buttonClicked(BTN_F3, 1);  // a fresh mode
  testhost::setSleepHook(nullptr);
  {
    // The announcement switch belongs to the model, so it does not matter that the options were
    // opened for entry 1.
    FormFlightModeOptions o(m, 1);
    o.switchBox->switchItem = switchOn(9);
    o.switchBox->fireCallback();
  }
  const int aileron = index(FUNC_AILERON);
  m->startEditing();
  // Goes with the flag cleared below: the -17 belongs to entry 1 alone, and the file has to carry
  // the flag as 0.
  spec(1, aileron).phaseTrim[0] = -17;
  m->getFunction(aileron)->flags &= uint8_t(~ModelFunction::G_TRIM);
  m->finishEditing(true);
  ASSERT_EQ(saveAll(), 0);

  Model loaded(Model::kServoCount);
  ASSERT_EQ(loaded.load(config.modelFile, false), 0);
  ASSERT_EQ(loaded.flightModeCount, 4);
  // F2 moved Thermal above M1, and the fresh mode was added last with an empty name.
  const char* const order[4] = {"Normal", "Thermal", "M1", ""};
  for (int i = 0; i < 4; ++i) EXPECT_STREQ(loaded.flightModes[i].name.data, order[i]) << i;
  EXPECT_EQ(loaded.flightModes[1].delay, 15);
  EXPECT_EQ(loaded.flightModes[1].modeSwitch.id, switchOn(8).id);
  EXPECT_EQ(loaded.flightModes[1].modeSwitch.value, switchOn(8).value);
  EXPECT_EQ(loaded.flightModes[3].id, 4);
  EXPECT_TRUE(loaded.flightModeAnnounceSwitch == switchOn(9));
  EXPECT_EQ(loaded.flightModes[1].getSpec(aileron)->phaseTrim[0], -17);

  // A second, separate reader prints the file as text lines, so a mistake that saving and loading
  // share in the model would still show up.
  const std::string out = finetune_peer::readWithCorvinaSim(card(), config.modelFile);
  EXPECT_NE(out.find("modes 4\n"), std::string::npos) << out;
  // Thermal is entry 1 now but keeps identifier 3, which it got as M2; the identifier moves with
  // the mode.
  EXPECT_NE(out.find("mode 1 id 3 delay 15 name Thermal|audio |"), std::string::npos) << out;
  EXPECT_NE(out.find("mode 3 id 4 delay 0 name |audio |"), std::string::npos) << out;
  const SwitchItem on8 = switchOn(8), on9 = switchOn(9);
  char line[96];
  // The switch's control, source and point (its flags are the file's business).
  snprintf(line, sizeof line, "switch 1 %d %d ", on8.id, on8.source);
  EXPECT_NE(out.find(line), std::string::npos) << out;
  // The flags are taken from the loaded model, so here the two readers are compared with each
  // other and not with a fixed number.
  EXPECT_NE(out.find(std::string(line) + std::to_string(loaded.flightModes[1].modeSwitch.flags) + " 4000 1\n"),
            std::string::npos) << out;
  snprintf(line, sizeof line, "announce %d %d %u 4000 1\n", on9.id, on9.source,
           unsigned(loaded.flightModeAnnounceSwitch.flags));
  EXPECT_NE(out.find(line), std::string::npos) << out;
  snprintf(line, sizeof line, "trim 1 %d -17 ", aileron);
  EXPECT_NE(out.find(line), std::string::npos) << out;
  snprintf(line, sizeof line, "gtrim %d 0\n", aileron);
  EXPECT_NE(out.find(line), std::string::npos) << out;
}

TEST_F(FlightModesTest, TheMenuRowsOpenTheForms) {
  for (int code : {int(MC_FLIGHT_MODES), int(MC_FLIGHT_TRIM)}) {
    Form* f = createMenuForm(code, nullptr);
    ASSERT_NE(f, nullptr) << code;
    EXPECT_TRUE(code == MC_FLIGHT_MODES ? dynamic_cast<FormFlightMode*>(f) != nullptr
                                        : dynamic_cast<FormFlightTrim*>(f) != nullptr);
    // The form was never handed to the form manager, so the test still has to delete it.
    delete f;
  }
}

}  // namespace
