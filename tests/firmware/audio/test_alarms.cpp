// Alarms, pre-flight alarms, event sounds, flight-mode announcements and sounds on controls:
// decided once a tick and queued in order; the queue plays one item at a time as a status
// message and a vibration.
#include "../telemetry/telemetrytest.h"
#include "audio/voice.h"
#include "audiotest.h"
#include "voicetables.h"

using frames::kPlainDevice;

namespace {

// Logic switch n as a switch (on while its value is above 0).

AlarmSound alarm(uint8_t param, int32_t threshold, uint8_t decimals, bool greater, uint8_t repeat = 0) {
  AlarmSound a;
  a.sensorId = kPlainDevice;
  a.sensorParam = param;
  a.value = threshold;
  a.decimals = decimals;
  // The whole byte is assigned, so nothing from the constructor remains in flagsA: kind 2, the
  // repeat field and the direction. With repeat left out, the alarm gives a message each time it
  // fires.
  a.flagsA = uint8_t(2 | (repeat << AlarmSound::REPEAT_SHIFT) | (greater ? AlarmSound::VAR_GREATER : 0));
  a.flagsB |= AlarmSound::ACTIVE;
  return a;
}

}  // namespace

// Fixture for everything decided once a tick. Sensor values arrive as received frames and switches
// are set through logic switches; tick() lets the model decide, and queued() and count() show what
// it put in the queue. The tests rely on queued sounds staying there until they are cleared, so
// sounds can be counted over many ticks.
class Alarms : public TelemetryTest {
protected:
  void SetUp() override {
    TelemetryTest::SetUp();
    // State 4 is the one in which alarms are decided; with state 1 a later test expects silence.
    m->stateWord = 4;
    config.rxAlarmCounter = 0;
    learn(kPlainDevice, 1, "Alt", "m");
    learn(kPlainDevice, 2, "Volt", "V");
  }
  // Goes through the receiving code like real telemetry instead of writing to the sensor, so
  // decimals and age are set the usual way.
  void value(uint8_t param, int v, uint8_t decimals) {
    receive(frames::dataFrame(kPlainDevice, {frames::item16(param, v, decimals)}));
  }
  // Any value above 0 would count as on. 4000 is full deflection, which matters for the tests that
  // read the same switch as a position in percent.
  void logic(int n, bool on) { m->logicSwitches.data[n].previousValue = int16_t(on ? 4000 : -4000); }
  // One step is 20 ms, so 50 steps make the 1000 ms that separate two alarm messages; the frequent
  // tick(60) is 1200 ms and gets past that gap. Event sounds are updated before alarms, so within
  // a tick they come first in the queue.
  void tick(int n = 1) {
    for (int i = 0; i < n; ++i) {
      m->updateEventSounds(20);
      m->updateAlarmSounds(20);
      testhost::tick();
    }
  }
  // Sources and tags of the queued items, in order.
  static std::vector<std::pair<int, int>> queued() {
    std::vector<std::pair<int, int>> out;
    for (int i = 0; i < soundQueue.count(); ++i) out.emplace_back(soundQueue.at(i)->source, soundQueue.at(i)->tag);
    return out;
  }
  static int count(uint8_t source, int16_t tag) {
    int n = 0;
    for (int i = 0; i < soundQueue.count(); ++i)
      n += soundQueue.at(i)->source == source && soundQueue.at(i)->tag == tag;
    return n;
  }
};

TEST_F(Alarms, ThresholdAndValueMeetAtTheLargerDecimals) {
  // The threshold 125 has one decimal and the value 1250 has two, so the threshold is raised to
  // 1250 before comparing. Equal is not above; 1251 is. The message still prints the threshold
  // with its own decimals, 12.5m.
  AlarmSound a = alarm(1, 125, 1, true);
  strcpy(a.file, "High.wav");
  a.vibration = 5;
  ASSERT_EQ(m->addAlarmSound(a), 0);
  receive(frames::dataFrame(kPlainDevice, {frames::item16(1, 1250, 2)}));
  tick();
  EXPECT_EQ(status(), "") << "1250 is not above 1250";
  value(1, 1251, 2);
  tick(60);
  EXPECT_EQ(status(), "Alarm: Alt > 12.5m");
  ASSERT_EQ(soundQueue.count(), 1);
  EXPECT_STREQ(soundQueue.at(0)->files[0], "High.wav");
  EXPECT_EQ(soundQueue.at(0)->vibration, 5);
  // The tag is the index in the alarm list; 0 belongs to the receiver alarm.
  EXPECT_EQ(soundQueue.at(0)->tag, 1);
}

