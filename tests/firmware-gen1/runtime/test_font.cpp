// Bitmap fonts: the compiled-in tables, glyph lookup and widths, and the per-language font
// files (made by the font converter or by hand for the damaged cases).
#include "runtime/font.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "fontconv/fontconv.h"
#include "korvan/shared.h"
#include "runtime/fwmath.h"
#include "runtime/xxtea.h"
#include "screen.h"
#include "testhost.h"

namespace {

// Both converters run in these tests read this font from the host, so without it the tests that
// convert fail rather than skip.
const char* const kCjkFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
constexpr uint32_t kZhong = 0x4E2D, kWen = 0x6587;

// A font file as the converter writes it, for the given language.
std::vector<uint8_t> convertedFile(const std::string& lang, bool mono = false) {
  // The tests that load this file expect a count of 2, the two characters pushed below. Whatever
  // startingCharacters() returns must not add to that count.
  fontconv::Settings s;
  s.fontPath = kCjkFont;
  s.pixelSize = 16;
  s.advanced = true;
  s.height = 18;
  s.monochrome = mono;
  s.language = lang;
  std::vector<uint32_t> chars = fontconv::startingCharacters();
  chars.push_back(kWen);
  chars.push_back(kZhong);
  fontconv::Converter c;
  std::string error;
  // ASSERT_ macros need a function that returns void, so a failed render is only recorded here and
  // the bytes are returned all the same.
  EXPECT_TRUE(c.render(s, chars, &error)) << error;
  return c.fontFile();
}

// A font file built by hand: glyphs given as (code point, width) at 8 bits a pixel, height h.
struct HandFile {
  // "zh" matches the code that loadOne() puts into m_lngCode. bytes() reads two characters of lang
  // and three of magic, so neither may be shorter.
  std::string lang = "zh";
  std::string magic = "KF0";
  uint8_t height = 4;
  // Left open to the tests, which bend offsets and code points after add(). bytes() computes the
  // CRC later, so such a file is wrong in that one respect only.
  std::vector<std::pair<uint32_t, uint32_t>> index;  // code point, offset
  std::vector<uint8_t> table;
  bool breakCrc = false;

