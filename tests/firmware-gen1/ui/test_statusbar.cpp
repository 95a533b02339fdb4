// The status bar: link bars and receiver marks, the volume bar, items and the battery.
#include "forms_fixture.h"
#include "runtime/fwstring.h"
#include "ui/formheader.h"
#include "runtime/radio.h"
#include "ui/images.h"

namespace {

// The figures the bar will be given. The hook below captures nothing, so they live at namespace
// scope, and a test changes them between two draws or timer calls.
StatusValues g_values;

// Feeds the status bar from g_values and looks at the pixels or texts that result. A drawing
// fetches the figures itself; a test that asks for itemText without drawing calls timerCallback
// first.
class StatusBarTest : public Gen1FormsTest {
protected:
  void SetUp() override {
    Gen1FormsTest::SetUp();
    // The figures outlive a single test, so each one starts from default values.
    g_values = StatusValues();
    // 390 is above the warning level of 350, so the battery does not blink unless a test lowers
    // it.
    g_values.batteryVoltage = 390;
    g_values.warningVoltage = 350;
    g_values.batteryCharge = 80;
    uiHooks().statusValues = [](StatusValues* out) { *out = g_values; };
  }
  // The surface lies at the screen's origin, so positions in the bar are also screen positions.
  // Clearing first keeps an earlier drawing out of the pixel counts.
  void draw(FormHeader& bar) {
    display->clear();
    DisplayAdapter root(display);
    DisplayAdapter a(&root);
    a.setDimensions(0, 0, 320, 30);
    bar.printForm(&a);
  }
  // Filled bars of the link block: bar i stands at x 15 + 7 (i - 1), bottom row 24.
  int filledBars() {
    int n = 0;
    // Each bar is sampled two columns in and one row above its bottom, inside the outline: columns
    // 17, 24, 31, 38 and 45. An empty bar shows no black there.
    for (int i = 1; i <= 5; ++i)
      if (testhost::screen::pixel(15 + 7 * (i - 1) + 2, 23) == 0x000000u) ++n;
    return n;
  }
};

}  // namespace

TEST_F(StatusBarTest, SignalLevels) {
  EXPECT_EQ(FormHeader::signalLevel(73), 4);
  // 70 still gives three bars and 73 gives four, so the step lies between these two.
  EXPECT_EQ(FormHeader::signalLevel(70), 3);
  EXPECT_EQ(FormHeader::signalLevel(55), 3);
  EXPECT_EQ(FormHeader::signalLevel(100), 5);
  EXPECT_EQ(FormHeader::signalLevel(0), 0);
}

TEST_F(StatusBarTest, LinkBarsFollowTheBetterModule) {
  FormHeader bar;
  g_values.online = true;
  g_values.signal = true;
  g_values.txPercent1 = 55;
  // Alone, 55 would give three bars and 73 gives four; four are expected, so the higher figure
  // counts, whichever module has it.
  g_values.txPercent2 = 73;
  draw(bar);
  EXPECT_EQ(filledBars(), 4);
  // Both percentages stay set, yet without a signal no bar is filled.
  g_values.signal = false;
  draw(bar);
  EXPECT_EQ(filledBars(), 0);
  EXPECT_EQ(testhost::screen::pixel(15, 23), 0x000000u);  // outlines stay
}

TEST_F(StatusBarTest, ReceiverMarksByPacketAge) {
  FormHeader bar;
  g_values.online = true;
  g_values.usesRx2 = true;
  g_values.packetAge1 = 1999;
  // The limit is 2000: an age of 1999 still counts as received, and 2000 is already too old.
  g_values.packetAge2 = 2000;
  draw(bar);
  // Receiver 1: the tick mark, no red box; receiver 2: the red box of role 4.
  EXPECT_EQ(testhost::screen::countNot(50, 5, 4, 6, 0xAAAAAA) > 0, true);
  // countNot counts pixels that differ from the colour, so 24 of 24 means no red at all, and 0 in
  // the next check means a box filled with red.
  EXPECT_EQ(testhost::screen::countNot(50, 5, 4, 6, 0x0000FF), 4 * 6);
  EXPECT_EQ(testhost::screen::countNot(50, 12, 4, 6, 0x0000FF), 0);
  EXPECT_EQ(testhost::screen::countNot(50, 19, 4, 6, 0xAAAAAA), 0);  // no 900 MHz receiver
}

