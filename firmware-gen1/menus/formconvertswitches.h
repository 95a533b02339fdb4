// "Controls assignment": every physical control that the model's switch assignments use, each
// with the control of this transmitter its assignments move to; F5 moves them all (with the
// sticks' digital trims) and clears the model's mark that it was made on another transmitter.
// Given a model (the main screen's check) it can only be confirmed; without one (Functions
// Assignment's F1) it works on the active model and can be cancelled.
#pragma once

#include <stdint.h>

#include "model/control.h"
#include "model/switchitem.h"
#include "runtime/fwstring.h"
#include "runtime/vector.h"
#include "ui/form.h"

class KeyValueSelectbox;
class Model;

class FormConvertSwitches : public Form {
public:
  static constexpr int kTargets = Control::kCount + 1;

  Model* model;
  Vector<SwitchItemText>* switches = nullptr;
  String targetNames[kTargets];
  String* targetTexts[kTargets];
  int16_t targetIds[kTargets];
  Vector<int16_t> listed;  // the control ids of the rows
  Vector<KeyValueSelectbox*> boxes;
  bool escAllowed;
  bool changed;

  explicit FormConvertSwitches(Model* model);
  ~FormConvertSwitches() override;
  static Form* instance(void*);

  void buildMenu2();
  static void selectedIndexChanged(void* context, FormComponent* sender);
  bool buttonClicked(ButtonCode code, int count) override;
  void printForm(DisplayAdapter* adapter) override;
  // Moves the assignments as the rows show.
  void convert();

private:
  String title_, esc_, ok_, control_, function_;
};
