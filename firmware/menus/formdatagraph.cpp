/*
 * Draws up to three telemetry series over a window of time and lets keys shift, zoom and step a
 * cursor through it. The window is start and length, both in seconds, while points and markers
 * carry milliseconds. keyTaken changes the window or the selected series and calls buildMenu,
 * which reloads the points and puts the cursor back near its old time; checkButtons then updates
 * the softkeys. printForm draws from the loaded points and sets drawn, which the cursor keys wait
 * for after they have shifted the window.
 */
#include "menus/formdatagraph.h"

#include <stdlib.h>

#include "hal/hal.h"
#include "menus/setupstep.h"
#include "runtime/txhelpers.h"
#include "ui/font.h"
#include "ui/formmanager.h"
#include "ui/images.h"
#include "ui/label.h"
#include "ui/theme.h"

namespace {

enum : int { kGraphMsgTitle = 531 };
constexpr uint32_t kGraphColorsDark[FormDataGraph::kSeries] = {0xff53c800, 0xffe9cac5, 0xff4417ff};
constexpr uint32_t kGraphColorsLight[FormDataGraph::kSeries] = {0xff00581b, 0xff501c0c, 0xff1c1ae3};
constexpr uint32_t kGraphGapMs = 4000;
constexpr uint32_t kGraphMarkerNearMs = 2000;
constexpr int kGraphMarkerTop = 56;
constexpr int kGraphMarkerRows = 7;
constexpr int kGraphMarkerTextY = 100;

// Zero or negative d gives 1; 2 gives 100.
float graphPow10(int d) {
  float f = 1;
  while (d-- > 0) f *= 10;
  return f;
}

// x of a time (ms from the origin) against the series' first point.
float graphX(uint32_t time, uint32_t first, int length) {
  // The signed 64-bit difference lets a time before the first point come out negative, which
  // places it left of the axis. In a 60 second window, a time 30 seconds after the first point
  // lies half the plot width to the right.
  const float dt = float(int64_t(time) - int64_t(first));
  return float(FormDataGraph::kAxisX) + dt / 1000.0f / float(length) * float(FormDataGraph::kPlotWidth);
}

}  // namespace

// A black background selects the colours for dark themes. An index out of range takes the first
// series' colour.
uint32_t GetGRaphColor(int index) {
  if (index < 0 || index >= FormDataGraph::kSeries) index = 0;
  return GetColor(COLOR_BACKGROUND) == 0xff000000 ? kGraphColorsDark[index] : kGraphColorsLight[index];
}

FormDataGraph::FormDataGraph(String* path_, TelemetryParser* parser_, Telemetry* s1, Telemetry* s2, Telemetry* s3)
    : path(path_), parser(parser_), sensors{s1, s2, s3}, markers(kMarkers), f5Caption("1/2/3") {
  for (Telemetry* s : sensors)
    if (s) s->reset();
  // The first sensor given becomes the reference, whose points carry the time axis and decide
  // whether F2 may go on. F5 changes the selection but leaves the reference alone.
  reference = s1 ? 0 : s2 ? 1 : s3 ? 2 : 0;
  selected = reference;
  setButton(0, SOFTKEY_IMAGE, &Images::Backward);
  setButton(1, SOFTKEY_IMAGE, &Images::Forward);
  setButton(2, SOFTKEY_IMAGE, &Images::ZoomOut);
  setButton(3, SOFTKEY_IMAGE, &Images::ZoomIn);
  setButton(4, SOFTKEY_TEXT, &f5Caption);
  setTitle(&text(kGraphMsgTitle));
  buildMenu(selected);
  // Must follow buildMenu, because the state of the forward key depends on the loaded counts.
  checkButtons();
}

// Fills out with the sensor's points inside the window, converted to its chosen unit. The read
// buffer is shared by all series, so it is rewound before each load. n goes in as the capacity and
// comes back as the number of points; a negative result, or no parser or path, leaves the series
// empty.
void FormDataGraph::loadSensorData(Telemetry* sensor, Coord* out, int32_t* count) {
  buffer.position = 0;
  buffer.fill = 0;
  buffer.end = 0;
  int n = kPoints;
  if (parser && path)
    parser->getCoordinates(path->data, out, &n, uint32_t(start) * 1000u, uint32_t(start + length) * 1000u, sensor,
                           &buffer, &markers);
  else
    n = 0;
  if (n < 0) n = 0;
  *count = n;
  if (sensor->unitIndex != 0) {
    const uint8_t type = GetTelemetryType(sensor);
    for (int i = 0; i < n; ++i) out[i].value = ConvertTelemetryVal(out[i].value, type, sensor->unitIndex);
  }
}

