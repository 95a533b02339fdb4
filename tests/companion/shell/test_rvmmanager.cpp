// The terminal device's link manager and memory-card reader against an independent device
// script on a pty pair: discovery, the card's tables and sensors, recordings downloaded as
// logs, live frames through the bus master, and malformed card data.
#include "devices/rvmmanager.h"
#include "devices/rvmmsg.h"
#include "devices/serialportwrapper.h"
#include "telemetry/telemetrydata.h"
#include "peerprocess.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QThread>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSerialPort>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>
#include <vector>

namespace {

const QString kCardPeer = QStringLiteral(KORVAN_SHELL_TEST_DATA "/rvm_card.py");
const QByteArray kEnableHex = "3E0218000F164101000142010001450100014701000197EA";

bool waitUntil(const std::function<bool()>& done, int ms)
{
    return QTest::qWaitFor(done, ms);
}

QString nameOf(const SoundFatItem_t& item)
{
    return QString::fromLatin1(reinterpret_cast<const char*>(item.name), int(strnlen(reinterpret_cast<const char*>(item.name), 12)));
}

class RvmCardTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(startPtyPair(pty)); }
    void TearDown() override
    {
        peer.kill();
        peer.waitForFinished(5000);
    }
    void startPeer(const QStringList& flags = {})
    {
        log = pty.dir.filePath(QStringLiteral("requests.log"));
        endWithTest(peer);
        peer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        peer.start(QStringLiteral(KORVAN_TEST_PYTHON), QStringList{kCardPeer, QStringLiteral("serve"), pty.peer, log} + flags);
        ASSERT_TRUE(peer.waitForStarted(5000));
        ASSERT_TRUE(peer.waitForReadyRead(60000));
    }
    void openPort()
    {
        port.setPortName(pty.link);
        ASSERT_TRUE(port.open(QIODevice::ReadWrite));
    }
    // The frames the device has logged once every frame sent before this call has reached it:
    // a frame it ignores (the enable message) is sent after them and waited for, and counts.
    int framesReached()
    {
        const auto frames = [this] { return int(requests().size()) - 1; };  // the log ends in a newline
        const int before = frames();
        port.write(QByteArray::fromHex(kEnableHex));
        waitUntil([&] { return frames() > before && requests().at(frames() - 1) == kEnableHex; }, 10000);
        return frames();
    }
    QList<QByteArray> requests() const
    {
        QFile f(log);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return f.readAll().split('\n');
    }

    PtyPair pty;
    QProcess peer;
    QSerialPort port;
    QString log;
};

TEST_F(RvmCardTest, FirstTickFindsTheDeviceAnnouncesItAndSendsTheEnableMessage)
{
    startPeer();
    openPort();
    RvMManager manager(&port, nullptr);
    QSignalSpy devices(&manager, &RvMManager::newDevice);
    QSignalSpy alive(&manager, &RvMManager::aliveTimerRestartRequest);
    int delay = 20;
    manager.processTick(0, &delay);
    EXPECT_EQ(delay, 20);
    EXPECT_TRUE(manager.isConnected());
    EXPECT_FALSE(manager.useBlocking());
    ASSERT_EQ(devices.count(), 1);
    EXPECT_EQ(alive.count(), 1);
    const Device dev = devices.first().first().value<Device>();
    EXPECT_EQ(dev.id, 0x12345678u);
    EXPECT_STREQ(dev.name, "Rv Maxel");
    EXPECT_EQ(dev.versionHW, 0x0203);
    EXPECT_EQ(dev.versionH, 1);
    EXPECT_EQ(dev.versionL, 5);
    EXPECT_EQ(dev.protocol, 1);
    EXPECT_EQ(dev.pollInterval, 3000);
    EXPECT_EQ(dev.devType, TerminalDevice);
    // The constant enable message is an intact frame: the device logs only those.
    ASSERT_TRUE(waitUntil([&] { return requests().contains(kEnableHex); }, 30000));

    // Connected: every tick announces the device; no new poll before 2 s of ticks (nothing
    // but the frame that marks the end).
    const int before = framesReached();
    manager.processTick(20, &delay);
    EXPECT_EQ(devices.count(), 2);
    EXPECT_EQ(framesReached(), before + 1);
}

