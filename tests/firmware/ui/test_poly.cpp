// Polygon renderer: coverage at known points, the non-zero rule, the outline cache, strokes,
// clipping, the point limit, pictures as targets and where AGG's memory comes from.
#include <math.h>

#include "runtime/media.h"
#include "runtime/sdram.h"
#include "ui/display.h"
#include "ui/poly.h"
#include "uitest.h"

namespace {

using testhost::screen::pixel;

class PolyTest : public UiTest {
protected:
  // A root surface over the whole screen.
  DisplayAdapter root{nullptr};
  Poly poly;

  void square(float x0, float y0, float x1, float y1) {
    poly.reset();
    poly.addPoint(x0, y0);
    poly.addPoint(x1, y0);
    poly.addPoint(x1, y1);
    poly.addPoint(x0, y1);
  }
  uint8_t red(int x, int y) { return uint8_t(pixel(x, y) & 0xFF); }
};

}  // namespace

TEST_F(PolyTest, FillsWholePixelsInsideAndPartCoversEdges) {
  poly.setDisplay(&root);
  square(10, 10, 20, 20);
  poly.renderPolygon(0xFFFFFFFF);
  EXPECT_EQ(pixel(10, 10), kWhite);
  EXPECT_EQ(pixel(19, 19), kWhite);
  EXPECT_EQ(pixel(9, 15), kBlack);
  EXPECT_EQ(pixel(20, 15), kBlack);
  EXPECT_EQ(pixel(15, 20), kBlack);
  EXPECT_EQ(testhost::screen::countNot(10, 10, 10, 10, kWhite), 0);
  EXPECT_EQ(testhost::screen::countNotOutside(10, 10, 10, 10, kBlack), 0);

  // Half a pixel at x = 30.5 and a quarter at y = 40.75: coverage by 1/256 of a pixel.
  testhost::screen::clear(0);
  square(30.5f, 40.75f, 40, 50);
  poly.renderPolygon(0xFFFFFFFF);
  EXPECT_NEAR(red(30, 45), 128, 2);
  EXPECT_NEAR(red(35, 40), 64, 2);
  EXPECT_NEAR(red(30, 40), 32, 2);
  EXPECT_EQ(red(31, 41), 255);
}

TEST_F(PolyTest, ColourBytesAreRedGreenBlueOnTheScreen) {
  poly.setDisplay(&root);
  square(0, 0, 4, 4);
  poly.renderPolygon(0x00332211);  // the alpha byte is ignored: the opacity decides
  const uint8_t* p = LCD_CurrentFrameBuffer() + 1 * 1440 + 1 * 3;
  EXPECT_EQ(p[0], 0x11);
  EXPECT_EQ(p[1], 0x22);
  EXPECT_EQ(p[2], 0x33);
}

TEST_F(PolyTest, SelfIntersectingStarIsFilledByTheNonZeroRule) {
  poly.setDisplay(&root);
  const float cx = 240, cy = 240, r = 100;
  for (int k = 0; k < 5; ++k) {  // a pentagram: every second corner of a pentagon
    const double a = -M_PI / 2 + k * 4 * M_PI / 5;
    poly.addPoint(float(cx + r * cos(a)), float(cy + r * sin(a)));
  }
  poly.renderPolygon(0xFFFFFFFF);
  // The inner pentagon is wound twice: filled under non-zero, empty under even-odd.
  EXPECT_EQ(pixel(240, 240), kWhite);
  EXPECT_EQ(pixel(240, 225), kWhite);
  // A spike of the star (wound once) and a gap between two spikes.
  EXPECT_EQ(pixel(240, 150), kWhite);
  EXPECT_EQ(pixel(240, 320), kBlack);
}

