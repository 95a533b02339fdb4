// marlet-sim's language tables (cut by the build from the second generation's): each loads
// with a text for every message of this generation, draws every character in the bitmap fonts
// (the Chinese font files for Chinese), and its calibration lines fit the 320-pixel screen; the
// form walk's layout check measures every other text in the room its form gives it.
// Where this generation's forms show another text than corvina-sim's at the same id, the
// tables hold that text and its translation (data/gen1_messages.tsv lists the texts).
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "forms_fixture.h"
#include "langtables.h"
#include "runtime/font.h"
#include "system-screens/forminputs.h"

namespace {

constexpr int kScreen = 320;

class LangTablesGen1Test : public Gen1FormsTest {
protected:
  void SetUp() override {
    Gen1FormsTest::SetUp();
    FontFile::reset();
  }
  void TearDown() override {
    FontFile::reset();
    locale.reset();
    Gen1FormsTest::TearDown();
  }
  // The language's font files, as the shell seeds them, loaded as switching to it does.
  void loadFontFiles(const std::string& code) {
    if (code != "zh") return;
    for (const char* name : FontFile::kFileNames)
      testhost::writeFile(std::string("Lang/zh/") + name,
                          langtables::readFile(std::string(KORVAN_ZH_FONTS) + "/" + name));
    FontFile::checkAndLoad("zh");
    ASSERT_FALSE(FontFile::m_loadError);
  }
};

int widthIn(Font_Enum font, const char* text) { return Font::getFontWidth(font, text, -1); }

bool hasGlyph(int slot, unsigned cp) {
  const CompiledFont& f = COMPILED_FONTS[slot];
  if (Font::findUtfChar(cp, f.indexes, f.count) >= 0) return true;
  Image image{};
  return FontFile::m_fontFiles[slot].count > 0 &&
         FontFile::m_fontFiles[slot].find(cp, uint16_t(Font::getFontHeight(Font_Enum(slot))), &image);
}

// The texts of data/gen1_messages.tsv: message id (from 0) and the English text shown there.
std::vector<std::pair<int, std::string>> formTexts() {
  return langtables::messageList(std::string(KORVAN_TEST_DATA) + "/gen1_messages.tsv");
}

// Every text of the table of `code` in `dir`, loaded as switching to the language does.
std::vector<std::string> textsOf(const std::string& dir, const std::string& code) {
  testhost::writeFile("Lang/" + code + "/lang.jsn", langtables::readFile(dir + "/" + code + "/lang.jsn"));
  locale.setLocaleFromFile(code.c_str());
  std::vector<std::string> out;
  for (int id = 0; id < LOCALE_MESSAGE_COUNT; ++id) out.push_back(locale.get(LocaleMessages(id)).data);
  locale.reset();
  return out;
}

const std::string kCorvinaTables = std::string(KORVAN_SOURCE_DIR) + "/resources/corvina/data/Lang";

}  // namespace

TEST_F(LangTablesGen1Test, EveryLanguageIsShippedWithEveryMessage) {
  // No Japanese in this generation.
  langtables::checkShipped(KORVAN_FW1_LANG_TABLES, {"cz", "en", "de", "fr", "it", "es", "pt", "se", "zh"});
}

TEST_F(LangTablesGen1Test, TheEnglishTextsAreThoseTheFormsShow) {
  const auto texts = formTexts();
  ASSERT_GT(texts.size(), 400u);
  const std::vector<std::string> table = textsOf(KORVAN_FW1_LANG_TABLES, "en");
  for (const auto& [id, text] : texts) {
    ASSERT_LT(id, LOCALE_MESSAGE_COUNT);
    EXPECT_EQ(Locale::getDefault(LocaleMessages(id)), text) << "built-in text of message " << id;
    EXPECT_EQ(table[size_t(id)], text) << "English table, message " << id;
  }
}

