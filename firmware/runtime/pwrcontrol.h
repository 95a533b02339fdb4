// The power-LED controller's configuration: eight items, each read and set by its kind.
#pragma once

#include <stdint.h>

class PwrControl {
public:
  typedef int32_t PwrConfig;
  enum : int32_t {
    ITEM_COLOR_PREVIEW = 2,
    ITEM_PREVIEW_OFF = 3,
    ITEM_POWER_ON = 4,  // items 4-7 are kept in "./Config.jsn" under "PwrLed"
    ITEM_CHARGING = 5,
    ITEM_CHARGED = 6,
    ITEM_INTENSITY = 7,
    ITEM_COUNT = 8,
  };

  struct Item {
    uint8_t kind;  // 1: value 1 is used, 2: value 2 is used
    uint8_t value1;
    uint8_t value2;
    uint8_t changed;
  };

  PwrControl() { reset(); }
  void reset();
  // Value 1 for kind 1, value 2 for kind 2, else 0 (also for an unknown item).
  int readConfig(PwrConfig item) const;
  // Stores the value by the item's kind and marks the item changed.
  void updateConfig(PwrConfig item, int value);
  const Item& item(PwrConfig index) const { return items_[index]; }

private:
  Item items_[ITEM_COUNT];
};
