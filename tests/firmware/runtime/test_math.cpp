/*
 * Checks the firmware's number, checksum, clock and C text helpers against values worked out by
 * hand, plain formulas and the C library. Angles are whole degrees or decimal fixed point, and
 * sines are scaled by 4000. The clock tests convert between a count of seconds since the start of
 * 2000 and a date structure, in both directions. Much of the input is extreme on purpose: INT_MIN,
 * NaN, null pointers and zero sizes must give a defined result.
 */
#include "runtime/fwmath.h"
#include "testhost.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <ctime>

// ---- trigonometry --------------------------------------------------------------------

TEST(FwMath, SineTableIsRoundedSineTimes4000) {
  for (int d = 0; d < 360; ++d) {
    EXPECT_EQ(sinelut[d], std::lround(4000.0 * std::sin(d * M_PI / 180.0))) << d;
  }
  EXPECT_EQ(sinelut[90], 4000);
  EXPECT_EQ(sinelut[270], -4000);
}

TEST(FwMath, SineAndCosineOfAnyAngle) {
  EXPECT_EQ(isin(-90), -4000);
  EXPECT_EQ(icos(0), 4000);
  EXPECT_EQ(isin(450), 4000);
  EXPECT_EQ(isin(30), 2000);
  EXPECT_EQ(isin(-330), 2000);
  EXPECT_EQ(icos(180), -4000);
  // INT_MIN % 360 is -128, and adding 360 gives table index 232. Negating INT_MIN instead would
  // overflow.
  EXPECT_EQ(isin(INT_MIN), sinelut[((INT_MIN % 360) + 360) % 360]);
  // The remainder has to be taken before the 90 degrees are added, since INT_MAX + 90 overflows.
  // Here 127 + 90 gives index 217.
  EXPECT_EQ(icos(INT_MAX), sinelut[(INT_MAX % 360 + 90) % 360]);
}

TEST(FwMath, FixedPointSineInterpolates) {
  // The second argument is the number of decimals, in the angle as in the result. 455 with one
  // decimal is 45.5 degrees: halfway between 2828 and 2877 lies 2852.5, returned as 28525.
  EXPECT_EQ(isind(455, 1), 28525);
  EXPECT_EQ(isind(450, 1), 28280);
  EXPECT_EQ(isind(4550, 2), 285250);
  EXPECT_EQ(isind(30, 0), 2000);
  // The upper neighbour of 359 degrees is entry 0, not an entry 360: halfway between -70 and 0 is
  // -35.0.
  EXPECT_EQ(isind(3595, 1), -350);  // between 359 and 0 degrees
  EXPECT_EQ(isind(-455, 1), -28525);
  EXPECT_EQ(isind(900000, 4), 40000000);
  // 255 decimals act like 9; 10^9 is the largest power of ten that fits a 32-bit int.
  EXPECT_EQ(isind(INT_MAX, 255), isind(INT_MAX, 9));  // no overflow on wild input
}

TEST(FwMath, RotateTruncatesTowardZero) {
  int x = 4000, y = 0;
  rotate(&x, &y, 90);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 4000);
  x = 1000, y = 500;
  // With cosine 3464 and sine 2000, x is (1000 * 3464 - 500 * 2000) / 4000 = 616. The new y needs
  // the old x: (1000 * 2000 + 500 * 3464) / 4000 = 933.
  rotate(&x, &y, 30);
  EXPECT_EQ(x, 616);
  EXPECT_EQ(y, 933);
  x = -1, y = 0;
  // -2828 / 4000 becomes 0; rounding down, as a right shift does, would give -1.
  rotate(&x, &y, 45);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  x = -3000, y = 1000;
  rotate(&x, &y, -90);
  EXPECT_EQ(x, 1000);
  EXPECT_EQ(y, 3000);
  rotate(nullptr, &y, 10);
  EXPECT_EQ(y, 3000);
}

// ---- interpolation and limits --------------------------------------------------------

TEST(FwMath, CatmullRomAndMap) {
  // The curve runs from the second point at t = 0 to the third at t = 1; the outer two points only
  // shape the slope.
  EXPECT_FLOAT_EQ(getCatmul(0.0f, 3, 1, 2, 7), 1.0f);
  EXPECT_FLOAT_EQ(getCatmul(1.0f, 3, 1, 2, 7), 2.0f);
  EXPECT_FLOAT_EQ(getCatmul(0.5f, 0, 1, 2, 3), 1.5f);
  EXPECT_FLOAT_EQ(getCatmul(0.5f, 0, 0, 1, 1), 0.5f);
  EXPECT_FLOAT_EQ(mapf(5, 0, 10, 100, 200), 150.0f);
  EXPECT_FLOAT_EQ(mapf(0, -1, 1, 0, 4000), 2000.0f);
}

