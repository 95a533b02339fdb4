// Keeps minimum <= centre <= maximum after one of the three was typed: the other two move
// toward the changed one.
#pragma once

#include <stdint.h>

enum RangeField : int { RANGE_MIN = 0, RANGE_CENTER = 1, RANGE_MAX = 2, RANGE_NONE = -1 };

inline void keepRangeOrdered(int changed, int32_t& minimum, int32_t& center, int32_t& maximum) {
  if (changed == RANGE_MIN) {
    if (center < minimum) center = minimum;
    if (maximum < center) maximum = center;
  } else if (changed == RANGE_CENTER) {
    if (minimum > center) minimum = center;
    if (maximum < center) maximum = center;
  } else if (changed == RANGE_MAX) {
    if (center > maximum) center = maximum;
    if (minimum > center) minimum = center;
  }
}
