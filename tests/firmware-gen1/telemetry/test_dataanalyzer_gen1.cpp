// marlet-sim's data analyzer and data graph on hand-made logs: the entries offered from a
// log's header in the chosen units, the unit settings saved to "./Analyzer.jsn" and read back,
// a log that cannot be read, the colour bars, and the graph's points, zoom steps, scales and
// time labels on the 320 x 240 screen.
#include <filesystem>
#include <string>
#include <vector>

#include "../../firmware/ui/layout_reference.h"
#include "telemetry/formdataanalyzer.h"
#include "telemetry/formdatagraph.h"
#include "telemetry/formdataselectlog.h"
#include "menus/menucodes.h"
#include "telemetry/timerstelemetry.h"
#include "runtime/font.h"
#include "runtime/txhelpers.h"
#include "system-screens/laterforms.h"
#include "system-screens/systemhooks.h"
#include "ui/displayadapter.h"
#include "ui/forms_fixture.h"
#include "ui/selectbox.h"
#include "ui/textcomponents.h"

namespace {

// The nine-digit stamp is in milliseconds, so 21000 becomes "000021000". The id goes in unchanged:
// its first five digits are the low word and its last five the high word, so "0000100002" is 2 *
// 65536 + 1 = 131073, the number the tests look sensors up by.
std::string daRow(unsigned ms, const char* id, const std::string& groups) {
  char t[16];
  snprintf(t, sizeof t, "%09u", ms);
  return std::string(t) + ";" + id + ";" + groups + "\n";
}

// Device Rx (2 * 65536 + 1) with U Rx [V] and Height [m]; a second device with Temp [°C];
// then one row a second from 1 s: U Rx 5.00 + i / 100, Height i - 5, Temp 20.
std::string daLog(const std::string& model, int seconds) {
  // The rows at time 0 form the header. In them number 0 names the device itself, and the numbers
  // from 1 on name its sensors, with their units.
  std::string s = "# " + model + "\n" + daRow(0, "0000100002", "0;Rx;") + daRow(0, "0000100002", "1;U Rx;V") +
                  daRow(0, "0000100002", "2;Height;m") + daRow(0, "0000300004", "0;Vario;") +
                  daRow(0, "0000300004", "1;Temp;\xB0" "C");
  for (int i = 0; i < seconds; ++i) {
    const int h = i - 5;
    // A value row holds the two receiver sensors, so Temp is known from the header alone.
    // "1;1;2;500" reads back as 5.00, the third field giving the decimals. Height is written
    // without its sign: it runs 5, 4, 3, 2, 1, 0, 1 and so on, and row 20 holds 15.
    s += daRow(unsigned(i + 1) * 1000, "0000100002",
               "1;1;2;" + std::to_string(500 + i) + ";2;1;0;" + std::to_string(h < 0 ? -h : h));
  }
  return s;
}

class DataAnalyzerGen1Test : public Gen1FormsTest {
protected:
  void SetUp() override {
    Gen1FormsTest::SetUp();
    installSystemHooks();
    registerTimersTelemetry();
  }
  // The menu and later-form tables outlive a test, so their entries are cleared before the base
  // fixture goes down. Otherwise a form registered here could still be created in a test that
  // never registered it.
  void TearDown() override {
    for (int i = 0; i < kMenuForms; ++i) registerMenuForm(i, nullptr);
    for (int i = 0; i < LF_COUNT; ++i) registerLaterForm(LaterForm(i), nullptr);
    Gen1FormsTest::TearDown();
  }
  // Copies the texts in list order, so that a whole menu can be compared with one expected vector.
  static std::vector<std::string> entries(FormDataAnalyzer& f) {
    std::vector<std::string> out;
    for (unsigned i = 0; i < f.optionTexts.count; ++i) out.push_back(f.optionTexts.data[i]->data);
    return out;
  }
  // Setting the index here is followed by a direct call of the handler. The handler is handed the
  // box, so the new index has to be in place first.
  static void choose(FormDataAnalyzer& f, int series, int entry) {
    f.boxes[series]->setIndex(entry);
    FormDataAnalyzer::selectedIndexChanged(&f, f.boxes[series]);
  }
  // Opens a log without going through the picker: openLog takes its path from the state, which is
  // why the path is assigned first.
  static void openPath(FormDataAnalyzer& f, const char* path) {
    f.state.path.assign(path);
    f.openLog();
  }
};

TEST_F(DataAnalyzerGen1Test, TheHeaderBecomesEntriesInTheChosenUnitsAndTheRowsShow) {
  testhost::writeFile("Log/20260301/10-00-00.log", daLog("Glider", 3));
  FormDataAnalyzer f;
  // Before a log is open there is nothing to choose from, so the row of the first box is hidden
  // and the fourth button is empty.
  EXPECT_FALSE(f.content->getComponent(FormDataAnalyzer::ROW_FIRST_BOX)->isVisible());
  EXPECT_EQ(f.buttons[3].kind, uint32_t(KEY_EMPTY));
  openPath(f, "./Log/20260301/10-00-00.log");
  // Entry 0 is the "..." entry that stands for no sensor, so sensors start at 1. The single byte
  // B0 of the log comes out as the UTF-8 pair C2 B0. The literal is split before "C" because that
  // letter would otherwise be read as a further hex digit of the escape.
  const std::vector<std::string> want = {"...\xC2\xBB", "Rx: U Rx  [V]", "Rx: Height  [m]", "Vario: Temp  [\xC2\xB0" "C]"};
  EXPECT_EQ(entries(f), want);
  EXPECT_EQ(f.pathLabel->label.data, std::string("./Log/20260301/10-00-00.log"));
  EXPECT_TRUE(f.content->getComponent(FormDataAnalyzer::ROW_FIRST_BOX)->isVisible());
  EXPECT_EQ(f.buttons[3].kind, uint32_t(KEY_PICTURE));
  EXPECT_EQ(f.boxes[0]->count, 4);
  // Series 1 takes entry 2. With the "..." entry at 0, that is the second sensor of the header,
  // Height.
  choose(f, 1, 2);
  ASSERT_NE(f.chosen(1), nullptr);
  EXPECT_STREQ(f.chosen(1)->label, "Height");
  EXPECT_EQ(f.state.modified, 1);

  // "ft." and Fahrenheit relabel the entries the next time the log opens.
  f.state.units[AnalyzerState::DISTANCE] = 2;
  f.state.units[AnalyzerState::TEMPERATURE] = 1;
  f.openLog();
  EXPECT_EQ(entries(f)[2], "Rx: Height  [ft.]");
  EXPECT_EQ(entries(f)[3], "Vario: Temp  [\xC2\xB0" "F]");
  EXPECT_EQ(f.boxes[1]->index, 2) << "the choice stays on its sensor";
}

TEST_F(DataAnalyzerGen1Test, UnitSettingsAreSavedInOrderAndReadBack) {
  testhost::writeFile("Log/20260301/10-00-00.log", daLog("Glider", 3));
  {
    // The inner scope destroys the first form before the file is checked and a second form is
    // built, so what the second one shows can come from the card alone.
    FormDataAnalyzer f;
    openPath(f, "./Log/20260301/10-00-00.log");
    choose(f, 0, 1);
    // The settings form works on the state of the analyzer it is given, not on a copy: the unit
    // changed in its box below is read back from f.state.
    FormDataAnalyzerConfig units(&f.state);
    auto* speed = dynamic_cast<CharSelectbox*>(units.boxes[AnalyzerState::SPEED]);
    auto* temp = dynamic_cast<Selectbox*>(units.boxes[AnalyzerState::TEMPERATURE]);
    ASSERT_NE(speed, nullptr);
    ASSERT_NE(temp, nullptr);
    EXPECT_STREQ(speed->text.data, "m/s");
    speed->setIndex(3);  // "mph"
    FormDataAnalyzerConfig::selectedIndexChanged(&units, speed);
    EXPECT_EQ(f.state.units[AnalyzerState::SPEED], 3);
    EXPECT_EQ(f.saveAnalyzer(), 0);
    EXPECT_EQ(f.state.modified, 0);
  }
  const std::string saved = testhost::readFile("Analyzer.jsn");
  // The Data entry is the model's name followed by an id and a parameter number for each of the
  // three series. Series 0 has 131073 and 1, which is U Rx; the other two have no choice and are
  // stored as 0,0.
  EXPECT_EQ(saved,
            "{\"Path\":\"./Log/20260301/10-00-00.log\",\"Dist\":0,\"Speed\":3,\"Temp\":0,\"Press\":0,\"Vol\":0,"
            "\"Flow\":0,\"Data\":[[\"Glider\",131073,1,0,0,0,0]]}");
  // Construction is enough to restore everything: the units, the log at the saved path and the
  // choice stored under that log's model. Restoring does not count as a change, so modified stays
  // 0.
  FormDataAnalyzer again;
  EXPECT_EQ(again.state.units[AnalyzerState::SPEED], 3);
  EXPECT_EQ(again.boxes[0]->index, 1) << "the remembered choice of the model";
  EXPECT_EQ(again.state.modified, 0);
}

TEST_F(DataAnalyzerGen1Test, ALockedOrUnwritableCardSavesNothingAndSaysSo) {
  testhost::writeFile("Log/20260301/10-00-00.log", daLog("Glider", 3));
  FormDataAnalyzer f;
  openPath(f, "./Log/20260301/10-00-00.log");
  choose(f, 0, 1);
  uiHooks().userUnlocked = [] { return false; };
  // A locked user is no error: the result is 0 as after a real save, and just the absence of the
  // file tells the two apart.
  EXPECT_EQ(f.saveAnalyzer(), 0);
  EXPECT_FALSE(std::filesystem::exists(card() + "/Analyzer.jsn"));
  uiHooks().userUnlocked = [] { return true; };
  // Writing a file below "Analyzer.jsn/" turns that name into a folder, so the settings file
  // cannot be opened for writing and the save returns a non-zero code.
  testhost::writeFile("Analyzer.jsn/blocked", "a folder where the file goes");
  EXPECT_EQ(f.saveAnalyzer(), 18);
  EXPECT_EQ(f.state.modified, 1) << "the next close tries again";
}

TEST_F(DataAnalyzerGen1Test, ALogThatCannotBeReadEmptiesThePathAndTheEntries) {
  FormDataAnalyzer f;
  openPath(f, "./Log/20260301/none.log");
  EXPECT_EQ(f.optionTexts.count, 0u);
  // The failed path is dropped instead of being kept for another try. That alters what would be
  // saved, hence the modified flag two checks further on.
  EXPECT_EQ(f.state.path.length, 0);
  EXPECT_EQ(f.pathLabel->label.data, std::string("..."));
  EXPECT_EQ(f.state.modified, 1);
  EXPECT_FALSE(f.content->getComponent(FormDataAnalyzer::ROW_FIRST_BOX)->isVisible());
  EXPECT_EQ(powerFormDisabled, 1);
}

TEST_F(DataAnalyzerGen1Test, ColourBarsAreDrawnOnlyWithALog) {
  testhost::writeFile("Log/20260301/10-00-00.log", daLog("Glider", 3));
  FormDataAnalyzer f;
  DisplayAdapter root(display);
  // The screen is painted black before each drawing, so a bar left from an earlier call cannot be
  // mistaken for a new one. The samples lie at x 45 on three rows 22 pixels apart, one for each
  // series.
  auto drawn = [&] {
    root.setColor(0xff000000u);
    root.filledRectangle(0, 0, 320, 240);
    f.printForm(&root);
    std::vector<uint32_t> out;
    for (int y : {89, 111, 133}) out.push_back(testhost::screen::pixel(45, y));
    return out;
  };
  for (uint32_t p : drawn()) EXPECT_EQ(p, 0u);
  openPath(f, "./Log/20260301/10-00-00.log");
  const std::vector<uint32_t> bars = drawn();
  // Pixels read back without their alpha byte, so the expected colour is masked to 24 bits before
  // comparing.
  for (int k = 0; k < 3; ++k) EXPECT_EQ(bars[size_t(k)], GetGRaphColor(k) & 0xFFFFFFu) << "bar " << k;
}

// The three selections stand clear of the colour bars drawn over their rows.
TEST_F(DataAnalyzerGen1Test, TheSelectionsKeepClearOfTheColourBars) {
  testhost::writeFile("Log/20260301/10-00-00.log", daLog("Glider", 3));
  auto* f = new FormDataAnalyzer();
  openPath(*f, "./Log/20260301/10-00-00.log");
  // Series 0, 1 and 2 get entries 1, 2 and 3, so all three boxes show a sensor and none shows
  // "...".
  for (int k = 0; k < 3; ++k) choose(*f, k, k + 1);
  ::testing::AssertionResult shot = ::testing::AssertionFailure() << "not drawn";
  // The picture is compared at tick 4. Since shot starts out as a failure, a run that ends before
  // that tick fails the test instead of passing unnoticed.
  runForm(f, [&](unsigned t) {
    if (t == 4) shot = matchesLayout("gen1_data_analyzer");
    return t == 4;
  });
  EXPECT_TRUE(shot);
}

TEST_F(DataAnalyzerGen1Test, EnterOnTheLogRowPicksALogAndUpReachesTheFirstBox) {
  testhost::writeFile("Log/20260301/10-00-00.log", daLog("Glider", 3));
  FormDataAnalyzer f;
  ASSERT_EQ(f.content->focusedIndex, FormDataAnalyzer::ROW_PATH);
  // In the picker: ENTER opens the day, ENTER again picks its log.
  testhost::setSleepHook([](unsigned) {
    // The hook runs whenever the waiting picker sleeps, and presses ENTER as long as the picker is
    // the top form. The cast gives null for other forms, so they receive no key.
    if (auto* p = dynamic_cast<FormDataSelectLog*>(FormManager::instance(nullptr)->topForm()))
      p->buttonClicked(BTN_ENTER, 1);
  });
  f.content->buttonClicked(BTN_ENTER, 1);  // as the form manager hands it on
  f.buttonClicked(BTN_ENTER, 1);
  testhost::setSleepHook(nullptr);
  EXPECT_EQ(f.state.path.data, std::string("./Log/20260301/10-00-00.log"));
  EXPECT_EQ(f.pathLabel->label.data, std::string("./Log/20260301/10-00-00.log"));
  EXPECT_EQ(f.optionTexts.count, 4u);
  EXPECT_EQ(f.state.modified, 1);
  f.content->buttonClicked(BTN_UP, 1);
  EXPECT_EQ(f.content->focusedIndex, FormDataAnalyzer::ROW_FIRST_BOX);
}

TEST_F(DataAnalyzerGen1Test, TheMenuCodeAndTheMainScreensFormOpenTheAnalyzer) {
  // Both lookups depend on the registration done in SetUp. The returned form belongs to the
  // caller, so the test deletes it.
  Form* byCode = createMenuForm(MC_DATA_ANALYZER, nullptr);
  EXPECT_NE(dynamic_cast<FormDataAnalyzer*>(byCode), nullptr);
  delete byCode;
  Form* later = createLaterForm(LF_DATA_ANALYZER);
  EXPECT_NE(dynamic_cast<FormDataAnalyzer*>(later), nullptr);
  delete later;
}

class DataGraphGen1Test : public DataAnalyzerGen1Test {
protected:
  void SetUp() override {
    DataAnalyzerGen1Test::SetUp();
    // A hundred rows a second apart are more than the 60 s window holds, so the graph has
    // something to page to.
    testhost::writeFile("g.log", daLog("Glider", 100));
    path.assign("./g.log");
    ASSERT_EQ(parser.getSensors(path.data, &sensors), 0);
  }
  // Parameter numbers repeat between devices, as Vario also has a 1, so the id is compared too.
  // The pointer leads into the sensors vector: changes made through it reach a graph that was
  // given it, and it must be fetched again after the vector is refilled.
  Telemetry* sensor(uint8_t param) {
    for (unsigned i = 0; i < sensors.count; ++i)
      if (sensors.data[i].id == 131073u && sensors.data[i].param == param) return &sensors.data[i];
    return nullptr;
  }
  // The outer adapter whitens the full screen. The inner one is limited to the upper 210 lines,
  // the area the form draws in.
  void draw(FormDataGraph& g) {
    DisplayAdapter r(display);
    r.setColor(0xffffffffu);
    r.filledRectangle(0, 0, 320, 240);
    DisplayAdapter a(&r);
    a.setDimensions(0, 0, 320, 210);
    Form::setColor(&a, ColorRole(1));  // as the form manager does
    g.printForm(&a);
  }
  uint32_t px(int x, int y) { return testhost::screen::pixel(x, y); }
  // The graphs are given the addresses of path, parser and sensors' entries, so these live in the
  // fixture and outlast the graph local to a test.
  String path{60};
  TelemetryParser parser;
  Vector<Telemetry> sensors{32};
};

TEST_F(DataGraphGen1Test, PointsOfTheWindowInTheChosenUnit) {
  Telemetry* volts = sensor(1);
  Telemetry* height = sensor(2);
  ASSERT_NE(volts, nullptr);
  ASSERT_NE(height, nullptr);
  height->unitIndex = 2;  // feet
  // The first series is left empty on purpose: selected and reference must then skip to 1, and no
  // points are gathered for series 0.
  FormDataGraph g(&path, &parser, nullptr, volts, height);
  EXPECT_EQ(g.selected, 1) << "the first sensor given is current";
  EXPECT_EQ(g.reference, 1);
  EXPECT_EQ(g.counts[0], 0);
  ASSERT_GT(g.counts[1], 50);
  // Times count from the first value row.
  EXPECT_EQ(g.points[1][0].time, 0u);
  EXPECT_EQ(g.points[1][10].time, 10000u);
  EXPECT_FLOAT_EQ(g.points[1][0].value, 5.00f);
  EXPECT_FLOAT_EQ(g.points[1][10].value, 5.10f);
  ASSERT_GT(g.counts[2], 20);
  EXPECT_NEAR(g.points[2][20].value, 15 * 3.28084f, 0.01f);  // 15 m in feet
  EXPECT_EQ(g.buttons[0].kind, uint32_t(KEY_PICTURE_INACTIVE)) << "back at the start";
  EXPECT_EQ(g.buttons[1].kind, uint32_t(KEY_PICTURE));
}

TEST_F(DataGraphGen1Test, ZoomStepsBothWays) {
  FormDataGraph g(&path, &parser, sensor(1), nullptr, nullptr);
  // Starting from the shortest window lets eight presses walk the whole range.
  g.length = 5;
  std::vector<int> out;
  for (int i = 0; i < 8; ++i) {
    g.buttonClicked(BTN_F3, 1);
    out.push_back(g.length);
  }
  // The steps double, except at the ends: 5 goes to 7, and 480 is held at 600 instead of reaching
  // 960. The way back from 600 goes to 480, so both directions meet the same lengths.
  EXPECT_EQ(out, (std::vector<int>{7, 15, 30, 60, 120, 240, 480, 600}));
  EXPECT_EQ(g.buttons[2].kind, uint32_t(KEY_PICTURE_INACTIVE));
  out.clear();
  for (int i = 0; i < 8; ++i) {
    g.buttonClicked(BTN_F4, 1);
    out.push_back(g.length);
  }
  EXPECT_EQ(out, (std::vector<int>{480, 240, 120, 60, 30, 15, 7, 5}));
  EXPECT_EQ(g.buttons[3].kind, uint32_t(KEY_PICTURE_INACTIVE));
}

TEST_F(DataGraphGen1Test, AxesZeroLineAndTimeLabels) {
  // Height runs from 5 down to 0 and up to 94 m: all positive, "0" at y = 112.
  FormDataGraph g(&path, &parser, sensor(2), nullptr, nullptr);
  draw(g);
  const uint32_t textColor = GetColor(ColorRole(1)) & 0xFFFFFFu;
  EXPECT_EQ(px(50, 10), textColor) << "value axis from y 10";
  EXPECT_EQ(px(50, 128), textColor) << "to y 128";
  EXPECT_EQ(px(48, 126), textColor) << "time axis at y 126";
  EXPECT_EQ(px(308, 126), textColor);
  // 60 s: labels 10 s and 41 px apart from the axis (no tick at 0): ticks from y 123 to 129.
  EXPECT_EQ(FormDataGraph::labelStep(60), 10);
  EXPECT_EQ(FormDataGraph::labelStep(600), 100);
  EXPECT_EQ(px(91, 123), textColor);
  EXPECT_EQ(px(132, 129), textColor);
  EXPECT_NE(px(50 + 20, 123), textColor) << "no minor ticks below 100 px";

  // A sensor from -5 to 15: zero line at 98 (98.5 truncated) across the plot.
  Telemetry* h = sensor(2);
  // With a range of 20 from 15 down to -5, zero lies 15 / 20 or three quarters of the way down the
  // plot. The same graph is drawn again below, so it must take the range from the sensor at
  // drawing time.
  h->minimum = -5;
  h->maximum = 15;
  float top = 0, bottom = 0;
  DataGraphCore::scaleOf(h, &top, &bottom);
  EXPECT_EQ(top, 15.0f);
  EXPECT_EQ(bottom, -5.0f);
  draw(g);
  EXPECT_EQ(px(200, 98), textColor);
  EXPECT_EQ(px(318, 98), textColor) << "to W - 2";
}

// The transmitter's alarm events in the window become markers over the plot; the text of the
// one within 2 s of the cursor shows right-aligned under the top. An event 1 s after another is
// left out.
TEST_F(DataGraphGen1Test, AlarmEventsShowAsMarkersAndTheNearOnesTextAtTheCursor) {
  const std::string tx = "1234557890";
  std::string log = daLog("Glider", 0);
  for (int i = 0; i < 100; ++i) {
    const unsigned t = unsigned(i + 1) * 1000;
    log += daRow(t, "0000100002", "1;1;2;" + std::to_string(500 + i));
    // Marker times count from the first value row at 1000 ms, so this event at 21010 becomes
    // 20010. The next one, at 21000, follows 990 ms later and is dropped, while the third, at
    // 41500, becomes 40500.
    if (t == 21000) log += daRow(t + 10, tx.c_str(), "15;16;0;Low voltage;1;2");
    if (t == 22000) log += daRow(t, tx.c_str(), "15;16;0;Too soon;1;2");
    if (t == 41000) log += daRow(t + 500, tx.c_str(), "15;16;0;Temp high;3;4");
  }
  testhost::writeFile("a.log", log);
  path.assign("./a.log");
  // SetUp has already filled the vector from another log, so it is emptied before the sensors of
  // this one are read.
  sensors.count = 0;
  ASSERT_EQ(parser.getSensors(path.data, &sensors), 0);
  FormDataGraph g(&path, &parser, sensor(1), nullptr, nullptr);
  ASSERT_EQ(g.length, 60);
  ASSERT_EQ(g.markers.count, 2u);
  EXPECT_EQ(g.markers.data[0].time, 20010u);
  EXPECT_STREQ(g.markers.data[0].text, "Low voltage");
  EXPECT_EQ(g.markers.data[1].time, 40500u);
  EXPECT_STREQ(g.markers.data[1].text, "Temp high");

  const uint32_t textColor = GetColor(ColorRole(1)) & 0xFFFFFFu;
  struct Case {
    int cursor;
    // Cursor 20 is 10 ms from the first marker and 41 is 500 ms from the second. Cursor 30 is
    // about 10 s from either, and 43 is 2500 ms past the second, just outside the 2 s.
    const char* near;  // the text shown, or null
  } const cases[] = {{20, "Low voltage"}, {41, "Temp high"}, {30, nullptr}, {43, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cursor);
    g.cursor = c.cursor;
    draw(g);
    for (unsigned m = 0; m < g.markers.count; ++m) {
      const int x = g.xOf(g.markers.data[m].time, 0);
      EXPECT_EQ(px(x, 24) & 0xFFFFFFu, textColor) << "the marker's tip";
      EXPECT_EQ(px(x - 3, 27) & 0xFFFFFFu, textColor) << "its base";
      EXPECT_EQ(px(x + 3, 27) & 0xFFFFFFu, textColor);
      EXPECT_NE(px(x - 2, 24) & 0xFFFFFFu, textColor);
    }
    // The text band under the top, right of the value labels: the series and the cursor line
    // have colours of their own, so only the alarm text is in the text colour there.
    auto inked = [&] {
      int n = 0;
      for (int y = 60; y < 78; ++y)
        for (int x = 120; x < 320; ++x) n += (px(x, y) & 0xFFFFFFu) == textColor;
      return n;
    };
    // The count is taken before the screen is cleared below, because inked reads whatever the
    // screen holds at that moment. The second count then covers the text alone, drawn so that it
    // ends at the right edge.
    const int shown = inked();
    if (c.near) {
      EXPECT_GT(shown, 0);
      testhost::screen::clear(0xFFFFFF);
      DisplayAdapter r(display);
      DisplayAdapter a(&r);
      a.setDimensions(0, 0, 320, 210);
      Form::setColor(&a, ColorRole(1));
      a.string(320 - Font::getFontWidth(FONT_14x18_BOLD, c.near, -1), 60, c.near, FONT_14x18_BOLD);
      EXPECT_EQ(inked(), shown) << "the text " << c.near;
    } else {
      EXPECT_EQ(shown, 0);
    }
  }
}

}  // namespace
