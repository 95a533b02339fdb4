/*
 * Drives the global config object through the text file Config.jsn. One group of tests writes
 * JSON, calls load() and checks fields and the radio and audio globals; another sets fields, calls
 * save() and checks the text or loads it back. The result depends on what ran before: a load
 * leaves most fields without a key as they were, so tests call reset() where old values could hide
 * an error. It also clears the modified flag, without which save() writes nothing. The later tests
 * skip the file and call setters, the stick lookup, the volume controls and the sensor reset
 * directly.
 */
#include "test_config.h"

#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "audio/audio.h"
#include "model/model.h"
#include "runtime/json.h"
#include "telemetry/audioitem.h"
#include "ui/form.h"
#include "ui/formmanager.h"

namespace {

// Adds the two file helpers to SettingsTest. VolumeTest below derives from this class in turn, so
// both kinds of test work on the same config object and file name.
class ConfigTest : public SettingsTest {
protected:
  // Loads a configuration file holding exactly these members.
  int loadWith(const std::string& members) {
    // The outer braces are added here, so callers pass bare members joined by commas. The return
    // value is that of load(), 0 for success; callers assert on it so that the checks after it do
    // not run on a refused file.
    testhost::writeFile("Config.jsn", "{" + members + "}");
    return config.load();
  }

