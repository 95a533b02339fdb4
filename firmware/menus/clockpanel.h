// What the main screen's clock panel shows, as both generations' servo set-up options forms
// choose it: the clock, the receiver voltage, the antenna, the model time or a value of the
// model's pick list, stored as the model's clock id, parameter and type.
#pragma once

#include "model/records.h"
#include "runtime/fwstring.h"
#include "runtime/vector.h"

class Model;

// Appends the four fixed entries (the clock first); the names are new strings the caller
// deletes.
void appendClockPanelFixed(Vector<String*>& names, Vector<TimerTelemList>& entries);
// The entry the model's setting names: the last that matches, 0 (the clock) when none does.
int clockPanelIndex(Model* model, const Vector<TimerTelemList>& entries);
// Stores the entry (an index outside the list: the clock of type 2) and marks the model changed.
void storeClockPanel(Model* model, const Vector<TimerTelemList>& entries, int index);