TEST_F(StatusBarTest, OfflineShowsThePicture) {
  FormHeader bar;
  draw(bar);
  EXPECT_GT(testhost::screen::countNot(10, 3, Images::OfflineSmall.width,
                                       Images::OfflineSmall.height, 0xAAAAAA), 0);
  // The picture covers the place of the link bars, so none of the five sample points may be black.
  EXPECT_EQ(filledBars(), 0);
}

TEST_F(StatusBarTest, VolumeBarAfterStartUpOnly) {
  FormHeader bar;
  g_values.volumes[1] = 40;  // taken silently while the pipeline has not started
  bar.timerCallback();
  // The upper four bits of ticks count down the time the volume bar stays up; zero means it is not
  // shown.
  EXPECT_EQ(bar.ticks & 0xF0, 0);
  g_values.pipelineState = 4;
  bar.timerCallback();
  // The step from 40 to 50 is the first change with the pipeline in state 4, and it brings up the
  // bar for volume 1.
  g_values.volumes[1] = 50;
  bar.timerCallback();
  EXPECT_EQ(bar.shownVolume, 1);
  EXPECT_EQ(bar.ticks >> 4, 9);
  draw(bar);
  // The bar: 110 x 20 at (200, 5); filled to (105 x 50 / 100) = 52 pixels from x 202.
  EXPECT_EQ(testhost::screen::pixel(202 + 51, 10), 0x000000u);
  EXPECT_EQ(testhost::screen::pixel(202 + 53, 10), 0xFFFFFFu);
  // Starts at 1 because the callback that raised the bar already counts as one. The counter then
  // runs from 9 down to 1, which makes nine calls with the bar shown.
  int shown = 1;
  while (bar.timerCallback() && (bar.ticks >> 4) != 0) ++shown;
  EXPECT_EQ(shown, 9);
}

TEST_F(StatusBarTest, MainVolumeBarIsScaledTo16) {
  FormHeader bar;
  g_values.pipelineState = 4;
  bar.timerCallback();
  // Volume 0 is full at 16 where volume 1 is full at 100. On the other scale 8 would fill just 105
  // x 8 / 100 = 8 pixels.
  g_values.volumes[0] = 8;
  bar.timerCallback();
  draw(bar);
  EXPECT_EQ(testhost::screen::pixel(202 + 51, 10), 0x000000u);  // 105 x 8 / 16 = 52
  EXPECT_EQ(testhost::screen::pixel(202 + 53, 10), 0xFFFFFFu);
}

TEST_F(StatusBarTest, ItemTexts) {
  // Item 2 shows percentages and item 4 receiver voltages; trainer mode 3 puts both figures side
  // by side with a shorter label. Without a signal the percentage reads 0, while the voltage turns
  // into a dash.
  struct Case {
    uint8_t index, trainer;
    bool signal;
    const char* text;
  } cases[] = {
      {2, 0, true, "Rx:  73%"},
      {2, 0, false, "Rx:   0%"},
      {2, 3, true, "R 73% 55%"},
      {4, 0, true, "Rx: 5.1V"},
      {4, 0, false, "Rx:   -"},
      {4, 3, true, "5.1V 4.9V"},
      {4, 3, false, "  -"},
  };
  for (const Case& c : cases) {
    // A new bar for each row keeps figures of the row before out of the text.
    FormHeader bar;
    g_values.itemKind = 2;
    g_values.itemIndex = c.index;
    g_values.trainerMode = c.trainer;
    g_values.signal = c.signal;
    g_values.txPercent1 = 73;
    g_values.txPercent2 = 55;
    g_values.rxVoltage1 = 512;
    // Voltages are in hundredths and are cut, not rounded: 498 must read 4.9V, where rounding
    // would give 5.0V.
    g_values.rxVoltage2 = 498;
    // itemText works on the figures the bar took over at its last timer call, so they are fetched
    // first.
    bar.timerCallback();
    String text("");
    EXPECT_TRUE(bar.itemText(&text));
    EXPECT_STREQ(text.data, c.text) << int(c.index) << " " << int(c.trainer);
  }
}