  // A glyph is its width byte followed by width x height pixel bytes, and its offset points at the
  // width byte. At height 4, widths 3 and 5 give offsets 0 and 13 and a table of 13 + 21 = 34
  // bytes. Set height before the first call, since it fixes the size of each glyph.
  void add(uint32_t cp, uint8_t width) {
    index.push_back({cp, uint32_t(table.size())});
    table.push_back(width);
    table.insert(table.end(), size_t(width) * height, 0xFF);
  }
  // Header of 16 bytes: magic at 0, height at 5, glyph count at 6, table size at 8, language at 12
  // and CRC at 14, numbers with the low byte first. Two glyphs of widths 3 and 5 at height 4 make
  // 16 + 2 x 8 + 34 = 66 bytes.
  std::vector<uint8_t> bytes() const {
    std::vector<uint8_t> head(16, 0), idx;
    memcpy(head.data(), magic.data(), 3);
    head[3] = 8;
    head[4] = 8;
    head[5] = height;
    head[6] = uint8_t(index.size());
    head[7] = uint8_t(index.size() >> 8);
    for (int i = 0; i < 4; ++i) head[8 + i] = uint8_t(table.size() >> (8 * i));
    head[12] = uint8_t(lang[0]);
    head[13] = uint8_t(lang[1]);
    // AA 55 holds the place of the CRC while the sum runs over the header. The sum then overwrites
    // it, so a reader has to put the same two bytes back before checking.
    head[14] = 0xAA;
    head[15] = 0x55;
    for (auto [cp, off] : index)
      for (uint32_t v : {cp, off})
        for (int i = 0; i < 4; ++i) idx.push_back(uint8_t(v >> (8 * i)));
    // One CRC runs through header, index and table, each call starting from the result of the one
    // before. The header goes in as plain text, so this must come before btea().
    uint16_t crc = getCrc16Init(reinterpret_cast<const char*>(head.data()), 16, 0xFFFF);
    crc = getCrc16Init(reinterpret_cast<const char*>(idx.data()), unsigned(idx.size()), crc);
    crc = getCrc16Init(reinterpret_cast<const char*>(table.data()), unsigned(table.size()), crc);
    // Flipping one bit of the finished sum leaves the content intact, so a refusal can only come
    // from the CRC comparison.
    if (breakCrc) crc ^= 1;
    head[14] = uint8_t(crc);
    head[15] = uint8_t(crc >> 8);
    // Only the header is encrypted, as four 32-bit words, and last, because the CRC has to be
    // inside it. A positive count encrypts and a negative one decrypts.
    uint32_t words[4];
    memcpy(words, head.data(), 16);
    btea(words, 4, korvan::kFontFileKey);
    memcpy(head.data(), words, 16);
    // The header, the index and the glyph table, one after the other.
    std::vector<uint8_t> out(head.size() + idx.size() + table.size());
    auto at = std::copy(head.begin(), head.end(), out.begin());
    at = std::copy(idx.begin(), idx.end(), at);
    std::copy(table.begin(), table.end(), at);
    return out;
  }
};

// Each slot's file gets the same bytes, so a test that needs one slot to differ overwrites that
// file afterwards.
void writeSet(const std::string& lang, const std::vector<uint8_t>& bytes) {
  for (const char* name : FontFile::kFileNames)
    testhost::writeFile("Lang/" + lang + "/" + name, std::string(bytes.begin(), bytes.end()));
}

// The address of the pixels serves as the identity of the fallback glyph. Tests compare pointers
// instead of pictures, which works because two Font objects give the same address for the same
// compiled glyph.
const uint8_t* questionGlyph(Font_Enum f) {
  Font font(f);
  return font.getUtfChar('?')->pixels;
}

// The font slots, the language code and the loaded flag are static members of FontFile, so they
// are reset on both sides of each test and nothing loaded leaks into the next.
class FontTest : public CardTest {
protected:
  void SetUp() override {
    CardTest::SetUp();
    testhost::ensureSdramPool();
    FontFile::reset();
  }
  void TearDown() override {
    FontFile::reset();
    CardTest::TearDown();
  }
  // Goes around checkAndLoad(): it sets the expected language itself, three bytes with the
  // terminator, and loads slot 0 directly. loadFromFile() reports success as 1.
  bool loadOne(const std::vector<uint8_t>& bytes) {
    testhost::writeFile("f.kft", std::string(bytes.begin(), bytes.end()));
    memcpy(FontFile::m_lngCode, "zh", 3);
    return FontFile::m_fontFiles[0].loadFromFile("f.kft") == 1;
  }
};

}  // namespace

TEST(Gen1Font, CompiledTablesAreWellFormed) {
  for (int f = 0; f < kFontSlots; ++f) {
    const CompiledFont& font = COMPILED_FONTS[f];
    ASSERT_EQ(font.count, kCompiledGlyphs);
    // The index is a flat list of pairs, code point then offset. The first 128 entries are the
    // code points 0 to 127 in place, so 'A' is entry 65.
    for (int i = 0; i < 128; ++i) EXPECT_EQ(font.indexes[2 * i], uint32_t(i));
    // Strictly ascending, so a code point can't appear twice.
    for (int i = 1; i < font.count; ++i) EXPECT_LT(font.indexes[2 * i - 2], font.indexes[2 * i]);
    EXPECT_EQ(font.indexes[2 * 243], 0x26AAu);
    EXPECT_EQ(font.indexes[2 * 244], 0x26ABu);
    EXPECT_EQ(font.glyphs[font.indexes[1]], 0);  // code point 0 has width 0
    // "X" is drawn with ink and no wider than the cell.
    Font font_f{Font_Enum(f)};
    const Image* x = font_f.getUtfChar('X');
    EXPECT_GT(x->width, 0);
    EXPECT_EQ(x->height, Font::getFontHeight(Font_Enum(f)));
    int ink = 0;
    // One byte a pixel here; only pixels above half intensity count as ink, so faint edges can't
    // pass for a drawn letter.
    for (int i = 0; i < x->width * x->height; ++i) ink += x->pixels[i] > 128;
    EXPECT_GT(ink, 5) << "font " << f;
  }
}

