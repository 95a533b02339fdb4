// The sound forms over the real settings and model: Sound Volume writes at once and saves on
// closing only after a change, System Sound writes the three thresholds on any change and
// keeps a stored name the card lacks; the alarm editor keeps a stored sound name the card lacks and
// steps "Repeat" 0, 1, 2, 0; the list deletes every alarm, the first too; the vario shows its lines
// by mode and set and keeps its range ordered; the pre-flight list acknowledges all on F3;
// the event sounds keep a stored name the card lacks.
#include <algorithm>
#include <string>

#include "audio/alarmedit.h"
#include "audio/formalarms.h"
#include "audio/formeventsound.h"
#include "menus/formpreflight.h"
#include "audio/formsoundvolume.h"
#include "audio/formsystemsound.h"
#include "audio/formvario.h"
#include "model/model.h"
#include "model/modelhooks.h"
#include "runtime/config.h"
#include "system-screens/formyesno.h"
#include "system-screens/systemhooks.h"
#include "ui/chartbox.h"
#include "ui/forms_fixture.h"
#include "ui/inkareas.h"
#include "sound_fixture.h"
#include "ui/inputbox.h"
#include "ui/intbox.h"
#include "ui/selectbox.h"
#include "ui/textcomponents.h"

namespace {

class SoundsGen1Test : public SoundFormsTest {};

}  // namespace

TEST_F(SoundsGen1Test, VolumesAreWrittenAtOnceAndSavedWhenTheFormClosesAfterAChange) {
  {
    FormSoundVolume unchanged;
  }
  EXPECT_TRUE(testhost::readFile("Config.jsn").empty()) << "closing without a change writes nothing";

  config.setVolumeValue(VOLUME_MASTER, 0);
  auto* form = new FormSoundVolume();
  EXPECT_TRUE(form->mutedPicture->isVisible()) << "the main volume is 0";
  form->valueBoxes[VOLUME_BEEP]->setValue(35, false);
  EXPECT_EQ(config.getVolumeValue(VOLUME_BEEP), 35);
  form->valueBoxes[VOLUME_MASTER]->setValue(7, false);
  EXPECT_EQ(config.getVolumeValue(VOLUME_MASTER), 7);
  form->timerCallback();
  EXPECT_FALSE(form->mutedPicture->isVisible());
  // A control on the vario volume: its number box cannot be edited; removed: it can again.
  SwitchItem control;
  control.source = 1;
  ASSERT_TRUE(control.isAssigned());
  form->controlBoxes[VOLUME_VARIO]->switchItem = control;
  form->controlBoxes[VOLUME_VARIO]->fireCallback();
  EXPECT_FALSE(form->valueBoxes[VOLUME_VARIO]->isFocusable());
  form->controlBoxes[VOLUME_VARIO]->switchItem = SwitchItem();
  form->controlBoxes[VOLUME_VARIO]->fireCallback();
  EXPECT_TRUE(form->valueBoxes[VOLUME_VARIO]->isFocusable());
  delete form;
  const std::string saved = testhost::readFile("Config.jsn");
  EXPECT_NE(saved.find("\"B-Vol\":35"), std::string::npos) << saved;
  EXPECT_NE(saved.find("\"sound-Volume\":7"), std::string::npos) << saved;
}

TEST_F(SoundsGen1Test, TheEditorKeepsAStoredSoundNameTheCardLacks) {
  const int index = alarmedit::addAlarm(m);
  ASSERT_GE(index, 0);
  m->startEditing();
  strcpy(m->getAlarm(index)->file, "gone.wav");
  m->getAlarm(index)->flagsB |= AlarmSound::ACTIVE;
  m->finishEditing(true);
  auto* edit = new FormAlarmEdit(index);
  // The name is shown (an entry of its own) and survives a change of another box.
  EXPECT_GT(edit->fileBox->index, 0);
  EXPECT_STREQ(edit->fileBox->selectedValue(), "gone.wav");
  edit->vibrationBox->setValue(3);
  edit->vibrationBox->fireCallback();
  EXPECT_STREQ(m->getAlarm(index)->file, "gone.wav");
  EXPECT_EQ(m->getAlarm(index)->vibration, 3);
  // "..." chosen in the file box itself: no file.
  edit->fileBox->setIndex(0);
  edit->fileBox->fireCallback();
  EXPECT_STREQ(m->getAlarm(index)->file, "");
  // Repeat: 1 (new alarm), 2 with "3x", 0, 1.
  const uint8_t want[3] = {2, 0, 1};
  for (uint8_t w : want) {
    press(edit->repeatBox);
    EXPECT_EQ(alarmedit::repeat(*m->getAlarm(index)), w);
    EXPECT_EQ(edit->repeatLabel->isVisible(), w == 2);
  }
  delete edit;
}

