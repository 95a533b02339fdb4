// The event sounds, the sound on controls, the volumes and the system sounds driven by keys on
// the headless host: rows in, model and settings fields out, and what is stored read back.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "../ui/layout_reference.h"
#include "audio/soundqueue.h"
#include "audio/voice.h"
#include "../menus/menus_fixture.h"
#include "audio/controlsounds.h"
#include "audio/formeventsound.h"
#include "audio/formsoundofcontrol.h"
#include "audio/formsoundvolume.h"
#include "langtables.h"
#include "runtime/locale.h"
#include "system/formpassword.h"
#include "ui/buttonbox.h"
#include "ui/inputbox.h"
#include "ui/intbox.h"
#include "ui/row.h"
#include "ui/selectbox.h"

namespace {

// The value of a Python expression over the JSON file (d is the document).
std::string soundFormsPython(const std::string& file, const std::string& expression) {
  const std::string command = "python3 -c \"import json,sys; d=json.load(open(sys.argv[1])); print(" + expression +
                              ")\" '" + file + "' 2>&1";
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buffer[512];
    while (fgets(buffer, sizeof buffer, p)) out += buffer;
    if (pclose(p) != 0) return "error: " + out;
  }
  while (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

class SoundForms : public MenusTest {
protected:
  void SetUp() override {
    MenusTest::SetUp();
    m->stateWord = 1;
  }
  void TearDown() override {
    config.setLanguage(String("en"));
    MenusTest::TearDown();
  }
  Form* top() { return formVec.data[formVec.count - 1]; }
  // The form's first frame against the reference picture `name`.
  void expectLayout(Form* form, const char* name) {
    bool drawn = false;
    runKeys(form, {}, 4, [&] {
      drawn = true;
      EXPECT_TRUE(matchesLayout(name));
    });
    EXPECT_TRUE(drawn) << name;
  }
  // Cell `column` of row `row` of the form's list.
  static FormComponent* cell(Frame* list, int row, int column) {
    return static_cast<Row*>(list->children.data[row])->children[column];
  }
};

// ---- Event sounds ----

TEST_F(SoundForms, ANewEventSoundIsEmptyAndFocused) {
  ASSERT_EQ(m->addEventSound(), 0);
  int focus = -1;
  std::string file;
  int32_t delay = -1;
  int repeat = -1;
  SoftKeyType play = SOFTKEY_EMPTY;
  runKeys(new FormEventSound(), {{2, BUTTON_F3}}, 6, [&] {
    auto* f = static_cast<FormEventSound*>(top());
    focus = f->list->focusIndex;
    file = static_cast<FileSelectbox*>(cell(f->list, focus, FormEventSound::COL_FILE))->selectedValue();
    delay = static_cast<Intbox32*>(cell(f->list, focus, FormEventSound::COL_DELAY))->value;
    repeat = static_cast<Selectbox*>(cell(f->list, focus, FormEventSound::COL_REPEAT))->selected;
    play = f->softKeys[0].type;
  });
  ASSERT_EQ(m->eventSounds.count, 2);
  EXPECT_EQ(focus, 1);
  EXPECT_EQ(file, "...");
  EXPECT_EQ(delay, 0);
  EXPECT_EQ(repeat, 0);
  EXPECT_EQ(play, SOFTKEY_IMAGE_DISABLED);
  EXPECT_FALSE(m->eventSounds.data[1].eventSwitch.isAssigned());

  while (m->eventSounds.count < Model::kMaxEventSounds) ASSERT_EQ(m->addEventSound(), 0);
  SoftKeyType add = SOFTKEY_EMPTY;
  runKeys(new FormEventSound(), {{2, BUTTON_F3}}, 6, [&] { add = top()->softKeys[2].type; });
  EXPECT_EQ(m->eventSounds.count, Model::kMaxEventSounds);
  EXPECT_EQ(add, SOFTKEY_IMAGE_DISABLED);
}

TEST_F(SoundForms, EventSoundFieldsKeepTheStoredFile) {
  struct Case {
    const char* what;
    int column;
    std::map<unsigned, uint32_t> keys;
    int delay, repeat;
  };
  // In a row: ENTER goes in at the switch, UP moves right; ENTER edits, UP steps.
  for (const Case& c : {Case{"delay", FormEventSound::COL_DELAY,
                             {{2, BUTTON_ENTER}, {4, BUTTON_UP}, {6, BUTTON_UP}, {8, BUTTON_ENTER}, {10, BUTTON_UP},
                              {12, BUTTON_UP}, {14, BUTTON_ENTER}},
                             2, 0},
                        Case{"repeat", FormEventSound::COL_REPEAT,
                             {{2, BUTTON_ENTER}, {4, BUTTON_UP}, {6, BUTTON_UP}, {8, BUTTON_UP}, {10, BUTTON_ENTER},
                              {12, BUTTON_UP}, {14, BUTTON_ENTER}},
                             0, 1}}) {
    SCOPED_TRACE(c.what);
    m->startEditing();
    clearVector(m->eventSounds);
    m->finishEditing(true);
    ASSERT_EQ(m->addEventSound(), 0);
    strcpy(m->eventSounds.data[0].file, "Gear.wav");
    m->changed = 0;
    std::string shown;
    auto* form = new FormEventSound();
    form->list->setFocus(true, 0);
    runKeys(form, c.keys, 20, [&] {
      shown = static_cast<FileSelectbox*>(cell(static_cast<FormEventSound*>(top())->list, 0, FormEventSound::COL_FILE))->selectedValue();
    });
    const EventSound& e = m->eventSounds.data[0];
    EXPECT_EQ(e.delay, c.delay);
    EXPECT_EQ(e.repeat, c.repeat);
    EXPECT_STREQ(e.file, "Gear.wav");
    EXPECT_EQ(shown, "Gear.wav") << "a name the list lacks is shown as it is";
    EXPECT_EQ(m->changed, 1);
  }
}

TEST_F(SoundForms, EventSoundsDeleteAndChooseNoFile) {
  for (int i = 0; i < 3; ++i) ASSERT_EQ(m->addEventSound(), 0);
  strcpy(m->eventSounds.data[2].file, "Last.wav");
  m->eventSounds.data[1].delay = 250;
  FormEventSound form;
  auto* delay = static_cast<Intbox32*>(cell(form.list, 1, FormEventSound::COL_DELAY));
  EXPECT_EQ(delay->decimals(), 1);
  EXPECT_EQ(delay->value, 250) << "25.0 s";
  auto* file = static_cast<FileSelectbox*>(cell(form.list, 2, FormEventSound::COL_FILE));
  file->setIndex(0);
  FormEventSound::selectedIndexChanged(&form, file);
  EXPECT_STREQ(m->eventSounds.data[2].file, "") << "\"...\" means no file";
  form.list->setFocus(true, 2);
  form.buttonClicked(BUTTON_F4, 1);
  EXPECT_EQ(m->eventSounds.count, 2);
  EXPECT_EQ(form.list->focusIndex, 1) << "the new last row";
}

// ---- Sound on controls ----

TEST_F(SoundForms, SoundOnControlsShowTheFileOnlyForVoice) {
  strcpy(m->soundOfControls[2].file, "Flap.wav");
  auto* form = new FormSoundOfControl();
  EXPECT_FALSE(form->fileBoxes[2]->isVisible());
  form->list->setFocus(true, 2);
  bool shown = false;
  // Into the row, across to the mode, two steps down the list: "Voice".
  runKeys(form, {{2, BUTTON_ENTER}, {4, BUTTON_UP}, {6, BUTTON_ENTER}, {8, BUTTON_UP}, {10, BUTTON_UP}, {12, BUTTON_ENTER}},
          16, [&] { shown = static_cast<FormSoundOfControl*>(top())->fileBoxes[2]->isVisible(); });
  EXPECT_EQ(m->soundOfControls[2].mode, SoundOfControl::MODE_VOICE);
  EXPECT_TRUE(shown);
  EXPECT_STREQ(m->soundOfControls[2].file, "Flap.wav");
  FormSoundOfControl again;
  EXPECT_STREQ(again.fileBoxes[2]->selectedValue(), "Flap.wav");
  again.modeBoxes[2]->setValue(SoundOfControl::MODE_NONE);
  again.modeBoxes[2]->changeCallback(again.modeBoxes[2]->callbackContext, again.modeBoxes[2]);
  EXPECT_EQ(m->soundOfControls[2].mode, SoundOfControl::MODE_NONE);
  EXPECT_FALSE(again.fileBoxes[2]->isVisible());
  EXPECT_STREQ(m->soundOfControls[2].file, "Flap.wav") << "hidden, the file stays";
}

// In every shipped language each mode fits its box whole: the mode column is 168 pixels, wider
// where a language's longest mode needs it, with the heading's "Mode" ending over its boxes.
TEST_F(SoundForms, SoundOnControlsModeColumnHoldsEveryModeInEveryLanguage) {
  const std::string langDir = KORVAN_SOURCE_DIR "/resources/corvina/data/Lang";
  const std::vector<std::string> codes = langtables::codes(langDir);
  ASSERT_FALSE(codes.empty()) << langDir;
  for (const std::string& code : codes)
    testhost::writeFile("Lang/" + code + "/lang.jsn", langtables::readFile(langDir + "/" + code + "/lang.jsn"));
  for (const std::string& code : codes) {
    SCOPED_TRACE(code);
    config.setLanguage(String(code.c_str()));
    ASSERT_STREQ(config.language, code.c_str());
    FormSoundOfControl form;
    auto* heading = static_cast<Row*>(form.getComponent(0));
    auto* row = static_cast<Row*>(form.list->getComponent(0));
    const int16_t width = row->columnWidths[1];
    EXPECT_GE(width, 168);
    // A box as wide as its widest option plus its margins and list icon shows every option whole.
    EXPECT_GE(width, form.modeBoxes[0]->componentWidth()) << "widest mode: " << form.modeBoxes[0]->widest;
    EXPECT_EQ(heading->columnWidths[0] + heading->columnWidths[1], row->columnWidths[0] + width);
  }
}

// The mode list reads "None", "Center-Beep", "Voice", "Vibration alarm": message 605 was once
// another form's text in the table.
TEST_F(SoundForms, SoundOnControlsModesReadAsTheirNames) {
  const char* const names[controlsound::kModes] = {"None", "Center-Beep", "Voice", "Vibration alarm"};
  for (int i = 0; i < controlsound::kModes; ++i)
    EXPECT_STREQ(Locale::getDefault(LocaleMessages(controlsound::kModeTexts[i])), names[i]) << i;
}

// ---- Volumes ----

TEST_F(SoundForms, AVolumeWithAControlCannotBeTypedAndIsSaved) {
  std::remove("Config.jsn");
  config.setVolumeValue(VOLUME_BEEP, 40);
  {
    FormSoundVolume form;
    EXPECT_TRUE(form.valueBoxes[VOLUME_BEEP]->isFocusable());
    SwitchItem knob(true, false);
    knob.setProportionalFunc(4, 5);
    form.controlBoxes[VOLUME_BEEP]->item = knob;
    form.controlBoxes[VOLUME_BEEP]->changeCallback(form.controlBoxes[VOLUME_BEEP]->callbackContext, form.controlBoxes[VOLUME_BEEP]);
    EXPECT_FALSE(form.valueBoxes[VOLUME_BEEP]->isFocusable());
    EXPECT_TRUE(config.getVolumeControl(VOLUME_BEEP)->isAssigned());
    form.controlBoxes[VOLUME_BEEP]->item.reset();
    form.controlBoxes[VOLUME_BEEP]->changeCallback(form.controlBoxes[VOLUME_BEEP]->callbackContext, form.controlBoxes[VOLUME_BEEP]);
    EXPECT_TRUE(form.valueBoxes[VOLUME_BEEP]->isFocusable());
    EXPECT_EQ(form.valueBoxes[VOLUME_BEEP]->value, 40);
    form.valueBoxes[VOLUME_VARIO]->setValue(35, false);
    EXPECT_EQ(config.getVolumeValue(VOLUME_VARIO), 35);
  }
  ASSERT_TRUE(testhost::exists("Config.jsn")) << "closing saves the settings";
  EXPECT_EQ(soundFormsPython(card() + "/Config.jsn", "repr((d['V-Vol'], d['B-Vol']))"), "(35, 40)");
}

TEST_F(SoundForms, MasterVolumeZeroShowsTheMutedPicture) {
  config.setVolumeValue(VOLUME_MASTER, 5);
  auto* form = new FormSoundVolume();
  EXPECT_FALSE(form->mutedPicture->isVisible());
  bool muted = false;
  runKeys(form, {{2, BUTTON_ENTER}, {4, BUTTON_ENTER}, {6, BUTTON_DOWN}, {8, BUTTON_DOWN}, {10, BUTTON_DOWN},
                 {12, BUTTON_DOWN}, {14, BUTTON_DOWN}, {16, BUTTON_ENTER}},
          30, [&] { muted = static_cast<FormSoundVolume*>(top())->mutedPicture->isVisible(); });
  EXPECT_EQ(config.getVolumeValue(VOLUME_MASTER), 0);
  EXPECT_TRUE(muted);
}

// ---- System sounds ----

TEST_F(SoundForms, SystemSoundsStoreTheFocusedRowAndTheThresholds) {
  std::remove("Config.jsn");
  config.setSystemSound("Boot.wav", 0);
  config.setSystemSound("Lost.wav", 11);
  {
    FormSystemSound form;
    EXPECT_STREQ(form.fileBoxes[0]->selectedValue(), "Boot.wav");
    EXPECT_STREQ(form.fileBoxes[4]->selectedValue(), "Lost.wav");
    // The inactivity row: a new time re-stores its file and all three thresholds.
    form.list->setFocus(true, 9);
    form.inactivityBox->setValue(12, false);
    EXPECT_EQ(config.getInactivityValue(), 12);
    EXPECT_STREQ(config.getSystemSound(0), "Boot.wav");
    form.list->setFocus(true, 4);
    form.fileBoxes[4]->setIndex(0);
    form.fileBoxes[4]->changeCallback(form.fileBoxes[4]->callbackContext, form.fileBoxes[4]);
    EXPECT_STREQ(config.getSystemSound(11), "");
    EXPECT_EQ(form.voltageBox->decimals(), 2);
  }
  EXPECT_EQ(soundFormsPython(card() + "/Config.jsn", "repr((d['System-Sound'][0], d['System-Sound'][11], d['inact']))"),
            "('Boot.wav', '', 12)");
}

// ---- Columns ----

// The longest captions (German) take the width the file and value columns leave: the columns
// stand under their headings in every row, and the thresholds show whole.
TEST_F(SoundForms, SystemSoundColumnsStandUnderTheirHeadings) {
  ASSERT_TRUE(useShippedLanguage("de"));
  expectLayout(new FormSystemSound(), "system_sound_de");
}

// The file column takes what the switch, delay and repeat columns leave, in the heading as in
// the rows; the switch heading shows whole in Czech.
TEST_F(SoundForms, EventSoundColumnsStandUnderTheirHeadings) {
  ASSERT_EQ(m->addEventSound(), 0);
  m->eventSounds.data[0].delay = 125;
  ASSERT_TRUE(useShippedLanguage("cz"));
  expectLayout(new FormEventSound(), "event_sound_cz");
}

// ---- Sounds of status messages ----

TEST_F(SoundForms, StatusMessagesPlayTheSoundTheirLanguageGives) {
  strcpy(config.language, "xx");
  testhost::writeFile("Voice/xx/numbers.jsn", R"([{"Type":0,"Groups":"1"}])");
  testhost::writeFile("Voice/xx/msg.jsn", R"([{"Class":3,"ID":0,"Type":2,"File":"Warn.wav","Vib":4},
                                             {"Class":3,"ID":7,"Type":2,"File":"Seven.wav"}])");
  ASSERT_EQ(locale.voice().setLocale("xx"), 0);
  struct Case {
    uint8_t cls, id;
    const char* file;  // null: nothing queued
  };
  for (const Case& c : {Case{3, 7, "Seven.wav"}, Case{3, 2, "Warn.wav"}, Case{4, 7, nullptr}}) {
    soundQueue.clear();
    config.alarmHold = 0;
    std::vector<std::string> queued;
    runForm(new FormSoundOfControl(), [&](unsigned tick) {
      if (tick == 2) Form::setStatusMessage("Something", c.cls, c.id, 2);
      if (tick == 4) {
        for (int i = 0; i < soundQueue.count(); ++i) queued.push_back(soundQueue.at(i)->files[0]);
        if (const SoundItem* playing = soundQueue.playing()) queued.push_back(playing->files[0]);
      }
      return tick >= 4;
    });
    if (c.file) {
      EXPECT_EQ(queued, std::vector<std::string>{c.file}) << int(c.cls) << "/" << int(c.id);
      EXPECT_GT(config.alarmHold, 0) << "the system alarms pause";
    } else {
      EXPECT_TRUE(queued.empty()) << int(c.cls) << "/" << int(c.id);
    }
  }
  // Without a readable msg.jsn nothing is played.
  std::remove("Voice/xx/msg.jsn");
  soundQueue.clear();
  int played = -1;
  runForm(new FormSoundOfControl(), [&](unsigned tick) {
    if (tick == 2) Form::setStatusMessage("Something", 3, 7, 2);
    if (tick == 4) played = int(soundQueue.played()) + soundQueue.count();
    return tick >= 4;
  });
  EXPECT_EQ(played, 0);
}

}  // namespace
