// The inputs pages and the control set-up, headless: a calibration from the first page (the
// file read back by python3 and by the control table), its keys and the lock before it, the
// second page's pictures and keys, and the set-up's kinds, positions and list order.
#include <stdio.h>

#include "menus/menucodes.h"
#include "model/control.h"
#include "model/model.h"
#include "runtime/config.h"
#include "system-screens/forminputs.h"
#include "system-screens/formpassword.h"
#include "system-screens/formswitches.h"
#include "system_screens_fixture.h"
#include "ui/images.h"
#include "ui/intbox.h"
#include "ui/selectbox.h"
#include "ui/textcomponents.h"

namespace {

// Forms are tested in two ways here. Those given to run() get timed key taps, and a callback looks
// at the top form on each tick; the test does not delete them. The others are built with new, have
// their boxes and methods called directly, and are deleted by the test that made them.
class InputsFormsTest : public SystemScreensTest {
protected:
  // Loads the file as d in a separate Python process, so that the JSON is judged by a parser other
  // than the program's own. The expression travels inside double quotes on the command line, so
  // its own strings need single quotes, as in o['Min'].
  static std::string pythonJson(const std::string& file, const std::string& expression) {
    const std::string command = "python3 -c \"import json,sys; d=json.load(open(sys.argv[1])); print(" +
                                expression + ")\" '" + file + "' 2>&1";
    // Stays empty when the process cannot be started, which then fails the comparison in the
    // calling test.
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
      char buffer[512];
      while (fgets(buffer, sizeof buffer, p)) out += buffer;
      // Standard error is joined to the output, so a missing file or bad JSON shows Python's
      // message in the failed comparison.
      if (pclose(p) != 0) return "error: " + out;
    }
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
  }
};

// Raw positions a control takes, one every 100 ms (five ticks) from tick `from`.
struct InputPath {
  // Index into the control table, used for the simulated hardware and for config.controls alike.
  int control;
  std::vector<int16_t> raw;
};

// Called on each tick with the current tick t. With from = 40, tick 44 gives step 0, tick 45 step
// 1 and tick 52 step 2.
void followPaths(const std::vector<InputPath>& paths, unsigned from, unsigned t) {
  for (const InputPath& p : paths) {
    // The first position is held until `from`.
    const size_t step = t < from ? 0 : (t - from) / 5;
    // A path that has run out leaves its control at the last position, so shorter paths can be
    // mixed with longer ones.
    if (step >= p.raw.size()) continue;
    testhost::setControl(p.control, p.raw[step]);
    // The table's raw value is set together with the hardware, so the form finds the new position
    // on this very tick.
    config.controls.item(p.control).rawValue = p.raw[step];
  }
}

