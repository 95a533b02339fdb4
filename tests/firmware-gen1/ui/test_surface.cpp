// The drawing surface: placement inside a parent, scroll and cut-top correction, visibility
// tests and the font of a call.
#include "forms_fixture.h"
#include "runtime/font.h"
#include "runtime/fwstring.h"

namespace {

// Starts each test on a white screen, so that drawing in black can be measured as the number of
// pixels that are not white.
class SurfaceTest : public Gen1FormsTest {
protected:
  void SetUp() override {
    Gen1FormsTest::SetUp();
    display->clear();  // profile 0: white
  }
  int notWhite(int x, int y, int w, int h) {
    return testhost::screen::countNot(x, y, w, h, 0xFFFFFF);
  }
  int allNotWhite() { return notWhite(0, 0, 320, 240); }
};

}  // namespace

TEST_F(SurfaceTest, RootCoversTheScreenAndIgnoresPlacement) {
  DisplayAdapter root(display);
  EXPECT_EQ(root.width, 320);
  EXPECT_EQ(root.height, 240);
  root.setDimensions(10, 10, 20, 20);
  EXPECT_EQ(root.x, 0);
  EXPECT_EQ(root.width, 320);
  EXPECT_EQ(root.height, 240);
}

TEST_F(SurfaceTest, ChildCutAtTheTopShowsItsLowerRowsAtTheParentsEdge) {
  DisplayAdapter root(display);
  DisplayAdapter parent(&root);
  // The parent covers screen rows 50 to 149, so anything drawn above row 50 would have left it.
  parent.setDimensions(0, 50, 320, 100);
  DisplayAdapter child(&parent);
  child.setDimensions(0, -20, 100, 60);
  // A top of -20 hides 20 of the 60 rows and leaves a height of 40. The absolute position is the
  // parent's edge, 50, and not 30.
  EXPECT_EQ(child.hiddenTop, 20);
  EXPECT_EQ(child.height, 40);
  int16_t ax, ay;
  child.getAbsolutePosition(&ax, &ay);
  EXPECT_EQ(ax, 0);
  EXPECT_EQ(ay, 50);
  display->setColor(0xFF000000);
  // Rows keep their numbers from the uncut child: row 20 lands on 50 + 20 - 20 = 50.
  child.filledRectangle(0, 20, 1, 1);  // row 20 of the child
  EXPECT_EQ(testhost::screen::pixel(0, 50), 0u);
  child.filledRectangle(5, 10, 1, 1);  // a cut row: nothing
  // Exactly one pixel in total: the one from row 20.
  EXPECT_EQ(allNotWhite(), 1);
}

TEST_F(SurfaceTest, HorizontalPlacementEdges) {
  DisplayAdapter root(display);
  DisplayAdapter parent(&root);
  parent.setDimensions(20, 0, 200, 100);
  DisplayAdapter left(&parent);
  left.setDimensions(-10, 0, 100, 10);
  EXPECT_EQ(left.x, 0);
  // The 10 columns left of the parent are taken off the width, but unlike the rows cut at the top
  // they are not remembered: column 0 is drawn at screen column 20.
  EXPECT_EQ(left.width, 90);
  EXPECT_EQ(left.absX, 20);
  display->setColor(0xFF000000);
  left.filledRectangle(0, 0, 1, 1);  // not shifted by the cut columns
  EXPECT_EQ(testhost::screen::pixel(20, 0), 0u);
  DisplayAdapter beyond(&parent);
  // A left edge of 300 in a parent 200 wide is pulled back to 200, and no width remains.
  beyond.setDimensions(300, 0, 50, 10);
  EXPECT_EQ(beyond.x, 200);
  EXPECT_EQ(beyond.width, 0);
  DisplayAdapter wide(&parent);
  // 150 + 100 passes the width of 200 and 90 + 30 the height of 100, so 50 columns and 10 rows are
  // left.
  wide.setDimensions(150, 90, 100, 30);
  EXPECT_EQ(wide.width, 50);
  EXPECT_EQ(wide.height, 10);
}

TEST_F(SurfaceTest, ScrollMovesDrawingAndLaterPlacements) {
  DisplayAdapter root(display);
  DisplayAdapter area(&root);
  area.setDimensions(0, 100, 320, 50);
  // Scrolling up from the start stops at 0.
  area.scroll(-5);
  EXPECT_EQ(area.scrollOffset, 0);
  // The child must be placed after this, because placement takes in the current offset: y is 40 -
  // 30 = 10, and on the screen 100 + 10 = 110.
  area.scroll(30);
  DisplayAdapter child(&area);
  child.setDimensions(0, 40, 320, 20);
  EXPECT_EQ(child.y, 10);
  EXPECT_EQ(child.absY, 110);
  display->setColor(0xFF000000);
  // Drawing is shifted in the same way: 100 + 35 - 30 = 105.
  area.filledRectangle(0, 35, 1, 1);
  EXPECT_EQ(testhost::screen::pixel(0, 105), 0u);
}

