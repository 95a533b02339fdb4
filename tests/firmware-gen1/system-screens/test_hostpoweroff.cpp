// The host's request to switch off (a signal to marlet-sim): the forms close as for the power
// key, the model and the settings are saved and the transmitter switches off without asking;
// during the start-up the request waits until the settings have been read.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <thread>

#include "mainscreen_fixture.h"
#include "applications/formchess.h"
#include "applications/formgomoku.h"
#include "applications/formsnake.h"
#include "applications/formtetris.h"
#include "system-screens/formpower.h"
#include "system-screens/formviolated.h"

namespace {

const char* const kHostOffSettings = "{\"version\":\"5.08\",\"model-File\":\"aero.jsn\"}";

int childrenAlive = 0;

// Opens a child form on F1; the children count themselves.
class ChildOpener : public ListForm {
public:
  bool buttonClicked(ButtonCode code, int count) override;
};

class CountedChild : public ChildOpener {
public:
  CountedChild() { ++childrenAlive; }
  ~CountedChild() override { --childrenAlive; }
};

bool ChildOpener::buttonClicked(ButtonCode code, int count) {
  ListForm::buttonClicked(code, count);
  if (code == BTN_F1) FormManager::instance(nullptr)->addForm(new CountedChild, true);
  return true;
}

class HostPowerOffTest : public MainScreenTest {
protected:
  void SetUp() override {
    MainScreenTest::SetUp();
    setModelSaver(saveCurrentModel);
    childrenAlive = 0;
    testhost::writeFile("Config.jsn", kHostOffSettings);
    testhost::writeFile("Model/aero.jsn", modelFile("aero.jsn"));
  }
  void TearDown() override {
    setModelSaver(nullptr);
    MainScreenTest::TearDown();
  }
  static void tap(unsigned tick, unsigned at, uint32_t key) {
    if (tick == at) testhost::pressKeys(key);
    if (tick == at + 2) testhost::releaseKeys(key);
  }
  // Runs the form until the transmitter switches off; `step` sees every tick and the top form.
  // A loop still running after 500 ticks fails the test.
  void runUntilOff(Form* form, const std::function<void(unsigned, Form*)>& step) {
    const unsigned base = testhost::sleepCount();
    stopAll = false;
    testhost::setSleepHook([&](unsigned n) {
      const unsigned tick = n - base;
      if (tick > 500) {
        if (!stopAll) ADD_FAILURE() << "the transmitter did not switch off";
        stopAll = true;
        return;
      }
      if (step) step(tick, fm->topForm());
    });
    uiHooks().turningOff = [] { return stopAll || config.isTurningOff(); };
    fm->addForm(form, true);
    testhost::setSleepHook(nullptr);
    testhost::releaseAllKeys();
  }
  static bool namesTheModel() {
    return testhost::readFile("Config.jsn").find("\"model-File\":\"aero.jsn\"") != std::string::npos;
  }
};

}  // namespace

TEST_F(HostPowerOffTest, TheHostsRequestUnwindsTheStackSavesAndSwitchesOffWithoutAsking) {
  boot();
  ASSERT_NE(config.getModel(), nullptr);
  ASSERT_FALSE(config.isTurningOff());
  // The save has to bring both files back.
  std::filesystem::remove("Config.jsn");
  std::filesystem::remove("Model/aero.jsn");

  bool asked = false;
  int deepest = 0;
  runUntilOff(new ChildOpener, [&](unsigned tick, Form* top) {
    tap(tick, 2, BTN_F1);
    tap(tick, 6, BTN_F1);
    deepest = std::max(deepest, fm->formCount());
    // From another thread, as the window asks.
    if (tick == 12) std::thread([] { FormManager::requestPowerOff(); }).join();
    asked = asked || dynamic_cast<FormPower*>(top) != nullptr;
  });
  EXPECT_EQ(deepest, 3);
  EXPECT_FALSE(asked);
  EXPECT_EQ(childrenAlive, 0);
  EXPECT_EQ(fm->formCount(), 1);
  EXPECT_TRUE(config.isTurningOff());
  EXPECT_FALSE(config.isOnline());
  EXPECT_TRUE(namesTheModel()) << testhost::readFile("Config.jsn");
  ASSERT_TRUE(testhost::exists("Model/aero.jsn"));
  EXPECT_NE(testhost::readFile("Model/aero.jsn").find("Extra 330 SC"), std::string::npos);
}

