// The lcd table: drawing in app units into the surface of a print callback, text metrics,
// pictures and polygon renderers.
#include "ui/display.h"
#include "ui/font.h"
#include "luaholds.h"
#include "luatest.h"

// Tests write app units and read pixels. A unit is 4600/3200 = 1.4375 pixels, rounded to the
// nearest, so 10 becomes 14, 100 becomes 144 and the 480 pixel screen is 334 units wide. The
// expected pixels in the tests below follow from this.
class LuaLcd : public LuaTest {
protected:
  // Runs `draw` as the print callback of a telemetry window covering the whole screen.
  std::string draw(const std::string& body) {
    // The body becomes the callback that an app registers in its init, so init has to run before
    // the callback can be called. The screen is cleared in between, which leaves only the
    // callback's own drawing to count. Each call starts over, so nothing drawn by an earlier call
    // remains.
    Lua::resetForTests();
    out.clear();
    writeApp("Draw.lua", "return { init = function() system.registerTelemetry(1, 'D', 1, function(w, h)\n" + body +
                             "\nend) end }\n");
    loadAndInit();
    testhost::screen::clear(0);
    DisplayAdapter area;
    area.setDimensions(0, 0, 480, 480);
    capture();
    // A failed expectation here does not leave the function, so release() still follows capture().
    EXPECT_EQ(Lua::runPrintTelemetry(Lua::appIdOf("Draw.lua"), 1, &area), 0);
    release();
    // The first line of the output is dropped and the rest returned. Output without a newline
    // comes back whole.
    const size_t line = out.find('\n');
    return line == std::string::npos ? out : out.substr(line + 1);
  }
  // The top byte is masked off. Red is the lowest byte and blue the highest of the three, so
  // setColor(255, 0, 0) reads as 0x0000FF.
  static uint32_t px(int x, int y) { return testhost::screen::pixel(x, y) & 0xFFFFFF; }
};

TEST_F(LuaLcd, PointsAndLinesLandOnConvertedPixels) {
  draw("lcd.setColor(255, 0, 0) lcd.drawPoint(10, 10) lcd.drawPoint(-1, 5)");
  EXPECT_EQ(px(14, 14), 0x0000FFu);
  EXPECT_EQ(px(0, 7), 0x0000FFu) << "-1 converts to 0";
  // Exactly two lit pixels: each point covers one, and the one at -1 is moved onto the edge
  // instead of being dropped.
  EXPECT_EQ(testhost::screen::countNot(0, 0, 480, 480, 0), 2);

  // 333 units are 478.7 pixels, rounded to 479, so the line runs from the first pixel to the last
  // one of the diagonal.
  draw("lcd.setColor(0, 255, 0) lcd.drawLine(0, 0, 333, 333)");
  EXPECT_NE(px(0, 0), 0u);
  EXPECT_NE(px(479, 479), 0u);
  EXPECT_EQ(testhost::screen::countNotOutside(0, 0, 480, 480, 0), 0);
}

TEST_F(LuaLcd, ShapesThatConvertToNothingDrawNothing) {
  // A negative width, a zero radius and a negative last argument each have to leave the screen
  // untouched.
  for (const char* code : {"lcd.setColor(255,255,255) lcd.drawRectangle(0, 0, -5, 10)",
                           "lcd.setColor(255,255,255) lcd.drawCircle(10, 10, 0)",
                           "lcd.setColor(255,255,255) lcd.drawRectangle(10, 10, 20, 20, -3)"}) {
    draw(code);
    EXPECT_EQ(testhost::screen::countNot(0, 0, 480, 480, 0), 0) << code;
  }
  // Position and size are converted separately: 10 becomes 14 and 20 becomes 28.75, rounded to 29.
  // The two counts together check that the area is filled completely and that nothing spills over
  // its edge.
  draw("lcd.setColor(255,255,255) lcd.drawFilledRectangle(10, 10, 20, 20)");
  EXPECT_EQ(testhost::screen::countNot(14, 14, 29, 29, 0xFFFFFF), 0);
  EXPECT_EQ(testhost::screen::countNotOutside(14, 14, 29, 29, 0), 0);
}

TEST_F(LuaLcd, EllipseIsClosed) {
  draw("lcd.setColor(255,255,255) lcd.drawEllipse(100, 100, 20, 10)");
  EXPECT_NE(px(173, 144), 0u) << "the first and last point (120, 100)";
  EXPECT_NE(px(144, 158), 0u) << "the bottom (100, 110)";
  EXPECT_NE(px(115, 144), 0u) << "the left (80, 100)";
  EXPECT_EQ(px(144, 144), 0u) << "the centre stays empty";
}

