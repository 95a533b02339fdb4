// The configuration form: each row writes the setting at once, closing saves "./Config.jsn"
// (read back with Python), the date and time move only the emulated clock, vibration demos,
// stick mode, and the output-power service screen.
#include <cctype>
#include <ostream>
#include <string>

#include "runtime/fwmath.h"
#include "runtime/radio.h"
#include "system/formconfig.h"
#include "system/formoutputpower.h"
#include "system/formswitches.h"
#include "ui/inputbox.h"
#include "ui/label.h"
#include "ui/row.h"
#include "ui/selectbox.h"
#include "ui/textbox.h"
#include "ui/timebox.h"
#include "hardwarestate.h"
#include "system_forms_fixture.h"

namespace {

// Names one choice to make in the form and the text Python must then print for its key.
struct RowCase {
  const char* name;
  // A pointer to member, because the table is built before there is a form; the test applies it to
  // the running form with f->*c.box.
  Selectbox* FormConfig::*box;
  int index;
  const char* key;  // in "./Config.jsn"
  const char* saved;
};

// GoogleTest lists a case by its row, not its bytes.
void PrintTo(const RowCase& c, std::ostream* os) { *os << c.name; }

}  // namespace

namespace {

// One row per case: each runs the form and reads the file back with Python.
class ConfigRowTest : public SystemFormTest, public ::testing::WithParamInterface<RowCase> {};

// In these rows the index chosen in the box is also the number saved, so index 3 of soundBox must
// read back as "3". A row whose box order differs from its stored values needs the two columns to
// differ.
const RowCase kRowCases[] = {
    {"sound profile", &FormConfig::soundBox, 3, "sound-Profile", "3"},
    {"distance", &FormConfig::distanceBox, 1, "distance-Feet", "1"},
    {"temperature", &FormConfig::temperatureBox, 1, "temperature-Fahrenheit", "1"},
    {"transmit frequency", &FormConfig::frequencyBox, 1, "transmit-Standard-Speed", "1"},
    {"startup question", &FormConfig::fastStartBox, 1, "fast-Start", "1"},
    {"reverse navigation", &FormConfig::reverseBox, 1, "rev-Navig", "1"},
    {"rolling menu", &FormConfig::rolloverBox, 1, "rol-Navig", "1"},
    {"PPM output", &FormConfig::ppmBox, 4, "PPM-Type", "4"},
    {"phones jack", &FormConfig::jackBox, 4, "PPMJ-Type", "4"},
    {"microphone", &FormConfig::microphoneBox, 2, "Mic", "2"},
    {"signal check", &FormConfig::signalBox, 1, "ChkRx", "1"},
};

}  // namespace

// The setting is changed while the form is open and checked twice: in memory through
// config.modified straight after the callback, and in the file once F5 has closed the form.
TEST_P(ConfigRowTest, TheRowWritesItsSettingAtOnceAndClosingSavesIt) {
  const RowCase& c = GetParam();
  SCOPED_TRACE(c.name);
  resetAll();
  // A file left by an earlier case would satisfy the exists() check below without any save.
  std::remove("Config.jsn");
  config.controls.detectControls();
  // Cleared beforehand, so that a true value after the callback comes from this run.
  config.modified = false;
  bool writtenAtOnce = false;
  // The pause delays F5, so the form is still open at tick 4, when the box is changed.
  runKeys(new FormConfig(), {kPause, BUTTON_F5}, 5, [&](unsigned tick, Form* top) {
    auto* f = dynamic_cast<FormConfig*>(top);
    if (!f || tick != 4) return;
    (f->*c.box)->setIndex(c.index);
    // The box is set from code and not by keys, so the change is reported by hand, with the box as
    // the sender.
    FormConfig::valueChangedCallback(f, f->*c.box);
    writtenAtOnce = config.modified;
  });
  EXPECT_TRUE(writtenAtOnce);
  ASSERT_TRUE(testhost::exists("Config.jsn"));
  // The key is put into a Python expression: for the microphone row it is d['Mic'], which must
  // print 2.
  EXPECT_EQ(pythonJson(card() + "/Config.jsn", std::string("d['") + c.key + "']"), c.saved);
}

