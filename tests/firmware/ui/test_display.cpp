// The drawing surface: nested clipped surfaces and the primitives drawn through them.
#include <gtest/gtest.h>

#include "runtime/fwstring.h"
#include "ui/display.h"
#include "ui/font.h"
#include "uitest.h"

using testhost::screen::countNot;
using testhost::screen::countNotOutside;
using testhost::screen::pixel;

class DisplayTest : public UiTest {};

namespace {

void expectClip(const DisplayAdapter& a, int x1, int y1, int x2, int y2) {
  EXPECT_EQ(a.clipX1(), x1);
  EXPECT_EQ(a.clipY1(), y1);
  EXPECT_EQ(a.clipX2(), x2);
  EXPECT_EQ(a.clipY2(), y2);
}

struct PrintRecorder {
  int calls = 0;
  DisplayAdapter* surface = nullptr;
  void printComponent(DisplayAdapter* s, bool) {
    ++calls;
    surface = s;
  }
};

}  // namespace

TEST_F(DisplayTest, RootSurfaceCoversTheScreen) {
  DisplayAdapter root;
  EXPECT_EQ(root.boxX1(), 0);
  EXPECT_EQ(root.boxX2(), 32766);
  EXPECT_EQ(root.boxY2(), 32766);
  expectClip(root, 0, 0, 479, 479);
  root.setDimensions(100, 50, 20, 20);  // a root keeps the whole screen as its clip
  expectClip(root, 0, 0, 479, 479);
  EXPECT_EQ(root.getPositionOffset(), 100u | (50u << 16));
}

TEST_F(DisplayTest, ChildSurfacesNestTheirOriginsAndClips) {
  DisplayAdapter root;
  DisplayAdapter a(&root);
  EXPECT_EQ(a.width(), 32767);
  expectClip(a, 0, 0, 479, 479);
  a.setDimensions(100, 40, 200, 100);
  expectClip(a, 100, 40, 299, 139);
  DisplayAdapter b(&a);  // the parent's size at the parent's origin
  EXPECT_EQ(b.boxX1(), 0);
  EXPECT_EQ(b.boxX2(), 199);
  expectClip(b, 100, 40, 299, 139);
  b.setDimensions(150, -10, 100, 30);  // sticks out right and above
  expectClip(b, 250, 40, 299, 59);
  EXPECT_EQ(b.getPositionOffset(), uint32_t(250) | (uint32_t(30) << 16));
  EXPECT_EQ(b.offsetX(), 250);
  EXPECT_EQ(b.offsetY(), 30);
  b.resetDimensions();
  expectClip(b, 100, 40, 299, 139);
  // Negative offsets survive the packing.
  DisplayAdapter c(&root);
  c.setDimensions(-20, -5, 50, 50);
  EXPECT_EQ(c.offsetX(), -20);
  EXPECT_EQ(c.offsetY(), -5);
  expectClip(c, 0, 0, 29, 44);
}

TEST_F(DisplayTest, ChildOfAnEmptyClipIsEmptyAndDrawsNothing) {
  DisplayAdapter root;
  DisplayAdapter parent(&root);
  parent.setDimensions(600, 10, 50, 50);  // off screen
  EXPECT_FALSE(parent.clipValid());
  DisplayAdapter child(&parent);
  EXPECT_FALSE(child.clipValid());
  child.setDimensions(-700, 0, 800, 50);
  EXPECT_FALSE(child.clipValid());
  EXPECT_FALSE(child.hasArea());

  const uint8_t bits[8] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  child.drawLine(0, 0, 30, 0, 1);
  child.drawLine(0, 0, 30, 20, 2);
  child.drawBitmap(nullptr, 0, 0, 40, 40, uint8_t(255), 8);
  child.drawBitmap(bits, 0, 0, 8, 8, Font_Enum(0), 1);
  const int ox = child.offsetX(), oy = child.offsetY();
  child.filledRectangle(ox, oy, 40, 40);
  child.filledRoundedRectangle(ox, oy, 40, 40, 8);
  child.roundedRectangle(ox, oy, 40, 40, 8);
  child.circle(ox + 20, oy + 20, 10);
  child.string(ox, oy, "Text", Font_Enum(0));
  child.number(-12, ox, oy, Font_Enum(0));
  PrintRecorder r;
  child.drawComponent(r, false);
  EXPECT_EQ(r.calls, 0);
  EXPECT_EQ(countNot(0, 0, 480, 480, kBlack), 0);
}

