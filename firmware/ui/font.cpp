#include "ui/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_CACHE_H
#include FT_MODULE_H
#include FT_SYSTEM_H

#include <stdio.h>
#include <string.h>

#include "runtime/files.h"
#include "runtime/fwstring.h"
#include "runtime/locale.h"
#include "runtime/sdram.h"

namespace {

const char kRegular[] = ":RobotoCondensedRegular";
const char kBold[] = ":RobotoCondensedBold";
const char kIcons[] = ":ArvexIcons";
const char kSymbols[] = ":NotoSansSymbols2-Regular";
// One CJK family of a single weight serves the regular and the bold faces.
const char kCjk[] = ":WenQuanYiMicroHei";

constexpr FT_UInt kMaxFaces = 8;
constexpr FT_UInt kMaxSizes = 14;
constexpr FT_ULong kMaxBytes = 204800;
constexpr FT_Error kNoFace = -1;
constexpr unsigned kFirstCjkCodePoint = 0x2E80;  // CJK radicals, kana, ideographs, full width

FT_Memory g_memory = nullptr;  // FreeType's memory record while the library exists

// Face ids must stay valid for the cache manager's lifetime: names of card files are kept here.
constexpr int kPathFaces = 8;
constexpr int kPathLength = 256;
char g_pathFaces[kPathFaces][kPathLength];

// The face id (a pointer compared by the cache manager) for a face name.
FTC_FaceID faceIdOf(const char* name) {
  if (!name) return nullptr;
  for (const char* known : Font::FONT_FILES)
    if (strcmp(known, name) == 0) return FTC_FaceID(known);
  if (name[0] == ':') return FTC_FaceID(name);  // unknown: fails in the requester
  if (strlen(name) >= size_t(kPathLength)) return nullptr;
  for (auto& slot : g_pathFaces) {
    if (strcmp(slot, name) == 0) return FTC_FaceID(slot);
    if (!slot[0]) {
      strcpy(slot, name);
      return FTC_FaceID(slot);
    }
  }
  return nullptr;
}

FT_Error private_frequester(FTC_FaceID faceId, FT_Library library, FT_Pointer, FT_Face* face) {
  return Font::faceRequester(faceId, library, face);
}

bool validMap(Font_Enum font) { return (font & FONT_MAP_MASK) < uint32_t(Font::kFontMapSize); }

const Font::MapEntry& mapOf(Font_Enum font) { return Font::s_fontMap[font & FONT_MAP_MASK]; }

// Starts the font library if no font was made yet: a metric or glyph asked for first is found.
bool libraryStarted() {
  if (!Font::s_ftlibrary && !Font::s_ftiniterror) Font start(Font_Enum(0));
  return Font::s_cachemanager != nullptr;
}

// Face and its metrics at a pixel size; null when it cannot be loaded.
FT_Face lookupFace(FTC_FaceID id) {
  if (!libraryStarted() || !id) return nullptr;
  FT_Face face = nullptr;
  if (FTC_Manager_LookupFace(Font::s_cachemanager, id, &face) || !face || !face->units_per_EM)
    return nullptr;
  return face;
}

// Advances of the glyphs measured lately: a redraw measures most texts of the one before. An
// advance goes to the slot of its face, size and code point, over the one there. Only glyphs
// found are kept.
struct CachedAdvance {
  uint32_t codePoint;
  uint16_t pixelSize;  // 0: the slot is empty
  uint8_t face;
  int16_t advance;
};
constexpr unsigned kCachedAdvances = 4096;  // a power of two
CachedAdvance g_advances[kCachedAdvances];

void forgetAdvances() {
  for (CachedAdvance& c : g_advances) c.pixelSize = 0;
}

int scaleUp(long units, unsigned px, unsigned unitsPerEm) {
  const long long v = (long long)units * px;
  if (v <= 0) return int(v / unitsPerEm);
  return int((v + unitsPerEm - 1) / unitsPerEm);
}

}  // namespace

const char* const Font::FONT_FILES[FACE_COUNT] = {kRegular, kBold, kBold, kIcons,
                                                  kSymbols, kCjk,  kCjk,  kCjk};
