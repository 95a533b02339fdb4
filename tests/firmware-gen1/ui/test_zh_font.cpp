// The Chinese font files that the build renders for marlet-sim's language folder: loaded by the
// font loader and a Chinese text drawn with each font.
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "forms_fixture.h"
#include "runtime/font.h"

namespace {

std::string zhFontFile(const char* name) {
  std::ifstream in(std::string(KORVAN_ZH_FONTS) + "/" + name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class ZhFontTest : public Gen1FormsTest {
protected:
  void SetUp() override {
    Gen1FormsTest::SetUp();
    FontFile::reset();
    display->clear();  // profile 0: white
  }
  void TearDown() override {
    FontFile::reset();
    Gen1FormsTest::TearDown();
  }
};

}  // namespace

TEST_F(ZhFontTest, BuiltFontFilesLoadAndDrawChineseText) {
  for (const char* name : FontFile::kFileNames) {
    const std::string bytes = zhFontFile(name);
    ASSERT_GT(bytes.size(), 16u) << name;
    EXPECT_LT(bytes.size(), 1048576u) << name;
    testhost::writeFile(std::string("Lang/zh/") + name, bytes);
  }
  FontFile::checkAndLoad("zh");
  ASSERT_FALSE(FontFile::m_loadError);
  // "中文设置" (Chinese settings) and the question marks the fonts would draw without the files.
  const char* const text = "\xE4\xB8\xAD\xE6\x96\x87\xE8\xAE\xBE\xE7\xBD\xAE";
  int y = 0;
  for (Font_Enum f = 0; f < kFontSlots; ++f) {
    // The characters of the Chinese table besides the 126 signs of CJK punctuation and the
    // full-width forms that every file holds.
    EXPECT_GT(FontFile::m_fontFiles[f].count, 126 + 200) << int(f);
    const int h = Font::getFontHeight(f);
    display->font().setFont(f);
    display->setColor(0xFF000000);
    display->string(0, y, text);
    display->string(200, y, "????");
    const int zhInk = testhost::screen::countNot(0, y, 200, h, 0xFFFFFF);
    const int questionInk = testhost::screen::countNot(200, y, 120, h, 0xFFFFFF);
    // Ink of the hanzi, not of four question marks: more than half as much, and wider.
    EXPECT_GT(zhInk, questionInk / 2) << int(f);
    EXPECT_GT(Font::getFontWidth(f, text, -1), 4 * Font::getFontWidth(f, '?') + 4) << int(f);
    EXPECT_GT(Font::getFontWidth(f, text, -1), 4 * h * 3 / 4) << int(f);
    // Nothing drawn below the line.
    y += h + 2;
  }
  EXPECT_EQ(testhost::screen::countNot(0, y, 320, 240 - y, 0xFFFFFF), 0);
  if (const char* keep = getenv("KORVAN_KEEP_SHOTS")) testhost::screen::savePng(std::string(keep) + "/zh_font.png");
}
