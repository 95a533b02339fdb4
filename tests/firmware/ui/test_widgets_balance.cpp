// Balance curve and bar chart: value changes with and without smoothing, edit-mode key
// scripts, the spline's value at the ends, resets by F3, the chart's range, bars and labels.
#include "layout_reference.h"
#include "test_widgets_common.h"
#include "ui/balancebox.h"
#include "ui/font.h"
#include "ui/form.h"

namespace {

std::vector<int> readValues(Balancebox* box) {
  int8_t v[13];
  box->getValues(v);
  return std::vector<int>(v, v + 13);
}

class BalanceTest : public ValueBoxTest<Balancebox, std::vector<int>> {
protected:
  BalanceTest() : ValueBoxTest(&box, readValues) {}
  Balancebox box{Font::getFont(0)};
};

}  // namespace

TEST_F(BalanceTest, ChangesClampAt100AndSmoothingPullsNeighbours) {
  box.smoothing = 0;
  box.selected = 6;
  box.applyValueChange(150);
  EXPECT_FLOAT_EQ(box.values[6], 100);
  EXPECT_FLOAT_EQ(box.values[5], 0);
  const size_t n = calls.values.size();
  box.applyValueChange(5);  // already at 100: nothing, no callback
  EXPECT_EQ(calls.values.size(), n);

  box.values[6] = 0;
  box.smoothing = 1;
  box.applyValueChange(10);
  const float expected[] = {0, 0, 0.125f, 0.2963f, 1, 8, 10, 8, 1, 0.2963f, 0.125f, 0, 0};
  for (int i = 0; i < 13; ++i) EXPECT_NEAR(box.values[i], expected[i], 1e-3) << i;
  EXPECT_EQ(calls.values.back(), (std::vector<int>{0, 0, 0, 0, 1, 8, 10, 8, 1, 0, 0, 0, 0}));

  box.selected = 0;  // at an end the neighbours on one side only
  box.applyValueChange(-100);
  EXPECT_FLOAT_EQ(box.values[0], -100);
  EXPECT_NEAR(box.values[1], -80, 1e-3);
}

TEST_F(BalanceTest, RoundingHalvesAwayFromZero) {
  box.values[0] = 2.5f;
  box.values[1] = -2.5f;
  box.values[2] = 2.49f;
  const auto v = readValues(&box);
  EXPECT_EQ(v[0], 3);
  EXPECT_EQ(v[1], -3);
  EXPECT_EQ(v[2], 2);
}

TEST_F(BalanceTest, SplineAtTheEndsAndTheCrosshair) {
  int8_t v[13];
  for (int i = 0; i < 13; ++i) v[i] = int8_t(i * 5 - 30);
  box.setValues(v);
  box.setPoint(-8000);
  EXPECT_EQ(box.output, -30);
  EXPECT_EQ(box.markerY, 40 - (-30 * 40) / 100);
  box.setPoint(8000);
  EXPECT_EQ(box.output, 30);
  box.setPoint(500);  // halfway in segment 6 of a straight line
  EXPECT_EQ(box.output, 2);
  EXPECT_EQ(box.input, 500);
}

TEST_F(BalanceTest, EditKeyScript) {
  auto* form = new Form;
  auto* b = new Balancebox(Font::getFont(0));
  form->addComponent(b);
  place(form);
  b->smoothing = 0;
  struct Step {
    ButtonCode key;
    int repeat;
    bool consumed;
    int selected;
    bool editing;
  };
  const Step steps[] = {
      {BUTTON_UP, 1, false, -1, false},  {BUTTON_ESC, 1, false, -1, false},
      {BUTTON_ENTER, 1, true, 0, true},  {BUTTON_UP, 1, true, 0, true},
      {BUTTON_ENTER, 1, true, 1, true},  {BUTTON_MENU, 1, true, 1, true},
      {BUTTON_DOWN, 1, true, 1, true},   {BUTTON_ESC, 1, true, 0, true},
      {BUTTON_F5, 1, false, 0, true},    {BUTTON_ESC, 1, true, -1, false},
  };
  int n = 0;
  for (const Step& s : steps) {
    EXPECT_EQ(b->buttonClicked(s.key, s.repeat), s.consumed) << n;
    EXPECT_EQ(b->selected, s.selected) << n;
    EXPECT_EQ(b->isEditing(), s.editing) << n;
    ++n;
  }
  EXPECT_EQ(readValues(b)[0], 1);
  EXPECT_EQ(readValues(b)[1], -10);
  EXPECT_EQ(b->coarse, 0);
  // Walking to the last point ends edit mode on the next Enter.
  b->buttonClicked(BUTTON_ENTER, 1);
  for (int i = 0; i < 12; ++i) b->buttonClicked(BUTTON_ENTER, 1);
  EXPECT_EQ(b->selected, 12);
  b->buttonClicked(BUTTON_ENTER, 1);
  EXPECT_FALSE(b->isEditing());
  // With smoothing, Enter picks the point nearest the input and the next Enter ends.
  b->smoothing = 1;
  b->setPoint(1600);
  b->buttonClicked(BUTTON_ENTER, 1);
  EXPECT_EQ(b->selected, 8);
  EXPECT_TRUE(b->buttonClicked(BUTTON_F2, 1));
  EXPECT_EQ(b->smoothing, 0);
}