TEST_F(Alarms, TwoAlarmsOfOneTickComeOneAfterTheOtherEachOnce) {
  ASSERT_EQ(m->addAlarmSound(alarm(1, 100, 0, true)), 0);
  ASSERT_EQ(m->addAlarmSound(alarm(2, 50, 1, true)), 0);
  value(1, 150, 0);
  value(2, 60, 1);
  // Both conditions hold in the same tick, but only the first alarm is announced. The second waits
  // its 50 ticks and comes on the 51st, and 300 further ticks add nothing while both conditions go
  // on.
  tick();
  EXPECT_EQ(status(), "Alarm: Alt > 100m");
  EXPECT_EQ(queued(), (std::vector<std::pair<int, int>>{{SoundItem::SOURCE_ALARM, 1}}));
  tick(50);
  EXPECT_EQ(soundQueue.count(), 1) << "nothing else for 1000 ms";
  tick();
  EXPECT_EQ(status(), "Alarm: Volt > 5.0V");
  tick(300);
  EXPECT_EQ(queued(), (std::vector<std::pair<int, int>>{{SoundItem::SOURCE_ALARM, 1}, {SoundItem::SOURCE_ALARM, 2}}));
}

TEST_F(Alarms, AnAlarmFiresAgainOnlyAfterLeavingTheCondition) {
  ASSERT_EQ(m->addAlarmSound(alarm(1, 100, 0, true)), 0);
  value(1, 150, 0);
  tick(60);
  // 90 is below the threshold of 100, so the alarm leaves its condition and is ready again; this
  // adds no sound, and only 101 brings the second one.
  value(1, 90, 0);
  tick(60);
  EXPECT_EQ(count(SoundItem::SOURCE_ALARM, 1), 1);
  value(1, 101, 0);
  tick(60);
  EXPECT_EQ(count(SoundItem::SOURCE_ALARM, 1), 2);
}

TEST_F(Alarms, StaleValuesOnlyNoteTheirSide) {
  ASSERT_EQ(m->addAlarmSound(alarm(1, 100, 0, true)), 0);
  value(1, 150, 0);
  // Makes the value count as stale. The alarm stays silent but still records on which side of the
  // threshold the value lies.
  sensor(kPlainDevice, 1)->age = 255;
  tick();
  EXPECT_EQ(soundQueue.count(), 0);
  EXPECT_TRUE(m->alarms.data[1].flagsA & AlarmSound::ABOVE);
}

TEST_F(Alarms, ASwitchedOffAlarmIsDisarmedAndFiresWhenOnAgain) {
  AlarmSound a = alarm(1, 100, 0, true);
  setLogic(a.alarmSwitch, 3);
  ASSERT_EQ(m->addAlarmSound(a), 0);
  logic(3, true);
  value(1, 150, 0);
  tick(60);
  EXPECT_EQ(count(SoundItem::SOURCE_ALARM, 1), 1);
  logic(3, false);
  // The value remains at 150 all the time. Turning the switch off clears FIRED, and that alone
  // lets the alarm sound again later.
  tick(60);
  EXPECT_EQ(count(SoundItem::SOURCE_ALARM, 1), 1);
  EXPECT_FALSE(m->alarms.data[1].flagsB & AlarmSound::FIRED);
  logic(3, true);
  tick(60);
  EXPECT_EQ(count(SoundItem::SOURCE_ALARM, 1), 2) << "armed again: it fires although its side did not change";
}

