// The voice output forms over the real model: the lap row follows the chosen timer, any change
// but the lap tick restarts the repeat count, a stored interval beyond the box's range is kept
// until the box itself changes; the sensors list skips positions and lists devices as headings
// and flips the right bits; single announcements are added, focused and deleted.
#include <string>

#include "audio/formvoiceoutput.h"
#include "menus/menucodes.h"
#include "audio/soundsetup.h"
#include "telemetry/timersetup.h"
#include "audio/voicesetup.h"
#include "model/model.h"
#include "model/modelhooks.h"
#include "runtime/config.h"
#include "system-screens/systemhooks.h"
#include "ui/forms_fixture.h"
#include "sound_fixture.h"
#include "ui/inputbox.h"
#include "ui/intbox.h"
#include "ui/selectbox.h"
#include "telemetry/telemetryselect.h"
#include "ui/textcomponents.h"

namespace {

// Works on the model that the base fixture holds in m. voice() hands out a reference into that
// model, not a copy, so what a test writes there is what a form finds, and what a form stores can
// be checked at once.
class VoiceOutputGen1Test : public SoundFormsTest {
protected:
  VoiceConfig& voice() { return *m->getVoiceConfig(); }
  // Two timers: a standard one and a lap timer; their ids.
  void addTimers(int16_t* standard, int16_t* laps) {
    // The timers are later fetched at positions 0 and 1, so the model must hold none when this
    // helper runs. ASSERT_ macros need a function that returns void, hence the ids going out
    // through pointers.
    ASSERT_EQ(timersetup::addTimer(m), 0);
    ASSERT_EQ(timersetup::addTimer(m), 0);
    m->startEditing();
    Timer* a = m->getTimer(0);
    Timer* b = m->getTimer(1);
    ASSERT_TRUE(a && b);
    // The type sits in the low four bits of typeByte; the mask 0xF0 keeps the upper four as
    // addTimer left them.
    a->typeByte = uint8_t((a->typeByte & 0xF0) | Timer::TYPE_STANDARD);
    b->typeByte = uint8_t((b->typeByte & 0xF0) | Timer::TYPE_LAPS);
    *standard = a->id;
    *laps = b->id;
    m->finishEditing(true);
  }
  // In the sensors list, param 0 is the device's own entry, and type then decides whether it
  // becomes a heading (1) or is left out (0).
  Telemetry sensor(uint32_t id, uint8_t param, const char* label, uint8_t type) {
    Telemetry t(id, param);
    strcpy(t.label, label);
    t.dataType = type;
    return t;
  }
};

}  // namespace

TEST_F(VoiceOutputGen1Test, TheLapRowFollowsTheChosenTimer) {
  int16_t standard = 0, laps = 0;
  addTimers(&standard, &laps);
  FormVoiceOutput form;
  struct Case {
    int pick;
    int16_t id;
    bool lapRow;
  };
  // The box's index is the timer's position plus one, with 0 for no timer: pick 2 is the timer at
  // position 1, the lap timer. Taking it first means the later cases must hide a row that was
  // showing.
  const Case cases[] = {{2, laps, true}, {1, standard, false}, {0, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pick);
    form.timerBox->setIndex(c.pick);
    // The callback is fired by hand after the index is set, which stands in for the user's choice;
    // the model and the lap row are checked after it.
    form.timerBox->fireCallback();
    EXPECT_EQ(voice().timerId, c.id);
    EXPECT_EQ(form.lapRow->isVisible(), c.lapRow);
    EXPECT_EQ(form.lapRow->isFocusable(), c.lapRow);
    // Moving down from the timer's line skips a hidden lap row.
    ASSERT_TRUE(form.content->setFocus(true, FormVoiceOutput::LINE_TIMER));
    form.content->nextComponent();
    EXPECT_EQ(form.content->focusedIndex == FormVoiceOutput::LINE_LAP, c.lapRow);
  }
}

