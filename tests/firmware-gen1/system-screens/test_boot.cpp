// The start-up sequence with and without its files, and the forms it opens on top.
#include <filesystem>
#include <string>
#include <vector>

#include "model/modelhooks.h"
#include "runtime/colorprofile.h"
#include "runtime/config.h"
#include "system-screens/formload.h"
#include "system-screens/formmainpage.h"
#include "system-screens/formyesno.h"
#include "system-screens/laterforms.h"
#include "system-screens/modelscreens.h"
#include "system-screens/systemhooks.h"
#include "ui/forms_fixture.h"

namespace {

// The factories and hooks in SetUp capture nothing, so they reach the test through these
// variables. SetUp sets each of them back, because they outlive a single test. The order of
// entries in `opened` is what most tests compare.
std::vector<std::string> opened;
int64_t startupAnswer = 1;
int calibrationResult = 0;
int modelResult = 0;
bool modelChosen = false;
int luaLoads = 0;

// A later form that closes itself at its first timer call with a given result.
class Stand : public Form {
public:
  // The name is recorded on construction, so `opened` keeps the order in which the boot asked for
  // its forms, not the order in which they were drawn.
  Stand(const char* name, int64_t result) : result_(result) { opened.push_back(name); }
  int getTimeout() override { return 20; }
  bool timerCallback() override {
    removeForm();
    return false;
  }
  int64_t returnValue() override { return result_; }

private:
  int64_t result_;
};

class BootTest : public Gen1FormsTest {
protected:
  void SetUp() override {
    Gen1FormsTest::SetUp();
    config.reset();
    installSystemHooks();
    opened.clear();
    startupAnswer = 1;
    calibrationResult = modelResult = 0;
    modelChosen = false;
    luaLoads = 0;
    registerLaterForm(LF_STARTUP, [](int) -> Form* { return new Stand("startup", startupAnswer); });
    registerLaterForm(LF_CONFIG, [](int) -> Form* { return new Stand("config", 0); });
    registerLaterForm(LF_INPUTS, [](int) -> Form* { return new Stand("inputs", 0); });
    // Building the form already counts as choosing a model: modelChosen is what the modelActive
    // hook returns, so the boot finds a model active afterwards and has no reason to call
    // loadModel.
    registerLaterForm(LF_SELECT_MODEL, [](int) -> Form* {
      modelChosen = true;
      return new Stand("select", 0);
    });
    registerLaterForm(LF_MODEL_TYPE, [](int) -> Form* { return new Stand("new model", 0); });
    registerLaterForm(LF_VIOLATED_INPUTS, [](int) -> Form* { return new Stand("violated", 0); });
    StartupHooks& h = startupHooks();
    // Logs the step and returns what the test chose. 0 lets the boot go on; a nonzero result makes
    // it open the inputs.
    h.loadCalibration = [] {
      opened.push_back("calibration");
      return calibrationResult;
    };
    h.modelActive = [] { return modelChosen; };
    // The file name becomes part of the entry, so settings without a model name show up as "model
    // " with nothing after the blank.
    h.loadModel = [](const char* file) {
      opened.push_back(std::string("model ") + file);
      return modelResult;
    };
    h.loadLuaApps = [] {
      ++luaLoads;
      return 0;
    };
  }
  // Empties every later-form slot and puts default hooks back, so that a following test cannot
  // reach the stands or the counters of this one.
  void TearDown() override {
    for (int i = 0; i < LF_COUNT; ++i) registerLaterForm(LaterForm(i), nullptr);
    startupHooks() = StartupHooks();
    config.reset();
    Gen1FormsTest::TearDown();
  }
  // Runs the start-up form until it closes; keys held from the start.
  void boot(uint32_t held = 0) {
    // Pressed before the form exists, so that the start-up form finds the keys down at its very
    // first look.
    testhost::pressKeys(held);
    stopAll = false;
    unsigned ticks = 0;
    bool noticeShown = false;
    // Runs at each sleep of the modal loop and does two jobs: it limits the boot to 3000 ticks,
    // and it logs a notice on the tick it comes to the top. Without noticeShown the same notice
    // would be logged again on every tick it stays open.
    testhost::setSleepHook([&](unsigned) {
      if (++ticks > 3000) stopAll = true;
      // A notice is named once while it stays on top; it closes by itself.
      auto* notice = dynamic_cast<FormYesNo*>(fm->topForm());
      if (notice && !noticeShown) opened.push_back(std::string("notice ") + notice->question->data);
      noticeShown = notice != nullptr;
    });
    // Only the tick limit ends the loop from outside. A boot that switches the transmitter off
    // still has to close its own form, or the check at the end fails.
    uiHooks().turningOff = [] { return stopAll; };
    fm->addForm(new FormLoad(), false);
    // addForm returns once the form has closed. The hook must go before this method returns, since
    // it refers to the local variables `ticks` and `noticeShown`.
    testhost::setSleepHook(nullptr);
    testhost::releaseAllKeys();
    EXPECT_FALSE(stopAll) << "the start-up form never closed";
  }
  // An unset message has null data, from which a std::string must not be built; it reads as empty
  // instead.
  static std::string message() { return statusMessage.data ? statusMessage.data : ""; }
  // `extra` goes in just before the closing brace, so it has to bring its own leading comma, as in
  // ,"fast-Start":1.
  static void writeSettings(const std::string& extra) {
    testhost::writeFile("Config.jsn", "{\"version\":\"5.08\",\"model-File\":\"Glider.jsn\"" + extra + "}");
  }
};

}  // namespace