TEST_F(DisplayTest, DrawComponentNeedsAPositiveArea) {
  DisplayAdapter root;
  DisplayAdapter s(&root);
  PrintRecorder r;
  s.setDimensions(10, 10, 1, 30);  // one pixel wide: valid, but no positive width
  EXPECT_TRUE(s.clipValid());
  s.drawComponent(r, true);
  EXPECT_EQ(r.calls, 0);
  s.setDimensions(10, 10, 2, 2);
  s.drawComponent(r, true);
  EXPECT_EQ(r.calls, 1);
  EXPECT_EQ(r.surface, &s);
}

TEST_F(DisplayTest, RectanglesAndAxisLinesAreClipped) {
  DisplayAdapter root;
  DisplayAdapter s(&root);
  s.setDimensions(100, 100, 50, 40);
  s.filledRectangle(80, 90, 100, 100);  // absolute, larger than the clip
  EXPECT_EQ(countNot(100, 100, 50, 40, kWhite), 0);
  EXPECT_EQ(countNotOutside(100, 100, 50, 40, kBlack), 0);

  testhost::screen::clear(0);
  // Relative lines: a horizontal line of width 3 is still one row; vertical one column.
  s.drawLine(40, 5, -10, 5, 3);
  EXPECT_EQ(countNot(100, 105, 41, 1, kWhite), 0);
  EXPECT_EQ(countNotOutside(100, 105, 41, 1, kBlack), 0);
  testhost::screen::clear(0);
  s.drawLine(7, 50, 7, 2, 5);
  EXPECT_EQ(countNot(107, 102, 1, 38, kWhite), 0);
  EXPECT_EQ(countNotOutside(107, 102, 1, 38, kBlack), 0);
  testhost::screen::clear(0);
  s.drawLine(0, 0, 20, 20, 0);  // width 0 draws nothing
  EXPECT_EQ(countNot(0, 0, 480, 480, kBlack), 0);
}

TEST_F(DisplayTest, NullBitmapFillsAtTheColoursOwnAlpha) {
  DisplayAdapter root;
  Current_Color = 0x80FFFFFF;
  root.drawBitmap(nullptr, 10, 10, 5, 5, uint8_t(128), 8);  // the opacity is not applied
  EXPECT_EQ(countNot(10, 10, 5, 5, 0x808080), 0);
  EXPECT_EQ(countNotOutside(10, 10, 5, 5, kBlack), 0);
  root.drawBitmap(nullptr, 30, 30, 0, 5, uint8_t(255), 8);
  root.drawBitmap(nullptr, 30, 30, 5, -1, uint8_t(255), 8);
  EXPECT_EQ(countNotOutside(10, 10, 5, 5, kBlack), 0);
}

TEST_F(DisplayTest, BitmapsAreClippedWithASourceOffset) {
  DisplayAdapter root;
  DisplayAdapter s(&root);
  s.setDimensions(20, 20, 10, 10);
  // 24-bit picture 16 x 16 whose pixel value encodes its column and row.
  uint8_t pic[16 * 16 * 3];
  for (int r = 0; r < 16; ++r)
    for (int c = 0; c < 16; ++c) {
      uint8_t* p = pic + (r * 16 + c) * 3;
      p[0] = 0;
      p[1] = uint8_t(r);
      p[2] = uint8_t(c);
    }
  s.drawBitmap(pic, -4, -6, 16, 16, uint8_t(255), 24);  // relative: absolute (16, 14)
  EXPECT_EQ(countNotOutside(20, 20, 10, 10, kBlack), 8 * 0 + 0);
  // Screen (20, 20) shows picture column 4, row 6; (29, 29) column 13, row 15.
  EXPECT_EQ(pixel(20, 20), uint32_t(4 | (6 << 8)));
  EXPECT_EQ(pixel(29, 29), uint32_t(13 | (15 << 8)));
}

