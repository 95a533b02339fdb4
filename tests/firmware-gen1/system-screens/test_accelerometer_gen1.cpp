// marlet-sim's "Accelerometer": the attitude filter fed by the headless host's raw sensor
// inputs against a python3 model of it, the boxes that show and write the model's settings, the
// indicators' scale, and the detail view on F1.
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "system-screens/formaccelerometer.h"
#include "menus/menucodes.h"
#include "telemetry/timerstelemetry.h"
#include "model/control.h"
#include "model/imu.h"
#include "model/model.h"
#include "model/modelhooks.h"
#include "system-screens/systemhooks.h"
#include "ui/displayadapter.h"
#include "ui/forms_fixture.h"
#include "ui/intbox.h"

namespace {

class AccelerometerGen1Test : public Gen1FormsTest {
protected:
  void SetUp() override {
    Gen1FormsTest::SetUp();
    installSystemHooks();
    installModelHooks();
    registerTimersTelemetry();
    SetColorProfile(1);  // frames (role 1) and markers (role 2) in colours of their own
    imu.reset();
    imu.init();
    m = config.getModel();
    ASSERT_NE(m, nullptr);
    sensor(0, 0, 0, 0, 0);
  }
  void TearDown() override {
    sensor(0, 0, 0, 0, 0);
    imu.reset();
    for (int i = 0; i < kMenuForms; ++i) registerMenuForm(i, nullptr);
    Gen1FormsTest::TearDown();
  }
  // The raw inputs as the host gives them: accelerometer x and y, the three gyro rates.
  static void sensor(int ax, int ay, int g0, int g1, int g2) {
    testhost::setControl(0, ax);
    testhost::setControl(1, ay);
    testhost::setControl(2, g0);
    testhost::setControl(3, g1);
    testhost::setControl(6, g2);
    config.controls.getValues(false);
  }
  static uint32_t role(int r) { return GetColor(ColorRole(r)) & 0xFFFFFF; }
  static uint32_t at(int x, int y) { return testhost::screen::pixel(x, y) & 0xFFFFFF; }
  Model* m = nullptr;
};

// Steps of the same inputs: accelerometer x, y, gyro 0, 1, 2, the period in ms, the count.
struct Steps {
  int ax, ay, g0, g1, g2, ms, count;
};

std::vector<double> numbers(const std::string& line) {
  std::istringstream in(line);
  std::vector<double> out;
  for (double v; in >> v;) out.push_back(v);
  return out;
}

TEST_F(AccelerometerGen1Test, TheFilterFollowsItsPython3Model) {
  struct Case {
    const char* name;
    std::vector<Steps> steps;
  } const cases[] = {
      {"level at rest", {{0, 0, 0, 0, 0, 20, 50}}},
      // With accelerometer x at 0 the correction is left out: the rates alone turn the attitude.
      {"rates alone", {{0, 0, 1435, -700, 300, 20, 40}}},
      // Tilted: the correction and its integral pull towards gravity.
      {"tilted and corrected", {{0, 0, 0, 800, 0, 20, 10}, {-1000, 300, 0, 0, 0, 20, 200}}},
      {"turning while tilted, 10 ms steps", {{700, -900, 2000, 1200, -900, 10, 150}}},
      // Rates inside the sensor's noise band are no rates.
      {"noise band", {{500, 400, 59, -59, 40, 20, 60}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    imu.reset();
    imu.init();
    std::string command = std::string(KORVAN_TEST_PYTHON) + " " + KORVAN_GEN1_SYSTEM_SCREENS_TESTS + "/imu_model.py";
    for (const Steps& s : c.steps) {
      sensor(s.ax, s.ay, s.g0, s.g1, s.g2);
      for (int i = 0; i < s.count; ++i) imu.update(s.ms);
      command += " " + std::to_string(Control::getAccelInput(0)) + "," + std::to_string(Control::getAccelInput(1)) + "," +
                 std::to_string(Control::getAccelInput(2)) + "," + std::to_string(s.g0) + "," + std::to_string(s.g1) +
                 "," + std::to_string(s.g2) + "," + std::to_string(s.ms) + "x" + std::to_string(s.count);
    }
    FILE* p = popen(command.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::vector<std::vector<double>> lines;
    char buffer[256];
    while (fgets(buffer, sizeof buffer, p)) lines.push_back(numbers(buffer));
    ASSERT_EQ(pclose(p), 0) << command;
    ASSERT_EQ(lines.size(), 3u);
    ASSERT_EQ(lines[0].size(), 4u);

    float q[4];
    imu.getQ(q);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(q[i], lines[0][i], 2e-5) << "q" << i;
    EXPECT_NEAR(std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3]), 1.0, 1e-6);
    float angles[3];
    imu.getYawPitchRoll(angles);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(angles[i], lines[1][i], 0.01) << "angle " << i;
    const float raw[3] = {float(Control::getAccelInput(0)), float(Control::getAccelInput(1)),
                          float(Control::getAccelInput(2))};
    float real[3];
    imu.getRealAccel(real, raw);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(real[i], lines[2][i], 0.1) << "acceleration " << i;
    float g[3];
    SixAxisImu::getGravity(g, q);
    EXPECT_NEAR(g[0] * g[0] + g[1] * g[1] + g[2] * g[2], 1.0, 1e-5);
  }
}

TEST_F(AccelerometerGen1Test, BoxesShowAndWriteTheModelsSettings) {
  AccelerometerSetting& a = m->accelerometer;
  a.axes[0].filter = 4;
  a.axes[1].sensitivity = 250;
  a.axes[2].deadZone = 30;
  a.axes[0].neutralZone = -12;
  a.axes[1].neutralZone = 5;  // not a setting of its own: written back as 0
  FormAccelerometer f;
  EXPECT_EQ(f.axisBoxes[0]->value, 4);
  EXPECT_EQ(f.axisBoxes[4]->value, 250);
  EXPECT_EQ(f.axisBoxes[8]->value, 30);
  EXPECT_EQ(f.pitchBox->value, -12);
  EXPECT_EQ(a.axes[1].neutralZone, 5) << "showing the settings writes nothing";
  struct Limits {
    int box, minimum, maximum;
  } const limits[] = {{0, 0, 10}, {3, 0, 400}, {6, 0, 100}};
  for (const Limits& l : limits) {
    EXPECT_EQ(f.axisBoxes[l.box]->minimum, l.minimum);
    EXPECT_EQ(f.axisBoxes[l.box]->maximum, l.maximum);
  }
  EXPECT_EQ(f.pitchBox->minimum, -90);
  EXPECT_EQ(f.pitchBox->maximum, 90);

  // A pitch offset goes to the first axis only; every other value is written as shown.
  f.pitchBox->setValue(10, true);
  EXPECT_EQ(a.axes[0].neutralZone, 10);
  EXPECT_EQ(a.axes[1].neutralZone, 0);
  EXPECT_EQ(a.axes[2].neutralZone, 0);
  EXPECT_EQ(a.axes[0].filter, 4);
  EXPECT_EQ(a.axes[1].sensitivity, 250);
  EXPECT_EQ(a.axes[2].deadZone, 30);
  f.axisBoxes[5]->setValue(999, true);  // clamped by the box
  EXPECT_EQ(a.axes[2].sensitivity, 400);
  f.axisBoxes[1]->setValue(7, true);
  EXPECT_EQ(a.axes[1].filter, 7);
  EXPECT_TRUE(m->changed) << "the change is the model's";
}

// Indicators: 4000 is 35 px, truncated towards zero; 114 shows no bar, 115 a bar of 1 px.
TEST_F(AccelerometerGen1Test, IndicatorsScaleAndTruncateTowardsZero) {
  const int centre = 10 + 35;
  struct Case {
    int value, filledAbove, filledBelow;
  } const cases[] = {{114, 0, 0}, {115, 1, 0}, {-115, 0, 1}, {-114, 0, 0}, {3999, 34, 0}, {-2000, 0, 17}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    display->clear();
    DisplayAdapter root(display);
    DisplayAdapter a(&root);
    a.setDimensions(0, 0, 320, 153);
    FormAccelerometer::printVerticalBar(&a, 100, 10, c.value);
    // The bar's column: filled from the centre line up for positive values, down for negative.
    int above = 0, below = 0;
    for (int y = 11; y < centre; ++y) above += at(110, y) == role(2);
    for (int y = centre; y < 79; ++y) below += at(110, y) == role(2);
    if (c.filledAbove == 0 && c.filledBelow == 0) {
      EXPECT_EQ(above, 0);
      EXPECT_EQ(below, 1) << "a line across the centre";
      EXPECT_EQ(at(110, centre), role(2));
    } else {
      EXPECT_EQ(above, c.filledAbove);
      EXPECT_EQ(below, c.filledBelow);
    }
    EXPECT_EQ(at(100, 10), role(1)) << "the frame";

    display->clear();
    FormAccelerometer::printHorizontalBar(&a, 100, 100, c.value);
    int right = 0, left = 0;
    for (int x = 135; x < 169; ++x) right += at(x, 104) == role(2);
    for (int x = 101; x < 135; ++x) left += at(x, 104) == role(2);
    if (c.filledAbove == 0 && c.filledBelow == 0) {
      EXPECT_EQ(right, 1) << "a line down the centre";
      EXPECT_EQ(left, 0);
    } else {
      EXPECT_EQ(right, c.filledAbove);
      EXPECT_EQ(left, c.filledBelow);
    }
  }
  // The square's marker: x to the right, y upwards, its 3x3 centre in role 2.
  display->clear();
  DisplayAdapter root(display);
  DisplayAdapter a(&root);
  a.setDimensions(0, 0, 320, 153);
  FormAccelerometer::printSquare(&a, 20, 10, 4000, -2000);
  EXPECT_EQ(at(20 + 35 + 35, 10 + 35 + 17), role(2));
  EXPECT_EQ(at(20, 30), role(1)) << "the frame";
}

TEST_F(AccelerometerGen1Test, F1ShowsTheDetailViewOfTheRawInputsAndF5Closes) {
  sensor(0, 0, 1435, 0, 0);  // gyro 0: 1435 = 12 px up; accelerometer z: -2000 = 17 px down
  FormAccelerometer* seen = nullptr;
  bool detail = false, frameHidden = false, keyMarked = false, zBarDown = false, gyroBarUp = false,
       attitudeHidden = false;
  const unsigned f1 = 3, check = 8, f5 = 12;
  const int rc = runForm(new FormAccelerometer(), [&](unsigned t) {
    if (t == f1) testhost::pressKeys(BTN_F1);
    if (t == f1 + 2) testhost::releaseKeys(BTN_F1);
    if (t == f5) testhost::pressKeys(BTN_F5);
    if (t == f5 + 2) testhost::releaseKeys(BTN_F5);
    if (t == check) {
      auto* f = dynamic_cast<FormAccelerometer*>(fm->topForm());
      if (!f) return true;
      seen = f;
      detail = f->detailView;
      frameHidden = !f->content->isVisible();
      keyMarked = f->buttons[0].kind == KEY_PICTURE_MARKED;
      // Drawn again into a surface of known place: the bars of the detail view.
      display->clear();
      DisplayAdapter root(display);
      DisplayAdapter a(&root);
      a.setDimensions(0, 0, 320, 153);
      f->printForm(&a);
      zBarDown = at(105, 45 + 16) == role(2) && at(105, 45 + 17) != role(2) && at(105, 40) != role(2);
      gyroBarUp = at(145, 45 - 12) == role(2) && at(145, 45 - 13) != role(2) && at(145, 50) != role(2);
      // The normal view's square at (220, 25) is not drawn.
      attitudeHidden = at(220, 40) != role(1);
    }
    return t > f5 + 40;
  });
  testhost::releaseAllKeys();
  EXPECT_EQ(rc, UI_OK);
  ASSERT_NE(seen, nullptr);
  EXPECT_TRUE(detail);
  EXPECT_TRUE(frameHidden);
  EXPECT_TRUE(keyMarked);
  EXPECT_TRUE(zBarDown);
  EXPECT_TRUE(gyroBarUp);
  EXPECT_TRUE(attitudeHidden);
  EXPECT_EQ(fm->topForm(), nullptr) << "F5 closed the form";
}

TEST_F(AccelerometerGen1Test, TheNormalViewShowsTheModelsAttitude) {
  m->accelerometer.rollOut = 20;    // 1000 on the square: 8 px to the right
  m->accelerometer.pitchOut = -40;  // -2000: 17 px down
  m->accelerometer.yawOut = 100;    // 2000 on the bar: 17 px to the right
  FormAccelerometer f;
  display->clear();
  DisplayAdapter root(display);
  DisplayAdapter a(&root);
  a.setDimensions(0, 0, 320, 153);
  f.printForm(&a);
  EXPECT_EQ(at(220 + 35 + 8, 25 + 35 + 17), role(2));
  EXPECT_EQ(at(220, 40), role(1)) << "the square's frame";
  EXPECT_EQ(at(255 + 16, 134), role(2));
  EXPECT_NE(at(255 + 17, 134), role(2));
}

// Keys as a user gives them: UP on to the next row three times reaches the pitch offset; ENTER
// edits, UP raises by one, ENTER confirms.
TEST_F(AccelerometerGen1Test, KeysReachAndRaiseThePitchOffset) {
  m->accelerometer.axes[1].neutralZone = 5;
  unsigned tick = 5;
  std::vector<std::pair<unsigned, unsigned>> taps;
  for (unsigned k : {BTN_UP, BTN_UP, BTN_UP, BTN_ENTER, BTN_UP, BTN_ENTER}) {
    taps.push_back({tick, k});
    tick += 6;
  }
  runForm(new FormAccelerometer(), [&](unsigned t) {
    for (const auto& tap : taps) {
      if (t == tap.first) testhost::pressKeys(tap.second);
      if (t == tap.first + 2) testhost::releaseKeys(tap.second);
    }
    return t > tick + 10;
  });
  testhost::releaseAllKeys();
  EXPECT_EQ(m->accelerometer.axes[0].neutralZone, 1);
  EXPECT_EQ(m->accelerometer.axes[1].neutralZone, 0);
  EXPECT_EQ(m->accelerometer.axes[0].filter, 0) << "the other boxes kept their values";
  EXPECT_EQ(m->accelerometer.axes[0].sensitivity, 100);
}

TEST_F(AccelerometerGen1Test, TheMenuRowOpensTheForm) {
  Form* f = createMenuForm(MC_ACCELEROMETER, nullptr);
  EXPECT_NE(dynamic_cast<FormAccelerometer*>(f), nullptr);
  delete f;
}

}  // namespace
