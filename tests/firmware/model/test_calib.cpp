// Physical controls: calibration and scaling, switch and button kinds, required start
// positions, the host inputs, the trainer and motion inputs and the calibration file.
#include <fstream>
#include <sstream>
#include <sys/stat.h>

#include "inputs_fixture.h"

namespace {

// Calibration is kept in a table of controls numbered from 0, while the file names each one by an
// id that is one higher: index 7 is id 8. Tests of the maths use a loose item; tests of the host
// inputs and of the file go through config.controls.
class CalibTest : public InputsTest {
protected:
  // A control of the given type and calibration on its own, outside the table.
  static ControlItem item(ControlType type, int16_t min = -4000, int16_t max = 4000, int16_t center = 0) {
    ControlItem c(type);
    c.id = 1;
    c.setCalibrationData(min, max, center);
    return c;
  }
  // Passing false leaves the required position unchecked. The item comes in by reference because
  // its latch and value carry over to the next reading, so the order of calls in the switch and
  // button tests matters.
  static int16_t read(ControlItem& c, int16_t raw) {
    c.setValue(raw, false);
    return c.value;
  }
};

// One reading of a new control: raw goes in under the given calibration and expected is the value
// that must come out, within -4000 to 4000.
struct ScaleCase {
  ControlType type;
  int16_t min, max, center, raw, expected;
};

// Each side of the centre is scaled by its own span, and the fraction is dropped: 1000 x 4000 /
// 4056 = 986.19 gives 986. The centre type first takes off a dead band of 400 on both sides, so
// from centre 7 to maximum 1995 only 1588 steps are left: raw 1000 gives (993 - 400) x 4000 / 1588
// = 1493.
TEST_F(CalibTest, ProportionalScalingIsExact) {
  const ScaleCase cases[] = {
      {CONTROL_STICK, -4056, 4056, 0, 0, 0},
      {CONTROL_STICK, -4056, 4056, 0, -4056, -4000},
      {CONTROL_STICK, -4056, 4056, 0, 4056, 4000},
      {CONTROL_STICK, -4056, 4056, 0, 2028, 2000},
      {CONTROL_STICK, -4056, 4056, 0, -1000, -986},  // -986.19 truncated toward zero
      {CONTROL_STICK, -4056, 4056, 0, 1000, 986},
      {CONTROL_STICK, -4056, 4056, 0, 4057, 4000},   // saturates outside the range
      {CONTROL_STICK, -4056, 4056, 0, -32768, -4000},
      {CONTROL_PROPORTIONAL, 202, 774, 488, 488, 0},
      {CONTROL_PROPORTIONAL, 202, 774, 488, 202, -4000},
      {CONTROL_PROPORTIONAL, 202, 774, 488, 774, 4000},
      {CONTROL_PROPORTIONAL, 202, 774, 488, 500, 167},   // 12 x 4000 / 286
      {CONTROL_PROPORTIONAL, 202, 774, 488, 300, -2629},  // -188 x 4000 / 286
      {CONTROL_PROPORTIONAL, -100, 0, 0, 0, 0},           // maximum = centre
      {CONTROL_PROPORTIONAL, -100, 0, 0, -50, -2000},
      {CONTROL_PROPORTIONAL, -100, 0, 0, 1, 4000},
      {CONTROL_PROPORTIONAL_CENTER, -1980, 1995, 7, 7, 0},
      {CONTROL_PROPORTIONAL_CENTER, -1980, 1995, 7, 407, 0},
      {CONTROL_PROPORTIONAL_CENTER, -1980, 1995, 7, -393, 0},
      {CONTROL_PROPORTIONAL_CENTER, -1980, 1995, 7, 408, 2},    // 1 x 4000 / 1588
      {CONTROL_PROPORTIONAL_CENTER, -1980, 1995, 7, -394, -2},  // -1 x 4000 / 1587
      {CONTROL_PROPORTIONAL_CENTER, -1980, 1995, 7, 1000, 1493},
      {CONTROL_PROPORTIONAL_CENTER, -1980, 1995, 7, -1000, -1529},
      {CONTROL_PROPORTIONAL_CENTER, -1980, 1995, 7, 1994, 3997},
      {CONTROL_PROPORTIONAL_CENTER, -1980, 1995, 7, 1995, 4000},
      {CONTROL_PROPORTIONAL_CENTER, -1980, 1995, 7, -1980, -4000},
      {CONTROL_PROPORTIONAL_CENTER, -1980, 7, 7, 1000, 4000},  // above the maximum
      {CONTROL_PROPORTIONAL_CENTER, -1980, 7, 7, 7, 0},
      {CONTROL_NONE, -4000, 4000, 0, 3000, 0},
      {CONTROL_ROTARY, -4000, 4000, 0, 3000, 0},
  };
  for (const ScaleCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "type " << c.type << " raw " << c.raw << " cal " << c.min
                                      << "/" << c.max << "/" << c.center);
    // A new item for every row keeps one row's state out of the next.
    ControlItem it = item(c.type, c.min, c.max, c.center);
    EXPECT_EQ(read(it, c.raw), c.expected);
    // The raw reading is kept unscaled and unlimited, also where the value saturates or the type
    // reads as 0.
    EXPECT_EQ(it.rawValue, c.raw);
  }
}