  // The member keys of the saved file, in file order.
  static std::vector<std::string> savedKeys() {
    std::vector<std::string> keys;
    const std::string s = testhost::readFile("Config.jsn");
    // Depth 1 is the inside of the outermost object. In {"a":[{"b":1}]} the key a is met at depth
    // 1 and collected, while b is met at depth 3 and skipped.
    int depth = 0;
    for (size_t i = 0; i < s.size(); i++) {
      const char c = s[i];
      if (c == '{' || c == '[') depth++;
      else if (c == '}' || c == ']') depth--;
      else if (c == '"') {
        // Jumps from the opening to the closing quote, so that braces inside a text do not disturb
        // the depth. A key is told from a text value by the colon directly after it, which relies
        // on compact output and on texts without escaped quotes.
        const size_t end = s.find('"', i + 1);
        if (depth == 1 && s[end + 1] == ':') keys.push_back(s.substr(i + 1, end - i - 1));
        i = end;
      }
    }
    return keys;
  }
};

TEST_F(ConfigTest, DefaultsAfterConstruction) {
  EXPECT_STREQ(config.language, "en");
  // No listed language is selected; the texts are then the built-in English ones.
  EXPECT_EQ(config.languageIndex, -1);
  EXPECT_EQ(config.stickMode, 0);
  EXPECT_TRUE(config.soundEnabled);
  EXPECT_EQ(config.soundProfile, 2);
  EXPECT_EQ(config.loggingStatus, 2);
  EXPECT_TRUE(config.checkRxStrength);
  EXPECT_EQ(config.ppmType, 1);
  EXPECT_EQ(config.masterVolume, 10);
  EXPECT_EQ(config.contrast, 750);
  // One entry for each of the 18 controls. Entries 10 and 11 start at 0; they are the two that
  // getStickControl() and setStickControl() work on.
  const int32_t types[18] = {8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 0, 0, 7, 7, 3, 3, 4, 4};
  for (int i = 0; i < 18; i++) EXPECT_EQ(config.controlTypes[i], types[i]) << i;
  for (int i = 0; i < 8; i++) EXPECT_EQ(config.controlTypesProportional[i], 8);
  for (int i = 0; i < 12; i++) EXPECT_EQ(config.lastControls[i], 9);
  EXPECT_EQ(config.userName.length, 0);
  EXPECT_EQ(config.modelFile[0], 0);
  EXPECT_EQ(config.rfPower, 1);
  EXPECT_EQ(config.backlightIntensity, 1000);
  EXPECT_EQ(config.warningVoltage, 330);
  EXPECT_EQ(config.warningSignal, 1);
  EXPECT_EQ(config.inactivityMinutes, 5);
  EXPECT_TRUE(config.rolloverNavigation);
  EXPECT_FALSE(config.reversedNavigation);
  // A new configuration counts as changed, so a first save() writes the file without a setter
  // having been called.
  EXPECT_TRUE(config.modified);
  EXPECT_EQ(config.lockOwner, 255);
  EXPECT_EQ(config.beepVolume, 100);
  EXPECT_EQ(config.varioVolume, 100);
  EXPECT_EQ(config.playbackVolume, 100);
  EXPECT_TRUE(config.fontInstalled);
  EXPECT_EQ(config.luaLimit, 1);
  EXPECT_FALSE(config.testMode);
  EXPECT_FALSE(config.voiceAvailable);
  EXPECT_EQ(config.rxAlarmCounter, 200);
  // The flag words repeat settings for the radio: bits 13 and 14 of ConfigFlags hold rfPower, here
  // 1, and the low four bits of ConfigFlags2 hold ppmType, also 1. Bit 0x80 of ConfigFlags900 is
  // clear at this power.
  EXPECT_EQ((ConfigFlags >> 13) & 3, 1);
  EXPECT_EQ(ConfigFlags900 & 0x80, 0);
  EXPECT_EQ(ConfigFlags2 & 0x0F, 1);
  EXPECT_EQ(timeOffset, 1);
  EXPECT_FALSE(config.volumeControls[VOLUME_MASTER].isAssigned());
  // A volume control may be given a proportional control, the playback stop may not.
  EXPECT_TRUE(config.volumeControls[VOLUME_MASTER].flags & SwitchItem::PROPORTIONAL_ALLOWED);
  EXPECT_FALSE(config.playbackStopControl.flags & SwitchItem::PROPORTIONAL_ALLOWED);
}

TEST_F(ConfigTest, MissingFileKeepsDefaults) {
  // 400 differs from the default of 330, so the check below can tell a kept value from one that
  // was reset.
  config.setWarningVoltage(400);
  EXPECT_EQ(config.load(), Config::ERR_OPEN);
  EXPECT_EQ(config.warningVoltage, 400);
  EXPECT_TRUE(config.modified);
  // The result code of load() is also the offset of its message from MSG_RESULT_BASE.
  EXPECT_EQ(locale.get(MSG_RESULT_BASE + Config::ERR_OPEN).data, std::string("Error opening file"));
}

TEST_F(ConfigTest, DamagedFileKeepsDefaults) {
  // Each text has to be refused as a whole. The first one holds a complete member before it breaks
  // off, and warningVoltage still stays at 330, so no value may reach the fields before the text
  // has proved readable.
  const char* bad[] = {
      "{\"warn-Voltage\":400,",            // ends inside the object
      "[{\"warn-Voltage\":400}]",          // not an object
      "{\"warn-Voltage\":400.5}",          // no fractions
      "",                                  // empty
      "{\"warn-Voltage\" 400}",            // no colon
  };
  for (const char* b : bad) {
    testhost::writeFile("Config.jsn", b);
    EXPECT_EQ(config.load(), Config::ERR_PARSE) << b;
    EXPECT_EQ(config.warningVoltage, 330) << b;
    EXPECT_TRUE(config.modified) << b;
  }
  EXPECT_EQ(locale.get(MSG_RESULT_BASE + Config::ERR_PARSE).data,
            std::string("Unable to open configuration"));
}

// One row of a range test: the number written under a key and the number the field must hold
// afterwards. The fields have three widths, so there are three member pointers, of which a row
// sets exactly one and leaves the others null.
struct Clamp {
  const char* key;
  int32_t value;
  int32_t expected;
  int32_t Config::*field32;
  int16_t Config::*field16;
  uint8_t Config::*field8;
};

int32_t read(const Clamp& c) {
  // The pointers are tried from the widest to the narrowest, and the last is used without a test,
  // so a row with three null pointers must not get here.
  if (c.field32) return config.*(c.field32);
  if (c.field16) return config.*(c.field16);
  return config.*(c.field8);
}

TEST_F(ConfigTest, LoadedValuesAreClampedToTheirRanges) {
  // The rows mix values above, below and inside the ranges: "warn-Voltage" 300 becomes 325, 500
  // becomes 410 and 350 stays. "inact", "Lim", "Dbg", "NoBindCheck" and "Mic" come back as
  // written, while "Joy" 5 is stored as 1.
  const Clamp cases[] = {
      {"transmitter-Mode-No", 7, 3, &Config::stickMode, nullptr, nullptr},
      {"transmitter-Mode-No", -2, 0, &Config::stickMode, nullptr, nullptr},
      {"distance-Feet", 5, 1, &Config::distanceUnit, nullptr, nullptr},
      {"temperature-Fahrenheit", -1, 0, &Config::temperatureUnit, nullptr, nullptr},
      {"logging-Interval-Type", 9, 3, &Config::loggingInterval, nullptr, nullptr},
      {"logging-Status-Type", 3, 2, &Config::loggingStatus, nullptr, nullptr},
      {"transmit-Standard-Speed", 4, 1, &Config::transmitInterval, nullptr, nullptr},
      {"sound-Profile", 8, 3, &Config::soundProfile, nullptr, nullptr},
      {"sound-Volume", 40, 16, nullptr, nullptr, &Config::masterVolume},
      {"sound-Volume", -5, 0, nullptr, nullptr, &Config::masterVolume},
      {"sound-Volume", 16, 16, nullptr, nullptr, &Config::masterVolume},
      {"backlight-Intensity", 1500, 1000, nullptr, &Config::backlightIntensity, nullptr},
      {"backlight-Intensity", -1, 0, nullptr, &Config::backlightIntensity, nullptr},
      {"backlight-Mode", 4, 3, &Config::backlightMode, nullptr, nullptr},
      {"color", 23, 22, nullptr, nullptr, &Config::colorProfile},
      {"color", -4, 0, nullptr, nullptr, &Config::colorProfile},
      {"contrast-Intensity", 1001, 1000, nullptr, &Config::contrast, nullptr},
      {"warn-Signal", 4, 3, nullptr, &Config::warningSignal, nullptr},
      {"warn-Voltage", 300, 325, nullptr, &Config::warningVoltage, nullptr},
      {"warn-Voltage", 500, 410, nullptr, &Config::warningVoltage, nullptr},
      {"warn-Voltage", 350, 350, nullptr, &Config::warningVoltage, nullptr},
      {"PPM-Type", 9, 4, &Config::ppmType, nullptr, nullptr},
      {"PPMJ-Type", -1, 0, &Config::ppmJackType, nullptr, nullptr},
      {"RF-PW", 5, 3, &Config::rfPower, nullptr, nullptr},
      {"B-Vol", 150, 100, nullptr, nullptr, &Config::beepVolume},
      {"V-Vol", -3, 0, nullptr, nullptr, &Config::varioVolume},
      {"P-Vol", 101, 100, nullptr, nullptr, &Config::playbackVolume},
      {"inact", 30, 30, nullptr, &Config::inactivityMinutes, nullptr},
      {"Lim", 3, 3, nullptr, nullptr, &Config::luaLimit},
      {"Dbg", 2, 2, nullptr, nullptr, &Config::debug},
      {"NoBindCheck", 1, 1, nullptr, nullptr, &Config::noBindCheck},
      {"Mic", 2, 2, nullptr, nullptr, &Config::microphoneMode},
      {"Joy", 5, 1, nullptr, nullptr, &Config::joyMode},
  };
  for (const Clamp& c : cases) {
    // Several rows share a field, so each starts from the defaults; otherwise a value left by the
    // row before could pass for a loaded one.
    config.reset();
    ASSERT_EQ(loadWith("\"" + std::string(c.key) + "\":" + std::to_string(c.value)), 0) << c.key;
    EXPECT_EQ(read(c), c.expected) << c.key << " " << c.value;
    // A corrected value does not count as a change, so loading alone does not cause the file to be
    // written again.
    EXPECT_FALSE(config.modified) << c.key;
  }
}

// Each ranged key at both of its bounds and one step past each of them.
TEST_F(ConfigTest, EveryRangedKeyKeepsBothOfItsBounds) {
  // The Clamp is here only for its member pointer, so that read() can be reused. Its key and both
  // numbers are left null or zero and are not looked at.
  struct Range {
    const char* key;
    int32_t lo, hi;
    Clamp field;
  };
  const Range ranges[] = {
      {"transmitter-Mode-No", 0, 3, {nullptr, 0, 0, &Config::stickMode, nullptr, nullptr}},
      {"distance-Feet", 0, 1, {nullptr, 0, 0, &Config::distanceUnit, nullptr, nullptr}},
      {"temperature-Fahrenheit", 0, 1, {nullptr, 0, 0, &Config::temperatureUnit, nullptr, nullptr}},
      {"logging-Interval-Type", 0, 3, {nullptr, 0, 0, &Config::loggingInterval, nullptr, nullptr}},
      {"logging-Status-Type", 0, 2, {nullptr, 0, 0, &Config::loggingStatus, nullptr, nullptr}},
      {"transmit-Standard-Speed", 0, 1, {nullptr, 0, 0, &Config::transmitInterval, nullptr, nullptr}},
      {"sound-Profile", 0, 3, {nullptr, 0, 0, &Config::soundProfile, nullptr, nullptr}},
      {"sound-Volume", 0, 16, {nullptr, 0, 0, nullptr, nullptr, &Config::masterVolume}},
      {"backlight-Intensity", 0, 1000, {nullptr, 0, 0, nullptr, &Config::backlightIntensity, nullptr}},
      {"backlight-Mode", 0, 3, {nullptr, 0, 0, &Config::backlightMode, nullptr, nullptr}},
      {"color", 0, 22, {nullptr, 0, 0, nullptr, nullptr, &Config::colorProfile}},
      {"contrast-Intensity", 0, 1000, {nullptr, 0, 0, nullptr, &Config::contrast, nullptr}},
      {"warn-Signal", 0, 3, {nullptr, 0, 0, nullptr, &Config::warningSignal, nullptr}},
      {"warn-Voltage", 325, 410, {nullptr, 0, 0, nullptr, &Config::warningVoltage, nullptr}},
      {"PPM-Type", 0, 4, {nullptr, 0, 0, &Config::ppmType, nullptr, nullptr}},
      {"PPMJ-Type", 0, 4, {nullptr, 0, 0, &Config::ppmJackType, nullptr, nullptr}},
      {"RF-PW", 0, 3, {nullptr, 0, 0, &Config::rfPower, nullptr, nullptr}},
      {"B-Vol", 0, 100, {nullptr, 0, 0, nullptr, nullptr, &Config::beepVolume}},
      {"V-Vol", 0, 100, {nullptr, 0, 0, nullptr, nullptr, &Config::varioVolume}},
      {"P-Vol", 0, 100, {nullptr, 0, 0, nullptr, nullptr, &Config::playbackVolume}},
  };
  for (const Range& r : ranges) {
    // For "warn-Voltage" with 325 to 410 the pairs are 324 to 325, 325 to 325, 410 to 410 and 411
    // to 410. A range wrong by one at either end fails on one of the four.
    const std::pair<int32_t, int32_t> cases[] = {
        {r.lo - 1, r.lo}, {r.lo, r.lo}, {r.hi, r.hi}, {r.hi + 1, r.hi}};
    for (const auto& c : cases) {
      config.reset();
      ASSERT_EQ(loadWith("\"" + std::string(r.key) + "\":" + std::to_string(c.first)), 0) << r.key;
      EXPECT_EQ(read(r.field), c.second) << r.key << " " << c.first;
    }
  }
}

TEST_F(ConfigTest, KeysAreMatchedWithoutRegardToCase) {
  ASSERT_EQ(loadWith("\"WARN-VOLTAGE\":400,\"Transmitter-mode-no\":2"), 0);
  EXPECT_EQ(config.warningVoltage, 400);
  EXPECT_EQ(config.stickMode, 2);
}

TEST_F(ConfigTest, ArraysAreClampedEntryByEntry) {
  // "Control-T" has 20 numbers for 18 entries, and the two extra ones are dropped without failing
  // the load. The "Control-K" and "Control-L" members in the same file leave entries 10 and 11 at
  // 9, the array's clamped 10 and 11, although "Control-L" is negative.
  ASSERT_EQ(loadWith("\"Control-P\":[1,12,-1],\"Control-T\":[0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,"
                     "17,18,19],\"LastControls\":[3,\"x\",20],\"Control-K\":11,\"Control-L\":-4"),
            0);
  EXPECT_EQ(config.controlTypesProportional[0], 1);
  // The limits are 0 and 9, so 12 is stored as 9 and the -1 after it as 0.
  EXPECT_EQ(config.controlTypesProportional[1], 9);
  EXPECT_EQ(config.controlTypesProportional[2], 0);
  EXPECT_EQ(config.controlTypesProportional[3], 8);  // not in the file
  for (int i = 0; i < 18; i++) EXPECT_EQ(config.controlTypes[i], i < 9 ? i : 9) << i;
  EXPECT_EQ(config.lastControls[0], 3);
  EXPECT_EQ(config.lastControls[1], 9);  // not an integer
  // 20 is cut to the upper limit. The text before it did not shift the positions: the third number
  // still lands in the third entry.
  EXPECT_EQ(config.lastControls[2], 9);
}

TEST_F(ConfigTest, StickButtonKeysFillEntriesTenAndEleven) {
  ASSERT_EQ(loadWith("\"Control-K\":11,\"Control-L\":4"), 0);
  // 11 is limited to 9 just as an array entry is. Without "Control-T" in the file, the two single
  // keys decide these entries.
  EXPECT_EQ(config.controlTypes[10], 9);
  EXPECT_EQ(config.controlTypes[11], 4);
  // false selects entry 10 and true entry 11.
  EXPECT_EQ(config.getStickControl(false), 9);
  EXPECT_EQ(config.getStickControl(true), 4);
}

TEST_F(ConfigTest, VolumeZeroMutes) {
  // Starts from sound on, so the 1 expected below must have been set by the load.
  AUDIO_mute = 0;
  ASSERT_EQ(loadWith("\"sound-Volume\":0"), 0);
  EXPECT_EQ(config.masterVolume, 0);
  EXPECT_FALSE(config.soundEnabled);
  EXPECT_EQ(AUDIO_mute, 1);
  // There is no reset() in between: a load with a volume above zero has to undo the muting of the
  // one before.
  ASSERT_EQ(loadWith("\"sound-Volume\":7"), 0);
  EXPECT_TRUE(config.soundEnabled);
  EXPECT_EQ(AUDIO_mute, 0);
  // "sound-Enabled" is read after the volume and wins.
  ASSERT_EQ(loadWith("\"sound-Volume\":7,\"sound-Enabled\":0"), 0);
  EXPECT_FALSE(config.soundEnabled);
}

TEST_F(ConfigTest, AudioVolumesAreAppliedWhetherFoundOrNot) {
  // 3 is no value of the configuration. The file names only "V-Vol", so the two values of 100 show
  // that load() also hands over volumes it did not find; otherwise the audio globals would stay at
  // 3.
  AUDIO_beepVolume = AUDIO_varioVolume = AUDIO_playbackVolume = 3;
  ASSERT_EQ(loadWith("\"V-Vol\":40"), 0);
  EXPECT_EQ(AUDIO_beepVolume, 100);
  EXPECT_EQ(AUDIO_varioVolume, 40);
  EXPECT_EQ(AUDIO_playbackVolume, 100);
}

TEST_F(ConfigTest, ModelFileLongerThan14BytesIsIgnored) {
  // A name that is too long is skipped, not cut, and the load still succeeds. The 20 letters leave
  // "Old.mdl" in place, while "ABCDEFGHIJ.mdl" has exactly 14 bytes and is taken. setModelFile()
  // has a different limit of 15.
  config.setModelFile("Old.mdl");
  ASSERT_EQ(loadWith("\"model-File\":\"ABCDEFGHIJKLMNOPQRST\""), 0);
  EXPECT_STREQ(config.modelFile, "Old.mdl");
  ASSERT_EQ(loadWith("\"model-File\":\"ABCDEFGHIJ.mdl\""), 0);
  EXPECT_STREQ(config.modelFile, "ABCDEFGHIJ.mdl");
}

TEST_F(ConfigTest, UserNameLongerThanItsFieldKeepsTheOldName) {
  ASSERT_EQ(loadWith("\"user-Name\":\"Pilot\""), 0);
  EXPECT_STREQ(config.userName.data, "Pilot");
  // 60 letters do not fit the field. The load still returns 0, as one unusable text does not spoil
  // the rest of the file.
  ASSERT_EQ(loadWith("\"user-Name\":\"" + std::string(60, 'n') + "\""), 0);
  EXPECT_STREQ(config.userName.data, "Pilot");
}

TEST_F(ConfigTest, VibrationStrengthsAndFlags) {
  // "ChkRx" and "rol-Navig" are given as 0 because they are on by default, so the checks below see
  // a real change. "rev-Navig" 3 shows that a flag takes a number other than 1 as on.
  ASSERT_EQ(loadWith("\"vib1\":2,\"vib2\":5,\"fast-Start\":1,\"ChkRx\":0,\"rev-Navig\":3,"
                     "\"rol-Navig\":0,\"use-User-Menu\":1,\"PwrLedAuto\":1"),
            0);
  uint8_t a = 0, b = 0;
  config.getVibrationIntensity(&a, &b);
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 5);
  EXPECT_TRUE(config.getFastStartup());
  EXPECT_FALSE(config.checkRxStrength);
  EXPECT_TRUE(config.reversedNavigation);
  EXPECT_FALSE(config.rolloverNavigation);
  EXPECT_TRUE(config.useUserMenu);
  EXPECT_TRUE(config.powerLedAuto);
}