TEST_F(SurfaceTest, NothingIsDrawnOnAZeroHeightSurface) {
  DisplayAdapter root(display);
  DisplayAdapter flat(&root);
  // The width is a normal 100, so it is the height of 0 alone that must stop each kind of drawing.
  flat.setDimensions(0, 10, 100, 0);
  display->setColor(0xFF000000);
  flat.filledRectangle(0, 0, 10, 10);
  flat.rectangle(0, 0, 10, 10);
  flat.line(0, 0, 10, 0);
  flat.setPixel(1, 1);
  flat.string(0, 0, "ABC", FONT_14x18);
  flat.number(12, 0, 0, FONT_14x18);
  flat.circle(5, 5, 3);
  EXPECT_EQ(allNotWhite(), 0);
}

TEST_F(SurfaceTest, LinesAboveAreSkippedAndCrossingLinesClipped) {
  DisplayAdapter root(display);
  DisplayAdapter area(&root);
  area.setDimensions(0, 100, 320, 50);
  display->setColor(0xFF000000);
  area.line(10, -5, 10, -1);
  EXPECT_EQ(allNotWhite(), 0);
  // The line runs from row -5 to 55, but just rows 0 to 49 belong to the area: screen rows 100 to
  // 149 turn black and none outside.
  area.line(10, -5, 10, 55);
  EXPECT_EQ(testhost::screen::countNot(10, 100, 1, 50, 0), 0);
  EXPECT_EQ(notWhite(0, 0, 320, 100) + notWhite(0, 150, 320, 90), 0);
}

TEST_F(SurfaceTest, StringOfTheBigFontIsDrawnWhileOneRowShows) {
  DisplayAdapter root(display);
  DisplayAdapter area(&root);
  area.setDimensions(0, 100, 320, 50);
  display->setColor(0xFF000000);
  // The offsets below rest on this height, so the test stops here if the font differs.
  ASSERT_EQ(Font::getFontHeight(FONT_30x40_BOLD), 40);
  area.string(0, -40, "8", FONT_30x40_BOLD);
  EXPECT_EQ(allNotWhite(), 0);
  area.string(0, -39, "8", FONT_30x40_BOLD);  // only its last row may reach row 100
  // Ink in row 100 is allowed but not demanded, since the last row of the glyph may be blank.
  EXPECT_EQ(notWhite(0, 0, 320, 100) + notWhite(0, 101, 320, 139), 0);
}

TEST_F(SurfaceTest, TextCallRestoresTheDisplayFont) {
  DisplayAdapter root(display);
  // Neither text call uses this font, so a call that left its own font behind would show.
  display->font().setFont(FONT_10x12_BOLD);
  String text("Ab");
  root.string(0, 0, text, FONT_30x40_BOLD);
  root.number(42, 0, 50, FONT_19x22_BOLD);
  EXPECT_EQ(display->font().getFont(), FONT_10x12_BOLD);
}

TEST_F(SurfaceTest, ClearOnlyFromTheRoot) {
  DisplayAdapter root(display);
  display->setColor(0xFF000000);
  root.filledRectangle(0, 0, 320, 240);
  DisplayAdapter child(&root);
  // On a child the call does nothing: the whole screen is still black.
  child.clear();
  EXPECT_EQ(testhost::screen::countNot(0, 0, 320, 240, 0), 0);
  root.clear();
  EXPECT_EQ(allNotWhite(), 0);
}

TEST_F(SurfaceTest, ColourWordIsRedInTheLowByte) {
  DisplayAdapter root(display);
  root.setColor(255, 0, 0, 255);
  // Red is in the lowest byte and the opaque alpha in the highest.
  EXPECT_EQ(root.getColor(), 0xFF0000FFu);
  root.filledRectangle(0, 0, 1, 1);
  EXPECT_EQ(testhost::screen::pixel(0, 0), rgb(255, 0, 0));
}

TEST_F(SurfaceTest, AggBufferStartsAtTheAbsoluteOrigin) {
  DisplayAdapter root(display);
  DisplayAdapter area(&root);
  area.setDimensions(10, 20, 30, 40);
  agg::rendering_buffer buffer;
  area.attachBuffer(&buffer);
  // A pixel takes 3 bytes and a screen row 320 x 3 = 960, so the start is 20 x 960 + 10 x 3 =
  // 19230 bytes in.
  EXPECT_EQ(buffer.buf(), display->getFrameBuffer() + 20 * 960 + 10 * 3);
  EXPECT_EQ(buffer.width(), 30u);
  EXPECT_EQ(buffer.height(), 40u);
  // The stride is that of the full screen, not the area's 90 bytes; with 90 the next row would not
  // start below the first.
  EXPECT_EQ(buffer.stride(), 960);
}
