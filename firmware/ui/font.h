// Fonts: the font catalogue over FreeType's cache manager, with faces compiled into the
// program and all of FreeType's memory in the SDRAM heap.
#pragma once

#include <stdint.h>

#include "ui/fonttypes.h"

typedef struct FT_LibraryRec_* FT_Library;
typedef struct FT_FaceRec_* FT_Face;
typedef struct FT_GlyphRec_* FT_Glyph;
typedef struct FT_MemoryRec_* FT_Memory;
typedef struct FT_StreamRec_* FT_Stream;
typedef struct FTC_ManagerRec_* FTC_Manager;
typedef struct FTC_CMapCacheRec_* FTC_CMapCache;
typedef struct FTC_ImageCacheRec_* FTC_ImageCache;
typedef int FT_Error;
typedef void* FT_Pointer;

// One rendered glyph; all zeros when there is none. The surface draws the 8-bit coverage
// rows at (pen + left, line top - top): top is the bitmap's top minus the font's ascent.
struct FontGlyph {
  const uint8_t* bitmap;  // owned by the glyph cache
  uint16_t width;
  uint16_t rows;
  uint8_t bpp;
  int16_t top;
  int16_t left;
  int16_t advance;
};

class Font {
public:
  enum FONT_FACE : uint32_t {
    FACE_REGULAR = 0,
    FACE_BOLD = 1,
    FACE_BOLD2 = 2,
    FACE_ICONS = 3,
    FACE_SYMBOLS = 4,
    FACE_CJK = 5,
    FACE_CJK_BOLD = 6,
    FACE_CJK_BOLD2 = 7,
    FACE_COUNT = 8,
  };
  struct MapEntry {
    uint32_t face;  // FONT_FACE
    uint32_t size;  // index into FONT_SIZES
  };

  static constexpr int kFontMapSize = 17;
  static const char* const FONT_FILES[FACE_COUNT];  // face ids: equal names share one pointer
  static const uint8_t FONT_SIZES[14];
  static const MapEntry s_fontMap[kFontMapSize];
  static const char* const kFallbackFace;
  // Where neither the face nor the symbols face has a glyph.
  static const char* const kCjkFallbackFace;
  static int16_t s_scale;  // percent applied to FONT_SIZES

  static FT_Library s_ftlibrary;
  static FTC_Manager s_cachemanager;
  static FTC_CMapCache s_ccache;
  static FTC_ImageCache s_icache;
  static int32_t s_ftiniterror;
  static uint32_t s_ftallocations;  // blocks FreeType has taken from the heap (tests)

  // The first construction in the process initialises FreeType; a metric or glyph asked for
  // before any font was made does too.
  explicit Font(Font_Enum font);
  ~Font() {}

  // Form font 0..5, or its Chinese/Japanese counterpart while such a language is active.
  static Font_Enum getFont(uint8_t index);

  FontGlyph getUtfChar(unsigned codePoint) const;
  // The glyph's advance, as getUtfChar gives it, kept for the next measurement.
  int advance(unsigned codePoint) const;
  static FontGlyph getUtfChar(unsigned codePoint, FONT_FACE face, unsigned pixelSize);

  static int getFontAscend(Font_Enum font);
  static int getFontHeight(Font_Enum font);
  static int getFontWidth(Font_Enum font, int codePoint);
  // Sum of the advances of at most `count` code points of a UTF-8 text.
  static int getFontWidth(Font_Enum font, const char* text, int count);

  // Looks a code point up in the face (then in the fallback face) and renders it.
  static bool findGlyph(unsigned codePoint, const char* faceName, unsigned pixelSize,
                        FT_Glyph* glyph);
  // Opens a face for the cache manager: ":name" from the compiled-in fonts, else a card file.
  static FT_Error faceRequester(FT_Pointer faceId, FT_Library library, FT_Face* face);

  // Scaled pixel size of a font-map entry; 0 for a value outside the map.
  static unsigned pixelSize(Font_Enum font);
  // Releases FreeType (tests; the program keeps it for its lifetime).
  static void shutdown();

  Font_Enum font() const { return font_; }

private:
  Font_Enum font_;
};

// The font files compiled into the program, found by face name.
namespace EmbeddedFonts {
struct Entry {
  const char* name;
  const uint8_t* data;
  uint64_t size;
};
extern const Entry Fonts[];
extern const int FontCount;
}  // namespace EmbeddedFonts

// FreeType's system layer: memory in the SDRAM heap, streams through the card file API.
FT_Memory FT_New_Memory();
void FT_Done_Memory(FT_Memory memory);
FT_Error FT_Stream_Open(FT_Stream stream, const char* path);