// Three controls are calibrated in one run, each for another rule. The expected ends lie 1% of
// each half further in: the stick's halves are 2000 - 1000 = 1000 and 3000 - 2000 = 1000, so 10
// comes off each side and leaves 1010 and 2990.
TEST_F(InputsFormsTest, ACalibrationNarrowsEachHalfKeepsSmallRangesAndWritesTheFile) {
  ASSERT_EQ(config.controls.item(0).type, CONTROL_STICK);
  ControlItem& stick = config.controls.item(0);
  // Its path covers just 300 - 100 = 200, so the old limits and the old centre 50 have to survive.
  ControlItem& small = config.controls.item(1);
  // Its last position 1800 is 200 from the upper end 2000, so the centre becomes (-2000 + 2000) /
  // 2 = 0. Each half is then 2000 long and loses 20, giving -1980 and 1980.
  ControlItem& offCentre = config.controls.item(2);
  stick.setCalibrationData(-3000, 3000, 100);
  small.setCalibrationData(-3500, 3600, 50);
  offCentre.setCalibrationData(-3000, 3000, 0);
  for (int i = 0; i < 4; ++i) config.controls.item(i).rawValue = 0;
  const std::vector<InputPath> paths = {
      {0, {1000, 3000, 2000}},         // 1000 / 2000 / 3000
      {1, {100, 300, 200}},            // a range under 500
      {2, {-2000, 2000, 1800, 1800}},  // released within 500 of an end: the middle is the centre
  };
  bool calibrating = false;
  // F1, Yes, samples from tick 40, F1 finishes.
  run(new FormInputs(), {{10, BTN_F1}, {20, BTN_F5}, {70, BTN_F1}, {90, BTN_F5}}, [&](unsigned t, Form* top) {
    followPaths(paths, 40, t);
    // Tick 60 lies after the last path step at tick 55 and before the F1 at tick 70 that finishes
    // the calibration.
    if (t == 60) calibrating = static_cast<FormInputs*>(top)->calibrating;
  });
  EXPECT_TRUE(calibrating);
  EXPECT_EQ(stick.calMin, 1010);
  EXPECT_EQ(stick.calMax, 2990);
  EXPECT_EQ(stick.calCenter, 2000);
  EXPECT_EQ(small.calMin, -3500);
  EXPECT_EQ(small.calMax, 3600);
  EXPECT_EQ(small.calCenter, 50);
  EXPECT_EQ(offCentre.calCenter, 0);
  EXPECT_EQ(offCentre.calMin, -1980);
  EXPECT_EQ(offCentre.calMax, 1980);
  const std::string file = card() + "/Calib.jsn";
  const std::string id = std::to_string(stick.id);
  // The entry is looked up by its control-Id, so the check does not depend on the order in the
  // file.
  EXPECT_EQ(pythonJson(file, "[(o['Min'], o['Max'], o['Center']) for o in d if o['control-Id'] == " + id + "]"),
            "[(1010, 2990, 2000)]");
  // One entry for each place in the control list, whose last index is 25.
  EXPECT_EQ(pythonJson(file, "len(d)"), "26");
  // The table reads it back.
  stick.setCalibrationData(-4000, 4000, 0);
  // The limits in memory were just overwritten with -4000 and 4000, so 1010 and 2990 can come from
  // nowhere but the file.
  EXPECT_EQ(config.controls.load(), 0);
  EXPECT_EQ(stick.calMin, 1010);
  EXPECT_EQ(stick.calMax, 2990);
}

