/*
 * Implements two chart components: an editable balance curve and a read-only bar chart. In the
 * curve editor, selected holds the current point (-1 for none) and works with the editing state:
 * keys choose a point and change its value, setPoint moves the marker to an input value, and
 * changes to the curve reach the owner through notify. Painting uses this same state and rebuilds
 * the curve's stroke only on demand. The bar chart draws its labels first and then the bars in the
 * area left over.
 */
#include "ui/balancebox.h"

#include <math.h>
#include <stdlib.h>

#include <initializer_list>

#include "runtime/fwmath.h"
#include "runtime/locale.h"
#include "ui/chartlabels.h"
#include "ui/display.h"
#include "ui/font.h"
#include "ui/formmanager.h"
#include "ui/graphparts.h"
#include "ui/label.h"
#include "ui/poly.h"
#include "ui/theme.h"

Balancebox::Balancebox(Font_Enum f) : font(f), poly(new Poly) {
  flags = FLAG_FOCUSABLE;
  margin = 10;
}

Balancebox::~Balancebox() { delete poly; }

void Balancebox::notify() {
  if (changeCallback) changeCallback(callbackContext, this);
}

void Balancebox::setValues(const int8_t* v) {
  BalanceShape::setValues(v);
  if (selected > 12) {
    selected = -1;
    setEditing(false);
  }
  notify();
}

void Balancebox::setPoint(int16_t v) {
  if (selected >= 0 && FormComponent::setFocus(true)) setEditing(true);
  input = v;
  editInput = v;
  int seg = 0, start = 0;
  const float out = evaluate(v, &seg, &start);
  // An evaluated 4000 gives output 100 and marker row 0, the top of the 80-pixel chart; -4000
  // gives -100 and row 80.
  output = int16_t(out / 40);
  markerY = int16_t(40 - int(out / 100));
  // While smoothing, the selection follows the input to the nearer point. Points lie 1000 apart,
  // so in a segment starting at 1000 an input of 1600 selects its right end and 1500 still its
  // left.
  if (smoothing && selected >= 0) selected = int16_t(v > start + 500 ? seg + 1 : seg);
}

void Balancebox::applyValueChange(int delta) {
  if (BalanceShape::applyValueChange(delta)) notify();
}

// Dropping coarse here makes the next edit start with fine steps.
void Balancebox::endEdit() {
  setEditing(false);
  selected = -1;
  coarse = 0;
}

bool Balancebox::buttonClicked(ButtonCode code, int repeat) {
  // Holding a key speeds it up: at repeat 12 a fine step is 1 + 2 = 3 and a coarse one 12.
  const int step = (coarse ? 10 : 1) + repeat / 5;
  const bool editing = isEditing();
  // Without a selected point the editing keys return false, which leaves them unhandled here.
  const bool has = editing && selected >= 0;
  switch (code) {
    case BUTTON_ENTER:
      if (!editing) {
        if (FormComponent::setFocus(true)) setEditing(true);
        // Must precede setPoint, which moves the selection to the input's point only if one is
        // already selected.
        selected = 0;
        // ENTER walks from point 0 to 12 and then ends the edit; while smoothing, the next ENTER
        // ends it at once, since the input chooses the point.
        setPoint(editInput);
      } else if (selected == 12 || (smoothing && selected >= 0)) {
        endEdit();
      } else {
        ++selected;
      }
      return true;
    case BUTTON_ESC:
      if (!editing) return false;
      if (selected > 0) {
        if (smoothing) {
          endEdit();
        } else {
          --selected;
        }
      } else if (selected == 0) {
        endEdit();
      }
      return true;
    case BUTTON_F2:
      if (!has) return false;
      smoothing = !smoothing;
      return true;
    case BUTTON_F3:
      if (!has) return false;
      clearValues(repeat > 1);
      if (repeat > 1) FormManager::instance()->ignoreHeldKeys = 1;
      notify();
      return true;
    case BUTTON_MENU:
      if (!has) return false;
      coarse = !coarse;
      return true;
    case BUTTON_UP:
    case BUTTON_DOWN:
      if (!has) return false;
      applyValueChange(code == BUTTON_UP ? step : -step);
      return true;
    default:
      return false;
  }
}

