// The transmitter seen from the front, as the warnings about controls show it: where each
// control stands on the picture (by its position number) and the picture's drawing. Both
// generations mark controls out of position on it; the first draws it scaled to its screen.
#pragma once

#include <stdint.h>

class String;
struct ControlItem;

// A control's place on the picture, relative to the picture's top-left corner.
struct ControlPosition {
  int16_t x, y, width, height;
};

namespace devicepicture {

constexpr int kWidth = 448;
constexpr int kHeight = 368;
// Position numbers 1-20 have a place on the picture.
constexpr int kMarkedControls = 20;

// The table of the product line (the Sorel line or the other), indexed by position number - 1.
const ControlPosition* positions(bool sorel);

// Appends the control's name (its label of up to four characters) to a list of names,
// separated by ", ": the controls that the picture has no place for.
void appendName(String& list, const ControlItem& control);

// Paints the front view, shifted by (dx, dy), in ink: the case, the screen, two gimbals with
// their sticks, two side levers, two knobs, eight switches along the top and the four trim
// levers. The painter offers fill (x, y, w, h, ink), frame (x, y, w, h, thickness, ink),
// ring (x, y, w, h, thickness, ink) and ellipse (x, y, w, h, ink) in picture coordinates.
template <class P, class Ink>
void paint(P& c, int dx, int dy, Ink ink) {
  c.frame(30 + dx, 40 + dy, 388, 300, 3, ink);
  c.frame(150 + dx, 60 + dy, 148, 110, 2, ink);
  for (int side = 0; side < 2; ++side) {
    const int cx = side ? 352 + dx : 98 + dx;
    c.ring(cx - 50, 150 + dy, 100, 100, 3, ink);
    c.ellipse(cx - 7, 193 + dy, 14, 14, ink);
    c.fill(cx - 25, 200 + dy, 50, 1, ink);
    c.fill(cx, 175 + dy, 1, 50, ink);
  }
  c.frame(2 + dx, 116 + dy, 20, 40, 2, ink);
  c.frame(426 + dx, 116 + dy, 20, 40, 2, ink);
  c.ring(166 + dx, 230 + dy, 28, 28, 2, ink);
  c.ring(254 + dx, 230 + dy, 28, 28, 2, ink);
  const int switches[8][2] = {{21, 58}, {41, 50}, {50, 86}, {78, 76},
                              {353, 76}, {381, 86}, {390, 50}, {410, 58}};
  for (const auto& s : switches) {
    c.frame(s[0] + dx, s[1] + dy, 18, 20, 2, ink);
    c.fill(s[0] + 7 + dx, s[1] + 4 + dy, 4, 12, ink);
  }
}

// The shift of each product line's picture: the other line keeps its controls a little lower.
constexpr int kSorelShiftY = 0;
constexpr int kOtherShiftY = 8;

}  // namespace devicepicture
