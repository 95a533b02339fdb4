// The first generation's voice engine on the fixture "numbers.jsn" (groups, genders, marks,
// 14-byte labels): composed lists are recorded, never played; a bad table gives 5 and then no
// announcement (2).
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "../../firmware/audio/voicetables.h"
#include "audio/voice.h"
#include "gen1_telemetry_fixture.h"
#include "telemetry/audioitem.h"

namespace {

std::string fixture() {
  std::ifstream in(std::string(KORVAN_TEST_DATA) + "/numbers.jsn");
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The fixture with more entries before its closing bracket.
std::string fixtureWith(const std::string& more) {
  std::string s = fixture();
  const size_t end = s.rfind(']');
  return s.substr(0, end) + more + "]\n";
}

using voicetables::value;

class Gen1VoiceTables : public Gen1TelemetryTest {
protected:
  int load(const std::string& text) {
    testhost::writeFile("Voice/xx/numbers.jsn", text);
    return voice->setLocale("xx");
  }
  std::vector<std::string> say(const Telemetry& t, int expect = 0) {
    Vector<Filestr> files;
    EXPECT_EQ(voice->processVoiceOutput(&t, files), expect);
    std::vector<std::string> out;
    for (int i = 0; i < files.count; ++i) out.push_back(files.data[i].name);
    return out;
  }
  using Files = std::vector<std::string>;

  std::unique_ptr<Voice> voice = std::make_unique<Voice>();
};

}  // namespace

TEST_F(Gen1VoiceTables, AnnouncementsOfTheFixture) {
  ASSERT_EQ(load(fixture()), 0) << "line " << voice->errorLine;
  EXPECT_TRUE(voice->loaded);
  struct Case {
    const char* label;
    int32_t v;
    uint8_t decimals;
    const char* unit;
    Files files;
  };
  const Case cases[] = {
      // A 14-byte table label; 12.5 in groups 2, the decimal mark, then the fraction.
      {"VoltageBattery", 125, 1, "V", {"BattV.wav", "12.wav", "Dec.wav", "5.wav", "Volt.wav"}},
      // The label lookup ignores case; the unit's gender chooses the word for one.
      {"voltagebattery", 1, 0, "V", {"BattV.wav", "1m.wav", "Volt.wav"}},
      {"Dist", 1, 0, "km", {"Dist.wav", "1f.wav", "Km.wav"}},
      // Minus mark first; the fraction has no sign.
      {"Alt", -125, 1, "V", {"Alt.wav", "Minus.wav", "12.wav", "Dec.wav", "5.wav", "Volt.wav"}},
      // The hundreds word follows its group; a long unknown label and unit: no label, silence.
      {"", 345, 0, "V", {"3h.wav", "Hund.wav", "40.wav", "5.wav", "Volt.wav"}},
      {"LongLabel", 0, 0, "%", {"0.wav", "Sil.wav"}},
      // 0.05: the fraction's zero word (its second digit group), then five.
      {"", 5, 2, "V", {"0.wav", "Dec.wav", "0.wav", "5.wav", "Volt.wav"}},
      // 1.005 keeps two decimals, both 0: no fraction and no decimal mark.
      {"", 1005, 3, "V", {"1m.wav", "Volt.wav"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.label) + " " + std::to_string(c.v));
    EXPECT_EQ(say(value(c.label, c.v, c.decimals, c.unit)), c.files);
  }
}

TEST_F(Gen1VoiceTables, LabelsHoldFourteenBytesAndTranslateOnThem) {
  ASSERT_EQ(load(fixture()), 0);
  char text[Telemetry::kLabelSize] = "Receiver-VoltsXY";  // 16 bytes: matched on its first 14
  EXPECT_TRUE(voice->translateLabel(text));
  EXPECT_STREQ(text, "Empf-Spannung");
  char other[Telemetry::kLabelSize] = "Receiver-Volt";
  EXPECT_FALSE(voice->translateLabel(other));
  EXPECT_STREQ(other, "Receiver-Volt");
}

TEST_F(Gen1VoiceTables, BadTablesGive5AndNoAnnouncement) {
  std::string units;
  for (int i = 0; i < 98; ++i) units += ",{\"Type\":3,\"From\":0,\"To\":9,\"Unit\":\"u" + std::to_string(i) + "\",\"File\":\"u.wav\"}";
  // A hundred units load; the label and unit limits are this generation's.
  ASSERT_EQ(load(fixtureWith(units)), 0);
  EXPECT_EQ(voice->unitCount(), 100);
  struct Case {
    const char* what;
    std::string text;
  };
  const Case cases[] = {
      {"101 units", fixtureWith(units + ",{\"Type\":3,\"From\":0,\"To\":9,\"Unit\":\"w\",\"File\":\"w.wav\"}")},
      {"a 15-byte label", fixtureWith(",{\"Type\":2,\"Label\":\"VoltageBatteryX\",\"File\":\"B.wav\"}")},
      {"a 15-byte translation key", fixtureWith(",{\"Type\":4,\"Label\":\"Receiver-VoltsX\",\"Trans\":\"E\"}")},
      {"a type above 4", fixtureWith(",{\"Type\":5}")},
      {"not JSON", fixture().substr(0, 200)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(load(c.text), 5);
    EXPECT_FALSE(voice->loaded);
    EXPECT_GT(voice->errorLine, 0);
    EXPECT_EQ(say(value("VoltageBattery", 125, 1, "V"), 2), Files{});
  }
  EXPECT_EQ(voice->setLocale("no"), 5);
  EXPECT_EQ(say(value("VoltageBattery", 125, 1, "V"), 2), Files{});
}

TEST_F(Gen1VoiceTables, StatusMessagesAreSaidFromMsgJsn) {
  ASSERT_EQ(load(fixture()), 0);
  testhost::writeFile("Voice/xx/msg.jsn", R"([{"Class":1,"ID":0,"Type":1,"Freq":1000},
      {"Class":1,"ID":5,"Type":2,"File":"Five.wav","Vib":3}])");
  strcpy(config.language, "xx");
  AudioItem item;
  EXPECT_EQ(voice->processVoiceMessage(1, 5, &item), 0);
  EXPECT_EQ(item.type, AudioItem::TYPE_FILE);
  EXPECT_STREQ(item.file, "Five.wav");
  AudioItem byClass;
  EXPECT_EQ(voice->processVoiceMessage(1, 9, &byClass), 0);
  EXPECT_EQ(byClass.tone.frequency, 1000);
  testhost::writeFile("Voice/xx/msg.jsn", "[{\"Class\":1}");
  EXPECT_EQ(voice->processVoiceMessage(1, 5, &item), 5);
}

TEST_F(Gen1VoiceTables, NoZeroWordForAMissingTensGroupWhileChineseIsActive) {
  ASSERT_EQ(load(fixture()), 0);
  testhost::writeFile("Lang/en/lang.jsn", "[]");
  testhost::writeFile("Lang/zh/lang.jsn", "[]");
  locale.getLanguages();
  config.languageIndex = static_cast<decltype(config.languageIndex)>(locale.getIndexByCode("zh"));
  ASSERT_TRUE(locale.isChineseActive());
  // 105: the hundreds, then no tens and no zero word for them; the zero word only for 0.
  struct Case {
    int32_t v;
    Files files;
  };
  const Case cases[] = {{105, {"1h.wav", "Hund.wav", "5.wav", "Volt.wav"}},
                        {0, {"0.wav", "Volt.wav"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.v);
    EXPECT_EQ(say(value("", c.v, 0, "V")), c.files);
  }
  config.languageIndex = 0;
}
