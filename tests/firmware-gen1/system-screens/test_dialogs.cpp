// The yes/no question and the power-off question, run headless through the form stack.
#include <filesystem>

#include "runtime/config.h"
#include "system-screens/formpower.h"
#include "system-screens/formstickmode.h"
#include "system-screens/formusb.h"
#include "system-screens/formyesno.h"
#include "system-screens/systemhooks.h"
#include "ui/forms_fixture.h"
#include "langtables.h"
#include "ui/images.h"
#include "ui/picture_check.h"

namespace {

// The integer of a key of the card's settings file; -1 when it is not there.
int savedSetting(const char* key) {
  // A plain text search, not a parser. In "color": 3 it finds the quoted key, goes past the colon
  // and the blanks and reads 3. The quotes keep the key from matching inside a longer one.
  const std::string file = testhost::readFile("Config.jsn");
  const std::string quoted = std::string("\"") + key + "\"";
  const size_t at = file.find(quoted);
  if (at == std::string::npos) return -1;
  size_t p = file.find(':', at) + 1;
  while (p < file.size() && file[p] == ' ') ++p;
  return std::atoi(file.c_str() + p);
}

class DialogTest : public Gen1FormsTest {
protected:
  void SetUp() override {
    Gen1FormsTest::SetUp();
    config.reset();
    installSystemHooks();
    // The forms get a pointer to this string, so it is a member of the fixture and outlives each
    // form that shows it.
    question.assign("Delete?");
  }
  void TearDown() override {
    config.reset();
    // The supply status is a global that the shutdown test changes; left set, it would reach the
    // next test.
    txPowerStatus = 0;
    Gen1FormsTest::TearDown();
  }
  // Presses the key at tick `at` and lets it go two ticks later.
  static void tap(unsigned tick, unsigned at, uint32_t key) {
    // Meant to be called on every tick; it acts on two of them only. tap(t, 10, key) presses at
    // tick 10 and releases at tick 12.
    if (tick == at) testhost::pressKeys(key);
    if (tick == at + 2) testhost::releaseKeys(key);
  }
  // Runs the form; `keys` may press keys; the loop stops once the form closed by itself.
  int64_t run(Form* form, std::function<void(unsigned)> keys, unsigned* closedAt = nullptr) {
    unsigned last = 0;
    // The sleep counter keeps running from one form to the next. Subtracting its value at the
    // start lets each run count its ticks from the beginning, so the tests can use small fixed
    // numbers.
    const unsigned base = testhost::sleepCount();
    stopAll = false;
    testhost::setSleepHook([&](unsigned n) {
      last = n - base;
      // A form that never closes would hang the whole test program. After 3000 ticks the failure
      // is recorded and stopAll ends the loop through the turningOff hook.
      if (last > 3000) {
        ADD_FAILURE() << "modal loop still running";
        stopAll = true;
      }
      if (keys) keys(last);
    });
    // The loop ends when the form closes or the transmitter switches off.
    uiHooks().turningOff = [] { return stopAll || config.isTurningOff(); };
    fm->addForm(form, false);
    testhost::setSleepHook(nullptr);
    testhost::releaseAllKeys();
    // The last tick on which the loop slept, so it tells when the form closed to within about a
    // tick.
    if (closedAt) *closedAt = last;
    // The result stays in fm after the form is gone. Tests that expect 0 set it to -1 beforehand
    // where they must tell a written 0 from an old one.
    return fm->result;
  }
  String question;
};

}  // namespace

TEST_F(DialogTest, AQuestionAnswersByItsKeys) {
  struct Case {
    bool okOnly;
    uint32_t key;
    int64_t result;
  };
  // F5 and ENTER mean yes, F1 and ESC mean no. With okOnly the no key disappears from the bar, but
  // ESC still answers 0.
  const Case cases[] = {
      {false, BTN_F5, 1}, {false, BTN_ENTER, 1}, {false, BTN_F1, 0},
      {false, BTN_ESC, 0}, {true, BTN_F5, 1},    {true, BTN_ESC, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.okOnly << " " << c.key);
    FormYesNo* form = new FormYesNo(&question, nullptr, nullptr, 0, c.okOnly, 0);
    // The key bar counts from 0: buttons[4] is F5 and buttons[0] is F1. It is read before the run,
    // while the form surely still exists.
    EXPECT_EQ(form->buttons[4].kind, uint32_t(KEY_TEXT));
    EXPECT_EQ(form->buttons[0].kind, uint32_t(c.okOnly ? KEY_EMPTY : KEY_TEXT));
    unsigned closed = 0;
    fm->result = -1;
    EXPECT_EQ(run(form, [&](unsigned t) { tap(t, 10, c.key); }, &closed), c.result);
    // The key goes down at tick 10, so closing before tick 20 shows that the key closed the form
    // and not some timeout.
    EXPECT_LT(closed, 20u);
  }
}

