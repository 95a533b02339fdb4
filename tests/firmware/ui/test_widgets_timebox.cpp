// Time and date boxes: the walk through the fields, clamping without wrap-around, the sign of
// a duration, values in and out of range, held keys through the form stack, and the drawing.
#include <string>
#include <tuple>

#include "test_widgets_common.h"
#include "ui/font.h"
#include "ui/label.h"
#include "ui/timebox.h"

namespace {

int readMs(Timebox* box) { return box->getValue(); }

std::string dateOf(Datebox* box) {
  char text[16];
  snprintf(text, sizeof text, "%04u-%02u-%02u", box->year, box->month, box->day);
  return text;
}

using Strings = std::vector<std::string>;
using Ints = std::vector<int>;

class TimeboxTest : public ValueBoxTest<Timebox, int> {
protected:
  TimeboxTest() : ValueBoxTest(&box, readMs) {}
  Timebox box{false, false, 23, 59, 59, Font::getFont(1)};
};

class DateboxTest : public ValueBoxTest<Datebox, std::string> {
protected:
  DateboxTest() : ValueBoxTest(&box, dateOf) {}
  Datebox box{2024, 2, 29, Font::getFont(1)};
};

constexpr int kH = 3600000, kM = 60000, kS = 1000;

}  // namespace

TEST_F(TimeboxTest, ConstructionClampsEveryField) {
  const Font_Enum f = Font::getFont(1);
  struct Case {
    bool duration, negative;
    int h, m, s;
    bool wantNegative;
    int wantH, wantM, wantS;
  } cases[] = {
      {false, false, 24, 60, 99, false, 23, 59, 59},
      {false, true, -3, -1, -7, false, 0, 0, 0},  // no sign outside duration mode
      {true, true, 120, 5, 6, true, 99, 5, 6},
      {true, false, 99, 59, 59, false, 99, 59, 59},
  };
  for (const Case& c : cases) {
    Timebox t(c.duration, c.negative, c.h, c.m, c.s, f);
    bool neg;
    uint8_t h, m, s;
    t.getValue(&neg, &h, &m, &s);
    EXPECT_EQ(std::make_tuple(neg, int(h), int(m), int(s)),
              std::make_tuple(c.wantNegative, c.wantH, c.wantM, c.wantS))
        << c.h << ":" << c.m << ":" << c.s;
    EXPECT_EQ(t.margin, 10);
    EXPECT_TRUE(t.hoursShown());
    EXPECT_EQ(t.editPosition, 0);
  }
}

TEST_F(TimeboxTest, MillisecondsInAndOut) {
  const Font_Enum f = Font::getFont(1);
  struct Case {
    bool duration;
    int in;
    int out;
  } cases[] = {
      {false, -5000, 0},
      {true, -5000, -5000},
      {true, -(1 * kH + 2 * kM + 3 * kS), -3723000},
      {false, 12 * kH + 34 * kM + 56 * kS + 999, 12 * kH + 34 * kM + 56 * kS},
      {false, 30 * kH + 5 * kS, 23 * kH + 5 * kS},   // hours held at 23
      {true, 150 * kH + 7 * kM, 99 * kH + 7 * kM},    // and at 99
      {true, INT32_MIN, -(99 * kH + 31 * kM + 23 * kS)},  // no overflow on the smallest int
  };
  for (const Case& c : cases) {
    Timebox t(c.duration, c.in, f);
    EXPECT_EQ(t.getValue(), c.out) << c.in;
    t.setValue(0);
    t.setValue(c.in);
    EXPECT_EQ(t.getValue(), c.out) << c.in;
  }
}

TEST_F(TimeboxTest, FieldsClampWithoutWrap) {
  for (ButtonCode code : {BUTTON_UP, BUTTON_DOWN, BUTTON_ESC, BUTTON_MENU})
    EXPECT_FALSE(key(code)) << code;
  edit();
  EXPECT_EQ(box.editPosition, Timebox::POS_HOURS);  // no sign outside duration mode
  EXPECT_TRUE(key(BUTTON_UP));  // 23 stays 23; the callback still runs
  EXPECT_EQ(box.hours, 23);
  key(BUTTON_ENTER);
  EXPECT_EQ(box.editPosition, Timebox::POS_MINUTES);
  box.setValue(false, 5, 0, 0);
  calls.values.clear();
  key(BUTTON_DOWN);  // 00 minutes stay 00
  key(BUTTON_UP);
  EXPECT_EQ(calls.values, (Ints{5 * kH, 5 * kH + kM}));
  EXPECT_TRUE(key(BUTTON_MENU));
  EXPECT_FALSE(key(BUTTON_F2));
}

