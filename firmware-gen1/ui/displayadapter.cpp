/*
 * Gives each screen area its own coordinates and clipping on top of one shared Display. A surface
 * is placed inside its parent by setDimensions, which trims it to the parent and updates its
 * absolute position. A drawing call shifts its y coordinates, drops out when the surface has no
 * height, and usually also when the shape lies wholly above or below it. What remains is either
 * recorded in the digest, if one is set, or drawn after select has pointed the Display at this
 * surface.
 */
#include "ui/displayadapter.h"

#include "runtime/fwstring.h"

namespace {

// Runs a Display call with `font` selected, restoring the display's font afterwards.
template <typename F>
void withFont(Display* display, Font_Enum font, F call) {
  // The font belongs to the shared display, so a font left behind would affect later drawing that
  // does not choose its own.
  const Font_Enum saved = display->font().getFont();
  display->font().setFont(font);
  call();
  display->font().setFont(saved);
}

}  // namespace

// Shared by all surfaces. While it is set, drawing calls are recorded instead of painted.
DrawDigest* DisplayAdapter::digest = nullptr;

void DisplayAdapter::digested(int kind, int64_t a, int64_t b, int64_t c, int64_t d, int64_t e,
                              int64_t f) const {
  digest->call(kind, a, b, c, d, e, f);
  // Position, size, colour and font go in with the call, so the same call on a moved or recoloured
  // surface is recorded differently.
  digest->call(0, absX, absY, width, height, display->getColor(), Current_Color);
  digest->add(uint64_t(display->font().getFont()));
}

DisplayAdapter::DisplayAdapter(Display* d)
    : display(d), parent(nullptr), x(0), y(0), width(Display::kWidth), height(Display::kHeight),
      absX(0), absY(0), scrollOffset(0), hiddenTop(0) {}

// A child starts out covering its whole parent. It keeps a plain pointer that recompute and
// setDimensions follow, so the parent must outlive it.
DisplayAdapter::DisplayAdapter(const DisplayAdapter* p)
    : display(p->display), parent(const_cast<DisplayAdapter*>(p)), x(0), y(0), width(p->width),
      height(p->height), absX(0), absY(0), scrollOffset(0), hiddenTop(p->hiddenTop) {
  recompute();
}

void DisplayAdapter::recompute() {
  int ax = 0, ay = 0;
  for (const DisplayAdapter* s = this; s; s = s->parent) {
    ax += s->x;
    // A negative y means the top is cut off: the visible part starts at the parent's edge, and the
    // hidden rows are counted in hiddenTop instead. Only this surface is updated, so children keep
    // their old position until they are recomputed themselves.
    ay += s->y > 0 ? s->y : 0;
  }
  absX = int16_t(ax);
  absY = int16_t(ay);
}

void DisplayAdapter::setDimensions(int16_t nx, int16_t ny, uint16_t w, uint16_t h) {
  // The root surface keeps the full screen size.
  if (!parent) return;
  const int pw = parent->width, ph = parent->height;
  int left = nx < pw ? nx : pw;
  int W = w;
  if (left < 0) {
    // What sticks out on the left is taken off the width: x -10 with width 50 becomes 0 with width
    // 40.
    W = W + left > 0 ? W + left : 0;
    left = 0;
  }
  x = int16_t(left);
  int top = int(ny) - parent->scrollOffset;
  if (top > ph) top = ph;
  y = int16_t(top);
  int H = h;
  if (top < 0) {
    // With the parent scrolled by 30, a child at 10 with height 50 gets top -20, so 20 rows are
    // hidden and 30 remain.
    H = H + top > 0 ? H + top : 0;
    hiddenTop = int16_t(-top);
  }
  recompute();
  // The size is cut to what the parent has left: at 300 in a parent 320 wide, a width of 40
  // becomes 20. A surface pushed out at the bottom ends with height 0, which makes the drawing
  // calls return at once.
  width = uint16_t(left + W <= pw ? W : (pw - left > 0 ? pw - left : 0));
  height = uint16_t(top + H <= ph ? H : (ph - top > 0 ? ph - top : 0));
}

