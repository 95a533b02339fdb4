// The vario's tone value from alarm letters, a sensor or an application, and its settings set
// chosen by the switch.
#include "../telemetry/telemetrytest.h"
#include "audio/audio.h"
#include "audiotest.h"

namespace {

constexpr uint32_t kClimbDevice = 0x0000A821;  // a device of the range table's row 2

}  // namespace

// Each test sets a mode, feeds a source and calls getAlarmValue() step by step. The tone value
// kept in the Vario carries over from call to call, so the order and the number of steps decide
// the expected results.
class VarioTone : public TelemetryTest {
protected:
  // State 4 is a running model; in other states the vario is silent. The sensor is learned first,
  // and then set 0 is tied to it by the same id and parameter.
  void SetUp() override {
    TelemetryTest::SetUp();
    m->stateWord = 4;
    learn(kClimbDevice, 1, "Climb", "m/s");
    v = m->getVario();
    VarioSettings& s = v->getSettings(0);
    s.enabled = 1;
    s.sensorId = kClimbDevice;
    s.sensorParam = 1;
    s.decimals = 1;
  }
  // Sends the reading as a received data frame, so it reaches the vario through the telemetry
  // decoding and not by writing the sensor record.
  void climb(int value, uint8_t decimals) {
    receive(frames::dataFrame(kClimbDevice, {frames::item16(1, value, decimals)}));
  }
  // One update with a fixed elapsed time of 20, which keeps the smoothing steps repeatable. The
  // unavailable flag always goes to a local first, so callers may leave it out.
  int16_t step(bool preview = false, bool* unavailable = nullptr, uint8_t* climbing = nullptr) {
    bool u = false;
    const int16_t r = v->getAlarmValue(climbing, preview, &u, 20);
    if (unavailable) *unavailable = u;
    return r;
  }

  Vario* v = nullptr;
};

TEST_F(VarioTone, SensorValuesAreSmoothedTowardTheirTarget) {
  v->mode = Vario::MODE_SENSOR;
  // The target is 50, half of the way to the maximum. An update covers a quarter of the gap with
  // the fraction cut off: 50 / 4 gives 12, then (50 - 12) / 4 adds 9 and gives 21.
  climb(5, 1);  // 0.5 m/s against -1.0 / 0 / 1.0
  bool unavailable = true;
  EXPECT_EQ(step(false, &unavailable), 12);
  EXPECT_FALSE(unavailable);
  EXPECT_EQ(step(), 21);
  EXPECT_EQ(step(true), 21) << "a preview does not advance";
  EXPECT_EQ(v->toneValue, 21);
}

TEST_F(VarioTone, TwoDecimalsInMetresPerSecondGoStraightThrough) {
  v->mode = Vario::MODE_SENSOR;
  // A climb rate with two decimals is taken as the tone value itself, with neither scaling to the
  // range nor smoothing: 50 appears on the first call. The climbing flag follows the sign.
  climb(50, 2);
  uint8_t climbing = 0;
  EXPECT_EQ(step(false, nullptr, &climbing), 50);
  EXPECT_EQ(climbing, 1);
  climb(-50, 2);
  EXPECT_EQ(step(false, nullptr, &climbing), -50);
  EXPECT_EQ(climbing, 0);
}

TEST_F(VarioTone, TargetsOfTheRangeAndDeadZones) {
  struct Case {
    int32_t min, center, max, dzNeg, dzPos, value, target;
  };
  // The dead zone is subtracted from the distance to the centre, but the range is not shortened:
  // -4 with a zone of -3 is 1 of 10, so -10. Outside the zone the result is at least 1 in size, as
  // for 1 of 1000. A side without width gives 0, and values past the limits, up to INT32_MAX, are
  // held at 100 without overflow.
  for (const Case& c : {Case{-10, 0, 10, 0, 0, 5, 50},       Case{-10, 0, 10, 0, 2, 1, 0},
                        Case{-100, 0, 100, 0, 2, 3, 1},     Case{-1000, 0, 1000, 0, 0, 1, 1},
                        Case{-10, 0, 10, 0, 0, -500, -100}, Case{-10, 0, 10, 0, 0, 500, 100},
                        Case{-10, 0, 10, -3, 0, -2, 0},     Case{-10, 0, 10, -3, 0, -4, -10},
                        Case{-1000, 0, 1000, 0, 0, -1, -1}, Case{0, 0, 10, 0, 0, -5, 0},
                        Case{-10, 0, 0, 0, 0, 5, 0},        Case{-10, 5, 20, 0, 0, 5, 0},
                        Case{-10, 0, 10, 0, 0, INT32_MAX, 100}}) {
    VarioSettings s;
    s.minimum = c.min;
    s.center = c.center;
    s.maximum = c.max;
    s.deadZoneNeg = c.dzNeg;
    s.deadZonePos = c.dzPos;
    EXPECT_EQ(Vario::sensorTarget(s, c.value), c.target) << c.value << " in " << c.min << "/" << c.center << "/" << c.max;
  }
}

