// The alarm list, the alarm editor and the Morse alarms driven by keys on the headless host:
// rows in, model fields out, and the edited model written and read back.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "audio/formalarmmorse.h"
#include "audio/formalarms.h"
#include "../menus/menus_fixture.h"
#include "runtime/alarms.h"
#include "ui/buttonbox.h"
#include "ui/intbox.h"
#include "ui/label.h"
#include "ui/row.h"
#include "ui/selectbox.h"
#include "telemetry/telemetryselect.h"

namespace {

constexpr uint32_t kAltDevice = 0x00A40001;

// Fixture for the alarm forms: a model with one device whose parameters 1 and 2 carry values, and
// helpers that add alarms and read row texts. Keys act on the form, but most results are read from
// the model, so a test shows that an edit reached the data and not just the screen.
class AlarmForms : public MenusTest {
protected:
  void SetUp() override {
    MenusTest::SetUp();
    m->stateWord = 1;
    addSensor(kAltDevice, 0, "Vario", "", 0, 0);
    addSensor(kAltDevice, 1, "Alt", "m", 1234, 1);
    addSensor(kAltDevice, 2, "Volt", "V", 812, 2);
  }

  // Parameter 0 gets no value: its entry only carries the label of the device. Values are integers
  // with a count of decimals, so 1234 with 1 decimal is 123.4 m. Label and unit are copied without
  // a length check, so they must fit their fields.
  void addSensor(uint32_t id, uint8_t param, const char* label, const char* unit, int32_t v, uint8_t decimals) {
    Telemetry t(id, param);
    strcpy(t.label, label);
    strcpy(t.unit, unit);
    if (param != 0) t.setValue(1, v, decimals);
    m->sensors.append(t);
  }

  // Returns the alarm inside the model's list, not the local copy, so a test can go on changing
  // it. Deleting an alarm moves later ones up, so the reference is for use before the list
  // changes. Index 0 holds the receiver alarm; the first alarm added here gets index 1.
  AlarmSound& addAlarm(uint32_t id, uint8_t param, int32_t value, uint8_t decimals, bool greater) {
    AlarmSound a;
    a.sensorId = id;
    a.sensorParam = param;
    a.value = value;
    a.decimals = decimals;
    if (greater) a.flagsA |= AlarmSound::VAR_GREATER;
    a.flagsB |= AlarmSound::ACTIVE;
    EXPECT_EQ(m->addAlarmSound(a), 0);
    return m->alarms.data[m->alarms.count - 1];
  }

  // The two fallbacks differ on purpose in a comparison: "?" says the child is no Row, while ""
  // stands for a component that is no label or a label without text.
  static std::string labelAt(Form* form, int row, int component) {
    auto* r = dynamic_cast<Row*>(form->children.data[row]);
    if (!r) return "?";
    auto* l = dynamic_cast<Label*>(r->children[component]);
    return l && l->text.data ? l->text.data : "";
  }

