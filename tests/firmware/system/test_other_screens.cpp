// The smaller system screens: trainer modes, sticks/switches thresholds, info, timer options,
// the transmitter log items, the debug page, the applications menu, main-screen settings and
// the power LED.
#include <algorithm>
#include <string>
#include <vector>

#include "langtables.h"
#include "menus/menutable.h"
#include "model/control.h"
#include "model/model.h"
#include "runtime/radio.h"
#include "system/formappmenu.h"
#include "system/forminfo.h"
#include "system/formpwrcolor.h"
#include "system/formswitches.h"
#include "system/systemimages.h"
#include "ui/formimagedata.h"
#include "system/formtrainer.h"
#include "ui/buttonbox.h"
#include "ui/inputbox.h"
#include "ui/intbox.h"
#include "ui/label.h"
#include "ui/link.h"
#include "ui/row.h"
#include "ui/selectbox.h"
#include "telemetry/telemetryselect.h"
#include "ui/theme.h"
#include "system_forms_fixture.h"

namespace {

// Linear search through the form's own mode order, so the tests name a mode and stay correct if
// the selection list is rearranged. Returns -1 for a mode that the list does not hold.
int modeIndex(TrainerMode mode) {
  for (int i = 0; i < FormTrainer::kModes; ++i)
    if (FormTrainer::ModeOrder[i] == mode) return i;
  return -1;
}

// Picks a mode the way a user's selection would: the box gets the new index first, because the
// callback is handed the box and must find the new choice in it.
void chooseMode(FormTrainer* f, TrainerMode mode) {
  f->modeBox->setIndex(modeIndex(mode));
  FormTrainer::modeChangeCallback(f, f->modeBox);
}

// Expected row visibility for one trainer mode. `secondary` is checked against the second pairing
// row and `backup` against the third.
struct ModeCase {
  TrainerMode mode;
  bool trainerSwitch, secondary, alarm, backup, functionRows;
};

}  // namespace

TEST_F(SystemFormTest, TrainerModesShowTheirRowsAndReachTheSettings) {
  const ModeCase cases[] = {
      {TRAINER_OFF, false, false, false, true, false},
      {TRAINER_STUDENT, false, false, false, false, true},
      {TRAINER_TEACHER, true, true, false, true, true},
      {TRAINER_TEACHER_PPM, true, false, false, true, true},
      {TRAINER_DOUBLE_PATH, false, true, true, true, false},
  };
  Model* m = config.getModel();
  // Gives the form at least one function row. Without it functionRows[0] would not exist, which
  // the ASSERT on functionCount guards before the index is used.
  m->addFunction(ModelFunction(1));
  for (const ModeCase& c : cases) {
    SCOPED_TRACE(c.mode);
    // Each case builds a new form, but model and settings carry over from the case before, so
    // every mode must also undo what the previous one left behind.
    FormTrainer f;
    chooseMode(&f, c.mode);
    EXPECT_EQ(f.switchRow->isVisible(), c.trainerSwitch);
    EXPECT_EQ(f.pairRows[1]->isVisible(), c.secondary);
    EXPECT_EQ(f.alarmRow->isVisible(), c.alarm);
    EXPECT_EQ(f.pairRows[2]->isVisible(), c.backup);
    ASSERT_GT(f.functionCount, 0);
    EXPECT_EQ(f.functionRows[0]->isVisible(), c.functionRows);
    // Double path is recognised by the model's dual flag in the next check. For it this line
    // compares the setting with itself; the other four modes must reach config.trainerMode
    // unchanged.
    EXPECT_EQ(config.trainerMode, c.mode == TRAINER_DOUBLE_PATH ? config.trainerMode : c.mode);
    EXPECT_EQ(m->isDual(), c.mode == TRAINER_DOUBLE_PATH);
  }
}

