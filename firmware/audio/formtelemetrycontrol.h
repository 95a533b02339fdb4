// The model's telemetry controls: the list with each control's live state, and the editor of
// one control (source value, switch condition or proportional range, default and switch).
#pragma once

#include <stdint.h>

#include "audio/telemetrycontrols.h"
#include "model/model.h"
#include "runtime/fwstring.h"
#include "runtime/vector.h"
#include "ui/form.h"

class Buttonbox;
class Inputbox;
class Intbox32;
class Label;
class Row;
class Selectbox;
class TelemetrySelectBox;
class Textbox;

class FormTelemetryControl : public Form {
public:
  enum : int { COL_NAME = 0, COL_LABEL, COL_TYPE, COL_STATE, COL_PICTURE };

  Model* model;

  FormTelemetryControl();
  static Form* instance(void*);
  // The name of control index: Mx1 to Mx9, then M10 onwards.
  static void controlName(int index, String& out);

  void buildMenu();
  bool timerCallback() override;
  int16_t getTimeout() override { return 100; }
  bool buttonClicked(ButtonCode code, int count) override;
};

class FormTelemetryControlEdit : public Form {
public:
  enum : int {
    ROW_NAME = 0,
    ROW_SEPARATOR,
    ROW_SENSOR,
    ROW_TYPE,
    ROW_RANGE,
    ROW_MARKS,
    ROW_FILTER,
    ROW_CONDITION,
    ROW_DURATION,
    ROW_DEFAULT,
    ROW_COUNT
  };
  static constexpr int32_t kFieldLimit = telemetrycontrol::kEntryLimit;
  static constexpr int kFixedItems = telemetrycontrol::kFixedEntries;

  Model* model;
  int16_t index;
  FormComponent* rows[ROW_COUNT] = {};
  Textbox* labelBox = nullptr;
  Buttonbox* enabledBox = nullptr;
  TelemetrySelectBox* sensorBox = nullptr;
  Selectbox* typeBox = nullptr;
  Intbox32* minBox = nullptr;
  Intbox32* centerBox = nullptr;
  Intbox32* maxBox = nullptr;
  Intbox32* filterBox = nullptr;
  Selectbox* conditionBox = nullptr;
  Intbox32* thresholdBox = nullptr;
  Intbox32* hysteresisBox = nullptr;
  Intbox32* durationBox = nullptr;
  Intbox32* defaultBox = nullptr;
  Inputbox* switchBox = nullptr;
  Label* unitLabels[2] = {};
  Label* outputLabel = nullptr;
  Vector<String*> pickNames;
  Vector<TimerTelemList> pickItems;

  FormTelemetryControlEdit(Model* model, short index);
  ~FormTelemetryControlEdit() override;

  void setValues(bool proposeDefaults, FormComponent* changed);
  void checkButtons();
  void setDecimals(int limit);
  static void selectedIndexChanged(void* context, FormComponent* sender);
  bool timerCallback() override;
  int16_t getTimeout() override { return 100; }
  bool buttonClicked(ButtonCode code, int count) override;

  // The range the editor proposes for a source; false when it proposes none. atOpening gives
  // the antenna and quality entries their shown ranges.
  static bool proposedRange(uint32_t id, uint8_t param, bool atOpening, int32_t range[3]);

  // The record edited; null when the model has none at the index.
  TelemetryControl* control();

private:
  void toggleEnabled();
  int entryFor(const TelemetryControl& c) const;
  void unitText(const TelemetryControl& c, String& out);

  String nameText;
  String unit;
  String output;
  const char* typeTexts[2] = {};
  const char* conditionTexts[3] = {};
  uint8_t filling = 1;
};