// The helpers are inline and see constant bounds at most call sites; each result must be the
// formula's own, bit for bit, over the range the curves and rates use.
TEST(FwMath, InlineHelpersGiveThePlainFormulaBitForBit) {
  // Comparing the bytes also tells -0.0 from 0.0, which == treats as equal.
  auto same = [](float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; };
  volatile float lo = -1.0f, mid = 0.0f, hi = 1.0f;  // read at run time: no folding
  const int8_t ends[] = {-128, -100, -37, -1, 0, 1, 50, 99, 100, 127};
  for (int i = -4000; i <= 4000; i += 7) {
    const float f = i / 4000.0f;
    for (int8_t a : ends) {
      for (int8_t b : ends) {
        const float fa = a, fb = b;
        // Float rounding depends on the order of operations, so multiplying before dividing is
        // part of the expected result. Both formulas are tried over the whole span of f, hence
        // also outside their input range, where mapf extrapolates and does not clamp.
        const float neg = (f - lo) * (fb - fa) / (mid - lo) + fa;
        const float pos = (f - mid) * (fb - fa) / (hi - mid) + fa;
        ASSERT_TRUE(same(mapf(f, -1.0f, 0.0f, fa, fb), neg)) << f << " " << int(a) << " " << int(b);
        ASSERT_TRUE(same(mapf(f, 0.0f, 1.0f, fa, fb), pos)) << f << " " << int(a) << " " << int(b);
      }
    }
    // The factor 1.5 carries the value past both limits of 1.25, so the loop meets clamped and
    // unclamped values.
    volatile float c = f * 1.5f;
    const float held = c < -1.25f ? -1.25f : c > 1.25f ? 1.25f : c;
    ASSERT_TRUE(same(constrain_float(f * 1.5f, -1.25f, 1.25f), held)) << f;
    // Catmull-Rom on a segment of servo-curve points (multiples of 40), t across [0, 1].
    const float t = (i + 4000) / 8000.0f;
    // For negative i the remainder is negative too, so p1 covers -480 to 480.
    const float p0 = -480.0f, p1 = 40.0f * (i % 13), p2 = 200.0f, p3 = -40.0f;
    const volatile float vt = t;
    const float t2 = vt * vt, t3 = t2 * vt;
    const float plain = 0.5f * (2 * p1 + (p2 - p0) * vt + (2 * p0 - 5 * p1 + 4 * p2 - p3) * t2 +
                                (-p0 + 3 * p1 - 3 * p2 + p3) * t3);
    ASSERT_TRUE(same(getCatmul(t, p0, p1, p2, p3), plain)) << t;
  }
  // Rounding halves and the ends of the clamp.
  for (float x : {-1.25f, 1.25f, -1.2500001f, 1.2500001f, 0.5f, -0.5f, 0.0f, -0.0f}) {
    volatile float v = x;
    const float held = v < -1.25f ? -1.25f : v > 1.25f ? 1.25f : v;
    EXPECT_TRUE(same(constrain_float(x, -1.25f, 1.25f), held)) << x;
  }
}

TEST(FwMath, Constrain) {
  EXPECT_EQ(constrain_float(-2.0f, -1.0f, 3.0f), -1.0f);
  EXPECT_EQ(constrain_float(4.0f, -1.0f, 3.0f), 3.0f);
  // NaN fails every comparison and would slip through a plain clamp. It becomes the middle of the
  // range: (-1 + 3) / 2 = 1.
  EXPECT_EQ(constrain_float(NAN, -1.0f, 3.0f), 1.0f);
  EXPECT_EQ(constrain_float(0.25f, -1.0f, 3.0f), 0.25f);
  EXPECT_EQ(constrain_int16(-5000, -4000, 4000), -4000);
  EXPECT_EQ(constrain_int16(12, -4000, 4000), 12);
  EXPECT_EQ(constrain_int32(INT_MAX, 0, 100000), 100000);
  EXPECT_EQ(constrain_int32(-7, 0, 100000), 0);
}

TEST(FwMath, Deadband) {
  struct Case {
    int value, band, expected;
  };
  // Values inside the band, its edge included, become 0, and others move towards 0 by the band:
  // -25 gives -15. INT_MIN has no positive counterpart, so taking its absolute value first would
  // overflow.
  const Case cases[] = {{5, 10, 0},   {-25, 10, -15}, {25, 10, 15},  {10, 10, 0},
                        {-9, 10, 0},  {0, 0, 0},      {7, 0, 7},     {INT_MIN, 10, INT_MIN + 10}};
  for (const Case& c : cases) EXPECT_EQ(applyDeadband(c.value, c.band), c.expected) << c.value;
}

