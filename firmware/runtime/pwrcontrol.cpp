/*
 * Fills the items from a constant table, then reads or writes the one value byte that an item's
 * kind selects.
 */
#include "runtime/pwrcontrol.h"

namespace {
// Rows stand in item-id order: ITEM_INTENSITY (7) is the last row, of kind 2, so readConfig gives
// 255 after a reset.
const PwrControl::Item kInitial[PwrControl::ITEM_COUNT] = {
    {1, 0, 0, 0}, {2, 0, 0, 0},  {2, 1, 0, 0},  {2, 2, 0, 0},
    {2, 11, 5, 0}, {2, 12, 2, 0}, {2, 13, 1, 0}, {2, 20, 255, 0},
};
}

void PwrControl::reset() {
  for (int i = 0; i < ITEM_COUNT; i++) items_[i] = kInitial[i];
}

int PwrControl::readConfig(PwrConfig item) const {
  if (item < 0 || item >= ITEM_COUNT) return 0;
  const Item& it = items_[item];
  if (it.kind == 1) return it.value1;
  if (it.kind == 2) return it.value2;
  return 0;
}

// The value is stored before the flag is raised, so a driver that sees the flag finds the new
// value. Only the low byte is kept: 256 becomes 0.
void PwrControl::updateConfig(PwrConfig item, int value) {
  if (item < 0 || item >= ITEM_COUNT) return;
  Item& it = items_[item];
  if (it.kind == 1) it.value1 = uint8_t(value);
  else if (it.kind == 2) it.value2 = uint8_t(value);
  // The controller's driver polls the flag from another context.
  __atomic_exchange_n(&it.changed, uint8_t(1), __ATOMIC_SEQ_CST);
}
