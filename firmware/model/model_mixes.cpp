// Free mixes, timers and the displayed items of the flight modes.
#include "model/model.h"
#include "model/vectorops.h"

// ---- Free mixes ----

int Model::addMix(const FunctionMix& values, FunctionCode source, FunctionCode destination,
                  bool fromLowEnd) {
  // Entry i of mixes and entry i of each used mode's mixValues belong together, so an add grows
  // them all or changes nothing.
  if (mixes.count >= mixes.capacity) return RESULT_NO_MEMORY;
  // Every used mode needs room and must hold one value set per connection.
  for (int m = 0; m < flightModeCount; ++m) {
    const Vector<FunctionMix>& v = flightModes[m].mixValues;
    if (v.count != mixes.count || v.count >= v.capacity) return RESULT_NO_MEMORY;
  }
  FunctionMixDest dest;
  dest.source = source;
  dest.destination = destination;
  dest.flags = FunctionMixDest::ALL_MODES;
  // fromLowEnd matters only for a throttle source; other sources get the bit in any case.
  if (source != FUNC_THROTTLE || fromLowEnd) dest.flags |= FunctionMixDest::FROM_LOW_END;
  if (!appendItem(mixes, dest)) return RESULT_NO_MEMORY;
  for (int m = 0; m < flightModeCount; ++m) {
    if (!appendItem(flightModes[m].mixValues, values)) {
      // mixes.count already includes the new entry: with 3 mixes before and a failure in mode 2,
      // modes 0 and 1 go back to 3. mixes is cut last because its count gives that length.
      for (int k = 0; k < m; ++k) truncateTo(flightModes[k].mixValues, mixes.count - 1);
      truncateTo(mixes, mixes.count - 1);
      return RESULT_NO_MEMORY;
    }
  }
  return RESULT_OK;
}

int Model::copyMix(int index) {
  if (mixes.count >= mixes.capacity) return RESULT_NO_MEMORY;
  if (index < 0 || index >= mixes.count) return RESULT_BAD_INDEX;
  for (int m = 0; m < flightModeCount; ++m) {
    const Vector<FunctionMix>& v = flightModes[m].mixValues;
    if (v.count != mixes.count || v.count >= v.capacity) return RESULT_NO_MEMORY;
  }
  // Copied out first, so appendItem isn't given a reference into the very list it is growing.
  const FunctionMixDest dest = mixes.data[index];
  if (!appendItem(mixes, dest)) return RESULT_NO_MEMORY;
  for (int m = 0; m < flightModeCount; ++m) {
    Vector<FunctionMix>& v = flightModes[m].mixValues;
    // Each mode duplicates its own values, unlike addMix, which gives one set to all.
    const FunctionMix values = v.data[index];
    if (!appendItem(v, values)) {
      for (int k = 0; k < m; ++k) truncateTo(flightModes[k].mixValues, mixes.count - 1);
      truncateTo(mixes, mixes.count - 1);
      return RESULT_NO_MEMORY;
    }
  }
  return RESULT_OK;
}

void Model::deleteMix(int index) {
  if (index < 0) return;
  // The same index is removed everywhere to keep connections and values paired; one past the end
  // is left to removeAt.
  removeAt(mixes, index);
  for (int m = 0; m < flightModeCount; ++m) removeAt(flightModes[m].mixValues, index);
}

FunctionMixDest* Model::getMixConnection(int index) { return checkedAt(mixes, index); }

// ---- Timers ----

Timer* Model::getTimer(int index) {
  // While modelEditing is unset, the timer getters answer as if there were no timers.
  if (!modelEditing) return nullptr;
  return checkedAt(timers, index);
}

Timer* Model::getTimerById(int16_t id) {
  if (!modelEditing) return nullptr;
  for (int i = 0; i < timers.count; ++i)
    if (timers.data[i].id == id) return &timers.data[i];
  return nullptr;
}