TEST_F(DialogTest, OkOnlyIgnoresF1) {
  unsigned closed = 0;
  const int64_t r = run(new FormYesNo(&question, nullptr, nullptr, 0, true, 0), [&](unsigned t) {
    tap(t, 10, BTN_F1);
    tap(t, 40, BTN_F5);
  }, &closed);
  EXPECT_EQ(r, 1);
  // Closing no earlier than tick 40 proves that F1 at tick 10 had no effect; the answer alone
  // would not show it.
  EXPECT_GE(closed, 40u);
}

TEST_F(DialogTest, KeysCountOnlyAfterTheDelay) {
  // The last argument is the delay in milliseconds. Until it is over both keys are blank, so the
  // user also sees that they do not count yet.
  FormYesNo* form = new FormYesNo(&question, nullptr, nullptr, 0, false, 1000);
  EXPECT_EQ(form->buttons[0].kind, uint32_t(KEY_EMPTY));
  EXPECT_EQ(form->buttons[4].kind, uint32_t(KEY_EMPTY));
  bool keysShownEarly = false;
  unsigned closed = 0;
  // The delay lasts 10 * 5 = 50 ticks. F5 at tick 20 falls inside it and F1 at tick 60 after it,
  // so the answer 0 shows that only the second key counted. Looking at the keys stops at tick 45
  // to leave a margin.
  const int64_t r = run(form, [&](unsigned t) {
    // Ten timer calls of 100 ms: five loop ticks each.
    if (t < 45 && fm->topForm() == form && form->buttons[4].kind != KEY_EMPTY) keysShownEarly = true;
    tap(t, 20, BTN_F5);  // ignored: still in the delay
    tap(t, 60, BTN_F1);
  }, &closed);
  EXPECT_FALSE(keysShownEarly);
  EXPECT_EQ(r, 0);
  EXPECT_GE(closed, 60u);
}

TEST_F(DialogTest, ACountdownShowsItsSecondsAndAnswersNo) {
  FormYesNo* form = new FormYesNo(&question, nullptr, nullptr, 2500, false, 0);
  unsigned closed = 0;
  // The expected answer is 0, so a different value has to stand here first to prove that the
  // countdown wrote it.
  fm->result = -1;
  const int64_t r = run(form, nullptr, &closed);
  EXPECT_EQ(r, 0);
  // 25 calls of 100 ms.
  EXPECT_GE(closed, 124u);
  // 25 timer calls of five loop ticks make 125 ticks; the range from 124 to 128 allows for where
  // the first call falls.
  EXPECT_LE(closed, 128u);
}

TEST_F(DialogTest, TheQuestionBlocksThePowerFormAndRestoresIt) {
  powerFormDisabled = 0;
  {
    // Built on the stack and not added to fm: the constructor alone blocks the power form and the
    // destructor gives it back, whether or not the question was ever shown.
    FormYesNo form(&question, nullptr, nullptr, 0, false, 0);
    EXPECT_EQ(powerFormDisabled, 1);
  }
  EXPECT_EQ(powerFormDisabled, 0);
}

// Unanswered, the power question says "No" after 50 ticks: the settings are saved and the
// transmitter stays on.
TEST_F(DialogTest, PowerQuestionAnswersNoByItselfAfterFiveSeconds) {
  // A value to look for in the file afterwards, which shows that the answer "No" saves as well.
  config.setColorProfile(3);
  FormPower* form = new FormPower(0, false);
  unsigned closed = 0;
  run(form, nullptr, &closed);
  EXPECT_FALSE(config.isTurningOff());
  // 50 timer calls of five loop ticks are 250 ticks, with ten more allowed for start and close.
  EXPECT_GE(closed, 250u);
  EXPECT_LE(closed, 260u);
  EXPECT_EQ(savedSetting("color"), 3) << testhost::readFile("Config.jsn");
}