// With the maximum at the centre the upper span is 0, so there is nothing to divide by. The centre
// itself still reads 0 and one step above it jumps to full scale, while the lower side scales over
// its 4500 steps as usual.
TEST_F(CalibTest, MaximumAtCentreReadsZeroFromCentreToMaximum) {
  ControlItem it = item(CONTROL_STICK, -4000, 500, 500);
  EXPECT_EQ(read(it, 500), 0);
  EXPECT_EQ(read(it, 0), -444);  // -500 x 4000 / 4500
  EXPECT_EQ(read(it, 501), 4000);
}

// Both limits are strict: only a reading above 3000 sets the latch and only one below -3000 clears
// it. Everything from -3000 to 3000 repeats the last state, which is why raw 0 gives 4000 at first
// and -4000 later.
TEST_F(CalibTest, TwoPositionSwitchHoldsItsStateBetweenThresholds) {
  ControlItem it = item(CONTROL_SWITCH_2POS);
  // Before the first reading the value is -4000 although the latch is already set, so value and
  // latch disagree until setValue has run.
  EXPECT_EQ(it.value, -4000);
  EXPECT_EQ(read(it, 0), 4000);  // latch starts set
  EXPECT_EQ(read(it, -3000), 4000);
  EXPECT_EQ(read(it, -3001), -4000);
  EXPECT_EQ(read(it, 3000), -4000);
  EXPECT_EQ(read(it, 0), -4000);
  EXPECT_EQ(read(it, 3001), 4000);
  EXPECT_EQ(read(it, -2999), 4000);
}

// The band of a button is narrower than that of a two-position switch and lies wholly on the
// pressed side: below 2500 is released, above 3000 is pressed, and from 2500 to 3000 the last
// state stays.
TEST_F(CalibTest, MomentaryButtonFollowsThePress) {
  ControlItem it = item(CONTROL_BUTTON);
  EXPECT_EQ(read(it, 2500), 4000);  // latch starts set, the band keeps it
  EXPECT_EQ(read(it, 2499), -4000);
  EXPECT_EQ(read(it, 3000), -4000);
  EXPECT_EQ(read(it, 3001), 4000);
  EXPECT_EQ(read(it, 2500), 4000);
  EXPECT_EQ(read(it, -4000), -4000);
}

