// The console screen: its lines, its keys and the memory-use trace.
#include "hal/buttons.h"
#include "lua/formluadebug.h"
#include "ui/display.h"
#include "ui/font.h"
#include "ui/formmanager.h"
#include "luatest.h"

TEST_F(LuaTest, ConsoleScreenShowsTheLinesAndClearsThem) {
  run("print('hello console') error('bad thing')");
  ASSERT_NE(std::string(Lua::getTextLine(9)).find("bad thing"), std::string::npos) << Lua::getTextLine(9);
  FormLuaDebug console;
  EXPECT_EQ(testhost::str(console.title), "Console");
  testhost::screen::clear(0x808080);
  DisplayAdapter area;
  area.setDimensions(0, 40, 480, 360);
  console.printForm(&area);
  // The lines sit around the rule 141 pixels down; nothing is drawn far below it.
  EXPECT_EQ(testhost::screen::countNot(0, 40 + 200, 480, 160, 0x808080), 0);
  const int drawn = testhost::screen::countNot(0, 40, 480, 360, 0x808080);

  EXPECT_FALSE(console.buttonClicked(BUTTON_F4, 1));
  for (int n = 0; n < Lua::kLines; ++n) EXPECT_STREQ(Lua::getTextLine(n), "") << n;
  testhost::screen::clear(0x808080);
  console.printForm(&area);
  const int rule = testhost::screen::countNot(0, 40, 480, 360, 0x808080);
  EXPECT_GT(rule, 0) << "the rule stays";
  EXPECT_LT(rule, drawn) << "no text after clearing";
}

TEST_F(LuaTest, ConsoleScreenKeys) {
  FormLuaDebug console;
  EXPECT_EQ(console.softKeys[0].type, SOFTKEY_IMAGE);
  EXPECT_FALSE(console.buttonClicked(BUTTON_F1, 1));
  EXPECT_TRUE(Lua::getGCDebug());
  EXPECT_EQ(console.softKeys[0].type, SOFTKEY_IMAGE_HIGHLIGHTED);
  EXPECT_FALSE(console.buttonClicked(BUTTON_F1, 1));
  EXPECT_FALSE(Lua::getGCDebug());
  EXPECT_EQ(console.softKeys[0].type, SOFTKEY_IMAGE);
  EXPECT_EQ(testhost::str(static_cast<const String*>(console.softKeys[3].content)), "Clr");
  EXPECT_EQ(testhost::str(static_cast<const String*>(console.softKeys[4].content)), "Ok");
  EXPECT_EQ(console.softKeys[1].type, SOFTKEY_EMPTY);

  FormManager* fm = FormManager::instance();
  fm->closeRequested = 0;
  fm->removeAllRequested = 0;
  EXPECT_FALSE(console.buttonClicked(BUTTON_ENTER, 1));
  EXPECT_TRUE(console.buttonClicked(BUTTON_ESC, 1));
  EXPECT_EQ(fm->closeRequested, 1) << "without a reload only the console closes";
  EXPECT_EQ(fm->removeAllRequested, 0);
  fm->closeRequested = 0;
}

// print's tab between values shows as the space up to the next column of eight characters.
TEST_F(LuaTest, ConsoleScreenShowsPrintsTabAsAColumn) {
  FormLuaDebug console;
  DisplayAdapter area;
  area.setDimensions(0, 40, 480, 360);
  const auto drawn = [&] {
    testhost::screen::clear(0x808080);
    console.printForm(&area);
    return screenPixels(0, 40, 480, 160);
  };
  run("print('draw init', 1320, 2405.08)");
  ASSERT_EQ(std::string(Lua::getTextLine(9)), "draw init\t1320\t2405.08");
  drawn();  // the first drawing loads the console's font
  const std::vector<uint32_t> tabbed = drawn();
  Lua::clearTextLines();
  capture();
  writestring("draw init       1320    2405.08\n", 0);
  release();
  EXPECT_TRUE(tabbed == drawn());
  Lua::clearTextLines();
  capture();
  writestring("draw init13202405.08\n", 0);
  release();
  EXPECT_FALSE(tabbed == drawn());
}

// A line wider than the screen goes on in the row below: nothing is drawn past the inset on the
// right, and both rows show above the current (empty) line.
TEST_F(LuaTest, ConsoleScreenWrapsALongLineAtItsWidth) {
  run("print(string.rep('W', 59))");
  ASSERT_EQ(std::string(Lua::getTextLine(9)), std::string(59, 'W'));
  FormLuaDebug console;
  DisplayAdapter area;
  area.setDimensions(0, 40, 480, 360);
  for (int pass = 0; pass < 2; ++pass) {  // the first drawing loads the console's font
    testhost::screen::clear(0x808080);
    console.printForm(&area);
  }
  EXPECT_EQ(testhost::screen::countNot(470, 40, 10, 141, 0x808080), 0) << "ink past the right inset";
  const int rowHeight = Font::getFontHeight(Font::getFont(3));
  for (int row = 1; row <= 2; ++row)
    EXPECT_GT(testhost::screen::countNot(0, 40 + 140 - rowHeight * row, 470, rowHeight, 0x808080), 0) << row;
  EXPECT_EQ(testhost::screen::countNot(0, 40, 480, 140 - rowHeight * 3, 0x808080), 0) << "a third row";
}