TEST_F(SoundsGen1Test, TheListDeletesEveryAlarmTheReceiverAlarmToo) {
  ASSERT_EQ(alarmedit::alarmCount(m), 1) << "the receiver-voltage alarm comes with the model";
  ASSERT_EQ(alarmedit::addAlarm(m), 1);
  FormAlarms list;
  struct Case {
    int line;
    uint32_t key;
    int left;
  };
  // The Morse link; the receiver-voltage alarm, which the alarm added moves up to; that one;
  // the link of a list with no alarm.
  const Case cases[] = {{FormAlarms::LINE_MORSE, KEY_PICTURE_INACTIVE, 2},
                        {FormAlarms::LINE_FIRST_ALARM, KEY_PICTURE, 1},
                        {FormAlarms::LINE_FIRST_ALARM, KEY_PICTURE, 0},
                        {FormAlarms::LINE_MORSE, KEY_PICTURE_INACTIVE, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    list.buildMenu();
    ASSERT_TRUE(list.content->setFocus(true, c.line));
    list.checkButtons();
    EXPECT_EQ(list.buttons[2].kind, c.key);
    EXPECT_TRUE(list.buttonClicked(BTN_F3, 1));
    EXPECT_EQ(alarmedit::alarmCount(m), c.left);
    if (c.left == 1) EXPECT_FALSE(alarmedit::isReceiverAlarm(*m->getAlarm(0))) << "the later alarm moved up";
  }
  EXPECT_EQ(list.content->count(), FormAlarms::LINE_FIRST_ALARM) << "the link and the spacer";
}

TEST_F(SoundsGen1Test, TheVarioShowsItsLinesByModeAndKeepsTheRangeOrdered) {
  FormVario form;
  auto shown = [&] {
    std::string lines;
    for (FormComponent* l : form.lines) lines += l->isVisible() ? '1' : '0';
    return lines;
  };
  EXPECT_EQ(shown(), "10000000") << "off";
  // The sensor mode with a disabled set (no climb-rate sensor: it stays "..."): the switch line.
  form.modeBox->setIndex(Vario::MODE_SENSOR);
  form.modeBox->fireCallback();
  form.checkButtons();
  EXPECT_EQ(m->getVario()->mode, uint32_t(Vario::MODE_SENSOR));
  EXPECT_EQ(form.sensorBox->index, 0);
  EXPECT_EQ(shown(), "11000000");
  EXPECT_STREQ(static_cast<const String*>(form.buttons[0].caption)->data, "1)");
  // Enabled: every line.
  form.enabledBox->parent->check(form.enabledBox);
  EXPECT_EQ(m->getVario()->getSettings(0).enabled, 1);
  EXPECT_EQ(shown(), "11111111");
  // A minimum raised above the centre and the maximum pulls both up.
  form.fields[FormVario::FIELD_MIN]->setValue(150, false);
  const VarioSettings& s = m->getVario()->getSettings(0);
  EXPECT_EQ(s.minimum, 150);
  EXPECT_EQ(s.center, 150);
  EXPECT_EQ(s.maximum, 150);
  // Alarm mode: the switch line and the tone.
  form.modeBox->setIndex(Vario::MODE_ALARMS);
  form.modeBox->fireCallback();
  EXPECT_EQ(shown(), "11000111");
  EXPECT_STREQ(static_cast<const String*>(form.buttons[0].caption)->data, "-");
}

TEST_F(SoundsGen1Test, SystemSoundsWriteTheThresholdsAndKeepAStoredName) {
  config.setSystemSound("gone.wav", 3);
  config.setInactivityValue(0);
  config.save();
  const std::string before = testhost::readFile("Config.jsn");
  { FormSystemSound unchanged; }
  EXPECT_EQ(testhost::readFile("Config.jsn"), before) << "closing without a change writes nothing";

  auto* form = new FormSystemSound();
  const int lowSignalRow = 3;
  ASSERT_EQ(FormSystemSound::kRowSounds[lowSignalRow], 3);
  EXPECT_STREQ(form->fileBoxes[lowSignalRow]->selectedValue(), "gone.wav");
  String off;
  form->inactivityBox->valueText(&off);
  EXPECT_STREQ(off.data, "Off");
  // The low-signal threshold changed on its row: all three thresholds written, the name kept.
  ASSERT_TRUE(form->content->setFocus(true, lowSignalRow));
  form->voltageBox->value = 350;
  form->signalBox->setValue(2, false);
  EXPECT_EQ(config.getWarningSignal(), 2);
  EXPECT_EQ(config.getWarningVoltage(), 350);
  EXPECT_STREQ(config.getSystemSound(3), "gone.wav");
  // "..." in its own box: no sound.
  form->fileBoxes[lowSignalRow]->setIndex(0);
  form->fileBoxes[lowSignalRow]->fireCallback();
  EXPECT_STREQ(config.getSystemSound(3), "");
  delete form;
  const std::string saved = testhost::readFile("Config.jsn");
  EXPECT_NE(saved.find("\"warn-Signal\":2"), std::string::npos) << saved;
}

// The headings "Function / File / Value" are a fixed first row: scrolled to the list's last
// system sound, the screen under the title shows them as at the list's start.
TEST_F(SoundsGen1Test, SystemSoundsKeepTheirHeadingsAboveTheListAtItsEnd) {
  auto* form = new FormSystemSound();
  runForm(form, [&](unsigned) {
    EXPECT_EQ(form->content->count(), FormSystemSound::kRows) << "one row a system sound";
    EXPECT_TRUE(form->content->getComponent(form->content->focusedIndex)->isFocused());
    EXPECT_EQ(form->content->focusedIndex, 0) << "the first system sound focused";
    const int top = Form::kTitleHeight + 1, bottom = Form::kTitleHeight + 5 + 12;
    auto headings = [&] {
      const inkareas::Picture p = inkareas::drawn(fm);
      return inkareas::Picture(p.begin() + top * Display::kWidth, p.begin() + bottom * Display::kWidth);
    };
    const inkareas::Picture atStart = headings();
    EXPECT_NE(std::count(atStart.begin(), atStart.end(), atStart.front()), int(atStart.size())) << "no headings";
    form->content->setFocus(false);
    form->content->setFocus(true, FormSystemSound::kRows - 1);
    form->content->scrollTo(FormSystemSound::kRows - 1);
    form->content->disableAnimating();
    EXPECT_GT(form->content->scrollPos, 0) << "the list did not scroll";
    EXPECT_EQ(form->content->focusedIndex, FormSystemSound::kRows - 1);
    EXPECT_TRUE(headings() == atStart) << "the headings scrolled away";
    return true;
  });
}

TEST_F(SoundsGen1Test, ThePreflightListAcknowledgesEveryAlarmOnYes) {
  // A sensor of the model, two pre-flight alarms on it and one that takes no part.
  m->startEditing();
  Telemetry altitude(0xA821, 1);
  strcpy(altitude.label, "Alt");
  strcpy(altitude.unit, "m");
  altitude.value = 1234;
  altitude.decimals = 1;
  m->sensors.append(altitude);
  for (int i = 0; i < 2; ++i) {
    AlarmSound a;
    a.sensorId = 0xA821;
    a.sensorParam = 1;
    a.value = 1000 + i;
    a.decimals = 1;
    a.flagsB = AlarmSound::ACTIVE | AlarmSound::PREFLIGHT;
    ASSERT_EQ(m->addAlarmSound(a), 0);
  }
  ASSERT_EQ(m->addAlarmSound(AlarmSound()), 0);
  m->finishEditing(true);
  FormPreflightAlarm form;
  ASSERT_EQ(form.lines.count, 2u);
  EXPECT_EQ(std::string(form.lines.data[0]->data).rfind("Alarm: ", 0), 0u) << form.lines.data[0]->data;
  EXPECT_EQ(std::string(form.lines.data[1]->data), "Alarm: Alt < 100.1m  (123.4)");
  // No: the form stays, nothing acknowledged; yes: every alarm of the model.
  for (int answer : {0, 1}) {
    testhost::setSleepHook([answer](unsigned) {
      if (auto* q = dynamic_cast<FormYesNo*>(FormManager::instance(nullptr)->topForm())) {
        q->result = uint8_t(answer);
        q->removeForm();
      }
    });
    EXPECT_EQ(form.buttonClicked(BTN_F3, 1), answer == 1);
    int acknowledged = 0;
    for (int i = 0; AlarmSound* a = m->getAlarm(i); ++i) acknowledged += (a->flagsB & AlarmSound::SATISFIED) != 0;
    EXPECT_EQ(acknowledged, answer ? alarmedit::alarmCount(m) : 0);
  }
  testhost::setSleepHook(nullptr);
}

TEST_F(SoundsGen1Test, EventSoundsKeepAStoredNameAndDeleteTheFocusedRow) {
  FormEventSound form;
  EXPECT_EQ(form.content->count(), 0);
  EXPECT_EQ(form.buttons[3].kind, uint32_t(KEY_PICTURE_INACTIVE)) << "no row to delete";
  EXPECT_EQ(form.buttons[0].kind, uint32_t(KEY_PICTURE_INACTIVE));
  ASSERT_TRUE(form.buttonClicked(BTN_F3, 1));
  ASSERT_TRUE(form.buttonClicked(BTN_F3, 1));
  ASSERT_EQ(m->eventSounds.count, 2u);
  m->startEditing();
  strcpy(m->getEventSound(1)->file, "gone.wav");
  m->finishEditing(true);
  form.buildMenu();
  ASSERT_TRUE(form.content->setFocus(true, 1));
  EXPECT_STREQ(form.fileBoxes[1]->selectedValue(), "gone.wav");
  // The delay changed on that row: 25.0 s, the name kept.
  form.delayBoxes[1]->setValue(250, false);
  EXPECT_EQ(m->getEventSound(1)->delay, 250);
  EXPECT_STREQ(m->getEventSound(1)->file, "gone.wav");
  String shown;
  form.delayBoxes[1]->valueText(&shown);
  EXPECT_STREQ(shown.data, "25.0s");
  // Deleting the last row focuses the one before it.
  ASSERT_TRUE(form.buttonClicked(BTN_F4, 1));
  EXPECT_EQ(m->eventSounds.count, 1u);
  EXPECT_EQ(form.content->focusedIndex, 0);
}
