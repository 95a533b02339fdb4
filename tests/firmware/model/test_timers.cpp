// Timers through tick sequences: start and reset switches, the timer key, kinds, laps, caps,
// the proportional value and readout, the model's timer tick and the announcements.
#include "inputs_fixture.h"
#include "runtime/fwmath.h"
#include "telemetry/audioitem.h"

namespace {

// Timers here are driven by hand in steps of 20 ms. The two switch items are prepared but left
// unattached, so each test decides which of them its timer gets.
class TimerTest : public InputsTest {
protected:
  void SetUp() override {
    InputsTest::SetUp();
    config.controls.setControlType(8, CONTROL_SWITCH_3POS);
    config.controls.setControlType(9, CONTROL_SWITCH_3POS);
    startSwitch.setSwitchFunc(8, 9, 4000);  // "Sa" up
    resetSwitch.setSwitchFunc(9, 10, 4000);  // "Sb" up
  }

  static void setSwitch(int index, int32_t raw) { setRaw(index, raw); }

  // n ticks of 20 ms of one timer.
  static void run(Timer& t, int n, bool skip = false) {
    // The controls are read before each tick because the timer finds switch edges by comparing
    // this tick's state with the one it stored.
    for (int i = 0; i < n; ++i) {
      config.controls.getValues(false);
      t.updateTime(20, skip);
    }
  }

  // The target sets the direction: a target above the initial value counts up, one below it counts
  // down.
  Timer make(uint8_t type, int32_t initial, int32_t target, bool withSwitch) {
    Timer t;
    t.setValues("T", initial, target, type, 0, withSwitch ? startSwitch : SwitchItem(), 0, 0, 0, SwitchItem());
    return t;
  }

  // n ticks of the model's timers inside the bracket.
  void modelTicks(int n) {
    // The model's timer tick works only between startEditing() and finishEditing(), so each tick
    // opens and closes its own bracket.
    for (int i = 0; i < n; ++i) {
      config.controls.getValues(false);
      model->startEditing();
      model->updateTimers(20);
      model->finishEditing(false);
    }
  }

