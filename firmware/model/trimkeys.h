// What a trim key does to the active model: one step of the pressed trim and of the trims 5
// and 6 that the active flight mode chains to it, and the autotrim state the alarms ask about.
#pragma once

#include <stdint.h>

class Model;

// A trim key's step: the trim's value before and after, and whether a chained trim moved.
struct TrimKeyStep {
  int16_t before = 0;
  int16_t after = 0;
  bool chained = false;
  bool moved() const { return after != before || chained; }
};

// Trim `trim` (0-3) one step up or down, and the chained trims with it.
TrimKeyStep stepTrimKey(Model& model, int16_t trim, bool up);

// Moves the first of trims 5 and 6 whose control in the active flight mode is trim `trim`,
// unless it is at its end; true when one moved (its new value through newValue when not null).
bool moveChainedTrim(Model& model, int16_t trim, bool up, int16_t* newValue);

// The autotrim alarm: autotrim is on and its switch, when assigned, is on.
bool autotrimAlarmOn(Model& model);
