// Alarms and voice output of the first generation: what fires is seen as its status message
// (nothing is played), what is spoken as the announcement's file list, for tables of cases.
#include <string>
#include <vector>

#include "../../firmware/audio/audiotest.h"
#include "../../firmware/audio/voicetables.h"
#include "audio/voice.h"
#include "gen1_frames.h"
#include "gen1_telemetry_fixture.h"
#include "telemetry/telemetrytick.h"

using namespace gen1frames;

namespace {

// Builds an alarm on parameter 1 of the kPlain sensor that holds while the value is above 0. The
// frames used here drive it both ways: dataAlt1234d1 gives 123.4 m and meets the condition,
// dataAltMinus8191 ends it. The repeat mode shares flagsA with the comparison, so it is shifted
// into place.
AlarmSound altitudeAlarm(uint8_t repeat, bool preflight = false) {
  AlarmSound a;
  a.sensorId = kPlain;
  a.sensorParam = 1;
  a.value = 0;
  a.decimals = 0;
  a.flagsA = uint8_t(2 | (repeat << AlarmSound::REPEAT_SHIFT) | AlarmSound::VAR_GREATER);
  a.flagsB |= AlarmSound::ACTIVE;
  if (preflight) a.flagsB |= AlarmSound::PREFLIGHT;
  return a;
}

class Gen1Alarms : public Gen1TelemetryTest {
protected:
  // Only the sensor's text frame arrives here, so the altitude has a name but no value. A test
  // starts the condition itself by sending a data frame.
  void SetUp() override {
    Gen1TelemetryTest::SetUp();
    m->stateWord = 4;
    config.rxAlarmCounter = 0;
    receive(textAltPlain);
  }
  // Runs n ticks of the alarm check: the tick (1-based) and text of every status message set.
  std::vector<std::pair<int, std::string>> run(int n) {
    std::vector<std::pair<int, std::string>> shown;
    for (int i = 1; i <= n; ++i) {
      // A status message would stay until replaced. Clearing it before the check means that any
      // text found afterwards was set in this very tick.
      Form::setStatusMessage(static_cast<const char*>(nullptr), 0);
      m->updateAlarmSounds(20);
      soundQueue.tick(20);  // sounds are timed, never shown
      if (!status().empty()) shown.emplace_back(i, status());
      testhost::tick();
    }
    return shown;
  }
  static std::vector<int> ticksOf(const std::vector<std::pair<int, std::string>>& shown) {
    std::vector<int> out;
    for (const auto& s : shown) out.push_back(s.first);
    return out;
  }
};

}  // namespace

