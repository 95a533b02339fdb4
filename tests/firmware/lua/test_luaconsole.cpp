// The console ring and the two output kinds.
#include <stdio.h>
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
  EXPECT_EQ(consoleLine(8), std::string(59, 'x'));
  EXPECT_EQ(consoleLine(9), std::string(59, 'x'));
  EXPECT_EQ(consoleLine(10), std::string(12, 'x'));
  writestring("\n", 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), std::string(130, 'x') + "\n");
}

TEST_F(LuaTest, OutputAfterErrorStartsANewLine) {
  capture();
  luaWriteError("%s", "err");
  writestring("out", 0);
  EXPECT_EQ(consoleLine(9), "err");
  EXPECT_EQ(consoleKind(9), 1);
  EXPECT_EQ(consoleLine(10), "out");
  EXPECT_EQ(consoleKind(10), 0);
  writestring("\n", 0);
  release();
  EXPECT_EQ(out, "out\n");
  EXPECT_EQ(err, "err");
}

// print() writes its values and the line's end apart; a line another thread prints meanwhile
// must not land inside the app's line on stdout.
TEST_F(LuaTest, StdoutGetsAPrintedLineWhole) {
  capture();
  writestring("Spinner", 0);
  writestring("\tloop", 0);
  std::fputs("shown 16\n", stdout);
  writestring("\n", 0);
  writestring("two\nthree", 0);
  writestring("\n", 0);
  release();
  EXPECT_EQ(out, "shown 16\nSpinner\tloop\ntwo\nthree\n");
  EXPECT_EQ(consoleLine(8), "two");
  EXPECT_EQ(consoleLine(9), "three");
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