TEST_F(VarioTone, SensorDecimalsAreRescaledToTheSet) {
  v->mode = Vario::MODE_SENSOR;
  VarioSettings& s = v->getSettings(0);
  s.decimals = 2;
  s.minimum = -100;
  s.maximum = 100;  // -1.00 .. 1.00
  climb(5, 1);      // 0.5 -> 50
  step();
  EXPECT_EQ(v->toneValue, 12);
  // The tone is cleared so that the second half starts from 0. There 1.9 loses its fraction when
  // rescaled to 0 decimals, reaches the maximum of 1, and a quarter of 100 is 25.
  v->toneValue = 0;
  s.decimals = 0;
  s.minimum = -1;
  s.maximum = 1;
  climb(19, 1);  // 1.9 -> 1 -> full climb
  EXPECT_EQ(step(), 25);
}

TEST_F(VarioTone, AlarmLettersAndTheirTimeout) {
  v->mode = Vario::MODE_ALARMS;
  // The letter and its timeout are globals. The results fit a target of 75 approached by an eighth
  // of the gap: 75 / 8 gives 9, then 66 / 8 adds 8, then 58 / 8 adds 7. Letters are thus smoothed
  // more slowly than sensor values.
  varioAlarm = 'S';
  varioAlarmTimeout = 0;
  EXPECT_EQ(step(), 9);
  EXPECT_EQ(step(), 17);
  EXPECT_EQ(step(), 24);
  EXPECT_EQ(step(true), 24);
  // 200 units of 2 ms without a new letter: the letter is forgotten.
  while (varioAlarm != 0) step();
  EXPECT_GT(varioAlarmTimeout, 199);
  // With the letter gone the target is 0, so the next step must fall below the value kept here.
  const int16_t before = v->toneValue;
  EXPECT_LT(step(), before);
  struct Case {
    uint8_t letter;
    int16_t target;
  };
  // Letters map to fixed targets from -100 for @ to 100 for H; characters without a meaning give
  // 0, like A and U.
  for (const Case& c : {Case{'@', -100}, Case{'E', 25}, Case{'H', 100}, Case{'I', 50}, Case{'M', -50},
                        Case{'O', -75}, Case{'T', -25}, Case{'A', 0}, Case{'U', 0}, Case{'?', 0}})
    EXPECT_EQ(Vario::letterTarget(c.letter), c.target) << c.letter;
}

TEST_F(VarioTone, ApplicationValuesAndSilence) {
  // In this mode the tone value is supplied from outside and handed on without smoothing, together
  // with the climbing flag stored beside it.
  v->mode = Vario::MODE_APP;
  v->toneValue = 40;
  v->climbing = 1;
  uint8_t climbing = 0;
  bool unavailable = true;
  bool continuous = false;
  EXPECT_EQ(v->getAlarmValue(&climbing, false, &unavailable, 20, &continuous), 40);
  EXPECT_FALSE(unavailable);
  EXPECT_TRUE(continuous);
  EXPECT_EQ(climbing, 1);
  // This value marks that there is no tone: the call returns 0 and reports unavailable, and the
  // number itself never reaches the caller.
  v->toneValue = 16383;
  EXPECT_EQ(v->getAlarmValue(&climbing, false, &unavailable, 20), 0);
  EXPECT_TRUE(unavailable);
}

