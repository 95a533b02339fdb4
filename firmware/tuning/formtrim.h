// The trim view: the six digital trims of the active flight mode as bars, and the key that
// switches autotrim on and off. Closes itself after 5 s without trim activity unless
// autotrim is running.
#pragma once

#include <stdint.h>

#include "ui/form.h"

class Model;

class FormTrim : public Form {
public:
  // Null: the current model.
  explicit FormTrim(Model* model);
  static Form* instance(void* unused);

  bool buttonClicked(ButtonCode code, int count) override;
  bool timerCallback() override;
  int16_t getTimeout() override { return 100; }
  void printForm(DisplayAdapter* surface) override;
  // Whether autotrim runs now: the flag, and no switch or the switch on.
  bool autotrimActive();

  Model* model;
  bool shownActive = false;
  int16_t inactivity = 0;
};
