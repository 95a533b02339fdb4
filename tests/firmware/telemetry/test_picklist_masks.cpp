// The sections of the pick list's entries, which the value pickers of both generations sort
// their rows by.
#include <gtest/gtest.h>

#include "model/records.h"
#include "telemetry/picklist.h"

TEST(PickListMasks, EachKindHasItsSection) {
  struct Case {
    uint8_t kind;
    int32_t id;
    uint8_t param;
    uint8_t mask;
  };
  const Case cases[] = {
      {0, 5, 1, picklist::EMPTY},  {1, 0, 0, picklist::EMPTY},     {1, 3, 0, picklist::TIMERS},
      {1, 14, 0, picklist::TIMERS}, {2, 14, 2, picklist::SENSORS}, {3, 14, 1, picklist::DEVICE_VALUES},
      {3, 4, 0, picklist::SYSTEM}, {4, 7, 1, picklist::LUA},       {5, 1, 1, 0},
      {7, 1, 1, 0},
  };
  for (const Case& c : cases) {
    const TimerTelemList e(DisplayedType(c.kind), c.id, c.param);
    EXPECT_EQ(picklist::getMaskType(e), c.mask) << int(c.kind) << " " << c.id;
  }
}