TEST_F(Gen1Alarms, EveryRepeatModeFires) {
  struct Case {
    const char* what;
    uint8_t repeat;
    std::vector<int> ticks;
  };
  // One pass a tick; after a firing the check pauses 1000 ms (50 ticks).
  const Case cases[] = {
      {"off: once while the condition holds", 0, {1}},
      {"on: every pass after the pause", 1, {1, 52, 103, 154, 205}},
      {"three times", 2, {1, 52, 103}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // resetAll also resets the configuration and model globals, so the model pointer is fetched
    // again and the steps of SetUp are repeated for each case.
    resetAll();
    m = config.getModel();
    m->stateWord = 4;
    receive(textAltPlain);
    ASSERT_TRUE(appendItem(m->alarms, altitudeAlarm(c.repeat)));
    receive(dataAlt1234d1);
    const auto shown = run(250);
    EXPECT_EQ(ticksOf(shown), c.ticks);
    for (const auto& s : shown) EXPECT_EQ(s.second, "Alarm: Altitude > 0m");
  }
}

TEST_F(Gen1Alarms, AnAlarmFiresAgainAfterItsConditionCleared) {
  for (uint8_t repeat : {0, 2}) {
    SCOPED_TRACE(int(repeat));
    resetAll();
    m = config.getModel();
    m->stateWord = 4;
    receive(textAltPlain);
    ASSERT_TRUE(appendItem(m->alarms, altitudeAlarm(repeat)));
    receive(dataAlt1234d1);
    const size_t first = run(200).size();
    receive(dataAltMinus8191);
    EXPECT_TRUE(run(60).empty());
    receive(dataAlt1234d1);
    // Comparing with the first count lets one check serve both modes: one firing for mode 0, three
    // for mode 2.
    EXPECT_EQ(run(200).size(), first);
  }
}

TEST_F(Gen1Alarms, PreflightAlarmsWatchUntilTheirConditionClears) {
  ASSERT_TRUE(appendItem(m->alarms, altitudeAlarm(0, true)));
  EXPECT_TRUE(m->isPreflightAlarmActive());
  receive(dataAlt1234d1);
  EXPECT_EQ(ticksOf(run(60)), std::vector<int>{1});
  EXPECT_TRUE(m->isPreflightAlarmActive());
  receive(dataAltMinus8191);
  // One tick is enough: the alarm fired at tick 1 of the 60 above, so its 50-tick pause has run
  // out and this pass evaluates the condition.
  run(1);
  EXPECT_FALSE(m->isPreflightAlarmActive());
  // Passed: no longer evaluated, whatever the value does.
  receive(dataAlt1234d1);
  EXPECT_TRUE(run(120).empty());
  m->resetPreflightAlarms();
  EXPECT_TRUE(m->isPreflightAlarmActive());
  // The value is still 123.4 m from the last frame, so the re-armed alarm fires on its first pass.
  EXPECT_EQ(ticksOf(run(10)), std::vector<int>{1});
}

TEST_F(Gen1Alarms, MorseLetters) {
  m->receiverStatus |= Model::RS_MORSE_ENABLED;
  // Letters are numbered from A = 0, which makes C 2 and D 3.
  m->setSingleMorseAlarmStatus(2, true);  // C
  receive(morseC);
  auto shown = run(60);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], std::make_pair(1, std::string("Alarm: C")));
  // Showing a letter consumes it, which is why 60 ticks gave a single message.
  EXPECT_EQ(morseAlarm, 0);
  // A disabled letter stays where it is and shows nothing.
  m->setSingleMorseAlarmStatus(3, false);
  morseAlarm = 'D';
  EXPECT_TRUE(run(5).empty());
  EXPECT_EQ(morseAlarm, 'D');
  // Without the model's Morse setting nothing is shown.
  m->receiverStatus &= uint8_t(~Model::RS_MORSE_ENABLED);
  // C itself is still enabled, so only the model's cleared Morse bit can keep it silent.
  morseAlarm = 'C';
  EXPECT_TRUE(run(5).empty());
}

TEST_F(Gen1Alarms, ReceiverVoltage) {
  // A model starts with the receiver's alarm, switched off.
  ASSERT_EQ(m->alarms.count, 1);
  AlarmSound& rx = m->alarms.data[0];
  ASSERT_EQ(rx.sensorId, 0u);
  ASSERT_EQ(rx.sensorParam, 1);
  EXPECT_FALSE(rx.flagsB & AlarmSound::ACTIVE);
  rxVoltage1 = 440;
  EXPECT_TRUE(run(5).empty()) << "not active";
  // With two decimals 450 means 4.50 V, and the reading of 440 is 4.40 V, just below the limit.
  rx.value = 450;
  rx.decimals = 2;
  rx.flagsB |= AlarmSound::ACTIVE;
  ASSERT_TRUE(appendItem(m->alarms, altitudeAlarm(0)));
  // Zero is below the limit too, but it counts as no reading. The altitude alarm stays quiet as
  // well, having no value yet.
  rxVoltage1 = 0;
  EXPECT_TRUE(run(5).empty()) << "no voltage never fires";
  rxVoltage1 = 440;
  auto shown = run(1);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].second, "Alarm: Voltage Rx < 4.50V");
  // Telemetry off: only the first alarm, the receiver's, is evaluated.
  rxVoltage1 = 500;
  config.setLogStatus(0);
  receive(textAltPlain);
  m->sensors.data[m->sensors.count - 1].setValue(1, 10, 0);
  // The receiver alarm has just fired, so the run must outlast its 50-tick pause for the silence
  // to mean anything.
  EXPECT_TRUE(run(60).empty());
}

