// The main screen's item printers: texts where and how the items place them (compared with
// the same texts drawn at those places), blinking of stale values, and the layout of a page
// of six items against a reference picture made by this code.
#include <cstring>
#include <vector>

#include "mainscreen_fixture.h"
#include "runtime/radio.h"
#include "ui/font.h"
#include "ui/theme.h"

namespace {

// Two boxes and a gap of 10 fill the form's width: 2 * 235 + 10 = 480. The double boxes in the
// tests below are built the same way, 2 * 112 + 10 = 234 pixels high.
constexpr int kW = 235;  // a single box on the 480 x 480 form
constexpr int kItemHeight = 112;
// Behind the texts: a grey that neither the text colour nor blank pixels match.
constexpr uint32_t kBack = 0x808080;

// The font numbers in this file go through Font::getFont here, and the measuring helpers below use
// the same mapping, so a text is measured in the font it is drawn in.
Font_Enum font(int i) { return Font::getFont(uint8_t(i)); }
int ascent(int i) { return Font::getFontAscend(font(i)); }
int height(int i) { return Font::getFontHeight(font(i)); }
int width(const char* t, int i) { return Font::getFontWidth(font(i), t, 255); }

// A text as the item is expected to place it: left edge x, or right edge when right is set.
struct Placed {
  int x, y;
  std::string text;
  int font;
  bool right;
};

// A copy is needed because printed() and expected() draw into the same frame buffer: the second
// one clears what the first one drew. A test must hold the printed frame before it calls
// expected().
std::vector<uint8_t> frameCopy() {
  hal::FrameBuffer& fb = testhost::screen::frame();
  return std::vector<uint8_t>(fb.drawBuffer(), fb.drawBuffer() + hal::kScreenBytes);
}

// The texts alone, drawn in the text colour into a box at (0, 0).
std::vector<uint8_t> expected(const std::vector<Placed>& texts) {
  // The background and text colour are those of printed(), so two whole frames can be compared and
  // a stray pixel outside the texts also counts as a difference.
  testhost::screen::clear(kBack);
  DisplayAdapter root;
  Current_Color = GetColor(COLOR_TEXT);
  for (const Placed& p : texts) {
    const int x = p.right ? p.x - width(p.text.c_str(), p.font) : p.x;
    root.string(x, p.y, p.text.c_str(), font(p.font));
  }
  return frameCopy();
}

}  // namespace

class ItemsTest : public MainScreenTest {
protected:
  // Runs one printer into a box at (0, 0) of the cleared screen and gives the frame.
  template <class Print>
  std::vector<uint8_t> printed(int w, int h, Print print) {
    testhost::screen::clear(kBack);
    DisplayAdapter root;
    DisplayAdapter box(&root);
    // The box starts at (0, 0), so its coordinates are those of the screen and expected() can draw
    // the same places straight into the root.
    box.setDimensions(0, 0, w, h);
    Current_Color = GetColor(COLOR_TEXT);
    print(&box);
    return frameCopy();
  }
  FormMainPage& form() {
    // The page is made at the first call, which lets a test fill the model beforehand. Later calls
    // give the same page, so state such as lapIndex or stateBits lasts through the test.
    if (!owned) owned.reset(new FormMainPage());
    return *owned;
  }
  std::unique_ptr<FormMainPage> owned;
  void TearDown() override {
    // The page is destroyed before the base fixture is torn down, not after it, as would happen if
    // it were left to the member's destructor.
    owned.reset();
    MainScreenTest::TearDown();
  }
};

