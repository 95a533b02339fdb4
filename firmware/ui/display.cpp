#include "ui/display.h"

#include <math.h>

#include "runtime/fwmath.h"
#include "runtime/fwstring.h"
#include "ui/font.h"

uint32_t Current_Color = 0xFF000000;
uint8_t DisplayAdapter::useFixedBg = 0;
DrawProbe* DisplayAdapter::probe = nullptr;
DrawDigest* DisplayAdapter::digest = nullptr;

void DisplayAdapter::digested(int kind, int64_t a, int64_t b, int64_t c, int64_t d, int64_t e,
                              int64_t f) const {
  digest->call(kind, a, b, c, d, e, f);
  digest->call(0, clipX1_, clipY1_, clipX2_, clipY2_, Current_Color, useFixedBg);
}

namespace {

constexpr int kWhole = 255;

int16_t clamp16(int v) { return int16_t(v < -32768 ? -32768 : v > 32767 ? 32767 : v); }

}  // namespace

DisplayAdapter::DisplayAdapter(const DisplayAdapter* parent) : parent_(parent) {
  resetDimensions();
}

void DisplayAdapter::resetDimensions() {
  if (!parent_) {
    boxX1_ = boxY1_ = 0;
    boxX2_ = boxY2_ = kRootExtent;
    clipX1_ = clipY1_ = 0;
    clipX2_ = clipY2_ = kScreenLast;
    return;
  }
  setDimensions(0, 0, parent_->width(), parent_->height());
}

void DisplayAdapter::setDimensions(int x, int y, int w, int h) {
  boxX1_ = clamp16(x);
  boxY1_ = clamp16(y);
  boxX2_ = clamp16(x + w - 1);
  boxY2_ = clamp16(y + h - 1);
  if (!parent_) {
    clipX1_ = clipY1_ = 0;
    clipX2_ = clipY2_ = kScreenLast;
    return;
  }
  const int ox = parent_->offsetX(), oy = parent_->offsetY();
  clipX1_ = clamp16(imax(parent_->clipX1_, ox + boxX1_));
  clipY1_ = clamp16(imax(parent_->clipY1_, oy + boxY1_));
  clipX2_ = clamp16(imin(parent_->clipX2_, ox + boxX2_));
  clipY2_ = clamp16(imin(parent_->clipY2_, oy + boxY2_));
}

uint32_t DisplayAdapter::getPositionOffset() const {
  int x = 0, y = 0;
  for (const DisplayAdapter* a = this; a; a = a->parent_) {
    x += a->boxX1_;
    y += a->boxY1_;
  }
  return uint32_t(uint16_t(x)) | (uint32_t(uint16_t(y)) << 16);
}

void DisplayAdapter::plot(int x, int y, unsigned alpha) const {
  if (!inClip(x, y) || alpha == 0) return;
  LCD_WritePixel(x, y, (Current_Color & 0xFFFFFF) | (uint32_t(alpha > 255 ? 255 : alpha) << 24));
}

void DisplayAdapter::hLineOrdered(int x1, int x2, int y) const {
  if (digest) return digested(1, x1, x2, y);
  if (missesClip(x1, y, x2, y)) return;
  const int a = imax(x1, clipX1_), b = imin(x2, clipX2_);
  LCD_Bitmap(nullptr, a, y, b - a + 1, 1, 0, 0, b - a + 1, 1, 255, 8, useFixedBg);
}

void DisplayAdapter::vLineOrdered(int y1, int y2, int x) const {
  if (digest) return digested(2, y1, y2, x);
  if (missesClip(x, y1, x, y2)) return;
  const int a = imax(y1, clipY1_), b = imin(y2, clipY2_);
  LCD_Bitmap(nullptr, x, a, 1, b - a + 1, 0, 0, 1, b - a + 1, 255, 8, useFixedBg);
}

void DisplayAdapter::filledRectangle(int x, int y, int w, int h) const {
  if (digest) return digested(3, x, y, w, h);
  if (w <= 0 || h <= 0 || missesClip(x, y, x + w - 1, y + h - 1)) return;
  const int x1 = imax(x, clipX1_), y1 = imax(y, clipY1_);
  const int x2 = imin(x + w - 1, clipX2_), y2 = imin(y + h - 1, clipY2_);
  const int cw = x2 - x1 + 1, ch = y2 - y1 + 1;
  LCD_Bitmap(nullptr, x1, y1, cw, ch, 0, 0, cw, ch, 255, 8, useFixedBg);
}