void DisplayAdapter::resetDimensions() {
  // Going through setDimensions means the parent's scroll offset still applies.
  if (parent) setDimensions(0, 0, parent->width, parent->height);
}

void DisplayAdapter::scroll(int16_t offset) {
  // Children take the offset into account when their setDimensions runs, so they have to be placed
  // again after scrolling.
  scrollOffset = offset < 0 ? 0 : offset;
  recompute();
}

void DisplayAdapter::getAbsolutePosition(int16_t* ox, int16_t* oy) const {
  *ox = absX;
  *oy = absY;
}

void DisplayAdapter::setColor(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  // Packed as 0xAABBGGRR, so opaque red is 0xFF0000FF. The casts come before the shifts because an
  // alpha of 128 or more would not fit a signed int.
  display->setColor(uint32_t(a) << 24 | uint32_t(b) << 16 | uint32_t(g) << 8 | r);
}

void DisplayAdapter::setColor(uint32_t color) { display->setColor(color); }

uint32_t DisplayAdapter::getColor() const { return display->getColor(); }

// Needed before each draw, since another surface may have set the rectangle last. It also switches
// relative drawing on.
void DisplayAdapter::select() const { display->setDrawRect(absX, absY, width, height); }

void DisplayAdapter::rectangle(int px, int py, unsigned w, unsigned h, unsigned radius) {
  if (height == 0) return;
  const int16_t yy = shifted(py);
  // h is cast to int to keep the sum signed; as unsigned, a negative yy would wrap to a huge
  // value. Only rows are tested here, and columns are left to the Display's clipping.
  if (yy + int(h) < 0 || yy > int(height)) return;
  // Comes after the visibility test, so calls that would show nothing are not recorded.
  if (digest) return digested(1, px, yy, w, h, radius);
  select();
  if (radius)
    display->roundedRectangle(px, yy, w, h, radius);
  else
    display->rectangle(px, yy, w, h, false);
}

void DisplayAdapter::invertedRectangle(int px, int py, unsigned w, unsigned h) {
  if (height == 0) return;
  const int16_t yy = shifted(py);
  if (yy + int(h) < 0 || yy > int(height)) return;
  if (digest) return digested(2, px, yy, w, h);
  select();
  display->rectangle(px, yy, w, h, true);
}

void DisplayAdapter::filledRectangle(int px, int py, unsigned w, unsigned h, bool, bool) {
  if (height == 0) return;
  const int16_t yy = shifted(py);
  // A fill that merely touches the edge covers no row of the surface, hence the inclusive
  // comparisons.
  if (yy + int(h) <= 0 || yy >= int(height)) return;
  if (digest) return digested(3, px, yy, w, h);
  select();
  display->filledRectangle(px, yy, w, h);
}

void DisplayAdapter::circle(int px, int py, unsigned r) {
  if (height == 0) return;
  const int16_t yy = shifted(py);
  if (yy + int(r) <= 0 || yy - int(r) >= int(height)) return;
  if (digest) return digested(4, px, yy, r);
  select();
  display->circle(px, yy, r);
}

void DisplayAdapter::line(int x1, int y1, int x2, int y2, bool dotted) {
  if (height == 0) return;
  const int16_t a = shifted(y1), b = shifted(y2);
  // Both ends must lie on the same side to skip the line; one that runs from above to below still
  // crosses the surface.
  if ((a < 0 && b < 0) || (a > int(height) && b > int(height))) return;
  if (digest) return digested(5, x1, a, x2, b, dotted);
  select();
  display->line(x1, a, x2, b, dotted);
}

float DisplayAdapter::lineAntialiased(int x1, int y1, int x2, int y2, float w) {
  if (height == 0) return w;
  const int16_t a = shifted(y1), b = shifted(y2);
  if ((a < 0 && b < 0) || (a > int(height) && b > int(height))) return w;
  if (digest) {
    // The digest takes integers, so the width is scaled by 256 to keep its fraction: 1.5 becomes
    // 384.
    digested(6, x1, a, x2, b, int64_t(w * 256.0f));
    return w;
  }
  select();
  return display->lineAntialiased(x1, a, x2, b, w);
}