TEST_F(PolyTest, SurfaceClipMovesTheOriginAndLimitsTheDrawing) {
  DisplayAdapter child(&root);
  child.setDimensions(100, 120, 30, 20);
  poly.setDisplay(&child);
  square(-10, -10, 50, 50);
  poly.renderPolygon(0xFFFFFFFF);
  EXPECT_EQ(testhost::screen::countNot(100, 120, 30, 20, kWhite), 0);
  EXPECT_EQ(testhost::screen::countNotOutside(100, 120, 30, 20, kBlack), 0);

  // A surface clipped away entirely draws nothing, not into the surface used before.
  testhost::screen::clear(0);
  DisplayAdapter gone(&root);
  gone.setDimensions(600, 600, 10, 10);
  poly.setDisplay(&gone);
  poly.renderPolygon(0xFFFFFFFF);
  EXPECT_EQ(testhost::screen::countNot(0, 0, 480, 480, kBlack), 0);
}

TEST_F(PolyTest, OutlineIsCachedAcrossColourAndOpacity) {
  poly.setDisplay(&root);
  square(10, 10, 20, 20);
  poly.renderPolygon(0xFF0000FF);
  EXPECT_EQ(pixel(15, 15), 0x0000FFu);
  poly.renderPolygon(0xFF00FF00);
  poly.setOpacity(0.5f);
  poly.renderPolygon(0xFF00FF00);
  EXPECT_EQ(poly.outlineBuilds(), 1u);
  EXPECT_FALSE(poly.isChanged());
  // Green over green at half: still full green.
  EXPECT_EQ(pixel(15, 15), 0x00FF00u);

  poly.addPoint(10, 25);  // a new point rebuilds
  poly.setOpacity(1);
  poly.renderPolygon(0xFFFFFFFF);
  EXPECT_EQ(poly.outlineBuilds(), 2u);
  poly.setClipping(0, 0, 100, 100);
  poly.renderPolygon(0xFFFFFFFF);
  EXPECT_EQ(poly.outlineBuilds(), 3u);
  poly.resetClipping();
  poly.resetClipping();  // already off: nothing to rebuild
  poly.renderPolygon(0xFFFFFFFF);
  poly.renderPolygon(0xFFFFFFFF);
  EXPECT_EQ(poly.outlineBuilds(), 4u);
}

TEST_F(PolyTest, OpacityBounds) {
  struct Case {
    float opacity;
    uint32_t expected;
  };
  for (const Case& c : {Case{1.5f, kWhite}, Case{-1.0f, kBlack}, Case{0.0f, kBlack}}) {
    testhost::screen::clear(0);
    poly.setDisplay(&root);
    square(10, 10, 20, 20);
    poly.setOpacity(c.opacity);
    poly.renderPolygon(0xFFFFFFFF);
    EXPECT_EQ(pixel(15, 15), c.expected) << c.opacity;
  }
  testhost::screen::clear(0);
  poly.setOpacity(0.5f);
  poly.renderPolygon(0xFFFFFFFF);
  EXPECT_NEAR(red(15, 15), 127, 2);
}

TEST_F(PolyTest, OnePointDrawsNothingAndNoTargetIsHarmless) {
  poly.setDisplay(&root);
  poly.addPoint(10, 10);
  poly.renderPolygon(0xFFFFFFFF);
  poly.renderPolyline(5, 0xFFFFFFFF);
  EXPECT_EQ(testhost::screen::countNot(0, 0, 480, 480, kBlack), 0);

  Poly screenWithoutSurface;
  screenWithoutSurface.addPoint(0, 0);
  screenWithoutSurface.addPoint(100, 0);
  screenWithoutSurface.addPoint(100, 100);
  screenWithoutSurface.renderPolygon(0xFFFFFFFF);
  Poly nullPicture(nullptr, -2);
  nullPicture.addPoint(0, 0);
  nullPicture.addPoint(100, 0);
  nullPicture.addPoint(100, 100);
  nullPicture.renderPolyline(3, 0xFFFFFFFF);
  EXPECT_EQ(testhost::screen::countNot(0, 0, 480, 480, kBlack), 0);

  // Coordinates far outside the screen and not-a-number stay harmless.
  poly.reset();
  poly.addPoint(-1e30f, 5);
  poly.addPoint(1e30f, 5);
  poly.addPoint(NAN, 400);
  poly.renderPolygon(0xFFFFFFFF);
}

