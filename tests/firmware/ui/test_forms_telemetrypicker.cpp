// Telemetry value picker: category masks, the category list and pages built from the list,
// key scripts through the form stack choosing values, the box's callback only on a change,
// bad entries, and the layout of a page.
#include "layout_reference.h"
#include "test_widgets_common.h"
#include "telemetry/telemetryselect.h"

namespace {

class TelemetryPickerTest : public WidgetTest {
protected:
  // entries and names belong together by index: names[i] is the text of entries[i]. Tests must add
  // to both, as add does.
  Vector<TimerTelemList> entries;
  Vector<String*> names;

  void add(const char* name, int kind, int32_t id, uint8_t param = 0) {
    TimerTelemList e;
    e.kindFlags = uint8_t(kind);
    e.id = id;
    e.param = param;
    entries.append(e);
    names.append(new String(name));
  }
  void SetUp() override {
    WidgetTest::SetUp();
    // The positions are what the tests expect as row values and chosen indexes, so a new entry
    // belongs at the end.
    add("...", 0, 0);            // 0 none
    add("Voltage Rx", 3, 4);     // 1 system
    add("Tx Battery", 3, 9);     // 2 system
    add("Timer: Flight", 1, 1);  // 3 timer
    add("Timer: Motor", 1, 2);   // 4 timer
    add("Servo Pin 1", 3, 14, 1);  // 5 servo telemetry
    add("Altitude [m]", 2, 100, 1);  // 6 sensor
    add("Odd", 5, 7);            // 7 kind 5: on no page
  }
  void TearDown() override {
    // The vector holds plain pointers to strings made in add, so they are deleted here one by one.
    for (unsigned i = 0; i < names.count; ++i) delete names[i];
    WidgetTest::TearDown();
  }
};

// On the category list the rows hold category masks; on a page they hold indexes into entries,
// after a first row for going back.
std::vector<int> rowValuesOf(FormInputTelemetry* f) {
  return std::vector<int>(f->rowValues.data, f->rowValues.data + f->rowValues.count);
}

}  // namespace

TEST_F(TelemetryPickerTest, MaskOfEachEntry) {
  struct Case {
    int kind;
    int32_t id;
    uint8_t param;
    uint8_t mask;
  };
  // Kind 0 gives the none mask whatever its id, and so does kind 3 with id 0. Other entries of
  // kind 3 are split by their id and param into servo (4) and system (8) values. A mask of 0 puts
  // the entry on no page.
  const Case cases[] = {{0, 0, 0, 16}, {3, 0, 0, 16}, {0, 5, 1, 16}, {1, 3, 0, 2}, {2, 7, 1, 1},
                        {3, 14, 2, 4}, {3, 4, 0, 8},  {4, 1, 0, 64}, {5, 1, 0, 0}, {7, 1, 0, 0}};
  for (const Case& c : cases) {
    TimerTelemList e;
    e.kindFlags = uint8_t(c.kind | 0x08);  // the double-size bit does not count
    e.id = c.id;
    e.param = c.param;
    EXPECT_EQ(TelemetrySelectBox::getMaskType(e), c.mask) << c.kind << " " << c.id;
  }
}

TEST_F(TelemetryPickerTest, OpensOnThePageOfThePresentEntry) {
  TelemetrySelectBox box(entries, names, Font::getFont(0), false);
  box.setIndex(4);
  auto* f = new FormInputTelemetry(&box);
  place(f);
  EXPECT_EQ(f->category, 2);
  // The leading 0 is the back row, not entry 0. Entries 3 and 4 follow, so the present entry 4 is
  // in row 2, where the focus starts.
  EXPECT_EQ(rowValuesOf(f), (std::vector<int>{0, 3, 4}));
  EXPECT_EQ(f->focusIndex, 2);  // the present timer
  EXPECT_STREQ(f->titleText.data, "Select Option: Timers");
  // A known ground under the form keeps pixels left by earlier drawing out of the layout
  // comparison.
  testhost::screen::clear(kGround);
  fm->redraw();
  EXPECT_TRUE(matchesLayout("telemetry_timers"));

  // From a page ESC goes up one level and leaves the picker open; it takes a second one on the
  // list to close it.
  f->buttonClicked(BUTTON_ESC, 1);  // back to the list
  EXPECT_EQ(f->category, 0);
  EXPECT_EQ(rowValuesOf(f), (std::vector<int>{16, 8, 2, 4, 1}));  // no Lua values, no kind 5
  EXPECT_STREQ(f->titleText.data, "Select Option");
}

