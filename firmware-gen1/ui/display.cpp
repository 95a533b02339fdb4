/*
 * Turns shapes, text and pictures into pixel writes and picture copies in the LCD's draw buffer.
 * Most drawing ends in plot, bitmap or bitmap1bpp, which add the corner of the draw rectangle and
 * clip to it while relative drawing is on. Callers therefore set the rectangle, the colour and,
 * for text, the font before drawing. Text goes glyph by glyph through the same bitmap path as
 * pictures. Nothing is published until reDraw is called.
 */
#include "ui/display.h"

#include <math.h>
#include <stdlib.h>

#include "hal/hal.h"
#include "runtime/colorprofile.h"
#include "runtime/fwstring.h"

// Shared by all drawing code rather than kept per Display; it starts as opaque black.
uint32_t Current_Color = 0xFF000000;
int16_t Display::s_backlightValue = 0;
int32_t Display::s_backLightFadeOffDelay = -1;

namespace {

unsigned edge(long value, unsigned limit) {
  const unsigned v = unsigned(value);
  return v < limit ? v : limit;
}

}  // namespace

Display::Display() { clear(); }

void Display::reDraw() { LCD_SwitchLayer(); }

uint8_t* Display::getFrameBuffer() { return LCD_CurrentFrameBuffer(); }

void Display::setDrawRect(int x, int y, unsigned w, unsigned h) {
  relative_ = true;
  left_ = int16_t(x > 0 ? x : 0);
  top_ = int16_t(y > 0 ? y : 0);
  // Right and bottom are exclusive and computed from the unclamped x and y: x = -10 with w = 50
  // gives columns 0 to 39. Drawing coordinates then count from the clamped corner.
  right_ = int16_t(edge(long(x) + long(w), kWidth));
  bottom_ = int16_t(edge(long(y) + long(h), kHeight));
}

void Display::clear() {
  LCD_Clear(GetColor(0));
  relative_ = false;
}

void Display::PutPixelColor(int16_t x, int16_t y, uint32_t color) { LCD_WritePixel(x, y, color); }

// The leading :: reaches the global function; without it this method would call itself.
void Display::LCD_Clear(uint32_t color) { ::LCD_Clear(color); }

void Display::plot(int x, int y, uint32_t color) {
  if (relative_) {
    x += left_;
    y += top_;
    if (x < left_ || x >= right_ || y < top_ || y >= bottom_) return;
  }
  PutPixelColor(int16_t(x), int16_t(y), color);
}

void Display::setPixel(int x, int y, bool) { plot(x, y, Current_Color); }

void Display::LCD_Bitmap(const uint8_t* pixels, int x, int y, int rowLength, int, int x0, int y0,
                         int x1, int y1, uint8_t opacity, uint8_t depth) {
  // Columns [x0, x1) and rows [y0, y1) of the picture; the frame buffer skips what lands off
  // the screen and never reads it.
  ::LCD_Bitmap(pixels, x, y, rowLength, y1, x0, y0, x1 - x0, y1 - y0, opacity, depth, 0);
}

void Display::bitmap(const uint8_t* pixels, int x, int y, int w, int h, uint8_t opacity,
                     uint8_t depth) {
  // One-bit pictures have no colours of their own and are painted in Current_Color. Null pixels
  // ask for a plain fill, so they stay on the general path whatever the depth.
  if (depth == 1 && pixels) {
    bitmap1bpp(pixels, x, y, w, h);
    return;
  }
  // The hidden columns and rows are taken before the rectangle's corner is added, so they are
  // measured from its edge. With left_ 100, right_ 120, x -5 and w 40, x0 is 5, x becomes 95 and
  // x1 is 25, which leaves screen columns 100 to 119.
  const int x0 = x < 0 ? -x : 0;
  const int y0 = y < 0 ? -y : 0;
  int x1 = w, y1 = h;
  if (relative_) {
    x += left_;
    y += top_;
    x1 = x + w < right_ ? w : right_ - x;
    y1 = y + h < bottom_ ? h : bottom_ - y;
  }
  LCD_Bitmap(pixels, x, y, w, 0, x0, y0, x1, y1, opacity, depth);
}

void Display::bitmap1bpp(const uint8_t* bits, int x, int y, int w, int h) {
  if (!bits || w <= 0 || h <= 0) return;
  if (relative_) {
    x += left_;
    y += top_;
  }
  const bool dotted = (font_.getFont() & 16) != 0;
  // Rows are padded to whole bytes, so a picture 10 pixels wide takes 2 bytes a row. The highest
  // bit is the leftmost pixel, and clear bits leave the screen as it is.
  const int rowBytes = (w + 7) / 8;
  for (int r = 0; r < h; ++r) {
    const int sy = y + r;
    if (relative_ ? (sy < top_ || sy >= bottom_) : (sy < 0 || sy >= kHeight)) continue;
    for (int c = 0; c < w; ++c) {
      const int sx = x + c;
      if (relative_ ? (sx < left_ || sx >= right_) : (sx < 0 || sx >= kWidth)) continue;
      unsigned byte = bits[r * rowBytes + c / 8];
      // The mask is 0xAA on even screen rows and 0x55 on odd ones, which keeps every other pixel
      // in a checkerboard.
      if (dotted) byte &= 0xAAu >> (unsigned(sy) % 2);
      if (byte & (0x80u >> (c % 8))) PutPixelColor(int16_t(sx), int16_t(sy), Current_Color);
    }
  }
}

