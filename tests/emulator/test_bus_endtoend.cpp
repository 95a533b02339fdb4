// corvina-sim in its real window with a serial port chosen in the status bar: a Python device
// on the other end of a socat pty pair gets one good frame a tick; when the pair goes away the
// port is given up, "port" is emptied and the status bar shows "None" again.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSettings>
#include <QThread>
#include <gtest/gtest.h>

#include "emulatorrun.h"
#include "ptypair.h"

TEST(BusEndToEnd, FramesReachAPeerAndALostPortFallsBackToNone) {
  PtyPair pty;
  ASSERT_TRUE(pty.start());
  const QString a = pty.link, b = pty.peer;

  Emulator emu;
  const QString conf = emu.home() + "/Korvan model/corvina-sim.conf";
  {
    QSettings s(conf, QSettings::IniFormat);
    s.setValue("Serial/port", a);
  }
  // The peer holds its end from before the start and drops what the boot sends (a line nobody
  // reads fills up); at the main screen it drops what waited in the line, then counts 100
  // frames, however long a loaded machine takes for them.
  QProcess peer;
  peer.start(KORVAN_TEST_PYTHON, {KORVAN_EMULATOR_TEST_DATA "/buspeer.py", "peer", b, "600", "23456789", "gate",
                                  "drain", "frames=100"});
  ASSERT_TRUE(peer.waitForStarted(5000));
  ASSERT_EQ(peerLine(peer, Emulator::kWaitMs), "open") << "the peer did not open its end";
  ASSERT_TRUE(emu.start("{\"version\":\"4.24\",\"fast-Start\":0}")) << "the emulator did not come up";
  peer.write("go\n");
  ASSERT_TRUE(processEnded(peer, Emulator::kWaitMs));
  const QList<QByteArray> out = peer.readAllStandardOutput().trimmed().split('\n');
  const QJsonObject r = QJsonDocument::fromJson(out.last()).object();
  ASSERT_FALSE(r.isEmpty());
  // Each CRC good, and never more than a frame a tick (the firmware ticks every 20 ms: 50 a
  // second, a little more with the timer's leeway); a busy machine only makes them fewer.
  EXPECT_GE(r["frames"].toInt(), 100);
  EXPECT_LE(r["frames"].toDouble(), r["seconds"].toDouble() * 55 + 5) << r["seconds"].toDouble() << " s";
  EXPECT_EQ(r["bad"].toInt(), 0);
  const QImage open(emu.shot("bus_open"));
  // The status bar's port picture goes back to "no connection" when the port is lost.
  const QImage closed(KORVAN_EMULATOR_ICONS "/nm_no_connection.png");
  ASSERT_FALSE(closed.isNull());
  EXPECT_EQ(Emulator::locatePicture(open, closed), QPoint(-1, -1)) << "no connection shown while the port is open";

  pty.socat.terminate();
  ASSERT_TRUE(pty.socat.waitForFinished(5000));
  QString port = a;
  Emulator::waitUntil(
      [&] { return (port = QSettings(conf, QSettings::IniFormat).value("Serial/port").toString()).isEmpty(); },
      Emulator::kWaitMs);
  EXPECT_TRUE(port.isEmpty()) << "the lost port is still wanted";
  EXPECT_NE(emu.waitForPicture(closed, Emulator::kWaitMs, "bus_closed"), QPoint(-1, -1))
      << "the status bar does not show the lost connection";
}
