/*
 * Packs windows into pages in one pass: itemSize gives a size class, and layout moves a page and
 * slot cursor forward by it, never returning to fill a gap.
 */
#include "system-screens/mainpagelayout.h"

int itemSize(const DisplayedItem& item, int luaSize) {
  const int kind = item.flags & 7;
  const bool big = item.flags & 8;
  if (kind == ITEM_SYSTEM && item.id == WINDOW_TERMINAL) return 2;
  if (kind == ITEM_LUA) {
    if (luaSize < 0 || luaSize == 1 || (luaSize == 0 && !big)) return 0;
    if (luaSize == 2 || luaSize == 0) return 1;
    return 3;
  }
  return big ? 1 : 0;
}

void MainPageSlots::layout(int items, int (*size)(int, void*), void* context) {
  count = items < kMaxItems ? items : kMaxItems;
  int16_t p = 0;
  int s = 0;
  for (int i = 0; i < count; ++i) {
    if (s >= kSlots) {
      ++p;
      s = 0;
    }
    switch (size(i, context)) {
      case 1:  // two slots, the one below too
        // A big window can't straddle the columns or the page end: from slot 1 it moves to 2, from
        // slot 5 to slot 0 of the next page.
        if (s == 1) s = 2;
        if (s == 5) {
          ++p;
          s = 0;
        }
        page[i] = p;
        slot[i] = int8_t(s);
        s += 2;
        break;
      case 2:  // the terminal window: slots 0 to 3 of a page
        if (s != 0) {
          ++p;
          s = 0;
        }
        page[i] = p;
        slot[i] = 0;
        s = 4;
        break;
      case 3:  // a page of its own
        if (s != 0) ++p;
        page[i] = p;
        slot[i] = 0;
        // Marks the page as full, so the next item starts another one.
        s = kSlots;
        break;
      default:
        page[i] = p;
        slot[i] = int8_t(s);
        ++s;
        break;
    }
  }
  lastPage = count ? page[count - 1] : 0;
}

int MainPageSlots::indexAt(int16_t p, int8_t s) const {
  for (int i = 0; i < count; ++i)
    if (page[i] == p && slot[i] == s) return i;
  return -1;
}
