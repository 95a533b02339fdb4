// Fonts: the catalogue, metrics, glyph lookup with the fallback face, faces from memory and
// from card files, and FreeType's memory in the SDRAM heap.
#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_SYSTEM_H

#include <string.h>

#include <string>
#include <vector>

#include "runtime/config.h"
#include "runtime/locale.h"
#include "runtime/sdram.h"
#include "ui/font.h"
#include "uitest.h"

class FontTest : public UiTest {};

namespace {

constexpr unsigned kKnight = 0x265E;   // only in Noto Sans Symbols 2
constexpr unsigned kCjkMiddle = 0x4E2D;  // only in the CJK face
constexpr int kAll = 0x7FFFFFFF;

bool inSdram(const void* p) {
  const uint8_t* b = static_cast<const uint8_t*>(p);
  return b >= sdram_heap && b < sdram_heap + kSdramSize;
}

const EmbeddedFonts::Entry* embedded(const char* name) {
  for (int i = 0; i < EmbeddedFonts::FontCount; ++i)
    if (strcmp(EmbeddedFonts::Fonts[i].name, name) == 0) return &EmbeddedFonts::Fonts[i];
  return nullptr;
}

// Fills the heap's free memory with a pattern and gives it back, as apps that ran and closed
// leave it.
void soilFreeHeap() {
  std::vector<void*> taken;
  for (size_t size = size_t(1) << 20; size >= 32; size /= 2)
    while (void* p = sdram_malloc(size)) {
      memset(p, 0xA5, size);
      taken.push_back(p);
    }
  for (void* p : taken) sdram_free(p);
}

}  // namespace

TEST_F(FontTest, EveryFaceIsCompiledIn) {
  for (const char* name : Font::FONT_FILES) {
    const EmbeddedFonts::Entry* e = embedded(name);
    ASSERT_NE(e, nullptr) << name;
    EXPECT_GT(e->size, 4000u) << name;
  }
  EXPECT_EQ(Font::FONT_FILES[1], Font::FONT_FILES[2]);  // one face, one id
}

TEST_F(FontTest, MetricsOfEveryFontMapEntry) {
  for (int i = 0; i < Font::kFontMapSize; ++i) {
    const Font_Enum f = Font_Enum(i);
    const int px = int(Font::pixelSize(f));
    EXPECT_EQ(px, Font::FONT_SIZES[Font::s_fontMap[i].size]) << i;
    const int ascent = Font::getFontAscend(f), height = Font::getFontHeight(f);
    EXPECT_GT(ascent, px / 2) << i;
    EXPECT_LE(ascent, px * 2) << i;
    EXPECT_GE(height, ascent) << i;
    EXPECT_LE(height, px * 2) << i;
    // Flag bits are masked off.
    EXPECT_EQ(Font::getFontHeight(f | FONT_REVERSED | FONT_AND), height) << i;
    EXPECT_EQ(Font::getFontAscend(f | FONT_GRAYED), ascent) << i;
  }
  // Bigger sizes of one face measure bigger.
  EXPECT_LT(Font::getFontHeight(Font_Enum(3)), Font::getFontHeight(Font_Enum(0)));
  EXPECT_LT(Font::getFontHeight(Font_Enum(5)), Font::getFontHeight(Font_Enum(4)));
  // Values outside the map measure nothing.
  EXPECT_EQ(Font::getFontHeight(Font_Enum(17)), 0);
  EXPECT_EQ(Font::getFontWidth(Font_Enum(300), "abc", kAll), 0);
}

