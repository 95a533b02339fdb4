// Selection boxes: in-place editing with exact indices and callbacks, bounds, default restore,
// option lists that change, keyed options, and what is drawn.
#include "test_widgets_common.h"
#include "runtime/fwstring.h"
#include "ui/font.h"
#include "ui/images.h"
#include "ui/label.h"
#include "ui/selectbox.h"

namespace {

// The tests lean on this order and length: index 3 is the last option and also the widest text.
// The count passed beside the array decides how many options exist, so the same array with a count
// of 0 serves as an empty list.
const char* const kColours[] = {"Red", "Green", "Blue", "Yellow"};

class SelectboxTest : public ValueBoxTest<Selectbox, int> {
protected:
  // The base class is constructed before the member box, so at this point it receives only the
  // address of an object that does not exist yet. Its constructor must not read through that
  // pointer.
  SelectboxTest() : ValueBoxTest(&box, readIndex) {}
  Selectbox box{kColours, 4, Font::getFont(1), false};
};

}  // namespace

TEST_F(SelectboxTest, StartsAtTheFirstOption) {
  EXPECT_EQ(box.selected, 0);
  EXPECT_EQ(box.saved, 0);
  EXPECT_EQ(box.defaultIndex, 0);
  EXPECT_EQ(box.margin, 5);
  EXPECT_TRUE(box.isFocusable());

  // The cast gives the null pointer the type of a C string list. A null list counts as empty even
  // with a count of 3, so both indices below are -1.
  Selectbox none(static_cast<const char* const*>(nullptr), 3, Font::getFont(1), false);
  EXPECT_EQ(none.selected, -1);
  EXPECT_EQ(none.widest, -1);
}

TEST_F(SelectboxTest, UpAndDownMoveWithoutWrap) {
  for (ButtonCode code : {BUTTON_UP, BUTTON_DOWN, BUTTON_ESC, BUTTON_MENU, BUTTON_RELEASED})
    EXPECT_FALSE(key(code)) << code;
  edit();
  EXPECT_TRUE(key(BUTTON_DOWN));  // at the first option: nothing
  // From index 0 only three of the five presses can move, to 1, 2 and 3. The last two are still
  // consumed but add no callback, which the exact list below proves.
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(key(BUTTON_UP));
  EXPECT_EQ(box.selected, 3);
  EXPECT_EQ(calls.values, (Indices{1, 2, 3}));
  EXPECT_TRUE(key(BUTTON_MENU));  // consumed, nothing else
  EXPECT_EQ(box.selected, 3);
  EXPECT_FALSE(key(BUTTON_F3));
}

TEST_F(SelectboxTest, ShortEnterConfirmsOnRelease) {
  edit();
  key(BUTTON_UP);
  EXPECT_TRUE(key(BUTTON_ENTER));
  EXPECT_TRUE(box.isEditing());
  EXPECT_TRUE(key(BUTTON_RELEASED));
  EXPECT_FALSE(box.isEditing());
  EXPECT_EQ(box.saved, 1);
  EXPECT_FALSE(key(BUTTON_RELEASED));
}

TEST_F(SelectboxTest, EscapeRestoresTheSavedIndexWithOneCallback) {
  edit();
  key(BUTTON_UP);
  key(BUTTON_UP);
  key(BUTTON_DOWN);
  // Up, Up, Down has already recorded 1, 2, 1. Clearing here leaves only what Escape itself
  // reports: one jump from 1 to the saved 0.
  calls.values.clear();
  EXPECT_TRUE(key(BUTTON_ESC));
  EXPECT_EQ(box.selected, 0);
  EXPECT_EQ(calls.values, (Indices{0}));
  EXPECT_FALSE(box.isEditing());

  edit();
  key(BUTTON_UP);
  key(BUTTON_DOWN);
  calls.values.clear();
  EXPECT_TRUE(key(BUTTON_ESC));  // back at the saved index already
  EXPECT_TRUE(calls.values.empty());
  EXPECT_FALSE(box.isEditing());
}

// Unlike the number box, which stays silent when the value is already the default, this box
// reports the default on each held Enter.
TEST_F(SelectboxTest, HeldEnterSelectsTheDefaultAndAlwaysCalls) {
  box.defaultIndex = 2;
  edit();
  key(BUTTON_ENTER);
  // Reset first, so that the 1 checked below can only come from the repeat event.
  fm->ignoreHeldKeys = 0;
  EXPECT_TRUE(key(BUTTON_ENTER, 2));
  EXPECT_EQ(box.selected, 2);
  EXPECT_EQ(fm->ignoreHeldKeys, 1);
  EXPECT_TRUE(box.isEditing());
  EXPECT_FALSE(key(BUTTON_RELEASED));  // pending was cleared: the release does nothing
  EXPECT_TRUE(box.isEditing());
  key(BUTTON_ENTER);
  EXPECT_TRUE(key(BUTTON_ENTER, 2));  // at the default already: the callback still runs
  EXPECT_EQ(calls.values, (Indices{2, 2}));
}

