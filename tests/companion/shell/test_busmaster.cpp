// The bus master against a peer on the far end of a socat pseudo-terminal pair: the frames it
// writes, the devices it finds, the tree that shows them and the link-state cycle.
#include "devices/serialportwrapper.h"
#include "devices/widgetdevicetree.h"
#include "shell/config.h"
#include "shell/widgetmanager.h"
#include "peerprocess.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSerialPort>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidgetItem>

#include <functional>

namespace {

class BusMasterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(startPtyPair(pty));
        link = pty.link;
        peer = pty.peer;
    }
    void TearDown() override
    {
        if (device.state() != QProcess::NotRunning) {
            device.kill();
            device.waitForFinished(5000);
        }
    }

    void startPeer(const QString& mode)
    {
        peerLog = dir.filePath(QStringLiteral("peer.log"));
        ASSERT_TRUE(startZetaBusPeer(device, pty, mode, peerLog));
    }

    static bool waitFor(const std::function<bool()>& done, int ms)
    {
        QDeadlineTimer deadline(ms);
        while (!done() && !deadline.hasExpired())
            QTest::qWait(10);
        return done();
    }

    PtyPair pty;
    QTemporaryDir& dir = pty.dir;
    QProcess device;
    QString link;
    QString peer;
    QString peerLog;
};

TEST_F(BusMasterTest, WritesIdleAndScanFramesAboutEveryTwentyMilliseconds)
{
    QSerialPort far;
    far.setPortName(peer);
    ASSERT_TRUE(far.open(QIODevice::ReadWrite));
    QElapsedTimer clock;
    clock.start();
    SerialPortWrapper wrapper;
    wrapper.setSerialPort(link);
    wrapper.start();
    QByteArray received;
    const QByteArray idle = QByteArray::fromHex("3E010C003104E02EE02E27E1");
    // Scans and telemetry requests go as request frames behind a channel frame of type 3, in
    // the same write; on an empty bus a scan is offered every tick and goes twice.
    const QByteArray request = QByteArray::fromHex("3D0108");
    const QByteArray three = QByteArray::fromHex("3E030C003104E02EE02E");
    // 100 frames (about two seconds of ticks, longer on a busy machine), the last one whole.
    const bool came = waitFor(
        [&] {
            received += far.readAll();
            return received.count(idle) + received.count(three) >= 100 && received.count(request) == received.count(three);
        },
        120000);
    const qint64 ms = clock.elapsed();
    EXPECT_TRUE(came) << received.size() << " bytes";
    const int idleFrames = int(received.count(idle));
    const int requestFrames = int(received.count(request));
    const int typeThree = int(received.count(three));
    int scans = 0;
    for (qsizetype at = received.indexOf(QByteArray::fromHex("3D0108")); at >= 0 && at + 4 < received.size();
         at = received.indexOf(QByteArray::fromHex("3D0108"), at + 1))
        scans += received[at + 4] == '@' ? 1 : 0;
    EXPECT_GE(idleFrames, 1);
    EXPECT_GE(scans, 10);
    EXPECT_EQ(requestFrames, typeThree);
    // One frame a tick, never more than one every 10 ms.
    EXPECT_LE(idleFrames + typeThree, ms / 10 + 1) << ms << " ms";
}

