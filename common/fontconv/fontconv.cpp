/*
 * Turns a set of characters into the two output forms, C header text and a binary font file.
 * render or setGlyphs has to come first: each stores the settings, the common height and a list of
 * glyphs with one ink byte per pixel, and the output methods only read that state. packGlyph
 * reduces the ink to the chosen depth. Both writers put a width byte before each glyph's packed
 * bytes and record the offset of that byte. The order of the glyphs matters, because fontFile
 * leaves out the leading ones by count.
 */
#include "fontconv/fontconv.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "gen_traits.h"
#include "korvan/shared.h"
#include "runtime/fwmath.h"
#include "runtime/fwstring.h"
#include "runtime/xxtea.h"

namespace fontconv {

int weightOf(int entry) {
  switch (entry) {
    case 1: return 600;
    case 2: return 700;
    case 3: return 900;
    default: return 400;
  }
}

// The length has to equal kStartingCharacters (128 + 115 = 243), since fontFile skips that many
// glyphs. The list itself needs no order; render sorts it.
std::vector<uint32_t> startingCharacters() {
  std::vector<uint32_t> out;
  for (uint32_t c = 0; c < 128; ++c) out.push_back(c);
  for (int i = 0; i < String::asciiMapCount(); ++i) out.push_back(uint32_t(String::asciiMapCodePoint(i)));
  return out;
}

namespace {

// The face is released before the library it belongs to. Null handles are skipped, so render can
// return early at any step without its own cleanup.
struct FreeType {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  ~FreeType() {
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
};

// Both helpers write the lowest byte first, whatever the machine's byte order: 0x1234 becomes
// 0x34, 0x12. The vector must already be large enough.
void put16(std::vector<uint8_t>& out, size_t at, uint32_t v) {
  out[at] = uint8_t(v);
  out[at + 1] = uint8_t(v >> 8);
}

void put32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + i] = uint8_t(v >> (8 * i));
}

}  // namespace

std::string binaryPathFor(const std::string& headerPath) {
  const size_t slash = headerPath.find_last_of('/');
  // The last dot of the path may belong to a directory, so it counts only behind the name's start:
  // in "a.b/font" the dot is at 1 and the name starts at 4, so ".bin" is appended.
  const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  const size_t dot = headerPath.find_last_of('.');
  // A leading dot names a hidden file, not a suffix.
  if (dot == std::string::npos || dot <= nameStart) return headerPath + ".bin";
  return headerPath.substr(0, dot) + ".bin";
}

void Converter::setGlyphs(const Settings& settings, int height, std::vector<Glyph> glyphs) {
  settings_ = settings;
  height_ = std::max(height, 0);
  glyphs_ = std::move(glyphs);
  for (Glyph& g : glyphs_) {
    // The width is stored in one byte. A block that doesn't match the clamped width and the height
    // is replaced by a blank one, which keeps packGlyph's indexing within the block.
    g.width = std::clamp(g.width, 0, 255);
    if (g.ink.size() != size_t(g.width) * size_t(height_)) g.ink.assign(size_t(g.width) * size_t(height_), 0);
  }
}

