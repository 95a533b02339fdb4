// Moving a model's switch assignments from one set of physical controls to another: the rule
// that both generations' controls assignment forms apply on confirmation.
#pragma once

#include <stdint.h>

#include "model/switchitem.h"
#include "runtime/vector.h"

class Model;

// One listed control and the control chosen for it (0: none).
struct ControlMove {
  int16_t from;
  int16_t to;
};

// Whether some assignment of the list has the control as its source.
bool switchesUseControl(const Vector<SwitchItemText>* switches, int16_t id);
// Whether item i of the list uses the control and is the first such item with its text
// (compared without case): the texts shown beside a control, each once.
bool firstTextOfControl(const Vector<SwitchItemText>* switches, int i, int16_t id);
// The control chosen for id: its move's target, or id itself when no move lists it.
int16_t movedControl(const ControlMove* moves, int count, int16_t id);
// In one edit of the model (marked changed): the sticks' digital trims of every flight mode
// follow their sticks, every assignment of a control moves to its chosen control (converted
// from the model's hardware), and the mark that the model was made elsewhere is cleared.
void convertModelControls(Model* model, Vector<SwitchItemText>* switches, const ControlMove* moves, int count);
