// The user lock: digit entry with its 800 ms commit, setting and asking for the code, the
// wrong code, unlocking with saving or reloading, and the callers that ask while locked.
#include "model/model.h"
#include "system/formconfig.h"
#include "system/formpassword.h"
#include "system/formpower.h"
#include "system/forminputs.h"
#include "system_forms_fixture.h"

namespace {

constexpr uint32_t F1 = BUTTON_F1, F2 = BUTTON_F2, F3 = BUTTON_F3, F4 = BUTTON_F4, F5 = BUTTON_F5;

// One key script and the entry it must leave behind.
struct EntryCase {
  const char* name;
  std::vector<uint32_t> keys;  // tapped 100 ms apart; kPause waits 100 ms
  const char* shown;           // both characters as drawn (pending digit included)
  // The number of committed digits: a pending digit is shown but not counted.
  int position;
};

}  // namespace

TEST_F(SystemFormTest, DigitEntryCyclesGroupsAndCommitsAfterAPause) {
  const uint32_t P = kPause;
  // F1 steps through 1, 2, 3, F2 through 4, 5, 6 and F3 through 7, 8, 9. A key of another group
  // commits the pending digit, so F3, F3, F2, F2 commits 8 and leaves 5 pending. Nine pauses make
  // 900 ms, past the 800 ms limit.
  const EntryCase cases[] = {
      {"F1 four times wraps", {F1, F1, F1, F1}, "1 ", 0},
      {"F1 twice then 0.8 s commits 2", {F1, F1, P, P, P, P, P, P, P, P, P}, "2 ", 1},
      {"another group commits at once", {F1, F2}, "14", 1},
      {"7/8/9 then 4/5/6 twice", {F3, F3, F2, F2}, "85", 1},
      {"both committed", {F2, F3, P, P, P, P, P, P, P, P, P}, "47", 2},
      {"Clr empties", {F1, F2, F4}, "  ", 0},
      {"a third group commits the second digit; more is ignored", {F1, F2, F3, F3}, "14", 2},
  };
  for (const EntryCase& c : cases) {
    SCOPED_TRACE(c.name);
    resetAll();
    std::string shown;
    int position = -1;
    runKeys(new FormPassword(true), c.keys, 5, [&](unsigned, Form* top) {
      auto* p = dynamic_cast<FormPassword*>(top);
      if (!p) return;
      char s[3] = {p->entry[0], p->entry[1], 0};
      // Puts the pending digit where it will be committed. The check on position protects the
      // terminator in s[2] once both digits are in.
      if (p->pending && p->position < 2) s[p->position] = char('0' + p->pending);
      shown = s;
      position = p->position;
    }, 1);
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(position, c.position);
    // Read as a signed byte, lockOwner is negative while unlocked and holds the code while locked.
    // Typing digits alone must not lock.
    EXPECT_LT(int8_t(config.lockOwner), 0);
  }
}

TEST_F(SystemFormTest, OkWithOnlyTheFirstDigitDoesNothing) {
  bool open = false;
  // The pauses commit the 1, but the second place stays empty when F5 comes. open is rewritten on
  // each tick, so it ends with the final state.
  runKeys(new FormPassword(true), {F1, kPause, kPause, kPause, kPause, kPause, kPause, kPause, kPause, F5},
          5, [&](unsigned, Form* top) { open = dynamic_cast<FormPassword*>(top) != nullptr; }, 2);
  EXPECT_TRUE(open);
  EXPECT_LT(int8_t(config.lockOwner), 0);
}

TEST_F(SystemFormTest, SettingACodeAsksAndLocks) {
  // 2 and 4, Ok, then Yes to "Apply changes?".
  runKeys(new FormPassword(true), {F1, F1, F2, F5, F5});
  EXPECT_EQ(int8_t(config.lockOwner), 24);
  // No to the question leaves the transmitter unlocked.
  resetAll();
  runKeys(new FormPassword(true), {F1, F1, F2, F5, F1});
  EXPECT_LT(int8_t(config.lockOwner), 0);
}