TEST_F(SystemFormTest, StudentClearsTheBackupAndTheEnabledButtonCyclesMixReplaceOff) {
  Model* m = config.getModel();
  m->addFunction(ModelFunction(1));
  FormTrainer f;
  chooseMode(&f, TRAINER_TEACHER);
  // The backup bits are set by hand after the teacher mode is chosen, so that the change to
  // student has something to clear.
  m->radioFlags |= Model::RF_RX900 | Model::RF_RX900_PAIRING;
  chooseMode(&f, TRAINER_STUDENT);
  EXPECT_FALSE(m->radioFlags & (Model::RF_RX900 | Model::RF_RX900_PAIRING));
  // Going back to teacher must not bring the backup receiver back: the student mode forgets it for
  // good.
  chooseMode(&f, TRAINER_TEACHER);
  EXPECT_FALSE(m->radioFlags & Model::RF_RX900);
  const char* notes[3] = {"Mix", "Replace", ""};
  for (const char* note : notes) {
    // `selected` is set again before every call, so each pass counts as a new press. Three presses
    // walk through Mix, Replace and off, which has an empty note.
    f.enabledButtons[0]->selected = 1;
    FormTrainer::selectedIndexChanged(&f, f.enabledButtons[0]);
    EXPECT_STREQ(f.notes[0]->text.data, note);
  }
  // After the third press both trainer flags must be gone from the stored function, not just from
  // the note on the screen.
  EXPECT_EQ(m->functions.data[0].flags & (ModelFunction::TRAINER_ON | ModelFunction::TRAINER_STUDENT_ONLY), 0);
}

TEST_F(SystemFormTest, TransmissionOffAsksAndOnComesBackWithoutAQuestion) {
  bool offline = false;
  runKeys(new FormTrainer(), {BUTTON_F1, BUTTON_F5, kPause, BUTTON_F1}, 5, [&](unsigned tick, Form*) {
    // Counts from tick 3 with five ticks per key: 3 + 2 * 5 + 2 = 15 falls in the pause, after F1
    // and the F5 answer and before the second F1 switches transmission on again.
    if (tick == 3 + 2 * 5 + 2) offline = !config.isOnline();
  });
  EXPECT_TRUE(offline);
  EXPECT_TRUE(config.isOnline());
}

TEST_F(SystemFormTest, TheTeacherPairingWindowEndsAfterTenSeconds) {
  Model* m = config.getModel();
  bool requested = false;
  // The last argument turns ten seconds into ticks and adds 50, so the form is still open when the
  // window runs out and the end comes from the timer, not from closing the form.
  runKeys(new FormTrainer(), {kPause}, 5, [&](unsigned tick, Form* top) {
    auto* f = dynamic_cast<FormTrainer*>(top);
    if (!f) return;
    if (tick == 4) {
      chooseMode(f, TRAINER_TEACHER);
      f->pairButtons[1]->selected = 1;
      FormTrainer::buttonIndexChanged(f, f->pairButtons[1]);
      // Kept at once, because the final check for a cleared bit would also pass if pairing had
      // never started.
      requested = m->receiverStatus & Model::RS_RX2_CONFIRM;
    }
  }, 10000 / testhost::kTickMs + 50);
  EXPECT_TRUE(requested);
  EXPECT_FALSE(m->receiverStatus & Model::RS_RX2_CONFIRM);
}

// Expected rows of the set-up form for one control type: the on and off thresholds, the memory
// option and the required option.
struct SwitchTypeCase {
  ControlType type;
  bool on, off, memory, required;
};

TEST_F(SystemFormTest, SwitchSetUpShowsTheRowsOfTheTypeAndKeepsOffBelowOn) {
  const SwitchTypeCase cases[] = {
      {CONTROL_SWITCH_2POS, false, false, false, true},
      {CONTROL_BUTTON, false, false, true, true},
      {CONTROL_PROPORTIONAL, true, true, false, true},
      {CONTROL_NONE, false, false, false, false},
  };
  const int index = 10;
  for (const SwitchTypeCase& c : cases) {
    SCOPED_TRACE(c.type);
    // The type has to be in the settings before the form is built, since the rows are checked
    // straight after construction with no callback in between.
    config.controls.item(index).type = c.type;
    FormSwitches f(index);
    EXPECT_EQ(f.selectedControl(), index);
    EXPECT_EQ(f.onRow->isVisible(), c.on);
    EXPECT_EQ(f.offRow->isVisible(), c.off);
    EXPECT_EQ(f.memoryRow->isVisible(), c.memory);
    EXPECT_EQ(f.requiredRow->isVisible(), c.required);
  }
  // The last table case left this control at CONTROL_NONE, which hides the threshold rows, so the
  // type is set again before the thresholds are tried.
  config.controls.item(index).type = CONTROL_PROPORTIONAL;
  FormSwitches f(index);
  f.onBox->setValue(30, true);
  FormSwitches::buttonChangeCallback(&f, f.onBox);
  // Off goes to 50 while on stands at 30. The callback lifts on to 50 as well; equal values are
  // allowed. Both are then stored as 2000, the stored form of 50.
  f.offBox->setValue(50, true);
  FormSwitches::buttonChangeCallback(&f, f.offBox);
  EXPECT_EQ(f.onBox->value, 50);
  EXPECT_EQ(config.controls.item(index).switchOn, 2000);
  EXPECT_EQ(config.controls.item(index).switchOff, 2000);
}