TEST_F(CalibTest, ToggleButtonFlipsOncePerPress) {
  ControlItem it = item(CONTROL_BUTTON);
  // The second argument turns on the button memory, which makes the value change on a press
  // instead of following it. No position is required, so nothing else affects the readings.
  it.setRequiredPosition(REQUIRED_NONE, true);
  EXPECT_EQ(read(it, 4000), 4000);   // first press flips from -4000
  EXPECT_EQ(read(it, 4000), 4000);   // held
  EXPECT_EQ(read(it, 2500), 4000);   // not yet released
  EXPECT_EQ(read(it, 3001), 4000);   // a rise without a release does nothing
  // Falling below 2500 leaves the value alone and only arms the next flip. Without this step the
  // rise to 3001 on the next line would be ignored, like the one before it.
  EXPECT_EQ(read(it, 2499), 4000);   // released
  EXPECT_EQ(read(it, 3001), -4000);  // second press
  EXPECT_EQ(read(it, -4000), -4000);
  EXPECT_EQ(read(it, 3001), 4000);
}

// This type has no latch: the same limits of 3000 and -3000 apply, but a reading between them
// gives 0 whatever came before.
TEST_F(CalibTest, ThreePositionSwitch) {
  ControlItem it = item(CONTROL_SWITCH_3POS);
  EXPECT_EQ(read(it, 3001), 4000);
  EXPECT_EQ(read(it, 3000), 0);
  EXPECT_EQ(read(it, -3000), 0);
  EXPECT_EQ(read(it, -3001), -4000);
}

// An absent control answers true even with the check on, so it can't hold up a position check.
// Neither readings nor set-up calls change it: raw stays 0, and calibration and switch points keep
// their defaults.
TEST_F(CalibTest, AbsentControlKeepsEverything) {
  ControlItem it = item(CONTROL_ABSENT);
  it.value = 123;
  EXPECT_TRUE(it.setValue(4000, true));
  EXPECT_EQ(it.value, 123);
  EXPECT_EQ(it.rawValue, 0);
  it.setCalibrationData(1, 2, 3);
  it.setSwitchOnOff(1, 2);
  EXPECT_EQ(it.calMin, -4000);
  EXPECT_EQ(it.switchOn, 3000);
}

// The switch points are 3000 and -3000, each with a band of 100 to both sides in which the last
// state stays. After 4000, a reading of 2900 still gives 4000 and 2899 gives 0; after 0, it takes
// -3101 to reach -4000. The steps build on each other, so their order can't be changed.
TEST_F(CalibTest, SwitchReadingHasAHysteresisAroundBothThresholds) {
  ControlItem it = item(CONTROL_STICK);
  struct Step {
    int16_t raw, expected;
  } steps[] = {
      {3100, -4000},  // on + 100 keeps the start state
      {3101, 4000},  {2900, 4000},  {2899, 0},     {-2900, 0},     {-2899, 0},
      {-3100, 0},    {-3101, -4000}, {-2900, -4000}, {-2899, 0},   {3101, 4000},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.raw);
    it.setValue(s.raw, false);
    EXPECT_EQ(it.getValue(false), s.expected);
    EXPECT_EQ(it.switchState, s.expected);
    // Asking for the proportional value bypasses the switch state. It equals raw here because the
    // item is calibrated to -4000 to 4000 about 0.
    EXPECT_EQ(it.getValue(true), s.raw);
  }
}

