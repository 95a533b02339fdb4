// "Ravlet": the terminal device of the product family on the transmitter's screen: the two
// 16-character lines of the chosen receiver's terminal, and F1-F4 passed on as its buttons.
#pragma once

#include <stdint.h>

#include "runtime/fwstring.h"
#include "ui/form.h"

class FormRavlet : public Form {
public:
  FormRavlet();
  ~FormRavlet() override;
  static Form* instance(void*);

  bool timerCallback() override;
  int getTimeout() override { return 20; }
  bool buttonClicked(ButtonCode code, int count) override;
  void printForm(DisplayAdapter* adapter) override;

  // The chosen receiver (selector bits 1-2).
  uint8_t receiver() const { return uint8_t((selector >> 1) & 0x03); }

  String* lineText;
  uint8_t selector = 1;
  String* sourceLabel;
  int16_t closeTicks = 0;

private:
  void setLabel();
  String title_;
};
