// The clock panel's choice both generations' main-screen forms share: the last matching
// entry is the one shown, none matching shows the first, and storing an entry or none.
#include <gtest/gtest.h>

#include "model/mainscreenclock.h"
#include "model/model.h"
#include "model/records.h"

namespace {

// Checks both directions between a form's list of clock entries and the clockId, clockParameter
// and clockType fields of a Model. chosenEntry turns the stored fields into an index, and store
// turns an index back into the fields.
TEST(MainScreenClock, TheLastMatchingEntryIsChosen) {
  const TimerTelemList entries[] = {
      TimerTelemList(DISPLAYED_NONE, 0, 0), TimerTelemList(DISPLAYED_SYSTEM, 0, 4),
      TimerTelemList(DISPLAYED_SYSTEM, 0, 10), TimerTelemList(DISPLAYED_SYSTEM, 0, 10),
      TimerTelemList(DisplayedType(2), 7, 1)};
  struct Case {
    uint32_t id;
    uint8_t param, type;
    int chosen;
  };
  // For id 0, parameter 10, type 3 both entries 2 and 3 match, and the later one wins. Id 7 with
  // parameter 2 agrees with entry 4 in id and type only, so the choice falls back to 0.
  const Case cases[] = {{0, 0, 2, 0}, {0, 4, 3, 1}, {0, 10, 3, 3}, {7, 1, 2, 4}, {7, 2, 2, 0}, {0, 0, 0, 0}};
  for (const Case& c : cases) {
    Model m;
    m.clockId = c.id;
    m.clockParameter = c.param;
    m.clockType = c.type;
    EXPECT_EQ(MainScreenClock::chosenEntry(&m, entries, 5), c.chosen) << c.id << " " << int(c.param);
  }
}

TEST(MainScreenClock, AnEntryOrNothingIsStored) {
  // 70000 does not fit in 16 bits, so an id narrowed on its way into the model would show.
  const TimerTelemList entries[] = {TimerTelemList(DISPLAYED_NONE, 0, 0), TimerTelemList(DisplayedType(2), 70000, 9)};
  Model m;
  MainScreenClock::store(&m, entries, 2, 1);
  EXPECT_EQ(m.clockId, 70000u);
  EXPECT_EQ(m.clockParameter, 9);
  EXPECT_EQ(m.clockType, 2);
  MainScreenClock::store(&m, entries, 2, 0);
  EXPECT_EQ(m.clockType, 0);
  for (int outside : {-1, 2}) {
    // A real entry is stored first, so the zeros below must come from the store with the index
    // just outside the list.
    MainScreenClock::store(&m, entries, 2, 1);
    MainScreenClock::store(&m, entries, 2, outside);
    EXPECT_EQ(m.clockId, 0u);
    EXPECT_EQ(m.clockParameter, 0);
    EXPECT_EQ(m.clockType, MainScreenClock::kNothingChosenType);
  }
}

}  // namespace
