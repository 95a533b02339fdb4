// Number, date and time boxes driven by key scripts through a frame, as a form hands keys on.
#include <climits>
#include <vector>

#include "forms_fixture.h"
#include "runtime/fwstring.h"
#include "ui/datetimebox.h"
#include "ui/images.h"
#include "ui/intbox.h"

namespace {

// Checks the number, date and time boxes through tables of key scripts, each with a fresh box
// placed in a frame. Keys go to the frame, which passes them to the box, so focus and editing are
// tested along with the values. The expected results cover the value, the part being edited and
// often the number of callbacks. Other tests call the boxes directly for limits, texts and
// drawing.
class ValueBoxTest : public Gen1FormsTest {
protected:
  // The result is a std::string copied from the local String before that is destroyed, so callers
  // can keep it.
  std::string text(Intbox* b) {
    String s("");
    b->valueText(&s);
    return s.data;
  }
};

using namespace script_keys;

}  // namespace

TEST_F(ValueBoxTest, IntboxScripts) {
  // Here shown is the value on display during the edit and saved the last confirmed one; they
  // differ until the edit is confirmed or undone. The callbacks count changes of the shown value,
  // restoring included: two steps up and the ESC that undoes them make 3.
  struct Case {
    const char* name;
    int16_t min, max, value, step;
    std::initializer_list<unsigned> keys;
    int16_t shown, saved;
    bool editing;
    int callbacks;
  } cases[] = {
      {"step x1", 0, 100, 50, 1, {E, U, U, D}, 51, 50, true, 3},
      {"step x10 stops at the top", 0, 100, 95, 1, {E, M, U, U}, 100, 95, true, 1},
      {"step x100", -500, 500, 0, 2, {E, M, M, U}, 200, 0, true, 1},
      {"x1 again after three MENUs", 0, 1000, 0, 1, {E, M, M, M, U}, 1, 0, true, 1},
      {"ESC restores", 0, 100, 10, 5, {E, U, U, X}, 10, 10, false, 3},
      {"ENTER and release confirm", 0, 100, 10, 5, {E, U, E, R}, 15, 15, false, 1},
      {"held ENTER resets to the default", 0, 100, 10, 5, {E, U, U, E, E, R}, 10, 10, true, 3},
      {"keys without editing", 0, 100, 10, 5, {U, D, M}, 10, 10, false, 0},
      {"down stops at the bottom", -5, 5, -4, 1, {E, D, D, D}, -5, -4, true, 1},
      // The sum is formed in 32 bits: it clamps instead of wrapping past the 16-bit range.
      {"no wrap past 32767", -30000, 30000, 29000, 1000, {E, M, U}, 30000, 29000, true, 1},
      {"no wrap past -32768", -30000, 30000, -29000, 1000, {E, M, D}, -30000, -29000, true, 1},
  };
  // In the x10 case 95 + 10 is clamped to 100 and the next step changes nothing, hence one
  // callback. In the first no-wrap case 29000 + 10 * 1000 = 39000 lies past the 16-bit maximum of
  // 32767, yet the box shows its own maximum, 30000.
  for (const Case& c : cases) {
    auto* box = inFrame(new Intbox(c.min, c.max, c.value, c.step, 3, nullptr, FONT_14x18));
    CallbackCounter counter;
    counter.attach(box);
    pressKeys(frame, c.keys);
    EXPECT_EQ(box->value, c.shown) << c.name;
    EXPECT_EQ(box->savedValue, c.saved) << c.name;
    EXPECT_EQ(box->editing(), c.editing) << c.name;
    EXPECT_EQ(counter.calls, c.callbacks) << c.name;
  }
}

TEST_F(ValueBoxTest, ConfirmingReturnsTheFocusToTheFrame) {
  auto* box = inFrame(new Intbox(0, 100, 10, 1, 3, nullptr, FONT_14x18));
  pressKeys(frame, {E});
  // While the box is edited the frame does not hold the focus; confirming hands it back.
  EXPECT_FALSE(frame->isFocused());
  pressKeys(frame, {U, E, R});
  EXPECT_TRUE(frame->isFocused());
  EXPECT_EQ(box->savedValue, 11);
}

