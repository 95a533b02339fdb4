// The data graph on hand-made logs: the window keys (scroll, zoom, cursor, series), the soft
// keys, and what is drawn (time axis, gaps, colours, alarm markers) read back from the pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "telemetry/formdatagraph.h"
#include "../menus/menus_fixture.h"
#include "runtime/txhelpers.h"
#include "screen.h"
#include "ui/theme.h"

namespace {

constexpr const char* kGraphDev = "0000100002";  // 2 * 65536 + 1
constexpr uint32_t kGraphDevId = 131073;

std::string graphRow(uint32_t ms, const char* id, const std::string& groups) {
  char t[16];
  snprintf(t, sizeof t, "%09u", ms);
  return std::string(t) + ";" + id + ";" + groups + "\n";
}

// Header of one device with a voltage (param 1), a height in metres (param 2) and a third value.
std::string graphHeader() {
  return "# Ramp\n" + graphRow(0, kGraphDev, "0;Rx;") + graphRow(0, kGraphDev, "1;U Rx;V") +
         graphRow(0, kGraphDev, "2;Height;m") + graphRow(0, kGraphDev, "3;Temp;\xB0" "C");
}

class DataGraph : public MenusTest {
protected:
  void SetUp() override {
    MenusTest::SetUp();
    path.assign("g.log");
  }

  // Loads the header of the log written before.
  void openHeader(const std::string& text) {
    testhost::writeFile("g.log", text);
    sensors.count = 0;
    ASSERT_EQ(parser.getSensors(path.data, &sensors), 0);
  }
  Telemetry* sensor(uint8_t param) {
    for (unsigned i = 0; i < sensors.count; ++i)
      if (sensors.data[i].id == kGraphDevId && sensors.data[i].param == param) return &sensors.data[i];
    return nullptr;
  }
  // A row a second from 1 s: param 1 = v(i), param 2 = 2 * i, param 3 = 20.
  static std::string ramp(int seconds, int (*v)(int)) {
    std::string s = graphHeader();
    for (int i = 0; i < seconds; ++i)
      s += graphRow(uint32_t(i + 1) * 1000, kGraphDev,
                    "1;1;0;" + std::to_string(v(i)) + ";2;1;0;" + std::to_string(2 * i) + ";3;1;0;20");
    return s;
  }
  static int identity(int i) { return i; }

  // Draws the form on a cleared screen; returns the surface's origin.
  void draw(FormDataGraph& g) {
    testhost::screen::clear(0);
    surface.setDimensions(0, 0, 480, 405);
    g.printForm(&surface);
  }
  uint32_t px(int x, int y) { return testhost::screen::pixel(surface.offsetX() + x, surface.offsetY() + y); }
  static uint32_t rgb(uint32_t c) { return c & 0xFFFFFF; }
  bool press(FormDataGraph& g, ButtonCode code) {
    fm->ignoreHeldKeys = 0;
    g.buttonClicked(code, 1);
    return fm->ignoreHeldKeys != 0;  // refused
  }

  String path{60};
  TelemetryParser parser;
  Vector<Telemetry> sensors{32};
  DisplayAdapter surface;
};

TEST_F(DataGraph, ZoomStepsAndRefusals) {
  openHeader(ramp(30, identity));
  FormDataGraph g(&path, &parser, sensor(1), nullptr, nullptr);
  ASSERT_EQ(g.length, 60);
  struct Step {
    ButtonCode key;
    int length;
    bool refused;
  };
  const Step steps[] = {{BUTTON_F3, 120, false}, {BUTTON_F3, 240, false}, {BUTTON_F3, 480, false},
                        {BUTTON_F3, 600, false}, {BUTTON_F3, 600, true},  {BUTTON_F4, 480, false},
                        {BUTTON_F4, 240, false}, {BUTTON_F4, 120, false}, {BUTTON_F4, 60, false},
                        {BUTTON_F4, 30, false},  {BUTTON_F4, 15, false},  {BUTTON_F4, 7, false},
                        {BUTTON_F4, 5, false},   {BUTTON_F4, 5, true},    {BUTTON_F3, 7, false},
                        {BUTTON_F3, 15, false}};
  int n = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(++n);
    EXPECT_EQ(press(g, s.key), s.refused);
    EXPECT_EQ(g.length, s.length);
  }
  // Soft keys at the ends of the zoom.
  g.length = 600;
  g.checkButtons();
  EXPECT_EQ(g.softKeys[2].type, SOFTKEY_IMAGE_DISABLED);
  EXPECT_EQ(g.softKeys[3].type, SOFTKEY_IMAGE);
  g.length = 5;
  g.checkButtons();
  EXPECT_EQ(g.softKeys[2].type, SOFTKEY_IMAGE);
  EXPECT_EQ(g.softKeys[3].type, SOFTKEY_IMAGE_DISABLED);
}