TEST_F(Alarms, ThrottleIdleIsHeldWhileTheConditionHolds) {
  AlarmSound a = alarm(2, 60, 1, false);
  a.flagsA |= AlarmSound::THROTTLE_IDLE;
  ASSERT_EQ(m->addAlarmSound(a), 0);
  value(2, 55, 1);
  tick(60);
  // Zeroed after the alarm has already fired, so the 10 below must come from later ticks: the hold
  // is renewed as long as the condition lasts, not set once.
  m->throttleSafetyCounter = 0;
  tick(60);
  EXPECT_EQ(m->throttleSafetyCounter, 10);
}

TEST_F(Alarms, RepeatingAlarmsQueueTheirSoundWithoutMessages) {
  ASSERT_EQ(m->addAlarmSound(alarm(1, 100, 0, true, 1)), 0);
  ASSERT_EQ(m->addAlarmSound(alarm(2, 50, 1, true, 2)), 0);
  value(1, 150, 0);
  value(2, 55, 1);
  // Repeat 1 queues one sound and adds another only when the first is gone; repeat 2 queues three
  // at once when the condition begins.
  tick(5);
  EXPECT_EQ(status(), "");
  EXPECT_EQ(count(SoundItem::SOURCE_ALARM, 1), 1) << "on: once while its sound waits";
  EXPECT_EQ(count(SoundItem::SOURCE_ALARM, 2), 3) << "three times on entering the condition";
  // Stands in for playing the sounds. Afterwards repeat 1 adds one again, while repeat 2 adds
  // none, because its condition never ended.
  soundQueue.clear();
  tick(5);
  EXPECT_EQ(count(SoundItem::SOURCE_ALARM, 1), 1) << "played: queued again";
  EXPECT_EQ(count(SoundItem::SOURCE_ALARM, 2), 0);
}

TEST_F(Alarms, PreflightAlarmsStayUntilTheirConditionClears) {
  AlarmSound a = alarm(2, 70, 1, false);
  a.flagsB |= AlarmSound::PREFLIGHT;
  setLogic(a.alarmSwitch, 4);
  logic(4, false);  // a pre-flight alarm ignores its switch
  ASSERT_EQ(m->addAlarmSound(a), 0);
  // Active before any value has arrived: a pre-flight alarm blocks until its condition is known to
  // be clear.
  EXPECT_TRUE(m->isPreflightAlarmActive());
  value(2, 55, 1);
  tick();
  EXPECT_EQ(status(), "Alarm: Volt < 7.0V");
  EXPECT_TRUE(m->isPreflightAlarmActive());
  // 8.0 V is no longer below 7.0 V, so the alarm counts as satisfied. From then on a new drop to
  // 5.5 V is ignored until resetPreflightAlarms().
  value(2, 80, 1);
  tick(60);
  EXPECT_FALSE(m->isPreflightAlarmActive());
  value(2, 55, 1);
  tick(60);
  EXPECT_EQ(count(SoundItem::SOURCE_ALARM, 1), 1) << "satisfied alarms are skipped";
  m->resetPreflightAlarms();
  EXPECT_TRUE(m->isPreflightAlarmActive());
  tick();
  EXPECT_EQ(count(SoundItem::SOURCE_ALARM, 1), 2) << "after the reset its counter is 0: it fires";
}

TEST_F(Alarms, TheReceiverAlarm) {
  AlarmSound& rx = m->alarms.data[0];
  rx.flagsB |= AlarmSound::ACTIVE;
  rx.value = 450;
  struct Case {
    int16_t voltage;
    uint8_t status;
    bool fires;
    const char* text;
  };
  // The threshold is 4.50 V. Unlike the "greater" alarms above, an equal voltage fires. A voltage
  // of 0 does not count as low, yet status 3 is still reported with it; statuses 1 to 3 fire
  // whatever the voltage is.
  const Case cases[] = {
      {500, 0, false, ""},
      {0, 0, false, ""},
      {449, 0, true, "Alarm: Voltage Rx < 4.50V"},
      {450, 0, true, "Alarm: Voltage Rx < 4.50V"},
      {700, 1, true, "Alarm: Voltage Rx"},
      {700, 2, true, "Alarm: Receiver reboot occurred"},
      {0, 3, true, "Alarm: Receiver reboot occurred"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.voltage) + "/" + std::to_string(c.status));
    // Without this the text of the case before would remain and hide a missing message.
    Form::resetStatus();
    EXPECT_EQ(m->checkRxAlarm(c.voltage, c.status, false), c.fires);
    EXPECT_EQ(status(), c.text);
  }
  // Voltage and status would both fire, so only the cleared ACTIVE bit can give false.
  rx.flagsB &= uint8_t(~AlarmSound::ACTIVE);
  EXPECT_FALSE(m->checkRxAlarm(100, 2, false));
}

