// USB mode (the cable, update files, the restore marker where either program writes it), the
// receiver-output monitor's conversions and modes, and the servo test.
#include "model/model.h"
#include "runtime/radio.h"
#include "system/formpassword.h"
#include "system/formpower.h"
#include "system/formreceiveroutput.h"
#include "system/formusb.h"
#include "ui/buttonbox.h"
#include "ui/formregistry.h"
#include "ui/intbox.h"
#include "ui/label.h"
#include "hardwarestate.h"
#include "system_forms_fixture.h"

TEST_F(SystemFormTest, UsbStopsTheRadioAndEscWithoutFilesReturnsToIt) {
  bool offline = false;
  runKeys(new FormUsb(), {BUTTON_ESC}, 5, [&](unsigned, Form* top) {
    if (dynamic_cast<FormUsb*>(top)) offline = !config.isOnline();
  });
  EXPECT_TRUE(offline);
  EXPECT_TRUE(config.isOnline());
  EXPECT_FALSE(config.isTurningOff());
}

TEST_F(SystemFormTest, PullingTheCableChecksForAnUpdateAndNoKeepsTheMarker) {
  testhost::writeFile("Update/mivor.bin", "x");
  testhost::writeFile("Backup.jsn", "{}");
  std::string question;
  // The cable comes and goes; "Restart and update TX?" is answered No.
  runKeys(new FormUsb(), {kPause, kPause, kPause, kPause, BUTTON_F1}, 5, [&](unsigned tick, Form* top) {
    if (tick == 5) testhost::setUsbConnected(true);
    if (tick == 12) testhost::setUsbConnected(false);
    if (auto* q = dynamic_cast<FormYesNo*>(top)) question = q->question->data;
  });
  EXPECT_EQ(question, "Restart and update TX?");
  EXPECT_FALSE(config.isTurningOff());
  EXPECT_TRUE(testhost::exists("Backup.jsn"));  // not looked for after No
}

TEST_F(SystemFormTest, YesToTheUpdateSwitchesOff) {
  testhost::writeFile("Update/lurvan.bin", "x");
  runKeys(new FormUsb(), {BUTTON_ESC, BUTTON_F5});
  EXPECT_TRUE(config.isTurningOff());
}

struct MarkerCase {
  const char* path;
};

TEST_F(SystemFormTest, ARestoreMarkerIsDeletedAndTheTransmitterRestartsAfterTheMessage) {
  // The firmware's own place and the one the companion's restore writes.
  const MarkerCase cases[] = {{"Backup.jsn"}, {"Config/Backup.jsn"}};
  for (const MarkerCase& c : cases) {
    SCOPED_TRACE(c.path);
    resetAll();
    testhost::writeFile(c.path, "{\"status\":1}");
    std::string text;
    unsigned shownAt = 0, goneAt = 0;
    runKeys(new FormUsb(), {BUTTON_ESC}, 5, [&](unsigned tick, Form* top) {
      if (auto* q = dynamic_cast<FormYesNo*>(top)) {
        text = q->text ? q->text->data : "";
        if (!shownAt) shownAt = tick;
      } else if (shownAt && !goneAt) {
        goneAt = tick;
      }
    }, 600);
    EXPECT_EQ(text, "Restart is required.");
    EXPECT_FALSE(testhost::exists(c.path));
    EXPECT_TRUE(config.isTurningOff());
    // Shown for 10 s (or until the loops end with the turn-off).
    EXPECT_GE((goneAt ? goneAt : 600u) - shownAt, 10000u / testhost::kTickMs - 10);
  }
}

TEST_F(SystemFormTest, UsbWhileLockedClosesAtOnceAndKeepsTheRadio) {
  ASSERT_TRUE(config.setLocked(24, true));
  // The lock form comes first and is left with Esc: the USB form closes at once.
  bool usbShown = false;
  runKeys(new Opener([] { openExternalForm(EXT_USB, true); }), {BUTTON_F2, BUTTON_ESC}, 5,
          [&](unsigned, Form* top) { usbShown = usbShown || dynamic_cast<FormUsb*>(top); });
  EXPECT_FALSE(usbShown);
  EXPECT_TRUE(config.isOnline());
  EXPECT_EQ(int8_t(config.lockOwner), 24);
}

struct ConversionCase {
  int16_t value;
  int32_t percent, microseconds;
};

TEST_F(SystemFormTest, OutputValuesInPercentAndMicroseconds) {
  const ConversionCase cases[] = {
      {-4000, -100, 1000}, {4000, 100, 2000}, {20, 1, 1503}, {19, 0, 1502}, {0, 0, 1500},
      {-20, -1, 1497},     {-19, 0, 1498},    {1, 0, 1500},  {-1, 0, 1500},  {-12, 0, 1498},
  };
  for (const ConversionCase& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(FormReceiverOutput::percentOf(c.value), c.percent);
    EXPECT_EQ(FormReceiverOutput::microsecondsOf(c.value), c.microseconds);
  }
  EXPECT_EQ(FormReceiverOutput::studentPercentOf(61), 2);
  EXPECT_EQ(FormReceiverOutput::studentPercentOf(60), 1);
}

struct OutputModeCase {
  const char* name;
  TrainerMode trainer;
  bool all24;
  std::vector<uint8_t> modes;  // after each F3
};

