// Selection boxes driven by key scripts through a frame.
#include "forms_fixture.h"
#include "runtime/fwstring.h"
#include "ui/selectbox.h"

namespace {

using namespace script_keys;

// Holds the three entries that the boxes under test point to. A box is handed the options array,
// whose pointers lead to the fixture's own strings, so entries 0 to 2 read Low, Mid and High for
// the whole test.
class SelectboxTest : public Gen1FormsTest {
protected:
  void SetUp() override {
    Gen1FormsTest::SetUp();
    for (int i = 0; i < 3; ++i) options[i] = &texts[i];
  }
  String texts[3] = {String("Low"), String("Mid"), String("High")};
  String* options[3];
};

}  // namespace

TEST_F(SelectboxTest, Scripts) {
  // One script and the state it must leave. index is the entry shown and saved the one last
  // confirmed; in this table they differ just in rows that end while still editing. "held ENTER"
  // starts at 2: DOWN shows 1, the repeated ENTER jumps to 0, and the release then confirms
  // nothing, so saved stays 2.
  struct Case {
    const char* name;
    int start;
    std::initializer_list<unsigned> keys;
    int index, saved;
    bool editing;
    int callbacks;
    bool frameNavigates;
  } cases[] = {
      {"UP at the last entry stays", 2, {E, U}, 2, 2, true, 0, false},
      {"DOWN at the first entry stays", 0, {E, D}, 0, 0, true, 0, false},
      {"UP, UP, ESC back to 0", 0, {E, U, U, X}, 0, 0, false, 3, true},
      {"UP, ENTER and release confirm", 0, {E, U, E, R}, 1, 1, false, 1, true},
      {"held ENTER resets to the first", 2, {E, D, E, E, R}, 0, 2, true, 2, false},
      {"MENU is swallowed while editing", 1, {E, M, U}, 2, 1, true, 1, false},
      {"not editing: UP navigates the frame", 1, {U, D}, 1, 1, false, 0, true},
  };
  for (const Case& c : cases) {
    auto* box = inFrame(new Selectbox(options, 3, FONT_14x18, true));
    // The start entry is set before the counter is attached, so calls counts the script alone. In
    // "UP, UP, ESC" that gives 3: two steps up and the return to 0.
    box->setIndex(c.start);
    CallbackCounter counter;
    counter.attach(box);
    pressKeys(frame, c.keys);
    EXPECT_EQ(box->selectedIndex(), c.index) << c.name;
    EXPECT_EQ(box->savedIndex, c.saved) << c.name;
    EXPECT_EQ(box->editing(), c.editing) << c.name;
    EXPECT_EQ(counter.calls, c.callbacks) << c.name;
    // The frame has the focus again exactly when the box is not editing; while editing, the arrow
    // keys belong to the box.
    EXPECT_EQ(frame->isFocused(), c.frameNavigates) << c.name;
  }
}

TEST_F(SelectboxTest, KeysReportedHandledOrNot) {
  auto* box = inFrame(new Selectbox(options, 3, FONT_14x18, true));
  pressKeys(frame, {E});
  EXPECT_TRUE(box->buttonClicked(BTN_DOWN, 1));  // at 0: nothing changes, still handled
  EXPECT_TRUE(box->buttonClicked(BTN_ENTER, 1));
  EXPECT_FALSE(box->buttonClicked(BTN_RELEASE, 0));  // confirmed, but not handled
  EXPECT_FALSE(box->buttonClicked(BTN_F1, 1));
  // A null list leaves the box without a selection, which is checked at the end as index -1.
  CharSelectbox chars(nullptr, 0, FONT_14x18);
  // The two bytes after "Ab" form one UTF-8 character outside ASCII, which must not reach the
  // displayed text.
  const char* const list[] = {"Ab\xc3\xa9", "C"};
  CharSelectbox named(list, 2, FONT_14x18);
  EXPECT_STREQ(named.text.data, "Ab");
  named.buttonClicked(BTN_ENTER, 1);
  // The text follows the step at once, before ENTER and its release confirm it.
  named.buttonClicked(BTN_UP, 1);
  EXPECT_STREQ(named.text.data, "C");
  named.buttonClicked(BTN_ENTER, 1);
  EXPECT_TRUE(named.buttonClicked(BTN_RELEASE, 0));  // this one takes the release
  EXPECT_EQ(chars.index, -1);
}

