// Curve editor and its small preview: types and their default shapes, the remembered curve,
// point-by-point key scripts with limits and acceleration, the live marker (also with an
// empty x range), what is drawn, and the layout.
#include <cstring>

#include "layout_reference.h"
#include "test_widgets_common.h"
#include "ui/curvebox.h"
#include "ui/font.h"
#include "ui/form.h"

namespace {

struct Curve {
  CurveType type;
  std::vector<int> x, y;
  bool operator==(const Curve& o) const { return type == o.type && x == o.x && y == o.y; }
};

Curve readCurve(Curvebox* box) {
  Curve c{box->type, {}, {}};
  for (int i = 0; i < box->count; ++i) {
    c.x.push_back(box->x[i]);
    c.y.push_back(box->y[i]);
  }
  return c;
}

std::ostream& operator<<(std::ostream& os, const Curve& c) {
  os << "type " << c.type << " x";
  for (int v : c.x) os << ' ' << v;
  os << " y";
  for (int v : c.y) os << ' ' << v;
  return os;
}

class CurveboxTest : public ValueBoxTest<Curvebox, Curve> {
protected:
  CurveboxTest() : ValueBoxTest(&box, readCurve) {}
  Curvebox box{Font::getFont(0)};
};

}  // namespace

TEST_F(CurveboxTest, StartsWithOnePointAtTheCentre) {
  EXPECT_EQ(readCurve(&box), (Curve{0, {0}, {0}}));
  EXPECT_EQ(box.markerX, 75);
  EXPECT_EQ(box.markerY, 75);
  EXPECT_EQ(box.margin, 10);
  EXPECT_EQ(box.componentHeight(), 190);
  EXPECT_EQ(box.selected, -1);
  EXPECT_TRUE(calls.values.empty());
}

TEST_F(CurveboxTest, EveryTypeGetsItsCountAndDefaultShape) {
  struct Case {
    CurveType type;
    Curve expected;
  };
  const Case cases[] = {
      {1, {1, {0}, {0}}},
      {2, {2, {-100, 0, 100}, {0, 0, 100}}},
      {3, {3, {-100, 0, 100}, {-100, 0, 0}}},
      {4, {4, {-100, 0, 100}, {100, 0, 100}}},
      {5, {5, {-100, 0, 0, 100}, {0, 0, 100, 100}}},
      {6, {6, {-100, 0, 0, 100}, {-100, -100, 0, 0}}},
      {7, {7, {-100, 0, 0, 100}, {-100, -100, 100, 100}}},
      {8, {8, {-100, 0, 100}, {-100, 0, 100}}},
      {9, {9, {-100, -50, 0, 50, 100}, {-100, -50, 0, 50, 100}}},
      {10, {10, {-100, -67, -34, 0, 33, 66, 100}, {-100, -67, -34, 0, 33, 66, 100}}},
      {11, {11, {-100, -75, -50, -25, 0, 25, 50, 75, 100}, {-100, -75, -50, -25, 0, 25, 50, 75, 100}}},
      {12, {12, {-100, 0, 100}, {-100, 0, 100}}},
  };
  for (const Case& c : cases) {
    Curvebox b(Font::getFont(0));
    b.setType(c.type, true);
    EXPECT_EQ(readCurve(&b), c.expected) << c.type;
  }
  const int counts[] = {1, 1, 3, 3, 3, 4, 4, 4, 3, 5, 7, 9, 3};
  for (CurveType t = 0; t < 13; ++t) EXPECT_EQ(Curvebox::pointCount(t), counts[t]);
  EXPECT_EQ(Curvebox::pointCount(13), 0);
  EXPECT_EQ(Curvebox::pointCount(-1), 0);
}

