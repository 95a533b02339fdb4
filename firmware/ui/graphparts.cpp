#include "ui/graphparts.h"

#include "ui/label.h"

namespace graph {
void outline(const DisplayAdapter* s, int x, int y, int w, int h) {
  s->roundedRectangle(s->offsetX() + x, s->offsetY() + y, w, h, 0);
}

void fill(const DisplayAdapter* s, int x, int y, int w, int h) {
  s->filledRectangle(s->offsetX() + x, s->offsetY() + y, w, h);
}

void line(const DisplayAdapter* s, int x1, int y1, int x2, int y2) { s->drawLine(x1, y1, x2, y2, 1); }

void circle(const DisplayAdapter* s, int cx, int cy, int r) {
  s->circle(s->offsetX() + cx, s->offsetY() + cy, r);
}

void focusFrame(const DisplayAdapter* s, int componentHeight) {
  const int w = s->clipX2() - s->clipX1() + 1;
  widget::useColor(COLOR_ACCENT);
  outline(s, 0, 0, w, componentHeight);
  outline(s, 1, 1, w - 2, componentHeight - 2);
}

void pointMarker(const DisplayAdapter* s, int x, int y, bool selected) {
  if (selected) {
    widget::useColor(COLOR_ALARM);
    fill(s, x - 4, y - 4, 9, 9);
    circle(s, x, y, 5);
  } else {
    widget::useColor(COLOR_ACCENT);
    outline(s, x - 2, y - 2, 5, 5);
  }
  widget::useColor(COLOR_BACKGROUND);
  fill(s, x - 1, y - 1, 3, 3);
}

void cross(const DisplayAdapter* s, int x, int y) {
  line(s, x - 4, y, x + 4, y);
  line(s, x, y - 4, x, y + 4);
  circle(s, x, y, 5);
}
}  // namespace graph