TEST_F(LangTablesGen1Test, TranslationsAreOfThisGenerationsTexts) {
  // Where the English text differs from corvina-sim's, a translation taken over from corvina-sim
  // would translate the other text.
  const std::vector<std::string> corvinaEnglish = textsOf(kCorvinaTables, "en");
  std::vector<int> own;
  for (const auto& [id, text] : formTexts())
    if (corvinaEnglish[size_t(id)] != text) own.push_back(id);
  ASSERT_FALSE(own.empty());
  for (const std::string& code : langtables::codes(KORVAN_FW1_LANG_TABLES)) {
    if (code == "en") continue;
    SCOPED_TRACE(code);
    const std::vector<std::string> corvina = textsOf(kCorvinaTables, code);
    ASSERT_NE(corvina[0], corvinaEnglish[0]) << "corvina-sim's table did not load";
    const std::vector<std::string> table = textsOf(KORVAN_FW1_LANG_TABLES, code);
    for (int id : own) {
      const std::string& english = Locale::getDefault(LocaleMessages(id));
      EXPECT_NE(table[size_t(id)], corvina[size_t(id)])
          << "message " << id << " \"" << english << "\" reads \"" << table[size_t(id)] << "\", corvina-sim's \""
          << corvinaEnglish[size_t(id)] << "\"";
      EXPECT_FALSE(table[size_t(id)].empty()) << id;
    }
  }
}

TEST_F(LangTablesGen1Test, TheCalibrationLinesNameTheKeyThatFinishesIt) {
  // "View Inputs" draws messages 235 to 238 while calibrating; the key F1 ("Calib", 234) ends it.
  for (const std::string& code : langtables::codes(KORVAN_FW1_LANG_TABLES)) {
    SCOPED_TRACE(code);
    const std::vector<std::string> table = textsOf(KORVAN_FW1_LANG_TABLES, code);
    EXPECT_NE(table[238].find("'" + table[234] + "'"), std::string::npos) << table[238];
  }
}

// The four lines are centred on the screen in the 10x12 bold font. With KORVAN_KEEP_SHOTS set,
// the calibrating page of each language is kept there as a PNG.
TEST_F(LangTablesGen1Test, TheCalibrationLinesFitTheScreen) {
  for (const std::string& code : langtables::codes(KORVAN_FW1_LANG_TABLES)) {
    SCOPED_TRACE(code);
    loadFontFiles(code);
    langtables::loadComplete(KORVAN_FW1_LANG_TABLES, code);
    for (int id = 235; id <= 238; ++id) {
      const char* line = locale.get(LocaleMessages(id)).data;
      EXPECT_LE(widthIn(FONT_10x12_BOLD, line), kScreen) << id << " \"" << line << "\"";
    }
    if (const char* keep = getenv("KORVAN_KEEP_SHOTS")) {
      auto* f = new FormInputs();
      f->calibrating = true;
      runForm(f, [](unsigned t) { return t == 5; });
      testhost::screen::savePng(std::string(keep) + "/calibration_" + code + ".png");
    }
    FontFile::reset();
  }
}

TEST_F(LangTablesGen1Test, EveryCharacterHasAGlyphInEveryFont) {
  for (const std::string& code : langtables::codes(KORVAN_FW1_LANG_TABLES)) {
    SCOPED_TRACE(code);
    loadFontFiles(code);
    langtables::loadComplete(KORVAN_FW1_LANG_TABLES, code);
    for (int id = 0; id < LOCALE_MESSAGE_COUNT; ++id) {
      const char* text = locale.get(LocaleMessages(id)).data;
      for (unsigned cp : langtables::codePoints(text))
        for (int slot = 0; slot < kFontSlots; ++slot)
          EXPECT_TRUE(hasGlyph(slot, cp)) << "U+" << std::hex << cp << std::dec << " in font " << slot
                                          << ", message " << id << " \"" << text << "\"";
    }
    FontFile::reset();
  }
}

TEST_F(LangTablesGen1Test, ADamagedOrMissingTableFallsBackToEnglishAndKeepsTheSettings) {
  langtables::checkDamagedTable(KORVAN_FW1_LANG_TABLES, [] {
    locale.reset();
    config.reset();
  });
  config.reset();
}
