// The GPS-logger import: answers decoded from bytes built here, the recordings' items, the
// smoothing window, logs built from NMEA text and read back from the file they are saved to,
// and the link protocol against a scripted logger on a socat pty pair whose adapter echoes
// every byte (requests compared byte for byte).
#include "fwdata/fwmath.h"
#include "devices/lumeximporter.h"
#include "devices/lumexrecords.h"
#include "lumexpeer.h"
#include "telemetry/telemetrydata.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QSerialPort>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <optional>

namespace {

// An answer frame as the logger sends it: the header's fields at their bytes, CRC appended.
QByteArray lumexAnswer(uint8_t command, uint32_t address, uint32_t count, const QByteArray& text, uint16_t track = 0,
                       uint16_t value = 0, uint8_t day = 0, uint8_t month = 0, uint8_t year = 0, int textLength = -1)
{
    QByteArray f(28, '\0');
    f[0] = char(0x3C);
    f[1] = char(0x01);
    f[3] = char(command);
    for (int i = 0; i < 4; i++) {
        f[4 + i] = char((address >> (8 * i)) & 0xFF);
        f[8 + i] = char((count >> (8 * i)) & 0xFF);
    }
    f[12] = char(0x11);
    f[13] = char(0x22);
    f[14] = char(textLength < 0 ? text.size() : textLength);
    f[15] = char(track & 0xFF);
    f[16] = char(track >> 8);
    f[17] = char(value & 0xFF);
    f[18] = char(value >> 8);
    f[19] = char(day);
    f[20] = char(month);
    f[21] = char(year);
    f += text;
    f[2] = char(f.size() + 2);
    const uint16_t crc = getCrc16Init(f.constData(), unsigned(f.size()), 0);
    f.append(char(crc & 0xFF));
    f.append(char(crc >> 8));
    return f;
}

Lumex_NMEA_Packet lumexDecode(const QByteArray& bytes, int n = -1)
{
    return Lumex_NMEA_Packet(reinterpret_cast<const uint8_t*>(bytes.constData()), n < 0 ? int(bytes.size()) : n);
}

QByteArray nmeaChecksummed(const QByteArray& body)
{
    uint8_t sum = 0;
    for (char c : body)
        sum ^= uint8_t(c);
    return "$" + body + "*" + QByteArray::number(sum, 16).toUpper().rightJustified(2, '0') + "\r\n";
}

// A GGA sentence at second `s` of the day, moving north-east and climbing.
QByteArray lumexGga(int s, int i)
{
    const QByteArray time = QStringLiteral("%1%2%3.00")
                                .arg(s / 3600, 2, 10, QLatin1Char('0'))
                                .arg(s / 60 % 60, 2, 10, QLatin1Char('0'))
                                .arg(s % 60, 2, 10, QLatin1Char('0'))
                                .toLatin1();
    const QByteArray lat = QStringLiteral("50%1").arg(1.0 + i * 0.006, 7, 'f', 4, QLatin1Char('0')).toLatin1();
    const QByteArray lon = QStringLiteral("014%1").arg(1.0 + i * 0.012, 7, 'f', 4, QLatin1Char('0')).toLatin1();
    return nmeaChecksummed("GPGGA," + time + "," + lat + ",N," + lon + ",E,1,08,1.0," + QByteArray::number(200 + i) +
                           ".0,M,0.0,M,,");
}

TEST(LumexPacketTest, FieldsAreTakenOnlyWhereTheAnswerReaches)
{
    const QByteArray full = lumexAnswer(0x12, 0x01020304, 0x0A0B0C0D, "$GPGGA,123456", 0x0107, 0x0203, 30, 6, 21);
    const Lumex_NMEA_Packet p = lumexDecode(full);
    EXPECT_EQ(p.header, 0x013C);
    EXPECT_EQ(p.length, full.size());
    EXPECT_EQ(p.command, 0x12);
    EXPECT_EQ(p.address, 0x01020304u);
    EXPECT_EQ(p.count, 0x0A0B0C0Du);
    EXPECT_EQ(p.spare1, 0x11);
    EXPECT_EQ(p.spare2, 0x22);
    EXPECT_EQ(p.textLength, 13);
    EXPECT_EQ(p.track, 0x0107);
    EXPECT_EQ(p.value, 0x0203);
    EXPECT_EQ(p.day, 30);
    EXPECT_EQ(p.month, 6);
    EXPECT_EQ(p.year, 21);
    EXPECT_EQ(p.text, QByteArray("$GPGGA,123456"));

    // A length byte that is not the number of bytes: nothing after it.
    const Lumex_NMEA_Packet wrongLength = lumexDecode(full, int(full.size()) - 1);
    EXPECT_EQ(wrongLength.header, 0x013C);
    EXPECT_EQ(wrongLength.command, 0);
    EXPECT_TRUE(wrongLength.text.isEmpty());
    EXPECT_EQ(lumexDecode(full, 2).header, 0);

    // Short answers: each field only when the answer reaches past its last byte.
    struct Case
    {
        int n;
        uint32_t count;
        uint8_t spare2;
        uint16_t track;
        uint8_t day;
        uint8_t year;
    } cases[] = {{11, 0, 0, 0, 0, 0}, {12, 0x0A0B0C0D, 0, 0, 0, 0}, {16, 0x0A0B0C0D, 0x22, 0, 0, 0},
                 {17, 0x0A0B0C0D, 0x22, 0x0107, 0, 0}, {20, 0x0A0B0C0D, 0x22, 0x0107, 30, 0},
                 {22, 0x0A0B0C0D, 0x22, 0x0107, 30, 21}};
    for (const Case& c : cases) {
        QByteArray shortAnswer = full.left(c.n);
        shortAnswer[2] = char(c.n);
        const Lumex_NMEA_Packet s = lumexDecode(shortAnswer);
        EXPECT_EQ(s.count, c.count) << c.n;
        EXPECT_EQ(s.spare2, c.spare2) << c.n;
        EXPECT_EQ(s.track, c.track) << c.n;
        EXPECT_EQ(s.day, c.day) << c.n;
        EXPECT_EQ(s.year, c.year) << c.n;
        EXPECT_TRUE(s.text.isEmpty()) << c.n;
    }
}

TEST(LumexPacketTest, OversizedTextsAreCutToOneSentence)
{
    // The most an answer of 127 bytes can carry: 97 characters.
    const QByteArray longText = "$GPGGA," + QByteArray(90, 'x');
    const Lumex_NMEA_Packet cut = lumexDecode(lumexAnswer(0x13, 0, 0, longText));
    EXPECT_EQ(cut.textLength, 97);
    EXPECT_EQ(cut.text, longText.left(82));
    // A length byte up to 127 that claims more than the answer holds: no text at all.
    const Lumex_NMEA_Packet claims = lumexDecode(lumexAnswer(0x13, 0, 0, "$GPGGA,1", 0, 0, 0, 0, 0, 127));
    EXPECT_EQ(claims.textLength, 127);
    EXPECT_TRUE(claims.text.isEmpty());
    // The text field ends at a zero byte.
    EXPECT_EQ(lumexDecode(lumexAnswer(0x13, 0, 0, QByteArray("$GP\0GGA", 7))).text, QByteArray("$GP"));
}

TEST(LumexVersionTest, TheLoggersIdentityFromItsVersionAnswer)
{
    QByteArray body(30, '\0');
    body[21 - 4] = char(0x55);
    body[22 - 4] = char(0x0A);
    body[27 - 4] = char(0x07);
    body[28 - 4] = char(0x02);
    body[30 - 4] = char(0x01);
    body[31 - 4] = char(0xA8);
    body[33 - 4] = char(0x12);
    QByteArray frame = QByteArray("\x3C\x01\x24\x02", 4) + body;
    const uint16_t crc = getCrc16Init(frame.constData(), unsigned(frame.size()), 0);
    frame.append(char(crc & 0xFF));
    frame.append(char(crc >> 8));
    ASSERT_EQ(frame.size(), 36);
    // Every field lies within the 36 bytes: the answer is decoded (byte 34 is the CRC's first).
    const Device d = LumexLog::deviceFromVersion(reinterpret_cast<const uint8_t*>(frame.constData()), 36);
    EXPECT_EQ(d.id, 0xA801u | (uint32_t(0x12 | ((crc & 0xFF) << 8)) << 16));
    EXPECT_EQ(d.versionHW, 0x0A55);
    EXPECT_EQ(d.versionH, 2);
    EXPECT_EQ(d.versionL, 7);
    EXPECT_STREQ(d.name, "Lumex");
    EXPECT_EQ(d.protocol, 1);
    EXPECT_EQ(d.devType, GpsLogger);

    // Values beyond a short answer are 0.
    const Device shortAnswer = LumexLog::deviceFromVersion(reinterpret_cast<const uint8_t*>(frame.constData()), 32);
    EXPECT_EQ(shortAnswer.id, 0xA801u);
    EXPECT_EQ(shortAnswer.versionH, 2);
    const Device tiny = LumexLog::deviceFromVersion(reinterpret_cast<const uint8_t*>(frame.constData()), 10);
    EXPECT_EQ(tiny.id, 0u);
    EXPECT_EQ(tiny.versionHW, 0);
}

TEST(LumexRecordTest, HeadersBecomeDatedRecordingsUntilTheEmptyOne)
{
    LumexRecords records;
    ASSERT_TRUE(LumexLog::appendHead(records, lumexDecode(lumexAnswer(0x12, 1000, 3, "$GPGGA,123456.00,50", 7, 9, 30, 6, 21))));
    ASSERT_EQ(records.size(), 1);
    const LumexRecord& r = records.first();
    EXPECT_EQ(r.dateTime, QDateTime(QDate(2021, 6, 30), QTime(12, 34, 56), Qt::LocalTime));
    EXPECT_EQ(r.name, QStringLiteral("2021-06-30_0000_007"));
    EXPECT_EQ(r.address, 1000u);
    EXPECT_EQ(r.count, 3u);
    EXPECT_EQ(r.track, 7);
    EXPECT_EQ(r.value, 9);
    EXPECT_EQ(r.spare, 0x22);
    EXPECT_EQ(r.missing, 3);
    EXPECT_EQ(r.texts, QList<QByteArray>(3));
    EXPECT_EQ(r.values, QList<int>(3, 0));

    // Without text, still a recording when it has items; its date stays invalid.
    ASSERT_TRUE(LumexLog::appendHead(records, lumexDecode(lumexAnswer(0x12, 2000, 2, QByteArray(), 65535, 0, 255, 255, 255))));
    EXPECT_FALSE(records.last().dateTime.isValid());
    // Numbers only: the name can never leave the folder it is saved in.
    EXPECT_EQ(records.last().name, QStringLiteral("2255-255-255_0000_65535"));
    // A text that is not a GGA sentence leaves the date invalid too.
    ASSERT_TRUE(LumexLog::appendHead(records, lumexDecode(lumexAnswer(0x12, 3000, 1, "$GPRMC,123456.00", 1, 0, 1, 1, 21))));
    EXPECT_FALSE(records.last().dateTime.isValid());
    // A recording claiming more items than a logger holds is not listed, the list goes on.
    EXPECT_TRUE(LumexLog::appendHead(records, lumexDecode(lumexAnswer(0x12, 0, 0xFFFFFFFF, "$GPGGA,000000"))));
    EXPECT_EQ(records.size(), 3);
    // Neither text nor items: the end of the list.
    EXPECT_FALSE(LumexLog::appendHead(records, lumexDecode(lumexAnswer(0x12, 0, 0, QByteArray()))));
    EXPECT_EQ(records.size(), 3);
}

TEST(LumexRecordTest, ItemsAreStoredByAddressAndCountedOnce)
{
    LumexRecords records;
    ASSERT_TRUE(LumexLog::appendHead(records, lumexDecode(lumexAnswer(0x12, 1000, 3, "$GPGGA,1"))));
    LumexRecord& r = records.first();
    EXPECT_TRUE(LumexLog::addTrace(r, 1001, lumexDecode(lumexAnswer(0x13, 1001, 0, "B", 0, 42))));
    EXPECT_EQ(r.missing, 2);
    EXPECT_TRUE(LumexLog::addTrace(r, 1001, lumexDecode(lumexAnswer(0x13, 1001, 0, "C", 0, 43))));
    EXPECT_EQ(r.missing, 2);
    EXPECT_EQ(r.texts.at(1), QByteArray("C"));
    EXPECT_EQ(r.values.at(1), 43);
    // Outside the recording (above it, and below it through the unsigned difference).
    EXPECT_FALSE(LumexLog::addTrace(r, 1003, lumexDecode(lumexAnswer(0x13, 1003, 0, "D"))));
    EXPECT_FALSE(LumexLog::addTrace(r, 999, lumexDecode(lumexAnswer(0x13, 999, 0, "D"))));
    // Without text: ignored.
    EXPECT_FALSE(LumexLog::addTrace(r, 1000, lumexDecode(lumexAnswer(0x13, 1000, 0, QByteArray(), 0, 5))));
    EXPECT_EQ(r.missing, 2);
    EXPECT_EQ(r.texts, (QList<QByteArray>{QByteArray(), "C", QByteArray()}));
}

MyGeoPositionInfo lumexFix(double lat, double lon, qint64 ms)
{
    MyGeoPositionInfo fix;
    fix.setCoordinate(QGeoCoordinate(lat, lon, 100.0 + double(ms) / 1000.0));
    fix.setTimestamp(QDateTime(QDate(2021, 6, 30), QTime::fromMSecsSinceStartOfDay(int(ms)), Qt::UTC));
    fix.time = ms;
    return fix;
}

TEST(LumexSmoothingTest, ACentredWindowOverTheFixes)
{
    MovingAverage window(2);
    EXPECT_EQ(window.get().time, -1);
    window.insert(lumexFix(50.0, 14.0, 1000));
    window.insert(lumexFix(50.3, 14.3, 2000));
    EXPECT_EQ(window.get().time, -1);  // two fixes: not yet
    window.insert(lumexFix(50.6, 14.6, 3000));
    // Centred on fix 1, averaged over fixes 1 to 3.
    const MyGeoPositionInfo first = window.get();
    EXPECT_NEAR(first.coordinate().latitude(), 50.3, 1e-9);
    EXPECT_NEAR(first.coordinate().longitude(), 14.3, 1e-9);
    EXPECT_NEAR(first.coordinate().altitude(), 102.0, 1e-9);
    EXPECT_EQ(first.time, 2000);
    EXPECT_EQ(first.timestamp().time(), QTime(0, 0, 2));
    EXPECT_EQ(first.timestamp().date(), QDate(2021, 6, 30));

    // A window with fewer than three usable fixes gives an invalid fix.
    MovingAverage sparse(2);
    sparse.insert(lumexFix(50.0, 14.0, 1000));
    sparse.insert(MyGeoPositionInfo());
    sparse.insert(lumexFix(50.6, 14.6, 3000));
    EXPECT_FALSE(sparse.get().coordinate().isValid());
    EXPECT_EQ(sparse.get().time, -1);

    // Each line of an NMEA text gives one smoothed fix, in order.
    QByteArray text;
    for (int i = 0; i < 3; i++)
        text += lumexGga(3600 + i, i);
    const QList<MyGeoPositionInfo> three = LumexLog::smoothFixes(text, 2);
    ASSERT_EQ(three.size(), 3);
    for (const MyGeoPositionInfo& fix : three)
        EXPECT_EQ(fix.time, 3601000);  // every window holds all three
    EXPECT_TRUE(LumexLog::smoothFixes(lumexGga(3600, 0) + lumexGga(3601, 1), 2).isEmpty());
    text.clear();
    for (int i = 0; i < 6; i++)
        text += lumexGga(3600 + i, i);
    const QList<MyGeoPositionInfo> six = LumexLog::smoothFixes(text, 2);
    ASSERT_EQ(six.size(), 6);
    EXPECT_EQ(six.at(2).time, 3602000);
    EXPECT_EQ(six.at(5).time, 3604000);  // fixes 4 to 6
}

// Recordings with downloaded text become logs; one saved as a file and read back by the
// log reader gives the same variables and values.
TEST(LumexLogTest, RecordingsBecomeLogsThatTheLogReaderReadsBack)
{
    LumexRecords records;
    ASSERT_TRUE(LumexLog::appendHead(records, lumexDecode(lumexAnswer(0x12, 0, 8, lumexGga(45296, 0), 7, 0, 30, 6, 21))));
    ASSERT_TRUE(LumexLog::appendHead(records, lumexDecode(lumexAnswer(0x12, 100, 4, QByteArray(), 8))));
    for (int i = 0; i < 8; i++)
        ASSERT_TRUE(LumexLog::addTrace(records[0], uint32_t(i),
                                       lumexDecode(lumexAnswer(0x13, uint32_t(i), 0, lumexGga(45296 + i, i), 0,
                                                               uint16_t(i == 3 ? 7 : 8 * i + 3)))));
    Device logger;
    logger.id = 0x1234A801;
    strcpy_safe(logger.name, sizeof logger.name, "Lumex");
    const QList<TelemetryDataPackage> logs = LumexLog::buildLogs(records, logger);
    ASSERT_EQ(logs.size(), 1);  // the second recording was never downloaded
    const TelemetryDataPackage& log = logs.first();
    EXPECT_EQ(log.getLogName(), QStringLiteral("2021-06-30_0000_007"));
    EXPECT_EQ(log.getLogDateTime(), QDateTime(QDate(2021, 6, 30), QTime(12, 34, 56), Qt::LocalTime));
    const TelemetrySensor* sensor = log.getConstSensor(0x1234A801);
    ASSERT_NE(sensor, nullptr);
    EXPECT_EQ(sensor->getName(), QStringLiteral("Lumex"));
    const TelemetryVar* latitude = log.getConstParamById(0x1234A801, 2);
    ASSERT_NE(latitude, nullptr);
    EXPECT_EQ(latitude->getConstItems().size(), 8);
    EXPECT_EQ(latitude->getConstItems().first().getTimestamp(), 0);  // times from the first fix

    // Impulses: value / 8 in thousandths, none for a value of 7 or less (item 3; item 0 is 3).
    const TelemetryVar* impulse = log.getConstParamById(0x1234A801, 12);
    ASSERT_NE(impulse, nullptr);
    EXPECT_EQ(impulse->getName(), QStringLiteral("Impulse"));
    EXPECT_EQ(impulse->getUnit(), QStringLiteral("ms"));
    ASSERT_EQ(impulse->getConstItems().size(), 6);
    EXPECT_EQ(impulse->getConstItems().at(0).getRawInt(), (8 * 1 + 3) / 8);
    EXPECT_EQ(impulse->getConstItems().at(0).getDecimals(), 3u);
    // Fix 1 smoothed over fixes 0 to 3 (1.5 s), the log starting at fix 0 over fixes 0 to 2 (1 s).
    EXPECT_EQ(impulse->getConstItems().at(0).getTimestamp(), 500);

    // Speeds between the smoothed fixes: one per step, the last fix has none.
    const TelemetryVar* absolute = log.getConstParamById(0x1234A801, Lumex::kParamAbsoluteSpeed);
    ASSERT_NE(absolute, nullptr);
    EXPECT_EQ(absolute->getName(), QStringLiteral("Absolute speed"));
    EXPECT_EQ(absolute->getUnit(), QStringLiteral("m/s"));
    ASSERT_EQ(absolute->getConstItems().size(), 7);
    // 0.006' north and 0.012' east a second, 1 m up: about 11.1 m/s on the ground.
    const double ground = QGeoCoordinate(50.0 + 1.0 / 60, 14.0 + 1.0 / 60)
                              .distanceTo(QGeoCoordinate(50.0 + 1.006 / 60, 14.0 + 1.012 / 60));
    EXPECT_NEAR(absolute->getConstItems().at(3).getRawInt(), std::lround(std::sqrt(ground * ground + 1.0) * 10), 1);
    const TelemetryVar* groundSpeed =
        log.getConstParamById(0x1234A801, uint8_t(NMEALogLoader::getAttributeParam(QGeoPositionInfo::GroundSpeed)));
    ASSERT_NE(groundSpeed, nullptr);
    EXPECT_EQ(groundSpeed->getConstItems().size(), 7);

    // The saved log, read back by the program's log reader.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(log.getLogName() + QStringLiteral(".log"));
    ASSERT_TRUE(log.exportDataToFile(file));
    TelemetryData reader;
    ASSERT_TRUE(reader.loadData(file));
    const TelemetryDataPackage& back = reader.getConstData();
    for (int param : {2, 3, 6, Lumex::kParamAbsoluteSpeed, Lumex::kParamImpulse}) {
        const TelemetryVar* original = log.getConstParamById(0x1234A801, uint8_t(param));
        const TelemetryVar* read = back.getConstParamById(0x1234A801, uint8_t(param));
        ASSERT_NE(read, nullptr) << param;
        EXPECT_EQ(read->getName(), original->getName()) << param;
        ASSERT_EQ(read->getConstItems().size(), original->getConstItems().size()) << param;
        for (int i = 0; i < original->getConstItems().size(); i++) {
            EXPECT_NEAR(read->getConstItems().at(i).getRawDouble(), original->getConstItems().at(i).getRawDouble(),
                        1e-6)
                << param << " item " << i;
            EXPECT_EQ(read->getConstItems().at(i).getTimestamp(), original->getConstItems().at(i).getTimestamp());
        }
    }
}

// ---- the link against a scripted logger ----

class LumexLinkTest : public ::testing::Test
{
protected:
    void start(const QStringList& flags)
    {
        ASSERT_TRUE(startPtyPair(pty));
        requestLog = pty.dir.filePath(QStringLiteral("requests.log"));
        ASSERT_TRUE(startLumexPeer(peer, pty, requestLog, flags));
        port.setPortName(pty.link);
        ASSERT_TRUE(port.open(QIODevice::ReadWrite));
        port.setBaudRate(LumexImporter::kSlowBaud);
        // The silent logger is timed as the adapter is.
        if (!flags.contains(QStringLiteral("silent")))
            slow.emplace();
        importer = new LumexImporter(&port, nullptr);
    }
    void TearDown() override
    {
        slow.reset();
        delete importer;
        port.close();
        peer.kill();
        peer.waitForFinished(5000);
    }
    // Ticks the importer as the bus master does until `done` or the time runs out.
    bool tickUntil(const std::function<bool()>& done, int ms = 30000)
    {
        QDeadlineTimer deadline(ms);
        while (!done() && !deadline.hasExpired()) {
            int delay = 20;
            importer->processTick(20, &delay);
            QTest::qWait(qMax(1, delay / 4));
        }
        return done();
    }
    QStringList requests() const
    {
        QFile f(requestLog);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromLatin1(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    bool listRecordings(QSignalSpy& headers)
    {
        importer->readHeaders();
        return tickUntil([&] { return headers.count() > 0; });
    }

    PtyPair pty;
    QProcess peer;
    QString requestLog;
    QSerialPort port;
    std::optional<SlowLoggerWaits> slow;
    LumexImporter* importer = nullptr;
};

TEST_F(LumexLinkTest, DetectsListsAndDownloadsRecordingsFrameByFrame)
{
    ASSERT_NO_FATAL_FAILURE(start({}));
    QSignalSpy devices(importer, &LumexImporter::newDevice);
    QSignalSpy headers(importer, &LumexImporter::headersLoaded);
    QSignalSpy logs(importer, &LumexImporter::recordsLoaded);
    QSignalSpy progress(importer, &DeviceManager::progressChanged);
    ASSERT_TRUE(listRecordings(headers));
    ASSERT_GE(devices.count(), 1);
    const Device logger = devices.first().first().value<Device>();
    EXPECT_EQ(logger.id & 0xFFFF, 0xA801u);
    EXPECT_EQ(logger.versionHW, 0x0A55);
    EXPECT_EQ(logger.devType, GpsLogger);
    const LumexRecords list = headers.first().first().value<LumexRecords>();
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list.at(0).name, QStringLiteral("2021-06-30_0000_007"));
    EXPECT_EQ(list.at(0).dateTime, QDateTime(QDate(2021, 6, 30), QTime(12, 34, 56), Qt::LocalTime));
    EXPECT_EQ(list.at(1).count, 3u);
    EXPECT_FALSE(list.at(1).dateTime.isValid());
    EXPECT_EQ(list.at(2).count, 40u);
    EXPECT_EQ(importer->currentState(), LumexImporter::Idle);
    // Detection, then the same header request until the empty header: three recordings and the end.
    EXPECT_EQ(requests().mid(0, 7), (QStringList{"3E010701FF7733", "3E010602AECF", "3E01070103940E",
                                                 "3E010E12FFFFFFFFFF0000006332", "3E010E12FFFFFFFFFF0000006332",
                                                 "3E010E12FFFFFFFFFF0000006332", "3E010E12FFFFFFFFFF0000006332"}));

    importer->readRecords({0, 2});
    ASSERT_TRUE(tickUntil([&] { return logs.count() > 0; }));
    EXPECT_EQ(logs.first().at(0).toInt(), 0);
    const auto built = logs.first().at(1).value<QList<TelemetryDataPackage>>();
    ASSERT_EQ(built.size(), 2);
    EXPECT_EQ(built.at(0).getLogName(), QStringLiteral("2021-06-30_0000_007"));
    EXPECT_EQ(built.at(1).getLogName(), QStringLiteral("2021-07-02_0000_009"));
    const TelemetryVar* latitude = built.at(1).getConstParamById(logger.id, 2);
    ASSERT_NE(latitude, nullptr);
    EXPECT_EQ(latitude->getConstItems().size(), 40);
    EXPECT_EQ(importer->recordList().at(2).missing, 0);
    EXPECT_EQ(importer->recordList().at(1).missing, 3);  // not asked for
    // Each streamed answer at its own place: item i is second i of the recording.
    for (int i = 0; i < 40; i++)
        EXPECT_TRUE(importer->recordList().at(2).texts.at(i).startsWith(
            QStringLiteral("$GPGGA,1500%1").arg(i, 2, 10, QLatin1Char('0')).toLatin1()))
            << i;

    const QStringList sent = requests();
    // The fast rate (divisor 32), the blocks of 16 items, and back to the slow rate (208).
    EXPECT_TRUE(sent.contains(QStringLiteral("3E0109060120005137")));
    EXPECT_TRUE(sent.contains(QStringLiteral("3E010E13B80B0000100000004570")));  // 3000, 16 items
    EXPECT_TRUE(sent.contains(QStringLiteral("3E010E13D80B0000080000003D85")));  // 3032, 8 items
    EXPECT_EQ(sent.last(), QStringLiteral("3E01090601D000594B"));
    for (const QString& request : sent)  // nothing re-read alone
        EXPECT_FALSE(request.startsWith(QStringLiteral("3E010E13")) && request.mid(16, 4) == QStringLiteral("0100"))
            << request.toStdString();
    EXPECT_EQ(port.baudRate(), LumexImporter::kSlowBaud);
    // Progress of each recording ends at 100.
    QList<int> percents;
    for (const QList<QVariant>& p : progress)
        percents.append(p.first().toInt());
    EXPECT_TRUE(percents.contains(40));  // 16 of the last recording's 40 items
    EXPECT_TRUE(percents.contains(80));
    EXPECT_EQ(percents.last(), 100);

    // One more tick and the importer is idle.
    int delay = 0;
    importer->processTick(20, &delay);
    EXPECT_EQ(importer->currentState(), LumexImporter::Idle);
}

TEST_F(LumexLinkTest, BadAnswersAreReadAgain)
{
    ASSERT_NO_FATAL_FAILURE(start({QStringLiteral("badcrc")}));
    QSignalSpy headers(importer, &LumexImporter::headersLoaded);
    QSignalSpy logs(importer, &LumexImporter::recordsLoaded);
    ASSERT_TRUE(listRecordings(headers));
    importer->readRecords({2});
    ASSERT_TRUE(tickUntil([&] { return logs.count() > 0; }));
    // The item behind the bad CRC was asked for alone, and the recording is whole.
    EXPECT_EQ(requests().count(QStringLiteral("3E010E13BE0B000001000000EEB2")), 1);
    EXPECT_EQ(requests().count(QStringLiteral("3E010E13B80B0000100000004570")), 1);
    EXPECT_EQ(importer->recordList().at(2).missing, 0);
}

TEST_F(LumexLinkTest, NineBadAnswersMakeTheBlockBeReadAgain)
{
    ASSERT_NO_FATAL_FAILURE(start({QStringLiteral("badblock")}));
    QSignalSpy headers(importer, &LumexImporter::headersLoaded);
    QSignalSpy logs(importer, &LumexImporter::recordsLoaded);
    ASSERT_TRUE(listRecordings(headers));
    importer->readRecords({2});
    ASSERT_TRUE(tickUntil([&] { return logs.count() > 0; }));
    EXPECT_EQ(requests().count(QStringLiteral("3E010E13B80B0000100000004570")), 2);
    EXPECT_EQ(importer->recordList().at(2).missing, 0);
}

TEST_F(LumexLinkTest, AnItemThatNeverComesIsAskedForAFewTimesThenReported)
{
    ASSERT_NO_FATAL_FAILURE(start({QStringLiteral("missing")}));
    QSignalSpy headers(importer, &LumexImporter::headersLoaded);
    QSignalSpy logs(importer, &LumexImporter::recordsLoaded);
    QSignalSpy errors(importer, &LumexImporter::error);
    ASSERT_TRUE(listRecordings(headers));
    importer->readRecords({0});
    ASSERT_TRUE(tickUntil([&] { return errors.count() > 0; }));
    EXPECT_EQ(errors.first().first().toString(), QStringLiteral("Download error"));
    EXPECT_EQ(requests().count(QStringLiteral("3E010E13ED030000010000005BD8")), LumexImporter::kMissingItemTries);
    EXPECT_EQ(logs.count(), 0);
    EXPECT_EQ(importer->currentState(), LumexImporter::Idle);
}

TEST_F(LumexLinkTest, APartlyEchoedRequestHasItsRestWrittenAgain)
{
    ASSERT_NO_FATAL_FAILURE(start({QStringLiteral("partialecho"), QStringLiteral("oversize")}));
    QSignalSpy headers(importer, &LumexImporter::headersLoaded);
    QSignalSpy logs(importer, &LumexImporter::recordsLoaded);
    ASSERT_TRUE(listRecordings(headers));
    EXPECT_EQ(requests().mid(0, 3), (QStringList{"3E010701FF7733", "+01FF7733", "3E010602AECF"}));
    // An oversized item text is kept cut to one sentence's length.
    importer->readRecords({0});
    ASSERT_TRUE(tickUntil([&] { return logs.count() > 0; }));
    EXPECT_EQ(importer->recordList().at(0).texts.at(2).size(), Lumex::kMaxText);
    EXPECT_EQ(importer->recordList().at(0).missing, 0);
}

TEST_F(LumexLinkTest, CancelRowsThatDoNotExistAndAnEmptyLogger)
{
    ASSERT_NO_FATAL_FAILURE(start({}));
    QSignalSpy headers(importer, &LumexImporter::headersLoaded);
    QSignalSpy logs(importer, &LumexImporter::recordsLoaded);
    ASSERT_TRUE(listRecordings(headers));
    // Cancelled in the middle: every recording as if never read, the importer idle.
    importer->readRecords({2});
    ASSERT_TRUE(tickUntil([&] { return importer->recordList().at(2).missing < 40; }));
    importer->cancelLoading();
    EXPECT_EQ(importer->currentState(), LumexImporter::Idle);
    EXPECT_EQ(importer->recordList().at(2).missing, 40);
    EXPECT_EQ(importer->recordList().at(2).texts, QList<QByteArray>(40));

    // Cancelled before the next tick took it up: the download does not begin.
    const int before = int(requests().size());
    importer->readRecords({0});
    importer->cancelLoading();
    for (int i = 0; i < 5; i++) {
        int delay = 0;
        importer->processTick(20, &delay);
    }
    EXPECT_EQ(importer->currentState(), LumexImporter::Idle);
    for (const QString& request : requests().mid(before))
        EXPECT_FALSE(request.startsWith(QStringLiteral("3E010E13"))) << request.toStdString();
    EXPECT_EQ(logs.count(), 0);

    // A row that does not exist ends the download at once, with nothing read.
    importer->readRecords({5});
    ASSERT_TRUE(tickUntil([&] { return logs.count() > 0; }));
    EXPECT_TRUE(logs.first().at(1).value<QList<TelemetryDataPackage>>().isEmpty());
}

TEST_F(LumexLinkTest, ALoggerWithoutRecordings)
{
    ASSERT_NO_FATAL_FAILURE(start({QStringLiteral("norecords")}));
    QSignalSpy headers(importer, &LumexImporter::headersLoaded);
    ASSERT_TRUE(listRecordings(headers));
    EXPECT_TRUE(headers.first().first().value<LumexRecords>().isEmpty());
    EXPECT_EQ(importer->currentState(), LumexImporter::Done);
    int delay = 0;
    importer->processTick(20, &delay);
    EXPECT_EQ(importer->currentState(), LumexImporter::Idle);
    EXPECT_EQ(delay, 20);
}

TEST_F(LumexLinkTest, OnlyTheFirst255RecordingsAreListed)
{
    ASSERT_NO_FATAL_FAILURE(start({QStringLiteral("tracks=300")}));
    QSignalSpy headers(importer, &LumexImporter::headersLoaded);
    ASSERT_TRUE(listRecordings(headers));
    const LumexRecords list = headers.first().first().value<LumexRecords>();
    ASSERT_EQ(list.size(), LumexImporter::kMaxHeaders);
    EXPECT_EQ(list.last().track, 255);
    EXPECT_EQ(requests().count(QStringLiteral("3E010E12FFFFFFFFFF0000006332")), LumexImporter::kMaxHeaders);
}

TEST_F(LumexLinkTest, NoLoggerBehindTheAdapterIsReported)
{
    ASSERT_NO_FATAL_FAILURE(start({QStringLiteral("silent")}));
    QSignalSpy errors(importer, &LumexImporter::error);
    importer->readHeaders();
    ASSERT_TRUE(tickUntil([&] { return errors.count() > 0; }, 20000));
    EXPECT_EQ(errors.first().first().toString(), QStringLiteral("No Lumex module detected."));
    EXPECT_FALSE(importer->isConnected());
    EXPECT_EQ(requests().first(), QStringLiteral("3E010701FF7733"));
}

}  // namespace
