/*
 * Finds glyphs and measures text from two sources: the compiled tables and, for each font, a slot
 * filled from the current language's font file. checkAndLoad records the language code and fills
 * the slots through loadFromFile, which checks a file completely before the slot takes over its
 * memory. Lookups try the compiled font, then the slot, then the compiled "?". The slots, the
 * language code and FONT_FILE are shared by the Font objects, and setFont also moves FONT_FILE to
 * the chosen slot.
 */
#include "runtime/font.h"

#include <string.h>

#include "korvan/shared.h"
#include "runtime/files.h"
#include "runtime/fwmath.h"
#include "runtime/fwstring.h"
#include "runtime/sdram.h"
#include "runtime/xxtea.h"

FontFile::FontFileData FontFile::m_fontFiles[kFontSlots] = {};
char FontFile::m_lngCode[3] = {0, 0, 0};
bool FontFile::m_fontsLoaded = false;
bool FontFile::m_loadError = false;
const char* const FontFile::kFileNames[kFontSlots] = {"f18std.kft", "f18bold.kft", "f22bold.kft",
                                                      "f12bold.kft", "f40bold.kft"};
FontFile FONT_FILE;

namespace {

struct FontMetrics {
  uint16_t width, height;
};
// Eight entries, so that font & 7 needs no range check; the last three repeat font 0, in step with
// fontIndex.
constexpr FontMetrics kMetrics[8] = {{14, 18}, {14, 18}, {19, 22}, {10, 12},
                                     {30, 40}, {14, 18}, {14, 18}, {14, 18}};

// Font values 5 to 7 have no font of their own: they use font 0 and its slot.
int fontIndex(Font_Enum font) {
  // The mask drops the drawing variant bits: 9, bold with the highlight bit, gives 1.
  const int i = font & 7;
  return i < kFontSlots ? i : 0;
}

// Glyph bytes after the advance byte at a bit depth.
uint32_t glyphSize(uint32_t width, uint32_t height, uint8_t bpp) {
  // One-bit rows are padded to whole bytes, while 4-bit pixels run on across rows and only the
  // total is rounded up. A 14x18 glyph takes 36 bytes at 1 bit, 126 at 4 and 252 at 8.
  if (bpp == 1) return height * ((width + 7) / 8);
  if (bpp == 4) return (width * height + 1) / 2;
  return width * height;
}

bool compiledGlyph(int fontI, uint32_t codePoint, uint16_t height, Image* out) {
  const CompiledFont& f = COMPILED_FONTS[fontI];
  int entry = -1;
  // Shortcut for ASCII: where entry n holds code point n, no search is needed.
  if (codePoint < 128 && f.indexes[2 * codePoint] == codePoint) {
    entry = int(codePoint);
  } else {
    entry = Font::findUtfChar(codePoint, f.indexes, f.count);
  }
  if (entry < 0) return false;
  const uint8_t* g = f.glyphs + f.indexes[2 * entry + 1];
  *out = Image{g[0], height, 8, g + 1};
  return true;
}

// The glyph of a code point in a font and a slot, falling back to "?".
void lookup(int fontI, const FontFile::FontFileData* slot, int codePoint, Image* out) {
  const uint16_t height = kMetrics[fontI].height;
  if (codePoint >= 0) {
    if (compiledGlyph(fontI, uint32_t(codePoint), height, out)) return;
    if (slot && slot->find(uint32_t(codePoint), height, out)) return;
  }
  // Negative code points come straight here. Were "?" itself absent, out would stay as the caller
  // set it.
  compiledGlyph(fontI, '?', height, out);
}

}  // namespace

// ---- font-file slots -----------------------------------------------------------------

void FontFile::setFont(Font_Enum font) { current_ = &m_fontFiles[fontIndex(font)]; }

void FontFile::FontFileData::unload() {
  count = 0;
  sdram_free(index);
  sdram_free(glyphs);
  index = nullptr;
  glyphs = nullptr;
  glyphBytes = 0;
}

bool FontFile::FontFileData::find(uint32_t codePoint, uint16_t h, Image* out) const {
  if (count <= 0 || !index) return false;
  const int entry = Font::findUtfChar(codePoint, index, count);
  if (entry < 0) return false;
  const uint8_t* g = glyphs + index[2 * entry + 1];
  *out = Image{g[0], h, bpp, g + 1};
  return true;
}

