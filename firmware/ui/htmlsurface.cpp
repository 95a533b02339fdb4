// The help viewer on this generation's surfaces: absolute coordinates from the surface's
// offset, FreeType fonts and the theme's colour roles.
#include "ui/htmlsurface.h"

#include "runtime/config.h"
#include "ui/display.h"
#include "ui/font.h"
#include "ui/theme.h"

namespace HtmlSurface {

int width(DisplayAdapter* s) { return s->clipX2() - s->clipX1() + 1; }
int height(DisplayAdapter* s) { return s->clipY2() - s->clipY1() + 1; }

litehtml::uint_ptr font(int index) { return litehtml::uint_ptr(Font::getFont(uint8_t(index))); }
int fontHeight(int index) { return Font::getFontHeight(Font::getFont(uint8_t(index))); }
int fontAscent(litehtml::uint_ptr f) { return Font::getFontAscend(Font_Enum(f)); }
int textWidth(litehtml::uint_ptr f, const char* t) {
  return Font::getFontWidth(Font_Enum(f), t, 0x7FFFFFFF);
}

void setColor(DisplayAdapter*, uint32_t color) { Current_Color = color; }

void text(DisplayAdapter* s, int x, int y, const char* t, litehtml::uint_ptr f) {
  if (!s->hasArea()) return;
  s->string(s->offsetX() + x, s->offsetY() + y, t, Font_Enum(f));
}

void circle(DisplayAdapter* s, int cx, int cy, int r) {
  s->circle(s->offsetX() + cx, s->offsetY() + cy, r);
}

void filledRectangle(DisplayAdapter* s, int x, int y, int w, int h) {
  if (!s->hasArea()) return;
  s->filledRectangle(s->offsetX() + x, s->offsetY() + y, w, h);
}

void line(DisplayAdapter* s, int x1, int y1, int x2, int y2) {
  s->line(s->offsetX() + x1, s->offsetY() + y1, s->offsetX() + x2, s->offsetY() + y2, 1);
}

bool loadPicture(Media::MediaImage* into, const char* path) {
  Media::MediaImage picture;
  if (Media::MediaImage::createImageFromFile(&picture, path) != 0 || !picture.pixels ||
      picture.width == 0 || picture.height == 0 || picture.depth == 0)
    return false;
  into->moveFrom(picture);
  return true;
}

void drawPicture(DisplayAdapter* s, const Media::MediaImage& p, int x, int y) {
  s->drawBitmap(p.pixels, s->offsetX() + x, s->offsetY() + y, p.width, p.height, uint8_t(255),
                p.depth);
}

void pageColors(uint32_t* text, uint32_t* border, uint32_t* link) {
  *text = GetColor(COLOR_TEXT);
  *border = GetColor(COLOR_SELECTION);
  *link = GetColor(COLOR_ACCENT);
}

const char* language() { return config.language; }

}  // namespace HtmlSurface
