// Voice output: timer times, value sequences on the trigger and the repeat interval, single
// values on their own switches; each announcement is queued as one sound item.
#include "../telemetry/telemetrytest.h"
#include "audio/voice.h"
#include "audiotest.h"
#include "voicetables.h"

using frames::kPlainDevice;

namespace {


// These are indices into the model's logic switches. Each voice function gets its own index, so a
// test can turn one on without giving another an edge.
constexpr int kTrigger = 1;
constexpr int kRepeat = 2;
constexpr int kTimer = 3;
constexpr int kEntry = 4;

}  // namespace

// Fixture that sets up a receiver with two sensors, Alt and Speed, then calls updateVoiceOutput
// itself and reads what lands in the sound queue. A function stays unassigned until a test gives
// it a switch; only the trigger has one from the start.
class VoiceOutput : public TelemetryTest {
protected:
  void SetUp() override {
    TelemetryTest::SetUp();
    testhost::writeFile("Voice/en/numbers.jsn", voicetables::exampleTables());
    ASSERT_EQ(locale.voice().setLocale("en"), 0);
    VoiceConfig& v = m->voiceConfig;
    setLogic(v.triggerSwitch, kTrigger);
    // Starts the trigger switch off, so the first logic(kTrigger, true) of a test is a rising
    // edge.
    logic(kTrigger, false);
    learn(kPlainDevice, 1, "Alt", "m");
    learn(kPlainDevice, 2, "Speed", "km/h");
    rxVoltage1 = 512;
    txAntenna1 = 30;  // level 8
    txAntenna2 = 5;   // level 2
  }
  // Writes the switch's stored value directly, so the state holds until the next call.
  void logic(int n, bool on) { m->logicSwitches.data[n].previousValue = int16_t(on ? 4000 : -4000); }
  // v is the raw number before the decimals are applied: value(2, 1234, 1) arrives as 123.4.
  void value(uint8_t param, int v, uint8_t decimals) {
    receive(frames::dataFrame(kPlainDevice, {frames::item16(param, v, decimals)}));
  }
  // Texts of the announcements made by n ticks.
  std::vector<std::string> ticks(int n) {
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) {
      // Items queued before this tick are not counted as its output, and the clear below keeps an
      // announcement from being reported twice.
      const int before = soundQueue.count();
      m->updateVoiceOutput(20);
      testhost::tick();
      for (int k = before; k < soundQueue.count(); ++k) out.push_back(soundQueue.at(k)->text);
      soundQueue.clear();
    }
    return out;
  }
  // The tick on which each announcement was made (1-based), for n ticks.
  std::vector<int> when(int n) {
    // The queue must be empty on entry, since a leftover item would be reported as tick 1. Several
    // items in one tick give one entry.
    std::vector<int> out;
    for (int i = 1; i <= n; ++i) {
      m->updateVoiceOutput(20);
      if (soundQueue.count()) out.push_back(i);
      soundQueue.clear();
    }
    return out;
  }
  using Texts = std::vector<std::string>;
};

TEST_F(VoiceOutput, ATriggerSpeaksBySequenceOfPriority) {
  VoiceConfig& v = m->voiceConfig;
  v.receiverItems[0] = uint8_t(VoiceConfig::URX_TRIGGER | VoiceConfig::A1_TRIGGER | VoiceConfig::A2_TRIGGER | (2 << 2));
  v.receiverItems[1] = 2;  // A1 priority 2, A2 priority 0
  Telemetry* alt = sensor(kPlainDevice, 1);
  alt->flags |= Telemetry::TRIG;
  alt->prio = 1;
  value(1, 123, 0);
  EXPECT_EQ(ticks(3), Texts{});
  logic(kTrigger, true);
  // Higher priorities speak first: U Rx and A1 come before Alt with 1, and A2 with 0 comes last.
  // Six ticks are more than four items need, so a repeated item would show up here.
  EXPECT_EQ(ticks(6), (Texts{"U Rx 5.12 V", "A1 8", "Alt 123 m", "A2 2"}));
  ASSERT_EQ(soundQueue.count(), 0);
  EXPECT_EQ(m->voiceConfig.lastId, 0u) << "the sequence ended";
  EXPECT_EQ(ticks(3), Texts{}) << "the switch stays on: no new edge";
}