INSTANTIATE_TEST_SUITE_P(EveryRow, ConfigRowTest, ::testing::ValuesIn(kRowCases),
                         [](const ::testing::TestParamInfo<RowCase>& info) {
                           // GoogleTest takes only letters, digits and underscores in a test name,
                           // so "PPM-Type" becomes "PPM_Type". The names must also differ from
                           // each other, which holds as long as no two rows share a key. The cast
                           // is there because isalnum is undefined for negative values.
                           std::string name = info.param.key;
                           for (char& ch : name)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

TEST_F(SystemFormTest, TheUserNameAndScreenshotSwitchAreStored) {
  runKeys(new FormConfig(), {kPause, BUTTON_F5}, 5, [&](unsigned tick, Form* top) {
    auto* f = dynamic_cast<FormConfig*>(top);
    if (!f || tick != 4) return;
    f->userBox->text.assign("Pilot");
    f->screenshotBox->item.id = 9;
    // The callback names userBox as the sender, yet the screenshot switch set just before is
    // expected to be stored too.
    FormConfig::valueChangedCallback(f, f->userBox);
  });
  EXPECT_EQ(pythonJson(card() + "/Config.jsn", "d['user-Name']"), "Pilot");
  EXPECT_EQ(config.screenshotSwitch.id, 9);
}

// The rows name what they set: the screenshot switch and the microphone, not their neighbours
// in the language table.
TEST_F(SystemFormTest, TheScreenshotAndMicrophoneRowsNameTheirSettings) {
  std::string screenshot, microphone, ask;
  runKeys(new FormConfig(), {kPause, BUTTON_F5}, 5, [&](unsigned tick, Form* top) {
    auto* f = dynamic_cast<FormConfig*>(top);
    if (!f || tick != 4) return;
    // Climbs from the box to its row and reads the label that is the row's first child. The casts
    // are unchecked, so this fits only boxes that sit directly in a Row with a Label first. The
    // text is copied because it is compared after the run.
    const auto caption = [](FormComponent* box) {
      return std::string(static_cast<Label*>(static_cast<Row*>(box->parent)->children[0])->text.data);
    };
    screenshot = caption(f->screenshotBox);
    microphone = caption(f->microphoneBox);
    ask = f->microphoneBox->options.strings[0]->data;
  });
  EXPECT_EQ(screenshot, "Screenshot capture switch");
  EXPECT_EQ(microphone, "Use external microphone");
  EXPECT_EQ(ask, "Always ask");
}

TEST_F(SystemFormTest, AFailedSettingsSaveIsReported) {
  // Writing a file below "Config.jsn" turns that name into a folder, so the settings cannot be
  // written there.
  testhost::writeFile("Config.jsn/blocker", "x");
  runKeys(new FormConfig(), {kPause, BUTTON_F5}, 5, [&](unsigned tick, Form* top) {
    if (auto* f = dynamic_cast<FormConfig*>(top); f && tick == 4) {
      f->distanceBox->setIndex(1);
      FormConfig::valueChangedCallback(f, f->distanceBox);
    }
  }, 1);
  EXPECT_EQ(status(), "Unable to save configuration");
  EXPECT_EQ(config.distanceUnit, 1);  // kept in memory
}

TEST_F(SystemFormTest, SettingTheDateMovesTheEmulatedClockOnly) {
  // A host clock moved to 2031 would be off by far more than the 10000 ms allowed below.
  const uint64_t hostBefore = testhost::clock();
  runKeys(new FormConfig(), {kPause, BUTTON_F5}, 5, [&](unsigned tick, Form* top) {
    auto* f = dynamic_cast<FormConfig*>(top);
    if (!f || tick != 4) return;
    // Both boxes are filled before the single callback, which is expected to take over the date
    // along with the time.
    f->dateBox->setValue(2031, 7, 15);
    f->timeBox->setValue(false, 13, 45, 30);
    FormConfig::timeChangedCallback(f, f->timeBox);
  });
  // The host's clock ran on by the ticks only.
  EXPECT_LT(testhost::clock() - hostBefore, 10000u);
  RTC_t now;
  config.getDateTime(&now);
  EXPECT_EQ(now.year, 2031);
  EXPECT_EQ(now.month, 7);
  EXPECT_EQ(now.day, 15);
  EXPECT_EQ(now.hour, 13);
  EXPECT_EQ(now.minute, 45);
  // About a quarter of a second later (the rest of the script).
  EXPECT_LE(now.second, 31);
  // 60000 ms is one minute, so 13:45 must become 13:46: the clock that was set goes on running
  // with the host's.
  testhost::advance(60000);
  config.getDateTime(&now);
  EXPECT_EQ(now.minute, 46);
}

TEST_F(SystemFormTest, ChangingOneVibrationSideDemonstratesItOnce) {
  // Neither side is expected to end at 9, so reading 0 and 2 shows that getVibrationIntensity
  // filled in both.
  uint8_t left = 9, right = 9;
  runKeys(new FormConfig(), {kPause, BUTTON_F5}, 5, [&](unsigned tick, Form* top) {
    auto* f = dynamic_cast<FormConfig*>(top);
    if (!f || tick != 4) return;
    f->rightBox->setIndex(2);
    FormConfig::valueChangedCallback(f, f->rightBox);
    config.getVibrationIntensity(&left, &right);
  });
  EXPECT_EQ(left, 0);
  EXPECT_EQ(right, 2);
  EXPECT_EQ(pythonJson(card() + "/Config.jsn", "(d['vib1'], d['vib2'])"), "(0, 2)");
}

TEST_F(SystemFormTest, F3OpensTheStickModeAndOnlyOkStoresIt) {
  config.stickMode = 1;
  runKeys(new FormConfig(), {BUTTON_F3, BUTTON_F3, BUTTON_ESC, BUTTON_F5});
  EXPECT_EQ(config.stickMode, 1);
  std::string shown;
  // F3 opens the stick mode, F4 picks, the first F5 confirms and the last one closes the
  // configuration. The modes count from 0 in memory and in the file but from 1 on screen, so the
  // stored 3 is shown as "4:".
  runKeys(new FormConfig(), {BUTTON_F3, BUTTON_F4, BUTTON_F5, kPause, BUTTON_F5}, 5, [&](unsigned, Form* top) {
    if (auto* f = dynamic_cast<FormConfig*>(top)) shown = f->stickModeLabel->text.data;
  });
  EXPECT_EQ(config.stickMode, 3);
  EXPECT_EQ(shown, "4: THR+AIL|RUD+ELE");
  EXPECT_EQ(pythonJson(card() + "/Config.jsn", "d['transmitter-Mode-No']"), "3");
}

TEST_F(SystemFormTest, TheServiceSequenceOpensTheOutputPowerAndRevealsItsRow) {
  // F1 and F2 held, F4 five times: the output-power form; there the same reveals "RF:".
  bool opened = false, revealed = false, hiddenAtFirst = false;
  // A new form ignores keys held when it opens: the combination is let go and held again.
  constexpr uint32_t kLetGo = 1u << 30, kHoldAgain = 1u << 29;
  // Step i is played at tick 3 + 5 * i. The two marker values are compared and never passed on as
  // keys.
  std::vector<uint32_t> keys = {BUTTON_F4, BUTTON_F4, BUTTON_F4, BUTTON_F4, BUTTON_F4, kLetGo, kHoldAgain,
                                BUTTON_F4, BUTTON_F4, BUTTON_F4, BUTTON_F4, BUTTON_F4};
  uint32_t held = 0;
  runForm(new FormConfig(), [&](unsigned tick) {
    // Lets go of the F4 from the tick before and nothing else, so F1 and F2 stay down between the
    // taps.
    if (held) testhost::releaseKeys(held);
    held = 0;
    if (tick == 2) testhost::pressKeys(BUTTON_F1 | BUTTON_F2);
    if (auto* p = dynamic_cast<FormOutputPower*>(fm->topForm())) {
      // Read before opened is set, so it keeps the row's state from the first tick on which the
      // form is on top.
      if (!opened) hiddenAtFirst = !p->powerRow->isVisible();
      opened = true;
      revealed = p->powerRow->isVisible();
    }
    // tick is unsigned, so without the first test tick - 3 would wrap round at ticks 0 to 2. The
    // twelve steps end at tick 58, and the run is stopped at tick 69.
    if (tick >= 3 && (tick - 3) % 5 == 0 && (tick - 3) / 5 < keys.size()) {
      const uint32_t k = keys[(tick - 3) / 5];
      if (k == kLetGo) {
        testhost::releaseAllKeys();
      } else if (k == kHoldAgain) {
        testhost::pressKeys(BUTTON_F1 | BUTTON_F2);
      } else {
        held = k;
        testhost::pressKeys(held);
      }
    }
    return tick > 3 + 5 * keys.size() + 5;
  }, false, 400);
  testhost::releaseAllKeys();
  EXPECT_TRUE(opened);
  EXPECT_TRUE(hiddenAtFirst);
  EXPECT_TRUE(revealed);
}

struct PowerCase {
  int index;
  bool backup;
};

TEST_F(SystemFormTest, OutputPowerStepsAndTheirBackupFlag) {
  // The backup flag goes with the highest step alone.
  const PowerCase cases[] = {{0, false}, {1, false}, {2, false}, {3, true}};
  for (const PowerCase& c : cases) {
    SCOPED_TRACE(c.index);
    FormOutputPower f;
    f.powerBox->setIndex(c.index);
    FormOutputPower::selectedIndexChanged(&f, f.powerBox);
    EXPECT_EQ(config.rfPower, c.index);
    EXPECT_EQ((ConfigFlags900 & CF900_HIGH_POWER) != 0, c.backup);
  }
  // F3 resets to the middle step also while the row is hidden.
  runKeys(new FormOutputPower(), {BUTTON_F3});
  // The loop above left the power at 3, so the middle step can only come from F3. The script has
  // no closing key, and the settings are saved by hand before Python reads them.
  EXPECT_EQ(config.rfPower, RF_POWER_NORMAL);
  ASSERT_EQ(config.save(), 0);
  EXPECT_EQ(pythonJson(card() + "/Config.jsn", "d['RF-PW']"), "1");
}

TEST_F(SystemFormTest, OutputPowerCountsPacketsPerSecond) {
  std::string ppm;
  runKeys(new FormOutputPower(), {kPause}, 5, [&](unsigned tick, Form* top) {
    auto* f = dynamic_cast<FormOutputPower*>(top);
    if (!f) return;
    // The packets are set at tick 20 and the label is read at tick 60, which gives the form time
    // to count them.
    if (tick == 20) testhost::setTrainerPackets(37, 0);
    if (tick == 60) ppm = f->ppmLabel->text.data;
  }, 60);
  EXPECT_EQ(ppm, "Packets from PPM input: 37/s");
  EXPECT_EQ(PPMInputsAccepted, 0);
}

TEST_F(SystemFormTest, KeysAloneChangeTheDistanceUnitAndClosingSavesIt) {
  // The key script of the window test: six rows on, Enter, the next choice, Enter, F5.
  runKeys(new FormConfig(), {BUTTON_UP, BUTTON_UP, BUTTON_UP, BUTTON_UP, BUTTON_UP, BUTTON_UP, BUTTON_ENTER,
                             BUTTON_UP, BUTTON_ENTER, BUTTON_F5},
          6);
  EXPECT_EQ(config.distanceUnit, 1);
  EXPECT_EQ(pythonJson(card() + "/Config.jsn", "d['distance-Feet']"), "1");
}