  SwitchItem startSwitch, resetSwitch;
};

// A lap count of -1 means the first switch-on has yet to come. The options byte is rebuilt, not
// merged: the reset kind sits in the low bits, the vibration two bits up, and SWITCH_WAS_ON starts
// set so that a switch already on does not count as just turned on.
TEST_F(TimerTest, SetValuesStoresAndRestarts) {
  Timer t;
  t.time = 999;
  t.lapCount = 7;
  t.options = 0xFF;
  t.setValues("Engine", 5000, 0, Timer::TYPE_LAPS, 3, startSwitch, Timer::RESET_LONG, 2, 4, resetSwitch);
  EXPECT_STREQ(t.name.data, "Engine");
  EXPECT_EQ(t.time, 5000);
  EXPECT_EQ(t.lapCount, -1);
  EXPECT_EQ(t.laps[0], 0);
  EXPECT_EQ(t.type(), Timer::TYPE_LAPS);
  EXPECT_EQ(t.reportType(), 3);
  EXPECT_EQ(t.resetType(), Timer::RESET_LONG);
  EXPECT_EQ(t.vibration(), 2);
  EXPECT_EQ(t.allModes, 4);
  EXPECT_EQ(t.options, Timer::RESET_LONG | (2 << 2) | Timer::SWITCH_WAS_ON);
  EXPECT_EQ(t.startSwitch, startSwitch);
  EXPECT_EQ(t.resetSwitch, resetSwitch);
}

TEST_F(TimerTest, StandardTimerRunsOnlyWhileItsSwitchIsOn) {
  Timer t = make(Timer::TYPE_STANDARD, 0, 60000, true);
  // Ticks with the switch off clear SWITCH_WAS_ON; without them the switch-on below would not be
  // seen as an edge.
  setSwitch(8, -4000);
  run(t, 5);
  EXPECT_EQ(t.time, 0);
  EXPECT_EQ(timerButtonState, 0);
  setSwitch(8, 4000);
  run(t, 1);
  EXPECT_EQ(timerButtonState, 1);  // switching on starts the timer key
  EXPECT_EQ(t.time, 20);
  // The first tick already counted, so 50 ticks of 20 ms make 1000.
  run(t, 49);
  EXPECT_EQ(t.time, 1000);
  setSwitch(8, -4000);
  run(t, 10);
  EXPECT_EQ(t.time, 1000);
  EXPECT_EQ(t.options & Timer::RUNNING, 0);
  setSwitch(8, 4000);
  run(t, 10);
  EXPECT_EQ(t.time, 1200);
  // The timer key stops it; it stays stopped until the switch is turned on again.
  timerButtonState = 0;
  run(t, 5);
  // Turning the key on again is not enough for a timer with a switch: it takes a new off-to-on
  // edge, which gives the single tick to 1220 below.
  timerButtonState = 1;
  run(t, 5);
  EXPECT_EQ(t.time, 1200);
  setSwitch(8, -4000);
  run(t, 1);
  setSwitch(8, 4000);
  run(t, 1);
  EXPECT_EQ(t.time, 1220);
}

TEST_F(TimerTest, SwitchAlreadyOnDoesNotStartTheTimer) {
  Timer t = make(Timer::TYPE_STANDARD, 0, 60000, true);
  setSwitch(8, 4000);
  timerButtonState = 1;
  run(t, 10);
  EXPECT_EQ(t.time, 0);
}

// The switch only starts this kind: 5 ticks with it on and 5 with it off all count, giving 200.
TEST_F(TimerTest, FreeRunningTimerGoesOnUntilTheKeyStopsIt) {
  Timer t = make(Timer::TYPE_FREE_RUNNING, 0, 60000, true);
  setSwitch(8, -4000);
  run(t, 1);
  setSwitch(8, 4000);
  run(t, 5);
  setSwitch(8, -4000);
  run(t, 5);
  EXPECT_EQ(t.time, 200);
  timerButtonState = 0;
  run(t, 5);
  EXPECT_EQ(t.time, 200);
  timerButtonState = 1;
  run(t, 5);
  EXPECT_EQ(t.time, 200);  // stopped for good
}

TEST_F(TimerTest, TimerWithoutSwitchFollowsTheKey) {
  Timer t = make(Timer::TYPE_STANDARD, 0, 60000, false);
  run(t, 3);
  EXPECT_EQ(t.time, 0);
  timerButtonState = 1;
  run(t, 3);
  EXPECT_EQ(t.time, 60);
  // A skipped tick leaves the time alone but keeps the timer's state, so counting could go on
  // afterwards.
  run(t, 3, true);  // skip: nothing counts
  EXPECT_EQ(t.time, 60);
  timerButtonState = 0;
  run(t, 3);
  EXPECT_EQ(t.time, 60);
}

// Skipping suppresses the start, not the bookkeeping. The edge is stored as seen, so a switch
// turned on during the skip does not start the timer later, even with the key on.
TEST_F(TimerTest, SkippedTicksStillNoteTheSwitchEdge) {
  Timer t = make(Timer::TYPE_STANDARD, 0, 60000, true);
  setSwitch(8, -4000);
  run(t, 1);
  setSwitch(8, 4000);
  run(t, 3, true);
  EXPECT_EQ(timerButtonState, 0);
  EXPECT_NE(t.options & Timer::SWITCH_WAS_ON, 0);
  timerButtonState = 1;
  run(t, 3);
  EXPECT_EQ(t.time, 0);  // the edge was spent while skipping
}

TEST_F(TimerTest, LapTimer) {
  Timer t = make(Timer::TYPE_LAPS, 0, 600000, true);
  setSwitch(8, -4000);
  run(t, 1);
  setSwitch(8, 4000);
  // This edge takes the lap count from -1 to 0, which keeps the time before the start from being
  // stored as a lap.
  run(t, 1);  // first switch-on: counting starts, no lap
  EXPECT_EQ(t.lapCount, 0);
  EXPECT_EQ(t.time, 20);
  run(t, 99);  // 2 s
  setSwitch(8, -4000);
  run(t, 25);  // keeps running
  EXPECT_EQ(t.time, 2500);
  setSwitch(8, 4000);
  run(t, 1);
  EXPECT_EQ(t.lapCount, 1);
  // 1 + 99 + 25 ticks of 20 ms are 2500 ms, stored as 25 tenths.
  EXPECT_EQ(t.laps[0], 25);  // tenths of a second
  EXPECT_EQ(t.time, 20);     // restarted from the initial value, then this tick
  // Each round is 5 ticks, 100 ms or one tenth. The list holds 40 laps, so round 41 finds it full:
  // neither the lap nor the restart happens, and the time reaches 20 + 5 x 20 = 120.
  for (int lap = 2; lap <= 41; ++lap) {
    setSwitch(8, -4000);
    run(t, 4);
    setSwitch(8, 4000);
    run(t, 1);
  }
  EXPECT_EQ(t.lapCount, 40);
  EXPECT_EQ(t.laps[39], 1);
  EXPECT_EQ(t.time, 120);  // the 41st lap was not stored and the time went on

  RTC_t rtc{};
  // An index below the lap count reads that lap and returns true. Index 40 is past the last lap,
  // so the running time is shown and the result is false.
  EXPECT_TRUE(t.getTime(&rtc, 0));
  EXPECT_EQ(rtc.second, 2);
  EXPECT_EQ(rtc.millisecond, 500);
  EXPECT_FALSE(t.getTime(&rtc, 40));
  EXPECT_EQ(rtc.millisecond, 120);
  EXPECT_TRUE(t.getTime(&rtc, -1));  // a negative index counts but shows the time
  EXPECT_EQ(rtc.millisecond, 120);
}

TEST_F(TimerTest, LongLapIsHeldAtOneHour) {
  Timer t = make(Timer::TYPE_LAPS, 0, 600000, true);
  // Setting the count and clearing SWITCH_WAS_ON puts the timer where it would be after its first
  // start, so the next tick with the switch on stores a lap.
  t.lapCount = 0;
  t.time = 3600000;
  t.options &= uint8_t(~Timer::SWITCH_WAS_ON);
  setSwitch(8, 4000);
  run(t, 1);
  // 3600000 ms are 36000 tenths. Read as a signed 16-bit number that would be negative, so the
  // readout must treat laps as unsigned to show 1 hour.
  EXPECT_EQ(t.laps[0], 36000);  // beyond the 16-bit signed range
  RTC_t rtc{};
  EXPECT_TRUE(t.getTime(&rtc, 0));
  EXPECT_EQ(rtc.hour, 1);
  EXPECT_EQ(rtc.minute, 0);
  t.time = 3599999;
  setSwitch(8, -4000);
  run(t, 1);
  setSwitch(8, 4000);
  // Set again because the tick with the switch off, needed for a new edge, has moved the time on.
  // 3599999 / 100 is truncated to 35999.
  t.time = 3599999;
  run(t, 1);
  EXPECT_EQ(t.laps[1], 35999);
}

TEST_F(TimerTest, CountingStopsAtNinetyNineHours) {
  Timer up = make(Timer::TYPE_STANDARD, 0, 1, false);
  timerButtonState = 1;
  // Two ticks from the cap: the first adds its full 20 ms, the second has 10 left and is cut to
  // land exactly on it.
  up.time = Timer::kMaxTime - 30;
  run(up, 1);
  EXPECT_EQ(up.time, Timer::kMaxTime - 10);
  up.options &= uint8_t(~Timer::SOUND_DUE);
  run(up, 1);
  // Reaching the cap raises SOUND_DUE once. The flag is cleared and three more ticks follow to
  // show that resting at the cap does not raise it again.
  EXPECT_EQ(up.time, Timer::kMaxTime);
  EXPECT_NE(up.options & Timer::SOUND_DUE, 0);
  up.options &= uint8_t(~Timer::SOUND_DUE);
  run(up, 3);
  EXPECT_EQ(up.time, Timer::kMaxTime);
  EXPECT_EQ(up.options & Timer::SOUND_DUE, 0);

  Timer down = make(Timer::TYPE_STANDARD, 0, -1, false);
  down.time = -Timer::kMaxTime + 15;
  run(down, 2);
  EXPECT_EQ(down.time, -Timer::kMaxTime);
}

// SOUND_DUE is raised when a 20 ms tick changes the whole second or reaches or passes zero. 1010
// to 990 goes from second 1 to 0; 5 to -15 stays in second 0 by truncation yet changes sign, so
// zero needs its own test. 980 to 960 does neither, and leaving the initial value is exempt.
TEST_F(TimerTest, SecondChangeFlag) {
  Timer t = make(Timer::TYPE_STANDARD, 1000, 0, false);
  timerButtonState = 1;
  const struct {
    int32_t from;
    bool due;
  } cases[] = {
      {1000, false},  // at the initial value nothing is due
      {980, false},   {1010, true}, {20, true},  // 20 -> 0 crosses zero
      {5, true},      {-990, true}, {-1000, false},
  };
  for (const auto& c : cases) {
    // Each case sets its own time and clears the flag, because the flag stays set until something
    // takes it.
    t.time = c.from;
    t.options &= uint8_t(~Timer::SOUND_DUE);
    run(t, 1);
    EXPECT_EQ((t.options & Timer::SOUND_DUE) != 0, c.due) << c.from;
  }
}

TEST_F(TimerTest, ProportionalValue) {
  // The value is the remaining share of the initial time: 150000 of 300000 gives 2000. Overtime
  // goes negative, and both ends are limited to 4000.
  Timer down = make(Timer::TYPE_STANDARD, 300000, 0, false);
  const struct {
    int32_t time;
    int16_t expected;
  } downCases[] = {{310000, 4000}, {300000, 4000}, {150000, 2000}, {0, 0}, {-150000, -2000}, {-300000, -4000}, {-400000, -4000}};
  for (const auto& c : downCases) {
    down.time = c.time;
    EXPECT_EQ(down.getPropControlTime(), c.expected) << c.time;
  }
  // With equal initial and target times there is no span to divide by, so a fixed scale of 4 per
  // full 100 ms is used: 99 ms gives 0 and 100 ms gives 4.
  Timer flat = make(Timer::TYPE_STANDARD, 0, 0, false);
  const struct {
    int32_t time;
    int16_t expected;
  } flatCases[] = {{0, 0}, {99, 0}, {100, 4}, {50000, 2000}, {100000, 4000}, {200000, 4000}, {-100, -4}, {-300000, -4000}};
  for (const auto& c : flatCases) {
    flat.time = c.time;
    EXPECT_EQ(flat.getPropControlTime(), c.expected) << c.time;
  }
  // Long spans are halved until they fit: the result follows that arithmetic.
  Timer longUp = make(Timer::TYPE_STANDARD, 0, 100000000, false);
  longUp.time = 50000000;
  // Half of the span would be exactly 2000; the bits lost in halving leave 1999.
  EXPECT_EQ(longUp.getPropControlTime(), 1999);
  Timer longDown = make(Timer::TYPE_STANDARD, 100000001, 0, false);
  longDown.time = 50000000;
  EXPECT_EQ(longDown.getPropControlTime(), 1999);
  longDown.time = -Timer::kMaxTime;
  EXPECT_EQ(longDown.getPropControlTime(), -4000);
}

TEST_F(TimerTest, Readout) {
  Timer t = make(Timer::TYPE_STANDARD, 0, 0, false);
  RTC_t rtc{};
  // 3600000 + 2 x 60000 + 3 x 1000 + 4 ms. The readout drops the sign, so a negative time gives
  // the same fields.
  t.time = 3723004;
  EXPECT_FALSE(t.getTime(&rtc, 0));
  EXPECT_EQ(rtc.hour, 1);
  EXPECT_EQ(rtc.minute, 2);
  EXPECT_EQ(rtc.second, 3);
  EXPECT_EQ(rtc.millisecond, 4);
  t.time = -3723004;
  t.getTime(&rtc, 0);
  EXPECT_EQ(rtc.hour, 1);
  EXPECT_EQ(rtc.millisecond, 4);
  // The cap is 99 hours to the millisecond, so the minutes are 0.
  t.time = -Timer::kMaxTime;
  t.getTime(&rtc, 0);
  EXPECT_EQ(rtc.hour, 99);
  EXPECT_EQ(rtc.minute, 0);
}

TEST_F(TimerTest, ResetSwitchHoldsTheInitialValue) {
  Timer t;
  t.setValues("R", 10000, 0, Timer::TYPE_STANDARD, 0, startSwitch, 0, 0, 0, resetSwitch);
  setSwitch(8, -4000);
  run(t, 1);
  setSwitch(8, 4000);
  run(t, 10);
  EXPECT_EQ(t.time, 9800);
  setSwitch(9, 4000);
  EXPECT_TRUE(t.isReset());
  // Each tick first takes 20 ms off and checkReset() puts them back, so the time stays at 10000
  // while the switch is held, although the timer is still running.
  for (int i = 0; i < 5; ++i) {
    run(t, 1);
    t.checkReset();
    EXPECT_EQ(t.time, 10000);
  }
  // With the start switch off the reset also stops the timer.
  setSwitch(8, -4000);
  t.checkReset();
  EXPECT_EQ(t.options & Timer::RUNNING, 0);
  setSwitch(9, -4000);
  EXPECT_FALSE(t.isReset());
  // An unassigned reset switch must not count as held.
  Timer unassigned = make(Timer::TYPE_STANDARD, 5, 0, false);
  EXPECT_FALSE(unassigned.isReset());
}

TEST_F(TimerTest, ModelTimerTickNeedsTheBracket) {
  Timer t;
  ASSERT_EQ(model->addTimer(t), 0);
  model->stateWord = 4;
  timerButtonState = 1;
  // Outside the bracket the call returns without touching either the timer or the model time.
  model->updateTimers(20);
  EXPECT_EQ(model->timers.data[0].time, 0);
  EXPECT_EQ(model->modelTimeMs, 0u);
  modelTicks(2);
  EXPECT_EQ(model->timers.data[0].time, 40);
  EXPECT_EQ(model->modelTimeMs, 40u);
}

TEST_F(TimerTest, ModelTimeStopsAtItsCap) {
  model->stateWord = 4;
  timerButtonState = 1;
  // The cap is one millisecond short of 10000 hours and needs more than 32 bits. A tick of 20 ms
  // from 10 below it must be cut to the cap.
  model->modelTimeMs = 35999999999ull - 10;
  modelTicks(1);
  EXPECT_EQ(model->modelTimeMs, 35999999999ull);
  modelTicks(3);
  EXPECT_EQ(model->modelTimeMs, 35999999999ull);
  // Only a running model with the timer key on counts model time.
  model->modelTimeMs = 0;
  model->stateWord = 3;
  modelTicks(3);
  EXPECT_EQ(model->modelTimeMs, 0u);
}

TEST_F(TimerTest, TimerCountsOnlyInItsFlightMode) {
  FlightMode fm;
  for (int i = 0; i < 3; ++i) ASSERT_EQ(model->addFlightMode(fm), 0);
  const int8_t id = int8_t(model->flightModes[3].id);
  // A mode's id goes into the 8-bit allModes field; the check makes sure the narrowing left a
  // positive number.
  ASSERT_GT(id, 0);
  Timer t;
  // A positive allModes ties the timer to the mode with that id, whatever the mode's position.
  // While mode 0 is current nothing counts; five ticks in mode 3 give 100.
  t.setValues("FM", 0, 1000000, Timer::TYPE_STANDARD, 0, SwitchItem(), 0, 0, id, resetSwitch);
  ASSERT_EQ(model->addTimer(t), 0);
  Timer& m = model->timers.data[0];
  model->stateWord = 4;
  timerButtonState = 1;
  modelTicks(5);
  EXPECT_EQ(m.time, 0);
  model->currentFlightMode = 3;
  modelTicks(5);
  EXPECT_EQ(m.time, 100);
  // The reset switch acts in every mode.
  model->currentFlightMode = 1;
  setSwitch(9, 4000);
  modelTicks(1);
  EXPECT_EQ(m.time, 0);
}

// With allModes at -1 the timer counts in those modes whose displayed items include it. Adding it
// put it on every mode, and removing the item from mode 1 stops it there while mode 0 still
// counts.
TEST_F(TimerTest, TimerOnTheModesThatShowIt) {
  FlightMode fm;
  ASSERT_EQ(model->addFlightMode(fm), 0);
  Timer t;
  t.allModes = -1;
  ASSERT_EQ(model->addTimer(t), 0);  // shown in every mode
  Timer& m = model->timers.data[0];
  removeAt(model->flightModes[1].displayedItems, 0);
  model->stateWord = 4;
  timerButtonState = 1;
  modelTicks(2);
  EXPECT_EQ(m.time, 40);
  model->currentFlightMode = 1;
  modelTicks(2);
  EXPECT_EQ(m.time, 40);
  m.allModes = -2;  // another negative value never counts
  model->currentFlightMode = 0;
  modelTicks(2);
  EXPECT_EQ(m.time, 40);
}

TEST_F(TimerTest, ModelNotRunningSkipsCounting) {
  Timer t;
  ASSERT_EQ(model->addTimer(t), 0);
  timerButtonState = 1;
  // In state 2 the timer does not count, although the key is on and state 4 would let it.
  model->stateWord = 2;
  modelTicks(3);
  EXPECT_EQ(model->timers.data[0].time, 0);
}

// A timer running from 60 s down to 0 is set against three sound keys: positive keys are elapsed
// seconds and negative ones remaining seconds. The beep list is the config's own, so what is
// appended here is what the model finds.
class TimerSoundTest : public TimerTest {
protected:
  void SetUp() override {
    TimerTest::SetUp();
    config.soundProfile = 1;  // beeps
    list = config.getAudioTimerList(REPORT_BEEP1);
    ASSERT_NE(list, nullptr);
    for (int16_t time : {int16_t(5), int16_t(-10), int16_t(32766)}) {
      AudioItem item;
      item.time = time;
      list->append(item);
    }
    Timer t;
    t.setValues("Down", 60000, 0, Timer::TYPE_STANDARD, REPORT_BEEP1, SwitchItem(), 0, 3, 0, SwitchItem());
    ASSERT_EQ(model->addTimer(t), 0);
    model->stateWord = 4;
    timerButtonState = 1;
  }