// The current type is named by what the control is, not by the selection list's entries.
TEST_F(SystemFormTest, SwitchSetUpNamesEveryTypeOfControl) {
  const struct {
    ControlType type;
    const char* name;
  } cases[] = {
      {CONTROL_NONE, "..."},           {CONTROL_STICK, "2-Axis Stick"},
      {CONTROL_PROPORTIONAL, "Proportional"}, {CONTROL_SWITCH_2POS, "Std.   switch"},
      {CONTROL_SWITCH_3POS, "3-pos. switch"}, {CONTROL_BUTTON, "Button"},
      {CONTROL_ROTARY, "Rotary"},      {CONTROL_PROPORTIONAL_CENTER, "Proportional"},
  };
  // Two controls from different parts of the list run through the same table, so a name that
  // depended on the position and not on the type would fail. The two proportional types share one
  // name.
  for (const int index : {2, 10}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.name);
      config.controls.item(index).type = c.type;
      FormSwitches f(index);
      EXPECT_STREQ(f.typeLabel->text.data, c.name) << "control " << index;
    }
  }
}

TEST_F(SystemFormTest, SwitchListStopsAtBothEndsAndTypeChangesReachTheSettings) {
  std::vector<int> selected;
  runKeys(new FormSwitches(0), {BUTTON_F2, BUTTON_F3, BUTTON_F3, BUTTON_F3}, 5, [&](unsigned, Form* top) {
    if (auto* f = dynamic_cast<FormSwitches*>(top)) {
      // Records a control only when it differs from the last one seen, so the many ticks spent on
      // one entry leave a single element and the result reads as the path taken.
      if (selected.empty() || selected.back() != f->selectedControl()) selected.push_back(f->selectedControl());
    }
  });
  // P1, then P2, P3 (table 3), P4 (table 2): F2 on the first entry stays.
  EXPECT_EQ(selected, (std::vector<int>{0, 1, 3, 2}));
  FormSwitches f(12);
  f.typeList->setIndex(3);  // "3-pos. switch"
  FormSwitches::optionButtonCallback(&f, f.typeList);
  EXPECT_EQ(config.controls.item(12).type, CONTROL_SWITCH_3POS);
  // controlTypes starts at control 8, so control 12 is its entry 4. A type change must reach both
  // places.
  EXPECT_EQ(config.controlTypes[12 - 8], CONTROL_SWITCH_3POS);
}

TEST_F(SystemFormTest, InfoShowsTheVersionAndEmptyIdentities) {
  String version;
  FormInfo::versionText(version);
  // The full text is compared, so a new firmware version has to be entered here too.
  EXPECT_STREQ(version.data, "6.04.2191-CJ");
  String row;
  FormInfo::processorText(row, 5);
  // A row without any data still prints every field, padded to its width.
  EXPECT_STREQ(row.data, "    0:    0  HW=0.00 SW=0.00");
  config.trainerMode = TRAINER_OFF;
  FormInfo f;
  EXPECT_STREQ(f.idLabels[1]->text.data, "TXS:       -");
  EXPECT_STREQ(f.idLabels[2]->text.data, "TXB:       -");
}

struct TimeCase {
  uint64_t ms;
  const char* shown;
};