TEST_F(CurveboxTest, CallbackRunsOnlyWhenTheShapeIsLaidOut) {
  box.setType(9, false);  // x not laid out without initialise: no callback
  EXPECT_TRUE(calls.values.empty());
  box.setType(9, true);  // the same type again: nothing
  EXPECT_TRUE(calls.values.empty());
  box.setType(6, false);  // types 5-7 store their points and report at once
  EXPECT_EQ(calls.values.size(), 1u);
  box.setType(2, true);
  EXPECT_EQ(calls.values.size(), 2u);
  EXPECT_EQ(calls.values.back(), (Curve{2, {-100, 0, 100}, {0, 0, 100}}));
}

TEST_F(CurveboxTest, SwitchingBackRestoresTheUsersPoints) {
  box.setType(9, true);
  box.buttonClicked(BUTTON_ENTER, 1);
  box.buttonClicked(BUTTON_ENTER, 1);  // the second point
  for (int i = 0; i < 7; ++i) box.buttonClicked(BUTTON_UP, 1);
  const Curve edited{9, {-100, -50, 0, 50, 100}, {-100, -43, 0, 50, 100}};
  EXPECT_EQ(readCurve(&box), edited);
  box.setType(5, false);
  EXPECT_EQ(readCurve(&box), (Curve{5, {-100, 0, 0, 100}, {0, 0, 100, 100}}));
  box.setType(9, true);
  EXPECT_EQ(readCurve(&box), edited);
  EXPECT_EQ(calls.values.back(), edited);
}

TEST_F(CurveboxTest, KeyScriptsWalkAndMovePoints) {
  struct Step {
    ButtonCode key;
    int repeat;
    bool consumed;
    int selected;
    Curve after;
  };
  box.setType(2, true);  // -100 0 100 / 0 0 100
  calls.values.clear();
  const Step steps[] = {
      {BUTTON_UP, 1, false, -1, {2, {-100, 0, 100}, {0, 0, 100}}},
      {BUTTON_ESC, 1, false, -1, {2, {-100, 0, 100}, {0, 0, 100}}},
      {BUTTON_MENU, 1, false, -1, {2, {-100, 0, 100}, {0, 0, 100}}},
      {BUTTON_ENTER, 1, true, 0, {2, {-100, 0, 100}, {0, 0, 100}}},
      {BUTTON_F1, 1, true, 0, {2, {-100, 0, 100}, {0, 0, 100}}},  // ends do not move sideways
      {BUTTON_F4, 1, true, 0, {2, {-100, 0, 100}, {1, 0, 100}}},
      {BUTTON_DOWN, 1, true, 0, {2, {-100, 0, 100}, {0, 0, 100}}},
      {BUTTON_ENTER, 1, true, 1, {2, {-100, 0, 100}, {0, 0, 100}}},
      {BUTTON_F1, 1, true, 1, {2, {-100, -1, 100}, {0, 0, 100}}},
      {BUTTON_MENU, 1, true, 1, {2, {-100, -1, 100}, {0, 0, 100}}},  // coarse
      {BUTTON_F1, 1, true, 1, {2, {-100, -11, 100}, {0, 0, 100}}},
      {BUTTON_F1, 500, true, 1, {2, {-100, -100, 100}, {0, 0, 100}}},  // stops at the first x
      {BUTTON_F2, 1, true, 1, {2, {-100, -90, 100}, {0, 0, 100}}},
      {BUTTON_F3, 1, true, 1, {2, {-100, -90, 100}, {0, -10, 100}}},
      {BUTTON_F5, 1, false, 1, {2, {-100, -90, 100}, {0, -10, 100}}},
      {BUTTON_ESC, 1, true, 0, {2, {-100, -90, 100}, {0, -10, 100}}},
      {BUTTON_ESC, 1, true, -1, {2, {-100, -90, 100}, {0, -10, 100}}},
      {BUTTON_ESC, 1, false, -1, {2, {-100, -90, 100}, {0, -10, 100}}},
  };
  int n = 0;
  for (const Step& s : steps) {
    EXPECT_EQ(box.buttonClicked(s.key, s.repeat), s.consumed) << "step " << n;
    EXPECT_EQ(box.selected, s.selected) << "step " << n;
    EXPECT_EQ(readCurve(&box), s.after) << "step " << n;
    ++n;
  }
  EXPECT_FALSE(box.options & Curvebox::COARSE);  // leaving the points clears coarse
  EXPECT_EQ(calls.values.size(), 7u);              // one for every point that moved
}