// Takes the series whose cursor position is to be kept. If that is the selected one, all series
// are reloaded; F5 passes the previous series instead, so the loaded points are kept and the
// cursor is just carried over to the new series.
void FormDataGraph::buildMenu(int series) {
  if (series < 0 || series >= kSeries) series = selected;
  // Read before loading, which overwrites the points.
  const uint32_t cursorTime =
      counts[series] > 0 && cursor >= 0 && cursor < counts[series] ? points[series][cursor].time : 0;
  if (series == selected) {
    for (int s = 0; s < kSeries; ++s) {
      if (sensors[s])
        loadSensorData(sensors[s], points[s], &counts[s]);
      else
        counts[s] = 0;
    }
  }
  cursor = 0;
  const Coord* p = points[selected];
  for (int i = 0; i + 1 < counts[selected]; ++i) {
    if (p[i].time <= cursorTime && cursorTime <= p[i + 1].time) {
      // The nearer neighbour wins, and a tie goes to the later one: between points at 1000 and
      // 2000, time 1400 picks the first and 1500 the second. If no pair encloses the time, the
      // cursor stays at 0.
      cursor = cursorTime - p[i].time >= p[i + 1].time - cursorTime ? i + 1 : i;
      break;
    }
  }
}

void FormDataGraph::checkButtons() {
  const bool any = counts[0] > 0 || counts[1] > 0 || counts[2] > 0;
  setButton(0, start == 0 ? SOFTKEY_IMAGE_DISABLED : SOFTKEY_IMAGE, &Images::Backward);
  setButton(1, any ? SOFTKEY_IMAGE : SOFTKEY_IMAGE_DISABLED, &Images::Forward);
  setButton(2, length > kMaxLength - 1 ? SOFTKEY_IMAGE_DISABLED : SOFTKEY_IMAGE, &Images::ZoomOut);
  setButton(3, length > kMaxLength - 1 ? SOFTKEY_IMAGE : length < 6 ? SOFTKEY_IMAGE_DISABLED : SOFTKEY_IMAGE,
            &Images::ZoomIn);
}

// Returns the largest power of ten below len, and at least 1: 60 gives 10, 100 gives 10 and 101
// gives 100.
int FormDataGraph::labelStep(int len) {
  int step = 1;
  while (step * 10 < len) step *= 10;
  return step;
}

// Steps through 5, 7, 15, 30, 60 and so on, doubling from 15 up to the cap.
int FormDataGraph::zoomedOut(int len) {
  if (len <= 6) return 7;
  if (len < 15) return 15;
  return len * 2 > kMaxLength ? kMaxLength : len * 2;
}

int FormDataGraph::zoomedIn(int len) {
  // From the longest window the step goes to 480, which is 15 doubled five times, so that halving
  // leads back to 15, then 7 and 5.
  if (len >= kMaxLength) return 480;
  if (len > 15) return len / 2;
  if (len >= 8) return 7;
  return 5;
}

void FormDataGraph::refuse() { FormManager::instance()->ignoreHeldKeys = 1; }