TEST_F(ConfigTest, BacklightAutoStaysOffInTestMode) {
  ASSERT_EQ(loadWith("\"backlight-Auto\":1"), 0);
  EXPECT_TRUE(config.getBacklightAuto());
  // The first load has switched the automatic backlight on and nothing resets it, so the second
  // one must turn it off itself; merely ignoring the key would leave it on.
  config.testMode = true;
  ASSERT_EQ(loadWith("\"backlight-Auto\":1"), 0);
  EXPECT_FALSE(config.getBacklightAuto());
}

TEST_F(ConfigTest, RadioKeysSetTheirFlags) {
  ASSERT_EQ(loadWith("\"transmit-Standard-Speed\":1,\"rf900\":1"), 0);
  // Bit 0x10 runs opposite to the setting: 1 clears it and 0 sets it. Both directions are loaded,
  // so a bit that is only ever set or only ever cleared is noticed.
  EXPECT_EQ(ConfigFlags & 0x10, 0);
  EXPECT_EQ(ConfigFlags900 & 0x80, 0x80);
  ASSERT_EQ(loadWith("\"transmit-Standard-Speed\":0,\"rf900\":0"), 0);
  EXPECT_EQ(ConfigFlags & 0x10, 0x10);
  EXPECT_EQ(ConfigFlags900 & 0x80, 0);
  // "RF-PW" 3 is read after "rf900" and sets the high-power state again.
  ASSERT_EQ(loadWith("\"rf900\":0,\"RF-PW\":3"), 0);
  EXPECT_EQ(ConfigFlags900 & 0x80, 0x80);
  EXPECT_EQ((ConfigFlags >> 13) & 3, 3);
  EXPECT_FALSE(config.modified);
}

