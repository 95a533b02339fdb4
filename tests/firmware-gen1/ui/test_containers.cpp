// Frames and rows: scrolling, focus moves, rollover, reversed navigation and the row modes.
#include "forms_fixture.h"

namespace {

class ContainersTest : public Gen1FormsTest {};

// A frame of list layout holding leaves of the given heights (0 = a hidden leaf).
Frame* listOf(std::vector<uint16_t> heights, int16_t frameHeight, int16_t padding = 0) {
  auto* f = new Frame(300, frameHeight, padding, false, true);
  for (uint16_t h : heights) {
    auto* leaf = new Leaf(h ? h : 40);
    if (!h) leaf->setVisible(false);
    f->addComponent(leaf);
  }
  return f;
}

std::vector<int> animate(Frame* f, DisplayAdapter* a) {
  std::vector<int> seen{f->scrollPos};
  for (int i = 0; i < 20 && f->isAnimating(); ++i) {
    f->printComponent(a, false);
    seen.push_back(f->scrollPos);
  }
  return seen;
}

}  // namespace

TEST_F(ContainersTest, FrameScrollAnimatesTowardsItsTarget) {
  Frame* f = listOf({40, 0, 40, 40}, 50);  // the last leaf keeps the third one off the list's end
  f->setFocus(true, 0);
  EXPECT_EQ(f->focusedIndex, 0);
  f->nextComponent();
  EXPECT_EQ(f->focusedIndex, 2);  // the hidden child is passed over
  EXPECT_EQ(f->scrollTarget, 30);
  DisplayAdapter root(display);
  DisplayAdapter a(&root);
  a.setDimensions(0, 30, 300, 50);
  EXPECT_EQ(animate(f, &a), (std::vector<int>{0, 10, 17, 22, 25, 27, 28, 29, 30}));
  Frame::ticksFromLastRollup = 0;
  f->prevComponent();
  EXPECT_EQ(f->scrollTarget, 0);
  EXPECT_EQ(animate(f, &a), (std::vector<int>{30, 20, 13, 8, 5, 3, 2, 1, 0}));
  delete f;
}

TEST_F(ContainersTest, ScrollTargetKeepsTheFocusedChildInside) {
  Frame* f = listOf({30, 30, 30, 30, 30}, 70, 5);  // inner height 60
  f->setFocus(true, 0);
  f->scrollTo(3);
  EXPECT_EQ(f->scrollTarget, 60);  // 90 + 30 - 60
  f->scrollTo(1);
  EXPECT_EQ(f->scrollTarget, 30);
  f->getComponent(4)->setVisible(false);
  f->getComponent(3)->setVisible(false);
  f->scrollTo(2);  // content 90 < 30 + 60: the target comes back to 30
  EXPECT_EQ(f->scrollTarget, 30);
  delete f;
}

// Scrolled to its end, a list of rows that do not fill its window evenly puts its top on a row's
// edge: the row the last one's least scroll would cut at the top goes out of view whole, and
// the list ends above the frame's bottom (the slider's thumb at the track's end); on the way
// there it scrolls by the least amount.
TEST_F(ContainersTest, AListAtItsEndShowsNoSliverOfARowAtItsTop) {
  Frame* f = listOf({25, 25, 25, 25, 25}, 70, 5);  // inner height 60, content 125
  f->setFocus(true, 0);
  f->scrollTo(2);
  EXPECT_EQ(f->scrollTarget, 15);  // 50 + 25 - 60: not the end
  f->scrollTo(4);
  EXPECT_EQ(f->scrollTarget, 75);  // 100 + 25 - 60 = 65 cuts the third row: past it
  f->scrollTo(3);
  EXPECT_EQ(f->scrollTarget, 75) << "the fourth row shows: nothing moves";
  f->scrollTo(1);
  EXPECT_EQ(f->scrollTarget, 25);
  // A focused row taller than the window is not passed.
  Frame* tall = listOf({25, 80}, 70, 5);
  tall->setFocus(true, 0);
  tall->scrollTo(1);
  EXPECT_EQ(tall->scrollTarget, 45);
  delete tall;

  f->scrollTo(4);
  f->scrollPos = f->scrollTarget;
  constexpr uint32_t kGround = 0x123456;
  testhost::screen::clear(kGround);
  DisplayAdapter root(display);
  DisplayAdapter a(&root);
  a.setDimensions(0, 30, 300, 70);
  f->printComponent(&a, false);
  // The thumb (20 high) ends where the track ends, at the bottom cap (4 high, inside the
  // padding).
  const int x = 300 - 5 + 1, thumbTop = 30 + 70 - 5 - 4 - 20;
  EXPECT_EQ(testhost::screen::countNot(x, thumbTop, 1, 24, kGround), 24);
  EXPECT_EQ(testhost::screen::countNot(x, thumbTop - 6, 1, 6, kGround), 0) << "above the thumb, the track only";
  delete f;
}

