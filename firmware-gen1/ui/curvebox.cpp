/*
 * Draws and edits curves on top of shape classes that hold the points and the editing rules. Keys
 * change the shape and a real change fires the component's callback, while the live marker is
 * moved separately through setPoint(). The thick curve line is costly to build, so the two editors
 * keep it in a Poly and rebuild it during painting only when a flag asks for it. The list preview
 * owns no curve data and draws straight from the caller's arrays.
 */
#include "ui/curvebox.h"

#include "runtime/colorprofile.h"
#include "runtime/fwstring.h"
#include "ui/formmanager.h"
#include "ui/poly.h"
#include "ui/uihooks.h"

namespace {
enum : int { kMsgPercent = 26, kMsgIn = 151, kMsgOut = 152, kMsgPoint = 167 };
constexpr uint32_t kAxisGrey = 0xFF777777;  // red, green and blue 119

// Two keys each serve for up and down. Unlisted keys are still passed on as CURVE_KEY_OTHER, so
// editKey() decides whether they are ignored.
CurveKey curveKey(ButtonCode code) {
  switch (code) {
    case BTN_ENTER: return CURVE_KEY_ENTER;
    case BTN_ESC: return CURVE_KEY_ESC;
    case BTN_MENU: return CURVE_KEY_MENU;
    case BTN_UP: case BTN_F4: return CURVE_KEY_UP;
    case BTN_DOWN: case BTN_F3: return CURVE_KEY_DOWN;
    case BTN_F1: return CURVE_KEY_LEFT;
    case BTN_F2: return CURVE_KEY_RIGHT;
    default: return CURVE_KEY_OTHER;
  }
}

// The two focus frames around a whole component.
void focusFrames(DisplayAdapter* a, int w, int h) {
  a->setColor(GetColor(2));
  a->rectangle(0, 0, unsigned(w), unsigned(h));
  a->rectangle(1, 1, unsigned(w - 2), unsigned(h - 2));
}

// An editable point: the selected one a filled 9 x 9 square in role 4 with a circle, the
// others a 5 x 5 frame in role 2; every one a 3 x 3 centre in role 0.
void pointMarker(DisplayAdapter* a, int x, int y, bool selected) {
  if (selected) {
    a->setColor(GetColor(4));
    a->filledRectangle(x - 4, y - 4, 9, 9);
    a->circle(x, y, 5);
  } else {
    a->setColor(GetColor(2));
    a->rectangle(x - 2, y - 2, 5, 5);
  }
  a->setColor(GetColor(0));
  a->filledRectangle(x - 1, y - 1, 3, 3);
}

// The live marker: a 9 x 9 square in role 0, then its centre, a cross of +-9 pixels and a
// circle of radius 5 in the given role.
void liveMarker(DisplayAdapter* a, int x, int y, ColorRole role) {
  a->setColor(GetColor(0));
  a->filledRectangle(x - 4, y - 4, 9, 9);
  a->setColor(GetColor(role));
  a->filledRectangle(x - 1, y - 1, 3, 3);
  a->line(x - 9, y, x + 9, y);
  a->line(x, y - 9, x, y + 9);
  a->circle(x, y, 5);
}
}  // namespace

Curvebox::Curvebox(Font_Enum f) : FormComponent(true), poly(nullptr), font(f) {
  width = 0xFFFF;
  height = 140;
  padding = 10;
  type = 12;
  count = 1;
  rememberedType = 0;
  // Asks the first paint to build the line, as the new Poly is still empty.
  options = REBUILD;
  setType(0, true);
  setPoint(0, 0);
  poly = new Poly;
}

Curvebox::~Curvebox() { delete poly; }

void Curvebox::setType(CurveType t, bool reset) {
  if (applyType(t, reset)) fireCallback();
}

// The callback fires even when the shape reports nothing, unlike in setType(). A true result from
// applyValues() while the box is focused also ends the editing.
void Curvebox::setValues(CurveType t, const int8_t* xs, const int8_t* ys) {
  if (applyValues(t, xs, ys) && isFocused()) returnFocus();
  fireCallback();
}