TEST_F(PolyTest, StraightStrokeCoversItsBandWithFlatEnds) {
  poly.setDisplay(&root);
  poly.addPoint(10, 10);
  poly.addPoint(50, 10);
  poly.renderPolyline(4, 0xFFFFFFFF);
  EXPECT_EQ(testhost::screen::countNot(10, 8, 40, 4, kWhite), 0);
  EXPECT_EQ(testhost::screen::countNotOutside(10, 8, 40, 4, kBlack), 0);
  EXPECT_FLOAT_EQ(poly.width(), 4);
}

TEST_F(PolyTest, RightAngleGetsABevelOutsideAndASharpCornerInside) {
  poly.setDisplay(&root);
  // Right, then down: a turn to the right on the screen.
  poly.addPoint(10, 10);
  poly.addPoint(50, 10);
  poly.addPoint(50, 50);
  poly.renderPolyline(4, 0xFFFFFFFF);
  const Vector<Point>& l = poly.left();
  const Vector<Point>& r = poly.right();
  // left (outer): start, the bevel's two points, end; right (inner): start, corner, end.
  ASSERT_EQ(l.count, 4);
  ASSERT_EQ(r.count, 3);
  EXPECT_FLOAT_EQ(l[1].x, 50);
  EXPECT_FLOAT_EQ(l[1].y, 8);
  EXPECT_FLOAT_EQ(l[2].x, 52);
  EXPECT_FLOAT_EQ(l[2].y, 10);
  EXPECT_FLOAT_EQ(r[1].x, 48);
  EXPECT_FLOAT_EQ(r[1].y, 12);
  // The bevel leaves the outer corner's tip uncovered.
  EXPECT_EQ(pixel(51, 8), kBlack);
  EXPECT_EQ(pixel(49, 9), kWhite);
  EXPECT_EQ(pixel(50, 30), kWhite);
}

TEST_F(PolyTest, PolylineCacheFollowsWidthAndKind) {
  poly.setDisplay(&root);
  poly.addPoint(10, 10);
  poly.addPoint(100, 60);
  poly.addPoint(200, 10);
  poly.renderPolyline(3, 0xFFFFFFFF);
  poly.renderPolyline(3, 0xFF0000FF);
  EXPECT_EQ(poly.outlineBuilds(), 1u);
  poly.renderPolyline(6, 0xFF0000FF);
  EXPECT_EQ(poly.outlineBuilds(), 2u);
  poly.renderPolygon(0xFF0000FF);  // now a fill of the same points
  EXPECT_EQ(poly.outlineBuilds(), 3u);
  EXPECT_FLOAT_EQ(poly.width(), 0);
  EXPECT_EQ(pixel(100, 30), 0x0000FFu);  // inside the triangle, far from the stroke
  poly.renderPolyline(6, 0xFFFFFFFF);
  EXPECT_EQ(poly.outlineBuilds(), 4u);
}

TEST_F(PolyTest, AtMost256PointsAreKept) {
  for (int i = 0; i < 300; ++i) poly.addPoint(float(i), float(i % 7));
  EXPECT_EQ(poly.pointList().count, Poly::kMaxPoints);
  EXPECT_FLOAT_EQ(poly.pointList()[255].x, 255);
  poly.setDisplay(&root);
  poly.renderPolyline(2, 0xFFFFFFFF);
  EXPECT_LE(poly.left().count, Poly::kMaxPoints);
  EXPECT_LE(poly.right().count, Poly::kMaxPoints);
  EXPECT_EQ(pixel(300, 3), kBlack);  // the 300th point's neighbourhood is never reached
  EXPECT_NE(pixel(100, 2), kBlack);
}

