// Servo telemetry in the real corvina-sim window under Xvfb, with no device attached and an
// aeroplane made by the new-model sequence on the card: the
// simulated sample device's reports are decoded by "./Devices/TELEM.jsn"; MENU, Timers &
// Sensors, Servo Telemetry, Enter on slot 1 lists its two pins, Enter on pin 1 its values, and
// the first value chosen lands in slot 1, which the saved model file keeps (read with Python).
#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

#include "emulatorrun.h"
#include "pythonrun.h"
#include "newmodel.h"

namespace {

const char kSampleDescription[] = R"([
  {"Type": "Lang", "Data": ["en"]},
  {"Type": "Telem", "Protocol": 1, "Name": "Sample servo", "Data": [
    {"addr": 0, "size": 2, "decimals": 2, "label": "Voltage", "unit": "V"},
    {"addr": 2, "size": 2, "label": "Current", "unit": "mA"}]}
])";

QString servoSlot(const QString& modelFile) {
  return pythonOutput({"-c",
                       "import json, sys\n"
                       "d = json.load(open(sys.argv[1]))\n"
                       "l = [v for v in d.values() if isinstance(v, dict) and v.get('Type') == 'IQSData']\n"
                       "print(' '.join(str(v) for v in l[0]['Data'][0]) if l else 'none')\n",
                       modelFile}).trimmed();
}

}  // namespace

TEST(ServoTelemetryEndToEnd, TheSampleDevicesValueIsChosenIntoASlotAndSaved) {
  // An aeroplane made by the new-model sequence keeps the slot.
  Emulator emu;
  const QByteArray settings = seedAeroplane(emu);
  emu.setSeed([](const QString& data) {
    seedAeroplaneFile(data);
    QDir().mkpath(data + "/Devices");
    QFile f(data + "/Devices/TELEM.jsn");
    if (f.open(QIODevice::WriteOnly)) f.write(kSampleDescription);
  });
  ASSERT_TRUE(emu.start(settings)) << "the emulator did not come up";
  const QString current = currentModelFile(emu.config());
  ASSERT_EQ(current, "Aeroplane.jsn") << "the aeroplane is current";

  // MENU, Timers & Sensors (three rows below Model), Servo Telemetry (the fifth row).
  emu.key("space");
  for (int i = 0; i < 3; ++i) emu.key("Up");
  emu.key("Return");
  for (int i = 0; i < 4; ++i) emu.key("Up");
  emu.key("Return");
  emu.keepLook("servo_slots_empty");

  // Slot 1: the two pins of the sample device come within a second, each a row of three
  // components below the five of the empty list; pin 1 is the first row.
  emu.key("Return");
  ASSERT_TRUE(emu.waitForComponentsOver(10));
  emu.keepLook("servo_devices");
  // Enter on pin 1: its values (more rows than the two pins) replace the pins.
  emu.key("Return");
  ASSERT_TRUE(emu.waitForComponentsOver(11));
  emu.keepLook("servo_values");
  emu.key("Up");
  emu.key("Return");
  emu.keepLook("servo_slot_chosen");

  // Back to the main screen; opening the model selection saves the model.
  escapeToMainScreen(emu);
  emu.key("space");
  for (int i = 0; i < 3; ++i) emu.key("Down");
  emu.key("Return");
  emu.key("Return");
  emu.keepLook("servo_saved");

  // Device id 0x44332211, pin 1, protocol 1, item 1, offset 0, size 2, label, unit, decimals.
  Emulator::waitUntil(
      [&] { return servoSlot(emu.data() + "/Model/" + current) == "1144201745 1 1 1 0 2 Voltage V 2"; },
      Emulator::kWaitMs);
  EXPECT_EQ(servoSlot(emu.data() + "/Model/" + current), "1144201745 1 1 1 0 2 Voltage V 2");
}