TEST_F(DialogTest, PowerQuestionYesSavesAndSwitchesOff) {
  config.setColorProfile(5);
  // The run ends here because the turningOff hook of run() also watches config, not only because a
  // form closes.
  run(new FormPower(0, false), [&](unsigned t) { tap(t, 10, BTN_F5); });
  EXPECT_TRUE(config.isTurningOff());
  EXPECT_EQ(savedSetting("color"), 5);
  EXPECT_EQ(std::string(statusMessage.data), "Saving...");
}

TEST_F(DialogTest, PowerYesWaitsForTheDelay) {
  FormPower* form = new FormPower(2000, false);
  // The first argument is the delay, 2000 ms or 100 loop ticks. The yes key is greyed but stays
  // readable, unlike the blank keys of the yes/no question.
  EXPECT_EQ(form->buttons[4].kind, uint32_t(KEY_TEXT_INACTIVE));
  unsigned closed = 0;
  run(form, [&](unsigned t) {
    tap(t, 10, BTN_F5);   // greyed: nothing
    tap(t, 120, BTN_F5);  // after two seconds
  }, &closed);
  EXPECT_TRUE(config.isTurningOff());
  EXPECT_GE(closed, 120u);
}

TEST_F(DialogTest, AFailedSaveIsShownOnceBeforeSwitchingOff) {
  config.setColorProfile(2);
  // A folder where the settings file should be: the save cannot replace it.
  std::filesystem::create_directory("Config.jsn");
  FormPower* form = new FormPower(0, false);
  bool framed = false;
  // The first F5 fails to save: the form stays open, marks its yes key and leaves the transmitter
  // on. The second F5 switches off although the folder is still in the way, so a bad card cannot
  // keep the transmitter running.
  run(form, [&](unsigned t) {
    tap(t, 10, BTN_F5);
    if (t == 40) {
      framed = form->buttons[4].kind == KEY_TEXT_MARKED;
      EXPECT_FALSE(config.isTurningOff());
    }
    tap(t, 50, BTN_F5);
  });
  EXPECT_TRUE(framed);
  EXPECT_TRUE(config.isTurningOff());
}

TEST_F(DialogTest, AutomaticShutdownEndsWhenTheSupplyGoesOrSwitchesOff) {
  txPowerStatus = 0x04;
  unsigned closed = 0;
  // With true as the second argument the form watches txPowerStatus. Clearing it at tick 30 has to
  // close the form within ten ticks and leave the transmitter on.
  run(new FormPower(0, true), [&](unsigned t) {
    if (t == 30) txPowerStatus = 0;
  }, &closed);
  EXPECT_FALSE(config.isTurningOff());
  EXPECT_LT(closed, 40u);

  // Set again because the first run cleared it. This time it stays and no key is pressed, so the
  // form has to switch off by itself.
  txPowerStatus = 0x04;
  run(new FormPower(0, true), nullptr, &closed);
  EXPECT_TRUE(config.isTurningOff());
}

TEST_F(DialogTest, StickModeFramesTheChosenKeyAndKeepsItOnlyWithOk) {
  config.setMode(2);
  FormStickMode* form = new FormStickMode();
  // Modes count from 0 like the keys, so mode 2 is the third key, F3.
  EXPECT_EQ(form->buttons[2].kind, uint32_t(KEY_TEXT_MARKED));
  EXPECT_EQ(form->buttons[0].kind, uint32_t(KEY_TEXT));
  // F1 selects mode 0, but ESC drops the selection and the stored mode stays 2. The second run
  // selects mode 3 with F4 and keeps it with F5.
  run(form, [&](unsigned t) {
    tap(t, 5, BTN_F1);
    tap(t, 10, BTN_ESC);
  });
  EXPECT_EQ(config.stickMode, 2);
  run(new FormStickMode(), [&](unsigned t) {
    tap(t, 5, BTN_F4);
    tap(t, 10, BTN_F5);
  });
  EXPECT_EQ(config.stickMode, 3);
}

