// The system menu's configuration and information forms and the user lock, headless: the
// settings each row writes, the test vibrations, saving on closing (not while locked), the
// language switch, the stick-mode picker, the Info lines and the lock's codes.
#include <sys/stat.h>

#include <filesystem>

#include "langtables.h"
#include "ui/langfonts.h"
#include "menus/menucodes.h"
#include "system-screens/systemsetup.h"
#include "model/model.h"
#include "model/modelhooks.h"
#include "runtime/config.h"
#include "runtime/font.h"
#include "runtime/fwmath.h"
#include "runtime/radio.h"
#include "runtime/txhelpers.h"
#include "system-screens/formconfig.h"
#include "system-screens/forminfo.h"
#include "system-screens/formpassword.h"
#include "system-screens/laterforms.h"
#include "system-screens/systemhooks.h"
#include "ui/datetimebox.h"
#include "ui/forms_fixture.h"
#include "ui/inputbox.h"
#include "ui/selectbox.h"
#include "ui/textcomponents.h"

#include "system_screens_fixture.h"

namespace {

// A language folder with the few texts these tests read: the language's name, a distance unit,
// and the Configuration's title and "Ok" (messages 74 and 10, the file's entries 75 and 11),
// each marked with the language's code.
void seedLanguage(const char* code, const char* name, const char* distance) {
  std::string table = std::string("[{\"id\":1,\"text\":\"") + name + "\"},{\"id\":199,\"text\":\"" + distance +
                      "\"},{\"id\":75,\"text\":\"Configuration " + code + "\"},{\"id\":11,\"text\":\"Ok " +
                      code + "\"}]";
  testhost::writeFile(std::string("Lang/") + code + "/lang.jsn", table);
}

class SystemFormsTest : public SystemScreensTest {
protected:
  void TearDown() override {
    packetTimeout1 = packetTimeout2 = packetTimeout900 = 0;
    SystemScreensTest::TearDown();
  }
  static void setIndex(Selectbox* box, int index) { box->setIndex(index); }
  static void changed(FormConfig* f, FormComponent* box) { FormConfig::valueChangedCallback(f, box); }
  static std::string label(Label* l) { return testhost::str(l->label); }
};

TEST_F(SystemFormsTest, ConfigurationKeepsEverySettingItShowsAndTouchesNoOther) {
  config.userName.assign("Pilot");
  config.soundProfile = 2;
  config.distanceUnit = 1;
  config.temperatureUnit = 1;
  config.transmitInterval = 1;
  config.fastStartup = true;
  config.reversedNavigation = true;
  config.rolloverNavigation = true;
  config.checkRxStrength = true;
  config.ppmType = 4;
  config.ppmJackType = 3;
  config.microphoneMode = 2;
  config.vibration1 = 1;
  config.vibration2 = 2;
  config.backlightMode = 2;
  config.inactivityMinutes = 7;
  FormConfig* f = new FormConfig();
  EXPECT_EQ(f->content->count(), int(FormConfig::ROW_COUNT));
  // One change rewrites every setting from the form: those unchanged come back as they were.
  setIndex(f->temperatureBox, 0);
  changed(f, f->temperatureBox);
  EXPECT_EQ(config.temperatureUnit, 0);
  EXPECT_EQ(testhost::str(config.userName), "Pilot");
  EXPECT_EQ(config.soundProfile, 2);
  EXPECT_EQ(config.distanceUnit, 1);
  EXPECT_EQ(config.transmitInterval, 1);
  EXPECT_TRUE(config.fastStartup && config.reversedNavigation && config.rolloverNavigation && config.checkRxStrength);
  EXPECT_EQ(config.ppmType, 4);
  EXPECT_EQ(config.ppmJackType, 3);
  EXPECT_EQ(config.microphoneMode, 2);
  EXPECT_EQ(config.vibration1, 1);
  EXPECT_EQ(config.vibration2, 2);
  EXPECT_EQ(config.backlightMode, 2);
  EXPECT_EQ(config.inactivityMinutes, 7);
  EXPECT_TRUE(config.isModified());
  // No test vibration without a change of intensity.
  EXPECT_EQ(config.vibrationOutput(), 0);
  delete f;
}

TEST_F(SystemFormsTest, ConfigurationRowsWriteTheirSettings) {
  struct Case {
    Selectbox* FormConfig::*box;
    int entries;
    std::function<int()> stored;
  };
  const Case cases[] = {
      {&FormConfig::soundProfileBox, 4, [] { return int(config.soundProfile); }},
      {&FormConfig::distanceBox, 2, [] { return int(config.distanceUnit); }},
      {&FormConfig::temperatureBox, 2, [] { return int(config.temperatureUnit); }},
      {&FormConfig::transmitBox, 2, [] { return int(config.transmitInterval); }},
      {&FormConfig::fastStartBox, 2, [] { return int(config.fastStartup); }},
      {&FormConfig::reverseNavigationBox, 2, [] { return int(config.reversedNavigation); }},
      {&FormConfig::rollingMenuBox, 2, [] { return int(config.rolloverNavigation); }},
      {&FormConfig::ppmBox, 5, [] { return int(config.ppmType); }},
      {&FormConfig::ppmJackBox, 5, [] { return int(config.ppmJackType); }},
      {&FormConfig::microphoneBox, 3, [] { return int(config.microphoneMode); }},
      {&FormConfig::checkSignalBox, 2, [] { return int(config.checkRxStrength); }},
  };
  for (const Case& c : cases) {
    config.reset();
    FormConfig* f = new FormConfig();
    Selectbox* box = f->*c.box;
    ASSERT_NE(box, nullptr);
    // The entry after the stored one.
    const int index = (c.stored() + 1) % box->count;
    SCOPED_TRACE(testing::Message() << c.entries << " " << index);
    EXPECT_EQ(box->selectedIndex(), c.stored());
    setIndex(box, index);
    changed(f, box);
    EXPECT_EQ(c.stored(), index);
    EXPECT_EQ(box->count, c.entries);
    delete f;
  }
}

// Every selector holds its own entries and each row is drawn as the focus moves down to the
// last one: the microphone, signal-check and vibration boxes once pointed past the form's room
// for entries and crashed the first draw that reached them.
TEST_F(SystemFormsTest, ConfigurationDrawsEveryRowWithItsOwnEntries) {
  struct Case {
    Selectbox* FormConfig::*box;
    std::vector<std::string> entries;
  };
  const Case cases[] = {
      {&FormConfig::soundProfileBox, {"Quiet", "Beep only", "Beep+Voice", "Voice only"}},
      {&FormConfig::rollingMenuBox, {"No", "Yes"}},
      {&FormConfig::ppmBox, {"Off", "PPM8 Positive", "PPM8 Negative", "Zeta Data Stream", "PPM16 Positive"}},
      {&FormConfig::ppmJackBox, {"Off", "PPM8 Positive", "PPM8 Negative", "PPM16 Positive", "PPM input"}},
      {&FormConfig::microphoneBox, {"Always ask", "No", "Yes"}},
      {&FormConfig::checkSignalBox, {"No", "Yes"}},
  };
  FormConfig* f = new FormConfig();
  for (const Case& c : cases) {
    Selectbox* box = f->*c.box;
    ASSERT_EQ(box->count, int(c.entries.size()));
    for (int i = 0; i < box->count; ++i) EXPECT_EQ(testhost::str(box->options[i]), c.entries[size_t(i)]);
  }
  for (Selectbox* box : f->vibrationBoxes) {
    ASSERT_EQ(box->count, 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(testhost::str(box->options[i]), (std::vector<std::string>{"Low", "Medium", "High"})[size_t(i)]);
  }
  // Down through every row (the UP key moves the focus to the next row), each drawn with the
  // focus on it.
  std::vector<KeyTap> taps;
  for (int i = 0; i < FormConfig::ROW_COUNT; ++i) taps.push_back({unsigned(5 + 6 * i), BTN_UP});
  int lastFocused = -1;
  unsigned frames = 0;
  run(f, taps, [&](unsigned, Form* top) {
    if (top != f) return;
    lastFocused = f->content->focusedIndex;
    fm->redraw();
    ++frames;
  });
  EXPECT_EQ(lastFocused, int(FormConfig::ROW_VIBRATION));
  EXPECT_GT(frames, 0u);
}

TEST_F(SystemFormsTest, VibrationChangesStoreBothAndGiveOneTestPattern) {
  struct Case {
    int left, right;
    uint8_t motors;  // vibrationOutput: motor 1 bits 0-1, motor 2 bits 2-3
  };
  const Case cases[] = {{2, 0, 0x03}, {0, 2, 0x0C}, {0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.left << " " << c.right);
    config.reset();
    FormConfig* f = new FormConfig();
    setIndex(f->vibrationBoxes[0], c.left);
    setIndex(f->vibrationBoxes[1], c.right);
    changed(f, f->vibrationBoxes[c.right ? 1 : 0]);
    EXPECT_EQ(config.vibration1, c.left);
    EXPECT_EQ(config.vibration2, c.right);
    EXPECT_EQ(config.vibrationOutput() != 0, c.motors != 0);
    if (c.motors) { EXPECT_EQ(config.vibrationOutput() & ~c.motors, 0); }
    delete f;
  }
}

TEST_F(SystemFormsTest, ClosingSavesTheSettingsUnlessLocked) {
  ASSERT_EQ(config.save(), 0);
  config.setDistanceUnit(0);
  ASSERT_EQ(config.save(), 0);
  const std::string before = testhost::readFile("Config.jsn");
  struct stat old {};
  ASSERT_EQ(stat("Config.jsn", &old), 0);
  // Locked: the file keeps its bytes and its time.
  ASSERT_TRUE(config.setLocked(42, true));
  FormConfig* f = new FormConfig();
  setIndex(f->distanceBox, 1);
  changed(f, f->distanceBox);
  delete f;
  EXPECT_EQ(testhost::readFile("Config.jsn"), before);
  struct stat now {};
  ASSERT_EQ(stat("Config.jsn", &now), 0);
  EXPECT_EQ(now.st_mtim.tv_sec, old.st_mtim.tv_sec);
  EXPECT_EQ(now.st_mtim.tv_nsec, old.st_mtim.tv_nsec);
  EXPECT_EQ(config.distanceUnit, 1);
  // Unlocked: the change is written.
  ASSERT_TRUE(config.setLocked(42, false));
  delete new FormConfig();
  EXPECT_NE(testhost::readFile("Config.jsn").find("\"distance-Feet\":1"), std::string::npos)
      << testhost::readFile("Config.jsn");
  EXPECT_FALSE(config.isModified());
}

TEST_F(SystemFormsTest, AFailedSaveSaysSoAndKeepsTheSettings) {
  // A folder where the file should be: it cannot be replaced.
  std::filesystem::create_directory("Config.jsn");
  FormConfig* f = new FormConfig();
  setIndex(f->ppmBox, 2);
  changed(f, f->ppmBox);
  delete f;
  EXPECT_STREQ(statusMessage.data, "Unable to save configuration");
  EXPECT_EQ(config.ppmType, 2);
  EXPECT_TRUE(config.isModified());
  EXPECT_TRUE(std::filesystem::is_directory("Config.jsn"));
}

TEST_F(SystemFormsTest, ALanguageSwitchRebuildsTheFormAndOnClosingTheMenus) {
  seedLanguage("de", "Deutsch", "Meter");
  seedLanguage("en", "English", "Meters");
  config.setLanguage(String("en"));
  const int english = config.languageIndex;
  ASSERT_GE(english, 0);
  const int german = 1 - english;
  // Back to the language of the opening: the menus stay as they were.
  TSetMenu(0, 3);
  FormConfig* f = new FormConfig();
  EXPECT_EQ(testhost::str(f->title), "Configuration en");
  setIndex(f->languageBox, german);
  changed(f, f->languageBox);
  EXPECT_TRUE(f->rebuild);
  EXPECT_EQ(config.languageIndex, german);
  f->printForm(nullptr);
  EXPECT_FALSE(f->rebuild);
  EXPECT_EQ(testhost::str(f->distanceBox->options[0]), "Meter");
  // The title and F5's caption follow with the rows.
  ASSERT_NE(f->title, nullptr);
  EXPECT_EQ(testhost::str(*f->title), "Configuration de");
  ASSERT_EQ(f->buttons[4].kind, uint32_t(KEY_TEXT));
  EXPECT_EQ(testhost::str(*static_cast<const String*>(f->buttons[4].caption)), "Ok de");
  setIndex(f->languageBox, english);
  changed(f, f->languageBox);
  delete f;
  EXPECT_EQ(TGetMenu(0), 3);
  // Another language on closing: the remembered menu rows are forgotten.
  f = new FormConfig();
  setIndex(f->languageBox, german);
  changed(f, f->languageBox);
  delete f;
  EXPECT_GE(TGetMenu(0), 128);
  EXPECT_NE(testhost::readFile("Config.jsn").find("\"language\":\"de\""), std::string::npos);
}

TEST_F(SystemFormsTest, F3OrEnterOnItsRowOpensTheStickModePickerAndTheRowFollowsIt) {
  struct Case {
    uint32_t opener;
    int focusedRow;
    uint32_t modeKey;
    int mode;
    const char* shown;
  };
  const Case cases[] = {
      {BTN_F3, FormConfig::ROW_LANGUAGE, BTN_F2, 1, "2: RUD+THR|ELE+AIL"},
      {BTN_ENTER, FormConfig::ROW_STICK_MODE, BTN_F4, 3, "4: THR+AIL|RUD+ELE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    config.setMode(0);
    FormConfig* f = new FormConfig();
    f->content->setFocus(true, c.focusedRow);
    std::string shown;
    runForm(f, [&](unsigned t) {
      if (t == 10) testhost::pressKeys(c.opener);
      if (t == 12) testhost::releaseKeys(c.opener);
      if (t == 30) testhost::pressKeys(c.modeKey);
      if (t == 32) testhost::releaseKeys(c.modeKey);
      if (t == 50) testhost::pressKeys(BTN_F5);  // keep it
      if (t == 52) testhost::releaseKeys(BTN_F5);
      if (t == 70) shown = label(f->stickModeLabel);
      return t == 72;
    });
    testhost::releaseAllKeys();
    EXPECT_EQ(config.stickMode, c.mode);
    EXPECT_EQ(shown, c.shown);
  }
}

TEST_F(SystemFormsTest, TheClockRunsInTheTimeBoxAndTheBoxesSetIt) {
  testhost::setClock(1700000000000ull);  // 2023-11-14 22:13:20 UTC
  FormConfig* f = new FormConfig();
  RTC_t now;
  config.getDateTime(&now);
  testhost::advance(5000);
  EXPECT_TRUE(f->timerCallback());
  int8_t h = 0, m = 0, s = 0;
  bool negative = true;
  f->timeBox->getValue(&negative, &h, &m, &s);
  EXPECT_FALSE(negative);
  EXPECT_EQ((h * 3600 + m * 60 + s) - (now.hour * 3600 + now.minute * 60 + now.second), 5);
  // A date set in the boxes goes to the clock (the emulated clock logs it and stays the
  // host's), and the settings count as changed.
  config.save();
  f->dateBox->setValue(2031, 2, 3);
  f->timeBox->setValue(false, 4, 5, 6);
  FormConfig::timeChangedCallback(f, f->timeBox);
  ASSERT_FALSE(testhost::debugLines().empty());
  EXPECT_EQ(testhost::debugLines().back().rfind("Date: 3. 2. 2031", 0), 0u) << testhost::debugLines().back();
  EXPECT_TRUE(config.isModified());
  delete f;
}

TEST_F(SystemFormsTest, InfoShowsTheTransmitterAndTheLinks) {
  Model* m = config.getModel();
  ASSERT_NE(m, nullptr);
  m->receiverId1 = 65538;
  m->receiverId2 = 0x00030004;
  m->receiverId900 = 0x00050006;
  struct Case {
    TrainerMode trainer;
    bool rx900;
    const char* secondary;
    const char* backup;
  };
  const Case cases[] = {
      {TRAINER_OFF, false, "TXS:       -", "TXB:       -"},
      {TRAINER_STUDENT, true, "TXS:       -", "TXB: 00006:00005"},
      {TRAINER_TEACHER, false, "TXS: 00004:00003", "TXB:       -"},
      {TRAINER_DOUBLE_PATH, true, "TXS: 00004:00003", "TXB: 00006:00005"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.trainer));
    config.trainerMode = c.trainer;
    m->radioFlags = c.rx900 ? Model::RF_RX900 : 0;
    FormInfo* f = new FormInfo();
    EXPECT_EQ(label(f->idLabels[0]), "TXP: 00002:00001");
    EXPECT_EQ(label(f->idLabels[1]), c.secondary);
    EXPECT_EQ(label(f->idLabels[2]), c.backup);
    Label* product = static_cast<Label*>(f->content->getComponent(0));
    Label* version = static_cast<Label*>(f->content->getComponent(1));
    Label* card = static_cast<Label*>(f->content->getComponent(3));
    EXPECT_EQ(label(product), "Product Korvan Folvin");
    EXPECT_EQ(label(version), "Version 5.08, Nov 21 2025 Lua");
    EXPECT_EQ(label(card), "SD Card Free 512.0MB of 4096.0MB");
    delete f;
  }
  EXPECT_STREQ(FormInfo::band900(), "Duovel 900 (863 - 870MHz)");
  EXPECT_TRUE(isEphra());
}

TEST_F(SystemFormsTest, ASilentLinkBlinksOnOddSeconds) {
  Model* m = config.getModel();
  ASSERT_NE(m, nullptr);
  m->radioFlags = Model::RF_RX900;
  config.trainerMode = TRAINER_OFF;
  packetTimeout1 = 2000;
  packetTimeout2 = 5000;  // not shown: no second module in this trainer mode
  packetTimeout900 = 1999;
  FormInfo* f = new FormInfo();
  // The form drawn at a time of the clock; the pixels of the three lines the marks stand on.
  auto draw = [&](uint64_t secondsSince2000) {
    testhost::setClock((946684800ull + secondsSince2000) * 1000);
    testhost::screen::clear(0x808080);
    DisplayAdapter a(display);
    a.setColor(0xFF000000u);
    f->printForm(&a);
    std::vector<uint32_t> marks;
    for (int line = 0; line < 3; ++line)
      for (int y = 74 + 18 * line; y < 88 + 18 * line; ++y)
        for (int x = 0; x < Display::kWidth; ++x) marks.push_back(testhost::screen::pixel(x, y));
    return marks;
  };
  const std::vector<uint32_t> even = draw(1000), odd = draw(1001);
  const size_t perLine = even.size() / 3;
  for (int line = 0; line < 3; ++line) {
    SCOPED_TRACE(line);
    int differing = 0;
    for (size_t i = line * perLine; i < (line + 1) * perLine; ++i) differing += even[i] != odd[i];
    // The primary link is silent; the second is not shown in this mode, the 900 MHz one is live.
    if (line == 0) EXPECT_GT(differing, 20);
    else EXPECT_EQ(differing, 0);
  }
  delete f;
}

TEST_F(SystemFormsTest, TheSystemMenuOpensTheForms) {
  for (int code : {int(MC_CONFIGURATION), int(MC_INFO)}) {
    Form* f = createMenuForm(code, nullptr);
    ASSERT_NE(f, nullptr) << code;
    delete f;
  }
  EXPECT_TRUE(hasLaterForm(LF_CONFIG));
}

// ---- The user lock: digits from the three grouped keys, the 800 ms confirmation, setting a
// lock, a wrong code, and the three ways an unlock ends (keep, save, read again).

// A key script: each key pressed at its tick and let go two ticks later.
struct Tap {
  unsigned tick;
  uint32_t key;
};

class UserLockTest : public SystemFormsTest {
protected:
  // Runs the lock form (opened as the main menu or another opener does) with the taps; every
  // question it asks is answered by the later taps. Stops `quiet` ticks after the last tap.
  FormPassword* seen = nullptr;
  std::string digitsAt;
  void run(bool saveOnUnlock, std::vector<Tap> taps, unsigned quiet = 60, unsigned digitsTick = 0) {
    const unsigned end = (taps.empty() ? 0 : taps.back().tick) + quiet;
    FormPassword* form = new FormPassword(saveOnUnlock);
    seen = form;
    runForm(form, [&](unsigned t) {
      for (const Tap& tap : taps) {
        if (t == tap.tick) testhost::pressKeys(tap.key);
        if (t == tap.tick + 2) testhost::releaseKeys(tap.key);
      }
      if (digitsTick && t == digitsTick) digitsAt = std::string(form->digits, 2) + char('0' + form->count);
      return t >= end;
    });
    testhost::releaseAllKeys();
  }
};

TEST_F(UserLockTest, GroupedKeysEnterDigits) {
  struct Case {
    std::vector<Tap> taps;
    const char* shown;  // the two places and the confirmed count, 10 ticks after the last key
  };
  const Case cases[] = {
      {{{10, BTN_F1}}, "1 0"},
      {{{10, BTN_F1}, {20, BTN_F1}}, "2 0"},
      {{{10, BTN_F1}, {20, BTN_F1}, {30, BTN_F1}, {40, BTN_F1}}, "1 0"},  // wraps 3 -> 1
      {{{10, BTN_F2}, {20, BTN_F3}}, "471"},                               // another key confirms
      {{{10, BTN_F3}, {20, BTN_F3}, {30, BTN_F1}, {40, BTN_F4}}, "  0"},   // Clr
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    run(false, c.taps, 12, c.taps.back().tick + 10);
    EXPECT_EQ(digitsAt, c.shown);
  }
}

TEST_F(UserLockTest, ADigitIsConfirmedAfter800Ms) {
  // 40 ticks of 20 ms: 800 ms without a press.
  run(false, {{10, BTN_F2}}, 60, 10 + 30);
  EXPECT_EQ(digitsAt, "4 0");
  run(false, {{10, BTN_F2}}, 60, 10 + 50);
  EXPECT_EQ(digitsAt, "4 1");
}

TEST_F(UserLockTest, TheCodeBecomesTheLockAndIsNotStored) {
  config.save();
  ASSERT_FALSE(config.isLocked());
  // 2 (F1 twice), 7 (F3), Ok, then Yes to "Apply changes?".
  run(false, {{10, BTN_F1}, {20, BTN_F1}, {30, BTN_F3}, {40, BTN_F5}, {80, BTN_F5}});
  ASSERT_TRUE(config.isLocked());
  EXPECT_EQ(config.lockCode, 27);
  // No key of the settings holds it.
  config.setDistanceUnit(1);
  config.save();
  EXPECT_EQ(testhost::readFile("Config.jsn").find("27"), std::string::npos);
  // No to the question: no lock.
  config.setLocked(27, false);
  run(false, {{10, BTN_F1}, {20, BTN_F2}, {40, BTN_F5}, {80, BTN_F1}});
  EXPECT_FALSE(config.isLocked());
}

TEST_F(UserLockTest, AWrongCodeSaysSoAndEmptiesTheEntry) {
  config.setLocked(27, true);
  run(false, {{10, BTN_F1}, {20, BTN_F3}, {40, BTN_F5}}, 20, 40 + 10);
  EXPECT_TRUE(config.isLocked());
  EXPECT_STREQ(statusMessage.data, "Please set the correct passphrase");
  EXPECT_EQ(digitsAt, "  0");
}

TEST_F(UserLockTest, AnUnlockKeepsSavesOrReadsAgain) {
  struct Case {
    bool saveOnUnlock;
    uint32_t answer;  // to "Save all model changes?"
    int distanceAfter;
    bool fileHasChange;
  };
  const Case cases[] = {
      {false, BTN_F5, 1, false},  // kept in memory, unsaved
      {true, BTN_F5, 1, true},    // saved
      {false, BTN_F1, 0, false},  // thrown away: the settings read again
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.saveOnUnlock << " " << c.answer);
    config.reset();
    config.setDistanceUnit(0);
    ASSERT_EQ(config.save(), 0);
    config.setDistanceUnit(1);
    config.setLocked(27, true);
    TSetMenu(0, 2);
    run(c.saveOnUnlock, {{10, BTN_F1}, {20, BTN_F1}, {30, BTN_F3}, {40, BTN_F5}, {80, c.answer}});
    EXPECT_FALSE(config.isLocked());
    EXPECT_EQ(config.distanceUnit, c.distanceAfter);
    EXPECT_EQ(testhost::readFile("Config.jsn").find("\"distance-Feet\":1") != std::string::npos, c.fileHasChange);
    // Reading again returns to the main screen and forgets the menu rows.
    EXPECT_EQ(TGetMenu(0) >= 128, c.answer == BTN_F1);
  }
}

}  // namespace

