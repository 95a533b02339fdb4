// The firmware's small integer math: trigonometry in whole degrees on the sine table scaled
// by 4000, Catmull-Rom interpolation and a clamp. Plain C++, shared by the firmware and the
// companion; each keeps its own names and signatures on top.
#pragma once

#include <stdint.h>

#include "korvan/tables.h"

namespace korvan::intmath {

// Any angle in degrees as an index into the table: 0..359.
constexpr unsigned sineIndex(long long deg) {
  const long long r = deg % 360;
  return unsigned(r < 0 ? r + 360 : r);
}

inline int isin(int deg) { return sinelut[sineIndex(deg)]; }
inline int icos(int deg) { return sinelut[sineIndex(deg + 90LL)]; }

// sin * 4000 * 10^decimals of an angle given with `decimals` places (at most 9), interpolated
// between the table entries around it; a result past the 32-bit range is held at its edge.
inline int isind(int angle, unsigned decimals) {
  if (decimals > 9) decimals = 9;
  long long scale = 1;
  for (unsigned i = 0; i < decimals; ++i) scale *= 10;
  const long long whole = angle / scale, part = angle % scale;
  const long long lo = sinelut[sineIndex(whole)], hi = sinelut[sineIndex(whole + 1)];
  const long long r = scale * lo + part * (hi - lo);
  return r > INT32_MAX ? INT32_MAX : r < INT32_MIN ? INT32_MIN : int(r);
}

// Rotates (x, y) by deg degrees with the table values, 64-bit products, truncating.
inline void rotate(int* x, int* y, int deg) {
  if (!x || !y) return;
  const long long s = isin(deg), c = icos(deg);
  const long long x0 = *x, y0 = *y;
  *x = int((x0 * c - y0 * s) / 4000);
  *y = int((x0 * s + y0 * c) / 4000);
}

// Uniform Catmull-Rom between p1 (t = 0) and p2 (t = 1).
inline float catmull(float t, float p0, float p1, float p2, float p3) {
  const float t2 = t * t, t3 = t2 * t;
  return 0.5f * (2 * p1 + (p2 - p0) * t + (2 * p0 - 5 * p1 + 4 * p2 - p3) * t2 +
                 (-p0 + 3 * p1 - 3 * p2 + p3) * t3);
}

// Clamps *value into [low, high] when high >= low; gives the value it had before (0 for null).
inline int checkLimits(int* value, int low, int high) {
  if (!value) return 0;
  const int before = *value;
  if (high >= low) {
    if (*value < low) *value = low;
    if (*value > high) *value = high;
  }
  return before;
}

}  // namespace korvan::intmath
