/*
 * Turns key presses into GraphKey commands for the shared graph core and paints the state the core
 * then holds: loaded points, scale, cursor and alarm markers. A key goes through key() first, and
 * the soft keys are refreshed afterwards where its result can affect them. printForm() draws the
 * axes and hands each chosen sensor to drawSeries(), which maps times through xOf() and values
 * through the scale of that sensor. The time scale is drawn at the end of each series and takes
 * its position from the reference series.
 */
#include "telemetry/formdatagraph.h"

#include <stdlib.h>

#include "runtime/colorprofile.h"
#include "runtime/font.h"
#include "runtime/txhelpers.h"
#include "system-screens/systemhooks.h"
#include "ui/displayadapter.h"
#include "ui/formmanager.h"
#include "ui/images.h"
#include "ui/images_sources.h"

namespace {

enum : int { kDgTitle = 531 };
constexpr int kDgMarkerY = 24;
constexpr int kDgMarkerRows = 3;
constexpr int kDgMarkerTextY = 60;
// The tick crosses the value axis at x 50 by 3 pixels on either side; the scale texts end at 45, 2
// pixels left of it.
constexpr int kDgTickLeft = 47, kDgTickRight = 53;
constexpr int kDgLabelRight = 45;

int dgWidth(const char* t, Font_Enum f) { return Font::getFontWidth(f, t, -1); }

void dgKey(SoftKey& key, bool active, const Image* picture) {
  key.kind = active ? KEY_PICTURE : KEY_PICTURE_INACTIVE;
  key.caption = picture;
}

}  // namespace

uint32_t GetGRaphColor(int index) { return graphLineColor(index, GetColor(ColorRole(0))); }

FormDataGraph::FormDataGraph(String* path_, TelemetryParser* parser_, Telemetry* s1, Telemetry* s2, Telemetry* s3)
    : DataGraphCore(path_, parser_, s1, s2, s3), f5Caption("1/2/3"), title_(text(kDgTitle)) {
  zoomOnReference = 1;
  setTitle(&title_);
  buttons[4] = {KEY_TEXT, &f5Caption};
  buildMenu(selected);
  checkButtons();
}

// Only F1 to F4 change with the graph's state; the caption of F5 is set once in the constructor.
void FormDataGraph::checkButtons() {
  dgKey(buttons[0], backActive(), &Images::Backward);
  dgKey(buttons[1], forwardActive(), &Images::Forward);
  dgKey(buttons[2], zoomOutActive(), &Images::ZoomOut);
  dgKey(buttons[3], zoomInActive(), &Images::ZoomIn);
}

bool FormDataGraph::buttonClicked(ButtonCode code, int) {
  GraphKey k;
  switch (code) {
    case BTN_F1: k = GK_BACK; break;
    case BTN_F2: k = GK_FORWARD; break;
    case BTN_F3: k = GK_ZOOM_OUT; break;
    case BTN_F4: k = GK_ZOOM_IN; break;
    case BTN_F5: k = GK_NEXT_SERIES; break;
    case BTN_ENTER:
    case BTN_MENU: k = GK_STEP; break;
    case BTN_UP: k = GK_UP; break;
    case BTN_DOWN: k = GK_DOWN; break;
    case BTN_ESC:
      removeForm();
      return true;
    default:
      return false;
  }
  // Read before key(), which can change the number of points; a different count afterwards means
  // an UP or DOWN altered more than the cursor, so the soft keys are checked again.
  const int before = counts[selected];
  const KeyResult r = key(k);
  if (r == KR_NOT_TAKEN) return false;
  if (r == KR_REFUSED && k != GK_NEXT_SERIES && k != GK_STEP) FormManager::instance(nullptr)->ignoreHeldKeys = 1;
  if (k == GK_STEP) setStatusMessage(stepByTen ? "x10" : "x1", 1);
  // The soft keys follow F1 to F5, and UP or DOWN at an end of the series.
  const bool atEnd = (k == GK_UP || k == GK_DOWN) && (r == KR_REFUSED || drawn == 0 || before != counts[selected]);
  // The first comparison depends on the order of GraphKey: the commands of F1 to F5 must not come
  // after GK_NEXT_SERIES.
  if (k <= GK_NEXT_SERIES || atEnd) checkButtons();
  return true;
}