TEST_F(CurveboxTest, HeldKeyAcceleratesAndStopsAt125) {
  box.setType(1, true);
  box.buttonClicked(BUTTON_ENTER, 1);
  struct Case {
    int repeat;
    int delta;
  };
  for (const Case& c : {Case{1, 1}, Case{4, 1}, Case{5, 2}, Case{9, 2}, Case{10, 3}, Case{14, 3}}) {
    const int before = box.y[0];
    box.buttonClicked(BUTTON_UP, c.repeat);
    EXPECT_EQ(box.y[0] - before, c.delta) << c.repeat;
  }
  box.buttonClicked(BUTTON_MENU, 1);
  box.buttonClicked(BUTTON_UP, 10);  // coarse: 10 + 2
  EXPECT_EQ(box.y[0], 12 + 12);
  for (int i = 0; i < 30; ++i) box.buttonClicked(BUTTON_UP, 20);
  EXPECT_EQ(box.y[0], 125);
  const size_t calls125 = calls.values.size();
  box.buttonClicked(BUTTON_UP, 1);
  EXPECT_EQ(calls.values.size(), calls125);  // already at the limit: no callback
  for (int i = 0; i < 30; ++i) box.buttonClicked(BUTTON_DOWN, 20);
  EXPECT_EQ(box.y[0], -125);
}

TEST_F(CurveboxTest, HeldUpThroughTheFormStackRepeats) {
  auto* box2 = new Curvebox(Font::getFont(0));
  box2->setType(1, true);
  auto* form = new Form;
  form->addComponent(box2);
  int first = 0, second = 0;
  runKeys(form, {{2, BUTTON_ENTER}, {4, 0}, {6, BUTTON_UP}, {150, 0}}, 160, [&](unsigned tick) {
    if (tick == 5) {
      ASSERT_TRUE(box2->hasFocus());
      ASSERT_EQ(box2->selected, 0);
    }
    if (tick == 59) first = box2->y[0];
    if (tick == 100) second = box2->y[0];
    if (tick == 159) {
      EXPECT_EQ(box2->y[0], 125);  // held to the end of its range
    }
  });
  // Repeats arrive while the key is held, and the steps grow: the later 41 ticks move the
  // point further than the first 53.
  EXPECT_GT(first, 3);
  EXPECT_GT(second - first, first);
}

TEST_F(CurveboxTest, SetValuesRemembersAndDropsASelectionBeyondTheCount) {
  auto* form = new Form;
  auto* b = new Curvebox(Font::getFont(0));
  form->addComponent(b);
  place(form);
  ASSERT_TRUE(b->setFocus());
  b->setType(11, true);
  for (int i = 0; i < 7; ++i) b->buttonClicked(BUTTON_ENTER, 1);
  ASSERT_EQ(b->selected, 6);
  const int8_t xs[] = {-100, 10, 100}, ys[] = {5, 6, 7};
  b->setValues(8, xs, ys);
  EXPECT_EQ(readCurve(b), (Curve{8, {-100, 10, 100}, {5, 6, 7}}));
  EXPECT_EQ(b->selected, -1);
  EXPECT_EQ(b->rememberedType, 8);
  EXPECT_EQ(b->rememberedY[1], 6);
  CurveType t = -1;
  int8_t ox[9] = {}, oy[9] = {};
  b->getValues(&t, ox, oy);
  EXPECT_EQ(t, 8);
  EXPECT_EQ(ox[1], 10);
  EXPECT_EQ(oy[2], 7);
  // Callers store all nine places: none is left as the caller's buffer had it.
  int8_t fx[9], fy[9];
  memset(fx, 0x55, sizeof fx);
  memset(fy, 0x55, sizeof fy);
  b->getValues(&t, fx, fy);
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(fx[i], b->x[i]) << i;
    EXPECT_EQ(fy[i], b->y[i]) << i;
  }

  // An unknown type has no points: nothing is copied and nothing breaks.
  b->setValues(40, xs, ys);
  EXPECT_EQ(b->count, 0);
  EXPECT_TRUE(b->buttonClicked(BUTTON_ENTER, 1));
  EXPECT_EQ(b->selected, -1);
  DisplayAdapter root(nullptr);
  b->printComponent(&root, true);
}

