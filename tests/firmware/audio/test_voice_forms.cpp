// The voice output forms: the timer and switches, the values announced by repeat and trigger,
// and the single announcements, driven on the headless host with the model fields read back.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "audio/formvoiceoutput.h"
#include "../menus/menus_fixture.h"
#include "ui/buttonbox.h"
#include "ui/images.h"
#include "ui/inputbox.h"
#include "ui/intbox.h"
#include "ui/label.h"
#include "ui/row.h"
#include "ui/selectbox.h"
#include "telemetry/telemetryselect.h"

namespace {

// Drives the voice output forms and checks that what is chosen in them reaches the model `m`. A
// test first fills the timers or sensors, then builds the form, which takes its rows and
// selections from the model, and then acts on it through callbacks or key presses. Changes made to
// the model behind an open form need a new form or a rebuild to show up. `m->changed` is cleared
// before the step under test, so that it reports this step alone. The sensors made by the helper
// share this device id and are told apart by their param.
constexpr uint32_t kVoiceFormDevice = 0x00A40001;

class VoiceForms : public MenusTest {
protected:
  void SetUp() override {
    MenusTest::SetUp();
    m->stateWord = 1;
  }
  // Appends a copy and returns a reference to it inside the sensor list, so changes through it
  // reach the model. The label is copied without a length check and must fit Telemetry::label.
  // Param 0 carries the name of the device, the others its values.
  Telemetry& sensor(uint8_t param, const char* label, uint8_t type = 1, uint8_t decimals = 0) {
    Telemetry t(kVoiceFormDevice, param);
    strcpy(t.label, label);
    t.dataType = type;
    t.decimals = decimals;
    m->sensors.append(t);
    return m->sensors.data[m->sensors.count - 1];
  }
  // Adds the timers in the given order; the model gives out their ids, which tests read back from
  // the list. A failing ASSERT leaves only this helper, not the test that called it.
  void timers(std::initializer_list<uint8_t> types) {
    for (uint8_t type : types) {
      Timer t;
      t.typeByte = type;
      ASSERT_EQ(m->addTimer(t), 0);
    }
  }
  // Collects the first label of each row, both from rows placed directly in the form, such as the
  // heading, and from rows one level down in a list frame. Rows that do not begin with a label are
  // skipped, a label without text counts as an empty string, and each row needs at least one
  // child.
  static std::vector<std::string> rowLabels(Form* form) {
    std::vector<std::string> out;
    for (int i = 0; i < form->children.count; ++i) {
      if (auto* r = dynamic_cast<Row*>(form->children.data[i])) {
        if (auto* l = dynamic_cast<Label*>(r->children[0])) out.push_back(l->text.data ? l->text.data : "");
      } else if (auto* list = dynamic_cast<Frame*>(form->children.data[i])) {
        for (int k = 0; k < list->children.count; ++k)
          if (auto* inner = dynamic_cast<Row*>(list->children.data[k]))
            if (auto* l = dynamic_cast<Label*>(inner->children[0])) out.push_back(l->text.data ? l->text.data : "");
      }
    }
    return out;
  }
  static void fire(FormComponent* c) { c->changeCallback(c->callbackContext, c); }
  Form* top() { return formVec.data[formVec.count - 1]; }
};

TEST_F(VoiceForms, ATimerThatIsGoneIsShownAsNoneAndReset) {
  timers({Timer::TYPE_STANDARD});
  // No timer has this id. The form falls back to entry 0 and writes 0 to the model while it is
  // built, but does not mark the model as changed, since the user edited nothing.
  m->voiceConfig.timerId = 99;
  m->changed = 0;
  FormVoiceOutput form;
  EXPECT_EQ(form.timerBox->selected, 0);
  EXPECT_EQ(m->voiceConfig.timerId, 0);
  EXPECT_EQ(m->changed, 0);
  EXPECT_FALSE(form.lapRow->isVisible());
}

TEST_F(VoiceForms, ALapTimerShowsItsLapRowAndAnyChangeRestartsTheRepeat) {
  timers({Timer::TYPE_STANDARD, Timer::TYPE_LAPS});
  m->voiceConfig.timerPrevious = 1;
  // The repeat timer counts in milliseconds and the F1 caption shows whole seconds, cut and padded
  // to three places: 17500 gives " 17".
  m->voiceConfig.repeatTimer = 17500;
  FormVoiceOutput form;
  EXPECT_EQ(std::string(form.f1Caption.data), " 17");
  // Entry 0 of the box means no timer, so entry 2 is timers.data[1], the lap timer.
  form.timerBox->setIndex(2);
  fire(form.timerBox);
  EXPECT_EQ(m->voiceConfig.timerId, m->timers.data[1].id);
  EXPECT_TRUE(form.lapRow->isVisible());
  EXPECT_EQ(form.lapBox->picture, &Images::ConfirmSmall);
  form.timerBox->setIndex(1);
  fire(form.timerBox);
  EXPECT_FALSE(form.lapRow->isVisible());
  // Given a new value so that the restart by the timeout box can be seen. No `fire` is needed
  // here: setValue itself leads to the change, which stores 45 and sets the repeat to 0.
  m->voiceConfig.repeatTimer = 9000;
  form.timeoutBox->setValue(45, false);
  EXPECT_EQ(m->voiceConfig.timeout, 45);
  EXPECT_EQ(m->voiceConfig.repeatTimer, 0);
  EXPECT_EQ(std::string(form.f1Caption.data), "  0");
}

TEST_F(VoiceForms, TheLapCheckBoxAndTheLinksByKeys) {
  timers({Timer::TYPE_LAPS});
  m->voiceConfig.timerId = m->timers.data[0].id;
  m->changed = 0;
  auto* form = new FormVoiceOutput();
  // Focus is set before the run, so that ENTER at tick 2 lands on the lap check box.
  form->setFocus(true, FormVoiceOutput::ROW_LAP);
  bool sensorsOpened = false;
  runKeys(form, {{2, BUTTON_ENTER}}, 4);
  EXPECT_EQ(m->voiceConfig.timerPrevious, 1);
  EXPECT_EQ(m->changed, 1);
  auto* again = new FormVoiceOutput();
  again->setFocus(true, again->children.count - 3);  // "Sensors & Variables >>"
  runForm(again, [&](unsigned tick) {
    testhost::releaseAllKeys();
    if (tick == 2) testhost::pressKeys(BUTTON_ENTER);
    // By now the sensor form must be on top. ESC closes it again, so that the outer form is back
    // when the run ends at tick 10.
    if (tick == 6) {
      sensorsOpened = dynamic_cast<FormVoiceSensors*>(top()) != nullptr;
      testhost::pressKeys(BUTTON_ESC);
    }
    return tick >= 10;
  });
  EXPECT_TRUE(sensorsOpened);
}

TEST_F(VoiceForms, SensorRowsFollowTheSensorList) {
  sensor(0, "Vario", 1);
  sensor(1, "Climb");
  sensor(2, "Position", Telemetry::TYPE_GPS);
  // The two date and time sensors differ in their decimals only: with 1 the row is left out, with
  // 0 it is listed. The GPS sensor has no row either.
  sensor(3, "Date", Telemetry::TYPE_DATE_TIME, 1);
  sensor(4, "Clock", Telemetry::TYPE_DATE_TIME, 0);
  Telemetry hidden(0x00B50002, 0);
  strcpy(hidden.label, "Quiet");
  m->sensors.append(hidden);  // a device name of data type 0: no heading
  FormVoiceSensors form(m);
  // The heading and the three receiver values come first, whatever sensors the model has. "Vario"
  // is the device name, listed above the values of its device.
  EXPECT_EQ(rowLabels(&form),
            (std::vector<std::string>{"Sensor", "Voltage Rx", "Antenna 1", "Antenna 2", "Vario", "Climb", "Clock"}));
}

TEST_F(VoiceForms, SensorAndReceiverBoxesToggleTheirBitsOnce) {
  sensor(0, "Vario", 1);
  Telemetry& climb = sensor(1, "Climb");
  // Both bits start cleared, so one press on each box must set them. The cast brings the
  // complement, which is computed as int, back to the width of the flags.
  climb.flags &= uint8_t(~(Telemetry::REP | Telemetry::TRIG));
  m->changed = 0;
  auto* form = new FormVoiceSensors(m);
  Row* row = form->sensorRow(kVoiceFormDevice, 1);
  ASSERT_NE(row, nullptr);
  form->list->setFocus(true, form->list->indexOfChild(row));
  // Into the row at the repeat box: ENTER presses it; UP to the trigger box, ENTER.
  runKeys(form, {{2, BUTTON_ENTER}, {4, BUTTON_ENTER}, {6, BUTTON_UP}, {8, BUTTON_ENTER}}, 12);
  // Looked up again in the model, so the check does not depend on the form, which the run has
  // finished with.
  const Telemetry* t = m->getTelemetryByIdPtr(kVoiceFormDevice, 1, nullptr);
  EXPECT_TRUE(t->flags & Telemetry::REP);
  EXPECT_TRUE(t->flags & Telemetry::TRIG);
  // Two boxes were pressed and the value is still 1: `changed` is a flag, not a counter.
  EXPECT_EQ(m->changed, 1);

  struct Case {
    int row;  // row of the receiver value under the heading, from 1
    int column;
    uint8_t byte, mask;
  };
  for (const Case& c : {Case{1, FormVoiceSensors::COL_REPEAT, 0, VoiceConfig::URX_REPEAT},
                        Case{1, FormVoiceSensors::COL_TRIGGER, 0, VoiceConfig::URX_TRIGGER},
                        Case{2, FormVoiceSensors::COL_REPEAT, 0, VoiceConfig::A1_REPEAT},
                        Case{3, FormVoiceSensors::COL_TRIGGER, 0, VoiceConfig::A2_TRIGGER}}) {
    // Cleared before the form is built, so the box starts unticked and one press sets its bit.
    m->voiceConfig.receiverItems[0] = m->voiceConfig.receiverItems[1] = 0;
    FormVoiceSensors f(m);
    // The heading is not part of the list, so receiver row 1 is child 0. The casts are unchecked
    // and rely on the column constants naming a box of that type.
    auto* box = static_cast<Buttonbox*>(static_cast<Row*>(f.list->children.data[c.row - 1])->children[c.column]);
    box->buttonClicked(BUTTON_ENTER, 1);
    // The whole byte is compared, which also shows that no neighbouring bit was touched.
    EXPECT_EQ(m->voiceConfig.receiverItems[c.byte], c.mask) << c.row << "/" << c.column;
    EXPECT_EQ(box->picture, &Images::ConfirmSmall);
  }
  struct Prio {
    int row;
    uint8_t byte, value;
  };
  // Each priority is stored shifted to its own place: choosing 2 gives 2 << 2 = 8 in byte 0 for
  // the receiver voltage, 2 in byte 1 for antenna 1 and 8 in byte 1 for antenna 2.
  for (const Prio& p : {Prio{1, 0, 2 << 2}, Prio{2, 1, 2}, Prio{3, 1, 2 << 2}}) {
    m->voiceConfig.receiverItems[0] = m->voiceConfig.receiverItems[1] = 0;
    FormVoiceSensors f(m);
    auto* prio = static_cast<Selectbox*>(static_cast<Row*>(f.list->children.data[p.row - 1])->children[FormVoiceSensors::COL_PRIORITY]);
    prio->setIndex(2);
    fire(prio);
    EXPECT_EQ(m->voiceConfig.receiverItems[p.byte], p.value) << p.row;
  }
  FormVoiceSensors f(m);
  auto* prio = static_cast<Selectbox*>(f.sensorRow(kVoiceFormDevice, 1)->children[FormVoiceSensors::COL_PRIORITY]);
  prio->setIndex(1);
  // Shortening the list drops the last sensor, "Climb", while the form keeps its row. The callback
  // must look the sensor up again and do nothing when it is not found.
  m->sensors.count -= 1;  // the sensor is gone meanwhile: nothing changes
  m->changed = 0;
  fire(prio);
  EXPECT_EQ(m->changed, 0);
}

TEST_F(VoiceForms, SingleAnnouncementsAddChooseAndReopen) {
  auto* form = new FormVoiceSingleOutput(m);
  std::string shown;
  // Runs while the form is still open. The new entry has the focus, so focusIndex finds its row;
  // child 1 of a row is the switch and child 2 the value box.
  runKeys(form, {{2, BUTTON_F3}}, 6, [&] {
    Frame* list = static_cast<FormVoiceSingleOutput*>(top())->list;
    auto* box = static_cast<TelemetrySelectBox*>(static_cast<Row*>(list->children.data[list->focusIndex])->children[2]);
    shown = box->optionText(box->selected);
  });
  ASSERT_EQ(m->voiceTelemetry.count, 1);
  EXPECT_EQ(shown, "...");
  EXPECT_FALSE(m->voiceTelemetry.data[0].voiceSwitch.isAssigned());
  {
    // Lives in its own block, so this form is gone before the next one is built and the selection
    // seen there can come only from the model.
    FormVoiceSingleOutput f(m);
    auto* box = static_cast<TelemetrySelectBox*>(static_cast<Row*>(f.list->children.data[0])->children[2]);
    box->setIndex(1);
    fire(box);
  }
  const VoiceTelemetry& v = m->voiceTelemetry.data[0];
  EXPECT_EQ(v.id, 0u);
  EXPECT_EQ(v.param, 4);
  // kindFlags holds more than the kind, so the mask is applied before comparing.
  EXPECT_EQ(v.kindFlags & VoiceTelemetry::KIND_MASK, 3);
  FormVoiceSingleOutput reopened(m);
  auto* box = static_cast<TelemetrySelectBox*>(static_cast<Row*>(reopened.list->children.data[0])->children[2]);
  EXPECT_STREQ(box->optionText(box->selected), "Voltage Rx");
}

TEST_F(VoiceForms, SingleAnnouncementKindsMatchAndUnknownValuesStay) {
  sensor(0, "Vario", 1);
  sensor(1, "Climb");
  ASSERT_EQ(m->addVoiceTelemetry(), 0);
  ASSERT_EQ(m->addVoiceTelemetry(), 0);
  // The references are taken after both entries were added and are last used before the list is
  // changed again further down.
  VoiceTelemetry& stored3 = m->voiceTelemetry.data[0];
  stored3.id = kVoiceFormDevice;
  stored3.param = 1;
  stored3.kindFlags = 3;
  VoiceTelemetry& gone = m->voiceTelemetry.data[1];
  gone.id = 0x00C00001;
  gone.param = 7;
  gone.kindFlags = 2;
  FormVoiceSingleOutput form(m);
  EXPECT_NE(std::string(form.itemNames().data[form.itemFor(stored3)]->data).find("Climb"), std::string::npos)
      << "a kind-2 item matches an entry stored as kind 3";
  // Item 0 is the "..." entry, the answer for a value that is not among the items.
  EXPECT_EQ(form.itemFor(gone), 0);
  // A new switch of the entry whose value the list lacks keeps its value.
  auto* sw = static_cast<Inputbox*>(static_cast<Row*>(form.list->children.data[1])->children[1]);
  sw->item.setSpecialFunc(int8_t(SwitchItem::SOURCE_LOGIC_FIRST + 2), 4000, 0);
  fire(sw);
  // The row shows item 0 for this entry. If the switch callback stored the shown value as well, it
  // would wipe the id and param of a sensor that is merely absent.
  EXPECT_EQ(gone.id, 0x00C00001u);
  EXPECT_EQ(gone.param, 7);
  EXPECT_TRUE(gone.voiceSwitch.isAssigned());
  // Deleting the last row leaves the highlight on the new last row.
  form.list->setFocus(true, 1);
  // F4 deletes the focused row 1 of two rows. Index 1 would then lie past the end, so the focus
  // must move to 0.
  form.buttonClicked(BUTTON_F4, 1);
  EXPECT_EQ(m->voiceTelemetry.count, 1);
  EXPECT_EQ(form.list->focusIndex, 0);
  while (m->voiceTelemetry.count < Model::kMaxVoiceTelemetry) ASSERT_EQ(m->addVoiceTelemetry(), 0);
  // The entries were added directly to the model, so the form has to rebuild its rows before the
  // key is tried. With the list full, F3 adds nothing.
  form.buildMenu();
  form.buttonClicked(BUTTON_F3, 1);
  EXPECT_EQ(m->voiceTelemetry.count, Model::kMaxVoiceTelemetry);
  EXPECT_EQ(form.softKeys[2].type, SOFTKEY_IMAGE_DISABLED);
}

}  // namespace