  // Needs at least one open form: with an empty formVec the index would be -1.
  Form* top() { return formVec.data[formVec.count - 1]; }
};

TEST_F(AlarmForms, TheListShowsEachKindAndOnlyLaterAlarmsCanBeDeleted) {
  ASSERT_EQ(m->alarms.count, 1) << "the receiver-voltage alarm comes with the model";
  m->alarms.data[0].value = 420;
  addAlarm(kAltDevice, 1, 500, 1, true);
  addAlarm(kAltDevice, 9, 3, 0, false);  // no such sensor
  std::vector<std::string> shown;
  std::vector<SoftKeyType> deleteKey;
  auto* form = new FormAlarms();
  // The callback reads the rows while the list is on screen. Nine strings are expected below,
  // three labels for each of three alarms, which also requires that the callback runs just once.
  runKeys(form, {{2, BUTTON_UP}, {4, BUTTON_UP}, {6, BUTTON_UP}}, 8, [&] {
    for (int row = FormAlarms::ROW_FIRST_ALARM; row < 5; ++row)
      for (int k = 0; k < 3; ++k) shown.push_back(labelAt(top(), row, k));
    deleteKey.push_back(top()->softKeys[2].type);
  });
  // Each threshold is printed with its own decimals: 420 with two gives 4.20V, 500 with one gives
  // 50.0m. An alarm whose sensor is missing shows "..." and no condition.
  EXPECT_EQ(shown, (std::vector<std::string>{" 1", "Voltage Rx", "X < 4.20V", " 2", "Alt", "X > 50.0m", " 3", "...", ""}));
  EXPECT_EQ(deleteKey.back(), SOFTKEY_IMAGE) << "row 3 is the second alarm";

  struct Case {
    unsigned downs;
    int left;
  };
  // The first two cases press F3 where nothing may be deleted, so three alarms remain; the other
  // two reach later alarms and leave two.
  for (const Case& c : {Case{1, 3}, Case{0, 3}, Case{2, 2}, Case{3, 2}}) {
    std::map<unsigned, uint32_t> keys;
    for (unsigned i = 0; i < c.downs; ++i) keys[2 + 2 * i] = BUTTON_UP;  // the next row
    // F3 comes two ticks after the last move: with three moves on ticks 2, 4 and 6 it falls on
    // tick 8 of a run of 12. The list is then filled up to three again, so each case starts from
    // the same count.
    keys[2 + 2 * c.downs] = BUTTON_F3;
    while (m->alarms.count < 3) addAlarm(kAltDevice, 2, 700, 2, false);
    runKeys(new FormAlarms(), keys, 2 + 2 * c.downs + 4);
    EXPECT_EQ(m->alarms.count, c.left) << c.downs;
  }
  // By sensorParam the alarms after the receiver's are 1 and 9 at first. Two moves delete 1, the
  // refill appends 2 behind 9, and three moves delete that 2, which leaves 9 at index 1.
  EXPECT_EQ(m->alarms.data[1].sensorParam, 9) << "deleting row 3 moved the later alarm up";
  EXPECT_EQ(m->alarms.data[0].sensorParam, 1) << "the receiver alarm stays first";
}

TEST_F(AlarmForms, AddOpensTheEditorOfANewAlarmUntilTheListIsFull) {
  while (m->alarms.count < Model::kMaxAlarms - 1) addAlarm(kAltDevice, 1, 1, 0, false);
  int editors = 0;
  // Called once a tick with the tick number; returning true ends the run. Keys are released at the
  // start of each call, so a press lasts for one tick.
  runForm(new FormAlarms(), [&](unsigned tick) {
    testhost::releaseAllKeys();
    if (tick == 2) testhost::pressKeys(BUTTON_F2);
    // The editor opened by F2 must be on top by now; F5 then leaves it and returns to the list for
    // the second try.
    if (tick == 6) {
      editors += dynamic_cast<FormAlarmEdit*>(top()) != nullptr;
      testhost::pressKeys(BUTTON_F5);
    }
    if (tick == 10) testhost::pressKeys(BUTTON_F2);
    // The new alarm took the last place, so this second F2 must open nothing and the counter stays
    // at 1.
    if (tick == 14) editors += dynamic_cast<FormAlarmEdit*>(top()) != nullptr;
    return tick >= 16;
  });
  EXPECT_EQ(editors, 1);
  ASSERT_EQ(m->alarms.count, Model::kMaxAlarms);
  const AlarmSound& added = m->alarms.data[Model::kMaxAlarms - 1];
  EXPECT_EQ(added.sensorId, 0u);
  EXPECT_EQ(added.sensorParam, 0);
  // A new alarm starts with kind 2 and repeat 1 although no sensor or switch has been chosen yet.
  EXPECT_EQ(added.flagsA & AlarmSound::STYPE_MASK, 2);
  EXPECT_EQ((added.flagsA & AlarmSound::REPEAT_MASK) >> AlarmSound::REPEAT_SHIFT, 1);
  EXPECT_FALSE(added.alarmSwitch.isAssigned());
}

TEST_F(AlarmForms, TheReceiverAlarmEditsInVolts) {
  m->alarms.data[0].flagsB |= AlarmSound::ACTIVE;
  m->alarms.data[0].value = 420;
  // Set to a wrong count on purpose, so that the 2 expected next can only come from the
  // constructor of the editor.
  m->alarms.data[0].decimals = 0;
  auto* form = new FormAlarmEdit(0);
  EXPECT_EQ(m->alarms.data[0].decimals, 2) << "opening the editor gives the threshold its two decimals";
  // The receiver alarm has a fixed source and a fixed direction, so there is no sensor box and the
  // condition box can be neither seen nor reached.
  EXPECT_EQ(form->sensorBox, nullptr);
  EXPECT_FALSE(form->conditionBox->isVisible());
  EXPECT_FALSE(form->conditionBox->isFocusable());
  EXPECT_EQ(form->thresholdBox->decimals(), 2);
  EXPECT_EQ(form->thresholdBox->step, 10);
  for (int r : {FormAlarmEdit::ROW_VALUE, FormAlarmEdit::ROW_SWITCH, FormAlarmEdit::ROW_REPEAT, FormAlarmEdit::ROW_PREFLIGHT})
    EXPECT_FALSE(form->rows[r]->isVisible()) << r;
  EXPECT_TRUE(form->rows[FormAlarmEdit::ROW_VIBRATION]->isVisible());
  form->setFocus(true, FormAlarmEdit::ROW_CONDITION);
  // Enter starts editing the threshold, one step up adds 10, which is 0.10 V, and Enter ends it:
  // 420 becomes 430.
  runScript(form, {{2, BUTTON_ENTER}, {4, BUTTON_UP}, {6, BUTTON_ENTER}}, 10);
  EXPECT_EQ(m->alarms.data[0].value, 430);
  EXPECT_EQ(m->alarms.data[0].decimals, 2);
  EXPECT_EQ(m->alarms.data[0].flagsA & AlarmSound::VAR_GREATER, 0);
}

TEST_F(AlarmForms, EditorKeysWriteTheAlarm) {
  struct Case {
    const char* what;
    int row;
    // Tick number to the button pressed on that tick.
    std::map<unsigned, uint32_t> keys;
    std::function<void(const AlarmSound&)> check;
  };
  // One Enter on the repeat row leaves 2 in its field and three leave 1, so presses step through
  // the choices. The throttle row asks first: after Enter, ESC on tick 6 refuses and F5 accepts,
  // and only then may the flag be set.
  const std::vector<Case> cases = {
      {"condition", FormAlarmEdit::ROW_CONDITION, {{2, BUTTON_ENTER}, {4, BUTTON_ENTER}, {6, BUTTON_UP}, {8, BUTTON_ENTER}},
       [](const AlarmSound& a) { EXPECT_TRUE(a.flagsA & AlarmSound::VAR_GREATER); }},
      {"repeat once", FormAlarmEdit::ROW_REPEAT, {{2, BUTTON_ENTER}},
       [](const AlarmSound& a) { EXPECT_EQ((a.flagsA & AlarmSound::REPEAT_MASK) >> AlarmSound::REPEAT_SHIFT, 2); }},
      {"repeat thrice", FormAlarmEdit::ROW_REPEAT, {{2, BUTTON_ENTER}, {4, BUTTON_ENTER}, {6, BUTTON_ENTER}},
       [](const AlarmSound& a) { EXPECT_EQ((a.flagsA & AlarmSound::REPEAT_MASK) >> AlarmSound::REPEAT_SHIFT, 1); }},
      {"voice", FormAlarmEdit::ROW_VOICE, {{2, BUTTON_ENTER}},
       [](const AlarmSound& a) { EXPECT_TRUE(a.flagsB & AlarmSound::VOICE); }},
      {"pre-flight", FormAlarmEdit::ROW_PREFLIGHT, {{2, BUTTON_ENTER}},
       [](const AlarmSound& a) { EXPECT_TRUE(a.flagsB & AlarmSound::PREFLIGHT); }},
      {"throttle idle refused", FormAlarmEdit::ROW_THROTTLE, {{2, BUTTON_ENTER}, {6, BUTTON_ESC}},
       [](const AlarmSound& a) { EXPECT_FALSE(a.flagsA & AlarmSound::THROTTLE_IDLE); }},
      {"throttle idle confirmed", FormAlarmEdit::ROW_THROTTLE, {{2, BUTTON_ENTER}, {6, BUTTON_F5}},
       [](const AlarmSound& a) { EXPECT_TRUE(a.flagsA & AlarmSound::THROTTLE_IDLE); }},
      {"vibration", FormAlarmEdit::ROW_VIBRATION, {{2, BUTTON_ENTER}, {4, BUTTON_UP}, {6, BUTTON_UP}, {8, BUTTON_ENTER}},
       [](const AlarmSound& a) { EXPECT_EQ(a.vibration, 2); }},
      {"disable", FormAlarmEdit::ROW_ENABLED, {{2, BUTTON_ENTER}},
       [](const AlarmSound& a) { EXPECT_FALSE(a.flagsB & AlarmSound::ACTIVE); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    while (m->alarms.count > 1) m->deleteAlarmSound(1);
    // The list was cut back to the receiver alarm, so the new one has index 1, the index handed to
    // the editor. It starts with "less than", which lets the condition case prove a change.
    AlarmSound& a = addAlarm(kAltDevice, 1, 500, 1, false);
    strcpy(a.file, "Kept.wav");
    // Cleared after the setup, so that the 1 checked below comes from the editor.
    m->changed = 0;
    auto* form = new FormAlarmEdit(1);
    form->setFocus(true, c.row);
    // The last scripted key falls on tick 8, so 14 ticks leave time for it to take effect.
    runScript(form, c.keys, 14);
    const AlarmSound& out = m->alarms.data[1];
    c.check(out);
    EXPECT_EQ(out.sensorId, kAltDevice);
    EXPECT_EQ(out.sensorParam, 1);
    EXPECT_EQ(out.value, 500);
    EXPECT_EQ(out.decimals, 1);
    EXPECT_STREQ(out.file, "Kept.wav") << "a file the list lacks stays through other edits";
    // A refused question alters nothing, so that case makes no demand on the change mark.
    if (strcmp(c.what, "throttle idle refused") != 0) { EXPECT_EQ(m->changed, 1); }
  }
}

TEST_F(AlarmForms, ChoosingAnotherValueTakesItsDecimalsAndNoneClearsIt) {
  AlarmSound& a = addAlarm(kAltDevice, 1, 500, 1, false);
  FormAlarmEdit form(1);
  ASSERT_NE(form.sensorBox, nullptr);
  EXPECT_NE(std::string(form.sensorBox->optionText(form.sensorBox->selected)).find("Alt"), std::string::npos);
  int volt = -1;
  // The option is looked up by its text, so the test does not depend on the order of the sensors.
  // Index 0 is the choice of none, hence the check that the result is above 0.
  for (int i = 0; i < form.sensorBox->count; ++i)
    if (std::string(form.sensorBox->optionText(i)).find("Volt") != std::string::npos) volt = i;
  ASSERT_GT(volt, 0);
  form.sensorBox->setIndex(volt);
  // One callback serves both boxes and tells them apart by its second argument. It is called by
  // hand here, as the form is not run: the sensor box as sender means another sensor was chosen.
  form.thresholdBox->changeCallback(form.thresholdBox->callbackContext, form.sensorBox);
  EXPECT_EQ(a.sensorParam, 2);
  EXPECT_EQ(a.decimals, 2);
  EXPECT_EQ(a.flagsA & AlarmSound::STYPE_MASK, 2);
  EXPECT_EQ(form.thresholdBox->decimals(), 2);
  form.sensorBox->setIndex(0);
  form.thresholdBox->changeCallback(form.thresholdBox->callbackContext, form.sensorBox);
  EXPECT_EQ(a.sensorId, 0u);
  EXPECT_EQ(a.sensorParam, 0);
  EXPECT_EQ(a.flagsA & AlarmSound::STYPE_MASK, 0);
  EXPECT_EQ(form.thresholdBox->value, 0);
  // Now the threshold box is the sender. Without a sensor its value of 0 must be stored as it is.
  form.thresholdBox->changeCallback(form.thresholdBox->callbackContext, form.thresholdBox);
  EXPECT_EQ(a.value, 0);
  String label, condition;
  FormAlarms::describe(m, a, label, condition);
  EXPECT_EQ(testhost::str(label), "") << "kind 0 shows only number and box";
}

TEST_F(AlarmForms, TheLiveValueLineConvertsToTheChosenUnit) {
  AlarmSound& a = addAlarm(kAltDevice, 1, 500, 1, false);
  String line;
  FormAlarmEdit::formatValueLine(m, a, line);
  EXPECT_EQ(testhost::str(line), "123.4m");
  // With a second unit chosen, the line adds the converted value and, in brackets, the converted
  // threshold: 123.4 m is 404.9 ft, and the alarm's 50.0 m is 164.0 ft.
  m->getTelemetryByIdPtr(kAltDevice, 1, nullptr)->unitIndex = 2;
  FormAlarmEdit::formatValueLine(m, a, line);
  EXPECT_EQ(testhost::str(line), "123.4m / 404.9ft.   ( 164.0ft.)");
  // Two different gaps: a parameter the model does not know gives "N/A", while a known sensor that
  // was reset and has no value gives "-".
  a.sensorParam = 7;
  FormAlarmEdit::formatValueLine(m, a, line);
  EXPECT_EQ(testhost::str(line), "N/A");
  a.sensorParam = 1;
  m->getTelemetryByIdPtr(kAltDevice, 1, nullptr)->reset();
  FormAlarmEdit::formatValueLine(m, a, line);
  EXPECT_EQ(testhost::str(line), "-");
}

TEST_F(AlarmForms, EditedAlarmsSurviveTheModelFile) {
  AlarmSound& a = addAlarm(kAltDevice, 2, 740, 2, true);
  strcpy(a.file, "Batt.wav");
  a.vibration = 6;
  auto* form = new FormAlarmEdit(1);
  form->setFocus(true, FormAlarmEdit::ROW_REPEAT);
  runScript(form, {{2, BUTTON_ENTER}}, 6);
  // The file name is changed between startEditing and finishEditing, and the save follows. Loading
  // into a second Model makes sure that the values compared come from the file and not from
  // memory.
  m->startEditing();
  strncpy(m->fileName, "alarms.jsn", sizeof m->fileName - 1);
  m->stateWord = 4;
  m->finishEditing(true);
  ASSERT_EQ(m->save(true), 0);
  Model back;
  ASSERT_EQ(back.load("alarms.jsn", false), 0);
  ASSERT_EQ(back.alarms.count, 2);
  const AlarmSound& b = back.alarms.data[1];
  EXPECT_EQ(b.sensorId, kAltDevice);
  EXPECT_EQ(b.sensorParam, 2);
  EXPECT_EQ(b.value, 740);
  EXPECT_EQ(b.decimals, 2);
  EXPECT_STREQ(b.file, "Batt.wav");
  EXPECT_EQ(b.vibration, 6);
  // Only the settings in flagsA are compared. Other bits, such as ABOVE, are noted while alarms
  // are being watched and are no part of what the user chose.
  const uint8_t stored = AlarmSound::STYPE_MASK | AlarmSound::REPEAT_MASK | AlarmSound::VAR_GREATER;
  EXPECT_EQ(b.flagsA & stored, m->alarms.data[1].flagsA & stored);
  EXPECT_EQ((b.flagsA & AlarmSound::REPEAT_MASK) >> AlarmSound::REPEAT_SHIFT, 2);
}

TEST_F(AlarmForms, PlayStartsTheVibrationWithOrWithoutAFile) {
  struct Case {
    const char* file;
    uint8_t vibration;
    bool vibrates;
  };
  // F1 is greyed without a file, but its key still reaches the editor.
  for (const Case& c : {Case{"Alarm.wav", 5, true}, Case{"", 5, true}, Case{"Alarm.wav", 0, false}, Case{"", 0, false}}) {
    while (m->alarms.count > 1) m->deleteAlarmSound(1);
    AlarmSound& a = addAlarm(kAltDevice, 1, 500, 1, false);
    strcpy(a.file, c.file);
    a.vibration = c.vibration;
    // Ends the vibration of the case before; its state would otherwise still be set when a case
    // with vibration 0 expects none.
    config.startVibration(0);
    FormAlarmEdit form(1);
    EXPECT_EQ(form.softKeys[0].type, c.file[0] ? SOFTKEY_IMAGE : SOFTKEY_IMAGE_DISABLED) << c.file;
    // Handed straight to the form, because the point is what the editor does with F1 even when the
    // key is drawn as disabled.
    form.buttonClicked(BUTTON_F1, 1);
    EXPECT_EQ(vibrationState1 != 0 || vibrationState2 != 0, c.vibrates) << c.file << " " << int(c.vibration);
  }
}

// ---- Morse ----

TEST_F(AlarmForms, MorseLettersAreShownWithTheFeatureAndKeepTheirFiles) {
  // Clears this one bit and keeps the rest of receiverStatus, so the form opens with the feature
  // off and the letter rows hidden.
  m->receiverStatus &= uint8_t(~Model::RS_MORSE_ENABLED);
  auto* form = new FormAlarmMorse();
  for (int r = FormAlarmMorse::ROW_SPACER; r < FormAlarmMorse::ROW_COUNT; ++r)
    EXPECT_FALSE(form->children.data[r]->isVisible()) << r;
  // Letters count from A as 0, so 21 is V; the row shows its Morse code next to it.
  EXPECT_EQ(labelAt(form, FormAlarmMorse::ROW_FIRST_LETTER + 21, 0), "V \"...-\"");
  EXPECT_STREQ(form->fileBoxes[0]->selectedValue(), "Altitude.wav") << "a default file is shown as it is";
  bool lettersShown = false;
  runKeys(form, {{2, BUTTON_ENTER}}, 4, [&] {
    // 25 is Z, the last letter. It is read in the callback, while the form is still on top.
    lettersShown = top()->children.data[FormAlarmMorse::ROW_FIRST_LETTER + 25]->isVisible();
  });
  EXPECT_TRUE(lettersShown);
  EXPECT_TRUE(m->receiverStatus & Model::RS_MORSE_ENABLED);

  // The check box of letter B flips only its bit and leaves its file.
  m->changed = 0;
  auto* again = new FormAlarmMorse();
  again->setFocus(true, FormAlarmMorse::ROW_FIRST_LETTER + 1);
  // Enter, one step and Enter again switch letter 1, B, off. Its neighbours A and C are checked
  // too, as a wrong bit mask would show there.
  runScript(again, {{2, BUTTON_ENTER}, {4, BUTTON_UP}, {6, BUTTON_ENTER}}, 10);
  EXPECT_FALSE(m->getSingleMorseAlarmStatus(1));
  EXPECT_TRUE(m->getSingleMorseAlarmStatus(0));
  EXPECT_TRUE(m->getSingleMorseAlarmStatus(2));
  EXPECT_STREQ(m->getMorseAlarm(1), "LowU_B.wav");
  EXPECT_EQ(m->changed, 1);
}

TEST_F(AlarmForms, MorseFileChoiceOfNoneStoresItsText) {
  {
    // The inner block ends this form before the second one is built, so the second can only learn
    // the choice from the model.
    FormAlarmMorse form;
    // Letter 3 is D and entry 0 is the choice of none. The model keeps the text "..." for it and
    // not an empty name; letter 4 shows that the other files are left alone.
    form.fileBoxes[3]->setIndex(0);
    form.fileBoxes[3]->changeCallback(form.fileBoxes[3]->callbackContext, form.fileBoxes[3]);
  }
  EXPECT_STREQ(m->getMorseAlarm(3), "...");
  EXPECT_STREQ(m->getMorseAlarm(4), "E.wav");
  FormAlarmMorse again;
  EXPECT_EQ(again.fileBoxes[3]->selected, 0) << "reopened, the letter shows \"...\"";
  EXPECT_STREQ(again.fileBoxes[4]->selectedValue(), "E.wav");
}

}  // namespace