TEST_F(ValueBoxTest, HeldEnterIgnoresTheKeyUntilReleased) {
  auto* box = inFrame(new Intbox(0, 100, 10, 1, 3, nullptr, FONT_14x18));
  // Cleared first, so the 1 found below must come from this script.
  fm->ignoreHeldKeys = 0;
  pressKeys(frame, {E, U, E, E});
  EXPECT_EQ(fm->ignoreHeldKeys, 1);
  // The step made it 11; the held ENTER puts back the default of 10.
  EXPECT_EQ(box->value, 10);
}

TEST_F(ValueBoxTest, MenuShowsTheStepFactor) {
  auto* box = inFrame(new Intbox(0, 1000, 0, 5, 3, nullptr, FONT_14x18));
  box->setDecimals(1);
  std::vector<std::string> shown;
  pressKeys(frame, {E});
  for (int i = 0; i < 3; ++i) {
    pressKeys(frame, {M});
    shown.push_back(statusMessage.data);
  }
  // The message shows the real step with the box's decimals: 5 * 10 = 50 reads 5.0, 500 reads
  // 50.0, and the third press returns to 5, read as 0.5.
  EXPECT_EQ(shown, (std::vector<std::string>{"x5.0", "x50.0", "x0.5"}));
}

TEST_F(ValueBoxTest, Intbox32StepsUpTo1000AndClampsAtTheTypeLimits) {
  // The start lies 5 below the type's maximum and the step is 10, so a plain 32-bit addition would
  // overflow; the box has to stop at INT_MAX.
  auto* box = inFrame(new Intbox32(INT_MIN, INT_MAX, INT_MAX - 5, 10, 10, nullptr, FONT_14x18));
  std::vector<std::string> shown;
  pressKeys(frame, {E});
  for (int i = 0; i < 4; ++i) {
    pressKeys(frame, {M});
    shown.push_back(statusMessage.data);
  }
  // There is one more factor than in the 16-bit box, so it takes four presses to get back to the
  // plain step of 10. That is the step used by the keys that follow.
  EXPECT_EQ(shown, (std::vector<std::string>{"x100", "x1000", "x10000", "x10"}));
  pressKeys(frame, {U});
  EXPECT_EQ(box->value, INT_MAX);
  box->setValue(INT_MIN + 3, true);
  pressKeys(frame, {D});
  EXPECT_EQ(box->value, INT_MIN);
}

TEST_F(ValueBoxTest, SetValueClampsUnlessUnclampedAndApplied) {
  Intbox box(0, 100, 10, 1, 3, nullptr, FONT_14x18);
  CallbackCounter counter;
  counter.attach(&box);
  // Setting with true also moves savedValue, and both get the clamped 100. This is the one
  // callback counted below.
  box.setValue(150, true);
  EXPECT_EQ(box.value, 100);
  EXPECT_EQ(box.savedValue, 100);
  box.setValue(100, false);
  EXPECT_EQ(counter.calls, 1);  // no change, no callback
  box.boxFlags |= Intbox::UNCLAMPED;
  box.setValue(150, true);
  EXPECT_EQ(box.value, 150);
  // The flag alone does not lift the limits: with false as second argument -3 is still clamped to
  // 0.
  box.setValue(-3, false);
  EXPECT_EQ(box.value, 0);
}

TEST_F(ValueBoxTest, NumberTexts) {
  Intbox off(0, 10, 0, 1, 3, nullptr, FONT_14x18);
  off.numberFlags |= Intbox::OFF_WHEN_ZERO;
  EXPECT_EQ(text(&off), "Off");
  Intbox tenths(0, 100, 25, 1, 4, nullptr, FONT_14x18);
  tenths.setDecimals(1);
  // The number is padded on the left to the width of 4 given to the constructor, the decimal point
  // included; a unit is added after that and does not count towards the width.
  EXPECT_EQ(text(&tenths), " 2.5");
  Intbox unit(-100, 100, -7, 1, 4, nullptr, FONT_14x18);
  unit.setToAppend("%");
  EXPECT_EQ(text(&unit), "  -7%");
  String ms("ms");
  unit.setToAppend(&ms);  // the owned copy is freed, the new one borrowed
  EXPECT_EQ(text(&unit), "  -7ms");
}