TEST_F(DataGraph, ScrollKeysFollowTheWindowAndTheReferenceSeries) {
  openHeader(ramp(200, identity));
  FormDataGraph g(&path, &parser, sensor(1), nullptr, nullptr);
  ASSERT_GT(g.counts[0], 50);
  EXPECT_EQ(g.softKeys[0].type, SOFTKEY_IMAGE_DISABLED);  // start 0
  EXPECT_EQ(g.softKeys[1].type, SOFTKEY_IMAGE);
  EXPECT_TRUE(press(g, BUTTON_F1));
  EXPECT_EQ(g.start, 0);
  EXPECT_FALSE(press(g, BUTTON_F2));
  EXPECT_EQ(g.start, 60);
  EXPECT_EQ(g.cursor, 0);
  EXPECT_EQ(g.softKeys[0].type, SOFTKEY_IMAGE);
  // The window now starts 60 s after the series' origin (the first row at 1 s).
  EXPECT_NEAR(g.points[0][0].time, 60000u, 1000u);
  EXPECT_FALSE(press(g, BUTTON_F1));
  EXPECT_EQ(g.start, 0);

  // A sensor without values: nothing to scroll to.
  FormDataGraph empty(&path, &parser, nullptr, sensor(0), nullptr);
  EXPECT_EQ(empty.counts[1], 0);
  EXPECT_EQ(empty.softKeys[1].type, SOFTKEY_IMAGE_DISABLED);
  EXPECT_TRUE(press(empty, BUTTON_F2));
  EXPECT_EQ(empty.start, 0);
}

TEST_F(DataGraph, SeriesSelectionAndTimeReference) {
  openHeader(ramp(30, identity));
  {
    FormDataGraph g(&path, &parser, nullptr, nullptr, sensor(3));
    EXPECT_EQ(g.selected, 2);
    EXPECT_EQ(g.reference, 2);
    press(g, BUTTON_F5);
    EXPECT_EQ(g.selected, 2);
  }
  FormDataGraph g(&path, &parser, sensor(1), nullptr, sensor(2));
  EXPECT_EQ(g.selected, 0);
  const std::vector<int> order = {2, 0, 2};
  for (int s : order) {
    press(g, BUTTON_F5);
    EXPECT_EQ(g.selected, s);
  }
  EXPECT_EQ(g.reference, 0);
  // Nothing chosen at all: an empty graph with its axes.
  FormDataGraph none(&path, &parser, nullptr, nullptr, nullptr);
  EXPECT_EQ(none.selected, 0);
  draw(none);
  EXPECT_EQ(rgb(px(75, 150)), rgb(GetColor(COLOR_TEXT)));
  EXPECT_EQ(rgb(px(300, 280)), rgb(GetColor(COLOR_TEXT)));
}

