// The value picker of the first generation: ENTER on the box opens "Select Option" with the
// sections the pick list holds, or straight on the section of the chosen value; F5 or ENTER
// opens a section and takes a value, F1 or ESC goes back a level; the box reports only a change.
#include <string>
#include <vector>

#include "../../firmware/ui/layout_reference.h"
#include "forms_fixture.h"
#include "telemetry/telemetryselect.h"
#include "ui/textcomponents.h"

namespace {

class ValuePickerTest : public Gen1FormsTest {
protected:
  void SetUp() override {
    Gen1FormsTest::SetUp();
    add(TimerTelemList(0, 0), "...");
    add(TimerTelemList(3, 1), "Tx Voltage");   // a system value
    add(TimerTelemList(1, 5), "T05");
    add(TimerTelemList(1, 14), "T14");         // a timer whose identifier is 14
    add(TimerTelemList(2, 77, 1), "Vario");
    add(TimerTelemList(3, 14, 2), "Servo 2");  // a device value
    add(TimerTelemList(4, 3), "App value");
    add(TimerTelemList(2, 14, 3), "Altitude"); // a sensor whose identifier is 14
  }
  void TearDown() override {
    for (unsigned i = 0; i < names.count; ++i) delete names[i];
    Gen1FormsTest::TearDown();
  }
  void add(const TimerTelemList& e, const char* name) {
    entries.append(e);
    names.append(new String(name));
  }

  // What the picker showed before a key.
  struct Seen {
    std::string title;
    std::vector<int32_t> rows;
    int focused = -1;
  };
  // ENTER on the box; while the picker is open the keys are pressed one after another, and
  // the picker is looked at before each. True when the box reported a change.
  bool pickWith(TelemetrySelectBox* box, std::vector<ButtonCode> keys, std::vector<Seen>* seen = nullptr,
                std::vector<std::string> shots = {}) {
    size_t next = 0;
    unsigned pressedAt = 0;
    return pickThrough(box, [&](unsigned t) {
      auto* picker = dynamic_cast<FormInputTelemetry*>(fm->topForm());
      if (!picker) return;
      if (pressedAt && t == pressedAt + 2) testhost::releaseAllKeys();
      if (next <= keys.size() && t >= pressedAt + 5) {
        if (seen) {
          Seen s;
          s.title = picker->titleText.data;
          for (unsigned i = 0; i < picker->rowValues.count; ++i) s.rows.push_back(picker->rowValues[i]);
          s.focused = picker->content->focusedIndex;
          seen->push_back(s);
        }
        if (next < shots.size() && !shots[next].empty()) {
          EXPECT_TRUE(matchesLayout(shots[next])) << "before key " << next;
        }
        if (next < keys.size()) testhost::pressKeys(keys[next]);
        ++next;
        pressedAt = t;
      }
    }, 800);
  }

  Vector<TimerTelemList> entries;
  Vector<String*> names;
};

TEST_F(ValuePickerTest, ATimerOpensOnItsSectionWithTheTimerFocused) {
  TelemetrySelectBox box(entries, names, FONT_14x18, false);
  box.index = box.savedIndex = 3;
  std::vector<Seen> seen;
  EXPECT_FALSE(pickWith(&box, {BTN_ESC, BTN_ESC}, &seen));
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].title, "Select Option: Timers");
  EXPECT_EQ(seen[0].rows, (std::vector<int32_t>{0, 2, 3}));  // the back link, T05, T14
  EXPECT_EQ(seen[0].focused, 2);
  // ESC: the top list, every section present in display order after the none row.
  EXPECT_EQ(seen[1].title, "Select Option");
  EXPECT_EQ(seen[1].rows, (std::vector<int32_t>{16, 8, 2, 64, 4, 1}));
  EXPECT_EQ(box.savedIndex, 3);
}

// The top list and a section as the screen shows them.
TEST_F(ValuePickerTest, TheListsMatchTheirReferences) {
  TelemetrySelectBox box(entries, names, FONT_14x18, false);
  box.index = box.savedIndex = 0;
  EXPECT_FALSE(pickWith(&box, {BTN_UP, BTN_F5, BTN_ESC, BTN_F1}, nullptr,
                        {"", "gen1_value_picker_top", "gen1_value_picker_system"}));
}

