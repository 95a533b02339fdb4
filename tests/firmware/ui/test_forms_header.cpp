// The status bar: its timer (battery stats, volume changes), the centre item texts, the
// volume bar, the blinking battery and its place above the top form.
#include <string>
#include <vector>

#include "noservices.h"
#include "test_forms_fixture.h"
#include "ui/formheader.h"

namespace {

using testhost::screen::countNot;
using testhost::screen::pixel;

// Start of the year 2000 in Unix milliseconds. It is an even second and midnight in UTC, so tests
// can add seconds to it and know the parity and the time of day.
constexpr uint64_t kEpoch2000Ms = 946684800000ull;

class HeaderTest : public FormsTest {
protected:
  void draw(uint32_t ground = 0) {
    testhost::screen::clear(ground);
    DisplayAdapter screen;
    screen.setDimensions(0, 0, 480, 40);
    DisplayAdapter area(&screen);
    header.printForm(&area);
  }
  // The result of itemText is dropped here; codes that give no text are tested by calling it
  // directly.
  std::string item(int code) {
    String out;
    header.itemText(code, out);
    return out.data;
  }
  // Model running with receiver 1 heard.
  static void withSignal() {
    Model* m = config.getModel();
    m->stateWord = 4;
    // Only the confirm bit of receiver 1 is cleared; the other status bits keep their values.
    m->receiverStatus &= uint8_t(~Model::RS_RX1_CONFIRM);
    packetTimeout1 = 0;
  }
  FormHeader header;
};

TEST_F(HeaderTest, FortyPixelsHighWithATimerOf100Ms) {
  EXPECT_EQ(header.height, 40);
  EXPECT_EQ(header.softKeysVisible, 0);
  EXPECT_EQ(header.getTimeout(), 100);
  EXPECT_TRUE(header.timerCallback());
  // The battery figures are filled in by the timer callback, so tests that depend on the voltage
  // have to call it first.
  EXPECT_EQ(header.stats.voltage, 380) << "the emulator's battery";
}

TEST_F(HeaderTest, VolumeBarOnlyAfterStartUpForTenCallbacks) {
  config.setVolumeValue(VOLUME_BEEP, 50);
  header.timerCallback();
  // The upper four bits of counters hold the remaining life of the volume bar; zero means that no
  // bar is shown.
  EXPECT_EQ(header.counters & 0xF0, 0) << "values before start-up do not pop up";
  config.getModel()->stateWord = 1;
  // This callback runs after start-up but before the next change, so the vario volume set below is
  // the one that brings up the bar.
  header.timerCallback();
  config.setVolumeValue(VOLUME_VARIO, 30);
  header.timerCallback();
  EXPECT_EQ(header.shownVolume, 2);
  // Counting starts at 1 because the callback above has already started the bar. Nine more
  // callbacks bring the upper bits to zero, ten in all.
  int shown = 1;
  while (header.counters & 0xF0) {
    draw();
    EXPECT_EQ(pixel(460, 20), GetColor(COLOR_PANEL) & 0xFFFFFF) << "the bar's end";
    header.timerCallback();
    ++shown;
    // Stops the loop if the bits never reach zero.
    ASSERT_LT(shown, 20);
  }
  EXPECT_EQ(shown, 10);
}

TEST_F(HeaderTest, VolumeBarFillFollowsTheValue) {
  config.getModel()->stateWord = 1;
  header.timerCallback();
  const uint32_t accent = GetColor(COLOR_ACCENT) & 0xFFFFFF;
  auto filled = [&](uint8_t value) {
    config.setVolumeValue(VOLUME_PLAYBACK, value);
    header.timerCallback();
    draw();
    int n = 0;
    // Row 20 runs through the bar, and the accent pixels along it give the length of the fill.
    for (int x = 152; x < 480; ++x) n += pixel(x, 20) == accent;
    return n;
  };
  const int half = filled(50);
  const int full = filled(100);
  EXPECT_GT(half, 0);
  // The fill is proportional to the value; three pixels are allowed for rounding.
  EXPECT_NEAR(full, 2 * half, 3);
}

TEST_F(HeaderTest, BatteryBlinksAtTheWarningVoltage) {
  header.timerCallback();
  auto batteryPixels = [&](uint64_t second) {
    testhost::setClock(kEpoch2000Ms + second * 1000);
    draw();
    return countNot(380, 0, 100, 40, 0);
  };
  config.warningVoltage = 370;
  EXPECT_GT(batteryPixels(10), 0);
  EXPECT_GT(batteryPixels(11), 0);
  // The battery stands at 380, so a limit of 370 leaves it steady and a limit of 380 makes it
  // blink: reaching the limit exactly is enough.
  config.warningVoltage = 380;
  EXPECT_EQ(batteryPixels(10), 0) << "even second: hidden";
  EXPECT_GT(batteryPixels(11), 0) << "odd second: shown";
}

TEST_F(HeaderTest, SignalQualityTexts) {
  txPercent1 = 50;
  txPercent2 = 60;
  // The stored 50 percent is not shown while no receiver is heard.
  EXPECT_EQ(item(2), "Rx:   0%") << "no signal";
  withSignal();
  EXPECT_EQ(item(2), "Rx:  50%");
  config.trainerMode = TRAINER_DOUBLE_PATH;
  EXPECT_EQ(item(2), "R 50% 60%") << "both receivers side by side";
}

TEST_F(HeaderTest, ReceiverVoltageModelTimeAndClockTexts) {
  EXPECT_EQ(item(4), "  -");
  withSignal();
  rxVoltage1 = 512;
  // Voltages are in hundredths and are cut, not rounded: 498 is 4.98 V and appears as 4.9V.
  rxVoltage2 = 498;
  EXPECT_EQ(item(4), "Rx: 5.1V");
  config.trainerMode = TRAINER_DOUBLE_PATH;
  EXPECT_EQ(item(4), "5.1V 4.9V");

  // 65 minutes and 7 seconds are shown as hours and minutes, 1:05, with the seconds left out.
  config.getModel()->modelTimeMs = (65ull * 60 + 7) * 1000;
  EXPECT_EQ(item(10), "M: 1:05");
  // The clock item shows the host's time of day.
  testhost::setClock(kEpoch2000Ms + (13 * 3600 + 4 * 60 + 7) * 1000);
  // The clock item needs a time offset other than 0. The value itself does not shift the time
  // shown, and with 0 the item reports that it has no text.
  timeOffset = 1;
  EXPECT_EQ(item(15), "13:04:07");
  timeOffset = 0;
  String none;
  EXPECT_FALSE(header.itemText(15, none));
  EXPECT_FALSE(header.itemText(3, none));
}

TEST_F(HeaderTest, OfflineSymbolOrSignalBlock) {
  config.setOnline(false);
  draw();
  const uint32_t accent = GetColor(COLOR_ACCENT) & 0xFFFFFF;
  int offline = 0;
  for (int y = 3; y < 25; ++y)
    for (int x = 10; x < 40; ++x) offline += pixel(x, y) == accent;
  // The threshold asks for a real symbol, not a few stray pixels.
  EXPECT_GT(offline, 20);

  config.setOnline(true);
  draw();
  EXPECT_EQ(pixel(10 + 35, 5 + 2), 0x119806u) << "the green pill";
}

// An application's centre item: the application draws it into its own 75-pixel area when it
// has one; "..." stands there when it has none, or when no applications are started.
TEST_F(HeaderTest, AnApplicationsItemIsDrawnByTheApplication) {
  Model* m = config.getModel();
  m->clockId = 0x1234;
  m->clockType = 4;
  m->clockParameter = 2;
  // Static, so that the drawing callback can reach it without a capture.
  static std::string drawn;
  constexpr uint32_t kGrey = 0x808080;  // not the colour of the header's texts
  auto area = [] {
    std::vector<uint32_t> pixels;
    for (int y = 0; y < 40; ++y)
      for (int x = 186; x < 186 + 75; ++x) pixels.push_back(pixel(x, y));
    return pixels;
  };
  NoFirmwareServices none;
  HeaderApps::drawItem = [](uint32_t appId, uint8_t index, DisplayAdapter* s) {
    drawn = std::to_string(appId) + " " + std::to_string(index) + " at " + std::to_string(s->offsetX()) +
            "," + std::to_string(s->offsetY()) + " " + std::to_string(s->width()) + "x" +
            std::to_string(s->height());
  };
  HeaderApps::hasItem = [](uint32_t appId, uint8_t index) { return appId == 0x1234 && index == 2; };
  drawn.clear();
  draw(kGrey);
  // The model's clock id is passed as the application id, 0x1234 or 4660 in decimal, and its clock
  // parameter as the item index.
  EXPECT_EQ(drawn, "4660 2 at 186,0 75x40");
  const std::vector<uint32_t> byTheApp = area();

  // When the application reports no such item, its drawing function must not be called at all, so
  // the string stays empty.
  HeaderApps::hasItem = [](uint32_t, uint8_t) { return false; };
  drawn.clear();
  draw(kGrey);
  EXPECT_EQ(drawn, "");
  const std::vector<uint32_t> dots = area();
  EXPECT_NE(dots, byTheApp);

  // With both callbacks removed the header must draw the very same dots, and later tests find no
  // callbacks set.
  HeaderApps::hasItem = nullptr;
  HeaderApps::drawItem = nullptr;
  draw(kGrey);
  EXPECT_EQ(area(), dots);
}

TEST_F(HeaderTest, StackDrawsTheHeaderAboveTheTopForm) {
  struct AreaForm : public Form {
    void printForm(DisplayAdapter* s) override { y = s->offsetY(); }
    int y = -1;
  };
  auto* form = new AreaForm;
  fm->setHeader(&header);
  EXPECT_EQ(fm->headerTimeout, 100);
  place(form);
  fm->redraw();
  // The header takes the top 40 pixels, and the form's margin of 10 is counted from there.
  EXPECT_EQ(form->y, 40 + 10);
  EXPECT_GT(countNot(0, 0, 480, 40, GetColor(COLOR_BACKGROUND) & 0xFFFFFF), 0);
  // The header is a member of the fixture, so it is detached before it goes away.
  fm->setHeader(nullptr);
}

}  // namespace