// A metric or glyph asked for before any font was made starts the library.
TEST_F(FontTest, FirstMetricOrGlyphStartsTheLibrary) {
  const Font_Enum f = Font_Enum(0);
  const unsigned px = Font::pixelSize(f);
  const struct {
    const char* ask;
    bool (*found)(Font_Enum, unsigned);
  } cases[] = {
      {"height", [](Font_Enum font, unsigned) { return Font::getFontHeight(font) > 0; }},
      {"ascent", [](Font_Enum font, unsigned) { return Font::getFontAscend(font) > 0; }},
      {"glyph of a face", [](Font_Enum, unsigned size) {
         return Font::getUtfChar('H', Font::FACE_REGULAR, size).bitmap != nullptr;
       }},
      {"glyph by name", [](Font_Enum, unsigned size) {
         FT_Glyph glyph = nullptr;
         return Font::findGlyph('H', Font::FONT_FILES[Font::FACE_REGULAR], size, &glyph) && glyph;
       }},
  };
  for (const auto& c : cases) {
    Font::shutdown();
    EXPECT_TRUE(c.found(f, px)) << c.ask;
    EXPECT_NE(Font::s_ftlibrary, nullptr) << c.ask;
  }
}

// Glyphs in the cache are found again however the heap was used before the library started:
// looking up the same glyphs again takes no memory (nothing is rendered again).
TEST_F(FontTest, CachedGlyphsAreFoundAgainOverAUsedHeap) {
  Font::shutdown();
  soilFreeHeap();
  const Font f(Font_Enum(0));
  for (unsigned cp : {'W', 'A'}) ASSERT_NE(f.getUtfChar(cp).bitmap, nullptr);
  const uint32_t before = Font::s_ftallocations;
  for (int i = 0; i < 100; ++i)
    for (unsigned cp : {'W', 'A'}) ASSERT_NE(f.getUtfChar(cp).bitmap, nullptr);
  EXPECT_EQ(Font::s_ftallocations - before, 0u);
}

TEST_F(FontTest, ScaleChangesPixelSizes) {
  Font::s_scale = 150;
  EXPECT_EQ(Font::pixelSize(Font_Enum(0)), 36u);  // (24 * 150 + 50) / 100
  EXPECT_EQ(Font::pixelSize(Font_Enum(8)), 23u);  // (15 * 150 + 50) / 100
  const int big = Font::getFontHeight(Font_Enum(0));
  Font::s_scale = 100;
  EXPECT_GT(big, Font::getFontHeight(Font_Enum(0)));
}

TEST_F(FontTest, TextWidthIsTheSumOfAdvances) {
  const Font_Enum f = Font_Enum(2);
  const char* text = "Gy\xC3\xA4" "ck";  // five code points, one of them two bytes
  int sum = 0, first3 = 0;
  const unsigned cps[] = {'G', 'y', 0xE4, 'c', 'k'};
  for (int i = 0; i < 5; ++i) {
    const int w = Font::getFontWidth(f, int(cps[i]));
    EXPECT_GT(w, 0) << i;
    sum += w;
    if (i < 3) first3 += w;
  }
  EXPECT_EQ(Font::getFontWidth(f, text, kAll), sum);
  EXPECT_EQ(Font::getFontWidth(f, text, 3), first3);
  EXPECT_EQ(Font::getFontWidth(f, text, 0), 0);
  EXPECT_EQ(Font::getFontWidth(f, nullptr, kAll), 0);
  EXPECT_EQ(Font::getFontWidth(f | FONT_REVERSED, text, kAll), sum);
}

// Widths come from advances kept between measurements: measured again, in every font of the
// map (the symbols and CJK fallbacks included) and after the scale changed, a width is the
// advance of the glyph as it is looked up now.
TEST_F(FontTest, KeptAdvancesAreTheGlyphsAdvances) {
  const unsigned cps[] = {'H', 'i', ' ', 0xE4, kKnight, kCjkMiddle, 0x3042, 0x10FFFD};
  auto check = [&](const char* when) {
    for (int i = 0; i < Font::kFontMapSize; ++i)
      for (unsigned cp : cps)
        for (int pass = 0; pass < 2; ++pass)
          EXPECT_EQ(Font::getFontWidth(Font_Enum(i), int(cp)), Font(Font_Enum(i)).getUtfChar(cp).advance)
              << when << ", font " << i << ", code point " << std::hex << cp << ", pass " << pass;
  };
  check("first");
  const int before = Font::getFontWidth(Font_Enum(0), 'W');
  Font::s_scale = 150;
  check("scaled");
  EXPECT_GT(Font::getFontWidth(Font_Enum(0), 'W'), before);
  Font::s_scale = 100;
  EXPECT_EQ(Font::getFontWidth(Font_Enum(0), 'W'), before);
}

