// marlet-sim's fine tuning in its real window under Xvfb, reached as a user does from the main
// menu's "Fine Tuning": a rate raised in the first function's dual rate editor with the
// symmetric display on, and the first digital trim stored into the trim memory, are in the
// model file after switching off (read back by python3).
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRect>
#include <gtest/gtest.h>

#include "emulatorrun.h"
#include "marlet_tuning.h"

namespace marlet_tuning {

constexpr int kStatusBar = 30;
const QString kTools = QString(KORVAN_XVFB_TESTS);

// The area once the firmware's screen has come to rest and the window shows it (its trace
// tells).
QImage atRest(Emulator& emu, const QRect& area) {
  emu.waitForRest(area, "tuning-still");
  return emu.grabArea(area, "tuning-still");
}

// A key whose answer shows in the area: given once the screen is at rest, taken once by the
// firmware (its trace tells), then waited on until the area has changed and stands still again.
bool key(Emulator& emu, const QRect& area, const char* name) {
  const QImage before = atRest(emu, area);
  if (!emu.key(name)) return false;
  const bool changed = !emu.waitForChange(before, area, Emulator::kWaitMs, name, true).isNull();
  if (!changed) ADD_FAILURE() << "nothing changed on the screen after the key " << name;
  return changed;
}

// What tuning_model.py reads of the model file: "rates" or "trims".
QStringList readModel(const char* what, const QString& file) {
  QProcess p;
  p.start(KORVAN_TEST_PYTHON, {kTools + "/tuning_model.py", what, file});
  p.waitForFinished(30000);
  EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  return QString(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

// The flight model (the aileron's rates at 100 %, no rate switch) on a card with the shipped
// calibration, started; the screen below the status bar once the boot's messages have gone.
QRect start(Emulator& emu, const QString& seedOption) {
  emu.setSeed([seedOption](const QString& data) {
    QDir().mkpath(data + "/Model");
    const QString plain = data + "/plain.jsn";
    EXPECT_EQ(QProcess::execute(KORVAN_TEST_PYTHON, {kTools + "/make_flight_model.py",
                                            QString(KORVAN_GEN1_MODEL_DATA) + "/aero.jsn", plain}), 0);
    QStringList seed = {kTools + "/tuning_model.py", "seed", plain, data + "/Model/flight.jsn"};
    if (!seedOption.isEmpty()) seed << seedOption;
    EXPECT_EQ(QProcess::execute(KORVAN_TEST_PYTHON, seed), 0);
    QFile::remove(plain);
  });
  if (!emu.launch("{\"version\": \"5.08\", \"hw\": 678, \"model-File\": \"flight.jsn\"}",
                  KORVAN_XVFB_TESTS "/../../../../resources/corvina/data/Calib.jsn"))
    return {};
  const QRect lcd = emu.locateLcd(Emulator::kStartMs);
  if (!lcd.isValid()) return {};
  const QRect below = lcd.adjusted(0, kStatusBar, 0, 0);
  // The boot's messages gone.
  if (!emu.waitForStatusGone()) return {};
  atRest(emu, below);
  return below;
}

// Switched off as a user does: the window's close button, then F5 on the question. Its Yes
// stays inactive for a while when a receiver is on, and the question answers itself No some
// seconds later: F5 again, each once the firmware has taken the last, until the answer (its
// status message) comes with a press.
bool switchOff(Emulator& emu, const QRect& below) {
  atRest(emu, below);
  emu.onScreen(KORVAN_TEST_PYTHON, {kTools + "/wmclose.py", emu.window()});
  if (!emu.waitForForm("FormPower")) return false;
  for (;;) {
    const QString before = emu.status();
    if (!emu.keyToWindow("5")) return false;
    if (!emu.running()) break;
    const QString now = emu.status();
    if (now != before && now != "-") break;
    if (emu.formClass() != "FormPower") {
      ADD_FAILURE() << "the question answered itself";
      return false;
    }
  }
  return !emu.running() || emu.waitForExit(60000);
}

}  // namespace marlet_tuning

TEST(MarletTuning, ARateRaisedInTheDualRateEditorIsSavedOnBothSidesInEveryFlightMode) {
  namespace mt = marlet_tuning;
  Emulator emu(marletSim());
  const QRect below = mt::start(emu);
  ASSERT_TRUE(below.isValid()) << "the emulator did not come up";
  // MENU; the second row "Fine Tuning" (UP moves on to the next row); its fourth row "Dual
  // Rate/Exponential"; ENTER on the first function (the aileron) opens its editor.
  for (const char* k : {"space", "Up", "Return", "Up", "Up", "Up", "Return", "Return"})
    ASSERT_TRUE(mt::key(emu, below, k)) << k;
  // On to the rate line; ENTER edits its positive box (the symmetric display leaves the
  // negative one out); UP raises it by one; ENTER confirms; ESC back to the main screen.
  for (const char* k : {"Up", "Return", "Up", "Return"}) ASSERT_TRUE(mt::key(emu, below, k)) << k;
  for (const char* k : {"Escape", "Escape", "Escape", "Escape"}) mt::key(emu, below, k);
  ASSERT_TRUE(mt::switchOff(emu, below)) << "the emulator did not switch off";

  const QStringList read = mt::readModel("rates", emu.data() + "/Model/flight.jsn");
  ASSERT_EQ(read.size(), 3) << read.join(" | ").toStdString();
  EXPECT_EQ(read[0].toStdString(), "0 101 101 0 0");
  EXPECT_EQ(read[1].toStdString(), "1 101 101 0 0") << "global: every flight mode";
  EXPECT_EQ(read[2].toStdString(), "G-DR 1");
}

TEST(MarletTuning, StoringTheHighlightedTrimFromTheDigitalTrimOptionsIsSaved) {
  namespace mt = marlet_tuning;
  Emulator emu(marletSim());
  const QRect below = mt::start(emu);
  ASSERT_TRUE(below.isValid()) << "the emulator did not come up";
  // MENU, "Fine Tuning", its second row "Digital Trim": the first trim is focused. F4 opens the
  // trim memory on "Store highlighted to trim memory"; ENTER asks; F5 says Yes.
  for (const char* k : {"space", "Up", "Return", "Up", "Return", "4", "Return", "5"})
    ASSERT_TRUE(mt::key(emu, below, k)) << k;
  for (const char* k : {"Escape", "Escape", "Escape"}) mt::key(emu, below, k);
  ASSERT_TRUE(mt::switchOff(emu, below)) << "the emulator did not switch off";

  // The first trim held 5 over a stored -3 in the first flight mode, nothing in the second.
  const QStringList read = mt::readModel("trims", emu.data() + "/Model/flight.jsn");
  ASSERT_EQ(read.size(), 2) << read.join(" | ").toStdString();
  EXPECT_EQ(read[0].toStdString(), "0 0 2");
  EXPECT_EQ(read[1].toStdString(), "1 0 0");
}
