// corvina-sim's language tables: each loads with a text for every message and draws every
// character in the fonts the firmware carries. Whether each text fits the room its form gives
// it is the all-forms walk's layout check (tests/firmware/menus/formlayout.h).
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <string>
#include <vector>

#include "langtables.h"
#include "menus/menutable.h"
#include "runtime/locale.h"
#include "ui/font.h"
#include "uitest.h"

namespace {

constexpr int kScreen = 480;
// Nine pixels of margin on either side of a line; a menu row's picture and its gap take 64.
constexpr int kLine = kScreen - 18;
constexpr int kMenuRow = kLine - 64;
// Five soft keys share the bottom line less 20 pixels, each label with two pixels to spare.
constexpr int kSoftKey = (kScreen - 20) / 5 - 4;

class LangTablesTest : public UiTest {
protected:
  void TearDown() override {
    locale.reset();
    UiTest::TearDown();
  }
};

bool cjk(const std::string& code) { return code == "zh" || code == "jp"; }

// Ordinary texts are drawn in font 0, soft keys in font 2, each in the CJK faces for Chinese
// and Japanese.
int widthIn(const std::string& code, const char* text, bool softKey) {
  const int font = (softKey ? 2 : 0) + (cjk(code) ? 11 : 0);
  return Font::getFontWidth(Font_Enum(font), text, 0x7FFF);
}

langtables::Fields fields() {
  langtables::Fields f{kLine, kMenuRow, kSoftKey, {}};
  for (LocaleMessages id : MenuLabels) f.menuTexts.push_back(int(id));
  // The main menu's rows: each group's name and what it holds.
  for (int id : {37, 549, 57, 721, 722, 723, 724, 725, 726, 727}) f.menuTexts.push_back(id);
  return f;
}

}  // namespace

TEST_F(LangTablesTest, TheEnglishTextsAreThoseTheFormsShow) {
  const auto texts = langtables::messageList(std::string(KORVAN_TEST_DATA) + "/corvina_messages.tsv");
  ASSERT_GT(texts.size(), 400u);
  langtables::loadComplete(KORVAN_LANG_TABLES, "en");
  for (const auto& [id, text] : texts) {
    ASSERT_LT(id, LOCALE_MESSAGE_COUNT);
    EXPECT_EQ(Locale::getDefault(LocaleMessages(id)), text) << "built-in text of message " << id;
    EXPECT_EQ(locale.get(LocaleMessages(id)).data, text) << "English table, message " << id;
  }
}

// "View Inputs" draws messages 235 to 238 while calibrating, each on one line of the screen, and
// the key F1 ("Calib", 234) ends it; Wireless Modes/Trainer's F1 list offers 672 to 674 and 681.
// No two of them read alike.
TEST_F(LangTablesTest, TheCalibrationLinesNameTheKeyThatFinishesIt) {
  for (const std::string& code : langtables::codes(KORVAN_LANG_TABLES)) {
    SCOPED_TRACE(code);
    langtables::loadComplete(KORVAN_LANG_TABLES, code);
    const std::string key = locale.get(LocaleMessages(234)).data;
    EXPECT_NE(std::string(locale.get(LocaleMessages(238)).data).find("'" + key + "'"), std::string::npos)
        << locale.get(LocaleMessages(238)).data;
    // The four lines are drawn centred on the screen in font 0.
    for (int id = 235; id <= 238; ++id)
      EXPECT_LE(widthIn(code, locale.get(LocaleMessages(id)).data, false), kLine) << id;
    std::vector<std::string> lines;
    for (int id : {235, 236, 237, 238, 672, 673, 674, 681}) {
      const std::string text = locale.get(LocaleMessages(id)).data;
      EXPECT_EQ(std::count(lines.begin(), lines.end(), text), 0) << id << " repeats \"" << text << "\"";
      lines.push_back(text);
    }
  }
}

TEST_F(LangTablesTest, EveryLanguageIsShippedWithEveryMessage) {
  langtables::checkShipped(KORVAN_LANG_TABLES, {"cz", "jp", "en", "de", "fr", "it", "es", "pt", "se", "zh"});
}

TEST_F(LangTablesTest, EveryCharacterHasAGlyph) {
  for (const std::string& code : langtables::codes(KORVAN_LANG_TABLES)) {
    SCOPED_TRACE(code);
    langtables::loadComplete(KORVAN_LANG_TABLES, code);
    // The face of the language's fonts; findGlyph falls back as drawing does.
    const char* face = Font::FONT_FILES[cjk(code) ? Font::FACE_CJK : Font::FACE_REGULAR];
    for (int id = 0; id < LOCALE_MESSAGE_COUNT; ++id) {
      const char* text = locale.get(LocaleMessages(id)).data;
      for (unsigned cp : langtables::codePoints(text)) {
        if (cp <= 0x20) continue;
        FT_Glyph glyph = nullptr;
        EXPECT_TRUE(Font::findGlyph(cp, face, 24, &glyph))
            << "U+" << std::hex << cp << " of message " << std::dec << id << " \"" << text << "\"";
      }
    }
  }
}

// The measure itself: a text wider than its field is reported, one that fits is not.
TEST_F(LangTablesTest, TheMeasureReportsAnOverflow) {
  testhost::writeFile("Lang/xx/lang.jsn",
                      "[{\"id\":12,\"text\":\"Zurueckgehen ganz nach hinten\"},{\"id\":13,\"text\":\"Edit\"}]");
  locale.setLocaleFromFile("xx");
  const std::vector<std::string> wide = langtables::overflows(
      "xx", fields(), [](const char* t, bool key) { return widthIn("xx", t, key); },
      [](const char* t, bool key) { return widthIn("en", t, key); });
  ASSERT_EQ(wide.size(), 1u);
  EXPECT_NE(wide[0].find("message 11 "), std::string::npos) << wide[0];
}

TEST_F(LangTablesTest, ADamagedOrMissingTableFallsBackToEnglishAndKeepsTheSettings) {
  langtables::checkDamagedTable(KORVAN_LANG_TABLES, [] {
    locale.reset();
    config.reset();
  });
  config.reset();
}
