// The choice of a digital trim's scope: global, separate, flight-mode group A or group B.
#pragma once

#include <stdint.h>

#include "runtime/fwstring.h"
#include "ui/form.h"

class FormGlobalSingleSelect : public Form {
public:
  enum : int { CHOICE_GLOBAL = 0, CHOICE_SEPARATE = 1, CHOICE_GROUP_A = 2, CHOICE_GROUP_B = 3, kChoices = 4 };

  // The current choice (0-3) is preselected and is the result of F1 or ESC.
  explicit FormGlobalSingleSelect(int current);

  bool buttonClicked(ButtonCode code, int count) override;
  int64_t returnValue() override { return result; }

  int current;
  int result;

private:
  String groupTexts[2];
};
