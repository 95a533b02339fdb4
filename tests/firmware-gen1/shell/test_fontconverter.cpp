// The font converter dialog on real files: its C header compiled and compared with the rendered
// glyphs, its font file read back by the firmware's font loader, the file names and the refusals;
// and the Chinese font files that marlet-sim seeds into its language folder, loaded.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "cardfolder.h"
#include "fontconv/fontconv.h"
#include "fontconv/fontconverter.h"
#include "korvan/shared.h"
#include "mainwindow.h"
#include "messageboxanswer.h"
#include "runtime/font.h"
#include "runtime/fwmath.h"
#include "runtime/xxtea.h"

namespace {

// A file that can't be opened reads as empty, so callers that compare a size or the content fail
// on it without a check of their own.
QByteArray readAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Makes missing parent folders first, and reports success only if every byte was accepted.
bool writeBytes(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).path());
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// The bytes a glyph image stands for in the firmware's tables, packed here by the rules of the
// format (independently of the converter): width byte, then the pixels.
std::vector<int> expectedGlyph(const QImage& image, int H, int bpp) {
  // An empty image is the width byte 0 alone, with no pixels after it.
  std::vector<int> out{image.width()};
  const int w = image.width();
  if (w == 0) return out;
  // The weights add up to 32, so the shift by 5 brings white back to exactly 255.
  auto grey = [&](int x, int y) {
    const QRgb p = image.pixel(x, y);
    return (11 * qRed(p) + 16 * qGreen(p) + 5 * qBlue(p)) >> 5;
  };
  // Each row starts on a new byte and the leftmost pixel is the highest bit. With a width of 10 a
  // row takes 2 bytes, and pixel 9 is bit 0x40 of the second. Any colour but pure black counts as
  // paper.
  if (bpp == 1) {
    for (int y = 0; y < H; ++y)
      for (int b = 0; b < (w + 7) / 8; ++b) {
        int v = 0;
        for (int i = 0; i < 8; ++i)
          if (b * 8 + i < w && image.pixel(b * 8 + i, y) == qRgb(0, 0, 0)) v |= 0x80 >> i;
        out.push_back(v);
      }
  } else if (bpp == 8) {
    // Stored as ink, not light: black becomes 255 and white 0.
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < w; ++x) out.push_back(255 - grey(x, y));
  } else {
    // Nibbles run on across row ends without padding, the first pixel in the low half: 3 x 3
    // pixels make 9 nibbles and 5 bytes. The min is needed because white, 255 * 0.0625 + 0.5,
    // comes to 16, which would give -1 instead of 0.
    std::vector<int> nibbles;
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < w; ++x) nibbles.push_back(15 - std::min(int(qRed(image.pixel(x, y)) * 0.0625 + 0.5), 15));
    for (size_t i = 0; i < nibbles.size(); i += 2)
      out.push_back(nibbles[i] | (i + 1 < nibbles.size() ? nibbles[i + 1] << 4 : 0));
  }
  return out;
}

// Compiles a C program around the header that prints bpp, width, height, count, the glyph
// table and the index, one number a line.
std::vector<long> compiledHeader(const QString& dir, const QString& header) {
  // The table's name depends on the font settings, so it is taken from the header itself and put
  // into the program below.
  const QString text = QString::fromUtf8(readAll(header));
  const QRegularExpressionMatch m = QRegularExpression("const unsigned char (font_\\w+)_bpp").match(text);
  if (!m.hasMatch()) {
    ADD_FAILURE() << "no table name in the header";
    return {};
  }
  const QString n = m.captured(1);
  const QString c = dir + "/dump.c";
  // The header is included, not linked, so sizeof sees the full arrays. arg() replaces a percent
  // sign followed by a digit, which leaves the printf formats alone.
  const QString program = QStringLiteral(
      "#include <stdio.h>\n#include \"%1\"\n"
      "int main(void) {\n"
      "  printf(\"%d\\n%d\\n%d\\n%d\\n\", %2_bpp, %2_width, %2_height, %2_count);\n"
      "  for (unsigned i = 0; i < sizeof %2; ++i) printf(\"%d\\n\", %2[i]);\n"
      "  for (unsigned i = 0; i < sizeof %2_indexes / sizeof %2_indexes[0]; ++i) printf(\"%u\\n\", %2_indexes[i]);\n"
      "  return 0;\n}\n").arg(header, n);
  if (!writeBytes(c, program.toUtf8())) return {};
  QProcess cc;
  cc.start("cc", {"-o", dir + "/dump", c});
  // A compiler error is reported with its own text; the empty result then fails the caller's size
  // comparison.
  if (!cc.waitForFinished(60000) || cc.exitCode() != 0) {
    ADD_FAILURE() << cc.readAllStandardError().toStdString();
    return {};
  }
  QProcess run;
  run.start(dir + "/dump", QStringList());
  run.waitForFinished(20000);
  std::vector<long> out;
  for (const QByteArray& l : run.readAllStandardOutput().split('\n'))
    if (!l.isEmpty()) out.push_back(l.toLong());
  return out;
}

