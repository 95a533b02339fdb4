// The first generation's settings: "./Config.jsn" read with its clamps and limits, written in
// its order through the shared file API, switch texts through the model's hooks, languages,
// vibration patterns, volume controls and the control behind a function.
#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <map>
#include <string>
#include <vector>

#include "runtime/colorprofile.h"
#include "runtime/config.h"
#include "runtime/font.h"
#include "runtime/json.h"
#include "runtime/locale.h"
#include "testhost.h"

namespace {

// A stand-in for the model's switch texts: "C<id>" names control id, "-" is unassigned.
std::map<int, int16_t> g_values;
// Each entry is "level:text", for example "3:Low TX Voltage", so one string comparison checks both
// the level and the words. The showStatus lambdas of the tests fill it.
std::vector<std::string> g_status;
// Control number to the type passed to the setControlType hook. A control the hook was not called
// for has no entry, which the tests check with count() and size().
std::map<int, int32_t> g_types;

// Text that does not start with 'C', the empty text included, resets the item and still counts as
// read. Otherwise only id and source are set, so the item's other members keep what they held.
// "C17" gives id 17; a "C" without digits gives 0.
bool loadSwitch(const char* text, SwitchItem* item) {
  if (text[0] != 'C') {
    item->reset();
    return true;
  }
  item->id = int16_t(atoi(text + 1));
  item->source = SwitchItem::SOURCE_CONTROL;
  return true;
}

// The counterpart of loadSwitch: id 17 becomes "C17", which loadSwitch turns back into 17.
// Whatever else the item holds is not written and cannot come back from the file.
void saveSwitch(Json& json, const SwitchItem& item) {
  std::string text = item.isAssigned() ? "C" + std::to_string(item.id) : "-";
  json.addString(text.c_str());
}

// An id that no test has given a value is inserted by operator[] and reads 0.
int16_t switchValue(SwitchItem* item) { return g_values[item->id]; }

// config, locale and Config::hooks are shared by the whole test program, so this fixture brings
// them to a known state both before and after each test. Tests that need callbacks install them in
// their own body or in a derived SetUp.
class ConfigGen1Test : public CardTest {
protected:
  void SetUp() override {
    CardTest::SetUp();
    g_values.clear();
    g_status.clear();
    g_types.clear();
    // The hooks are emptied before config.reset(), so the reset does not run with callbacks of
    // another test.
    Config::hooks = ConfigHooks();
    FontFile::reset();
    locale.reset();
    config.reset();
  }
  void TearDown() override {
    Config::hooks = ConfigHooks();
    locale.reset();
    config.reset();
    CardTest::TearDown();
  }

  // Without these hooks the configuration carries switch texts through unread, so a test that
  // looks at switch ids or at "C<id>" texts has to call this before it loads or saves.
  static void useSwitchHooks() {
    Config::hooks.loadSwitch = loadSwitch;
    Config::hooks.saveSwitch = saveSwitch;
    Config::hooks.switchValue = switchValue;
  }

  // members is the inside of the JSON object, without its braces. config is not reset first, so a
  // second call in the same test also shows what stays from the load before. A result of 0 is
  // Config::OK.
  int loadWith(const std::string& members) {
    testhost::writeFile("Config.jsn", "{" + members + "}");
    return config.load();
  }

  // Saves a modified configuration and gives the file.
  static std::string saved() {
    // Setting debug to its own value changes no setting but marks the configuration as modified;
    // save() writes no file while nothing is modified.
    config.setDebug(config.debug);
    EXPECT_EQ(config.save(), 0);
    return testhost::readFile("Config.jsn");
  }

  // The member keys of the saved file, in file order.
  static std::vector<std::string> savedKeys() {
    std::vector<std::string> keys;
    const std::string s = saved();
    // Depth 1 is the inside of the outer object, so the strings within "Control-T" or
    // "System-Sound" arrays are passed over.
    int depth = 0;
    for (size_t i = 0; i < s.size(); i++) {
      const char c = s[i];
      if (c == '{' || c == '[') depth++;
      else if (c == '}' || c == ']') depth--;
      else if (c == '"') {
        const size_t end = s.find('"', i + 1);
        // A string is a key if a colon follows its closing quote directly, which holds for the
        // compact form save() writes. At the end of the text, s[end + 1] is the terminating zero
        // of std::string and no match.
        if (depth == 1 && s[end + 1] == ':') keys.push_back(s.substr(i + 1, end - i - 1));
        // Jumping to the closing quote keeps brackets inside a text out of the depth count. The
        // scan knows no escaped quotes, so the saved texts must not hold one.
        i = end;
      }
    }
    return keys;
  }

  static bool has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
  }
};

TEST_F(ConfigGen1Test, DefaultsAfterConstruction) {
  EXPECT_STREQ(config.language, "en");
  // -1 stands for no entry of the language list; "en" is set as the code even while no language
  // file has been chosen.
  EXPECT_EQ(config.languageIndex, -1);
  EXPECT_EQ(config.loggingStatus, 2);
  EXPECT_EQ(config.soundProfile, 2);
  EXPECT_EQ(config.masterVolume, 10);
  EXPECT_TRUE(config.soundEnabled);
  EXPECT_TRUE(config.rolloverNavigation);
  EXPECT_TRUE(config.checkRxStrength);
  EXPECT_EQ(config.backlightIntensity, 1000);
  EXPECT_EQ(config.contrast, 750);
  EXPECT_EQ(config.warningSignal, 1);
  EXPECT_EQ(config.warningVoltage, 330);
  EXPECT_EQ(config.inactivityMinutes, 5);
  EXPECT_EQ(config.ppmType, 1);
  EXPECT_EQ(config.rfPower, RF_POWER_NORMAL);
  EXPECT_EQ(config.beepVolume, 100);
  EXPECT_EQ(config.varioVolume, 100);
  EXPECT_EQ(config.playbackVolume, 100);
  EXPECT_EQ(config.luaLimit, 1);
  // Entry i belongs to control i + 8. Entries 10 and 11, 0 by default, are the two that the keys
  // "Control-K" and "Control-L" also set.
  const int32_t types[18] = {8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 0, 0, 7, 7, 3, 3, 4, 4};
  for (int i = 0; i < 18; i++) EXPECT_EQ(config.controlTypes[i], types[i]) << i;
  for (int i = 0; i < Config::SW_COUNT; i++) EXPECT_FALSE(config.switches[i].isAssigned()) << i;
  EXPECT_FALSE(config.isModified());
}