TEST_F(SystemFormTest, F3CyclesTheMonitorModes) {
  const OutputModeCase cases[] = {
      {"16 outputs, no trainer", TRAINER_OFF, false, {1, 2, 0}},
      {"24 outputs, teacher", TRAINER_TEACHER, true, {1, 2, 3, 0}},
      {"student starts in the trainer view", TRAINER_STUDENT, false, {0, 1, 2, 3}},
  };
  for (const OutputModeCase& c : cases) {
    SCOPED_TRACE(c.name);
    resetAll();
    config.trainerMode = c.trainer;
    if (c.all24) config.getModel()->commonBits |= Model::CB_24CH;
    std::vector<uint8_t> seen;
    std::vector<uint32_t> keys(c.modes.size(), BUTTON_F3);
    uint8_t last = 255;
    runKeys(new FormReceiverOutput(), keys, 5, [&](unsigned, Form* top) {
      auto* f = dynamic_cast<FormReceiverOutput*>(top);
      if (f && f->mode != last) {
        if (last != 255) seen.push_back(f->mode);
        last = f->mode;
      }
    });
    EXPECT_EQ(seen, c.modes);
  }
}

TEST_F(SystemFormTest, TheMonitorShowsTheOutputsEvery40ms) {
  Model* m = config.getModel();
  m->servos.data[0].lastValue = -4000;
  m->servos.data[1].lastValue = 20;
  int32_t first = 0, second = 0, firstUs = 0;
  runKeys(new FormReceiverOutput(), {kPause, BUTTON_F3, BUTTON_F3}, 5, [&](unsigned tick, Form* top) {
    auto* f = dynamic_cast<FormReceiverOutput*>(top);
    if (!f) return;
    if (tick == 6) {
      first = f->fields[0]->value;
      second = f->fields[1]->value;
    }
    if (tick == 24) firstUs = f->fields[0]->value;
  });
  EXPECT_EQ(first, -100);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(firstUs, 1000);  // 16 outputs: percent, alternative, then microseconds
}

TEST_F(SystemFormTest, ServoTestStartsTheChosenOutputsAndTheRangeTestToggles) {
  Model* m = config.getModel();
  for (int i = 0; i < 3; ++i) m->servos.data[i].servoCode = int16_t(257 + i);
  std::string line, rangeMessage;
  runKeys(new FormServoTest(), {kPause, BUTTON_F3}, 5, [&](unsigned tick, Form* top) {
    auto* f = dynamic_cast<FormServoTest*>(top);
    if (!f) return;
    if (tick == 4) {
      f->toggles[1]->selected = 1;
      f->speedBox->setValue(25, true);
      FormServoTest::powerCallback(f, f->powerButton);
      rangeMessage = status();
    }
    line = f->signalLine->text.data;
  });
  EXPECT_EQ(rangeMessage, "Range test");
  EXPECT_FALSE(m->servos.data[0].flags & ModelServo::TEST_RUNNING);
  EXPECT_TRUE(m->servos.data[1].flags & ModelServo::TEST_RUNNING);
  EXPECT_EQ(m->servos.data[1].testSpeed, 25);
  EXPECT_EQ(line, "Rx1: - / - (   0% )");
  // Closing returns to high power and says so; running tests go on.
  EXPECT_FALSE(config.isLowPower());
  EXPECT_EQ(status(), "End of range test");
  // Start with no toggle on stops every test.
  runKeys(new FormServoTest(), {kPause, BUTTON_F3}, 5, [&](unsigned tick, Form* top) {
    if (auto* f = dynamic_cast<FormServoTest*>(top); f && tick == 4)
      for (auto* b : f->toggles) if (b) b->selected = 0;
  });
  EXPECT_FALSE(m->servos.data[1].flags & ModelServo::TEST_RUNNING);
}

TEST_F(SystemFormTest, TheTrainerViewAndTheSignalLineFollowTheRadio) {
  config.trainerMode = TRAINER_TEACHER;
  testhost::setStudentInput(2, 2061);  // 51 and a remainder of 21: rounds up
  testhost::setReceiverSignal(0, 0, 87);
  int32_t student = 0;
  std::string line;
  runKeys(new FormReceiverOutput(), {BUTTON_F3, BUTTON_F3, BUTTON_F3}, 5, [&](unsigned tick, Form* top) {
    if (auto* f = dynamic_cast<FormReceiverOutput*>(top); f && f->mode == FormReceiverOutput::MODE_TRAINER)
      student = f->fields[2]->value;
  });
  EXPECT_EQ(student, 52);
  runKeys(new FormServoTest(), {kPause}, 5, [&](unsigned, Form* top) {
    if (auto* f = dynamic_cast<FormServoTest*>(top)) line = f->signalLine->text.data;
  });
  EXPECT_EQ(line, "Rx1: - / - (  87% )");
}

TEST_F(SystemFormTest, TheChargingPowerFormDoesNotSwitchOffAfterAFailedSave) {
  testhost::setPowerStatus(FormPower::PS_CHARGER);
  testhost::writeFile("Config.jsn/blocker", "x");  // the settings cannot be written
  config.modified = true;
  std::string message;
  runKeys(new FormPower(0, true), {kPause}, 5, [&](unsigned, Form*) {
    if (status() == "Unable to save configuration") message = status();
  }, 12000 / testhost::kTickMs);
  EXPECT_EQ(message, "Unable to save configuration");
  EXPECT_FALSE(config.isTurningOff());
  // With a save that works, the time-out switches off by itself.
  resetAll();
  std::remove("Config.jsn/blocker");
  std::remove("Config.jsn");
  testhost::setPowerStatus(FormPower::PS_CHARGER);
  runKeys(new FormPower(0, true), {kPause}, 5, nullptr, 8000 / testhost::kTickMs);
  EXPECT_TRUE(config.isTurningOff());
}