TEST_F(StatusBarTest, ModelTimeAndClock) {
  FormHeader bar;
  g_values.itemKind = 3;
  g_values.itemIndex = 10;
  // 61 minutes are one hour and one minute; the minutes are filled up with a zero to "1:01".
  g_values.modelMinutes = 61;
  bar.timerCallback();
  String text("");
  bar.itemText(&text);
  EXPECT_STREQ(text.data, " M: 1:01");
  g_values.modelMinutes = 1000 * 60 + 5;  // 1000 hours: hours only
  bar.timerCallback();
  text.clear();
  bar.itemText(&text);
  EXPECT_STREQ(text.data, " M:1000");
  g_values.itemIndex = 8;  // selects nothing: the clock, shown only with a time offset
  bar.timerCallback();
  EXPECT_FALSE(bar.itemText(&text));
  g_values.timeOffset = 60;
  g_values.hour = 7;
  g_values.minute = 5;
  g_values.second = 9;
  bar.timerCallback();
  text.clear();
  EXPECT_TRUE(bar.itemText(&text));
  // The hour is padded with a blank, minutes and seconds with a zero.
  EXPECT_STREQ(text.data, " 7:05:09");
}

TEST_F(StatusBarTest, SensorTextIsRightAlignedTo264) {
  FormHeader bar;
  g_values.itemId = 5;
  g_values.itemKind = 3;
  uiHooks().sensorText = [](const StatusValues&, bool, String* out) {
    out->assign("12.5V");
    return true;
  };
  static uint32_t second = 2;  // a low battery hides on even seconds
  uiHooks().timestamp = [] { return second; };
  // 300 is below the warning level of 350, and at second 2 the battery is hidden. Anything drawn
  // from column 264 on would therefore be sensor text running too far right.
  g_values.batteryVoltage = 300;
  draw(bar);
  EXPECT_EQ(testhost::screen::countNot(264, 0, 2, 29, 0xAAAAAA), 0);
  EXPECT_GT(testhost::screen::countNot(230, 0, 34, 29, 0xAAAAAA), 0);
}

TEST_F(StatusBarTest, LowBatteryBlinks) {
  FormHeader bar;
  static uint32_t second;
  uiHooks().timestamp = [] { return second; };
  // 340 is just below the warning level of 350, so the battery blinks: gone at second 2, drawn at
  // second 3.
  g_values.batteryVoltage = 340;
  second = 2;
  draw(bar);
  EXPECT_EQ(testhost::screen::countNot(264, 5, 54, 20, 0xAAAAAA), 0);
  second = 3;
  draw(bar);
  EXPECT_GT(testhost::screen::countNot(264, 5, 54, 20, 0xAAAAAA), 0);
}

TEST_F(StatusBarTest, ChargingPulses) {
  FormHeader bar;
  g_values.powerStatus = 8;
  std::vector<uint32_t> tip;
  // No timerCallback runs in this loop, so the shade of the tip has to change over the drawings
  // themselves.
  for (int i = 0; i < 90; ++i) {
    draw(bar);
    tip.push_back(testhost::screen::pixel(265, 15));  // the battery's tip
  }
  const auto [lo, hi] = std::minmax_element(tip.begin(), tip.end());
  EXPECT_LT(*lo & 0xFF, 0x40u);
  EXPECT_GT(*hi & 0xFF, 0x70u);
  // Outside this power state the tip is plain black again.
  g_values.powerStatus = 0;
  draw(bar);
  EXPECT_EQ(testhost::screen::pixel(265, 15), 0x000000u);
}