TEST_F(TimeboxTest, EnterAndEscapeWalkTheFields) {
  // position after each key; 255 = left backwards
  struct Step {
    ButtonCode key;
    int position;
    bool editing;
  };
  const std::vector<Step> time = {
      {BUTTON_ENTER, 1, true}, {BUTTON_ENTER, 2, true}, {BUTTON_ENTER, 3, true},
      {BUTTON_ESC, 2, true},   {BUTTON_ENTER, 3, true}, {BUTTON_ENTER, 0, false},
      {BUTTON_ENTER, 1, true}, {BUTTON_ESC, 255, false}, {BUTTON_ENTER, 1, true},
  };
  for (const Step& s : time) {
    EXPECT_TRUE(key(s.key));
    EXPECT_EQ(box.editPosition, s.position);
    EXPECT_EQ(box.isEditing(), s.editing);
  }

  Timebox d(true, -1000, Font::getFont(1));
  const std::vector<Step> duration = {
      {BUTTON_ENTER, 0, true}, {BUTTON_ENTER, 1, true}, {BUTTON_ESC, 0, true},
      {BUTTON_ESC, 255, false}, {BUTTON_ENTER, 0, true},
  };
  for (const Step& s : duration) {
    EXPECT_TRUE(d.buttonClicked(s.key, 1));
    EXPECT_EQ(d.editPosition, s.position);
    EXPECT_EQ(d.isEditing(), s.editing);
  }

  // minutes:seconds only
  Timebox ms(false, 0, Font::getFont(1));
  ms.boxFlags = 0;
  const std::vector<Step> noHours = {
      {BUTTON_ENTER, 2, true}, {BUTTON_ENTER, 3, true}, {BUTTON_ESC, 2, true},
      {BUTTON_ESC, 255, false},
  };
  for (const Step& s : noHours) {
    EXPECT_TRUE(ms.buttonClicked(s.key, 1));
    EXPECT_EQ(ms.editPosition, s.position);
  }
  Timebox dms(true, 0, Font::getFont(1));
  dms.boxFlags = 0;
  const std::vector<Step> durationNoHours = {
      {BUTTON_ENTER, 0, true}, {BUTTON_ENTER, 2, true}, {BUTTON_ESC, 0, true},
  };
  for (const Step& s : durationNoHours) {
    EXPECT_TRUE(dms.buttonClicked(s.key, 1));
    EXPECT_EQ(dms.editPosition, s.position);
  }
}

TEST_F(TimeboxTest, LastEnterIgnoresHeldKeys) {
  edit();
  key(BUTTON_ENTER);
  key(BUTTON_ENTER);
  fm->ignoreHeldKeys = 0;
  key(BUTTON_ENTER);
  EXPECT_FALSE(box.isEditing());
  EXPECT_EQ(fm->ignoreHeldKeys, 1);
}

TEST_F(TimeboxTest, SignOfADurationToggles) {
  Timebox d(true, false, 1, 2, 3, Font::getFont(1));
  Recorder<Timebox, int> rec{readMs};
  rec.attach(d);
  d.buttonClicked(BUTTON_ENTER, 1);
  d.buttonClicked(BUTTON_UP, 1);
  d.buttonClicked(BUTTON_UP, 1);
  d.buttonClicked(BUTTON_DOWN, 1);
  EXPECT_EQ(rec.values, (Ints{-3723000, 3723000, -3723000}));
  d.buttonClicked(BUTTON_ENTER, 1);
  for (int i = 0; i < 120; ++i) d.buttonClicked(BUTTON_UP, 1);
  EXPECT_EQ(d.hours, 99);
  EXPECT_TRUE(d.negative);
}

TEST_F(TimeboxTest, HeldUpThroughTheFormStackStopsAtTheLimit) {
  auto* t = new Timebox(false, false, 10, 0, 0, Font::getFont(1));
  Recorder<Timebox, int> rec{readMs};
  rec.attach(*t);
  std::map<unsigned, int> hours;
  // Enter, Up held: 1 at the press, then 2, 3, 4, ... at the repeats (800 ms, then every 100):
  // 10 -> 11 -> 13 -> 16 -> 20 -> 23 and no further, never wrapping to 0.
  runKeys(formWith(t), {{2, BUTTON_ENTER}, {3, 0}, {5, BUTTON_UP}, {100, 0}}, 102,
          [&](unsigned tick) { hours[tick] = t->hours; });
  EXPECT_EQ(hours[6], 11);
  EXPECT_EQ(hours[45], 11);
  EXPECT_EQ(hours[47], 13);
  EXPECT_EQ(hours[52], 13);  // the later repeats come every 120 ms (6 ticks)
  EXPECT_EQ(hours[53], 16);
  EXPECT_EQ(hours[59], 20);
  EXPECT_EQ(hours[64], 20);
  EXPECT_EQ(hours[65], 23);
  EXPECT_EQ(hours[101], 23);
  EXPECT_EQ(rec.values.front(), 11 * kH);
  for (int v : rec.values) EXPECT_LE(v, 23 * kH);
  EXPECT_EQ(rec.values.back(), 23 * kH);
}