TEST_F(DisplayTest, OneBitPicturesAndTheGrayedCheckerboard) {
  DisplayAdapter root;
  DisplayAdapter s(&root);
  s.setDimensions(0, 0, 12, 480);
  // 16 x 2, all bits set: the surface cuts it at 12 columns.
  const uint8_t bits[4] = {0xFF, 0xFF, 0xFF, 0xFF};
  s.drawBitmap(bits, 0, 0, 16, 2, Font_Enum(0), 1);
  EXPECT_EQ(countNot(0, 0, 12, 2, kWhite), 0);
  EXPECT_EQ(countNotOutside(0, 0, 12, 2, kBlack), 0);
  testhost::screen::clear(0);
  s.drawBitmap(bits, 0, 10, 16, 2, FONT_GRAYED, 1);
  // Even row masked with 0xAA: columns 0, 2, 4...; odd row with 0x55: columns 1, 3, 5...
  for (int c = 0; c < 12; ++c) {
    EXPECT_EQ(pixel(c, 10), c % 2 == 0 ? kWhite : kBlack) << c;
    EXPECT_EQ(pixel(c, 11), c % 2 == 1 ? kWhite : kBlack) << c;
  }
  // Rows are padded to whole bytes: a 3-pixel wide picture takes one byte a row.
  testhost::screen::clear(0);
  const uint8_t narrow[2] = {0xA0, 0x40};  // row 0: x0 x2, row 1: x1
  root.bitmap1bpp(narrow, 100, 100, 3, 2, Font_Enum(0));
  EXPECT_EQ(pixel(100, 100), kWhite);
  EXPECT_EQ(pixel(102, 100), kWhite);
  EXPECT_EQ(pixel(101, 101), kWhite);
  EXPECT_EQ(countNot(0, 0, 480, 480, kBlack), 3);
}

TEST_F(DisplayTest, AntiAliasedLineStaysInsideItsBoundsAndClip) {
  DisplayAdapter root;
  root.line(10, 10, 110, 60, 1);  // shallow: walked by columns
  EXPECT_EQ(countNotOutside(10, 10, 101, 53, kBlack), 0);
  for (int x = 10; x <= 110; ++x) EXPECT_GT(countNot(x, 10, 1, 53, kBlack), 0) << x;
  EXPECT_EQ(pixel(10, 10), kWhite);  // the exact start has full alpha
  testhost::screen::clear(0);
  root.line(200, 300, 220, 200, 3);  // steep, 3 wide: walked by rows from the top end
  for (int y = 200; y <= 300; ++y) EXPECT_GE(countNot(195, y, 30, 1, kBlack), 3) << y;
  EXPECT_EQ(countNotOutside(195, 200, 30, 101, kBlack), 0);
  // A single point does not divide by zero.
  testhost::screen::clear(0);
  root.line(5, 5, 5, 5, 1);
  EXPECT_EQ(pixel(5, 5), kWhite);
  // Clipped by a child surface.
  testhost::screen::clear(0);
  DisplayAdapter s(&root);
  s.setDimensions(0, 0, 50, 50);
  s.line(0, 0, 200, 100, 2);
  EXPECT_GT(countNot(0, 0, 50, 50, kBlack), 0);
  EXPECT_EQ(countNotOutside(0, 0, 50, 50, kBlack), 0);
}