TEST_F(VoiceOutputGen1Test, ChangesRestartTheRepeatCountButTheLapTickDoesNot) {
  int16_t standard = 0, laps = 0;
  addTimers(&standard, &laps);
  FormVoiceOutput form;
  // Index 2 is the lap timer, so the lap row and its box are in use for the press below.
  form.timerBox->setIndex(2);
  form.timerBox->fireCallback();
  voice().repeatTimer = 7900;
  form.timerCallback();
  // 7900 shows as 7, not 8: the caption drops the part below a full thousand and pads the number
  // to three characters.
  EXPECT_STREQ(form.f1Caption.data, "  7");
  const uint8_t lap = voice().timerPrevious;
  press(form.lapBox);
  EXPECT_NE(voice().timerPrevious, lap);
  EXPECT_EQ(voice().repeatTimer, 7900) << "the lap tick leaves the count";
  SwitchItem on;
  on.source = 1;
  form.triggerSwitchBox->switchItem = on;
  form.triggerSwitchBox->fireCallback();
  // The switch has to be stored and the count cleared by the same callback; the caption shows the
  // new count after the next timerCallback.
  EXPECT_EQ(voice().repeatTimer, 0);
  EXPECT_EQ(voice().triggerSwitch.source, on.source);
  form.timerCallback();
  EXPECT_STREQ(form.f1Caption.data, "  0");
}

TEST_F(VoiceOutputGen1Test, AnIntervalBeyondTheBoxIsKeptUntilTheBoxChanges) {
  struct Case {
    uint8_t stored;
    bool viaBox;
    int16_t boxValue;
    uint8_t want;
  };
  const Case cases[] = {{200, false, 0, 200}, {200, true, 90, 90}, {30, false, 0, 30}, {30, true, 120, 120}};
  for (const Case& c : cases) {
    // The trace number holds both inputs: 200 changed through the box reads 2001, 200 left alone
    // reads 2000.
    SCOPED_TRACE(int(c.stored) * 10 + c.viaBox);
    // Stored before the form is built, because the box must show the value right after
    // construction.
    voice().timeout = c.stored;
    FormVoiceOutput form;
    EXPECT_EQ(form.timeoutBox->minimum, 0);
    EXPECT_EQ(form.timeoutBox->maximum, voicesetup::kMaxTimeout) << "the box offers 0 to 120";
    EXPECT_EQ(form.timeoutBox->value, c.stored) << "the stored interval is shown as it stands";
    if (c.viaBox) {
      form.timeoutBox->setValue(c.boxValue, false);
      form.timeoutBox->fireCallback();
    } else {
      // A change elsewhere on the form, with the timeout box untouched: 200 must stay 200 and not
      // be cut to 120.
      form.repeatSwitchBox->fireCallback();
    }
    EXPECT_EQ(voice().timeout, c.want);
  }
  // The shared rule, clamped to the box's range.
  EXPECT_EQ(voicesetup::timeoutToStore(250, 500, true), voicesetup::kMaxTimeout);
  EXPECT_EQ(voicesetup::timeoutToStore(10, -3, true), 0);
}

