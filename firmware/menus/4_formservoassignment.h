// Which part of the model drives each output channel: one choice per channel among entries
// built from the model's type and basic properties, stored as the servo's code.
#pragma once

#include <stdint.h>

#include "menus/servochoices.h"
#include "menus/setupstep.h"
#include "runtime/vector.h"

class Selectbox;

class FormServoAssignment : public SetupStepForm {
public:
  // Null: the current model.
  explicit FormServoAssignment(Model* model);
  ~FormServoAssignment() override;
  static Form* instance(void* unused);

  // Rebuilds the entry list from the model.
  void loadServoLabels();
  // The first entry with the code; 0 ("...") when none has it.
  int findServoCodeIndex(int16_t code) const;
  // Rebuilds the rows; `reset` assigns entry n to channel n.
  void buildMenu(bool reset);
  // Writes the rows into the servo records: every row, or only `onlyRow` when it is not -1.
  void store(int onlyRow);
  bool buttonClicked(ButtonCode code, int count) override;

  static void changedCallback(void* context, FormComponent* sender);

  ServoChoices choices;
  Vector<Selectbox*> boxes;
  // Per row: a stored code that no entry carries, kept until the row is changed (0: none).
  Vector<int16_t> keptCodes;
  bool noticeGiven = false;

private:
  bool isVantorRow(int row) const;
  void showNotice();
};