namespace {

// The width of a row's cell and the width its label's text needs (text and margins).
struct CellRoom {
  int cell, needed;
};
CellRoom roomOf(Row* row, int slot) {
  auto* label = static_cast<Label*>(row->getComponent(slot));
  return {row->slotWidths[slot], Font::getFontWidth(label->font, label->label.data, -1) + label->padding};
}

}  // namespace

// The stick mode and the date rows show their captions and the mode's text whole in every
// language: the mode's text keeps its width, the caption cell gives up what it leaves free.
TEST_F(SystemFormsTest, ConfigurationStickModeAndDateCaptionsFitInEveryLanguage) {
  for (const std::string& code : langtables::codes(KORVAN_FW1_LANG_TABLES)) {
    ASSERT_TRUE(langfonts::loadShipped(KORVAN_FW1_LANG_TABLES, KORVAN_ZH_FONTS, code)) << code;
    for (int mode = 0; mode < 4; ++mode) {
      config.stickMode = int8_t(mode);
      FormConfig* f = new FormConfig();
      auto* stick = static_cast<Row*>(f->content->getComponent(FormConfig::ROW_STICK_MODE));
      const CellRoom caption = roomOf(stick, 0), value = roomOf(stick, 1);
      EXPECT_LE(caption.needed, caption.cell) << code << " mode " << mode << ": caption";
      EXPECT_LE(value.needed, value.cell) << code << " mode " << mode << ": mode text";
      EXPECT_LE(caption.cell + value.cell, 310) << code << " mode " << mode;
      auto* date = static_cast<Row*>(f->content->getComponent(FormConfig::ROW_DATE));
      EXPECT_LE(roomOf(date, 0).needed, roomOf(date, 0).cell) << code << ": date caption";
      delete f;
    }
    FontFile::reset();
  }
  locale.reset();
}