TEST_F(VoiceOutputGen1Test, TheSensorsListSkipsPositionsAndFlipsTheRightBits) {
  m->startEditing();
  m->sensors.append(sensor(0x1001, 0, "Gps-Box", 1));         // a device: a heading
  m->sensors.append(sensor(0x1001, 1, "Where", Telemetry::TYPE_GPS));
  m->sensors.append(sensor(0x1001, 2, "Speed", 0));
  m->sensors.append(sensor(0x2002, 0, "Plain", 0));           // type 0 device entry: not listed
  m->finishEditing(true);
  voice().receiverItems[0] = 0;
  voice().receiverItems[1] = 0;
  FormVoiceSensors form(nullptr);
  // Three receiver rows, the heading (a gap and the label), one sensor row.
  ASSERT_EQ(form.rows.count, 4u);
  EXPECT_EQ(form.content->count(), 6);
  // Components 0 to 2 are the receivers, 3 is the gap, 4 the heading and 5 the Speed row, while
  // form.rows leaves out the gap and the heading.
  EXPECT_FALSE(form.content->getComponent(4)->isFocusable());
  EXPECT_EQ(std::string(static_cast<Label*>(form.content->getComponent(4))->label.data), "Gps-Box");
  struct Case {
    int row, column;
    uint8_t byte0, byte1;
  };
  // Each receiver has a pair of flag bits, trigger low and repeat high, and a pair for its
  // priority. In byte 0 the pairs from the bottom are receiver 0's flags, its priority, receiver
  // 1's flags and receiver 2's flags; byte 1 starts with the priorities of receivers 1 and 2.
  const Case cases[] = {
      {0, FormVoiceSensors::COL_REPEAT, 0x02, 0}, {0, FormVoiceSensors::COL_TRIGGER, 0x01, 0},
      {1, FormVoiceSensors::COL_REPEAT, 0x20, 0}, {1, FormVoiceSensors::COL_TRIGGER, 0x10, 0},
      {2, FormVoiceSensors::COL_REPEAT, 0x80, 0}, {2, FormVoiceSensors::COL_TRIGGER, 0x40, 0},
      {0, FormVoiceSensors::COL_PRIORITY, 0x08, 0}, {1, FormVoiceSensors::COL_PRIORITY, 0, 0x02},
      {2, FormVoiceSensors::COL_PRIORITY, 0, 0x08},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row * 10 + c.column);
    FormComponent* box = form.rows.data[c.row]->children[c.column];
    if (c.column == FormVoiceSensors::COL_PRIORITY) {
      // Priority 2 sets just the upper bit of its pair, so receiver 0 gives 2 << 2 = 0x08 in byte
      // 0.
      static_cast<Selectbox*>(box)->setIndex(2);
      box->fireCallback();
    } else {
      press(static_cast<Buttonbox*>(box));
    }
    EXPECT_EQ(voice().receiverItems[0], c.byte0);
    EXPECT_EQ(voice().receiverItems[1], c.byte1);
    // Cleared after each case, so that an expectation names the bits of its own box alone.
    voice().receiverItems[0] = voice().receiverItems[1] = 0;
  }
  // The sensor's own flags and priority.
  Row* speed = form.rows.data[3];
  press(static_cast<Buttonbox*>(speed->children[FormVoiceSensors::COL_REPEAT]));
  press(static_cast<Buttonbox*>(speed->children[FormVoiceSensors::COL_TRIGGER]));
  static_cast<Selectbox*>(speed->children[FormVoiceSensors::COL_PRIORITY])->setIndex(1);
  speed->children[FormVoiceSensors::COL_PRIORITY]->fireCallback();
  const Telemetry* t = m->getTelemetryByIdPtr(0x1001, 2, nullptr);
  ASSERT_NE(t, nullptr);
  EXPECT_TRUE(t->flags & Telemetry::REP);
  EXPECT_TRUE(t->flags & Telemetry::TRIG);
  EXPECT_EQ(t->prio, 1);
  // Its entry gone: the row's box changes nothing.
  m->startEditing();
  // The form keeps its rows while the list is emptied, so the press below meets a row without an
  // entry.
  m->sensors.count = 0;
  m->finishEditing(true);
  press(static_cast<Buttonbox*>(speed->children[FormVoiceSensors::COL_REPEAT]));
  EXPECT_EQ(voice().receiverItems[0], 0);
}