TEST_F(VarioTone, SilentWhileOffNotRunningDisabledOrWithoutSensor) {
  // A live reading is present throughout, so the silence in the cases below comes from the mode,
  // the state or the enabled flag alone.
  climb(5, 1);
  struct Case {
    const char* name;
    uint32_t mode;
    int32_t state;
    uint8_t enabled;
    bool preview;
    bool unavailable;
  };
  for (const Case& c : {Case{"off", Vario::MODE_OFF, 4, 1, false, true},
                        Case{"start-up check", Vario::MODE_SENSOR, 1, 1, false, true},
                        Case{"disabled", Vario::MODE_SENSOR, 4, 0, false, true}}) {
    v->mode = c.mode;
    m->stateWord = c.state;
    v->getSettings(0).enabled = c.enabled;
    v->toneValue = 0;
    bool unavailable = false;
    EXPECT_EQ(v->getAlarmValue(nullptr, c.preview, &unavailable, 20), 0) << c.name;
    EXPECT_EQ(unavailable, c.unavailable) << c.name;
  }
  // A disabled set is still previewed by the form.
  v->mode = Vario::MODE_SENSOR;
  m->stateWord = 4;
  // enabled is still 0 from the last case. A preview skips that check and leaves the tone at 33.
  v->toneValue = 33;
  bool unavailable = true;
  EXPECT_EQ(v->getAlarmValue(nullptr, true, &unavailable, 0), 33);
  // No sensor: the tone decays toward 0 and stays unavailable.
  v->getSettings(0).enabled = 1;
  v->getSettings(0).sensorId = 0;
  v->getSettings(0).sensorParam = 0;
  // The decay uses the sensor smoothing: a quarter of the way from 33 to 0 leaves 24.75, cut to
  // 24.
  EXPECT_EQ(v->getAlarmValue(nullptr, false, &unavailable, 20), 24);
  EXPECT_TRUE(unavailable);
  bool continuous = false;
  v->getAlarmValue(nullptr, false, &unavailable, 20, &continuous);
  EXPECT_TRUE(continuous) << "both dead zones 0";
  // A single non-zero dead zone is enough to make the tone no longer continuous.
  v->getSettings(0).deadZonePos = 1;
  v->getAlarmValue(nullptr, false, &unavailable, 20, &continuous);
  EXPECT_FALSE(continuous);
}

TEST_F(VarioTone, TheSwitchChoosesTheSet) {
  EXPECT_EQ(v->getCurrentSettingsIndex(), 0) << "no switch";
  // A proportional switch on a control: by the control's two thresholds.
  v->sw.setProportionalFunc(0, 1);
  // The thresholds themselves belong to the middle set: -1001 chooses set 0, -1000 to 1000 set 1,
  // and 1001 set 2.
  config.controls.item(0).setSwitchOnOff(1000, -1000);
  struct Case {
    int32_t raw;
    uint8_t set;
  };
  for (const Case& c : {Case{-4000, 0}, Case{-1001, 0}, Case{-1000, 1}, Case{0, 1}, Case{1000, 1}, Case{1001, 2},
                        Case{4000, 2}}) {
    testhost::setControl(0, c.raw);
    // Raw positions count only after getValues() has read them in; without this call the index
    // would still reflect the previous position.
    config.controls.getValues(false);
    EXPECT_EQ(v->getCurrentSettingsIndex(), c.set) << c.raw;
  }
  // Not proportional: two sets.
  v->sw.setSwitchFunc(0, 1, 4000);  // on in the upper position
  testhost::setControl(0, 4000);
  config.controls.getValues(false);
  EXPECT_EQ(v->getCurrentSettingsIndex(), 1);
  testhost::setControl(0, -4000);
  config.controls.getValues(false);
  EXPECT_EQ(v->getCurrentSettingsIndex(), 0);
  // Another source, proportional: by its sign.
  v->sw.flags |= SwitchItem::PROPORTIONAL;
  setLogic(v->sw, 0);
  v->sw.flags |= SwitchItem::PROPORTIONAL;
  // For a source other than a control there are no thresholds, so the stored value decides:
  // positive chooses set 2, negative set 0.
  m->logicSwitches.data[0].previousValue = 4000;
  EXPECT_EQ(v->getCurrentSettingsIndex(), 2);
  m->logicSwitches.data[0].previousValue = -4000;
  EXPECT_EQ(v->getCurrentSettingsIndex(), 0);
}
