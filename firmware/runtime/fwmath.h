// Small helpers the firmware shares: integer trigonometry on a degree table scaled by
// 4000, interpolation and limits, the CRC-16, the calendar clock counted in seconds from
// 2000-01-01 00:00, and bounded C-text copies.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "gen_traits.h"
#include "korvan/fwcore/crc16.h"
#include "korvan/fwcore/intmath.h"
#include "korvan/tables.h"

// A calendar time of the real-time clock.
struct RTC_t {
  uint16_t year;    // e.g. 2024
  uint8_t month;    // 1-12
  uint8_t day;      // 1-31
  uint8_t weekday;  // 0-6, 0 = Sunday
  uint8_t hour;
  uint8_t minute;
  uint8_t second;
  int16_t millisecond;  // not touched by the calendar conversions
  uint16_t reserved;
};

using korvan::sinelut;  // round(4000 * sin(d degrees))
inline constexpr const uint16_t (&crctable)[256] = korvan::crc16Table;  // reflected, 0x8408
extern const uint8_t DaysInMonth[12];   // February of a leap year

// Trigonometry in whole degrees (any integer), results scaled by 4000.
int isin(int deg);
int icos(int deg);
// sin * 4000 * 10^decimals of an angle in fixed point with `decimals` places (at most 9),
// interpolated between the table entries around it.
int isind(int angle, uint8_t decimals);
// Rotates (x, y) by deg degrees with the table values, truncating toward zero.
void rotate(int* x, int* y, int deg);

// The curves and rates call these every tick: inline, the same operations in the same order.
inline float getCatmul(float t, float p0, float p1, float p2, float p3) {
  return korvan::intmath::catmull(t, p0, p1, p2, p3);
}
inline float mapf(float x, float inMin, float inMax, float outMin, float outMax) {
  return (x - inMin) * (outMax - outMin) / (inMax - inMin) + outMin;
}
// The midpoint for NaN.
inline float constrain_float(float x, float low, float high) {
  if (x < low) return low;
  if (x > high) return high;
  if (x != x) return (low + high) / 2;
  return x;
}
int16_t constrain_int16(int16_t value, int16_t low, int16_t high);
inline int imin(int a, int b) { return a < b ? a : b; }
inline int imax(int a, int b) { return a > b ? a : b; }
// A control value held to -4000..4000.
inline int clamp4000(int v) { return v < -4000 ? -4000 : v > 4000 ? 4000 : v; }
int32_t constrain_int32(int32_t value, int32_t low, int32_t high);
// 0 within the band, else the value moved toward 0 by the band (logic switches, every tick).
inline int applyDeadband(int value, int band) {
  const long long v = value, b = band;
  if ((v < 0 ? -v : v) < b) return 0;
  return int(v > 0 ? v - b : v < 0 ? v + b : v);
}
// Clamps *value into [low, high] when high >= low; gives the value it had before.
int checkLimits(int* value, int low, int high);

// CRC-16 (reflected, no final XOR); chain pieces by passing the previous result as init.
uint16_t getCrc16Init(const char* data, unsigned length, unsigned init);

// Seconds from 2000-01-01 00:00 to a calendar record and back.
void counter_to_struct(unsigned seconds, RTC_t* t);
unsigned struct_to_counter(const RTC_t* t);
// The emulated clock cannot be set: logs the normalised date and gives 1.
int rtc_settime(const RTC_t* t);

// The seed of the pseudo-random generator, stored by seedrnd.
extern unsigned rndSeed;
void seedrnd(unsigned seed);

size_t strlcpy(char* dst, const char* src, size_t size);
size_t strlcat(char* dst, const char* src, size_t size);
char* _strupr(char* text);
// Copies at most n bytes and terminates at dst[n] (dst holds n + 1 bytes).
void copyString(char* dst, const char* src, size_t n);