// The steps go from no file through unreadable contents to a good file. The failing loads must
// come first, because colorProfile is expected to be still 0 after them.
TEST_F(ConfigGen1Test, LoadResults) {
  EXPECT_EQ(config.load(), Config::ERR_OPEN);
  // The object is cut off after its first member.
  testhost::writeFile("Config.jsn", "{\"color\":3,");
  EXPECT_EQ(config.load(), Config::ERR_PARSE);
  // Well-formed JSON, but an array where the settings need an object at the top.
  testhost::writeFile("Config.jsn", "[1,2]");
  EXPECT_EQ(config.load(), Config::ERR_PARSE);
  // The fraction makes the whole file fail although "color" stands before it: colorProfile stays
  // 0, so a refused file is not applied in part.
  testhost::writeFile("Config.jsn", "{\n\"color\":3,\n\"inact\":1.5}");
  EXPECT_EQ(config.load(), Config::ERR_PARSE);
  EXPECT_EQ(config.colorProfile, 0);
  EXPECT_EQ(loadWith("\"color\":3"), Config::OK);
  EXPECT_EQ(config.colorProfile, 3);
  // Loading also hands the profile on to the colour module, not just to the config field.
  EXPECT_EQ(GetColorProfile(), 3);
  EXPECT_FALSE(config.isModified());
  // The texts of the three failures.
  EXPECT_STREQ(locale.get(MSG_RESULT_BASE + Config::ERR_OPEN).data, "Error opening file");
  EXPECT_STREQ(locale.get(MSG_RESULT_BASE + Config::ERR_SAVE).data, "Unable to save configuration");
  EXPECT_STREQ(locale.get(MSG_RESULT_BASE + Config::ERR_PARSE).data, "Unable to open configuration");
}

// One row of the table below: the number written under key and the number its field must hold
// after loading.
struct Clamp {
  const char* key;
  int32_t inFile;
  int32_t expected;
};

// Gives the field that a file key sets, widened to 32 bits; a flag gives 0 or 1. The lambdas
// capture nothing and so convert to plain function pointers. at() throws for a key without an
// entry, so a mistyped key ends the test instead of comparing a wrong field.
int32_t fieldOf(const std::string& key) {
  static const std::map<std::string, int32_t (*)()> fields = {
      {"transmitter-Mode-No", [] { return config.stickMode; }},
      {"distance-Feet", [] { return config.distanceUnit; }},
      {"temperature-Fahrenheit", [] { return config.temperatureUnit; }},
      {"logging-Interval-Type", [] { return config.loggingInterval; }},
      {"logging-Status-Type", [] { return config.loggingStatus; }},
      {"transmit-Standard-Speed", [] { return config.transmitInterval; }},
      {"sound-Profile", [] { return config.soundProfile; }},
      {"sound-Volume", [] { return int32_t(config.masterVolume); }},
      {"backlight-Intensity", [] { return int32_t(config.backlightIntensity); }},
      {"backlight-Mode", [] { return config.backlightMode; }},
      {"color", [] { return int32_t(config.colorProfile); }},
      {"contrast-Intensity", [] { return int32_t(config.contrast); }},
      {"warn-Signal", [] { return int32_t(config.warningSignal); }},
      {"warn-Voltage", [] { return int32_t(config.warningVoltage); }},
      {"inact", [] { return int32_t(config.inactivityMinutes); }},
      {"PPM-Type", [] { return config.ppmType; }},
      {"PPMJ-Type", [] { return config.ppmJackType; }},
      {"RF-PW", [] { return config.rfPower; }},
      {"Control-K", [] { return config.controlTypes[10]; }},
      {"Control-L", [] { return config.controlTypes[11]; }},
      {"B-Vol", [] { return int32_t(config.beepVolume); }},
      {"V-Vol", [] { return int32_t(config.varioVolume); }},
      {"P-Vol", [] { return int32_t(config.playbackVolume); }},
      {"Mic", [] { return int32_t(config.microphoneMode); }},
      {"Dbg", [] { return int32_t(config.debug); }},
      {"NoBindCheck", [] { return int32_t(config.noBindCheck); }},
      {"Lim", [] { return int32_t(config.luaLimit); }},
      {"sound-Enabled", [] { return int32_t(config.soundEnabled); }},
      {"rol-Navig", [] { return int32_t(config.rolloverNavigation); }},
      {"Joy", [] { return int32_t(config.joyMode); }},
  };
  return fields.at(key)();
}

TEST_F(ConfigGen1Test, EveryIntegerIsClampedOrKeptAsItsFieldHoldsIt) {
  // Most keys are pulled to the nearer end of their range: "warn-Voltage" runs from 325 to 410, so
  // 300 gives 325 and 500 gives 410. The unclamped ones lose their high bits instead: 300 in one
  // byte is 300 - 256 = 44, and 70000 in signed 16 bits is 70000 - 65536 = 4464.
  const Clamp cases[] = {
      {"transmitter-Mode-No", -1, 0}, {"transmitter-Mode-No", 4, 3},
      {"distance-Feet", 2, 1},        {"temperature-Fahrenheit", -3, 0},
      {"logging-Interval-Type", 9, 3}, {"logging-Status-Type", 5, 2},
      {"logging-Status-Type", -1, 0}, {"transmit-Standard-Speed", 7, 1},
      {"sound-Profile", 4, 3},        {"backlight-Intensity", 1001, 1000},
      {"backlight-Intensity", -1, 0}, {"backlight-Mode", 4, 3},
      {"color", 20, 12},              {"color", -1, 0},
      {"color", 12, 12},              {"contrast-Intensity", 5000, 1000},
      {"warn-Signal", 4, 3},          {"warn-Voltage", 500, 410},
      {"warn-Voltage", 300, 325},     {"warn-Voltage", 410, 410},
      {"warn-Voltage", 325, 325},     {"PPM-Type", 5, 4},
      {"PPMJ-Type", -2, 0},           {"RF-PW", 4, 3},
      {"Control-K", 9, 8},            {"Control-L", -1, 0},
      {"B-Vol", 101, 100},            {"V-Vol", -5, 0},
      {"P-Vol", 250, 100},
      // Kept as their fields hold them: one byte, or signed 16 bits.
      {"sound-Volume", 300, 44},      {"inact", -5, -5},
      {"inact", 70000, 4464},         {"Mic", 258, 2},
      {"Dbg", 7, 7},                  {"NoBindCheck", 1, 1},
      {"Lim", 3, 3},
      // 0 or not 0.
      {"sound-Enabled", 5, 1},        {"rol-Navig", 0, 0},
      {"Joy", 9, 1},
  };
  for (const Clamp& c : cases) {
    // Each row starts from the defaults, so no value of the row before can show up in it.
    config.reset();
    ASSERT_EQ(loadWith("\"" + std::string(c.key) + "\":" + std::to_string(c.inFile)), 0) << c.key;
    EXPECT_EQ(fieldOf(c.key), c.expected) << c.key << " " << c.inFile;
  }
}

