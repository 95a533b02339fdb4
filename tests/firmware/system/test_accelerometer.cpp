// The "Accelerometer" screen: the model's motion-sensor settings in its boxes, every change
// written at once, the live view on F1, and the pitch offset reaching the model's output.
#include <cstring>

#include "hal/hal.h"
#include "model/imu.h"
#include "system/formaccelerometer.h"
#include "system_forms_fixture.h"
#include "ui/intbox.h"

namespace {

class AccelerometerForm : public SystemFormTest {
protected:
  void TearDown() override {
    imu.reset();
    SystemFormTest::TearDown();
  }
  // A hash of what the frame buffer shows now.
  static uint64_t frameHash() {
    const uint8_t* p = LCD_CurrentFrameBuffer();
    uint64_t h = 1469598103934665603ull;
    for (int i = 0; i < 480 * 480 * 3; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
  }
};

TEST_F(AccelerometerForm, BoxesShowAndWriteTheModelsSettings) {
  Model* m = config.getModel();
  AccelerometerSetting& a = m->accelerometer;
  a.axes[0].filter = 4;
  a.axes[1].sensitivity = 250;
  a.axes[2].deadZone = 30;
  a.axes[0].neutralZone = -12;
  a.axes[1].neutralZone = 5;  // not a setting of its own: written back as 0
  FormAccelerometer f;
  EXPECT_EQ(f.boxes[0]->value, 4);
  EXPECT_EQ(f.boxes[4]->value, 250);
  EXPECT_EQ(f.boxes[8]->value, 30);
  EXPECT_EQ(f.boxes[9]->value, -12);
  EXPECT_EQ(a.axes[1].neutralZone, 5);  // loading the boxes changes nothing

  f.boxes[9]->setValue(10, false);  // the change callback writes all ten values
  EXPECT_EQ(a.axes[0].neutralZone, 10);
  EXPECT_EQ(a.axes[1].neutralZone, 0);
  EXPECT_EQ(a.axes[0].filter, 4);
  EXPECT_EQ(a.axes[1].sensitivity, 250);
  f.boxes[3]->setValue(999, false);  // clamped by the box
  EXPECT_EQ(a.axes[0].sensitivity, 400);
  EXPECT_EQ(f.boxes[9]->minimum, -90);
  EXPECT_EQ(f.boxes[2]->maximum, 10);
}

TEST_F(AccelerometerForm, PitchOffsetShiftsThePitchOutput) {
  Model* m = config.getModel();
  FormAccelerometer f;
  f.boxes[9]->setValue(10, false);
  m->updateAuxiliary(20);
  EXPECT_FLOAT_EQ(m->accelerometer.pitchOut, 10.0f);
  EXPECT_EQ(m->accelerometer.getAxis(1, true), 444);
}

TEST_F(AccelerometerForm, F1SwitchesToTheLiveViewAndF5Closes) {
  bool live = false, rowsHidden = false;
  unsigned lastTick = 0;
  uint64_t settingsFrame = 0, liveFrame = 0;
  runKeys(new FormAccelerometer(), {kPause, BUTTON_F1, kPause, BUTTON_F1, kPause, BUTTON_F5}, 5,
          [&](unsigned tick, Form* top) {
            auto* f = dynamic_cast<FormAccelerometer*>(top);
            if (tick == 7 && f) settingsFrame = frameHash();
            if (tick == 12 && f) {
              live = f->liveView;
              rowsHidden = !(f->children.data[0]->visibility & FormComponent::VISIBLE);
              liveFrame = frameHash();
            }
            if (f) lastTick = tick;
          });
  EXPECT_TRUE(live);
  EXPECT_TRUE(rowsHidden);
  EXPECT_NE(settingsFrame, liveFrame);
  // F5 went in at tick 28: the form closed then, long before the script's end.
  EXPECT_GE(lastTick, 28u);
  EXPECT_LE(lastTick, 30u);
}

}  // namespace
