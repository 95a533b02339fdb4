/*
 * Holds up to three logged series for a window of seconds and moves that window and a readout
 * cursor by keys. key() changes start or length and calls buildMenu, which reloads the points
 * through loadSensorData. The cursor is an index into the selected series' points, so it is
 * searched again by time after a reload. Up and down act while drawn is set and clear it when they
 * shift the window, so it must be set again before they act once more.
 */
#include "telemetry/datagraph.h"

#include "runtime/txhelpers.h"

namespace {

constexpr uint32_t kGraphColorsDark[DataGraphCore::kSeries] = {0xff53c800, 0xffe9cac5, 0xff4417ff};
constexpr uint32_t kGraphColorsLight[DataGraphCore::kSeries] = {0xff00581b, 0xff501c0c, 0xff1c1ae3};
constexpr uint32_t kGraphOpaqueBlack = 0xff000000;
constexpr uint32_t kGraphGapMs = 4000;
constexpr int kGraphGapWindow = 60;  // s: longer windows never break a line
constexpr uint32_t kGraphMarkerNearMs = 2000;

// Gives 1 for zero or negative d; 2 gives 100.
float graphPow10(int d) {
  float f = 1;
  while (d-- > 0) f *= 10;
  return f;
}

}  // namespace

uint32_t graphLineColor(int index, uint32_t background) {
  if (index < 0 || index >= DataGraphCore::kSeries) index = 0;
  return background == kGraphOpaqueBlack ? kGraphColorsDark[index] : kGraphColorsLight[index];
}

// Loads nothing: the counts stay 0 until buildMenu runs. Null sensors are allowed.
DataGraphCore::DataGraphCore(String* path_, TelemetryParser* parser_, Telemetry* s1, Telemetry* s2, Telemetry* s3)
    : path(path_), parser(parser_), sensors{s1, s2, s3}, markers(kMarkers) {
  for (Telemetry* s : sensors)
    if (s) s->reset();
  reference = s1 ? 0 : s2 ? 1 : s3 ? 2 : 0;
  selected = reference;
}

// The sensor must not be null. n goes in as the room in out and comes back as the number of
// points; start 60 and length 60 ask for 60000 to 120000 ms.
void DataGraphCore::loadSensorData(Telemetry* sensor, Coord* out, int32_t* count) {
  // The buffer serves every series in turn, so the previous load's state is dropped first.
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
  // Converts in place, so the points match the converted limits of scaleOf.
  if (sensor->unitIndex != 0) {
    const uint8_t type = GetTelemetryType(sensor);
    for (int i = 0; i < n; ++i) out[i].value = ConvertTelemetryVal(out[i].value, type, sensor->unitIndex);
  }
}

void DataGraphCore::buildMenu(int series) {
  if (series < 0 || series >= kSeries) series = selected;
  // Read before the reload, which overwrites the points; 0 when the cursor is on no point.
  const uint32_t cursorTime =
      counts[series] > 0 && cursor >= 0 && cursor < counts[series] ? points[series][cursor].time : 0;
  // After a change of series the loaded points still fit the window, so just the cursor is moved.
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
      // A tie goes to the later point: 1500 between 1000 and 2000 picks 2000. A time outside the
      // points leaves the cursor at 0.
      cursor = cursorTime - p[i].time >= p[i + 1].time - cursorTime ? i + 1 : i;
      break;
    }
  }
}

// 60 gives 10, 100 still gives 10, 101 gives 100.
int DataGraphCore::labelStep(int len) {
  int step = 1;
  while (step * 10 < len) step *= 10;
  return step;
}

// From 5 the steps are 7, 15, 30, 60, 120, 240, 480 and 600.
int DataGraphCore::zoomedOut(int len) {
  if (len <= 6) return 7;
  if (len < 15) return 15;
  return len * 2 > kMaxLength ? kMaxLength : len * 2;
}

int DataGraphCore::zoomedIn(int len) {
  // Halving 600 would give 300; 480 returns to the steps that zooming out uses.
  if (len >= kMaxLength) return 480;
  if (len > 15) return len / 2;
  if (len >= 8) return 7;
  return 5;
}

