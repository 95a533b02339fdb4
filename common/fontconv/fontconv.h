// The bitmap-font converter core: renders a desktop font file with FreeType into the bitmap
// fonts of the first-generation firmware, as a header file of constant tables (the fonts
// compiled into the program) and as a per-language font file (read by FontFile).
// Plain C++: the developer dialogs of both emulators and the build's font step call it.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

namespace fontconv {

struct Settings {
  std::string fontPath;  // font file (the dialog resolves family and style to it)
  std::string description;  // shown in the header file's comment
  int pixelSize = 14;
  int weightEntry = 0;  // style box entry: 0 regular, 1-3 the weights 600, 700, 900
  bool monochrome = false;
  bool fourBits = false;
  // The advanced group: its own glyph height, offsets and glyph width (0 = the glyph's own).
  bool advanced = false;
  int height = 0;
  int offsetX = 0;
  int offsetY = 0;
  int width = 0;
  std::string language = "en";  // two letters, stored in the font file
};

// The weight of a style box entry: 400, 600, 700, 900; 400 for anything else.
int weightOf(int entry);

// 0-127 and the 115 Latin letters and signs that the firmware's String renders in ASCII.
std::vector<uint32_t> startingCharacters();
constexpr size_t kStartingCharacters = 243;

struct Glyph {
  uint32_t codePoint = 0;
  int width = 0;               // advance = bitmap width
  std::vector<uint8_t> ink;    // width x height, 0 = background, 255 = full ink
};

// The font file's name beside a header file: only the file name's suffix is replaced
// ("dir a.b/font.h" -> "dir a.b/font.bin", "dir a.b/font" -> "dir a.b/font.bin").
std::string binaryPathFor(const std::string& headerPath);

class Converter {
public:
  // Renders the characters (sorted and made unique here); false with a message when the
  // font file can't be used.
  bool render(const Settings& settings, std::vector<uint32_t> characters, std::string* error);
  // Takes glyphs rendered elsewhere (the dialog renders with the desktop's fonts): sorted by
  // code point, each code once, every ink block width x height bytes or empty.
  void setGlyphs(const Settings& settings, int height, std::vector<Glyph> glyphs);

  int bitsPerPixel() const { return settings_.monochrome ? 1 : settings_.fourBits ? 4 : 8; }
  int widest() const;
  int height() const { return height_; }
  const std::vector<Glyph>& glyphs() const { return glyphs_; }
  // "font_<W>x<H>_bold" or "font_<W>x<H>_std".
  std::string tableName() const;

  // The pixel bytes of a glyph at the output depth (ink is the high value).
  std::vector<uint8_t> packGlyph(const Glyph& glyph) const;
  // The header file (named fileName in its comment).
  std::string headerFile(const std::string& fileName) const;
  // The font file of the characters after the first `first` (the starting set).
  std::vector<uint8_t> fontFile(size_t first = kStartingCharacters) const;

private:
  Settings settings_;
  int height_ = 0;
  std::vector<Glyph> glyphs_;
};

}  // namespace fontconv
