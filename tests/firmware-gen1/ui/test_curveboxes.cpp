// The curve editor, its preview and the balance editor of the first generation: shapes, keys,
// the live markers, the smooth stroke against points computed by python3, bad shapes, and the
// graphs against a reference frame.
#include <stdio.h>
#include <string.h>

#include <cmath>
#include <string>
#include <vector>

#include "../../firmware/ui/layout_reference.h"
#include "surface_fixture.h"
#include "ui/curvebox.h"
#include "ui/poly.h"

namespace {

// The two helpers widen the first count entries of a box's coordinate arrays to int, so a test
// compares whole shapes at once, and a failure prints numbers where int8_t values would come out
// as characters. Entries past count are left out, as they are no part of the current shape.
class CurveGen1Test : public SurfaceTest {
protected:
  std::vector<int> xs(const Curvebox& b) { return std::vector<int>(b.x, b.x + b.count); }
  std::vector<int> ys(const Curvebox& b) { return std::vector<int>(b.y, b.y + b.count); }
};

// One counter serves each test that installs countChange, so a test sets it back to 0 just before
// the keys it wants to count.
int changes = 0;
void countChange(void*, FormComponent*) { ++changes; }

TEST_F(CurveGen1Test, ANewBoxIsStandardAndThreePointLaysOutTheDiagonal) {
  Curvebox box(FONT_14x18);
  EXPECT_EQ(box.type, 0);
  EXPECT_EQ(box.count, 1);
  EXPECT_EQ(box.x[0], 0);
  EXPECT_EQ(box.y[0], 0);
  EXPECT_EQ(box.height, 140);
  EXPECT_EQ(box.padding, 10);
  EXPECT_EQ(box.markerX, 50);
  EXPECT_EQ(box.markerY, 50);
  box.setType(8, true);
  EXPECT_EQ(xs(box), (std::vector<int>{-100, 0, 100}));
  EXPECT_EQ(ys(box), (std::vector<int>{-100, 0, 100}));
  box.setType(11, true);
  EXPECT_EQ(xs(box), (std::vector<int>{-100, -75, -50, -25, 0, 25, 50, 75, 100}));
  EXPECT_EQ(ys(box), xs(box));
  // Type 7 is a step: its second and third points share x = 0, with y going from -100 to 100
  // there, so neighbouring points may lie at the same x.
  box.setType(7, false);
  EXPECT_EQ(xs(box), (std::vector<int>{-100, 0, 0, 100}));
  EXPECT_EQ(ys(box), (std::vector<int>{-100, -100, 100, 100}));
}

TEST_F(CurveGen1Test, AnEditedShapeComesBackAfterAnotherType) {
  auto* box = inFrame(new Curvebox(FONT_14x18));
  box->callback = countChange;
  box->setType(9, true);
  // Counting starts after the type is set. The two ENTER presses that follow move the selection
  // without a callback; UP and F2 each change one coordinate by 1, from -50 to -49, and report it,
  // which makes 2.
  changes = 0;
  box->buttonClicked(BTN_ENTER, 1);
  box->buttonClicked(BTN_ENTER, 1);  // the second point
  box->buttonClicked(BTN_UP, 1);
  box->buttonClicked(BTN_F2, 1);
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(box->x[1], -49);
  EXPECT_EQ(box->y[1], -49);
  // The other type has to put its own points in the box in between, or the last two checks would
  // pass without anything being brought back.
  box->setType(2, true);
  EXPECT_EQ(ys(*box), (std::vector<int>{0, 0, 100}));
  box->setType(9, true);
  EXPECT_EQ(xs(*box), (std::vector<int>{-100, -49, 0, 50, 100}));
  EXPECT_EQ(ys(*box), (std::vector<int>{-100, -49, 0, 50, 100}));
}

TEST_F(CurveGen1Test, PointKeys) {
  auto* box = inFrame(new Curvebox(FONT_14x18));
  box->setType(8, true);
  // Nothing selected: the point keys are not the box's.
  for (ButtonCode k : {BTN_ESC, BTN_UP, BTN_F1, BTN_MENU}) EXPECT_FALSE(box->buttonClicked(k, 1)) << k;
  EXPECT_TRUE(box->buttonClicked(BTN_ENTER, 1));
  EXPECT_EQ(box->selected, 0);
  EXPECT_TRUE(box->buttonClicked(BTN_F1, 1));  // the first point keeps its x
  EXPECT_EQ(box->x[0], -100);
  // Coarse steps are 10, so 120 would become 130; the value is held at 125, which shows that a
  // point may go past the 100 of the standard shapes. The coarse step stays on for the F1 presses
  // below.
  box->y[0] = 120;
  EXPECT_TRUE(box->buttonClicked(BTN_MENU, 1));
  EXPECT_TRUE(box->buttonClicked(BTN_UP, 1));
  EXPECT_EQ(box->y[0], 125);  // 125, not 100
  box->buttonClicked(BTN_ENTER, 1);
  EXPECT_TRUE(box->buttonClicked(BTN_F1, 1));  // middle point 10 left, not past its neighbour
  EXPECT_EQ(box->x[1], -10);
  // Twelve more steps of 10 would take the point from -10 to -130; it stops at -100, the x of its
  // left neighbour, so the points stay in order and may touch.
  for (int i = 0; i < 12; ++i) box->buttonClicked(BTN_F1, 1);
  EXPECT_EQ(box->x[1], -100);
  box->buttonClicked(BTN_ENTER, 1);
  EXPECT_TRUE(box->isFocused());
  EXPECT_TRUE(box->buttonClicked(BTN_ENTER, 1));  // past the last point: editing ends
  EXPECT_EQ(box->selected, -1);
  EXPECT_FALSE(box->options & CurveShape::COARSE);
  // ESC walks back and leaves at the first point.
  box->buttonClicked(BTN_ENTER, 1);
  // With the second point selected, the first ESC goes back to point 0 and the next one ends
  // editing, so each press is still taken by the box.
  box->buttonClicked(BTN_ENTER, 1);
  EXPECT_TRUE(box->buttonClicked(BTN_ESC, 1));
  EXPECT_EQ(box->selected, 0);
  EXPECT_TRUE(box->buttonClicked(BTN_ESC, 1));
  EXPECT_EQ(box->selected, -1);
}

TEST_F(CurveGen1Test, AHeldKeyAccelerates) {
  auto* box = inFrame(new Curvebox(FONT_14x18));
  box->setType(8, true);
  box->buttonClicked(BTN_ENTER, 1);
  box->buttonClicked(BTN_ENTER, 1);
  struct Step { int repeat, fine, coarse; };
  // The step grows by one for each five repeats: fine is 1 + repeat / 5 and coarse 10 + repeat / 5
  // in whole numbers. A repeat of 24 gives 1 + 4 = 5 and 10 + 4 = 14, while 4 still gives 1 and
  // 10.
  const Step steps[] = {{1, 1, 10}, {4, 1, 10}, {5, 2, 11}, {9, 2, 11}, {10, 3, 12}, {24, 5, 14}};
  for (const Step& s : steps) {
    box->y[1] = 0;
    box->buttonClicked(BTN_UP, s.repeat);
    EXPECT_EQ(box->y[1], s.fine) << s.repeat;
    box->buttonClicked(BTN_MENU, 1);
    box->y[1] = 0;
    box->buttonClicked(BTN_DOWN, s.repeat);
    EXPECT_EQ(box->y[1], -s.coarse) << s.repeat;
    // MENU toggles the step size, so this second press returns to fine steps; without it the next
    // round's UP would move by the coarse one. The value is also put back to 0 before each key so
    // that the moves don't add up.
    box->buttonClicked(BTN_MENU, 1);
  }
}

TEST_F(CurveGen1Test, MarkerFollowsTheInput) {
  Curvebox box(FONT_14x18);
  struct Case { int16_t input, output, x, y; };
  // Inputs and outputs run from -4000 to 4000 over a graph of 100 pixels, with y counted
  // downwards. An input of 2000 gives 6000 / 8000 of the width, 75; an output of -800 lies 10
  // pixels below the middle, at 60.
  const Case cases[] = {{0, 0, 50, 50}, {4000, 4000, 100, 0}, {-4000, -4000, 0, 100}, {2000, -800, 75, 60}};
  for (const Case& c : cases) {
    box.setPoint(c.input, c.output);
    EXPECT_EQ(box.markerX, c.x) << c.input;
    EXPECT_EQ(box.markerY, c.y) << c.output;
  }
  // With limits of 0 to 100 the full input still has to land on the right edge.
  box.setXLimits(0, 100);
  box.setPoint(4000, 0);
  EXPECT_EQ(box.markerX, 100);
}

typedef std::vector<std::pair<float, float>> Points;

// The arguments of one curve for smooth_curve.py.
std::string curveArgs(float size, const Curvebox& b) {
  // Each curve becomes five arguments: size, both limits, and the x and y lists joined by commas.
  // The leading space lets the results be strung together into one command line. The box needs at
  // least one point, as an empty list would vanish from the command and shift the arguments after
  // it.
  std::string xl, yl;
  for (int i = 0; i < b.count; ++i) {
    xl += (i ? "," : "") + std::to_string(b.x[i]);
    yl += (i ? "," : "") + std::to_string(b.y[i]);
  }
  return " " + std::to_string(int(size)) + " " + std::to_string(b.xMin) + " " +
         std::to_string(b.xMax) + " " + xl + " " + yl;
}

// The points python3 computes for each curve (one run for all).
std::vector<Points> pythonPoints(const std::string& args) {
  const std::string cmd =
      std::string(KORVAN_TEST_PYTHON) + " " + KORVAN_GEN1_UI_TESTS + "/smooth_curve.py" + args;
  // Points go into the last list, so one must exist before the first line is read. Each "end" line
  // closes a curve and opens the next list; four curves leave five lists, the last one empty.
  std::vector<Points> out(1);
  FILE* p = popen(cmd.c_str(), "r");
  // An empty result makes the caller's check on the number of curves fail, so a script that can't
  // be started does not pass unnoticed.
  if (!p) return {};
  char line[128];
  while (fgets(line, sizeof line, p)) {
    float px, py;
    if (strncmp(line, "end", 3) == 0)
      out.emplace_back();
    else if (sscanf(line, "%f %f", &px, &py) == 2)
      out.back().emplace_back(px, py);
  }
  // pclose waits for the script and returns its exit status, so a script that fails after printing
  // some points is reported too.
  EXPECT_EQ(pclose(p), 0);
  // Drops the list opened by the final "end". Output cut off before that line loses its unfinished
  // curve here, and the caller then finds one curve too few.
  out.pop_back();
  return out;
}

// All boxes are drawn first and kept, because the expected points come from a single script run
// over the joined arguments. The stroke's points exist once a box has been drawn, so the y values
// are written before that.
TEST_F(CurveGen1Test, TheSmoothStrokeMatchesCatmullRomComputedByPython) {
  struct Shape { CurveType type; int16_t xMin, xMax; std::vector<int> y; };
  const Shape shapes[] = {
      {8, -100, 100, {-100, 60, 100}},
      {9, -100, 100, {-100, -10, 0, 90, -100}},
      {11, -100, 100, {125, -125, 30, 0, -40, 80, 100, 20, -125}},
      {10, 0, 100, {0, 10, 30, 50, 70, 90, 100}},
  };
  std::vector<Curvebox*> boxes;
  std::string args;
  for (const Shape& s : shapes) {
    auto* box = new Curvebox(FONT_14x18);
    box->setXLimits(s.xMin, s.xMax);
    box->setType(s.type, true);
    for (size_t i = 0; i < s.y.size(); ++i) box->y[i] = int8_t(s.y[i]);
    box->setSmooth(true);
    draw(box, 0, 20, 320, 140);
    args += curveArgs(100, *box);
    boxes.push_back(box);
  }
  const std::vector<Points> expected = pythonPoints(args);
  ASSERT_EQ(expected.size(), boxes.size());
  for (size_t c = 0; c < boxes.size(); ++c) {
    const Vector<Point>& got = boxes[c]->poly->pointList();
    // Each segment between two points gives 8 stroke points, plus one for the curve's end: 3
    // points make 17, 9 make 65. Both sizes are asserted before the loop indexes the two lists
    // side by side.
    ASSERT_EQ(got.count, unsigned(8 * (boxes[c]->count - 1) + 1)) << c;
    ASSERT_EQ(expected[c].size(), size_t(got.count)) << c;
    for (unsigned i = 0; i < got.count; ++i) {
      EXPECT_NEAR(got[i].x, expected[c][i].first, 1e-3) << "curve " << c << " point " << i;
      EXPECT_NEAR(got[i].y, expected[c][i].second, 1e-3) << "curve " << c << " point " << i;
    }
  }
  for (Curvebox* box : boxes) delete box;
}

TEST_F(CurveGen1Test, TheStrokeIsRebuiltOnlyAfterAChange) {
  Curvebox box(FONT_14x18);
  box.setType(9, true);
  draw(&box, 0, 20, 320, 140);
  // The count is taken after the first draw, since that one has to build the outline. An unchanged
  // second draw adds nothing, and switching to smooth adds exactly one build.
  const unsigned builds = box.poly->outlineBuilds();
  draw(&box, 0, 20, 320, 140);
  EXPECT_EQ(box.poly->outlineBuilds(), builds);
  box.setSmooth(true);
  draw(&box, 0, 20, 320, 140);
  EXPECT_EQ(box.poly->outlineBuilds(), builds + 1);
}

TEST_F(CurveGen1Test, BadShapesAreDrawnInsideTheGraphWithoutFault) {
  struct Bad { CurveType type; int16_t xMin, xMax; std::vector<int> x, y; int count; };
  const Bad bads[] = {
      {13, -100, 100, {}, {}, 0},                                  // no such type: no points
      {-1, -100, 100, {}, {}, 0},
      {8, -100, 100, {-128, 127, 127}, {-128, 127, -128}, 3},      // beyond the graph
      {8, 50, 50, {-100, 0, 100}, {0, 0, 0}, 3},                   // an empty x range
      {8, 100, -100, {-100, 0, 100}, {0, 0, 0}, 3},                // a reversed one
  };
  for (const Bad& b : bads) {
    testhost::screen::clear(background);
    auto* box = inFrame(new Curvebox(FONT_14x18));
    box->setXLimits(b.xMin, b.xMax);
    std::vector<int8_t> x(b.x.begin(), b.x.end()), y(b.y.begin(), b.y.end());
    // An empty list is passed as null, because data() of an empty vector may or may not be null.
    // The rows without a valid type thus test null arrays as well.
    box->setValues(b.type, x.empty() ? nullptr : x.data(), y.empty() ? nullptr : y.data());
    EXPECT_EQ(box->count, b.count) << b.type;
    box->setSmooth(true);
    // The extremes of int16_t and a very high repeat count push the marker and the key step far
    // out of range before the drawing is checked.
    box->setPoint(32767, -32768);
    box->buttonClicked(BTN_ENTER, 1);
    box->buttonClicked(BTN_UP, 1000);
    draw(box, 0, 20, 320, 140, true);
    // Nothing of the box below its area.
    EXPECT_EQ(testhost::screen::countNot(0, 161, 320, 79, background), 0) << b.type;
  }
  CurveSmallbox small(FONT_14x18);
  small.setValues(nullptr, nullptr, nullptr);
  draw(&small, 0, 0, 200, 18, true);
  const CurveType odd = 42;
  const int8_t px[9] = {-128, 127}, py[9] = {127, -128};
  // The count is set to 9 by hand so that the unknown type has something to keep, and the draw
  // then goes over nine points. That is why px and py hold nine entries, the unnamed ones being 0.
  small.count = 9;
  small.setValues(&odd, px, py);  // an unknown type keeps the count
  EXPECT_EQ(small.count, 9);
  draw(&small, 0, 0, 200, 18, true);
}

TEST_F(CurveGen1Test, ThePreviewTakesItsCountFromTheTypeAndEnterReports) {
  CurveSmallbox small(FONT_14x18);
  // Nine entries suit the largest type tried, 11, whichever type is set in the loop.
  const int8_t x[9] = {-100, 0, 100}, y[9] = {-100, 0, 100};
  struct Case { CurveType type; int count; };
  for (const Case c : {Case{0, 0}, Case{1, 1}, Case{4, 3}, Case{8, 3}, Case{6, 4}, Case{9, 5},
                       Case{10, 7}, Case{11, 9}}) {
    small.setValues(&c.type, x, y);
    EXPECT_EQ(small.count, c.count) << c.type;
  }
  small.callback = countChange;
  changes = 0;
  // UP is neither taken nor reported; the single change counted below comes from ENTER.
  EXPECT_FALSE(small.buttonClicked(BTN_UP, 1));
  EXPECT_TRUE(small.buttonClicked(BTN_ENTER, 1));
  EXPECT_EQ(changes, 1);
}

TEST_F(CurveGen1Test, BalanceFollowPullsTheNeighbours) {
  auto* box = inFrame(new Balancebox(FONT_14x18));
  box->setPoint(0);
  // With follow on, ENTER starts at the point nearest the input: input 0 is the middle one of the
  // 13, index 6.
  box->buttonClicked(BTN_ENTER, 1);
  EXPECT_EQ(box->selected, 6);
  box->buttonClicked(BTN_MENU, 1);
  box->buttonClicked(BTN_UP, 1);
  EXPECT_FLOAT_EQ(box->values[6], 10);
  EXPECT_FLOAT_EQ(box->values[5], 8);
  EXPECT_FLOAT_EQ(box->values[7], 8);
  EXPECT_FLOAT_EQ(box->values[4], 1);
  EXPECT_FLOAT_EQ(box->values[8], 1);
  // A neighbour moves by 0.8 of the step divided by the cube of its distance: 8 at distance 1, 8 /
  // 8 = 1 at 2, 8 / 64 = 0.125 at 4. At distance 5 nothing moves any more.
  EXPECT_NEAR(box->values[2], 0.8f * 10 / 64, 1e-5);
  EXPECT_FLOAT_EQ(box->values[1], 0);
  // Without follow only the point moves; values stay within +-100.
  box->buttonClicked(BTN_F2, 1);
  for (int i = 0; i < 20; ++i) box->buttonClicked(BTN_UP, 1);
  EXPECT_FLOAT_EQ(box->values[6], 100);
  EXPECT_FLOAT_EQ(box->values[5], 8);
  int8_t out[13];
  box->getValues(out);
  EXPECT_EQ(out[6], 100);
  EXPECT_EQ(out[2], 0);
}

TEST_F(CurveGen1Test, BalanceSetPointFindsTheCurveAndTheNearestPoint) {
  auto* box = inFrame(new Balancebox(FONT_14x18));
  // The points lie 1000 apart, from -6000 to 6000. 600 is nearer to point 7 than to the middle;
  // 500 is halfway, and the tie goes to the lower index, 6. While a point is selected, a new input
  // moves the selection along.
  box->setPoint(600);
  EXPECT_EQ(box->getActualPoint(), 0);
  box->buttonClicked(BTN_ENTER, 1);
  EXPECT_EQ(box->selected, 7);
  box->setPoint(500);
  EXPECT_EQ(box->selected, 6);
  box->setPoint(-7000);  // beyond the end: the first segment
  EXPECT_EQ(box->selected, 0);
  // A straight line through the points: the output is the input's share.
  int8_t line[13];
  for (int i = 0; i < 13; ++i) line[i] = int8_t((i - 6) * 10);
  box->setValues(line);
  // 2500 lies halfway between points 8 and 9, whose values are 20 and 30, so the output is 25.
  // That is 1000 of 4000, and at 100 units a pixel the marker sits 10 above the zero line at 40.
  box->setPoint(2500);
  EXPECT_EQ(box->getActualPoint(), 25);
  EXPECT_EQ(box->markerY, 40 - 1000 / 100);
  // Marker x: positive inputs to the nearest pixel (halves down), negative ones truncated.
  struct Case { int16_t input, x; };
  // A pixel is 40 units wide and input 0 is at 150. 140 is 3.5 pixels and goes down to 153, 141 is
  // 3.525 and goes up to 154; -141 is cut to -3 and gives 147.
  for (const Case c : {Case{100, 152}, Case{140, 153}, Case{141, 154}, Case{-141, 147}, Case{4000, 250}}) {
    box->setPoint(c.input);
    EXPECT_EQ(box->markerX, c.x) << c.input;
  }
  box->setPoint(4000, 4000);
  EXPECT_EQ(box->markerX, 250);
  EXPECT_EQ(box->markerY, 0);
}

TEST_F(CurveGen1Test, BalanceKeysWithoutFollowWalkThePoints) {
  auto* box = inFrame(new Balancebox(FONT_14x18));
  EXPECT_FALSE(box->buttonClicked(BTN_UP, 1));
  EXPECT_FALSE(box->buttonClicked(BTN_ESC, 1));
  // Without follow, ENTER starts at the first point instead of the one nearest the input.
  box->smoothing = 0;
  box->buttonClicked(BTN_ENTER, 1);
  EXPECT_EQ(box->selected, 0);
  for (int i = 0; i < 12; ++i) box->buttonClicked(BTN_ENTER, 1);
  EXPECT_EQ(box->selected, 12);
  box->buttonClicked(BTN_ESC, 1);
  EXPECT_EQ(box->selected, 11);
  box->buttonClicked(BTN_ENTER, 1);
  box->buttonClicked(BTN_ENTER, 1);  // from the last point editing ends
  EXPECT_EQ(box->selected, -1);
}

TEST_F(CurveGen1Test, BalanceF3ClearsThePointOrHeldAllOnce) {
  auto* box = inFrame(new Balancebox(FONT_14x18));
  int8_t v[13];
  for (int i = 0; i < 13; ++i) v[i] = int8_t(i * 5);
  box->setValues(v);
  box->smoothing = 0;
  box->buttonClicked(BTN_ENTER, 1);
  box->buttonClicked(BTN_ENTER, 1);
  // Cleared first, so that the 1 seen at the end can only come from the held key. A repeat of 1
  // clears the selected point alone; a repeat of 2 clears all 13 and sets the flag, so the rest of
  // the hold is ignored.
  fm->ignoreHeldKeys = 0;
  box->buttonClicked(BTN_F3, 1);
  EXPECT_FLOAT_EQ(box->values[1], 0);
  EXPECT_FLOAT_EQ(box->values[2], 10);
  EXPECT_EQ(fm->ignoreHeldKeys, 0);
  box->buttonClicked(BTN_F3, 2);
  for (float f : box->values) EXPECT_FLOAT_EQ(f, 0);
  EXPECT_EQ(fm->ignoreHeldKeys, 1);
}

TEST_F(CurveGen1Test, ABalanceWithAnOddRangeDrawsWithoutFault) {
  testhost::screen::clear(background);
  auto* box = inFrame(new Balancebox(FONT_14x18));
  for (auto range : {std::pair<int16_t, int16_t>{0, 0}, {100, -100}, {-10, 10}}) {
    box->xMin = range.first;
    box->xMax = range.second;
    box->setPoint(-32768);
    box->setPoint(32767, -32768);
    // The limits are written straight into the fields, so the rebuild is requested by hand; each
    // draw then works with the new range.
    box->rebuild = 1;
    draw(box, 0, 20, 320, 100, true);
  }
  EXPECT_EQ(testhost::screen::countNot(0, 121, 320, 119, background), 0);
}

// The three graphs in one frame: a smooth 5-point curve with its second point selected and the
// marker at an input, its preview, and a balance curve with a point selected.
TEST_F(CurveGen1Test, TheGraphsMatchTheirReference) {
  // The colour profile is fixed and the screen cleared, so the picture does not depend on what an
  // earlier test left behind.
  SetColorProfile(0);
  display->clear();
  frame = new Frame(320, 240, 0, false, true);
  auto* curve = new Curvebox(FONT_14x18);
  frame->addComponent(curve);
  frame->setFocus(true);
  curve->setType(9, true);
  const int8_t ys[5] = {-100, -20, 10, 90, 60};
  const int8_t xs[5] = {-100, -60, 0, 40, 100};
  curve->setValues(9, xs, ys);
  curve->setSmooth(true);
  curve->setPoint(1200, 1500);
  curve->buttonClicked(BTN_ENTER, 1);
  curve->buttonClicked(BTN_ENTER, 1);
  draw(curve, 0, 0, 320, 124);
  CurveSmallbox small(FONT_14x18);
  const CurveType type = 9;
  small.setValues(&type, xs, ys);
  // The preview starts at row 122, two rows inside the curve's area that ends at 123, so it must
  // be drawn after the curve. It ends at row 139, just above the balance graph.
  draw(&small, 40, 122, 240, 18, true);
  Balancebox balance(FONT_14x18);
  int8_t values[13];
  // The values rise from -30 to -5 over the first six points, jump to 40 at the middle and fall by
  // 12 a point to -32, which puts a steep step and both signs into the picture.
  for (int i = 0; i < 13; ++i) values[i] = int8_t(i < 6 ? -30 + i * 5 : 40 - (i - 6) * 12);
  balance.setValues(values);
  balance.setPoint(1800);
  draw(&balance, 0, 140, 320, 100);
  EXPECT_TRUE(matchesLayout("gen1_curves"));
}

}  // namespace