TEST_F(HostPowerOffTest, ARequestDuringTheStartUpWaitsUntilTheSettingsAreRead) {
  // A card whose calibration reads: the start-up form runs alone to its end.
  startupHooks().loadCalibration = [] { return 0; };
  FormManager::requestPowerOff();
  boot();
  EXPECT_FALSE(config.isTurningOff());
  EXPECT_EQ(testhost::readFile("Config.jsn"), kHostOffSettings) << "written during the start-up";
  ASSERT_NE(config.getModel(), nullptr);

  std::filesystem::remove("Config.jsn");
  runUntilOff(new ListForm, nullptr);
  EXPECT_TRUE(config.isTurningOff());
  EXPECT_TRUE(namesTheModel()) << testhost::readFile("Config.jsn");
}

namespace {

// What the window's close button does: a tap of the power key and the close request.
void closeWindow(unsigned tick, unsigned at) {
  if (tick == at) {
    testhost::pressKeys(BTN_POWER);
    std::thread([] { FormManager::requestClose(); }).join();
  }
  if (tick == at + 2) testhost::releaseKeys(BTN_POWER);
}

struct CloseCase {
  const char* name;
  Form* (*open)();
};

Form* (*openedFromMenu)() = nullptr;

class WindowCloseTest : public HostPowerOffTest, public ::testing::WithParamInterface<CloseCase> {
protected:
  void TearDown() override {
    registerLaterForm(LF_MAIN_MENU, nullptr);
    HostPowerOffTest::TearDown();
  }
};

const CloseCase kCloseCases[] = {
    {"Snake", [] { return static_cast<Form*>(new FormSnake); }},
    {"Tetris", [] { return static_cast<Form*>(new FormTetris); }},
    {"Chess", [] { return static_cast<Form*>(new FormChess); }},
    {"Gomoku", [] { return static_cast<Form*>(new FormGomoku); }},
    {"Violated", [] { return static_cast<Form*>(new FormViolated); }},
    {"ViolatedInputs", [] { return static_cast<Form*>(new FormViolatedInputs); }},
};

}  // namespace

// MENU opens the form of the case; a control then leaves its required start position; the
// window is closed once (the power-off question, when it comes, is answered "Yes"). The main
// screen's loop ends with the transmitter switched off and the model saved, whatever form was
// on top and whatever warning the unwinding brought up.
TEST_P(WindowCloseTest, OneCloseSwitchesOffAndSaves) {
  boot();
  Model* m = config.getModel();
  ASSERT_NE(m, nullptr);
  ASSERT_FALSE(config.isTurningOff());
  ControlItem& control = config.controls.item(8);
  control.id = 12;
  control.type = CONTROL_SWITCH_3POS;
  control.setRequiredPosition(REQUIRED_DOWN, false);
  testhost::setControl(8, -4000);
  openedFromMenu = GetParam().open;
  registerLaterForm(LF_MAIN_MENU, [](int) { return openedFromMenu(); });
  std::filesystem::remove("Model/aero.jsn");

  bool opened = false, outAtClose = false;
  unsigned closedAt = 0;
  runUntilOff(new FormMainPage, [&](unsigned tick, Form* top) {
    tap(tick, 5, BTN_MENU);
    if (!opened && fm->formCount() > 1) {
      opened = true;
      // Out of position from here on: the model's tick notes it.
      testhost::setControl(8, 4000);
      closedAt = tick + 10;
    }
    if (opened) m->stateWord = 1;
    if (closedAt) closeWindow(tick, closedAt);
    if (closedAt && tick == closedAt) outAtClose = (m->optionWord & Model::OW_POSITION_VIOLATED) != 0;
    // "Yes" on the power-off question.
    if (dynamic_cast<FormPower*>(top)) {
      if (tick % 2) testhost::pressKeys(BTN_F5);
      else testhost::releaseKeys(BTN_F5);
    }
  });
  EXPECT_TRUE(opened);
  EXPECT_TRUE(outAtClose) << "the control was in position";
  EXPECT_TRUE(config.isTurningOff());
  EXPECT_EQ(fm->formCount(), 1);
  EXPECT_TRUE(testhost::exists("Model/aero.jsn")) << "the model was not saved";
}

INSTANTIATE_TEST_SUITE_P(Forms, WindowCloseTest, ::testing::ValuesIn(kCloseCases),
                         [](const ::testing::TestParamInfo<CloseCase>& info) { return info.param.name; });
