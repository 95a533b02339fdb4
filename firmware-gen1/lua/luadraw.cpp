// The lcd table's drawing layer of this screen: apps draw in real pixels of the 320 x 240
// display, and the print callbacks' surfaces are the first generation's DisplayAdapter.
#include "lua/luadraw.h"

#include "lua/luahost.h"
#include "runtime/colorprofile.h"
#include "runtime/font.h"
#include "ui/displayadapter.h"
#include "ui/images.h"

namespace luadraw {

const Limits limits = {320, 240, 0, 480, 360, -160, 480, -120, 360, 480, 360};

// Clamps before narrowing to int, so a script's 5000000000 becomes 1000000 instead of wrapping to
// an unrelated coordinate.
int px(int64_t v) { return int(v < -1000000 ? -1000000 : v > 1000000 ? 1000000 : v); }
float pxF(float v) { return v; }
int units(int p) { return p; }

void point(DisplayAdapter* s, int x, int y) { s->setPixel(x, y); }
void line(DisplayAdapter* s, int x1, int y1, int x2, int y2) { s->line(x1, y1, x2, y2); }

void rectangle(DisplayAdapter* s, int x, int y, int w, int h, int r) {
  // Sizes are tested while still signed: after the casts below a width of -1 would be a huge
  // unsigned number.
  if (w <= 0 || h <= 0 || r < 0) return;
  s->rectangle(x, y, unsigned(w), unsigned(h), unsigned(r));
}

void filledRectangle(DisplayAdapter* s, int x, int y, int w, int h, uint8_t alpha) {
  s->bitmap(nullptr, x, y, w, h, alpha, uint8_t(24));
}

void circle(DisplayAdapter* s, int x, int y, int r) {
  if (r > 0) s->circle(x, y, unsigned(r));
}

void text(DisplayAdapter* s, int x, int y, const char* t, int font) { s->string(x, y, t, Font_Enum(font)); }
void number(DisplayAdapter* s, int x, int y, int value, int font) { s->number(value, x, y, Font_Enum(font)); }

int textWidth(int font, const char* t, int count) {
  // The length travels as int16_t, so a count outside 0 to 0x7FFF is replaced by -1; a plain cast
  // would turn 40000 into -25536.
  return Font::getFontWidth(Font_Enum(font), t, int16_t(count < 0 || count > 0x7FFF ? -1 : count));
}
int textHeight(int font) { return Font::getFontHeight(Font_Enum(font)); }

uint32_t color(int role) { return GetColor(ColorRole(role)); }

void setClipping(DisplayAdapter* s, int x, int y, int w, int h) {
  // Negative sizes become 0 here, because -1 cast to uint16_t would open the clip to 65535 pixels.
  s->setDimensions(int16_t(x), int16_t(y), uint16_t(w < 0 ? 0 : w), uint16_t(h < 0 ? 0 : h));
}
void resetClipping(DisplayAdapter* s) { s->resetDimensions(); }

bool picture(DisplayAdapter* s, const char* name, int x, int y, uint8_t alpha) {
  const Image* p = getInternalImage(name);
  if (!p) return false;
  s->bitmap(p->pixels, x, y, p->width, p->height, alpha, p->bpp);
  return true;
}

bool loadImage(Media::MediaImage* image, const char* path) {
  // A load that reports success but leaves either dimension at 0 counts as a failure too.
  return Media::createImageFromFile(image, path) == 0 && image->width != 0 && image->height != 0;
}

bool createImage(Media::MediaImage* image, int w, int h) {
  // Reset comes first and the dimensions are set last, so a failed allocation does not leave a
  // size without pixels.
  image->reset();
  image->pixels = Media::createImage(w, h, 32);
  if (!image->pixels) return false;
  image->width = uint32_t(w);
  image->height = uint32_t(h);
  image->bpp = 32;
  return true;
}

void image(DisplayAdapter* s, const Media::MediaImage& image, int x, int y, int64_t w, int64_t h,
           uint8_t alpha) {
  // The clip is set on a local adapter built from the caller's, whose own dimensions are not set
  // here.
  DisplayAdapter area(s);
  const int ax = x < 0 ? 0 : x;
  const int ay = y < 0 ? 0 : y;
  // The part left of or above the surface is taken off the size. With x = -10 and w = 50, ax is 0
  // and aw is 40; the bitmap is then drawn at -10 within the area, so its first ten columns fall
  // outside.
  const int aw = int(w) - (ax - x), ah = int(h) - (ay - y);
  if (aw <= 0 || ah <= 0) return;
  area.setDimensions(int16_t(ax), int16_t(ay), uint16_t(aw), uint16_t(ah));
  area.bitmap(image.pixels, x - ax, y - ay, int(image.width), int(image.height), alpha, image.bpp);
}

}  // namespace luadraw

void luaAreaSize(const DisplayAdapter* area, int* width, int* height) {
  *width = area->width;
  *height = area->height;
}