TEST_F(CurveboxTest, MarkerFollowsInputAndOutputAndSurvivesAnEmptyRange) {
  struct Case {
    int16_t xmin, xmax, input, output;
    int16_t mx, my;
  };
  const Case cases[] = {
      {-100, 100, 0, 0, 75, 75},
      {-100, 100, 4000, 4000, 150, 0},
      {-100, 100, -4000, -4000, 0, 150},
      {-100, 100, 2000, -1000, 112, 93},
      {0, 100, 4000, 0, 150, 75},  // a one-sided range
      {50, 50, 3000, 0, -37, 75},  // empty range: no division by zero
      {0, 0, -4000, 100, 0, 74},
  };
  for (const Case& c : cases) {
    box.setXLimits(c.xmin, c.xmax);
    box.setPoint(c.input, c.output);
    EXPECT_EQ(box.markerX, c.mx) << c.xmin << ".." << c.xmax << " in " << c.input;
    EXPECT_EQ(box.markerY, c.my) << c.output;
  }
  box.setType(9, true);
  testhost::screen::clear(kGround);
  Place p(10, 10, 300, 190);
  box.printComponent(&p.box, false);  // points of an empty range are drawn at its place
}

TEST_F(CurveboxTest, UnfocusableShowsOnlyTheEmptyGraph) {
  Place p(20, 30, 300, 190);
  box.setType(8, true);
  box.flags &= uint8_t(~FormComponent::FLAG_FOCUSABLE);
  box.printComponent(&p.box, false);
  // Axes and outline only: nothing left of the graph (no texts) and the curve's corner empty.
  EXPECT_EQ(p.countNotIn(0, 0, 90, 190, kGround), 0);
  EXPECT_EQ(p.at(90 + 140, 20 + 10), kGround);
  EXPECT_EQ(p.at(90 + 75, 20 + 40), 0x777777u);
  EXPECT_EQ(p.at(90, 20 + 40), rgb(COLOR_TEXT));
}

TEST_F(CurveboxTest, CurveAndPointsAreDrawnWhereTheyBelong) {
  Place p(20, 30, 300, 190);
  box.setType(8, true);  // the diagonal
  box.buttonClicked(BUTTON_ENTER, 1);
  box.buttonClicked(BUTTON_ENTER, 1);  // the middle point selected
  box.setPoint(-4000, 4000);           // marker in the top-left corner
  box.printComponent(&p.box, false);
  // The curve passes through the graph's quarter points, not through the opposite ones.
  auto graphAt = [&](int gx, int gy) { return p.at(90 + gx, 20 + gy); };
  EXPECT_NE(graphAt(38, 112), kGround);
  EXPECT_EQ(graphAt(38, 38), kGround);
  EXPECT_EQ(graphAt(112, 112), kGround);
  // Selected point: alarm colour around the centre (85 + 5 + 75, 15 + 80), dot in the middle.
  EXPECT_EQ(p.at(165 - 4, 95 - 4), rgb(COLOR_ALARM));
  EXPECT_EQ(p.at(165, 95), rgb(COLOR_BACKGROUND));
  // An end point: a 5 x 5 outline in the accent colour.
  EXPECT_EQ(p.at(90 + 150 - 2 + 5 - 5, 95 - 75 - 2), rgb(COLOR_ACCENT));
  // The marker's box at (0, 0) of the graph.
  EXPECT_EQ(graphAt(2, 2), rgb(COLOR_BACKGROUND));
}