TEST_F(StatusBarTest, BottomLineAndLogging) {
  FormHeader bar;
  g_values.loggingSetting = 0;
  draw(bar);
  EXPECT_EQ(testhost::screen::countNot(0, 29, 320, 1, 0x000000), 0);
  // The area has 12 x 12 = 144 pixels, so a count below 144 proves at least one red one.
  EXPECT_LT(testhost::screen::countNot(165, 9, 12, 12, 0x0000FF), 144);  // the red cross
  g_values.loggingSetting = 1;
  draw(bar);
  EXPECT_EQ(testhost::screen::countNot(166, 10, 10, 10, 0x000000), 0);  // the stop square
  // While data is being saved the mark blinks with the seconds, and the stop square must be gone
  // too.
  g_values.telemetrySaving = true;
  static uint32_t second = 4;
  uiHooks().timestamp = [] { return second; };
  draw(bar);
  EXPECT_EQ(testhost::screen::countNot(165, 9, 12, 12, 0xAAAAAA), 0);  // even second: nothing
  second = 5;
  draw(bar);
  EXPECT_GT(testhost::screen::countNot(165, 9, 12, 12, 0xAAAAAA), 0);
  EXPECT_EQ(bar.getTimeout(), 100);
  EXPECT_EQ(bar.height, 30);
  EXPECT_FALSE(bar.formFlags & Form::BUTTONS_SHOWN);
}

TEST_F(StatusBarTest, SettingsAndRadioStateFillTheFiguresByDefault) {
  // Removes the fixture's statusValues hook, so the bar has to get its figures from the settings
  // and the radio variables.
  resetUiHooks();
  fillToolkitHooks();
  static StatusValues seen;
  uiHooks().modelStatus = [](StatusValues* v) {
    v->flightMode = "Launch";
    // The copy is taken inside the hook, so it also proves the order: settings and radio figures
    // are already filled in when modelStatus is called.
    seen = *v;
  };
  txPercent1 = 64;
  txPercent2 = 12;
  packetTimeout1 = 300;
  config.setVolumeValue(VOLUME_BEEP, 77);
  config.setWarningVoltage(345);
  config.loggingStatus = 2;
  FormHeader bar;
  bar.timerCallback();
  EXPECT_EQ(seen.txPercent1, 64);
  EXPECT_EQ(seen.txPercent2, 12);
  EXPECT_EQ(seen.packetAge1, 300);
  EXPECT_EQ(seen.volumes[1], 77);
  EXPECT_EQ(seen.warningVoltage, 345);
  EXPECT_EQ(seen.loggingSetting, 2);
  EXPECT_STREQ(bar.stats.flightMode, "Launch");
  // These variables belong to the whole program, so the test sets them back for the tests that
  // follow.
  txPercent1 = txPercent2 = 0;
  packetTimeout1 = 0xFFFF;
}

TEST_F(StatusBarTest, LuaNoteAfterTheApplicationsStopped) {
  static bool running;
  running = true;
  uiHooks().luaActive = [] { return running; };
  FormHeader bar;
  draw(bar);
  // The drawing made while an application runs is remembered in luaSeen. The note appears in the
  // next drawing that finds none running.
  EXPECT_EQ(bar.luaSeen, 1);
  EXPECT_EQ(testhost::screen::countNot(210, 18, 40, 11, 0xAAAAAA), 0);
  running = false;
  draw(bar);
  EXPECT_GT(testhost::screen::countNot(210, 18, 40, 11, 0xAAAAAA), 0);
}

TEST_F(StatusBarTest, ApplicationWindowDrawsIntoItsSurface) {
  static int16_t drawnWidth;
  g_values.itemKind = 4;
  g_values.itemId = 7;
  g_values.itemIndex = 1;
  uiHooks().luaTelemetry = [](uint32_t app, uint8_t window, DisplayAdapter* s) {
    EXPECT_EQ(app, 7);
    EXPECT_EQ(window, 1);
    drawnWidth = int16_t(s->width);
    s->setColor(0xFF000000);
    s->filledRectangle(0, 0, 200, 40);  // cut to the window
    return true;
  };
  FormHeader bar;
  draw(bar);
  EXPECT_EQ(drawnWidth, 75);
  // The 200 x 40 rectangle must fill columns 186 to 260 and rows 0 to 28 and nothing beside them;
  // three columns stay free before the battery at 264.
  EXPECT_EQ(testhost::screen::countNot(186, 0, 75, 29, 0x000000), 0);
  EXPECT_EQ(testhost::screen::pixel(185 - 1, 10), 0xAAAAAAu);
  EXPECT_EQ(testhost::screen::countNot(261, 0, 3, 29, 0xAAAAAA), 0);
}