TEST_F(SelectboxTest, DefaultBeyondTheListSelectsTheLastOption) {
  // Index 9 is stored as it is and limited to 3 only when the held Enter uses it. setIndex
  // differs: it ignores an index past the end.
  box.defaultIndex = 9;
  edit();
  key(BUTTON_ENTER);
  key(BUTTON_ENTER, 2);
  EXPECT_EQ(box.selected, 3);
}

TEST_F(SelectboxTest, EmptyListShowsEllipsisAndStays) {
  Selectbox empty(kColours, 0, Font::getFont(1), false);
  Recorder<Selectbox, int> rec{readIndex};
  rec.attach(empty);
  EXPECT_EQ(empty.selected, -1);
  ASSERT_TRUE(empty.buttonClicked(BUTTON_ENTER, 1));
  EXPECT_TRUE(empty.buttonClicked(BUTTON_UP, 1));
  EXPECT_TRUE(empty.buttonClicked(BUTTON_DOWN, 1));
  // The repeat on the next line takes the default path only after a press, so this press has to
  // come first.
  empty.buttonClicked(BUTTON_ENTER, 1);
  EXPECT_TRUE(empty.buttonClicked(BUTTON_ENTER, 2));  // no options: no default either
  EXPECT_EQ(empty.selected, -1);
  EXPECT_TRUE(rec.values.empty());

  // drawn like a box whose one option is the text of message 25
  Place a(0, 0, 160, 30), b(0, 40, 160, 30);
  const char* const dots[] = {locale.get(25).data};
  Selectbox same(dots, 1, Font::getFont(1), false);
  // Edit mode would fill the box with the selection colour, and the comparison with the box that
  // is not editing would fail.
  empty.setEditing(false);
  empty.printComponent(&a.box, false);
  same.printComponent(&b.box, false);
  // Two blank areas would also match pixel by pixel, so this first makes sure that something was
  // drawn.
  EXPECT_GT(a.countNot(kGround), 0);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 160; ++x) ASSERT_EQ(a.at(x, y), b.at(x, y)) << x << "," << y;
}

TEST_F(SelectboxTest, SetIndexAndSetOptions) {
  box.setIndex(4);  // at the count: ignored
  EXPECT_EQ(box.selected, 0);
  box.setIndex(3);
  EXPECT_EQ(box.selected, 3);
  EXPECT_EQ(box.saved, 3);
  // -1 is accepted and means no selection, whereas 4 above left the index alone.
  box.setIndex(-1);
  EXPECT_EQ(box.selected, -1);
  EXPECT_EQ(box.saved, -1);
  // None of the setIndex calls so far, including the real changes to 3 and -1, ran the callback.
  // Only keys do in these tests.
  EXPECT_TRUE(calls.values.empty());

  String a("one"), b("two"), c("three");
  String* list[] = {&a, &b, &c};
  box.setIndex(3);
  box.setOptions(list, 2);  // a shorter list drops index 3
  // The box was built from C strings; a list of String pointers switches the flag, which tells how
  // the entries must be read.
  EXPECT_EQ(box.cStrings, 0);
  EXPECT_EQ(box.selected, -1);
  EXPECT_EQ(box.saved, -1);
  box.setIndex(1);
  box.setOptions(list, 3);  // still inside: kept
  EXPECT_EQ(box.selected, 1);
  EXPECT_STREQ(box.optionText(1), "two");
  EXPECT_EQ(box.widest, 2);
  box.setOptions(nullptr, 3);
  EXPECT_EQ(box.selected, -1);
  EXPECT_EQ(box.widest, -1);
  EXPECT_EQ(box.optionText(0), nullptr);
}

TEST_F(SelectboxTest, WidestIsTheFirstOfTheWidestAndSetsTheWidth) {
  const Font_Enum font = Font::getFont(1);
  const char* const same[] = {"ab", "ba", "a"};
  Selectbox s(same, 3, font, false);
  // "ab" and "ba" are equally wide, and the tie keeps the earlier index.
  EXPECT_EQ(s.widest, 0);
  EXPECT_EQ(box.widest, 3);  // "Yellow"
  // The ellipsis is a lower limit for the width, so a box with short options can still show it
  // when nothing is selected.
  const int dots = widget::textWidth(locale.get(25), font);
  EXPECT_EQ(box.componentWidth(),
            std::max(widget::textWidth("Yellow", font), dots) + 2 * 5 + 20);
  Selectbox empty(kColours, 0, font, false);
  EXPECT_EQ(empty.componentWidth(), dots + 2 * 5 + 20);
  EXPECT_EQ(box.componentHeight(), Font::getFontHeight(font));
}

