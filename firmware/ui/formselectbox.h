// The full-screen list of a selection box's options: the present option is focused and drawn
// bold, Up and Down move, Enter or F5 takes the focused option, Escape or F1 leaves.
// Returns 1 when the box's selection was changed.
#pragma once

#include <stdint.h>

#include "ui/form.h"

class Selectbox;

class FormSelectbox : public Form {
public:
  Selectbox* box;  // not owned
  int16_t indexAtOpening;
  uint8_t accepted = 0;

  explicit FormSelectbox(Selectbox* box);

  bool buttonClicked(ButtonCode code, int count) override;
  int64_t returnValue() override { return accepted; }

private:
  void init();
};
