// The lcd table's drawing layer: what the apps' drawing calls need of a generation's screen.
// One source per generation (luadraw.cpp) maps app units onto pixels and the calls onto its
// DisplayAdapter; the lcd table itself (luacpp_lcd.cpp) is the same for both.
#pragma once

#include <stdint.h>

#include "runtime/media.h"

class DisplayAdapter;

namespace luadraw {

// The table's fields and the limits its functions check.
struct Limits {
  int width;          // lcd.width
  int height;         // lcd.height
  int defaultFont;    // the font of an omitted font argument
  int maxImageWidth;  // lcd.createImage
  int maxImageHeight;
  int clipXMin, clipXMax, clipYMin, clipYMax;  // a renderer's setClipping
  int clipWidthMax, clipHeightMax;
};
extern const Limits limits;

// App units to pixels (far-off values kept within +-1,000,000 pixels) and back.
int px(int64_t units);
float pxF(float units);
int units(int pixels);

// Primitives in pixels relative to the surface, in the current drawing colour.
void point(DisplayAdapter* s, int x, int y);
void line(DisplayAdapter* s, int x1, int y1, int x2, int y2);
void rectangle(DisplayAdapter* s, int x, int y, int w, int h, int radius);
void filledRectangle(DisplayAdapter* s, int x, int y, int w, int h, uint8_t alpha);
void circle(DisplayAdapter* s, int x, int y, int r);
void text(DisplayAdapter* s, int x, int y, const char* text, int font);
void number(DisplayAdapter* s, int x, int y, int value, int font);
// The width of count characters of text, of all of them for a negative count.
int textWidth(int font, const char* text, int count);
int textHeight(int font);
// A colour role of the active colour profile (AABBGGRR).
uint32_t color(int role);
void setClipping(DisplayAdapter* s, int x, int y, int w, int h);
void resetClipping(DisplayAdapter* s);

// A built-in picture at its own size; false when no picture has the name.
bool picture(DisplayAdapter* s, const char* name, int x, int y, uint8_t alpha);
// Pictures of the apps: 32-bit blocks of the pool. False when nothing was made.
bool loadImage(Media::MediaImage* image, const char* path);
bool createImage(Media::MediaImage* image, int w, int h);
// Draws the picture clipped to x, y, w, h (w and h in app units, from its table).
void image(DisplayAdapter* s, const Media::MediaImage& image, int x, int y, int64_t w,
           int64_t h, uint8_t alpha);

}  // namespace luadraw