TEST_F(ContainersTest, RolloverWrapsOnlyAfterTwelveQuietPrints) {
  config.rolloverNavigation = true;
  Frame* f = listOf({20, 20, 20}, 100);
  f->setFocus(true, 0);
  f->nextComponent();
  f->nextComponent();
  EXPECT_EQ(f->focusedIndex, 2);
  f->nextComponent();  // a held key: stays at the end
  EXPECT_EQ(f->focusedIndex, 2);
  DisplayAdapter root(display);
  for (int i = 0; i < 11; ++i) f->printComponent(&root, false);
  f->nextComponent();
  EXPECT_EQ(f->focusedIndex, 2);
  for (int i = 0; i < 12; ++i) f->printComponent(&root, false);
  f->nextComponent();
  EXPECT_EQ(f->focusedIndex, 0);
  for (int i = 0; i < 12; ++i) f->printComponent(&root, false);
  f->prevComponent();
  EXPECT_EQ(f->focusedIndex, 2);
  delete f;
}

TEST_F(ContainersTest, WithoutRolloverTheEndsHold) {
  config.rolloverNavigation = false;
  Frame* f = listOf({20, 20}, 100);
  f->setFocus(true, 0);
  f->prevComponent();
  EXPECT_EQ(f->focusedIndex, 0);
  f->nextComponent();
  Frame::ticksFromLastRollup = 0;
  f->nextComponent();
  EXPECT_EQ(f->focusedIndex, 1);
  delete f;
}

TEST_F(ContainersTest, ReversedNavigationAppliesToListsNotToTwoColumns) {
  config.reversedNavigation = true;
  Frame* list = listOf({20, 20, 20}, 100);
  list->setFocus(true, 1);
  EXPECT_TRUE(list->buttonClicked(BTN_UP, 1));
  EXPECT_EQ(list->focusedIndex, 0);
  Frame* grid = listOf({20, 20, 20}, 100);
  grid->setLayout(LAYOUT_TWO_COLUMNS);
  grid->setFocus(true, 1);
  grid->buttonClicked(BTN_UP, 1);
  EXPECT_EQ(grid->focusedIndex, 2);
  delete list;
  delete grid;
}

TEST_F(ContainersTest, UpAndDownRunTheFrameCallback) {
  Frame* f = listOf({20, 20}, 100);
  int calls = 0;
  f->callback = [](void* c, FormComponent*) { ++*static_cast<int*>(c); };
  f->callbackContext = &calls;
  f->setFocus(true, 0);
  f->buttonClicked(BTN_UP, 1);
  f->buttonClicked(BTN_DOWN, 1);
  EXPECT_EQ(calls, 2);
  delete f;
}

TEST_F(ContainersTest, EnterGoesToTheChildAndItsReturnRestoresNavigation) {
  Frame* f = listOf({20, 20}, 100);
  f->setFocus(true, 0);
  auto* leaf = static_cast<Leaf*>(f->getComponent(0));
  EXPECT_TRUE(f->buttonClicked(BTN_ENTER, 1));  // the leaf hands the focus straight back
  EXPECT_EQ(leaf->keys, std::vector<unsigned>{BTN_ENTER});
  EXPECT_TRUE(f->isFocused());
  f->setFlag(FormComponent::FOCUSED, false);  // editing: UP goes to the child
  f->buttonClicked(BTN_UP, 1);
  EXPECT_EQ(leaf->keys.back(), unsigned(BTN_UP));
  EXPECT_EQ(f->focusedIndex, 0);
  delete f;
}

TEST_F(ContainersTest, HidingTheFocusedChildRefocusesTheFirst) {
  Frame* f = listOf({20, 20, 20}, 100);
  f->setFocus(true, 2);
  f->getComponent(2)->setVisible(false);
  EXPECT_EQ(f->focusedIndex, 0);
  EXPECT_TRUE(f->getComponent(0)->isFocused());
  delete f;
}