bool Converter::render(const Settings& settings, std::vector<uint32_t> characters,
                       std::string* error) {
  settings_ = settings;
  glyphs_.clear();
  // unique drops only neighbouring duplicates, so the sort has to come first. The order also
  // decides which glyphs fontFile leaves out.
  std::sort(characters.begin(), characters.end());
  characters.erase(std::unique(characters.begin(), characters.end()), characters.end());

  FreeType ft;
  if (FT_Init_FreeType(&ft.library) != 0 ||
      FT_New_Face(ft.library, settings.fontPath.c_str(), 0, &ft.face) != 0) {
    if (error) *error = "Unable to open the font " + settings.fontPath;
    return false;
  }
  // A width of 0 makes FreeType use the same value as for the height.
  if (settings.pixelSize <= 0 || FT_Set_Pixel_Sizes(ft.face, 0, FT_UInt(settings.pixelSize)) != 0) {
    if (error) *error = "The font has no pixel size " + std::to_string(settings.pixelSize);
    return false;
  }
  // The metrics are in 1/64 pixel and the descender is negative: 832 and -192 give an ascender of
  // 13 and a line height of 1024 / 64 = 16.
  const FT_Size_Metrics& m = ft.face->size->metrics;
  const int ascender = int(std::lround(m.ascender / 64.0));
  const int lineHeight = int(std::lround((m.ascender - m.descender) / 64.0));
  // With a height of 20, a line of 16, an ascender of 13 and no offset, the baseline below comes
  // to (20 - 16) / 2 + 13 = row 15.
  height_ = settings.advanced && settings.height > 0 ? settings.height : lineHeight;
  // The line is centred in the glyph height, then moved by the vertical offset.
  const int baseline = (height_ - lineHeight) / 2 + ascender + (settings.advanced ? settings.offsetY : 0);
  const int shiftX = settings.advanced ? settings.offsetX : 0;
  const FT_Int32 loadFlags =
      FT_LOAD_RENDER | (settings.monochrome ? FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME : FT_LOAD_TARGET_LIGHT);

  for (uint32_t cp : characters) {
    Glyph g;
    g.codePoint = cp;
    // Index 0 is FreeType's missing glyph, and control characters are sent there without a lookup.
    // They still get an entry of width 0, because dropping them would shift the positions that
    // fontFile counts.
    const FT_UInt index = cp < 32 ? 0 : FT_Get_Char_Index(ft.face, cp);
    if (index == 0 || FT_Load_Glyph(ft.face, index, loadFlags) != 0) {
      glyphs_.push_back(g);  // not in the font: an empty glyph
      continue;
    }
    const FT_GlyphSlot slot = ft.face->glyph;
    // The advance, not the bitmap's own width, sets the cell. Ink that reaches beyond the cell is
    // cut off by the tests in the loops below.
    g.width = settings.advanced && settings.width > 0 ? settings.width
                                                      : int(std::lround(slot->advance.x / 64.0));
    g.width = std::clamp(g.width, 0, 255);
    g.ink.assign(size_t(g.width) * size_t(height_), 0);
    const FT_Bitmap& b = slot->bitmap;
    for (unsigned row = 0; row < b.rows; ++row) {
      // bitmap_top counts upwards from the baseline: with the baseline at 15 and a top of 10, the
      // first bitmap row lands on row 5.
      const int y = baseline - slot->bitmap_top + int(row);
      if (y < 0 || y >= height_) continue;
      for (unsigned col = 0; col < b.width; ++col) {
        const int x = slot->bitmap_left + shiftX + int(col);
        if (x < 0 || x >= g.width) continue;
        // The pitch is signed and may be negative; the cast keeps the product signed. In a
        // monochrome bitmap the leftmost pixel is the highest bit, so column 10 is bit 5 of byte
        // 1.
        const uint8_t* line = b.buffer + long(row) * b.pitch;
        const uint8_t v = b.pixel_mode == FT_PIXEL_MODE_MONO
                              ? ((line[col / 8] >> (7 - col % 8)) & 1 ? 255 : 0)
                              : line[col];
        g.ink[size_t(y) * size_t(g.width) + size_t(x)] = v;
      }
    }
    glyphs_.push_back(std::move(g));
  }
  return true;
}

int Converter::widest() const {
  int w = 0;
  for (const Glyph& g : glyphs_) w = std::max(w, g.width);
  return w;
}

// The name depends on the widest glyph, so it is settled only once the glyphs are in place. It
// prefixes each symbol in headerFile.
std::string Converter::tableName() const {
  return "font_" + std::to_string(widest()) + "x" + std::to_string(height_) + "_" +
         (settings_.weightEntry != 0 ? "bold" : "std");
}

