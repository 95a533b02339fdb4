// The main screen's page layout of displayed items.
#include <gtest/gtest.h>

#include <vector>

#include "system-screens/mainpagelayout.h"

namespace {

// Sizes: 0 small, 1 big, 2 terminal, 3 whole page. Gives (page, slot) of every item.
std::vector<std::pair<int, int>> place(const std::vector<int>& sizes, int* lastPage = nullptr) {
  MainPageSlots slots;
  slots.layout(int(sizes.size()), [](int i, void* c) { return (*static_cast<std::vector<int>*>(c))[i]; },
               const_cast<std::vector<int>*>(&sizes));
  std::vector<std::pair<int, int>> out;
  for (int i = 0; i < slots.count; ++i) out.emplace_back(slots.page[i], slots.slot[i]);
  if (lastPage) *lastPage = slots.lastPage;
  return out;
}

using P = std::vector<std::pair<int, int>>;

}  // namespace

TEST(MainPageLayout, ItemsFillTheSlotsInOrder) {
  struct Case {
    std::vector<int> sizes;
    P where;
    int lastPage;
  };
  const Case cases[] = {
      {{0, 0, 0, 0, 0, 0, 0}, {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {1, 0}}, 1},
      // A big item due at slot 1 starts at slot 2; one due at slot 5 starts the next page.
      {{0, 1, 1, 0}, {{0, 0}, {0, 2}, {0, 4}, {1, 0}}, 1},
      {{0, 0, 0, 0, 0, 1}, {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {1, 0}}, 1},
      // The terminal window starts a page at slot 0 and the next item goes to slot 4.
      {{0, 2, 0}, {{0, 0}, {1, 0}, {1, 4}}, 1},
      {{2, 0, 0, 0}, {{0, 0}, {0, 4}, {0, 5}, {1, 0}}, 1},
      // A whole-page window has a page of its own.
      {{0, 3, 0}, {{0, 0}, {1, 0}, {2, 0}}, 2},
      {{3, 0}, {{0, 0}, {1, 0}}, 1},
      {{}, {}, 0},
  };
  for (const Case& c : cases) {
    int last = -1;
    EXPECT_EQ(place(c.sizes, &last), c.where);
    EXPECT_EQ(last, c.lastPage);
  }
}

TEST(MainPageLayout, SizesOfItems) {
  struct Case {
    DisplayedItem item;
    int luaSize;
    int size;
  };
  const Case cases[] = {
      {{ITEM_TIMER, 1, 0}, -1, 0},          {{ITEM_TIMER | 8, 1, 0}, -1, 1},
      {{ITEM_SYSTEM, WINDOW_TERMINAL, 0}, -1, 2}, {{ITEM_SYSTEM | 8, WINDOW_TERMINAL, 0}, -1, 2},
      {{ITEM_LUA, 9, 1}, -1, 0},            {{ITEM_LUA | 8, 9, 1}, 0, 1},
      {{ITEM_LUA, 9, 1}, 0, 0},             {{ITEM_LUA | 8, 9, 1}, 1, 0},
      {{ITEM_LUA, 9, 1}, 2, 1},             {{ITEM_LUA, 9, 1}, 3, 3},
  };
  for (const Case& c : cases) EXPECT_EQ(itemSize(c.item, c.luaSize), c.size);
}

TEST(MainPageLayout, TheItemAtASlot) {
  const std::vector<int> sizes = {0, 1, 0};
  MainPageSlots slots;
  slots.layout(3, [](int i, void* c) { return (*static_cast<const std::vector<int>*>(c))[i]; },
               const_cast<std::vector<int>*>(&sizes));
  EXPECT_EQ(slots.indexAt(0, 0), 0);
  EXPECT_EQ(slots.indexAt(0, 1), -1);
  EXPECT_EQ(slots.indexAt(0, 2), 1);
  EXPECT_EQ(slots.indexAt(0, 3), -1);
  EXPECT_EQ(slots.indexAt(0, 4), 2);
}
