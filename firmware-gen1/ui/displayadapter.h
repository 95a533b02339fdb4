// The drawing surface of the first generation's forms: an area of the 320 x 240 Display with
// its own origin, size and vertical scroll, placed inside a parent surface. A surface holds
// no pixels: every call is translated, tested for visibility and handed to the Display with
// the surface's absolute area as the draw rectangle, which clips every pixel.
#pragma once

#include <stdint.h>

#include "runtime/font.h"
#include "korvan/fwcore/drawdigest.h"
#include "ui/display.h"

#include <agg_rendering_buffer.h>

class String;

class DisplayAdapter {
public:
  // Set while the form stack takes the digest of what a screen would show: the drawing calls
  // are counted into it and draw nothing.
  static DrawDigest* digest;

  Display* display;
  DisplayAdapter* parent;
  int16_t x;       // relative to the parent's origin
  int16_t y;       // after the parent's scroll; negative when the top is cut off
  uint16_t width;
  uint16_t height;
  int16_t absX;
  int16_t absY;
  int16_t scrollOffset;
  int16_t hiddenTop;  // rows cut off above the parent's top edge

  // The root surface over the whole screen.
  explicit DisplayAdapter(Display* display);
  // A child surface starting at the parent's origin with the parent's size.
  explicit DisplayAdapter(const DisplayAdapter* parent);

  void setDimensions(int16_t x, int16_t y, uint16_t width, uint16_t height);
  void resetDimensions();
  void scroll(int16_t offset);
  void getAbsolutePosition(int16_t* x, int16_t* y) const;

  void setColor(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha);
  void setColor(uint32_t color);
  uint32_t getColor() const;

  void rectangle(int x, int y, unsigned w, unsigned h, unsigned radius = 0);
  void invertedRectangle(int x, int y, unsigned w, unsigned h);
  void filledRectangle(int x, int y, unsigned w, unsigned h, bool a = false, bool b = false);
  void circle(int x, int y, unsigned r);
  void line(int x1, int y1, int x2, int y2, bool dotted = false);
  float lineAntialiased(int x1, int y1, int x2, int y2, float width);
  void setPixel(int x, int y, bool on = true);
  void bitmap(const uint8_t* bits, int x, int y, int w, int h, Font_Enum style);
  void bitmap(const uint8_t* pixels, int x, int y, int w, int h, uint8_t alpha, uint8_t depth);
  void bitmap(const Image& image, int x, int y, Font_Enum style = 0);
  void string(int x, int y, String& text, Font_Enum font);
  void string(int x, int y, const char* text, Font_Enum font);
  void number(int value, int x, int y, Font_Enum font, String* suffix = nullptr);

  // Only the root surface clears the screen.
  void clear();
  uint8_t* getFrameBuffer();
  // Points an AGG buffer at the surface's area of the draw buffer (no clip, no scroll).
  void attachBuffer(agg::rendering_buffer* buffer);

private:
  void recompute();
  // y' of a drawing call: y less the scroll and the cut rows, in 16 bits.
  int16_t shifted(int y) const { return int16_t(y - scrollOffset - hiddenTop); }
  void select() const;
  // Counts a drawing call with the surface's area, the colours and the font into the digest.
  void digested(int kind, int64_t a = 0, int64_t b = 0, int64_t c = 0, int64_t d = 0, int64_t e = 0,
                int64_t f = 0) const;
};
