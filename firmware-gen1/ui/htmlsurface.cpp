// The help viewer on this generation's surfaces: coordinates relative to the surface (its
// draw rectangle and scroll do the rest), the five bitmap fonts and the colour profile's roles.
// A font handle is the font's number + 1, so that font 0 is never a null handle.
#include "ui/htmlsurface.h"

#include "runtime/colorprofile.h"
#include "runtime/config.h"
#include "runtime/font.h"
#include "ui/displayadapter.h"

namespace HtmlSurface {

namespace {
Font_Enum fontOf(litehtml::uint_ptr handle) {
  return handle >= 1 && handle <= kFontSlots ? Font_Enum(handle - 1) : Font_Enum(FONT_14x18);
}
}  // namespace

int width(DisplayAdapter* s) { return s->width; }
int height(DisplayAdapter* s) { return s->height; }

litehtml::uint_ptr font(int index) {
  return litehtml::uint_ptr(index >= 0 && index < kFontSlots ? index + 1 : 1);
}
int fontHeight(int index) { return Font::getFontHeight(fontOf(font(index))); }
// The bitmap fonts have no descender of their own: the glyph box is the line.
int fontAscent(litehtml::uint_ptr f) { return Font::getFontHeight(fontOf(f)); }
int textWidth(litehtml::uint_ptr f, const char* t) { return Font::getFontWidth(fontOf(f), t, -1); }

void setColor(DisplayAdapter* s, uint32_t color) { s->setColor(color); }

void text(DisplayAdapter* s, int x, int y, const char* t, litehtml::uint_ptr f) {
  s->string(x, y, t, fontOf(f));
}

void circle(DisplayAdapter* s, int cx, int cy, int r) { s->circle(cx, cy, unsigned(r)); }

void filledRectangle(DisplayAdapter* s, int x, int y, int w, int h) {
  if (w > 0 && h > 0) s->filledRectangle(x, y, unsigned(w), unsigned(h));
}

void line(DisplayAdapter* s, int x1, int y1, int x2, int y2) { s->line(x1, y1, x2, y2); }

bool loadPicture(Media::MediaImage* into, const char* path) {
  Media::MediaImage picture;
  if (Media::createImageFromFile(&picture, path) != 0 || !picture.pixels || picture.width == 0 ||
      picture.height == 0 || picture.bpp == 0)
    return false;
  into->reset();
  into->width = picture.width;
  into->height = picture.height;
  into->bpp = picture.bpp;
  into->pixels = picture.pixels;
  picture.pixels = nullptr;
  picture.width = picture.height = 0;
  return true;
}

void drawPicture(DisplayAdapter* s, const Media::MediaImage& p, int x, int y) {
  s->bitmap(p.pixels, x, y, int(p.width), int(p.height), uint8_t(255), p.bpp);
}

void pageColors(uint32_t* text, uint32_t* border, uint32_t* link) {
  *text = GetColor(1);
  *border = GetColor(6);
  *link = GetColor(2);
}

const char* language() { return config.language; }

}  // namespace HtmlSurface
