// "Servo Assignment": one row per output channel with the part of the model it drives, stored
// as the channel's servo code. The choices come from the model's type settings
// (menus/servochoices, shared with the second generation). Runs from the menu and as a step
// of the new-model sequence.
#pragma once

#include <stdint.h>

#include "menus/modelsetup.h"
#include "menus/servochoices.h"
#include "runtime/fwstring.h"
#include "runtime/vector.h"
#include "ui/form.h"

class Model;
class Selectbox;

class FormServoAssignment : public SetupStepForm {
public:
  bool noticeShown = false;
  ServoChoices choices;
  Vector<Selectbox*> boxes;

  // Null: the active model.
  explicit FormServoAssignment(Model* model);
  static Form* instance(void*);

  // Rebuilds the rows; `assignAll` gives channel n the n-th part.
  void buildMenu(bool assignAll);
  // Writes every row's choice into the servo records.
  void apply();
  bool buttonClicked(ButtonCode code, int count) override;
  static void changedCallback(void* context, FormComponent* sender);

private:
  bool isVantorRow(int row) const;
  void showNotice();
  String title_, auto_;
};