int Model::getTimerIndexById(int16_t id) {
  if (!modelEditing) return -1;
  for (int i = 0; i < timers.count; ++i)
    if (timers.data[i].id == id) return i;
  return -1;
}

int Model::addTimer(const Timer& t) {
  // Ids start at 1 and go one above the largest, so 1 and 4 give 5. The id t brings along is
  // overwritten.
  int largest = 0;
  for (int i = 0; i < timers.count; ++i)
    if (timers.data[i].id > largest) largest = timers.data[i].id;
  const int16_t id = int16_t(largest + 1);
  if (!appendItem(timers, t)) return RESULT_NO_MEMORY;
  timers.data[timers.count - 1].id = id;
  addDisplayedItem(DISPLAYED_TIMER, id);
  return RESULT_OK;
}

int Model::deleteTimer(int index) {
  if (!modelEditing || index < 0 || index >= timers.count) return RESULT_BAD_INDEX;
  // Has to come first: after the removal this index would hold the next timer, and its items would
  // go instead.
  deleteDisplayedItem(DISPLAYED_TIMER, timers.data[index].id);
  removeAt(timers, index);
  return RESULT_OK;
}

void Model::clearTimers(bool longReset) {
  for (int i = 0; i < timers.count && modelEditing; ++i) {
    timers.data[i].resetShort();
    if (longReset) timers.data[i].resetLong();
  }
}

// ---- Displayed items ----

int Model::appendDisplayedItemToModes(const TimerTelemList& item, bool compareCounts) {
  // All modes are checked before the first append, so a full one leaves none half updated. With
  // compareCounts, lengths 3, 3 and 2 are refused, since one index must mean the same row in each
  // mode.
  const int before = flightModeCount > 0 ? flightModes[0].displayedItems.count : 0;
  for (int m = 0; m < flightModeCount; ++m) {
    const Vector<TimerTelemList>& v = flightModes[m].displayedItems;
    if (v.count >= v.capacity) return RESULT_NO_MEMORY;
    if (compareCounts && v.count != before) return RESULT_NO_MEMORY;
  }
  for (int m = 0; m < flightModeCount; ++m) appendItem(flightModes[m].displayedItems, item);
  return RESULT_OK;
}

int Model::addDisplayedItem(int mode, DisplayedType kind, int16_t id) {
  if (mode < 0 || mode >= flightModeCount) return RESULT_BAD_INDEX;
  const TimerTelemList item(kind, id);
  // Here mode has only been range-checked; the item goes to all used modes.
  if (globalBits & GB_G_TELEM) return appendDisplayedItemToModes(item, true);
  return appendItem(flightModes[mode].displayedItems, item) ? RESULT_OK : RESULT_NO_MEMORY;
}

int Model::addDisplayedItem(DisplayedType kind, int16_t id) {
  return appendDisplayedItemToModes(TimerTelemList(kind, id), false);
}

void Model::deleteDisplayedItemByIndex(int mode, int index) {
  if (mode < 0 || mode >= flightModeCount || index < 0) return;
  if (globalBits & GB_G_TELEM) {
    for (int m = 0; m < flightModeCount; ++m) removeAt(flightModes[m].displayedItems, index);
  } else {
    removeAt(flightModes[mode].displayedItems, index);
  }
}

void Model::deleteDisplayedItem(DisplayedType kind, int16_t id) {
  for (int m = 0; m < flightModeCount; ++m) {
    Vector<TimerTelemList>& v = flightModes[m].displayedItems;
    // Kind and id must both match, as a different kind may use the same number. The loop runs
    // downwards so that removals skip nothing.
    for (int i = v.count - 1; i >= 0; --i)
      if (v.data[i].kind() == kind && v.data[i].id == id) removeAt(v, i);
  }
}

TimerTelemList* Model::getDisplayedItem(int16_t index, int16_t mode) {
  if (mode < 0 || mode >= flightModeCount) return nullptr;
  return checkedAt(flightModes[mode].displayedItems, index);
}
