#include "telemetry/formdatagraph.h"

#include <stdlib.h>

#include "hal/hal.h"
#include "menus/setupstep.h"
#include "runtime/txhelpers.h"
#include "ui/font.h"
#include "ui/formmanager.h"
#include "ui/images.h"
#include "ui/images_sources.h"
#include "ui/label.h"
#include "ui/theme.h"

namespace {

enum : int { kGraphMsgTitle = 531 };
constexpr int kGraphMarkerTop = 56;
constexpr int kGraphMarkerRows = 7;
constexpr int kGraphMarkerTextY = 100;

// x of a time (ms from the origin) against the series' first point.
float graphX(uint32_t time, uint32_t first, int length) {
  const float dt = float(int64_t(time) - int64_t(first));
  return float(FormDataGraph::kAxisX) + dt / 1000.0f / float(length) * float(FormDataGraph::kPlotWidth);
}

}  // namespace

uint32_t GetGRaphColor(int index) { return graphLineColor(index, GetColor(COLOR_BACKGROUND)); }

FormDataGraph::FormDataGraph(String* path_, TelemetryParser* parser_, Telemetry* s1, Telemetry* s2, Telemetry* s3)
    : DataGraphCore(path_, parser_, s1, s2, s3), f5Caption("1/2/3") {
  setButton(0, SOFTKEY_IMAGE, &Images::Backward);
  setButton(1, SOFTKEY_IMAGE, &Images::Forward);
  setButton(2, SOFTKEY_IMAGE, &Images::ZoomOut);
  setButton(3, SOFTKEY_IMAGE, &Images::ZoomIn);
  setButton(4, SOFTKEY_TEXT, &f5Caption);
  setTitle(&text(kGraphMsgTitle));
  buildMenu(selected);
  checkButtons();
}

void FormDataGraph::checkButtons() {
  setButton(0, backActive() ? SOFTKEY_IMAGE : SOFTKEY_IMAGE_DISABLED, &Images::Backward);
  setButton(1, forwardActive() ? SOFTKEY_IMAGE : SOFTKEY_IMAGE_DISABLED, &Images::Forward);
  setButton(2, zoomOutActive() ? SOFTKEY_IMAGE : SOFTKEY_IMAGE_DISABLED, &Images::ZoomOut);
  setButton(3, zoomInActive() ? SOFTKEY_IMAGE : SOFTKEY_IMAGE_DISABLED, &Images::ZoomIn);
}

bool FormDataGraph::keyTaken(ButtonCode code) {
  GraphKey k;
  switch (code) {
    case BUTTON_F1: k = GK_BACK; break;
    case BUTTON_F2: k = GK_FORWARD; break;
    case BUTTON_F3: k = GK_ZOOM_OUT; break;
    case BUTTON_F4: k = GK_ZOOM_IN; break;
    case BUTTON_F5: k = GK_NEXT_SERIES; break;
    case BUTTON_ENTER:
    case BUTTON_MENU: k = GK_STEP; break;
    case BUTTON_UP: k = GK_UP; break;
    case BUTTON_DOWN: k = GK_DOWN; break;
    case BUTTON_ESC:
      Form::removeForm();
      return true;
    default:
      return false;
  }
  const KeyResult r = key(k);
  if (r == KR_REFUSED) FormManager::instance()->ignoreHeldKeys = 1;
  if (k == GK_STEP) Form::setStatusMessage(stepByTen ? "x10" : "x1", 1);
  return r != KR_NOT_TAKEN;
}

bool FormDataGraph::buttonClicked(ButtonCode code, int count) {
  if (keyTaken(code)) {
    checkButtons();
    return true;
  }
  return Form::buttonClicked(code, count);
}

void FormDataGraph::displayNum(int number, int x, int y, bool centred, DisplayAdapter* s) {
  String t;
  t.int2string(number, 0, 0, '.', false);
  const Font_Enum font = Font::getFont(0);
  const int w = widget::textWidth(t, font);
  widget::drawText(s, centred ? x - w / 2 : x - w, y, t.data, font);
}

