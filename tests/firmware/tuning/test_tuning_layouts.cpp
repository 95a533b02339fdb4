// The fine-tuning lists as drawn: labels of different widths leave the value columns where
// the heading puts them, and the function curves' columns sit between their separator lines.
#include <functional>
#include <vector>

#include "../ui/layout_reference.h"
#include "menus/3_formfunctionassignment.h"
#include "tuning/formdigitaltrim.h"
#include "tuning/formdrexpo.h"
#include "tuning/formflighttrim.h"
#include "tuning/formfunccurve.h"
#include "tuning/formmixer.h"
#include "tuning/formsequencer.h"
#include "tuning_fixture.h"
#include "ui/intbox.h"

namespace {

class TuningLayoutTest : public TuningTest {
protected:
  void SetUp() override {
    TuningTest::SetUp();
    m->wingType = 1;  // two aileron servos
    build({FUNC_AILERON, FUNC_ELEVATOR, FUNC_RUDDER, FUNC_THROTTLE}, 2);
    // A label of the longest kind: the value columns stay under the heading in its row too.
    const char* labels[] = {"Ailerons", "Elevator & Flap", "Rudder", "Throttle"};
    for (int i = 0; i < 4; ++i) m->functions.data[i].label = String(labels[i]);
  }
  // Opens the form, compares its first frame with the reference and closes it.
  void expectLayout(Form* form, const char* reference) {
    bool drawn = false;
    drive(form, [&](unsigned tick) -> uint32_t {
      if (tick == 3) {
        drawn = true;
        EXPECT_TRUE(matchesLayout(reference));
      }
      return tick == 4 ? BUTTON_ESC : 0;
    });
    EXPECT_TRUE(drawn) << reference;
  }
};

TEST_F(TuningLayoutTest, ValueColumnsDoNotFollowTheLabels) {
  expectLayout(new FormFlightTrim(), "flight_mode_trim");
  expectLayout(new FormDrExpo(), "dual_rate_expo");
  expectLayout(new FormFuncCurveDisplay(), "function_curves");
}

// Scrolled to the last of ten functions, Function Curves' separators run down its columns
// from below the heading, which stays while the list scrolls: no line crosses a row.
TEST_F(TuningLayoutTest, FunctionCurvesSeparatorsScrollWithTheList) {
  build({FUNC_AIRBRAKE, FUNC_FLAP, FUNC_GEAR, FUNC_GYRO, FUNC_USER_FIRST, FUNC_USER_FIRST + 1}, 2);
  const int last = m->functions.count - 1;
  ASSERT_EQ(last, 9);
  auto* form = new FormFuncCurveDisplay();
  bool drawn = false;
  drive(form, [&](unsigned tick) -> uint32_t {
    if (drawn) return BUTTON_ESC;
    if (tick < 3) return 0;
    if (form->focusedRow() < last) return BUTTON_UP;  // the next row
    if (form->list->scrollPosition != form->list->scrollTarget) return 0;  // still scrolling
    drawn = true;
    EXPECT_GT(form->list->scrollPosition, 0);
    EXPECT_TRUE(matchesLayout("function_curves_scrolled"));
    return BUTTON_ESC;
  });
  EXPECT_TRUE(drawn);
}

// With one function more, scrolled to the last row,
// the separators still end with it instead of running on below.
TEST_F(TuningLayoutTest, FunctionCurvesSeparatorsEndWithTheLastRowOfALongList) {
  build({FUNC_AIRBRAKE, FUNC_FLAP, FUNC_GEAR, FUNC_GYRO, FUNC_USER_FIRST, FUNC_USER_FIRST + 1, FUNC_USER_FIRST + 2}, 2);
  const int last = m->functions.count - 1;
  auto* form = new FormFuncCurveDisplay();
  bool drawn = false;
  drive(form, [&](unsigned tick) -> uint32_t {
    if (drawn) return BUTTON_ESC;
    if (tick < 3) return 0;
    if (form->focusedRow() < last) return BUTTON_UP;
    if (form->scrollPosition != form->scrollTarget || form->list->scrollPosition != form->list->scrollTarget)
      return 0;  // still scrolling
    drawn = true;
    EXPECT_GT(form->list->scrollPosition, 0);
    // The focused last row: the lowest pixels drawn at its left edge.
    int rowBottom = -1;
    for (int y = 60; y < hal::kScreenHeight - 60; ++y) {
      const uint32_t c = testhost::screen::pixel(30, y);
      if (c != testhost::screen::pixel(2, y)) rowBottom = y;
    }
    EXPECT_GT(rowBottom, 0);
    // Below it, down to the soft keys, the columns of the lines show the background only.
    for (int y = rowBottom + 2; y < hal::kScreenHeight - 60; ++y)
      EXPECT_EQ(testhost::screen::countNot(300, y, 140, 1, testhost::screen::pixel(2, y)), 0) << "at y " << y;
    return BUTTON_ESC;
  });
  EXPECT_TRUE(drawn);
}

// In every language the separator under "FM.Delay" keeps two rows of background between itself
// and the heading's ink (descenders, the Chinese heading).
TEST_F(TuningLayoutTest, FunctionCurvesSeparatorKeepsClearOfTheHeading) {
  const std::string dir = KORVAN_SOURCE_DIR "/resources/corvina/data/Lang";
  for (const std::string& code : langtables::codes(dir))
    testhost::writeFile("Lang/" + code + "/lang.jsn", langtables::readFile(dir + "/" + code + "/lang.jsn"));
  locale.getLanguages();
  for (const std::string& code : langtables::codes(dir)) {
    SCOPED_TRACE(code);
    ASSERT_TRUE(useShippedLanguage(code));
    bool drawn = false;
    drive(new FormFuncCurveDisplay(), [&](unsigned tick) -> uint32_t {
      if (tick != 3) return tick == 4 ? BUTTON_ESC : 0;
      drawn = true;
      // The separator: the first row of the heading's band that holds a long run of one
      // colour other than the background's, right of the last column line.
      const int W = hal::kScreenWidth, run = 40;
      int lineY = -1, lineX = -1;
      for (int y = 68; y < 140 && lineY < 0; ++y) {
        const uint32_t bg = testhost::screen::pixel(2, y);
        for (int x = W / 2; x + run < W && lineY < 0; ++x) {
          const uint32_t c = testhost::screen::pixel(x, y);
          if (c == bg || testhost::screen::countNot(x, y, run, 1, c) != 0) continue;
          lineY = y;
          lineX = x;
        }
      }
      EXPECT_GT(lineY, 0) << "no separator found";
      if (lineY < 0) return 0;
      const uint32_t bg = testhost::screen::pixel(2, lineY - 1);
      EXPECT_EQ(testhost::screen::countNot(lineX, lineY - 2, W - 10 - lineX, 2, bg), 0)
          << "the heading's ink touches the separator at y " << lineY;
      return 0;
    });
    EXPECT_TRUE(drawn);
  }
  config.setLanguage(String("en"));
}

// A list longer than the form scrolls on its own: scrolled down to its last row, the heading
// still stands where it stood and only the list's scroll bar is drawn, none beside the heading.
TEST_F(TuningLayoutTest, LongListsScrollUnderAHeadingThatStays) {
  build({FUNC_AIRBRAKE, FUNC_FLAP, FUNC_GEAR, FUNC_GYRO, FUNC_USER_FIRST, FUNC_USER_FIRST + 1, FUNC_USER_FIRST + 2,
         FUNC_USER_FIRST + 3, FUNC_USER_FIRST + 4},
        2);
  struct Case {
    const char* name;
    std::function<Form*()> open;
    std::function<Frame*(Form*)> list;
    std::function<int(Form*)> row;
  };
  const Case cases[] = {
      {"Flight Mode Trim", [] { return new FormFlightTrim(); },
       [](Form* f) { return static_cast<FormFlightTrim*>(f)->list; },
       [](Form* f) { return static_cast<FormFlightTrim*>(f)->focusedRow(); }},
      {"Dual Rate/Expo", [] { return new FormDrExpo(); }, [](Form* f) { return static_cast<FormDrExpo*>(f)->list; },
       [](Form* f) { return static_cast<FormDrExpo*>(f)->focusedRow(); }},
      {"Function Curves", [] { return new FormFuncCurveDisplay(); },
       [](Form* f) { return static_cast<FormFuncCurveDisplay*>(f)->list; },
       [](Form* f) { return static_cast<FormFuncCurveDisplay*>(f)->focusedRow(); }},
      {"Free Mixes", [] { return new FormMixer(); }, [](Form* f) { return static_cast<FormMixer*>(f)->list; },
       [](Form* f) { return static_cast<FormMixer*>(f)->focusedRow(); }},
      {"Functions Assignment", [] { return new FormFunctionAssignment(nullptr); },
       [](Form* f) { return static_cast<FormFunctionAssignment*>(f)->rows; },
       [](Form* f) { return int(static_cast<FormFunctionAssignment*>(f)->rows->focusIndex); }},
  };
  // As many mixes as functions, between different functions.
  for (int i = 0; i < m->functions.count; ++i) {
    FunctionMix mix;
    ASSERT_EQ(m->addMix(mix, FunctionCode(m->functions.data[i].code),
                        FunctionCode(m->functions.data[(i + 1) % m->functions.count].code), true),
              0);
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Form* form = c.open();
    Frame* list = c.list(form);
    const int last = list->componentCount() - 1;
    // The heading's band on the screen, right edge included (where the form's own bar would be).
    const int headTop = form->outerMargin + Font::getFontHeight(Font::getFont(2)) + 25;
    const int headHeight = form->margin + FormComponent::heightOf(form->getComponent(0));
    std::vector<uint32_t> heading;
    bool scrolled = false;
    drive(form, [&](unsigned tick) -> uint32_t {
      if (scrolled || tick < 3) return scrolled ? BUTTON_ESC : 0;
      if (heading.empty()) {
        EXPECT_GT(list->getComponentsHeight(), FormComponent::heightOf(list)) << "the list is not longer than the form";
        for (int y = headTop; y < headTop + headHeight; ++y)
          for (int x = 0; x < hal::kScreenWidth; ++x) heading.push_back(testhost::screen::pixel(x, y));
      }
      if (c.row(form) < last) return BUTTON_UP;
      if (list->scrollPosition != list->scrollTarget) return 0;  // still scrolling
      scrolled = true;
      EXPECT_GT(list->scrollPosition, 0);
      EXPECT_EQ(form->scrollPosition, 0);
      EXPECT_EQ(form->sliderShown, 0) << "the form draws a scroll bar of its own";
      EXPECT_EQ(list->sliderShown, 1);
      size_t i = 0, moved = 0;
      for (int y = headTop; y < headTop + headHeight; ++y)
        for (int x = 0; x < hal::kScreenWidth; ++x) moved += testhost::screen::pixel(x, y) != heading[i++];
      EXPECT_EQ(moved, 0u) << "the heading's band changed while the list scrolled";
      return BUTTON_ESC;
    });
    EXPECT_TRUE(scrolled);
  }
}

TEST_F(TuningLayoutTest, FreeMixesHeadingKeepsToAndValueApart) {
  FunctionMix mix;
  ASSERT_EQ(m->addMix(mix, FUNC_AILERON, FUNC_RUDDER, true), 0);
  expectLayout(new FormMixer(), "free_mixes");
}

// The switch delays' heading stands whole over its two boxes, clear of the row's edge.
TEST_F(TuningLayoutTest, FreeMixSettingsSwitchHeadingStandsOverItsBoxes) {
  FunctionMix mix;
  ASSERT_EQ(m->addMix(mix, FUNC_AILERON, FUNC_RUDDER, true), 0);
  expectLayout(new FormMixerSetting(m, 0), "free_mix_settings");
}

// Both pages of Digital Trim in German (the longest mode texts): the selector takes the width
// the fixed columns leave, so the travel boxes end at the row's edge in every row, and the
// read-only value columns show no list icon.
TEST_F(TuningLayoutTest, DigitalTrimColumnsStayOnTheScreen) {
  ASSERT_TRUE(useShippedLanguage("de"));
  m->flightModes[0].trims[1].funcId = FUNC_THROTTLE;
  m->flightModes[0].trims[1].setMode(3);
  m->flightModes[0].trims[2].value = -100;
  m->flightModes[0].trims[3].stored = 100;
  bool function = false, rate = false;
  drive(new FormDigitalTrim(), [&](unsigned tick) -> uint32_t {
    if (tick == 3) function = matchesLayout("digital_trim_function");
    if (tick == 4) return BUTTON_F2;
    if (tick == 7) rate = matchesLayout("digital_trim_rate");
    return tick == 8 ? BUTTON_ESC : 0;
  });
  config.setLanguage(String("en"));
  EXPECT_TRUE(function);
  EXPECT_TRUE(rate);
}

// The sequencer's row in Czech (the longest captions): the number boxes take the width of
// their digits, so the value box ends inside the row with "-125%" whole.
TEST_F(TuningLayoutTest, SequencerRowKeepsTheValueBoxInside) {
  ASSERT_TRUE(useShippedLanguage("cz"));
  auto* form = new FormSequencer();
  form->valueBox->setValue(-125, true);
  expectLayout(form, "sequencer_cz");
  config.setLanguage(String("en"));
}

}  // namespace