void DisplayAdapter::line(int x1, int y1, int x2, int y2, int width, bool) const {
  if (digest) return digested(4, x1, y1, x2, y2, width);
  if (missesClip(imin(x1, x2), imin(y1, y2), imax(x1, x2), imax(y1, y2))) return;
  const int dx = x2 - x1, dy = y2 - y1;
  // The three parts across the line: a fading edge, full pixels, the other fading edge.
  auto across = [&](float exact, int along, bool steep) {
    const float f = floorf(exact);
    const int base = int(f);
    const unsigned a = unsigned((exact - f) * 255.0f);
    for (int i = 0; i <= width; ++i) {
      const unsigned alpha = i == 0 ? 255 - a : i == width ? a : kWhole;
      if (steep)
        plot(base + i, along, alpha);
      else
        plot(along, base + i, alpha);
    }
  };
  if (abs(dx) < abs(dy)) {
    const int ys = dy > 0 ? y1 : y2, ye = dy > 0 ? y2 : y1;
    float x = float(dy > 0 ? x1 : x2);
    const float step = float(dx) / float(dy);
    for (int row = ys; row <= ye; ++row, x += step) across(x, row, true);
  } else {
    const int xs = dx >= 0 ? x1 : x2, xe = dx >= 0 ? x2 : x1;
    float y = float(dx >= 0 ? y1 : y2);
    const float step = dx ? float(dy) / float(dx) : 0.0f;
    for (int col = xs; col <= xe; ++col, y += step) across(y, col, false);
  }
}

void DisplayAdapter::roundedRectangle(int x, int y, int w, int h, int r) const {
  if (digest) return digested(5, x, y, w, h, r);
  if (w <= 0 || h <= 0 || missesClip(x, y, x + w - 1, y + h - 1)) return;
  if (r < 0) r = 0;
  if (r < h - r) {
    vLineOrdered(y + r, y + h - r - 1, x);
    vLineOrdered(y + r, y + h - r - 1, x + w - 1);
  }
  if (x + r <= x + w - r - 1) {
    hLineOrdered(x + r, x + w - r - 1, y);
    hLineOrdered(x + r, x + w - r - 1, y + h - 1);
  }
  if (r <= 0) return;
  const unsigned alpha = Current_Color >> 24;
  const int lx = x + r, rx = x + w - r - 1, ty = y + r, by = y + h - r - 1;
  int px = r, py = 0, err = 1 - r;
  while (px >= py) {
    const int pts[2][2] = {{px, py}, {py, px}};
    for (const auto& p : pts) {
      plot(lx - p[0], ty - p[1], alpha);
      plot(rx + p[0], ty - p[1], alpha);
      plot(lx - p[0], by + p[1], alpha);
      plot(rx + p[0], by + p[1], alpha);
    }
    ++py;
    if (err < 0) {
      err += 2 * py + 1;
    } else {
      --px;
      err += 2 * (py - px) + 1;
    }
  }
}