void FormDataGraph::drawSeries(DisplayAdapter* s, int series, int* labelX) {
  Telemetry* sensor = sensors[series];
  const bool isSelected = series == selected;
  const uint32_t color = GetGRaphColor(series);
  const int ox = s->offsetX(), oy = s->offsetY();
  const Font_Enum f0 = Font::getFont(0), f1 = Font::getFont(1), f3 = Font::getFont(3);
  const int h0 = Font::getFontHeight(f0), h1 = Font::getFontHeight(f1);
  const int W = s->width();

  if (isSelected) {
    String label;
    loadStringFromRavlet(label, sensor->label);
    *labelX = W - 5 - widget::textWidth(label, f1);
    Current_Color = color;
    widget::drawText(s, *labelX, 5, label.data, f1);
  }

  // The scale always includes 0.
  const int d = sensor->decimals;
  float top = 0, bottom = 0;
  scaleOf(sensor, &top, &bottom);
  const float range = top - bottom;

  if (isSelected) {
    Form::setColor(s, COLOR_TEXT);
    s->line(ox + 72, oy + kTopY, ox + 78, oy + kTopY, 1);
    String topText;
    topText.appendf(top, uint8_t(d), '.', 6, false);
    widget::drawText(s, 70 - widget::textWidth(topText, f0), kTopY - h0 / 2, topText.data, f0);
    String unit;
    appendUnitFromTelemetry(unit, sensor);
    widget::drawText(s, 70 - widget::textWidth(unit, f3), kTopY + h0 / 2, unit.data, f3);
    if (bottom < 0 && range != 0) {
      const int y0 = int(float(kAxisY) - float(kPlotHeight) * (-bottom) / range);
      s->line(ox + 72, oy + y0, ox + 443, oy + y0, 1);
      displayNum(0, 70, y0 - h0 / 2, false, s);
    } else {
      displayNum(0, 70, kAxisY - (2 * h0) / 3, false, s);
    }
  }

  const int n = counts[series];
  const Coord* p = points[series];
  const uint32_t first = n > 0 ? p[0].time : 0;
  const int cx = ox - s->clipX1(), cy = oy - s->clipY1();
  auto px = [&](int i) { return graphX(p[i].time, first, length); };
  auto py = [&](int i) {
    return range == 0 ? float(kTopY) : float(kAxisY) - float(kPlotHeight) * (p[i].value - bottom) / range;
  };
  const float width = isSelected ? 3.0f : 1.0f;
  if (n > 0) {
    poly.setDisplay(s);
    poly.reset();
    poly.addPoint(float(cx) + px(0), float(cy) + py(0));
    for (int i = 1; i < n; ++i) {
      if (breaksBefore(series, i)) {
        poly.renderPolyline(width, color);
        Current_Color = color;
        s->circle(ox + int(px(i - 1)), oy + int(py(i - 1)), 2);
        poly.reset();
      }
      poly.addPoint(float(cx) + px(i), float(cy) + py(i));
    }
    poly.renderPolyline(width, color);
  }

  const bool on = cursorOn(series);
  if (isSelected && on) {
    const int x = int(px(cursor));
    Current_Color = color;
    s->line(ox + x, oy + kTopY, ox + x, oy + 282, 1);
    String value;
    value.appendf(p[cursor].value, uint8_t(d), '.', 0, false);
    appendUnitFromTelemetry(value, sensor);
    const int w = widget::textWidth(value, f1);
    if (x + 2 + w < *labelX)
      widget::drawText(s, x + 2, kTopY - h1, value.data, f1);
    else
      widget::drawText(s, x - 2 - w, kTopY, value.data, f1);
  }

  Form::setColor(s, COLOR_TEXT);
  for (unsigned m = 0; m < markers.count; ++m) {
    const int x = int(graphX(markers[m].time, first, length));
    s->hLineOrdered(ox + x, ox + x, oy + kGraphMarkerTop);
    for (int r = 1; r <= kGraphMarkerRows; ++r) s->hLineOrdered(ox + x - r, ox + x + r, oy + kGraphMarkerTop + r);
  }
  const int nearest = on ? nearMarker(p[cursor].time) : -1;
  if (nearest >= 0) {
    const char* t = markers[unsigned(nearest)].text;
    widget::drawText(s, W - 5 - widget::textWidth(t, f1), kGraphMarkerTextY, t, f1);
  }
}

void FormDataGraph::printForm(DisplayAdapter* s) {
  const int ox = s->offsetX(), oy = s->offsetY();
  Form::setColor(s, COLOR_ROW);
  s->filledRoundedRectangle(ox, oy, s->width(), s->height(), 5);
  Form::setColor(s, COLOR_TEXT);
  drawn = 1;
  s->line(ox + kAxisX, oy + 32, ox + kAxisX, oy + 284, 1);
  s->line(ox + 71, oy + kAxisY, ox + 443, oy + kAxisY, 1);
  if (stepByTen) {
    const Font_Enum f3 = Font::getFont(3);
    widget::drawText(s, 5, s->height() - 5 - Font::getFontHeight(f3), "x10", f3);
  }
  const int L = labelStep(length);
  const int D = L * kPlotWidth / length;

  int labelX = s->width();
  for (int k = 0; k < kSeries; ++k) {
    const int series = (k + selected + 1) % kSeries;
    if (sensors[series]) drawSeries(s, series, &labelX);
  }

  if (counts[reference] > 0) {
    Form::setColor(s, COLOR_TEXT);
    const int32_t T = start - start % L;
    const int64_t firstMs = int64_t(points[reference][0].time);
    int v = int(-((firstMs - int64_t(T) * 1000) * kPlotWidth / (int64_t(length) * 1000)));
    int value = T;
    while (v <= 365) {
      const int x = kAxisX + v;
      if (v >= -3) {
        displayNum(value, x, 286, true, s);
        if (abs(v) > 5) s->line(ox + x, oy + 277, ox + x, oy + 283, 1);
      }
      if (D > 99 && x - D / 2 > kAxisX) s->line(ox + x - D / 2, oy + 278, ox + x - D / 2, oy + 282, 1);
      v += D;
      value += L;
    }
  }
}