TEST_F(SystemFormTest, AWrongCodeClearsTheEntryAndKeepsTheLock) {
  ASSERT_TRUE(config.setLocked(24, true));
  std::string message;
  // Starts as 'x', so the blank expected below must have been read from the form.
  char entry0 = 'x';
  runKeys(new FormPassword(false), {F1, F2, F5}, 5, [&](unsigned, Form* top) {
    // Other status texts are passed over, so a later one cannot replace the message.
    if (status() == locale.get(579).data) message = status();
    if (auto* p = dynamic_cast<FormPassword*>(top)) entry0 = p->entry[0];
  }, 3);
  EXPECT_EQ(message, "Please set the correct passphrase");
  EXPECT_EQ(entry0, ' ');
  EXPECT_EQ(int8_t(config.lockOwner), 24);
}

TEST_F(SystemFormTest, TheRightCodeUnlocksAndYesKeepsTheChanges) {
  ASSERT_TRUE(config.setLocked(24, true));
  config.userName.assign("changed while locked");
  // The first F5 enters the code, the second answers Yes.
  runKeys(new FormPassword(false), {F1, F1, F2, F5, F5});
  EXPECT_LT(int8_t(config.lockOwner), 0);
  EXPECT_STREQ(config.userName.data, "changed while locked");
}

TEST_F(SystemFormTest, UnlockingWithNoReloadsTheSavedSettingsAndModel) {
  testhost::writeFile("Config.jsn", "{\"version\":\"6.04\",\"user-Name\":\"Saved\"}");
  ASSERT_EQ(config.load(), 0);
  config.getModel()->name.assign("Saved model");
  config.getModel()->stateWord = 1;
  ASSERT_EQ(config.getModel()->save(true), 0);
  // Names the saved model in the settings, so that the reload finds it.
  config.setModelFile(config.getModel()->fileName);
  ASSERT_EQ(config.save(), 0);
  // Both files are written before the lock is set and the names change, so memory and card differ
  // when No is answered.
  ASSERT_TRUE(config.setLocked(24, true));
  config.userName.assign("changed while locked");
  config.getModel()->name.assign("changed too");

  runKeys(new FormPassword(false), {F1, F1, F2, F5, F1}, 5, nullptr, 20);
  EXPECT_LT(int8_t(config.lockOwner), 0);
  EXPECT_STREQ(config.userName.data, "Saved");
  EXPECT_STREQ(config.getModel()->name.data, "Saved model");
  EXPECT_EQ(fm->formCount(), 0);
}

TEST_F(SystemFormTest, ThePowerFormAsksForTheCodeAndEscKeepsTheTransmitterOnUnsaved) {
  ASSERT_TRUE(config.setLocked(24, true));
  bool askedFirst = false;
  FormManager::instance();
  runKeys(new FormInputs(), {BUTTON_POWER, BUTTON_ESC}, 5, [&](unsigned, Form* top) {
    // The second cast rules out that the form on top is the power form itself.
    if (dynamic_cast<FormPassword*>(top) && !dynamic_cast<FormPower*>(top)) askedFirst = true;
  });
  EXPECT_TRUE(askedFirst);
  EXPECT_FALSE(config.isTurningOff());
  EXPECT_FALSE(testhost::exists("Config.jsn"));
  EXPECT_EQ(int8_t(config.lockOwner), 24);
}

TEST_F(SystemFormTest, CalibrationWhileLockedAsksForTheCodeAndRefusesWithoutIt) {
  ASSERT_TRUE(config.setLocked(24, true));
  bool calibrating = false;
  runKeys(new FormInputs(), {F1, BUTTON_ESC}, 5, [&](unsigned, Form* top) {
    // Latched over all ticks, so a calibration that began and ended again would still be noticed.
    if (auto* f = dynamic_cast<FormInputs*>(top)) calibrating = calibrating || f->calibrating;
  });
  EXPECT_FALSE(calibrating);
}

TEST_F(SystemFormTest, ClosingTheConfigurationWhileLockedDoesNotWriteTheSettings) {
  ASSERT_TRUE(config.setLocked(24, true));
  runKeys(new FormConfig(), {F5});
  EXPECT_FALSE(testhost::exists("Config.jsn"));
  // The same keys write the file once the lock is gone, which shows that the lock held the first
  // save back.
  config.setLocked(24, false);
  runKeys(new FormConfig(), {F5});
  EXPECT_TRUE(testhost::exists("Config.jsn"));
}
