// Picking a value of the telemetry pick list: a selection box whose ENTER opens a two-level
// picker, first the sections the list holds (system values, timers, Lua values, servo
// telemetry, sensors), then the values of one section. The sections and which entries each
// lists are shared with the second generation (telemetry/picklist.h).
#pragma once

#include <stdint.h>

#include "model/records.h"
#include "runtime/fwstring.h"
#include "runtime/vector.h"
#include "ui/form.h"
#include "ui/selectbox.h"

class TelemetrySelectBox : public Selectbox {
public:
  const Vector<TimerTelemList>& entries;  // both lists belong to the caller, in step
  Vector<String*>& names;

  TelemetrySelectBox(const Vector<TimerTelemList>& entries, Vector<String*>& names, Font_Enum font,
                     bool alignRight);
  bool buttonClicked(ButtonCode code, int count) override;
};

class FormInputTelemetry : public Form {
public:
  TelemetrySelectBox* box;
  uint8_t result = 0;
  uint16_t category = 0;  // 0: the top list
  int16_t openedIndex;
  int16_t refocusRow = 0;
  String titleText;
  // One entry per row: in the top list the row's section bit (16 the none row), in a section
  // 0 for the back link and then the pick-list index of each row (wider than a byte: lists
  // grow past 255 entries).
  Vector<int32_t> rowValues;

  explicit FormInputTelemetry(TelemetrySelectBox* box);
  bool buttonClicked(ButtonCode code, int count) override;
  int64_t returnValue() override { return result; }
  void printForm(DisplayAdapter*) override {}

  void buildMenu(uint16_t category);

private:
  String esc_, ok_;
  void choose(int index);
};
