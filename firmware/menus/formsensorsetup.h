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
  static constexpr int kMaxDeleted = 80;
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

  // Removes the sensor, and the device's name entry when no value of the device is left.
  void deleteSensor(uint32_t id, uint8_t param);
  // The unit table offered for a sensor unit, with its length; null for other units.
  static const char* const* unitTable(const char* unit, int* count);
  // A device's name row: its label, and its id (low half first) while debugging.
  static void deviceNameText(const Telemetry& t, String* out);
  // The unit shown as text for a unit without a table.
  static void unitText(const char* unit, String* out);
  // The live text of a sensor: date and time, a GPS coordinate, or the converted value with its
  // unit ("-" without a value to show). `second` is the current second, `running` the model's
  // run state.
  static void valueText(const Telemetry& t, uint32_t second, bool running, String* out);

private:
  const char* noYes[2] = {};
  void renameFocused();
  void addRow(FormComponent* row, uint32_t id, int param, Selectbox* log, Selectbox* unit, Label* label);
  bool focusOnFixedRow() const;
};