// A control out of position gets the value of the position it should be in, so a stick at 3500
// that must be centred reads 0. A two-position switch has no middle and is given -4000 for it. The
// limits count as reached at exactly 3000 for up and -3000 for down.
TEST_F(CalibTest, RequiredPositionsForceTheValue) {
  struct Case {
    ControlType type;
    ControlRequired required;
    bool memory;
    int16_t raw;
    bool result;
    int16_t value;
    uint8_t out;
  } cases[] = {
      {CONTROL_SWITCH_2POS, REQUIRED_CENTER, false, 4000, false, -4000, 1},
      {CONTROL_SWITCH_3POS, REQUIRED_CENTER, false, 4000, false, 0, 1},
      {CONTROL_SWITCH_3POS, REQUIRED_CENTER, false, 0, true, 0, 0},
      {CONTROL_STICK, REQUIRED_CENTER, false, 3500, false, 0, 1},
      {CONTROL_STICK, REQUIRED_CENTER, false, 2999, true, 2999, 0},
      {CONTROL_STICK, REQUIRED_DOWN, false, -2999, false, -4000, 1},
      {CONTROL_STICK, REQUIRED_DOWN, false, -3000, true, -3000, 0},
      {CONTROL_STICK, REQUIRED_UP, false, 3000, true, 3000, 0},
      {CONTROL_SWITCH_3POS, REQUIRED_UP, false, -4000, false, 4000, 1},
      {CONTROL_BUTTON, REQUIRED_UP, true, 0, true, 4000, 1},  // a toggle still answers true
      {CONTROL_BUTTON, REQUIRED_UP, false, 0, false, 4000, 1},
      {CONTROL_NONE, REQUIRED_UP, false, 0, true, 0, 0},  // type 0 is always in position
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "type " << c.type << " required " << c.required << " raw " << c.raw);
    ControlItem it = item(c.type);
    it.setRequiredPosition(c.required, c.memory);
    EXPECT_EQ(it.setValue(c.raw, true), c.result);
    EXPECT_EQ(it.value, c.value);
    EXPECT_EQ(it.outOfPosition, c.out);
    // Without the check nothing is forced.
    ControlItem free = item(c.type);
    // The same requirement and reading as above, so a row that was refused there must be accepted
    // here: only the check argument makes the difference.
    free.setRequiredPosition(c.required, c.memory);
    EXPECT_TRUE(free.setValue(c.raw, false));
  }
}

TEST_F(CalibTest, RequiredPositionKeepsTheUpperFlagBits) {
  ControlItem it = item(CONTROL_STICK);
  // The required position, the memory bit and the latch share one byte. Setting a position has to
  // replace its own bits and leave the latch and the three top bits as they were.
  it.flags = 0xE0 | ControlItem::LATCH;
  it.setRequiredPosition(REQUIRED_CENTER, true);
  EXPECT_EQ(it.flags, 0xE0 | ControlItem::LATCH | ControlItem::BUTTON_MEMORY | REQUIRED_CENTER);
}

TEST_F(CalibTest, GetValuesReadsTheHostInputs) {
  for (int i = 0; i < testhost::kControlInputs; ++i) testhost::setControl(i, 100 * (i + 1));
  // Host inputs reach the items only through this call; setting one changes no value until the
  // next reading.
  EXPECT_FALSE(config.controls.getValues(false));
  EXPECT_EQ(control(0).rawValue, 100);
  EXPECT_EQ(control(0).value, 100);
  EXPECT_EQ(control(2).rawValue, 300);  // index 2 is the input of the same index ("P4")
  EXPECT_EQ(control(25).rawValue, 2600);
  EXPECT_EQ(Control::getAccelInput(0), 100);
  EXPECT_EQ(Control::getAccelInput(1), 200);
  // The third axis doesn't follow an input: all inputs set here are positive, so -2000 can't have
  // come from one of them.
  EXPECT_EQ(Control::getAccelInput(2), -2000);
  EXPECT_EQ(Control::getAccelInput(3), 0);
  EXPECT_EQ(Control::getGyroInput(0), 300);
  EXPECT_EQ(Control::getGyroInput(1), 400);
  // The three gyro axes come from inputs 2, 3 and 6, which aren't consecutive: input 6 holds 700.
  EXPECT_EQ(Control::getGyroInput(2), 700);

  // Inputs are taken as 16 bits.
  testhost::setControl(0, 70000);
  config.controls.getValues(false);
  // 70000 - 65536 = 4464, which is what remains in 16 bits.
  EXPECT_EQ(control(0).rawValue, int16_t(70000));

  // With the check: one control out of position makes the result true, and every control
  // is still read.
  testhost::setControl(1, 0);
  control(1).setRequiredPosition(REQUIRED_DOWN, false);
  testhost::setControl(3, 1234);
  // The sense is opposite to that of ControlItem::setValue: here true means that some control is
  // out of position, there it means that the control is in position.
  EXPECT_TRUE(config.controls.getValues(true));
  EXPECT_EQ(control(1).value, -4000);
  EXPECT_EQ(control(1).outOfPosition, 1);
  EXPECT_EQ(control(3).value, 1234);
  testhost::setControl(1, -4000);
  EXPECT_FALSE(config.controls.getValues(true));
  // The mark isn't sticky; a reading in the right position takes it away again.
  EXPECT_EQ(control(1).outOfPosition, 0);
}