TEST_F(DataGraph, CursorKeysMoveWithinAndScrollAtTheEnds) {
  openHeader(ramp(300, identity));
  FormDataGraph g(&path, &parser, sensor(1), nullptr, nullptr);
  const int n = g.counts[0];
  ASSERT_GT(n, 10);
  // Not drawn yet: the cursor keys are not taken.
  EXPECT_FALSE(g.buttonClicked(BUTTON_UP, 1));
  draw(g);
  g.cursor = n - 3;
  press(g, BUTTON_UP);
  EXPECT_EQ(g.cursor, n - 2);
  press(g, BUTTON_UP);  // at the last-but-one point: half a window on
  EXPECT_EQ(g.start, 30);
  EXPECT_EQ(g.drawn, 0);
  const int cursorAfter = g.cursor;
  press(g, BUTTON_UP);  // ignored until the graph is drawn again
  EXPECT_EQ(g.start, 30);
  EXPECT_EQ(g.cursor, cursorAfter);

  // Step by ten: DOWN at 10 scrolls back half a window, at 11 goes to 1.
  press(g, BUTTON_ENTER);
  EXPECT_EQ(g.stepByTen, 1);
  EXPECT_EQ(status(), "x10");
  draw(g);
  g.cursor = 11;
  press(g, BUTTON_DOWN);
  EXPECT_EQ(g.cursor, 1);
  EXPECT_EQ(g.start, 30);
  g.cursor = 10;
  press(g, BUTTON_DOWN);
  EXPECT_EQ(g.start, 0);
  EXPECT_EQ(g.drawn, 0);
  draw(g);
  g.cursor = 10;
  EXPECT_TRUE(press(g, BUTTON_DOWN));  // at the start already
  EXPECT_EQ(g.cursor, 0);
  press(g, BUTTON_MENU);
  EXPECT_EQ(g.stepByTen, 0);
  EXPECT_EQ(status(), "x1");
}

TEST_F(DataGraph, ZoomKeepsTheCursorTimeAndZoomInCentresOnIt) {
  openHeader(ramp(400, identity));
  FormDataGraph g(&path, &parser, sensor(1), nullptr, nullptr);
  g.cursor = 20;
  const uint32_t t = g.points[0][20].time;
  press(g, BUTTON_F3);
  ASSERT_EQ(g.length, 120);
  EXPECT_NEAR(double(g.points[0][g.cursor].time), double(t), 1000.0);
  // Cursor at about 80 s in a 120 s window: zoom in centres the 60 s window on it.
  for (int i = 0; i + 1 < g.counts[0]; ++i)
    if (g.points[0][i].time >= 80000) {
      g.cursor = i;
      break;
    }
  const int32_t at = int32_t(g.points[0][g.cursor].time / 1000);
  press(g, BUTTON_F4);
  EXPECT_EQ(g.length, 60);
  EXPECT_EQ(g.start, at - 30);
}

TEST_F(DataGraph, TimeAxisLabelStepsAndTicks) {
  struct Case {
    int length, step;
  };
  const Case cases[] = {{5, 1}, {7, 1}, {15, 10}, {30, 10}, {60, 10}, {120, 100}, {240, 100}, {600, 100}};
  for (const Case& c : cases) EXPECT_EQ(FormDataGraph::labelStep(c.length), c.step) << c.length;

  // Rows from 0 s so the axis starts at the first point: ticks every D pixels, half ticks
  // only when D exceeds 99.
  std::string log = graphHeader();
  for (int i = 0; i < 200; ++i) log += graphRow(uint32_t(i) * 1000 + 1, kGraphDev, "3;1;0;20");
  openHeader(log);
  FormDataGraph g(&path, &parser, nullptr, nullptr, sensor(3));
  const uint32_t text = rgb(GetColor(COLOR_TEXT));
  draw(g);  // 60 s: D = 60
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(rgb(px(75 + 60 * k, 278)), text) << k;
  EXPECT_NE(rgb(px(75 + 30, 278)), text);
  press(g, BUTTON_F4);  // 30 s: D = 120 with half ticks
  ASSERT_EQ(g.length, 30);
  draw(g);
  EXPECT_EQ(rgb(px(195, 278)), text);
  EXPECT_EQ(rgb(px(315, 278)), text);
  EXPECT_EQ(rgb(px(135, 279)), text);
  EXPECT_EQ(rgb(px(255, 279)), text);
  EXPECT_NE(rgb(px(135, 277)), text);  // a half tick is shorter
}