  // The item due after a tick of the model's timers, as the form tick asks for it.
  AudioItem* soundAfterTick(VibrationReportType* vib) {
    modelTicks(1);
    // modelTicks() has closed its bracket, so the sound query needs one of its own.
    model->startEditing();
    AudioItem* item = model->getActualTimerSound(vib);
    model->finishEditing(false);
    return item;
  }

  AudioItem* soundAt(int32_t time) {
    Timer& t = model->timers.data[0];
    // Time and due flag are set by hand, so a single moment can be tested without counting down to
    // it.
    t.time = time;
    t.options |= Timer::SOUND_DUE;
    model->startEditing();
    AudioItem* item = model->getActualTimerSound(nullptr);
    model->finishEditing(false);
    return item;
  }

  Vector<AudioItem>* list = nullptr;
};

TEST_F(TimerSoundTest, ElapsedAndRemainingKeys) {
  std::vector<std::pair<int32_t, int16_t>> played;
  // 3000 ticks of 20 ms are the full 60 s.
  for (int i = 0; i < 3000; ++i) {
    VibrationReportType vib = 0;
    if (AudioItem* item = soundAfterTick(&vib)) {
      played.push_back({model->timers.data[0].time, item->time});
      EXPECT_EQ(vib, 3);
    }
  }
  // The due flag comes with the change of second, one tick after the round value: 55000 to 54980
  // has 5.02 s elapsed, which gives key 5, and 9980 remaining rounds to 10, which gives key -10.
  const std::vector<std::pair<int32_t, int16_t>> expected = {{54980, 5}, {9980, -10}};
  EXPECT_EQ(played, expected);
}

// The remaining time goes to the nearest second with halves down: 10400 and 10500 both give 10,
// while 10600 gives 11, which has no key.
TEST_F(TimerSoundTest, RemainingKeyRoundsToTheNearestSecond) {
  AudioItem* item = soundAt(10400);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->time, -10);
  EXPECT_EQ(soundAt(10600), nullptr);  // -11
  ASSERT_NE(soundAt(10500), nullptr);  // 500 ms rounds down
}