void DisplayAdapter::filledRoundedRectangle(int x, int y, int w, int h, int r) const {
  if (digest) return digested(6, x, y, w, h, r);
  if (w <= 0 || h <= 0 || missesClip(x, y, x + w - 1, y + h - 1)) return;
  if (r <= 0) {
    filledRectangle(x, y, w, h);
    return;
  }
  const unsigned colorAlpha = Current_Color >> 24;
  const float rf = float(r);
  const float diagonal = rf / 1.4142135f;  // the 45-degree point
  // Pill shape: arcs start this far from the corner centre so both halves meet.
  const int skip = 2 * r > w ? (2 * r - w) / 2 : 0;
  const int arcColumns = r - skip;  // columns of each corner
  const int capRows = imin(r, h / 2);

  // Coverage (0..255) of the corner pixel at column j, row i from the outer corner.
  auto coverage = [&](int i, int j) -> unsigned {
    const float k = rf - float(i) - 0.5f;  // distance of the row centre from the arc centre
    const float m = rf - float(j) - 0.5f;  // distance of the column centre
    if (k < diagonal) {
      // Steep part: walked row by row.
      const float edge = rf - sqrtf(fmaxf(0.0f, rf * rf - k * k));  // left edge from the corner
      if (float(j) >= ceilf(edge)) return kWhole;
      if (float(j) == floorf(edge)) return unsigned((ceilf(edge) - edge) * 255.0f);
      return 0;
    }
    // Flat part near the cap: walked column by column.
    if (m >= diagonal) return 0;
    const float edge = rf - sqrtf(fmaxf(0.0f, rf * rf - m * m));  // top edge from the corner
    if (float(i) >= ceilf(edge)) return kWhole;
    if (float(i) == floorf(edge)) return unsigned((ceilf(edge) - edge) * 255.0f);
    return 0;
  };

  for (int i = 0; i < capRows; ++i) {
    for (int bottom = 0; bottom < 2; ++bottom) {
      const int row = bottom ? y + h - 1 - i : y + i;
      // Full pixels from the first full corner column across to its mirror.
      int firstFull = arcColumns;
      for (int j = 0; j < arcColumns; ++j) {
        const unsigned c = coverage(i, j);
        if (c == kWhole) {
          firstFull = j;
          break;
        }
        if (c) {
          plot(x + j, row, c * colorAlpha / 255);
          plot(x + w - 1 - j, row, c * colorAlpha / 255);
        }
      }
      if (firstFull < arcColumns || w - 2 * arcColumns > 0)
        hLineOrdered(x + firstFull, x + w - 1 - firstFull, row);
    }
  }
  if (h - 2 * capRows >= 1) filledRectangle(x, y + capRows, w, h - 2 * capRows);
}

void DisplayAdapter::circle(int cx, int cy, int r) const {
  if (digest) return digested(7, cx, cy, r);
  if (r < 0 || missesClip(cx - r - 1, cy - r - 1, cx + r + 1, cy + r + 1)) return;
  const int n = int(lroundf(float(r) / 1.4142135f));
  for (int i = 0; i <= n; ++i) {
    const float d = sqrtf(float(int64_t(r) * r - int64_t(i) * i));
    const float fl = floorf(d);
    const int f = int(fl);
    const unsigned a = unsigned((d - fl) * 255.0f);
    const int signs = i == 0 ? 1 : 2;  // i = 0 lies on an axis: once per side
    for (int s = 0; s < signs; ++s) {
      const int si = s ? -i : i;
      for (int t = -1; t <= 1; t += 2) {
        plot(cx + si, cy + t * f, 255 - a);
        plot(cx + si, cy + t * (f + 1), a);
        plot(cx + t * f, cy + si, 255 - a);
        plot(cx + t * (f + 1), cy + si, a);
      }
    }
  }
}

void DisplayAdapter::bitmap(const uint8_t* data, int x, int y, int w, int h, uint8_t opacity,
                            uint8_t format) const {
  if (digest) {
    digest->picture(data, w, h, format);
    return digested(8, x, y, w, h, opacity, format);
  }
  if (w <= 0 || h <= 0 || missesClip(x, y, x + w - 1, y + h - 1)) return;
  const int sx = imax(0, clipX1_ - x), sy = imax(0, clipY1_ - y);
  const int vw = imin(w, clipX2_ - x + 1) - sx, vh = imin(h, clipY2_ - y + 1) - sy;
  if (vw <= 0 || vh <= 0) return;
  LCD_Bitmap(data, x, y, w, h, sx, sy, vw, vh, opacity, format, useFixedBg);
}

void DisplayAdapter::bitmap1bpp(const uint8_t* data, int x, int y, int w, int h,
                                Font_Enum font) const {
  if (digest) {
    digest->picture(data, w, h, 1);
    return digested(9, x, y, w, h, font);
  }
  if (!data || w <= 0 || h <= 0 || missesClip(x, y, x + w - 1, y + h - 1)) return;
  const int stride = (w + 7) / 8;
  const bool grayed = (font & FONT_GRAYED) != 0;
  for (int row = 0; row < h; ++row) {
    if (y + row < clipY1_ || y + row > clipY2_) continue;
    const uint8_t mask = grayed ? ((row & 1) ? 0x55 : 0xAA) : 0xFF;
    for (int col = 0; col < w; ++col) {
      const uint8_t bits = data[row * stride + col / 8] & mask;
      if (bits & (0x80 >> (col & 7)) && inClip(x + col, y + row))
        LCD_WritePixel(x + col, y + row, Current_Color);
    }
  }
}

