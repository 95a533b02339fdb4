// A bus device's configuration pages in marlet-sim's real window, a python3 device with
// register memory on the other end of a socat pty pair: ENTER on its row in the Device Explorer
// opens the pages its description lists, they show once the device has answered the reads
// ('W'), a number changed with the keys is written ('T') and stored by the device, "Export
// settings" of F2 writes "./Export", and F4 of the Device Explorer opens the command overview.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <gtest/gtest.h>

#include "emulatorrun.h"
#include "marletdevicepeer.h"
#include "ptypair.h"

namespace marlet_deviceedit {


// The peer announces hardware 258, protocol 1 and the name "Peer device". Two numbers: a
// 2-byte one at 16 (0 to 60000, a 32-bit box) and a 1-byte one at 20.
const char* kDescription =
    "[{\"Type\": \"Params\", \"HW\": 258, \"Protocol\": 1, \"Name\": \"Peer set-up\", \"Data\": [\n"
    "  {\"paramId\": 1, \"addr\": 16, \"size\": 2, \"spec\": \"RW\"},\n"
    "  {\"paramId\": 2, \"addr\": 20, \"size\": 1, \"spec\": \"RW\"}]},\n"
    " {\"Type\": \"Page\", \"HW\": 258, \"Protocol\": 1, \"pageId\": 1, \"Data\": [\n"
    "  {\"itemType\": \"int\", \"paramId\": 1, \"min\": 0, \"max\": 60000, \"text\": \"us\"},\n"
    "  {\"itemType\": \"int\", \"paramId\": 2, \"min\": -100, \"max\": 100}]}]\n";

TEST(MarletDeviceEdit, PagesAreReadWrittenAndExportedThroughTheWindow) {
  PtyPair pty;
  Emulator emu(marletSim());
  QProcess peer;
  // 30000 at 16 (bytes 30 75), 5 at 20.
  marlet_peer::openExplorerWithPeer(emu, pty, peer, kDescription, {"mem=16:3075,20:05"});
  if (HasFatalFailure()) return;
  marlet_peer::enterPeerPages(emu);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(emu.waitForVisible()) << "the values were never read";
  emu.keepLook("device-pages");

  // ENTER edits the focused number, Up adds one (written at once), ENTER confirms.
  for (const char* k : {"Return", "Up", "Return"}) ASSERT_TRUE(emu.key(k)) << k;
  ASSERT_EQ(peerLine(peer, Emulator::kWaitMs), "stored 16 3175") << "30001 was not written";

  // F2, "Export settings", F5 takes the offered name (the device's first 8 characters).
  const QString exported = emu.data() + "/Export/Peer dev.jsn";
  ASSERT_TRUE(emu.key("2"));
  ASSERT_TRUE(emu.waitForForm("FormDeviceOptions"));
  ASSERT_TRUE(emu.key("Return"));
  ASSERT_TRUE(emu.waitForForm("FormTextbox"));
  ASSERT_TRUE(emu.key("5"));
  ASSERT_TRUE(Emulator::waitUntil([&] { return QFile::exists(exported); }, Emulator::kWaitMs));
  ASSERT_TRUE(emu.waitForForm("FormDeviceEdit"));
  QFile file(exported);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray saved = file.readAll();
  EXPECT_TRUE(saved.contains("30001")) << saved.toStdString();

  // ESC leaves the pages; F4 of the list opens the command overview, F5 closes it.
  ASSERT_TRUE(emu.key("Escape"));
  ASSERT_TRUE(emu.waitForForm("FormDevices"));
  ASSERT_TRUE(emu.key("4"));
  ASSERT_TRUE(emu.waitForForm("FormInputDevicebox"));
  ASSERT_TRUE(emu.key("5"));
  ASSERT_TRUE(emu.waitForForm("FormDevices"));

  peer.write("stop\n");
  ASSERT_TRUE(processEnded(peer, Emulator::kWaitMs));
}

}  // namespace marlet_deviceedit