TEST_F(TelemetryPickerTest, ListWithoutNoneEntryHasNoRejectionRow) {
  Vector<TimerTelemList> list;
  Vector<String*> texts;
  // These strings belong to the test and are declared ahead of the box, so they outlive it and
  // need no delete.
  String a("Lua 1"), b("Timer");
  TimerTelemList lua;
  lua.kindFlags = 4;
  lua.id = 3;
  TimerTelemList timer;
  timer.kindFlags = 1;
  timer.id = 1;
  list.append(lua);
  list.append(timer);
  texts.append(&a);
  texts.append(&b);
  TelemetrySelectBox box(list, texts, Font::getFont(0), false);
  auto* f = new FormInputTelemetry(&box);  // the Lua entry is present: its page
  place(f);
  EXPECT_EQ(f->category, 64);
  f->buttonClicked(BUTTON_F1, 1);
  // The rows keep a fixed category order, not the order of the entries: the timer row comes first
  // although the Lua entry leads the list. Without a none entry there is no row 16.
  EXPECT_EQ(rowValuesOf(f), (std::vector<int>{2, 64}));
}

TEST_F(TelemetryPickerTest, KeyScriptsChooseValues) {
  struct Script {
    const char* what;
    int start;
    // Maps a tick to the keys down from then on; 0 releases them all. Each press needs its
    // release, or the next key would not arrive as a fresh press.
    std::map<unsigned, uint32_t> keys;
    int expectedIndex;
    int expectedCalls;
  };
  // UP moves to the next row (the form's navigation); ENTER on a category row opens it.
  const Script scripts[] = {
      {"none row picks entry 0", 3, {{3, BUTTON_F5}, {4, 0}}, 3, 0},  // opens on the timer page
      {"timer page, next timer", 3, {{3, BUTTON_UP}, {4, 0}, {6, BUTTON_F5}, {7, 0}}, 4, 1},
      {"same entry again: no change", 3, {{3, BUTTON_ENTER}, {4, 0}}, 3, 0},
      {"F5 on the back row does nothing, ESC twice closes", 3,
       {{3, BUTTON_DOWN}, {4, 0}, {6, BUTTON_F5}, {7, 0}, {9, BUTTON_ESC}, {10, 0}, {12, BUTTON_ESC}, {13, 0}},
       3, 0},
      {"from the list: sensors page, its value", 0,
       {{3, BUTTON_UP}, {4, 0}, {5, BUTTON_UP}, {6, 0}, {7, BUTTON_UP}, {8, 0}, {9, BUTTON_UP}, {10, 0},
        {12, BUTTON_ENTER}, {13, 0}, {15, BUTTON_UP}, {16, 0}, {18, BUTTON_ENTER}, {19, 0}},
       6, 1},
      {"none row from the list", 2, {{3, BUTTON_ESC}, {4, 0}, {6, BUTTON_ENTER}, {7, 0}}, 0, 1},
  };
  // In the sensor script four UPs go from row 16 past 8, 2 and 4 to 1, ENTER opens that page, one
  // more UP leaves the back row for entry 6, and ENTER takes it.
  for (const Script& s : scripts) {
    auto* box = new TelemetrySelectBox(entries, names, Font::getFont(0), false);
    // Set before the callback is installed, so the starting value cannot count as a change.
    box->setIndex(s.start);
    int calls = 0;
    box->setChangeCallback([](void* c, FormComponent*) { ++*static_cast<int*>(c); }, &calls);
    auto* form = formWith(box);
    std::map<unsigned, uint32_t> keys = {{2, BUTTON_ENTER}, {3, 0}};
    // ENTER at tick 2 opens the picker and is released at 3. The script's keys come two ticks
    // later than written, so its tick 3 is tick 5 of the run.
    for (auto& k : s.keys) keys[k.first + 2] = k.second;
    int index = -1;
    bool pickerOpenAtEnd = true;
    runKeys(form, keys, 60, [&](unsigned tick) {
      // Read just before the run ends at 60, while the form and the box in it still exist.
      if (tick == 58) {
        index = box->selected;
        pickerOpenAtEnd = fm->formCount() > 1;
      }
    });
    EXPECT_EQ(index, s.expectedIndex) << s.what;
    EXPECT_EQ(calls, s.expectedCalls) << s.what;
    EXPECT_FALSE(pickerOpenAtEnd) << s.what;
  }
}

TEST_F(TelemetryPickerTest, EmptyListAndNullBoxDoNotFail) {
  Vector<TimerTelemList> none;
  Vector<String*> noNames;
  TelemetrySelectBox box(none, noNames, Font::getFont(0), false);
  auto* f = new FormInputTelemetry(&box);
  place(f);
  // With nothing to list there are not even category rows, so keys and drawing have to manage
  // without a focused row.
  EXPECT_EQ(f->rowValues.count, 0);
  EXPECT_TRUE(f->buttonClicked(BUTTON_F5, 1));
  fm->redraw();
  // Without a box there is neither a list nor a place for the choice; the key must still count as
  // used and the form must still draw.
  auto* g = new FormInputTelemetry(nullptr);
  place(g);
  EXPECT_TRUE(g->buttonClicked(BUTTON_ENTER, 1));
  fm->redraw();
}
