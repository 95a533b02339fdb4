// The data graph on the 320 x 240 screen: up to three logged values of one log over a window
// of seconds, the value scale of the current one, the time scale, a readout cursor and the
// transmitter's alarm events. Keys, zoom steps, loading and the cursor are shared with the
// second generation (telemetry/datagraph); this form draws and maps the keys.
#pragma once

#include <stdint.h>

#include "telemetry/datagraph.h"
#include "ui/form.h"
#include "ui/poly.h"

// Colour of graph line 0 to 2 for the current colour profile.
uint32_t GetGRaphColor(int index);

class FormDataGraph : public Form, public DataGraphCore {
public:
  // Plot geometry inside the form's drawing area.
  static constexpr int kAxisX = 50;
  static constexpr int kAxisTop = 10;
  static constexpr int kAxisBottom = 128;
  static constexpr int kTimeAxisY = 126;
  static constexpr int kTopY = 16;
  static constexpr int kPlotWidth = 250;
  static constexpr int kPlotHeight = 110;

  String f5Caption;
  String title_;
  Poly poly;

  FormDataGraph(String* path, TelemetryParser* parser, Telemetry* s1, Telemetry* s2, Telemetry* s3);

  void checkButtons();
  static void displayNum(int number, int x, int y, bool centred, DisplayAdapter* surface);
  void printForm(DisplayAdapter* surface) override;
  bool buttonClicked(ButtonCode code, int count) override;
  int getTimeout() override { return 0; }
  bool timerCallback() override { return false; }
  int64_t returnValue() override { return 0; }

  // x of a time (ms) against the first point's time.
  int xOf(uint32_t time, uint32_t first) const;

private:
  void drawSeries(DisplayAdapter* a, int series, int* labelLeft);
  void drawTimeScale(DisplayAdapter* a);
};