TEST_F(ConfigTest, PpmTypeReachesTheFlagsEvenWhenMissing) {
  // Written to the field directly and not through setPPMType(), so the flags do not know the 3
  // yet. The file has no "PPM-Type", hence load() must pass on the value the field already has.
  config.ppmType = 3;
  // Only the low four bits belong to the PPM type. The F in the upper half has to survive, giving
  // 0xF3 and then 0xF2.
  ConfigFlags2 = 0xF0;
  ASSERT_EQ(loadWith("\"vib1\":1"), 0);
  EXPECT_EQ(ConfigFlags2, 0xF3);
  ASSERT_EQ(loadWith("\"PPM-Type\":2"), 0);
  EXPECT_EQ(ConfigFlags2, 0xF2);
}

TEST_F(ConfigTest, SystemSoundsLongerThan14BytesKeepTheirEntry) {
  // The second name in the file has 19 bytes and is skipped. Its place in the array still counts,
  // so "C.wav" goes to entry 2 and does not move up.
  config.setSystemSound("Keep.wav", 1);
  ASSERT_EQ(loadWith("\"System-Sound\":[\"A.wav\",\"ABCDEFGHIJKLMNO.wav\",\"C.wav\"]"), 0);
  EXPECT_STREQ(config.getSystemSound(0), "A.wav");
  EXPECT_STREQ(config.getSystemSound(1), "Keep.wav");
  EXPECT_STREQ(config.getSystemSound(2), "C.wav");
  EXPECT_STREQ(config.getSystemSound(3), "");
  // 11 is the last entry; an index past it gives an empty text, not a null pointer.
  EXPECT_STREQ(config.getSystemSound(12), "");
}

TEST_F(ConfigTest, PowerLedEntriesFourToSeven) {
  // The array holds entries 4 to 7 only, so position 0 in the file is entry 4. 200 is stored
  // unchanged.
  ASSERT_EQ(loadWith("\"PwrLed\":[1,2,3,200]"), 0);
  EXPECT_EQ(config.pwrControl.readConfig(4), 1);
  EXPECT_EQ(config.pwrControl.readConfig(5), 2);
  EXPECT_EQ(config.pwrControl.readConfig(6), 3);
  EXPECT_EQ(config.pwrControl.readConfig(7), 200);
  // Loading also marks the entry as changed.
  EXPECT_EQ(config.pwrControl.item(4).changed, 1);
}

TEST_F(ConfigTest, VoiceRecognitionMembers) {
  std::string names = "\"VoiceRec\":[";
  // Builds "c0" to "c19", with the comma in front of each name but the first so that the list
  // stays valid JSON.
  for (int i = 0; i < 20; i++) names += (i ? ",\"c" : "\"c") + std::to_string(i) + "\"";
  ASSERT_EQ(loadWith("\"VoiceSens\":300,\"VoiceVol\":-2," + names + "]"), 0);
  // Both numbers are limited to what a byte holds: 300 becomes 255 and -2 becomes 0.
  EXPECT_EQ(config.voiceData->sensitivity, 255);
  EXPECT_EQ(config.voiceData->volume, 0);
  EXPECT_STREQ(config.voiceData->commandNames[15].data, "c15");
}

TEST_F(ConfigTest, TimerAnnouncementListsFollowTheSoundProfile) {
  // The list file has to be there before the load below, which reads it for REPORT_BEEP1. The
  // times stand out of order, one frequency is too high and one count is 0, so that sorting and
  // limiting can be seen.
  testhost::writeFile("TimerB1.jsn", "[{\"Type\":1,\"Time\":-5,\"Freq\":9000},{\"Type\":2,\"Time\":3,"
                                     "\"File\":\"Three.wav\"},{\"Type\":1,\"Time\":-10,\"Cnt\":0}]");
  ASSERT_EQ(loadWith("\"sound-Profile\":2"), 0);
  // The four lists exist under profile 2 although only one list file was written here, so a
  // pointer that is not null does not mean that the list has entries.
  for (ReportType t = REPORT_BEEP1; t <= REPORT_VOICE_UP; t++)
    EXPECT_NE(config.getAudioTimerList(t), nullptr) << t;
  EXPECT_EQ(config.getAudioTimerList(REPORT_NONE), nullptr);
  Vector<AudioItem>* list = config.getAudioTimerList(REPORT_BEEP1);
  ASSERT_EQ(list->count, 3);
  EXPECT_EQ((*list)[0].time, -10);  // sorted by time
  // The "Cnt" of 0 is raised to 1 and the "Freq" of 9000 below is lowered to 8000. After sorting,
  // the file's third item stands first, its first item second and its second item last.
  EXPECT_EQ((*list)[0].tone.count, 1);
  EXPECT_EQ((*list)[1].tone.frequency, 8000);
  EXPECT_STREQ((*list)[2].file, "Three.wav");
  // Looks the item up by its time, 3, and gives its position in the sorted list.
  EXPECT_EQ(list->find(int16_t(3)), 2);

  // Profile 0 has no lists, 1 only the beeps, 2 both kinds and 3 only the voice. setSoundProfile()
  // makes the change itself, without another load(), and the order of the rows takes lists away
  // and brings them back.
  const struct {
    int32_t profile;
    bool beeps, voice;
  } profiles[] = {{0, false, false}, {1, true, false}, {2, true, true}, {3, false, true}};
  for (const auto& p : profiles) {
    config.setSoundProfile(p.profile);
    EXPECT_EQ(config.getAudioTimerList(REPORT_BEEP1) != nullptr, p.beeps) << p.profile;
    EXPECT_EQ(config.getAudioTimerList(REPORT_BEEP2) != nullptr, p.beeps) << p.profile;
    EXPECT_EQ(config.getAudioTimerList(REPORT_VOICE) != nullptr, p.voice) << p.profile;
    EXPECT_EQ(config.getAudioTimerList(REPORT_VOICE_UP) != nullptr, p.voice) << p.profile;
  }
}

// The keys that both generations read and write alike go back byte for byte, with a value other
// than the default in each.
TEST_F(ConfigTest, SharedKeysOfOtherValuesAreWrittenBackAsRead) {
  // The members are grouped by where save() puts them. settings and sounds are each one unbroken
  // run in the saved file, so a single search checks values and order together. The members of
  // others are separated by different keys when saved and are searched for one by one.
  const std::string settings =
      "\"transmitter-Mode-No\":2,\"distance-Feet\":1,\"temperature-Fahrenheit\":1,"
      "\"time-Offset\":1,\"logging-Interval-Type\":2,\"logging-Status-Type\":1,"
      "\"transmit-Standard-Speed\":1,\"sound-Profile\":3,\"sound-Volume\":12,\"sound-Enabled\":1,"
      "\"use-User-Menu\":1,\"rev-Navig\":1,\"rol-Navig\":0,\"ChkRx\":0,\"backlight-Intensity\":600,"
      "\"backlight-Mode\":2,\"backlight-Auto\":1,\"color\":2,\"contrast-Intensity\":500,"
      "\"warn-Signal\":2,\"warn-Voltage\":350,\"inact\":10,\"vib1\":2,\"vib2\":3,";
  const std::string sounds =
      "\"B-Vol\":40,\"V-Vol\":60,\"P-Vol\":80,"
      "\"System-Sound\":[\"a.wav\",\"b.wav\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"l.wav\"],"
      "\"Joy\":1,\"Mic\":2,";
  const std::string others =
      "\"fast-Start\":1,\"PPMJ-Type\":2,\"Dbg\":1,\"NoBindCheck\":1,\"Lim\":2";
  timeOffset = 1;
  ASSERT_EQ(loadWith(settings + sounds + others), 0);
  // The load has cleared the flag. Without setting it again save() would return 0 and write
  // nothing, and the searches below would look at the test's own input.
  config.modified = true;
  ASSERT_EQ(config.save(), 0);
  const std::string file = testhost::readFile("Config.jsn");
  EXPECT_NE(file.find(settings), std::string::npos) << file;
  EXPECT_NE(file.find(sounds), std::string::npos) << file;
  // The comma belongs to the search text: it ends the number, so that "Lim" 2 is not found in a
  // 20.
  for (const char* kept : {"\"fast-Start\":1,", "\"PPMJ-Type\":2,", "\"Dbg\":1,", "\"NoBindCheck\":1,", "\"Lim\":2,"})
    EXPECT_NE(file.find(kept), std::string::npos) << kept;
}