// In the question F1 means No and F5 means Yes, while on the page F1 starts a calibration; the
// same key therefore has another effect at tick 20 than at tick 10.
TEST_F(InputsFormsTest, CalibrationKeys) {
  struct Case {
    const char* name;
    std::vector<KeyTap> taps;
    bool calibratingAtEnd;
    bool fileWritten;
    bool formOpen;
  };
  const Case cases[] = {
      {"No to the question", {{10, BTN_F1}, {20, BTN_F1}}, false, false, true},
      {"ESC and F5 while calibrating do nothing", {{10, BTN_F1}, {20, BTN_F5}, {40, BTN_ESC}, {50, BTN_F5}},
       true, false, true},
      {"F4 cancels", {{10, BTN_F1}, {20, BTN_F5}, {40, BTN_F4}}, false, false, true},
      {"F4 before calibrating does nothing, F5 closes", {{10, BTN_F4}, {20, BTN_F5}}, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testhost::releaseAllKeys();
    bool calibrating = false, open = false;
    // The state is read 20 ticks after the last tap, for example at tick 60 when the last key goes
    // down at tick 40.
    const unsigned last = c.taps.back().tick + 20;
    run(new FormInputs(), c.taps, [&](unsigned t, Form* top) {
      if (t != last) return;
      // Once the page has closed, the cast yields null and both flags stay false.
      auto* f = dynamic_cast<FormInputs*>(top);
      open = f != nullptr;
      calibrating = f && f->calibrating;
    }, 30);
    EXPECT_EQ(calibrating, c.calibratingAtEnd);
    EXPECT_EQ(open, c.formOpen);
    // No case presses F1 again while calibrating, so none may leave a file behind; cancelling must
    // not write one either.
    EXPECT_EQ(testhost::exists("Calib.jsn"), c.fileWritten);
  }
}

TEST_F(InputsFormsTest, AWrongLockCodeStartsNoCalibration) {
  config.setLocked(27, true);
  bool asked = false, calibrating = false;
  // F1 opens the lock; 1 then 7 is wrong; ESC leaves the lock; the question never comes.
  run(new FormInputs(), {{10, BTN_F1}, {20, BTN_F1}, {30, BTN_F3}, {40, BTN_F5}, {60, BTN_ESC}, {80, BTN_F5}},
      [&](unsigned t, Form* top) {
        // Tick 25 falls between two key taps, while the lock form is still waiting for input.
        if (t == 25) asked = dynamic_cast<FormPassword*>(top) != nullptr;
        // Tick 75 comes after ESC has left the lock and before the F5 at tick 80, which would
        // close the page.
        if (t == 75) calibrating = dynamic_cast<FormInputs*>(top) && static_cast<FormInputs*>(top)->calibrating;
      });
  EXPECT_TRUE(asked);
  EXPECT_FALSE(calibrating);
  EXPECT_TRUE(config.isLocked());
  EXPECT_FALSE(testhost::exists("Calib.jsn"));
}

TEST_F(InputsFormsTest, AFailedSaveSaysSoAndEndsTheCalibration) {
  // A folder where the file should be: it cannot be written.
  testhost::writeFile("Calib.jsn/x", "");
  FormInputs* f = new FormInputs();
  // Set by hand in place of the keys and the question, since finishCalibration() is called
  // directly.
  f->calibrating = true;
  // The result is the error number, which also picks the message: text 313 + 18 = 331. The
  // calibration must end although the save failed, or the page would stay in its calibrating
  // state.
  EXPECT_EQ(f->finishCalibration(), 18);
  EXPECT_FALSE(f->calibrating);
  EXPECT_STREQ(statusMessage.data, text(313 + 18));
  delete f;
}

TEST_F(InputsFormsTest, TheSecondPageClosesBothWithF5AndReturnsWithF2) {
  struct Case {
    uint32_t key;
    bool firstOpen;
  };
  // The second page is open from the F3 at tick 10, is checked at tick 25, gets the key of the
  // case at tick 30, and the form left on top is checked at tick 50.
  for (const Case& c : {Case{BTN_F5, false}, Case{BTN_F2, true}, Case{BTN_ESC, true}}) {
    SCOPED_TRACE(c.key);
    bool second = false, first = false;
    run(new FormInputs(), {{10, BTN_F3}, {30, c.key}}, [&](unsigned t, Form* top) {
      if (t == 25) second = dynamic_cast<FormInputs2*>(top) != nullptr;
      if (t == 50) first = dynamic_cast<FormInputs*>(top) != nullptr;
    });
    EXPECT_TRUE(second);
    EXPECT_EQ(first, c.firstOpen);
  }
}

TEST_F(InputsFormsTest, TheSecondPageListsSwitchesWithPicturesThatFollowThem) {
  const int threePos = 8;
  config.controls.setControlType(threePos, CONTROL_SWITCH_3POS);
  const int reversed = 9;  // mounted the other way round on this series
  config.controls.setControlType(reversed, CONTROL_SWITCH_2POS);
  FormInputs2* f = new FormInputs2();
  // listed and switchButtons run in parallel: entry k of one belongs to entry k of the other. A
  // control that is not listed gives null, hence the two assertions before the buttons are used.
  auto buttonOf = [&](int control) -> Buttonbox* {
    for (int k = 0; k < f->buttonCount; ++k)
      if (f->listed[k] == control) return f->switchButtons[k];
    return nullptr;
  };
  for (int k = 0; k < f->buttonCount; ++k) {
    // A control of kind CONTROL_NONE is listed too, so that a kind can still be chosen for it;
    // sticks, rotary and proportional controls must not appear.
    const ControlType t = config.controls.item(f->listed[k]).type;
    EXPECT_TRUE(t == CONTROL_NONE || t == CONTROL_SWITCH_2POS || t == CONTROL_SWITCH_3POS || t == CONTROL_BUTTON);
  }
  ASSERT_NE(buttonOf(threePos), nullptr);
  ASSERT_NE(buttonOf(reversed), nullptr);
  EXPECT_EQ(testhost::str(*buttonOf(threePos)->caption), config.controls.item(threePos).label);
  struct Case {
    int control;
    int16_t value;
    const Image* picture;
  };
  const Case cases[] = {
      {threePos, 4000, &Images::SwitchUp},  {threePos, 0, &Images::SwitchMid},
      {threePos, -4000, &Images::SwitchDown}, {reversed, 4000, &Images::SwitchOn},
      {reversed, -4000, &Images::SwitchOff},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.control << " " << c.value);
    config.controls.item(c.control).value = c.value;
    // Both figures are set alike, so the expected picture holds whichever of them the form reads
    // for the kind.
    config.controls.item(c.control).switchState = c.value;
    // The form is not running here, so its periodic refresh is called by hand.
    f->timerCallback();
    EXPECT_EQ(buttonOf(c.control)->image, c.picture);
  }
  // Six to a row.
  EXPECT_EQ(f->content->count(), (f->buttonCount + 5) / 6);
  delete f;
}

