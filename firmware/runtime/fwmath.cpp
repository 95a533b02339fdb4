#include "fwmath.h"

#include "hal/hal.h"

#include <ctype.h>
#include <string.h>


namespace {

constexpr uint32_t kSecondsPerDay = 86400;

unsigned sineIndex(long long deg) {
  const long long r = deg % 360;
  return unsigned(r < 0 ? r + 360 : r);
}

bool gregorianLeap(unsigned year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }


}  // namespace

const uint16_t crctable[256] = {
    0x0000, 0x1189, 0x2312, 0x329B, 0x4624, 0x57AD, 0x6536, 0x74BF,
    0x8C48, 0x9DC1, 0xAF5A, 0xBED3, 0xCA6C, 0xDBE5, 0xE97E, 0xF8F7,
    0x1081, 0x0108, 0x3393, 0x221A, 0x56A5, 0x472C, 0x75B7, 0x643E,
    0x9CC9, 0x8D40, 0xBFDB, 0xAE52, 0xDAED, 0xCB64, 0xF9FF, 0xE876,
    0x2102, 0x308B, 0x0210, 0x1399, 0x6726, 0x76AF, 0x4434, 0x55BD,
    0xAD4A, 0xBCC3, 0x8E58, 0x9FD1, 0xEB6E, 0xFAE7, 0xC87C, 0xD9F5,
    0x3183, 0x200A, 0x1291, 0x0318, 0x77A7, 0x662E, 0x54B5, 0x453C,
    0xBDCB, 0xAC42, 0x9ED9, 0x8F50, 0xFBEF, 0xEA66, 0xD8FD, 0xC974,
    0x4204, 0x538D, 0x6116, 0x709F, 0x0420, 0x15A9, 0x2732, 0x36BB,
    0xCE4C, 0xDFC5, 0xED5E, 0xFCD7, 0x8868, 0x99E1, 0xAB7A, 0xBAF3,
    0x5285, 0x430C, 0x7197, 0x601E, 0x14A1, 0x0528, 0x37B3, 0x263A,
    0xDECD, 0xCF44, 0xFDDF, 0xEC56, 0x98E9, 0x8960, 0xBBFB, 0xAA72,
    0x6306, 0x728F, 0x4014, 0x519D, 0x2522, 0x34AB, 0x0630, 0x17B9,
    0xEF4E, 0xFEC7, 0xCC5C, 0xDDD5, 0xA96A, 0xB8E3, 0x8A78, 0x9BF1,
    0x7387, 0x620E, 0x5095, 0x411C, 0x35A3, 0x242A, 0x16B1, 0x0738,
    0xFFCF, 0xEE46, 0xDCDD, 0xCD54, 0xB9EB, 0xA862, 0x9AF9, 0x8B70,
    0x8408, 0x9581, 0xA71A, 0xB693, 0xC22C, 0xD3A5, 0xE13E, 0xF0B7,
    0x0840, 0x19C9, 0x2B52, 0x3ADB, 0x4E64, 0x5FED, 0x6D76, 0x7CFF,
    0x9489, 0x8500, 0xB79B, 0xA612, 0xD2AD, 0xC324, 0xF1BF, 0xE036,
    0x18C1, 0x0948, 0x3BD3, 0x2A5A, 0x5EE5, 0x4F6C, 0x7DF7, 0x6C7E,
    0xA50A, 0xB483, 0x8618, 0x9791, 0xE32E, 0xF2A7, 0xC03C, 0xD1B5,
    0x2942, 0x38CB, 0x0A50, 0x1BD9, 0x6F66, 0x7EEF, 0x4C74, 0x5DFD,
    0xB58B, 0xA402, 0x9699, 0x8710, 0xF3AF, 0xE226, 0xD0BD, 0xC134,
    0x39C3, 0x284A, 0x1AD1, 0x0B58, 0x7FE7, 0x6E6E, 0x5CF5, 0x4D7C,
    0xC60C, 0xD785, 0xE51E, 0xF497, 0x8028, 0x91A1, 0xA33A, 0xB2B3,
    0x4A44, 0x5BCD, 0x6956, 0x78DF, 0x0C60, 0x1DE9, 0x2F72, 0x3EFB,
    0xD68D, 0xC704, 0xF59F, 0xE416, 0x90A9, 0x8120, 0xB3BB, 0xA232,
    0x5AC5, 0x4B4C, 0x79D7, 0x685E, 0x1CE1, 0x0D68, 0x3FF3, 0x2E7A,
    0xE70E, 0xF687, 0xC41C, 0xD595, 0xA12A, 0xB0A3, 0x8238, 0x93B1,
    0x6B46, 0x7ACF, 0x4854, 0x59DD, 0x2D62, 0x3CEB, 0x0E70, 0x1FF9,
    0xF78F, 0xE606, 0xD49D, 0xC514, 0xB1AB, 0xA022, 0x92B9, 0x8330,
    0x7BC7, 0x6A4E, 0x58D5, 0x495C, 0x3DE3, 0x2C6A, 0x1EF1, 0x0F78,
};