const char* const Font::kFallbackFace = kSymbols;
const char* const Font::kCjkFallbackFace = kCjk;
const uint8_t Font::FONT_SIZES[14] = {12, 24, 28, 40, 60, 15, 22, 26, 48, 12, 20, 22, 36, 54};
const Font::MapEntry Font::s_fontMap[kFontMapSize] = {
    {FACE_REGULAR, 1}, {FACE_BOLD2, 1},    {FACE_BOLD, 2},      {FACE_REGULAR, 0},
    {FACE_BOLD, 4},    {FACE_BOLD, 3},     {FACE_REGULAR, 6},   {FACE_BOLD2, 6},
    {FACE_REGULAR, 5}, {FACE_BOLD, 7},     {FACE_BOLD, 8},      {FACE_CJK, 10},
    {FACE_CJK_BOLD2, 10}, {FACE_CJK_BOLD, 11}, {FACE_CJK, 9}, {FACE_CJK_BOLD, 13},
    {FACE_CJK_BOLD, 12},
};
int16_t Font::s_scale = 100;

FT_Library Font::s_ftlibrary = nullptr;
FTC_Manager Font::s_cachemanager = nullptr;
FTC_CMapCache Font::s_ccache = nullptr;
FTC_ImageCache Font::s_icache = nullptr;
int32_t Font::s_ftiniterror = 0;
uint32_t Font::s_ftallocations = 0;

Font::Font(Font_Enum font) : font_(font) {
  if (s_ftlibrary || s_ftiniterror) return;
  FT_Memory memory = FT_New_Memory();
  if (!memory) {
    s_ftiniterror = FT_Err_Out_Of_Memory;
    return;
  }
  // FT_Init_FreeType with our memory record.
  s_ftiniterror = FT_New_Library(memory, &s_ftlibrary);
  if (s_ftiniterror) {
    s_ftlibrary = nullptr;
    FT_Done_Memory(memory);
    return;
  }
  g_memory = memory;
  FT_Add_Default_Modules(s_ftlibrary);
  FT_Set_Default_Properties(s_ftlibrary);
  s_ftiniterror = FTC_Manager_New(s_ftlibrary, kMaxFaces, kMaxSizes, kMaxBytes,
                                  private_frequester, nullptr, &s_cachemanager);
  if (!s_ftiniterror) s_ftiniterror = FTC_CMapCache_New(s_cachemanager, &s_ccache);
  if (!s_ftiniterror) s_ftiniterror = FTC_ImageCache_New(s_cachemanager, &s_icache);
  if (s_ftiniterror) {
    const int32_t error = s_ftiniterror;
    shutdown();
    s_ftiniterror = error;
  }
}

void Font::shutdown() {
  if (s_cachemanager) FTC_Manager_Done(s_cachemanager);
  if (s_ftlibrary) FT_Done_Library(s_ftlibrary);
  if (g_memory) FT_Done_Memory(g_memory);
  g_memory = nullptr;
  s_cachemanager = nullptr;
  s_ccache = nullptr;
  s_icache = nullptr;
  s_ftlibrary = nullptr;
  s_ftiniterror = 0;
  for (auto& slot : g_pathFaces) slot[0] = 0;
  forgetAdvances();
}

Font_Enum Font::getFont(uint8_t index) {
  if (locale.isChineseActive() || locale.isJapaneseActive()) return Font_Enum(index + 11);
  return Font_Enum(index);
}

unsigned Font::pixelSize(Font_Enum font) {
  if (!validMap(font)) return 0;
  const int px = (FONT_SIZES[mapOf(font).size] * s_scale + 50) / 100;
  return px > 0 ? unsigned(px) : 0;
}

FT_Error Font::faceRequester(FT_Pointer faceId, FT_Library library, FT_Face* face) {
  const char* name = static_cast<const char*>(faceId);
  if (!name) return kNoFace;
  if (name[0] != ':') {
    FT_Stream stream = static_cast<FT_Stream>(sdram_malloc(sizeof(FT_StreamRec)));
    if (!stream) return FT_Err_Out_Of_Memory;
    const FT_Error error = FT_Stream_Open(stream, name);
    if (error) {
      sdram_free(stream);
      return error;
    }
    FT_Open_Args args = {};
    args.flags = FT_OPEN_STREAM;
    args.stream = stream;
    // The stream's close function gives the record back, also when opening fails.
    return FT_Open_Face(library, &args, 0, face);
  }
  for (int i = 0; i < EmbeddedFonts::FontCount; ++i) {
    const EmbeddedFonts::Entry& e = EmbeddedFonts::Fonts[i];
    if (strcmp(e.name, name) != 0) continue;
    FT_Open_Args args = {};
    args.flags = FT_OPEN_MEMORY;
    args.memory_base = e.data;
    args.memory_size = FT_Long(e.size);
    return FT_Open_Face(library, &args, 0, face);
  }
  return kNoFace;
}

