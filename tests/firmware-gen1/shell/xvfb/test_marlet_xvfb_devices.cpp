// Bus devices in marlet-sim's real window, python3 devices on the other end of a socat pty pair:
// one with register memory announces itself and is polled, and the main menu's F5 lists it
// beside the model's receiver (ENTER on its row, which brings a description, opens its pages); one
// that reports a servo value is listed by Timers/Sensors > Servo Telemetry and its value is
// put into a slot.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <gtest/gtest.h>

#include "emulatorrun.h"
#include "marletdevicepeer.h"
#include "ptypair.h"
#include "flightmodel.h"

namespace marlet_devices {

const QString kServoPeer = QStringLiteral(KORVAN_EMULATOR_TEST_DATA "/servopeer.py");

TEST(MarletDevices, MainMenuF5ListsTheDeviceOfThePeer) {
  PtyPair pty;
  Emulator emu(marletSim());
  QProcess peer;
  marlet_peer::openExplorerWithPeer(emu, pty, peer, "[]\n");
  if (HasFatalFailure()) return;
  emu.keepLook("devices-list");
  // ENTER on the peer opens its pages (an empty description says why it has none).
  marlet_peer::enterPeerPages(emu);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(emu.key("Escape"));
  ASSERT_TRUE(emu.waitForForm("FormDevices"));
  ASSERT_TRUE(emu.key("Escape"));
  ASSERT_TRUE(emu.waitForFormOtherThan("FormDevices"));

  peer.write("stop\n");
  ASSERT_TRUE(processEnded(peer, Emulator::kWaitMs));
}

TEST(MarletDevices, ServoTelemetryPutsAReportedValueIntoASlot) {
  PtyPair pty;
  ASSERT_TRUE(pty.start());
  Emulator emu(marletSim());
  QSettings(emu.home() + "/Korvan model/marlet-sim.conf", QSettings::IniFormat).setValue("Serial/port", pty.link);
  emu.setSeed([](const QString& data) {
    seedFlightModel(data);
    QDir().mkpath(data + "/Devices");
    QFile f(data + "/Devices/TELEM.jsn");
    if (f.open(QIODevice::WriteOnly))
      f.write("[{\"Type\": \"Telem\", \"Protocol\": 3, \"Name\": \"Gear servo\", \"Data\": [\n"
              "  {\"addr\": 0, \"size\": 2, \"decimals\": 1, \"label\": \"Temp\", \"unit\": \"C\"}]}]\n");
  });
  // Port 1, protocol 3, 30.0 C.
  QProcess peer;
  peer.start(KORVAN_TEST_PYTHON, {kServoPeer, pty.peer, "600", "12345678", "1", "3", "00", "2C01"});
  ASSERT_TRUE(peer.waitForStarted(5000));
  ASSERT_EQ(peerLine(peer, Emulator::kWaitMs), "ready");
  ASSERT_TRUE(emu.launch("{\"version\": \"5.08\", \"hw\": 678, \"language\": \"en\", \"model-File\": \"flight.jsn\"}",
                         KORVAN_XVFB_TESTS "/../../../../resources/corvina/data/Calib.jsn"));
  ASSERT_TRUE(emu.waitForForm("FormMainPage", Emulator::kStartMs));
  // MENU; the fourth row "Timers/Sensors" (Up moves on to the next row); its fifth row.
  for (const char* k : {"space", "Up", "Up", "Up", "Return", "Up", "Up", "Up", "Up", "Return"})
    ASSERT_TRUE(emu.key(k)) << k;
  ASSERT_TRUE(emu.waitForForm("FormIQSTelemetryModel"));
  // ENTER on slot 1: the picker lists a header a described sending port: only the peer's (the
  // description has nothing for the simulated device's protocol).
  ASSERT_TRUE(emu.key("Return"));
  ASSERT_TRUE(emu.waitForForm("FormIQSTelemetry"));
  ASSERT_TRUE(emu.waitForComponentsOver(1 + 3 - 1)) << "the sending port is not listed";
  // ENTER lists the port's values, which its next report brings; Up reaches the value and
  // ENTER on its box stores it, which closes the picker.
  ASSERT_TRUE(emu.key("Return"));
  ASSERT_TRUE(emu.waitForComponentsOver(1 + 3 + 6 - 1)) << "the value is not listed";
  emu.keepLook("servo-values");
  ASSERT_TRUE(emu.key("Up"));
  ASSERT_TRUE(emu.key("Return"));
  ASSERT_TRUE(emu.waitForForm("FormIQSTelemetryModel")) << "the value was not stored";

  peer.kill();
  peer.waitForFinished(Emulator::kWaitMs);
}

}  // namespace marlet_devices
