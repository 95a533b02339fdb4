// marlet-sim's "Accelerometer" in its real window under Xvfb, reached as a user goes there:
// MENU, Advanced Properties, its last row. F1 shows the detail view and hides the settings; the
// pitch offset raised by keys is in the model file after switching off (read by python3).
#include <QProcess>
#include <QRect>
#include <QStringList>
#include <gtest/gtest.h>

#include "emulatorrun.h"
#include "marlet_tuning.h"

namespace {

// The model file's motion-sensor arrays, one line each: "Filter", "Rate", "DeadZ", "NeutrZ".
QStringList accel(const QString& file) {
  QProcess p;
  p.start(KORVAN_TEST_PYTHON, {"-c",
                      "import json,sys\na=json.load(open(sys.argv[1], encoding='utf-8')).get('Accel', {})\n"
                      "for k in ('Filter', 'Rate', 'DeadZ', 'NeutrZ'): print(k, *a.get(k, []))",
                      file});
  p.waitForFinished(30000);
  EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  return QString(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

}  // namespace

TEST(MarletMotion, ThePitchOffsetSetByKeysIsSavedAndF1ShowsTheDetailView) {
  namespace mt = marlet_tuning;
  Emulator emu(marletSim());
  const QRect below = mt::start(emu);
  ASSERT_TRUE(below.isValid()) << "the emulator did not come up";
  // MENU; the third row "Advanced Properties" (UP moves on to the next row); its tenth row
  // "Accelerometer".
  for (const char* k : {"space", "Up", "Up", "Return"}) ASSERT_TRUE(mt::key(emu, below, k)) << k;
  for (int i = 0; i < 9; ++i) ASSERT_TRUE(mt::key(emu, below, "Up")) << i;
  ASSERT_TRUE(mt::key(emu, below, "Return"));
  ASSERT_TRUE(emu.waitForForm("FormAccelerometer"));
  // F1 switches to the detail view and back: the settings come back as they were.
  const QImage settings = mt::atRest(emu, below);
  ASSERT_TRUE(mt::key(emu, below, "1"));
  const QImage detail = mt::atRest(emu, below);
  EXPECT_NE(detail, settings);
  ASSERT_TRUE(mt::key(emu, below, "1"));
  EXPECT_EQ(mt::atRest(emu, below), settings);
  // Three rows on to the pitch offset; ENTER edits, UP raises it by one, ENTER confirms; F5
  // closes and ESC goes back to the main screen.
  for (const char* k : {"Up", "Up", "Up", "Return", "Up", "Return", "5"})
    ASSERT_TRUE(mt::key(emu, below, k)) << k;
  ASSERT_TRUE(emu.waitForFormOtherThan("FormAccelerometer"));
  for (const char* k : {"Escape", "Escape"}) mt::key(emu, below, k);
  ASSERT_TRUE(mt::switchOff(emu, below)) << "the emulator did not switch off";

  const QStringList read = accel(emu.data() + "/Model/flight.jsn");
  // The seeded model holds the offsets -90, 0, 45: raised by one on the first axis, the others
  // written as 0; the axes' other settings come back as they were shown.
  ASSERT_EQ(read.size(), 4) << read.join(" | ").toStdString();
  EXPECT_EQ(read[0].toStdString(), "Filter 1 5 10");
  EXPECT_EQ(read[1].toStdString(), "Rate 100 250 400");
  EXPECT_EQ(read[2].toStdString(), "DeadZ 0 50 100");
  EXPECT_EQ(read[3].toStdString(), "NeutrZ -89 0 0");
}
