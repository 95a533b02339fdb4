// marlet-sim's trim keys and status bar in its real window under Xvfb: the window's trim key
// clicked with the mouse moves the trim by its step and the trim chained to it, the trim
// window shows it, and the model file written at switching off holds it (read by python3);
// the status bar shows the flight mode's name, the throttle lock's mark once F1 of the main
// menu locks it, and the volume bar while a volume follows its switch.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRect>
#include <gtest/gtest.h>

#include "emulatorrun.h"
#include "marlet_tuning.h"

namespace {

constexpr int kStatusBar = 30;
const QString kTools = QString(KORVAN_XVFB_TESTS);
// The window's key of the first trim, up.
constexpr uint32_t kTrim1Up = 2048;

// The flight model with the fifth trim of the first flight mode moved by the first trim, and
// the beep volume following switch Sa (control 9) in the settings.
const char* const kChainTheFifthTrim =
    "import json, sys\n"
    "m = json.load(open(sys.argv[1]))\n"
    "m['Flight-Modes']['Data'][0]['DigiTrim'][4]['Control'] = '0,0,1,1,1,0,106,0'\n"
    "json.dump(m, open(sys.argv[1], 'w'), indent=1)\n";
const QByteArray kSettings =
    "{\"version\": \"5.08\", \"hw\": 678, \"model-File\": \"flight.jsn\", \"B-Vol-Ctrl\": \"9,0,1,1,1,0,-1,0\"}";

// The flight model started; the LCD once the boot's messages have gone (invalid when it did
// not come up).
QRect start(Emulator& emu) {
  emu.setSeed([](const QString& data) {
    QDir().mkpath(data + "/Model");
    const QString file = data + "/Model/flight.jsn";
    EXPECT_EQ(QProcess::execute(KORVAN_TEST_PYTHON, {kTools + "/make_flight_model.py",
                                                     QString(KORVAN_GEN1_MODEL_DATA) + "/aero.jsn", file}), 0);
    EXPECT_EQ(QProcess::execute(KORVAN_TEST_PYTHON, {"-c", kChainTheFifthTrim, file}), 0);
  });
  if (!emu.launch(kSettings, KORVAN_XVFB_TESTS "/../../../../resources/corvina/data/Calib.jsn")) return {};
  const QRect lcd = emu.locateLcd(Emulator::kStartMs);
  if (!lcd.isValid() || !emu.waitForStatusGone()) return {};
  return lcd;
}

// "<mode> <first trim's Value> <fifth trim's Value>" per flight mode of the model file.
QStringList trimValues(const QString& file) {
  QProcess p;
  p.start(KORVAN_TEST_PYTHON,
          {"-c",
           "import json, sys\n"
           "m = json.load(open(sys.argv[1]))\n"
           "for i, mode in enumerate(m['Flight-Modes']['Data']):\n"
           "    print(i, mode['DigiTrim'][0]['Value'], mode['DigiTrim'][4]['Value'])\n",
           file});
  p.waitForFinished(30000);
  EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  return QString(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

// Pixels of the picture that differ from its top-left pixel (the bar's background).
int inked(const QImage& picture) {
  int n = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) n += picture.pixel(x, y) != picture.pixel(0, 0);
  return n;
}

// The volume bar's frame: its top row, 109 pixels from x 200 at y 5, is one colour that is not
// the bar's background.
bool volumeBarShown(const QImage& bar) {
  const QRgb frame = bar.pixel(200, 5);
  if (frame == bar.pixel(1, 1)) return false;
  for (int x = 200; x < 309; ++x)
    if (bar.pixel(x, 5) != frame) return false;
  return true;
}

}  // namespace

// Two clicks on the first trim's up key: the first (on the main screen) opens the trim window
// and both step the first trim (5, step 2) and the chained fifth trim (0, step 2); the trim
// window shows the second step. Saved at switching off: 9 and 4 in the first flight mode.
TEST(MarletHooks, ATrimKeyMovesItsTrimByItsStepShowsItChainsItAndIsSaved) {
  Emulator emu(marletSim());
  const QRect lcd = start(emu);
  ASSERT_TRUE(lcd.isValid()) << "the emulator did not come up";
  const QRect below = lcd.adjusted(0, kStatusBar, 0, 0);
  const QImage main = marlet_tuning::atRest(emu, below);
  ASSERT_TRUE(emu.clickKey(kTrim1Up));
  ASSERT_TRUE(emu.waitForForm("FormTrim"));
  const QImage first = emu.waitForChange(main, below, Emulator::kWaitMs, "trim-first", true);
  ASSERT_FALSE(first.isNull()) << "no trim window";
  ASSERT_TRUE(emu.clickKey(kTrim1Up));
  EXPECT_FALSE(emu.waitForChange(first, below, Emulator::kWaitMs, "trim-second", true).isNull())
      << "the trim window does not show the trim's step";
  ASSERT_TRUE(marlet_tuning::switchOff(emu, below)) << "the emulator did not switch off";

  const QStringList read = trimValues(emu.data() + "/Model/flight.jsn");
  ASSERT_FALSE(read.isEmpty());
  EXPECT_EQ(read[0].toStdString(), "0 9 4") << read.join(" | ").toStdString();
}

TEST(MarletHooks, TheStatusBarShowsTheFlightModeTheLockMarkAndTheVolumeBar) {
  Emulator emu(marletSim());
  const QRect lcd = start(emu);
  ASSERT_TRUE(lcd.isValid()) << "the emulator did not come up";
  const QRect bar(lcd.topLeft(), QSize(lcd.width(), kStatusBar));
  const QRect below = lcd.adjusted(0, kStatusBar, 0, 0);
  // The flight mode's name between the link block and x 140; no lock mark at x 145-159.
  marlet_tuning::atRest(emu, below);
  const QImage shown = emu.grabArea(bar, "bar-flight-mode");
  EXPECT_GT(inked(shown.copy(60, 5, 80, 18)), 20) << "no flight mode name";
  EXPECT_EQ(inked(shown.copy(145, 2, 15, 26)), 0) << "a lock mark before the lock";
  // MENU, F1: the throttle lock; its mark comes.
  ASSERT_TRUE(marlet_tuning::key(emu, below, "space"));
  ASSERT_TRUE(emu.key("1"));
  EXPECT_TRUE(emu.waitUntilPainted([&] { return inked(emu.grabArea(bar, "bar-lock").copy(145, 2, 15, 26)) > 10; },
                                   Emulator::kWaitMs))
      << "no lock mark";
  ASSERT_TRUE(emu.key("Escape"));
  // Switch Sa up: the beep volume follows it and the bar shows it for about a second.
  emu.tap("a");
  EXPECT_TRUE(emu.waitUntilPainted([&] { return volumeBarShown(emu.grabArea(bar, "bar-volume")); }, Emulator::kWaitMs))
      << "no volume bar";
  EXPECT_TRUE(emu.endBySignal(SIGTERM, Emulator::kWaitMs));
}
