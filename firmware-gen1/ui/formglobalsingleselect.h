// The scope of a flight-mode dependent value: one row each for every flight mode alike, each
// flight mode its own, and the flight modes of group A or of group B. F5 or ENTER takes the
// focused row; F1 or ESC keeps the scope the form was opened with.
#pragma once

#include <stdint.h>

#include "runtime/fwstring.h"
#include "ui/form.h"

class FormGlobalSingleSelect : public Form {
public:
  enum Scope : uint8_t { GLOBAL = 0, SEPARATE = 1, GROUP_A = 2, GROUP_B = 3, kScopes = 4 };

  int16_t openedScope;
  int16_t result;

  explicit FormGlobalSingleSelect(int scope);
  void buildMenu();
  bool buttonClicked(ButtonCode code, int count) override;
  int64_t returnValue() override { return result; }

private:
  String title_, esc_, ok_;
};
