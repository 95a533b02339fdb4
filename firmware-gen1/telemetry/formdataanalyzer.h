// The Data Analyzer: a log picked from "./Log", up to three of its logged values chosen from
// its header in the chosen display units, and the graph of them; the choices and the units
// are kept in "./Analyzer.jsn". The log, its entries and the remembered choices are shared
// with the second generation (telemetry/analyzerlog); this form lays them out on 320 x 240.
#pragma once

#include <stdint.h>

#include "telemetry/analyzerlog.h"
#include "ui/form.h"

class Label;
class Selectbox;

class FormDataAnalyzer : public Form, public AnalyzerLog {
public:
  enum : int { ROW_PATH = 2, ROW_FIRST_HIDDEN = 3, ROW_FIRST_BOX = 5, ROW_COUNT = 8 };

  FormDataAnalyzer();
  ~FormDataAnalyzer() override;  // saves what changed
  static Form* instance(void*);

  Selectbox* boxes[kSeries] = {};  // graph lines 1 to 3
  Label* pathLabel = nullptr;      // "..." until a log is open

  // The header of the log at the path becomes the entries of the three boxes.
  void openLog();
  // The graph of the chosen values, when a log is open.
  void addGraph();
  void checkButtons();
  // Saves when something changed and the user lock is open: 0, or 18 when the file could not
  // be written.
  int saveAnalyzer();
  static void selectedIndexChanged(void* context, FormComponent* sender);
  bool buttonClicked(ButtonCode code, int count) override;
  void printForm(DisplayAdapter* adapter) override;
  int getTimeout() override { return 0; }
  int64_t returnValue() override { return 0; }

  // The sensor record behind a series' choice; null for none.
  Telemetry* chosen(int series);

private:
  void saveAndTell();
  String title_, ok_;
};

// The display units of the analyzer: six rows of a base unit and its choice.
class FormDataAnalyzerConfig : public Form {
public:
  AnalyzerState* analyzer;
  FormComponent* boxes[AnalyzerState::kUnits] = {};

  explicit FormDataAnalyzerConfig(AnalyzerState* analyzer);
  static void selectedIndexChanged(void* context, FormComponent* sender);
  bool buttonClicked(ButtonCode code, int count) override;
  int getTimeout() override { return 0; }
  bool timerCallback() override { return false; }
  int64_t returnValue() override { return 0; }

private:
  String title_, ok_;
  String temperatureTexts[2];
  String* temperatureList[2];
};
