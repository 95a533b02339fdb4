// The value the main screen's clock panel shows instead of the clock: which entry of a
// settings form's pick list the model's choice is, and storing a chosen entry.
#pragma once

#include <stdint.h>

class Model;
struct TimerTelemList;

namespace MainScreenClock {

constexpr uint8_t kNothingChosenType = 2;  // stored when no entry is chosen

// The last entry whose type, identifier and parameter are the model's; 0 when none is.
int chosenEntry(const Model* m, const TimerTelemList* entries, int count);
// The model takes the entry's type, identifier and parameter (0, 0 and the nothing-chosen
// type for an index outside the list).
void store(Model* m, const TimerTelemList* entries, int count, int index);

}  // namespace MainScreenClock