TEST_F(Alarms, TheReceiverAlarmFollowsTheReportedReboot) {
  AlarmSound& rx = m->alarms.data[0];
  rx.flagsB |= AlarmSound::ACTIVE;
  rx.flagsA |= AlarmSound::THROTTLE_IDLE;
  config.setSystemSound("Reboot.wav", 10);
  // A good voltage, so the alarm can only come from the reported status. System sound 10 is the
  // file it plays.
  rxVoltage1 = 800;
  rxVoltStatus = 2;
  tick();
  EXPECT_EQ(status(), "Alarm: Receiver reboot occurred");
  // The report is used up when it is handled, so one reboot does not raise the alarm on each
  // following tick.
  EXPECT_EQ(rxVoltStatus, 0) << "the receiver status is cleared";
  EXPECT_EQ(m->throttleSafetyCounter, 10);
  ASSERT_EQ(soundQueue.count(), 1);
  EXPECT_STREQ(soundQueue.at(0)->files[0], "Reboot.wav");
}

TEST_F(Alarms, WithTelemetryOffOnlyTheReceiverAlarmIsWatched) {
  // Switches telemetry off. The sensor alarm has its condition met as well, which makes its
  // silence below meaningful.
  config.loggingStatus = 0;
  m->alarms.data[0].flagsB |= AlarmSound::ACTIVE;
  m->alarms.data[0].value = 450;
  ASSERT_EQ(m->addAlarmSound(alarm(1, 100, 0, true)), 0);
  value(1, 150, 0);
  rxVoltage1 = 300;
  tick();
  EXPECT_EQ(status(), "Alarm: Voltage Rx < 4.50V");
  // Two seconds, well beyond the gap between messages, so the other alarm is not merely waiting
  // for its turn.
  tick(100);
  EXPECT_EQ(count(SoundItem::SOURCE_ALARM, 1), 0);
}

TEST_F(Alarms, NothingIsDecidedBeforeTheModelRuns) {
  ASSERT_EQ(m->addAlarmSound(alarm(1, 100, 0, true)), 0);
  value(1, 150, 0);
  m->stateWord = 1;
  tick(10);
  EXPECT_EQ(soundQueue.count(), 0);
}

TEST_F(Alarms, MorseLetters) {
  m->receiverStatus |= Model::RS_MORSE_ENABLED;
  // The last byte is the letter. K is index 10 when A is 0, which is the tag in the queue and the
  // index of its file.
  const frames::Bytes k = {2, 0x01, '#', 'K'};
  receive(k);
  tick();
  EXPECT_EQ(status(), "Alarm: K");
  // The received letter is cleared once it has been queued, so it sounds once.
  EXPECT_EQ(morseAlarm, 0);
  EXPECT_EQ(queued(), (std::vector<std::pair<int, int>>{{SoundItem::SOURCE_MORSE, 10}}));
  EXPECT_STREQ(soundQueue.at(0)->files[0], m->getMorseAlarm(10));
  m->setSingleMorseAlarmStatus(2, false);
  const frames::Bytes c = {2, 0x01, '#', 'C'};
  receive(c);
  tick(100);
  EXPECT_EQ(soundQueue.count(), 1) << "a letter switched off is not played";
}