void Curvebox::setPoint(int16_t input, int16_t output) {
  // A range narrower than 3 has no scale: the marker stays in the range's place.
  const int scale = (xMax - xMin) * 40 / 100;
  // With limits of -100 and 100 the scale is 80: input 4000 gives 50 + 50 = 100, the right edge,
  // and output 4000 gives row 0, the top.
  markerX = int16_t((scale != 0 ? input / scale : 0) - xMin / 2);
  markerY = int16_t(50 - output / 80);
}

// Only the line is marked for rebuilding. The marker keeps its old column until the next
// setPoint().
void Curvebox::setXLimits(int16_t minimum, int16_t maximum) {
  xMin = minimum;
  xMax = maximum;
  options |= REBUILD;
}

bool Curvebox::setFocus(bool focus) {
  // Dropping the selection makes the next focus start on the whole component, which
  // printComponent() shows with the two frames.
  if (!focus) selected = -1;
  return FormComponent::setFocus(focus);
}

// Only an ignored key returns false and keeps its default action. Every other result consumes the
// key, even when no value changed.
bool Curvebox::buttonClicked(ButtonCode code, int repeat) {
  switch (editKey(curveKey(code), repeat)) {
    case CURVE_KEY_IGNORED:
      return false;
    case CURVE_KEY_LEAVE:
      returnFocus();
      break;
    case CURVE_KEY_CHANGED:
      fireCallback();
      break;
    default:
      break;
  }
  preventDefault();
  return true;
}

void Curvebox::printCurve(DisplayAdapter* g) {
  if (options & REBUILD) {
    options &= uint8_t(~REBUILD);
    buildStroke(poly, float(kGraph - 1));
  }
  // The adapter is a local of printComponent(), so the pointer from the previous paint is no
  // longer valid and must be set anew each time.
  poly->setDisplay(g);
  poly->setOpacity(0.8f);
  poly->renderPolyline(3, GetColor(8));
}

void Curvebox::printComponent(DisplayAdapter* a, bool) {
  if (!isVisible()) return;
  DisplayAdapter g(a);
  g.setDimensions(70, 20, kGraph, kGraph);
  g.setColor(kAxisGrey);
  g.line(50, 0, 50, 100, true);
  g.line(0, 50, 100, 50, true);
  g.setColor(GetColor(1));
  g.rectangle(0, 0, kGraph, kGraph);
  if (!isFocusable()) return;
  if (isFocused() && selected < 0) focusFrames(a, a->width, getHeight());
  printCurve(&g);
  liveMarker(&g, markerX, markerY, 8);

  DisplayAdapter pts(a);
  // This area starts 5 pixels left of and above the graph, so that the 9 x 9 square of a selected
  // point on the edge still fits. Hence the 5 and 55 in the coordinates below.
  pts.setDimensions(65, 15, 110, 110);
  const int span = (xMax - xMin) / 100;
  for (int i = 0; i < count && i < kMaxPoints; ++i) {
    int px = 5 - xMin / 2;
    // Type 0 has its point in the middle column whatever its x. For the others, limits of -100 and
    // 100 give span 2, so x = 100 lands at 55 + 50 = 105, the graph's right edge.
    if (type == 0)
      px = 55;
    else if (span != 0)
      px += x[i] / span;
    pointMarker(&pts, px, 55 - y[i] / 2, i == selected);
  }

  a->setColor(GetColor(1));
  const int P = padding;
  String head(uiText(kMsgPoint));
  head.append(" ");
  if (hasSelection())
    head.int2string(selected + 1, 0, 0, '.', false);
  else
    head.append("-");
  a->string(P, 20, head, FONT_14x18_BOLD);
  a->string(P + 30, 45, uiText(kMsgIn), FONT_14x18);
  a->string(P + 22, 85, uiText(kMsgOut), FONT_14x18);
  for (int k = 0; k < 2; ++k) {
    String value("");
    if (hasSelection()) {
      int v = k == 0 ? x[selected] : y[selected];
      // Throttle curves are shown from 0 to 100 instead of -100 to 100: -100 reads 0 and 50 reads
      // 75. The stored points stay unchanged.
      if (options & THROTTLE) v = v / 2 + 50;
      value.int2string(v, 0, 4, '.', false);
      value.append(uiText(kMsgPercent));
    } else {
      value.append("  ...");
    }
    a->string(P + 6, k == 0 ? 61 : 101, value, FONT_14x18);
  }
}

