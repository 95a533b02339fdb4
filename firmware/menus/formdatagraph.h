// The graph of up to three logged sensor values of one log against time: a window of seconds
// that scrolls and zooms, a readout cursor on the selected series and the transmitter's alarm
// events as markers. Opened by the data analyzer, which lends it the log's path, its reader and
// the sensor records.
#pragma once

#include <stdint.h>

#include "runtime/files.h"
#include "runtime/fwstring.h"
#include "runtime/vector.h"
#include "telemetry/logreader.h"
#include "ui/form.h"
#include "ui/poly.h"

// Colour of series 0 to 2 for the current colour profile (dark or light table).
uint32_t GetGRaphColor(int index);

class FormDataGraph : public Form {
public:
  static constexpr int kSeries = 3;
  static constexpr int kPoints = 128;
  static constexpr int kMarkers = 20;
  static constexpr int kMaxLength = 600;
  // Plot geometry inside the form's drawing area.
  static constexpr int kAxisX = 75;
  static constexpr int kAxisY = 280;
  static constexpr int kTopY = 40;
  static constexpr int kPlotWidth = 360;
  static constexpr int kPlotHeight = 240;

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
  String f5Caption;
  int32_t cursor = 0;
  uint8_t selected = 0;
  uint8_t stepByTen = 0;
  uint8_t drawn = 0;
  Poly poly;

  FormDataGraph(String* path, TelemetryParser* parser, Telemetry* s1, Telemetry* s2, Telemetry* s3);

  // Reloads every series when `series` is the selected one, then puts the cursor on the point
  // of the selected series nearest in time to where it stood on `series`.
  void buildMenu(int series);
  void loadSensorData(Telemetry* sensor, Coord* out, int32_t* count);
  void checkButtons();
  static void displayNum(int number, int x, int y, bool centred, DisplayAdapter* surface);
  void printForm(DisplayAdapter* surface) override;
  bool buttonClicked(ButtonCode code, int count) override;

  // The label step of the time axis for a window length: 1, 10 or 100 s.
  static int labelStep(int length);
  // The next window lengths of the zoom keys; the same length when refused.
  static int zoomedOut(int length);
  static int zoomedIn(int length);

private:
  bool keyTaken(ButtonCode code);
  void refuse();
  void drawSeries(DisplayAdapter* s, int series, int* labelX);
};