TEST_F(FontTest, GlyphRecord) {
  const Font f(Font_Enum(0));
  const FontGlyph h = f.getUtfChar('H');
  ASSERT_NE(h.bitmap, nullptr);
  EXPECT_EQ(h.bpp, 8);
  EXPECT_GT(h.width, 0);
  EXPECT_GT(h.rows, 10);
  EXPECT_LE(h.top, 0);  // a capital stays below the ascent line
  EXPECT_GE(h.advance, h.width);
  // The baseline sits at the ascent: the capital's bottom row is on it.
  EXPECT_EQ(-h.top + h.rows, Font::getFontAscend(Font_Enum(0)));
  // Space has an advance but no ink.
  const FontGlyph space = f.getUtfChar(' ');
  EXPECT_GT(space.advance, 0);
  // FreeType renders into the SDRAM heap.
  EXPECT_TRUE(inSdram(h.bitmap));
}

TEST_F(FontTest, MissingGlyphsFallBackToTheSymbolsThenTheCjkFace) {
  const Font_Enum f = Font_Enum(0);
  const unsigned px = Font::pixelSize(f);
  const FontGlyph fallback = Font(f).getUtfChar(kKnight);
  ASSERT_NE(fallback.bitmap, nullptr);
  const FontGlyph direct = Font::getUtfChar(kKnight, Font::FACE_SYMBOLS, px);
  EXPECT_EQ(fallback.advance, direct.advance);
  EXPECT_EQ(fallback.width, direct.width);
  EXPECT_EQ(fallback.rows, direct.rows);
  EXPECT_GT(Font::getFontWidth(f, int(kKnight)), 0);
  // The fallback glyph sits on the asking font's baseline: its offset is taken from the
  // asking face's ascent, not from the symbols face's.
  FT_Library lib = nullptr;
  ASSERT_EQ(FT_Init_FreeType(&lib), 0);
  const EmbeddedFonts::Entry* symbols = embedded(":NotoSansSymbols2-Regular");
  FT_Face face = nullptr;
  ASSERT_EQ(FT_New_Memory_Face(lib, symbols->data, FT_Long(symbols->size), 0, &face), 0);
  const int symbolsAscent = int((long long)(face->ascender) * px / face->units_per_EM +
                                ((long long)(face->ascender) * px % face->units_per_EM != 0));
  FT_Done_Face(face);
  FT_Done_FreeType(lib);
  EXPECT_EQ(fallback.top - direct.top, symbolsAscent - Font::getFontAscend(f));
  // A CJK ideograph that neither face has comes from the CJK face at the same size: a
  // Chinese or Japanese value shows while a Latin language is active.
  const FontGlyph ideograph = Font(f).getUtfChar(kCjkMiddle);
  ASSERT_NE(ideograph.bitmap, nullptr);
  EXPECT_EQ(ideograph.advance, Font::getUtfChar(kCjkMiddle, Font::FACE_CJK, px).advance);
  EXPECT_GT(Font::getFontWidth(f, int(kCjkMiddle)), 0);
  EXPECT_GT(Font::getFontWidth(Font_Enum(11), int(kCjkMiddle)), 0);
  // A code point that no face has stays without a glyph.
  const FontGlyph none = Font(f).getUtfChar(0x10FFFD);
  EXPECT_EQ(none.bitmap, nullptr);
  EXPECT_EQ(none.advance, 0);
}

TEST_F(FontTest, IconFaceHasTheIconGlyphs) {
  for (unsigned cp = 0x02; cp <= 0x16; ++cp) {
    const FontGlyph g = Font::getUtfChar(cp, Font::FACE_ICONS, 40);
    EXPECT_NE(g.bitmap, nullptr) << cp;
    EXPECT_LE(g.width, 41) << cp;
    EXPECT_LE(g.rows, 41) << cp;
  }
  // Glyph 02, the icon background, fills the whole em.
  const FontGlyph bg = Font::getUtfChar(0x02, Font::FACE_ICONS, 40);
  EXPECT_GE(bg.width, 39);
  EXPECT_GE(bg.rows, 39);
  EXPECT_EQ(bg.top, 0);
  EXPECT_EQ(Font::getUtfChar(0x17, Font::FACE_ICONS, 40).bitmap, nullptr);
}

