// The first generation's control table: 26 controls with the six auxiliary ones always fitted,
// the emulator's switches read as three-position switches, calibration and its file, required
// positions, the model's control settings and the trainer's student inputs.
#include "gen1_modelfile.h"
#include "inputs_fixture.h"

namespace {

// Feeds raw inputs to the control table and compares the values, types and position reports it
// makes of them. Table index i is the control with id i + 1, and values run from -4000 to 4000.
// detectControls() runs before each test because the fitted type decides how a raw input is read.
// The table lives in the shared config, so the calibration file tests put a new Control() in place
// before they load again. The model settings test at the end has another fixture and therefore
// runs the detection itself.
class Gen1Controls : public InputsTest {
protected:
  void SetUp() override {
    InputsTest::SetUp();
    config.controls.detectControls();
  }
};

// In table order, which is not the order of the labels' numbers: index 2 is "P4" and index 3 is
// "P3". kTypes below runs parallel to it.
const char* const kNames[Control::kCount] = {"P1", "P2", "P4", "P3", "P5", "P6", "P7", "P8", "Sa",
                                             "Sb", "Sc", "Sd", "Se", "Sf", "Sg", "Sh", "Si", "Sj",
                                             "Sk", "Sl", "P9", "P10", "Sm", "Sn", "So", "Sp"};
const ControlType kTypes[Control::kCount] = {1, 1, 1, 1, 7, 7, 2, 2, 4, 4, 4, 4, 4,
                                             4, 4, 4, 4, 4, 4, 4, 7, 7, 3, 3, 4, 4};

}  // namespace

TEST_F(Gen1Controls, EveryControlIsFittedAndTheSwitchesHaveThreePositions) {
  for (int i = 0; i < Control::kCount; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(control(i).id, i + 1);
    EXPECT_STREQ(control(i).label, kNames[i]);
    EXPECT_EQ(control(i).type, kTypes[i]);
    // -2 is neither a valid index nor the -1 of a failed search, so the check proves that the call
    // wrote the index.
    int index = -2;
    EXPECT_EQ(config.controls.getItemById(int16_t(i + 1), &index), &control(i));
    EXPECT_EQ(index, i);
  }
  int index = 5;
  // Ids run from 1 to 26; 0 and 27 lie just outside, and a failed search also sets the index to
  // -1.
  EXPECT_EQ(config.controls.getItemById(0, &index), nullptr);
  EXPECT_EQ(index, -1);
  EXPECT_EQ(config.controls.getItemById(27, &index), nullptr);
  // A switch of the window reads its three positions.
  for (int raw : {-4000, 0, 4000}) {
    setRaw(8, raw);
    EXPECT_EQ(control(8).value, raw);
  }
}

// What CONTROL_DEFAULT becomes depends on the index, tried at the ends of each range: 0 and 7 keep
// it, 8 and 17 become three-position switches, 18 and 25 become none. An explicit type is stored
// as given.
TEST_F(Gen1Controls, TheDefaultTypeIsStoredByTable) {
  struct Case {
    int index;
    ControlType type;
    ControlType stored;
  } const cases[] = {
      {0, CONTROL_DEFAULT, CONTROL_DEFAULT},  // kept as given for controls 1-8
      {7, CONTROL_DEFAULT, CONTROL_DEFAULT},
      {8, CONTROL_DEFAULT, CONTROL_SWITCH_3POS},  // the detected switch input
      {17, CONTROL_DEFAULT, CONTROL_SWITCH_3POS},
      {18, CONTROL_DEFAULT, CONTROL_NONE},
      {25, CONTROL_DEFAULT, CONTROL_NONE},
      {20, CONTROL_SWITCH_2POS, CONTROL_SWITCH_2POS},
      {3, CONTROL_BUTTON, CONTROL_BUTTON},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    EXPECT_EQ(config.controls.setControlType(c.index, c.type), c.stored);
    EXPECT_EQ(control(c.index).type, c.stored);
  }
  // The first index past each end of the table is refused with 0.
  EXPECT_EQ(config.controls.setControlType(26, CONTROL_STICK), 0);
  EXPECT_EQ(config.controls.setControlType(-1, CONTROL_STICK), 0);
}

