// Where a part of a form is drawn and whether anything else is drawn there: the form is drawn
// with the part and without it; the pixels that differ are the part's, and once the part is
// gone its area, a pixel wider all round, must be one colour. A text that runs under another
// text, a line or a picture leaves that other ink in its area.
#pragma once

#include <algorithm>
#include <functional>
#include <ostream>
#include <vector>

#include "screen.h"
#include "ui/display.h"
#include "ui/formmanager.h"

namespace inkareas {

using Picture = std::vector<uint32_t>;

// The screen as the form manager draws it now.
inline Picture drawn(FormManager* fm) {
  fm->redraw();
  Picture p;
  p.reserve(Display::kWidth * Display::kHeight);
  for (int y = 0; y < Display::kHeight; ++y)
    for (int x = 0; x < Display::kWidth; ++x) p.push_back(testhost::screen::pixel(x, y) & 0xFFFFFF);
  return p;
}

// A rectangle of the screen, both edges included; empty while x1 < x0.
struct Area {
  int x0 = Display::kWidth, y0 = Display::kHeight, x1 = -1, y1 = -1;
  bool empty() const { return x1 < x0; }
  int width() const { return empty() ? 0 : x1 - x0 + 1; }
  int height() const { return empty() ? 0 : y1 - y0 + 1; }
  void add(int x, int y) {
    x0 = std::min(x0, x);
    y0 = std::min(y0, y);
    x1 = std::max(x1, x);
    y1 = std::max(y1, y);
  }
};

inline std::ostream& operator<<(std::ostream& os, const Area& a) {
  return os << "[" << a.x0 << "," << a.y0 << " - " << a.x1 << "," << a.y1 << "]";
}

// The pixels that differ between two pictures of the screen.
inline Area changed(const Picture& a, const Picture& b) {
  Area out;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i)
    if (a[i] != b[i]) out.add(int(i % Display::kWidth), int(i / Display::kWidth));
  return out;
}

// Pixels of the area grown by `margin` that differ from its first pixel.
inline int foreignInk(const Picture& p, const Area& area, int margin = 1) {
  if (area.empty()) return 0;
  const int x0 = std::max(0, area.x0 - margin), x1 = std::min(Display::kWidth - 1, area.x1 + margin);
  const int y0 = std::max(0, area.y0 - margin), y1 = std::min(Display::kHeight - 1, area.y1 + margin);
  const uint32_t ground = p[size_t(y0) * Display::kWidth + size_t(x0)];
  int n = 0;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x)
      if (p[size_t(y) * Display::kWidth + size_t(x)] != ground) ++n;
  return n;
}

// A part's area and the other ink found in it. `show` puts the part on the form (true) or
// takes it off (false); it is left shown.
struct Part {
  Area area;
  int foreign = 0;
  Picture without;
};

inline Part part(FormManager* fm, const std::function<void(bool)>& show) {
  show(true);
  const Picture with = drawn(fm);
  show(false);
  Part out;
  out.without = drawn(fm);
  show(true);
  out.area = changed(with, out.without);
  out.foreign = foreignInk(out.without, out.area);
  return out;
}

}  // namespace inkareas