// magic has a fourth byte that stays zero, so the three copied characters can be compared as a C
// string.
struct FontHeader {
  char magic[4] = {};
  int bpp = 0, width = 0, height = 0, count = 0;
  uint32_t tableBytes = 0;
  std::string lang;
};

// Deciphers the first 16 bytes of a font file and unpacks its fields. A shorter file gives the
// defaults, all zero or empty.
FontHeader decipheredHeader(const QByteArray& file) {
  FontHeader h;
  if (file.size() < 16) return h;
  uint32_t words[4];
  memcpy(words, file.constData(), 16);
  // A negative word count makes btea decipher. XXTEA mixes the whole block, so the count must be
  // the one used for enciphering: 4 words, 16 bytes.
  btea(words, -4, korvan::kFontFileKey);
  uint8_t b[16];
  memcpy(b, words, 16);
  memcpy(h.magic, b, 3);
  h.bpp = b[3];
  h.width = b[4];
  h.height = b[5];
  // Numbers are stored low byte first: bytes F3 00 would be 243. The casts keep the top byte from
  // being shifted into the sign of an int.
  h.count = b[6] | (b[7] << 8);
  h.tableBytes = b[8] | (b[9] << 8) | (uint32_t(b[10]) << 16) | (uint32_t(b[11]) << 24);
  h.lang = std::string(reinterpret_cast<const char*>(b + 12), 2);
  return h;
}

class FontConverterDialog : public ::testing::Test {
protected:
  void SetUp() override {
    prepareFirmwareMemory();
    FontFile::reset();
    old_ = QDir::currentPath();
    QDir::setCurrent(dir.path());
  }
  void TearDown() override {
    FontFile::reset();
    QDir::setCurrent(old_);
  }
  // A language file with é (built in), the euro sign and two hanzi (not built in).
  QString languageFile() {
    const QString path = dir.filePath("lang.jsn");
    EXPECT_TRUE(writeBytes(path, QStringLiteral("{\"1\": \"Caf\u00e9 5 \u20ac\", \"2\": \"\u4e2d\u6587\"}").toUtf8()));
    return path;
  }
  // Finds the widgets by object name, so renaming one in the dialog gives a null pointer here. The
  // font must have hanzi, or the tests that look for their ink fail.
  void useFont(FontConverter& d) {
    d.findChild<QFontComboBox*>("fontComboBox")->setCurrentFont(QFont("WenQuanYi Micro Hei"));
    d.findChild<QSpinBox*>("fontHeightSpin")->setValue(14);
  }

  QTemporaryDir dir;
  QString old_;
};

}  // namespace

