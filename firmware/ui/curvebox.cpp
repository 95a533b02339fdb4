#include "ui/curvebox.h"

#include <string.h>

#include "runtime/fwmath.h"
#include "runtime/fwstring.h"
#include "runtime/locale.h"
#include "ui/font.h"
#include "ui/graphparts.h"
#include "ui/label.h"
#include "ui/poly.h"
#include "ui/theme.h"

namespace {
constexpr int kMsgPoint = 167, kMsgIn = 151, kMsgOut = 152;
constexpr uint32_t kAxisColor = 0xFF777777;

CurveKey curveKey(ButtonCode code) {
  switch (code) {
    case BUTTON_ENTER: return CURVE_KEY_ENTER;
    case BUTTON_ESC: return CURVE_KEY_ESC;
    case BUTTON_MENU: return CURVE_KEY_MENU;
    case BUTTON_UP: case BUTTON_F4: return CURVE_KEY_UP;
    case BUTTON_DOWN: case BUTTON_F3: return CURVE_KEY_DOWN;
    case BUTTON_F1: return CURVE_KEY_LEFT;
    case BUTTON_F2: return CURVE_KEY_RIGHT;
    default: return CURVE_KEY_OTHER;
  }
}
}  // namespace

Curvebox::Curvebox(Font_Enum f) : poly(new Poly), font(f) {
  flags = FLAG_FOCUSABLE;
  margin = 10;
  setType(0, false);
  markerX = int16_t(xMin * -150 / 200);
  markerY = 75;
}

Curvebox::~Curvebox() { delete poly; }

void Curvebox::notify() {
  if (changeCallback) changeCallback(callbackContext, this);
}

void Curvebox::setType(CurveType t, bool initialise) {
  if (applyType(t, initialise)) notify();
}

void Curvebox::setValues(CurveType t, const int8_t* xs, const int8_t* ys) {
  if (applyValues(t, xs, ys) && hasFocus()) returnFocus();
  notify();
}

void Curvebox::setPoint(int16_t input, int16_t output) {
  const int span = xMax - xMin;
  // An empty x range has no scale: the marker stays where the range lies.
  const int scaled = span != 0 ? input * 150 / (span * 40) : 0;
  markerX = int16_t(scaled + xMin * -150 / 200);
  markerY = int16_t(75 - output / 53);
}

void Curvebox::setThrottle(bool on) { setOption(THROTTLE, on); }

void Curvebox::setSmooth(bool on) { setOption(SMOOTH, on); }

void Curvebox::setXLimits(int16_t minimum, int16_t maximum) {
  xMin = minimum;
  xMax = maximum;
  options |= REBUILD;
}

bool Curvebox::setFocus(bool focus) {
  if (focus) return FormComponent::setFocus(true);
  selected = -1;
  clearFocus();
  return true;
}

bool Curvebox::buttonClicked(ButtonCode code, int repeat) {
  switch (editKey(curveKey(code), repeat)) {
    case CURVE_KEY_IGNORED: return false;
    case CURVE_KEY_LEAVE: returnFocus(); return true;
    case CURVE_KEY_CHANGED: notify(); return true;
    default: return true;
  }
}

void Curvebox::printCurve(DisplayAdapter* g) {
  poly->setDisplay(g);
  if (options & REBUILD) {
    options &= uint8_t(~REBUILD);
    buildStroke(poly, float(kGraphSize - 1));
  }
  poly->setOpacity(0.8f);
  poly->renderPolyline(3, GetColor(COLOR_SELECTION));
}