CurveSmallbox::CurveSmallbox(Font_Enum f) : FormComponent(true), font(f) {
  width = 0xFFFF;
  height = 18;
  padding = 5;
}

// The pointers are kept, not the values, so the arrays must outlive this box or be replaced by
// another call. Edited points show at the next paint, but the count is worked out only here: call
// again after the type changes. A null type leaves the count alone.
void CurveSmallbox::setValues(const CurveType* t, const int8_t* xs, const int8_t* ys) {
  type = t;
  x = xs;
  y = ys;
  if (t) count = int8_t(CurveShape::previewPointCount(*t, count));
}

bool CurveSmallbox::buttonClicked(ButtonCode code, int) {
  if (code != BTN_ENTER) return false;
  fireCallback();
  returnFocus();
  preventDefault();
  return true;
}

void CurveSmallbox::printComponent(DisplayAdapter* a, bool focused) {
  if (!isVisible()) return;
  const int P = padding;
  const int w = int(a->width) - 2 * P;
  if (w <= 2) return;
  a->setColor(GetColor(focused ? 6 : 0));
  a->filledRectangle(P - 1, 0, unsigned(w + 2), 18);
  a->setColor(GetColor(1));
  a->rectangle(P, 1, unsigned(w), 16);
  const int n = (x && y) ? (count > CurveShape::kMaxPoints ? CurveShape::kMaxPoints : count) : 0;
  // The rising diagonal is a reference under a two-point curve and the only line when there are no
  // points.
  if (n == 0 || n == 2) a->lineAntialiased(P, 16, P + w - 1, 1, 1);
  a->setColor(GetColor(8));
  int lastX = 0, lastY = 0;
  for (int i = 0; i < n; ++i) {
    const int px = w / 2 + P + w * x[i] / 200;
    // Dividing by 13 fits the curve into the 16-row frame: 100 gives row 1 and -100 gives row 15.
    const int py = 8 - y[i] / 13;
    a->rectangle(px - 1, py - 1, 3, 3);
    if (i > 0) a->lineAntialiased(lastX, lastY, px, py, 1);
    // A single point has no neighbour to join, so its value is drawn as a level line across the
    // box.
    if (n == 1) a->line(P, py, P + w - 1, py);
    lastX = px;
    lastY = py;
  }
}

Balancebox::Balancebox(Font_Enum f) : FormComponent(true), font(f), poly(new Poly) {
  width = 0xFFFF;
  height = 100;
  padding = 10;
  setPoint(0, 0);
}

Balancebox::~Balancebox() { delete poly; }

int Balancebox::graphWidth() const {
  const int span = xMax - xMin;
  // A narrower input range stretches the segments: a span of 300 gives 300 pixels, a span of 200
  // gives 450.
  return span > 0 ? 300 * 300 / span : 300;
}

void Balancebox::setValues(const int8_t* v) {
  BalanceShape::setValues(v);
  if (selected >= kPoints) {
    if (isFocused()) returnFocus();
    selected = -1;
  }
  fireCallback();
}

void Balancebox::setPoint(int16_t input, int16_t output) {
  const int scale = (xMax - xMin) * 40 / 300;
  markerX = int16_t((scale != 0 ? input / scale : 0) - xMin);
  markerY = int16_t(40 - output / 100);
}

void Balancebox::setPoint(int16_t input) {
  lastInput = input;
  const int divisor = 40 * (xMax - xMin);
  int q = 0;
  // For a span of 300 the divisor is 12000. Input 1030 gives 309000 / 12000 = 25, remainder 9000,
  // so q becomes 26 and the marker stands at 176. A negative remainder never passes the test, so
  // negative inputs round towards zero.
  if (divisor > 0) {
    const int n = input * 300;
    q = n / divisor;
    if (n % divisor > divisor / 2) ++q;  // positive inputs to the nearest pixel, halves down
  }
  markerX = int16_t(q - xMin);
  int seg = 0, start = 0;
  const float result = evaluate(input, &seg, &start);
  actualPoint = int16_t(result / 40);
  markerY = int16_t(40 - int(result / 100));
  // Past the middle of the segment the upper point is taken; exactly on the middle it is still the
  // lower one.
  if (smoothing && selected >= 0)
    selected = int16_t(input > start + kInputStep / 2 ? seg + 1 : seg);
}