TEST_F(FontConverterDialog, FreshSaveWritesAllStartingGlyphsAndAnEmptyFontFile) {
  FontConverter d;
  useFont(d);
  const QString header = dir.filePath("font.h");
  ASSERT_TRUE(d.saveFiles(header));
  const QByteArray bin = readAll(dir.filePath("font.bin"));
  // Nothing was added to the starting glyphs, so the font file is the 16-byte header alone:
  // characters already built in go into the C header but not into this file.
  ASSERT_EQ(bin.size(), 16);
  const FontHeader h = decipheredHeader(bin);
  EXPECT_STREQ(h.magic, "KF0");
  EXPECT_EQ(h.count, 0);
  EXPECT_EQ(h.tableBytes, 0u);
  EXPECT_EQ(h.lang, "en");
  const QString text = QString::fromUtf8(readAll(header));
  EXPECT_TRUE(text.contains("_count = 243;\n")) << text.left(600).toStdString();
  EXPECT_TRUE(text.contains("_bpp = 8;\n"));
  EXPECT_TRUE(text.contains("_std_bpp"));
  // The index breaks its line after every 16th entry: 16 lines, the last with 3 entries and "};".
  const QString index = text.mid(text.indexOf("_indexes[486] = {\n") + 18);
  // Each index entry is a code and an offset, two numbers, so 243 entries make 486 values. 243 =
  // 15 * 16 + 3 gives 15 lines of 32 numbers and a last one of 6.
  const QStringList lines = index.split('\n');
  ASSERT_GE(lines.size(), 16);
  EXPECT_EQ(lines[0].count("0x"), 32);
  EXPECT_EQ(lines[15].count("0x"), 6) << lines[15].toStdString();
  EXPECT_TRUE(lines[15].endsWith("};")) << lines[15].toStdString();
  // The last glyph line ends without a separator, the others with ", ".
  EXPECT_TRUE(text.contains("0x00, \n/* ASCII   1") || text.contains(", \n/* ASCII   1"));
  EXPECT_FALSE(text.contains(", \n};"));
}

TEST_F(FontConverterDialog, CompiledHeaderHoldsTheRenderedPixels) {
  struct Case {
    bool mono, fourBit;
    int bpp;
  };
  // The second case ticks both boxes: monochrome wins over 4 bits. The third also picks the style
  // that puts bold into the table's name, checked at the end of the loop.
  for (const Case& c : {Case{false, false, 8}, Case{true, true, 1}, Case{false, true, 4}}) {
    FontConverter d;
    useFont(d);
    d.findChild<QCheckBox*>("boxMonochrom")->setChecked(c.mono);
    d.findChild<QCheckBox*>("box4bpp")->setChecked(c.fourBit);
    d.findChild<QComboBox*>("styleComboBox")->setCurrentIndex(c.bpp == 4 ? 3 : 0);
    ASSERT_TRUE(d.appendLanguageFile(languageFile()));
    const QString header = dir.filePath(QStringLiteral("f%1.h").arg(c.bpp));
    ASSERT_TRUE(d.saveFiles(header));
    const std::vector<long> got = compiledHeader(dir.path(), header);
    const auto& chars = d.grid()->characters();
    ASSERT_EQ(chars.size(), 246u);  // 243 + euro + two hanzi; é is built in
    // Rebuilds the expected tables from the same glyph images: W is the widest image, and H is the
    // height of the X, used for packing all of them.
    std::vector<int> data;
    std::vector<long> index;
    int W = 0, H = 0;
    for (const BitmapChar2& ch : chars) {
      const QImage img = ch.generateBitmap();
      W = std::max(W, img.width());
      if (ch.code() == 'X') H = img.height();
    }
    for (const BitmapChar2& ch : chars) {
      // The offset is taken before the glyph is appended, so it points at the glyph's width byte.
      index.push_back(ch.code());
      index.push_back(long(data.size()));
      const std::vector<int> g = expectedGlyph(ch.generateBitmap(), H, c.bpp);
      data.insert(data.end(), g.begin(), g.end());
    }
    // The sizes must match before std::equal runs, since it reads as many elements from got as the
    // expected table has.
    ASSERT_EQ(got.size(), 4 + data.size() + index.size()) << c.bpp;
    EXPECT_EQ(got[0], c.bpp);
    EXPECT_EQ(got[1], W);
    EXPECT_EQ(got[2], H);
    EXPECT_EQ(got[3], 246);
    EXPECT_TRUE(std::equal(data.begin(), data.end(), got.begin() + 4)) << c.bpp;
    EXPECT_TRUE(std::equal(index.begin(), index.end(), got.begin() + 4 + long(data.size()))) << c.bpp;
    // Ink was drawn for the hanzi.
    const QImage zhong = chars[245].generateBitmap();
    EXPECT_EQ(chars[245].code(), 0x6587);
    EXPECT_GT(zhong.width(), 8);
    const QString text = QString::fromUtf8(readAll(header));
    EXPECT_EQ(text.contains(QStringLiteral("_bold_bpp")), c.bpp == 4);
  }
}

