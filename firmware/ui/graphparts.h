// Drawing pieces the graph editors share: coordinates relative to a surface's origin, the
// two-line focus frame, the editable point markers and the live crosshair.
#pragma once

#include "ui/display.h"
#include "ui/theme.h"

namespace graph {
// Outline (radius 0) of w x h at (x, y) of the surface's box.
void outline(const DisplayAdapter* s, int x, int y, int w, int h);
void fill(const DisplayAdapter* s, int x, int y, int w, int h);
void line(const DisplayAdapter* s, int x1, int y1, int x2, int y2);
void circle(const DisplayAdapter* s, int cx, int cy, int r);
// Two outlines around the whole component, in the accent colour.
void focusFrame(const DisplayAdapter* s, int componentHeight);
// A point of a curve at (x, y): the selected one a filled 9 x 9 square with a circle of 5
// in the alarm colour, others a 5 x 5 outline in the accent colour; then a 3 x 3 dot in the
// background colour.
void pointMarker(const DisplayAdapter* s, int x, int y, bool selected);
// Lines 9 pixels long across (x, y) and a circle of radius 5 in the current colour.
void cross(const DisplayAdapter* s, int x, int y);
}  // namespace graph