const uint8_t DaysInMonth[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// ---- trigonometry --------------------------------------------------------------------

int isin(int deg) { return sinelut[sineIndex(deg)]; }

int icos(int deg) { return sinelut[sineIndex(deg + 90LL)]; }

int isind(int angle, uint8_t decimals) {
  if (decimals > 9) decimals = 9;
  long long p = 1;
  for (unsigned i = 0; i < decimals; ++i) p *= 10;
  const long long whole = angle / p, frac = angle % p;
  const long long lo = sinelut[sineIndex(whole)], hi = sinelut[sineIndex(whole + 1)];
  long long r = p * lo + frac * (hi - lo);
  if (r > INT32_MAX) r = INT32_MAX;
  if (r < INT32_MIN) r = INT32_MIN;
  return int(r);
}

void rotate(int* x, int* y, int deg) {
  if (!x || !y) return;
  const long long s = isin(deg), c = icos(deg);
  const long long x0 = *x, y0 = *y;
  *x = int((x0 * c - y0 * s) / 4000);
  *y = int((x0 * s + y0 * c) / 4000);
}

// ---- interpolation and limits --------------------------------------------------------

float getCatmul(float t, float p0, float p1, float p2, float p3) {
  const float t2 = t * t, t3 = t2 * t;
  return 0.5f * (2 * p1 + (p2 - p0) * t + (2 * p0 - 5 * p1 + 4 * p2 - p3) * t2 +
                 (3 * p1 - p0 - 3 * p2 + p3) * t3);
}

float mapf(float x, float inMin, float inMax, float outMin, float outMax) {
  return (x - inMin) * (outMax - outMin) / (inMax - inMin) + outMin;
}

float constrain_float(float x, float low, float high) {
  if (x < low) return low;
  if (x > high) return high;
  if (x != x) return (low + high) / 2;
  return x;
}

int16_t constrain_int16(int16_t value, int16_t low, int16_t high) {
  return value < low ? low : value > high ? high : value;
}

int32_t constrain_int32(int32_t value, int32_t low, int32_t high) {
  return value < low ? low : value > high ? high : value;
}

int applyDeadband(int value, int band) {
  const long long v = value, b = band;
  if ((v < 0 ? -v : v) < b) return 0;
  return int(v > 0 ? v - b : v < 0 ? v + b : v);
}

int checkLimits(int* value, int low, int high) {
  if (!value) return 0;
  const int before = *value;
  if (high >= low) {
    if (*value < low) *value = low;
    if (*value > high) *value = high;
  }
  return before;
}

// ---- checksum ------------------------------------------------------------------------

uint16_t getCrc16Init(const char* data, unsigned length, unsigned init) {
  uint16_t crc = uint16_t(init);
  if (!data) return crc;
  const uint8_t* p = reinterpret_cast<const uint8_t*>(data);
  for (unsigned i = 0; i < length; ++i) crc = uint16_t((crc >> 8) ^ crctable[(crc ^ p[i]) & 0xFF]);
  return crc;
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
    leap = year % 4 == 0 && year != 2100 && year != 2200;
    const unsigned length = leap ? 366 : 365;
    if (days < length) break;
    days -= length;
    ++year;
  }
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
  if (dstLength == size) return size + srcLength;
  const size_t room = size - dstLength - 1;
  const size_t n = srcLength < room ? srcLength : room;
  memcpy(dst + dstLength, src, n);
  dst[dstLength + n] = 0;
  return dstLength + srcLength;
}

char* _strupr(char* text) {
  if (!text) return text;
  for (char* p = text; *p; ++p) *p = char(toupper(static_cast<unsigned char>(*p)));
  return text;
}

void copyString(char* dst, const char* src, size_t n) {
  if (!dst) return;
  strncpy(dst, src ? src : "", n);
  dst[n] = 0;
}