TEST_F(DataGraph, NeighboursFarApartBreakTheLineInShortWindows) {
  // Constant 5 from 1 s to 10 s and from 15 s on: a 5 s hole.
  std::string log = graphHeader();
  for (int i = 1; i <= 40; ++i)
    if (i <= 10 || i >= 15) log += graphRow(uint32_t(i) * 1000, kGraphDev, "1;1;0;5");
  openHeader(log);
  FormDataGraph g(&path, &parser, sensor(1), nullptr, nullptr);
  g.cursor = 0;
  const uint32_t c = rgb(GetGRaphColor(0));
  struct Case {
    int length;
    bool joined;
  };
  for (const Case& k : {Case{60, false}, Case{120, true}}) {
    SCOPED_TRACE(k.length);
    g.length = k.length;
    g.buildMenu(g.selected);
    ASSERT_EQ(parser.skipEstimate, 0u);
    draw(g);
    // The constant value is the top of the scale: the line runs along y = 40.
    const double perS = 360.0 / k.length;
    const int holeX = int(75 + 11.5 * perS);  // between 10 s and 15 s
    const int lastX = int(75 + 9 * perS);     // the point at 10 s
    EXPECT_EQ(rgb(px(holeX, 40)) == c, k.joined);
    EXPECT_EQ(rgb(px(75 + int(20 * perS), 40)), c);  // inside the second stretch
    // A circle of radius 2 marks the point before the hole.
    EXPECT_EQ(rgb(px(lastX, 42)) == c || rgb(px(lastX + 1, 42)) == c, !k.joined);
  }
}

TEST_F(DataGraph, SeriesColoursFollowTheTheme) {
  ColorProfile dark = *CurrentProfile;
  dark.colors[COLOR_BACKGROUND] = 0xff000000;
  const ColorProfile* saved = CurrentProfile;
  EXPECT_EQ(GetGRaphColor(0), 0xff00581bu);
  EXPECT_EQ(GetGRaphColor(1), 0xff501c0cu);
  EXPECT_EQ(GetGRaphColor(2), 0xff1c1ae3u);
  CurrentProfile = &dark;
  EXPECT_EQ(GetGRaphColor(0), 0xff53c800u);
  EXPECT_EQ(GetGRaphColor(1), 0xffe9cac5u);
  EXPECT_EQ(GetGRaphColor(2), 0xff4417ffu);

  // The drawn line of series 0 in the dark theme.
  openHeader(ramp(30, [](int) { return 5; }));
  {
    FormDataGraph g(&path, &parser, sensor(1), nullptr, nullptr);
    draw(g);
    EXPECT_EQ(rgb(px(200, 40)), 0x53c800u);
  }
  CurrentProfile = saved;
}

TEST_F(DataGraph, AlarmMarkersAndTheTextNearTheCursor) {
  std::string log = graphHeader();
  for (int i = 1; i <= 60; ++i) {
    log += graphRow(uint32_t(i) * 1000, kGraphDev, "1;1;0;5");
    if (i == 20) log += graphRow(20500, "0", "15;16;0;Low battery");
    if (i == 21) log += graphRow(21000, "0", "15;16;0;Too close");  // within 1/30 of the window
  }
  openHeader(log);
  FormDataGraph g(&path, &parser, sensor(1), nullptr, nullptr);
  ASSERT_EQ(g.markers.count, 1u);
  EXPECT_STREQ(g.markers[0].text, "Low battery");
  const uint32_t text = rgb(GetColor(COLOR_TEXT)), fill = rgb(GetColor(COLOR_ROW));
  const int x = int(75 + (g.markers[0].time - g.points[0][0].time) / 1000.0 / 60 * 360);
  draw(g);  // cursor at the first point, far from the marker
  EXPECT_EQ(rgb(px(x, 56)), text);
  EXPECT_EQ(rgb(px(x - 7, 63)), text);
  EXPECT_EQ(rgb(px(x + 7, 63)), text);
  EXPECT_NE(rgb(px(x - 7, 62)), text);
  const int h1 = Font::getFontHeight(Font::getFont(1));
  EXPECT_EQ(testhost::screen::countNot(surface.offsetX() + 250, surface.offsetY() + 100, 225, h1, fill), 0);
  // The cursor on the point nearest the marker shows its text.
  for (int i = 0; i < g.counts[0]; ++i)
    if (g.points[0][i].time >= g.markers[0].time) {
      g.cursor = i;
      break;
    }
  draw(g);
  EXPECT_GT(testhost::screen::countNot(surface.offsetX() + 250, surface.offsetY() + 100, 225, h1, fill), 20);
}