TEST_F(Gen1Controls, CalibrationMapsRawPositions) {
  struct Case {
    int16_t raw;
    int16_t value;
  } const cases[] = {{200, 0}, {3500, 4000}, {-3100, -4000}, {-1400, -2000}, {3600, 4000}, {1850, 2000}, {-3000, -4000}};
  // Minimum, maximum, centre. Each side of the centre is scaled by its own span: 1850 gives (1850
  // - 200) * 4000 / 3300 = 2000, and -1400 gives -1600 * 4000 / 3200 = -2000. Raw values beyond
  // the ends, such as 3600, are held at 4000.
  control(0).setCalibrationData(-3000, 3500, 200);
  for (const Case& c : cases) {
    setRaw(0, c.raw);
    EXPECT_EQ(control(0).value, c.value) << c.raw;
  }
  // A knob with a dead band of 400 around its centre.
  for (int raw : {-400, -1, 0, 400}) {
    setRaw(4, raw);
    EXPECT_EQ(control(4).value, 0) << raw;
  }
  // The travel outside the dead band is stretched to the full range, so the value does not jump at
  // its edge: (2200 - 400) * 4000 / 3600 = 2000.
  setRaw(4, 2200);
  EXPECT_EQ(control(4).value, 2000);
}

TEST_F(Gen1Controls, AButtonWithMemoryTogglesOncePerPress) {
  config.controls.setControlType(22, CONTROL_BUTTON);
  control(22).setRequiredPosition(REQUIRED_NONE, true);
  // A known starting state, since each press only flips the value.
  control(22).value = -4000;
  const struct {
    // Pressing and releasing have separate thresholds. After a press, 3001 still counts as held
    // and changes nothing; 2499 counts as released, which keeps the value but arms the button, so
    // the next 3001 flips it.
    int32_t raw;
    int16_t value;
  } steps[] = {{0, -4000}, {4000, 4000}, {4000, 4000}, {0, 4000}, {4000, -4000}, {3001, -4000}, {2499, -4000}, {3001, 4000}};
  for (const auto& s : steps) {
    setRaw(22, s.raw);
    EXPECT_EQ(control(22).value, s.value) << s.raw;
  }
}

TEST_F(Gen1Controls, RequiredPositionsAreReportedAndForced) {
  control(8).setRequiredPosition(REQUIRED_DOWN, false);
  control(0).setRequiredPosition(REQUIRED_CENTER, false);
  testhost::setControl(8, -4000);
  testhost::setControl(0, 0);
  // With true, the result tells whether a control is away from its required position; here both
  // are where they must be.
  EXPECT_FALSE(config.controls.getValues(true));
  testhost::setControl(8, 4000);
  EXPECT_TRUE(config.controls.getValues(true));
  EXPECT_EQ(control(8).value, -4000);  // forced to where it must be
  EXPECT_EQ(control(8).outOfPosition, 1);
  testhost::setControl(8, -4000);
  testhost::setControl(0, 3500);
  EXPECT_TRUE(config.controls.getValues(true));
  EXPECT_EQ(control(0).value, 0);
  // Without the check nothing is forced or reported, and the stick's real 3500 comes through.
  EXPECT_FALSE(config.controls.getValues(false));
  EXPECT_EQ(control(0).value, 3500);
}

TEST_F(Gen1Controls, TheMotionSensorFollowsSticks) {
  testhost::setControl(0, 100);
  testhost::setControl(1, -200);
  testhost::setControl(2, 300);
  testhost::setControl(3, -400);
  testhost::setControl(6, 500);
  config.controls.getValues(false);
  EXPECT_EQ(Control::getAccelInput(0), 100);
  EXPECT_EQ(Control::getAccelInput(1), -200);
  // The third acceleration axis follows none of the sticks set here and reads -2000; the third
  // gyro axis takes control 6, not 4.
  EXPECT_EQ(Control::getAccelInput(2), -2000);
  EXPECT_EQ(Control::getGyroInput(0), 300);
  EXPECT_EQ(Control::getGyroInput(1), -400);
  EXPECT_EQ(Control::getGyroInput(2), 500);
}

TEST_F(Gen1Controls, StudentInputsGoStaleAfterTwoSeconds) {
  const int16_t v = 1234;
  // The buffers hold two bytes per channel, so channel 9 starts at byte 18.
  memcpy(studentInputs + 2 * 9, &v, sizeof v);
  const int16_t w = -777;
  memcpy(PPMInputs + 2 * 3, &w, sizeof w);
  config.trainerMode = TRAINER_TEACHER;
  packetTimeout2 = 1999;
  EXPECT_EQ(Control::getStudentInput(9), 1234);
  EXPECT_EQ(Control::getStudentInput(32), 0);
  // The limit itself is already stale: 1999 is still read, 2000 gives 0.
  packetTimeout2 = 2000;
  EXPECT_EQ(Control::getStudentInput(9), 0);
  config.trainerMode = TRAINER_TEACHER_PPM;
  EXPECT_EQ(Control::getStudentInput(9), 0);
  // The PPM inputs have their own timeout: they are still read although packetTimeout2 stands at
  // 2000, until PPMInputsTimeout reaches 50.
  EXPECT_EQ(Control::getStudentInput(3), -777);
  PPMInputsTimeout = 50;
  EXPECT_EQ(Control::getStudentInput(3), 0);
}