TEST_F(RvmCardTest, SilentDeviceIsPolledOnceEveryTwoSecondsOfTicks)
{
    startPeer({QStringLiteral("silent")});
    openPort();
    RvMManager manager(&port, nullptr);
    QSignalSpy devices(&manager, &RvMManager::newDevice);
    manager.readRvMaxelFATRequest();
    manager.processTick(0, nullptr);
    EXPECT_FALSE(manager.isConnected());
    EXPECT_EQ(devices.count(), 0);
    // One information-block request, unanswered.
    ASSERT_TRUE(waitUntil([&] { return requests().size() >= 2; }, 30000));
    EXPECT_TRUE(requests().first().startsWith("3E020800"));
    const int polls = framesReached();
    manager.processTick(1990, nullptr);  // short of 2000 ms: no poll
    EXPECT_EQ(framesReached(), polls + 1);
    EXPECT_FALSE(manager.card().isLoaded());  // the table request waits for a connected tick
}

TEST_F(RvmCardTest, TableLoadListsRecordingsSoundsAndSensors)
{
    startPeer();
    openPort();
    RvMManager manager(&port, nullptr);
    QSignalSpy sensors(&manager, &RvMManager::sensorsDetected);
    QSignalSpy records(&manager, &RvMManager::recordsLoaded);
    QSignalSpy sounds(&manager, &RvMManager::soundFilesLoaded);
    QSignalSpy progress(&manager, &DeviceManager::progressChanged);
    manager.readRvMaxelFATRequest();
    manager.processTick(0, nullptr);
    ASSERT_EQ(records.count(), 1);
    EXPECT_FALSE(manager.useBlocking());

    const SoundFATVector recs = records.first().first().value<SoundFATVector>();
    QStringList names;
    for (const SoundFatItem_t& r : recs)
        names << nameOf(r);
    EXPECT_EQ(names, (QStringList{"FLIGHT1", "FLIGHT2", "BROKEN", "HUGE"}));
    const SoundFATVector snd = sounds.first().first().value<SoundFATVector>();
    ASSERT_EQ(snd.size(), 2);  // the active copy, without the invalid entry
    EXPECT_EQ(nameOf(snd[0]), QStringLiteral("hello.wav"));
    EXPECT_EQ(snd[0].len, 1234u);
    EXPECT_EQ(nameOf(snd[1]), QStringLiteral("beep.wav"));

    // The record announcing more text than it holds is dropped; empty records are skipped.
    const QList<SensorData> list = sensors.first().first().value<QList<SensorData>>();
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list[0].id, 0xA4010001u);
    EXPECT_EQ(list[0].param, 0);
    EXPECT_EQ(list[0].label, QStringLiteral("Voltage"));
    EXPECT_EQ(list[0].unit, QStringLiteral("V"));
    EXPECT_EQ(list[1].label, QStringLiteral("Temp"));
    EXPECT_EQ(list[1].unit, QString::fromUtf8("°C"));
    EXPECT_EQ(list[2].id, 0x00000002u);
    EXPECT_EQ(list[2].label, QStringLiteral("Alt"));
    EXPECT_EQ(progress.first().first().toInt(), 0);
    EXPECT_EQ(progress.last().first().toInt(), 100);
    EXPECT_TRUE(manager.card().isLoaded());

    // Cached: the next load reads only the information block and the sensor block.
    const int before = framesReached();
    manager.readRvMaxelFATRequest();
    manager.processTick(2000, nullptr);
    ASSERT_EQ(records.count(), 2);
    EXPECT_LE(framesReached() - 1 - before, 5);
    // A closed port forgets the card.
    manager.connectionChanged(false);
    EXPECT_FALSE(manager.card().isLoaded());
}