TEST_F(SystemFormTest, TimerOptionsShowTheModelTimeAndClearItOnlyAfterYes) {
  // 3723000 ms is 3600000 + 120000 + 3000, thus 1:02:03. Hours do not wrap at 24 or 100, and 59999
  // ms shows 59 seconds because parts of a second are dropped, not rounded.
  const TimeCase cases[] = {{3723000, "1:02:03"}, {0, "0:00:00"}, {360000000, "100:00:00"}, {59999, "0:00:59"}};
  for (const TimeCase& c : cases) {
    String s;
    FormTimerOptions::modelTimeText(s, c.ms);
    EXPECT_STREQ(s.data, c.shown);
  }
  Model* m = config.getModel();
  m->modelTimeMs = 3723000;
  // F3 brings up the question and F1 declines it, so the time must survive. The second run answers
  // with F5 and clears it.
  runKeys(new FormTimerOptions(), {BUTTON_F3, BUTTON_F1});
  EXPECT_EQ(m->modelTimeMs, 3723000u);
  runKeys(new FormTimerOptions(), {BUTTON_F3, BUTTON_F5});
  EXPECT_EQ(m->modelTimeMs, 0u);
  // Cleared so that the last check speaks for the reset box alone and not for the model time
  // cleared above.
  m->changed = 0;
  FormTimerOptions f;
  f.resetBox->setIndex(2);
  FormTimerOptions::selectedIndexChanged(&f, f.resetBox);
  EXPECT_EQ(m->timeReset, 2);
  EXPECT_TRUE(m->changed);
}

TEST_F(SystemFormTest, TransmitterLogItemsWriteAllFourAndMarkTheModel) {
  Model* m = config.getModel();
  // Cleared before the form is built, so that a constructor which writes to the model is noticed.
  m->changed = 0;
  FormSensorTransmitter f(m);
  EXPECT_FALSE(m->changed);  // building changes nothing
  f.controls[2]->item.id = 5;
  f.alarmsBox->setIndex(1);
  // The callback is called once, for the third switch only, yet the alarm option must arrive too:
  // one change writes all the form's fields to the model.
  FormSensorTransmitter::selectedIndexChanged(&f, f.controls[2]);
  EXPECT_EQ(m->saveControlSwitches[2].id, 5);
  EXPECT_TRUE(m->optionWord & Model::OW_BIT9);
  EXPECT_TRUE(m->changed);
}

TEST_F(SystemFormTest, TheDebugPageShowsRawInputsAndThePool) {
  testhost::setControl(1, 1234);
  testhost::setControl(13, -777);
  std::string p2, rsw2, pool, missing;
  runKeys(new FormDebugConfig(), {kPause}, 5, [&](unsigned tick, Form* top) {
    auto* f = dynamic_cast<FormDebugConfig*>(top);
    // Waits until tick 12 so the page has had time to refresh. The texts are copied into strings,
    // so the checks after the run do not reach into the form.
    if (!f || tick != 12) return;
    p2 = f->values[0][1]->text.data;
    rsw2 = f->values[2][1]->text.data;
    pool = f->externalRam->text.data;
  });
  EXPECT_EQ(p2, "1234");
  EXPECT_EQ(rsw2, "-777");
  // The amounts depend on the test process, so only the separator between the two numbers is
  // checked.
  EXPECT_NE(pool.find(" / "), std::string::npos);
}

// Every caption of the debug page fits its column ("Memory Internal", "Missing" are not cut).
TEST_F(SystemFormTest, TheDebugPageCaptionsFitTheirColumns) {
  FormDebugConfig f;
  int checked = 0;
  for (int i = 0; i < f.componentCount(); ++i) {
    auto* row = dynamic_cast<Row*>(f.getComponent(i));
    if (!row) continue;
    auto* caption = dynamic_cast<Label*>(row->getComponent(0));
    // Rows that do not start with a label, or whose first width is negative, give no limit to
    // compare with.
    if (!caption || row->columnWidths[0] < 0) continue;
    EXPECT_LE(caption->componentWidth(), row->columnWidths[0]) << caption->text.data;
    ++checked;
  }
  // Guards against a pass with nothing checked, should the rows change so that the loop skips them
  // all.
  EXPECT_GE(checked, 7);
}