TEST_F(VoiceOutput, TheFilesOfAnAnnouncementComeFromTheVoiceTables) {
  Telemetry* speed = sensor(kPlainDevice, 2);
  speed->flags |= Telemetry::TRIG;
  value(2, 1234, 1);
  logic(kTrigger, true);
  // Called directly because ticks() keeps only the texts and clears the queue, while this test
  // needs the whole item.
  m->updateVoiceOutput(20);
  ASSERT_EQ(soundQueue.count(), 1);
  const SoundItem& item = *soundQueue.at(0);
  EXPECT_STREQ(item.text, "Speed 123.4 km/h");
  const std::vector<std::string> files(item.files, item.files + item.fileCount);
  // 123.4 is split into 100 (1.wav and the hundreds word), 20, 3, the decimal mark and 4, framed
  // by the label and unit files.
  EXPECT_EQ(files, (std::vector<std::string>{"SpeedL.wav", "1.wav", "Hund.wav", "20.wav", "3.wav", "Dec.wav",
                                             "4.wav", "kmh.wav"}));
  EXPECT_EQ(item.source, SoundItem::SOURCE_VOICE);
  EXPECT_EQ(item.vibration, announce::kVibration);
}

TEST_F(VoiceOutput, SensorsWithoutAValueAreSkipped) {
  sensor(kPlainDevice, 1)->flags |= Telemetry::TRIG;
  sensor(kPlainDevice, 2)->flags |= Telemetry::TRIG;
  // Only Speed receives a value. Alt must be passed over without ending the sequence.
  value(2, 50, 0);
  logic(kTrigger, true);
  EXPECT_EQ(ticks(4), (Texts{"Speed 50 km/h"}));
}

TEST_F(VoiceOutput, TheRepeatIntervalRepeatsTheRepeatItems) {
  sensor(kPlainDevice, 1)->flags |= Telemetry::REP;
  value(1, 7, 0);
  m->voiceConfig.timeout = 10;  // seconds; the repeat switch is unassigned and counts as on
  // 10 s are 500 ticks of 20 ms. Each later gap is 501 ticks, which gives 1001 and 1502; the next
  // would be 2003, past the end.
  EXPECT_EQ(when(1600), (std::vector<int>{500, 1001, 1502}));
}

TEST_F(VoiceOutput, WithoutAnIntervalOnlyTheRepeatSwitchRepeats) {
  sensor(kPlainDevice, 1)->flags |= Telemetry::REP;
  value(1, 7, 0);
  VoiceConfig& v = m->voiceConfig;
  v.timeout = 0;
  setLogic(v.repeatSwitch, kRepeat);
  logic(kRepeat, false);
  EXPECT_EQ(when(600), std::vector<int>{});
  logic(kRepeat, true);
  // The switch turning on speaks on the first tick, and with a timeout of 0 the other 599 ticks
  // stay silent although it remains on.
  EXPECT_EQ(when(600), std::vector<int>{1});
}

TEST_F(VoiceOutput, NothingRepeatsWhenNoItemHasItsRepeatBit) {
  value(1, 7, 0);
  // One second is 50 ticks, so 200 ticks leave room for several repeats if the missing flag were
  // ignored.
  m->voiceConfig.timeout = 1;
  EXPECT_EQ(when(200), std::vector<int>{});
  EXPECT_EQ(m->voiceConfig.repeatTimer, 0);
}