TEST_F(DisplayTest, RoundedRectangleOutline) {
  DisplayAdapter root;
  root.roundedRectangle(100, 100, 60, 40, 8);
  // Straight edges between the corners.
  EXPECT_EQ(countNot(108, 100, 44, 1, kWhite), 0);
  EXPECT_EQ(countNot(108, 139, 44, 1, kWhite), 0);
  EXPECT_EQ(countNot(100, 108, 1, 24, kWhite), 0);
  EXPECT_EQ(countNot(159, 108, 1, 24, kWhite), 0);
  // The corner pixel itself lies outside the arc, the inside stays empty.
  EXPECT_EQ(pixel(100, 100), kBlack);
  EXPECT_EQ(pixel(159, 139), kBlack);
  EXPECT_EQ(countNot(103, 103, 54, 34, kBlack), 0);
  EXPECT_EQ(countNotOutside(100, 100, 60, 40, kBlack), 0);
  // The arcs close the outline: every row of the box has pixels at both sides.
  for (int y = 100; y < 140; ++y) {
    EXPECT_GT(countNot(100, y, 9, 1, kBlack), 0) << y;
    EXPECT_GT(countNot(151, y, 9, 1, kBlack), 0) << y;
  }
}

TEST_F(DisplayTest, FilledRoundedRectangle) {
  DisplayAdapter root;
  Current_Color = 0xFF0000FF;
  root.filledRoundedRectangle(100, 100, 80, 50, 10);
  EXPECT_EQ(countNot(100, 110, 80, 30, 0x0000FF), 0);  // middle band
  EXPECT_EQ(countNot(110, 100, 60, 50, 0x0000FF), 0);  // between the corners
  EXPECT_EQ(pixel(100, 100), kBlack);                  // corners cut
  EXPECT_EQ(pixel(179, 149), kBlack);
  EXPECT_EQ(countNotOutside(100, 100, 80, 50, kBlack), 0);
  // The corners are symmetric and have soft edges.
  int soft = 0;
  for (int y = 100; y < 110; ++y)
    for (int x = 100; x < 110; ++x) {
      const uint32_t p = pixel(x, y);
      EXPECT_EQ(p, pixel(179 - (x - 100), y)) << x << "," << y;
      EXPECT_EQ(p, pixel(x, 149 - (y - 100))) << x << "," << y;
      soft += p != kBlack && p != 0x0000FF;
    }
  EXPECT_GT(soft, 0);

  // A pill: the radius exceeds half the width; the shape stays inside its box.
  testhost::screen::clear(0);
  Current_Color = 0xFF0000FF;
  root.filledRoundedRectangle(300, 300, 20, 60, 15);
  EXPECT_EQ(countNotOutside(300, 300, 20, 60, kBlack), 0);
  EXPECT_EQ(countNot(300, 315, 20, 30, 0x0000FF), 0);
  EXPECT_EQ(pixel(310, 302), 0x0000FFu);

  // Translucent colour: no pixel is painted twice.
  testhost::screen::clear(0);
  Current_Color = 0x80FFFFFF;
  root.filledRoundedRectangle(20, 20, 40, 30, 12);
  for (int y = 20; y < 50; ++y)
    for (int x = 20; x < 60; ++x) EXPECT_LE(pixel(x, y) & 0xFF, 0x80u) << x << "," << y;
  EXPECT_EQ(pixel(40, 35), 0x808080u);
}

TEST_F(DisplayTest, CircleIsATwoPixelRing) {
  DisplayAdapter root;
  root.circle(240, 240, 50);
  EXPECT_EQ(pixel(240, 290), kWhite);  // d = r exactly: full alpha at the radius
  EXPECT_EQ(pixel(290, 240), kWhite);
  EXPECT_EQ(pixel(190, 240), kWhite);
  EXPECT_EQ(pixel(240, 190), kWhite);
  EXPECT_EQ(countNot(210, 210, 60, 60, kBlack), 0);  // inside stays empty
  EXPECT_EQ(countNotOutside(189, 189, 103, 103, kBlack), 0);
  // Symmetric in both axes.
  for (int y = 189; y <= 291; ++y)
    for (int x = 189; x <= 291; ++x) ASSERT_EQ(pixel(x, y), pixel(480 - x, y)) << x << "," << y;
}

