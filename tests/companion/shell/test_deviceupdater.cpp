// The device database and the firmware updater: catalogue, notes and images read from an
// "updates.sqlite" made with sqlite3, answers of the boot loader checked, and whole updates
// against a scripted boot loader on a socat pseudo-terminal pair.
#include "devices/cprogtabs.h"
#include "devices/deviceupdater.h"
#include "fwdata/fwmath.h"
#include "devices/serialportwrapper.h"
#include "peerprocess.h"
#include "updatersupport.h"
#include "telemetry/telemetrymodel.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QSerialPort>
#include <QSignalSpy>
#include <QTest>

namespace {

class UpdaterDatabaseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        file = CProgTabs::getUpdFileLocation();
        QDir().mkpath(QFileInfo(file).absolutePath());
        QFile::remove(file);
        image = updImage(3);
        ASSERT_TRUE(updSqlite(file, updDatabaseSql(image)));
    }
    void TearDown() override
    {
        QLocale::setDefault(QLocale::c());
        // Closes this thread's connection too, which would keep reading the removed file.
        CProgTabs::deleteDatabase();
    }

    QString file;
    QByteArray image;
};

TEST_F(UpdaterDatabaseTest, CatalogueOfOneHardwareWithNotesAndImages)
{
    CProgTabs tabs;
    ASSERT_EQ(tabs.setCurrentHardware(kUpdHw), 1);
    const QStringList lines = tabs.getAvailableUpdateStrings();
    ASSERT_EQ(lines.size(), 3);
    // Variant ascending, version descending.
    EXPECT_EQ(lines[0], QStringLiteral("1. Servo Version %1").arg(TelemetryDataPackage::formatID(261)));
    EXPECT_EQ(lines[1], QStringLiteral("2. Servo Version %1").arg(TelemetryDataPackage::formatID(260)));
    EXPECT_EQ(lines[2], QStringLiteral("3. Servo HV Version %1").arg(TelemetryDataPackage::formatID(256)));
    EXPECT_EQ(tabs.getUpdateAt(3), nullptr);

    // Notes of every version up to the entry's, newest first.
    EXPECT_EQ(CProgTabs::getDescriptionList(kUpdHw, 0, 261), (QStringList{"Servo 1.05", "Servo 1.04"}));
    EXPECT_EQ(CProgTabs::getDescriptionList(kUpdHw, 0, 260), QStringList{"Servo 1.04"});

    // The image is read once and then kept.
    const char* data = nullptr;
    ASSERT_EQ(tabs.getData(0, &data), image.size());
    EXPECT_EQ(QByteArray(data, int(image.size())), image);
    ASSERT_TRUE(updSqlite(file, QStringLiteral("DELETE FROM files WHERE sw_id = 261;")));
    EXPECT_EQ(tabs.getData(0, &data), image.size());
    EXPECT_EQ(tabs.getData(7, &data), 0);
    EXPECT_EQ(data, nullptr);

    // The same hardware keeps its catalogue; another reloads.
    EXPECT_EQ(tabs.setCurrentHardware(kUpdHw), 1);
    EXPECT_EQ(tabs.count(), 3);
    EXPECT_EQ(tabs.setCurrentHardware(802), 1);
    EXPECT_EQ(tabs.count(), 1);
    EXPECT_EQ(tabs.setCurrentHardware(kUpdHw), 1);
    EXPECT_EQ(tabs.count(), 2);
}

TEST_F(UpdaterDatabaseTest, NotesInTheUsersLanguageFallBackToEnglish)
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    CProgTabs german;
    ASSERT_EQ(german.setCurrentHardware(kUpdHw), 1);
    EXPECT_EQ(german.getUpdateAt(1)->description, QStringLiteral("Servo 1.04 de"));
    EXPECT_EQ(german.getUpdateAt(0)->description, QStringLiteral("Servo 1.05"));  // empty in German
    EXPECT_EQ(CProgTabs::getDescriptionList(kUpdHw, 0, 261), (QStringList{"Servo 1.05", "Servo 1.04 de"}));
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    CProgTabs italian;
    ASSERT_EQ(italian.setCurrentHardware(kUpdHw), 1);
    EXPECT_EQ(italian.getUpdateAt(1)->description, QStringLiteral("Servo 1.04"));
}