void Display::filledRectangle(int x, int y, unsigned w, unsigned h) {
  bitmap(nullptr, x, y, int(w), int(h), 255, 24);
}

void Display::rectangle(int x, int y, unsigned w, unsigned h, bool) {
  for (unsigned i = 0; i < h; ++i) {
    setPixel(x, y + int(i));
    setPixel(x + int(w) - 1, y + int(i));
  }
  for (unsigned i = 0; i < w; ++i) {
    setPixel(x + int(i), y);
    setPixel(x + int(i), y + int(h) - 1);
  }
}

namespace {

// Midpoint circle: calls plot(px, py) for every step of the first octant.
template <typename Plot>
void midpointCircle(int r, Plot plot) {
  // radiusError holds px² + py² - r² and xChange is what one step inward adds to it, so no square
  // root is needed. For r = 2 the points are (2,0) and (2,1); for r = 0 there is the single point
  // (0,0).
  int px = r, py = 0, xChange = 1 - 2 * r, radiusError = 0;
  while (px >= py) {
    plot(px, py);
    radiusError += 2 * py + 1;
    ++py;
    if (2 * radiusError + xChange > 0) {
      --px;
      radiusError += xChange;
      xChange += 2;
    }
  }
}

}  // namespace

void Display::roundedRectangle(int x, int y, unsigned w, unsigned h, unsigned radius) {
  const int r = int(radius), W = int(w), H = int(h);
  // The straight edges are drawn only when there is room between the corners.
  if (2 * r < H) {
    for (int row = y + r; row <= y + H - r - 1; ++row) {
      setPixel(x, row);
      setPixel(x + W - 1, row);
    }
  }
  if (2 * r < W) {
    for (int col = x + r; col <= x + W - r - 1; ++col) {
      setPixel(col, y);
      setPixel(col, y + H - 1);
    }
  }
  // These are the centres of the four corner arcs. With x 0, W 100 and r 10, L is 10 and R is 89,
  // so the right arc reaches column 99, the same as the straight edge. Each octant point is
  // mirrored eight ways, two per corner.
  const int L = x + r, R = x + W - r - 1, T = y + r, B = y + H - r - 1;
  midpointCircle(r, [&](int px, int py) {
    setPixel(R + px, B + py);
    setPixel(L - px, B + py);
    setPixel(L - px, T - py);
    setPixel(R + px, T - py);
    setPixel(R + py, B + px);
    setPixel(L - py, B + px);
    setPixel(L - py, T - px);
    setPixel(R + py, T - px);
  });
}

void Display::circle(int cx, int cy, unsigned radius) {
  // A radius too large for an int turns negative here and draws nothing.
  if (int(radius) < 0) return;
  midpointCircle(int(radius), [&](int px, int py) {
    setPixel(cx + px, cy + py);
    setPixel(cx - px, cy + py);
    setPixel(cx - px, cy - py);
    setPixel(cx + px, cy - py);
    setPixel(cx + py, cy + px);
    setPixel(cx - py, cy + px);
    setPixel(cx - py, cy - px);
    setPixel(cx + py, cy - px);
  });
}

void Display::line(int x0, int y0, int x1, int y1, bool dotted) {
  if (x0 == x1) {
    // The + 1 includes both end points: rows 10 to 14 make a height of 5, and two equal points
    // give one pixel.
    bitmap(nullptr, x0, y0 < y1 ? y0 : y1, 1, abs(y1 - y0) + 1, 255, 24);
    return;
  }
  if (y0 == y1) {
    bitmap(nullptr, x0 < x1 ? x0 : x1, y0, abs(x1 - x0) + 1, 1, 255, 24);
    return;
  }
  const int dx = abs(x1 - x0), dy = abs(y1 - y0);
  const int sx = x1 > x0 ? 1 : -1, sy = y1 > y0 ? 1 : -1;
  int x = x0, y = y0, error = 0;
  setPixel(x, y);
  for (unsigned step = 1;; ++step) {
    // Steps along the longer axis and moves the other one when the error passes half a pixel. From
    // (0,0) to (4,2) this plots (1,0), (2,1), (3,1) and (4,2) after the start.
    if (dx >= dy) {
      error += 2 * dy;
      x += sx;
      if (error > dx) {
        y += sy;
        error -= 2 * dx;
      }
    } else {
      error += 2 * dx;
      y += sy;
      if (error > dy) {
        x += sx;
        error -= 2 * dy;
      }
    }
    if (!dotted || step % 2 == 0) setPixel(x, y);
    if (dx >= dy ? x == x1 : y == y1) break;
  }
}