TEST_F(BusMasterTest, FindsTheDeviceShowsItInTheTreeAndPassesTelemetryOn)
{
    startPeer(QStringLiteral("answer"));
    Config::resetInstance();
    Config* config = Config::getInstance();
    config->autoOpenTx = false;
    TelemetryData telemetry;
    WidgetManager manager(&telemetry, nullptr);
    QObject::connect(config->serialPort, &SerialPortWrapper::deviceAdded, &manager, &WidgetManager::deviceAdded);
    QSignalSpy telemetrySpy(config->serialPort, &SerialPortWrapper::telemetryReceived);
    WidgetDeviceTree tree(nullptr);
    tree.connectManager(&manager);
    Config::setSerialPort(link);

    ASSERT_TRUE(waitFor([&] { return tree.topLevelItemCount() == 1; }, 30000));
    QTreeWidgetItem* item = tree.topLevelItem(0);
    EXPECT_EQ(item->text(0), QStringLiteral("TESTDEV"));
    EXPECT_EQ(item->text(1), QStringLiteral("ID: [00001:00002], Version  1.05, HW A4.15"));
    const Device shown = item->data(0, Qt::UserRole).value<Device>();
    EXPECT_EQ(shown.id, 0x00020001u);
    EXPECT_EQ(shown.state, Online);

    // Telemetry answers reach the GUI: the time, then 0x7E and the payload.
    ASSERT_TRUE(waitFor([&] { return !telemetrySpy.isEmpty(); }, 15000));
    const QByteArray frame = telemetrySpy.first().first().toByteArray();
    ASSERT_EQ(frame.size(), 8 + 1 + 8);
    qint64 when = 0;
    memcpy(&when, frame.constData(), 8);
    EXPECT_LE(qAbs(QDateTime::currentMSecsSinceEpoch() - when), 60000);
    EXPECT_EQ(frame.mid(8), QByteArray::fromHex("7E0000010002001122"));

    // The peer goes silent: the device's requests expire and its icon turns to the offline one.
    device.kill();
    device.waitForFinished(5000);
    startPeer(QStringLiteral("silent"));
    const QImage offline = QIcon(QStringLiteral(":/Icons/Program/Resources/cancel16x16.png")).pixmap(16).toImage();
    EXPECT_TRUE(waitFor(
        [&] {
            return tree.topLevelItemCount() == 1 && tree.topLevelItem(0)->icon(0).pixmap(16).toImage() == offline;
        },
        30000));
    Config::resetInstance();
}

TEST_F(BusMasterTest, CyclesThroughTheLinkStatesWhileNobodyAnswers)
{
    startPeer(QStringLiteral("silent"));
    SerialPortWrapper wrapper;
    wrapper.setSerialPort(link);
    wrapper.start();
    EXPECT_EQ(wrapper.getBaudRate(), 125000);
    ASSERT_TRUE(waitFor([&] { return wrapper.getState() == StateTerminal; }, 10000));
    EXPECT_EQ(wrapper.getBaudRate(), 250000);
    ASSERT_TRUE(waitFor([&] { return wrapper.getState() == StateGpsLogger; }, 10000));
    EXPECT_EQ(wrapper.getBaudRate(), 38400);
    ASSERT_TRUE(waitFor([&] { return wrapper.getState() == StateBusMaster; }, 10000));
    EXPECT_EQ(wrapper.getBaudRate(), 125000);

    // A pinned terminal mode holds however long the peer is silent.
    wrapper.setRvMMode(true);
    ASSERT_TRUE(waitFor([&] { return wrapper.getState() == StateTerminal; }, 30000));
    // Past the terminal's peer time-out, one more pass of the loop: a mode that cycled on would
    // move on now.
    QElapsedTimer silent;
    silent.start();
    ASSERT_TRUE(waitFor([&] { return silent.elapsed() > SerialPortWrapper::stateTimeout(StateTerminal); }, 60000));
    wrapper.run();
    EXPECT_EQ(wrapper.getState(), StateTerminal);
    // The rate as the tty itself holds it.
    QProcess speed;
    speed.start(QStringLiteral(KORVAN_TEST_PYTHON),
                {QStringLiteral(KORVAN_SHELL_TEST_DATA "/zetabus_peer.py"), link, QStringLiteral("speed")});
    ASSERT_TRUE(speed.waitForFinished(60000));
    EXPECT_EQ(speed.readAllStandardOutput().trimmed(), QByteArray("250000"));
    EXPECT_EQ(wrapper.getState(), StateTerminal);
}

TEST_F(BusMasterTest, PortErrorsAreReportedNotSilent)
{
    SerialPortWrapper wrapper;
    QSignalSpy errors(&wrapper, &SerialPortWrapper::error);
    QSignalSpy status(&wrapper, &SerialPortWrapper::portOpenedStatus);
    wrapper.setSerialPort(link);
    ASSERT_TRUE(status.last().first().toBool());
    // Resource errors below the limit leave the port open; the next one closes it.
    for (int i = 0; i < SerialPortWrapper::kResourceErrorLimit; i++)
        wrapper.handleError(QSerialPort::ResourceError);
    EXPECT_EQ(errors.count(), 0);
    wrapper.handleError(QSerialPort::ResourceError);
    EXPECT_EQ(errors.count(), 1);
    EXPECT_FALSE(status.last().first().toBool());
    QReadLocker locker(&wrapper.getParameters()->lock);
    EXPECT_TRUE(wrapper.getParameters()->statusText.startsWith(QStringLiteral("<b>Serial port error:</b><br>")));
    EXPECT_FALSE(wrapper.getParameters()->openStatus);
}

}  // namespace
