/*
 * Converts a count of seconds from 2000 to a calendar record and back, copies C text within
 * bounds, and hands trigonometry, limit checks and the CRC on to the korvan helpers. Both clock
 * conversions walk whole years, then months over one leap-year table, correcting for common years.
 * rtc_settime runs a record through both, so fields out of range carry over into the next.
 */
#include "fwmath.h"

#include "hal/hal.h"
#include "korvan/fwcore/intmath.h"

#include <ctype.h>
#include <string.h>


namespace {

constexpr uint32_t kSecondsPerDay = 86400;

bool gregorianLeap(unsigned year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }


}  // namespace


const uint8_t DaysInMonth[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// ---- trigonometry --------------------------------------------------------------------

int isin(int deg) { return korvan::intmath::isin(deg); }

int icos(int deg) { return korvan::intmath::icos(deg); }

int isind(int angle, uint8_t decimals) { return korvan::intmath::isind(angle, decimals); }

void rotate(int* x, int* y, int deg) { korvan::intmath::rotate(x, y, deg); }

// ---- interpolation and limits --------------------------------------------------------

int16_t constrain_int16(int16_t value, int16_t low, int16_t high) {
  return value < low ? low : value > high ? high : value;
}

int32_t constrain_int32(int32_t value, int32_t low, int32_t high) {
  return value < low ? low : value > high ? high : value;
}

int checkLimits(int* value, int low, int high) { return korvan::intmath::checkLimits(value, low, high); }

// ---- checksum ------------------------------------------------------------------------

uint16_t getCrc16Init(const char* data, unsigned length, unsigned init) {
  return korvan::crc16(data, length, uint16_t(init));
}

// ---- clock ---------------------------------------------------------------------------

void counter_to_struct(unsigned seconds, RTC_t* t) {
  if (!t) return;
  unsigned days = seconds / kSecondsPerDay;
  const unsigned rest = seconds % kSecondsPerDay;
  t->hour = uint8_t(rest / 3600);
  t->minute = uint8_t(rest % 3600 / 60);
  t->second = uint8_t(rest % 60);
  t->weekday = uint8_t((days + 6) % 7);  // 2000-01-01 was a Saturday

  unsigned year = 2000;
  bool leap;
  for (;;) {
    // Agrees with gregorianLeap for each year reached: a 32-bit count of seconds runs out in 2136.
    leap = year % 4 == 0 && year != 2100 && year != 2200;
    const unsigned length = leap ? 366 : 365;
    if (days < length) break;
    days -= length;
    ++year;
  }
  // For 1 March 2001, day 59 becomes 60, and 60 - 31 - 29 leaves 0, the first day of March.
  if (!leap && days >= 31 + 28) ++days;  // skip 29 February in the leap-year table
  unsigned month = 0;
  while (days >= DaysInMonth[month]) days -= DaysInMonth[month++];
  t->year = uint16_t(year);
  t->month = uint8_t(month + 1);
  t->day = uint8_t(days + 1);
}

unsigned struct_to_counter(const RTC_t* t) {
  if (!t) return 0;
  unsigned days = 0;
  for (unsigned y = 2000; y < t->year; ++y) days += gregorianLeap(y) ? 366 : 365;
  // Month 0 counts as January; a month above 12 adds the whole year and lands in the next January.
  for (unsigned m = 1; m < t->month && m <= 12; ++m) {
    days += DaysInMonth[m - 1];
    if (m == 2 && !gregorianLeap(t->year)) --days;
  }
  days += t->day - 1u;
  return days * kSecondsPerDay + t->hour * 3600u + t->minute * 60u + t->second;
}

int rtc_settime(const RTC_t* t) {
  if (!t) return 1;
  RTC_t n = *t;
  // 31 February 2023 becomes 31 + 30 = 61 days into the year, which comes back as 3 March.
  counter_to_struct(struct_to_counter(t), &n);
  txDebug("Date: %d. %d. %d, day: %d", n.day, n.month, n.year, n.weekday);
  return 1;
}

unsigned rndSeed = gen::kRandomSeedStart;

void seedrnd(unsigned seed) { rndSeed = seed; }

// ---- C text --------------------------------------------------------------------------

size_t strlcpy(char* dst, const char* src, size_t size) {
  if (!src) src = "";
  const size_t length = strlen(src);
  // A result of size or more means the text was cut: "abcdef" into 4 bytes stores "abc" and
  // returns 6.
  if (dst && size != 0) {
    const size_t n = length < size - 1 ? length : size - 1;
    memcpy(dst, src, n);
    dst[n] = 0;
  }
  return length;
}

size_t strlcat(char* dst, const char* src, size_t size) {
  if (!src) src = "";
  const size_t srcLength = strlen(src);
  const size_t dstLength = dst ? strnlen(dst, size) : size;
  // Without a dst, or with no terminator within size bytes, nothing is written. Past this test
  // dstLength is below size, so room cannot wrap.
  if (dstLength == size) return size + srcLength;
  const size_t room = size - dstLength - 1;
  const size_t n = srcLength < room ? srcLength : room;
  memcpy(dst + dstLength, src, n);
  dst[dstLength + n] = 0;
  return dstLength + srcLength;
}

char* _strupr(char* text) {
  if (!text) return text;
  // toupper is undefined for negative values other than EOF, which a plain char above 0x7F can be.
  for (char* p = text; *p; ++p) *p = char(toupper(static_cast<unsigned char>(*p)));
  return text;
}

void copyString(char* dst, const char* src, size_t n) {
  if (!dst) return;
  // strncpy leaves out the terminator when src has n bytes or more, hence the store at dst[n].
  strncpy(dst, src ? src : "", n);
  dst[n] = 0;
}