TEST_F(RvmCardTest, ASensorIndexLargerThanItsDataAreaIsRefused)
{
    startPeer({QStringLiteral("bigindex")});
    openPort();
    RvMManager manager(&port, nullptr);
    QSignalSpy sensors(&manager, &RvMManager::sensorsDetected);
    QSignalSpy records(&manager, &RvMManager::recordsLoaded);
    manager.readRvMaxelFATRequest();
    manager.processTick(0, nullptr);
    ASSERT_EQ(records.count(), 1);
    EXPECT_TRUE(records.first().first().value<SoundFATVector>().isEmpty());
    EXPECT_TRUE(sensors.first().first().value<QList<SensorData>>().isEmpty());
    EXPECT_FALSE(manager.card().isLoaded());
    // No read reached past section 0's four data sectors (100 to 103).
    for (const QByteArray& line : requests()) {
        const QByteArray frame = QByteArray::fromHex(line);
        if (frame.size() == 17 && frame[5] == 0x16 && frame[6] == 0x10) {
            const uint32_t address = uint8_t(frame[9]) | uint8_t(frame[10]) << 8;
            const uint32_t count = uint8_t(frame[13]) | uint8_t(frame[14]) << 8;
            EXPECT_FALSE(address >= 100 && address < 110 && address + count > 104) << line.constData();
        }
    }
}

TEST_F(RvmCardTest, RecordingsDownloadAsLogs)
{
    startPeer();
    openPort();
    RvMManager manager(&port, nullptr);
    QSignalSpy loaded(&manager, &RvMManager::RvMaxelLogItemsLoaded);
    manager.readRvMaxelFATRequest();
    manager.processTick(0, nullptr);

    manager.readRvMaxelLogItems({0, 1});
    ASSERT_EQ(loaded.count(), 1);
    EXPECT_EQ(loaded.first().at(0).toInt(), 0);
    const QList<TelemetryDataPackage> logs = loaded.first().at(1).value<QList<TelemetryDataPackage>>();
    ASSERT_EQ(logs.size(), 2);
    // The first valid entry, although an invalid one precedes it in the table.
    EXPECT_EQ(logs[0].getLogName(), QStringLiteral("FLIGHT1"));
    EXPECT_EQ(logs[0].getLogDateTime(), QDateTime(QDate(2026, 12, 14), QTime(10, 30, 20), Qt::LocalTime));
    const TelemetrySensor* rx = logs[0].getConstSensor(0x00C80007);
    ASSERT_NE(rx, nullptr);
    EXPECT_EQ(rx->getName(), QStringLiteral("Rx"));
    const TelemetryVar* volt = rx->getConstVar(1);
    ASSERT_NE(volt, nullptr);
    EXPECT_EQ(volt->getName(), QStringLiteral("Volt"));
    // Source 0xC0 is skipped, noise between items is dropped, the cut value is not stored.
    ASSERT_EQ(volt->getConstItems().size(), 2);
    EXPECT_EQ(volt->getConstItems()[0].getTimestamp(), 0);
    EXPECT_DOUBLE_EQ(volt->getConstItems()[0].getRawDouble(), 10.0);
    EXPECT_EQ(volt->getConstItems()[1].getTimestamp(), 500);
    EXPECT_DOUBLE_EQ(volt->getConstItems()[1].getRawDouble(), 11.2);

    EXPECT_EQ(logs[1].getLogName(), QStringLiteral("FLIGHT2"));
    const TelemetryVar* cur = logs[1].getConstParamById(0x00C80008, 2);
    ASSERT_NE(cur, nullptr);
    ASSERT_EQ(cur->getConstItems().size(), 1);
    EXPECT_EQ(cur->getConstItems()[0].getRawInt(), -27);
}