TEST_F(ConfigGen1Test, ControlTypesAreClampedEntryByEntryAndApplied) {
  Config::hooks.setControlType = [](int control, int32_t type) { g_types[control] = type; };
  // 17 entries for 18 places. 9 is above the range and becomes 8, -1 is below it and becomes 0.
  ASSERT_EQ(loadWith("\"Control-T\":[9,-1,8,2,8,8,8,8,8,8,1,1,7,7,3,3,4]"), 0);
  EXPECT_EQ(config.controlTypes[0], 8);
  EXPECT_EQ(config.controlTypes[1], 0);
  EXPECT_EQ(config.controlTypes[3], 2);
  EXPECT_EQ(config.controlTypes[17], 4);  // missing in the file: the default stays
  // Types other than 8 (not installed) reach the control table as control number entry + 8.
  EXPECT_EQ(g_types.count(8), 0u);
  // Entry 1 plus 8 is control 9. Its type is the clamped 0, not the -1 of the file.
  EXPECT_EQ(g_types.at(9), 0);
  EXPECT_EQ(g_types.at(11), 2);
  EXPECT_EQ(g_types.at(18), 1);
  EXPECT_EQ(g_types.at(25), 4);
  // Of the 18 entries, 1, 3 and 10 to 17 differ from 8, which makes ten calls. Entry 17 is among
  // them with its default of 4, so defaults are applied as well.
  EXPECT_EQ(g_types.size(), 10u);
}

TEST_F(ConfigGen1Test, OverLongTextsAreNotTaken) {
  // The limits are 16 characters for the user name and 14 for a system sound. The second sound has
  // 15 and is dropped whole, not cut, while "b.wav" after it still lands in place 2.
  ASSERT_EQ(loadWith("\"user-Name\":\"0123456789abcdef\",\"model-File\":\"0123456789.jsn\","
                     "\"System-Sound\":[\"0123456789.wav\",\"0123456789a.wav\",\"b.wav\"]"),
            0);
  EXPECT_STREQ(config.userName.data, "0123456789abcdef");
  EXPECT_STREQ(config.modelFile, "0123456789.jsn");
  EXPECT_STREQ(config.getSystemSound(0), "0123456789.wav");
  EXPECT_STREQ(config.getSystemSound(1), "");
  EXPECT_STREQ(config.getSystemSound(2), "b.wav");

  // A model file name of 15 characters is kept, as the model keeps it; 16 are not.
  ASSERT_EQ(loadWith("\"model-File\":\"0123456789a.jsn\""), 0);
  EXPECT_STREQ(config.modelFile, "0123456789a.jsn");
  // Each text is now one or more characters too long. Nothing was reset since the last load, so
  // the checks see the earlier texts: a refused text leaves its field alone instead of emptying
  // it.
  ASSERT_EQ(loadWith("\"user-Name\":\"0123456789abcdefg\",\"model-File\":\"0123456789ab.jsn\","
                     "\"System-Sound\":[\"0123456789ab.wav\"]"),
            0);
  EXPECT_STREQ(config.userName.data, "0123456789abcdef");
  EXPECT_STREQ(config.modelFile, "0123456789a.jsn");
  EXPECT_STREQ(config.getSystemSound(0), "0123456789.wav");
}

TEST_F(ConfigGen1Test, BothVibrationStrengthsAreReadAndUsed) {
  ASSERT_EQ(loadWith("\"vib1\":2,\"vib2\":1"), 0);
  // 9 is neither of the expected strengths, so the checks prove that the call wrote both values.
  uint8_t m1 = 9, m2 = 9;
  config.getVibrationIntensity(&m1, &m2);
  EXPECT_EQ(m1, 2);
  EXPECT_EQ(m2, 1);
  config.startVibration(1);
  config.startVibration(5);
  // Motor 1 takes bits 0 and 1, motor 2 bits 2 and 3, each as strength + 1, so that 0 is left to
  // mean off. Strengths 2 and 1 give 3 | (2 << 2) = 11. Pattern 1 drives motor 1 and pattern 5
  // motor 2, and both run at once.
  EXPECT_EQ(config.vibrationOutput(), (2 + 1) | ((1 + 1) << 2));
  const std::string file = saved();
  EXPECT_TRUE(has(file, "\"vib1\":2,\"vib2\":1")) << file;
}

// "rf900" and the backup flag are separate: the file gets back the number it held, while the flag
// also depends on "RF-PW". Power 2 turns it off despite "rf900":1, and power 3 turns it on despite
// "rf900":0.
TEST_F(ConfigGen1Test, Rf900IsWrittenAsReadAndTheBackupFlagFollowsOutputPower) {
  ASSERT_EQ(loadWith("\"rf900\":1"), 0);
  EXPECT_TRUE(config.isBackupPowerEnabled());
  // The comma in the searched text closes the number, so a longer number such as 10 would not
  // match.
  EXPECT_TRUE(has(saved(), "\"rf900\":1,"));

  config.reset();
  ASSERT_EQ(loadWith("\"rf900\":1,\"RF-PW\":2"), 0);
  EXPECT_FALSE(config.isBackupPowerEnabled());
  // The output power also sits in the shared flag word, as the plain number shifted into its own
  // bit field.
  EXPECT_EQ(loadConfigFlags() & CF_POWER_MASK, 2 << CF_POWER_SHIFT);
  EXPECT_TRUE(has(saved(), "\"rf900\":1,"));

  config.reset();
  ASSERT_EQ(loadWith("\"rf900\":0,\"RF-PW\":3"), 0);
  EXPECT_TRUE(config.isBackupPowerEnabled());
  EXPECT_TRUE(has(saved(), "\"rf900\":0,"));
}