TEST_F(ValueBoxTest, ANumberWiderThanItsRoomStopsShortOfTheListIcon) {
  // 48 pixels: the icon stands at 23, the number's room ends at R = 48 - 15 - 10 - 5 = 18,
  // and " 25.0s" is wider than that, shown, focused or edited.
  constexpr int kW = 48, kR = 18, kH = 18;
  DisplayAdapter root(display);
  DisplayAdapter a(&root);
  a.setDimensions(0, 0, kW, kH);
  // The cell's background as a row draws it (highlighted when focused).
  auto background = [&](bool focused) {
    display->clear();
    a.setColor(GetColor(focused ? 2 : 0));
    a.filledRectangle(0, 0, kW, kH);
  };
  // Collects the pixels of columns x0 up to but not including x1, row by row, so two snaps of the
  // same columns can be compared directly.
  auto snap = [](int x0, int x1) {
    std::vector<uint32_t> px;
    for (int y = 0; y < kH; ++y)
      for (int x = x0; x < x1; ++x) px.push_back(testhost::screen::pixel(x, y));
    return px;
  };
  struct Case {
    const char* name;
    bool editing, focused;
  } cases[] = {{"shown", false, false}, {"focused", false, true}, {"editing", true, true}};
  for (const Case& c : cases) {
    background(c.focused);
    a.setColor(GetColor(c.focused ? 3 : 1));
    a.bitmap(Images::ListIcon, kW - 15 - 10, Font::getFontHeight(FONT_14x18) / 2 - 7,
             Font_Enum(c.focused ? 8 : 0));
    // The reference is taken with the background and the icon but no number. The left part holds
    // background alone, which lets the last check notice that a number was drawn there.
    const std::vector<uint32_t> iconRoom = snap(kR, kW), emptyRoom = snap(0, kR);
    Intbox box(0, 250, 250, 1, 4, nullptr, FONT_14x18);
    box.setDecimals(1);
    box.setToAppend("s");
    if (c.editing) box.buttonClicked(BTN_ENTER, 1);
    // Wipes the reference drawing first; otherwise its icon would still be there and the
    // comparison would pass even if the box drew none.
    background(c.focused);
    box.printComponent(&a, c.focused);
    EXPECT_EQ(snap(kR, kW), iconRoom) << c.name << ": the number ran into the icon's room";
    EXPECT_NE(snap(0, kR), emptyRoom) << c.name << ": the number is drawn in its room";
  }
}

TEST_F(ValueBoxTest, LosingTheFocusEndsEditing) {
  auto* box = inFrame(new Intbox(0, 100, 10, 1, 3, nullptr, FONT_14x18));
  pressKeys(frame, {E, M});
  box->setFocus(false);
  EXPECT_FALSE(box->editing());
  // The step factor picked with MENU is kept when losing the focus ends the edit.
  EXPECT_EQ(box->stepExponent, 1);
}

TEST_F(ValueBoxTest, DateScripts) {
  // In part 0 is the year, 1 the month, 2 the day and -1 means not editing. Unlike the number box,
  // this one calls back for each up or down key during editing, even at a limit: from the 29th of
  // April three steps up end on the 30th with three callbacks.
  struct Case {
    const char* name;
    uint16_t y;
    uint8_t m, d;
    std::initializer_list<unsigned> keys;
    uint16_t ey;
    uint8_t em, ed;
    int part, callbacks;
  } cases[] = {
      {"leap day, year up", 2024, 2, 29, {E, U}, 2025, 2, 28, 0, 1},
      {"the last year stays, callback still", 2100, 12, 31, {E, U}, 2100, 12, 31, 0, 1},
      {"month down shortens the day", 2023, 3, 31, {E, E, D}, 2023, 2, 28, 1, 1},
      {"day walks within the month", 2023, 4, 29, {E, E, E, U, U, U}, 2023, 4, 30, 2, 3},
      {"day never goes below 1", 2023, 4, 1, {E, E, E, D}, 2023, 4, 1, 2, 1},
      {"ENTER past the day ends editing", 2023, 4, 1, {E, E, E, E, U}, 2023, 4, 1, -1, 0},
      {"ESC from the year ends editing", 2023, 4, 1, {E, E, X, X, U}, 2023, 4, 1, -1, 0},
  };
  for (const Case& c : cases) {
    auto* box = inFrame(new Datebox(c.y, c.m, c.d, FONT_14x18));
    CallbackCounter counter;
    counter.attach(box);
    pressKeys(frame, c.keys);
    EXPECT_EQ(box->year, c.ey) << c.name;
    EXPECT_EQ(box->month, c.em) << c.name;
    EXPECT_EQ(box->day, c.ed) << c.name;
    EXPECT_EQ(box->editPart, c.part) << c.name;
    EXPECT_EQ(counter.calls, c.callbacks) << c.name;
  }
}