TEST_F(ItemsTest, TimersShowHoursUpTo99AndTenthsBesideThem) {
  Timer t;
  t.setValues("Flight", 0, 0, Timer::TYPE_STANDARD, 0, SwitchItem(false, false), 0, 0, 0,
              SwitchItem(false, false));
  struct Case {
    int32_t ms;
    const char* main;
    const char* tenths;
  };
  // Over 99 hours only the hours stop: 100:02:03 shows as 99:02:03. Tenths are cut, not rounded,
  // so 950 ms gives ".9". A minus takes the place of the leading blank, and the digits after it
  // are those of the absolute time.
  const Case cases[] = {
      {(100 * 3600 + 2 * 60 + 3) * 1000 + 400, " 99:02:03", ".4"},
      {(5 * 60 + 7) * 1000 + 950, " 0:05:07", ".9"},
      {-(61 * 1000 + 100), "-0:01:01", ".1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.main);
    t.time = c.ms;
    const std::vector<uint8_t> got = printed(kW, kItemHeight, [&](DisplayAdapter* s) { form().printTimer(s, t, false); });
    // The tenths end 5 pixels from the right edge and the time ends where they begin. Adding
    // ascent(5) - ascent(2) to the top of the tenths puts both fonts on one baseline.
    const int tenthsWidth = width(c.tenths, 2);
    EXPECT_TRUE(got == expected({{5, 5, "T: Flight", 0, false},
                                 {kW - 5, kItemHeight + ascent(5) - ascent(2) - height(5) - 5, c.tenths, 2, true},
                                 {kW - 5 - tenthsWidth, kItemHeight - height(5) - 5, c.main, 5, true}}));
  }
}

TEST_F(ItemsTest, ADoubleTimerPutsTheTenthsOnALineOfTheirOwn) {
  Timer t;
  t.setValues("Flight", 0, 0, Timer::TYPE_STANDARD, 0, SwitchItem(false, false), 0, 0, 0,
              SwitchItem(false, false));
  t.time = (1 * 3600 + 23 * 60 + 45) * 1000 + 600;
  const int h = 2 * kItemHeight + 10;
  const std::vector<uint8_t> got = printed(kW, h, [&](DisplayAdapter* s) { form().printTimer(s, t, true); });
  // The time in font 4 starts at ascent(0) + 5, so this is the line it stands on. The tenths have
  // their top here and therefore hang below the time instead of beside it.
  const int baseline = ascent(0) + ascent(4) + 5;
  EXPECT_TRUE(got == expected({{5, 5, "T: Flight", 0, false},
                               {kW - 5, baseline, ".6", 5, true},
                               {kW - 5, baseline - ascent(4), "1:23:45", 4, true}}));
}

TEST_F(ItemsTest, AStoppedLapTimerShowsTheSelectedLap) {
  Timer t;
  t.setValues("Laps", 0, 0, Timer::TYPE_LAPS, 0, SwitchItem(false, false), 0, 0, 0, SwitchItem(false, false));
  t.time = 90000;
  t.laps[0] = 125;  // 12.5 s
  t.laps[1] = 300;
  t.lapCount = 2;
  timerButtonState = 0;
  FormMainPage& f = form();
  // The index counts from zero, so 1 selects the second lap, which is labelled "2". Its 300 tenths
  // must appear as 0:00:30 and ".0" in place of the 90 s of the timer itself.
  f.lapIndex = 1;
  const std::vector<uint8_t> got = printed(kW, kItemHeight, [&](DisplayAdapter* s) { f.printTimer(s, t, false); });
  EXPECT_TRUE(f.stateBits & FormMainPage::SB_LAP_DRAWN);
  EXPECT_TRUE(got == expected({{5, 5, "T: Laps", 0, false},
                               {kW - 5, kItemHeight + ascent(5) - ascent(2) - height(5) - 5, ".0", 2, true},
                               {kW - 5 - width(".0", 2), kItemHeight - height(5) - 5, " 0:00:30", 5, true},
                               {5, kItemHeight - height(1) - 5, "2", 1, false}}));
}

TEST_F(ItemsTest, AStaleSensorBlinksBetweenItsValueAndADash) {
  Telemetry sensor(0x1234, 1);
  sensor.setLabel("Pitch", 5);
  // The unit is stored as the single byte B0, while the text drawn is UTF-8, where the same sign
  // takes the two bytes C2 B0.
  sensor.setUnit("\xB0", 1);  // an angle: the degree sign alone goes in brackets
  sensor.setValue(0, 253, 1);
  sensor.age = Telemetry::kNoValue;  // nothing fresh since
  Telemetry device;
  m->stateWord = 4;
  FormMainPage& f = form();
  const int unitWidth = width("[\xC2\xB0]", 2);
  struct Case {
    uint64_t second;
    bool shown;
  };
  for (const Case& c : {Case{1, true}, Case{2, false}, Case{3, true}}) {
    SCOPED_TRACE(c.second);
    // The number added to c.second is even, so odd and even seconds stay what they are in the
    // table: 1 and 3 show the value, 2 the dash. The product is in milliseconds and needs the 64
    // bits of the ull constant.
    testhost::setClock((946684800ull + 1000000 + c.second) * 1000);
    const std::vector<uint8_t> got = printed(kW, kItemHeight, [&](DisplayAdapter* s) { f.printTelemetry(s, sensor, device, 0, false); });
    const int y = kItemHeight - height(5) - 5;
    if (c.shown)
      EXPECT_TRUE(got == expected({{5, 5, "Pitch", 0, false},
                                   {kW - 5 - unitWidth, y, "25.3", 5, true},
                                   {kW - 5 - unitWidth, y + ascent(5) - ascent(2), "[\xC2\xB0]", 2, false}}));
    else
      EXPECT_TRUE(got == expected({{5, 5, "Pitch", 0, false}, {kW - 5, y, "-", 5, true}}));
  }
}

TEST_F(ItemsTest, DatesTimesAndPositions) {
  m->stateWord = 4;
  struct Case {
    // The decimals choose the reading of a date-time value. With 1 the bytes from the lowest up
    // are year, month and day, so 24, 5, 7 is 2024/05/07; with 0 they are seconds, minutes and
    // hours, and zero hours are left out. A position keeps whole degrees in the upper 16 bits and
    // thousandths of a minute in the lower: 49 and 12345 give 49 degrees 12.345'.
    uint8_t type, decimals;
    int32_t value;
    const char* text;
  };
  // The position's text is split into two literals because a hex escape takes every hex digit that
  // follows: joined, the 12 of the minutes would become part of \xB0.
  const Case cases[] = {
      {Telemetry::TYPE_DATE_TIME, 1, 24 | (5 << 8) | (7 << 16), "2024/05/07"},
      {Telemetry::TYPE_DATE_TIME, 0, 9 | (41 << 8) | (13 << 16), "13:41:09"},
      {Telemetry::TYPE_DATE_TIME, 0, 9 | (41 << 8), "41:09"},
      {Telemetry::TYPE_GPS, 1, (49 << 16) | 12345, "49\xC2\xB0" "12.345'E"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Telemetry sensor(0x77, 2), device;
    sensor.setLabel("Where", 5);
    sensor.setValue(c.type, c.value, c.decimals);
    const std::vector<uint8_t> got = printed(kW, kItemHeight, [&](DisplayAdapter* s) { form().printTelemetry(s, sensor, device, 0, false); });
    EXPECT_TRUE(got == expected({{5, 5, "Where", 0, false}, {kW - 5, kItemHeight - height(5) - 5, c.text, 5, true}}));
  }
}

TEST_F(ItemsTest, WithoutSignalAntennasShowDashesAndNoQuality) {
  // Plausible readings are left in the buffers on purpose: without a signal none of them may reach
  // the screen, and the quality must read 0 instead of 87.
  txTelemetryBuffered[0] = 200;
  txTelemetryBuffered[1] = 180;
  txPercent1 = 87;
  const std::vector<uint8_t> got = printed(kW, kItemHeight, [&](DisplayAdapter* s) { form().printAntenna(s, false); });
  const int y = kItemHeight - height(5) - 5;
  const int pw = width("%", 2);
  // From here x moves along the line as the item does: a label in font 1, 5 pixels, the value in
  // font 5, then 10 pixels before the second antenna.
  int x = 5;
  std::vector<Placed> texts{{5, 5, "Antenna 2.4GHz", 0, false}};
  texts.push_back({x, y + ascent(5) - ascent(1), "A1 ", 1, false});
  x += width("A1 ", 1) + 5;
  texts.push_back({x, y, "-", 5, false});
  x += width("-", 5) + 10;
  texts.push_back({x, y + ascent(5) - ascent(1), "A2 ", 1, false});
  x += width("A2 ", 1) + 5;
  texts.push_back({x, y, "-", 5, false});
  texts.push_back({kW - 5 - pw, y, "  0", 5, true});
  texts.push_back({kW - 5 - pw, y + ascent(5) - ascent(2), "%", 2, false});
  EXPECT_TRUE(got == expected(texts));
}

TEST_F(ItemsTest, TheTrimsItemLetsTheTrimKeysThroughAndMarksEachTrim) {
  FormMainPage& f = form();
  // Cleared first, so that the bit checked below can only have been set by this print.
  f.stateBits = 0;
  const std::vector<uint8_t> centred = printed(kW, 2 * kItemHeight + 10, [&](DisplayAdapter* s) { f.printTrim(s, true); });
  EXPECT_TRUE(f.stateBits & FormMainPage::SB_TRIMS_DRAWN);
  // A trim away from the centre moves its marker along the left horizontal gauge.
  ModelFunction aileron(2);
  m->startEditing();
  m->addFunction(aileron);
  // The trim belongs to function 2, the one just added; the change is made between startEditing
  // and finishEditing.
  m->flightModes[0].trims[2].funcId = 2;
  m->flightModes[0].trims[2].value = 50;
  m->finishEditing(false);
  const std::vector<uint8_t> moved = printed(kW, 2 * kItemHeight + 10, [&](DisplayAdapter* s) { f.printTrim(s, true); });
  // This ends as the largest y at which the two frames differ. The copies hold full screen rows of
  // 480 pixels at three bytes each, although the box is only 235 wide.
  int lowestChanged = -1;
  for (int y = 0; y < 2 * kItemHeight + 10; ++y)
    for (int x = 0; x < kW; ++x)
      if (memcmp(&centred[size_t(y * 480 + x) * 3], &moved[size_t(y * 480 + x) * 3], 3) != 0)
        lowestChanged = y;
  // The marker's top is at 234 - 15 = 219, and its ninth and last row is 8 further down, at 227.
  EXPECT_EQ(lowestChanged, 2 * kItemHeight + 10 - 15 + 8);  // the 3 x 9 marker at Hb - 15
}

TEST_F(ItemsTest, ALuaWindowWithoutItsApplicationShowsDots) {
  item(DISPLAYED_LUA, 1234, 1);
  FormMainPage& f = form();
  testhost::screen::clear(0);
  DisplayAdapter root;
  DisplayAdapter area(&root);
  area.setDimensions(0, 0, 480, 480);
  f.printForm(&area);
  const std::vector<uint8_t> got = frameCopy();
  // The box of a single item at slot 0 with "..." at (5, 5): where the dots are drawn
  // alone the frame holds the same text colour.
  const std::vector<uint8_t> dots = expected({{5, 5, "...", 0, false}});
  const uint32_t text = GetColor(COLOR_TEXT);
  // The colour's bytes in the order of the frame buffer, lowest first. Only pixels of the pure
  // text colour are compared, since blended edges depend on the background, which differs between
  // the two frames.
  const uint8_t ink[3] = {uint8_t(text), uint8_t(text >> 8), uint8_t(text >> 16)};
  int textPixels = 0, differing = 0;
  for (int y = 5; y < 5 + height(0); ++y)
    for (int x = 5; x < 5 + width("...", 0); ++x) {
      const size_t i = size_t(y * 480 + x) * 3;
      if (memcmp(&dots[i], ink, 3) == 0) {
        ++textPixels;
        differing += memcmp(&got[i], &dots[i], 3) != 0;
      }
    }
  // Without this check the next one would also pass if the dots had left no pixel of the pure text
  // colour to compare.
  EXPECT_GT(textPixels, 0);
  EXPECT_EQ(differing, 0);
}

// A page of six items of different kinds: the whole frame against the reference picture.
TEST_F(ItemsTest, SixItemsPageLayout) {
  testhost::setClock(1773489600000ull);
  Timer t;
  t.setValues("Motor", 0, 0, Timer::TYPE_STANDARD, 0, SwitchItem(false, false), 0, 0, 0, SwitchItem(false, false));
  t.time = (1 * 3600 + 23 * 60 + 45) * 1000 + 600;
  m->startEditing();
  m->timers.append(t);
  // The identifier must match the 1 passed with DISPLAYED_TIMER below, just as 0x4401 and 3 must
  // match for the sensor.
  m->timers.data[0].id = 1;
  m->finishEditing(false);
  Telemetry sensor(0x4401, 3);
  sensor.setLabel("Altitude", 8);
  sensor.setUnit("m", 1);
  sensor.setValue(0, 1234, 1);
  m->sensors.append(sensor);
  m->stateWord = 4;
  m->modelTimeMs = (12 * 3600 + 34 * 60 + 56) * 1000ull;
  m->name.assign("Sparrow");
  m->flightModes[0].name.assign("Thermal");
  item(DISPLAYED_TIMER, 1);
  item(DISPLAYED_SENSOR, 0x4401, 3);
  item(DISPLAYED_SYSTEM, 8);
  item(DISPLAYED_SYSTEM, 1);
  item(DISPLAYED_SYSTEM, 2);
  item(DISPLAYED_SYSTEM, 10);
  FormMainPage& f = form();
  // A count of 15 is a refresh moment, as the last test shows, so this single print brings the
  // sensor's shown value up to date.
  f.refreshCounter = 15;
  testhost::screen::clear(GetColor(COLOR_BACKGROUND));
  DisplayAdapter root;
  DisplayAdapter area(&root);
  area.setDimensions(0, 0, 480, 480);
  f.printForm(&area);
  EXPECT_TRUE(testhost::screen::matchesPng(KORVAN_TEST_DATA "/mainscreen_six_items.png"));
}

TEST_F(ItemsTest, TheTerminalWindowFramesItsTwoLinesOf16Cells) {
  // Exactly 16 characters are copied, one for each cell, without a terminating zero.
  memcpy(ravletText1, "Gain   \x7E 42\xB0    ", 16);
  const int w = 2 * kW + 10, h = 2 * kItemHeight + 10;
  const std::vector<uint8_t> got = printed(w, h, [&](DisplayAdapter* s) { form().printRvBox(s, false); });
  const uint32_t c = GetColor(COLOR_TEXT);
  auto at = [&](int x, int y) {
    const uint8_t* p = &got[size_t(y * 480 + x) * 3];
    return uint32_t(p[0] | (p[1] << 8) | (p[2] << 16));
  };
  // The 436 x 108 outline around the block of 16 cells of 26 pixels and two lines of 44.
  const int x0 = (w - 416) / 2 - 10, y0 = (h - 88) / 2 - 10;
  // The box is 480 x 234, so x0 is 22 and y0 is 63. The outline covers columns 22 to 457 and rows
  // 63 to 170, ten pixels outside the block of cells on each side.
  for (int y : {y0, y0 + 107}) EXPECT_EQ(at(x0 + 200, y), c & 0xFFFFFF) << y;
  for (int x : {x0, x0 + 435}) EXPECT_EQ(at(x, y0 + 50), c & 0xFFFFFF) << x;
  EXPECT_EQ(at(x0 - 1, y0 + 50), kBack);
  EXPECT_EQ(at(x0 + 436, y0 + 50), kBack);
  // Cell 0 holds the "G"; cell 4 (a blank) holds nothing.
  int inFirst = 0, inFourth = 0;
  // These are the 44 rows of the first line. Cell 4 starts at 22 + 10 + 4 * 26 = 136, the first
  // blank after "Gain".
  for (int y = y0 + 10; y < y0 + 54; ++y)
    for (int x = 0; x < 26; ++x) {
      inFirst += at(x0 + 10 + x, y) != kBack;
      inFourth += at(x0 + 10 + 4 * 26 + x, y) != kBack;
    }
  EXPECT_GT(inFirst, 20);
  EXPECT_EQ(inFourth, 0);
  // The text is global and outlives the test, so it is set back to blanks.
  memcpy(ravletText1, "                ", 16);
}

TEST_F(ItemsTest, ADoubleSensorShowsMaximumAboveMinimumRightAligned) {
  m->stateWord = 4;
  Telemetry sensor(0x4401, 3), device(0x4401, 0);
  sensor.setLabel("Speed", 5);
  sensor.setUnit("km/h", 4);
  // The three values leave 12.5 as the minimum, 987.6 as the maximum and 43.1 as the current
  // value, so none of the three can stand in for another.
  sensor.setValue(0, 125, 1);
  sensor.setValue(0, 9876, 1);
  sensor.setValue(0, 431, 1);
  sensor.reference = sensor.value;  // what the screen's 300 ms refresh shows
  // With a device label the title becomes "GPS-2: Speed", the 2 coming from the argument of
  // printTelemetry; the tests with an empty device show the sensor's label alone.
  device.setLabel("GPS", 3);
  const int h = 2 * kItemHeight + 10;
  const std::vector<uint8_t> got =
      printed(kW, h, [&](DisplayAdapter* s) { form().printTelemetry(s, sensor, device, 2, true); });
  // Maximum and minimum share one right edge, set by the wider of the two texts, so their units
  // line up.
  const int wide = std::max(width("987.6km/h", 1), width("12.5km/h", 1));
  EXPECT_TRUE(got == expected({{5, 5, "GPS-2: Speed", 0, false},
                               {kW - 5, ascent(0) + 5, "43.1", 4, true},
                               {kW - 5, ascent(0) + 5 + ascent(4), "km/h", 2, true},
                               {5 + wide, h - 2 * height(1) - 5, "987.6km/h", 1, true},
                               {5 + wide, h - height(1) - 5, "12.5km/h", 1, true}}));
}

TEST_F(ItemsTest, SensorValuesShownFollowThe300msRefreshExceptTheClock) {
  Telemetry a(0x10, 1), clock(0x10, 2);
  a.setValue(0, 100, 0);
  clock.setValue(Telemetry::TYPE_DATE_TIME, 5, 0);
  m->sensors.append(a);
  m->sensors.append(clock);
  // Identifier and parameter together make the second sensor the model's clock; the first has the
  // same identifier and must still wait for the refresh.
  m->clockId = 0x10;
  m->clockParameter = 2;
  item(DISPLAYED_SENSOR, 0x10, 1);
  item(DISPLAYED_SENSOR, 0x10, 2);
  FormMainPage& f = form();
  DisplayAdapter root;
  DisplayAdapter area(&root);
  area.setDimensions(0, 0, 480, 480);
  struct Step {
    uint32_t counter;
    int32_t shownValue, shownClock;
  };
  // The counter is advanced by the timer; 15 and more (and 0) is the refresh moment.
  const Step steps[] = {{5, 100, 6}, {14, 100, 7}, {15, 103, 8}, {3, 103, 9}};
  int32_t v = 100, c = 5;
  for (const Step& s : steps) {
    m->sensors.data[0].value = ++v;
    m->sensors.data[1].value = ++c;
    f.refreshCounter = s.counter;
    f.printForm(&area);
    EXPECT_EQ(m->sensors.data[0].reference, s.shownValue) << s.counter;
    EXPECT_EQ(m->sensors.data[1].reference, s.shownClock) << s.counter;
  }
}
