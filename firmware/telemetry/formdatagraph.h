// The graph of up to three logged sensor values of one log against time: a window of seconds
// that scrolls and zooms, a readout cursor on the selected series and the transmitter's alarm
// events as markers. Opened by the data analyzer, which lends it the log's path, its reader and
// the sensor records.
#pragma once

#include <stdint.h>

#include "telemetry/datagraph.h"
#include "ui/form.h"
#include "ui/poly.h"

// Colour of series 0 to 2 for the current colour profile (dark or light table).
uint32_t GetGRaphColor(int index);

class FormDataGraph : public Form, public DataGraphCore {
public:
  // Plot geometry inside the form's drawing area.
  static constexpr int kAxisX = 75;
  static constexpr int kAxisY = 280;
  static constexpr int kTopY = 40;
  static constexpr int kPlotWidth = 360;
  static constexpr int kPlotHeight = 240;

  String f5Caption;
  Poly poly;

  FormDataGraph(String* path, TelemetryParser* parser, Telemetry* s1, Telemetry* s2, Telemetry* s3);

  void checkButtons();
  static void displayNum(int number, int x, int y, bool centred, DisplayAdapter* surface);
  void printForm(DisplayAdapter* surface) override;
  bool buttonClicked(ButtonCode code, int count) override;

private:
  bool keyTaken(ButtonCode code);
  void drawSeries(DisplayAdapter* s, int series, int* labelX);
};