// Takes screen coordinates, with v as transparency: 0 gives the full colour and 255 an invisible
// pixel. The result replaces the alpha of Current_Color.
void Display::plotAntialiased(int x, int y, float v) {
  int value = int(v);
  if (value < 0) value = 0;
  if (value > 255) value = 255;
  if (x < left_ || x >= right_ || y < top_ || y >= bottom_) return;
  PutPixelColor(int16_t(x), int16_t(y), (Current_Color & 0xFFFFFF) | (uint32_t(255 - value) << 24));
}

float Display::lineAntialiased(int x0, int y0, int x1, int y1, float width) {
  // The offset is added here because plotAntialiased, unlike plot, does not add it.
  if (relative_) {
    x0 += left_;
    y0 += top_;
    x1 += left_;
    y1 += top_;
  }
  const int dx = abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
  const int dy = abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
  int err = dx - dy;
  // The length turns the integer error into a distance in pixels. A line of zero length uses 1 to
  // avoid dividing by zero.
  const float ed = dx + dy == 0 ? 1.0f : sqrtf(float(dx) * float(dx) + float(dy) * float(dy));
  const float wd = (width + 1) / 2;
  for (;;) {
    plotAntialiased(x0, y0, 255 * (fabsf(float(err - dx + dy)) / ed - wd + 1));
    int e2 = err, x2 = x0;
    if (2 * e2 >= -dx) {
      if (x0 == x1) break;
      e2 += dy;
      // Walks away from the line in y to fill its thickness, until the distance reaches wd.
      for (int y2 = y0; float(e2) < ed * wd && (y1 != y2 || dx > dy); e2 += dx) {
        y2 += sy;
        plotAntialiased(x0, y2, 255 * (fabsf(float(e2)) / ed - wd + 1));
      }
      // The thickness loop has used up e2; the y test below needs the error from before this x
      // step.
      e2 = err;
      err -= dy;
      x0 += sx;
    }
    if (2 * e2 <= dy) {
      if (y0 == y1) break;
      for (e2 = dx - e2; float(e2) < ed * wd && (x1 != x2 || dx < dy); e2 += dy) {
        x2 += sx;
        plotAntialiased(x2, y0, 255 * (fabsf(float(e2)) / ed - wd + 1));
      }
      err += dx;
      y0 += sy;
    }
  }
  return wd;
}

void Display::setBacklight(int16_t level) {
  s_backlightValue = level < 50 ? 50 : level > 1000 ? 1000 : level;
}

void Display::backlightEnable() { s_backLightFadeOffDelay = -1; }

void Display::backlightDisable(bool now) {
  // -1 means no fade is pending. A repeated call leaves a pending value alone, and a call with now
  // false changes nothing.
  if (s_backLightFadeOffDelay < 0 && now) s_backLightFadeOffDelay = s_backlightValue;
}
void Display::glyph(int x, int y, int codePoint, int* advance) {
  const Image* image = font_.getUtfChar(unsigned(codePoint));
  // A character without a glyph is skipped and takes up no width.
  if (!image) return;
  bitmap(image->pixels, x + *advance, y, image->width, image->height, 255, image->bpp);
  *advance += image->width;
}

void Display::string(int x, int y, const char* text) {
  if (!text) return;
  int advance = 0, cp = 0;
  for (const char* p = text; p && *p; ) {
    p = String::utf8_decode(p, &cp);
    // A null from the decoder ends the text; the glyphs drawn so far stay.
    if (!p) break;
    glyph(x, y, cp, &advance);
  }
}

void Display::number(int value, int x, int y, String* suffix) {
  int advance = 0;
  unsigned magnitude = unsigned(value);
  if (value < 0) {
    glyph(x, y, '-', &advance);
    // Unsigned negation also handles the most negative int, whose magnitude does not fit an int.
    magnitude = 0u - unsigned(value);
  }
  if (magnitude == 0) {
    glyph(x, y, '0', &advance);
  } else {
    bool leading = true;
    // Ten digits are enough for 32 bits. For 305 the leading zeros are skipped, while the 0 after
    // the 3 is drawn because leading is already false.
    for (unsigned divisor = 1000000000u; divisor != 0; divisor /= 10) {
      const unsigned digit = magnitude / divisor;
      magnitude %= divisor;
      if (digit == 0 && leading) continue;
      leading = false;
      glyph(x, y, int('0' + digit), &advance);
    }
  }
  if (suffix) {
    // Reading moves the string's own cursor, so it is rewound first and the caller's suffix is
    // left with a changed cursor.
    suffix->cursor = 0;
    for (int cp; (cp = suffix->utfGetChar()) > 0;) glyph(x, y, cp, &advance);
  }
}

