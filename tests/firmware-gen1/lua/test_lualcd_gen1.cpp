// The lcd table on the first generation's screen: real pixels of the 320 x 240 display, the
// first generation's fonts and limits, pictures drawn unscaled.
#include "../../firmware/lua/luatest.h"
#include "runtime/font.h"
#include "ui/display.h"
#include "ui/displayadapter.h"

// Runs short Lua bodies as the print callback of a telemetry window and checks the resulting
// pixels and printed text. Each test passes its Lua code to draw(), which loads it as an app,
// blanks the screen, runs the callback once over a chosen area and returns the captured output.
// The pixels stay on the test screen afterwards, so px() and lit() inspect the latest draw() until
// the next one clears it. Positions in the Lua code count from the area's corner, while those
// given to px() and lit() count from the screen's.
class LuaLcdGen1 : public LuaTest {
protected:
  void SetUp() override {
    LuaTest::SetUp();
    display = new Display();
  }
  void TearDown() override {
    LuaTest::TearDown();
    delete display;
  }
  // Runs `body` as the print callback of a telemetry window whose area is x, y, w, h of the
  // screen; what it printed, less the "Loaded app" line.
  std::string draw(const std::string& body, int x = 0, int y = 0, int w = 320, int h = 240) {
    // A test may call draw() many times, so the previous app and its output are dropped first.
    Lua::resetForTests();
    clearVector(apps);
    out.clear();
    // The body becomes the inside of function(w, h), so it can use w and h directly.
    writeApp("Draw.lua", "return { init = function() system.registerTelemetry(1, 'D', 1, function(w, h)\n" + body +
                             "\nend) end }\n");
    loadAndInit();
    // Cleared only after loading, so what is counted later comes from the print callback alone.
    testhost::screen::clear(0);
    DisplayAdapter root(display);
    DisplayAdapter area(&root);
    area.setDimensions(int16_t(x), int16_t(y), uint16_t(w), uint16_t(h));
    capture();
    EXPECT_EQ(Lua::runPrintTelemetry(Lua::appIdOf("Draw.lua"), 1, &area), 0);
    release();
    // Cuts through the first line break; output without one is returned whole.
    const size_t line = out.find('\n');
    return line == std::string::npos ? out : out.substr(line + 1);
  }
  // Red is in the low byte and blue in the third, so Lua's (255, 0, 0) reads as 0x0000FF; the mask
  // drops the top byte.
  static uint32_t px(int x, int y) { return testhost::screen::pixel(x, y) & 0xFFFFFF; }
  static int lit(int x, int y, int w, int h) { return testhost::screen::countNot(x, y, w, h, 0); }

  Display* display = nullptr;
};

TEST_F(LuaLcdGen1, DrawsInRealPixelsOfTheCallbacksArea) {
  // lcd.width and lcd.height give the whole screen even when the window is smaller; w and h give
  // the window.
  EXPECT_EQ(draw("print(lcd.width, lcd.height, w, h)", 10, 20, 200, 100), "320\t240\t200\t100\n");

  draw("lcd.setColor(255, 0, 0) lcd.drawPoint(5, 7)", 10, 20, 200, 100);
  // Area corner (10, 20) plus point (5, 7) is (15, 27).
  EXPECT_EQ(px(15, 27), 0x0000FFu);
  EXPECT_EQ(lit(0, 0, 320, 240), 1);

  // A width of 320 at x 0 covers the whole screen width, nothing more.
  draw("lcd.setColor(255, 255, 255) lcd.drawFilledRectangle(0, 10, 320, 5)");
  EXPECT_EQ(testhost::screen::countNot(0, 10, 320, 5, 0xFFFFFF), 0);
  EXPECT_EQ(testhost::screen::countNotOutside(0, 10, 320, 5, 0), 0);

  // The area clips: a rectangle reaching past it stops at its edge.
  draw("lcd.setColor(255, 255, 255) lcd.drawFilledRectangle(-10, -10, 500, 500)", 100, 50, 40, 30);
  EXPECT_EQ(testhost::screen::countNot(100, 50, 40, 30, 0xFFFFFF), 0);
  EXPECT_EQ(testhost::screen::countNotOutside(100, 50, 40, 30, 0), 0);

  // Half opacity over black.
  draw("lcd.setColor(200, 100, 0) lcd.drawFilledRectangle(0, 0, 4, 4, 128)");
  // Integer division truncates: 200 * 128 / 255 is 100 and 100 * 128 / 255 is 50, so 0x003264 is
  // expected.
  EXPECT_EQ(px(1, 1), uint32_t(200 * 128 / 255) | uint32_t(100 * 128 / 255) << 8);
}