TEST_F(SelectboxTest, EmptyListsAndNewOptions) {
  // The count says 3 but the pointer is null: the missing list decides, and the index is -1 rather
  // than 0.
  Selectbox empty(nullptr, 3, FONT_14x18, true);
  EXPECT_EQ(empty.index, -1);
  empty.buttonClicked(BTN_ENTER, 1);
  empty.buttonClicked(BTN_UP, 1);
  EXPECT_EQ(empty.index, -1);
  Selectbox box(options, 3, FONT_14x18, true);
  box.setIndex(2);
  // Entry 2 does not exist in a list of two, so the shown and the saved index both go to 0.
  box.setOptions(options, 2);
  EXPECT_EQ(box.index, 0);
  EXPECT_EQ(box.savedIndex, 0);
  // Valid entries are now 0 and 1; a request for 5 leaves the box at 0.
  box.setIndex(5);
  EXPECT_EQ(box.index, 0);
  box.setOptions(nullptr, 0);
  EXPECT_EQ(box.index, -1);
}

TEST_F(SelectboxTest, KeyValues) {
  const int16_t values[] = {10, 20, 30};
  KeyValueSelectbox box(options, values, 3, FONT_14x18);
  box.setValue(20);
  EXPECT_EQ(box.selectedIndex(), 1);
  // No key equals 25, and the nearest one is not taken: the selection becomes empty.
  box.setValue(25);
  EXPECT_EQ(box.selectedIndex(), -1);
  // Reading the value changes state here: with nothing selected it returns the first key, 10, and
  // moves the index to 0. The check for -1 therefore has to come before this call.
  EXPECT_EQ(box.selectedValue(), 10);
  EXPECT_EQ(box.selectedIndex(), 0);
  // Without a key array the position itself is the value, so 2 selects entry 2 and 3 is out of
  // range.
  KeyValueSelectbox plain(options, nullptr, 3, FONT_14x18);
  plain.setValue(2);
  EXPECT_EQ(plain.selectedValue(), 2);
  plain.setValue(3);
  EXPECT_EQ(plain.selectedIndex(), -1);
  // With a count of 0 the key array is not read, and the value is -1.
  KeyValueSelectbox none(options, values, 0, FONT_14x18);
  EXPECT_EQ(none.selectedValue(), -1);
}

TEST_F(SelectboxTest, PickerInsteadOfEditing) {
  // The hook lambda captures nothing, so its counter is static; it outlives the test body and is
  // set to 0 at each run.
  static int picks;
  picks = 0;
  uiHooks().pickEntry = [](FormComponent* c) {
    ++picks;
    static_cast<Selectbox*>(c)->setIndex(2);
    return true;
  };
  auto* box = inFrame(new Selectbox(options, 3, FONT_14x18, false));
  // With this flag ENTER calls the pickEntry hook instead of starting to edit. The pick is
  // reported through the callback once, and the frame keeps the focus.
  box->boxFlags |= ListBox::USE_PICKER;
  CallbackCounter counter;
  counter.attach(box);
  pressKeys(frame, {E});
  EXPECT_EQ(picks, 1);
  EXPECT_EQ(counter.calls, 1);
  EXPECT_EQ(box->selectedIndex(), 2);
  EXPECT_FALSE(box->editing());
  EXPECT_TRUE(frame->isFocused());
}

