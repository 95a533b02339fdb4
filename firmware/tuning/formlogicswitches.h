// "Logical Switches": every logical switch of the current model with its condition and its
// live output, and the editor of one of them.
#pragma once

#include <stdint.h>

#include "menus/conditiontexts.h"
#include "model/model.h"
#include "ui/form.h"

class Buttonbox;
class Label;
class Row;

// The list row's condition text of a logical switch: empty while it is disabled.
void logicConditionText(const LogicSwitch& ls, String& out);
// Shows a logical switch's output in a value label and a state picture: a percentage when
// the switch is shown proportionally, else a tick, a cross or the text "0".
void showLogicOutput(const LogicSwitch& ls, Label* value, Buttonbox* state, const Image* on,
                     const Image* off);

class FormLogicSwitches : public Form {
public:
  FormLogicSwitches();
  ~FormLogicSwitches() override;
  static Form* instance(void* unused);

  bool buttonClicked(ButtonCode code, int count) override;
  bool timerCallback() override;
  int16_t getTimeout() override { return 100; }
  void printForm(DisplayAdapter* surface) override;

  struct ListRow {
    Row* row;
    Label* label;
    Label* condition;
    Label* value;
    Buttonbox* state;
  };
  ListRow* rows = nullptr;
  int rowCount = 0;

  // Label and condition text of one row from its record.
  void refreshRow(int index);

private:
  Model* model;
};
