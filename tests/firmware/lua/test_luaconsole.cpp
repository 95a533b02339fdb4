// The console ring and the two output kinds.
#include <string.h>

#include "luatest.h"

namespace {
std::string consoleLine(int n) { return Lua::getTextLine(n); }
char consoleKind(int n) { return Lua::getTextLine(n)[Lua::kLineBytes - 1]; }
}  // namespace

TEST_F(LuaTest, PrintOfTwoValuesIsOneLineWithATab) {
  run("print('a', 'b')");
  EXPECT_EQ(consoleLine(9), "a\tb");
  EXPECT_EQ(consoleLine(10), "");
}

TEST_F(LuaTest, LongTextWrapsAt59Characters) {
  testing::internal::CaptureStdout();
  writestring(std::string(130, 'x').c_str(), 0);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(consoleLine(8), std::string(59, 'x'));
  EXPECT_EQ(consoleLine(9), std::string(59, 'x'));
  EXPECT_EQ(consoleLine(10), std::string(12, 'x'));
}

TEST_F(LuaTest, OutputAfterErrorStartsANewLine) {
  capture();
  luaWriteError("%s", "err");
  writestring("out", 0);
  release();
  EXPECT_EQ(consoleLine(9), "err");
  EXPECT_EQ(consoleKind(9), 1);
  EXPECT_EQ(consoleLine(10), "out");
  EXPECT_EQ(consoleKind(10), 0);
  EXPECT_EQ(out, "out");
  EXPECT_EQ(err, "err");
}

TEST_F(LuaTest, RingKeepsTheNewestElevenLines) {
  testing::internal::CaptureStdout();
  for (int i = 1; i <= 11; ++i) writestring(("line " + std::to_string(i) + "\n").c_str(), 0);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(consoleLine(0), "line 2");
  EXPECT_EQ(consoleLine(9), "line 11");
  EXPECT_EQ(consoleLine(10), "");
  EXPECT_EQ(Lua::getTextLine(11), nullptr);
  Lua::clearTextLines();
  for (int n = 0; n < Lua::kLines; ++n) EXPECT_EQ(consoleLine(n), "");
}

TEST_F(LuaTest, LongErrorIsWholeOnStderrAndInTheLogButCutInTheRing) {
  const std::string text(200, 'e');
  capture();
  luaWriteError("%s", text.c_str());
  release();
  EXPECT_EQ(err, text);
  EXPECT_EQ(testhost::windowLog(), text);
  std::string ring;
  for (int n = 0; n < Lua::kLines; ++n) ring += consoleLine(n);
  EXPECT_EQ(ring, std::string(127, 'e'));
}