TEST(FwMath, CheckLimits) {
  int v = 50;
  // The return value is the number before limiting, while the variable itself is limited in place.
  EXPECT_EQ(checkLimits(&v, 0, 40), 50);
  EXPECT_EQ(v, 40);
  v = -5;
  EXPECT_EQ(checkLimits(&v, 0, 40), -5);
  EXPECT_EQ(v, 0);
  v = 20;
  EXPECT_EQ(checkLimits(&v, 0, 40), 20);
  EXPECT_EQ(v, 20);
  v = 99;
  EXPECT_EQ(checkLimits(&v, 40, 0), 99);  // an empty range changes nothing
  EXPECT_EQ(v, 99);
  EXPECT_EQ(checkLimits(nullptr, 0, 1), 0);
}

// ---- checksum ------------------------------------------------------------------------

TEST(FwMath, CrcTableIsTheReflectedPolynomial) {
  EXPECT_EQ(crctable[1], 0x1189);
  for (unsigned i = 0; i < 256; ++i) {
    unsigned crc = i;
    // One table entry is eight shift steps with the low bit first. For i = 1 the value goes 8408,
    // 4204, 2102, 1081, 8C48, 4624, 2312 and ends at 1189 (hex).
    for (int bit = 0; bit < 8; ++bit) crc = (crc & 1) ? (crc >> 1) ^ 0x8408 : crc >> 1;
    EXPECT_EQ(crctable[i], crc) << i;
  }
}

TEST(FwMath, Crc16CheckValues) {
  EXPECT_EQ(getCrc16Init("123456789", 9, 0), 0x2189);
  EXPECT_EQ(getCrc16Init("abc", 3, 0), 0x58E9);
  EXPECT_EQ(getCrc16Init("123456789", 9, 0xFFFF), 0x6F91);  // X.25 before its final XOR
  // Only the low 16 bits of the start value count.
  EXPECT_EQ(getCrc16Init("1234", 4, 0), getCrc16Init("1234", 4, 0x10000));
  const uint16_t first = getCrc16Init("1234", 4, 0);
  // A result can be passed on as the next start value, so data may be checked in pieces.
  EXPECT_EQ(getCrc16Init("56789", 5, first), 0x2189);
  EXPECT_EQ(getCrc16Init("", 0, 0x1234), 0x1234);
  EXPECT_EQ(getCrc16Init(nullptr, 10, 0x55), 0x55);
  // The last two bytes are negative where char is signed, so the table index must come from the
  // unsigned byte.
  const char bytes[] = {'\0', '\xFF', '\x80'};
  EXPECT_NE(getCrc16Init(bytes, 3, 0), getCrc16Init(bytes, 2, 0));
}

// ---- clock ---------------------------------------------------------------------------

namespace {

// Fields are stored unchecked, so tests can build impossible dates such as month 13. Weekday and
// milliseconds stay 0.
RTC_t date(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
  RTC_t t{};
  t.year = uint16_t(y);
  t.month = uint8_t(mo);
  t.day = uint8_t(d);
  t.hour = uint8_t(h);
  t.minute = uint8_t(mi);
  t.second = uint8_t(s);
  return t;
}

// Unix time of 1 January 2000, 00:00 UTC: 10957 days of 86400 seconds.
constexpr time_t kEpoch2000 = 946684800;

}  // namespace

TEST(FwMath, CounterToStructEdgeDates) {
  RTC_t t{};
  counter_to_struct(0, &t);
  EXPECT_EQ(t.year, 2000);
  EXPECT_EQ(t.month, 1);
  EXPECT_EQ(t.day, 1);
  EXPECT_EQ(t.weekday, 6);
  EXPECT_EQ(t.hour + t.minute + t.second, 0);

  // 59 whole days: 31 of January and 28 of February lead to the 29th of a leap year.
  counter_to_struct(5097600, &t);
  EXPECT_EQ(t.month, 2);
  EXPECT_EQ(t.day, 29);
  counter_to_struct(5097600 + 86400, &t);
  EXPECT_EQ(t.month, 3);
  EXPECT_EQ(t.day, 1);

  // The counter holds whole seconds, so the conversion must leave these two fields as the caller
  // set them.
  t.millisecond = 123;
  t.reserved = 77;
  counter_to_struct(4294967295u, &t);  // the last second the counter holds
  EXPECT_EQ(t.year, 2136);
  EXPECT_EQ(t.month, 2);
  EXPECT_EQ(t.day, 7);
  EXPECT_EQ(t.hour, 6);
  EXPECT_EQ(t.minute, 28);
  EXPECT_EQ(t.second, 15);
  EXPECT_EQ(t.millisecond, 123);
  EXPECT_EQ(t.reserved, 77);
  counter_to_struct(0, nullptr);
}