TEST_F(PolyTest, ClippingKeepsInsideCutsCornersAndDropsOutside) {
  poly.setDisplay(&root);
  poly.setClipping(0, 0, 100, 100);
  poly.addPoint(10, 10);
  poly.addPoint(50, 10);
  poly.addPoint(10, 50);
  poly.renderPolygon(0xFFFFFFFF);
  ASSERT_EQ(poly.pointList().count, 3);  // wholly inside: the same three points
  std::vector<std::pair<float, float>> kept;
  for (unsigned i = 0; i < 3; ++i) kept.push_back({poly.pointList()[i].x, poly.pointList()[i].y});
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(kept, (std::vector<std::pair<float, float>>{{10, 10}, {10, 50}, {50, 10}}));

  // One corner beyond the right edge: that corner becomes two points.
  poly.reset();
  poly.addPoint(10, 10);
  poly.addPoint(150, 50);
  poly.addPoint(10, 90);
  poly.renderPolygon(0xFFFFFFFF);
  EXPECT_EQ(poly.pointList().count, 4);
  for (unsigned i = 0; i < poly.pointList().count; ++i) EXPECT_LE(poly.pointList()[i].x, 100);
  EXPECT_EQ(testhost::screen::countNot(100, 0, 380, 480, kBlack), 0);

  testhost::screen::clear(0);
  poly.reset();
  poly.addPoint(200, 200);
  poly.addPoint(300, 200);
  poly.addPoint(300, 300);
  poly.renderPolygon(0xFFFFFFFF);
  EXPECT_EQ(poly.pointList().count, 0);
  EXPECT_EQ(testhost::screen::countNot(0, 0, 480, 480, kBlack), 0);
}

TEST_F(PolyTest, PicturesOf32BitsAreWrittenBlueGreenRedAlpha) {
  Media::MediaImage picture;
  picture.createImage(8, 8, 32);
  ASSERT_NE(picture.pixels, nullptr);
  memset(picture.pixels, 0, 8 * 8 * 4);
  Poly onPicture(&picture, 7);
  EXPECT_EQ(onPicture.ownerRef, 7);
  onPicture.addPoint(2, 2);
  onPicture.addPoint(6, 2);
  onPicture.addPoint(6, 6);
  onPicture.addPoint(2, 6);
  onPicture.setDisplay(&root);  // a picture renderer ignores the screen
  onPicture.renderPolygon(0x00332211);
  const uint8_t* p = picture.pixels + (3 * 8 + 3) * 4;
  EXPECT_EQ(p[0], 0x33);
  EXPECT_EQ(p[1], 0x22);
  EXPECT_EQ(p[2], 0x11);
  EXPECT_EQ(p[3], 0xFF);
  EXPECT_EQ(picture.pixels[0], 0);
  EXPECT_EQ(testhost::screen::countNot(0, 0, 480, 480, kBlack), 0);

  Media::MediaImage rgb;
  rgb.createImage(4, 4, 24);
  ASSERT_NE(rgb.pixels, nullptr);
  memset(rgb.pixels, 0, 4 * 4 * 3);
  Poly onRgb(&rgb, -2);
  onRgb.addPoint(0, 0);
  onRgb.addPoint(4, 0);
  onRgb.addPoint(4, 4);
  onRgb.renderPolygon(0x00332211);
  EXPECT_EQ(rgb.pixels[(0 * 4 + 3) * 3 + 0], 0x11);  // the screen's order
  EXPECT_EQ(rgb.pixels[(0 * 4 + 3) * 3 + 2], 0x33);
}

TEST_F(PolyTest, CellBlocksComeFromTheSdramHeap) {
  const size_t before = get_used_size(sdram_heap);
  const unsigned long fallback = aggmem::fallbackBlocks();
  {
    Poly big;
    big.setDisplay(&root);
    for (int i = 0; i < 256; ++i) {
      const double a = i * 2 * M_PI / 256;
      const double r = (i % 2) ? 230 : 60;
      big.addPoint(float(240 + r * cos(a)), float(240 + r * sin(a)));
    }
    big.renderPolygon(0xFFFFFFFF);
    EXPECT_GE(get_used_size(sdram_heap), before + 65536);
    EXPECT_EQ(aggmem::fallbackBlocks(), fallback);
  }
  EXPECT_EQ(get_used_size(sdram_heap), before);  // all given back
}
