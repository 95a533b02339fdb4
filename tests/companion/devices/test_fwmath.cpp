#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "fwdata/fwmath.h"
#include "fwdata/fwvector.h"

namespace {

TEST(FwMath, SineTableIsNearestInteger) {
  for (int i = 0; i < 360; i++)
    EXPECT_EQ(std::lround(4000.0 * std::sin(i * M_PI / 180.0)), sinelut[i]) << i;
  EXPECT_EQ(4000, sinelut[90]);
  EXPECT_EQ(-4000, sinelut[270]);
}

TEST(FwMath, TrigFunctions) {
  EXPECT_EQ(-4000, isin(-90));
  EXPECT_EQ(4000, icos(0));
  EXPECT_EQ(isin(30), isin(30 + 720));
  EXPECT_EQ(isin(-30), isin(330));
  EXPECT_EQ(1050, isind(15, 1));
  EXPECT_EQ(-1050, isind(-15, 1));
  EXPECT_EQ(4000, isind(90, 0));
  int x = 4000, y = 0;
  rotate(&x, &y, 90);
  EXPECT_EQ(0, x);
  EXPECT_EQ(4000, y);
  x = 1000, y = 0;
  rotate(&x, &y, 180);
  EXPECT_EQ(-1000, x);
  EXPECT_EQ(0, y);
}

TEST(FwMath, SplineEndsAndCatmull) {
  EXPECT_EQ(20, spline(10, 20, 30, 40, 0, 100));
  EXPECT_EQ(30, spline(10, 20, 30, 40, 100, 100));
  EXPECT_EQ(25, spline(10, 20, 30, 40, 50, 100));
  EXPECT_EQ(20, spline(10, 20, 30, 40, 5, 0));  // no division by zero
  EXPECT_FLOAT_EQ(2.0f, getCatmul(0, 1, 2, 3, 4));
  EXPECT_FLOAT_EQ(3.0f, getCatmul(1, 1, 2, 3, 4));
  FloatPoint p = getCatmul_point(0.5f, {0, 0}, {1, 10}, {2, 20}, {3, 30});
  EXPECT_FLOAT_EQ(1.5f, p.x);
  EXPECT_FLOAT_EQ(15.0f, p.y);
}

TEST(FwMath, CheckLimitsAndGetUint) {
  int v = 50;
  checkLimits(&v, 0, 10);
  EXPECT_EQ(10, v);
  v = -5;
  checkLimits(&v, 0, 10);
  EXPECT_EQ(0, v);
  v = 50;
  checkLimits(&v, 10, 0);  // max below min: unchanged
  EXPECT_EQ(50, v);
  checkLimits(nullptr, 0, 1);

  const unsigned char bytes[] = {0x01, 0x02, 0x03, 0x04, 0x05};
  EXPECT_EQ(197121u, getUint(bytes, 3));
  EXPECT_EQ(0x04030201u, getUint(bytes, 5));  // the highest byte shifts out
  EXPECT_EQ(0u, getUint(bytes, 0));
}

TEST(FwMath, Crc16Kermit) {
  EXPECT_EQ(0x2189, getCrc16("123456789", 9));
  EXPECT_EQ(0x58E9, getCrc16("abc", 3));
  EXPECT_EQ(0, getCrc16("", 0));
  EXPECT_EQ(0x1234, getCrc16Init("", 0, 0x1234));
  // A frame followed by its CRC, low byte first, checks to 0.
  unsigned char frame[8] = {0x7E, 0x01, 0x22, 0x33, 0x44, 0x55};
  uint16_t crc = getCrc16(frame, 6);
  frame[6] = uint8_t(crc & 0xFF);
  frame[7] = uint8_t(crc >> 8);
  EXPECT_EQ(0, getCrc16(frame, 8));
  // Chaining gives the same as one pass.
  EXPECT_EQ(getCrc16("123456789", 9), getCrc16Init("6789", 4, getCrc16("12345", 5)));
  EXPECT_EQ(0x6F91, getCrc16Init("123456789", 9, 0xFFFF));  // CRC-16/MCRF4XX
}

TEST(FwVector, GrowsByEightUpToTheLimit) {
  Vector<int> v(8, 12);
  for (int i = 0; i < 12; i++) EXPECT_TRUE(v.append(i));
  EXPECT_EQ(12u, v.capacity());
  EXPECT_FALSE(v.append(99));
  EXPECT_EQ(12u, v.count());

  Vector<int> fixed(2, 0, true);
  EXPECT_TRUE(fixed.append(1));
  EXPECT_TRUE(fixed.append(2));
  EXPECT_FALSE(fixed.append(3));

  Vector<int> grow;
  for (int i = 0; i < 9; i++) grow.append(i);
  EXPECT_EQ(16u, grow.capacity());
  Vector<int> copy(grow);
  EXPECT_EQ(16u, copy.capacity());
  EXPECT_EQ(8, copy[8]);
  EXPECT_EQ(0, copy[50]);  // past the end: first entry, and noted
  EXPECT_TRUE(copy.flags() & Vector<int>::OutOfRange);
}

TEST(FwVector, ShellSortSetsSortedAndAppendClearsIt) {
  Vector<int> v;
  for (int x : {5, 3, 9, 1, 7, 3}) v.append(x);
  v.shellSort([](int a, int b) { return a < b; });
  EXPECT_TRUE(v.isSorted());
  int expected[] = {1, 3, 3, 5, 7, 9};
  for (int i = 0; i < 6; i++) EXPECT_EQ(expected[i], v[uint32_t(i)]);
  v.append(0);
  EXPECT_FALSE(v.isSorted());
}

// Elements that own memory survive growth, copies, moves and removal (the sanitizers see any
// element copied by its bytes or destroyed twice).
TEST(FwVector, OwningElementsSurviveGrowthCopiesAndMoves) {
  Vector<std::string> v;
  for (int i = 0; i < 20; i++) ASSERT_TRUE(v.append(std::string(40, char('a' + i))));
  EXPECT_EQ(24u, v.capacity());
  v.removeAt(0);
  v.removeAt(100);  // past the end: nothing
  ASSERT_EQ(19u, v.count());
  EXPECT_EQ(std::string(40, 'b'), v[0]);
  EXPECT_EQ(std::string(40, 't'), v.last());

  Vector<std::string> copy(v);
  v[0] = "changed";
  EXPECT_EQ(std::string(40, 'b'), copy[0]);
  Vector<std::string> moved(std::move(copy));
  EXPECT_EQ(19u, moved.count());
  EXPECT_EQ(0u, copy.count());
  EXPECT_TRUE(copy.append("again"));  // a moved-from list still works
  copy = moved;
  EXPECT_EQ(19u, copy.count());
  moved = Vector<std::string>(2, 0, true);
  EXPECT_EQ(0u, moved.count());
  EXPECT_TRUE(moved.append("x") && moved.append("y"));
  EXPECT_FALSE(moved.append("z"));  // the fixed flag came with the assignment

  std::string total;
  for (const std::string& s : copy) total += s.substr(0, 1);
  EXPECT_EQ("bcdefghijklmnopqrst", total);
  copy.clear();
  EXPECT_TRUE(copy.isEmpty());
  EXPECT_EQ("", copy[3]);  // an empty list gives a blank scratch value
  EXPECT_TRUE(copy.flags() & Vector<std::string>::OutOfRange);
}

}  // namespace