TEST_F(CurveboxTest, Layout) {
  auto* form = new Form;
  auto* b = new Curvebox(Font::getFont(0));
  b->setType(10, true);
  b->setSmooth(true);
  form->addComponent(b);
  place(form);
  b->setFocus();
  b->buttonClicked(BUTTON_ENTER, 1);
  b->buttonClicked(BUTTON_ENTER, 1);
  b->buttonClicked(BUTTON_UP, 1);
  b->setPoint(1000, 1500);
  testhost::screen::clear(kGround);
  Place p(0, 0, 480, 200);
  b->printComponent(&p.box, true);
  EXPECT_TRUE(matchesLayout("curvebox"));

  auto* throttle = new Curvebox(Font::getFont(0));
  throttle->setThrottle(true);
  throttle->setXLimits(0, 100);
  throttle->setType(5, false);
  throttle->setPoint(2000, -2000);
  testhost::screen::clear(kGround);
  throttle->printComponent(&p.box, false);
  EXPECT_TRUE(matchesLayout("curvebox_throttle"));
  delete throttle;
}

TEST(CurveSmallbox, CountsByTypeAndEnter) {
  CurveSmallbox small(Font::getFont(0));
  EXPECT_EQ(small.margin, 5);
  EXPECT_EQ(small.componentHeight(), 18);
  const int8_t xs[9] = {}, ys[9] = {};
  const int expected[] = {0, 1, 3, 3, 3, 4, 4, 4, 3, 5, 7, 9};
  for (CurveType t = 0; t < 12; ++t) {
    small.setValues(&t, xs, ys);
    EXPECT_EQ(small.count, expected[t]) << t;
  }
  CurveType t = 12;
  small.setValues(&t, xs, ys);
  EXPECT_EQ(small.count, 9);  // unknown: kept
  int called = 0;
  small.setChangeCallback([](void* c, FormComponent*) { ++*static_cast<int*>(c); }, &called);
  EXPECT_TRUE(small.buttonClicked(BUTTON_ENTER, 1));
  EXPECT_FALSE(small.buttonClicked(BUTTON_UP, 1));
  EXPECT_EQ(called, 1);
}

TEST_F(CurveboxTest, SmallPreviewDrawsOnlyTheDiagonalForType0) {
  CurveSmallbox small(Font::getFont(0));
  CurveType t = 0;
  const int8_t xs[9] = {}, ys[9] = {};
  small.setValues(&t, xs, ys);
  Place p(10, 10, 100, 18);
  small.printComponent(&p.box, false);
  // h = 8, w = min(90, 18) = 18; the area starts at x = (100 - 20) / 2 = 40, y = 4.
  EXPECT_EQ(p.at(40 + 1, 4 + 8), rgb(COLOR_TEXT));   // the diagonal's start
  EXPECT_EQ(p.countNotIn(0, 0, 39, 18, kGround), 0);

  // Zero-size boxes and missing arrays draw nothing and do not fail.
  Place tiny(10, 40, 100, 8);
  small.printComponent(&tiny.box, true);
  EXPECT_EQ(tiny.countNot(kGround), 0);
  CurveSmallbox empty(Font::getFont(0));
  empty.setValues(nullptr, nullptr, nullptr);
  empty.printComponent(&p.box, true);
}

TEST_F(CurveboxTest, ExtremePointsAndTinyBoxesAreHarmless) {
  const int8_t xs[9] = {-128, -100, 0, 100, 127, 0, 0, 0, 0}, ys[9] = {127, -128, 127, -128, 127, 0, 0, 0, 0};
  box.setValues(9, xs, ys);
  box.setSmooth(true);
  box.setXLimits(-32768, 32767);
  box.setPoint(-32768, 32767);
  for (int w : {0, 1, 100, 300}) {
    Place p(0, 0, w, w ? 190 : 0);
    box.printComponent(&p.box, true);
  }
  box.setXLimits(100, -100);  // a reversed range draws mirrored, without failing
  Place p(0, 0, 300, 190);
  box.printComponent(&p.box, false);
}