TEST_F(DialogTest, UsbKeepsTheTransmitterOffTheAirAndEscHidesTheOptionsFirst) {
  config.setOnline(true);
  FormUsb* form = new FormUsb();
  // Checked before the form runs: building it is enough to take the transmitter off the air, and
  // only closing it brings the earlier state back.
  EXPECT_FALSE(config.isOnline());
  bool optionsShown = false, stillOpen = false;
  // The same key does two things in turn: the first ESC hides the options and leaves the form on
  // top, the second one closes it.
  run(form, [&](unsigned t) {
    tap(t, 5, BTN_F2);
    if (t == 9) optionsShown = form->content->isVisible();
    tap(t, 10, BTN_ESC);
    if (t == 14) stillOpen = fm->topForm() == form && !form->content->isVisible();
    tap(t, 15, BTN_ESC);
  });
  EXPECT_TRUE(optionsShown);
  EXPECT_TRUE(stillOpen);
  EXPECT_TRUE(config.isOnline());
  EXPECT_EQ(powerFormDisabled, 0);
}

// The stick-mode form draws its two sticks (306 x 104) at (0, 25) of its content under the
// stick names of the mode, in every language with Latin letters.
TEST_F(DialogTest, StickModeDrawsTheSticksUnderTheirNames) {
  for (const char* language : {"en", "cz", "de", "fr", "it", "es", "pt", "se"}) {
    SCOPED_TRACE(language);
    // The language has to be loaded before the form is built, so that no text of the previous
    // language can end up in it.
    ASSERT_TRUE(langtables::loadComplete(KORVAN_FW1_LANG_TABLES, language));
    FormStickMode* form = new FormStickMode();
    bool drawn = false;
    run(form, [&](unsigned t) {
      if (t != 5) return;
      keepShot(std::string("gen1_stick_mode_") + language);
      EXPECT_TRUE(pictureAt(Images::Stick, form->left, contentTopOf(*form) + 25, GetColor(ColorRole(1)),
                            GetColor(ColorRole(0)), false));
      drawn = true;
      // Pressed after the picture was checked, in the same tick. The early return above skips tick
      // 7, so this tap never releases the key; run() does so at its end.
      tap(t, 5, BTN_ESC);
    });
    // The checks sit inside the hook, so a form that closed before tick 5 would skip them all and
    // still pass without this flag.
    EXPECT_TRUE(drawn);
  }
}

// The USB screen's F2 shows the options picture (framed while the options are shown) and the
// folder picture stands at (content width - 22, 130).
TEST_F(DialogTest, UsbShowsTheOptionsKeyAndTheFolder) {
  FormUsb* form = new FormUsb();
  EXPECT_EQ(form->buttons[1].kind, uint32_t(KEY_PICTURE));
  // Compares addresses: the key has to point to the shared options picture itself, not to an equal
  // copy.
  EXPECT_EQ(form->buttons[1].caption, &Images::Options);
  bool drawn = false;
  uint32_t framed = 0;
  run(form, [&](unsigned t) {
    // Tick 4 is before F2 is pressed, so the key is still unframed and the options do not cover
    // the folder.
    if (t == 4) {
      keepShot("gen1_usb");
      EXPECT_TRUE(pictureAt(Images::Options, keyPictureX(1, Images::Options), keyPictureY(*form, Images::Options),
                            GetColor(ColorRole(3)), GetColor(ColorRole(2))));
      EXPECT_TRUE(pictureAt(Images::Folder, form->left + form->width - 22, contentTopOf(*form) + 130,
                            GetColor(ColorRole(1)), GetColor(ColorRole(0))));
      drawn = true;
    }
    tap(t, 5, BTN_F2);
    // Kept in a local variable because the form is closed by the time the value is checked.
    if (t == 9) framed = form->buttons[1].kind;
    tap(t, 10, BTN_ESC);
    tap(t, 15, BTN_ESC);
  });
  EXPECT_TRUE(drawn);
  EXPECT_EQ(framed, uint32_t(KEY_PICTURE_MARKED));
}
