// The Data Analyzer: a log picked from "./Log", up to three of its logged values chosen from
// its header in the chosen display units, and the graph of them. What was chosen is kept in
// "./Analyzer.jsn" (the last log, the units, and the values of the five models last opened).
#pragma once

#include <stdint.h>

#include "model/records.h"
#include "runtime/fwstring.h"
#include "telemetry/analyzerlog.h"
#include "ui/form.h"

class Label;
class Selectbox;

class FormDataAnalyzer : public Form, public AnalyzerLog {
public:
  static constexpr int kSeries = AnalyzerState::kSeries;
  enum : int { ROW_PATH = 2, ROW_FIRST_HIDDEN = 3, ROW_COUNT = 8 };

  Selectbox* boxes[kSeries] = {};
  Label* pathLabel = nullptr;

  FormDataAnalyzer();
  ~FormDataAnalyzer() override;
  static Form* instance(void*);

  // Reads the log's header at the path and offers its values.
  void openLog();
  // Opens the graph of the three chosen values.
  void addGraph();
  void checkButtons();
  // Saves when something changed and no user lock code is set; a failure is shown.
  void saveIfChanged();
  static void selectedIndexChanged(void* context, FormComponent* sender);
  bool buttonClicked(ButtonCode code, int count) override;

  // The sensor record behind a series' choice; null for none.
  Telemetry* chosen(int series);

private:
  void drawSwatch(int series, DisplayAdapter* surface);
  void drawSwatch0(DisplayAdapter* s) { drawSwatch(0, s); }
  void drawSwatch1(DisplayAdapter* s) { drawSwatch(1, s); }
  void drawSwatch2(DisplayAdapter* s) { drawSwatch(2, s); }
  String titleText;
};
