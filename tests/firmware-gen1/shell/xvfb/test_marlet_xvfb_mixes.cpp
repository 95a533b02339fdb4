// marlet-sim's free mixes and function curves in its real window under Xvfb, reached as a user
// does from the main menu's "Fine Tuning": a mix added with F2 (a destination and a master value
// chosen with the keys) is in the model file after switching off, global, in every flight mode;
// a curve type chosen for the aileron is stored in the shown flight mode only (read back by
// python3).
#include <QProcess>
#include <QStringList>
#include <gtest/gtest.h>

#include "emulatorrun.h"
#include "marlet_tuning.h"

namespace {

// The free mixes of a model file as mixes_model.py prints them.
QStringList readMixes(const QString& file, const QString& what = QString()) {
  QProcess p;
  QStringList arguments{QString(KORVAN_XVFB_TESTS) + "/mixes_model.py", file};
  if (!what.isEmpty()) arguments << what;
  p.start(KORVAN_TEST_PYTHON, arguments);
  p.waitForFinished(30000);
  EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  return QString(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

}  // namespace

TEST(MarletMixes, AMixAddedInTheFreeMixesListIsSavedGlobalInEveryFlightMode) {
  namespace mt = marlet_tuning;
  Emulator emu(marletSim());
  const QRect below = mt::start(emu);
  ASSERT_TRUE(below.isValid()) << "the emulator did not come up";
  const QStringList before = readMixes(emu.data() + "/Model/flight.jsn");
  ASSERT_EQ(before.size(), 2 + 2 * 2) << before.join(" | ").toStdString();
  // MENU; the second row "Fine Tuning" (UP moves on to the next row); its last row "Free
  // Mixes" (the flight model, a V-tail aeroplane with two ailerons, flaps and gyros, shows nine
  // rows above it); ENTER opens the list of the model's two mixes.
  for (const char* k : {"space", "Up", "Return"}) ASSERT_TRUE(mt::key(emu, below, k)) << k;
  for (int i = 0; i < 9; ++i) ASSERT_TRUE(mt::key(emu, below, "Up")) << "row " << i + 1;
  ASSERT_TRUE(mt::key(emu, below, "Return"));
  // F2 adds a mix: on to "To", ENTER edits it, UP picks the first function (the ailerons),
  // ENTER confirms; on to "Master Value", raised by one; F5 keeps the mix.
  for (const char* k : {"2", "Up", "Return", "Up", "Return", "Up", "Return", "Up", "Return", "5"})
    ASSERT_TRUE(mt::key(emu, below, k)) << k;
  for (const char* k : {"Escape", "Escape", "Escape"}) mt::key(emu, below, k);
  ASSERT_TRUE(mt::switchOff(emu, below)) << "the emulator did not switch off";

  const QStringList read = readMixes(emu.data() + "/Model/flight.jsn");
  ASSERT_EQ(read.size(), 3 + 2 * 3) << read.join(" | ").toStdString();
  EXPECT_EQ(read[0], before[0]);
  EXPECT_EQ(read[1], before[1]);
  // No source, the ailerons, global, throttle-asymmetric set for a source that is no throttle.
  EXPECT_EQ(read[2].toStdString(), "mix 0 1 1 1");
  EXPECT_TRUE(read.contains("value 0 2 1")) << read.join(" | ").toStdString();
  EXPECT_TRUE(read.contains("value 1 2 1")) << "global: every flight mode";
}

TEST(MarletMixes, ACurveTypeChosenForTheAileronIsSavedInTheShownFlightMode) {
  namespace mt = marlet_tuning;
  Emulator emu(marletSim());
  const QRect below = mt::start(emu);
  ASSERT_TRUE(below.isValid()) << "the emulator did not come up";
  const QStringList before = readMixes(emu.data() + "/Model/flight.jsn", "curves");
  ASSERT_EQ(before.size(), 2) << before.join(" | ").toStdString();
  EXPECT_EQ(before[0].toStdString(), "curve 0 0 1");
  // MENU, "Fine Tuning", its fifth row "Function Curves"; F4 edits the first function (the
  // aileron, per flight mode). ENTER edits the curve type, UP twice picks "3-point", ENTER
  // confirms.
  for (const char* k : {"space", "Up", "Return", "Up", "Up", "Up", "Up", "Return", "4", "Return", "Up", "Up", "Return"})
    ASSERT_TRUE(mt::key(emu, below, k)) << k;
  for (const char* k : {"Escape", "Escape", "Escape", "Escape"}) mt::key(emu, below, k);
  ASSERT_TRUE(mt::switchOff(emu, below)) << "the emulator did not switch off";

  const QStringList read = readMixes(emu.data() + "/Model/flight.jsn", "curves");
  ASSERT_EQ(read.size(), 2) << read.join(" | ").toStdString();
  EXPECT_EQ(read[0].toStdString(), "curve 0 8 3");
  EXPECT_EQ(read[1], before[1]) << "per flight mode: the other mode keeps its curve";
}