TEST_F(Alarms, TheAlarmList) {
  ASSERT_EQ(m->alarms.count, 1);
  // Index 0 is refused without a result to check, so the count has to show it.
  m->deleteAlarmSound(0);
  EXPECT_EQ(m->alarms.count, 1) << "the receiver alarm stays";
  ASSERT_EQ(m->addAlarmSound(alarm(1, 1, 0, true)), 0);
  ASSERT_EQ(m->addAlarmSound(alarm(2, 2, 0, true)), 0);
  // Removing index 1 moves the alarm with value 2 down to that index; index 2 is then past the end
  // and gives a null pointer.
  m->deleteAlarmSound(1);
  ASSERT_EQ(m->alarms.count, 2);
  EXPECT_EQ(m->getAlarm(1)->value, 2);
  EXPECT_EQ(m->getAlarm(2), nullptr);
  while (m->alarms.count < Model::kMaxAlarms) ASSERT_EQ(m->addAlarmSound(alarm(1, 1, 0, true)), 0);
  // A full list answers 1 instead of 0 and takes nothing in.
  EXPECT_EQ(m->addAlarmSound(alarm(1, 1, 0, true)), 1);
}

class EventSounds : public Alarms {
protected:
  // The delay counts in steps of 100 ms, so 5 means 500 ms. The returned reference is the entry in
  // the model; the file name must fit its field, as it is copied without a check.
  EventSound& add(int logicIndex, uint8_t delay, uint8_t repeat, const char* file) {
    EXPECT_EQ(m->addEventSound(), 0);
    EventSound& e = m->eventSounds.data[m->eventSounds.count - 1];
    setLogic(e.eventSwitch, logicIndex);
    e.delay = delay;
    e.repeat = repeat;
    strcpy(e.file, file);
    return e;
  }
};

TEST_F(EventSounds, ASwitchOnAtStartWaitsUntilItWasOff) {
  add(1, 0, 0, "Gear.wav");
  // The switch is already on at the first tick, which does not count as switching on. One tick
  // with it off is needed before the next change can play the sound.
  logic(1, true);
  tick(10);
  EXPECT_EQ(count(SoundItem::SOURCE_EVENT, 0), 0);
  logic(1, false);
  tick();
  logic(1, true);
  tick();
  ASSERT_EQ(count(SoundItem::SOURCE_EVENT, 0), 1);
  EXPECT_STREQ(soundQueue.at(soundQueue.count() - 1)->files[0], "Gear.wav");
  tick(20);
  EXPECT_EQ(count(SoundItem::SOURCE_EVENT, 0), 1) << "once a switch-on";
}

TEST_F(EventSounds, ADelayWaitsAndARepeatRepeatsWhileOn) {
  add(1, 5, 0, "Later.wav");  // 500 ms
  add(2, 2, 1, "Again.wav");  // every 200 ms
  // Both switches are seen off for one tick first, otherwise their later change would be taken as
  // the state at the start and stay silent.
  logic(1, false);
  logic(2, false);
  tick();
  logic(1, true);
  logic(2, true);
  // 24 ticks are 480 ms, just short of the 500 ms delay; two more bring the first sound.
  tick(24);
  EXPECT_EQ(count(SoundItem::SOURCE_EVENT, 0), 0);
  tick(2);
  EXPECT_EQ(count(SoundItem::SOURCE_EVENT, 0), 1);
  EXPECT_EQ(count(SoundItem::SOURCE_EVENT, 1), 1) << "a repetition waits while its sound is queued";
  soundQueue.clear();
  // 11 ticks are 220 ms, one repetition of 200 ms. The 30 ticks after switching off would have
  // room for three.
  tick(11);
  EXPECT_EQ(count(SoundItem::SOURCE_EVENT, 1), 1);
  logic(2, false);
  soundQueue.clear();
  tick(30);
  EXPECT_EQ(count(SoundItem::SOURCE_EVENT, 1), 0) << "off stops the repetition";
}