// The band only blanks small readings and isn't subtracted from larger ones, so 60 reads 60 and
// not 0 or 1.
TEST_F(CalibTest, GyroInputHasADeadBandOf60) {
  const struct {
    int32_t raw;
    int16_t expected;
  } cases[] = {{-59, 0}, {0, 0}, {59, 0}, {60, 60}, {-60, -60}, {-3000, -3000}};
  for (const auto& c : cases) {
    testhost::setControl(2, c.raw);
    config.controls.getValues(false);
    EXPECT_EQ(Control::getGyroInput(0), c.expected) << c.raw;
  }
  EXPECT_EQ(Control::getGyroInput(3), 0);
}

TEST_F(CalibTest, TrainerInputs) {
  setPPM(0, 1500);
  setPPM(7, -2500);
  setStudent(0, 700);
  setStudent(31, -800);
  EXPECT_EQ(Control::getPPMInput(0), 1500);
  EXPECT_EQ(Control::getPPMInput(7), -2500);
  EXPECT_EQ(Control::getPPMInput(8), 0);
  // The inputs count as lost from a timeout of exactly 50. The value set before is still there and
  // shows again at 49, which the wired trainer case further down also relies on.
  PPMInputsTimeout = 50;
  EXPECT_EQ(Control::getPPMInput(0), 0);
  PPMInputsTimeout = 49;
  EXPECT_EQ(Control::getPPMInput(0), 1500);

  // Wireless: stale while no packet arrived for 2 s.
  config.trainerMode = TRAINER_TEACHER;
  // The starting timeout is already at the limit, so the student values set above must read 0
  // until it drops to 1999.
  EXPECT_EQ(packetTimeout2, 2000);
  EXPECT_EQ(Control::getStudentInput(0), 0);
  packetTimeout2 = 1999;
  EXPECT_EQ(Control::getStudentInput(0), 700);
  EXPECT_EQ(Control::getStudentInput(31), -800);
  EXPECT_EQ(Control::getStudentInput(32), 0);
  // Wired: the PPM inputs.
  config.trainerMode = TRAINER_TEACHER_PPM;
  // In this mode the student values 700 and -800 no longer matter, and there are 8 channels
  // instead of 32.
  EXPECT_EQ(Control::getStudentInput(0), 1500);
  EXPECT_EQ(Control::getStudentInput(8), 0);
}

TEST_F(CalibTest, SwitchTables) {
  // The odd starting value shows that the lookup writes the mask itself, also when the result is
  // 0.
  uint32_t mask = 99;
  const int16_t* t = Control::getSwitchTable(3867, &mask);
  ASSERT_NE(t, nullptr);
  const int16_t mivor[18] = {9, 10, 11, 12, 0, 0, 13, 14, 15, 16, 19, 20, 0, 0, 23, 24, 25, 26};
  EXPECT_EQ(std::vector<int16_t>(t, t + 18), std::vector<int16_t>(mivor, mivor + 18));
  EXPECT_EQ(mask, 0u);

  t = Control::getSwitchTable(3864, &mask);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t[4], 0);
  EXPECT_EQ(t[17], 26);
  EXPECT_EQ(mask, 0x2C00u);

  t = Control::getSwitchTable(680, &mask);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t[1], 11);
  EXPECT_EQ(mask, 0u);

  t = Control::getSwitchTable(652, &mask);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t[11], 20);
  EXPECT_EQ(t[12], 0);

  // Set again because the last lookup may have left 0. A number without a table must clear the
  // mask as well as return null, and the mask pointer itself may be null.
  mask = 99;
  EXPECT_EQ(Control::getSwitchTable(1234, &mask), nullptr);
  EXPECT_EQ(mask, 0u);
  EXPECT_EQ(Control::getSwitchTable(0, nullptr), nullptr);
}