std::vector<uint8_t> Converter::packGlyph(const Glyph& g) const {
  std::vector<uint8_t> out;
  const int bpp = bitsPerPixel();
  const size_t pixels = size_t(g.width) * size_t(height_);
  if (bpp == 8) return g.ink.empty() ? std::vector<uint8_t>(pixels, 0) : g.ink;
  // An empty block reads as background, so glyphs without ink still yield their full number of
  // bytes.
  auto ink = [&](size_t i) -> int { return g.ink.empty() ? 0 : g.ink[i]; };
  if (bpp == 4) {
    // Pixels run on across row ends, two to a byte with the first in the low half; an odd total is
    // rounded up. In a glyph 5 wide, the second row starts in the high half of byte 2.
    out.assign((pixels + 1) / 2, 0);
    for (size_t i = 0; i < pixels; ++i) {
      // The grey of the rendered pixel, turned into ink: 15 - min(round(grey / 16), 15).
      const int grey = 255 - ink(i);
      // Ink 255 gives grey 0 and the value 15; ink 128 gives grey 127, level 8 and the value 7.
      // Ink 0 gives level 16, which without the cap would turn into -1.
      const int v = 15 - std::min(int(std::lround(grey / 16.0)), 15);
      out[i / 2] |= uint8_t(i % 2 ? v << 4 : v);
    }
    return out;
  }
  // Unlike the 4-bit form, each row starts on a new byte: a width of 10 takes 2 bytes, and x = 9
  // is mask 0x40 of the second.
  const size_t rowBytes = (size_t(g.width) + 7) / 8;
  out.assign(rowBytes * size_t(height_), 0);
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < g.width; ++x)
      if (ink(size_t(y) * size_t(g.width) + size_t(x)) >= 128)
        out[size_t(y) * rowBytes + size_t(x) / 8] |= uint8_t(0x80 >> (x % 8));
  return out;
}

std::string Converter::headerFile(const std::string& fileName) const {
  const std::string name = tableName();
  const int W = widest();
  char buf[256];
  std::string out = "/* File " + fileName +
                    "\n * This is an automatically generated header file.\n"
                    " * Width of an image has been automatically aligned to 8-bits multiplication.\n"
                    " * Image properties:\n * Width : " + std::to_string(W) + " px\n * Height: " +
                    std::to_string(height_) + " px\n \n";
  if (settings_.advanced)
    out += " * Offset X,Y : " + std::to_string(settings_.offsetX) + ", " +
           std::to_string(settings_.offsetY) + " px\n";
  out += " * Font : " + settings_.description + " \n * Font height : " +
         std::to_string(settings_.pixelSize) + " px\n*/\n";
  out += "const unsigned char " + name + "_bpp = " + std::to_string(bitsPerPixel()) + ";\n";
  out += "const unsigned char " + name + "_proportional = 1;\n";
  out += "const short " + name + "_mult = 0;\n";
  out += "const short " + name + "_width = " + std::to_string(W) + ";\n";
  out += "const short " + name + "_height = " + std::to_string(height_) + ";\n";
  out += "const short " + name + "_count = " + std::to_string(glyphs_.size()) + ";\n";
  out += "const unsigned char " + name + "[] = {\n";
  std::vector<uint32_t> offsets;
  uint32_t offset = 0;
  for (size_t i = 0; i < glyphs_.size(); ++i) {
    const Glyph& g = glyphs_[i];
    if (g.codePoint < 128) {
      // Codes without a printable form appear as a space, so that a line break, for one, can't
      // split the comment.
      const char shown = g.codePoint >= 32 && g.codePoint < 127 ? char(g.codePoint) : ' ';
      snprintf(buf, sizeof(buf), "/* ASCII %3u=%c */   ", unsigned(g.codePoint), shown);
    } else {
      std::string utf8;
      const uint32_t c = g.codePoint;
      // The code point is encoded as UTF-8 by hand: U+0160 becomes 0xC5, 0xA0.
      if (c < 0x800) {
        utf8 = {char(0xC0 | (c >> 6)), char(0x80 | (c & 0x3F))};
      } else if (c < 0x10000) {
        utf8 = {char(0xE0 | (c >> 12)), char(0x80 | ((c >> 6) & 0x3F)), char(0x80 | (c & 0x3F))};
      } else {
        utf8 = {char(0xF0 | (c >> 18)), char(0x80 | ((c >> 12) & 0x3F)),
                char(0x80 | ((c >> 6) & 0x3F)), char(0x80 | (c & 0x3F))};
      }
      // A comment must not be closed by the character itself.
      if (utf8 == "*" || utf8 == "/") utf8 = " ";
      snprintf(buf, sizeof(buf), "/* Unicode %4u (%s ) */   ", unsigned(c), utf8.c_str());
    }
    out += buf;
    const std::vector<uint8_t> bytes = packGlyph(g);
    std::string line;
    snprintf(buf, sizeof(buf), "0x%02x, ", unsigned(g.width));
    line += buf;
    for (uint8_t b : bytes) {
      snprintf(buf, sizeof(buf), "0x%02x, ", unsigned(b));
      line += buf;
    }
    // Only the last glyph loses its closing ", ". The width byte guarantees that there is one to
    // remove, even for an empty glyph.
    if (i + 1 == glyphs_.size()) line.resize(line.size() - 2);
    out += line + "\n";
    offsets.push_back(offset);
    // The 1 is the width byte, so an offset points at the width and the pixels follow it.
    offset += uint32_t(1 + bytes.size());
  }
  out += "};\n\n";
  out += "const unsigned int " + name + "_indexes[" + std::to_string(2 * glyphs_.size()) + "] = {\n";
  for (size_t i = 0; i < glyphs_.size(); ++i) {
    snprintf(buf, sizeof(buf), "0x%04x, 0x%06x", unsigned(glyphs_[i].codePoint), unsigned(offsets[i]));
    out += buf;
    if (i + 1 < glyphs_.size()) out += ", ";
    if ((i + 1) % 16 == 0) out += "\n";
  }
  out += "};\n\n";
  return out;
}

