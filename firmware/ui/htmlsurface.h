// What the help viewer needs of a generation's screen, fonts and pictures. The viewer's page
// handling is the same for both generations; each generation answers these calls in its own
// ui/htmlsurface.cpp. Coordinates are relative to the surface's top left corner.
#pragma once

#include <stdint.h>

#include <litehtml.h>

#include "runtime/media.h"

class DisplayAdapter;

namespace HtmlSurface {

// Size of the area a page is laid out for.
int width(DisplayAdapter* surface);
int height(DisplayAdapter* surface);

// The viewer's fonts by number (0 standard, 1 bold, 2 bold large, 3 small bold, 4 the
// largest): the handle litehtml keeps, its line height and ascent.
litehtml::uint_ptr font(int index);
int fontHeight(int index);
int fontAscent(litehtml::uint_ptr font);
int textWidth(litehtml::uint_ptr font, const char* text);

// Drawing in a colour word 0xAABBGGRR.
void setColor(DisplayAdapter* surface, uint32_t color);
void text(DisplayAdapter* surface, int x, int y, const char* text, litehtml::uint_ptr font);
void circle(DisplayAdapter* surface, int cx, int cy, int r);
void filledRectangle(DisplayAdapter* surface, int x, int y, int w, int h);
void line(DisplayAdapter* surface, int x1, int y1, int x2, int y2);

// A picture file of the card read into `into` (replaced only on success); false when it
// cannot be read or is empty.
bool loadPicture(Media::MediaImage* into, const char* path);
void drawPicture(DisplayAdapter* surface, const Media::MediaImage& picture, int x, int y);

// The page colours of the current theme (text, borders, links) and the language code.
void pageColors(uint32_t* text, uint32_t* border, uint32_t* link);
const char* language();

}  // namespace HtmlSurface
