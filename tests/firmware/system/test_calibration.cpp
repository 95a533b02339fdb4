// Calibration on the inputs form: the sampled ranges become "./Calib.jsn" (the rules of a
// range are tested with the shared calibration run); page 2 lists the switch-type controls
// and opens a control's set-up.
#include "model/control.h"
#include "system/forminputs.h"
#include "system/formswitches.h"
#include "system_forms_fixture.h"

TEST_F(SystemFormTest, CalibratingTheSticksWritesTheFileThatPythonReads) {
  // Control 0 moves over its whole travel and returns to the middle; control 1 moves only a
  // little; the others stand still.
  ControlItem& moved = config.controls.item(0);
  ControlItem& still = config.controls.item(1);
  moved.setCalibrationData(-3000, 3000, 100);
  still.setCalibrationData(-3500, 3600, 50);
  const int16_t path[] = {0, -2000, -4056, -3000, 0, 2500, 4056, 1000, 0};
  bool instructions = false;
  runKeys(new FormInputs(), {BUTTON_F1, BUTTON_F5}, 5, [&](unsigned tick, Form* top) {
    auto* f = dynamic_cast<FormInputs*>(top);
    if (f && f->calibrating) instructions = true;
    if (tick >= 20 && tick < 20 + 9 * 10) {
      testhost::setControl(0, path[(tick - 20) / 10]);
      testhost::setControl(1, (tick / 10) % 2 ? 100 : -100);
    }
    if (tick == 20 + 9 * 10 + 10 && f && f->calibrating) testhost::pressKeys(BUTTON_F1);
    if (tick == 20 + 9 * 10 + 11) testhost::releaseKeys(BUTTON_F1);
  }, 110);
  EXPECT_TRUE(instructions);
  EXPECT_EQ(moved.calMin, -4016);
  EXPECT_EQ(moved.calMax, 4016);
  EXPECT_EQ(moved.calCenter, 0);
  EXPECT_EQ(still.calMin, -3500);
  EXPECT_EQ(still.calMax, 3600);
  ASSERT_TRUE(testhost::exists("Calib.jsn"));
  const std::string file = card() + "/Calib.jsn";
  EXPECT_EQ(pythonJson(file, "[(o['Min'], o['Max'], o['Center']) for o in d if o['control-Id'] == 1]"),
            "[(-4016, 4016, 0)]");
  EXPECT_EQ(pythonJson(file, "[(o['Min'], o['Max'], o['Center']) for o in d if o['control-Id'] == 2]"),
            "[(-3500, 3600, 50)]");
  EXPECT_EQ(pythonJson(file, "len(d)"), "26");
}

TEST_F(SystemFormTest, CalibrationKeysNoEscF4CancelsAndConfirmWithoutMovingKeepsAll) {
  ControlItem& first = config.controls.item(0);
  first.setCalibrationData(-3000, 3000, 100);
  // No to "Really calibrate?": nothing starts.
  bool started = false;
  runKeys(new FormInputs(), {BUTTON_F1, BUTTON_F1}, 5, [&](unsigned, Form* top) {
    if (auto* f = dynamic_cast<FormInputs*>(top)) started = started || f->calibrating;
  });
  EXPECT_FALSE(started);
  // Esc while calibrating does nothing, F4 cancels without a file.
  bool stillCalibratingAfterEsc = false;
  runKeys(new FormInputs(), {BUTTON_F1, BUTTON_F5, BUTTON_ESC, kPause, BUTTON_F4}, 5,
          [&](unsigned tick, Form* top) {
            auto* f = dynamic_cast<FormInputs*>(top);
            if (f && tick == 3 + 3 * 5 + 2) stillCalibratingAfterEsc = f->calibrating;
          });
  EXPECT_TRUE(stillCalibratingAfterEsc);
  EXPECT_FALSE(testhost::exists("Calib.jsn"));
  // Confirming at once keeps every calibration and still writes the file.
  runKeys(new FormInputs(), {BUTTON_F1, BUTTON_F5, kPause, BUTTON_F1});
  EXPECT_TRUE(testhost::exists("Calib.jsn"));
  EXPECT_EQ(first.calMin, -3000);
  EXPECT_EQ(first.calMax, 3000);
  EXPECT_EQ(first.calCenter, 100);
}

TEST_F(SystemFormTest, AFailedCalibrationSaveIsReported) {
  testhost::writeFile("Calib.jsn/blocker", "x");  // a folder where the file should go
  std::string message;
  runKeys(new FormInputs(), {BUTTON_F1, BUTTON_F5, kPause, BUTTON_F1}, 5, [&](unsigned, Form*) {
    if (!status().empty()) message = status();
  });
  EXPECT_EQ(message, "Unable to save configuration");
}

TEST_F(SystemFormTest, PageTwoListsTheSwitchesAndOpensTheirSetUp) {
  int listed = -1;
  int switchesFor = -1;
  unsigned lastTick = 0;
  // Into the first row, press its first button, close the set-up, then "Ok" on page 2.
  runKeys(new FormInputs(), {BUTTON_F3, BUTTON_ENTER, BUTTON_ENTER, BUTTON_F5, BUTTON_F5}, 8,
          [&](unsigned tick, Form* top) {
            lastTick = tick;
            if (auto* p = dynamic_cast<FormInputs2*>(top)) listed = p->buttonCount;
            if (auto* s = dynamic_cast<FormSwitches*>(top)) switchesFor = s->selectedControl();
          }, 30);
  int expected = 0, first = -1;
  for (int i = 0; i < Control::kCount; ++i) {
    const ControlType t = config.controls.item(i).type;
    if (t == CONTROL_NONE || t == CONTROL_SWITCH_2POS || t == CONTROL_SWITCH_3POS || t == CONTROL_BUTTON) {
      if (first < 0) first = i;
      ++expected;
    }
  }
  EXPECT_EQ(listed, expected);
  EXPECT_EQ(switchesFor, first);
  // "Ok" on page 2 closes both pages: the first page did not wait for the end of the script.
  EXPECT_LT(lastTick, 3u + 5 * 8 + 10);
}