TEST_F(BootTest, MissingSettingsReportTheCardThenAskAndOpenTheConfiguration) {
  boot();
  EXPECT_EQ(message(), "Error reading SD card!!");
  // The message has to stay up for more than 60000 * 1000 = 60,000,000 units of txGetTime(), so it
  // is still there after the forms that follow.
  EXPECT_GT(messageTimeout, txGetTime() + 60000ull * 1000);
  // The boot goes on after the configuration form. With no settings there is no model name, hence
  // the bare "model " entry, and modelResult 0 lets that load pass without a notice.
  const std::vector<std::string> want = {"startup", "config", "calibration", "model "};
  EXPECT_EQ(opened, want);
  EXPECT_EQ(powerFormDisabled, 0);
}

TEST_F(BootTest, UnreadableSettingsShowTheirCode) {
  // An array that breaks off: the file is there but cannot be parsed, which has to give another
  // message than a file that is missing.
  testhost::writeFile("Config.jsn", "[1, 2");
  boot();
  EXPECT_EQ(message(), "Unable to open configuration");
  ASSERT_GE(opened.size(), 2u);
  EXPECT_EQ(opened[1], "config");
}

TEST_F(BootTest, SettingsReadTheConfiguredModelIsLoaded) {
  writeSettings("");
  boot();
  // The whole list is compared, so a configuration form, an inputs form or a notice slipping into
  // a normal start would fail here too.
  const std::vector<std::string> want = {"startup", "calibration", "model Glider.jsn"};
  EXPECT_EQ(opened, want);
  EXPECT_EQ(luaLoads, 1);
}

TEST_F(BootTest, ChoosingAModelAtStartSkipsTheConfiguredOne) {
  writeSettings("");
  startupAnswer = 2;
  boot();
  // No "model Glider.jsn" entry: the selection made a model active, and loading the configured one
  // afterwards would replace the user's choice.
  const std::vector<std::string> want = {"startup", "calibration", "select"};
  EXPECT_EQ(opened, want);
}

TEST_F(BootTest, SwitchingOffAtTheQuestionTurnsTheTransmitterOff) {
  writeSettings("");
  startupAnswer = 0;
  boot();
  EXPECT_TRUE(config.isTurningOff());
}

TEST_F(BootTest, FastStartSkipsTheQuestionUnlessAKeyOtherThanUpDownOrPowerIsHeld) {
  struct Case {
    uint32_t held;
    bool asked;
  };
  // The keys are bit masks. BTN_DOWN | BTN_POWER checks that two permitted keys together still
  // skip the question, while F1 alone brings it back.
  const Case cases[] = {{0, false}, {BTN_UP, false}, {BTN_DOWN | BTN_POWER, false}, {BTN_F1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.held);
    opened.clear();
    writeSettings(",\"fast-Start\":1");
    boot(c.held);
    // The emptiness test comes first because opened[0] must not be read from an empty list.
    EXPECT_EQ(!opened.empty() && opened[0] == "startup", c.asked);
  }
}

TEST_F(BootTest, BadCalibrationOpensTheInputs) {
  writeSettings("");
  // Any nonzero value would do for the stub. The inputs form has to come between the calibration
  // and the model, and the model is still loaded after it.
  calibrationResult = 5;
  boot();
  EXPECT_EQ(opened, (std::vector<std::string>{"startup", "calibration", "inputs", "model Glider.jsn"}));
}

TEST_F(BootTest, AModelThatCannotBeLoadedOpensTheNewModelSequence) {
  writeSettings("");
  // Comes to 21, a nonzero result, which the boot treats as a failed load.
  modelResult = 334 - 313;
  boot();
  EXPECT_EQ(message(), "Unable to open model file");
  const std::vector<std::string> want = {"startup", "calibration", "model Glider.jsn",
                                         "notice Unable to open model file", "new model"};
  EXPECT_EQ(opened, want) << "the notice comes before New Model";
  // The Lua apps are not loaded when the model failed, in contrast to the one load after a good
  // start.
  EXPECT_EQ(luaLoads, 0);
}

