// marlet-sim's fine tuning in its real window under Xvfb, reached as a user does: the main
// menu, "Fine Tuning", "Dual Rate/Exponential", the first function's editor; a rate raised
// there with the symmetric display on is in the model file after switching off, on both sides
// and in every flight mode of the global function (read back by python3).
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRect>
#include <gtest/gtest.h>

#include "emulatorrun.h"

namespace marlet_tuning {

constexpr int kStatusBar = 30;
const QString kTools = QString(KORVAN_XVFB_TESTS);

// The area once it has stood still for `ms` (a banner has gone, a form has drawn itself).
QImage stillFor(Emulator& emu, const QRect& area, int ms) {
  QImage last;
  QElapsedTimer same;
  Emulator::waitUntil([&] {
    const QImage now = emu.grabArea(area, "tuning-still");
    if (now.isNull() || now != last) {
      last = now;
      same.restart();
      return false;
    }
    return same.elapsed() >= ms;
  }, Emulator::kWaitMs);
  return last;
}

// A key whose answer shows in the area: tapped once the area stands still, then waited on until
// the area has changed and stands still again.
bool key(Emulator& emu, const QRect& area, const char* name) {
  const QImage before = stillFor(emu, area, 300);
  emu.tap(name);
  const bool changed = !emu.waitForChange(before, area, 30000, name, true).isNull();
  if (!changed) ADD_FAILURE() << "nothing changed on the screen after the key " << name;
  return changed;
}

QStringList rates(const QString& file) {
  QProcess p;
  p.start("python3", {kTools + "/tuning_model.py", "rates", file});
  p.waitForFinished(30000);
  EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  return QString(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

}  // namespace marlet_tuning

TEST(MarletTuning, ARateRaisedInTheDualRateEditorIsSavedOnBothSidesInEveryFlightMode) {
  namespace mt = marlet_tuning;
  Emulator emu(marletSim());
  emu.setSeed([](const QString& data) {
    QDir().mkpath(data + "/Model");
    const QString plain = data + "/plain.jsn";
    EXPECT_EQ(QProcess::execute("python3", {mt::kTools + "/make_flight_model.py",
                                            QString(KORVAN_GEN1_MODEL_DATA) + "/aero.jsn", plain}), 0);
    EXPECT_EQ(QProcess::execute("python3", {mt::kTools + "/tuning_model.py", "seed", plain,
                                            data + "/Model/flight.jsn"}), 0);
    QFile::remove(plain);
  });
  ASSERT_TRUE(emu.launch("{\"version\": \"5.08\", \"hw\": 678, \"model-File\": \"flight.jsn\"}",
                         KORVAN_XVFB_TESTS "/../../../../resources/corvina/data/Calib.jsn"))
      << "the emulator did not come up";
  const QRect lcd = emu.locateLcd(Emulator::kStartMs, mt::kStatusBar);
  ASSERT_TRUE(lcd.isValid()) << "the view does not show the firmware's frame";
  const QRect below = lcd.adjusted(0, mt::kStatusBar, 0, 0);
  // The main screen once the boot's messages have gone.
  mt::stillFor(emu, below, 4000);
  // MENU; the second row "Fine Tuning" (UP moves on to the next row); its fourth row "Dual
  // Rate/Exponential"; ENTER on the first function (the aileron) opens its editor.
  for (const char* k : {"space", "Up", "Return", "Up", "Up", "Up", "Return", "Return"})
    ASSERT_TRUE(mt::key(emu, below, k)) << k;
  // On to the rate line; ENTER edits its positive box (the symmetric display leaves the
  // negative one out); UP raises it by one; ENTER confirms; ESC back to the main screen.
  for (const char* k : {"Up", "Return", "Up", "Return"}) ASSERT_TRUE(mt::key(emu, below, k)) << k;
  for (const char* k : {"Escape", "Escape", "Escape", "Escape"}) mt::key(emu, below, k);
  // Switched off as a user does: the window's close button, then F5 on the question.
  mt::stillFor(emu, below, 300);
  emu.onScreen("python3", {mt::kTools + "/wmclose.py", emu.window()});
  mt::stillFor(emu, below, 300);
  emu.tap("5");
  ASSERT_TRUE(emu.waitForExit(60000)) << "the emulator did not switch off";

  const QStringList read = mt::rates(emu.data() + "/Model/flight.jsn");
  ASSERT_EQ(read.size(), 3) << read.join(" | ").toStdString();
  EXPECT_EQ(read[0].toStdString(), "0 101 101 0 0");
  EXPECT_EQ(read[1].toStdString(), "1 101 101 0 0") << "global: every flight mode";
  EXPECT_EQ(read[2].toStdString(), "G-DR 1");
}
