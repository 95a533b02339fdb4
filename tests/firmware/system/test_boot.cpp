// The boot: settings, the start-up question, calibration, the last model and the layout
// warning, run through the headless host with the forms answered as they come up.
#include "test_boot_fixture.h"

#include "hal/bluetooth.h"
#include "system/formbluetooth.h"
#include "ui/buttonbox.h"

namespace {

struct HeldKeyCase {
  uint32_t key;
  bool asks;
};

}  // namespace

TEST_F(BootTest, MissingSettingsReportTheCardAndAskEvenWithFastStart) {
  writeCalibration();
  std::string shown;
  boot([&](Form* top, unsigned n) {
    if (dynamic_cast<FormStartup*>(top) && n == 3) {
      shown = status();
      testhost::pressKeys(BUTTON_F5);
    }
    closeSetupForms(top, n);
  });
  EXPECT_EQ(shown, locale.get(448).data);
  // The user sets the transmitter up; closing the form writes the settings.
  EXPECT_EQ(seen, (std::vector<std::string>{"load", "startup", "config"}));
  EXPECT_TRUE(testhost::exists("Config.jsn"));
  EXPECT_FALSE(config.isTurningOff());
}

TEST_F(BootTest, MalformedSettingsReportTheConfigurationText) {
  testhost::writeFile("Config.jsn", "[1, 2");
  writeCalibration();
  std::string shown;
  boot([&](Form* top, unsigned n) {
    if (dynamic_cast<FormStartup*>(top) && n == 3) {
      shown = status();
      testhost::pressKeys(BUTTON_F5);
    }
    closeSetupForms(top, n);
  });
  EXPECT_EQ(shown, "Unable to open configuration");
  EXPECT_EQ(seen, (std::vector<std::string>{"load", "startup", "config"}));
}

TEST_F(BootTest, FastStartWithoutKeysSkipsTheQuestion) {
  writeConfig(true);
  writeCalibration();
  boot(nullptr);
  EXPECT_EQ(seen, std::vector<std::string>{"load"});
  EXPECT_FALSE(config.isTurningOff());
}

TEST_F(BootTest, KeysHeldAtSwitchOnBringTheQuestionBackExceptUpDownAndPower) {
  const HeldKeyCase cases[] = {
      {BUTTON_MENU, true}, {BUTTON_F1, true},        {BUTTON_TRIM1_UP, true},
      {BUTTON_UP, false},  {BUTTON_DOWN, false},     {BUTTON_POWER, false},
  };
  for (const HeldKeyCase& c : cases) {
    SCOPED_TRACE(c.key);
    resetAll();
    seen.clear();
    writeConfig(true);
    writeCalibration();
    testhost::pressKeys(c.key);
    boot([&](Form* top, unsigned n) {
      if (!dynamic_cast<FormStartup*>(top)) return;
      if (n == 2) testhost::releaseAllKeys();
      if (n == 6) testhost::pressKeys(BUTTON_F5);
    });
    testhost::releaseAllKeys();
    EXPECT_EQ(seen.size() > 1 && seen[1] == "startup", c.asks);
    EXPECT_FALSE(config.isTurningOff());
  }
}

TEST_F(BootTest, NobodyAnsweringSwitchesOffAfterTenSeconds) {
  writeConfig(false);
  writeCalibration();
  std::vector<int> countdown;
  unsigned ticks = 0;
  boot([&](Form* top, unsigned n) {
    if (auto* s = dynamic_cast<FormStartup*>(top)) {
      ticks = n;
      if (countdown.empty() || countdown.back() != s->countdown) countdown.push_back(s->countdown);
    }
  });
  EXPECT_EQ(countdown, (std::vector<int>{10, 9, 8, 7, 6, 5, 4, 3, 2, 1}));
  EXPECT_GE(ticks, 499u);
  EXPECT_LE(ticks, 501u);
  EXPECT_TRUE(config.isTurningOff());
}

TEST_F(BootTest, StartupKeysDecideTheStart) {
  struct KeyCase {
    uint32_t key;
    int64_t result;
  };
  const KeyCase cases[] = {{BUTTON_F1, 0}, {BUTTON_ESC, 0}, {BUTTON_F5, 1}, {BUTTON_F3, 2}};
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.key);
    resetAll();
    testhost::releaseAllKeys();
    writeConfig(false);
    const int r = runForm(new FormStartup(), [&](unsigned n) {
      if (n == 3) testhost::pressKeys(c.key);
      if (n == 4) testhost::releaseAllKeys();
      return false;
    });
    EXPECT_EQ(r, 0);
    EXPECT_EQ(fm->formResult, c.result);
  }
}