// The card's current model file damaged in every way a card can hold it: the boot says so
// before New Model opens, and the file stays on the card as it was.
TEST_F(BootTest, ADamagedCurrentModelIsSaidAndLeftAsItIs) {
  installModelHooks();  // the active model the load would replace
  installModelScreens();
  // Replaces the stub of SetUp with the real loading, still logged, so that the result comes from
  // reading the damaged file and not from modelResult.
  startupHooks().loadModel = [](const char* file) {
    opened.push_back(std::string("model ") + file);
    return activateModelFile(file);
  };
  // Repeatable noise, so a failure can be reproduced: the bytes start 13, 151, 38 and run through
  // all values from 0 to 250, zero bytes included, before they repeat after 251 steps.
  std::string random;
  for (int i = 0; i < 4096; ++i) random += char((i * 7919 + 13) % 251);
  struct Case {
    const char* what;
    std::string content;  // empty with `link`: a link out of the card
    bool link;
  };
  // The deep case is 500000 opening brackets: a parser that calls itself for each level without a
  // limit would run out of stack instead of returning an error.
  const Case cases[] = {
      {"truncated", "{\"Global\": {\"Type\": \"Global\", \"Name\": \"Gli", false},
      {"emptied", "", false},
      {"random", random, false},
      {"deep", std::string(500000, '['), false},
      {"a link out of the card", "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    opened.clear();
    statusMessage.clear();
    // Creating the link fails if the name is taken, so the previous case's file has to go first.
    // Removing a file that is not there is no error.
    std::filesystem::remove("Model/Glider.jsn");
    if (c.link) {
      std::filesystem::create_directories("Model");
      std::filesystem::create_symlink("/etc/hostname", "Model/Glider.jsn");
    } else {
      testhost::writeFile("Model/Glider.jsn", c.content);
    }
    writeSettings("");
    boot();
    // Guards the index size() - 2 below, which would wrap round to a huge number with fewer than
    // two entries.
    ASSERT_GE(opened.size(), 2u);
    EXPECT_FALSE(message().empty());
    // The wording may differ with the kind of damage, so it is not fixed here; the notice and the
    // status message only have to agree, and New Model has to follow directly.
    EXPECT_EQ(opened[opened.size() - 2], "notice " + message());
    EXPECT_EQ(opened.back(), "new model");
    // is_symlink looks at the link itself and does not follow it, so this proves that the boot did
    // not replace the link with a file.
    if (c.link) EXPECT_TRUE(std::filesystem::is_symlink("Model/Glider.jsn"));
    else EXPECT_EQ(testhost::readFile("Model/Glider.jsn"), c.content);
  }
}

TEST_F(BootTest, NoModelNamedOpensNewModelWithoutANotice) {
  testhost::writeFile("Config.jsn", "{\"version\":\"5.08\"}");
  // The load fails just as for a named model, but with no name there is nothing to report: the
  // same failure must lead straight to New Model.
  modelResult = 334 - 313;
  boot();
  EXPECT_EQ(opened, (std::vector<std::string>{"startup", "calibration", "model ", "new model"}));
}

TEST_F(BootTest, AFormNotBuiltYetIsNamedAndTheBootGoesOn) {
  writeSettings("");
  registerLaterForm(LF_STARTUP, nullptr);
  boot();
  EXPECT_EQ(opened, (std::vector<std::string>{"calibration", "model Glider.jsn"}));
  // A start-up form that could not be opened must not count as the answer 0, which would switch
  // the transmitter off.
  EXPECT_FALSE(config.isTurningOff());
}

// F1 on the main screen opens the quick menu; closing it keeps the settings on the card,
// except while the user lock is on.
TEST_F(BootTest, TheQuickMenuSavesTheSettingsWhenItCloses) {
  writeSettings("");
  ASSERT_EQ(config.load(), 0);
  for (bool locked : {false, true}) {
    SCOPED_TRACE(locked);
    // A marker: any save rewrites the file, so content still equal to "{}" means that nothing was
    // saved.
    testhost::writeFile("Config.jsn", "{}");
    config.setColorProfile(4);
    if (locked) config.setLocked('7', true);
    FormMainPage* page = new FormMainPage();
    bool shown = false;
    // The first F1 opens the menu, tick 10 looks at it in between, and the second F1 closes it.
    // The remaining ticks leave time for the save before the file is read.
    runForm(page, [&](unsigned t) {
      if (t == 5) testhost::pressKeys(BTN_F1);
      if (t == 7) testhost::releaseKeys(BTN_F1);
      if (t == 10) shown = page->menuShown();
      if (t == 15) testhost::pressKeys(BTN_F1);
      if (t == 17) testhost::releaseKeys(BTN_F1);
      return t == 25;
    });
    EXPECT_TRUE(shown);
    const std::string file = testhost::readFile("Config.jsn");
    EXPECT_EQ(file == "{}", locked) << file;
    if (locked) config.setLocked('7', false);
  }
}

TEST_F(BootTest, ClearingTheFlightSaysSo) {
  FormMainPage* page = new FormMainPage();
  runForm(page, [&](unsigned t) {
    if (t == 5) testhost::pressKeys(BTN_F5);
    if (t == 7) testhost::releaseKeys(BTN_F5);
    return t == 12;
  });
  EXPECT_EQ(message(), "Cleared");
}

TEST_F(BootTest, MenuOpensTheMainMenuOrNamesIt) {
  // SetUp registers no form for the main menu, so the MENU key can only report its name in the
  // status message.
  FormMainPage* page = new FormMainPage();
  runForm(page, [&](unsigned t) {
    if (t == 5) testhost::pressKeys(BTN_MENU);
    if (t == 7) testhost::releaseKeys(BTN_MENU);
    return t == 12;
  });
  EXPECT_EQ(message(), "Main menu: not available");
}

// F1, ENTER, UP, ENTER, F1: the colour profile moves by one, shows at once and is saved.
TEST_F(BootTest, TheQuickMenuMovesTheColourProfileAndSavesIt) {
  writeSettings(",\"color\":0");
  ASSERT_EQ(config.load(), 0);
  // Takes the colour out of the file once it has been loaded, so a "color" key found later can
  // only come from a new save.
  testhost::writeFile("Config.jsn", "{}");
  FormMainPage* page = new FormMainPage();
  const uint32_t keys[] = {BTN_F1, BTN_ENTER, BTN_UP, BTN_ENTER, BTN_F1};
  int profileWhileOpen = -1;
  // Each key gets ten ticks: pressed at the second, released at the fifth. UP, for example, is key
  // 2 and goes down at tick 21 and up at tick 24.
  runForm(page, [&](unsigned t) {
    const unsigned k = t / 10;
    if (t % 10 == 1 && k < 5) testhost::pressKeys(keys[k]);
    if (t % 10 == 4 && k < 5) testhost::releaseKeys(keys[k]);
    if (t == 45) profileWhileOpen = GetColorProfile();
    return t == 60;
  });
  EXPECT_EQ(config.colorProfile, 1);
  EXPECT_EQ(profileWhileOpen, 1);
  EXPECT_NE(testhost::readFile("Config.jsn").find("\"color\""), std::string::npos);
  EXPECT_EQ(testhost::readFile("Config.jsn").find("\"color\":0"), std::string::npos);
}

// F2 and F3 page through the model's windows, never past either end.
TEST_F(BootTest, PagesTurnWithinTheModelsWindows) {
  // Set before the page is built, because lastPage is already checked right after construction.
  // Seven windows need a second page, so the last page index is 1.
  mainPageHooks().itemCount = [] { return 7; };
  mainPageHooks().item = [](int, DisplayedItem* out) {
    *out = DisplayedItem{ITEM_TIMER, 1, 0};
    return true;
  };
  FormMainPage* page = new FormMainPage();
  EXPECT_EQ(page->lastPage, 1);
  // buttons[1] belongs to F2, which is greyed on page 0 since there is no page before it.
  EXPECT_EQ(page->buttons[1].kind, uint32_t(KEY_PICTURE_INACTIVE));
  std::vector<int> pages;
  const uint32_t keys[] = {BTN_F3, BTN_F3, BTN_F2, BTN_F2};
  runForm(page, [&](unsigned t) {
    const unsigned k = t / 10;
    if (t % 10 == 1 && k < 4) testhost::pressKeys(keys[k]);
    if (t % 10 == 4 && k < 4) testhost::releaseKeys(keys[k]);
    if (t % 10 == 8 && k < 4) pages.push_back(page->currentPage);
    return t == 45;
  });
  // Read at the ninth tick of each ten, after the release. The second F3 stays on page 1 and the
  // second F2 stays on page 0: paging stops at the ends and does not wrap round.
  EXPECT_EQ(pages, (std::vector<int>{1, 1, 0, 0}));
  // The TearDown of this fixture resets the start-up hooks but not these, so the seven windows
  // would otherwise stay for later tests.
  mainPageHooks() = MainPageHooks();
}