TEST_F(ConfigGen1Test, SaveWritesEachKeyOnceInOrder) {
  // With a saveSwitch hook the six switch keys are written even if unassigned. Without it, keys
  // that were not read from a file are left out, and the list below would not match.
  useSwitchHooks();
  const std::vector<std::string> expected = {
      "user-Name", "version", "hw", "model-File", "language", "transmitter-Mode-No",
      "distance-Feet", "temperature-Fahrenheit", "time-Offset", "logging-Interval-Type",
      "logging-Status-Type", "transmit-Standard-Speed", "sound-Profile", "sound-Volume",
      "sound-Enabled", "use-User-Menu", "rev-Navig", "rol-Navig", "ChkRx", "backlight-Intensity",
      "backlight-Mode", "backlight-Auto", "color", "contrast-Intensity", "warn-Signal",
      "warn-Voltage", "inact", "vib1", "vib2", "rf900", "fast-Start", "PPM-Type", "PPMJ-Type",
      "Control-T", "RF-PW", "Screen", "M-Vol-Ctrl", "V-Vol-Ctrl", "B-Vol-Ctrl", "P-Vol-Ctrl",
      "P-Stop-Ctrl", "B-Vol", "V-Vol", "P-Vol", "System-Sound", "Joy", "Mic", "Dbg",
      "NoBindCheck", "Lim"};
  // Comparing the whole list catches a missing, extra, doubled or misplaced key alike.
  EXPECT_EQ(savedKeys(), expected);
  const std::string file = testhost::readFile("Config.jsn");
  EXPECT_TRUE(has(file, "\"version\":\"5.08\",\"hw\":678,")) << file;
}

TEST_F(ConfigGen1Test, SavedSettingsLoadBackWithTheirSwitches) {
  useSwitchHooks();
  config.setUserName("Pilot");
  config.setModelFile("Glider.jsn");
  config.setMode(2);
  config.setWarningVoltage(360);
  config.setColorProfile(7);
  config.setInactivityValue(0);
  config.setVibrationIntensity(1, 2);
  // The value comes first and the entry second: type 0 for entry 5, checked below as
  // controlTypes[5]. setSystemSound takes its arguments in the same order.
  config.setControlType(0, 5);
  config.setOutputPower(RF_POWER_MAX);
  SwitchItem master(true, false);
  master.id = 17;
  config.setVolumeControl(VOLUME_MASTER, master);
  SwitchItem stop(false, false);
  stop.id = 21;
  config.setPlaybackStopSw(stop);
  config.setVolumeValue(VOLUME_VARIO, 40);
  config.setSystemSound("alarm.wav", 3);
  // timeOffset is a variable outside config, yet it is saved with the settings as "time-Offset".
  timeOffset = 0;
  ASSERT_EQ(config.save(), 0);
  const std::string file = testhost::readFile("Config.jsn");
  // The master-volume control once, with its text.
  EXPECT_EQ(file.find("\"M-Vol-Ctrl\""), file.rfind("\"M-Vol-Ctrl\""));
  EXPECT_TRUE(has(file, "\"M-Vol-Ctrl\":\"C17\"")) << file;
  EXPECT_TRUE(has(file, "\"P-Stop-Ctrl\":\"C21\"")) << file;
  EXPECT_TRUE(has(file, "\"time-Offset\":0")) << file;

  // After the reset, the values checked below can only come from the file. The hooks outlive
  // config.reset(), so the switch texts are still read through loadSwitch.
  config.reset();
  // The stop control has id 21, and its value is asked through the switchValue hook. 4000 is what
  // makes isPlaybackStopped() true below.
  g_values[21] = 4000;
  ASSERT_EQ(config.load(), 0);
  EXPECT_STREQ(config.userName.data, "Pilot");
  EXPECT_STREQ(config.modelFile, "Glider.jsn");
  EXPECT_EQ(config.stickMode, 2);
  EXPECT_EQ(config.warningVoltage, 360);
  EXPECT_EQ(config.colorProfile, 7);
  EXPECT_EQ(config.inactivityMinutes, 0);
  EXPECT_EQ(config.vibration1, 1);
  EXPECT_EQ(config.vibration2, 2);
  EXPECT_EQ(config.controlTypes[5], 0);
  EXPECT_EQ(config.rfPower, RF_POWER_MAX);
  EXPECT_EQ(config.getVolumeControl(VOLUME_MASTER)->id, 17);
  EXPECT_EQ(config.switches[Config::SW_PLAYBACK_STOP].id, 21);
  EXPECT_TRUE(config.isPlaybackStopped());
  EXPECT_EQ(config.varioVolume, 40);
  EXPECT_STREQ(config.getSystemSound(3), "alarm.wav");
  EXPECT_FALSE(config.isModified());
}

// A file with a value other than the default in every key goes back byte for byte.
TEST_F(ConfigGen1Test, FileOfOtherValuesIsWrittenBackAsRead) {
  useSwitchHooks();
  const std::string file =
      "{\"user-Name\":\"Pilot\",\"version\":\"5.08\",\"hw\":678,\"model-File\":\"Glider.jsn\","
      "\"language\":\"en\",\"transmitter-Mode-No\":2,\"distance-Feet\":1,\"temperature-Fahrenheit\":1,"
      "\"time-Offset\":1,\"logging-Interval-Type\":2,\"logging-Status-Type\":1,"
      "\"transmit-Standard-Speed\":1,\"sound-Profile\":3,\"sound-Volume\":12,\"sound-Enabled\":1,"
      "\"use-User-Menu\":1,\"rev-Navig\":1,\"rol-Navig\":0,\"ChkRx\":0,\"backlight-Intensity\":600,"
      "\"backlight-Mode\":2,\"backlight-Auto\":1,\"color\":2,\"contrast-Intensity\":500,"
      "\"warn-Signal\":2,\"warn-Voltage\":350,\"inact\":10,\"vib1\":2,\"vib2\":3,\"rf900\":1,"
      "\"fast-Start\":1,\"PPM-Type\":3,\"PPMJ-Type\":2,"
      "\"Control-T\":[1,2,3,4,5,6,7,8,0,1,2,3,4,5,6,7,8,0],\"RF-PW\":2,\"Screen\":\"C5\","
      "\"M-Vol-Ctrl\":\"-\",\"V-Vol-Ctrl\":\"-\",\"B-Vol-Ctrl\":\"-\",\"P-Vol-Ctrl\":\"-\","
      "\"P-Stop-Ctrl\":\"-\",\"B-Vol\":40,\"V-Vol\":60,\"P-Vol\":80,"
      "\"System-Sound\":[\"a.wav\",\"b.wav\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"l.wav\"],"
      "\"Joy\":1,\"Mic\":2,\"Dbg\":1,\"NoBindCheck\":1,\"Lim\":2}";
  testhost::writeFile("Config.jsn", file);
  // Matches the "time-Offset":1 of the file, since the comparison covers every byte.
  timeOffset = 1;
  ASSERT_EQ(config.load(), 0);
  EXPECT_EQ(saved(), file);
}

TEST_F(ConfigGen1Test, SwitchTextsAreKeptAsReadWhileNoModelReadsThem) {
  ASSERT_EQ(loadWith("\"Screen\":\"SW 3 up\",\"M-Vol-Ctrl\":\"Pot 1\""), 0);
  // Any setter would do here: it marks the configuration as modified so that save() writes.
  config.setContrast(500);
  ASSERT_EQ(config.save(), 0);
  const std::string file = testhost::readFile("Config.jsn");
  // The two texts read stand in their usual places, and "B-Vol" follows at once: the four switch
  // keys that were not in the loaded file are not made up.
  EXPECT_TRUE(has(file, "\"RF-PW\":1,\"Screen\":\"SW 3 up\",\"M-Vol-Ctrl\":\"Pot 1\",\"B-Vol\"")) << file;
}