// ---- "./Calib.jsn" ----

TEST_F(Gen1Controls, TheCalibrationFileRoundTrips) {
  control(0).setCalibrationData(-3000, 3500, 200);
  control(25).setCalibrationData(-100, 100, 5);
  ASSERT_EQ(config.controls.save(), 0);
  // Wipes the calibration in memory, so the values below can only come from the file.
  config.controls = Control();
  ASSERT_EQ(config.controls.load(), 0);
  EXPECT_EQ(control(0).calMin, -3000);
  EXPECT_EQ(control(0).calMax, 3500);
  EXPECT_EQ(control(0).calCenter, 200);
  EXPECT_EQ(control(25).calCenter, 5);
}

TEST_F(Gen1Controls, AMissingOrBrokenCalibrationGivesNineteenAndTheDefaults) {
  EXPECT_EQ(config.controls.load(), 19);
  testhost::writeFile("Calib.jsn", R"([{"control-Id":1,"Min":-100,"Max":100,"Center":0},{"control-Id":2,"Min":)");
  config.controls = Control();
  EXPECT_EQ(config.controls.load(), 19);
  // Starts at 1 because the record of the first control was complete before the text broke off.
  for (int i = 1; i < Control::kCount; ++i) {
    EXPECT_EQ(control(i).calMin, -4000) << i;
    EXPECT_EQ(control(i).calMax, 4000) << i;
    EXPECT_EQ(control(i).calCenter, 0) << i;
  }
  testhost::writeFile("Calib.jsn",
                      R"([{"control-Id":27,"Min":1,"Max":2,"Center":3},{"control-Id":3,"Min":1,"Max":2},)"
                      R"({"control-Id":0,"Min":1,"Max":2,"Center":3},{"control-Id":4,"Min":-10,"Max":10,"Center":1}])");
  config.controls = Control();
  // A bad record is skipped without failing the load: ids 27 and 0 are out of range and id 3 has
  // no centre, while id 4 after them is still applied.
  EXPECT_EQ(config.controls.load(), 0);
  EXPECT_EQ(control(2).calMin, -4000);
  EXPECT_EQ(control(3).calMin, -10);
  EXPECT_EQ(control(3).calCenter, 1);
}

TEST_F(Gen1Controls, AFailedCalibrationSaveGivesEighteen) {
  // A directory under the file's name makes opening it for writing fail.
  ASSERT_EQ(mkdir("Calib.jsn", 0777), 0);
  EXPECT_EQ(config.controls.save(), 18);
}

// ---- The model's control settings ----

class Gen1ControlSettings : public Gen1FileTest {};

TEST_F(Gen1ControlSettings, ChangedTypesOfTheFirstEighteenControlsAreMarked) {
  config.controls.detectControls();
  const std::string text =
      R"({"Global":{"Type":"Global","Model-Type":1},"C":{"Type":"Controls","Data":[)"
      R"({"ID":1,"Con-Type":1,"Req-Pos":3,"Sw-On":2000,"Sw-Off":-2000},)"
      R"({"ID":9,"Con-Type":1,"Sw-On":100,"Sw-Off":-100},)"
      R"({"ID":21,"Con-Type":3},)"
      R"({"ID":40,"Con-Type":1}]}})";
  // Cleared first, so that a mark found later was set by this load.
  m->controlDifferent = 0;
  ASSERT_EQ(loadText(text), 0);
  // Id 40 is beyond the 26 controls and is dropped, which leaves three of the four records.
  ASSERT_EQ(m->controlSettings.count, 3);
  EXPECT_EQ(m->controlSettings.data[0].requiredPosition, REQUIRED_CENTER);
  EXPECT_EQ(m->controlSettings.data[0].switchOn, 2000);
  // A switch input keeps its thresholds.
  EXPECT_EQ(m->controlSettings.data[1].switchOn, 3000);
  EXPECT_NE(m->controlDifferent, 0);  // control 9 was proportional, is a switch now
  // The same types as the transmitter's leave nothing marked.
  EXPECT_EQ(loadText(R"({"C":{"Type":"Controls","Data":[{"ID":9,"Con-Type":4},{"ID":1,"Con-Type":1}]}})"), 0);
  // The file's types 4 and 1 equal the detected ones, and loading has also removed the mark left
  // by the first text.
  EXPECT_EQ(m->controlDifferent, 0);
}