TEST_F(LuaLcdGen1, OutlinesAndEllipses) {
  draw("lcd.setColor(255, 255, 255) lcd.drawRectangle(10, 10, 20, 10)");
  EXPECT_NE(px(10, 10), 0u);
  // The last pixel is start plus size less one: 10 + 20 - 1 = 29 and 10 + 10 - 1 = 19.
  EXPECT_NE(px(29, 19), 0u);
  EXPECT_EQ(px(20, 15), 0u) << "an outline";
  // Two rows of 20 and two columns of 8, as the corners already belong to the rows: 56 pixels.
  EXPECT_EQ(lit(0, 0, 320, 240), 2 * 20 + 2 * 8);

  draw("lcd.setColor(255, 255, 255) lcd.drawEllipse(100, 100, 20, 10)");
  // An ellipse reaches centre plus radius inclusive, here 100 + 20 and 100 + 10 at its extremes.
  EXPECT_NE(px(120, 100), 0u);
  EXPECT_NE(px(100, 110), 0u);
  EXPECT_NE(px(80, 100), 0u);
  EXPECT_NE(px(100, 90), 0u);
  EXPECT_EQ(px(100, 100), 0u);

  // Both radii 0: thirty segments of no length at the centre.
  draw("lcd.setColor(255, 255, 255) lcd.drawEllipse(50, 60, 0, 0)");
  EXPECT_NE(px(50, 60), 0u);
  EXPECT_EQ(lit(0, 0, 320, 240), 1);

  // A negative or zero size draws nothing, and so does a circle of radius 0, unlike the ellipse
  // above, which leaves one pixel.
  for (const char* code : {"lcd.drawRectangle(0, 0, -5, 10)", "lcd.drawCircle(10, 10, 0)",
                           "lcd.drawRectangle(10, 10, 20, 20, -3)", "lcd.drawFilledRectangle(10, 10, 0, 5)"}) {
    draw(std::string("lcd.setColor(255, 255, 255) ") + code);
    EXPECT_EQ(lit(0, 0, 320, 240), 0) << code;
  }
}

TEST_F(LuaLcdGen1, FontsMeasureInTheFirstGenerationsPixels) {
  const std::string printed = draw(R"(
    print(lcd.getTextWidth(FONT_NORMAL, 'abc'), lcd.getTextWidth(FONT_BIG, 'abc', 2))
    print(lcd.getTextHeight(FONT_NORMAL), lcd.getTextHeight(FONT_MINI), lcd.getTextHeight(FONT_MAXI))
  )");
  // The third argument of getTextWidth limits the characters measured, so 'abc' with 2 must equal
  // the width of "ab".
  const std::string expected =
      std::to_string(Font::getFontWidth(Font_Enum(0), "abc", -1)) + "\t" +
      std::to_string(Font::getFontWidth(Font_Enum(2), "ab", -1)) + "\n18\t12\t40\n";
  EXPECT_EQ(printed, expected) << err;
  // Without this, widths of 0 on both sides would satisfy the comparison above.
  EXPECT_GT(Font::getFontWidth(Font_Enum(0), "abc", -1), 0);

  // Bold reversed text (font value 9) stays within the letters' box.
  for (const char* font : {"FONT_BOLD", "FONT_BOLD | FONT_REVERSED"}) {
    draw(std::string("lcd.setColor(255, 255, 255) lcd.drawText(10, 10, 'Hi', ") + font + ")");
    // The check outside the box would also hold on an empty screen, so some lit pixels are
    // required first.
    EXPECT_GT(lit(0, 0, 320, 240), 0) << font;
    EXPECT_EQ(testhost::screen::countNotOutside(10, 10, Font::getFontWidth(Font_Enum(1), "Hi", -1), 18, 0), 0)
        << font;
  }

  draw("lcd.setColor(255, 255, 255) lcd.drawNumber(0, 0, 1234)");
  EXPECT_GT(lit(0, 0, 320, 18), 0);
  // The digits stay in rows 0 to 17; the remaining 222 rows are dark.
  EXPECT_EQ(lit(0, 18, 320, 222), 0);
}

