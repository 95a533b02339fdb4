// Where the main screen's windows go: each page has six slots, 0 and 1 in the left column
// (above the model box), 2 to 5 in the right one. The displayed items of the active flight
// mode are laid out in list order from page 0, slot 0.
#pragma once

#include <stdint.h>

#pragma pack(push, 1)
struct DisplayedItem {
  uint8_t flags;  // bits 0-2 kind (1 timer, 2 sensor, 3 system window, 4 Lua window), bit 3 big
  int32_t id;     // system window number for kind 3, application id for kind 4
  uint8_t parameter;
};
#pragma pack(pop)
static_assert(sizeof(DisplayedItem) == 6, "six bytes, as the model keeps them");

enum : uint8_t { ITEM_TIMER = 1, ITEM_SENSOR = 2, ITEM_SYSTEM = 3, ITEM_LUA = 4 };
enum : int32_t { WINDOW_TERMINAL = 7 };

struct MainPageSlots {
  static constexpr int kSlots = 6;
  static constexpr int kMaxItems = 64;
  // Page and slot where item i starts.
  int16_t page[kMaxItems];
  int8_t slot[kMaxItems];
  int count = 0;
  int16_t lastPage = 0;

  // size(i): 0 small, 1 big (two slots), 2 the terminal window (slots 0-3), 3 the whole page.
  void layout(int items, int (*size)(int index, void* context), void* context);
  // The item whose window starts at that slot of that page, or -1.
  int indexAt(int16_t page, int8_t slot) const;
};

// The size class of an item; luaSize is the Lua window's size code (-1 without a record).
int itemSize(const DisplayedItem& item, int luaSize);
