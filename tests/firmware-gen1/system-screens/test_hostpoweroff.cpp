// The host's request to switch off (a signal to marlet-sim): the forms close as for the power
// key, the model and the settings are saved and the transmitter switches off without asking;
// during the start-up the request waits until the settings have been read.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <thread>

#include "mainscreen_fixture.h"
#include "system-screens/formpower.h"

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