TEST_F(LuaLcdGen1, LimitsAreThoseOfTheSmallScreen) {
  // pcall turns each refusal into a printed line, so the calls after it still run. The values sit
  // on both sides of the limits: 480 x 360 is accepted while 481 and 361 are refused, and a
  // clipping X of -160 passes while -161 does not. Since r is handed over explicitly as the first
  // argument, X is reported as argument #2.
  const std::string printed = draw(R"(
    print(pcall(lcd.createImage, 481, 10))
    print(pcall(lcd.createImage, 10, 361))
    print(lcd.createImage(480, 360).width)
    local r = lcd.renderer()
    print(pcall(r.setClipping, r, -161, 0, 10, 10))
    print(pcall(r.setClipping, r, 0, 361, 10, 10))
    print(pcall(r.setClipping, r, 0, 0, 481, 10))
    print(pcall(r.setClipping, r, -160, -120, 480, 360))
    print(pcall(lcd.drawImage, 0, 0, ':noSuchPicture'))
  )");
  EXPECT_EQ(printed,
            "false\tbad argument #1 to 'lcd.createImage' (Width must be a sane value.)\n"
            "false\tbad argument #2 to 'lcd.createImage' (Height must be a sane value.)\n"
            "480\n"
            "false\tbad argument #2 to '?' (X must be a sane value.)\n"
            "false\tbad argument #3 to '?' (Y must be a sane value.)\n"
            "false\tbad argument #4 to '?' (Width must be a sane value.)\n"
            "true\n"
            "false\tImage ':noSuchPicture' not found\n")
      << err;
}

TEST_F(LuaLcdGen1, PicturesAreDrawnUnscaledAndClipped) {
  // The polygon runs from -5 to 30, past all sides of the 20 x 20 image, so the image is filled to
  // its edges.
  const char* picture = R"(
    local img = lcd.createImage(20, 20)
    local r = lcd.renderer(img)
    lcd.setColor(0, 0, 255)
    r:addPoint(-5, -5) r:addPoint(30, -5) r:addPoint(30, 30) r:addPoint(-5, 30)
    r:renderPolygon()
  )";
  draw(std::string(picture) + "lcd.drawImage(50, 60, img)");
  EXPECT_EQ(px(50, 60) & 0xFF0000, 0xFF0000u) << std::hex << px(50, 60);
  // The picture's last pixel: 50 + 19 and 60 + 19.
  EXPECT_EQ(px(69, 79) & 0xFF0000, 0xFF0000u);
  EXPECT_EQ(testhost::screen::countNotOutside(50, 60, 20, 20, 0), 0) << "20 x 20 pixels, unscaled";

  // A negative position shows the lower right part at the area's corner.
  draw(std::string(picture) + "lcd.drawImage(-15, -10, img)", 100, 100, 100, 100);
  EXPECT_NE(px(100, 100), 0u);
  // Of the 20 x 20 picture, 20 - 15 = 5 columns and 20 - 10 = 10 rows remain inside the area.
  EXPECT_EQ(testhost::screen::countNotOutside(100, 100, 5, 10, 0), 0);

  // Built-in pictures by name.
  draw("lcd.setColor(255, 255, 255) lcd.drawImage(10, 10, ':ok')");
  EXPECT_GT(lit(10, 10, 310, 230), 0);
}

TEST_F(LuaLcdGen1, ClippingAndDrawingOutsideACallback) {
  draw(R"(
    lcd.setColor(255, 255, 255)
    lcd.setClipping(10, 10, 20, 20)
    lcd.drawFilledRectangle(0, 0, 100, 100)
    lcd.resetClipping()
    lcd.drawPoint(200, 200)
  )");
  EXPECT_EQ(testhost::screen::countNot(10, 10, 20, 20, 0xFFFFFF), 0);
  // The clipped fill leaves 400 pixels; the one extra is the point at (200, 200), which shows only
  // because resetClipping lifted the clip.
  EXPECT_EQ(lit(0, 0, 320, 240), 20 * 20 + 1);

  // The previous draw() left its pixels on the screen, which would spoil the count below.
  testhost::screen::clear(0);
  writeApp("Loop.lua",
           "return { loop = function() lcd.setColor(255, 255, 255) lcd.drawFilledRectangle(0, 0, 100, 100) end }");
  loadAndInit();
  step(2);
  // Drawing from loop, outside a print callback, leaves the screen untouched.
  EXPECT_EQ(lit(0, 0, 320, 240), 0);
}