TEST_F(ContainersTest, FrameWithoutFocusableChildren) {
  auto* f = new Frame(300, 100, 0, false, true);
  f->addComponent(new Leaf(20, false));
  EXPECT_FALSE(f->setFocus(true));
  EXPECT_EQ(f->focusedIndex, -1);
  EXPECT_FALSE(f->buttonClicked(BTN_ENTER, 1));
  delete f;
}

TEST_F(ContainersTest, LeavesRefuseChildren) {
  Leaf leaf;
  Leaf* child = new Leaf;
  EXPECT_EQ(leaf.addComponent(child), UI_UNSUPPORTED);
  delete child;
}

TEST_F(ContainersTest, RowOfTwoFocusablesUsesInnerNavigation) {
  auto* f = new Frame(300, 100, 0, false, true);
  auto* row = new Row(2);
  auto* a = new Leaf(20), *b = new Leaf(20);
  row->addComponent(a);
  row->addComponent(b);
  f->addComponent(row);
  f->addComponent(new Leaf(20));
  f->setFocus(true, 0);
  EXPECT_TRUE(row->isFocused());
  EXPECT_FALSE(a->isFocused());
  EXPECT_TRUE(f->buttonClicked(BTN_ENTER, 1));  // inner navigation, first child focused
  EXPECT_TRUE(row->innerNavigation());
  EXPECT_TRUE(a->isFocused());
  EXPECT_TRUE(a->keys.empty());
  EXPECT_TRUE(f->buttonClicked(BTN_UP, 1));  // moves inside the row
  EXPECT_TRUE(b->isFocused());
  EXPECT_FALSE(a->isFocused());
  EXPECT_TRUE(f->buttonClicked(BTN_UP, 1));  // wraps to the first
  EXPECT_TRUE(a->isFocused());
  f->buttonClicked(BTN_ENTER, 1);  // handed to the child, which returns to inner navigation
  EXPECT_EQ(a->keys, std::vector<unsigned>{BTN_ENTER});
  EXPECT_TRUE(row->innerNavigation());
  EXPECT_TRUE(row->isFocused());
  EXPECT_TRUE(a->isFocused());
  EXPECT_TRUE(f->buttonClicked(BTN_ESC, 1));  // back to the frame
  EXPECT_TRUE(f->isFocused());
  EXPECT_FALSE(row->innerNavigation());
  EXPECT_FALSE(a->isFocused());
  f->buttonClicked(BTN_UP, 1);
  EXPECT_EQ(f->focusedIndex, 1);
  delete f;
}

TEST_F(ContainersTest, RowOfOneFocusableGoesStraightToTheChild) {
  auto* f = new Frame(300, 100, 0, false, true);
  auto* row = new Row(2);
  auto* label = new Leaf(20, false), *value = new Leaf(20);
  row->addComponent(label);
  row->addComponent(value);
  f->addComponent(row);
  f->setFocus(true, 0);
  f->buttonClicked(BTN_ENTER, 1);
  EXPECT_EQ(value->keys, std::vector<unsigned>{BTN_ENTER});
  EXPECT_TRUE(f->isFocused());  // the leaf gave the focus back up to the frame
  EXPECT_FALSE(value->isFocused());
  delete f;
}

TEST_F(ContainersTest, BigRowClassifiesAndCallsBackOnMoves) {
  auto* f = new Frame(300, 100, 0, false, true);
  auto* row = new BigRow(8);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(row->addComponent(new Leaf(20)), UI_OK);
  EXPECT_EQ(row->focusableKind, 2);
  int moves = 0;
  row->callback = [](void* c, FormComponent*) { ++*static_cast<int*>(c); };
  row->callbackContext = &moves;
  f->addComponent(row);
  f->setFocus(true, 0);
  f->buttonClicked(BTN_ENTER, 1);
  f->buttonClicked(BTN_DOWN, 1);  // from the first backwards: wraps to the last
  EXPECT_EQ(row->focusedIndex, 5);
  EXPECT_EQ(moves, 1);
  // Moves between cells only move the focus; past the last cell it wraps and calls back.
  struct Step {
    ButtonCode key;
    int focused, calls;
  };
  for (const Step& s : {Step{BTN_UP, 0, 2}, Step{BTN_UP, 1, 2}, Step{BTN_UP, 2, 2}, Step{BTN_DOWN, 1, 2},
                        Step{BTN_DOWN, 0, 2}, Step{BTN_DOWN, 5, 3}, Step{BTN_DOWN, 4, 3}}) {
    f->buttonClicked(s.key, 1);
    EXPECT_EQ(row->focusedIndex, s.focused);
    EXPECT_EQ(moves, s.calls) << "after a move to " << s.focused;
  }
  auto* single = new BigRow(3);
  single->addComponent(new Leaf(20, false));
  single->addComponent(new Leaf(20));
  EXPECT_EQ(single->focusableKind, 1);
  EXPECT_TRUE(single->rowFlags & BigRow::SINGLE_FOCUSABLE);
  delete single;
  delete f;
}

