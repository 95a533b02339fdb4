// "Telemetry Controls": the model's telemetry controls with their live outputs, and the editor
// of one control (its sensor, its kind, its range or its condition).
#pragma once

#include <stdint.h>

#include "model/records.h"
#include "runtime/fwstring.h"
#include "runtime/vector.h"
#include "ui/form.h"

class Buttonbox;
class CharSelectbox;
class Inputbox;
class Intbox;
class Intbox32;
class Label;
class Model;
class Selectbox;
class TelemetrySelectBox;
class Textbox;

class FormTelemetryControl : public Form {
public:
  static constexpr int kRowHeight = 22;
  static constexpr int kOutputX = 240;

  FormTelemetryControl();
  static Form* instance(void*) { return new FormTelemetryControl(); }

  // Sets a row's label and kind texts from its record.
  void refreshLine(int index);
  bool buttonClicked(ButtonCode code, int count) override;
  int64_t returnValue() override { return 0; }
  void printForm(DisplayAdapter* adapter) override;

  Model* model;
  Vector<Label*> labels;
  Vector<Label*> kinds;

private:
  String title_, edit_, ok_, percent_;
};

class FormTelemetryControlEdit : public Form {
public:
  enum Line : int {
    LINE_NAME = 0,
    LINE_GAP,
    LINE_SENSOR,
    LINE_TYPE,
    LINE_RANGE,
    LINE_FILTER_GAP,
    LINE_FILTER,
    LINE_CONDITION,
    LINE_DURATION,
    LINE_DEFAULT,
    LINE_COUNT
  };

  FormTelemetryControlEdit(Model* model, int index);
  ~FormTelemetryControlEdit() override;

  // Fills every box from the record but changed; opening (proposeDefaults) also presets the
  // range boxes of a switching control.
  void setValues(bool proposeDefaults, FormComponent* changed);
  // The record's decimals and the limit (-limit to limit, the hysteresis 0 to limit) for the
  // five 32-bit boxes.
  void setDecimals(int limit);
  void checkButtons();
  bool buttonClicked(ButtonCode code, int count) override;
  int64_t returnValue() override { return 0; }
  void printForm(DisplayAdapter* adapter) override;

  static void selectedIndexChanged(void* context, FormComponent* sender);
  static void frameIndexChanged(void* context, FormComponent* sender);

  Model* model;
  int index;
  bool missing = false;  // no record at index: the form closed at once
  FormComponent* lines[LINE_COUNT] = {};
  Textbox* labelBox = nullptr;
  Buttonbox* enabledBox = nullptr;
  TelemetrySelectBox* sensorBox = nullptr;
  Selectbox* typeBox = nullptr;
  Intbox32* minBox = nullptr;
  Intbox32* centerBox = nullptr;
  Intbox32* maxBox = nullptr;
  Intbox* filterBox = nullptr;
  CharSelectbox* conditionBox = nullptr;
  Intbox32* thresholdBox = nullptr;
  Intbox32* hysteresisBox = nullptr;
  Intbox* durationBox = nullptr;
  Intbox* defaultBox = nullptr;
  Inputbox* switchBox = nullptr;
  Label* unitLabels[2] = {};
  Vector<String*> pickNames;
  Vector<TimerTelemList> pickItems;

  // The record edited; null when the model has none at the index.
  TelemetryControl* control();

private:
  static void enabledChanged(void* context, FormComponent* sender);

  String* typeTexts[2] = {};
  String title_, ok_, percent_, seconds_, nameText_, unit_;
  uint8_t loading = 1;
};