class TimerVoice : public VoiceOutput {
protected:
  // Returns the timer stored in the model, not the local one, so a test can change its time or
  // laps afterwards.
  Timer& addTimer(int32_t ms, const char* name) {
    Timer t;
    t.name.assign(name);
    t.time = ms;
    m->startEditing();
    EXPECT_EQ(m->addTimer(t), 0);
    m->finishEditing(false);
    VoiceConfig& v = m->voiceConfig;
    // The new timer is the last in the list; its stored id is what ties the voice output to it.
    v.timerId = m->timers.data[m->timers.count - 1].id;
    setLogic(v.timerSwitch, kTimer);
    logic(kTimer, false);
    return m->timers.data[m->timers.count - 1];
  }
};

TEST_F(TimerVoice, ATimerIsSpokenWhenItsSwitchTurnsOn) {
  addTimer(7400, "Flight");
  EXPECT_EQ(ticks(2), Texts{});
  logic(kTimer, true);
  m->updateVoiceOutput(20);
  ASSERT_EQ(soundQueue.count(), 1);
  EXPECT_STREQ(soundQueue.at(0)->text, "Flight 7.4 s") << "seconds with tenths below a minute";
  soundQueue.clear();
  EXPECT_EQ(ticks(3), Texts{});
}

TEST_F(TimerVoice, HoursMinutesAndSeconds) {
  Timer& t = addTimer(3723900, "");
  logic(kTimer, true);
  // 3723900 ms is 3600 s + 120 s + 3.9 s. From a minute up the tenths are cut, not rounded, and a
  // timer without a name is called T.
  EXPECT_EQ(ticks(1), (Texts{"T 1 h 2 min 3 s"}));
  logic(kTimer, false);
  t.time = 120000;
  // This tick has to see the switch off, or turning it on again would be no edge.
  EXPECT_EQ(ticks(1), Texts{});
  logic(kTimer, true);
  EXPECT_EQ(ticks(1), (Texts{"T 2 min 0 s"}));
}

TEST_F(TimerVoice, ALapTimerSpeaksItsLastLap) {
  Timer& t = addTimer(99000, "Laps");
  t.typeByte = Timer::TYPE_LAPS;
  // Selects the last lap instead of the running time, so the 99 s must not be heard.
  m->voiceConfig.timerPrevious = 1;
  logic(kTimer, true);
  EXPECT_EQ(ticks(1), Texts{}) << "no lap complete yet";
  logic(kTimer, false);
  ticks(1);
  t.laps[0] = 314;  // 31.4 s
  t.lapCount = 1;
  logic(kTimer, true);
  EXPECT_EQ(ticks(1), (Texts{"31.4 s"})) << "a lap carries no label";
}

TEST_F(TimerVoice, ATimerAndATriggerInOneTickAreSpokenOneAfterTheOther) {
  addTimer(5000, "Go");
  m->voiceConfig.receiverItems[0] = VoiceConfig::URX_TRIGGER;
  logic(kTimer, true);
  logic(kTrigger, true);
  EXPECT_EQ(ticks(1), (Texts{"Go 5.0 s"}));
  // The trigger's edge came in the tick that spoke the timer. It is held over to the next tick,
  // not lost.
  EXPECT_EQ(ticks(2), (Texts{"U Rx 5.12 V"}));
}

class EntryVoice : public VoiceOutput {
protected:
  VoiceTelemetry& addEntry(uint32_t id, uint8_t param, uint8_t kind) {
    EXPECT_EQ(m->addVoiceTelemetry(), 0);
    VoiceTelemetry& e = m->voiceTelemetry.data[m->voiceTelemetry.count - 1];
    e.id = id;
    e.param = param;
    // Assigning kindFlags replaces all its bits, so ANNOUNCED must be put back. It makes the entry
    // count as already spoken until a tick has seen its switch off.
    e.kindFlags = uint8_t(kind | VoiceTelemetry::ANNOUNCED);
    setLogic(e.voiceSwitch, kEntry);
    return e;
  }
};