TEST_F(UpdaterDatabaseTest, ADatabaseWithoutItsTableIsDeletedAndAMissingOneOffersNothing)
{
    QFile::remove(file);
    CProgTabs tabs;
    EXPECT_EQ(tabs.setCurrentHardware(kUpdHw), 0);
    EXPECT_EQ(tabs.count(), 0);
    ASSERT_TRUE(updSqlite(file, QStringLiteral("CREATE TABLE other (x INTEGER);")));
    ASSERT_TRUE(CProgTabs::databaseExists());
    EXPECT_EQ(tabs.setCurrentHardware(802), 0);
    EXPECT_FALSE(CProgTabs::databaseExists());
    EXPECT_EQ(tabs.currentHardware(), 0);
}

// An answer frame as the boot loader sends it: scrambled with key, CRC over what is sent.
QByteArray updAnswer(const QByteArray& plain, uint8_t key)
{
    QByteArray frame;
    frame.append(char(BootLoader::kAnswerStart));
    frame.append(char(key));
    frame.append(char(plain.size()));
    for (char c : plain)
        frame.append(char(uint8_t((uint8_t(c) ^ key) - BootLoader::kUnscramble)));
    const uint16_t crc = getCrc16Init(frame.constData(), unsigned(frame.size()), BootLoader::kAnswerCrcInit);
    frame.append(char(crc & 0xFF));
    frame.append(char(crc >> 8));
    return frame;
}

TEST(UpdaterAnswerTest, AnswersAreCheckedInOrder)
{
    QSerialPort port;
    DeviceUpdater updater(&port, nullptr);
    const uint8_t data[] = {0x01, 0x03, 'x', 'y', 'z'};  // type 1: "R8"
    const uint8_t unknown[] = {0x04, 0x01, 'x'};
    const QByteArray good = updAnswer("R8ok", 0x5C);
    QByteArray badCrc = good;
    badCrc[5] = char(badCrc[5] ^ 1);
    struct Case
    {
        const uint8_t* request;
        int size;
        QByteArray buffer;
        int expected;
    } cases[] = {
        {data, 2, good, 1},
        {unknown, 3, good, 2},
        {data, 5, good.left(4), 3},
        {data, 5, QByteArray(1, 'x') + good, 4},
        {data, 5, good.left(good.size() - 1), 5},
        {data, 5, badCrc, 6},
        {data, 5, updAnswer("R6ok", 0x5C), 7},
        {data, 5, good, 0},
        {data, 5, good + "trailing", 0},
    };
    for (const Case& c : cases) {
        QByteArray plain;
        const QByteArray before = c.buffer;
        EXPECT_EQ(updater.checkAnswer(c.request, c.size, c.buffer, &plain), c.expected) << c.buffer.toHex().constData();
        EXPECT_EQ(c.buffer, before);  // the received bytes stay as they came
        if (c.expected == 0) {
            EXPECT_EQ(plain.mid(3, 4), QByteArray("R8ok"));
        }
    }
}

TEST(UpdaterAnswerTest, ImagesThatOverrunTheirDataAreRefusedBeforeSending)
{
    QSerialPort port;  // never opened: nothing can be sent
    DeviceUpdater updater(&port, nullptr);
    QSignalSpy progress(&updater, &DeviceManager::progressChanged);
    QByteArray image = updImage(2);
    image.chop(1);
    EXPECT_EQ(updater.updateDevice(image.constData(), image.size()), 2);
    EXPECT_EQ(updater.updateDevice(image.constData(), 17), 2);
    EXPECT_EQ(updater.updateDevice(nullptr, 0), 2);
    EXPECT_TRUE(progress.isEmpty());
    // A list that ends at a zero byte before the end is fine (and here empty).
    QByteArray empty(18, '\0');
    EXPECT_EQ(updater.updateDevice(empty.constData(), empty.size()), 0);
}

class UpdaterLinkTest : public UpdaterDatabaseTest
{
protected:
    void startPeer(const char* mode)
    {
        ASSERT_TRUE(startPtyPair(pty));
        peerLog = pty.dir.filePath(QStringLiteral("boot.log"));
        ASSERT_TRUE(updStartBootLoader(peer, pty, mode, peerLog));
        bus.setSerialPort(pty.link);
        bus.start();
        bus.setUpdateMode(true);
    }
    void TearDown() override
    {
        if (peer.state() != QProcess::NotRunning) {
            peer.kill();
            peer.waitForFinished(5000);
        }
        UpdaterDatabaseTest::TearDown();
    }
    QStringList dataPackets() const { return updPeerPackets(peerLog); }
    static QStringList texts(const QSignalSpy& spy)
    {
        QStringList out;
        for (const QList<QVariant>& args : spy)
            out.append(args.first().value<UpdatingStatus>().text);
        return out;
    }
    static QStringList expectedPackets(const QByteArray& img) { return updImagePackets(img); }

