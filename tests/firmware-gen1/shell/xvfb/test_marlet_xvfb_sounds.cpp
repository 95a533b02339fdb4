// marlet-sim's sounds in its real window under Xvfb, tried as a new user would: a fresh card
// gets the four timer sound files with the built-in beeps, and a volume changed in System,
// Sound Volume is in "./Config.jsn" once F5 closes the form; Timers/Sensors opens Alarms, whose
// F2 opens the editor of a new alarm, and Vario.
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <gtest/gtest.h>

#include "emulatorrun.h"
#include "flightmodel.h"

namespace marlet_sounds {

// The items of a timer sound file, or an empty array when it cannot be read.
QJsonArray timerSounds(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QJsonDocument::fromJson(file.readAll()).array();
}

// The settings file's integer of a key, once it is `value` there.
bool savedAs(Emulator& emu, const char* key, int value) {
  return Emulator::waitUntil([&] {
    QFile file(emu.config());
    return file.open(QIODevice::ReadOnly) && QJsonDocument::fromJson(file.readAll()).object().value(key).toInt(-1) == value;
  }, Emulator::kWaitMs);
}

// The alarms of a model file (-1 when it cannot be read).
int alarmCount(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return -1;
  const QJsonObject model = QJsonDocument::fromJson(file.readAll()).object();
  return model.value("Alarms").toObject().value("Data").toArray().size();
}

}  // namespace marlet_sounds

TEST(MarletSounds, AFreshCardGetsTheTimerSoundsAndAVolumeIsSaved) {
  namespace ms = marlet_sounds;
  Emulator emu(marletSim());
  ASSERT_TRUE(emu.start(QByteArray())) << "the emulator did not come up";
  // The four files, each with the 16 beeps sorted from -60 to 0.
  for (const char* name : {"TimerB1.jsn", "TimerB2.jsn", "TimerV.jsn", "TimerV2.jsn"}) {
    const QString path = emu.data() + "/" + name;
    ASSERT_TRUE(Emulator::waitUntil([&] { return ms::timerSounds(path).size() == 16; }, Emulator::kWaitMs)) << name;
    const QJsonArray items = ms::timerSounds(path);
    EXPECT_EQ(items.first().toObject().value("Time").toInt(), -60) << name;
    EXPECT_EQ(items.last().toObject().value("Time").toInt(), 0) << name;
    EXPECT_EQ(items.last().toObject().value("Length").toInt(), 1000) << name;
  }
  QFile seeded(emu.config());
  ASSERT_TRUE(seeded.open(QIODevice::ReadOnly));
  const int volume = QJsonDocument::fromJson(seeded.readAll()).object().value("sound-Volume").toInt(10);
  ASSERT_LT(volume, 14);

  // MENU; System is the third row (no model is active; UP moves on to the next row); its sixth
  // row "Sound Volume".
  ASSERT_TRUE(emu.waitForForm("FormMainPage"));
  ASSERT_TRUE(emu.key("space"));
  ASSERT_TRUE(emu.waitForForm("FormMainMenu"));
  ASSERT_TRUE(emu.key("Up") && emu.key("Up") && emu.key("Return"));
  ASSERT_TRUE(emu.waitForForm("FormSystemMenu"));
  for (int row = 0; row < 5; ++row) ASSERT_TRUE(emu.key("Up"));
  ASSERT_TRUE(emu.key("Return"));
  ASSERT_TRUE(emu.waitForForm("FormSoundVolume"));
  // The main volume's row, its number box, editing: two steps up, confirmed; F5 closes.
  for (const char* k : {"Return", "Return", "Up", "Up", "Return"}) ASSERT_TRUE(emu.key(k)) << k;
  ASSERT_TRUE(emu.key("5"));
  ASSERT_TRUE(emu.waitForForm("FormSystemMenu"));
  EXPECT_TRUE(ms::savedAs(emu, "sound-Volume", volume + 2));
}

TEST(MarletSounds, TimersSensorsOpensAlarmsWithItsEditorAndVario) {
  namespace ms = marlet_sounds;
  Emulator emu(marletSim());
  emu.setSeed([&](const QString& data) {
    seedFlightModel(data);
  });
  ASSERT_TRUE(emu.start("{\"version\": \"5.08\", \"hw\": 678, \"model-File\": \"flight.jsn\"}"))
      << "the emulator did not come up";
  ASSERT_GE(ms::alarmCount(emu.data() + "/Model/flight.jsn"), 0);
  // MENU; the fourth row "Timers/Sensors" (UP moves on to the next row); its second row
  // "Alarms"; F2 adds an alarm and opens its editor; F5 back to the list, F5 closes it.
  ASSERT_TRUE(emu.waitForForm("FormMainPage"));
  ASSERT_TRUE(emu.key("space"));
  ASSERT_TRUE(emu.waitForForm("FormMainMenu"));
  for (const char* k : {"Up", "Up", "Up", "Return"}) ASSERT_TRUE(emu.key(k)) << k;
  ASSERT_TRUE(emu.waitForForm("FormTimersMenu"));
  ASSERT_TRUE(emu.key("Up") && emu.key("Return"));
  ASSERT_TRUE(emu.waitForForm("FormAlarms"));
  ASSERT_TRUE(emu.key("2"));
  ASSERT_TRUE(emu.waitForForm("FormAlarmEdit"));
  ASSERT_TRUE(emu.key("5"));
  ASSERT_TRUE(emu.waitForForm("FormAlarms"));
  ASSERT_TRUE(emu.key("5"));
  ASSERT_TRUE(emu.waitForForm("FormTimersMenu"));
  // The next row "Vario" opens its form; F5 closes it.
  ASSERT_TRUE(emu.key("Up") && emu.key("Return"));
  ASSERT_TRUE(emu.waitForForm("FormVario"));
  ASSERT_TRUE(emu.key("5"));
  ASSERT_TRUE(emu.waitForForm("FormTimersMenu"));
}
