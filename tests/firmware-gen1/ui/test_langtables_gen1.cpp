// marlet-sim's language tables (cut by the build from the second generation's): each loads
// with a text for every message of this generation, draws every character in the bitmap fonts
// (the Chinese font files for Chinese), and fits where it is shown on the 320-pixel screen.
#include <algorithm>
#include <string>
#include <vector>

#include "forms_fixture.h"
#include "langtables.h"
#include "menus/menucodes.h"
#include "runtime/font.h"

namespace {

constexpr int kScreen = 320;
// Five pixels of margin on either side of a line; a menu row's picture and its gap take 40.
constexpr int kLine = kScreen - 10;
constexpr int kMenuRow = kLine - 40;
// Five soft keys share the bottom line, each label within its box of 62 pixels.
constexpr int kSoftKey = 62;
// Ordinary texts are drawn in font 0, soft keys in font 2.
constexpr Font_Enum kTextFont = 0;
constexpr Font_Enum kSoftKeyFont = 2;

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

langtables::Fields fields() {
  langtables::Fields f{kLine, kMenuRow, kSoftKey, {}};
  for (int16_t id : MenuLabels)
    if (id >= 0) f.menuTexts.push_back(id);
  return f;
}

}  // namespace

TEST_F(LangTablesGen1Test, EveryLanguageIsShippedWithEveryMessage) {
  // No Japanese in this generation.
  langtables::checkShipped(KORVAN_FW1_LANG_TABLES, {"cz", "en", "de", "fr", "it", "es", "pt", "se", "zh"});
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

TEST_F(LangTablesGen1Test, TranslationsFitTheirFields) {
  const langtables::Fields f = fields();
  for (const std::string& code : langtables::codes(KORVAN_FW1_LANG_TABLES)) {
    if (code == "en") continue;
    loadFontFiles(code);
    langtables::loadComplete(KORVAN_FW1_LANG_TABLES, code);
    const auto measure = [](const char* t, bool key) { return widthIn(key ? kSoftKeyFont : kTextFont, t); };
    for (const std::string& line : langtables::overflows(code, f, measure, measure)) ADD_FAILURE() << line;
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
