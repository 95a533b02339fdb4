// The layout of the main screen's items: choosing, sizing, moving, adding and deleting items of
// the shown flight mode or of the common layout, the scope switch with its question, following
// the active flight mode, and the group lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "telemetry/formdisplayedtimers.h"
#include "../menus/menus_fixture.h"
#include "screen.h"
#include "telemetry/picklist.h"
#include "ui/buttonbox.h"
#include "ui/formyesno.h"
#include "ui/images.h"
#include "ui/selectbox.h"
#include "telemetry/telemetryselect.h"

namespace {

// The kinds the cases below use: 0 is the empty item, 3 with id 7 is the terminal window, 4 is an
// application value, and 6 is a kind the form does not know.
TimerTelemList layoutItem(int kind, int32_t id, uint8_t param = 0, bool doubleSize = false) {
  return TimerTelemList(DisplayedType(kind), id, param, doubleSize);
}

// Size callback for application values: the id itself is the size, so layoutItem(4, 2) has size 2.
// Ids from 100 up answer -1, the mark of an unregistered value.
int luaSizeOfTest(const TimerTelemList& item) { return item.id >= 100 ? -1 : item.id; }

// Fixture for the layout form. The tests write layouts straight into the model, build a form on
// them and then read the model back, so a form must be built after put() to show what put()
// stored.
class DisplayedLayout : public MenusTest {
protected:
  void SetUp() override {
    MenusTest::SetUp();
    // Three flight modes are needed because the common-layout cases check modes 1 and 2 besides
    // the shown mode 0. A failed ASSERT leaves SetUp, so the loop cannot go on adding in vain.
    while (m->flightModeCount < 3) {
      FlightMode mode;
      ASSERT_EQ(m->addFlightMode(mode), 0);
    }
    for (int f = 0; f < m->flightModeCount; ++f) m->flightModes[f].displayedItems.count = 0;
    // Each case starts with separate layouts per flight mode. The complement is an int, hence the
    // cast back to the width of the flags.
    m->globalBits &= uint8_t(~Model::GB_G_TELEM);
  }
  void TearDown() override {
    // The size callback is a setting of picklist and not of the form, so it would outlive the test
    // that set it and change the group sizes of later cases.
    picklist::setLuaValueSize(nullptr);
    MenusTest::TearDown();
  }
  void put(int mode, const std::vector<TimerTelemList>& items) {
    m->flightModes[mode].displayedItems.count = 0;
    for (const TimerTelemList& t : items) m->flightModes[mode].displayedItems.append(t);
  }
  // Gives the ids in layout order. Kind and size are left out, so cases that care about them check
  // the items themselves.
  std::vector<int32_t> ids(int mode) {
    std::vector<int32_t> out;
    const auto& v = m->flightModes[mode].displayedItems;
    for (unsigned i = 0; i < v.count; ++i) out.push_back(v.data[i].id);
    return out;
  }
  // Boxes and pickers work with positions in the form's choice list, not with kinds and ids, so
  // the tests translate here. Position 0 is the "..." entry, which is why callers ask for a result
  // greater than 0; -1 means the value is not offered.
  static int choiceIndex(FormDisplayedTimers& f, int kind, int32_t id) {
    for (unsigned i = 0; i < f.choices.count; ++i)
      if (f.choices.data[i].kind() == kind && f.choices.data[i].id == id) return int(i);
    return -1;
  }
  // groupLines fills an array of bool, which std::vector<bool> cannot supply as it packs its bits;
  // hence the plain array and the copy. Its size limits a case to kMaxDisplayedItems items.
  static std::vector<bool> lines(const std::vector<TimerTelemList>& items) {
    bool marks[FlightMode::kMaxDisplayedItems] = {};
    FormDisplayedTimers::groupLines(items.data(), int(items.size()), marks);
    return std::vector<bool>(marks, marks + items.size());
  }
  // Runs the form; `answer` is given to every question and every value picker that opens.
  void runWith(FormDisplayedTimers* f, const std::map<unsigned, uint32_t>& keys, unsigned end, int pick,
               bool yes, int* questions = nullptr) {
    // Called once per tick; returning true ends the run. Pickers and questions are answered before
    // any key is pressed, so a key planned for a tick on which one of them is on top is not sent.
    runForm(f, [&](unsigned tick) {
      Form* top = fm->topForm();
      if (auto* picker = dynamic_cast<FormInputTelemetry*>(top)) {
        // A negative pick closes the picker with accepted untouched, as a user does who leaves
        // without choosing.
        if (pick >= 0) {
          picker->box->setIndex(pick);
          picker->accepted = 1;
        }
        Form::removeForm();
        return false;
      }
      if (auto* q = dynamic_cast<FormYesNo*>(top)) {
        if (questions) ++*questions;
        q->result = yes ? 1 : 0;
        Form::removeForm();
        return false;
      }
      // Releasing first limits a press to a single tick, so one entry in keys gives one key press.
      testhost::releaseAllKeys();
      auto k = keys.find(tick);
      if (k != keys.end()) testhost::pressKeys(k->second);
      return tick >= end;
    });
  }
};

// The marks agree with six places to a group: a single item takes one, a double takes two and
// starts on an even place. Single, double, single, single then uses 1 + 1 left free + 2 + 1 + 1 =
// 6, and item 4 gets the line. The terminal window opens a new group unless it is first, and
// leaves room for two singles or one double.
TEST_F(DisplayedLayout, GroupLines) {
  const TimerTelemList single = layoutItem(1, 1), dbl = layoutItem(1, 1, 0, true), rv = layoutItem(3, 7);
  struct Case {
    const char* what;
    std::vector<TimerTelemList> items;
    std::vector<bool> marks;
  };
  std::vector<TimerTelemList> twenty(20, single);
  std::vector<bool> twentyMarks(20, false);
  // Indices count from 0, the case's text from 1. The first group has no line above it, so item 0
  // stays unmarked.
  twentyMarks[6] = twentyMarks[12] = twentyMarks[18] = true;
  const Case cases[] = {
      {"single items: above 7, 13, 19", twenty, twentyMarks},
      {"a double after one single makes four", {single, dbl, single, single, single}, {0, 0, 0, 0, 1}},
      {"a double at five starts a group", {single, single, single, single, single, dbl, single},
       {0, 0, 0, 0, 0, 1, 0}},
      {"terminal window after an item", {single, rv, single, single, single}, {0, 1, 0, 0, 1}},
      {"terminal window first", {rv, dbl, single}, {0, 0, 1}},
      {"unregistered application values take no room", {layoutItem(4, 100), single, single, single, single, single, single, single},
       {0, 0, 0, 0, 0, 0, 0, 1}},
      {"application sizes 1, 2, 0 double and a whole group",
       {layoutItem(4, 1), layoutItem(4, 2), layoutItem(4, 0, 0, true), layoutItem(4, 0), layoutItem(4, 5), single},
       {0, 0, 0, 1, 1, 1}},
  };
  // Must be set before lines() runs, as the sizes of the kind 4 items come from this callback.
  picklist::setLuaValueSize(luaSizeOfTest);
  for (const Case& c : cases) EXPECT_EQ(lines(c.items), c.marks) << c.what;
}

// Draws seven single items, of which just the last starts a new group, and looks for the line in
// the pixels.
TEST_F(DisplayedLayout, GroupLinesAreDrawnAboveTheirRows) {
  std::vector<TimerTelemList> seven(7, layoutItem(3, 4));
  put(0, seven);
  FormDisplayedTimers f;
  place(&f);
  // A cleared screen makes sure that a pixel in the line's colour was drawn by this form.
  testhost::screen::clear(0);
  DisplayAdapter surface;
  surface.setDimensions(0, 0, 480, 350);
  f.printForm(&surface);
  const int rowH = FormComponent::heightOf(f.children.data[0]);
  // Seven rows lie above the line: the header row and six items.
  const int y = f.getComponentsTop(0) + 7 * rowH;  // above item 7
  // The top byte is masked off on both sides, so the comparison is of the 24 colour bits alone.
  const uint32_t line = GetColor(COLOR_SELECTION) & 0xFFFFFF;
  EXPECT_EQ(testhost::screen::pixel(surface.offsetX() + 200, surface.offsetY() + y) & 0xFFFFFF, line);
  int lineRows = 0;
  // Walks down one pixel column from the first item to the seventh, leaving out two pixels at both
  // ends. One hit means one line, one pixel thick, and none between the other rows.
  for (int yy = f.getComponentsTop(0) + rowH + 2; yy < f.getComponentsTop(0) + 8 * rowH - 2; ++yy)
    if ((testhost::screen::pixel(surface.offsetX() + 6, surface.offsetY() + yy) & 0xFFFFFF) == line) ++lineRows;
  EXPECT_EQ(lineRows, 1);
  // The form is a local object; the global form list is emptied so that it cannot keep a pointer
  // to it after the test.
  formVec.count = 0;
}

TEST_F(DisplayedLayout, RowsShowTheItemsAndTheirSizes) {
  m->optionWord &= ~Model::OW_HF_DOUBLE;
  put(0, {layoutItem(3, 4, 0, true), layoutItem(3, 7), layoutItem(0, -1), layoutItem(6, 1)});
  FormDisplayedTimers f;
  ASSERT_EQ(f.valueBoxes.count, 4u);
  EXPECT_EQ(f.valueBoxes.data[0]->selected, choiceIndex(f, 3, 4));
  // The second entry of the size box is double size. For the terminal window the same box selects
  // a receiver's screen instead, so its entries depend on the dual receiver option.
  EXPECT_EQ(f.sizeBoxes.data[0]->selected, 1);
  EXPECT_EQ(f.sizeBoxes.data[0]->count, 2);
  EXPECT_EQ(f.valueBoxes.data[1]->selected, choiceIndex(f, 3, 7));
  EXPECT_FALSE(f.sizeBoxes.data[1]->hasOptions());  // one receiver: no choice of screens
  EXPECT_EQ(f.valueBoxes.data[2]->selected, 0);
  EXPECT_EQ(f.valueBoxes.data[3]->selected, 0);  // an unknown kind shows "..."
  EXPECT_EQ(f.scopeButton->picture, &Images::Single);

  // The option is changed between two forms, and the second is newly built to get its boxes under
  // the new setting.
  m->optionWord |= Model::OW_HF_DOUBLE;
  FormDisplayedTimers two;
  ASSERT_EQ(two.sizeBoxes.data[1]->count, 2);
  EXPECT_STREQ(two.sizeBoxes.data[1]->optionText(1), "Rv 2");
}

TEST_F(DisplayedLayout, ChoosingAValueAndASizeStoresThemKeepingTheSpareBits) {
  put(0, {layoutItem(3, 4)});
  // Sets two bits in the upper half of kindFlags that neither the new kind nor the new size may
  // disturb; they are compared at the end.
  m->flightModes[0].displayedItems.data[0].kindFlags |= 0x50;
  auto* f = new FormDisplayedTimers();
  const int timer = choiceIndex(*f, 3, 9);
  ASSERT_GT(timer, 0);
  // Row 0 is the header, so item n of the layout is focused as n + 1.
  f->setFocus(true, 1);
  f->valueBoxes.data[0]->setIndex(timer);
  // The callback is called by hand with the box that changed, once for the value and once for the
  // size, so the second call must keep what the first one stored.
  FormDisplayedTimers::changedCallback(f, f->valueBoxes.data[0]);
  f->sizeBoxes.data[0]->setIndex(1);
  FormDisplayedTimers::changedCallback(f, f->sizeBoxes.data[0]);
  const TimerTelemList& item = m->flightModes[0].displayedItems.data[0];
  EXPECT_EQ(item.kind(), 3);
  EXPECT_EQ(item.id, 9);
  EXPECT_TRUE(item.doubleSize());
  EXPECT_EQ(item.kindFlags & 0xF0, 0x50);
  EXPECT_EQ(m->flightModes[1].displayedItems.count, 0u);  // not the common layout
  delete f;
}

// F1 moves the focused item down, F2 up, and F4 deletes it. The ends must not wrap round: the
// first item stays put on F2 and the last on F1.
TEST_F(DisplayedLayout, MovingItemsAndTheEnds) {
  put(0, {layoutItem(3, 1), layoutItem(3, 2), layoutItem(3, 3)});
  FormDisplayedTimers f;
  f.setFocus(true, 1);
  f.buttonClicked(BUTTON_F2, 1);  // the first item up: nothing
  EXPECT_EQ(ids(0), (std::vector<int32_t>{1, 2, 3}));
  f.setFocus(true, 3);
  // Brings the soft keys in line with the new focus before they are read.
  f.checkButtons();
  EXPECT_EQ(f.softKeys[0].type, SOFTKEY_IMAGE_DISABLED);
  f.buttonClicked(BUTTON_F1, 1);  // the last item down: nothing
  EXPECT_EQ(ids(0), (std::vector<int32_t>{1, 2, 3}));
  f.setFocus(true, 1);
  f.buttonClicked(BUTTON_F1, 1);
  EXPECT_EQ(ids(0), (std::vector<int32_t>{2, 1, 3}));
  // The focus follows the moved item, so pressing F2 next undoes the move instead of shifting its
  // neighbour.
  EXPECT_EQ(f.focusIndex, 2);
  f.buttonClicked(BUTTON_F2, 1);
  EXPECT_EQ(ids(0), (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(f.focusIndex, 1);
  // With the header focused there is no item to move or delete, so those three keys are disabled.
  f.setFocus(true, 0);
  f.checkButtons();
  EXPECT_EQ(f.softKeys[0].type, SOFTKEY_IMAGE_DISABLED);
  EXPECT_EQ(f.softKeys[1].type, SOFTKEY_IMAGE_DISABLED);
  EXPECT_EQ(f.softKeys[3].type, SOFTKEY_IMAGE_DISABLED);
  f.setFocus(true, 2);
  f.buttonClicked(BUTTON_F4, 1);
  EXPECT_EQ(ids(0), (std::vector<int32_t>{1, 3}));
}

TEST_F(DisplayedLayout, CommonLayoutSwitchAsksAndCopies) {
  put(0, {layoutItem(3, 1), layoutItem(3, 2)});
  put(1, {layoutItem(3, 5)});
  // No: the flag stays clear.
  auto* f = new FormDisplayedTimers();
  int asked = 0;
  runForm(f, [&](unsigned tick) {
    if (auto* q = dynamic_cast<FormYesNo*>(fm->topForm())) {
      ++asked;
      q->result = 0;
      Form::removeForm();
      return false;
    }
    if (tick == 2) {
      // Leaving the separate layouts opens a question first; until it is answered the button keeps
      // its old picture.
      f->switchScope();
      EXPECT_EQ(f->scopeButton->picture, &Images::Single);
    }
    return tick > 4;
  });
  EXPECT_EQ(asked, 1);
  EXPECT_FALSE(m->globalBits & Model::GB_G_TELEM);
  EXPECT_EQ(ids(1), (std::vector<int32_t>{5}));
  // Yes (ENTER on the header's button): every flight mode gets the shown layout; switching
  // back keeps the copies.
  f = new FormDisplayedTimers();
  // The picture is sampled at tick 5, while the form is still running and after the question has
  // been answered, and is checked when the run is over.
  bool global = false;
  runForm(f, [&](unsigned tick) {
    if (auto* q = dynamic_cast<FormYesNo*>(fm->topForm())) {
      q->result = 1;
      Form::removeForm();
      return false;
    }
    testhost::releaseAllKeys();
    if (tick == 2) testhost::pressKeys(BUTTON_ENTER);  // the header row's button
    if (tick == 5) global = f->scopeButton->picture == &Images::Global;
    return tick > 6;
  });
  EXPECT_TRUE(global);
  EXPECT_TRUE(m->globalBits & Model::GB_G_TELEM);
  // Mode 0 is the shown one and the source. Mode 1 held {5} and mode 2 nothing, and both now hold
  // the copy.
  for (int mode = 1; mode < 3; ++mode) EXPECT_EQ(ids(mode), (std::vector<int32_t>{1, 2})) << mode;
  // With the common layout, moves and deletions reach every flight mode.
  FormDisplayedTimers g;
  g.setFocus(true, 1);
  g.buttonClicked(BUTTON_F1, 1);
  for (int mode = 0; mode < 3; ++mode) EXPECT_EQ(ids(mode), (std::vector<int32_t>{2, 1})) << mode;
  g.setFocus(true, 2);
  g.buttonClicked(BUTTON_F4, 1);
  for (int mode = 0; mode < 3; ++mode) EXPECT_EQ(ids(mode), (std::vector<int32_t>{2})) << mode;
  // Going back to separate layouts asks nothing: the flag is clear as soon as the call returns.
  g.switchScope();
  EXPECT_FALSE(m->globalBits & Model::GB_G_TELEM);
  EXPECT_EQ(g.scopeButton->picture, &Images::Single);
  EXPECT_EQ(ids(2), (std::vector<int32_t>{2}));
}

TEST_F(DisplayedLayout, AddingAsksForDoubleSizeExceptForTheTerminalWindow) {
  m->optionWord |= Model::OW_HF_DOUBLE;
  int pickSystem = -1, pickTerminal = -1;
  {
    // A form built under the same option tells the positions of the two values; it is gone before
    // the real runs begin.
    FormDisplayedTimers probe;
    pickSystem = choiceIndex(probe, 3, 4);
    pickTerminal = choiceIndex(probe, 3, 7);
  }
  ASSERT_GT(pickSystem, 0);
  ASSERT_GT(pickTerminal, 0);
  int questions = 0;
  // F3 at tick 2 opens the picker, and the later ticks leave time for the question. The answer yes
  // makes the item double.
  runWith(new FormDisplayedTimers(), {{2, BUTTON_F3}}, 10, pickSystem, true, &questions);
  EXPECT_EQ(questions, 1);
  ASSERT_EQ(m->flightModes[0].displayedItems.count, 1u);
  EXPECT_EQ(m->flightModes[0].displayedItems.data[0].id, 4);
  EXPECT_TRUE(m->flightModes[0].displayedItems.data[0].doubleSize());
  // runWith only adds to the counter, so it is cleared before the next run.
  questions = 0;
  runWith(new FormDisplayedTimers(), {{2, BUTTON_F3}}, 10, pickTerminal, true, &questions);
  EXPECT_EQ(questions, 0);
  ASSERT_EQ(m->flightModes[0].displayedItems.count, 2u);
  EXPECT_EQ(m->flightModes[0].displayedItems.data[1].id, 7);
  // The picker left without a choice: an empty item.
  runWith(new FormDisplayedTimers(), {{2, BUTTON_F3}}, 10, -1, true, &questions);
  ASSERT_EQ(m->flightModes[0].displayedItems.count, 3u);
  EXPECT_EQ(m->flightModes[0].displayedItems.data[2].kind(), 0);
  EXPECT_EQ(questions, 0);
}

// Choice 1 would be accepted if a picker opened, so the unchanged count shows that F3 does nothing
// on a full layout.
TEST_F(DisplayedLayout, AFullLayoutTakesNoMore) {
  put(0, std::vector<TimerTelemList>(FlightMode::kMaxDisplayedItems, layoutItem(3, 4)));
  FormDisplayedTimers f;
  EXPECT_EQ(f.softKeys[2].type, SOFTKEY_IMAGE_DISABLED);
  int questions = 0;
  runWith(new FormDisplayedTimers(), {{2, BUTTON_F3}}, 10, 1, true, &questions);
  EXPECT_EQ(m->flightModes[0].displayedItems.count, unsigned(FlightMode::kMaxDisplayedItems));
  EXPECT_EQ(questions, 0);
}

TEST_F(DisplayedLayout, FollowsTheActiveFlightMode) {
  put(0, {layoutItem(3, 1)});
  put(1, {layoutItem(3, 2), layoutItem(3, 3)});
  FormDisplayedTimers f;
  EXPECT_EQ(f.getTimeout(), 100);
  EXPECT_FALSE(f.timerCallback());
  ASSERT_EQ(f.valueBoxes.count, 1u);
  // The mode changes under the open form. The next timer call notices it, rebuilds the rows, here
  // from one to two, and returns true to ask for a redraw; with an unchanged mode it returned
  // false.
  m->currentFlightMode = 1;
  EXPECT_TRUE(f.timerCallback());  // redraw
  EXPECT_EQ(f.shownMode, 1);
  EXPECT_EQ(f.valueBoxes.count, 2u);
  // Additions now go to the shown flight mode.
  f.buttonClicked(BUTTON_F4, 1);  // header focused: nothing
  EXPECT_EQ(m->flightModes[1].displayedItems.count, 2u);
  f.setFocus(true, 2);
  f.buttonClicked(BUTTON_F4, 1);
  EXPECT_EQ(ids(1), (std::vector<int32_t>{2}));
  EXPECT_EQ(ids(0), (std::vector<int32_t>{1}));
}

TEST_F(DisplayedLayout, OpenedByItsMenuCode) {
  // The caller owns the created form and deletes it. The cast gives null if the menu code leads to
  // another class.
  Form* f = createMenuForm(MENU_DISPLAYED_TELEMETRY);
  EXPECT_NE(dynamic_cast<FormDisplayedTimers*>(f), nullptr);
  delete f;
}

}  // namespace
