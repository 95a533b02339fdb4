// marlet-sim's alarms and voice output in its real window under Xvfb, tried as a new user would:
// Timers/Sensors, Alarms: F2 adds an alarm, the first line opens the Morse letters; Voice
// Output's last link opens the single announcements, where F3 adds one. After switching off,
// the model file holds the new alarm and the new announcement.
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <csignal>
#include <gtest/gtest.h>

#include "emulatorrun.h"
#include "flightmodel.h"

namespace marlet_voice {

// The entries of a section's "Data" in a model file (-1 when it cannot be read).
int entries(const QString& path, const char* section) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return -1;
  const QJsonObject model = QJsonDocument::fromJson(file.readAll()).object();
  return model.value(section).toObject().value("Data").toArray().size();
}

// Switched off as a user does: the window's close button, then F5 ("Yes") held on the power-off
// question until the program ends; the question takes no key for its first two seconds while
// a receiver answers, and saves everything before it switches off. It answers itself "No"
// after five seconds of the firmware's clock, saving all the same: when it did so before F5
// reached it, SIGTERM ends the program as the confirmed question does.
bool switchOff(Emulator& emu) {
  emu.onScreen(KORVAN_TEST_PYTHON, {QString(KORVAN_XVFB_TESTS) + "/wmclose.py", emu.window()});
  if (!emu.waitForForm("FormPower")) return false;
  return emu.pressUntil("5", [&emu] { return !emu.running(); }, Emulator::kWaitMs / 4) ||
         emu.endBySignal(SIGTERM, Emulator::kWaitMs);
}

}  // namespace marlet_voice

TEST(MarletVoice, AnAlarmAndASingleAnnouncementAddedAreInTheModelFileAfterSwitchingOff) {
  namespace mv = marlet_voice;
  Emulator emu(marletSim());
  emu.setSeed([&](const QString& data) {
    seedFlightModel(data);
  });
  ASSERT_TRUE(emu.start("{\"version\": \"5.08\", \"hw\": 678, \"model-File\": \"flight.jsn\"}"))
      << "the emulator did not come up";
  const QString model = emu.data() + "/Model/flight.jsn";
  const int alarms = mv::entries(model, "Alarms");
  const int announcements = mv::entries(model, "Telem-Voice");
  ASSERT_GE(alarms, 0);
  ASSERT_GE(announcements, 0);

  // MENU; the fourth row "Timers/Sensors" (UP moves on to the next row); its second row
  // "Alarms", whose first line (focused when it opens) leads to the Morse letters: ENTER opens
  // them, F5 closes them; F2 adds an alarm and opens its editor, F5 back to the list.
  ASSERT_TRUE(emu.waitForForm("FormMainPage"));
  ASSERT_TRUE(emu.key("space"));
  ASSERT_TRUE(emu.waitForForm("FormMainMenu"));
  for (const char* k : {"Up", "Up", "Up", "Return"}) ASSERT_TRUE(emu.key(k)) << k;
  ASSERT_TRUE(emu.waitForForm("FormTimersMenu"));
  ASSERT_TRUE(emu.key("Up") && emu.key("Return"));
  ASSERT_TRUE(emu.waitForForm("FormAlarms"));
  ASSERT_TRUE(emu.key("Return"));
  ASSERT_TRUE(emu.waitForForm("FormAlarmMorse"));
  ASSERT_TRUE(emu.key("5"));
  ASSERT_TRUE(emu.waitForForm("FormAlarms"));
  ASSERT_TRUE(emu.key("2"));
  ASSERT_TRUE(emu.waitForForm("FormAlarmEdit"));
  ASSERT_TRUE(emu.key("5"));
  ASSERT_TRUE(emu.waitForForm("FormAlarms"));
  ASSERT_TRUE(emu.key("5"));
  ASSERT_TRUE(emu.waitForForm("FormTimersMenu"));

  // Two rows on, "Voice Output"; its last line, the single announcements' link (over the
  // hidden lap line, the heading, the interval, the trigger switch and the sensors' link).
  ASSERT_TRUE(emu.key("Up") && emu.key("Up") && emu.key("Return"));
  ASSERT_TRUE(emu.waitForForm("FormVoiceOutput"));
  for (const char* k : {"Up", "Up", "Up", "Up", "Return"}) ASSERT_TRUE(emu.key(k)) << k;
  ASSERT_TRUE(emu.waitForForm("FormVoiceSingleOutput"));
  ASSERT_TRUE(emu.key("3"));
  ASSERT_TRUE(emu.key("5"));
  ASSERT_TRUE(emu.waitForForm("FormVoiceOutput"));
  ASSERT_TRUE(emu.key("5"));
  ASSERT_TRUE(emu.waitForForm("FormTimersMenu"));

  // Switched off through the window; the power form saves the model.
  ASSERT_TRUE(mv::switchOff(emu)) << "the emulator did not switch off";
  EXPECT_EQ(mv::entries(model, "Alarms"), alarms + 1);
  EXPECT_EQ(mv::entries(model, "Telem-Voice"), announcements + 1);
}