void Curvebox::printComponent(DisplayAdapter* surface, bool focused) {
  (void)focused;
  DisplayAdapter g(surface);
  g.setDimensions(90, 20, kGraphSize, kGraphSize);
  Current_Color = kAxisColor;
  graph::line(&g, 0, 75, 150, 75);
  graph::line(&g, 75, 0, 75, 150);
  widget::useColor(COLOR_TEXT);
  graph::outline(&g, 0, 0, kGraphSize, kGraphSize);
  if (!isFocusable()) return;
  if (hasFocus() && selected < 0) graph::focusFrame(surface, heightOf(this));
  printCurve(&g);

  widget::useColor(COLOR_BACKGROUND);
  graph::fill(&g, markerX - 4, markerY - 4, 9, 9);
  widget::useColor(COLOR_SELECTION);
  graph::cross(&g, markerX, markerY);

  DisplayAdapter pts(surface);
  pts.setDimensions(85, 15, 160, 160);
  const int span = xMax - xMin;
  for (int i = 0; i < count; ++i) {
    int px = 5 + xMin * -150 / 200;
    if (type != 0 && span != 0) px += x[i] * 150 / span;
    const int py = 80 - y[i] * 150 / 200;
    graph::pointMarker(&pts, px, py, i == selected);
  }

  widget::useColor(COLOR_TEXT);
  String head(8);
  head.append(locale.get(kMsgPoint));
  head.append(" ");
  if (selected >= 0) {
    head.int2string(selected + 1, 0, 0, '.', false);
  } else {
    head.append("-");
  }
  widget::drawText(surface, margin, 20, head.data, Font::getFont(1));
  const Font_Enum small = Font::getFont(0);
  widget::drawText(surface, margin + 30, 45, locale.get(kMsgIn).data, small);
  widget::drawText(surface, margin + 22, 105, locale.get(kMsgOut).data, small);
  for (int k = 0; k < 2; ++k) {
    String value;
    if (selected >= 0 && selected < count) {
      int v = k == 0 ? x[selected] : y[selected];
      if (options & THROTTLE) v = v / 2 + 50;
      value.int2string(v, 0, 4, '.', false);
      value.append(locale.get(MSG_PERCENT));
    } else {
      value.append("  ");
      value.append(locale.get(MSG_ELLIPSIS));
    }
    widget::drawText(surface, margin + 6, k == 0 ? 66 : 126, value.data, small);
  }
}

CurveSmallbox::CurveSmallbox(Font_Enum f) : font(f) {
  flags = FLAG_FOCUSABLE;
  margin = 5;
}

void CurveSmallbox::setValues(const CurveType* t, const int8_t* xs, const int8_t* ys) {
  type = t;
  x = xs;
  y = ys;
  if (t) count = int8_t(CurveShape::previewPointCount(*t, count));
}

bool CurveSmallbox::buttonClicked(ButtonCode code, int repeat) {
  (void)repeat;
  if (code != BUTTON_ENTER) return false;
  if (changeCallback) changeCallback(callbackContext, this);
  returnFocus();
  return true;
}

void CurveSmallbox::printComponent(DisplayAdapter* surface, bool focused) {
  if (!isVisible()) return;
  const int W = surface->width(), H = surface->height();
  const int h = H - 2 * margin;
  int w = W - 2 * margin;
  if (w > 7 * h / 3) w = 7 * h / 3;
  if (h <= 0 || w <= 0) return;
  DisplayAdapter a(surface);
  a.setDimensions((W - w - 2) / 2, margin - 1, w + 2, h + 2);
  widget::useColor(focused ? COLOR_ROW : COLOR_BACKGROUND);
  graph::fill(&a, 0, 0, w + 2, h + 2);
  widget::useColor(COLOR_TEXT);
  graph::outline(&a, 1, 1, w, h);
  const int n = (x && y) ? count : 0;
  if (n == 0 || n == 2) graph::line(&a, 1, h, w, 1);
  widget::useColor(COLOR_SELECTION);
  int lastX = 0, lastY = 0;
  for (int i = 0; i < n; ++i) {
    const int px = w / 2 + w * x[i] / 200;
    const int py = h / 2 - y[i] / (200 / h + 1);
    graph::outline(&a, px - 1, py - 1, 3, 3);
    if (i > 0) graph::line(&a, lastX, lastY, px, py);
    if (n == 1) graph::line(&a, 1, py, w, py);
    lastX = px;
    lastY = py;
  }
}
