// The first generation's 320 x 240 LCD as the firmware sees it: the pixel engine behind every
// drawing call. It draws into the host's draw buffer (LCD_CurrentFrameBuffer, 3 bytes a pixel,
// red first) and publishes finished frames with LCD_SwitchLayer; the host paints them.
// Colour words are 0xAABBGGRR; alpha 255 replaces a pixel, other values blend.
#pragma once

#include <stdint.h>

#include "runtime/font.h"

class String;

extern uint32_t Current_Color;

class Display {
public:
  static constexpr int kWidth = 320;
  static constexpr int kHeight = 240;
  static constexpr int kStride = kWidth * 3;

  Display();

  // Publishes the draw buffer to the host.
  void reDraw();
  uint8_t* getFrameBuffer();

  void setColor(uint32_t color) { Current_Color = color; }
  uint32_t getColor() const { return Current_Color; }
  // Relative drawing into the rectangle; each edge limited to the screen.
  void setDrawRect(int x, int y, unsigned w, unsigned h);
  void setRelative(bool relative) { relative_ = relative; }
  bool isRelative() const { return relative_; }
  int16_t drawLeft() const { return left_; }
  int16_t drawTop() const { return top_; }
  int16_t drawRight() const { return right_; }
  int16_t drawBottom() const { return bottom_; }
  // Fills the screen with colour role 0 of the current profile; relative drawing off.
  void clear();

  Font& font() { return font_; }

  // Primitives. x, y are relative to the draw rectangle while relative drawing is on.
  void PutPixelColor(int16_t x, int16_t y, uint32_t color);  // screen coordinates
  void LCD_Clear(uint32_t color);
  void LCD_Bitmap(const uint8_t* pixels, int x, int y, int rowLength, int unused, int x0, int y0,
                  int x1, int y1, uint8_t opacity, uint8_t depth);
  void setPixel(int x, int y, bool on = true);
  void rectangle(int x, int y, unsigned w, unsigned h, bool inverted = false);
  void roundedRectangle(int x, int y, unsigned w, unsigned h, unsigned radius);
  void circle(int cx, int cy, unsigned radius);
  void line(int x0, int y0, int x1, int y1, bool dotted = false);
  float lineAntialiased(int x0, int y0, int x1, int y1, float width);
  void filledRectangle(int x, int y, unsigned w, unsigned h);
  void bitmap(const uint8_t* pixels, int x, int y, int w, int h, uint8_t opacity, uint8_t depth);
  void bitmap1bpp(const uint8_t* bits, int x, int y, int w, int h);
  void string(int x, int y, const char* text);
  void number(int value, int x, int y, String* suffix);

  // Backlight: kept only as values, the emulated screen is never dimmed.
  static int16_t s_backlightValue;
  static int32_t s_backLightFadeOffDelay;
  static void setBacklight(int16_t level);
  static void backlightEnable();
  static void backlightDisable(bool now);
  static void setMaxBacklight(int16_t) {}
  static int16_t getMaxBacklight() { return 1000; }

private:
  // A pixel given in drawing coordinates, clipped to the rectangle or the screen.
  void plot(int x, int y, uint32_t color);
  void plotAntialiased(int x, int y, float v);
  // Draws a glyph at x + *advance and moves the advance by its width.
  void glyph(int x, int y, int codePoint, int* advance);

  Font font_;
  int16_t left_ = 0, top_ = 0, right_ = 319, bottom_ = 239;
  bool relative_ = false;
};

// Stores the draw buffer as "ScreenNNN.png" in the card's root (the next free number); the
// file name is appended to message. 0, or a file API code: 5 when the folder can't be read or
// 999 files exist, 1 when the picture can't be made.
class DisplayAdapter;
int SaveBitmap(DisplayAdapter* surface, String* message);