// The function names of the stick-mode picture stand beside the sticks, never over them: the
// picture's area shows the picture alone.
TEST_F(SystemFormTest, StickModeNamesLeaveThePictureClear) {
  const Image& stick = Images::Stick;
  const int areaX = (460 - stick.width) / 2;
  // Draws either the real form or a reference made by hand, and returns the pixels of the
  // picture's rectangle. Both go through the same area, 460 by 360 at (10, 60), so the two results
  // can be compared pixel by pixel.
  auto pictureArea = [&](bool withNames) {
    testhost::screen::clear(0);
    DisplayAdapter screen;
    screen.setDimensions(0, 0, 480, 480);
    DisplayAdapter area(&screen);
    area.setDimensions(10, 60, 460, 360);
    if (withNames) {
      FormStickMode f;
      // Prints every mode in turn on the same area; the pixels are read after the last one.
      for (int32_t mode = 0; mode < 4; ++mode) {
        f.mode = mode;
        f.printForm(&area);
      }
    } else {
      // The reference repeats the form's row background and picture. Current_Color is shared
      // drawing state and must be set before each drawing call that uses it.
      Current_Color = GetColor(COLOR_ROW);
      area.filledRoundedRectangle(area.offsetX(), area.offsetY(), area.width(), area.height(), 5);
      Current_Color = GetColor(COLOR_TEXT);
      area.drawBitmap(stick.data, areaX, 65, stick.width, stick.height, uint8_t(255), stick.format);
    }
    // Reads in screen coordinates: the area's origin (10, 60) is added to the picture's place
    // inside it, so the first row is 60 + 65 = 125.
    std::vector<uint32_t> pixels;
    for (int y = 60 + 65; y < 60 + 65 + stick.height; ++y)
      for (int x = 10 + areaX; x < 10 + areaX + stick.width; ++x) pixels.push_back(testhost::screen::pixel(x, y));
    return pixels;
  };
  // Compared inside EXPECT_TRUE, so a failure does not print the pixel lists.
  EXPECT_TRUE(pictureArea(true) == pictureArea(false));
}

// In every shipped language and mode the two names above the sticks, and the two below them,
// stand apart: between them a gap wider than a word space is free of ink, and both stay inside
// the form's area.
TEST_F(SystemFormTest, StickModeNamesOfBothSticksStandApart) {
  const std::string langDir = KORVAN_SOURCE_DIR "/resources/corvina/data/Lang";
  const Image& stick = Images::Stick;
  const int fontHeight = Font::getFontHeight(Font::getFont(1));
  const int kGap = 12;  // wider than a space of the names' font
  for (const std::string& code : langtables::codes(langDir))
    testhost::writeFile("Lang/" + code + "/lang.jsn", langtables::readFile(langDir + "/" + code + "/lang.jsn"));
  for (const std::string& code : langtables::codes(langDir)) {
    config.setLanguage(String(code.c_str()));
    // Stops if the language did not take effect; otherwise the wrong texts would be measured under
    // this code.
    ASSERT_EQ(code, std::string(config.language));
    for (int32_t mode = 0; mode < 4; ++mode) {
      testhost::screen::clear(0);
      DisplayAdapter screen;
      screen.setDimensions(0, 0, 480, 480);
      DisplayAdapter area(&screen);
      area.setDimensions(10, 60, 460, 360);
      FormStickMode f;
      f.mode = mode;
      f.printForm(&area);
      // Sampled two pixels inside the left edge of the area, level with the top of the picture and
      // so outside both bands of names.
      const uint32_t background = testhost::screen::pixel(12, 60 + 65);
      // Two bands, each one font height tall: the upper ends just above the picture, the lower
      // starts just below it.
      for (const int top : {60 + 65 - fontHeight, 60 + 65 + stick.height}) {
        SCOPED_TRACE(code + " mode " + std::to_string(mode + 1) + (top < 60 + 65 ? " upper" : " lower"));
        // Collects, in rising order, the columns in which at least one pixel of the band differs
        // from the background.
        std::vector<int> ink;
        for (int x = 10; x < 10 + 460; ++x) {
          bool any = false;
          for (int y = top; y < top + fontHeight && !any; ++y) any = testhost::screen::pixel(x, y) != background;
          if (any) ink.push_back(x);
        }
        // Must stop here when nothing was printed, because front() and back() below need at least
        // one element.
        ASSERT_FALSE(ink.empty());
        int widest = 0;
        // Counts the empty columns between neighbours: ink at 20 and 35 leaves 35 - 20 - 1 = 14,
        // which would pass the limit of 12.
        for (size_t i = 1; i < ink.size(); ++i) widest = std::max(widest, ink[i] - ink[i - 1] - 1);
        EXPECT_GE(widest, kGap);
        // The names keep 5 pixels from each side of the area: ink may run from column 15 to 465.
        EXPECT_GE(ink.front(), 10 + 5);
        EXPECT_LE(ink.back(), 10 + 460 - 5);
      }
    }
  }
  // The language is a global setting, and other tests compare English texts.
  config.setLanguage(String("en"));
}