TEST_F(ConfigTest, SaveWritesTheKeysInOrder) {
  ASSERT_EQ(config.save(), 0);
  // The lists are compared as a whole, so a key that is absent, added or moved fails. "Control-K"
  // and "Control-L" are read by load() but not written; their values are saved as entries 10 and
  // 11 of "Control-T".
  const std::vector<std::string> expected = {
      "user-Name", "version", "build", "hw", "model-File", "language", "transmitter-Mode-No",
      "distance-Feet", "temperature-Fahrenheit", "time-Offset", "logging-Interval-Type",
      "logging-Status-Type", "transmit-Standard-Speed", "sound-Profile", "sound-Volume",
      "sound-Enabled", "use-User-Menu", "rev-Navig", "rol-Navig", "ChkRx",
      "backlight-Intensity", "backlight-Mode", "backlight-Auto", "color", "contrast-Intensity",
      "warn-Signal", "warn-Voltage", "inact", "vib1", "vib2", "rf900", "fast-Start", "PPM-Type",
      "PPMJ-Type", "Control-P", "Control-T", "LastControls", "RF-PW", "Screen", "M-Vol-Ctrl",
      "V-Vol-Ctrl", "B-Vol-Ctrl", "P-Vol-Ctrl", "P-Stop-Ctrl", "B-Vol", "V-Vol", "P-Vol",
      "System-Sound", "Joy", "Mic", "BT", "Dbg", "FontInst", "NoBindCheck", "Lim", "PwrLedAuto",
      "PwrLed", "VoiceSens", "VoiceVol", "VoiceRec"};
  EXPECT_EQ(savedKeys(), expected);
  const std::string s = testhost::readFile("Config.jsn");
  EXPECT_NE(s.find("\"version\":\"6.04\",\"build\":\"2191\",\"hw\":3867,"), std::string::npos);
  EXPECT_NE(s.find("\"time-Offset\":1,"), std::string::npos);
  EXPECT_NE(s.find("\"Control-T\":[8,8,8,8,8,8,8,8,8,8,0,0,7,7,3,3,4,4]"), std::string::npos);
  EXPECT_NE(s.find("\"PwrLed\":[5,2,1,255]"), std::string::npos);
  // A blank inside a text would fail here too, so this check suits the default settings but not,
  // for instance, a user name of two words.
  EXPECT_EQ(s.find(' '), std::string::npos);  // compact
  // save() also makes a folder named Config beside the file.
  EXPECT_TRUE(testhost::exists("Config"));
  EXPECT_FALSE(config.modified);
}

// The data folder's default file holds exactly the settings of a new transmitter, under an
// older version so that the emulator refreshes a seeded folder.
TEST_F(ConfigTest, ShippedDefaultFileHoldsTheDefaults) {
  // The file is taken from the source tree with plain stdio, while the testhost helpers work on
  // the test's own card folder.
  const std::string path = std::string(KORVAN_SOURCE_DIR) + "/resources/corvina/data/Config.jsn";
  FILE* f = fopen(path.c_str(), "rb");
  ASSERT_NE(f, nullptr) << path;
  std::string shipped;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, f)) > 0) shipped.append(buf, n);
  fclose(f);
  EXPECT_NE(shipped.find("\"version\": \"4.24\""), std::string::npos);

  // The defaults are saved first as the reference. The shipped file is then loaded and saved too,
  // because its own text cannot be compared directly: it has blanks after the colons and an older
  // version number, and save() writes neither.
  ASSERT_EQ(config.save(), 0);
  const std::string defaults = testhost::readFile("Config.jsn");
  config.reset();
  testhost::writeFile("Config.jsn", shipped);
  ASSERT_EQ(config.load(), 0);
  // The load has cleared the flag; without this line save() would leave the shipped text in place
  // and the comparison would fail on its form alone.
  config.modified = true;
  ASSERT_EQ(config.save(), 0);
  EXPECT_EQ(testhost::readFile("Config.jsn"), defaults);
}

TEST_F(ConfigTest, SavedSettingsLoadBack) {
  // The two escaped bytes are one accented letter in UTF-8, so the name also shows that text
  // beyond ASCII survives the way through the file.
  config.userName.assign("Ana \xC3\xA9");
  config.setModelFile("Glider.mdl");
  config.setMode(2);
  config.setDistanceUnit(1);
  config.setWarningVoltage(371);
  config.setVibrationIntensity(3, 1);
  config.setControlType(4, 13);
  config.setControlTypeProportional(2, 5);
  config.setSystemSound("Beep.wav", 11);
  config.setVolume(12);
  config.setVolumeValue(VOLUME_VARIO, 55);
  config.setPPMType(3);
  config.setOutputPower(RF_POWER_HIGH);
  config.setLuaLimit(2);
  config.voiceData->commandNames[2].assign("Gear");
  config.pwrControl.updateConfig(7, 99);
  ASSERT_EQ(config.save(), 0);

  // Puts the defaults back, so the values checked below can only have come from the file.
  config.reset();
  ASSERT_EQ(config.load(), 0);
  EXPECT_STREQ(config.userName.data, "Ana \xC3\xA9");
  EXPECT_STREQ(config.modelFile, "Glider.mdl");
  EXPECT_EQ(config.stickMode, 2);
  EXPECT_EQ(config.distanceUnit, 1);
  EXPECT_EQ(config.warningVoltage, 371);
  EXPECT_EQ(config.vibration1, 3);
  EXPECT_EQ(config.vibration2, 1);
  EXPECT_EQ(config.controlTypes[13], 4);
  EXPECT_EQ(config.controlTypesProportional[5], 2);
  EXPECT_STREQ(config.getSystemSound(11), "Beep.wav");
  EXPECT_EQ(config.masterVolume, 12);
  EXPECT_EQ(config.varioVolume, 55);
  EXPECT_EQ(config.ppmType, 3);
  EXPECT_EQ(config.rfPower, RF_POWER_HIGH);
  EXPECT_EQ(config.luaLimit, 2);
  EXPECT_STREQ(config.voiceData->commandNames[2].data, "Gear");
  EXPECT_EQ(config.pwrControl.readConfig(7), 99);
  // This is false after construction and no line here sets it, so it results from loading.
  EXPECT_TRUE(config.voiceAvailable);
  EXPECT_FALSE(config.modified);
}