    PtyPair pty;
    QProcess peer;
    QString peerLog;
    SerialPortWrapper bus;
};

TEST_F(UpdaterLinkTest, DetectsTheDeviceAndProgramsAnImageFromTheDatabase)
{
    QSignalSpy status(&bus, &SerialPortWrapper::UpdaterUpdatingStatusChanged);
    QSignalSpy firmwares(&bus, &SerialPortWrapper::UpdaterDetectedFirmwares);
    QSignalSpy notes(&bus, &SerialPortWrapper::UpdaterDetectedUpdateInfo);
    QSignalSpy progress(&bus, &SerialPortWrapper::percentageChanged);
    startPeer("good");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !firmwares.isEmpty(); }, 20000)) << texts(status).join('|').toStdString();
    EXPECT_EQ(firmwares.first().first().toStringList().size(), 3);
    const QStringList seen = texts(status);
    ASSERT_GE(seen.size(), 2);
    EXPECT_TRUE(seen.contains(QStringLiteral("Device detected")));
    EXPECT_EQ(seen.last(), QStringLiteral("Connected: ID = [12345:00678], Firmware ver.: <b>%1</b> <i>(HW=%2, BL=%3)</i>")
                               .arg(TelemetryDataPackage::formatID(0x0105), TelemetryDataPackage::formatID(0x0321),
                                    TelemetryDataPackage::formatID(0x0002)));

    bus.UpdaterRequestUpdateInfo(0);
    ASSERT_EQ(notes.size(), 1);
    EXPECT_EQ(notes.first().first().toStringList(), (QStringList{"Servo 1.05", "Servo 1.04"}));

    status.clear();
    bus.UpdaterRequestDeviceUpdate(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return texts(status).contains(QStringLiteral("Update finished")); }, 20000))
        << texts(status).join('|').toStdString();
    // Every packet reached the device byte for byte, in order.
    EXPECT_EQ(dataPackets(), expectedPackets(image));
    EXPECT_EQ(status.last().first().value<UpdatingStatus>().progress, 100);
    QList<int> percents;
    for (const QList<QVariant>& args : progress)
        percents.append(args.first().toInt());
    EXPECT_TRUE(percents.contains(33));
    EXPECT_EQ(percents.last(), 100);
    // Reported once only, however many more runs of the link's state machine (its timer's
    // events) follow.
    struct Runs : QObject
    {
        int count = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            count += event->type() == QEvent::Timer;
            return false;
        }
    } runs;
    bus.installEventFilter(&runs);
    ASSERT_TRUE(QTest::qWaitFor([&] { return runs.count >= 5; }, 30000));
    bus.removeEventFilter(&runs);
    EXPECT_EQ(texts(status).count(QStringLiteral("Update finished")), 1);
}

TEST_F(UpdaterLinkTest, FilesTooLargeAreRefusedAndAnswersWithoutEchoAccepted)
{
    QSignalSpy status(&bus, &SerialPortWrapper::UpdaterUpdatingStatusChanged);
    QSignalSpy firmwares(&bus, &SerialPortWrapper::UpdaterDetectedFirmwares);
    startPeer("noecho");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !firmwares.isEmpty(); }, 20000)) << texts(status).join('|').toStdString();

    const QString big = pty.dir.filePath(QStringLiteral("big.bin"));
    QFile f(big);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_TRUE(f.resize(BootLoader::kMaxImageSize + 1));
    f.close();
    status.clear();
    bus.UpdaterRequestDeviceUpdate(big);
    ASSERT_TRUE(QTest::qWaitFor([&] { return texts(status).contains(QStringLiteral("Invalid update file.")); }, 30000));
    EXPECT_TRUE(status.first().first().value<UpdatingStatus>().error);
    EXPECT_TRUE(dataPackets().isEmpty());

    // A file of its own is programmed once the device is connected again.
    ASSERT_TRUE(QTest::qWaitFor([&] { return firmwares.size() >= 2; }, 20000));
    const QString own = pty.dir.filePath(QStringLiteral("own.bin"));
    const QByteArray ownImage = updImage(4);
    QFile o(own);
    ASSERT_TRUE(o.open(QIODevice::WriteOnly));
    o.write(ownImage);
    o.close();
    status.clear();
    bus.UpdaterRequestDeviceUpdate(own);
    ASSERT_TRUE(QTest::qWaitFor([&] { return texts(status).contains(QStringLiteral("Update finished")); }, 20000))
        << texts(status).join('|').toStdString();
    EXPECT_EQ(dataPackets(), expectedPackets(ownImage));
}

