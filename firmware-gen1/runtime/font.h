// The first generation's bitmap fonts: five fonts compiled into the program (245 glyphs
// each, 8-bit coverage) and, per font, a slot for a language's font file ("Lang/<code>/...")
// with the glyphs the compiled fonts lack (the Chinese texts).
#pragma once

#include <stdint.h>

// Bits 0-2 select the font; bit 3 is the highlighted variant and bit 4 the dotted (greyed)
// one-bit rendering of the drawing code.
typedef uint8_t Font_Enum;
enum : uint8_t {
  FONT_14x18 = 0,
  FONT_14x18_BOLD = 1,
  FONT_19x22_BOLD = 2,
  FONT_10x12_BOLD = 3,
  FONT_30x40_BOLD = 4,
};
constexpr int kFontSlots = 5;
constexpr int kCompiledGlyphs = 245;

// A picture to draw; glyphs are handed out in it.
struct Image {
  uint16_t width;
  uint16_t height;
  uint8_t bpp;  // 1, 4, 8, 24 or 32
  const uint8_t* pixels;
};

constexpr Image makeImage(const uint8_t* pixels, uint16_t width, uint16_t height, uint8_t bpp) {
  return {width, height, bpp, pixels};
}

// A 1-bit picture over bits (rows of width / 8 bytes).
inline void initBitmapImage(Image* image, const uint8_t* bits, uint16_t width, uint16_t height) {
  image->width = width;
  image->height = height;
  image->bpp = 1;
  image->pixels = bits;
}

// The tables of a compiled font: per glyph an advance byte and width x height coverage
// bytes; the index holds (code point, glyph offset) pairs sorted by code point.
struct CompiledFont {
  const uint8_t* glyphs;
  const uint32_t* indexes;
  int16_t count;
};
extern const CompiledFont COMPILED_FONTS[kFontSlots];

class FontFile {
public:
  struct FontFileData {
    uint8_t width;
    uint8_t height;
    int32_t count;  // 0 = nothing loaded
    uint32_t* index;
    uint8_t* glyphs;
    uint8_t bpp;
    uint32_t glyphBytes;

    // 1 when the file was loaded into this slot, else 0 (and the slot is empty).
    int loadFromFile(const char* path);
    void unload();
    // The glyph of a code point as an Image of the given height; false when absent.
    bool find(uint32_t codePoint, uint16_t height, Image* out) const;
  };

  static FontFileData m_fontFiles[kFontSlots];
  static char m_lngCode[3];
  static bool m_fontsLoaded;
  static bool m_loadError;
  static const char* const kFileNames[kFontSlots];

  // Points this object at the slot of a font: value & 7, and slot 0 for 5 to 7.
  void setFont(Font_Enum font);
  FontFileData* slot() const { return current_; }

  // Loads the five font files of a language once per language code.
  static void checkAndLoad(const char* code);
  // Empties every slot and forgets the loaded language.
  static void reset();

private:
  FontFileData* current_ = &m_fontFiles[0];
};

extern FontFile FONT_FILE;

class Font {
public:
  Font();
  explicit Font(Font_Enum font);

  void setFont(Font_Enum font);
  Font_Enum getFont() const { return font_; }
  uint16_t cellWidth() const { return width_; }
  uint16_t height() const { return height_; }

  // The glyph of a code point; "?" when neither the compiled font nor the current font-file
  // slot has it. The Image stays valid until the next call on this Font.
  const Image* getUtfChar(unsigned codePoint);

  static int findUtfChar(uint32_t codePoint, const uint32_t* index, int count);
  // Advance widths: of a text (at most maxChars characters when maxChars >= 0), of one code point.
  static int getFontWidth(Font_Enum font, const char* text, int16_t maxChars);
  static int getFontWidth(Font_Enum font, int codePoint);
  static int getFontHeight(Font_Enum font);

private:
  FontFile* file_;
  Font_Enum font_ = 0;
  uint16_t width_ = 14;
  uint16_t height_ = 18;
  int16_t count_ = kCompiledGlyphs;
  uint8_t bpp_ = 8;
  const uint8_t* glyphs_ = nullptr;
  const uint32_t* indexes_ = nullptr;
  Image image_{};
};