TEST_F(FontTest, FacesFromCardFiles) {
  const EmbeddedFonts::Entry* roboto = embedded(":RobotoCondensedBold");
  ASSERT_NE(roboto, nullptr);
  testhost::writeFile("Fonts/bold.ttf",
                      std::string(reinterpret_cast<const char*>(roboto->data), roboto->size));
  FT_Glyph glyph = nullptr;
  EXPECT_TRUE(Font::findGlyph('W', "/Fonts/bold.ttf", 30, &glyph));
  ASSERT_NE(glyph, nullptr);
  EXPECT_EQ(glyph->format, FT_GLYPH_FORMAT_BITMAP);
  // Same outlines as the compiled-in face.
  FT_Glyph builtIn = nullptr;
  ASSERT_TRUE(Font::findGlyph('W', ":RobotoCondensedBold", 30, &builtIn));
  EXPECT_EQ(reinterpret_cast<FT_BitmapGlyph>(builtIn)->bitmap.width,
            reinterpret_cast<FT_BitmapGlyph>(glyph)->bitmap.width);

  EXPECT_FALSE(Font::findGlyph('W', "/Fonts/missing.ttf", 30, &glyph));
  EXPECT_EQ(glyph, nullptr);
  testhost::writeFile("Fonts/empty.ttf", "");
  EXPECT_FALSE(Font::findGlyph('W', "/Fonts/empty.ttf", 30, &glyph));
  testhost::writeFile("Fonts/junk.ttf", std::string(5000, 'x'));
  EXPECT_FALSE(Font::findGlyph('W', "/Fonts/junk.ttf", 30, &glyph));
  EXPECT_FALSE(Font::findGlyph('W', ":NoSuchFace", 30, &glyph));
  EXPECT_FALSE(Font::findGlyph('W', nullptr, 30, &glyph));
}

TEST_F(FontTest, StreamOpenErrors) {
  EXPECT_EQ(FT_Stream_Open(nullptr, "x"), 40);
  FT_StreamRec stream;
  EXPECT_EQ(FT_Stream_Open(&stream, "/nothing.ttf"), 1);
  testhost::writeFile("empty.ttf", "");
  EXPECT_EQ(FT_Stream_Open(&stream, "/empty.ttf"), 81);
}

TEST_F(FontTest, MemoryRecordLivesInTheSdramHeap) {
  FT_Memory memory = FT_New_Memory();
  ASSERT_NE(memory, nullptr);
  EXPECT_TRUE(inSdram(memory));
  void* block = memory->alloc(memory, 1000);
  EXPECT_TRUE(inSdram(block));
  block = memory->realloc(memory, 1000, 5000, block);
  EXPECT_TRUE(inSdram(block));
  memory->free(memory, block);
  FT_Done_Memory(memory);
}

class FontLanguageTest : public FontTest {
protected:
  void TearDown() override {
    config.languageIndex = 0;
    locale.reset();
    FontTest::TearDown();
  }
  void activate(const char* code) {
    for (const char* c : {"en", "jp", "zh"})
      testhost::writeFile(std::string("Lang/") + c + "/lang.jsn", "{}");
    locale.getLanguages();
    config.languageIndex = int16_t(locale.getIndexByCode(code));
    ASSERT_GE(config.languageIndex, 0);
  }
};

TEST_F(FontLanguageTest, FormFontsFollowTheLanguage) {
  activate("en");
  for (uint8_t i = 0; i <= 5; ++i) EXPECT_EQ(Font::getFont(i), Font_Enum(i));
  activate("zh");
  EXPECT_EQ(Font::getFont(2), Font_Enum(13));
  EXPECT_EQ(Font::getFont(0), Font_Enum(11));
  activate("jp");
  EXPECT_EQ(Font::getFont(5), Font_Enum(16));
}