TEST_F(VoiceOutputGen1Test, SingleAnnouncementsAreAddedFocusedAndDeleted) {
  FormVoiceSingleOutput form;
  EXPECT_EQ(form.buttonClicked(BTN_F4, 1), false) << "no row: F4 is not handled";
  ASSERT_TRUE(form.buttonClicked(BTN_F3, 1));
  ASSERT_TRUE(form.buttonClicked(BTN_F3, 1));
  ASSERT_EQ(m->voiceTelemetry.count, 2u);
  EXPECT_EQ(form.content->focusedIndex, 1) << "the new last row";
  // A new announcement shows "..." until something is picked for it.
  EXPECT_STREQ(form.pickBoxes.data[1]->options[form.pickBoxes.data[1]->index]->data, "...");
  // Antenna 2 on the second announcement; its switch from the row's box.
  form.pickBoxes.data[1]->setIndex(3);
  form.pickBoxes.data[1]->fireCallback();
  VoiceTelemetry* v = m->getVoiceTelemetry(1);
  // The picked index leads straight into ParamList, and the mask compares the kind alone, leaving
  // the other bits of kindFlags out.
  EXPECT_EQ(v->id, 0u);
  EXPECT_EQ(v->param, voicesetup::ParamList[3]);
  EXPECT_EQ(v->kindFlags & VoiceTelemetry::KIND_MASK, DISPLAYED_SYSTEM);
  form.buildMenu();
  EXPECT_EQ(form.pickBoxes.data[1]->index, 3) << "shown again from the model";
  // F4 on the focused first row deletes it at once.
  ASSERT_TRUE(form.content->setFocus(true, 0));
  EXPECT_TRUE(form.buttonClicked(BTN_F4, 1));
  ASSERT_EQ(m->voiceTelemetry.count, 1u);
  // The former second announcement has moved up to position 0; its param tells it from the deleted
  // one.
  EXPECT_EQ(m->getVoiceTelemetry(0)->param, voicesetup::ParamList[3]);
  // A full list hides F3 and F3 adds nothing.
  while (int(m->voiceTelemetry.count) < Model::kMaxVoiceTelemetry) ASSERT_TRUE(form.buttonClicked(BTN_F3, 1));
  // The button captions are refreshed here, so this must run before the kind of F3 is read. A full
  // list still reports F3 as handled, but the count stays.
  form.timerCallback();
  EXPECT_EQ(form.buttons[2].kind, uint32_t(KEY_EMPTY));
  EXPECT_TRUE(form.buttonClicked(BTN_F3, 1));
  EXPECT_EQ(int(m->voiceTelemetry.count), Model::kMaxVoiceTelemetry);
}

TEST_F(VoiceOutputGen1Test, BothLinksDrawTheirMark) {
  FormVoiceOutput form;
  expectMarkedLinks(form.content, 2);
}

TEST_F(VoiceOutputGen1Test, TheMenuOpensVoiceOutputAndItsLinksOpenTheOtherTwo) {
  registerSoundForms();
  Form* opened = createMenuForm(MC_VOICE, nullptr);
  EXPECT_NE(dynamic_cast<FormVoiceOutput*>(opened), nullptr);
  // The caller owns the form that createMenuForm returns.
  delete opened;
  FormVoiceOutput form;
  int sensors = 0, singles = 0;
  // The hook runs while an opened form waits in its loop. ESC closes that form, which lets the
  // ENTER click below return; with any other form on top the hook does nothing.
  testhost::setSleepHook([&](unsigned) {
    Form* top = FormManager::instance(nullptr)->topForm();
    if (dynamic_cast<FormVoiceSensors*>(top)) ++sensors;
    else if (dynamic_cast<FormVoiceSingleOutput*>(top)) ++singles;
    else return;
    EXPECT_TRUE(top->buttonClicked(BTN_ESC, 1));
  });
  ASSERT_TRUE(form.content->setFocus(true, FormVoiceOutput::LINE_SENSORS));
  EXPECT_TRUE(form.content->buttonClicked(BTN_ENTER, 1));
  ASSERT_TRUE(form.content->setFocus(true, FormVoiceOutput::LINE_SINGLE));
  EXPECT_TRUE(form.content->buttonClicked(BTN_ENTER, 1));
  // The hook refers to local counters, so it is taken out before they go.
  testhost::setSleepHook(nullptr);
  EXPECT_EQ(sensors, 1);
  EXPECT_EQ(singles, 1);
}