TEST_F(FontConverterDialog, FontFileIsReadBackByTheFirmwaresLoader) {
  FontConverter d;
  useFont(d);
  d.findChild<QLineEdit*>("lnLangCode")->setText("ZH");  // the mask makes it lower case
  ASSERT_TRUE(d.appendLanguageFile(languageFile()));
  // saveFiles doesn't make folders, as FileNamesAndFailures shows, so this one must exist first.
  ASSERT_TRUE(QDir().mkpath(dir.filePath("Lang/zh")));
  ASSERT_TRUE(d.saveFiles(dir.filePath("Lang/zh/font.h")));
  const QByteArray bin = readAll(dir.filePath("Lang/zh/font.bin"));
  const FontHeader h = decipheredHeader(bin);
  EXPECT_EQ(h.count, 3);
  EXPECT_EQ(h.lang, "zh");
  // The layout by size: 16 bytes of header, 8 for each character (24 here), then the glyph tables.
  EXPECT_EQ(qsizetype(16 + 8 * h.count + h.tableBytes), bin.size());

  // Three bytes, to take the terminator along. The loader accepts a file only for the language set
  // here, so this must come before loadFromFile.
  memcpy(FontFile::m_lngCode, "zh", 3);
  FontFile::FontFileData& slot = FontFile::m_fontFiles[0];
  ASSERT_EQ(slot.loadFromFile("Lang/zh/font.bin"), 1);
  EXPECT_EQ(slot.count, 3);
  EXPECT_EQ(slot.bpp, 8);
  const auto& chars = d.grid()->characters();
  // Starts behind the 243 starting glyphs, which the file doesn't hold.
  for (size_t i = 243; i < chars.size(); ++i) {
    Image g{};
    ASSERT_TRUE(slot.find(chars[i].code(), uint16_t(h.height), &g)) << chars[i].code();
    const QImage img = chars[i].generateBitmap();
    const std::vector<int> want = expectedGlyph(img, h.height, 8);
    ASSERT_EQ(g.width, want[0]);
    // pixels points behind the width byte, so the expected glyph is compared from its second
    // element.
    EXPECT_TRUE(std::equal(want.begin() + 1, want.end(), g.pixels)) << chars[i].code();
  }
  // Another language's loader refuses it.
  memcpy(FontFile::m_lngCode, "en", 3);
  EXPECT_EQ(slot.loadFromFile("Lang/zh/font.bin"), 0);
}

TEST_F(FontConverterDialog, FileNamesAndFailures) {
  // Only a dot in the file name counts as the start of an extension, not one in a folder's name,
  // and a leading dot doesn't either: .h becomes .h.bin.
  EXPECT_EQ(fontconv::binaryPathFor("dir a.b/font"), "dir a.b/font.bin");
  EXPECT_EQ(fontconv::binaryPathFor("dir a.b/font.h"), "dir a.b/font.bin");
  EXPECT_EQ(fontconv::binaryPathFor("font.x.h"), "font.x.bin");
  EXPECT_EQ(fontconv::binaryPathFor("dir/.h"), "dir/.h.bin");
  EXPECT_EQ(fontconv::binaryPathFor("font"), "font.bin");

  FontConverter d;
  useFont(d);
  QDir().mkpath(dir.filePath("dir a.b"));
  // An older, longer font file is replaced as a whole.
  ASSERT_TRUE(writeBytes(dir.filePath("dir a.b/font.bin"), QByteArray(5000, 'x')));
  ASSERT_TRUE(d.saveFiles(dir.filePath("dir a.b/font")));
  EXPECT_EQ(readAll(dir.filePath("dir a.b/font.bin")).size(), 16);
  EXPECT_FALSE(QFile::exists(dir.filePath("a.bin")));
  // The header keeps the name it was given; no .h is added.
  EXPECT_TRUE(QFile::exists(dir.filePath("dir a.b/font")));

  // A folder that isn't there: the warning, nothing written.
  {
    MessageBoxAnswer box;
    EXPECT_FALSE(d.saveFiles(dir.filePath("missing/font.h")));
    EXPECT_EQ(box.text(), "Error font header: Unable to open file");
  }
  // The header comes first: when it can't be written, no font file is left either.
  EXPECT_FALSE(QFile::exists(dir.filePath("missing/font.bin")));

  // A set too large for the firmware is refused and the old font file stays.
  FontConverter big;
  useFont(big);
  // A hanzi 60 high and about as wide takes some 3600 bytes at 8 bits a pixel, so 700 of them come
  // to about 2.5 million.
  big.findChild<QSpinBox*>("fontHeightSpin")->setValue(60);
  QString many;
  for (char16_t c = 0x4E00; c < 0x4E00 + 700; ++c) many += QChar(c);
  // Bare characters without any JSON around them: appendLanguageFile takes them all the same.
  ASSERT_TRUE(writeBytes(dir.filePath("many.jsn"), many.toUtf8()));
  ASSERT_TRUE(big.appendLanguageFile(dir.filePath("many.jsn")));
  ASSERT_TRUE(writeBytes(dir.filePath("big.bin"), "old"));
  {
    MessageBoxAnswer box;
    EXPECT_FALSE(big.saveFiles(dir.filePath("big.h")));
    EXPECT_TRUE(box.text().startsWith("Error font binary:")) << box.text().toStdString();
  }
  EXPECT_EQ(readAll(dir.filePath("big.bin")), QByteArray("old"));
  // A language file that can't be read adds nothing.
  const size_t before = d.grid()->characters().size();
  EXPECT_FALSE(d.appendLanguageFile(dir.filePath("none.jsn")));
  EXPECT_EQ(d.grid()->characters().size(), before);
}