TEST_F(LuaLcd, MetricsAndErrors) {
  // Font 6 is the one FONT_NORMAL is expected to select. Its pixel width is measured directly
  // here, then compared with what Lua reports in app units.
  const int w46 = Font::getFontWidth(Font_Enum(6), "Hello", 5);
  ASSERT_GT(w46, 0);
  // The methods are passed to pcall with the renderer as an explicit first argument, so it counts
  // as argument 1. That is why the width of setClipping is reported as #4 and its X as #2.
  const std::string printed = draw(R"(
    print(lcd.width, lcd.height, lcd.getTextWidth(FONT_NORMAL, 'Hello'), lcd.getTextHeight(FONT_NORMAL))
    print(pcall(lcd.createImage, 0, 10))
    print(pcall(lcd.createImage, 10, 721))
    print(lcd.createImage(4, 3).width, lcd.loadImage('/nothing.png'), 0)
    local r = lcd.renderer()
    print(pcall(r.setClipping, r, 0, 0, 0, 10))
    print(pcall(r.setClipping, r, -200, 0, 10, 10))
    print(pcall(lcd.drawImage, 0, 0, ':noSuchPicture'))
  )");
  // Pixels go back to units by 3200/4600, and adding half the divisor, 2300, rounds to the
  // nearest: 480 * 3200 + 2300 divided by 4600 gives 334.
  const std::string metrics = "334\t334\t" + std::to_string((w46 * 3200 + 2300) / 4600) + "\t" +
                              std::to_string((Font::getFontHeight(Font_Enum(6)) * 3200 + 2300) / 4600) + "\n";
  // The whole output is compared, so an additional or reordered line fails too.
  EXPECT_EQ(printed, metrics +
                         "false\tbad argument #1 to 'lcd.createImage' (Width must be a sane value.)\n"
                         "false\tbad argument #2 to 'lcd.createImage' (Height must be a sane value.)\n"
                         "4\tnil\t0\n"
                         "false\tbad argument #4 to '?' (Width must be a sane value.)\n"
                         "false\tbad argument #2 to '?' (X must be a sane value.)\n"
                         "false\tImage ':noSuchPicture' not found\n")
      << err;
}

TEST_F(LuaLcd, DrawingOutsideAPrintCallbackDoesNothing) {
  testhost::screen::clear(0);
  writeApp("Loop.lua", "return { loop = function() lcd.setColor(255, 255, 255) lcd.drawFilledRectangle(0, 0, 100, 100) end }");
  loadAndInit();
  // The loop function runs here with no print callback active, so its fill has no surface to
  // reach.
  step(2);
  EXPECT_EQ(testhost::screen::countNot(0, 0, 480, 480, 0), 0);
}

TEST_F(LuaLcd, ARendererFillsPolygonsOnScreenAndIntoPictures) {
  draw(R"(
    lcd.setColor(255, 255, 255)
    local r = lcd.renderer()
    r:addPoint(10, 10) r:addPoint(100, 10) r:addPoint(100, 100) r:addPoint(10, 100)
    r:renderPolygon()
  )");
  // The square spans about pixels 14 to 144, so (80, 80) lies inside it and (200, 200) outside.
  EXPECT_EQ(px(80, 80), 0xFFFFFFu);
  EXPECT_EQ(px(200, 200), 0u);

  // Into a picture: nothing reaches the screen until the picture is drawn.
  draw(R"(
    local img = lcd.createImage(40, 40)
    local clear = lcd.renderer(img)
    lcd.setColor(0, 0, 0)
    clear:addPoint(-5, -5) clear:addPoint(60, -5) clear:addPoint(60, 60) clear:addPoint(-5, 60)
    clear:renderPolygon()
    local r = lcd.renderer(img)
    lcd.setColor(0, 0, 255)
    r:addPoint(0, 0) r:addPoint(20, 0) r:addPoint(20, 20) r:addPoint(0, 20)
    r:renderPolygon()
    print('before', 0)
  )");
  // Both polygons went into the picture. The black one reaches past all its edges and covers it
  // before the blue square is added.
  EXPECT_EQ(testhost::screen::countNot(0, 0, 480, 480, 0), 0);
  draw(R"(
    local img = lcd.createImage(40, 40)
    local clear = lcd.renderer(img)
    lcd.setColor(0, 0, 0)
    clear:addPoint(-5, -5) clear:addPoint(60, -5) clear:addPoint(60, 60) clear:addPoint(-5, 60)
    clear:renderPolygon()
    local r = lcd.renderer(img)
    lcd.setColor(0, 0, 255)
    r:addPoint(0, 0) r:addPoint(20, 0) r:addPoint(20, 20) r:addPoint(0, 20)
    r:renderPolygon()
    lcd.drawImage(100, 100, img)
  )");
  // The picture starts at pixel 144, so (150, 150) falls in the blue square. Only the blue byte is
  // compared. The square is at most 29 pixels wide and ends near 173, well before (200, 200).
  EXPECT_EQ(px(150, 150) & 0xFF0000, 0xFF0000u) << std::hex << px(150, 150);
  EXPECT_EQ(px(200, 200), 0u);
}

