// The switch and control assignment form, as far as the input boxes need it: it waits for the
// user to move a physical control and binds the item to it (proportional where the item allows
// it, else a switch at the position moved to), shows the assignment with its live value, clears
// it on F1 and writes the item back on F5. ESC leaves the item as it was.
#pragma once

#include <stdint.h>

#include "model/switchitem.h"
#include "runtime/fwstring.h"
#include "ui/form.h"

class InputViewbox;
class Label;

class FormInputBox2 : public Form {
public:
  SwitchItem item;           // the working copy
  SwitchItem* target;        // the caller's item, edited in place on F5
  int16_t baselines[26];     // the controls' readings when the form started waiting
  Label* sourceLabel = nullptr;
  InputViewbox* gauge = nullptr;

  explicit FormInputBox2(SwitchItem* target);
  bool buttonClicked(ButtonCode code, int count) override;
  bool timerCallback() override;
  int getTimeout() override { return 50; }
  int64_t returnValue() override { return 0; }
  // Shows the working item's name and value.
  void refresh();

private:
  bool baselinesTaken_ = false;
  String title_, clear_, ok_;
};
