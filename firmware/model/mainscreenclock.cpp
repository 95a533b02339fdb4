/*
 * Matches a model's stored clock choice against a pick list by type, identifier and parameter, and
 * writes the same three fields when an entry is picked.
 */
#include "model/mainscreenclock.h"

#include "model/model.h"
#include "model/records.h"

namespace MainScreenClock {

int chosenEntry(const Model* m, const TimerTelemList* entries, int count) {
  // A result of 0 can also mean no match or an empty list.
  int chosen = 0;
  for (int i = 0; i < count; ++i) {
    const TimerTelemList& e = entries[i];
    if (uint32_t(e.id) == m->clockId && e.param == m->clockParameter && e.kind() == m->clockType) chosen = i;
  }
  return chosen;
}

void store(Model* m, const TimerTelemList* entries, int count, int index) {
  if (index >= 0 && index < count) {
    const TimerTelemList& e = entries[index];
    m->clockId = uint32_t(e.id);
    m->clockParameter = e.param;
    m->clockType = e.kind();
  } else {
    m->clockId = 0;
    m->clockParameter = 0;
    m->clockType = kNothingChosenType;
  }
}

}  // namespace MainScreenClock
