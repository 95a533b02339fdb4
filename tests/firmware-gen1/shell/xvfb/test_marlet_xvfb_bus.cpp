// marlet-sim's bus bridge in its real window: a python3 device on the other end of a socat pty
// pair (the port chosen in the settings, as the status bar stores it) gets the channel frames
// and the scans of the device queue; a reply with a bad CRC is reported. With the simulator
// link switched on, a python3 X-Plane gets its "DATA" records over UDP.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSettings>
#include <QUdpSocket>
#include <gtest/gtest.h>

#include "emulatorrun.h"
#include "ptypair.h"

namespace marlet_bus {

const QByteArray kSettings = "{\"version\":\"4.24\",\"language\":\"en\",\"fast-Start\":1}";
const QString kBusPeer = QStringLiteral(KORVAN_EMULATOR_TEST_DATA "/buspeer.py");
const QString kXPlanePeer = QStringLiteral(KORVAN_EMULATOR_TEST_DATA "/xplanepeer.py");

QString settingsFile(Emulator& emu) { return emu.home() + "/Korvan model/marlet-sim.conf"; }

// The last line a finished peer printed, as JSON.
QJsonObject peerResult(QProcess& peer) {
  const QList<QByteArray> out = peer.readAllStandardOutput().trimmed().split('\n');
  return QJsonDocument::fromJson(out.last()).object();
}

int freeUdpPort() {
  QUdpSocket s;
  if (!s.bind(QHostAddress::LocalHost, 0)) return 0;
  return s.localPort();
}

TEST(MarletBus, FramesReachAPeerAndABadReplyIsReported) {
  PtyPair pty;
  ASSERT_TRUE(pty.start());
  Emulator emu(marletSim());
  QSettings(settingsFile(emu), QSettings::IniFormat).setValue("Serial/port", pty.link);
  // The peer holds its end from before the start and drops what comes until it is told to go;
  // then it counts 150 frames (however long a loaded machine takes for them), answers the
  // first scan and sends a reply with a bad CRC.
  QProcess peer;
  peer.start(KORVAN_TEST_PYTHON,
             {kBusPeer, "peer", pty.peer, "600", "23456789", "gate", "drain", "flip", "frames=150"});
  ASSERT_TRUE(peer.waitForStarted(5000));
  ASSERT_EQ(peerLine(peer, Emulator::kWaitMs), "open") << "the peer did not open its end";
  emu.captureErrors();
  ASSERT_TRUE(emu.launch(kSettings)) << "the emulator did not come up";
  peer.write("go\n");
  ASSERT_TRUE(processEnded(peer, Emulator::kWaitMs));
  const QJsonObject r = peerResult(peer);
  ASSERT_FALSE(r.isEmpty());
  // Each CRC good, and never more than a frame a 20 ms tick (a little more with the timer's
  // leeway); a loaded machine only makes them fewer.
  EXPECT_GE(r["frames"].toInt(), 150);
  EXPECT_LE(r["frames"].toDouble(), r["seconds"].toDouble() * 55 + 5) << r["seconds"].toDouble() << " s";
  EXPECT_EQ(r["bad"].toInt(), 0);
  // Without a joystick the channel block is the two idle values.
  EXPECT_EQ(r["channels"].toArray(), (QJsonArray{12000, 12000}));
  // The device queue scans the bus: a '@' message in a sub-frame of its own.
  bool scanned = false;
  for (const QJsonValue& m : r["messages"].toArray()) scanned = scanned || m.toString().mid(2, 2) == "40";
  EXPECT_TRUE(scanned) << "no scan reached the peer";
  EXPECT_TRUE(r["flipped"].toBool());
  EXPECT_TRUE(emu.waitForOutput("CRC Error: ", true)) << "the bad reply was not reported";
}

TEST(MarletBus, TheSimulatorLinkSendsDataRecords) {
  Emulator emu(marletSim());
  const int listen = freeUdpPort(), receive = freeUdpPort();
  ASSERT_TRUE(listen && receive);
  {
    QSettings s(settingsFile(emu), QSettings::IniFormat);
    s.setValue("Serial/sim", true);
    s.setValue("Serial/simPortTx", listen);
    s.setValue("Serial/simPortRx", receive);
    s.setValue("Serial/simAddr", "127.0.0.1");
  }
  ASSERT_TRUE(emu.launch(kSettings)) << "the emulator did not come up";
  // The peer listens until 40 records have come, however long a loaded machine takes.
  QProcess peer;
  peer.start(KORVAN_TEST_PYTHON, {kXPlanePeer, QString::number(listen), QString::number(receive), "40"});
  ASSERT_TRUE(peer.waitForStarted(5000));
  ASSERT_EQ(peerLine(peer, Emulator::kWaitMs), "ready");
  ASSERT_TRUE(processEnded(peer, Emulator::kWaitMs));
  const QJsonObject r = peerResult(peer);
  ASSERT_FALSE(r.isEmpty());
  // Two records (controls, throttle) a sending, sendings at least 50 ms apart: never more than
  // 20 a second (one more at the edge), where one a 20 ms tick would give 50.
  EXPECT_EQ(r["count"].toInt(), 40);
  EXPECT_LE(r["count"].toDouble(), 2 * (r["seconds"].toDouble() * 20 + 1)) << r["seconds"].toDouble() << " s";
  EXPECT_EQ(r["bad"].toInt(), 0);
  EXPECT_TRUE(r["records"].toObject().contains("11")) << "no control record";
}

}  // namespace marlet_bus
