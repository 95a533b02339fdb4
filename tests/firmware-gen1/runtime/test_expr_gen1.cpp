// The expression evaluator compiled for the first generation: its literals, operators and
// errors as one table, and the binary-digit reader.
#include <gtest/gtest.h>

#include <string>

#include "runtime/expr.h"
#include "runtime/fwstring.h"

namespace {

// Knows "f" (the sum of its arguments) and nothing else.
int32_t sum(const char* name, int argc, const int32_t* args, bool* found, void*) {
  if (std::string(name) != "f") return 0;
  *found = true;
  int32_t s = 0;
  for (int i = 0; i < argc; ++i) s += args[i];
  return s;
}

struct Case {
  const char* text;
  bool error;
  int32_t value;
};

}  // namespace

TEST(ExprGen1, LiteralsOperatorsAndErrors) {
  const Case cases[] = {
      {"0b1011", false, 11},
      {"0B0", false, 0},
      {"0b2", true, 0},  // the literal 0, then a number left over
      {"0x1F", false, 31},
      {"0x1G", true, 0},
      {"7/2", false, 3},
      {"-7/2", false, -3},
      {"1<<33", false, 2},
      {"-2+3", false, -5},
      {"!0+1", false, 0},
      {"3>2>1", false, 0},
      {"1.5", true, 0},
      {"1/0", true, 0},
      {"", true, 0},
      {"f()", false, 0},
      {"f(1,2,3,4,5,6,7,8)", false, 36},
      {"f(1,2,3,4,5,6,7,8,9)", true, 0},
      {"g(1)", true, 0},
      {"f", true, 0},
      {"0x7FFFFFFF + 1", false, INT32_MIN},
      {"(0 - 2147483647 - 1) / -1", false, INT32_MIN},
      {"-1 >> 40", false, 0},  // the minus takes the whole rest: -(1 >> 8)
      {"0-1 >> 40", false, -1},
      {"1 << -1", false, INT32_MIN},
      {"0b111111111111111", false, 32767},
      {"0b1111111111111111", true, 0},  // a number of more than 16 characters
  };
  for (const Case& c : cases) {
    Expr expr(sum, nullptr);
    String text(c.text);
    const int32_t v = expr.parseString(&text);
    EXPECT_EQ(expr.error, c.error) << c.text;
    if (!c.error) {
      EXPECT_EQ(v, c.value) << c.text;
    }
  }
}

TEST(ExprGen1, BinaryDigits) {
  int v = -1;
  EXPECT_TRUE(binaryStrToInt("1011", &v));
  EXPECT_EQ(v, 11);
  EXPECT_TRUE(binaryStrToInt("", &v));
  EXPECT_EQ(v, 0);
  v = 5;
  EXPECT_FALSE(binaryStrToInt("102", &v));
  EXPECT_EQ(v, 5);
  EXPECT_FALSE(binaryStrToInt(nullptr, &v));
  EXPECT_TRUE(binaryStrToInt("100000000000000000000000000000001", &v));  // 33 digits: the top one shifts out
  EXPECT_EQ(v, 1);
}
