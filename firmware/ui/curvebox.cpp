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
constexpr int8_t kPointCounts[Curvebox::kTypes] = {1, 1, 3, 3, 3, 4, 4, 4, 3, 5, 7, 9, 3};
constexpr int kMsgPoint = 167, kMsgIn = 151, kMsgOut = 152;
constexpr uint32_t kAxisColor = 0xFF777777;

int8_t clampY(int v) { return int8_t(v > 125 ? 125 : v < -125 ? -125 : v); }
}  // namespace

int Curvebox::pointCount(CurveType t) { return t >= 0 && t < kTypes ? kPointCounts[t] : 0; }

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

void Curvebox::layOut(int n) {
  if (n <= 0) return;
  const int span = xMax - xMin;
  for (int i = 0; i < n - 1; ++i) x[i] = int8_t(xMin + span * i / (n - 1));
  x[n - 1] = int8_t(xMax);
  x[n / 2] = int8_t((xMin + xMax) / 2);
}

void Curvebox::setType(CurveType t, bool initialise) {
  options |= REBUILD;
  if (t == type) return;
  type = t;
  if (t == rememberedType) {
    memcpy(x, rememberedX, sizeof x);
    memcpy(y, rememberedY, sizeof y);
    count = int8_t(pointCount(t));
    notify();
    return;
  }
  count = int8_t(pointCount(t));
  static const int8_t kThreeY[3][3] = {{0, 0, 100}, {-100, 0, 0}, {100, 0, 100}};
  static const int8_t kFourX[4] = {-100, 0, 0, 100};
  static const int8_t kFourY[3][4] = {{0, 0, 100, 100}, {-100, -100, 0, 0}, {-100, -100, 100, 100}};
  if (t >= 2 && t <= 4) memcpy(y, kThreeY[t - 2], 3);
  if (t >= 5 && t <= 7) {
    memcpy(x, kFourX, 4);
    memcpy(y, kFourY[t - 5], 4);
    notify();
    return;
  }
  if (t == 0 || t == 1) {
    y[0] = 0;
    if (initialise) x[0] = int8_t((xMin + xMax) / 2);
  } else if (initialise) {
    layOut(count);
  }
  if (!initialise) return;
  if (t >= 8 && t <= 12)
    for (int i = 0; i < count; ++i) y[i] = x[i];
  notify();
}

void Curvebox::setValues(CurveType t, const int8_t* xs, const int8_t* ys) {
  options |= REBUILD;
  if (t != type) setType(t, false);
  if (xs && ys) {
    memcpy(x, xs, size_t(count));
    memcpy(y, ys, size_t(count));
  }
  rememberedType = t;
  memcpy(rememberedX, x, sizeof x);
  memcpy(rememberedY, y, sizeof y);
  if (selected >= count) {
    selected = -1;
    if (hasFocus()) returnFocus();
  }
  notify();
}

void Curvebox::getValues(CurveType* outType, int8_t* xs, int8_t* ys) const {
  if (outType) *outType = type;
  if (xs) memcpy(xs, x, size_t(count));
  if (ys) memcpy(ys, y, size_t(count));
}

void Curvebox::setPoint(int16_t input, int16_t output) {
  const int span = xMax - xMin;
  // An empty x range has no scale: the marker stays where the range lies.
  const int scaled = span != 0 ? input * 150 / (span * 40) : 0;
  markerX = int16_t(scaled + xMin * -150 / 200);
  markerY = int16_t(75 - output / 53);
}

void Curvebox::setThrottle(bool on) {
  options = on ? uint8_t(options | THROTTLE) : uint8_t(options & ~THROTTLE);
  options |= REBUILD;
}

void Curvebox::setSmooth(bool on) {
  options = on ? uint8_t(options | SMOOTH) : uint8_t(options & ~SMOOTH);
  options |= REBUILD;
}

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

