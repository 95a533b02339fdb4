// The radio service screen: the received signal strengths and the trainer packet rates; the
// output-power row appears after the service key sequence, and F3 sets the middle power.
#pragma once

#include <stdint.h>

#include "runtime/fwstring.h"
#include "runtime/servicechord.h"
#include "ui/form.h"

class CharSelectbox;
class Label;

class FormOutputPower : public Form {
public:
  FormOutputPower();
  ~FormOutputPower() override;

  bool timerCallback() override;
  int getTimeout() override { return 1000; }
  bool buttonClicked(ButtonCode code, int count) override;
  void printForm(DisplayAdapter* adapter) override;
  static void selectedIndexChanged(void* form, FormComponent* sender);

  ServiceChord service;
  Row* powerRow = nullptr;
  CharSelectbox* powerBox = nullptr;
  Label* studentLabel = nullptr;
  Label* ppmLabel = nullptr;

private:
  String* reset_;
  String* ok_;
};