TEST_F(InputsFormsTest, AKindChosenOnTheSetupShowsOnTheSecondPage) {
  const int control = 8;
  config.controls.setControlType(control, CONTROL_SWITCH_2POS);
  FormInputs2* page = new FormInputs2();
  int k = 0;
  while (k < page->buttonCount && page->listed[k] != control) ++k;
  ASSERT_LT(k, page->buttonCount);
  // Button 8, for example, is in row 1, column 2: ENTER at tick 4, DOWN at ticks 8 and 12, ENTER
  // at tick 16, and the set-up form is looked at on tick 26.
  const int row = k / 6, column = k % 6;
  page->content->setFocus(true, row);
  bool setup = false;
  // ENTER steps into the row, DOWN along it, ENTER presses the button.
  std::vector<KeyTap> taps = {{4, BTN_ENTER}};
  for (int i = 0; i < column; ++i) taps.push_back({unsigned(8 + 4 * i), BTN_DOWN});
  const unsigned press = unsigned(8 + 4 * column);
  taps.push_back({press, BTN_ENTER});
  const unsigned at = press + 10;
  run(page, taps, [&](unsigned t, Form* top) {
    if (t == at) {
      auto* s = dynamic_cast<FormSwitches*>(top);
      setup = s && s->controlIndex() == control;
      if (s) {
        s->typeBox->setIndex(3);  // "3-pos. switch"
        // Setting the index by code stands in for the user's choice; the callback then runs the
        // form's handling of it.
        s->typeBox->fireCallback();
        testhost::pressKeys(BTN_F5);
      }
    }
    if (t == at + 2) testhost::releaseKeys(BTN_F5);
    if (t == at + 20) {
      auto* p = dynamic_cast<FormInputs2*>(top);
      // Inside the callback a failed assertion leaves just this lambda; it still counts as a
      // failure, and it keeps the null pointer from being used.
      ASSERT_NE(p, nullptr);
      // The place is searched again instead of reusing k, because the page may have rebuilt its
      // list after the change of kind.
      int j = 0;
      while (j < p->buttonCount && p->listed[j] != control) ++j;
      ASSERT_LT(j, p->buttonCount);
      config.controls.item(control).value = -4000;
      p->timerCallback();
      // SwitchDown belongs to the three-position pictures; a page that still held the old kind
      // would show SwitchOn or SwitchOff.
      EXPECT_EQ(p->switchButtons[j]->image, &Images::SwitchDown);
    }
  });
  EXPECT_TRUE(setup);
  EXPECT_EQ(config.controls.item(control).type, CONTROL_SWITCH_3POS);
}

// ---- The control set-up

TEST_F(InputsFormsTest, TheSetupListSwapsTheSecondAndThirdControl) {
  for (int a : {0, 1, 2, 3, 4}) {
    FormSwitches* f = new FormSwitches(int16_t(a));
    // The form is opened with a place in its list, not with a control index. Places 2 and 3 are
    // exchanged, so place 2 shows control 3; the names array follows the places.
    const int expected = a == 2 ? 3 : a == 3 ? 2 : a;
    EXPECT_EQ(f->controlIndex(), expected);
    EXPECT_EQ(testhost::str(*f->names[a]), config.controls.item(expected).label);
    delete f;
  }
}