// The new tables stay in locals until the last check has passed, so a failure leaves the slot as
// unload made it: empty.
int FontFile::FontFileData::loadFromFile(const char* path) {
  unload();
  FILE* file = nullptr;
  if (openFileRead(path, &file) != 0) return 0;
  uint32_t* newIndex = nullptr;
  uint8_t* newGlyphs = nullptr;
  auto fail = [&]() {
    sdram_free(newIndex);
    sdram_free(newGlyphs);
    closeFile(&file);
    return 0;
  };
  const long size = fSize(&file);
  uint8_t header[korvan::kFontFileHeaderBytes];
  int got = 0;
  if (size < 0 || size >= long(korvan::kFontFileSizeLimit)) return fail();
  if (readFile(header, sizeof(header), &file, &got) != 0 || got != int(sizeof(header))) return fail();
  uint32_t words[4];
  memcpy(words, header, sizeof(words));
  // The negative count makes btea decipher; four words are the 16 header bytes parsed below.
  btea(words, -4, korvan::kFontFileKey);
  memcpy(header, words, sizeof(words));
  if (memcmp(header, korvan::kFontFileMagics[0], 3) != 0 && memcmp(header, korvan::kFontFileMagics[1], 3) != 0)
    return fail();
  const uint8_t newBpp = header[3];
  const uint32_t entries = header[6] | (header[7] << 8);
  const uint32_t tableBytes = header[8] | (header[9] << 8) | (uint32_t(header[10]) << 16) |
                              (uint32_t(header[11]) << 24);
  const uint16_t storedCrc = uint16_t(header[14] | (header[15] << 8));
  // The checksum was taken with the placeholder in its own field, so the field is put back to that
  // before the CRC runs.
  header[14] = uint8_t(korvan::kFontFileCrcPlaceholder);
  header[15] = uint8_t(korvan::kFontFileCrcPlaceholder >> 8);
  if (header[12] != m_lngCode[0] || header[13] != m_lngCode[1]) return fail();
  if (newBpp != 1 && newBpp != 4 && newBpp != 8) return fail();
  // Header, 8 bytes per index entry and glyph table must fill the file exactly; 100 entries and
  // 5000 table bytes need 5800 bytes after the header. The 64-bit sum can't wrap on a huge
  // tableBytes.
  if (uint64_t(korvan::kFontFileHeaderBytes) + 8ull * entries + tableBytes != uint64_t(size)) return fail();

  const unsigned indexBytes = 8 * entries;
  // An empty table still asks for one byte, so a null result means only that memory ran out.
  newIndex = static_cast<uint32_t*>(sdram_malloc(indexBytes ? indexBytes : 1));
  newGlyphs = static_cast<uint8_t*>(sdram_malloc(tableBytes ? tableBytes : 1));
  if (!newIndex || !newGlyphs) return fail();
  if (readFile(newIndex, indexBytes, &file, &got) != 0 || got != int(indexBytes)) return fail();
  // A piece may come back short, as the loop advances by what was read; 70000 bytes are asked for
  // as 32768, 32768 and 4464. Reading nothing is a failure, which also keeps the loop from running
  // forever.
  for (uint32_t done = 0; done < tableBytes;) {
    const uint32_t piece = tableBytes - done < 32768 ? tableBytes - done : 32768;
    if (readFile(newGlyphs + done, piece, &file, &got) != 0 || got <= 0) return fail();
    done += uint32_t(got);
  }
  // One CRC runs through header, index and glyphs, each call starting from the previous result.
  uint16_t crc = getCrc16Init(reinterpret_cast<const char*>(header), sizeof(header), 0xFFFF);
  crc = getCrc16Init(reinterpret_cast<const char*>(newIndex), indexBytes, crc);
  crc = getCrc16Init(reinterpret_cast<const char*>(newGlyphs), tableBytes, crc);
  if (crc != storedCrc) return fail();
  // The index must be sorted, and every glyph must lie inside the glyph table.
  for (uint32_t i = 0; i < entries; ++i) {
    const uint32_t cp = newIndex[2 * i], offset = newIndex[2 * i + 1];
    // Entry 2 * i - 2 is the previous code point. Duplicates fail too, since findUtfChar's binary
    // search needs strictly rising values.
    if (i > 0 && cp <= newIndex[2 * i - 2]) return fail();
    // Must come before the next step, which reads the advance byte at this offset.
    if (offset >= tableBytes) return fail();
    const uint64_t end = uint64_t(offset) + 1 + glyphSize(newGlyphs[offset], header[5], newBpp);
    if (end > tableBytes) return fail();
  }
  // From here nothing can fail, and the slot owns both blocks until unload.
  width = header[4];
  height = header[5];
  bpp = newBpp;
  index = newIndex;
  glyphs = newGlyphs;
  glyphBytes = tableBytes;
  count = int32_t(entries);
  closeFile(&file);
  return 1;
}