TEST_F(RvmCardTest, FailedDownloadsReportTheirCodeWithTheLogsReadBefore)
{
    startPeer();
    openPort();
    RvMManager manager(&port, nullptr);
    QSignalSpy loaded(&manager, &RvMManager::RvMaxelLogItemsLoaded);
    manager.readRvMaxelFATRequest();
    manager.processTick(0, nullptr);

    struct Case
    {
        QList<int> items;
        int code;
        int logs;
    } cases[] = {
        {{1, 2}, CSdcard::PastDataArea, 1},  // the second runs past its data area
        {{3}, CSdcard::TooLarge, 0},         // claims almost 4 GB
        {{4}, 2, 0},                         // past the last valid entry
    };
    for (const Case& c : cases) {
        loaded.clear();
        manager.readRvMaxelLogItems(c.items);
        ASSERT_EQ(loaded.count(), 1);
        EXPECT_EQ(loaded.first().at(0).toInt(), c.code) << c.items.first();
        EXPECT_EQ(loaded.first().at(1).value<QList<TelemetryDataPackage>>().size(), c.logs) << c.items.first();
        EXPECT_FALSE(manager.useBlocking());
    }
    int result = -1;
    EXPECT_TRUE(manager.readLogItem(5, 0, &result).isEmpty());
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(manager.readLogItem(4, 4, &result).isEmpty());
    EXPECT_EQ(result, 2);
}

TEST_F(RvmCardTest, AnInterruptedSerialThreadEndsItsExchangesAtOnce)
{
    // The device holds its answers until it is told to give them.
    startPeer({QStringLiteral("held")});
    int rc = -1;
    const QString link = pty.link;
    QThread* worker = QThread::create([&rc, link] {
        QSerialPort serial;
        serial.setPortName(link);
        if (!serial.open(QIODevice::ReadWrite))
            return;
        auto msg = std::make_unique<CRvmMsg>(&serial);
        std::vector<uint8_t> out(50 * 512);
        // Ten requests of five sectors, each tried up to six times.
        rc = msg->readSectors(0, 50, 5, out.data());
    });
    worker->start();
    // The first request is out and waits for its answer.
    ASSERT_TRUE(waitUntil([&] { return requests().size() >= 2; }, 30000));
    // Interrupted, then answered: the exchange that waits and every attempt after it give up
    // without taking an answer, however late the thread sees the answer come.
    worker->requestInterruption();
    peer.write("answer\n");
    const bool ended = worker->wait(QDeadlineTimer(120000));
    EXPECT_TRUE(ended);
    EXPECT_EQ(rc, CRvmMsg::AttemptsExhausted);
    if (!ended)
        worker->wait();
    delete worker;
    // No request went past the first five sectors (a frame: 3E 02, length, sequence, 16 10,
    // two bytes, the address).
    const QList<QByteArray> sent = requests();
    ASSERT_GE(sent.size(), 2);
    for (const QByteArray& hex : sent) {
        if (hex.isEmpty())
            continue;
        const QByteArray frame = QByteArray::fromHex(hex);
        ASSERT_GE(frame.size(), 13) << hex.toStdString();
        EXPECT_EQ(frame.mid(5, 2).toHex(), QByteArray("1610")) << hex.toStdString();
        EXPECT_EQ(frame.mid(9, 4).toHex(), QByteArray("00000000")) << hex.toStdString();
    }
}

TEST(RvmCardRecords, InformationBlockAndSensorRecordsFromRawBytes)
{
    uint8_t block[31] = {};
    memcpy(block, "ABC             ", 16);
    const uint8_t entries[15] = {'A', 0x34, 0x12, 'P', 0x78, 0x56, 'H', 1, 0, 'S', 2, 1, 'Q', 9, 9};
    memcpy(block + 16, entries, sizeof entries);
    char name[17];
    uint16_t hw = 0, sw = 0;
    uint32_t id = 0;
    ASSERT_TRUE(CSdcard::parseInfoBlock(block, 31, name, &hw, &sw, &id));
    EXPECT_EQ(id, 0x12345678u);
    EXPECT_STREQ(name, "ABC");
    EXPECT_EQ(hw, 1);
    EXPECT_EQ(sw, 0x0102);
    EXPECT_FALSE(CSdcard::parseInfoBlock(block, 30, name, &hw, &sw, &id));
    memcpy(block, "MY DEVICE       ", 16);
    ASSERT_TRUE(CSdcard::parseInfoBlock(block, 31, name, &hw, &sw, &id));
    EXPECT_STREQ(name, "MY");
    // An entry whose value would lie past the block is not used.
    ASSERT_TRUE(CSdcard::parseInfoBlock(block, 30 + 2, name, &hw, &sw, &id));

    uint8_t record[20] = {3, 0x2A, 'L', 'a', 'b', 'e', 'l', 'k', 'm'};
    SensorData s;
    ASSERT_TRUE(CSdcard::decodeSensorRecord(record, 7, &s));
    EXPECT_EQ(s.param, 2);
    EXPECT_EQ(s.label, QStringLiteral("Label"));
    EXPECT_EQ(s.unit, QStringLiteral("km"));
    record[1] = 0xFF;  // 31 + 7 bytes of text in an 18-byte room
    EXPECT_FALSE(CSdcard::decodeSensorRecord(record, 7, &s));
    record[0] = 0;
    record[1] = 0x2A;
    EXPECT_FALSE(CSdcard::decodeSensorRecord(record, 7, &s));
}