bool FormDataGraph::keyTaken(ButtonCode code) {
  const int n = counts[selected];
  switch (code) {
    case BUTTON_F1: {
      // Goes back a full window but not before 0: start 40 with length 60 gives 0.
      const int32_t next = start - length > 0 ? start - length : 0;
      if (next == start) {
        refuse();
        return true;
      }
      start = next;
      buildMenu(selected);
      cursor = 0;
      return true;
    }
    case BUTTON_F2:
      // Moving on is allowed while the reference has points in the present window, so the graph
      // can reach one empty window but not go beyond it.
      if (counts[reference] <= 0) {
        refuse();
        return true;
      }
      start += length;
      buildMenu(selected);
      cursor = 0;
      return true;
    case BUTTON_F3: {
      if (length >= kMaxLength) {
        refuse();
        return true;
      }
      length = zoomedOut(length);
      buildMenu(selected);
      return true;
    }
    case BUTTON_F4: {
      if (length <= 5) {
        length = 5;
        refuse();
        return true;
      }
      length = zoomedIn(length);
      // Zooming in centres the new window on the cursor: at 100 seconds with a new length of 30,
      // start becomes 85. A cursor on the first point leaves start alone. The time must be read
      // before buildMenu reloads the points.
      if (cursor != 0 && cursor < n) {
        const int32_t t = int32_t(points[selected][cursor].time / 1000u);
        start = t > length / 2 ? t - length / 2 : 0;
      }
      buildMenu(selected);
      return true;
    }
    case BUTTON_F5: {
      const uint8_t before = selected;
      for (int k = 1; k < kSeries; ++k) {
        const int s = (before + k) % kSeries;
        if (sensors[s]) {
          selected = uint8_t(s);
          break;
        }
      }
      // Passes the old series so that the cursor's time is taken from there.
      buildMenu(before);
      return true;
    }
    case BUTTON_ESC:
      Form::removeForm();
      return true;
    case BUTTON_ENTER:
    case BUTTON_MENU:
      stepByTen = stepByTen ? 0 : 1;
      Form::setStatusMessage(stepByTen ? "x10" : "x1", 1);
      return true;
    case BUTTON_UP: {
      // After a shift the cursor waits until the new window has been drawn; otherwise repeated
      // keys could skip through windows unseen.
      if (!drawn) return false;
      const int step = stepByTen ? 10 : 1;
      // Both limits keep the cursor at n - 2 or below after a step. Past them the window moves on
      // by half its length, which leaves the cursor's time inside it. An empty series always lands
      // here and is refused.
      if (cursor >= (stepByTen ? n - 11 : n - 2)) {
        if (n <= 0) {
          refuse();
          return true;
        }
        start += length / 2;
        buildMenu(selected);
        drawn = 0;
      } else {
        cursor += step;
      }
      return true;
    }
    case BUTTON_DOWN: {
      if (!drawn) return false;
      const int step = stepByTen ? 10 : 1;
      // A cursor that could not stay above 0 moves the window back by half instead; once start is
      // 0, it goes to the first point.
      if (cursor > step) {
        cursor -= step;
        return true;
      }
      const int32_t next = start - length / 2 > 0 ? start - length / 2 : 0;
      if (next == start) {
        cursor = 0;
        refuse();
        return true;
      }
      start = next;
      buildMenu(selected);
      drawn = 0;
      return true;
    }
    default:
      return false;
  }
}

bool FormDataGraph::buttonClicked(ButtonCode code, int count) {
  if (keyTaken(code)) {
    checkButtons();
    return true;
  }
  return Form::buttonClicked(code, count);
}

// Centres the number on x, or else ends it at x.
void FormDataGraph::displayNum(int number, int x, int y, bool centred, DisplayAdapter* s) {
  String t;
  t.int2string(number, 0, 0, '.', false);
  const Font_Enum font = Font::getFont(0);
  const int w = widget::textWidth(t, font);
  widget::drawText(s, centred ? x - w / 2 : x - w, y, t.data, font);
}