DataGraphCore::KeyResult DataGraphCore::key(GraphKey k) {
  const int n = counts[selected];
  switch (k) {
    case GK_BACK: {
      const int32_t next = start - length > 0 ? start - length : 0;
      if (next == start) return KR_REFUSED;
      start = next;
      buildMenu(selected);
      cursor = 0;
      return KR_DONE;
    }
    case GK_FORWARD:
      if (counts[reference] <= 0) return KR_REFUSED;
      start += length;
      buildMenu(selected);
      cursor = 0;
      return KR_DONE;
    case GK_ZOOM_OUT:
      if (length >= kMaxLength) return KR_REFUSED;
      length = zoomedOut(length);
      buildMenu(selected);
      return KR_DONE;
    case GK_ZOOM_IN: {
      if (length <= 5) {
        length = 5;
        return KR_REFUSED;
      }
      length = zoomedIn(length);
      const int z = zoomOnReference ? reference : selected;
      // With the cursor at 100 s, zooming from 60 to 30 starts the window at 85 s. A cursor at 0
      // keeps the start. The time must be read before buildMenu replaces the points.
      if (cursor != 0 && cursor < counts[z]) {
        const int32_t t = int32_t(points[z][cursor].time / 1000u);
        start = t > length / 2 ? t - length / 2 : 0;
      }
      buildMenu(selected);
      return KR_DONE;
    }
    case GK_NEXT_SERIES: {
      const uint8_t before = selected;
      for (int s = 1; s < kSeries; ++s) {
        const int next = (before + s) % kSeries;
        if (sensors[next]) {
          selected = uint8_t(next);
          break;
        }
      }
      buildMenu(before);
      return KR_DONE;
    }
    case GK_STEP:
      stepByTen = stepByTen ? 0 : 1;
      return KR_DONE;
    case GK_UP: {
      if (!drawn) return KR_NOT_TAKEN;
      // Stepping ends at the last point but one: with 128 points, single steps reach 126, and then
      // the window moves on by half its length.
      if (cursor >= (stepByTen ? n - 11 : n - 2)) {
        if (n <= 0) return KR_REFUSED;
        start += length / 2;
        buildMenu(selected);
        drawn = 0;
      } else {
        cursor += stepByTen ? 10 : 1;
      }
      return KR_DONE;
    }
    case GK_DOWN: {
      if (!drawn) return KR_NOT_TAKEN;
      const int step = stepByTen ? 10 : 1;
      // The cursor never steps onto 0; it shifts the window back instead, until start is 0.
      if (cursor > step) {
        cursor -= step;
        return KR_DONE;
      }
      const int32_t next = start - length / 2 > 0 ? start - length / 2 : 0;
      if (next == start) {
        cursor = 0;
        return KR_REFUSED;
      }
      start = next;
      buildMenu(selected);
      drawn = 0;
      return KR_DONE;
    }
  }
  return KR_NOT_TAKEN;
}

void DataGraphCore::scaleOf(const Telemetry* sensor, float* top, float* bottom) {
  const int d = sensor->decimals;
  const uint8_t type = GetTelemetryType(sensor);
  float t = float(sensor->maximum) / graphPow10(d);
  float b = float(sensor->minimum) / graphPow10(d);
  // Clamped in the logged unit, before conversion: 300 with 2 decimals is 3.0 and becomes 0.
  if (b > 0) b = 0;
  *top = ConvertTelemetryVal(t, type, sensor->unitIndex);
  *bottom = ConvertTelemetryVal(b, type, sensor->unitIndex);
}

// Times are unsigned, so the points must ascend. A nonzero skipEstimate also keeps the line whole.
bool DataGraphCore::breaksBefore(int series, int i) const {
  if (i <= 0 || i >= counts[series]) return false;
  const Coord* p = points[series];
  return p[i].time - p[i - 1].time >= kGraphGapMs && !(parser && parser->skipEstimate != 0) &&
         length <= kGraphGapWindow;
}

int DataGraphCore::nearMarker(uint32_t time) const {
  int nearest = -1;
  uint32_t nearestDistance = 0;
  for (unsigned m = 0; m < markers.count; ++m) {
    const uint32_t t = markers.data[m].time;
    const uint32_t dist = t > time ? t - time : time - t;
    // Equal distances keep the earlier marker; one exactly 2000 ms away is not reported.
    if (nearest < 0 || dist < nearestDistance) {
      nearest = int(m);
      nearestDistance = dist;
    }
  }
  return nearest >= 0 && nearestDistance < kGraphMarkerNearMs ? nearest : -1;
}