bool Font::findGlyph(unsigned codePoint, const char* faceName, unsigned pixelSize,
                     FT_Glyph* glyph) {
  if (glyph) *glyph = nullptr;
  if (!glyph || pixelSize == 0 || pixelSize > 0xFFFF || !libraryStarted()) return false;
  FTC_FaceID id = faceIdOf(faceName);
  if (!id) return false;
  FT_UInt index = FTC_CMapCache_Lookup(s_ccache, id, -1, codePoint);
  // A glyph the face lacks comes from the symbols face; a CJK character (from the CJK radicals
  // on) from the CJK face, so a Chinese or Japanese text (a language's name, a user name)
  // shows whatever language is active.
  if (index == 0) {
    id = FTC_FaceID(kFallbackFace);
    index = FTC_CMapCache_Lookup(s_ccache, id, -1, codePoint);
  }
  if (index == 0 && codePoint >= kFirstCjkCodePoint) {
    id = faceIdOf(kCjkFallbackFace);
    index = FTC_CMapCache_Lookup(s_ccache, id, -1, codePoint);
  }
  if (index == 0) return false;
  FTC_ImageTypeRec type = {};
  type.face_id = id;
  type.width = 0;
  type.height = FT_UInt(pixelSize);
  type.flags = FT_LOAD_RENDER;
  FT_Glyph found = nullptr;
  if (FTC_ImageCache_Lookup(s_icache, &type, index, &found, nullptr) || !found ||
      found->format != FT_GLYPH_FORMAT_BITMAP)
    return false;
  *glyph = found;
  return true;
}

FontGlyph Font::getUtfChar(unsigned codePoint, FONT_FACE face, unsigned pixelSize) {
  FontGlyph g = {};
  if (face >= FACE_COUNT) return g;
  // Metrics first: the glyph returned by the image cache is only valid until the next lookup.
  FT_Face ftFace = lookupFace(FTC_FaceID(FONT_FILES[face]));
  if (!ftFace) return g;
  const int ascent = scaleUp(ftFace->ascender, pixelSize, ftFace->units_per_EM);
  FT_Glyph glyph = nullptr;
  if (!findGlyph(codePoint, FONT_FILES[face], pixelSize, &glyph)) return g;
  const FT_BitmapGlyph bg = reinterpret_cast<FT_BitmapGlyph>(glyph);
  g.bitmap = bg->bitmap.buffer;
  g.width = uint16_t(bg->bitmap.width);
  g.rows = uint16_t(bg->bitmap.rows);
  g.bpp = 8;
  g.top = int16_t(bg->top - ascent);
  g.left = int16_t(bg->left);
  g.advance = int16_t(glyph->advance.x >> 16);
  // Only 8-bit coverage can be drawn; other pixel modes keep their advance only.
  if (bg->bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || bg->bitmap.pitch != int(g.width)) {
    g.bitmap = nullptr;
    g.width = g.rows = 0;
  }
  return g;
}

FontGlyph Font::getUtfChar(unsigned codePoint) const {
  if (!validMap(font_)) return FontGlyph{};
  return getUtfChar(codePoint, FONT_FACE(mapOf(font_).face), pixelSize(font_));
}

int Font::getFontAscend(Font_Enum font) {
  if (!validMap(font)) return 0;
  const FT_Face face = lookupFace(FTC_FaceID(FONT_FILES[mapOf(font).face]));
  return face ? scaleUp(face->ascender, pixelSize(font), face->units_per_EM) : 0;
}

int Font::getFontHeight(Font_Enum font) {
  if (!validMap(font)) return 0;
  const FT_Face face = lookupFace(FTC_FaceID(FONT_FILES[mapOf(font).face]));
  return face ? scaleUp(face->height, pixelSize(font), face->units_per_EM) : 0;
}