TEST_F(ConfigTest, SwitchesLoadBack) {
  SwitchItem screen(false, false);
  // Gives the switch its control's position, that control's id and the value at which it counts as
  // on. The id is checked after loading, and it is read from the control itself so that the two
  // agree.
  screen.setSwitchFunc(12, config.controls.item(12).id, -4000);
  config.setScreenshotSwitch(screen);
  // Works on a copy of the present control, which keeps the flags it already has, and hands it
  // back through the setter.
  SwitchItem master = *config.getVolumeControl(VOLUME_MASTER);
  master.setProportionalFunc(5, config.controls.item(5).id);
  master.flags |= SwitchItem::REVERSE;
  config.setVolumeControl(VOLUME_MASTER, master);
  SwitchItem stop(false, false);
  stop.setSwitchFunc(9, config.controls.item(9).id, 4000);
  config.setPlaybackStopSw(stop);
  ASSERT_EQ(config.save(), 0);

  config.reset();
  // The control must be in the stop position before load(), which works out playbackStopped from
  // it. The switch was made for 4000, so this value means stopped.
  config.controls.item(9).value = 4000;
  ASSERT_EQ(config.load(), 0);
  EXPECT_EQ(config.screenshotSwitch.id, screen.id);
  EXPECT_EQ(config.screenshotSwitch.value, -4000);
  EXPECT_FALSE(config.screenshotSwitch.isProportional());
  const SwitchItem& m = config.volumeControls[VOLUME_MASTER];
  EXPECT_EQ(m.id, master.id);
  EXPECT_TRUE(m.isProportional());
  EXPECT_TRUE(m.isReversed());
  EXPECT_FALSE(config.volumeControls[VOLUME_BEEP].isAssigned());
  EXPECT_EQ(config.playbackStopControl.id, stop.id);
  EXPECT_TRUE(config.playbackStopped);  // taken from the stop control when loaded
}

TEST_F(ConfigTest, LoggingStatusZeroForgetsTheSensorValues) {
  Model* model = config.getModel();
  Telemetry a;
  a.id = 1;
  // LABEL_KEPT is the flag that must remain when the other two are dropped; the whole flag word is
  // compared below for that reason.
  a.flags = Telemetry::RECEIVED | Telemetry::NEW_VALUE | Telemetry::LABEL_KEPT;
  a.value = a.minimum = a.maximum = 50;
  a.age = 0;
  Telemetry gps = a;
  gps.id = 2;
  gps.dataType = Telemetry::TYPE_GPS;
  model->sensors.append(a);
  model->sensors.append(gps);
  // Status 1 leaves the values alone, so the zeros further down are owed to status 0 and not to
  // loading as such.
  ASSERT_EQ(loadWith("\"logging-Status-Type\":1"), 0);
  EXPECT_EQ(model->sensors[0].value, 50);
  ASSERT_EQ(loadWith("\"logging-Status-Type\":0"), 0);
  EXPECT_EQ(model->sensors[0].flags, Telemetry::LABEL_KEPT);
  EXPECT_EQ(model->sensors[0].age, 255);
  EXPECT_EQ(model->sensors[0].value + model->sensors[0].minimum + model->sensors[0].maximum, 0);
  // A GPS sensor loses its age like the others, so it no longer counts as current, but not its
  // position.
  EXPECT_EQ(model->sensors[1].age, 255);
  EXPECT_EQ(model->sensors[1].value, 50);  // positions are kept
  // The value is filled again to test the setter separately: setLogStatus(2) keeps the 9 and
  // setLogStatus(0) clears it.
  model->sensors[0].value = 9;
  config.setLogStatus(2);
  EXPECT_EQ(model->sensors[0].value, 9);
  config.setLogStatus(0);
  EXPECT_EQ(model->sensors[0].value, 0);
}

TEST_F(ConfigTest, SavingTwiceWithoutAChangeWritesOnce) {
  ASSERT_EQ(config.save(), 0);
  // Replaces the saved file with a text that save() would not produce. If the second call wrote
  // anything, the marker would be gone.
  testhost::writeFile("Config.jsn", "marker");
  EXPECT_EQ(config.save(), 0);
  EXPECT_EQ(testhost::readFile("Config.jsn"), "marker");
  config.setJoyMode(1);
  EXPECT_EQ(config.save(), 0);
  EXPECT_NE(testhost::readFile("Config.jsn"), "marker");
}

TEST_F(ConfigTest, TestModeSavesNothing) {
  config.testMode = true;
  // The call reports success although it writes nothing, and the modified flag stays set, so the
  // change is still waiting to be saved.
  EXPECT_EQ(config.save(), 0);
  EXPECT_FALSE(testhost::exists("Config.jsn"));
  EXPECT_TRUE(config.modified);
}

TEST_F(ConfigTest, FailedSaveIsReportedAndTriedAgain) {
  config.setWarningVoltage(360);
  // A folder that cannot be replaced stands where the file belongs.
  testhost::writeFile("Config.jsn/keep", "x");
  EXPECT_EQ(config.save(), Config::ERR_SAVE);
  EXPECT_TRUE(config.modified);
  EXPECT_EQ(testhost::readFile("Config.jsn/keep"), "x");
  EXPECT_EQ(locale.get(MSG_RESULT_BASE + Config::ERR_SAVE).data,
            std::string("Unable to save configuration"));

  // The file has to go before its folder, as rmdir() removes only empty folders.
  remove((card() + "/Config.jsn/keep").c_str());
  rmdir((card() + "/Config.jsn").c_str());
  // No setter is called in between: the flag kept by the failed save is enough for the second
  // attempt to write.
  EXPECT_EQ(config.save(), 0);
  EXPECT_FALSE(config.modified);
  config.reset();
  ASSERT_EQ(config.load(), 0);
  EXPECT_EQ(config.warningVoltage, 360);
}

TEST_F(ConfigTest, SaveDoesNotNeedItsFolder) {
  // Leaves a file with the old value 400 in place, so finding 360 at the end proves that it was
  // written anew.
  testhost::writeFile("Config.jsn", "{\"warn-Voltage\":400}");
  ASSERT_EQ(config.load(), 0);
  config.setWarningVoltage(360);
  // The configuration's folder cannot be made: the file beside it is still written.
  testhost::writeFile("Config", "a file in the way");
  EXPECT_EQ(config.save(), 0);
  EXPECT_NE(testhost::readFile("Config.jsn").find("\"warn-Voltage\":360"), std::string::npos);
}

TEST_F(ConfigTest, SettersMarkModified) {
  config.modified = false;
  // 18 is one past the last entry. Nothing is stored, as the loop confirms, yet the configuration
  // is marked as modified.
  config.setControlType(6, 18);
  EXPECT_TRUE(config.modified);
  for (int i = 0; i < 18; i++) EXPECT_NE(config.controlTypes[i], 6) << i;
  config.modified = false;
  // The selected microphone is remembered but does not mark the configuration as needing a save.
  config.setSelectedMicrophone(1);
  EXPECT_FALSE(config.modified);
  EXPECT_EQ(config.getSelectedMicrophone(), 1);
  config.setStickControl(5, true);
  EXPECT_TRUE(config.modified);
  EXPECT_EQ(config.getStickControl(true), 5);
  // true wrote entry 11 only; entry 10 keeps its default of 0.
  EXPECT_EQ(config.getStickControl(false), 0);
}

TEST_F(ConfigTest, SetVolumeMutesAtZero) {
  // The setter couples volume and muting as load() does: 0 switches the sound off and a later 3
  // switches it on again.
  config.setVolume(0);
  EXPECT_FALSE(config.soundEnabled);
  EXPECT_EQ(AUDIO_mute, 1);
  config.setVolume(3);
  EXPECT_TRUE(config.soundEnabled);
  EXPECT_EQ(AUDIO_mute, 0);
  EXPECT_EQ(config.getVolumeValue(VOLUME_MASTER), 3);
}

TEST_F(ConfigTest, SetModelFileTakesAtMost15Bytes) {
  config.setModelFile("123456789012345");
  EXPECT_STREQ(config.modelFile, "123456789012345");
  // With 16 bytes the name is cleared, neither cut nor kept. This differs from load(), where a
  // name that is too long leaves the old one.
  config.setModelFile("1234567890123456");
  EXPECT_STREQ(config.modelFile, "");
  // Puts a name in first, so that the clearing by the null pointer can be seen.
  config.setModelFile("a");
  config.setModelFile(nullptr);
  EXPECT_STREQ(config.modelFile, "");
}

