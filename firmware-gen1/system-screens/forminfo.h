// "Info": the transmitter's name, firmware version, storage card space and the link
// identifiers of the current model with their radio bands; a link that has gone silent blinks
// an hourglass beside its line.
#pragma once

#include "runtime/fwstring.h"
#include "ui/form.h"

class Label;
class Model;

class FormInfo : public Form {
public:
  FormInfo();
  static Form* instance(void*);

  bool buttonClicked(ButtonCode code, int count) override;
  // Redraws twice a second, for the silent-link marks.
  bool timerCallback() override { return true; }
  int getTimeout() override { return 500; }
  void printForm(DisplayAdapter* adapter) override;

  // The 900 MHz band of this build's region.
  static const char* band900();

  Model* model;
  Label* idLabels[3] = {};

private:
  String title_, ok_;
};