TEST_F(BootTest, LoggingQuestionNoRestartsTheCountdownYesStartsWithoutLogging) {
  for (const bool yes : {false, true}) {
    SCOPED_TRACE(yes);
    resetAll();
    testhost::releaseAllKeys();
    writeConfig(false);
    int afterNo = -1;
    TopFormWatch<Form> watch;
    unsigned onTop = 0;
    FormStartup* startup = new FormStartup();
    runForm(startup, [&](unsigned) {
      Form* top = fm->topForm();
      onTop = watch.changed(top, fm->formCount()) ? 1 : onTop + 1;
      testhost::releaseAllKeys();
      if (top == startup && onTop == 300 && !startup->asked) testhost::pressKeys(BUTTON_F2);
      if (dynamic_cast<FormYesNo*>(top) && onTop == 5)
        testhost::pressKeys(yes ? BUTTON_F5 : BUTTON_F1);
      if (top == startup && startup->asked) {
        // Back from the question: the countdown starts again (one tick may have passed).
        if (afterNo < 0) afterNo = startup->countdown;
        if (onTop == 5) testhost::pressKeys(BUTTON_F5);
      }
      return false;
    });
    testhost::releaseAllKeys();
    EXPECT_EQ(fm->formResult, 1);
    EXPECT_EQ(config.logDisabled, yes ? 1 : 0);
    if (!yes) {
      EXPECT_GE(afterNo, 9);
    }
  }
}

