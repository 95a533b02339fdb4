// The lcd table's drawing layer of this screen: apps draw on a virtual 334 x 334 screen whose
// units scale by 23/16 onto the 480-pixel display.
#include "lua/luadraw.h"

#include <limits.h>
#include <new>

#include "hal/hal.h"
#include "lua/lua.h"
#include "lua/luahost.h"
#include "ui/display.h"
#include "ui/font.h"
#include "ui/images.h"
#include "ui/theme.h"

namespace luadraw {

// Carries out the drawing calls of the lcd table on a DisplayAdapter. px and pxF turn app units
// into pixels and units turns them back; the primitives already take pixels relative to their
// surface. Some adapter methods want screen positions, so point, rectangle, circle, text and
// number add the surface's offset, while lines, filled rectangles and bitmaps are passed on
// relative. image is the exception that does its own scaling and clipping.
const Limits limits = {334, 334, 6, 720, 720, -167, 501, -167, 501, 501, 501};

int px(int64_t v) {
  // 4600/3200 is 23/16, and 1600 is the half that rounds: 334 units give 1538000/3200, so 480. The
  // 64-bit product cannot overflow for any 32-bit input, and the limit below makes the cast to int
  // fit.
  const int64_t p = (v * 4600 + 1600) / 3200;
  return int(p < -1000000 ? -1000000 : p > 1000000 ? 1000000 : p);
}
float pxF(float v) { return (v * 4600.0f + 1600.0f) / 3200.0f; }
int units(int p) { return Lua::toAppUnits(p); }

void point(DisplayAdapter* s, int x, int y) {
  x += s->offsetX();
  y += s->offsetY();
  // The pixel is written straight to the display, so the clip test has to be done here; both edges
  // belong to the clip area.
  if (x >= s->clipX1() && x <= s->clipX2() && y >= s->clipY1() && y <= s->clipY2())
    LCD_WritePixel(x, y, Current_Color);
}

void line(DisplayAdapter* s, int x1, int y1, int x2, int y2) { s->drawLine(x1, y1, x2, y2, 1); }

void rectangle(DisplayAdapter* s, int x, int y, int w, int h, int r) {
  if (w <= 0 || h <= 0 || r < 0) return;
  s->roundedRectangle(s->offsetX() + x, s->offsetY() + y, w, h, r);
}

void filledRectangle(DisplayAdapter* s, int x, int y, int w, int h, uint8_t alpha) {
  s->drawBitmap(nullptr, x, y, w, h, alpha, uint8_t(24));
}

void circle(DisplayAdapter* s, int x, int y, int r) {
  if (r <= 0) return;
  s->circle(s->offsetX() + x, s->offsetY() + y, r);
}

void text(DisplayAdapter* s, int x, int y, const char* t, int font) {
  s->string(s->offsetX() + x, s->offsetY() + y, t, Font_Enum(font));
}

void number(DisplayAdapter* s, int x, int y, int value, int font) {
  s->number(value, s->offsetX() + x, s->offsetY() + y, Font_Enum(font));
}

int textWidth(int font, const char* t, int count) {
  // INT_MAX stands for no limit, so a negative count measures the whole text.
  return Font::getFontWidth(Font_Enum(font), t, count < 0 ? INT_MAX : count);
}
int textHeight(int font) { return Font::getFontHeight(Font_Enum(font)); }

uint32_t color(int role) { return GetColor(ColorRole(role)); }

void setClipping(DisplayAdapter* s, int x, int y, int w, int h) { s->setDimensions(x, y, w, h); }
// Rebuilds the adapter in the same memory from its parent, which discards the narrowed area while
// pointers to s stay usable. The parent is read before the constructor overwrites the object.
void resetClipping(DisplayAdapter* s) { new (s) DisplayAdapter(s->parent()); }

bool picture(DisplayAdapter* s, const char* name, int x, int y, uint8_t alpha) {
  const Image* p = getInternalImage(name);
  if (!p) return false;
  s->drawBitmap(p->data, x, y, p->width, p->height, alpha, p->format);
  return true;
}

bool loadImage(Media::MediaImage* image, const char* path) {
  // A return of 0 is success, but an image with an empty side is refused too.
  return Media::MediaImage::createImageFromFile(image, path) == 0 && image->width != 0 && image->height != 0;
}

bool createImage(Media::MediaImage* image, int w, int h) {
  image->createImage(uint16_t(w), uint16_t(h), 32);
  return image->pixels != nullptr;
}

void image(DisplayAdapter* s, const Media::MediaImage& image, int x, int y, int64_t w, int64_t h,
           uint8_t alpha) {
  Media::MediaImage scaled;
  // The same 23/16 scale in whole numbers, with 8 added to round: 100 pixels give 2308 >> 4, which
  // is 144.
  image.getResized(&scaled, (uint32_t(image.width) * 23 + 8) >> 4, (uint32_t(image.height) * 23 + 8) >> 4,
                   Media::Fit);
  if (!scaled.pixels) return;
  DisplayAdapter area(s);
  const int ax = x < 0 ? 0 : x;
  const int ay = y < 0 ? 0 : y;
  // The area cannot begin left of or above the surface, so the hidden part is taken off its size
  // and the picture is shifted instead. With x = -20 and a width of 144 pixels, the area is 124
  // wide and the picture starts at -20 inside it.
  area.setDimensions(ax, ay, px(w) - (ax - x), px(h) - (ay - y));
  area.drawBitmap(scaled.pixels, x - ax, y - ay, scaled.width, scaled.height, alpha, scaled.depth);
}

}  // namespace luadraw

void luaAreaSize(const DisplayAdapter* area, int* width, int* height) {
  *width = luadraw::units(area->width());
  *height = luadraw::units(area->height());
}