TEST_F(ContainersTest, RowHoldsFourChildrenWhateverItsSlots) {
  Row row(2);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(row.addComponent(new Leaf(10 + i)), UI_OK);
  Leaf* fifth = new Leaf;
  EXPECT_EQ(row.addComponent(fifth), 1);
  EXPECT_EQ(row.addComponent(nullptr), 1);
  delete fifth;
  EXPECT_EQ(row.getHeight(), 13 + 4);
  EXPECT_EQ(row.getComponentsHeight(), 13 + 4);
  row.setVisible(false);
  EXPECT_EQ(row.getHeight(), 0);
}

TEST_F(ContainersTest, SlotWidthsShareOrCutTheArea) {
  // Leaves draw an outline over their slot: the columns show where each slot begins.
  display->clear();
  DisplayAdapter root(display);
  DisplayAdapter area(&root);
  area.setDimensions(0, 0, 300, 30);
  Row even(2);
  even.padding = 0;
  even.addComponent(new Leaf(20));
  even.addComponent(new Leaf(20));
  even.printComponent(&area, false);
  EXPECT_EQ(testhost::screen::pixel(149, 10), 0u);
  EXPECT_EQ(testhost::screen::pixel(150, 10), 0u);
  EXPECT_EQ(testhost::screen::pixel(148, 10), 0xFFFFFFu);
  display->clear();
  Row fixed(2);
  fixed.padding = 0;
  fixed.addComponent(new Leaf(20), 200);
  fixed.addComponent(new Leaf(20), 200);
  fixed.printComponent(&area, false);
  EXPECT_EQ(testhost::screen::pixel(199, 10), 0u);
  EXPECT_EQ(testhost::screen::pixel(200, 10), 0u);
  EXPECT_EQ(testhost::screen::pixel(299, 10), 0u);  // the second slot cut to 100
}

TEST_F(ContainersTest, FrameDrawsAScrollBarOnlyWhenTheContentIsTaller) {
  display->clear();
  DisplayAdapter root(display);
  Frame* shortList = listOf({20, 20}, 100, 8);
  DisplayAdapter a(&root);
  a.setDimensions(0, 0, 300, 100);
  shortList->printComponent(&a, false);
  EXPECT_EQ(testhost::screen::countNot(293, 0, 7, 100, 0xFFFFFF), 0);
  Frame* tall = listOf({40, 40, 40}, 100, 8);
  tall->printComponent(&a, false);
  EXPECT_GT(testhost::screen::countNot(293, 0, 7, 100, 0xFFFFFF), 0);
  delete shortList;
  delete tall;
}

TEST_F(ContainersTest, TwoColumnHeights) {
  auto* f = new Frame(300, 100, 0, false, true);
  f->setLayout(LAYOUT_TWO_COLUMNS);
  const uint16_t hs[] = {10, 30, 20, 5, 15};
  for (uint16_t h : hs) f->addComponent(new Leaf(h));
  EXPECT_EQ(f->getComponentsHeight(), 30 + 20 + 15);
  EXPECT_EQ(f->getComponentsTop(3), 30);
  EXPECT_EQ(f->getComponentsTop(4), 50);
  EXPECT_EQ(f->getComponentsTop(99), 50);
  f->setLayout(LAYOUT_LABEL_COLUMN, 100);
  EXPECT_EQ(f->getComponentsHeight(), 10 + 30 + 20 + 5);
  EXPECT_EQ(f->getComponentsTop(4), 0);
  EXPECT_EQ(f->getComponentsTop(2), 40);
  delete f;
}