std::vector<uint8_t> Converter::fontFile(size_t first) const {
  // Fewer glyphs than `first` give an empty font file; a plain subtraction would wrap around.
  const size_t count = glyphs_.size() > first ? glyphs_.size() - first : 0;
  std::vector<uint8_t> index(8 * count), table;
  for (size_t i = 0; i < count; ++i) {
    const Glyph& g = glyphs_[first + i];
    put32(index, 8 * i, g.codePoint);
    // The offset is taken before the width is appended, so it points at the width byte.
    put32(index, 8 * i + 4, uint32_t(table.size()));
    table.push_back(uint8_t(g.width));
    const std::vector<uint8_t> bytes = packGlyph(g);
    table.insert(table.end(), bytes.begin(), bytes.end());
  }
  // The code below needs at least 16 header bytes: the checksum ends at byte 15, and four 32-bit
  // words are encrypted.
  std::vector<uint8_t> header(korvan::kFontFileHeaderBytes, 0);
  memcpy(header.data(), gen::kFontFileMagic, 3);
  header[3] = uint8_t(bitsPerPixel());
  // The width covers the skipped glyphs too. Both dimensions are capped to fit one byte.
  header[4] = uint8_t(std::min(widest(), 255));
  header[5] = uint8_t(std::min(height_, 255));
  put16(header, 6, uint32_t(count));
  put32(header, 8, uint32_t(table.size()));
  // Two letters, zero-padded.
  header[12] = uint8_t(settings_.language.size() > 0 ? settings_.language[0] : 0);
  header[13] = uint8_t(settings_.language.size() > 1 ? settings_.language[1] : 0);
  put16(header, 14, korvan::kFontFileCrcPlaceholder);
  // The checksum runs over the header with the placeholder in its own field, then the index, then
  // the table, each call continuing from the last result. A reader must put the placeholder back
  // before it compares.
  uint16_t crc = getCrc16Init(reinterpret_cast<const char*>(header.data()), unsigned(header.size()), 0xFFFF);
  crc = getCrc16Init(reinterpret_cast<const char*>(index.data()), unsigned(index.size()), crc);
  crc = getCrc16Init(reinterpret_cast<const char*>(table.data()), unsigned(table.size()), crc);
  put16(header, 14, crc);
  // The checksum has to be in place before this step, since it is encrypted with the rest of the
  // first 16 bytes. The index and the table stay plain. A positive word count makes btea encrypt.
  uint32_t words[4];
  memcpy(words, header.data(), sizeof(words));
  btea(words, 4, korvan::kFontFileKey);
  memcpy(header.data(), words, sizeof(words));
  std::vector<uint8_t> out = header;
  out.insert(out.end(), index.begin(), index.end());
  out.insert(out.end(), table.begin(), table.end());
  return out;
}

}  // namespace fontconv