// x is the middle of the text when centred, otherwise its right edge, so numbers of different
// length line up against the axis.
void FormDataGraph::displayNum(int number, int x, int y, bool centred, DisplayAdapter* a) {
  String t("");
  t.int2string(number, 0, 0, '.', false);
  const int w = dgWidth(t.data, FONT_14x18);
  a->string(centred ? x - w / 2 : x - w, y, t, FONT_14x18);
}

// The subtraction is done in signed 64 bits, so a time before the first point gives an x left of
// the axis instead of wrapping round. With a window of 60 s, a time 30000 ms after the first is 30
// / 60 * 250 + 50 = 175.
int FormDataGraph::xOf(uint32_t time, uint32_t first) const {
  const float dt = float(int64_t(time) - int64_t(first));
  return int(dt / 1000.0f / float(length) * float(kPlotWidth) + float(kAxisX));
}

// labelLeft is written only for the selected series, and only that series reads it, to keep the
// cursor's value clear of the sensor name.
void FormDataGraph::drawSeries(DisplayAdapter* a, int series, int* labelLeft) {
  Telemetry* sensor = sensors[series];
  const bool current = series == selected;
  const uint32_t color = GetGRaphColor(series);
  const int W = a->width;

  if (current) {
    String label("");
    loadStringFromRavlet(label, sensor->label);
    *labelLeft = W - dgWidth(label.data, FONT_14x18_BOLD);
    a->setColor(color);
    a->string(*labelLeft, 0, label, FONT_14x18_BOLD);
  }

  const int d = sensor->decimals;
  float top = 0, bottom = 0;
  scaleOf(sensor, &top, &bottom);
  const float range = top - bottom;

  if (current) {
    Form::setColor(a, ColorRole(1));
    a->line(kDgTickLeft, kTopY, kDgTickRight, kTopY);
    String topText("");
    topText.appendf(top, uint8_t(d), '.', 0, false);
    a->string(kDgLabelRight - dgWidth(topText.data, FONT_14x18), 8, topText, FONT_14x18);
    String unit("");
    appendUnitFromTelemetry(unit, sensor);
    a->string(kDgLabelRight - dgWidth(unit.data, FONT_10x12_BOLD), 28, unit, FONT_10x12_BOLD);
    // A scale that reaches below zero gets its zero line inside the plot. From -10 to 30 the range
    // is 40, so y0 = 0.25 * -110 + 126, cut to 98; otherwise the 0 stands at the foot of the axis.
    if (bottom < 0 && range != 0) {
      const int y0 = int(-bottom / range * float(-kPlotHeight) + float(kPlotHeight + kTopY));
      a->line(kDgTickLeft, y0, W - 2, y0);
      displayNum(0, kDgLabelRight, y0 - 12, false, a);
    } else {
      displayNum(0, kDgLabelRight, 112, false, a);
    }
  }

  const int n = counts[series];
  const Coord* p = points[series];
  const uint32_t t0 = n > 0 ? p[0].time : 0;
  // The bottom of the scale lies at y 126 and the top at 16. A range of zero would divide by zero,
  // so such a series is drawn as a flat line at the top.
  auto py = [&](int i) {
    return range == 0 ? float(kTopY) : (p[i].value - bottom) / range * float(-kPlotHeight) + float(kPlotHeight + kTopY);
  };
  if (n > 0) {
    const float width = current ? 3.0f : 1.0f;
    poly.setDisplay(a);
    poly.reset();
    int last = -1;  // the last point of the line being built
    for (int i = 0; i < n; ++i) {
      // With breaks at points 3 and 4, the line ends with one circle at point 2: last is -1 after
      // the first break, so the second draws none.
      if (breaksBefore(series, i)) {
        // The line so far ends with a circle; this point joins no line.
        poly.renderPolyline(width, color);
        if (last >= 0) {
          a->setColor(color);
          a->circle(xOf(p[last].time, t0), int(py(last)), 2);
        }
        poly.reset();
        last = -1;
      } else {
        poly.addPoint(float(xOf(p[i].time, t0)), py(i));
        last = i;
      }
      if (current && cursor == i && i != 0) {
        const int x = xOf(p[i].time, t0);
        a->setColor(color);
        a->line(x, kTopY, x, kAxisBottom);
        String value("");
        value.appendf(p[i].value, uint8_t(d), '.', 0, false);
        appendUnitFromTelemetry(value, sensor);
        const int w = dgWidth(value.data, FONT_14x18_BOLD);
        // The value stands on the top line beside the cursor, but moves down to y 16 when it would
        // reach the sensor name at the right.
        a->string(x + 2, x + 2 + w < *labelLeft ? 0 : kTopY, value, FONT_14x18_BOLD);
      }
    }
    poly.renderPolyline(width, color);
  }

  // Alarm markers and the text of the one near the cursor.
  Form::setColor(a, ColorRole(1));
  // Each marker is a small triangle: one pixel at the tip and three rows below it that reach 1, 2
  // and 3 pixels to either side.
  for (unsigned m = 0; m < markers.count; ++m) {
    const int x = xOf(markers.data[m].time, t0);
    a->setPixel(x, kDgMarkerY);
    for (int l = 1; l <= kDgMarkerRows; ++l) a->line(x - l, kDgMarkerY + l, x + l, kDgMarkerY + l);
  }
  if (cursorOn(series)) {
    const int near = nearMarker(p[cursor].time);
    if (near >= 0) {
      const char* t = markers.data[near].text;
      a->string(W - dgWidth(t, FONT_14x18_BOLD), kDgMarkerTextY, t, FONT_14x18_BOLD);
    }
  }
  drawTimeScale(a);
}