TEST_F(EventSounds, FlightModesAreAnnounced) {
  m->flightModeCount = 2;
  strcpy(m->flightModes[0].audio, "Normal.wav");
  strcpy(m->flightModes[1].audio, "Speed.wav");
  m->flightModes[1].name.assign("Speed");
  tick();
  ASSERT_EQ(count(SoundItem::SOURCE_FLIGHT_MODE, 0), 1) << "the mode at the start";
  tick(5);
  EXPECT_EQ(count(SoundItem::SOURCE_FLIGHT_MODE, 0), 1);
  m->currentFlightMode = 1;
  tick();
  ASSERT_EQ(count(SoundItem::SOURCE_FLIGHT_MODE, 1), 1);
  EXPECT_STREQ(soundQueue.at(soundQueue.count() - 1)->text, "Speed");
  // The flight mode stays the same here; turning this switch on is enough to announce the current
  // mode once more.
  setLogic(m->flightModeAnnounceSwitch, 5);
  logic(5, true);
  tick();
  EXPECT_EQ(count(SoundItem::SOURCE_FLIGHT_MODE, 1), 2) << "the announcement switch turning on";
  // With this profile the change back to mode 0 stays silent, so its count is still the 1 from the
  // start.
  config.soundProfile = 1;
  m->currentFlightMode = 0;
  tick();
  EXPECT_EQ(count(SoundItem::SOURCE_FLIGHT_MODE, 0), 1) << "beeps only: no announcements";
}

TEST_F(EventSounds, ControlsBeepAtTheCentre) {
  SoundOfControl& c = m->soundOfControls[1];
  setLogic(c.control, 6);
  // Makes the switch deliver a position instead of on or off; 4000 is 100 percent, hence the
  // factor 40 below.
  c.control.flags |= SwitchItem::PROPORTIONAL;
  c.mode = SoundOfControl::MODE_VIBRATION;
  const auto at = [&](int percent) {
    m->logicSwitches.data[6].previousValue = int16_t(percent * 40);
    tick();
  };
  at(50);
  EXPECT_EQ(c.lastPosition, 50);
  // The first reading is taken as it is; later ones are averaged with the last position: 50 and 20
  // give 35. Smoothing keeps small jitter from looking like a move.
  at(20);
  EXPECT_EQ(c.lastPosition, 35);
  EXPECT_EQ(soundQueue.count(), 0);
  // Going from 35 to -10 passes the centre, so it beeps and the position is set to 0 instead of
  // the average. The same reading again then gives -5, and reaching 0 from there beeps a second
  // time.
  at(-10);
  EXPECT_EQ(status(), "Beep 1");
  EXPECT_EQ(c.lastPosition, 0);
  ASSERT_EQ(count(SoundItem::SOURCE_CONTROL, 1), 1);
  EXPECT_EQ(soundQueue.at(0)->vibration, announce::kVibration);
  at(-10);
  EXPECT_EQ(c.lastPosition, -5);
  at(0);
  EXPECT_EQ(count(SoundItem::SOURCE_CONTROL, 1), 2);
  c.mode = SoundOfControl::MODE_NONE;
  // With the mode off the stored position is dropped, so an old one cannot cause a beep when the
  // mode is turned on later.
  at(30);
  EXPECT_EQ(c.lastPosition, SoundOfControl::kNoPosition);
}

TEST_F(EventSounds, AControlHeldStillIsSpoken) {
  testhost::writeFile("Voice/en/numbers.jsn", voicetables::exampleTables());
  // The number tables must be written before the locale is chosen, because the spoken value is
  // built from them.
  ASSERT_EQ(locale.voice().setLocale("en"), 0);
  SoundOfControl& c = m->soundOfControls[0];
  setLogic(c.control, 6);
  c.control.flags |= SwitchItem::PROPORTIONAL;
  c.mode = SoundOfControl::MODE_VOICE;
  // 800 is 20 percent. Resting there for 40 ticks says nothing, as a control has to move before
  // its position is spoken.
  m->logicSwitches.data[6].previousValue = 800;
  tick(40);
  EXPECT_EQ(count(SoundItem::SOURCE_CONTROL, 0), 0) << "never moved";
  m->logicSwitches.data[6].previousValue = 2000;
  tick(30);  // the move and 29 ticks without one
  EXPECT_EQ(count(SoundItem::SOURCE_CONTROL, 0), 0);
  // The 30th tick without a move, 600 ms after it, speaks the value once: 2000 is 50 percent. The
  // text counts switches from 1, so index 6 appears as L7.
  tick();
  ASSERT_EQ(count(SoundItem::SOURCE_CONTROL, 0), 1);
  EXPECT_STREQ(soundQueue.at(0)->text, "L7 50 %");
  EXPECT_STREQ(soundQueue.at(0)->files[1], "50.wav");
  tick(40);
  EXPECT_EQ(count(SoundItem::SOURCE_CONTROL, 0), 1);
}

