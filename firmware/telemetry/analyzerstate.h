// What the data analyzer remembers in "./Analyzer.jsn": the last log, the display units of
// six quantities and, for the five models whose logs were opened last, the three values chosen
// for each (most recently used first).
#pragma once

#include <stdint.h>

#include "model/records.h"
#include "runtime/fwstring.h"

struct AnalyzerModelItem {
  uint8_t param[3] = {};
  int32_t id[3] = {};
  String name;  // empty: a free item

  AnalyzerModelItem() : name(60) {}
  void clear();
};

class AnalyzerState {
public:
  static constexpr int kModels = 5;
  static constexpr int kSeries = 3;
  enum Unit : int { DISTANCE = 0, SPEED, TEMPERATURE, PRESSURE, VOLUME, FLOW, kUnits };
  static constexpr const char* kFile = "./Analyzer.jsn";

  String path;
  AnalyzerModelItem items[kModels];
  int current = -1;  // the current model item, -1 none
  uint8_t units[kUnits] = {};
  uint8_t modified = 0;

  AnalyzerState();
  // No path, no models, units from the system settings (feet, Fahrenheit).
  void setDefaults();
  // Reads the file over the defaults; a missing or broken file leaves them.
  void load();
  // 0, or 18 when the file cannot be written (the modified flag then stays).
  int save();
  // Makes the item of the log's model (name compared without regard to case) the first one,
  // taking a free place or dropping the oldest; it becomes the current item.
  void useModel(const char* name);
  // The unit choice of a logged sensor by its unit text.
  uint8_t unitChoiceOf(const Telemetry& sensor) const;
  // Sets the sensor's unit choice from the analyzer's choices.
  void convertUnitLabels(Telemetry& sensor) const { sensor.unitIndex = unitChoiceOf(sensor); }

  static uint8_t maximumOf(int unit);
};
