// Picking a telemetry value: a selection box over a list of telemetry entries whose ENTER
// opens a two-level picker, first the categories the list holds (system values, timers, Lua
// values, servo telemetry, sensors), then the values of one category.
#pragma once

#include <stdint.h>

#include "model/records.h"
#include "runtime/fwstring.h"
#include "runtime/vector.h"
#include "ui/form.h"
#include "ui/selectbox.h"

class TelemetrySelectBox : public Selectbox {
public:
  // The category mask of an entry: 16 the "none" entry, 2 timers, 1 sensors, 4 servo
  // telemetry, 8 system values, 64 Lua values, 0 none of them.
  static uint8_t getMaskType(const TimerTelemList& entry);

  const Vector<TimerTelemList>& entries;  // both lists belong to the caller
  Vector<String*>& names;

  TelemetrySelectBox(const Vector<TimerTelemList>& entries, Vector<String*>& names, Font_Enum font,
                     bool rightAlign);

  bool buttonClicked(ButtonCode code, int count) override;
};

class FormInputTelemetry : public Form {
public:
  static constexpr int kMaxEntries = 256;  // entry indices are held in 8 bits

  TelemetrySelectBox* box;
  int16_t indexAtOpening;
  uint16_t category = 0;  // 0: the category list, else the mask of the open category
  Vector<uint8_t> rowValues;
  bool rebuildPending = false;
  int16_t refocusRow = 0;
  String titleText;
  int32_t accepted = 0;

  explicit FormInputTelemetry(TelemetrySelectBox* box);
  ~FormInputTelemetry() override;

  bool buttonClicked(ButtonCode code, int count) override;
  void printForm(DisplayAdapter* surface) override;
  int64_t returnValue() override { return accepted; }

  void buildMenu(uint16_t mask);
  static void linkClicked(void* form, FormComponent* sender);

private:
  void buildCategoryList();
  void buildCategoryPage(uint16_t mask);
  void choose(int index);
};