void DisplayAdapter::setPixel(int px, int py, bool on) {
  if (height == 0) return;
  if (digest) return digested(7, px, shifted(py), on);
  select();
  display->setPixel(px, shifted(py), on);
}

void DisplayAdapter::bitmap(const uint8_t* bits, int px, int py, int w, int h, Font_Enum style) {
  if (height == 0) return;
  const int16_t yy = shifted(py);
  if (yy + h <= 0 || yy >= int(height)) return;
  if (digest) {
    // The pixels go in as well, because position and size alone would not tell two pictures apart.
    digest->picture(bits, w, h, 1);
    return digested(8, px, yy, w, h, style);
  }
  select();
  // The style is selected as a font because bitmap1bpp reads the dotted bit, 16, from the current
  // font.
  withFont(display, style, [&] { display->bitmap(bits, px, yy, w, h, 255, 1); });
}

void DisplayAdapter::bitmap(const uint8_t* pixels, int px, int py, int w, int h, uint8_t alpha,
                            uint8_t depth) {
  if (height == 0) return;
  const int16_t yy = shifted(py);
  if (yy + h <= 0 || yy >= int(height)) return;
  if (digest) {
    digest->picture(pixels, w, h, depth);
    return digested(9, px, yy, w, h, alpha, depth);
  }
  select();
  // No style is selected here, so a one-bit picture follows the font currently set on the display.
  display->bitmap(pixels, px, yy, w, h, alpha, depth);
}

void DisplayAdapter::bitmap(const Image& image, int px, int py, Font_Enum style) {
  if (height == 0) return;
  const int16_t yy = shifted(py);
  if (yy + int(image.height) <= 0 || yy >= int(height)) return;
  if (digest) {
    digest->picture(image.pixels, image.width, image.height, image.bpp);
    return digested(10, px, yy, image.width, image.height, style);
  }
  select();
  withFont(display, style, [&] {
    display->bitmap(image.pixels, px, yy, image.width, image.height, 255, image.bpp);
  });
}

void DisplayAdapter::string(int px, int py, String& text, Font_Enum font) {
  string(px, py, text.data, font);
}

void DisplayAdapter::string(int px, int py, const char* text, Font_Enum font) {
  if (height == 0) return;
  const int16_t yy = shifted(py);
  // The font's height stands for the height of the text, so only a line wholly outside is skipped.
  if (yy + Font::getFontHeight(font) <= 0 || yy >= int(height)) return;
  if (digest) {
    digest->addText(text);
    return digested(11, px, yy, font);
  }
  select();
  withFont(display, font, [&] { display->string(px, yy, text); });
}

void DisplayAdapter::number(int value, int px, int py, Font_Enum font, String* suffix) {
  if (height == 0) return;
  const int16_t yy = shifted(py);
  if (yy + Font::getFontHeight(font) <= 0 || yy >= int(height)) return;
  if (digest) {
    digest->addText(suffix ? suffix->data : nullptr);
    return digested(12, value, px, yy, font);
  }
  select();
  withFont(display, font, [&] { display->number(value, px, yy, suffix); });
}

void DisplayAdapter::clear() {
  if (digest) return digested(13, parent == nullptr);
  // Only the root may wipe the screen; on a child this paints nothing. The digest gets a flag
  // telling the two cases apart.
  if (!parent) display->clear();
}

uint8_t* DisplayAdapter::getFrameBuffer() {
  // The caller can write through the pointer without any recorded call, so the digest can no
  // longer vouch for the picture.
  if (digest) digest->unknown = true;
  return display->getFrameBuffer();
}

void DisplayAdapter::attachBuffer(agg::rendering_buffer* buffer) {
  // What is drawn into the buffer goes past the digest.
  if (digest) digest->unknown = true;
  // Starts at the surface's first visible pixel, 3 bytes a pixel: absX 10 and absY 2 give byte
  // 1950. The stride stays that of the full screen, so the next row lies directly below even on a
  // narrow surface.
  buffer->attach(display->getFrameBuffer() + absY * Display::kStride + absX * 3, width, height,
                 Display::kStride);
}