// Debug lines written while alive.
class TraceCapture
{
public:
    TraceCapture() { previous = qInstallMessageHandler(&TraceCapture::handler); }
    ~TraceCapture() { qInstallMessageHandler(previous); }
    static QStringList& lines()
    {
        static QStringList all;
        return all;
    }

private:
    static void handler(QtMsgType, const QMessageLogContext&, const QString& text) { lines().append(text); }
    QtMessageHandler previous;
};

TEST(RvmCardRecords, ALiveItemRunningPastItsFrameIsDroppedWithATraceLine)
{
    RvMManager manager(nullptr, nullptr);
    QSignalSpy telemetry(&manager, &RvMManager::telemetryReceived);
    // 'G' with two bytes, then 'A' claiming 200 bytes of which two are there (CRC bytes last).
    const QByteArray frame = QByteArray::fromHex("3b02120007304702000102" "41c800" "9f01") + QByteArray(2, '\0');
    TraceCapture trace;
    TraceCapture::lines().clear();
    manager.readResponse(reinterpret_cast<const uchar*>(frame.constData()), int(frame.size()));
    ASSERT_EQ(telemetry.count(), 1);
    EXPECT_EQ(telemetry.first().first().toByteArray().mid(8), QByteArray::fromHex("000102"));
    EXPECT_TRUE(TraceCapture::lines().filter(QStringLiteral("claims 200 bytes")).size() == 1)
        << TraceCapture::lines().join(QLatin1Char('\n')).toStdString();
}

// Live frames and recordings fed with random and mutated bytes.
TEST(RvmCardRecords, FuzzedFramesAndRecordingsNeverCrash)
{
    RvMManager manager(nullptr, nullptr);
    QSignalSpy telemetry(&manager, &RvMManager::telemetryReceived);
    QRandomGenerator rng(1214);
    const QByteArray live = QByteArray::fromHex("3b0244000730410d009f0b0900c8000000204c6976654304005343524e420f009f0d0900c80000011b5370646d2f73470b009f490900c80000116420005a02003f3fe7a2");
    manager.readResponse(reinterpret_cast<const uchar*>(live.constData()), int(live.size()));
    EXPECT_EQ(telemetry.count(), 3);  // 'A', 'B' and 'G'; 'C' is screen content, 'Z' unknown
    for (int i = 0; i < 20000; i++) {
        QByteArray f = live;
        for (int e = 0; e < 3; e++)
            f[int(rng.bounded(f.size()))] = char(rng.bounded(256));
        f.truncate(int(rng.bounded(f.size() + 1)));
        manager.readResponse(reinterpret_cast<const uchar*>(f.constData()), int(f.size()));
        QByteArray rec(int(rng.bounded(600)), '\0');
        for (char& c : rec)
            c = char(rng.bounded(4) == 0 ? 0xF0 : rng.bounded(256));
        manager.parseRvMaxelLog(rec, nullptr);
        // The card's information block and sensor records.
        uint8_t block[CSdcard::kBlockBytes] = {};
        const uint32_t length = rng.bounded(uint32_t(sizeof block) + 1);
        for (uint32_t b = 0; b < length; b++)
            block[b] = uint8_t(rng.bounded(256));
        char name[17];
        uint16_t hw = 0, sw = 0;
        uint32_t id = 0;
        if (CSdcard::parseInfoBlock(block, length, name, &hw, &sw, &id)) {
            EXPECT_LE(strlen(name), 16u);
        }
        SensorData sensor;
        if (CSdcard::decodeSensorRecord(block, id, &sensor)) {
            EXPECT_LE(sensor.label.size() + sensor.unit.size(), 18);
        }
    }
}

