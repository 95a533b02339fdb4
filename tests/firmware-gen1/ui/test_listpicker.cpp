// The list picker behind every picker box: ENTER on a box opens "Select Option" with one row an
// entry (the chosen one in the bold font, focused); F5 or ENTER takes the focused row into the
// box and reports a change only when it differs, F1 or ESC leaves the box as it was.
#include "forms_fixture.h"
#include "ui/formselectbox.h"
#include "ui/selectbox.h"
#include "ui/textcomponents.h"

namespace {

const char* const kSizes[4] = {"Small", "Medium", "Large", "Huge"};

class ListPickerTest : public Gen1FormsTest {
protected:
  struct Seen {
    std::string title;
    int rows = -1;
    int focused = -1;
    Font_Enum focusedFont = 0;
  };
  // ENTER on the box; while the picker is open the keys are pressed one after another (each
  // after the picker has stood for a few ticks). True when the box reported a change.
  bool pickWith(ListBox* box, std::vector<ButtonCode> keys, Seen* seen = nullptr) {
    box->boxFlags |= ListBox::USE_PICKER;
    size_t next = 0;
    unsigned pressedAt = 0;
    return pickThrough(box, [&](unsigned t) {
      auto* picker = dynamic_cast<FormSelectbox*>(fm->topForm());
      if (!picker) return;
      if (seen && seen->rows < 0) {
        seen->title = picker->title->data;
        seen->rows = picker->content->count();
        seen->focused = picker->content->focusedIndex;
        if (auto* row = picker->content->getComponent(seen->focused))
          if (auto* label = dynamic_cast<Label*>(row->getComponent(0))) seen->focusedFont = label->font;
      }
      if (pressedAt && t == pressedAt + 2) testhost::releaseAllKeys();
      if (next < keys.size() && t >= pressedAt + 5) {
        testhost::pressKeys(keys[next++]);
        pressedAt = t;
      }
    }, 500);
  }
};

}  // namespace

TEST_F(ListPickerTest, TheSecondRowIsTakenIntoTheBox) {
  String a("Off"), b("On"), c("Auto");
  String* options[3] = {&a, &b, &c};
  Selectbox box(options, 3, 0, false);
  Seen seen;
  EXPECT_TRUE(pickWith(&box, {BTN_UP, BTN_F5}, &seen));
  EXPECT_EQ(seen.title, "Select Option");
  EXPECT_EQ(seen.rows, 3);
  EXPECT_EQ(seen.focused, 0);
  EXPECT_EQ(seen.focusedFont, Font_Enum(1)) << "the chosen entry in the bold font";
  EXPECT_EQ(box.selectedIndex(), 1);
  EXPECT_EQ(box.savedIndex, 1);
}

TEST_F(ListPickerTest, KeysThatLeaveTheBoxAsItWas) {
  struct Case {
    const char* what;
    std::vector<ButtonCode> keys;
  };
  for (const Case& c : {Case{"ESC", {BTN_UP, BTN_ESC}}, Case{"F1", {BTN_UP, BTN_F1}},
                        Case{"the entry already chosen", {BTN_ENTER}}}) {
    CharSelectbox box(kSizes, 4, 0);
    box.setIndex(2);
    EXPECT_FALSE(pickWith(&box, c.keys)) << c.what;
    EXPECT_EQ(box.selectedIndex(), 2) << c.what;
    EXPECT_STREQ(box.text.data, "Large") << c.what;
  }
}

TEST_F(ListPickerTest, ACharBoxShowsTheTextOfTheEntryTaken) {
  CharSelectbox box(kSizes, 4, 0);
  box.setIndex(0);
  Seen seen;
  EXPECT_TRUE(pickWith(&box, {BTN_UP, BTN_UP, BTN_UP, BTN_ENTER}, &seen));
  EXPECT_EQ(seen.rows, 4);
  EXPECT_EQ(box.selectedIndex(), 3);
  EXPECT_STREQ(box.text.data, "Huge");
}

TEST_F(ListPickerTest, AKeyValueBoxTakesTheRowAndItsValue) {
  String a("Slow"), b("Fast");
  String* options[2] = {&a, &b};
  const int16_t values[2] = {10, 20};
  KeyValueSelectbox box(options, values, 2, 0);
  box.setValue(20);
  Seen seen;
  EXPECT_TRUE(pickWith(&box, {BTN_DOWN, BTN_F5}, &seen));
  EXPECT_EQ(seen.focused, 1) << "the picker opens on the entry chosen";
  EXPECT_EQ(box.selectedValue(), 10);
}