TEST_F(ValuePickerTest, SectionsListTheirEntriesOnly) {
  struct Case {
    int16_t selected;
    const char* title;
    std::vector<int32_t> rows;
  };
  const Case cases[] = {
      {1, "Select Option: System", {0, 1}},
      {4, "Select Option: Telemetry", {0, 4, 7}},
      {5, "Select Option: Servo Telemetry", {0, 5}},
      {6, "Select Option: Lua", {0, 6}},
  };
  for (const Case& c : cases) {
    TelemetrySelectBox box(entries, names, FONT_14x18, false);
    box.index = box.savedIndex = c.selected;
    std::vector<Seen> seen;
    EXPECT_FALSE(pickWith(&box, {BTN_F5}, &seen)) << c.title;  // F5 on the chosen one: no change
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen[0].title, c.title);
    EXPECT_EQ(seen[0].rows, c.rows);
  }
}

TEST_F(ValuePickerTest, AValueIsTakenThroughTheTopListAndEscReturnsToTheOpenedRow) {
  TelemetrySelectBox box(entries, names, FONT_14x18, false);
  box.index = box.savedIndex = 0;
  std::vector<Seen> seen;
  // Top list: UP (the next row) twice to "Timers" (row 2), F5 opens it, ESC back, ENTER
  // again, twice on to "T14", F5 takes it.
  EXPECT_TRUE(pickWith(&box, {BTN_UP, BTN_UP, BTN_F5, BTN_ESC, BTN_ENTER, BTN_UP, BTN_UP, BTN_F5}, &seen));
  ASSERT_GE(seen.size(), 8u);
  EXPECT_EQ(seen[0].focused, 0);
  EXPECT_EQ(seen[2].focused, 2);
  EXPECT_EQ(seen[3].title, "Select Option: Timers");
  EXPECT_EQ(seen[4].title, "Select Option");
  EXPECT_EQ(seen[4].focused, 2);  // back on the row that was opened
  EXPECT_EQ(seen[7].focused, 2);
  EXPECT_EQ(box.savedIndex, 3);
  EXPECT_EQ(box.index, 3);
}

TEST_F(ValuePickerTest, TheNoneRowAndTheBackLink) {
  TelemetrySelectBox box(entries, names, FONT_14x18, false);
  box.index = box.savedIndex = 2;
  std::vector<Seen> seen;
  // The back link (ENTER on row 0) returns to the top list; ENTER on the none row chooses 0.
  EXPECT_TRUE(pickWith(&box, {BTN_DOWN, BTN_ENTER, BTN_ENTER}, &seen));
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[1].focused, 0);
  EXPECT_EQ(seen[2].title, "Select Option");
  EXPECT_EQ(seen[2].focused, 0);
  EXPECT_EQ(box.savedIndex, 0);
  // Without a none entry there is no none row.
  Vector<TimerTelemList> some;
  some.append(TimerTelemList(1, 5));
  some.append(TimerTelemList(2, 6, 1));
  Vector<String*> texts;
  String a("T05"), b("Speed");
  texts.append(&a);
  texts.append(&b);
  TelemetrySelectBox other(some, texts, FONT_14x18, false);
  other.index = other.savedIndex = -1;
  std::vector<Seen> top;
  EXPECT_FALSE(pickWith(&other, {BTN_F1}, &top));
  ASSERT_FALSE(top.empty());
  EXPECT_EQ(top[0].rows, (std::vector<int32_t>{2, 1}));
}

TEST_F(ValuePickerTest, ListsPastAByteAndListsWithoutTextsOrEntries) {
  // Entries past 255 are chosen by their own index, not a byte's.
  for (int i = 0; i < 300; ++i) add(TimerTelemList(4, 100 + i), "Lua value");
  TelemetrySelectBox box(entries, names, FONT_14x18, false);
  box.index = box.savedIndex = 290;
  std::vector<Seen> seen;
  EXPECT_TRUE(pickWith(&box, {BTN_UP, BTN_F5}, &seen));
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen[0].rows.back(), 307);
  EXPECT_EQ(box.savedIndex, 291);

  // Fewer texts than entries, and an empty list: the picker opens and closes.
  Vector<TimerTelemList> list;
  list.append(TimerTelemList(1, 1));
  list.append(TimerTelemList(1, 2));
  Vector<String*> one;
  String t("T01");
  one.append(&t);
  TelemetrySelectBox shortNames(list, one, FONT_14x18, false);
  shortNames.index = shortNames.savedIndex = 0;
  EXPECT_TRUE(pickWith(&shortNames, {BTN_UP, BTN_F5}));
  EXPECT_EQ(shortNames.savedIndex, 1);
  Vector<TimerTelemList> none;
  Vector<String*> noNames;
  TelemetrySelectBox empty(none, noNames, FONT_14x18, false);
  EXPECT_FALSE(pickWith(&empty, {BTN_ENTER, BTN_ESC}));
  // Keys other than ENTER are not the box's.
  EXPECT_FALSE(empty.buttonClicked(BTN_UP, 1));
}

}  // namespace