TEST_F(TimerSoundTest, PastTheTargetOnlyElapsedKeysMatch) {
  // 5 s past the target: the remaining key would be +5, which is never searched.
  EXPECT_EQ(soundAt(-5000), nullptr);
  // The elapsed key still matches.
  ASSERT_NE(soundAt(55000), nullptr);
  // soundAt() sets the due flag each time, so asking twice for the same moment finds the item
  // twice.
  EXPECT_EQ(soundAt(55000)->time, 5);
}

TEST_F(TimerSoundTest, LongElapsedTimesAreNotMatched) {
  Timer& t = model->timers.data[0];
  t.initTime = 0;
  // The far target makes the timer count up and keeps the remaining seconds, over two million,
  // outside the range of a 16-bit key, so only the elapsed key can match.
  t.destTime = 0x7FFFFFFF;
  // 32766999 ms are still 32766 whole seconds, the last key in the list.
  EXPECT_NE(soundAt(32766999), nullptr);
  EXPECT_EQ(soundAt(32767000), nullptr);
}

TEST_F(TimerSoundTest, OnlyDueTimersInsideTheBracket) {
  Timer& t = model->timers.data[0];
  t.time = 55000;
  EXPECT_EQ(model->getActualTimerSound(nullptr), nullptr);  // outside the bracket
  model->startEditing();
  EXPECT_EQ(model->getActualTimerSound(nullptr), nullptr);  // not due
  // Asking takes the flag, so one change of second gives at most one sound. The repeated call
  // inside the same bracket finds nothing.
  t.options |= Timer::SOUND_DUE;
  EXPECT_NE(model->getActualTimerSound(nullptr), nullptr);
  EXPECT_EQ(t.options & Timer::SOUND_DUE, 0);  // the flag was taken
  EXPECT_EQ(model->getActualTimerSound(nullptr), nullptr);
  model->finishEditing(false);
  // A report type without a list under this profile yields nothing.
  t.typeByte = uint8_t(REPORT_VOICE << 4);
  EXPECT_EQ(soundAt(55000), nullptr);
}

}  // namespace