void Curvebox::pointChanged() {
  rememberedType = type;
  memcpy(rememberedX, x, sizeof x);
  memcpy(rememberedY, y, sizeof y);
  options |= REBUILD;
  notify();
}

bool Curvebox::buttonClicked(ButtonCode code, int repeat) {
  const int step = ((options & COARSE) ? 10 : 1) + repeat / 5;
  const bool has = selected >= 0 && selected < count;
  switch (code) {
    case BUTTON_ENTER:
      if (selected >= count - 1) {
        selected = -1;
        options &= uint8_t(~COARSE);
        returnFocus();
      } else {
        ++selected;
      }
      return true;
    case BUTTON_ESC:
      if (selected > 0) {
        --selected;
        return true;
      }
      if (selected == 0) {
        selected = -1;
        options &= uint8_t(~COARSE);
        returnFocus();
        return true;
      }
      return false;
    case BUTTON_MENU:
      if (!has) return false;
      options ^= COARSE;
      return true;
    case BUTTON_UP:
    case BUTTON_F4:
    case BUTTON_DOWN:
    case BUTTON_F3: {
      if (!has) return false;
      const bool up = code == BUTTON_UP || code == BUTTON_F4;
      const int8_t v = clampY(y[selected] + (up ? step : -step));
      if (v != y[selected]) {
        y[selected] = v;
        pointChanged();
      }
      return true;
    }
    case BUTTON_F1:
    case BUTTON_F2: {
      if (!has) return false;
      if (selected == 0 || selected == count - 1) return true;
      int v;
      if (code == BUTTON_F1) {
        v = x[selected] - step;
        if (v < x[selected - 1]) v = x[selected - 1];
      } else {
        v = x[selected] + step;
        if (v > x[selected + 1]) v = x[selected + 1];
      }
      if (v != x[selected]) {
        x[selected] = int8_t(v);
        pointChanged();
      }
      return true;
    }
    default:
      return false;
  }
}

float Curvebox::curveX(float cx) const {
  const int span = xMax - xMin;
  return (span != 0 ? cx * 150.0f / float(span) : 0.0f) + float(xMin) * -150.0f / 200.0f;
}

void Curvebox::printCurve(DisplayAdapter* g) {
  poly->setDisplay(g);
  if (options & REBUILD) {
    options &= uint8_t(~REBUILD);
    poly->reset();
    auto py = [](float v) { return 75.0f - v * 150.0f / 200.0f; };
    if (count == 1) {
      const float p = py(y[0]);
      if (type == 1) {
        poly->addPoint(0, p);
        poly->addPoint(150, p);
      } else {
        poly->addPoint(float(xMin) * -150.0f / 100.0f - 150.0f, 75.0f + p);
        poly->addPoint(150, p - 75.0f);
      }
    } else if (count == 2) {
      poly->addPoint(0, 150);
      poly->addPoint(150, 0);
    } else if (count >= 3) {
      for (int i = 0; i < count; ++i) {
        if ((options & SMOOTH) && i < count - 1) {
          const float p0 = i > 0 ? y[i - 1] : 2.0f * y[0] - y[1];
          const float p3 = i + 2 < count ? y[i + 2] : 2.0f * y[count - 1] - y[count - 2];
          for (int k = 0; k < 8; ++k) {
            const float t = float(k) * 0.125f;
            const float cx = mapf(t, 0, 1, x[i], x[i + 1]);
            const float cy = getCatmul(t, p0, y[i], y[i + 1], p3);
            poly->addPoint(curveX(cx), py(cy));
          }
        } else {
          poly->addPoint(curveX(x[i]), py(y[i]));
        }
      }
    }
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
  if (!t) return;
  switch (*t) {
    case 0: count = 0; break;
    case 1: count = 1; break;
    case 5: case 6: case 7: count = 4; break;
    case 9: count = 5; break;
    case 10: count = 7; break;
    case 11: count = 9; break;
    case 2: case 3: case 4: case 8: count = 3; break;
    default: break;  // unknown types keep the count
  }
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