// Draws one series with its markers, and for the selected one also the label, scale and cursor.
// labelX is set by the selected series and limits where the cursor's value may be written.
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
  const uint8_t type = GetTelemetryType(sensor);
  // The limits are whole numbers scaled by the sensor's decimals, so 1234 with two decimals is
  // 12.34. They are converted to the same unit as the points.
  float top = float(sensor->maximum) / graphPow10(d);
  float bottom = float(sensor->minimum) / graphPow10(d);
  if (bottom > 0) bottom = 0;
  top = ConvertTelemetryVal(top, type, sensor->unitIndex);
  bottom = ConvertTelemetryVal(bottom, type, sensor->unitIndex);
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
      // The zero line sits above the axis by the negative share of the range: from -10 to 30 it is
      // a quarter of the plot height up.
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
  // The polyline takes coordinates relative to the clip origin, while lines and circles on the
  // surface use the offset alone.
  const int cx = ox - s->clipX1(), cy = oy - s->clipY1();
  auto px = [&](int i) { return graphX(p[i].time, first, length); };
  auto py = [&](int i) {
    // A range of 0 would divide by zero, so such a series is drawn flat at the top.
    return range == 0 ? float(kTopY) : float(kAxisY) - float(kPlotHeight) * (p[i].value - bottom) / range;
  };
  const float width = isSelected ? 3.0f : 1.0f;
  if (n > 0) {
    poly.setDisplay(s);
    poly.reset();
    poly.addPoint(float(cx) + px(0), float(cy) + py(0));
    for (int i = 1; i < n; ++i) {
      const bool joined =
          p[i].time - p[i - 1].time < kGraphGapMs || (parser && parser->skipEstimate != 0) || length > 60;
      // A gap of 4 seconds or more ends the line in windows up to 60 seconds, unless the parser
      // sets skipEstimate. The stretch so far is drawn, a circle marks its last point, and a new
      // stretch begins.
      if (!joined) {
        poly.renderPolyline(width, color);
        Current_Color = color;
        s->circle(ox + int(px(i - 1)), oy + int(py(i - 1)), 2);
        poly.reset();
      }
      poly.addPoint(float(cx) + px(i), float(cy) + py(i));
    }
    poly.renderPolyline(width, color);
  }

  const bool cursorOn = n > 0 && cursor >= 0 && cursor < n;
  if (isSelected && cursorOn) {
    const int x = int(px(cursor));
    Current_Color = color;
    s->line(ox + x, oy + kTopY, ox + x, oy + 282, 1);
    String value;
    value.appendf(p[cursor].value, uint8_t(d), '.', 0, false);
    appendUnitFromTelemetry(value, sensor);
    const int w = widget::textWidth(value, f1);
    // The value stands right of the cursor above the plot if it ends before the label; otherwise
    // it goes to the left and one line lower.
    if (x + 2 + w < *labelX)
      widget::drawText(s, x + 2, kTopY - h1, value.data, f1);
    else
      widget::drawText(s, x - 2 - w, kTopY, value.data, f1);
  }

  Form::setColor(s, COLOR_TEXT);
  int nearest = -1;
  uint32_t nearestDistance = 0;
  for (unsigned m = 0; m < markers.count; ++m) {
    const int x = int(graphX(markers[m].time, first, length));
    s->hLineOrdered(ox + x, ox + x, oy + kGraphMarkerTop);
    // Each row is a pixel wider on both sides, forming a triangle with its tip at the top.
    for (int r = 1; r <= kGraphMarkerRows; ++r) s->hLineOrdered(ox + x - r, ox + x + r, oy + kGraphMarkerTop + r);
    if (cursorOn) {
      const uint32_t t = p[cursor].time;
      // The times are unsigned, so the smaller is subtracted from the larger.
      const uint32_t dist = markers[m].time > t ? markers[m].time - t : t - markers[m].time;
      if (nearest < 0 || dist < nearestDistance) {
        nearest = int(m);
        nearestDistance = dist;
      }
    }
  }
  if (nearest >= 0 && nearestDistance < kGraphMarkerNearMs) {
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
    // Starts after the selected series, so that one is drawn last and lies on top: with 0 selected
    // the order is 1, 2, 0.
    const int series = (k + selected + 1) % kSeries;
    if (sensors[series]) drawSeries(s, series, &labelX);
  }

  if (counts[reference] > 0) {
    Form::setColor(s, COLOR_TEXT);
    // Labels stand on multiples of L, beginning at or before the window's start: 85 with L = 10
    // begins at 80, and v is then negative if the first point is later.
    const int32_t T = start - start % L;
    const int64_t firstMs = int64_t(points[reference][0].time);
    int v = int(-((firstMs - int64_t(T) * 1000) * kPlotWidth / (int64_t(length) * 1000)));
    int value = T;
    // The loop ends because L is at least a tenth of the length, which keeps D above 0.
    while (v <= 365) {
      const int x = kAxisX + v;
      if (v >= -3) {
        displayNum(value, x, 286, true, s);
        if (abs(v) > 5) s->line(ox + x, oy + 277, ox + x, oy + 283, 1);
      }
      // Widely spaced labels get a short extra tick halfway back to the one before.
      if (D > 99 && x - D / 2 > kAxisX) s->line(ox + x - D / 2, oy + 278, ox + x - D / 2, oy + 282, 1);
      v += D;
      value += L;
    }
  }
}