int DisplayAdapter::glyphs(int x, int y, const char* text, Font_Enum font) const {
  const Font f(font);
  int pen = 0;
  while (text && *text) {
    int cp = 0;
    const char* next = String::utf8_decode(text, &cp);
    if (!next || next == text) break;
    text = next;
    const FontGlyph g = f.getUtfChar(unsigned(cp));
    if (g.bitmap) bitmap(g.bitmap, x + pen + g.left, y - g.top, g.width, g.rows, 255, g.bpp);
    pen += g.advance;
  }
  return x + pen;
}

void DisplayAdapter::string(int x, int y, const char* text, Font_Enum font) const {
  if (digest) {
    digest->addText(text);
    return digested(10, x, y, font);
  }
  if (!text) return;
  const int height = Font::getFontHeight(font);
  if (x + 16382 < clipX1_ || x > clipX2_ || y + height - 1 < clipY1_ || y > clipY2_) return;
  if (probe) probe->text(*this, x, y, text, font);
  glyphs(x, y, text, font);
}

void DisplayAdapter::number(int value, int x, int y, Font_Enum font, const String* suffix) const {
  if (digest) {
    digest->addText(suffix ? suffix->data : nullptr);
    return digested(11, value, x, y, font);
  }
  char digits[16];
  int n = 0;
  unsigned magnitude = value < 0 ? 0u - unsigned(value) : unsigned(value);
  do {
    digits[n++] = char('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude);
  char text[16];
  int len = 0;
  if (value < 0) text[len++] = '-';
  while (n) text[len++] = digits[--n];
  text[len] = 0;
  const int pen = glyphs(x, y, text, font);
  if (suffix && suffix->data) glyphs(pen, y, suffix->data, font);
}

void DisplayAdapter::drawLine(int x1, int y1, int x2, int y2, int width, bool unused) const {
  if (width <= 0 || !clipValid()) return;
  const int ox = offsetX(), oy = offsetY();
  x1 += ox;
  x2 += ox;
  y1 += oy;
  y2 += oy;
  if (y1 == y2)
    hLineOrdered(imin(x1, x2), imax(x1, x2), y1);
  else if (x1 == x2)
    vLineOrdered(imin(y1, y2), imax(y1, y2), x1);
  else
    line(x1, y1, x2, y2, width, unused);
}

void DisplayAdapter::drawBitmapAt(const uint8_t* data, int x, int y, int w, int h,
                                  Font_Enum font, uint8_t opacity, uint8_t format) const {
  if (w <= 0 || h <= 0 || !clipValid()) return;
  x += offsetX();
  y += offsetY();
  if (data && probe) probe->picture(*this, x, y, w, h);
  if (!data)
    filledRectangle(x, y, w, h);
  else if (format == 1)
    bitmap1bpp(data, x, y, w, h, font);
  else
    bitmap(data, x, y, w, h, opacity, format);
}

void DisplayAdapter::drawBitmap(const uint8_t* data, int x, int y, int w, int h, Font_Enum font,
                                uint8_t format) const {
  drawBitmapAt(data, x, y, w, h, font, 255, format);
}

void DisplayAdapter::drawBitmap(const uint8_t* data, int x, int y, int w, int h, uint8_t opacity,
                                uint8_t format) const {
  drawBitmapAt(data, x, y, w, h, Font_Enum(0), opacity, format);
}

int16_t Display::s_backlightValue = 0;
int32_t Display::s_backLightFadeOffDelay = -1;

void Display::setBacklight(int16_t level) {
  s_backlightValue = level < 20 ? 20 : level > 1000 ? 1000 : level;
}

void Display::backlightEnable() { s_backLightFadeOffDelay = -1; }

void Display::backlightDisable(bool fade) {
  if (s_backLightFadeOffDelay == -1 && fade) s_backLightFadeOffDelay = s_backlightValue;
}
