// Bus devices in the real corvina-sim window under Xvfb: a Python device with register memory
// on a socat pty pair announces itself, the device list opens from the main menu's F5, ENTER
// opens the device's configuration page read from the device, and a value changed with the
// keys is written to the device (its memory read back from the peer's report).
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSettings>
#include <gtest/gtest.h>

#include "emulatorrun.h"
#include "ptypair.h"

namespace {

const char kPeerPage[] =
    "[{\"Type\": \"Params\", \"HW\": 258, \"Protocol\": 1, \"Name\": \"Peer set-up\", \"Data\": [\n"
    "  {\"paramId\": 1, \"addr\": 16, \"size\": 2, \"spec\": \"RW\"},\n"
    "  {\"paramId\": 2, \"addr\": 18, \"size\": 1, \"spec\": \"RW\"}]},\n"
    " {\"Type\": \"Page\", \"HW\": 258, \"Protocol\": 1, \"pageId\": 1, \"Data\": [\n"
    "  {\"itemType\": \"int\", \"paramId\": 1, \"min\": -1000, \"max\": 1000, \"text\": \"us\"},\n"
    "  {\"itemType\": \"int\", \"paramId\": 2, \"min\": 0, \"max\": 100}]}]\n";

}  // namespace

TEST(DevicesEndToEnd, TheListOpensAPageWhoseEditReachesTheDevice) {
  PtyPair pty;
  ASSERT_TRUE(pty.start());
  const QString a = pty.link, b = pty.peer;

  Emulator emu;
  {
    QSettings s(emu.home() + "/Korvan model/corvina-sim.conf", QSettings::IniFormat);
    s.setValue("Serial/port", a);
  }
  emu.setSeed([](const QString& data) {
    QDir().mkpath(data + "/Devices");
    QFile f(data + "/Devices/Peer device.jsn");
    if (f.open(QIODevice::WriteOnly)) f.write(kPeerPage);
  });
  // The peer holds its end from before the start (a line nobody reads fills up and stalls
  // its writer): 300 at address 16, 20 at 18.
  QProcess peer;
  peer.start(KORVAN_TEST_PYTHON, {KORVAN_EMULATOR_TEST_DATA "/buspeer.py", "peer", b, "600", "23456789", "regs", "stop",
                         "mem=16:2c01,18:14"});
  ASSERT_TRUE(peer.waitForStarted(5000));
  ASSERT_EQ(peerLine(peer, Emulator::kWaitMs), "ready") << "the peer did not open its end";
  ASSERT_TRUE(emu.start("{\"version\":\"4.24\",\"fast-Start\":0}")) << "the emulator did not come up";
  // Announced, then polled into the active state.
  ASSERT_EQ(peerLine(peer, Emulator::kWaitMs), "polled") << "the device was never polled";

  // MENU, then F5 once the main menu is up: the device list.
  ASSERT_TRUE(emu.key("space"));
  emu.keepLook("devices-menu");
  ASSERT_TRUE(emu.key("5"));
  ASSERT_TRUE(emu.waitForForm("FormDevices"));
  emu.keepLook("devices-list");
  // The peer announced itself first: its row is the first one. ENTER opens its page, shown
  // once its values are read from the device.
  ASSERT_TRUE(emu.key("Return"));
  ASSERT_TRUE(emu.waitForForm("FormDeviceEdit"));
  ASSERT_TRUE(emu.waitForVisible());
  emu.keepLook("devices-page");
  // Enter edits the first value, Up steps it, Enter takes it; the exchange writes it.
  for (const char* k : {"Return", "Up", "Up", "Return"}) ASSERT_TRUE(emu.key(k));
  QByteArray stored;
  while (!(stored = peerLine(peer, Emulator::kWaitMs)).startsWith("stored 16 ") && !stored.isEmpty()) {
  }
  ASSERT_FALSE(stored.isEmpty()) << "nothing was written to the device";
  emu.keepLook("devices-written");

  peer.write("stop\n");
  ASSERT_TRUE(processEnded(peer, Emulator::kWaitMs));
  const QList<QByteArray> out = peer.readAllStandardOutput().trimmed().split('\n');
  const QJsonObject r = QJsonDocument::fromJson(out.last()).object();
  ASSERT_FALSE(r.isEmpty());
  QStringList writes;
  for (const QJsonValue& v : r["messages"].toArray()) {
    const QString m = v.toString();
    if (m.mid(2, 2) == "54") writes << m.mid(2);
  }
  ASSERT_FALSE(writes.isEmpty()) << "nothing was written to the device";
  // Mode 2 and the run of the first value (0x0010, two bytes).
  EXPECT_EQ(writes.first().mid(12, 8), QStringLiteral("02100002"));
  const QJsonObject memory = r["memory"].toObject();
  const int value = memory["16"].toInt() | memory["17"].toInt() << 8;
  // Two Ups, one step each.
  EXPECT_EQ(value, 302) << "the edit did not reach the device";
  EXPECT_EQ(memory["18"].toInt(), 20);
}