TEST(FwMath, CalendarAgreesWithTheCLibraryAndRoundTrips) {
  // Steps through the whole counter range, across 2100 (not a leap year).
  for (uint64_t s = 0; s <= 0xFFFFFFFFu; s += 7777777) {
    RTC_t t{};
    counter_to_struct(unsigned(s), &t);
    const time_t unixTime = time_t(s) + kEpoch2000;
    tm ref{};
    // The UTC variant keeps the result independent of the host's time zone.
    gmtime_r(&unixTime, &ref);
    ASSERT_EQ(t.year, ref.tm_year + 1900) << s;
    ASSERT_EQ(t.month, ref.tm_mon + 1) << s;
    ASSERT_EQ(t.day, ref.tm_mday) << s;
    ASSERT_EQ(t.weekday, ref.tm_wday) << s;
    ASSERT_EQ(t.hour, ref.tm_hour) << s;
    ASSERT_EQ(t.minute, ref.tm_min) << s;
    ASSERT_EQ(t.second, ref.tm_sec) << s;
    ASSERT_EQ(struct_to_counter(&t), unsigned(s)) << s;
  }
}

TEST(FwMath, StructToCounter) {
  RTC_t t = date(2001, 3, 1);
  // 366 days of 2000, then 31 and 28, make 425 days of 86400 seconds.
  EXPECT_EQ(struct_to_counter(&t), 36720000u);
  t = date(2000, 1, 1, 23, 59, 59);
  EXPECT_EQ(struct_to_counter(&t), 86399u);
  t = date(2100, 3, 1);
  RTC_t back{};
  counter_to_struct(struct_to_counter(&t), &back);
  EXPECT_EQ(back.month, 3);
  EXPECT_EQ(back.day, 1);

  // Out-of-range fields give a defined count, never a read past the month table.
  RTC_t wild = date(2000, 13, 1);
  RTC_t next = date(2001, 1, 1);
  EXPECT_EQ(struct_to_counter(&wild), struct_to_counter(&next));
  wild = date(1999, 0, 1);
  // Dates before 2000 cannot be counted and give 0.
  EXPECT_EQ(struct_to_counter(&wild), 0u);
  EXPECT_EQ(struct_to_counter(nullptr), 0u);
}

TEST(FwMath, RtcSetTimeLogsTheNormalisedDate) {
  testhost::reset();
  const RTC_t t = date(2024, 2, 30, 12, 0, 0);
  EXPECT_EQ(rtc_settime(&t), 1);
  ASSERT_EQ(testhost::debugLines().size(), 1u);
  // 2024 is a leap year, so 30 February runs over to 1 March, a Friday (Sunday is 0). The caller's
  // structure keeps its 30.
  EXPECT_EQ(testhost::debugLines()[0], "Date: 1. 3. 2024, day: 5");
  EXPECT_EQ(t.day, 30);
}

// ---- C text --------------------------------------------------------------------------

TEST(FwMath, Strlcpy) {
  char dst[5] = "zzzz";
  // The result is the full source length; a value not below the buffer size means the text was
  // cut. Size 0 writes nothing, not even a terminator.
  EXPECT_EQ(strlcpy(dst, "hello world", sizeof dst), 11u);
  EXPECT_STREQ(dst, "hell");
  EXPECT_EQ(strlcpy(dst, "ab", sizeof dst), 2u);
  EXPECT_STREQ(dst, "ab");
  EXPECT_EQ(strlcpy(dst, "xyz", 0), 3u);
  EXPECT_STREQ(dst, "ab");
}

TEST(FwMath, Strlcat) {
  char dst[6] = "ab";
  EXPECT_EQ(strlcat(dst, "cdefg", sizeof dst), 7u);
  EXPECT_STREQ(dst, "abcde");
  EXPECT_EQ(strlcat(dst, "x", sizeof dst), 6u);
  EXPECT_STREQ(dst, "abcde");
  char unterminated[4] = {'w', 'x', 'y', 'z'};
  // No terminator lies within the first 3 bytes, so the size itself counts as the length (3 + 3)
  // and the buffer is left alone.
  EXPECT_EQ(strlcat(unterminated, "abc", 3), 6u);
  EXPECT_EQ(memcmp(unterminated, "wxyz", 4), 0);
}

TEST(FwMath, StruprAndCopyString) {
  // Only ASCII letters change; the two bytes of the UTF-8 letter stay as they are.
  char text[] = "Abc-1\xC3\xA9z";
  EXPECT_EQ(_strupr(text), text);
  EXPECT_STREQ(text, "ABC-1\xC3\xA9Z");

  char dst[8];
  memset(dst, 'q', sizeof dst);
  copyString(dst, "abcdef", 3);
  EXPECT_STREQ(dst, "abc");
  memset(dst, 'q', sizeof dst);
  copyString(dst, "ab", 5);
  EXPECT_STREQ(dst, "ab");
  // The terminator goes to index n, so the target needs n + 1 bytes; the byte after it is
  // untouched.
  EXPECT_EQ(dst[5], '\0');
  EXPECT_EQ(dst[6], 'q');
}