TEST(Gen1Font, HeightsAndWidths) {
  const int heights[8] = {18, 18, 22, 12, 40, 18, 18, 18};
  for (int f = 0; f < 8; ++f) EXPECT_EQ(Font::getFontHeight(Font_Enum(f)), heights[f]);
  // 8 | 2 is 10; its low three bits are 2, hence the 22 of font 2.
  EXPECT_EQ(Font::getFontHeight(Font_Enum(8 | 2)), 22);  // higher bits ignored
  const int a = Font::getFontWidth(0, 'A'), b = Font::getFontWidth(0, 'B');
  // The last argument limits how many characters are measured: 1 takes only "A", -1 takes the
  // whole text and 0 takes none.
  EXPECT_EQ(Font::getFontWidth(0, "AB", 1), a);
  EXPECT_EQ(Font::getFontWidth(0, "AB", -1), a + b);
  EXPECT_EQ(Font::getFontWidth(0, "AB", 0), 0);
  EXPECT_EQ(Font::getFontWidth(0, "A\xC3", -1), a);  // stops at invalid UTF-8
  EXPECT_GT(Font::getFontWidth(4, 'W'), Font::getFontWidth(3, 'W'));
}

TEST(Gen1Font, MissingCodePointsFallBackToQuestionMark) {
  Font f(0);
  const uint8_t* q = questionGlyph(0);
  EXPECT_NE(f.getUtfChar(0x26AB)->pixels, q);
  EXPECT_NE(f.getUtfChar(0x010D)->pixels, q);  // č
  EXPECT_EQ(f.getUtfChar(0x00D0)->pixels, q);  // Ð is not compiled in
  EXPECT_EQ(f.getUtfChar(kZhong)->pixels, q);
  // Code points above U+FFFF never match their 16-bit alias.
  EXPECT_EQ(f.getUtfChar(0x126AB)->pixels, q);
  // Cut to 16 bits, 0x10041 would become 0x41, the letter A, and 0x126AB would become 0x26AB. Both
  // of those are compiled in, so a narrowed comparison would show up here.
  EXPECT_EQ(f.getUtfChar(0x10041)->pixels, q);
  EXPECT_EQ(Font::getFontWidth(0, 0x10041), Font::getFontWidth(0, '?'));
  EXPECT_EQ(Font::getFontWidth(0, -5), Font::getFontWidth(0, '?'));
}

TEST_F(FontTest, ConvertedLanguageFilesLoadAndDraw) {
  writeSet("zh", convertedFile("zh"));
  FontFile::checkAndLoad("zh");
  EXPECT_FALSE(FontFile::m_loadError);
  // The 18-pixel file is accepted in each slot, even in that of font 4, which is 40 high: loading
  // does not tie a file's height to its slot.
  for (auto& slot : FontFile::m_fontFiles) EXPECT_EQ(slot.count, 2);
  Font f(1);
  const Image* g = f.getUtfChar(kZhong);
  EXPECT_NE(g->pixels, questionGlyph(1));
  EXPECT_EQ(g->height, 18);
  EXPECT_EQ(g->bpp, 8);
  EXPECT_GT(Font::getFontWidth(1, kZhong), 10);
  // Fonts 5 to 7 have no slot of their own: they take slot 0.
  Font five(5);
  EXPECT_NE(five.getUtfChar(kWen)->pixels, questionGlyph(5));
  EXPECT_EQ(Font::getFontWidth(7, kWen), Font::getFontWidth(0, kWen));
}

