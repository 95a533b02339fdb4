// The component tree, frames and rows: focus path, focus movement, rollover, callbacks,
// heights, scrolling and the row's keys and widths.
#include <memory>

#include "test_forms_fixture.h"
#include "ui/font.h"
#include "ui/label.h"
#include "ui/row.h"

namespace {

// A container that lets a test delete one of its children.
class Box : public FormComponent {
public:
  std::vector<FormComponent*> kids;
  ~Box() override {
    for (FormComponent* k : kids) {
      k->parent = nullptr;
      delete k;
    }
  }
  int addComponent(FormComponent* c) override {
    c->parent = this;
    kids.push_back(c);
    return 0;
  }
  FormComponent* getComponent(int i) override {
    return i >= 0 && i < int(kids.size()) ? kids[size_t(i)] : nullptr;
  }
  int componentCount() const override { return int(kids.size()); }
};

struct Calls {
  int count = 0;
  FormComponent* last = nullptr;
  static void record(void* context, FormComponent* sender) {
    auto* c = static_cast<Calls*>(context);
    ++c->count;
    c->last = sender;
  }
};

// A root frame (as a form is) holding n leaves of the given height.
std::unique_ptr<Frame> listOf(int n, int16_t h = 30, int16_t margin = 0) {
  auto f = std::make_unique<Frame>(-1, margin, true, false);
  for (int i = 0; i < n; ++i) f->addComponent(new Leaf(h));
  return f;
}

class ComponentTest : public FormsTest {};

TEST_F(ComponentTest, SetFocusRefusesHiddenAndNonFocusableAndKeepsTheFocus) {
  auto f = listOf(3);
  ASSERT_TRUE(f->getComponent(0)->setFocus());
  FormComponent* hidden = f->getComponent(1);
  hidden->setVisible(false);
  FormComponent* locked = f->getComponent(2);
  locked->disableFocus(true);
  EXPECT_FALSE(hidden->setFocus());
  EXPECT_FALSE(locked->setFocus());
  EXPECT_EQ(f->getFocusedComponent(), f->getComponent(0));
  EXPECT_EQ(f->focusIndex, 0);
}

TEST_F(ComponentTest, ClearFocusOnlyActsOnTheFocusedLeaf) {
  auto f = listOf(2);
  f->getComponent(0)->setFocus();
  f->getComponent(1)->clearFocus();
  EXPECT_EQ(f->getFocusedComponent(), f->getComponent(0));
  f->getComponent(0)->setEditing(true);
  f->getComponent(0)->clearFocus();
  EXPECT_EQ(f->focusIndex, -1);
  EXPECT_FALSE(f->getComponent(0)->isEditing());
  EXPECT_EQ(f->getFocusedComponent(), f.get());
}

TEST_F(ComponentTest, FocusPathBreaksWhenAnIndexPointsPastTheChildren) {
  auto f = listOf(2);
  f->focusIndex = 5;
  EXPECT_EQ(f->getFocusedComponent(), nullptr);
  EXPECT_EQ(f->getComponent(0)->getFocusedComponent(), nullptr);
}

TEST_F(ComponentTest, FocusMovesOverHiddenAndNonFocusableChildren) {
  auto f = listOf(4);
  f->getComponent(1)->setVisible(false);
  f->getComponent(2)->disableFocus(true);
  ASSERT_TRUE(f->focusNext());
  EXPECT_EQ(f->getFocusedComponent(), f->getComponent(0));
  ASSERT_TRUE(f->focusNext());
  EXPECT_EQ(f->getFocusedComponent(), f->getComponent(3));
  ASSERT_TRUE(f->focusPrev());
  EXPECT_EQ(f->getFocusedComponent(), f->getComponent(0));
}

TEST_F(ComponentTest, RolloverWrapsOnlyAfterTwelveRedrawsWithoutAMove) {
  config.rolloverNavigation = true;
  auto f = listOf(3);
  f->getComponent(2)->setFocus();
  EXPECT_FALSE(f->focusNext());
  EXPECT_FALSE(f->focusNext());
  EXPECT_EQ(f->getFocusedComponent(), f->getComponent(2));

  DisplayAdapter screen;
  for (int i = 0; i < 11; ++i) f->printComponent(&screen, false);
  EXPECT_FALSE(f->focusNext()) << "11 redraws are not enough";
  for (int i = 0; i < 12; ++i) f->printComponent(&screen, false);
  EXPECT_TRUE(f->focusNext());
  EXPECT_EQ(f->getFocusedComponent(), f->getComponent(0));
  EXPECT_EQ(FormComponent::ticksFromLastRollup, 0);

  for (int i = 0; i < 12; ++i) f->printComponent(&screen, false);
  EXPECT_TRUE(f->focusPrev()) << "backwards from the first wraps to the last";
  EXPECT_EQ(f->getFocusedComponent(), f->getComponent(2));
}

TEST_F(ComponentTest, WithoutRolloverTheEndOfTheListStops) {
  config.rolloverNavigation = false;
  auto f = listOf(3);
  f->getComponent(2)->setFocus();
  FormComponent::ticksFromLastRollup = 12;
  EXPECT_FALSE(f->focusNext());
  EXPECT_EQ(f->getFocusedComponent(), f->getComponent(2));
  EXPECT_EQ(FormComponent::ticksFromLastRollup, 0);
}

TEST_F(ComponentTest, ChangeCallbackRunsForMovesBetweenChildrenNotInsideOne) {
  auto f = std::make_unique<Frame>(-1, 0, true, false);
  Calls outer, inner;
  f->setChangeCallback(&Calls::record, &outer);
  auto* sub = new Frame(-1, 0, false, false);
  sub->setChangeCallback(&Calls::record, &inner);
  sub->addComponent(new Leaf);
  sub->addComponent(new Leaf);
  f->addComponent(new Leaf);
  f->addComponent(sub);

  ASSERT_TRUE(f->focusNext());  // first leaf of the form
  EXPECT_EQ(outer.count, 1);
  ASSERT_TRUE(f->focusNext());  // into the sub-frame: both containers changed child
  EXPECT_EQ(f->getFocusedComponent(), sub->getComponent(0));
  EXPECT_EQ(outer.count, 2);
  EXPECT_EQ(inner.count, 1);
  ASSERT_TRUE(f->focusNext());  // inside the focused sub-frame
  EXPECT_EQ(f->getFocusedComponent(), sub->getComponent(1));
  EXPECT_EQ(outer.count, 2);
  EXPECT_EQ(inner.count, 2);
  EXPECT_EQ(inner.last, sub);
}

TEST_F(ComponentTest, DeletingTheFocusedChildLeavesTheContainerWithoutFocus) {
  Box box;
  box.flags = 0;
  auto* a = new Leaf;
  auto* b = new Leaf;
  box.addComponent(a);
  box.addComponent(b);
  ASSERT_TRUE(b->setFocus());
  EXPECT_EQ(box.focusIndex, 1);
  delete b;
  box.kids.pop_back();
  EXPECT_EQ(box.focusIndex, -1);
  EXPECT_EQ(box.getFocusedComponent(), &box);
}

TEST_F(ComponentTest, HidingTheFocusedLeafHandsTheFocusToAFocusableParent) {
  auto f = std::make_unique<Frame>(-1, 0, true, false);
  auto* row = new Row;
  auto* a = new Leaf;
  row->addComponent(a);
  row->addComponent(new Leaf);
  f->addComponent(row);
  ASSERT_TRUE(a->setFocus());
  a->setVisible(false);
  EXPECT_EQ(f->getFocusedComponent(), row);

  auto* lone = new Leaf;
  f->addComponent(lone);
  ASSERT_TRUE(lone->setFocus());
  lone->setVisible(false);
  EXPECT_EQ(f->getFocusedComponent(), lone) << "a frame does not take the focus";
}

TEST_F(ComponentTest, DelegateCallsTheBoundMemberOrNothing) {
  struct Target {
    int sum = 0;
    int add(int v) {
      sum += v;
      return sum;
    }
  } t;
  auto d = Delegate<int(int)>::from<Target, &Target::add>(&t);
  EXPECT_EQ(d(3), 3);
  EXPECT_EQ(d(4), 7);
  Delegate<int(int)> none;
  EXPECT_TRUE(none.isNull());
  EXPECT_EQ(none(5), 0);
}

// ---- frames ------------------------------------------------------------------------------

TEST_F(ComponentTest, FrameHeightsAndTopsByLayout) {
  auto f = listOf(3, 30, 5);
  f->getComponent(1)->setVisible(false);
  EXPECT_EQ(f->getComponentsHeight(), 60 + 10);
  EXPECT_EQ(f->getComponentsTop(0), 5);
  EXPECT_EQ(f->getComponentsTop(2), 35);

  auto cols = std::make_unique<Frame>(-1, 2, false, false);
  const int16_t heights[5] = {10, 20, 15, 5, 7};
  for (int16_t h : heights) cols->addComponent(new Leaf(h));
  cols->setLayout(FRAME_LAYOUT_COLUMNS, -1, -1, -1, -1);
  EXPECT_EQ(cols->getComponentsHeight(), 20 + 15 + 7 + 4) << "the half-full last row counts";
  EXPECT_EQ(cols->getComponentsTop(3), 2 + 20);
  EXPECT_EQ(cols->getComponentsTop(4), 2 + 35);

  auto side = std::make_unique<Frame>(-1, 3, false, false);
  side->addComponent(new Leaf(10));
  side->addComponent(new Leaf(12));
  side->addComponent(new Leaf(200));
  side->setLayout(FRAME_LAYOUT_SIDE, 180, 0, 0, 0);
  EXPECT_EQ(side->getComponentsHeight(), 22 + 6) << "the side component is not counted";
  EXPECT_EQ(side->getComponentsTop(2), 0);
  EXPECT_EQ(side->getComponentsTop(1), 13);
}

TEST_F(ComponentTest, EmptyFrameWithBorderIsOnePixelHigh) {
  Frame plain(-1, 4, false, false);
  EXPECT_EQ(plain.getComponentsHeight(), 0);
  Frame bordered(-1, 4, false, false);
  bordered.setBorder(BORDER_RECTANGLE, 0xFF0000FF, false, 0, false);
  EXPECT_EQ(bordered.getComponentsHeight(), 1);
}

TEST_F(ComponentTest, AddComponentRefusesWhenTheListCannotGrow) {
  Frame f(-1, 0, false, false);
  f.children.maximum = 8;
  for (int i = 0; i < 8; ++i) ASSERT_EQ(f.addComponent(new Leaf), 0);
  Leaf* extra = new Leaf;
  EXPECT_EQ(f.addComponent(extra), 1);
  EXPECT_EQ(extra->parent, &f) << "the parent link is set anyway";
  EXPECT_EQ(f.componentCount(), 8);
  extra->parent = nullptr;
  delete extra;  // still the caller's
}

TEST_F(ComponentTest, SetFocusByIndexAndFocusFrontBack) {
  auto f = listOf(4);
  EXPECT_FALSE(f->setFocus(true, 4));
  EXPECT_TRUE(f->setFocus(true, 2));
  EXPECT_EQ(f->getFocusedComponent(), f->getComponent(2));
  EXPECT_TRUE(f->setFocus(true, 2));
  EXPECT_TRUE(f->setFocus(false, 0)) << "clears the frame's own focus only";
  EXPECT_EQ(f->getFocusedComponent(), f->getComponent(2));

  f->getComponent(1)->disableFocus(true);
  EXPECT_TRUE(f->focusFront(1));
  EXPECT_EQ(f->getFocusedComponent(), f->getComponent(2));
  EXPECT_TRUE(f->focusBack(2));
  EXPECT_EQ(f->getFocusedComponent(), f->getComponent(0));
  EXPECT_EQ(f->selectWhere(3, 0, [](FormComponent* c) { return !c->isFocusable(); }),
            f->getComponent(1));
}

TEST_F(ComponentTest, ClearComponentsDeletesChildrenAndFocus) {
  auto f = listOf(3);
  f->getComponent(1)->setFocus();
  f->clearComponents();
  EXPECT_EQ(f->componentCount(), 0);
  EXPECT_EQ(f->focusIndex, -1);
  EXPECT_EQ(f->addComponent(new Leaf), 0);
}

// A leaf that records the surface it is drawn in.
class Probe : public Leaf {
public:
  explicit Probe(int16_t h) : Leaf(h) {}
  void printComponent(DisplayAdapter* s, bool focused) override {
    x = s->offsetX();
    y = s->offsetY();
    w = s->width();
    h = s->height();
    focusedArg = focused;
    ++draws;
  }
  int x = 0, y = 0, w = 0, h = 0, draws = 0;
  bool focusedArg = false;
};

TEST_F(ComponentTest, ListThatFitsHasNoSliderAndFullWidth) {
  Frame f(-1, 5, true, false);
  auto* p = new Probe(40);
  f.addComponent(p);
  DisplayAdapter screen;
  DisplayAdapter area(&screen);
  area.setDimensions(20, 30, 200, 100);
  f.printComponent(&area, false);
  EXPECT_EQ(f.sliderShown, 0);
  EXPECT_EQ(p->x, 25);
  EXPECT_EQ(p->y, 35);
  EXPECT_EQ(p->w, 190);
  EXPECT_EQ(p->h, 40);
}

TEST_F(ComponentTest, TallListShowsTheSliderAndNarrowsTheContent) {
  Frame f(-1, 5, true, false);
  Probe* first = nullptr;
  for (int i = 0; i < 5; ++i) {
    auto* p = new Probe(40);
    if (!first) first = p;
    f.addComponent(p);
  }
  testhost::screen::clear(0);
  DisplayAdapter screen;
  DisplayAdapter area(&screen);
  area.setDimensions(0, 0, 200, 100);
  f.printComponent(&area, false);
  EXPECT_EQ(f.sliderShown, 1);
  EXPECT_EQ(first->w, 200 - 10 - 3);
  EXPECT_GT(testhost::screen::countNot(197, 5, 3, 90, 0), 0) << "the slider is drawn at the edge";
  EXPECT_EQ(testhost::screen::countNot(0, 0, 196, 100, 0), 0);
}

TEST_F(ComponentTest, FocusFollowScrollsByTheLeastAmount) {
  Frame f(-1, 5, true, false);
  for (int i = 0; i < 10; ++i) f.addComponent(new Leaf(40));
  DisplayAdapter screen;
  DisplayAdapter area(&screen);
  area.setDimensions(0, 0, 300, 200);
  const int V = 200, margin = 5, h = 40;
  // Down one item at a time: the item's bottom plus the margin touches the bottom edge.
  for (int i = 0; i < 10; ++i) {
    ASSERT_TRUE(f.setFocus(true, i));
    f.printComponent(&area, false);
    const int top = margin + i * h;
    int want = top + h + margin - V;
    if (want < 0) want = 0;
    if (want > 410 - (V - 2 * margin)) want = 410 - (V - 2 * margin);
    // The last item: 210 would cut the sixth at the top; the list's end passes it whole.
    if (i == 9) want = 240;
    EXPECT_EQ(f.scrollTarget, want) << "item " << i;
  }
  // Up again: the view stays until an item's top minus the margin reaches the top edge.
  const int16_t bottomTarget = f.scrollTarget;
  for (int i = 8; i >= 0; --i) {
    ASSERT_TRUE(f.setFocus(true, i));
    f.printComponent(&area, false);
    const int top = margin + i * h;
    EXPECT_EQ(f.scrollTarget, top - margin < bottomTarget ? top - margin : bottomTarget)
        << "item " << i;
  }
}

// A list under a heading, scrolled to its end, shows no sliver of a row at its top, whichever
// its rows' heights; the heading above it leaves the room of the list's scroll bar, so its
// cells stand over the rows' cells.
TEST_F(ComponentTest, AListBeneathAHeadingEndsWithItsTopRowWholeAndItsCellsUnderTheHeading) {
  struct Case {
    int rows, rowHeight;
    int16_t end;  // the list's scroll target at its end
  } cases[] = {{10, 40, 200}, {12, 33, 198}, {4, 40, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rows);
    Form form;
    auto* heading = new Probe(20);
    form.addComponent(heading);
    auto* list = new Frame(-1, 0, true, false);
    form.addScrollingList(list);
    Probe* last = nullptr;
    for (int i = 0; i < c.rows; ++i) list->addComponent(last = new Probe(int16_t(c.rowHeight)));
    list->fixedHeight = 200;
    ASSERT_TRUE(list->setFocus(true, c.rows - 1));
    testhost::screen::clear(0);
    DisplayAdapter screen;
    DisplayAdapter area(&screen);
    area.setDimensions(0, 0, 300, 240);
    form.printComponent(&area, false);
    for (int i = 0; i < 50 && list->scrollPosition != list->scrollTarget; ++i) form.printComponent(&area, false);
    EXPECT_EQ(list->scrollTarget, c.end);
    EXPECT_EQ(c.end % c.rowHeight, 0) << "a row's edge";
    EXPECT_EQ(heading->w, last->w) << "the heading as wide as the rows";
  }
}

// A heading between two groups of rows never shows cut at the list's top, wherever the focus
// stands: it scrolls into view whole with its first row, or out of view with it.
TEST_F(ComponentTest, AHeadingInTheMiddleOfAListShowsWholeOrNotAtAll) {
  Frame list(-1, 0, true, false);
  for (int i = 0; i < 5; ++i) list.addComponent(new Probe(33));
  auto* heading = new Row();
  heading->addComponent(new Label("Heading", false, 0, Font::getFont(3)));
  heading->disableFocus(true);
  list.addComponent(heading);
  const int headingIndex = 5;
  for (int i = 0; i < 9; ++i) list.addComponent(new Probe(33));
  DisplayAdapter screen;
  DisplayAdapter area(&screen);
  area.setDimensions(0, 0, 300, 200);
  const int top = list.getComponentsTop(headingIndex);
  const int bottom = top + FormComponent::heightOf(heading);
  // Down to the last row and back up to the first, one row at a time.
  std::vector<int> order;
  for (int i = 0; i < list.children.count; ++i) order.push_back(i);
  for (int i = list.children.count - 1; i >= 0; --i) order.push_back(i);
  for (int index : order) {
    if (index == headingIndex) continue;
    SCOPED_TRACE(index);
    ASSERT_TRUE(list.setFocus(true, index));
    for (int i = 0; i < 80; ++i) {
      list.printComponent(&area, false);
      if (list.scrollPosition == list.scrollTarget) break;
    }
    EXPECT_FALSE(list.scrollTarget > top && list.scrollTarget < bottom) << "the heading cut at " << list.scrollTarget;
  }
}

// A grid of two columns scrolled to its end shows no sliver of a line at its top either: a line
// of two cells is one row of the list.
TEST_F(ComponentTest, AGridOfTwoColumnsEndsWithItsTopLineWhole) {
  struct Case {
    int cells, cellHeight;
    int16_t end;  // the grid's scroll target with the focus on its last cell
  } cases[] = {{24, 33, 198}, {23, 40, 280}, {8, 40, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cells);
    Frame grid(-1, 0, true, false);
    grid.setLayout(FRAME_LAYOUT_COLUMNS, -1, -1, -1, -1);
    for (int i = 0; i < c.cells; ++i) grid.addComponent(new Probe(int16_t(c.cellHeight)));
    ASSERT_TRUE(grid.setFocus(true, c.cells - 1));
    DisplayAdapter screen;
    DisplayAdapter area(&screen);
    area.setDimensions(0, 0, 300, 200);
    grid.printComponent(&area, false);
    for (int i = 0; i < 80 && grid.scrollPosition != grid.scrollTarget; ++i) grid.printComponent(&area, false);
    EXPECT_EQ(grid.scrollTarget, c.end);
    EXPECT_EQ(c.end % c.cellHeight, 0) << "a line's edge";
  }
}

TEST_F(ComponentTest, ScrollAnimationCoversTenPixelsInFiveRedraws) {
  Frame f(-1, 0, true, false);
  for (int i = 0; i < 10; ++i) f.addComponent(new Leaf(40));
  DisplayAdapter screen;
  DisplayAdapter area(&screen);
  area.setDimensions(0, 0, 300, 200);
  f.scrollTarget = 10;
  const int16_t expected[5] = {4, 6, 8, 9, 10};
  for (int16_t want : expected) {
    f.printComponent(&area, false);
    EXPECT_EQ(f.scrollPosition, want);
  }
}

TEST_F(ComponentTest, BorderFillsAndOutlinesTheClip) {
  testhost::screen::clear(0);
  Frame f(-1, 0, false, false);
  f.setBorder(BORDER_RECTANGLE, 0xFF0000FF, false, 0xFF00FF00, false);
  DisplayAdapter screen;
  DisplayAdapter area(&screen);
  area.setDimensions(10, 10, 50, 40);
  f.printComponent(&area, false);
  EXPECT_EQ(testhost::screen::pixel(10, 10), 0x0000FFu);
  EXPECT_EQ(testhost::screen::pixel(59, 49), 0x0000FFu);
  EXPECT_EQ(testhost::screen::pixel(30, 30), 0x00FF00u);
  EXPECT_EQ(testhost::screen::countNotOutside(10, 10, 50, 40, 0), 0);
}

// ---- rows --------------------------------------------------------------------------------

TEST_F(ComponentTest, NinthRowChildIsRefused) {
  Row row;
  for (int i = 0; i < 8; ++i) ASSERT_EQ(row.addComponent(new Leaf), 0);
  Leaf extra;
  EXPECT_EQ(row.addComponent(&extra), 1);
  EXPECT_EQ(row.componentCount(), 8);
  EXPECT_EQ(row.addComponent(nullptr, 10), 1);
}

TEST_F(ComponentTest, RowIsOneFocusStopThatEnterAndEscapeEnterAndLeave) {
  Form form;
  auto* before = new Leaf;
  auto* row = new Row;
  auto* a = new Leaf;
  auto* b = new Leaf;
  row->addComponent(a);
  row->addComponent(b);
  auto* after = new Leaf;
  form.addComponent(before);
  form.addComponent(row);
  form.addComponent(after);

  before->setFocus();
  ASSERT_TRUE(form.buttonClicked(BUTTON_UP, 1));
  EXPECT_EQ(form.getFocusedComponent(), row);
  ASSERT_TRUE(form.buttonClicked(BUTTON_UP, 1));
  EXPECT_EQ(form.getFocusedComponent(), after) << "the selector passes the row as a whole";
  ASSERT_TRUE(form.buttonClicked(BUTTON_DOWN, 1));
  ASSERT_EQ(form.getFocusedComponent(), row);

  ASSERT_TRUE(form.buttonClicked(BUTTON_ENTER, 1));
  EXPECT_EQ(form.getFocusedComponent(), a);
  ASSERT_TRUE(form.buttonClicked(BUTTON_UP, 1));
  EXPECT_EQ(form.getFocusedComponent(), b) << "inside the row the selector moves between cells";
  ASSERT_TRUE(form.buttonClicked(BUTTON_ESC, 1));
  EXPECT_EQ(form.getFocusedComponent(), row);
}

TEST_F(ComponentTest, RowWithOneFocusableChildReturnsTheFocusAfterEditing) {
  Form form;
  auto* row = new Row;
  auto* label = new Leaf;
  label->disableFocus(true);
  auto* box = new Leaf(30, true);
  row->addComponent(label);
  row->addComponent(box);
  form.addComponent(row);
  ASSERT_TRUE(row->setFocus());

  ASSERT_TRUE(form.buttonClicked(BUTTON_ENTER, 1));
  EXPECT_TRUE(box->isEditing());
  EXPECT_EQ(form.getFocusedComponent(), box);
  ASSERT_TRUE(form.buttonClicked(BUTTON_ENTER, 1));
  EXPECT_FALSE(box->isEditing());
  EXPECT_EQ(form.getFocusedComponent(), row);
}

TEST_F(ComponentTest, RowHeightIsTheTallestVisibleChildPlusMargins) {
  Row row;
  EXPECT_EQ(row.componentHeight(), 0);
  row.addComponent(new Leaf(20));
  auto* tall = new Leaf(44);
  row.addComponent(tall);
  EXPECT_EQ(row.componentHeight(), 48);
  tall->setVisible(false);
  EXPECT_EQ(row.componentHeight(), 24);
}

TEST_F(ComponentTest, RowSplitsItsWidthBetweenFixedNaturalAndStretchColumns) {
  Row row;
  auto* fixed = new Probe(20);
  auto* natural = new Probe(20);
  natural->width = 30;
  auto* stretch = new Probe(20);
  stretch->width = 20;
  stretch->setStretch(true);
  row.addComponent(fixed, 50);
  row.addComponent(natural);
  row.addComponent(stretch);
  DisplayAdapter screen;
  DisplayAdapter area(&screen);
  area.setDimensions(0, 0, 200, 24);
  row.printComponent(&area, false);
  EXPECT_EQ(fixed->x, 2);
  EXPECT_EQ(fixed->w, 50);
  EXPECT_EQ(natural->x, 52);
  EXPECT_EQ(natural->w, 30);
  EXPECT_EQ(stretch->x, 82);
  EXPECT_EQ(stretch->w, 196 - 82);
  EXPECT_EQ(stretch->y, 2);
  EXPECT_EQ(stretch->h, 20);
}

// A label, an empty stretching cell and fixed columns: the fixed columns stand at the same
// places however wide the label is; one too wide for the room they leave is cut, not pushing
// them out of line (or off the row).
TEST_F(ComponentTest, RowKeepsFixedColumnsInLineWhenALabelIsTooWide) {
  struct Case {
    int label;
    int labelShown;
  };
  // Room for the label: 196 - 60 - 40 = 96.
  for (const Case c : {Case{30, 30}, Case{96, 96}, Case{97, 96}, Case{150, 96}, Case{400, 96}}) {
    SCOPED_TRACE(c.label);
    Row row;
    auto* label = new Probe(20);
    label->width = c.label;
    auto* gap = new Probe(20);
    gap->width = 0;
    gap->setStretch(true);
    auto* first = new Probe(20);
    auto* second = new Probe(20);
    row.addComponent(label);
    row.addComponent(gap);
    row.addComponent(first, 60);
    row.addComponent(second, 40);
    DisplayAdapter screen;
    DisplayAdapter area(&screen);
    area.setDimensions(0, 0, 200, 24);
    row.printComponent(&area, false);
    EXPECT_EQ(label->x, 2);
    EXPECT_EQ(label->w, c.labelShown);
    EXPECT_EQ(first->x, 98);
    EXPECT_EQ(first->w, 60);
    EXPECT_EQ(second->x, 158);
  }
}

TEST_F(ComponentTest, RowHighlightsItselfOrItsFocusedCell) {
  Form form;
  auto* row = new Row;
  auto* a = new Probe(20);
  a->width = 60;
  auto* b = new Probe(20);
  b->width = 60;
  row->addComponent(a);
  row->addComponent(b);
  form.addComponent(row);
  DisplayAdapter screen;
  DisplayAdapter area(&screen);
  area.setDimensions(0, 0, 200, 24);
  const uint32_t accent = GetColor(COLOR_ACCENT) & 0xFFFFFF;

  testhost::screen::clear(0);
  row->setFocus();
  row->printComponent(&area, false);
  EXPECT_EQ(testhost::screen::pixel(100, 12), accent) << "a focused row is filled";
  EXPECT_TRUE(a->focusedArg);

  testhost::screen::clear(0);
  b->setFocus();
  row->printComponent(&area, false);
  EXPECT_EQ(testhost::screen::pixel(150, 12), accent) << "the focused cell is filled";
  EXPECT_EQ(testhost::screen::pixel(30, 12), 0u) << "the other cell is not";
  EXPECT_FALSE(a->focusedArg);
  EXPECT_TRUE(b->focusedArg);
}

}  // namespace