void FontFile::checkAndLoad(const char* code) {
  if (!code) return;
  // Only the first two characters count, so "en" and "enUS" are the same language. A failed load
  // also counts as loaded and isn't tried again until another code or a reset.
  if (m_fontsLoaded && strncmp(m_lngCode, code, 2) == 0) return;
  // The code must be stored before the loop: it forms the path, such as "Lang/en/f18std.kft", and
  // loadFromFile compares it with the code in the header.
  strncpy(m_lngCode, code, 2);
  m_lngCode[2] = 0;
  m_fontsLoaded = true;
  for (int i = 0; i < kFontSlots; ++i) {
    String path("Lang/");
    path.append(m_lngCode);
    path.append('/');
    path.append(kFileNames[i]);
    if (!m_fontFiles[i].loadFromFile(path.data)) {
      m_loadError = true;
      return;
    }
  }
  m_loadError = false;
}

void FontFile::reset() {
  for (auto& slot : m_fontFiles) slot.unload();
  memset(m_lngCode, 0, sizeof(m_lngCode));
  m_fontsLoaded = false;
  m_loadError = false;
  FONT_FILE.setFont(0);
}

// ---- fonts ---------------------------------------------------------------------------

Font::Font() : file_(&FONT_FILE) { setFont(0); }

Font::Font(Font_Enum font) : file_(&FONT_FILE) { setFont(font); }

void Font::setFont(Font_Enum font) {
  font_ = font;
  file_->setFont(font);
  const int i = fontIndex(font);
  width_ = kMetrics[font & 7].width;
  height_ = kMetrics[font & 7].height;
  count_ = COMPILED_FONTS[i].count;
  bpp_ = 8;
  glyphs_ = COMPILED_FONTS[i].glyphs;
  indexes_ = COMPILED_FONTS[i].indexes;
}

const Image* Font::getUtfChar(unsigned codePoint) {
  // Code points past the 32-bit int range count as missing.
  lookup(fontIndex(font_), file_->slot(), codePoint > 0x7FFFFFFFu ? -1 : int(codePoint), &image_);
  return &image_;
}

// Returns the entry number, not the glyph offset, or -1. Among 32, 63, 65 and 90, a search for 65
// tries entry 1, moves lo to 2 and returns 2. A count of 0 skips the loop.
int Font::findUtfChar(uint32_t codePoint, const uint32_t* index, int count) {
  int lo = 0, hi = count - 1;
  while (lo <= hi) {
    const int mid = (lo + hi) / 2;
    const uint32_t c = index[2 * mid];
    if (c == codePoint) return mid;
    if (codePoint < c) {
      hi = mid - 1;
    } else {
      lo = mid + 1;
    }
  }
  return -1;
}

int Font::getFontWidth(Font_Enum font, int codePoint) {
  Image image{};
  const int i = fontIndex(font);
  // Takes the font's slot directly, so measuring doesn't move FONT_FILE away from the font being
  // drawn.
  lookup(i, &FontFile::m_fontFiles[i], codePoint, &image);
  return image.width;
}

int Font::getFontWidth(Font_Enum font, const char* text, int16_t maxChars) {
  int width = 0, cp = 0;
  // maxChars counts decoded characters, not bytes. A null text measures 0, and a null from the
  // decoder ends the sum with what was added so far.
  for (int n = 0; text && *text && (maxChars < 0 || n < maxChars); ++n) {
    text = String::utf8_decode(text, &cp);
    if (!text) break;
    width += getFontWidth(font, cp);
  }
  return width;
}

int Font::getFontHeight(Font_Enum font) { return kMetrics[font & 7].height; }
