// marlet-sim's flight modes in its real window under Xvfb, reached as a new user does: Fine
// Tuning, Flight Modes, F3 and "No" add a fresh mode; after switching off python3 finds one
// more "Fl-Mode" in the model file with an empty label, no delay, no switch and the next
// free identifier.
#include <algorithm>

#include <QProcess>
#include <QRect>
#include <QStringList>
#include <gtest/gtest.h>

#include "emulatorrun.h"
#include "marlet_tuning.h"

namespace {

// "<ID> <Delay> <Switch> [<Label>]" of every flight mode of a model file.
QStringList modes(const QString& file) {
  QProcess p;
  p.start(KORVAN_TEST_PYTHON, {QString(KORVAN_XVFB_TESTS) + "/flightmodes_model.py", "modes", file});
  p.waitForFinished(30000);
  EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  return QString(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

}  // namespace

TEST(MarletFlightModes, AFreshModeAddedInTheListIsSavedWithTheNextFreeId) {
  namespace mt = marlet_tuning;
  Emulator emu(marletSim());
  const QRect below = mt::start(emu);
  ASSERT_TRUE(below.isValid()) << "the emulator did not come up";
  const QString file = emu.data() + "/Model/flight.jsn";
  const QStringList before = modes(file);
  ASSERT_FALSE(before.isEmpty());
  // MENU; the second row "Fine Tuning" (UP moves on to the next row); its first row "Flight
  // Modes"; F3 asks whether to copy the highlighted mode; F3 ("No") adds a fresh one; F5 closes
  // the list.
  for (const char* k : {"space", "Up", "Return", "Return", "3", "3", "5"}) ASSERT_TRUE(mt::key(emu, below, k)) << k;
  for (const char* k : {"Escape", "Escape"}) mt::key(emu, below, k);
  ASSERT_TRUE(mt::switchOff(emu, below)) << "the emulator did not switch off";

  const QStringList after = modes(file);
  ASSERT_EQ(after.size(), before.size() + 1) << after.join(" | ").toStdString();
  int largest = 0;
  for (const QString& line : before) largest = std::max(largest, line.section(' ', 0, 0).toInt());
  const QString defaultSwitch = before[0].section(' ', 2, 2);
  EXPECT_EQ(after.last().toStdString(),
            QString("%1 0 %2 []").arg(largest + 1).arg(defaultSwitch).toStdString());
  for (int i = 0; i < before.size(); ++i) EXPECT_EQ(after[i].toStdString(), before[i].toStdString()) << i;
}
