// The model's sensor table: every detected device with its values, the unit each value is
// shown in and whether it is logged, the live value of the focused sensor, renaming devices,
// deleting sensors (they stay deleted while the form is open) and clearing the whole table.
#pragma once

#include <stdint.h>

#include "model/model.h"
#include "runtime/fwstring.h"
#include "ui/form.h"

class Selectbox;
class Buttonbox;
class Label;

class FormSensorSetup : public Form {
public:
  static constexpr int kFixedRows = 3;

  Model* model;
  int builtCount = 0;
  Vector<TimerTelemList> rowSensors;  // per row: the sensor shown, id -1 for the others
  Vector<Selectbox*> logBoxes;        // per row, may be null
  Vector<Selectbox*> unitBoxes;       // per row, may be null
  Vector<Label*> labels;              // per row: the label of a value row, may be null
  Selectbox* receiverBox = nullptr;
  Vector<TimerTelemList> deleted;
  String countCaption;

  FormSensorSetup();
  static Form* instance(void*);

  void buildMenu();
  void checkButtons();
  static void selectedIndexChanged(void* context, FormComponent* sender);
  bool buttonClicked(ButtonCode code, int count) override;
  bool timerCallback() override;
  int16_t getTimeout() override { return 200; }
  void printForm(DisplayAdapter* surface) override;


private:
  const char* noYes[2] = {};
  void renameFocused();
  void addRow(FormComponent* row, uint32_t id, int param, Selectbox* log, Selectbox* unit, Label* label);
  bool focusOnFixedRow() const;
};