// Drawing is charged by the pixels it may touch: a print callback that draws huge shapes or
// text in a loop is stopped within a few rounds.
TEST_F(LuaLcd, HugeDrawingIsChargedToTheBudget) {
  struct Case {
    const char* draw;
    // Upper limit for the draws completed before the script is killed. The draw that gets it
    // killed is not counted, because rounds goes up only after a draw returns.
    int maxRounds;
  } const cases[] = {
      {"lcd.drawCircle(0, 0, 1000000)", 2},
      {"lcd.drawLine(-1000000, 5, 1000000, 5)", 4},
      {"lcd.drawRectangle(-1000000, -1000000, 2000000, 2000000)", 4},
      {"lcd.drawText(0, 0, text)", 2},
      {"lcd.drawFilledRectangle(0, 0, 10000, 10000)", 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.draw);
    Lua::resetForTests();
    err.clear();
    // rounds is a global so that it can still be read from C++ once the callback has been killed.
    // The text of 65536 characters is built when the app loads, outside the drawing loop.
    writeApp("Draw.lua", std::string("local text = string.rep('W', 1 << 16)\n"
                                     "return { init = function() system.registerTelemetry(1, 'D', 1, function(w, h)\n"
                                     "rounds = 0 while true do ") +
                             c.draw + " rounds = rounds + 1 end end) end }\n");
    loadAndInit();
    DisplayAdapter area;
    area.setDimensions(0, 0, 480, 480);
    withinBound(c.draw, [&] {
      capture();
      Lua::runPrintTelemetry(Lua::appIdOf("Draw.lua"), 1, &area);
      release();
    });
    // This shows that the callback ran and was stopped. The round count alone could not, since a
    // missing global also reads as 0.
    EXPECT_NE(err.find("Error in Draw: Script killed\n"), std::string::npos) << err;
    lua_getglobal(Lua::L, "rounds");
    EXPECT_LE(lua_tointeger(Lua::L, -1), c.maxRounds);
    lua_pop(Lua::L, 1);
  }
}

// Fonts started after other apps ran and closed (the memory they gave back holds what they
// left) keep the glyphs they rendered: drawing the same text again takes none of the heap.
TEST_F(LuaLcd, TextDrawnAfterOtherAppsClosedKeepsItsGlyphs) {
  // The order matters: the fonts are stopped first, then an app fills 3,000,000 bytes with nonzero
  // text and is closed. Only afterwards do the fonts start again, in a heap that has been used.
  // Fonts already running would keep their earlier memory and the case would not arise.
  Font::shutdown();
  Lua::resetForTests();
  writeApp("Big.lua", "return { init = function() big = string.rep('jihgfedcba', 300000) end }\n");
  loadAndInit();
  Lua::resetForTests();
  clearVector(apps);
  draw("lcd.drawText(0, 0, 'WAW', FONT_NORMAL)");  // the fonts start and render the glyphs
  // Taken after the first draw, which may allocate to render the glyphs. The next draw() resets
  // Lua as well, so the 50 repeats also show that the glyphs outlive the Lua state.
  const uint32_t before = Font::s_ftallocations;
  draw("for i = 1, 50 do lcd.drawText(0, 0, 'WAW', FONT_NORMAL) end");
  EXPECT_EQ(Font::s_ftallocations - before, 0u);
  // An unchanged allocation count would also result from drawing nothing, so lit pixels are
  // counted in the top left corner, where the text starts.
  int lit = 0;
  for (int y = 0; y < 80; ++y)
    for (int x = 0; x < 160; ++x) lit += px(x, y) != 0;
  EXPECT_GT(lit, 50);  // the text was drawn
}
