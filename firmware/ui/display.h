// The drawing surface: nested rectangles clipped to their parents, drawing into the
// 480 x 480 frame buffer through the hal in the current colour (Current_Color, AABBGGRR).
#pragma once

#include <stdint.h>

#include "hal/hal.h"
#include "korvan/fwcore/drawdigest.h"
#include "runtime/image.h"
#include "ui/fonttypes.h"

class String;
class FormComponent;
class DisplayAdapter;

// Told of every component drawn (its surface is its box) and of every text and picture drawn
// in screen coordinates; set by tests that measure what a form draws, null otherwise.
class DrawProbe {
public:
  virtual ~DrawProbe() {}
  virtual void componentBegin(FormComponent* component, const DisplayAdapter& surface) = 0;
  virtual void componentEnd(FormComponent* component) = 0;
  virtual void text(const DisplayAdapter& surface, int x, int y, const char* text, Font_Enum font) = 0;
  virtual void picture(const DisplayAdapter& surface, int x, int y, int w, int h) = 0;
};

// An AABBGGRR colour with its alpha replaced (alpha above 255 is 255).
inline uint32_t withAlpha(uint32_t color, unsigned alpha) {
  return (color & 0xFFFFFF) | (uint32_t(alpha > 255 ? 255 : alpha) << 24);
}

class DisplayAdapter {
public:
  static constexpr int16_t kRootExtent = 32766;
  static constexpr int16_t kScreenLast = 479;

  // Passed with every picture to LCD_Bitmap; set while the background picture is drawn.
  static uint8_t useFixedBg;
  static DrawProbe* probe;
  // Set while the form stack takes the digest of what a form would draw: the drawing calls
  // are counted into it and draw nothing.
  static DrawDigest* digest;

  // With a parent: the parent's size at the parent's origin, clipped by the parent.
  // Without: the root surface, box (0, 0)-(32766, 32766), clip the whole screen.
  explicit DisplayAdapter(const DisplayAdapter* parent = nullptr);

  void resetDimensions();
  // Box (x, y)-(x + w - 1, y + h - 1) relative to the parent's origin.
  void setDimensions(int x, int y, int w, int h);
  // Absolute origin: x in the low 16 bits, y in the high 16 bits.
  uint32_t getPositionOffset() const;
  int offsetX() const { return int16_t(getPositionOffset() & 0xFFFF); }
  int offsetY() const { return int16_t(getPositionOffset() >> 16); }

  const DisplayAdapter* parent() const { return parent_; }
  int boxX1() const { return boxX1_; }
  int boxY1() const { return boxY1_; }
  int boxX2() const { return boxX2_; }
  int boxY2() const { return boxY2_; }
  int width() const { return boxX2_ - boxX1_ + 1; }
  int height() const { return boxY2_ - boxY1_ + 1; }
  int clipX1() const { return clipX1_; }
  int clipY1() const { return clipY1_; }
  int clipX2() const { return clipX2_; }
  int clipY2() const { return clipY2_; }
  // Both clip differences non-negative (possibly one pixel wide).
  bool clipValid() const { return clipX2_ >= clipX1_ && clipY2_ >= clipY1_; }
  // Positive width and height: the surface can show something.
  bool hasArea() const { return clipX2_ - clipX1_ > 0 && clipY2_ - clipY1_ > 0; }

  // Draws a component (anything with printComponent(DisplayAdapter*, bool)) into this surface
  // when the clip has a positive width and height.
  template <class Component>
  void drawComponent(Component& component, bool focused) {
    if (!hasArea()) return;
    if (probe) probeBegin(&component);
    component.printComponent(this, focused);
    if (probe) probeEnd(&component);
  }

  // Attaches a rendering buffer (attach(pointer, width, height, stride)) to the frame-buffer
  // memory under the clip.
  template <class RenderingBuffer>
  void attachBuffer(RenderingBuffer& buffer) const {
    if (digest) {
      digest->unknown = true;
      return;
    }
    uint8_t* frame = LCD_CurrentFrameBuffer();
    if (!clipValid() || !frame) return;
    buffer.attach(frame + clipY1_ * 1440 + clipX1_ * 3, unsigned(clipX2_ - clipX1_ + 1),
                  unsigned(clipY2_ - clipY1_ + 1), 1440);
  }

  // Absolute primitives (screen coordinates, clipped).
  void hLineOrdered(int x1, int x2, int y) const;
  void vLineOrdered(int y1, int y2, int x) const;
  void filledRectangle(int x, int y, int w, int h) const;
  void line(int x1, int y1, int x2, int y2, int width, bool unused = false) const;
  void roundedRectangle(int x, int y, int w, int h, int r) const;
  void filledRoundedRectangle(int x, int y, int w, int h, int r) const;
  void circle(int cx, int cy, int r) const;
  void bitmap(const uint8_t* data, int x, int y, int w, int h, uint8_t opacity,
              uint8_t format) const;
  void bitmap1bpp(const uint8_t* data, int x, int y, int w, int h, Font_Enum font) const;
  void string(int x, int y, const char* text, Font_Enum font) const;
  void number(int value, int x, int y, Font_Enum font, const String* suffix = nullptr) const;

  // Relative primitives (coordinates from this surface's origin).
  void drawLine(int x1, int y1, int x2, int y2, int width, bool unused = false) const;
  void drawBitmap(const uint8_t* data, int x, int y, int w, int h, Font_Enum font,
                  uint8_t format) const;
  void drawBitmap(const uint8_t* data, int x, int y, int w, int h, uint8_t opacity,
                  uint8_t format) const;

private:
  // The probe hears of form components only.
  void probeBegin(FormComponent* c) const { probe->componentBegin(c, *this); }
  void probeBegin(const void*) const {}
  void probeEnd(FormComponent* c) const { probe->componentEnd(c); }
  void probeEnd(const void*) const {}

  // Counts a drawing call with the clip, colour and background mark into the digest.
  void digested(int kind, int64_t a = 0, int64_t b = 0, int64_t c = 0, int64_t d = 0, int64_t e = 0,
                int64_t f = 0) const;
  // One pixel in the current colour's RGB with the given alpha, when inside the clip.
  void plot(int x, int y, unsigned alpha) const;
  bool inClip(int x, int y) const {
    return x >= clipX1_ && x <= clipX2_ && y >= clipY1_ && y <= clipY2_;
  }
  bool missesClip(int x1, int y1, int x2, int y2) const {
    return x2 < clipX1_ || x1 > clipX2_ || y2 < clipY1_ || y1 > clipY2_;
  }
  void drawBitmapAt(const uint8_t* data, int x, int y, int w, int h, Font_Enum font,
                    uint8_t opacity, uint8_t format) const;
  // Draws the glyphs of a UTF-8 text from pen position x on the line top y; returns the pen.
  int glyphs(int x, int y, const char* text, Font_Enum font) const;

  const DisplayAdapter* parent_;
  int16_t boxX1_, boxY1_, boxX2_, boxY2_;
  int16_t clipX1_, clipY1_, clipX2_, clipY2_;
};

// Backlight state of the screen (the emulated screen keeps full brightness).
class Display {
public:
  static int16_t s_backlightValue;
  static int32_t s_backLightFadeOffDelay;

  Display() {}
  static void setBacklight(int16_t level);
  static void backlightEnable();
  static void backlightDisable(bool fade);
  static int16_t getMaxBacklight() { return 1000; }
  static void setMaxBacklight(int16_t) {}
};
