// marlet-sim's Wireless Modes/Trainer and Heli Tuning in its real window under Xvfb, reached
// as a user goes there: MENU, Advanced Properties, Wireless Modes/Trainer, the mode chosen from
// its list; MENU, Heli Tuning, Flight Modes with Yes to the idle modes. After switching off
// python3 reads what the model file holds.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRect>
#include <QStringList>
#include <gtest/gtest.h>

#include "emulatorrun.h"
#include "marlet_tuning.h"

namespace {

namespace mt = marlet_tuning;
constexpr int kStatusBar = 30;

// What a python3 expression `expr` of the model file's JSON `m` gives, one line per item when
// it is a list.
QStringList readModel(const QString& file, const char* expr) {
  QProcess p;
  p.start(KORVAN_TEST_PYTHON, {"-c",
                      "import json,sys\nm=json.load(open(sys.argv[1], encoding='utf-8'))\nv=" + QString(expr) +
                          "\nprint('\\n'.join(map(str, v)) if isinstance(v, list) else v)",
                      file});
  p.waitForFinished(30000);
  EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  return QString(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

QString common(const QString& file, const char* key) {
  return readModel(file, (QString("m['Common'].get('") + key + "')").toUtf8().constData()).value(0);
}

// "<Label> <Delay>" of every flight mode.
QStringList modes(const QString& file) {
  return readModel(file, "[f.get('Label', '') + ' ' + str(f.get('Delay', 0)) for f in m['Flight-Modes']['Data']]");
}

// The helicopter model of the model tests (the flybarless unit, two flight modes) started;
// the screen below the status bar.
QRect startHeli(Emulator& emu) {
  emu.setSeed([](const QString& data) {
    QDir().mkpath(data + "/Model");
    EXPECT_TRUE(QFile::copy(QString(KORVAN_GEN1_MODEL_DATA) + "/heli.jsn", data + "/Model/heli.jsn"));
    QFile::setPermissions(data + "/Model/heli.jsn", QFile::ReadOwner | QFile::WriteOwner);
  });
  if (!emu.launch("{\"version\": \"5.08\", \"hw\": 678, \"model-File\": \"heli.jsn\"}")) return {};
  const QRect lcd = emu.locateLcd(Emulator::kStartMs);
  if (!lcd.isValid()) return {};
  const QRect below = lcd.adjusted(0, kStatusBar, 0, 0);
  // The boot's messages gone, the screen at rest (the firmware's trace tells).
  if (!emu.waitForStatusGone() || !emu.waitForSettled()) return {};
  return below;
}

}  // namespace

TEST(MarletTrainer, ATeacherChosenFromTheModeListIsSavedInTheModel) {
  Emulator emu(marletSim());
  const QRect below = mt::start(emu);
  ASSERT_TRUE(below.isValid()) << "the emulator did not come up";
  const QString file = emu.data() + "/Model/flight.jsn";
  ASSERT_EQ(common(file, "HF-Double").toStdString(), "1");
  // MENU; the third row "Advanced Properties" (UP moves on to the next row); its third row
  // "Wireless Modes/Trainer".
  for (const char* k : {"space", "Up", "Up", "Return", "Up", "Up", "Return"}) ASSERT_TRUE(mt::key(emu, below, k)) << k;
  ASSERT_TRUE(emu.waitForForm("FormTrainer"));
  // The model flies the double path: the mode list opens on its last entry; DOWN twice back
  // to "Teacher"; Ok takes it.
  ASSERT_TRUE(mt::key(emu, below, "Return"));
  ASSERT_TRUE(emu.waitForForm("FormSelectbox"));
  for (const char* k : {"Down", "Down", "5"}) ASSERT_TRUE(mt::key(emu, below, k)) << k;
  ASSERT_TRUE(emu.waitForForm("FormTrainer"));
  // Ok closes the form; back to the main screen and off.
  ASSERT_TRUE(mt::key(emu, below, "5"));
  ASSERT_TRUE(emu.waitForFormOtherThan("FormTrainer"));
  for (const char* k : {"Escape", "Escape"}) mt::key(emu, below, k);
  ASSERT_TRUE(mt::switchOff(emu, below)) << "the emulator did not switch off";

  EXPECT_EQ(common(file, "HF-Double").toStdString(), "0");
  EXPECT_EQ(common(file, "Dbl-Mode").toStdString(), "2") << "the alarm choice is kept";
}

TEST(MarletTrainer, HeliTuningCreatesTheIdleModesOnYes) {
  Emulator emu(marletSim());
  const QRect below = startHeli(emu);
  ASSERT_TRUE(below.isValid()) << "the emulator did not come up";
  const QString file = emu.data() + "/Model/heli.jsn";
  const QStringList before = modes(file);
  ASSERT_EQ(before.size(), 2);
  // MENU; the second row "Heli Tuning"; its second line "Flight Modes >>" asks first.
  for (const char* k : {"space", "Up", "Return"}) ASSERT_TRUE(mt::key(emu, below, k)) << k;
  ASSERT_TRUE(emu.waitForForm("FormWizard"));
  for (const char* k : {"Up", "Return"}) ASSERT_TRUE(mt::key(emu, below, k)) << k;
  ASSERT_TRUE(emu.waitForForm("FormYesNo"));
  // Yes: the flight-mode list opens with the new modes; ESC back to the assistant.
  ASSERT_TRUE(mt::key(emu, below, "5"));
  ASSERT_TRUE(emu.waitForForm("FormFlightMode"));
  ASSERT_TRUE(mt::key(emu, below, "Escape"));
  ASSERT_TRUE(emu.waitForForm("FormWizard"));
  for (const char* k : {"Escape", "Escape"}) mt::key(emu, below, k);
  ASSERT_TRUE(mt::switchOff(emu, below)) << "the emulator did not switch off";

  const QStringList after = modes(file);
  ASSERT_EQ(after.size(), 5) << after.join(" | ").toStdString();
  // Copies of the first mode without delay.
  EXPECT_EQ(after[2].toStdString(), "Idle 3 0");
  EXPECT_EQ(after[3].toStdString(), "Idle 2 0");
  EXPECT_EQ(after[4].toStdString(), "Idle 1 0");
}