namespace {

// Indexes into the model's logicSwitches. They differ so that a test can turn on one kind of
// announcement without the others.
constexpr int kTimerSwitch = 3;
constexpr int kTriggerSwitch = 1;
constexpr int kEntrySwitch = 4;

class Gen1Voice : public Gen1TelemetryTest {
protected:
  void SetUp() override {
    Gen1TelemetryTest::SetUp();
    testhost::writeFile("Voice/en/numbers.jsn", voicetables::exampleTables());
    ASSERT_EQ(locale.voice().setLocale("en"), 0);
    setLogic(m->voiceConfig.triggerSwitch, kTriggerSwitch);
    logic(kTriggerSwitch, false);
    logic(kTimerSwitch, false);
    logic(kEntrySwitch, false);
  }
  // Sets the switch's stored value directly, 4000 for on and -4000 for off, without moving a
  // control.
  void logic(int n, bool on) { m->logicSwitches.data[n].previousValue = int16_t(on ? 4000 : -4000); }
  // Adds a timer inside an editing session and makes it the one that is spoken when kTimerSwitch
  // goes on. The new timer is the last in the list, and its id is read from there after editing
  // ends. The returned reference points into the model's own list.
  Timer& addTimer(int32_t ms, const char* name) {
    Timer t;
    t.name.assign(name);
    t.time = ms;
    m->startEditing();
    EXPECT_EQ(m->addTimer(t), 0);
    m->finishEditing(false);
    m->voiceConfig.timerId = m->timers.data[m->timers.count - 1].id;
    setLogic(m->voiceConfig.timerSwitch, kTimerSwitch);
    return m->timers.data[m->timers.count - 1];
  }
  // One tick; the text and files of the announcement it made ("" and none when nothing).
  struct Said {
    std::string text;
    std::vector<std::string> files;
  };
  Said tick() {
    const int before = soundQueue.count();
    m->updateVoiceOutput(20);
    testhost::tick();
    Said s;
    if (soundQueue.count() > before) {
      // The item belongs to the queue, so its text and files are copied out before the queue is
      // cleared.
      const SoundItem& item = *soundQueue.at(before);
      s.text = item.text;
      s.files.assign(item.files, item.files + item.fileCount);
    }
    soundQueue.clear();
    return s;
  }
};

}  // namespace