TEST_F(BootTest, F5HeldAtSwitchOnMustBeReleasedBeforeItStarts) {
  writeConfig(false);
  testhost::pressKeys(BUTTON_F5 | BUTTON_MENU);
  FormStartup* startup = new FormStartup();
  uint32_t maskEarly = 0, maskLater = 0, maskReleased = 0;
  bool openAfterHold = false;
  runForm(
      startup,
      [&](unsigned n) {
        if (n == 2) maskEarly = fm->enabledKeys;
        if (n == 15) {
          maskLater = fm->enabledKeys;
          openAfterHold = fm->topForm() == startup;
          testhost::releaseAllKeys();
        }
        if (n == 18) maskReleased = fm->enabledKeys;
        if (n == 20) testhost::pressKeys(BUTTON_F5);
        return false;
      },
      true);
  testhost::releaseAllKeys();
  EXPECT_EQ(maskEarly & BUTTON_MENU, 0u);
  EXPECT_NE(maskEarly & BUTTON_F5, 0u);
  EXPECT_EQ(maskLater & BUTTON_F5, 0u);
  EXPECT_TRUE(openAfterHold);
  EXPECT_EQ(maskReleased & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(fm->formResult, 1);
}

TEST_F(BootTest, TheLastModelIsLoadedActivatedAndBound) {
  writeConfig(true, saveModel("Glider"));
  writeCalibration();
  boot(nullptr);
  Model* m = config.getModel();
  EXPECT_STREQ(m->name.data, "Glider");
  EXPECT_EQ(m->stateWord, 1);
  EXPECT_NE(m->receiverStatus & Model::RS_RX1_CONFIRM, 0);
  EXPECT_EQ(modelEditing, 0);
  EXPECT_EQ(seen, std::vector<std::string>{"load"});
}

// The model gets as many servo outputs as the settings give; unset, the transmitter's capacity.
TEST_F(BootTest, TheModelGetsTheSettingsServoCount) {
  writeConfig(true, saveModel("Glider"));
  writeCalibration();
  ASSERT_LT(config.servoOutputCount, 0);
  config.servoOutputCount = 12;
  boot(nullptr);
  EXPECT_STREQ(config.getModel()->name.data, "Glider");
  EXPECT_EQ(config.getModel()->servos.count, 12);
  EXPECT_EQ(config.servoOutputCount, 12);
}

TEST_F(BootTest, AnUnsetServoCountBecomesTheCapacity) {
  writeConfig(true, saveModel("Glider"));
  writeCalibration();
  boot(nullptr);
  EXPECT_EQ(config.servoOutputCount, kServoOutputCapacity);
  EXPECT_EQ(config.getModel()->servos.count, kServoOutputCapacity);
}

TEST_F(BootTest, AMissingModelFileIsReportedAndNoModelIsActive) {
  writeConfig(true, "0009Gone.jsn");
  writeCalibration();
  boot(nullptr);
  EXPECT_EQ(status(), "Unable to open model file");
  EXPECT_EQ(config.getModel()->stateWord, 0);
  EXPECT_EQ(powerFormDisabled, 0);
}

TEST_F(BootTest, AMissingCalibrationOpensTheInputsFormAndTheModelStillLoads) {
  writeConfig(true, saveModel("Trainer"));
  std::string shown;
  boot([&](Form* top, unsigned n) {
    if (dynamic_cast<FormInputs*>(top) && n == 3) shown = status();
    closeSetupForms(top, n);
  });
  EXPECT_EQ(shown, locale.get(MSG_RESULT_BASE + 19).data);
  EXPECT_EQ(seen, (std::vector<std::string>{"load", "inputs"}));
  EXPECT_STREQ(config.getModel()->name.data, "Trainer");
}

TEST_F(BootTest, AModelActivatedBeforeTheLoadStepIsKept) {
  writeConfig(true, saveModel("Other"));
  writeCalibration();
  config.getModel()->name.assign("Chosen");
  config.getModel()->stateWord = 4;
  boot(nullptr);
  EXPECT_STREQ(config.getModel()->name.data, "Chosen");
}

TEST_F(BootTest, StartupScreenShowsTheModelToBeLoaded) {
  const std::string file = saveModel("Cub", MODEL_HELI);
  config.setModelFile(file.c_str());
  FormStartup startup;
  EXPECT_TRUE(startup.headerValid);
  EXPECT_STREQ(startup.header.name.data, "Cub");
  EXPECT_EQ(startup.header.type, MODEL_HELI);

  testhost::writeFile("Model/" + file, "{\"a\":");
  FormStartup damaged;
  EXPECT_FALSE(damaged.headerValid);
  EXPECT_EQ(damaged.softKeys[4].type, SOFTKEY_TEXT);  // the question is still asked
}

TEST_F(BootTest, AModelWithAnotherControlLayoutIsWarnedAbout) {
  for (const bool accept : {true, false}) {
    SCOPED_TRACE(accept);
    resetAll();
    seen.clear();
    testhost::releaseAllKeys();
    config.controls.detectControls();
    Model m;
    FlightMode mode;
    m.addFlightMode(mode);
    // The model keeps switch control 9 as another kind of switch than the transmitter has.
    const ControlItem& sw = config.controls.item(9);
    ControlSuplement other;
    other.id = sw.id;
    other.type = sw.type == CONTROL_BUTTON ? CONTROL_SWITCH_2POS : CONTROL_BUTTON;
    m.controlSettings.append(other);
    m.name.assign("Layout");
    m.stateWord = 1;
    ASSERT_EQ(m.save(true), 0);
    writeConfig(true, m.fileName);
    writeCalibration();
    boot([&](Form* top, unsigned n) {
      if (dynamic_cast<FormViolatedInputs*>(top) && n == 3)
        testhost::pressKeys(accept ? BUTTON_F3 : BUTTON_F1);
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"load", "layout"}));
    EXPECT_EQ(config.getModel()->controlDifferent == 0, accept);
    EXPECT_EQ(config.isTurningOff(), !accept);
    EXPECT_EQ(powerFormDisabled, 0);
  }
}

// Bluetooth switched on or off in its form is what the next start shows: the settings written
// at power-off carry it ("BT") and the start switches the module on again.
TEST_F(BootTest, BluetoothIsAsTheUserLeftItAfterAPowerCycle) {
  for (const bool on : {true, false}) {
    SCOPED_TRACE(on);
    esp32StubReset();
    config.bluetoothRequested = !on;
    if (!on) ESP32_PowerEnable(true);
    {
      FormBluetooth form;
      form.enableBox->setFocus();
      form.enableBox->buttonClicked(BUTTON_ENTER, 1);
    }
    ASSERT_EQ(ESP32_IsReady(), on);
    config.setFastStartup(true);
    ASSERT_EQ(config.save(), 0);
    EXPECT_NE(testhost::readFile("Config.jsn").find(on ? "\"BT\":1" : "\"BT\":0"), std::string::npos);

    esp32StubReset();
    config.reset();
    writeCalibration();
    seen.clear();
    boot(nullptr);
    EXPECT_EQ(seen, std::vector<std::string>{"load"});
    EXPECT_EQ(ESP32_IsReady(), on);
    EXPECT_EQ(config.bluetoothRequested, on);
  }
  esp32StubReset();
}