// Labels fall on multiples of the step G, not on the first point. With a window of 60 s, a step of
// 10, start 25 and a first point at 25000 ms, the first label is 20 at t = -20, which is skipped
// as left of the axis; the next is 30 at t = 21, since u is 41.
void FormDataGraph::drawTimeScale(DisplayAdapter* a) {
  if (counts[reference] <= 0) return;
  const int G = labelStep(length);
  const int u = G * kPlotWidth / length;
  const int64_t first = int64_t(points[reference][0].time);
  // first is 64 bits wide because milliseconds times the plot width soon exceed 32 bits.
  int t = int(-((first - int64_t(start - start % G) * 1000) * kPlotWidth / (int64_t(length) * 1000)));
  int value = G * (start / G);
  int m = t - u / 2 + kAxisX;
  Form::setColor(a, ColorRole(1));
  while (t <= kPlotWidth + 5) {
    if (t >= -3) {
      displayNum(value, t + kAxisX, kAxisBottom, true, a);
      if (abs(t) > 5) a->line(t + kAxisX, 123, t + kAxisX, 129);
    }
    // m runs half a step behind t and adds a tick between two labels, but only when they stand at
    // least 100 pixels apart.
    if (u > 99 && m > kAxisX) a->line(m, 123, m, 129);
    t += u;
    value += G;
    m += u;
  }
}

void FormDataGraph::printForm(DisplayAdapter* a) {
  drawn = 1;
  a->line(kAxisX, kAxisTop, kAxisX, kAxisBottom);
  a->line(48, kTimeAxisY, 308, kTimeAxisY);
  if (stepByTen) a->string(5, a->height - Font::getFontHeight(FONT_10x12_BOLD), "x10", FONT_10x12_BOLD);
  int labelLeft = a->width;
  // Starting one after the selected series makes it the last one drawn, on top of the others: with
  // series 1 selected the order is 2, 0, 1.
  for (int k = 1; k <= kSeries; ++k) {
    const int series = (selected + k) % kSeries;
    if (sensors[series]) drawSeries(a, series, &labelLeft);
  }
}