// ---- Calibration file ----

std::string calibObject(int id, int min, int max, int center) {
  // Key order and the lack of spaces matter: the save test compares the whole file with text built
  // here, character by character.
  std::ostringstream s;
  s << "{\"control-Id\":" << id << ",\"Min\":" << min << ",\"Max\":" << max << ",\"Center\":" << center << "}";
  return s.str();
}

TEST_F(CalibTest, SaveWritesAllControlsInIndexOrder) {
  control(0).setCalibrationData(-4056, 4056, 0);
  control(7).setCalibrationData(202, 774, 488);
  ASSERT_EQ(config.controls.save(), 0);
  std::string expected = "[";
  for (int i = 0; i < Control::kCount; ++i) {
    const ControlItem& c = control(i);
    if (i) expected += ",";
    expected += calibObject(c.id, c.calMin, c.calMax, c.calCenter);
  }
  expected += "]";
  EXPECT_EQ(testhost::readFile("Calib.jsn"), expected);
  // The expected text was built from the controls themselves, so this literal check is what ties
  // index 7 to id 8 and to the numbers set above.
  EXPECT_NE(expected.find(calibObject(8, 202, 774, 488)), std::string::npos);
  EXPECT_NE(expected.find(calibObject(17, -4000, 4000, 0)), std::string::npos);  // absent too
}

TEST_F(CalibTest, SaveAndLoadRoundTrip) {
  // Every index gets different numbers, so a calibration loaded into the wrong control would show
  // up.
  for (int i = 0; i < Control::kCount; ++i) control(i).setCalibrationData(int16_t(-100 - i), int16_t(200 + i), int16_t(i));
  ASSERT_EQ(config.controls.save(), 0);
  // A new table drops the values from memory, so what is compared below can only come from the
  // file.
  config.controls = Control();
  ASSERT_EQ(config.controls.load(), 0);
  for (int i = 0; i < Control::kCount; ++i) {
    SCOPED_TRACE(i);
    // Absent controls ignored the numbers set above and ignore the file too, so they still have
    // the default.
    if (control(i).isAbsent()) {
      EXPECT_EQ(control(i).calMin, -4000);
      continue;
    }
    EXPECT_EQ(control(i).calMin, -100 - i);
    EXPECT_EQ(control(i).calMax, 200 + i);
    EXPECT_EQ(control(i).calCenter, i);
  }
}

TEST_F(CalibTest, ShippedDefaultFileGivesTheDefaultTable) {
  const std::string path = sourceFile("resources/corvina/data/Calib.jsn");
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in) << path;
  std::stringstream bytes;
  bytes << in.rdbuf();
  // load() reads the file from the test's own storage, so the shipped one is copied there first.
  testhost::writeFile("Calib.jsn", bytes.str());
  ASSERT_EQ(config.controls.load(), 0);
  const struct {
    int index;
    int16_t min, max, center;
  } rows[] = {{0, -4056, 4056, 0}, {1, -4056, 4056, 0}, {2, -3960, 3960, 0}, {3, -3960, 3960, 0},
              {4, -1980, 1995, 7}, {5, -990, 990, 0},   {6, -3960, 3960, 0}, {7, 202, 774, 488},
              {8, -4000, 4000, 0}, {19, -4000, 4000, 0}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.index);
    EXPECT_EQ(control(r.index).calMin, r.min);
    EXPECT_EQ(control(r.index).calMax, r.max);
    EXPECT_EQ(control(r.index).calCenter, r.center);
  }
  // The default slider position of input 7 (500) then reads as 167.
  setRaw(7, 500);
  EXPECT_EQ(control(7).value, 167);
}