TEST_F(FontConverterDialog, SeededChineseFontsLoadAndDrawChineseText) {
  const QString card = dir.filePath("card");
  CardFolder::seed(card, {"en", "zh"});
  for (const char* name : FontFile::kFileNames) {
    const QByteArray file = readAll(card + "/Lang/zh/" + name);
    // More than the bare 16-byte header, so there are glyphs in it.
    EXPECT_GT(file.size(), 16) << name;
    EXPECT_LT(file.size(), 1048576) << name;
  }
  // The loader looks for Lang/zh under the current folder, so the card must be current before
  // checkAndLoad.
  QDir::setCurrent(card);
  FontFile::checkAndLoad("zh");
  ASSERT_FALSE(FontFile::m_loadError);
  // The characters of the seeded Chinese table besides the 126 signs of CJK punctuation and
  // the full-width forms that every file holds.
  for (const auto& slot : FontFile::m_fontFiles) EXPECT_GT(slot.count, 126 + 200);

  // Every font measures "中文" wider than two "?" and has ink in its glyphs.
  for (Font_Enum f = 0; f < kFontSlots; ++f) {
    // A character missing from the font is drawn as a question mark, which would make both widths
    // equal; hence strictly greater.
    EXPECT_GT(Font::getFontWidth(f, "\xE4\xB8\xAD\xE6\x96\x87", -1), 2 * Font::getFontWidth(f, '?')) << int(f);
    Font font(f);
    const Image* q = font.getUtfChar('?');
    // The pointer is kept apart from q, so the comparison below doesn't depend on q staying
    // unchanged during the second getUtfChar. Addresses are compared, not pixels.
    const uint8_t* questionPixels = q->pixels;
    const Image* g = font.getUtfChar(0x4E2D);
    EXPECT_NE(g->pixels, questionPixels) << int(f);
    EXPECT_EQ(g->height, Font::getFontHeight(f));
  }
}

TEST(MarletFontConverter, TheWindowsSlotOpensTheSameDialog) {
  QTemporaryDir home;
  // Must be set before the window is made, so that settings are looked up in the temporary folder
  // and not in the user's own.
  qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
  const QString old = QDir::currentPath();
  auto* w = new MainWindow();
  w->on_actionFont_converter_triggered();
  auto* d = w->findChild<FontConverter*>();
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(d->isVisible());
  // Not modal, so the slot returns at once and the test goes on with the dialog open.
  EXPECT_FALSE(d->isModal());
  EXPECT_EQ(d->windowTitle(), "Font Converter");
  delete w;
  // No event loop runs here, so objects waiting for deleteLater are deleted by hand.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QDir::setCurrent(old);
}
