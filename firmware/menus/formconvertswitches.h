// Maps the physical controls a model uses onto this transmitter's controls: a row for every
// control that a switch assignment uses or that carries a required position, each with a
// proposed control of this transmitter. F5 rewrites the assignments, moves the sticks' digital
// trims and the required positions. Forced (cannot be left without confirming) for a model
// made on another transmitter; on request (a null model) it can be cancelled.
#pragma once

#include <stdint.h>

#include "model/control.h"
#include "model/switchitem.h"
#include "runtime/vector.h"
#include "ui/form.h"

class KeyValueSelectbox;
class Model;

class FormConvertSwitches : public Form {
public:
  static constexpr int kChoices = Control::kCount + 1;

  struct Required {
    int16_t id;
    ControlRequired position;
  };

  Model* model;
  Vector<SwitchItemText>* switches = nullptr;
  const char* choiceNames[kChoices];
  uint16_t choiceKeys[kChoices];
  int choiceCount = 0;
  Vector<Required> required;
  int16_t rowIds[Control::kCount];
  KeyValueSelectbox* rowBoxes[Control::kCount];
  int rowCount = 0;
  Frame* list;
  uint8_t cancellable;
  uint8_t changed;

  explicit FormConvertSwitches(Model* model);
  ~FormConvertSwitches() override;

  void buildMenu2();
  static void selectedIndexChanged(void* context, FormComponent* sender);
  void printForm(DisplayAdapter* surface) override;
  bool buttonClicked(ButtonCode code, int count) override;

  // The control chosen for a row's control id (the id itself when no row has it).
  int16_t chosenFor(int16_t id);
  void apply();

private:
  bool usesControl(int16_t id) const;
};