TEST_F(EntryVoice, AnEntryAlreadyOnWaitsUntilItsSwitchWasOff) {
  value(1, 42, 0);
  addEntry(kPlainDevice, 1, 2);
  logic(kEntry, true);
  EXPECT_EQ(ticks(3), Texts{});
  logic(kEntry, false);
  ticks(1);
  logic(kEntry, true);
  EXPECT_EQ(ticks(3), (Texts{"Alt 42 m"}));
}

TEST_F(EntryVoice, InternalValues) {
  // The case with id 14 and param 3 reads this slot at index 2. Raw 35 with one decimal becomes
  // 3.5, and the two-byte letter in the label is spoken as a plain o.
  IQSParam& slot = m->deviceValues[2];
  slot.deviceId = 5;
  slot.param = 1;
  slot.sizeState = 2;
  slot.decimals = 1;
  strcpy(slot.label, "Pump \xC3\xB6l");
  strcpy(slot.unit, "bar");
  const int16_t raw = 35;
  memcpy(slot.value, &raw, 2);
  txPercent1 = 96;
  struct Case {
    uint32_t id;
    uint8_t param;
    const char* text;
  };
  const Case cases[] = {
      {14, 3, "Pump ol 3.5 bar"}, {0, 4, "U Rx 5.1 V"}, {2, 0, "A1 8"},
      {3, 0, "A2 2"},             {12, 0, "Q 96 %"},   {99, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.id) + "/" + std::to_string(c.param));
    // Drops the previous case's entry, so one entry at most can speak.
    m->voiceTelemetry.count = 0;
    addEntry(c.id, c.param, 0);
    logic(kEntry, false);
    ticks(1);
    logic(kEntry, true);
    EXPECT_EQ(ticks(1), c.text ? Texts{c.text} : Texts{});
  }
}

TEST_F(EntryVoice, OneEntryATick) {
  value(1, 1, 0);
  value(2, 2, 0);
  addEntry(kPlainDevice, 1, 2);
  addEntry(kPlainDevice, 2, 2);
  logic(kEntry, false);
  ticks(1);
  logic(kEntry, true);
  // Both entries share a switch and see the same edge; the second waits for the next tick, and the
  // third tick adds nothing.
  EXPECT_EQ(ticks(3), (Texts{"Alt 1 m", "Speed 2 km/h"}));
}

TEST_F(EntryVoice, NothingIsSpokenWithoutVoiceTables) {
  locale.reset();
  value(1, 42, 0);
  sensor(kPlainDevice, 1)->flags |= Telemetry::TRIG;
  logic(kTrigger, true);
  m->updateVoiceOutput(20);
  EXPECT_EQ(soundQueue.count(), 0);
  EXPECT_EQ(m->voiceConfig.runtime[VoiceConfig::RT_TRIGGER_SW], 0) << "not even the switch state is noted";
}

TEST_F(EntryVoice, TheEntryList) {
  while (m->voiceTelemetry.count < Model::kMaxVoiceTelemetry) ASSERT_EQ(m->addVoiceTelemetry(), 0);
  EXPECT_EQ(m->addVoiceTelemetry(), 1);
  EXPECT_TRUE(m->getVoiceTelemetry(0)->kindFlags & VoiceTelemetry::ANNOUNCED);
  // Marks the entry behind the deleted one, to show that it moves down from index 2 to 1.
  m->voiceTelemetry.data[2].id = 9;
  m->deleteVoiceTelemetry(1);
  EXPECT_EQ(m->getVoiceTelemetry(1)->id, 9u);
  EXPECT_EQ(m->getVoiceTelemetry(-1), nullptr);
  // After the deletion this index lies past the count, so it gives null although the array still
  // has room there.
  EXPECT_EQ(m->getVoiceTelemetry(Model::kMaxVoiceTelemetry - 1), nullptr);
}