TEST_F(ConfigGen1Test, SavingTwiceWithoutAChangeWritesOnce) {
  config.setContrast(600);
  ASSERT_EQ(config.save(), 0);
  // With the file gone, a second write would show by bringing it back. save() still returns 0, as
  // having nothing to write is no failure.
  ASSERT_EQ(remove("Config.jsn"), 0);
  EXPECT_EQ(config.save(), 0);
  EXPECT_FALSE(testhost::exists("Config.jsn"));
}

TEST_F(ConfigGen1Test, FailedSaveGives18AndKeepsTheOldFile) {
  config.setContrast(600);
  // A folder stands where the file belongs: it cannot be replaced.
  testhost::writeFile("Config.jsn/keep", "x");
  EXPECT_EQ(config.save(), Config::ERR_SAVE);
  // A failed save keeps the modified mark, so the change is not lost and a later save() tries
  // again.
  EXPECT_TRUE(config.isModified());
  EXPECT_EQ(testhost::readFile("Config.jsn/keep"), "x");
  // rmdir removes only an empty folder, so the file inside has to go first.
  remove("Config.jsn/keep");
  rmdir("Config.jsn");

  // The temporary file beside the target is a link out of the card (to a full device): the
  // save is refused, reports it, and the settings written before stay whole.
  testhost::writeFile("Config.jsn", "{\"contrast-Intensity\":100}");
  // Relies on save() writing to ".Config.jsn.tmp" before it replaces the target. If that name
  // changes, the link no longer stands in its way and the save succeeds.
  ASSERT_EQ(symlink("/dev/full", ".Config.jsn.tmp"), 0);
  EXPECT_EQ(config.save(), Config::ERR_SAVE);
  EXPECT_EQ(testhost::readFile("Config.jsn"), "{\"contrast-Intensity\":100}");
  remove(".Config.jsn.tmp");

  // No setter has run since the first line of the test. The contrast of 600 is still pending after
  // two failures and is written now.
  EXPECT_EQ(config.save(), 0);
  config.reset();
  ASSERT_EQ(config.load(), 0);
  EXPECT_EQ(config.contrast, 600);
}

TEST_F(ConfigGen1Test, MissingLanguageSelectsEnglish) {
  // Text id 9 is MSG_YES, so "Ja" shows whether the German texts are the active ones.
  testhost::writeFile("Lang/de/lang.jsn", "[{\"id\":1,\"text\":\"Deutsch\"},{\"id\":9,\"text\":\"Ja\"}]");
  testhost::writeFile("Lang/en/lang.jsn", "[{\"id\":1,\"text\":\"English\"}]");
  ASSERT_EQ(loadWith("\"language\":\"de\""), 0);
  EXPECT_STREQ(config.language, "de");
  EXPECT_STREQ(locale.get(MSG_YES).data, "Ja");
  // A file without "language" does not leave German in place, unlike the over-long texts above,
  // which keep the field's earlier value.
  ASSERT_EQ(loadWith("\"color\":1"), 0);
  EXPECT_STREQ(config.language, "en");
  EXPECT_EQ(config.languageIndex, locale.getIndexByCode("en"));
  // The English file written here holds only id 1, so "Yes" comes from the built-in texts.
  EXPECT_STREQ(locale.get(MSG_YES).data, "Yes");
}

TEST_F(ConfigGen1Test, ChineseWithoutFontFilesStaysEnglishWithAMessage) {
  Config::hooks.showStatus = [](const String& text, int level) {
    g_status.push_back(std::to_string(level) + ":" + text.data);
  };
  testhost::writeFile("Lang/en/lang.jsn", "[{\"id\":1,\"text\":\"English\"}]");
  testhost::writeFile("Lang/zh/lang.jsn", "[{\"id\":1,\"text\":\"Chinese\"},{\"id\":9,\"text\":\"Shi\"}]");
  // The code is given in capitals and still finds the folder "zh": the refusal is about the font,
  // not about an unknown language.
  config.setLanguage(String("ZH"));
  EXPECT_STREQ(config.language, "en");
  ASSERT_EQ(g_status.size(), 1u);
  EXPECT_EQ(g_status[0], "3:Error opening file\n\"Chinese font file\"");

  const int16_t english = config.languageIndex;
  // Choosing by index is refused in the same way as choosing by code and shows its own message,
  // the second in the list.
  config.setLanguageIndex(int16_t(locale.getIndexByCode("zh")));
  EXPECT_EQ(config.languageIndex, english);
  EXPECT_STREQ(config.language, "en");
  EXPECT_EQ(g_status.size(), 2u);
  EXPECT_STREQ(locale.get(MSG_YES).data, "Yes");
}

TEST_F(ConfigGen1Test, UnknownLanguageTakesTheFirstInstalledOne) {
  // Nothing installed: nothing changes.
  config.setLanguage(String("de"));
  EXPECT_EQ(config.languageIndex, -1);
  EXPECT_FALSE(config.isModified());
  testhost::writeFile("Lang/cz/lang.jsn", "[{\"id\":1,\"text\":\"Cesky\"}]");
  testhost::writeFile("Lang/en/lang.jsn", "[{\"id\":1,\"text\":\"English\"}]");
  // Asks for the languages once the two folders exist, so that the list has "cz" at 0 before "en".
  locale.getLanguages();
  config.setLanguage(String("xx"));
  EXPECT_STREQ(config.language, "cz");
  EXPECT_EQ(config.languageIndex, 0);
  // Falling back to another language counts as a change, whereas the call with nothing installed
  // did not.
  EXPECT_TRUE(config.isModified());
}

// Motor 1 on/off every 10 ms over a pattern, as a string of 0 and 1 per 100 ms.
std::string motorTrace(uint8_t pattern, uint8_t bits) {
  config.startVibration(pattern);
  std::string trace;
  for (int t = 0; t < 2000; t += 100) {
    // The output is read before time moves on, so character k is the state at k x 100 ms. bits
    // picks the motor: 0x03 for motor 1, 0x0C for motor 2.
    trace += (config.vibrationOutput() & bits) ? '1' : '0';
    config.checkVibrations(100);
  }
  return trace;
}

