// System alarms, vibration patterns, volumes that follow controls, inactivity, clock and the
// battery statistics, driven tick by tick.
#include <string>
#include <vector>

#include "runtime/audiovolumes.h"
#include "runtime/fwmath.h"
#include "test_forms_fixture.h"

namespace {

// Drives the system alarms, vibration, control-driven volumes, inactivity timer, battery
// statistics and clock by setting global and config state, moving simulated time on and reading
// the results back. Alarm tests pass through tick(), which steps the test host and then hands 20
// ms to the alarm check; the vibration, volume and statistics tests call their config methods
// directly. Alarms share one status text, one hold time and one last slot in config, so a test
// that expects a second alarm must let the hold run out or clear it.
class AlarmsTest : public FormsTest {
protected:
  // The status text (empty when none).
  static std::string status() { return Form::statusMessage.data; }
  // One alarm tick of 20 ms.
  static void tick(int n = 1) {
    for (int i = 0; i < n; ++i) {
      testhost::tick();
      // This 20 ms is the unit behind the tick counts in the tests: 70 ticks are 1400 ms, 251
      // ticks are 5020 ms.
      config.checkSystemAlarms(20);
    }
  }
  // The model running with signal on receiver 1 and the antennas at the given raw level.
  void lowSignalSetup() {
    Model* m = config.getModel();
    m->stateWord = 4;
    m->receiverStatus &= uint8_t(~Model::RS_RX1_CONFIRM);
    packetTimeout1 = 0;
    txAntenna1 = txAntenna2 = 1;
    config.warningSignal = 5;
    lastTxRxintens = 1;  // start-up already reported
    // Both conditions are needed: without a signal, or with a level at or above the threshold of
    // 5, the low signal time has no reason to grow. A failing ASSERT leaves only this helper; the
    // calling test goes on with the failure recorded.
    ASSERT_TRUE(config.hasSignal());
    ASSERT_LT(config.getRecvIntenzityNormalized(), config.warningSignal);
  }
};

TEST_F(AlarmsTest, LowSignalFiresAfter1400MsNotAt1380) {
  lowSignalSetup();
  tick(69);
  EXPECT_EQ(lowSignalTmr, 1380);
  EXPECT_EQ(config.lastAlarmSlot, 0);
  EXPECT_EQ(status(), "");
  tick();
  EXPECT_EQ(config.lastAlarmSlot, 3);
  EXPECT_EQ(status(), locale.get(MSG_LOW_SIGNAL).data + std::string(": A1/A2"));
  tick(10);
  EXPECT_EQ(lowSignalTmr, 1500) << "the time stops growing at 1500";
}

TEST_F(AlarmsTest, TwoStandingAlarmsAlternateAfterTheHold) {
  lowSignalSetup();
  // Starting at the cap makes low signal stand from the first tick, together with the transmitter
  // voltage of 320 under its threshold of 340.
  lowSignalTmr = 1500;
  txVoltage = 320;
  config.warningVoltage = 340;
  std::vector<uint8_t> fired;
  uint8_t last = config.lastAlarmSlot;
  int firstTick = -1, secondTick = -1, thirdTick = -1;
  for (int t = 1; t <= 120; ++t) {
    tick();
    // A hold of exactly 1000 is seen only right after an alarm fired, since later ticks count it
    // down. It therefore marks each new alarm once. 50 ticks use up the hold and the 51st fires
    // the other slot, so 120 ticks have room for three alarms.
    if (config.alarmHold == 1000) {
      fired.push_back(config.lastAlarmSlot);
      if (firstTick < 0) firstTick = t;
      else if (secondTick < 0) secondTick = t;
      else if (thirdTick < 0) thirdTick = t;
    }
    last = config.lastAlarmSlot;
  }
  (void)last;
  ASSERT_GE(fired.size(), 3u);
  EXPECT_EQ(fired[0], 2);
  EXPECT_EQ(fired[1], 3);
  EXPECT_EQ(fired[2], 2);
  EXPECT_EQ(secondTick - firstTick, 51) << "1000 ms of hold, then the next tick tries again";
  EXPECT_EQ(thirdTick - secondTick, 51);
}

TEST_F(AlarmsTest, ReceiverBoundAtTheFirstCallWhileRunning) {
  Model* m = config.getModel();
  m->stateWord = 4;
  config.rxAlarmCounter = 200;
  rxVoltStatus = 3;
  config.bindLowSignal = 1;
  tick();
  EXPECT_EQ(config.lastAlarmSlot, 1);
  EXPECT_EQ(status(), locale.get(MSG_RECEIVER_BOUND).data);
  EXPECT_EQ(config.rxAlarmCounter, 199);
  EXPECT_EQ(rxVoltStatus, 0);
  EXPECT_EQ(config.bindLowSignal, 0);

  // Later only when the identities change.
  config.alarmHold = 0;
  Form::resetStatus();
  tick();
  EXPECT_EQ(status(), "");
  m->receiverStatus |= Model::RS_IDS_CHANGED;
  config.lastAlarmSlot = 0;
  tick();
  EXPECT_EQ(status(), locale.get(MSG_RECEIVER_BOUND).data);
  EXPECT_EQ(m->receiverStatus & Model::RS_IDS_CHANGED, 0);
}

TEST_F(AlarmsTest, LowVoltageIsNotReportedWhileChargingAbove325) {
  // 330 lies below the warning level of 340 but above 325. The voltage stays the same in both
  // halves, so only the power status decides whether the alarm is given.
  txVoltage = 330;
  config.warningVoltage = 340;
  txPowerStatus = 0x08;
  tick();
  EXPECT_EQ(status(), "");
  txPowerStatus = 0;
  tick();
  EXPECT_EQ(status(), locale.get(MSG_LOW_TX_VOLTAGE).data);
}

TEST_F(AlarmsTest, FlatBatteryWarnsThenSavesAndTurnsOff) {
  txVoltage = 310;
  // A threshold of 0 keeps the ordinary low voltage alarm out, leaving the status text to the
  // shutdown warning.
  config.warningVoltage = 0;
  config.modified = true;
  int warnedAt = -1;
  int t = 0;
  // The limit of 400 ticks, 8 seconds, turns a missing shutdown into a failed count below instead
  // of an endless loop.
  while (!config.isTurningOff() && t < 400) {
    tick();
    ++t;
    if (warnedAt < 0 && status() == locale.get(MSG_SHUTTING_DOWN).data) warnedAt = t;
  }
  EXPECT_EQ(warnedAt, 52) << "shown once more than 1000 ms have passed";
  EXPECT_EQ(t, 251) << "off in the tick after 5000 ms";
  EXPECT_TRUE(testhost::exists("Config.jsn")) << "saved first, the lock being free";
}

TEST_F(AlarmsTest, NoBatteryMeasurementIsNotAFlatBattery) {
  txVoltage = 0;
  // 300 ticks are 6 seconds, longer than the 5000 ms after which a flat battery turns the device
  // off.
  tick(300);
  EXPECT_FALSE(config.isTurningOff());
  EXPECT_EQ(lowTxVoltageCounter, 0);
}

TEST_F(AlarmsTest, ServiceModeIsAnnouncedEvery20Seconds) {
  config.testMode = true;
  // 1000 ticks are exactly 20000 ms and still silent; the announcement needs one tick more and
  // then restarts its counter.
  tick(1000);
  EXPECT_EQ(status(), "");
  tick();
  EXPECT_EQ(status(), "SERVICE MODE");
  EXPECT_EQ(serviceModeWarningCounter, 0);
}

TEST_F(AlarmsTest, VibrationPatterns) {
  config.vibration1 = 1;
  config.vibration2 = 2;
  struct Case {
    uint8_t type;
    int motor;
    std::vector<int> levels;  // level every 100 ms from the start
  } cases[] = {
      {3, 1, {2, 2, 0, 0, 2, 2, 0, 0, 0, 0}},
      {2, 1, {2, 2, 0, 0, 0, 0}},
      {4, 1, {2, 2, 0, 0, 2, 2, 0, 0, 2, 2, 0, 0, 0}},
      {1, 1, {2, 2, 2, 2, 2, 0, 0}},
      {7, 2, {3, 3, 0, 0, 3, 3, 0, 0, 0}},
      {5, 2, {3, 3, 3, 3, 3, 0}},
  };
  for (const Case& c : cases) {
    // Type 0 first ends whatever the previous case left, so each pattern is sampled from its own
    // start.
    config.startVibration(0);
    config.startVibration(c.type);
    std::vector<int> seen;
    for (size_t i = 0; i < c.levels.size(); ++i) {
      // Motor 1 has its level in bits 0 and 1, motor 2 in bits 2 and 3. The sample is taken before
      // the five 20 ms steps, so the first one is the level set by the start itself. Here setting
      // 1 shows as level 2 and setting 2 as level 3.
      seen.push_back(c.motor == 1 ? (VibrationPWM & 3) : ((VibrationPWM >> 2) & 3));
      for (int k = 0; k < 5; ++k) config.checkVibrations(20);
    }
    EXPECT_EQ(seen, c.levels) << "type " << int(c.type);
    EXPECT_EQ(c.motor == 1 ? vibrationState1 : vibrationState2, 0) << "idle again";
  }
  // An unknown type still stops the pattern that is running: type 3 has switched motor 1 on, and 9
  // leaves level, timer and state at 0.
  config.startVibration(3);
  config.startVibration(9);
  EXPECT_EQ(VibrationPWM, 0);
  EXPECT_EQ(vibrationTimer1, 0);
  EXPECT_EQ(vibrationState1, 0);
}

// A volume control on proportional input 4 at the given position (0..4000).
void volumeControl(VolumeControl which, int16_t position) {
  SwitchItem item(true, false);
  item.setProportionalFunc(4, 5);
  item.flags &= uint8_t(~SwitchItem::FULL_RANGE);  // 0..4000 over the travel
  config.setVolumeControl(which, item);
  // The raw control value runs from -4000 to 4000, so position 250 becomes -3500 and 2000 becomes
  // 0.
  config.controls.item(4).value = int16_t(position * 2 - 4000);
}

TEST_F(AlarmsTest, MasterVolumeFollowsItsControlWithHysteresisDownwards) {
  config.masterVolume = 0;
  // The order of the steps matters, because each starts from the volume the last one left. Upwards
  // a level takes 250 positions, so 1000 gives 4. Downwards a level is held for 200 more: 800
  // still gives 4, and 799 drops to 3.
  struct Step {
    int16_t position;
    uint8_t volume;
  } steps[] = {{0, 0}, {249, 0}, {250, 1}, {499, 1}, {500, 2}, {1000, 4},
               {800, 4}, {799, 3}, {760, 3}, {4000, 16}};
  for (const Step& s : steps) {
    volumeControl(VOLUME_MASTER, s.position);
    // Cleared for each step, so the flag tells whether this update alone changed the volume.
    config.modified = false;
    const uint8_t before = config.masterVolume;
    config.updateVolumes();
    EXPECT_EQ(config.masterVolume, s.volume) << "position " << s.position;
    EXPECT_EQ(config.modified, before != s.volume);
  }
  volumeControl(VOLUME_MASTER, 0);
  config.updateVolumes();
  EXPECT_EQ(config.masterVolume, 0);
  EXPECT_FALSE(config.soundEnabled);
}

TEST_F(AlarmsTest, BeepVolumeFollowsWithoutMarkingModified) {
  volumeControl(VOLUME_BEEP, 2000);
  config.modified = false;
  config.updateVolumes();
  // Position 2000 of 4000 is half the travel, hence 50.
  EXPECT_EQ(config.beepVolume, 50);
  EXPECT_EQ(AUDIO_beepVolume, 50);
  EXPECT_FALSE(config.modified);
}

TEST_F(AlarmsTest, PlaybackStopsWhileItsControlIsOn) {
  SwitchItem stop(false, false);
  stop.setSwitchFunc(4, 5, 0);
  stop.flags |= SwitchItem::THRESHOLD_MODE;
  config.setPlaybackStopSw(stop);
  config.controls.item(4).value = 3000;
  config.updateVolumes();
  EXPECT_TRUE(config.playbackStopped);
  config.controls.item(4).value = -3000;
  config.updateVolumes();
  EXPECT_FALSE(config.playbackStopped);
}

TEST_F(AlarmsTest, InactivityRepeatsEvery20SecondsUntilAStickMoves) {
  config.inactivityMinutes = 1;
  startCaught = 1;
  EXPECT_FALSE(config.checkInactivity()) << "arms the deadline";
  testhost::advance(59000);
  EXPECT_FALSE(config.checkInactivity());
  testhost::advance(1000);
  EXPECT_TRUE(config.checkInactivity());
  testhost::advance(19000);
  EXPECT_FALSE(config.checkInactivity());
  testhost::advance(1000);
  EXPECT_TRUE(config.checkInactivity());
  config.controls.item(2).value = 441;  // 11 steps of 40
  EXPECT_FALSE(config.checkInactivity());
  // 59 seconds of silence show that the movement started the whole minute again; the 20 second
  // repeat would have fired by now.
  testhost::advance(59000);
  EXPECT_FALSE(config.checkInactivity());
}

TEST_F(AlarmsTest, InactivityNeverFiresWhenSwitchedOff) {
  config.inactivityMinutes = 0;
  for (int i = 0; i < 10; ++i) {
    EXPECT_FALSE(config.checkInactivity());
    testhost::advance(3600000);
  }
}

TEST_F(AlarmsTest, StatsPercentages) {
  Stats s;
  txPowerStatus = -1;  // no measurement: the voltage is taken as it is
  struct Case {
    int16_t voltage;
    uint8_t percent;
  } cases[] = {{367, 49}, {410, 100}, {450, 100}, {325, 0}, {300, 0}, {326, 1}};
  // The percentage is linear from 325 to 410, cut off at both ends and rounded down: 367 is 42 of
  // 85 steps, 49.4, so 49.
  for (const Case& c : cases) {
    txVoltage = c.voltage;
    EXPECT_TRUE(config.getStats(&s, false));
    EXPECT_EQ(s.percent, c.percent) << c.voltage;
    EXPECT_EQ(s.voltage, uint16_t(c.voltage));
    EXPECT_EQ(s.fixed300, 300);
  }
  EXPECT_FALSE(config.getStats(&s, true));
  txPowerStatus = 0x08;
  // With this power status the call itself overwrites txVoltage, and the percentage follows the
  // new value: 55 of 85 steps give 64.
  config.getStats(&s, false);
  EXPECT_EQ(txVoltage, 380) << "the emulator's fixed 3.80 V";
  EXPECT_EQ(s.percent, 64);
}

TEST_F(AlarmsTest, ClockAndTimestamp) {
  // 946684800 is the start of the year 2000 in Unix seconds. Timestamps count whole seconds from
  // there, so 61500 ms later reads 61.
  testhost::setClock(uint64_t(946684800) * 1000 + 61500);
  EXPECT_EQ(Config::getTimestamp(), 61u);
  RTC_t t;
  config.getDateTime(&t);
  EXPECT_EQ(t.year, 2000);
  EXPECT_EQ(t.month, 1);
  EXPECT_EQ(t.day, 1);
  EXPECT_EQ(t.weekday, 6);  // a Saturday
  EXPECT_EQ(t.hour, 0);
  EXPECT_EQ(t.minute, 1);
  EXPECT_EQ(t.second, 1);
  config.inactivityMinutes = 2;
  config.modified = false;
  config.setDateTime(&t);
  EXPECT_TRUE(config.modified);
  // The inactivity deadline is an absolute timestamp, so setting the clock renews it: 61 plus two
  // minutes is 181.
  EXPECT_EQ(inactivityTimeout, 61u + 120u);
  // The date follows the host clock: 2026-03-14 12:34:56 is a Saturday.
  testhost::setClock(uint64_t(1773491696) * 1000);
  config.getDateTime(&t);
  EXPECT_EQ(t.year, 2026);
  EXPECT_EQ(t.month, 3);
  EXPECT_EQ(t.day, 14);
  EXPECT_EQ(t.weekday, 6);
  EXPECT_EQ(t.hour, 12);
  EXPECT_EQ(t.minute, 34);
  EXPECT_EQ(t.second, 56);
}

TEST_F(AlarmsTest, TimerStoppingArmsTheReceiverAlarmCounter) {
  config.getModel();  // a new model stops the timers
  timerButtonState = 1;
  // This tick lets the check see the timer running; the stop is the change from 1 to 0 between two
  // ticks.
  tick();
  config.rxAlarmCounter = 0;
  timerButtonState = 0;
  tick();
  // 199 is also what a counter of 200 shows after one tick.
  EXPECT_EQ(config.rxAlarmCounter, 199);
}

}  // namespace