TEST_F(BalanceTest, F3ResetsOneThenAllWhileHeld) {
  auto* form = new Form;
  auto* b = new Balancebox(Font::getFont(0));
  form->addComponent(b);
  int8_t v[13];
  for (int i = 0; i < 13; ++i) v[i] = int8_t(i + 1);
  b->setValues(v);
  b->smoothing = 0;
  runKeys(form, {{2, BUTTON_ENTER}, {3, 0}, {5, BUTTON_F3}, {6, 0}, {8, BUTTON_ENTER}, {9, 0},
                 {11, BUTTON_F3}, {70, 0}},
          80, [&](unsigned tick) {
            if (tick == 7) {
              EXPECT_EQ(readValues(b), (std::vector<int>{0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
            }
            if (tick == 79) {
              EXPECT_EQ(readValues(b), std::vector<int>(13, 0));
              EXPECT_EQ(b->selected, 1);  // the release after the reset did nothing further
            }
          });
}

TEST_F(BalanceTest, Layout) {
  int8_t v[13] = {-40, -30, -20, -10, -5, 0, 0, 5, 20, 40, 60, 80, 100};
  box.setValues(v);
  box.setPoint(1500);
  box.flags |= FormComponent::FLAG_FOCUSABLE;
  Place p(10, 10, 400, 100);
  box.printComponent(&p.box, false);
  EXPECT_TRUE(matchesLayout("balancebox"));
}

TEST_F(WidgetTest, ChartAutomaticRangeScalesTheBars) {
  Chartbox chart(String("Y:2;$H;$L;X:2;0;10 s"), 3, 300, 120, Font::getFont(0));
  chart.setRange(0, 0);
  EXPECT_EQ(chart.autoRange, 1);
  chart.updateValueData(0, 5);
  chart.updateValueData(1, 20);
  chart.updateValueData(2, 10);
  chart.updateValueData(3, 99);  // beyond the count: ignored
  EXPECT_EQ(chart.rangeLow, 0);
  EXPECT_EQ(chart.rangeHigh, 20);
  chart.setRange(-5, 50);
  EXPECT_EQ(chart.autoRange, 0);
  chart.updateValueData(0, 70);
  EXPECT_EQ(chart.rangeHigh, 50);
  chart.setRange(0, 0);
  chart.updateValueData(0, 5);
  chart.updateValueData(1, 20);
  chart.updateValueData(2, 10);

  String s;
  chart.setDecimals(1);
  EXPECT_TRUE(chart.addValue(&s, 'H'));
  EXPECT_TRUE(chart.addValue(&s, 'L'));
  EXPECT_FALSE(chart.addValue(&s, 'X'));
  EXPECT_STREQ(s.data, "2.00.0");
  chart.setDecimals(0);

  Current_Color = 0xFFFFFFFF;
  Place p(0, 100, 400, 120);
  chart.printComponent(&p.box, false);
  // Area at (100, 2): clip width 300 -> w = 299, pitch 100, bar width 98; h = 120 - fh - 4 - 1.
  const int h = 120 - Font::getFontHeight(Font::getFont(0)) - 4 - 1;
  const int tall = (h + 1) * 20 / 20;
  EXPECT_EQ(p.at(100 + 1 + 100 + 50, 2 + h - tall + 2), kWhite);  // the 20 fills the height
  EXPECT_EQ(p.at(100 + 1 + 50, 2 + h - (h + 1) * 5 / 20 - 3), kGround);
  EXPECT_EQ(p.at(100 + 1 + 50, 2 + h - (h + 1) * 5 / 20 + 2), kWhite);
  EXPECT_EQ(p.at(100 + 99 + 1, 2 + h - 5), kGround);  // the gap between two bars
  EXPECT_GT(p.countNotIn(0, 0, 96, 120, kGround), 20);  // the axis labels left of the chart
  EXPECT_EQ(p.countNotIn(96, 0, 4, 120, kGround), 0);   // right-aligned to end at 95
  EXPECT_TRUE(matchesLayout("chartbox"));
}

TEST_F(WidgetTest, ChartWithoutSamplesShowsOnlyItsFrame) {
  Chartbox chart(String("X:1;$"), 0, 300, 60, Font::getFont(0));
  EXPECT_EQ(chart.barCount, 0);
  EXPECT_EQ(chart.barValues, nullptr);
  chart.updateValueData(0, 5);
  Current_Color = 0xFFFFFFFF;
  Place p(0, 0, 400, 60);
  chart.printComponent(&p.box, false);
  EXPECT_EQ(p.at(100, 2), kWhite);
  EXPECT_EQ(p.countNotIn(101, 3, 290, 20, kGround), 0);
  // Label texts that end early or hold unknown letters draw what they can.
  for (const char* text : {"Y:3;a", "X:", "Y:2;$Q;$", "$", "X:9;;;;;;;;;;"}) {
    Chartbox odd{String(text), 2, 10, 0, Font::getFont(0)};
    odd.printComponent(&p.box, true);
  }
}

TEST_F(BalanceTest, OutOfRangeValuesAndTinyBoxesAreHarmless) {
  int8_t v[13];
  for (int i = 0; i < 13; ++i) v[i] = int8_t(i % 2 ? 127 : -128);
  box.setValues(v);
  box.selected = 3;
  box.setEditing(true);
  box.applyValueChange(1);  // from -128 into the range: clamped at -100 .. 100
  EXPECT_FLOAT_EQ(box.values[3], 100);
  box.setPoint(32767);
  box.setPoint(-32768);
  for (int w : {0, 5, 10, 11}) {
    Place p(0, 0, w, 100);
    box.printComponent(&p.box, true);
  }
  Place p(0, 0, 300, 100);
  box.printComponent(&p.box, false);
  // A selection past the points is dropped with edit mode when new values come.
  box.selected = 40;
  box.setValues(v);
  EXPECT_EQ(box.selected, -1);
  EXPECT_FALSE(box.isEditing());
}