TEST_F(ConfigGen1Test, VibrationPatterns) {
  // Pattern 1 is one pulse of 500 ms. Patterns 2, 3 and 4 are one, two and three pulses of 200 ms
  // with 200 ms between them, and 8 does on motor 2 what 4 does on motor 1.
  EXPECT_EQ(motorTrace(1, 0x03), "11111000000000000000");
  EXPECT_EQ(motorTrace(2, 0x03), "11000000000000000000");
  EXPECT_EQ(motorTrace(3, 0x03), "11001100000000000000");
  EXPECT_EQ(motorTrace(4, 0x03), "11001100110000000000");
  EXPECT_EQ(motorTrace(8, 0x0C), "11001100110000000000");
  config.startVibration(4);
  // Pattern 0 stops the running pattern at once, without waiting for its pulse to end.
  config.startVibration(0);
  EXPECT_EQ(config.vibrationOutput(), 0);
}

TEST_F(ConfigGen1Test, VolumeControlsMoveTheVolumeOnlyPastTheirDeadBand) {
  useSwitchHooks();
  SwitchItem pot(true, false);
  pot.id = 5;
  // One control drives both volumes, so a single value is tried against two factors: 250 per step
  // for the master volume and 40 for the beep volume.
  config.setVolumeControl(VOLUME_MASTER, pot);
  config.setVolumeControl(VOLUME_BEEP, pot);
  g_values[5] = 2500;  // master 10 x 250 and beep 100 x 40 = 4000: beep moves, master stays
  config.updateVolumes();
  EXPECT_EQ(config.masterVolume, 10);
  // 2500 / 40 is 62.5, cut to 62. The master volume gives 2500 - 2500 + 100 = 100, the last value
  // inside the band, and stays.
  EXPECT_EQ(config.beepVolume, 62);
  // A volume moves when value - volume x factor + 100 leaves -100..100: 2400 against
  // 62 x 40 = 2480 and 10 x 250 = 2500 moves neither.
  g_values[5] = 2400;
  config.updateVolumes();
  EXPECT_EQ(config.beepVolume, 62);
  EXPECT_EQ(config.masterVolume, 10);
  g_values[5] = 2581;  // 2581 - 2480 + 100 = 201: the beep volume moves
  config.updateVolumes();
  // 2581 / 40 is 64.5, cut to 64.
  EXPECT_EQ(config.beepVolume, 64);
  g_values[5] = -300;  // negative counts as 0
  config.updateVolumes();
  EXPECT_EQ(config.masterVolume, 0);
  // A master volume of 0 switches the sound off as well.
  EXPECT_FALSE(config.soundEnabled);
  EXPECT_EQ(config.beepVolume, 0);
}

TEST_F(ConfigGen1Test, StickOfAFunctionFollowsTheModeAndTheControlTypes) {
  // One row for each stick mode, one column for each function code 1 to 4, holding the stick's
  // control index. In mode 0, code 2 is stick 2.
  const int sticks[4][4] = {{0, 2, 3, 1}, {0, 1, 3, 2}, {3, 2, 0, 1}, {3, 1, 0, 2}};
  for (int mode = 0; mode < 4; mode++) {
    config.stickMode = mode;
    for (int code = 1; code <= 4; code++) EXPECT_EQ(config.getStickIndex(int16_t(code)), sticks[mode][code - 1]);
  }
  // Static, because the hook lambda below captures nothing and can reach only variables of static
  // lifetime.
  static int32_t types[26];
  for (int32_t& t : types) t = 8;
  types[6] = 2;
  types[9] = 2;
  types[12] = 4;
  types[14] = 3;
  types[15] = 4;
  types[16] = 3;
  // 26 controls: the eight below the type table plus its 18 entries.
  Config::hooks.controlCount = [] { return 26; };
  Config::hooks.controlType = [](int i) { return types[i]; };
  EXPECT_EQ(config.getStickIndex(6), 6);
  // Codes 5 and 6 go to different controls of the same type 2: 9 and 6.
  EXPECT_EQ(config.getStickIndex(5), 9);
  EXPECT_EQ(config.getStickIndex(7), 16);
  EXPECT_EQ(config.getStickIndex(12), 15);
  EXPECT_EQ(config.getStickIndex(13), 12);
  // No control serves this code, which is reported as -1.
  EXPECT_EQ(config.getStickIndex(8), -1);
  types[9] = 8;
  // With control 9 not installed, code 5 falls back to control 5, not to control 6, which still
  // has type 2.
  EXPECT_EQ(config.getStickIndex(5), 5);
}

TEST_F(ConfigGen1Test, BatteryStatistics) {
  Stats s{};
  txPowerStatus = 0;  // nothing measured: 3.80 V
  config.getStats(&s);
  EXPECT_EQ(s.voltage, 380);
  EXPECT_EQ(s.fixed300, 300);
  // 325 is empty and 410 is full, 85 steps apart. 380 gives 55 x 100 / 85 = 64 in whole numbers.
  EXPECT_EQ(s.percent, (380 - 325) * 100 / 85);
  // The top bit says that txVoltage was measured. Without it, the number in txVoltage is not used
  // here. The cast is needed because 0x8000 does not fit a positive int16_t.
  txPowerStatus = int16_t(0x8000);
  txVoltage = 324;
  config.getStats(&s);
  EXPECT_EQ(s.percent, 0);
  txVoltage = 409;
  config.getStats(&s);
  // 84 x 100 / 85 = 98.8, cut to 98, so the step below full skips 99.
  EXPECT_EQ(s.percent, 98);
  txVoltage = 410;
  config.getStats(&s);
  EXPECT_EQ(s.percent, 100);
  // The added bit 8 means charging: a full battery then shows 99 until charging ends.
  txPowerStatus = int16_t(0x8008);
  config.getStats(&s);
  EXPECT_EQ(s.percent, 99);
  // These variables lie outside config, so the test puts them back itself.
  txPowerStatus = 0;
  txVoltage = 0;
}

// The code that locks owns the lock. Until it unlocks, code 4 can neither take the lock over nor
// release it, and a refused call leaves the lock as it was.
TEST_F(ConfigGen1Test, LockCodes) {
  EXPECT_TRUE(config.setLocked(3, true));
  EXPECT_FALSE(config.setLocked(4, true));
  EXPECT_FALSE(config.setLocked(4, false));
  EXPECT_TRUE(config.isLocked());
  EXPECT_TRUE(config.setLocked(3, false));
  EXPECT_FALSE(config.isLocked());
}

