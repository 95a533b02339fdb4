/*
 * Carries switches of a model made on other hardware over to this transmitter. getConvertedId
 * translates an identifier through its slot in the two hardware tables; ConvertSwitch takes the
 * new identifier, ties the item to that control and corrects its direction.
 */
#include "runtime/txhelpers.h"

#include <string.h>

#include "gen_traits.h"
#include "model/control.h"
#include "runtime/config.h"

namespace {
constexpr int kSwitchTableSize = 18;
// This transmitter's hardware code.
constexpr uint16_t kOwnHardware = uint16_t(gen::kModelHardware);
}  // namespace

int16_t getConvertedId(int16_t id, uint16_t hardware) {
  if (id <= 0) return id;
  uint32_t ownMask = 0, otherMask = 0;
  const int16_t* own = Control::getSwitchTable(kOwnHardware, &ownMask);
  const int16_t* other = Control::getSwitchTable(hardware, &otherMask);
  // Without both tables, or with equal ones, there is nothing to translate.
  if (!own || !other || memcmp(own, other, sizeof(int16_t) * kSwitchTableSize) == 0)
    return id;
  // The slot links the two tables: an identifier found in other[4] becomes own[4], and one found
  // nowhere stays as it is.
  for (int i = 0; i < kSwitchTableSize; i++)
    if (other[i] == id) return own[i];
  return id;
}

int ConvertSwitch(SwitchItem& item, uint16_t hardware, int16_t newId) {
  if (!item.isControl()) return 1;
  uint32_t ownMask = 0, srcMask = 0;
  const int16_t* own = Control::getSwitchTable(kOwnHardware, &ownMask);
  const int16_t* src = hardware ? Control::getSwitchTable(hardware, &srcMask) : nullptr;
  // Hardware 0 or without a table is treated as this transmitter's own.
  if (!src) {
    src = own;
    srcMask = ownMask;
  }
  auto reversedIn = [](const int16_t* table, uint32_t mask, int16_t id) {
    for (int i = 0; table && i < kSwitchTableSize; i++)
      if (table[i] == id) return ((mask >> i) & 1) != 0;
    return false;
  };
  int index = -1;
  ControlItem* control = newId > 0 ? config.controls.getItemById(newId, &index) : nullptr;
  if (!control) {
    item.id = 0;
    item.controlIndex = SwitchItem::kNoControl;
    return 1;
  }
  // This must be worked out before item.id is overwritten below. If just one side is reversed, a
  // proportional item toggles its REVERSE flag and a switch negates its value, 1 becoming -1.
  const bool differ = reversedIn(own, ownMask, newId) != reversedIn(src, srcMask, item.id);
  if (item.isProportional()) {
    if (differ) item.flags ^= SwitchItem::REVERSE;
    item.id = newId;
    item.controlIndex = uint8_t(index);
  } else {
    item.setSwitchFunc(int8_t(index), newId, differ ? int16_t(-item.value) : item.value);
  }
  return 1;
}
