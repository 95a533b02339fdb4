// Alarms in the real corvina-sim window under Xvfb: a new aeroplane has the receiver-voltage
// alarm (the first row, always there), switched off; an aeroplane on the card gets it switched
// on with a threshold of 0.50 V through Timers/Sensors → Alarms → Edit; the model selection
// saves the model and python3 reads the alarm back from the model file.
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

#include "emulatorrun.h"
#include "pythonrun.h"
#include "newmodel.h"

namespace {

// "<count>;<active> <sensor-param> <greater> <value> <decimals> <file>" of the first alarm.
QString firstAlarm(const QString& file) {
  return pythonOutput({"-c",
                       "import json, sys\n"
                       "a = json.load(open(sys.argv[1]))['Alarms']['Data']\n"
                       "f = a[0]\n"
                       "print('%d;%d %d %d %d %d %s' % (len(a), f['Active'], f['Sensor-Param'],\n"
                       "      f['Var-Greater'], f['Value'], f['Decimals'], f['File']))\n",
                       file}).trimmed();
}

}  // namespace

// A new aeroplane made through the menus has the receiver-voltage alarm, switched off.
TEST(AlarmsEndToEnd, ANewAeroplaneHasTheReceiverVoltageAlarmSwitchedOff) {
  QFile shipped(KORVAN_SHIPPED_CONFIG);
  ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
  Emulator emu;
  ASSERT_TRUE(emu.start(shipped.readAll())) << "the emulator did not come up";
  newAeroplaneFromMenu(emu, "alarms_newmodel");
  const QString current = waitForCurrentModel(emu.config());
  ASSERT_FALSE(current.isEmpty()) << "the new model is current";
  const QString modelFile = emu.data() + "/Model/" + current;
  EXPECT_TRUE(firstAlarm(modelFile).startsWith("1;0 ")) << firstAlarm(modelFile).toStdString();
}

// The alarm of such an aeroplane (made by an earlier run of the sequence) switched on.
TEST(AlarmsEndToEnd, TheReceiverVoltageAlarmSwitchedOnIsSavedWithItsThreshold) {
  Emulator emu;
  ASSERT_TRUE(emu.start(seedAeroplane(emu))) << "the emulator did not come up";
  ASSERT_EQ(currentModelFile(emu.config()), "Aeroplane.jsn");
  const QString modelFile = emu.data() + "/Model/Aeroplane.jsn";
  ASSERT_TRUE(firstAlarm(modelFile).startsWith("1;0 ")) << firstAlarm(modelFile).toStdString();

  // MENU, Timers/Sensors (three rows after Model), Alarms.
  emu.key("space");
  for (int i = 0; i < 3; ++i) emu.key("Up");
  emu.key("Return");
  emu.key("Up");
  emu.key("Return");
  emu.keepLook("alarms_list");

  // The alarm row, Edit; "Enabled" on; the condition up five steps of 0.10 V; Ok, Ok.
  emu.key("Up");
  emu.key("4");
  emu.key("Up");
  emu.key("Return");
  emu.key("Up");
  emu.key("Return");
  for (int i = 0; i < 5; ++i) emu.key("Up");
  emu.key("Return");
  emu.keepLook("alarms_edited");
  emu.key("5");
  emu.key("5");

  // Back to the main screen; the model selection saves the model. The main menu remembers
  // Timers/Sensors: three rows back is Model.
  escapeToMainScreen(emu);
  emu.key("space");
  for (int i = 0; i < 3; ++i) emu.key("Down");
  emu.key("Return");
  emu.key("Return");
  emu.keepLook("alarms_saved");

  // One alarm, on, receiver voltage (parameter 1), "X <", 0.50 V with two decimals.
  Emulator::waitUntil([&] { return firstAlarm(modelFile) == "1;1 1 0 50 2 Low_U.wav"; }, Emulator::kWaitMs);
  EXPECT_EQ(firstAlarm(modelFile), "1;1 1 0 50 2 Low_U.wav");
}