// The radio state that both generations' Config sets from the same source: a new binding and
// the trainer modes, as this generation's Config keeps them.
TEST_F(ConfigGen1Test, RebindForgetsTheReceiversAndTheLastFlight) {
  rxIdentifier1 = rxIdentifier2 = rxIdentifier900 = 1;
  rxIdentifier3 = 3;
  rxVoltage1 = rxVoltage2 = rxVoltage900 = 470;
  rxVoltage1MIN = rxVoltage2MAX = 480;
  txTelemetryBuffered[11] = 7;
  config.rxAlarmCounter = 0;
  config.bindLowSignal = 1;
  config.signalLost = true;
  config.setRebindTX();
  EXPECT_NE(loadConfigFlags() & CF_REBIND, 0);
  // The OR of the three is 0 only if each of them is 0. The third identifier keeps its 3, so a
  // rebind does not clear all of them.
  EXPECT_EQ(rxIdentifier1 | rxIdentifier2 | rxIdentifier900, 0u);
  EXPECT_EQ(rxIdentifier3, 3u);
  EXPECT_EQ(rxVoltage1 + rxVoltage2 + rxVoltage900, 0);
  EXPECT_EQ(rxVoltage1MIN + rxVoltage2MAX, 0);
  EXPECT_EQ(txTelemetryBuffered[11], 0);
  // The alarm counter goes back to 200, not to 0.
  EXPECT_EQ(config.rxAlarmCounter, 200);
  EXPECT_EQ(config.bindLowSignal, 0);
  EXPECT_FALSE(config.signalLost);
}

TEST_F(ConfigGen1Test, TrainerModesSetTheirFlagsInputsAndJack) {
  struct Case {
    TrainerMode mode;
    uint16_t flags;        // of CF_TRAINER_TEACHER | CF_TRAINER_DOUBLE
    bool inputsCleared;
    int32_t jack;
  };
  const Case cases[] = {
      {TRAINER_TEACHER, CF_TRAINER_TEACHER, true, 0},
      {TRAINER_DOUBLE_PATH, CF_TRAINER_DOUBLE, false, 0},
      {TRAINER_TEACHER_PPM, 0, true, 4},
      {TRAINER_STUDENT, 0, false, 0},
  };
  for (const Case& c : cases) {
    // The reset takes back the mode and jack type of the row before, so that each row's call is a
    // real change.
    config.reset();
    // 9 is a marker: it turns to 0 in the modes that clear the student inputs and survives in the
    // others.
    studentInputs[5] = 9;
    config.setTrainerMode(c.mode);
    EXPECT_EQ(config.trainerMode, c.mode);
    EXPECT_EQ(loadConfigFlags() & (CF_TRAINER_TEACHER | CF_TRAINER_DOUBLE), c.flags) << c.mode;
    EXPECT_EQ(studentInputs[5], c.inputsCleared ? 0 : 9) << c.mode;
    EXPECT_EQ(config.ppmJackType, c.jack) << c.mode;
    EXPECT_TRUE(config.isModified());
    // The same mode again changes nothing.
    ASSERT_EQ(config.save(), 0);
    studentInputs[5] = 9;
    config.setTrainerMode(c.mode);
    EXPECT_FALSE(config.isModified()) << c.mode;
    EXPECT_EQ(studentInputs[5], 9) << c.mode;
  }
}

TEST_F(ConfigGen1Test, ModelFileNameTakesAtMost15Bytes) {
  const struct {
    const char* name;
    const char* kept;
  } cases[] = {{"123456789012345", "123456789012345"}, {"1234567890123456", ""}, {nullptr, ""}, {"", ""}};
  // The setter differs from loading: a name of 16 bytes leaves the field empty here, while load()
  // keeps the earlier name. Null and the empty text also empty it.
  for (const auto& c : cases) {
    config.setModelFile("a.jsn");
    // The save clears the mark set by "a.jsn", so the isModified() check speaks for the call under
    // test.
    ASSERT_EQ(config.save(), 0);
    config.setModelFile(c.name);
    EXPECT_STREQ(config.modelFile, c.kept) << (c.name ? c.name : "null");
    EXPECT_TRUE(config.isModified());
  }
}

TEST_F(ConfigGen1Test, VoiceFilesOfTheLanguageAreProbed) {
  ASSERT_EQ(loadWith("\"color\":0"), 0);
  EXPECT_FALSE(config.hasVoiceFiles());
  testhost::writeFile("Voice/en/1..wav", "RIFF");
  // The loaded text names no language, so English is taken and the folder probed is "Voice/en".
  // The load is repeated once the file is there.
  ASSERT_EQ(loadWith("\"color\":0"), 0);
  EXPECT_TRUE(config.hasVoiceFiles());
}

}  // namespace