TEST_F(ValueBoxTest, DateConstructionClamps) {
  Datebox a(1999, 0, 0, FONT_14x18);
  // Each part is clamped by itself: the year to at least 2000, month and day to at least 1.
  EXPECT_EQ(a.year, 2000);
  EXPECT_EQ(a.month, 1);
  EXPECT_EQ(a.day, 1);
  Datebox b(2000, 2, 30, FONT_14x18);  // 2000 is a leap year (divisible by 400)
  EXPECT_EQ(b.day, 29);
  Datebox c(2100, 13, 29, FONT_14x18);
  EXPECT_EQ(c.month, 12);
  b.setValue(2100, 2, 29);  // 2100 is not
  EXPECT_EQ(b.day, 28);
}

TEST_F(ValueBoxTest, TimeScripts) {
  // In part 0 is the sign, 1 the hours, 2 the minutes, 3 the seconds and -1 means not editing. The
  // sign can be reached only in a duration and the hours only when shown; ENTER and ESC step over
  // a part that is not there.
  struct Case {
    const char* name;
    bool duration, showHours;
    int ms;
    std::initializer_list<unsigned> keys;
    int part;
    int value;
  } cases[] = {
      {"ENTER selects the hours", false, true, 0, {E}, 1, 0},
      {"without hours: the minutes", false, false, 0, {E}, 2, 0},
      {"duration: the sign first", true, true, 0, {E}, 0, 0},
      {"sign flips", true, true, 61000, {E, U}, 0, -61000},
      {"hours stop at 23", false, true, 23 * 3600000, {E, U}, 1, 23 * 3600000},
      {"duration hours stop at 99", true, true, 99 * 3600000, {E, E, U}, 1, 99 * 3600000},
      {"seconds stop at 59, no carry", false, true, 59000, {E, E, E, U}, 3, 59000},
      {"minutes down at 0 stay", false, true, 5000, {E, E, D}, 2, 5000},
      {"ENTER past the seconds ends", false, true, 0, {E, E, E, E}, -1, 0},
      {"ESC back from the hours ends", false, true, 0, {E, X}, -1, 0},
      {"duration ESC from hours goes to the sign", true, true, 0, {E, E, X}, 0, 0},
      {"hidden hours skipped backwards", true, false, 0, {E, E, X}, 0, 0},
  };
  for (const Case& c : cases) {
    auto* box = inFrame(new Timebox(c.duration, c.ms, FONT_14x18));
    // Has to come before the keys, since it decides which part the first ENTER selects.
    box->allowFormat(c.showHours);
    pressKeys(frame, c.keys);
    EXPECT_EQ(box->editPart, c.part) << c.name;
    EXPECT_EQ(box->getValue(), c.value) << c.name;
  }
}

TEST_F(ValueBoxTest, TimeFromMilliseconds) {
  Timebox plain(false, -5000, FONT_14x18);
  // A time of day has no sign, so a negative input becomes 0 and not 5 seconds.
  EXPECT_EQ(plain.getValue(), 0);
  // 3723 seconds are 3600 + 2 * 60 + 3, so 1:02:03 with the sign held apart from the parts.
  Timebox span(true, -3723000, FONT_14x18);
  bool neg;
  int8_t h, m, s;
  span.getValue(&neg, &h, &m, &s);
  EXPECT_TRUE(neg);
  EXPECT_EQ(h, 1);
  EXPECT_EQ(m, 2);
  EXPECT_EQ(s, 3);
  Timebox day(false, 30 * 3600000, FONT_14x18);
  // Thirty hours stop at 23; they do not wrap round to 6.
  EXPECT_EQ(day.hours, 23);
  // Only the hours are cut, from 200 to 99; the remaining 61000 ms still give 1 minute and 1
  // second.
  Timebox big(true, 200 * 3600000 + 61000, FONT_14x18);
  EXPECT_EQ(big.hours, 99);
  EXPECT_EQ(big.minutes, 1);
  EXPECT_EQ(big.seconds, 1);
  // Parts are limited one by one: 70 minutes become 59 with no carry into the hours, -3 seconds
  // become 0, and the sign is dropped because this is not a duration.
  Timebox fromParts(false, true, 7, 70, -3, FONT_14x18);
  EXPECT_FALSE(fromParts.negative);
  EXPECT_EQ(fromParts.minutes, 59);
  EXPECT_EQ(fromParts.seconds, 0);
}