TEST_F(SystemFormTest, TheApplicationsMenuListsItsEntriesAndRemembersTheRow) {
  // The menu remembers its row beyond the life of a form, so a row left by another test has to be
  // forgotten first.
  resetMenuState();
  FormAppMenu first;
  ASSERT_EQ(first.children.count, 8);
  EXPECT_STREQ(static_cast<Link*>(first.children.data[5])->title.data, "Help");
  first.setFocus(true, 3);
  // This call stores the focused row; the next menu built starts from it, both in `again` and in
  // the run below.
  FormAppMenu::indexChangedCallback(&first, &first);
  FormAppMenu again;
  EXPECT_EQ(again.focusIndex, 3);
  // The row opens the slide show.
  bool slideshow = false;
  // Enter alone is enough, because the new menu opens on the remembered row 3. The flag is or-ed
  // since the slide show is on top only in some of the ticks.
  runKeys(new FormAppMenu(), {BUTTON_ENTER}, 5,
          [&](unsigned, Form* top) { slideshow |= dynamic_cast<FormImageData*>(top) != nullptr; }, 3);
  EXPECT_TRUE(slideshow);
  EXPECT_EQ(status(), "");
}

TEST_F(SystemFormTest, MainScreenSettingsStoreTheTopBarEntryAndFindItAgain) {
  Model* m = config.getModel();
  {
    FormMainScreenSettings f;
    ASSERT_GE(f.entries.count, 5);
    EXPECT_STREQ(f.names.data[4]->data, "Model Time");  // "Memory" only with the debug setting
    // Entry 3 is stored as a type and a parameter, not as its list position, so the second form
    // has to search its list to select the same entry.
    f.topBarBox->setIndex(3);
    FormMainScreenSettings::selectedIndexChanged(&f, f.topBarBox);
  }
  EXPECT_EQ(m->clockType, DISPLAYED_SYSTEM);
  EXPECT_EQ(m->clockParameter, 2);
  FormMainScreenSettings again;
  EXPECT_EQ(again.topBarBox->selected, 3);
  // Set before the form is built, because the list is filled at construction. The extra entry
  // follows "Model Time" and leaves the earlier positions as they were.
  config.debug = 1;
  FormMainScreenSettings withMemory;
  EXPECT_STREQ(withMemory.names.data[5]->data, "Memory");
}

TEST_F(SystemFormTest, PowerLedColoursAndAutomaticIntensity) {
  FormPwrColor f;
  f.colourBoxes[1]->setIndex(6);
  FormPwrColor::changedCallback(&f, f.colourBoxes[1]);
  EXPECT_EQ(config.pwrControl.readConfig(PwrControl::ITEM_CHARGING), 6);
  // Choosing a colour also sends it to the preview item, so the LED shows the choice at once.
  EXPECT_EQ(config.pwrControl.readConfig(PwrControl::ITEM_COLOR_PREVIEW), 6);
  config.powerLedAuto = true;
  // The intensity is set while automatic is still on. Pressing the automatic button then turns it
  // off, and the same callback must hand the value 96 to the LED control.
  f.intensityBox->setValue(96, true);
  f.autoBox->selected = 1;
  FormPwrColor::changedCallback(&f, f.autoBox);
  EXPECT_FALSE(config.powerLedAuto);
  EXPECT_EQ(config.pwrControl.readConfig(PwrControl::ITEM_INTENSITY), 96);
}