TEST_F(UpdaterLinkTest, WrongAnswersFailTheUpdateWhichIsTriedAgain)
{
    QSignalSpy status(&bus, &SerialPortWrapper::UpdaterUpdatingStatusChanged);
    QSignalSpy firmwares(&bus, &SerialPortWrapper::UpdaterDetectedFirmwares);
    startPeer("badcrc");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !firmwares.isEmpty(); }, 20000));
    status.clear();
    bus.UpdaterRequestDeviceUpdate(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return texts(status).contains(QStringLiteral("Error while programming the device.")); },
                                60000))
        << texts(status).join('|').toStdString();
    EXPECT_EQ(texts(status).count(QStringLiteral("Error while programming the device. Retrying.")), 2);
    // Three updates of five tries each for the first packet; nothing further was sent.
    const QString first = expectedPackets(image).first();
    EXPECT_EQ(dataPackets().count(first), 15);
    EXPECT_EQ(dataPackets().size(), 15);
    EXPECT_FALSE(texts(status).contains(QStringLiteral("Update finished")));
}

}  // namespace

namespace {

// A packet whose payload begins like an answer frame of the boot loader: a valid CRC, a
// wrong tag. While only that part of the echo has come, it is checked as an answer and
// refused; the received bytes must stay as they came, so that the whole echo is still
// recognised and removed once it is there and the device's real answer is accepted.
TEST_F(UpdaterLinkTest, AnEchoThatLooksLikeAnAnswerIsStillRemovedOnceComplete)
{
    QByteArray lookalike;
    for (uint8_t key = 1; key != 0 && lookalike.isEmpty(); key++) {
        const QByteArray frame = updAnswer("XYab", key);
        // The boot loader peer skips bytes it does not know; none may start a request of its own.
        if (!frame.contains(char(0xC0)) && !frame.contains(char(0x55)) && !frame.contains('K'))
            lookalike = frame;
    }
    ASSERT_EQ(lookalike.size(), 9);
    const QByteArray data = updRecord(1, QByteArray(12, 'd')).mid(2);  // the peer's own packet
    const QByteArray payload = lookalike + data;
    QByteArray image(16, 'H');
    image.append(char(((payload.size() >> 8) << 4) | 1));
    image.append(char(payload.size() & 0xFF));
    image.append(payload);
    const QString own = QDir::temp().filePath(QStringLiteral("lookalike-%1.bin").arg(QCoreApplication::applicationPid()));
    QFile o(own);
    ASSERT_TRUE(o.open(QIODevice::WriteOnly));
    o.write(image);
    o.close();

    QSignalSpy status(&bus, &SerialPortWrapper::UpdaterUpdatingStatusChanged);
    QSignalSpy firmwares(&bus, &SerialPortWrapper::UpdaterDetectedFirmwares);
    startPeer("splitecho");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !firmwares.isEmpty(); }, 20000)) << texts(status).join('|').toStdString();
    status.clear();
    bus.UpdaterRequestDeviceUpdate(own);
    ASSERT_TRUE(QTest::qWaitFor([&] {
        const QStringList seen = texts(status);
        return seen.contains(QStringLiteral("Update finished")) || seen.contains(QStringLiteral("Error while programming the device. Retrying."));
    }, 30000)) << texts(status).join('|').toStdString();
    QFile::remove(own);
    EXPECT_EQ(texts(status).last().toStdString(), "Update finished") << texts(status).join('|').toStdString();
    // Sent once: the first answer was accepted.
    EXPECT_EQ(dataPackets().join(' ').toStdString(), data.toHex().toStdString());
}

}  // namespace
