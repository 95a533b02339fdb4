// The stick-mode picker: keys 1 to 4 choose stick modes 1 to 4 (the chosen key framed), the
// labels show where each function sits, F5 or ENTER keep the mode, ESC leaves it unchanged.
#pragma once

#include <stdint.h>

#include "runtime/fwstring.h"
#include "ui/form.h"

class FormStickMode : public Form {
public:
  FormStickMode();

  bool buttonClicked(ButtonCode code, int count) override;
  void printForm(DisplayAdapter* adapter) override;
  void checkButtons();

  int32_t mode;  // 0-3 for stick modes 1-4

private:
  String title_, ok_;
  String keys_[4];
};
