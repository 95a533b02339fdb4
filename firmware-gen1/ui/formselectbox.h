// The list picker of the selection boxes: every entry of a box on a row of its own; F5 or
// ENTER takes the focused one into the box, F1 or ESC leaves the box as it was.
#pragma once

#include <stdint.h>

#include "runtime/fwstring.h"
#include "ui/form.h"

class ListBox;
class Selectbox;
class KeyValueSelectbox;
class CharSelectbox;

class FormSelectbox : public Form {
public:
  enum Kind : uint8_t { KIND_CHAR = 0, KIND_SELECT = 1, KIND_KEY_VALUE = 2 };

  ListBox* box;
  Kind kind;
  int16_t openedIndex;
  uint8_t result = 0;

  explicit FormSelectbox(Selectbox* box);
  explicit FormSelectbox(KeyValueSelectbox* box);
  explicit FormSelectbox(CharSelectbox* box);
  bool buttonClicked(ButtonCode code, int count) override;
  int64_t returnValue() override { return result; }

  // Opens the picker over a box of any of the three kinds; true when the choice changed.
  static bool pick(FormComponent* box);

private:
  String title_, esc_, ok_;
  void init(ListBox* box, Kind kind);
  const char* optionText(int i) const;
  void accept();
};