TEST_F(ConfigTest, TransmitIntervalAndPpmTypeSetTheirBits) {
  // Same inverted bit as when loading: 1 clears 0x10 and 0 sets it.
  config.setTransmitInterval(1);
  EXPECT_EQ(ConfigFlags & 0x10, 0);
  config.setTransmitInterval(0);
  EXPECT_EQ(ConfigFlags & 0x10, 0x10);
  // The upper half is filled beforehand to show that setPPMType() replaces the low four bits only:
  // 0x30 becomes 0x34.
  ConfigFlags2 = 0x30;
  config.setPPMType(4);
  EXPECT_EQ(ConfigFlags2, 0x34);
}

TEST_F(ConfigTest, PercentLimits) {
  int low = 0, high = 0;
  Config::getPercentLimits(&low, &high);
  EXPECT_EQ(low, -150);
  EXPECT_EQ(high, 150);
}

TEST_F(ConfigTest, StickIndexByModeTable) {
  // Rows are the codes 1 to 4 and columns the stick modes 0 to 3. Code 1 in mode 2, for example,
  // is row 0, column 2 and gives stick 3.
  const int table[4][4] = {{0, 0, 3, 3}, {2, 1, 2, 1}, {3, 3, 0, 0}, {1, 2, 1, 2}};
  for (int mode = 0; mode < 4; mode++) {
    config.setMode(mode);
    for (int code = 1; code <= 4; code++)
      EXPECT_EQ(config.getStickIndex(int16_t(code)), table[code - 1][mode]) << mode << " " << code;
  }
  // Codes 0 and 8 belong to no stick or searched control and give -1.
  EXPECT_EQ(config.getStickIndex(0), -1);
  EXPECT_EQ(config.getStickIndex(8), -1);
}

TEST_F(ConfigTest, StickIndexSearchesTheControlTypes) {
  Control& c = config.controls;
  // Starts with no control of any type, so the results depend only on the types set below. Codes 6
  // and 5 then fall back to 4 and 5, while the switch codes 7, 12 and 13 have no fallback and give
  // -1.
  for (int i = 0; i < Control::kCount; i++) c.item(i).type = CONTROL_NONE;
  EXPECT_EQ(config.getStickIndex(6), 4);
  EXPECT_EQ(config.getStickIndex(5), 5);
  EXPECT_EQ(config.getStickIndex(7), -1);
  EXPECT_EQ(config.getStickIndex(12), -1);
  EXPECT_EQ(config.getStickIndex(13), -1);

  c.item(6).type = CONTROL_PROPORTIONAL_CENTER;
  c.item(7).type = CONTROL_PROPORTIONAL;
  c.item(9).type = CONTROL_PROPORTIONAL;
  // With candidates at 6, 7 and 9, code 6 gets the lowest and code 5 the highest; 7 is passed
  // over.
  EXPECT_EQ(config.getStickIndex(6), 6);
  EXPECT_EQ(config.getStickIndex(5), 9);

  // Two-position switches only: 12 the highest, 13 the next lower.
  c.item(10).type = CONTROL_SWITCH_2POS;
  c.item(14).type = CONTROL_SWITCH_2POS;
  c.item(20).type = CONTROL_SWITCH_2POS;  // above 17: not searched
  // Code 7 gives 14, the highest two-position switch within the searched range, and so the same
  // one as code 12 here.
  EXPECT_EQ(config.getStickIndex(7), 14);
  EXPECT_EQ(config.getStickIndex(12), 14);
  EXPECT_EQ(config.getStickIndex(13), 10);

  // One three-position switch: 12 takes it, 13 the highest two-position switch.
  c.item(11).type = CONTROL_SWITCH_3POS;
  EXPECT_EQ(config.getStickIndex(12), 11);
  EXPECT_EQ(config.getStickIndex(13), 14);
  // Code 7 stays with the two-position switch even though a three-position one now exists.
  EXPECT_EQ(config.getStickIndex(7), 14);

  // Two of them: both from the three-position switches.
  c.item(16).type = CONTROL_SWITCH_3POS;
  EXPECT_EQ(config.getStickIndex(12), 16);
  EXPECT_EQ(config.getStickIndex(13), 11);
  c.item(10).type = c.item(14).type = CONTROL_NONE;
  EXPECT_EQ(config.getStickIndex(7), 16);  // no two-position switch: the last three-position one
}

TEST_F(ConfigTest, LanguageFromTheFileIsActivated) {
  // The languages are listed by folder name, so "de" has index 0 and "en" index 1. That order also
  // decides which language an unknown code falls back to.
  testhost::writeFile("Lang/de/lang.jsn", langFile({{1, "Deutsch"}, {9, "Ja"}}));
  testhost::writeFile("Lang/en/lang.jsn", langFile({{1, "English"}}));
  ASSERT_EQ(loadWith("\"language\":\"en\""), 0);
  EXPECT_STREQ(config.language, "en");
  EXPECT_EQ(config.languageIndex, 1);
  ASSERT_EQ(loadWith("\"language\":\"de\""), 0);
  EXPECT_STREQ(config.language, "de");
  EXPECT_EQ(config.languageIndex, 0);
  // The numbers in a language file are one higher than the message index: entry 9 is read with
  // get(8).
  EXPECT_STREQ(locale.get(8).data, "Ja");
  // An unknown code takes the first listed language; a missing key asks for English.
  ASSERT_EQ(loadWith("\"language\":\"xx\""), 0);
  EXPECT_STREQ(config.language, "de");
  ASSERT_EQ(loadWith("\"vib1\":0"), 0);
  EXPECT_STREQ(config.language, "en");
  // The English file has no entry 9, so the built-in text is used and "Ja" from the language
  // before is gone.
  EXPECT_STREQ(locale.get(8).data, "Yes");
}

TEST_F(ConfigTest, NoLanguageFoldersLeaveEnglish) {
  ASSERT_EQ(loadWith("\"language\":\"de\""), 0);
  EXPECT_STREQ(config.language, "en");
  EXPECT_EQ(config.languageIndex, -1);
}

TEST_F(ConfigTest, ChineseNeedsTheFont) {
  // An empty list is enough for "en" to be offered, at index 0 before "zh" at index 1.
  testhost::writeFile("Lang/en/lang.jsn", "[]");
  testhost::writeFile("Lang/zh/lang.jsn", langFile({{9, "Shi"}}));
  config.fontInstalled = false;
  ASSERT_EQ(loadWith("\"language\":\"zh\""), 0);
  EXPECT_STREQ(config.language, "en");
  EXPECT_STREQ(locale.get(8).data, "Yes");

  config.modified = false;
  // Removes any earlier status text, so the message checked below must come from the refused
  // change.
  Form::resetStatus();
  // Without the font the call changes nothing: index and modified flag stay as they were, and only
  // the status message tells the user.
  config.setLanguageIndex(1);
  EXPECT_EQ(config.languageIndex, 0);
  EXPECT_FALSE(config.modified);
  EXPECT_STREQ(Form::statusMessage.data, "Language not supported");
  config.fontInstalled = true;
  config.setLanguageIndex(1);
  EXPECT_EQ(config.languageIndex, 1);
  EXPECT_STREQ(config.language, "zh");
  EXPECT_TRUE(locale.isChineseActive());
  EXPECT_STREQ(locale.get(8).data, "Shi");
  config.setLanguageIndex(5);  // not listed
  EXPECT_EQ(config.languageIndex, 1);
}