TEST_F(RvmCardTest, BusMasterRelaysLiveTelemetryAndDownloadsInTheTerminalState)
{
    startPeer({QStringLiteral("live")});
    SerialPortWrapper wrapper;
    QSignalSpy telemetry(&wrapper, &SerialPortWrapper::telemetryReceived);
    QSignalSpy devices(&wrapper, &SerialPortWrapper::deviceAdded);
    QSignalSpy records(&wrapper, &SerialPortWrapper::RvMaxelRecordsLoaded);
    QSignalSpy loaded(&wrapper, &SerialPortWrapper::RvMaxelLogItemsLoaded);
    TelemetryData live;
    live.setLogging(true);
    QObject::connect(&wrapper, &SerialPortWrapper::telemetryReceived, &live, &TelemetryData::parseZetaTelemetry);
    wrapper.setSerialPort(pty.link);
    wrapper.setRvMMode(true);
    wrapper.start();

    ASSERT_TRUE(waitUntil([&] { return wrapper.getState() == StateTerminal && devices.count() >= 1; }, 10000));
    EXPECT_EQ(wrapper.getBaudRate(), 250000);
    const Vector<Device> list = devices.last().first().value<Vector<Device>>();
    bool found = false;
    for (unsigned i = 0; i < list.count(); i++)
        found = found || (list[i].id == 0x12345678u && QByteArray(list[i].name) == "Rv Maxel");
    EXPECT_TRUE(found);

    // Live frames: the good frame's three items; the frame with a wrong CRC is dropped; of
    // the lying frame, the item before the liar.
    ASSERT_TRUE(waitUntil([&] { return telemetry.count() >= 4; }, 10000));
    const QByteArray first = telemetry.at(0).first().toByteArray();
    EXPECT_EQ(first.mid(8, 3), QByteArray::fromHex("009f0b"));
    const TelemetryVar* speed = live.getConstData().getConstParamById(0x00C80009, 1);
    ASSERT_NE(speed, nullptr);
    EXPECT_EQ(live.getConstData().getConstSensor(0x00C80009)->getName(), QStringLiteral("Live"));
    ASSERT_GE(speed->getConstItems().size(), 2);
    EXPECT_EQ(speed->getConstItems()[0].getRawInt(), 100);
    EXPECT_EQ(speed->getConstItems()[1].getRawInt(), 112);

    QMetaObject::invokeMethod(&wrapper, "RvMaxelReadFATRequest", Qt::QueuedConnection);
    ASSERT_TRUE(waitUntil([&] { return records.count() == 1; }, 15000));
    EXPECT_EQ(records.first().first().value<SoundFATVector>().size(), 4);
    QMetaObject::invokeMethod(&wrapper, "RvMaxelReadLogItems", Qt::QueuedConnection, Q_ARG(QList<int>, QList<int>{1}));
    ASSERT_TRUE(waitUntil([&] { return loaded.count() == 1; }, 15000));
    EXPECT_EQ(loaded.first().at(0).toInt(), 0);
    const QList<TelemetryDataPackage> logs = loaded.first().at(1).value<QList<TelemetryDataPackage>>();
    ASSERT_EQ(logs.size(), 1);
    EXPECT_EQ(logs[0].getLogName(), QStringLiteral("FLIGHT2"));
    // Still in the pinned state, the device still answering.
    EXPECT_EQ(wrapper.getState(), StateTerminal);
}

}  // namespace