TEST_F(DataGraph, ConvertedUnitsAndTheScale) {
  openHeader(ramp(30, identity));
  Telemetry* height = sensor(2);
  height->unitIndex = 2;  // ft.
  FormDataGraph g(&path, &parser, nullptr, height, nullptr);
  ASSERT_GT(g.counts[1], 5);
  for (int i = 0; i < g.counts[1]; ++i) {
    const float metres = float(g.points[1][i].time / 1000) * 2;  // 2 m a second from the origin
    EXPECT_NEAR(g.points[1][i].value, metres * DistanceCoeffs[2], 0.01) << i;
  }
  // The sensor's range starts afresh and grows with the loads.
  EXPECT_EQ(height->minimum, 0);
  EXPECT_EQ(height->maximum, 58);
}

}  // namespace

namespace {

// The ramp log of the window test, drawn headless and checked by the same python3 script that
// checks the emulator's screenshot: the reader's formulas and the plot's against the pixels.
class DataGraphRamp : public DataGraph {};

// The shown frame as a binary PPM, as the emulator test hands over its screenshot.
bool writeFramePpm(const char* path) {
  FILE* f = fopen(path, "wb");
  if (!f) return false;
  fprintf(f, "P6\n480 480\n255\n");
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 480; ++x) {
      const uint32_t p = testhost::screen::displayPixel(x, y);
      const unsigned char rgb[3] = {uint8_t(p), uint8_t(p >> 8), uint8_t(p >> 16)};
      fwrite(rgb, 1, 3, f);
    }
  return fclose(f) == 0;
}

TEST_F(DataGraphRamp, TheDrawnSeriesFollowsTheFormulas) {
  const std::string script = KORVAN_SOURCE_DIR "/tests/emulator/data/graph_check.py";
  ASSERT_EQ(std::system(("python3 " + script + " make ramp.log").c_str()), 0);
  path.assign("ramp.log");
  sensors.count = 0;
  ASSERT_EQ(parser.getSensors(path.data, &sensors), 0);
  Telemetry* volts = nullptr;
  for (unsigned i = 0; i < sensors.count; ++i)
    if (sensors.data[i].param == 1) volts = &sensors.data[i];
  ASSERT_NE(volts, nullptr);
  FormDataGraph g(&path, &parser, volts, nullptr, nullptr);
  testhost::screen::clear(0);
  place(&g);
  fm->redraw();
  ASSERT_TRUE(writeFramePpm("frame.ppm"));
  formVec.count = 0;
  EXPECT_EQ(std::system(("python3 " + script + " check ramp.log frame.ppm").c_str()), 0);
  // The same log in a 120 s window no longer matches the 60 s window's points.
  g.length = 120;
  g.buildMenu(g.selected);
  testhost::screen::clear(0);
  place(&g);
  fm->redraw();
  ASSERT_TRUE(writeFramePpm("frame.ppm"));
  formVec.count = 0;
  EXPECT_NE(std::system(("python3 " + script + " check ramp.log frame.ppm 2>/dev/null").c_str()), 0);
}

}  // namespace
