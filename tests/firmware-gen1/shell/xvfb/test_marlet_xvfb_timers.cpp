// marlet-sim's timers in its real window under Xvfb, reached as a user does from the main
// menu's "Timers/Sensors": a timer added with F2 is in the model file after switching off
// (read back by python3), and once the main screen's F4 starts the timers their windows count.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRect>
#include <gtest/gtest.h>

#include <algorithm>

#include "emulatorrun.h"
#include "flightmodel.h"

namespace marlet_timers {

constexpr int kStatusBar = 30;
const QString kTools = QString(KORVAN_XVFB_TESTS);

// The area once the firmware's screen has come to rest and the window shows it.
QImage still(Emulator& emu, const QRect& area) {
  emu.waitForRest(area, "timers-still");
  return emu.grabArea(area, "timers-still");
}

// A key the firmware takes once (its trace tells), given once the screen is at rest; true when
// the screen answered it.
bool key(Emulator& emu, const QRect& area, const char* name) {
  const QImage before = still(emu, area);
  if (!emu.key(name)) return false;
  if (!emu.waitForChange(before, area, 30000, name, true).isNull()) return true;
  ADD_FAILURE() << "nothing changed on the screen after the key " << name;
  return false;
}

QStringList timers(const QString& file) {
  QProcess p;
  p.start(KORVAN_TEST_PYTHON, {kTools + "/timers_model.py", file});
  p.waitForFinished(30000);
  EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  return QString(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

}  // namespace marlet_timers

TEST(MarletTimers, ATimerAddedByKeysIsSavedAndTheTimersRunOnTheMainScreen) {
  namespace mt = marlet_timers;
  Emulator emu(marletSim());
  emu.setSeed([](const QString& data) {
    seedFlightModel(data);
  });
  ASSERT_TRUE(emu.launch("{\"version\": \"5.08\", \"hw\": 678, \"model-File\": \"flight.jsn\"}",
                         KORVAN_XVFB_TESTS "/../../../../resources/corvina/data/Calib.jsn"));
  const QRect lcd = emu.locateLcd(Emulator::kStartMs);
  ASSERT_TRUE(lcd.isValid()) << "the emulator did not come up";
  const QRect below = lcd.adjusted(0, mt::kStatusBar, 0, 0);
  // The boot's messages gone.
  ASSERT_TRUE(emu.waitForStatusGone());
  mt::still(emu, below);
  const QStringList before = mt::timers(emu.data() + "/Model/flight.jsn");
  ASSERT_FALSE(before.isEmpty());
  int highest = 0;
  for (const QString& t : before) highest = std::max(highest, t.section(' ', 0, 0).toInt());

  // MENU; the fourth row "Timers/Sensors" (UP moves on to the next row); its first row
  // "Timers"; F2 adds a timer; F5 and ESC back to the main screen.
  for (const char* k : {"space", "Up", "Up", "Up", "Return", "Return", "2", "5", "Escape", "Escape"})
    ASSERT_TRUE(mt::key(emu, below, k)) << k;
  // The timers stand still until F4 starts them; then the new timer's window counts in tenths
  // of a second, so the screen keeps changing.
  const QImage stopped = mt::still(emu, below);
  ASSERT_TRUE(emu.key("4"));
  const QImage running = emu.waitForChange(stopped, below, 30000, "timers-running");
  ASSERT_FALSE(running.isNull()) << "the main screen did not change after F4";
  EXPECT_FALSE(emu.waitForChange(running, below, 30000, "timers-counting").isNull())
      << "the timers do not count";
  // F4 again stops them before switching off.
  ASSERT_TRUE(emu.key("4"));
  mt::still(emu, below);
  // The close button; F5 once the power-off question is on top (the trace tells: a screen at
  // rest may still be the main screen, where F5 is no answer).
  emu.onScreen(KORVAN_TEST_PYTHON, {mt::kTools + "/wmclose.py", emu.window()});
  ASSERT_TRUE(emu.waitForForm("FormPower"));
  mt::still(emu, below);
  emu.tap("5");
  ASSERT_TRUE(emu.waitForExit(60000)) << "the emulator did not switch off";
  const QStringList after = mt::timers(emu.data() + "/Model/flight.jsn");
  ASSERT_EQ(after.size(), before.size() + 1) << after.join(" | ").toStdString();
  for (int i = 0; i < before.size(); ++i) EXPECT_EQ(after[i], before[i]);
  // The next identifier after the highest in use, and no label.
  EXPECT_EQ(after.last().trimmed(), QString::number(highest + 1));
}
