// What the data graph does apart from drawing, the same in both generations: the window of
// seconds over the log and its zoom steps, loading up to three series through the analyzer's
// log reader in the chosen units, the readout cursor and its step, the series on top, which
// soft keys are active, the value scale of a series, where a line breaks at a gap and the
// alarm nearest the cursor. Each generation's form draws it and maps its keys.
#pragma once

#include <stdint.h>

#include "runtime/files.h"
#include "runtime/fwstring.h"
#include "runtime/vector.h"
#include "telemetry/logreader.h"

// Colour of graph line 0 to 2: the dark table over an opaque black background, else the light.
uint32_t graphLineColor(int index, uint32_t background);

class DataGraphCore {
public:
  static constexpr int kSeries = 3;
  static constexpr int kPoints = 128;
  static constexpr int kMarkers = 20;
  static constexpr int kMaxLength = 600;

  enum GraphKey : uint8_t { GK_BACK, GK_FORWARD, GK_ZOOM_OUT, GK_ZOOM_IN, GK_NEXT_SERIES, GK_STEP, GK_UP, GK_DOWN };
  enum KeyResult : uint8_t {
    KR_NOT_TAKEN,  // not drawn yet: the key goes on to the form
    KR_DONE,
    KR_REFUSED,  // changed nothing: ignore the key until released
  };

  String* path;
  TelemetryParser* parser;
  Telemetry* sensors[kSeries];
  int32_t start = 0;    // s
  int32_t length = 60;  // s
  Buffer128 buffer = {};
  int32_t counts[kSeries] = {};
  Coord points[kSeries][kPoints];
  uint8_t reference = 0;
  Vector<AlarmCoord> markers;
  int32_t cursor = 0;
  uint8_t selected = 0;
  uint8_t stepByTen = 0;
  uint8_t drawn = 0;
  // Zooming in centres on the cursor's time read in the reference series (the first
  // generation) or in the selected one.
  uint8_t zoomOnReference = 0;

  // Resets the sensors' ranges; the first existing sensor is current and reference.
  DataGraphCore(String* path, TelemetryParser* parser, Telemetry* s1, Telemetry* s2, Telemetry* s3);

  // Reloads every series when `series` is the selected one, then puts the cursor on the point
  // of the selected series nearest in time to where it stood on `series`.
  void buildMenu(int series);
  void loadSensorData(Telemetry* sensor, Coord* out, int32_t* count);
  KeyResult key(GraphKey k);

  // Soft keys: back, forward, zoom out, zoom in.
  bool backActive() const { return start != 0; }
  bool forwardActive() const { return counts[0] > 0 || counts[1] > 0 || counts[2] > 0; }
  bool zoomOutActive() const { return length < kMaxLength; }
  bool zoomInActive() const { return length >= kMaxLength || length >= 6; }

  // The label step of the time axis for a window length: the largest power of ten below it.
  static int labelStep(int length);
  // The next window lengths of the zoom keys.
  static int zoomedOut(int length);
  static int zoomedIn(int length);

  // Value scale of a sensor in its chosen unit: the top is its maximum, the bottom its
  // minimum or 0, whichever is smaller.
  static void scaleOf(const Telemetry* sensor, float* top, float* bottom);
  // True when point i (> 0) of a series starts a new line after a gap.
  bool breaksBefore(int series, int i) const;
  // The cursor is on a point of the series.
  bool cursorOn(int series) const { return counts[series] > 0 && cursor >= 0 && cursor < counts[series]; }
  // Index of the alarm nearest to the time, shown when closer than 2 s; -1 for none.
  int nearMarker(uint32_t time) const;
};
