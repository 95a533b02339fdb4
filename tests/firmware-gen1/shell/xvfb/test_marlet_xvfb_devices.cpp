// The Device Explorer in marlet-sim's real window: a python3 device with register memory on the
// other end of a socat pty pair announces itself and is polled; the main menu's F5 lists it
// under the model's receiver, and ENTER on its row (it brings a description) names it.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <gtest/gtest.h>

#include "emulatorrun.h"
#include "ptypair.h"

namespace marlet_devices {

const QByteArray kSettings = "{\"version\":\"4.24\",\"language\":\"en\",\"fast-Start\":1}";
const QString kBusPeer = QStringLiteral(KORVAN_EMULATOR_TEST_DATA "/buspeer.py");

// A row of the list: the row, its name, its online mark and its link mark.
constexpr int kRowComponents = 4;

TEST(MarletDevices, MainMenuF5ListsTheDeviceOfThePeer) {
  PtyPair pty;
  ASSERT_TRUE(pty.start());
  Emulator emu(marletSim());
  QSettings(emu.home() + "/Korvan model/marlet-sim.conf", QSettings::IniFormat).setValue("Serial/port", pty.link);
  emu.setSeed([](const QString& data) {
    QDir().mkpath(data + "/Devices");
    QFile f(data + "/Devices/Peer device.jsn");
    if (f.open(QIODevice::WriteOnly)) f.write("[]\n");
  });
  QProcess peer;
  peer.start("python3", {kBusPeer, "peer", pty.peer, "600", "23456789", "regs", "stop"});
  ASSERT_TRUE(peer.waitForStarted(5000));
  ASSERT_EQ(peerLine(peer, Emulator::kWaitMs), "ready") << "the peer did not open its end";
  ASSERT_TRUE(emu.launch(kSettings)) << "the emulator did not come up";
  ASSERT_EQ(peerLine(peer, Emulator::kWaitMs), "polled") << "the device was never polled";

  // MENU, then F5: the list holds the frame, the model's receiver, the peer and the closing link.
  ASSERT_TRUE(emu.waitForFormOtherThan("FormLoad", Emulator::kStartMs));
  if (emu.formClass() == "FormModelType") ASSERT_TRUE(emu.key("Escape"));
  ASSERT_TRUE(emu.waitForForm("FormMainPage"));
  ASSERT_TRUE(emu.key("space"));
  ASSERT_TRUE(emu.waitForForm("FormMainMenu"));
  ASSERT_TRUE(emu.key("5"));
  ASSERT_TRUE(emu.waitForForm("FormDevices"));
  ASSERT_TRUE(emu.waitForComponentsOver(1 + 2 * kRowComponents)) << "the peer is not listed";
  emu.shot("devices-list");
  // The receiver and the peer, in the order the table took them: ENTER on the receiver (no
  // configuration) does nothing, on the peer its description names it. Up moves to the next
  // row in this generation.
  const auto named = [&] { return emu.status().startsWith("Peer device"); };
  ASSERT_TRUE(emu.key("Return"));
  if (!named()) {
    ASSERT_EQ(emu.formClass(), "FormDevices");
    ASSERT_TRUE(emu.key("Up"));
    ASSERT_TRUE(emu.key("Return"));
  }
  ASSERT_TRUE(Emulator::waitUntil(named, Emulator::kWaitMs)) << emu.status().toStdString();
  ASSERT_TRUE(emu.key("Escape"));
  ASSERT_TRUE(emu.waitForFormOtherThan("FormDevices"));

  peer.write("stop\n");
  ASSERT_TRUE(peer.waitForFinished(Emulator::kWaitMs));
}

}  // namespace marlet_devices