TEST_F(ConfigTest, SetModelActivatesACopy) {
  Model source(Model::kServoCount);
  source.name.assign("Glider");
  strcpy(source.fileName, "Glider.mdl");
  source.stateWord = 1;
  config.modified = false;
  // Set to zero first, so the 1000 below must come from setModel().
  rejectTimeout = 0;
  config.setModel(&source);
  EXPECT_EQ(rejectTimeout, 1000);  // the receiver check waits a second
  Model* active = config.getModel();
  // The configuration keeps its own copy, so source may go out of scope at the end of the test
  // while the active model lives on.
  EXPECT_NE(active, &source);
  EXPECT_STREQ(active->name.data, "Glider");
  EXPECT_STREQ(config.modelFile, "Glider.mdl");
  EXPECT_EQ(active->stateWord, 1);
  EXPECT_EQ(active->changed, 1);
  EXPECT_EQ(modelEditing, 0);
  EXPECT_TRUE(config.modified);
  // Pairing starts on the first module.
  EXPECT_EQ(ConfigFlags & 0x0100, 0x0100);
  EXPECT_TRUE(active->receiverStatus & Model::RS_RX1_CONFIRM);
}

// Moves a control and reads the volumes that follow from it. The order of moves matters, since a
// falling position is judged against the volume already reached.
class VolumeTest : public ConfigTest {
protected:
  // Assigns a volume control to physical control 4 and moves it to a position of 0-4000.
  void assign(VolumeControl which) {
    // Starts from a copy of the present control so that its other flags stay as they are.
    SwitchItem item = *config.getVolumeControl(which);
    item.setProportionalFunc(4, config.controls.item(4).id);
    config.setVolumeControl(which, item);
  }
  void moveTo(int position) {
    // Turns a position of 0 to 4000 into a control value of -4000 to 4000: 0 gives -4000, 2000
    // gives 0 and 4000 gives 4000. The volumes change only with the updateVolumes() call that
    // follows.
    config.controls.item(4).value = int16_t(position * 2 - 4000);
    config.updateVolumes();
  }
};

TEST_F(VolumeTest, MasterVolumeFollowsItsControlWithHysteresisDownward) {
  config.setVolume(0);
  assign(VOLUME_MASTER);
  // 4000 units over 16 steps make 250 for each step, so 249 is still volume 0 and 250 is 1. Upward
  // a new step counts at once.
  const std::pair<int, int> up[] = {{0, 0}, {249, 0}, {250, 1}, {499, 1}, {500, 2}, {1000, 4}};
  for (const auto& u : up) {
    moveTo(u.first);
    EXPECT_EQ(config.masterVolume, u.second) << u.first;
  }
  EXPECT_TRUE(config.soundEnabled);
  // Downward a volume holds until the position is more than 200 units below the start of its step.
  // Volume 4 starts at 1000, so 800 keeps it and 799 gives 3. Volume 3 starts at 750, so 551 keeps
  // it and 549 gives 2.
  const std::pair<int, int> down[] = {{999, 4}, {800, 4}, {799, 3}, {551, 3}, {549, 2}, {0, 0}};
  for (const auto& d : down) {
    moveTo(d.first);
    EXPECT_EQ(config.masterVolume, d.second) << d.first;
  }
  EXPECT_FALSE(config.soundEnabled);
  EXPECT_EQ(AUDIO_mute, 1);
  // Cleared so that the flag seen below comes from the move to full volume.
  config.modified = false;
  moveTo(4000);
  EXPECT_EQ(config.masterVolume, 16);
  EXPECT_TRUE(config.modified);
}

TEST_F(VolumeTest, OtherVolumesFollowWithoutMarkingModified) {
  assign(VOLUME_VARIO);
  config.modified = false;
  // These volumes are percentages, so a step is 40 units and 2000 gives 50.
  moveTo(2000);
  EXPECT_EQ(config.varioVolume, 50);
  EXPECT_EQ(AUDIO_varioVolume, 50);
  moveTo(1850);  // within the 200 units below step 50
  EXPECT_EQ(config.varioVolume, 50);
  // 1790 is more than 200 below 2000, so the volume is worked out afresh: 1790 / 40 gives 44.
  moveTo(1790);
  EXPECT_EQ(config.varioVolume, 44);
  EXPECT_EQ(config.beepVolume, 100);
  // Unlike the master volume, the others can follow their controls without causing a save.
  EXPECT_FALSE(config.modified);
}

TEST_F(VolumeTest, PlaybackStopFollowsItsSwitch) {
  SwitchItem stop(false, false);
  stop.setSwitchFunc(9, config.controls.item(9).id, 4000);
  config.setPlaybackStopSw(stop);
  config.controls.item(9).value = 4000;
  config.updateVolumes();
  EXPECT_TRUE(config.playbackStopped);
  config.controls.item(9).value = -4000;
  config.updateVolumes();
  EXPECT_FALSE(config.playbackStopped);
  // The switch goes back to the stop position before its assignment is removed, so the false below
  // is owed to the missing assignment and not to the switch.
  config.controls.item(9).value = 4000;
  config.setPlaybackStopSw(SwitchItem(false, false));
  config.updateVolumes();
  EXPECT_FALSE(config.playbackStopped);
}

TEST_F(VolumeTest, ResetVolumesMakesTheControlsProportional) {
  config.setVolumeValue(VOLUME_BEEP, 20);
  EXPECT_EQ(AUDIO_beepVolume, 20);
  // Gives the control the full-range flag in place of the proportional one; resetVolumes() has to
  // swap them back as well as restore the volume.
  config.volumeControls[VOLUME_BEEP].flags = SwitchItem::FULL_RANGE | SwitchItem::PROPORTIONAL_ALLOWED;
  config.resetVolumes();
  EXPECT_EQ(config.beepVolume, 100);
  EXPECT_EQ(AUDIO_beepVolume, 100);
  EXPECT_FALSE(config.volumeControls[VOLUME_BEEP].flags & SwitchItem::FULL_RANGE);
  EXPECT_TRUE(config.volumeControls[VOLUME_BEEP].flags & SwitchItem::PROPORTIONAL);
  // The count itself is one past the last control and gives a null pointer.
  EXPECT_EQ(config.getVolumeControl(VOLUME_CONTROL_COUNT), nullptr);
}

TEST_F(ConfigTest, ResetRestoresDefaultsAndRadioState) {
  config.setWarningVoltage(400);
  config.setOnline(false);
  // Changes radio globals outside the config object, since reset() has to restore those too and
  // not just its own fields.
  rxIdentifier1 = 7;
  timeOffset = 5;
  config.reset();
  EXPECT_EQ(config.warningVoltage, 330);
  EXPECT_TRUE(config.isOnline());
  EXPECT_EQ(rxIdentifier1, 0u);
  EXPECT_EQ(timeOffset, 1);
  EXPECT_EQ(packetTimeout1, 2000);
  EXPECT_EQ(RvButtons, 0xF0);
}

}  // namespace

// Logging switched off forgets what the sensors received; GPS positions keep their values.
TEST_F(ConfigTest, LoggingOffResetsTheSensors) {
  // Checks the reset through the setter alone, without a file, and includes the first value that
  // the load test above leaves out.
  Model* m = config.getModel();
  Telemetry altitude;
  altitude.value = altitude.minimum = altitude.maximum = altitude.first = 120;
  // Adds to the flags a new sensor already has, so the check below masks out just these two bits.
  altitude.flags |= Telemetry::RECEIVED | Telemetry::NEW_VALUE;
  altitude.age = 3;
  Telemetry position = altitude;
  position.dataType = Telemetry::TYPE_GPS;
  m->sensors.append(altitude);
  m->sensors.append(position);
  config.setLogStatus(0);
  const Telemetry& a = m->sensors[0];
  EXPECT_EQ(a.flags & (Telemetry::RECEIVED | Telemetry::NEW_VALUE), 0);
  // The age goes from 3 to the mark for a sensor without a value.
  EXPECT_EQ(a.age, Telemetry::kNoValue);
  EXPECT_EQ(a.value, 0);
  EXPECT_EQ(a.maximum, 0);
  EXPECT_EQ(a.first, 0);
  const Telemetry& p = m->sensors[1];
  EXPECT_EQ(p.flags & Telemetry::RECEIVED, 0);
  EXPECT_EQ(p.value, 120);
}