// The value changed last wins and drags the other along. On set to -50 with off at -20 pulls off
// down to -50; off set to 40 with on at 10 lifts on to 40; 60 and -20 already fit and stay.
TEST_F(InputsFormsTest, SwitchOnStaysAtOrAboveSwitchOff) {
  const int stick = 0;
  struct Case {
    bool onChanged;
    int16_t on, off;
    int16_t wantOn, wantOff;
  };
  const Case cases[] = {
      {true, -50, -20, -50, -50},
      {false, 10, 40, 40, 40},
      {true, 60, -20, 60, -20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.on << " " << c.off);
    FormSwitches* f = new FormSwitches(stick);
    // While updating is set, the starting pair can be entered without the two boxes correcting
    // each other.
    f->updating = true;
    // The box under test just gets its own value back here; its real change follows once updating
    // is cleared.
    f->onBox->setValue(c.onChanged ? f->onBox->value : c.on, true);
    f->offBox->setValue(c.onChanged ? c.off : f->offBox->value, true);
    f->updating = false;
    if (c.onChanged) f->onBox->setValue(c.on, true);
    else f->offBox->setValue(c.off, true);
    EXPECT_EQ(f->onBox->value, c.wantOn);
    EXPECT_EQ(f->offBox->value, c.wantOff);
    // The table stores the box's figure times 40, so -50 becomes -2000.
    EXPECT_EQ(config.controls.item(stick).switchOn, c.wantOn * 40);
    EXPECT_EQ(config.controls.item(stick).switchOff, c.wantOff * 40);
    delete f;
  }
}

TEST_F(InputsFormsTest, WhatEachKindShowsAndStores) {
  struct Case {
    ControlType type;
    bool positions, memory, required;
    const char* label;
  };
  const Case cases[] = {
      {CONTROL_NONE, false, false, false, "..."},
      {CONTROL_ROTARY, false, false, false, "Rotary"},
      {CONTROL_SWITCH_2POS, false, false, true, "Std.   switch"},
      {CONTROL_SWITCH_3POS, true, false, true, "3-pos. switch"},
      {CONTROL_BUTTON, false, true, true, "Button"},
      {CONTROL_PROPORTIONAL, true, false, true, "Proportional"},
  };
  const int control = 10;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ControlItem& item = config.controls.item(control);
    config.controls.setControlType(control, c.type);
    // Puts back the default positions, so a value stored for the previous kind cannot pass for one
    // stored now.
    item.resetUserValues();
    FormSwitches* f = new FormSwitches(int16_t(control));
    EXPECT_EQ(testhost::str(f->typeLabel->label), c.label);
    const bool onShown = f->content->getComponent(FormSwitches::ROW_ON)->isVisible();
    EXPECT_EQ(f->content->getComponent(FormSwitches::ROW_MEMORY)->isVisible(), c.memory);
    EXPECT_EQ(f->content->getComponent(FormSwitches::ROW_REQUIRED)->isVisible(), c.required);
    // The three-position kind takes switch positions but has its ROW_ON hidden, so the row shows
    // for the proportional kind alone.
    EXPECT_EQ(onShown, c.type != CONTROL_SWITCH_3POS && c.positions);
    // A change of every box: stored only where the kind takes it.
    f->requiredBox->setIndex(2);
    f->memoryBox->setIndex(1);
    f->memoryBox->fireCallback();
    f->onBox->setValue(50, true);
    EXPECT_EQ(item.requiredPosition(), c.required ? 2 : 0);
    EXPECT_EQ(item.buttonMemory(), c.memory);
    // 50 * 40 = 2000 where the kind takes positions; elsewhere the 3000 from resetUserValues()
    // must remain.
    EXPECT_EQ(item.switchOn, c.positions ? 2000 : 3000);
    delete f;
  }
}