TEST_F(TimeboxTest, DrawsFieldsFromTheRightWithTheHighlight) {
  const Font_Enum f = box.font;
  Place p(20, 20, 240, 30);
  box.printComponent(&p.box, false);
  const int fieldW = widget::textWidth("59", f) + 4;
  const int colon = widget::textWidth(":", f);
  const int right = 240 - 8;  // margin 10 less 2
  const int left = right - 3 * fieldW - 2 * colon;
  EXPECT_EQ(p.countNotIn(0, 0, left, 30, kGround), 0);
  EXPECT_EQ(p.countNotIn(right, 0, 240 - right, 30, kGround), 0);
  EXPECT_GT(p.countNotIn(left, 0, right - left, 30, kGround), 0);
  EXPECT_EQ(p.countOf(rgb(COLOR_SELECTION)), 0);

  // editing the minutes: the middle field's box in the selection colour
  edit();
  key(BUTTON_ENTER);
  testhost::screen::clear(kGround);
  box.printComponent(&p.box, true);
  const int minutesX = right - 2 * fieldW - colon;
  EXPECT_EQ(p.at(minutesX + 1, 15), rgb(COLOR_SELECTION));
  EXPECT_NE(p.at(right - 1, 15), rgb(COLOR_SELECTION));
  EXPECT_EQ(p.countOf(rgb(COLOR_SELECTION_TEXT)) > 0, true);

  // a duration shows its sign left of the hours
  Timebox d(true, -1000, f);
  testhost::screen::clear(kGround);
  d.printComponent(&p.box, false);
  const int signW = widget::textWidth("-", f) + 4;
  EXPECT_GT(p.countNotIn(left - signW, 0, signW, 30, kGround), 0);
  EXPECT_EQ(p.countNotIn(0, 0, left - signW, 30, kGround), 0);
}

TEST_F(DateboxTest, ValuesAreHeldToTheCalendar) {
  struct Case {
    int y, m, d;
    const char* want;
  } cases[] = {
      {1999, 0, 0, "2000-01-01"},  {2101, 13, 40, "2100-12-31"}, {2023, 2, 29, "2023-02-28"},
      {2000, 2, 30, "2000-02-29"}, {2100, 2, 29, "2100-02-28"},  {2024, 4, 31, "2024-04-30"},
      {-5, -5, -5, "2000-01-01"},  {65535, 255, 255, "2100-12-31"},
  };
  for (const Case& c : cases) {
    box.setValue(c.y, c.m, c.d);
    EXPECT_EQ(dateOf(&box), c.want);
    Datebox fresh(c.y, c.m, c.d, Font::getFont(1));
    EXPECT_EQ(dateOf(&fresh), c.want);
  }
}

TEST_F(DateboxTest, KeysWalkTheFieldsAndClamp) {
  for (ButtonCode code : {BUTTON_UP, BUTTON_DOWN, BUTTON_ESC, BUTTON_MENU})
    EXPECT_FALSE(key(code)) << code;
  edit();
  EXPECT_EQ(box.editPosition, Datebox::POS_YEAR);
  key(BUTTON_UP);  // 2024-02-29 -> 2025-02-28
  key(BUTTON_ENTER);
  for (int i = 0; i < 12; ++i) key(BUTTON_UP);  // month stops at 12
  key(BUTTON_ENTER);
  for (int i = 0; i < 3; ++i) key(BUTTON_UP);  // day stops at 31
  key(BUTTON_ESC);
  key(BUTTON_ESC);
  for (int i = 0; i < 80; ++i) key(BUTTON_UP);  // year stops at 2100
  EXPECT_EQ(dateOf(&box), "2100-12-31");
  EXPECT_EQ(calls.values.front(), "2025-02-28");
  EXPECT_EQ(calls.values[12], "2025-12-28");
  EXPECT_EQ(calls.values[13], "2025-12-29");
  EXPECT_EQ(calls.values.size(), 1u + 12 + 3 + 80);
  EXPECT_TRUE(key(BUTTON_ESC));
  EXPECT_FALSE(box.isEditing());
  edit();
  for (int i = 0; i < 200; ++i) key(BUTTON_DOWN);
  EXPECT_EQ(box.year, 2000);
  key(BUTTON_ENTER);
  key(BUTTON_ENTER);
  fm->ignoreHeldKeys = 0;
  key(BUTTON_ENTER);
  EXPECT_FALSE(box.isEditing());
  EXPECT_EQ(box.editPosition, Datebox::POS_YEAR);
  EXPECT_EQ(fm->ignoreHeldKeys, 1);
}

TEST_F(DateboxTest, WidthAndDrawing) {
  const Font_Enum f = box.font;
  EXPECT_EQ(box.componentWidth(), widget::textWidth("2024/02/29", f) + 2 * 10 + 8);
  Place p(20, 20, 240, 30);
  edit();
  key(BUTTON_ENTER);
  key(BUTTON_ENTER);  // the day highlighted: the rightmost field
  box.printComponent(&p.box, true);
  const int right = 240 - 8, dayW = widget::textWidth("29", f) + 4;
  EXPECT_EQ(p.at(right - dayW + 1, 15), rgb(COLOR_SELECTION));
  EXPECT_EQ(p.at(right - dayW - 3, 15) == rgb(COLOR_SELECTION), false);
  const int all = 3 * 4 + widget::textWidth("2024", f) + 2 * widget::textWidth("29", f) +
                  2 * widget::textWidth("/", f);
  EXPECT_EQ(p.countNotIn(0, 0, right - all, 30, kGround), 0);
  EXPECT_GT(p.countNotIn(right - all, 0, 20, 30, kGround), 0);
}