TEST_F(Gen1Voice, TimesAreSpokenAsTheirParts) {
  struct Case {
    const char* what;
    int32_t ms;
    const char* text;
    std::vector<std::string> files;
  };
  // Times are cut off, not rounded: 5250 ms is spoken as 5.2 s. From a minute up the fraction is
  // dropped: 125400 ms is 2 min 5 s, and 3723900 ms is 3600 + 120 + 3 s.
  const Case cases[] = {
      {"5.25 s: 52 with 1 decimal, labelled T whatever the timer's name", 5250, "T 5.2 s",
       {"T.wav", "5.wav", "Dec.wav", "2.wav", "Sec.wav"}},
      {"minutes and whole seconds", 125400, "T 2 min 5 s", {"T.wav", "2.wav", "Sil.wav", "5.wav", "Sec.wav"}},
      {"hours, minutes, seconds", 3723900, "T 1 h 2 min 3 s", {"T.wav", "1.wav", "Sil.wav", "2.wav", "Sil.wav", "3.wav", "Sec.wav"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    resetAll();
    m = config.getModel();
    // The reset dropped the loaded voice tables, but the file SetUp wrote is still on the card, so
    // choosing the language again is enough.
    ASSERT_EQ(locale.voice().setLocale("en"), 0);
    logic(kTimerSwitch, false);
    addTimer(c.ms, "Flight");
    // This tick sees the switch off, so that the next one sees it go on.
    EXPECT_EQ(tick().text, "");
    logic(kTimerSwitch, true);
    const Said s = tick();
    EXPECT_EQ(s.text, c.text);
    EXPECT_EQ(s.files, c.files);
    EXPECT_EQ(tick().text, "") << "held on: said once";
  }
}

TEST_F(Gen1Voice, ARecordSpeaksWithItsLabelAndTheTriggerPassFollowsPriority) {
  receive(textAltPlain);
  receive(textClimbPlain);
  Telemetry* alt = sensor(kPlain, 1);
  Telemetry* climb = sensor(kPlain, 2);
  alt->flags |= Telemetry::TRIG;
  climb->flags |= Telemetry::TRIG;
  alt->prio = 1;
  climb->prio = 2;
  receive(dataAlt1234d1);  // only the altitude has a value: the climb is passed over
  logic(kTriggerSwitch, true);
  EXPECT_EQ(tick().text, "Altitude 123.4 m");
  // The trigger switch is still on: holding it does not start the pass over.
  EXPECT_EQ(tick().text, "");
  EXPECT_EQ(m->voiceConfig.lastId, 0u) << "the pass ended";
}

TEST_F(Gen1Voice, WithoutVoiceTablesNothingChanges) {
  locale.reset();
  receive(textAltPlain);
  receive(dataAlt1234d1);
  sensor(kPlain, 1)->flags |= Telemetry::REP;
  m->voiceConfig.timeout = 1;
  logic(kTriggerSwitch, true);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(tick().text, "");
  // The repeat timer has not moved either, although a record marked REP, a timeout and the trigger
  // switch were all set up.
  EXPECT_EQ(m->voiceConfig.repeatTimer, 0);
}

// Event sounds are timed: the ticks on which each one was due, seen as the sound chosen; the
// status line stays empty.
TEST_F(Gen1Alarms, EventSoundsAreTimedNotShown) {
  struct Case {
    const char* what;
    uint8_t delay;
    uint8_t repeat;
    int offAfter;  // the switch goes off after this tick
    std::vector<int> due;
  };
  // The delay counts tenths of a second: 25 is 2500 ms, or 125 ticks of 20 ms, and 10 is 50 ticks.
  // An offAfter of 400 keeps the switch on for the whole run.
  const Case cases[] = {
      {"delay 2.5 s, repeat: every 2.5 s while on", 25, 1, 400, {125, 250, 375}},
      {"delay 2.5 s, repeat, off at 3 s: stops", 25, 1, 150, {125}},
      {"no delay, once", 0, 0, 400, {1}},
      {"delay 1 s, once, off before it ran out: still due", 10, 0, 20, {50}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    resetAll();
    m = config.getModel();
    m->stateWord = 4;
    config.setSoundProfile(2);
    ASSERT_EQ(m->addEventSound(), 0);
    EventSound& e = m->eventSounds.data[m->eventSounds.count - 1];
    setLogic(e.eventSwitch, 5);
    strcpy(e.file, "Gear.wav");
    e.delay = c.delay;
    e.repeat = c.repeat;
    m->logicSwitches.data[5].previousValue = -4000;
    m->updateEventSounds(20);  // seen off: the latch clears
    m->logicSwitches.data[5].previousValue = 4000;
    std::vector<int> due;
    for (int i = 1; i <= 400; ++i) {
      if (i == c.offAfter + 1) m->logicSwitches.data[5].previousValue = -4000;
      Form::setStatusMessage(static_cast<const char*>(nullptr), 0);
      m->updateEventSounds(20);
      for (int k = 0; k < soundQueue.count(); ++k)
        if (soundQueue.at(k)->source == SoundItem::SOURCE_EVENT) {
          due.push_back(i);
          EXPECT_STREQ(soundQueue.at(k)->files[0], "Gear.wav");
        }
      soundQueue.tick(20);
      EXPECT_EQ(status(), "");
      // Emptying the queue keeps a sound from being counted again on the next tick. It comes after
      // the queue's own tick, so that a status message set by playing would have been noticed.
      soundQueue.clear();
    }
    EXPECT_EQ(due, c.due);
  }
}

TEST_F(Gen1Alarms, TheTickStepsRunTogether) {
  ASSERT_TRUE(appendItem(m->alarms, altitudeAlarm(0)));
  receive(dataAlt1234d1);
  Form::setStatusMessage(static_cast<const char*>(nullptr), 0);
  // One call does what the other tests do step by step: it checks the alarms, runs the sound queue
  // and ages the values.
  runTelemetrySteps(*m, 20);
  EXPECT_EQ(status(), "Alarm: Altitude > 0m");
  // The alarm's sound started playing at once, silently; the value aged by one period.
  EXPECT_EQ(soundQueue.played(), 1u);
  EXPECT_EQ(sensor(kPlain, 1)->age, 1);
}
