// Servo telemetry in the real corvina-sim window under Xvfb, with no device attached: the
// simulated sample device's reports are decoded by "./Devices/TELEM.jsn"; MENU, Timers &
// Sensors, Servo Telemetry, Enter on slot 1 lists its two pins, Enter on pin 1 its values, and
// the first value chosen lands in slot 1, which the saved model file keeps (read with Python).
#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

#include "emulatorrun.h"
#include "newmodel.h"

namespace {

const char kSampleDescription[] = R"([
  {"Type": "Lang", "Data": ["en"]},
  {"Type": "Telem", "Protocol": 1, "Name": "Sample servo", "Data": [
    {"addr": 0, "size": 2, "decimals": 2, "label": "Voltage", "unit": "V"},
    {"addr": 2, "size": 2, "label": "Current", "unit": "mA"}]}
])";

QString servoSlot(const QString& modelFile) {
  QProcess py;
  py.start("python3", {"-c",
                       "import json, sys\n"
                       "d = json.load(open(sys.argv[1]))\n"
                       "l = [v for v in d.values() if isinstance(v, dict) and v.get('Type') == 'IQSData']\n"
                       "print(' '.join(str(v) for v in l[0]['Data'][0]) if l else 'none')\n",
                       modelFile});
  py.waitForFinished(15000);
  return QString::fromUtf8(py.readAllStandardOutput()).trimmed();
}

}  // namespace

TEST(ServoTelemetryEndToEnd, TheSampleDevicesValueIsChosenIntoASlotAndSaved) {
  QFile shipped(KORVAN_SHIPPED_CONFIG);
  ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
  Emulator emu;
  emu.setSeed([](const QString& data) {
    QDir().mkpath(data + "/Devices");
    QFile f(data + "/Devices/TELEM.jsn");
    if (f.open(QIODevice::WriteOnly)) f.write(kSampleDescription);
  });
  ASSERT_TRUE(emu.start(shipped.readAll())) << "the emulator did not come up";

  // A new model to keep the slot in.
  newAeroplaneFromMenu(emu, "servo_newmodel");
  const QString current = waitForCurrentModel(emu.config());
  ASSERT_FALSE(current.isEmpty()) << "the new model is current";

  // MENU, Timers & Sensors (three rows below Model), Servo Telemetry (the fifth row).
  emu.key("space");
  for (int i = 0; i < 3; ++i) emu.key("Up");
  emu.key("Return");
  for (int i = 0; i < 4; ++i) emu.key("Up");
  emu.key("Return");
  emu.shot("servo_slots_empty");

  // Slot 1: the two pins of the sample device come within a second; pin 1 is the first row.
  emu.key("Return");
  emu.shot("servo_devices");
  emu.key("Return");
  emu.shot("servo_values");
  emu.key("Up");
  emu.key("Return");
  emu.shot("servo_slot_chosen");

  // Back to the main screen; opening the model selection saves the model.
  for (int i = 0; i < 3; ++i) emu.key("Escape");
  emu.key("space");
  for (int i = 0; i < 3; ++i) emu.key("Down");
  emu.key("Return");
  emu.key("Return");
  emu.shot("servo_saved");

  // Device id 0x44332211, pin 1, protocol 1, item 1, offset 0, size 2, label, unit, decimals.
  EXPECT_EQ(servoSlot(emu.data() + "/Model/" + current), "1144201745 1 1 1 0 2 Voltage V 2");
}
