// Components that show which input drives a function and how far it is deflected: the
// assignment box (a switch or control assignment, edited in the assignment form) and the
// small live gauge.
#pragma once

#include "model/switchitem.h"
#include "ui/formcomponent.h"

class Form;

class Inputbox : public FormComponent {
public:
  SwitchItem switchItem;
  Font_Enum font;

  // Null: an unassigned item.
  Inputbox(const SwitchItem* item, Font_Enum font);
  SwitchItem* selectedSwitch() { return &switchItem; }
  void printComponent(DisplayAdapter* adapter, bool focused) override;
  bool buttonClicked(ButtonCode code, int count) override;

  // The assignment form that edits an item in place; set by the part that builds it (null:
  // ENTER only runs the change callback).
  static Form* (*assignmentForm)(SwitchItem* item);
};

class InputViewbox : public FormComponent {
public:
  int16_t value;
  int16_t range;  // the value that fills half the gauge; never 0

  InputViewbox(int16_t range, int16_t value);
  void setValue(int16_t v) { value = v; }
  void printComponent(DisplayAdapter* adapter, bool focused) override;
};

// The gauge of the input boxes: x0 its right edge, h its height; a centred gauge grows up or
// down from the middle, the other from the bottom.
void printInputGauge(DisplayAdapter* adapter, int x0, int h, int16_t value, int16_t range,
                     bool centred, bool focused);