TEST_F(SelectboxTest, FilesAndChannels) {
  const char* files[] = {"Glider\xc3\xa9.mdl", "Heli.mdl"};
  FileSelectbox fb(files, 2, FONT_14x18);
  EXPECT_STREQ(fb.text.data, "Glider.mdl");
  fb.setIndex(1);
  EXPECT_STREQ(fb.selectedValue(), "Heli.mdl");
  // An index past the end is ignored and "Heli.mdl" stays selected, whereas -1 below is accepted
  // and clears the selection.
  fb.setIndex(2);
  EXPECT_EQ(fb.index, 1);
  fb.setIndex(-1);
  EXPECT_STREQ(fb.selectedValue(), "");
  // The form of the text depends on the width: channel 3 reads "Ch.3" at 100 pixels but "3)" at
  // 60. Channels 0 and -1 have texts of their own without a number.
  struct Case {
    int8_t channel;
    uint16_t width;
    const char* text;
  } cases[] = {{3, 100, "Ch.3"}, {3, 60, "3)"}, {0, 100, "N/A"}, {-1, 100, "..."}};
  for (const Case& c : cases) {
    Channelbox box(c.channel, FONT_14x18);
    box.width = c.width;
    String s("");
    box.numberText(&s);
    EXPECT_STREQ(s.data, c.text);
  }
}

TEST_F(SelectboxTest, EditedEntryIsHighlightedAtTheRight) {
  display->clear();
  DisplayAdapter root(display);
  DisplayAdapter a(&root);
  a.setDimensions(0, 0, 200, 18);
  Selectbox box(options, 3, FONT_14x18, true);
  // ENTER starts editing, which is what turns the highlight on for the drawing that follows.
  box.buttonClicked(BTN_ENTER, 1);
  box.printComponent(&a, false);
  // Role 4 (red in profile 0) behind the text, which ends at G = 200 - 15 - 10 - 5.
  EXPECT_EQ(testhost::screen::pixel(170 - 1, 1), 0x0000FFu);
  // Column 175 lies between the end of the text at 170 and the icon, so the highlight must stop
  // with the text.
  EXPECT_EQ(testhost::screen::pixel(175, 1), 0xFFFFFFu);
}

// Character and key-value selectors stand their entry against the list icon, as the
// right-aligned Selectbox does; only a Selectbox made left-aligned starts at the padding.
TEST_F(SelectboxTest, EveryKindButTheLeftAlignedSelectboxEndsAtTheIcon) {
  static const char* const kNames[2] = {"Warm", "Light Violet"};
  const short values[2] = {10, 20};
  constexpr int kW = 120, kG = kW - 15 - 10 - 5;  // the text's room ends at G
  CharSelectbox chars(kNames, 2, FONT_14x18);
  KeyValueSelectbox keyed(options, values, 2, FONT_14x18);
  Selectbox right(options, 3, FONT_14x18, true), left(options, 3, FONT_14x18, false);
  struct Case {
    const char* name;
    ListBox* box;
    const char* shown;
    bool atIcon;
  } cases[] = {{"char", &chars, "Warm", true},
               {"key-value", &keyed, "Low", true},
               {"right-aligned", &right, "Low", true},
               {"left-aligned", &left, "Low", false}};
  DisplayAdapter root(display);
  DisplayAdapter a(&root);
  a.setDimensions(0, 0, kW, 18);
  for (const Case& c : cases) {
    display->clear();
    // Sampled right of the 120 pixel wide surface just after clearing, so it is the bare
    // background whatever the box draws.
    const uint32_t paper = testhost::screen::pixel(kW + 5, 5);
    c.box->printComponent(&a, false);
    int first = -1, last = -1;
    // The scan stops at column 89, so the list icon to the right is not taken for text.
    for (int x = 0; x < kG; ++x)
      if (testhost::screen::countNot(x, 0, 1, 18, paper) > 0) {
        if (first < 0) first = x;
        last = x;
      }
    const int tw = Font::getFontWidth(FONT_14x18, c.shown, -1);
    // Text against the icon starts its own width before G: a text 40 pixels wide would start at 90
    // - 40 = 50. The left-aligned box starts at its padding of 10.
    const int expected = c.atIcon ? kG - tw : 10;
    // Two pixels of tolerance leave room for blank columns at the edge of a glyph.
    EXPECT_NEAR(first, expected, 2) << c.name;
    EXPECT_LE(last, expected + tw) << c.name;
  }
}