namespace {

// What the isSignal hook reports, so a test makes or breaks the radio link by setting it.
bool g_link = false;
int g_saves = 0;

class ConfigAlarmsTest : public ConfigGen1Test {
protected:
  void SetUp() override {
    // The base SetUp empties the hooks and clears the recorded values, so it has to run before the
    // hooks below are installed.
    ConfigGen1Test::SetUp();
    g_link = false;
    g_saves = 0;
    Config::hooks.showStatus = [](const String& text, int level) {
      g_status.push_back(std::to_string(level) + ":" + text.data);
    };
    Config::hooks.isSignal = [] { return g_link; };
    Config::hooks.pipelineState = []() -> uint16_t { return 4; };
    Config::hooks.saveAll = [] { g_saves++; };
    Config::hooks.controlValue = [](int i) { return g_values[i]; };
    // Well above the default warning voltage of 330, so tests about other alarms get no
    // low-voltage message.
    txVoltage = 380;
  }
  void TearDown() override {
    txVoltage = 0;
    ConfigGen1Test::TearDown();
  }
  // Runs the checks for ms milliseconds in 20 ms ticks.
  static void run(int ms) {
    // An ms that is no multiple of 20 is rounded up to a whole tick.
    for (int t = 0; t < ms; t += 20) config.checkSystemAlarms(20);
  }
};

TEST_F(ConfigAlarmsTest, LowTransmitterVoltageShowsOncePerSecondHold) {
  txVoltage = 330;  // at the warning voltage
  config.checkSystemAlarms(20);
  ASSERT_EQ(g_status.size(), 1u);
  EXPECT_EQ(g_status[0], "3:Low TX Voltage");
  run(900);
  EXPECT_EQ(g_status.size(), 1u);  // the message holds its slot for a second
  run(2000);
  // The first message came at 20 ms. 2,920 ms have now passed in all, enough for two more at one a
  // second.
  EXPECT_EQ(g_status.size(), 3u);
  g_status.clear();
  // One step above the warning voltage is enough for silence, while 330 itself still warns.
  txVoltage = 331;
  run(3000);
  EXPECT_TRUE(g_status.empty());
  // Charging with more than 3.25 V: no warning.
  txVoltage = 326;
  txPowerStatus = int16_t(0x8008);
  run(2000);
  EXPECT_TRUE(g_status.empty());
  txPowerStatus = 0;
}

TEST_F(ConfigAlarmsTest, LowVoltageShutsDownAndSavesUnlessLocked) {
  // Without a measured voltage (a host that reports none) it counts as 3.80 V: no shut-down.
  txPowerStatus = 0;
  txVoltage = 0;
  // Twice the five seconds that a low voltage needs below, so a missing reading taken as 0 V would
  // show.
  run(10000);
  EXPECT_FALSE(config.isTurningOff());
  EXPECT_EQ(g_saves, 0);

  txPowerStatus = int16_t(0x8000);  // measured
  txVoltage = 315;
  run(1000);
  EXPECT_FALSE(config.isTurningOff());
  run(100);
  ASSERT_FALSE(g_status.empty());
  // The notice comes in the second second, well before the shut-down itself, which the check on
  // isTurningOff() tells apart from it.
  EXPECT_EQ(g_status.back(), "3:Shutting down...");
  run(3880);  // 4,980 ms at 3.15 V
  EXPECT_FALSE(config.isTurningOff());
  // Brings the time at the low voltage to 1000 + 100 + 3880 + 20 = 5,000 ms, the tick on which the
  // radio turns off.
  run(20);
  EXPECT_TRUE(config.isTurningOff());
  EXPECT_GE(g_saves, 1);

  config.reset();
  g_saves = 0;
  // The lock does not stop the shut-down; it only keeps saveAll from being called on the way.
  ASSERT_TRUE(config.setLocked(5, true));
  txPowerStatus = int16_t(0x8000);
  txVoltage = 300;
  run(5100);
  EXPECT_TRUE(config.isTurningOff());
  EXPECT_EQ(g_saves, 0);
  txPowerStatus = 0;
}

TEST_F(ConfigAlarmsTest, LinkLossShowsTelemetryLossEveryFourthRound) {
  // The link has to be seen up first, so that its end is a loss and not just a radio without a
  // receiver.
  g_link = true;
  run(100);
  g_status.clear();
  g_link = false;
  run(20);
  EXPECT_TRUE(config.signalLost);
  run(10000);
  int losses = 0;
  // The comparison binds before +=, so each matching message adds 1.
  for (const std::string& s : g_status) losses += s == "3:Telemetry Loss";
  // Ten one-second rounds, a message every fourth.
  EXPECT_GE(losses, 2);
  EXPECT_LE(losses, 3);
  g_link = true;
  g_status.clear();
  run(3000);
  for (const std::string& s : g_status) EXPECT_NE(s, "3:Telemetry Loss");
}

TEST_F(ConfigAlarmsTest, InactivityFiresAfterItsMinutesAndAgainEvery20Seconds) {
  // A fixed start makes the times exact. The steps are in milliseconds: 299000 + 1000 is the
  // default of 5 minutes.
  testhost::setClock(1700000000000ull);
  EXPECT_FALSE(config.checkInactivity());  // not before the start-up check
  config.setStartCaught();
  EXPECT_FALSE(config.checkInactivity());  // arms: now + 5 minutes
  testhost::advance(299000);
  EXPECT_FALSE(config.checkInactivity());
  testhost::advance(1000);
  EXPECT_TRUE(config.checkInactivity());
  // Having fired, the check stays quiet until another 20 seconds have passed.
  EXPECT_FALSE(config.checkInactivity());
  testhost::advance(20000);
  EXPECT_TRUE(config.checkInactivity());
  // A stick moved by 10 units (400) is no movement; by 11 (440) it is.
  g_values[2] = 400;
  testhost::advance(20000);
  EXPECT_TRUE(config.checkInactivity());
  // The movement is measured from the old position 0, since the 400 before did not replace it: 440
  // / 40 = 11 units. Measured from 400 it would be a single unit and the alarm would fire.
  g_values[2] = 440;
  testhost::advance(20000);
  EXPECT_FALSE(config.checkInactivity());
  // The movement starts the full five minutes again, not the 20-second repeat.
  testhost::advance(299000);
  EXPECT_FALSE(config.checkInactivity());
  testhost::advance(1000);
  EXPECT_TRUE(config.checkInactivity());
  // No time-out set: never.
  config.setInactivityValue(0);
  config.resetInactivity();
  // One hour, twelve times the default time-out.
  testhost::advance(3600000);
  EXPECT_FALSE(config.checkInactivity());
}

}  // namespace

namespace {

TEST_F(ConfigGen1Test, ShippedDefaultFileHoldsTheDefaults) {
  // KORVAN_SOURCE_DIR comes from the build, as the tests read the settings file from the source
  // tree and not from the card.
  const std::string path = std::string(KORVAN_SOURCE_DIR) + "/resources/marlet/data/Config.jsn";
  FILE* f = fopen(path.c_str(), "rb");
  ASSERT_NE(f, nullptr) << path;
  std::string shipped;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, f)) > 0) shipped.append(buf, n);
  fclose(f);
  EXPECT_TRUE(has(shipped, "\"version\": \"5.08\""));

  timeOffset = 1;
  // Puts in the value already there, just to mark the defaults as modified so that save() writes
  // them.
  config.setContrast(config.contrast);
  ASSERT_EQ(config.save(), 0);
  const std::string defaults = testhost::readFile("Config.jsn");

  config.reset();
  // The shipped file has spaces after its colons, so it is not compared directly: it is loaded and
  // saved again, which gives it the same compact form as the defaults.
  testhost::writeFile("Config.jsn", shipped);
  ASSERT_EQ(config.load(), 0);
  EXPECT_EQ(config.colorProfile, 0);
  EXPECT_EQ(GetColorProfile(), 0);
  config.setColorProfile(0);
  ASSERT_EQ(config.save(), 0);
  std::string resaved = testhost::readFile("Config.jsn");
  // The switch texts went back as they were read; the rest is the defaults.
  const size_t from = resaved.find("\"Screen\"");
  // The closing quote in the searched text keeps "B-Vol-Ctrl" from matching, so the cut runs from
  // the first switch key up to the beep volume.
  const size_t to = resaved.find("\"B-Vol\"");
  ASSERT_NE(from, std::string::npos);
  ASSERT_NE(to, std::string::npos);
  EXPECT_TRUE(has(resaved.substr(from, to - from), "\"M-Vol-Ctrl\":\"0,0,1,1,0,4000,-1,0\""));
  // The defaults were saved without switch hooks and hold no switch keys, so these are taken out
  // before the two texts are compared byte for byte.
  resaved.erase(from, to - from);
  EXPECT_EQ(resaved, defaults);
}

}  // namespace