TEST_F(EventSounds, TheAudioPlayerSwitches) {
  setLogic(m->audioPlayer.nextSwitch, 7);
  setLogic(m->audioPlayer.prevSwitch, 8);
  logic(7, true);
  logic(8, false);
  m->audioPlayer.mode = AudioPlayerSetting::CONTINUOUS;
  // Called directly, because tick() does not include the audio player. Without a path even the
  // state of the switch is not recorded.
  m->updateAudioPlayer(20);
  EXPECT_EQ(m->audioPlayer.mode, AudioPlayerSetting::CONTINUOUS) << "no path: nothing";
  m->audioPlayer.path.assign("/Audio");
  m->updateAudioPlayer(20);
  EXPECT_EQ(m->audioPlayer.mode, AudioPlayerSetting::CONTINUOUS | AudioPlayerSetting::NEXT_ON);
  logic(7, false);
  logic(8, true);
  // The two bits remember which switch was on: NEXT_ON goes when its switch turns off and PREV_ON
  // comes, while CONTINUOUS is left untouched.
  m->updateAudioPlayer(20);
  EXPECT_EQ(m->audioPlayer.mode, AudioPlayerSetting::CONTINUOUS | AudioPlayerSetting::PREV_ON);
}

TEST_F(EventSounds, TheEventList) {
  while (m->eventSounds.count < Model::kMaxEventSounds) ASSERT_EQ(m->addEventSound(), 0);
  EXPECT_EQ(m->addEventSound(), 1);
  // Marks entry 3, so that finding the mark at index 2 proves that the entries behind a deleted
  // one move up.
  strcpy(m->eventSounds.data[3].file, "x");
  m->deleteEventSound(2);
  EXPECT_STREQ(m->getEventSound(2)->file, "x");
  EXPECT_EQ(m->getEventSound(Model::kMaxEventSounds - 1), nullptr);
}

class Queue : public Alarms {};

TEST_F(Queue, ItemsPlayOneAtATimeInOrder) {
  announce::file(SoundItem::SOURCE_EVENT, 0, "a.wav", "First", 2);
  announce::file(SoundItem::SOURCE_EVENT, 1, "b.wav", "Second", 0);
  EXPECT_EQ(soundQueue.count(), 2);
  // Only the queue's own clock runs here. The first item starts at once and leaves the queue, so
  // count() gives the items still waiting.
  soundQueue.tick(20);
  EXPECT_EQ(status(), "First");
  EXPECT_NE(vibrationState1, 0) << "the first item vibrates";
  EXPECT_EQ(soundQueue.count(), 1);
  // 49 ticks are 980 ms, so the first item still has its turn; the next tick completes 1000 ms and
  // starts the second.
  for (int i = 0; i < 49; ++i) soundQueue.tick(20);
  EXPECT_EQ(status(), "First");
  soundQueue.tick(20);
  EXPECT_EQ(status(), "Second");
  EXPECT_EQ(soundQueue.count(), 0);
  EXPECT_EQ(soundQueue.played(), 2u);
}

TEST_F(Queue, AFullQueueRefusesMore) {
  for (int i = 0; i < SoundQueue::kCapacity; ++i) EXPECT_TRUE(announce::file(SoundItem::SOURCE_EVENT, int16_t(i), "", "", 0));
  EXPECT_FALSE(announce::file(SoundItem::SOURCE_EVENT, 99, "", "", 0));
  SoundItem item;
  // Fifteen characters are refused whole and not shortened, since a cut name would point to
  // another file; fourteen still fit.
  EXPECT_FALSE(item.addFile("fifteen-bytes.w"));
  EXPECT_TRUE(item.addFile("fourteen-bytes"));
  // 58 letters and a character of two bytes make 60 bytes. The cut falls before that character and
  // not inside it, so the text stays valid UTF-8.
  item.setText((std::string(58, 'x') + "\xC3\xA9").c_str());
  EXPECT_EQ(strlen(item.text), 58u) << "cut before the character that does not fit";
}
