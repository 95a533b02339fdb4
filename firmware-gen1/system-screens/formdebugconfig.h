// The developer's screen of raw input values and memory use, refreshed every 100 ms: the raw
// values of controls 0-3 (sticks), 8-11 and 12-15 (switch sides) and the emulated pool's use.
#pragma once

#include "runtime/fwstring.h"
#include "ui/form.h"

class Label;

class FormDebugConfig : public Form {
public:
  FormDebugConfig();
  static Form* instance(void*) { return new FormDebugConfig(); }

  int getTimeout() override { return 100; }
  bool timerCallback() override;
  bool buttonClicked(ButtonCode code, int count) override;

  Label* values[3][4] = {};  // rows Value, L-SW, R-SW
  Label* internalRam = nullptr;
  Label* externalRam = nullptr;

private:
  String title_, ok_, no_, yes_;
  String* noYes_[2] = {&no_, &yes_};
};
