// "Sensors/Logging Setup" on the 320 x 240 screen: the model's detected devices with their
// values, the unit each value is shown in and whether it is logged, the live value of the
// focused sensor, renaming devices, deleting sensors (they stay deleted while the form is
// open) and clearing the table. The rules are shared with the second generation
// (telemetry/sensorsetup).
#pragma once

#include <stdint.h>

#include "model/model.h"
#include "runtime/fwstring.h"
#include "runtime/vector.h"
#include "ui/form.h"

class Selectbox;
class CharSelectbox;
class Label;

class FormSensorSetup : public Form {
public:
  static constexpr int kFixedRows = 3;
  enum : int { ROW_TRANSMITTER = 2 };

  Model* model;
  int builtCount = 0;
  Vector<TimerTelemList> rowSensors;  // per row: the sensor shown, an empty entry for the others
  Vector<Selectbox*> logBoxes;        // per row, may be null
  Vector<CharSelectbox*> unitBoxes;   // per row, may be null
  Vector<Label*> labels;              // per row: the name of a value row, may be null
  Selectbox* receiverBox = nullptr;
  Vector<TimerTelemList> deleted;
  String countCaption;

  FormSensorSetup();
  ~FormSensorSetup() override;
  static Form* instance(void*);

  void buildMenu();
  void checkButtons();
  static void selectedIndexChanged(void* context, FormComponent* sender);
  static void nameChanged(void* context, FormComponent* sender);
  static void frameIndexChanged(void* context, FormComponent* sender);
  bool buttonClicked(ButtonCode code, int count) override;
  bool timerCallback() override;
  int getTimeout() override { return 200; }
  int64_t returnValue() override { return 0; }
  void printForm(DisplayAdapter* adapter) override;

private:
  void addRow(FormComponent* row, const Telemetry* t, Selectbox* log, CharSelectbox* unit, Label* label);
  String title_, ok_, auto_, noYesTexts_[2];
  String* noYes_[2];
};
