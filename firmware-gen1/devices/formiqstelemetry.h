// "Servo Telemetry": the model's 16 device value slots with their live values, and the picker
// that lists the devices sending values and, for a chosen one, its values to put into a slot.
#pragma once

#include <stdint.h>

#include "devices/iqstelemetry.h"
#include "runtime/fwstring.h"
#include "runtime/vector.h"
#include "ui/form.h"

class Buttonbox;
class Intbox;
class Label;
class Model;

class FormIQSTelemetryModel : public Form {
public:
  static constexpr int kSlots = 16;

  FormIQSTelemetryModel();
  ~FormIQSTelemetryModel() override;
  static Form* instance(void*);

  void buildMenu();
  void checkButtons();
  bool timerCallback() override;
  bool buttonClicked(ButtonCode code, int count) override;
  int getTimeout() override { return 100; }
  int64_t returnValue() override { return 0; }
  // The focused slot (0-15), -1 when none.
  int focusedSlot() const;

  Model* model;
  Intbox* boxes[kSlots] = {};
  Label* devices[kSlots] = {};  // each slot's device column

private:
  String title_, ok_;
};

class FormIQSTelemetry : public Form {
public:
  FormIQSTelemetry(Model* model, uint8_t slot);
  ~FormIQSTelemetry() override;

  void buildMenu();
  void checkButtons();
  bool timerCallback() override;
  bool buttonClicked(ButtonCode code, int count) override;
  void printForm(DisplayAdapter* adapter) override;
  int getTimeout() override { return 50; }
  int64_t returnValue() override { return 0; }
  // The decoder entry of a row; null when none.
  const IQSParam* entryOfRow(int row);
  static void selectedIndexChanged(void* context, FormComponent* sender);

  Model* model;
  uint8_t slot;
  IQSTelemetry* decoder;
  bool detail = false;
  int builtCount = 0;
  Vector<IQSKey> rowKeys;
  Vector<Label*> valueLabels;  // the value, or on a header row the device's name
  Vector<Buttonbox*> choices;  // null for a header row

private:
  String title_, ok_, keyText_;
};

// Registers the servo telemetry list with the menus.
void registerServoTelemetryForms();