int Font::advance(unsigned codePoint) const {
  if (!validMap(font_)) return 0;
  const unsigned face = mapOf(font_).face, px = pixelSize(font_);
  if (px == 0 || px > 0xFFFF) return 0;
  const uint32_t key = codePoint * 2654435761u ^ (face * 40503u + px) * 2246822519u;
  CachedAdvance& slot = g_advances[(key >> 8) & (kCachedAdvances - 1)];
  if (slot.pixelSize == px && slot.face == face && slot.codePoint == codePoint) return slot.advance;
  const FontGlyph g = getUtfChar(codePoint, FONT_FACE(face), px);
  if (g.bitmap || g.advance) slot = CachedAdvance{codePoint, uint16_t(px), uint8_t(face), g.advance};
  return g.advance;
}

int Font::getFontWidth(Font_Enum font, int codePoint) {
  return Font(font).advance(unsigned(codePoint));
}

int Font::getFontWidth(Font_Enum font, const char* text, int count) {
  if (!text) return 0;
  const Font f(font);
  int width = 0;
  while (count-- > 0 && *text) {
    int cp = 0;
    const char* next = String::utf8_decode(text, &cp);
    if (!next || next == text) break;
    text = next;
    width += f.advance(unsigned(cp));
  }
  return width;
}

// FreeType system layer.

namespace {

// Blocks come zeroed: FreeType leaves some fields of records it takes as the heap had them
// (the cache manager's weight, which then empties the cache at every glyph added), and the
// heap holds what earlier users, apps among them, left there.
void* ft_alloc(FT_Memory, long size) {
  void* block = sdram_malloc(size_t(size));
  if (!block) return nullptr;
  ++Font::s_ftallocations;
  memset(block, 0, size_t(size));
  return block;
}
void ft_free(FT_Memory, void* block) { sdram_free(block); }
void* ft_realloc(FT_Memory, long curSize, long newSize, void* block) {
  void* grown = sdram_realloc(block, size_t(newSize));
  if (!grown) return nullptr;
  ++Font::s_ftallocations;
  if (!block) curSize = 0;
  if (newSize > curSize) memset(static_cast<char*>(grown) + curSize, 0, size_t(newSize - curSize));
  return grown;
}

FILE* fileOf(FT_Stream stream) { return static_cast<FILE*>(stream->descriptor.pointer); }

unsigned long ft_ansi_stream_io(FT_Stream stream, unsigned long offset, unsigned char* buffer,
                                unsigned long count) {
  if (count == 0 && offset > stream->size) return 1;
  FILE* file = fileOf(stream);
  if (offset != stream->pos && fSeek(long(offset), &file) != 0) return 0;
  if (count == 0) return 0;
  int read = 0;
  if (readFile(buffer, unsigned(count), &file, &read) != 0 && read <= 0) return 0;
  return read > 0 ? (unsigned long)read : 0;
}

void ft_ansi_stream_close(FT_Stream stream) {
  FILE* file = fileOf(stream);
  if (file) closeFile(&file);
  stream->descriptor.pointer = nullptr;
  stream->size = 0;
  stream->base = nullptr;
  // Card streams are records of our own (see Font::faceRequester).
  sdram_free(stream);
}

}  // namespace

FT_Memory FT_New_Memory() {
  FT_Memory memory = static_cast<FT_Memory>(sdram_malloc(sizeof(FT_MemoryRec_)));
  if (!memory) return nullptr;
  memory->user = nullptr;
  memory->alloc = ft_alloc;
  memory->free = ft_free;
  memory->realloc = ft_realloc;
  return memory;
}

void FT_Done_Memory(FT_Memory memory) { sdram_free(memory); }

FT_Error FT_Stream_Open(FT_Stream stream, const char* path) {
  if (!stream) return FT_Err_Invalid_Stream_Handle;
  memset(stream, 0, sizeof *stream);
  stream->pathname.pointer = const_cast<char*>(path);
  FILE* file = nullptr;
  if (openFileRead(path, &file) != 0 || !file) return FT_Err_Cannot_Open_Resource;
  const long size = fSize(&file);
  if (size <= 0) {
    closeFile(&file);
    return FT_Err_Cannot_Open_Stream;
  }
  stream->descriptor.pointer = file;
  stream->size = (unsigned long)size;
  stream->pos = 0;
  stream->read = ft_ansi_stream_io;
  stream->close = ft_ansi_stream_close;
  return 0;
}