TEST_F(FontTest, MonochromeFilePacksRowsInBytes) {
  ASSERT_TRUE(loadOne(convertedFile("zh", true)));
  const FontFile::FontFileData& slot = FontFile::m_fontFiles[0];
  EXPECT_EQ(slot.bpp, 1);
  Image g{};
  ASSERT_TRUE(slot.find(kZhong, 18, &g));
  EXPECT_EQ(g.bpp, 1);
  Image w{};
  ASSERT_TRUE(slot.find(kWen, 18, &w));
  // The glyph after 中 starts (width + 7) / 8 bytes a row later.
  EXPECT_EQ(w.pixels - g.pixels, 1 + 18 * ((g.width + 7) / 8));
}

TEST_F(FontTest, SameLanguageReadsOnceUntilAskedAgain) {
  writeSet("zh", convertedFile("zh"));
  FontFile::checkAndLoad("zh");
  ASSERT_EQ(FontFile::m_fontFiles[4].count, 2);
  // Replacing the files with junk makes a second read visible: as long as the counts stay at 2,
  // nothing was read again.
  for (const char* name : FontFile::kFileNames) testhost::writeFile(std::string("Lang/zh/") + name, "junk");
  FontFile::checkAndLoad("zh");
  EXPECT_EQ(FontFile::m_fontFiles[4].count, 2);
  EXPECT_FALSE(FontFile::m_loadError);
  // Clearing the flag forces a new read for an unchanged language. Slot 0 then meets the junk, is
  // emptied and ends the loading.
  FontFile::m_fontsLoaded = false;  // as after USB mode
  FontFile::checkAndLoad("zh");
  EXPECT_TRUE(FontFile::m_loadError);
  EXPECT_EQ(FontFile::m_fontFiles[0].count, 0);
  EXPECT_EQ(FontFile::m_fontFiles[1].count, 2);  // the slots after the failure keep theirs
}

TEST_F(FontTest, AFailedFileStopsTheRest) {
  writeSet("zh", convertedFile("zh"));
  // This file belongs to slot 2. The slots start empty here, so the 0 in slot 3 shows that loading
  // never reached it, while slot 1 was already filled.
  testhost::writeFile("Lang/zh/f22bold.kft", "short");
  FontFile::checkAndLoad("zh");
  EXPECT_TRUE(FontFile::m_loadError);
  EXPECT_EQ(FontFile::m_fontFiles[1].count, 2);
  EXPECT_EQ(FontFile::m_fontFiles[2].count, 0);
  EXPECT_EQ(FontFile::m_fontFiles[3].count, 0);
}