TEST_F(InputsFormsTest, AKindIsKeptInTheSettingsAndTheModelAndMarksTheModelChanged) {
  Model* m = config.getModel();
  ASSERT_NE(m, nullptr);
  struct Case {
    int listIndex;
    int kind;  // entry of the kind list
    ControlType stored;
  };
  const Case cases[] = {{12, 2, CONTROL_SWITCH_2POS}, {18, 4, CONTROL_BUTTON}, {19, 3, CONTROL_SWITCH_3POS}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.listIndex);
    // Cleared for each case, so that every change of kind has to mark the model by itself.
    m->changed = 0;
    FormSwitches* f = new FormSwitches(int16_t(c.listIndex));
    EXPECT_TRUE(f->content->getComponent(FormSwitches::ROW_TYPE)->isVisible());
    f->typeBox->setIndex(c.kind);
    f->typeBox->fireCallback();
    EXPECT_EQ(config.controls.item(c.listIndex).type, c.stored);
    // Controls 18 and 19 are also kept in the model, as stickControls 0 and 1. In the settings the
    // index is the control's less 8 throughout: 12 goes to entry 4, 18 to entry 10.
    if (c.listIndex >= 18) {
      EXPECT_EQ(m->stickControls[c.listIndex - 18], c.stored);
      EXPECT_EQ(config.controlTypes[c.listIndex == 18 ? 10 : 11], c.stored);
    } else {
      EXPECT_EQ(config.controlTypes[c.listIndex - 8], c.stored);
    }
    EXPECT_TRUE(m->changed);
    delete f;
  }
  // The first eight have a fixed kind: no selector.
  FormSwitches* f = new FormSwitches(4);
  EXPECT_FALSE(f->content->getComponent(FormSwitches::ROW_TYPE)->isVisible());
  EXPECT_TRUE(f->content->getComponent(FormSwitches::ROW_TYPE_LABEL)->isVisible());
  delete f;
}

TEST_F(InputsFormsTest, AutoKeepsAutoInTheSettingsAndTheDetectedKindInTheTable) {
  const int control = 9;
  config.controls.setControlType(control, CONTROL_BUTTON);
  FormSwitches* f = new FormSwitches(int16_t(control));
  f->typeBox->setIndex(0);  // "Auto"
  f->typeBox->fireCallback();
  EXPECT_EQ(config.controlTypes[control - 8], CONTROL_DEFAULT);
  EXPECT_NE(config.controls.item(control).type, CONTROL_DEFAULT);
  // The selector goes on showing "Auto" and not the kind that was detected.
  EXPECT_EQ(f->typeBox->selectedIndex(), 0);
  delete f;
}

TEST_F(InputsFormsTest, ArrowKeysStepThroughTheControlsAndStopAtTheEnds) {
  struct Case {
    int from;
    uint32_t key;
    int to;
  };
  const Case cases[] = {{0, BTN_F2, 0}, {0, BTN_F3, 1}, {25, BTN_F3, 25}, {25, BTN_F2, 24}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " " << c.key);
    FormSwitches* f = new FormSwitches(int16_t(c.from));
    // At either end of the list the arrow that leads nowhere is drawn inactive: buttons[1] for F2
    // at place 0, buttons[2] for F3 at place 25.
    if (c.from == 0) { EXPECT_EQ(f->buttons[1].kind, uint32_t(KEY_PICTURE_INACTIVE)); }
    if (c.from == 25) { EXPECT_EQ(f->buttons[2].kind, uint32_t(KEY_PICTURE_INACTIVE)); }
    f->buttonClicked(ButtonCode(c.key), 1);
    // Compared by place in the list, since controlIndex() differs from it at places 2 and 3.
    EXPECT_EQ(f->listIndex(), c.to);
    delete f;
  }
}

TEST_F(InputsFormsTest, ThePositionsAreKeptWithTheModel) {
  Model* m = config.getModel();
  ASSERT_NE(m, nullptr);
  m->changed = 0;
  FormSwitches* f = new FormSwitches(0);
  f->requiredBox->setIndex(3);
  f->requiredBox->fireCallback();
  EXPECT_EQ(config.controls.item(0).requiredPosition(), 3);
  EXPECT_TRUE(m->changed);
  delete f;
}

TEST_F(InputsFormsTest, TheMenusOpenTheForms) {
  for (int code : {int(MC_INPUTS), int(MC_INPUTS2), int(MC_STICKS)}) {
    // The form is made but not shown, so the test has to delete it.
    Form* f = createMenuForm(code, nullptr);
    ASSERT_NE(f, nullptr) << code;
    delete f;
  }
  EXPECT_TRUE(hasLaterForm(LF_INPUTS));
}

}  // namespace
