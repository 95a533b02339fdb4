// The data analyzer's log and choices, the same in both generations: the header of the chosen
// log read into a sensor list of fixed capacity, the entries of the three selection boxes in
// the chosen units ("...»" first), the sensor behind each entry, and the remembered choices
// of the log's model. The forms show the entries and hand over the boxes' selections.
#pragma once

#include <stdint.h>

#include "runtime/fwstring.h"
#include "runtime/vector.h"
#include "telemetry/analyzerstate.h"
#include "telemetry/logreader.h"

class AnalyzerLog {
public:
  static constexpr int kSeries = AnalyzerState::kSeries;
  static constexpr int kSensors = 64;  // header records a log can offer

  TelemetryParser parser;
  Vector<Telemetry> sensors;
  Vector<String*> optionTexts;
  Vector<int16_t> optionMap;  // sensor record of each entry, -1 for none
  AnalyzerState state;

  explicit AnalyzerLog(uint16_t capacity);
  ~AnalyzerLog();

  // Reads the header of the log at state.path after keeping the entries `selected` (one per
  // box) in the current model's record. 0: the entries are built, the log's model record is
  // current and preselect holds the entry of each box's remembered sensor (0 for none).
  // Otherwise the reader's result: no entries, no current record, no path, modified.
  int openLog(const int selected[kSeries], int preselect[kSeries]);
  // The sensor behind an entry; null for entry 0 and out of range.
  Telemetry* sensorOf(int entry);
  // A box's entry changed: the current record keeps its sensor; modified in any case.
  void choiceChanged(int series, int entry);
  void freeOptions();
};