void Balancebox::printComponent(DisplayAdapter* surface, bool focused) {
  // Forces an odd width so that the chart has a true middle column: a surface 240 wide gives 229,
  // with 114 columns on either side of column 114.
  const int a = ((surface->width() - 9) & ~1) - 1;
  if (a <= 0) return;
  DisplayAdapter g(surface);
  g.setDimensions(5, 10, a, 80);
  widget::useColor(focused ? COLOR_FOCUS_TEXT : COLOR_TEXT);
  graph::outline(&g, 0, 0, a, 80);
  graph::line(&g, 0, 40, a - 1, 40);
  if (!isFocusable()) return;
  if (hasFocus() && selected < 0) graph::focusFrame(surface, heightOf(this));

  poly->setDisplay(&g);
  // The stroke is kept between repaints, so whatever alters the curve has to set rebuild.
  if (rebuild) {
    rebuild = 0;
    buildStroke(poly, a);
  }
  poly->setOpacity(0.8f);
  poly->renderPolyline(2, GetColor(COLOR_SELECTION));

  // Inputs of -6000 to 6000 span the chart: at a width of 229 they land on columns 0 and 228.
  const int cx = a / 2 + a * input / 12000;
  widget::useColor(COLOR_BACKGROUND);
  graph::fill(&g, cx - 4, markerY - 4, 9, 9);
  widget::useColor(COLOR_ACCENT);
  graph::fill(&g, cx - 1, markerY - 1, 3, 3);
  graph::cross(&g, cx, markerY);

  DisplayAdapter pts(surface);
  // Reaches 5 pixels beyond the chart on each side, so markers on its border are not cut off;
  // hence the extra 5 in the coordinates below.
  pts.setDimensions(0, 5, a + 10, 90);
  for (int i = 0; i < kPoints; ++i) {
    const int px = a / 2 + 5 + (i - 6) * a / 12;
    // A value of 100 lands on row 5, 0 on row 45 and -100 on row 85.
    const int py = 45 - int(80 * values[i] / 200);
    graph::pointMarker(&pts, px, py, i == selected);
  }

  widget::useColor(COLOR_TEXT);
  const int mid = a / 2 + 5;
  graph::line(&pts, mid, 28, mid, 65);
  const Font_Enum f = Font::getFont(3) | FONT_XOR;
  for (int i = 2; i <= 10; i += 2) {
    String text;
    // Each point stands for 25 percent of input, so points 2, 6 and 10 read -100, 0 and 100.
    text.int2string(i * 25 - 150, 0, 0, '.', false);
    text.append(locale.get(MSG_PERCENT));
    const int px = a / 2 + 5 + (i - 6) * a / 12;
    widget::drawText(&pts, px - widget::textWidth(text, f) / 2, 70, text.data, f);
  }
}

Chartbox::Chartbox(const String& text, uint8_t n, int16_t w, int16_t h, Font_Enum f)
    : ChartValues(n), font(f), label(text), width(w), height(h) {
  flags = FLAG_FOCUSABLE;
  margin = 10;
}

bool Chartbox::addValue(String* out, char which) const {
  return chart::rangeValue(out, which, range());
}

void Chartbox::printDescription(DisplayAdapter* surface) {
  struct Sink : chart::LabelSink {
    DisplayAdapter* surface;
    Font_Enum font;
    int height;
    void label(bool vertical, int i, int n, const String& item) override {
      const int fh = Font::getFontHeight(font);
      const int tw = widget::textWidth(item, font);
      if (vertical) {
        // Right-aligned to end at column 95, just short of the bar area that starts at 100.
        widget::drawText(surface, 95 - tw, chart::labelTop(i, n, height, fh), item.data, font);
      } else {
        const int clipWidth = surface->clipX2() - surface->clipX1() + 1;
        widget::drawText(surface, chart::labelLeft(i, n, clipWidth, tw), height - fh - 2, item.data, font);
      }
    }
  } sink;
  sink.surface = surface;
  sink.font = font;
  sink.height = height;
  chart::scanDescription(label.data, false, range(), sink);
}

void Chartbox::printComponent(DisplayAdapter* surface, bool focused) {
  if (!isVisible()) return;
  printDescription(surface);
  const int clipWidth = surface->clipX2() - surface->clipX1() + 1;
  const int fh = Font::getFontHeight(font);
  DisplayAdapter area(surface);
  area.setDimensions(100, 2, clipWidth - 100, height - fh - 4);
  const int w = area.clipX2() - area.clipX1(), h = area.clipY2() - area.clipY1();
  if (w > 0 && h > 0) {
    graph::outline(&area, 0, 0, w, h);
    // Both conditions also guard the divisions below against zero.
    if (barCount > 0 && rangeLow < rangeHigh) {
      // Bars share the width in whole pixels with a gap of 2: 200 columns and 8 bars give a pitch
      // of 25 and bars 23 wide. With too many bars the width drops to 0 or less and none are
      // drawn.
      const int pitch = (w + 1) / barCount;
      const int barWidth = pitch - 2;
      for (int i = 0; i < barCount; ++i) {
        int v = barValues[i];
        v = v < rangeLow ? rangeLow : v > rangeHigh ? rangeHigh : v;
        const int bar = (h + 1) * v / (rangeHigh - rangeLow);
        if (bar > 0 && barWidth > 0) graph::fill(&area, 1 + i * pitch, h - bar, barWidth, bar);
      }
    }
  }
  if (focused) graph::outline(surface, 1, 1, clipWidth - 2, height - 2);
}