TEST_F(SelectboxTest, KeyedOptions) {
  const uint16_t keys[] = {10, 20, 65535, 40};
  KeyValueSelectbox k(kColours, 4, Font::getFont(1), false);
  EXPECT_EQ(k.selectedValue(), 0);  // without keys: the index
  k.setValue(2);
  EXPECT_EQ(k.selected, 2);
  k.keys = keys;
  EXPECT_EQ(k.selectedValue(), 65535);
  // -1 becomes 65535 in 16 bits and so matches the key at index 2.
  k.setValue(-1);  // compared as unsigned 16-bit
  EXPECT_EQ(k.selected, 2);
  k.setValue(40);
  EXPECT_EQ(k.selected, 3);
  EXPECT_EQ(k.saved, 3);

  // a key not in the list selects nothing and shows "..."
  k.setValue(15);
  EXPECT_EQ(k.selected, -1);
  Place a(0, 0, 160, 30), b(0, 40, 160, 30);
  k.printComponent(&a.box, false);
  Selectbox empty(kColours, 0, Font::getFont(1), false);
  empty.printComponent(&b.box, false);
  for (int x = 0; x < 160; ++x) ASSERT_EQ(a.at(x, 12), b.at(x, 12)) << x;
  // then selectedValue selects the first option and gives its key
  EXPECT_EQ(k.selectedValue(), 10);
  EXPECT_EQ(k.selected, 0);

  KeyValueSelectbox none(kColours, 0, Font::getFont(1), false);
  // -1 means there is nothing to select, with or without keys. It stays distinct from the key
  // 65535, which is returned as a positive number above.
  EXPECT_EQ(none.selectedValue(), -1);
  none.keys = keys;
  EXPECT_EQ(none.selectedValue(), -1);
}

TEST_F(SelectboxTest, DrawingColoursIconAndAlignment) {
  const Font_Enum font = box.font;
  const int fh = Font::getFontHeight(font);
  Place p(20, 20, 200, 30);
  box.printComponent(&p.box, false);
  // The icon starts at 200 - 5 - 15 = 180 and is centred on the font height, not on the 30 pixels
  // of the box.
  const int iconX = 200 - 5 - 15, iconY = (fh - 15) / 2;
  EXPECT_EQ(p.at(iconX + 7, iconY + 3), rgb(COLOR_ROW_TEXT));
  const int tw = widget::textWidth("Red", font);
  // left-aligned at the margin
  EXPECT_EQ(p.countNotIn(0, 0, 4, 30, kGround), 0);
  EXPECT_GT(p.countNotIn(4, 0, tw + 2, 30, kGround), 0);
  EXPECT_EQ(p.countNotIn(5 + tw + 2, 0, iconX - 5 - tw - 2, 30, kGround), 0);

  // right-aligned: ends where the icon's space starts
  testhost::screen::clear(kGround);
  Selectbox right(kColours, 4, font, true);
  right.printComponent(&p.box, true);
  // The text ends at 175 because the icon reserves 20 pixels but is 15 wide, which leaves columns
  // 175 to 179 empty.
  const int end = 200 - 5 - 20;
  EXPECT_EQ(p.at(iconX + 7, iconY + 3), rgb(COLOR_FOCUS_TEXT));
  EXPECT_GT(p.countNotIn(end - tw, 0, tw, 30, kGround), 0);
  EXPECT_EQ(p.countNotIn(0, 0, end - tw - 1, 30, kGround), 0);
  EXPECT_EQ(p.countNotIn(end, 0, iconX - end, 30, kGround), 0);

  // edit mode: the whole box in the selection colour, text and icon in role 11
  testhost::screen::clear(kGround);
  edit();
  box.printComponent(&p.box, true);
  EXPECT_EQ(p.at(100, 2), rgb(COLOR_SELECTION));
  EXPECT_EQ(p.at(iconX + 7, iconY + 3), rgb(COLOR_SELECTION_KEY_TEXT));

  // invisible: nothing
  testhost::screen::clear(kGround);
  // The box is still in edit mode here, so even the selection fill must be left out.
  box.visibility = 0;
  box.printComponent(&p.box, true);
  EXPECT_EQ(p.countNot(kGround), 0);
}

TEST_F(SelectboxTest, ThroughTheFormStack) {
  auto* s = new Selectbox(kColours, 4, Font::getFont(1), false);
  Recorder<Selectbox, int> rec{readIndex};
  rec.attach(*s);
  std::map<unsigned, int> saved;
  std::map<unsigned, bool> editing;
  // Enter, Up held to its first repeat (1 step, then 2 more: to the last option), Escape,
  // Enter, Up, short Enter.
  runKeys(formWith(s),
          {{2, BUTTON_ENTER}, {3, 0}, {5, BUTTON_UP}, {50, 0}, {52, BUTTON_ESC}, {53, 0},
           {55, BUTTON_ENTER}, {56, 0}, {58, BUTTON_UP}, {59, 0}, {61, BUTTON_ENTER}, {62, 0}},
          65, [&](unsigned tick) {
            // Recording each tick lets the checks below look at states in the middle of the key
            // sequence.
            saved[tick] = s->saved;
            editing[tick] = s->isEditing();
          });
  EXPECT_EQ(rec.values, (Indices{1, 2, 3, 0, 1}));
  EXPECT_FALSE(editing[54]);
  // Up has already moved the selection to 1 at tick 58, but the saved index stays 0 until the
  // short Enter is released at tick 62.
  EXPECT_EQ(saved[60], 0);
  EXPECT_EQ(saved[64], 1);
  EXPECT_FALSE(editing[64]);
}