TEST_F(CalibTest, LoadSkipsObjectsItCannotUse) {
  const std::string file = "[" + calibObject(0, 1, 2, 3) + "," + calibObject(-2, 1, 2, 3) + "," +
                           calibObject(65536, 1, 2, 3) +  // 0 as 16 bits
                           "," + calibObject(17, 1, 2, 3) +  // "Si" is not fitted
                           ",{\"control-Id\":2,\"Min\":1,\"Max\":2}" +          // no centre
                           ",{\"control-Id\":3,\"Min\":1,\"Max\":2,\"Center\":\"x\"}" +
                           ",{\"control-Id\":999,\"Min\":1,\"Max\":2,\"Center\":3}" +
                           ",7,\"text\",[1,2]," +
                           calibObject(4, 70000, 2, 3) +  // values truncated to 16 bits
                           "," + calibObject(1, -11, 12, 1) + "," + calibObject(1, -22, 22, 0) +
                           "]";
  testhost::writeFile("Calib.jsn", file);
  // Unusable entries are passed over without an error; the result is 0 as for a clean file.
  ASSERT_EQ(config.controls.load(), 0);
  // These are ids 2, 3 and 17. The first two had a good minimum and maximum but no usable centre,
  // and none of it may be stored: an object counts whole or not at all.
  for (int i : {1, 2, 16}) {
    EXPECT_EQ(control(i).calMin, -4000) << i;
    EXPECT_EQ(control(i).calMax, 4000) << i;
    EXPECT_EQ(control(i).calCenter, 0) << i;
  }
  EXPECT_EQ(control(3).calMin, int16_t(70000));
  EXPECT_EQ(control(3).calMax, 2);
  // The order of objects does not matter; the last one for an id wins.
  EXPECT_EQ(control(0).calMin, -22);
  EXPECT_EQ(control(0).calMax, 22);
}

// Objects are applied as they are read, so an error later in the file doesn't undo them. The
// result 19 therefore doesn't mean that the calibration is unchanged.
TEST_F(CalibTest, DamagedFileKeepsWhatWasReadBeforeTheError) {
  testhost::writeFile("Calib.jsn", "[" + calibObject(1, -10, 10, 0) + "," + calibObject(2, -20, 20, 0) + ",{\"control-Id\":3,");
  EXPECT_EQ(config.controls.load(), 19);
  EXPECT_EQ(control(0).calMax, 10);
  EXPECT_EQ(control(1).calMax, 20);
  EXPECT_EQ(control(2).calMax, 4000);

  // Here the comma between two objects is missing; the one before the gap, id 5, is still applied.
  testhost::writeFile("Calib.jsn", "[" + calibObject(5, -30, 30, 0) + " " + calibObject(6, -1, 1, 0) + "]");
  EXPECT_EQ(config.controls.load(), 19);
  EXPECT_EQ(control(4).calMax, 30);
}

TEST_F(CalibTest, MissingFileKeepsTheCalibration) {
  // A missing file gives the same 19 as a damaged one, so a caller can't tell them apart by the
  // result.
  EXPECT_EQ(config.controls.load(), 19);
  // Raw values then pass through 1:1 within +-4000.
  setRaw(0, 1234);
  EXPECT_EQ(control(0).value, 1234);
  setRaw(0, -4000);
  EXPECT_EQ(control(0).value, -4000);
}

TEST_F(CalibTest, FailedSaveReportsAndKeepsTheOldFile) {
  testhost::writeFile("Calib.jsn", "[" + calibObject(1, -10, 10, 0) + "]");
  const std::string before = testhost::readFile("Calib.jsn");
  // A folder in place of the temporary file beside the target makes the write fail.
  ASSERT_EQ(mkdir(".Calib.jsn.tmp", 0755), 0);
  control(0).setCalibrationData(-50, 50, 0);
  const int saved = config.controls.save();
  EXPECT_EQ(saved, 18);
  // The target is replaced only after a complete write, so a failure leaves its bytes as they
  // were.
  EXPECT_EQ(testhost::readFile("Calib.jsn"), before);
  EXPECT_EQ(control(0).calMin, -50);  // kept in memory
}

}  // namespace