TEST_F(FontTest, AcceptAndRejectCases) {
  HandFile good;
  good.add(0x4E00, 3);
  good.add(0x4E2D, 5);
  ASSERT_TRUE(loadOne(good.bytes()));
  EXPECT_EQ(FontFile::m_fontFiles[0].count, 2);

  // The second generation's converter marks its files "ZF0".
  HandFile second = good;
  second.magic = "ZF0";
  ASSERT_TRUE(loadOne(second.bytes()));
  EXPECT_EQ(FontFile::m_fontFiles[0].count, 2);

  std::vector<uint8_t> bytes = good.bytes();
  struct Case {
    const char* what;
    std::vector<uint8_t> file;
  };
  std::vector<Case> cases;
  HandFile en = good;
  en.lang = "en";
  cases.push_back({"other language", en.bytes()});
  std::vector<uint8_t> longer = bytes;
  // The header still gives the old table size, so the length of the file no longer agrees with it.
  longer.push_back(0);
  cases.push_back({"one byte more", longer});
  cases.push_back({"one byte less", std::vector<uint8_t>(bytes.begin(), bytes.end() - 1)});
  HandFile crc = good;
  crc.breakCrc = true;
  cases.push_back({"bad CRC", crc.bytes()});
  std::vector<uint8_t> flipped = bytes;
  flipped.back() ^= 0x10;
  cases.push_back({"damaged glyph", flipped});
  std::vector<uint8_t> magic = bytes;
  // This byte is encrypted, and XXTEA mixes all four words, so one changed bit spoils the whole
  // decoded header and not just the magic.
  magic[0] ^= 1;
  cases.push_back({"damaged header", magic});
  for (const char* other : {"XF0", "KF1", "ZF1", "kf0"}) {
    HandFile wrong = good;
    wrong.magic = other;
    cases.push_back({other, wrong.bytes()});
  }
  HandFile past = good;
  // Offset 34 in a table of 34 bytes: not even the width byte lies inside.
  past.index[1].second = uint32_t(past.table.size());
  cases.push_back({"offset past the table", past.bytes()});
  HandFile overhang = good;
  // Offset 31 falls among the pixels of the second glyph, where the 0xFF reads as a width of 255.
  // That glyph would need 1 + 255 x 4 bytes, and only 3 are left.
  overhang.index[1].second = uint32_t(overhang.table.size()) - 3;
  cases.push_back({"glyph past the table", overhang.bytes()});
  HandFile unsorted = good;
  // Only the code points change places. Offsets and CRC stay valid, so the order of the index is
  // the single thing wrong.
  std::swap(unsorted.index[0].first, unsorted.index[1].first);
  cases.push_back({"index not sorted", unsorted.bytes()});
  cases.push_back({"header only", std::vector<uint8_t>(bytes.begin(), bytes.begin() + 10)});
  // A well-formed file of exactly 1,048,576 bytes is refused; one of 1,048,575 is taken.
  HandFile big;
  // A glyph of 255 x 255 takes 65,026 bytes. The loop stops after 16 of them, at 1,040,416 bytes,
  // which leaves room for the index and one last small glyph.
  big.height = 255;
  while (big.table.size() < 1048576 - 16 - 8 * 17 - 65026) big.add(0x4E00 + uint32_t(big.index.size()), 255);
  // Room left after the header, 17 index entries, the 16 glyphs and the width byte of the last
  // one: 8,007 bytes. 0x9000 follows 0x4E0F, so the index stays ascending.
  const size_t fill = 1048576 - 16 - 8 * (big.index.size() + 1) - big.table.size() - 1;
  big.add(0x9000, 0);
  big.table.insert(big.table.end(), fill, 0);
  ASSERT_EQ(big.bytes().size(), 1048576u);
  cases.push_back({"1,048,576 bytes", big.bytes()});
  for (const Case& c : cases) {
    // When the first case runs, the slot still holds the two glyphs of the file before, so a
    // refused file has to empty the slot and not merely report failure.
    EXPECT_FALSE(loadOne(c.file)) << c.what;
    EXPECT_EQ(FontFile::m_fontFiles[0].count, 0) << c.what;
    EXPECT_EQ(FontFile::m_fontFiles[0].index, nullptr) << c.what;
  }
  // Takes away one filler byte that belongs to no glyph. bytes() writes the new size and CRC, so
  // the file differs from the refused one only in its length.
  big.table.pop_back();
  EXPECT_TRUE(loadOne(big.bytes()));
}

// corvina-sim's converter writes the file, this generation's loader reads it.
TEST_F(FontTest, FileOfTheSecondGenerationsConverterLoads) {
  const std::string out = "zh-from-corvina.bin";  // in the card, the working folder
  const std::string cmd = std::string("'") + KORVAN_FW2_FONTCONV + "' --font '" + kCjkFont +
                          "' --size 16 --height 18 --lang zh --extra U+4E2D,U+6587 --bin '" + out + "'";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  const std::string bytes = testhost::readFile("zh-from-corvina.bin");
  ASSERT_GE(bytes.size(), 16u);
  uint32_t words[4];
  memcpy(words, bytes.data(), 16);
  // Decrypts a copy of the header to make sure the file really carries the other magic; otherwise
  // the load below would prove nothing about it.
  btea(words, -4, korvan::kFontFileKey);
  EXPECT_EQ(memcmp(words, "ZF0", 3), 0);
  ASSERT_TRUE(loadOne(std::vector<uint8_t>(bytes.begin(), bytes.end())));
  Image g{};
  ASSERT_TRUE(FontFile::m_fontFiles[0].find(kZhong, 18, &g));
  EXPECT_GT(g.width, 10);
  int ink = 0;
  for (int i = 0; i < g.width * g.height; ++i) ink += g.pixels[i] > 128;
  EXPECT_GT(ink, 10);
}