bool Balancebox::setFocus(bool focus) {
  if (!focus) selected = -1;
  return FormComponent::setFocus(focus);
}

// Follow mode (smoothing) is left on, so it is still active at the next visit, while the coarse
// step is not. The result is always true so that buttonClicked() can return it directly.
bool Balancebox::leave() {
  coarse = 0;
  selected = -1;
  returnFocus();
  preventDefault();
  return true;
}

bool Balancebox::buttonClicked(ButtonCode code, int repeat) {
  // Holding the key speeds it up: at repeat 12 the step is 1 + 2 = 3, or 12 when coarse.
  const int step = (coarse ? 10 : 1) + repeat / 5;
  const bool has = selected >= 0 && selected < kPoints;
  switch (code) {
    case BTN_ENTER:
      // Enter walks from point to point and leaves after the last. In follow mode the input picks
      // the point, so Enter leaves at once.
      if (selected == kPoints - 1 || (smoothing && has)) return leave();
      if (selected < 0) {
        selected = 0;
        // In follow mode this moves the selection from point 0 to the one nearest the last known
        // input.
        setPoint(lastInput);
      } else {
        ++selected;
      }
      preventDefault();
      return true;
    case BTN_ESC:
      if (selected >= 1 && !smoothing) {
        --selected;
        return true;
      }
      if (selected >= 0) return leave();
      return false;
    case BTN_UP:
    case BTN_DOWN:
      if (!has) return false;
      // The key is consumed even if the value could not change, but the callback hears only of
      // real changes.
      if (applyValueChange(code == BTN_UP ? step : -step)) fireCallback();
      preventDefault();
      return true;
    case BTN_F3:
      if (!has) return false;
      clearValues(repeat > 1);
      if (repeat > 1)
        if (FormManager* m = FormManager::instance(nullptr)) m->ignoreHeldKeys = 1;
      fireCallback();
      return true;
    case BTN_F2:
      if (!has) return false;
      smoothing = !smoothing;
      return true;
    case BTN_MENU:
      if (!has) return false;
      coarse = !coarse;
      return true;
    default:
      return false;
  }
}

void Balancebox::printComponent(DisplayAdapter* a, bool focused) {
  if (!isVisible()) return;
  DisplayAdapter g(a);
  g.setDimensions(5, 10, 300, 80);
  g.setColor(GetColor(focused ? 3 : 1));
  g.rectangle(0, 0, 300, 80);
  g.line(0, 40, 299, 40, true);
  if (!isFocusable()) return;
  if (isFocused() && selected < 0) focusFrames(a, a->width, getHeight());
  const int gw = graphWidth();
  // The width enters the line only here, so whoever changes xMin or xMax must also set rebuild.
  if (rebuild) {
    rebuild = 0;
    buildStroke(poly, gw);
  }
  poly->setDisplay(&g);
  poly->setOpacity(0.8f);
  poly->renderPolyline(2, GetColor(8));
  liveMarker(&g, markerX, markerY, 2);

  DisplayAdapter pts(a);
  pts.setDimensions(0, 5, 310, 90);
  const int scale = (xMax - xMin) / 300 > 0 ? (xMax - xMin) / 300 : 1;
  // Points are 25 % apart. From -150 to 150, point 0 lands at 5 and point 6 at 155; the last gets
  // no extra pixel and lands at 304, which is the graph's last column, 299, plus the 5-pixel
  // margin.
  auto pointX = [&](int i) { return (i - 6) * 25 / scale - xMin + 4 + (i < kPoints - 1 ? 1 : 0); };
  for (int i = 0; i < kPoints; ++i)
    pointMarker(&pts, pointX(i), 45 - int(80 * values[i] / 200), i == selected);
  pts.setColor(GetColor(1));
  pts.line(pointX(6), 28, pointX(6), 65, true);
  // Every second point without the two ends gets a label: -100, -50, 0, 50 and 100 %, each centred
  // on its point.
  for (int i = 2; i <= 10; i += 2) {
    String text("");
    text.int2string((i - 6) * 25, 0, 0, '.', false);
    text.append(uiText(kMsgPercent));
    const int tw = Font::getFontWidth(FONT_10x12_BOLD, text.data, -1);
    pts.string(pointX(i) - tw / 2, 70, text, FONT_10x12_BOLD);
  }
}