TEST_F(DisplayTest, TextIsDrawnOnlyInsideTheClip) {
  DisplayAdapter root;
  DisplayAdapter s(&root);
  const Font_Enum font = Font_Enum(0);
  const int h = Font::getFontHeight(font);
  ASSERT_GT(h, 0);
  const int w = Font::getFontWidth(font, "Mwmw", 0x7FFFFFFF);
  s.setDimensions(100, 100, w / 2, h);
  s.string(100, 100, "Mwmw", font);
  EXPECT_GT(countNot(100, 100, w / 2, h, kBlack), 0);
  EXPECT_EQ(countNotOutside(100, 100, w / 2, h, kBlack), 0);

  // Starting left of the clip still draws the glyphs that fall inside it.
  testhost::screen::clear(0);
  s.string(100 - w / 2, 100, "Mwmw", font);
  EXPECT_GT(countNot(100, 100, w / 2, h, kBlack), 0);
  EXPECT_EQ(countNotOutside(100, 100, w / 2, h, kBlack), 0);

  // Entirely below or right of the clip: nothing.
  testhost::screen::clear(0);
  s.string(100, 100 + h, "Mwmw", font);
  s.string(100 + w, 100, "Mwmw", font);
  EXPECT_EQ(countNot(0, 0, 480, 480, kBlack), 0);
}

TEST_F(DisplayTest, NumbersDrawTheirDigitsAndSuffix) {
  DisplayAdapter root;
  const Font_Enum font = Font_Enum(0);
  const int h = Font::getFontHeight(font);
  struct Case {
    int value;
    const char* text;
  } cases[] = {{-1205, "-1205"}, {0, "0"}, {7, "7"}, {-2147483647 - 1, "-2147483648"}};
  for (const Case& c : cases) {
    const int w = Font::getFontWidth(font, c.text, 0x7FFFFFFF);
    testhost::screen::clear(0);
    root.number(c.value, 10, 10, font);
    // Inked area equals that of the same text drawn with string().
    std::vector<uint32_t> drawn;
    for (int y = 0; y < h + 20; ++y)
      for (int x = 0; x < w + 20; ++x) drawn.push_back(pixel(x, y));
    testhost::screen::clear(0);
    root.string(10, 10, c.text, font);
    size_t i = 0;
    for (int y = 0; y < h + 20; ++y)
      for (int x = 0; x < w + 20; ++x) ASSERT_EQ(drawn[i++], pixel(x, y)) << c.text;
    EXPECT_GT(countNot(10, 10, w, h, kBlack), 0) << c.text;
  }
  // The suffix follows the digits.
  const String suffix("%");
  testhost::screen::clear(0);
  root.number(42, 10, 10, font, &suffix);
  const int digits = Font::getFontWidth(font, "42", 0x7FFFFFFF);
  const int all = Font::getFontWidth(font, "42%", 0x7FFFFFFF);
  EXPECT_GT(countNot(10 + digits, 0, all - digits, 60, kBlack), 0);
}

TEST_F(DisplayTest, BacklightState) {
  Display::setBacklight(5);
  EXPECT_EQ(Display::s_backlightValue, 20);
  Display::setBacklight(2000);
  EXPECT_EQ(Display::s_backlightValue, 1000);
  Display::setBacklight(400);
  Display::backlightEnable();
  EXPECT_EQ(Display::s_backLightFadeOffDelay, -1);
  Display::backlightDisable(false);
  EXPECT_EQ(Display::s_backLightFadeOffDelay, -1);
  Display::backlightDisable(true);
  EXPECT_EQ(Display::s_backLightFadeOffDelay, 400);
  Display::setBacklight(600);
  Display::backlightDisable(true);  // already fading: unchanged
  EXPECT_EQ(Display::s_backLightFadeOffDelay, 400);
  Display::backlightEnable();
  EXPECT_EQ(Display::getMaxBacklight(), 1000);
}
