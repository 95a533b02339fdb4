// The NMEA reader's own reading of the common fix sentences against Qt Positioning's parser:
// every line, of the usual shape or not, gives the same fix both ways.
#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtPositioning/QNmeaPositionInfoSource>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "telemetry/nmeafix.h"
#include "telemetry/nmealogloader.h"
#include "telemetry/telemetrydata.h"
#include "telemetrytestsupport.h"

namespace nmeafixtest {

QByteArray sentence(const QByteArray& body) {
  uint8_t sum = 0;
  for (char c : body) sum ^= uint8_t(c);
  return '$' + body + '*' + QByteArray::number(sum, 16).rightJustified(2, '0').toUpper() + "\r\n";
}

// The fix of one line as Qt Positioning reads it, with the reader's satellite rule for GGA.
class QtReference : public QNmeaPositionInfoSource {
public:
  QtReference() : QNmeaPositionInfoSource(SimulationMode) {}
  MyGeoPositionInfo read(const QByteArray& line) {
    MyGeoPositionInfo info;
    const QList<QByteArray> fields = line.split(',');
    if (fields.first().toUpper().contains("GGA")) {
      bool ok = false;
      const int satellites = fields.size() > 7 ? fields[7].toInt(&ok) : 0;
      if (!ok || fields[7].isEmpty() || satellites < NmeaInfoSourceLoader::kMinSatellites)
        return MyGeoPositionInfo();
      info.satellites = satellites;
    }
    bool fix = false;
    if (!parsePosInfoFromNmeaData(line.constData(), int(line.size()), &info, &fix) || !fix)
      return MyGeoPositionInfo();
    return info;
  }
};

MyGeoPositionInfo readThroughLoader(const QByteArray& line) {
  QByteArray copy = line;
  QBuffer buffer(&copy);
  buffer.open(QIODevice::ReadOnly);
  NmeaInfoSourceLoader loader(&buffer);
  return loader.getNextItem();
}

bool same(double a, double b) {
  return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof a) == 0;
}

void expectSameFix(const QByteArray& line, const MyGeoPositionInfo& want, const MyGeoPositionInfo& got) {
  SCOPED_TRACE(line.constData());
  EXPECT_EQ(got.coordinate().isValid(), want.coordinate().isValid());
  EXPECT_TRUE(same(got.coordinate().latitude(), want.coordinate().latitude()))
      << got.coordinate().latitude() << " " << want.coordinate().latitude();
  EXPECT_TRUE(same(got.coordinate().longitude(), want.coordinate().longitude()))
      << got.coordinate().longitude() << " " << want.coordinate().longitude();
  EXPECT_TRUE(same(got.coordinate().altitude(), want.coordinate().altitude()));
  EXPECT_EQ(got.timestamp().date(), want.timestamp().date());
  EXPECT_EQ(got.timestamp().time(), want.timestamp().time());
  EXPECT_EQ(got.timestamp().timeSpec(), want.timestamp().timeSpec());
  EXPECT_EQ(got.satellites, want.satellites);
  for (int a = 0; a <= 5; ++a) {
    const auto attribute = QGeoPositionInfo::Attribute(a);
    EXPECT_EQ(got.hasAttribute(attribute), want.hasAttribute(attribute)) << "attribute " << a;
    EXPECT_TRUE(same(got.attribute(attribute), want.attribute(attribute))) << "attribute " << a;
  }
}

NmeaFix::Kind kindOf(const QByteArray& line) {
  NmeaFix fix;
  return readNmeaFix(line.constData(), int(line.size()), NmeaInfoSourceLoader::kMinSatellites, &fix);
}

TEST(NmeaFix, SentencesOfTheUsualShapeGiveQtPositioningsFix) {
  // Body, and whether the reader reads it itself (the others go to Qt Positioning's parser).
  const struct {
    const char* body;
    bool own;
  } rows[] = {
      {"GPGGA,235900.00,5006.0000,N,01424.0000,E,1,5,1.0,300.5,M,0.0,M,,", true},
      {"GPGGA,100000.20,5006.0060,S,01424.0120,W,1,08,0.9,-12.34,M,46.9,M,,", true},
      {"GNGGA,100000.123,5006.0060,N,01424.0120,E,2,08,0.9,300,M,46.9,M,,", true},
      {"GPGGA,100000.5,5099.0000,N,18000.0000,W,6,12,,300.1,M,46.9,M,,", true},
      {"GPGGA,100000,9000.0000,S,00000.0000,E,1,08,0.9,,M,46.9,M,,", true},
      {"GPGGA,100000.00,5006,N,01424,E,1,08,0.9,300.1", true},
      {"GPGGA,100000.00,5006.0060,N,01424.0120,E,0,08,0.9,300.1,M,46.9,M,,", true},   // no fix
      {"GPGGA,100000.00,5006.0060,N,01424.0120,E,1,03,0.9,300.1,M,46.9,M,,", true},   // 3 satellites
      {"GPGGA,100000.00,5006.0060,N,01424.0120,E,1,,0.9,300.1,M,46.9,M,,", false},
      {"GPGGA,100000.00,,,,,1,08,0.9,300.1,M,46.9,M,,", false},
      {"GPGGA,,5006.0060,N,01424.0120,E,1,08,0.9,300.1,M,46.9,M,,", false},
      {"GPGGA,100060.00,5006.0060,N,01424.0120,E,1,08,0.9,300.1,M,46.9,M,,", false},
      {"GPGGA,250000.00,5006.0060,N,01424.0120,E,1,08,0.9,300.1,M,46.9,M,,", false},
      {"GPGGA,100000.00,9106.0060,N,01424.0120,E,1,08,0.9,300.1,M,46.9,M,,", false},
      {"GPGGA,100000.00,5006.0060,X,01424.0120,E,1,08,0.9,300.1,M,46.9,M,,", false},
      {"GPGGA,100000.00,5006.0060,N,01424.0120,E,1,08,abc,300.1,M,46.9,M,,", false},
      {"GPGGA,100000.00,5006.0060,N,01424.0120,E,1,08,0.9,3e2,M,46.9,M,,", false},
      {"GPGGA,100000.1234,5006.0060,N,01424.0120,E,1,08,0.9,300.1,M,46.9,M,,", false},
      {"GPGGA,100000.00,5006.0060,N,01424.0120,E,1", false},
      {"GPRMC,000300.00,A,5024.0000,N,01442.0000,W,10.0,90.0,150526,,", true},
      {"GPRMC,100000.20,A,5006.0060,N,01424.0120,E,12.5,84.4,150526,3.1,W", true},
      {"GNRMC,100000.20,A,5006.0060,N,01424.0120,E,12.5,84.4,150599,3.1,E,A", true},
      {"GPRMC,100000.20,A,5006.0060,N,01424.0120,E,,,,,", true},
      {"GPRMC,100000.20,A,5006.0060,N,01424.0120,E,0,0,010100,0,E", true},
      {"GPRMC,100000.20,A,5006.0060,N,01424.0120,E,12.5,84.4,320526,3.1,W", true},
      {"GPRMC,100000.20,A,5006.0060,N,01424.0120,E,12.5,84.4,290200,3.1,W", true},
      {"GPRMC,100000.20,A,5006.0060,N,01424.0120,E,12.5,84.4,290204,3.1,W", true},
      {"GPRMC,100000.20,A,5006.0060,N,01424.0120,E,12.5,84.4,150526,3.1,", true},
      {"GPRMC,100000.20,A,5006.0060,N,01424.0120,E,12.5,84.4,150526,,W", true},
      {"GPRMC,100000.20,V,5006.0060,N,01424.0120,E,12.5,84.4,150526,3.1,W", true},
      {"GPRMC,100000.20,V,,,,,,,,,", true},
      {"GPRMC,100000.20,A,5006.0060,N,01424.0120,E,12.5,84.4,150526,3.1", false},
      {"GPRMC,100000.20,X,5006.0060,N,01424.0120,E,12.5,84.4,150526,3.1,W", false},
      {"GPRMC,100000.20,A,5006.0060,N,01424.0120,E,fast,84.4,150526,3.1,W", false},
      {"GPVTG,84.4,T,,M,12.5,N,23.2,K", true},
      {"GPVTG,84.4,T,80.1,M,12.5,N,23.2,K,D", true},
      {"GPVTG,,T,,M,,N,,K,N", true},
      {"GPGSA,A,3,04,05,,09,12,,,24,,,,,2.5,1.3,2.1", true},
      {"GPGSV,2,1,08,01,40,083,46,02,17,308,41,12,07,344,39,14,22,228,45", true},
      {"GPGLL,5006.0060,N,01424.0120,E,100000.00,A,A", false},
      // Numbers of more than fifteen digits, and a negative zero.
      {"GPGGA,100000,5006.006012345678,N,01424.0120,E,1,08,0.9,300.1,M,46.9,M,,", true},
      {"GPGGA,100000,5006.0060,N,01424.0120,E,1,08,0.9,12.34567890123456,M,,M,,", true},
      {"GPGGA,100000.00,5006.0060,N,01424.0120,E,1,08,0.9,-0.0,M,46.9,M,,", true},
      // More fields than a fix has, and a '$' or '*' inside the sentence, far from its start.
      {"GPGGA,100000.00,5006.0060,N,01424.0120,E,1,08,0.9,300.1,M,46.9,M,,,,,,", false},
      {"GPGGA,100000.00,5006.0060,N,01424.01$0,E,1,08,0.9,300.1,M,46.9,M,,", false},
      {"GPRMC,100000.20,A,5006.0060,N,01424.0120,E,12.5,84.4*150526,3.1,W", false},
      {"GPZDA,100000.00,15,05,2026,00,00", false},
  };
  QtReference qt;
  for (const auto& row : rows) {
    const QByteArray line = sentence(row.body);
    EXPECT_EQ(kindOf(line) != NmeaFix::Other, row.own) << row.body;
    const MyGeoPositionInfo want = qt.read(line);
    // A sentence that gives no fix gives no position through Qt Positioning either, so no
    // sample; the satellite sentences' dilutions, which Qt Positioning keeps as accuracies of
    // that missing position, are not read.
    if (kindOf(line) == NmeaFix::NoFix) {
      EXPECT_FALSE(want.coordinate().isValid()) << row.body;
    }
    const QByteArray type = QByteArray(row.body).mid(2, 3);
    if (type != "GSA" && type != "GSV") expectSameFix(line, want, readThroughLoader(line));
  }

  // Lines that are not sentences of the usual shape: a wrong, missing or lower-case checksum,
  // no line end, another line's start, no "$", nothing.
  const QByteArray good = "$GPGGA,100000.00,5006.0060,N,01424.0120,E,1,08,0.9,300.1,M,46.9,M,,*60";
  for (const QByteArray& line :
       {good, good + "\n", QByteArray(good).replace("*60", "*00\r\n"), QByteArray(good).replace("*60", "\r\n"),
        QByteArray(good).mid(1) + "\r\n", QByteArray("$GPVTG,84.4,T,,M,12.5,N,23.2,K*5d\r\n"),
        QByteArray("$GPVTG,84.4,T,,M,12.5,N,23.2,K*5D  \r\n"), QByteArray("$GPGSV,garbage\r\n"),
        QByteArray("$GPGSA,A,3,04,05,,09,12,,,24,,,,,2.5,1.3,2.1*00\r\n"),
        QByteArray("$GPVTG,84.4,T,,M,12.5,N,23.2,K,,,,,,,,,,,,,,,,*5D\r\n"),
        QByteArray("$GPGSV,$GPGGA,100000.00,5006.0060,N,01424.0120,E,1,08,0.9,300.1,M,46.9,M,,*60\r\n"),
        QByteArray("$GPGGA,$GPGGA,1*00\r\n"), QByteArray("hello\r\n"), QByteArray("\r\n")}) {
    expectSameFix(line, qt.read(line), readThroughLoader(line));
  }
  EXPECT_EQ(kindOf(good), NmeaFix::Fix);
  EXPECT_EQ(kindOf(QByteArray(good).replace("*60", "*00")), NmeaFix::Other);
}

// A GGA (odd index) or RMC fix with coordinates, times, altitudes, speeds and dates over their
// whole ranges.
QByteArray randomFixBody(std::mt19937& rng, int index) {
  auto digits = [&](int n) {
    QByteArray s;
    for (int i = 0; i < n; ++i) s += char('0' + rng() % 10);
    return s;
  };
  auto angle = [&](int degreeDigits, int maxDegrees) {
    return QByteArray::number(int(rng() % maxDegrees)).rightJustified(degreeDigits, '0') +
           QByteArray::number(int(rng() % 60)).rightJustified(2, '0') + '.' + digits(1 + int(rng() % 5));
  };
  auto time = [&]() {
    QByteArray t = QByteArray::number(int(rng() % 24)).rightJustified(2, '0') +
                   QByteArray::number(int(rng() % 60)).rightJustified(2, '0') +
                   QByteArray::number(int(rng() % 60)).rightJustified(2, '0');
    const int decimals = int(rng() % 4);
    return decimals ? t + '.' + digits(decimals) : t;
  };
  auto number = [&](int maxWhole) {
    return QByteArray::number(int(rng() % maxWhole)) + '.' + digits(1 + int(rng() % 3));
  };
  const QByteArray position = angle(2, 90) + (rng() % 2 ? ",N," : ",S,") + angle(3, 180) + (rng() % 2 ? ",E" : ",W");
  QByteArray body;
  if (index % 2) {
    body = "GPGGA," + time() + ',' + position + ",1," + QByteArray::number(4 + int(rng() % 10)) + ',' +
           number(10) + ',' + (rng() % 2 ? "-" : "") + number(9000) + ",M,46.9,M,,";
  } else {
    body = "GPRMC," + time() + ",A," + position + ',' + number(500) + ',' + number(360) + ',' +
           QByteArray::number(1 + int(rng() % 28)).rightJustified(2, '0') +
           QByteArray::number(1 + int(rng() % 12)).rightJustified(2, '0') + digits(2) + ',' + number(30) +
           (rng() % 2 ? ",E" : ",W");
  }
  return body;
}

TEST(NmeaFix, RandomFixesReadAsQtPositioningReadsThem) {
  // The angles and units must come out to the last bit.
  std::mt19937 rng(57);
  QtReference qt;
  for (int i = 0; i < 3000; ++i) {
    const QByteArray body = randomFixBody(rng, i);
    const QByteArray line = sentence(body);
    ASSERT_EQ(kindOf(line), NmeaFix::Fix) << body.constData();
    expectSameFix(line, qt.read(line), readThroughLoader(line));
    if (HasFailure()) break;
  }
}

// The lines of a device as the position source reads them: QIODevice::readLine into its buffer
// while the device has bytes left.
std::vector<QByteArray> linesByReadLine(QIODevice* device) {
  std::vector<QByteArray> lines;
  char buffer[NmeaInfoSourceLoader::kLineBytes + 1];
  while (!device->atEnd()) {
    const qint64 n = device->readLine(buffer, sizeof buffer);
    if (n > 0) lines.emplace_back(buffer, int(n));
  }
  return lines;
}

std::vector<QByteArray> linesByNmeaLines(QIODevice* device, qint64* taken) {
  std::vector<QByteArray> lines;
  NmeaLines reader(device);
  const char* line;
  int size;
  while (reader.next(&line, &size)) lines.emplace_back(line, size);
  *taken = reader.taken();
  return lines;
}

// Lines as readLine reads them: line ends where a piece of a long line ends, empty lines, no
// line end at the end, and megabytes of random lines across the reader's reads; in text mode
// with carriage returns only before line feeds (elsewhere readLine keeps or drops them by
// where its own buffer stands), in binary mode anywhere.
TEST(NmeaLines, LinesReadInBlocksAsReadLineReadsThem) {
  const QByteArray x81(81, 'x'), x80(80, 'x'), x79(79, 'x');
  std::vector<QByteArray> contents = {
      "",
      "\n",
      "\r\n",
      "$GPGGA,1\r\n$GPRMC,2\n\n\r\n",
      "no line end",
      x80 + "\r\n" + x79 + "\r\n" + x81 + "\r\n" + x81 + "\n" + x80 + "\n",
      QByteArray(500, 'y') + "\r\n" + QByteArray(163, 'z'),
  };
  std::vector<QByteArray> strayCarriageReturns = {
      "\r", "ends in \r", "a\rb\r\nc\r\r\nd\n\re", x79 + "\r\r\n" + x80 + "\r\r\n" + "\r\r\r\n",
  };
  std::mt19937 rng(85);
  for (int k = 0; k < 4; ++k) {
    QByteArray random;
    const char alphabet[] = "$GPA,0123.*\r\n";
    while (random.size() < (3 << 20) + k * 4099) {
      const int length = int(rng() % 3 == 0 ? rng() % 200 : rng() % 90);
      for (int i = 0; i < length; ++i) {
        const char c = alphabet[rng() % (sizeof alphabet - 1)];
        random += c == '\r' && k < 2 ? '\n' : c;
      }
      random += rng() % 2 ? "\r\n" : "\n";
    }
    (k < 2 ? contents : strayCarriageReturns).push_back(random);
  }
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const auto check = [&](const QByteArray& content, bool text) {
    SCOPED_TRACE(testing::Message() << content.left(40).toPercentEncoding().constData() << (text ? " text" : " binary"));
    const QIODevice::OpenMode mode = QIODevice::ReadOnly | (text ? QIODevice::Text : QIODevice::NotOpen);
    QFile file(dir.filePath(QStringLiteral("log.nmea")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(content), content.size());
    file.close();
    ASSERT_TRUE(file.open(mode));
    const std::vector<QByteArray> want = linesByReadLine(&file);
    file.close();
    ASSERT_TRUE(file.open(mode));
    qint64 taken = -1;
    EXPECT_EQ(linesByNmeaLines(&file, &taken), want);
    EXPECT_EQ(taken, content.size());
    EXPECT_EQ(file.isTextModeEnabled(), text);  // as it was
    QByteArray copy = content;
    QBuffer buffer(&copy);
    ASSERT_TRUE(buffer.open(mode));
    EXPECT_EQ(linesByNmeaLines(&buffer, &taken), want);
  };
  for (const QByteArray& content : contents)
    for (const bool text : {true, false}) check(content, text);
  for (const QByteArray& content : strayCarriageReturns) check(content, false);
}

// In text mode every carriage return is dropped before a line is cut into pieces, as the
// device's text mode drops them in a read, wherever they stand.
TEST(NmeaLines, TextModeDropsEveryCarriageReturn) {
  const QByteArray x80(80, 'x');
  const QByteArray acrossReads = QByteArray((1 << 20) - 5, 'q') + "\nab\rcd\r\ref" + QByteArray(100, '\r') + "gh\r\n";
  const struct {
    QByteArray content;
    std::vector<QByteArray> lines;
  } cases[] = {
      {"\r", {}},
      {"\r\r\r", {}},
      {"ends in \r", {"ends in "}},
      {"a\rb\r\nc\r\r\nd\n\re", {"ab\n", "c\n", "d\n", "e"}},
      {x80 + "\r\r\n" + "\r\r\r\n", {x80 + "\n", "\n"}},
      {"\r" + x80 + "y\r\nz\n", {x80 + "y", "\n", "z\n"}},
      {QByteArray(300, '\r') + "abc\n", {"abc\n"}},
  };
  for (const auto& c : cases) {
    QByteArray copy = c.content;
    QBuffer buffer(&copy);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly | QIODevice::Text));
    qint64 taken = -1;
    EXPECT_EQ(linesByNmeaLines(&buffer, &taken), c.lines) << c.content.toPercentEncoding().constData();
    EXPECT_EQ(taken, c.content.size());
  }
  QByteArray copy = acrossReads;
  QBuffer buffer(&copy);
  ASSERT_TRUE(buffer.open(QIODevice::ReadOnly | QIODevice::Text));
  qint64 taken = -1;
  const std::vector<QByteArray> lines = linesByNmeaLines(&buffer, &taken);
  // The 'q's in pieces of 81 and one of 26 with its line feed, then the last line whole.
  ASSERT_EQ(lines.size(), size_t((1 << 20) - 5) / 81 + 2);
  EXPECT_EQ(lines.back(), "abcdefgh\n");
  EXPECT_EQ(lines[lines.size() - 2], QByteArray(((1 << 20) - 5) % 81, 'q') + "\n");
  EXPECT_EQ(taken, acrossReads.size());
}

// The samples of a log as loadInfo makes them from each line's position info.
TelemetryDataPackage loadThroughPositionInfo(const QByteArray& log) {
  TelemetryDataPackage package;
  package.getSensors().append(TelemetrySensor(1, QStringLiteral("GPS")));
  QByteArray copy = log;
  QBuffer buffer(&copy);
  buffer.open(QIODevice::ReadOnly | QIODevice::Text);  // as the log reader opens it
  NmeaInfoSourceLoader source(&buffer);
  bool first = true;
  while (source.hasNextItem()) {
    const MyGeoPositionInfo info = source.getNextItem();
    if (!info.coordinate().isValid() || !info.timestamp().time().isValid() || info.time < 0) continue;
    if (first) package.setTimeOrigin(info.time);
    first = false;
    // On the log's time line from its first fix, as the reader writes them.
    MyGeoPositionInfo fromOrigin = info;
    fromOrigin.time -= package.getTimeOrigin();
    NMEALogLoader::loadInfo(&package.getSensors().first(), fromOrigin);
  }
  return package;
}

// The log reader's samples against those of the position info of each line read by itself.
void expectReadAsLineByLine(const QByteArray& log, TelemetryDataPackage* got) {
  const TelemetryDataPackage want = loadThroughPositionInfo(log);
  QByteArray copy = log;
  QBuffer buffer(&copy);
  ASSERT_TRUE(NMEALogLoader(&buffer).loadLog(got));
  EXPECT_EQ(want.getTimeOrigin(), got->getTimeOrigin());
  telemetrytest::expectSameLog(want, *got);
}

class NmeaLog : public telemetrytest::LibraryTest {};

TEST_F(NmeaLog, FixesReadStraightGiveTheSamplesOfTheirPositionInfo) {
  // Fixes of both kinds with sentences between them that give none or go through Qt
  // Positioning's parser (GLL), times that run on, jump and step back.
  std::mt19937 rng(58);
  QByteArray log;
  for (int i = 0; i < 2000; ++i) {
    log += sentence(randomFixBody(rng, i));
    switch (i % 7) {
      case 0: log += sentence("GPVTG,84.4,T,,M,12.5,N,23.2,K"); break;
      case 1: log += sentence("GPGSA,A,3,04,05,,09,12,,,24,,,,,2.5,1.3,2.1"); break;
      case 2: log += sentence("GPGLL,5006.0060,N,01424.0120,E,100000.00,A,A"); break;
      case 3: log += sentence("GPRMC,100000.20,A,5006.0060,N,01424.0120,E,,,,,"); break;
      case 4: log += sentence("GPGGA,100000.00,5006.0060,N,01424.0120,E,1,08,0.9,,M,46.9,M,,"); break;
      case 5: log += "garbage\r\n"; break;
      default: break;
    }
  }
  TelemetryDataPackage got;
  expectReadAsLineByLine(log, &got);
  ASSERT_EQ(1, got.getConstSensors().size());
  EXPECT_GE(got.getConstSensors().first().getConstVariables().size(), 9);
}

TEST_F(NmeaLog, LogOfLongAndBrokenLinesReadsAsLineByLine) {
  // More than the reader's megabyte at a time; lines cut into pieces, carriage returns where a
  // piece ends and inside lines, the same date for many fixes and a date changing.
  std::mt19937 rng(85);
  QByteArray log;
  for (int i = 0; log.size() < (5 << 19); ++i) {
    QByteArray fix = sentence(randomFixBody(rng, i));
    switch (i % 11) {
      case 0: fix.insert(fix.size() - 2, QByteArray(int(rng() % 90), ',')); break;  // long, in pieces
      case 1: fix.chop(2); fix += "\r\r\n"; break;
      case 2: fix.chop(2); fix += "\n"; break;
      case 3: fix = QByteArray(int(81 - fix.size() + 1), ' ') + fix; break;  // "\r" ends a piece
      case 4: fix.insert(20, '\r'); break;
      case 5: fix += sentence("GPRMC,235959.00,A,5006.0060,N,01424.0120,E,1.0,2.0,311299,,"); break;
      case 6: fix += sentence("GPRMC,000000.00,A,5006.0060,N,01424.0120,E,1.0,2.0,290200,,"); break;
      default: break;
    }
    log += fix;
  }
  TelemetryDataPackage got;
  expectReadAsLineByLine(log, &got);
}

// A time of day as a receiver writes it, hhmmss.ss.
QByteArray timeOfDay(int ms) {
  return QByteArray::number(ms / 3600000 % 24).rightJustified(2, '0') +
         QByteArray::number(ms / 60000 % 60).rightJustified(2, '0') +
         QByteArray::number(ms / 1000 % 60).rightJustified(2, '0') + '.' +
         QByteArray::number(ms % 1000 / 10).rightJustified(2, '0');
}

// The log written to a file of the folder, closed.
void writeLog(QFile& file, const QByteArray& log) {
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  ASSERT_EQ(file.write(log), log.size());
  file.close();
}

// The log read from memory in text mode on one thread, without batches.
void readOnOneThread(const QByteArray& log, TelemetryDataPackage* package) {
  QByteArray copy = log;
  QBuffer buffer(&copy);
  ASSERT_TRUE(buffer.open(QIODevice::ReadOnly | QIODevice::Text));
  NMEALogLoader one(&buffer);
  one.setBatches(0, 0);
  ASSERT_TRUE(one.loadLog(package));
}

// The log read in batches on reader threads against the same bytes read on one thread: a
// sentence across a batch's edge, a date changing right at an edge, a log shorter than one
// batch, bad checksums in every batch, a line longer than a batch, variables first met in later
// batches and later in a run, megabytes of random
// sentences; in text mode and not, from a file and from memory.
TEST_F(NmeaLog, LogReadInBatchesReadsAsOnOneThread) {
  const QByteArray before = sentence("GPRMC,235959.00,A,5006.0060,N,01424.0120,E,1.0,2.0,311299,,");
  const QByteArray after = sentence("GPRMC,000001.00,A,5006.0070,N,01424.0130,E,1.0,2.0,010100,,");
  const QByteArray gga = sentence("GPGGA,000002.00,5006.0080,N,01424.0140,E,1,08,0.9,545.4,M,46.9,M,,");
  QByteArray badSum = gga;
  badSum[badSum.size() - 3] = badSum[badSum.size() - 3] == '0' ? '1' : '0';
  std::mt19937 rng(86);
  QByteArray random;
  for (int i = 0; random.size() < (3 << 20); ++i) {
    QByteArray fix = sentence(randomFixBody(rng, i));
    switch (i % 13) {
      case 0: fix.insert(fix.size() - 2, QByteArray(int(rng() % 300), ',')); break;  // in pieces
      case 1: fix.chop(2); fix += "\r\r\n"; break;
      case 2: fix.insert(20, '\r'); break;
      case 3: fix += after; break;
      case 4: fix += before; break;
      case 5: fix[fix.size() - 3] = fix[fix.size() - 3] == '0' ? '1' : '0'; break;  // bad checksum
      case 6: fix += sentence("GPGLL,5006.0060,N,01424.0120,E,100000.00,A,A"); break;
      case 7: fix.chop(int(rng() % 30) + 2); fix += '\n'; break;  // cut short
      default: break;
    }
    random += fix;
  }
  QByteArray badSums;
  for (int i = 0; i < 60; ++i) badSums += i % 3 ? gga : badSum;
  // Fixes without altitude first, the RMC's variables only later, a variable last of all.
  QByteArray later;
  for (int i = 0; i < 40; ++i) {
    const QByteArray time = "1000" + QByteArray::number(10 + i) + ".00";
    if (i < 15)
      later += sentence("GPGGA," + time + ",5006.0080,N,01424.0140,E,1,08,0.9,,M,46.9,M,,");
    else if (i < 30)
      later += sentence("GPRMC," + time + ",A,5006.0060,N,01424.0120,E,1.0,2.0,150526,,");
    else
      later += sentence("GPRMC," + time + ",A,5006.0060,N,01424.0120,E,1.0,2.0,150526,3.1,W") +
               sentence("GPGGA," + time.left(6) + ".50,5006.0080,N,01424.0140,E,1,08,0.9,545.4,M,46.9,M,,");
  }
  // Times that step back a little (a fix to drop) and jump on by twenty minutes, at the start of
  // batches and of runs after a line left to Qt Positioning's parser, and inside them.
  QByteArray backwards;
  for (int i = 0; i < 60; ++i) {
    const QByteArray time = timeOfDay(36000000 + i * 1000 + (i >= 30 ? 1200000 : 0) - (i % 5 == 2 ? 4000 : 0));
    backwards += sentence("GPRMC," + time + ",A,5006.0060,N,01424.0120,E,1.0,2.0,150526,,");
    if (i % 4 == 1) backwards += sentence("GPGLL,5006.0060,N,01424.0120,E," + time + ",A,A");
  }
  // Fixes twelve hours apart in one run for sixty days, crossing the equator and the prime
  // meridian and back.
  QByteArray longRun;
  for (int i = 0; i < 120; ++i) {
    const QByteArray position = (i / 7 % 2 ? QByteArray("0000.5000,S,") : QByteArray("0000.5000,N,")) +
                                (i / 11 % 2 ? "00000.2500,W" : "00000.2500,E");
    longRun += sentence("GPRMC," + QByteArray(i % 2 ? "220000.00" : "100000.00") + ",A," + position +
                        ",1.0,2.0,150526,,");
  }
  const struct {
    const char* name;
    QByteArray log;
    qsizetype batchBytes;
  } cases[] = {
      {"a sentence across each edge", (before + after + gga).repeated(20), qsizetype(before.size() + 7)},
      {"the date changes at an edge", (before + after).repeated(10), qsizetype(before.size())},
      {"shorter than one batch", before + gga + after + "no line end", 1 << 20},
      {"bad checksums in each batch", badSums, qsizetype(gga.size() * 2 + 1)},
      {"a line longer than a batch", before + QByteArray(5000, ',') + "\n" + after + gga, 64},
      {"variables first met in later batches", later, qsizetype(gga.size() * 3)},
      {"variables first met inside a run", later, 1 << 20},
      {"times running backwards", backwards, qsizetype(before.size() * 2 + 5)},
      {"a run longer than seven weeks", longRun, 1 << 20},
      {"random, small batches", random, 4096},
      {"random, the usual batches", random, 0},
  };
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  for (const auto& c : cases) {
    for (const bool text : {true, false}) {
      SCOPED_TRACE(testing::Message() << c.name << (text ? ", text" : ", binary"));
      const QIODevice::OpenMode mode = QIODevice::ReadOnly | (text ? QIODevice::Text : QIODevice::NotOpen);
      QByteArray copy = c.log;
      QBuffer buffer(&copy);
      ASSERT_TRUE(buffer.open(mode));
      NMEALogLoader one(&buffer);
      one.setBatches(0, 0);
      TelemetryDataPackage want;
      ASSERT_TRUE(one.loadLog(&want));
      EXPECT_EQ(buffer.isTextModeEnabled(), text);
      if (c.log.size() < 100000) {
        // Small logs against each line's position info too.
        TelemetryDataPackage lineByLine;
        expectReadAsLineByLine(c.log, &lineByLine);
      }
      QFile file(dir.filePath(QStringLiteral("log.nmea")));
      ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
      ASSERT_EQ(file.write(c.log), c.log.size());
      file.close();
      // With readers a file is read where it lies (mapped), a device's bytes copied.
      for (const int readers : {0, 1, 3}) {
        SCOPED_TRACE(testing::Message() << readers << " readers");
        ASSERT_TRUE(file.open(mode));
        NMEALogLoader batches(&file);
        batches.setBatches(c.batchBytes, readers);
        TelemetryDataPackage got;
        ASSERT_TRUE(batches.loadLog(&got));
        EXPECT_EQ(file.isTextModeEnabled(), text);
        file.close();
        EXPECT_EQ(want.getTimeOrigin(), got.getTimeOrigin());
        telemetrytest::expectSameLog(want, got);
        if (readers == 0) continue;
        QByteArray bytes = c.log;
        QBuffer copied(&bytes);
        ASSERT_TRUE(copied.open(mode));
        NMEALogLoader fromMemory(&copied);
        fromMemory.setBatches(c.batchBytes, readers);
        TelemetryDataPackage gotCopied;
        ASSERT_TRUE(fromMemory.loadLog(&gotCopied));
        EXPECT_EQ(want.getTimeOrigin(), gotCopied.getTimeOrigin());
        telemetrytest::expectSameLog(want, gotCopied);
      }
    }
    if (HasFailure()) break;
  }
}

// A log long enough to reserve its samples for the rest once its first part is read, in batches
// on reader threads as on one: a variable first met after the reserve point, times running
// backwards, lines left to Qt Positioning's parser.
TEST_F(NmeaLog, LogPastTheReservePointReadsAsOnOneThread) {
  std::mt19937 rng(88);
  QByteArray log;
  const qint64 size = LogFileLoader::kReserveFromSize + (1 << 20);
  for (int i = 0; log.size() < size; ++i) {
    const QByteArray time = timeOfDay(36000000 + i * 200 - (i % 997 == 0 ? 5000 : 0));
    log += sentence("GPGGA," + time + ",5006.0080,N,01424.0140,E,1,08,0.9," +
                    (log.size() > (2 << 20) ? QByteArray::number(300 + i % 50) : QByteArray()) + ",M,46.9,M,,");
    log += sentence("GPRMC," + time + ",A,5006.0060,N,01424.0120,E,12.5,84.4,150526,3.1,W");
    if (i % 101 == 0) log += sentence("GPGLL,5006.0060,N,01424.0120,E," + time + ",A,A");
    if (i % 5 == 0) log += sentence(randomFixBody(rng, i));
  }
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QFile file(dir.filePath(QStringLiteral("reserve.nmea")));
  writeLog(file, log);
  TelemetryDataPackage want;
  readOnOneThread(log, &want);
  for (const int readers : {0, 3}) {
    SCOPED_TRACE(testing::Message() << readers << " readers");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    NMEALogLoader batches(&file);
    batches.setBatches(256 << 10, readers);
    TelemetryDataPackage got;
    ASSERT_TRUE(batches.loadLog(&got));
    file.close();
    EXPECT_EQ(want.getTimeOrigin(), got.getTimeOrigin());
    telemetrytest::expectSameLog(want, got);
  }
}

// A file of several megabytes takes the reader threads of its own accord.
TEST_F(NmeaLog, LongFileReadOnThreadsAsOnOne) {
  std::mt19937 rng(87);
  QByteArray log;
  for (int i = 0; log.size() < (5 << 20); ++i) log += sentence(randomFixBody(rng, i));
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QFile file(dir.filePath(QStringLiteral("long.nmea")));
  writeLog(file, log);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
  TelemetryDataPackage got;
  ASSERT_TRUE(NMEALogLoader(&file).loadLog(&got));
  TelemetryDataPackage want;
  readOnOneThread(log, &want);
  EXPECT_EQ(want.getTimeOrigin(), got.getTimeOrigin());
  telemetrytest::expectSameLog(want, got);

  // Opened whole, the samples stay on the time line from the first fix that the reader wrote
  // them on, with the extremes one pass over each variable finds.
  file.close();
  TelemetryData data;
  ASSERT_TRUE(data.loadData(file.fileName()));
  const TelemetryDataPackage& opened = data.getConstData();
  EXPECT_EQ(opened.getTimeOrigin(), want.getTimeOrigin());
  EXPECT_EQ(opened.getTimesLess(), 0);
  qint64 last = 0;
  for (TelemetrySensor& s : want.getSensors())
    for (TelemetryVar& v : s.getVariables()) last = std::max(last, v.normalizeItems(0));
  telemetrytest::expectSameLog(want, opened);
  EXPECT_EQ(opened.getMaxTimestamp(), last);
  ASSERT_EQ(opened.getConstSensors().size(), 1);
  const QList<TelemetryVar>& vars = opened.getConstSensors()[0].getConstVariables();
  const QList<TelemetryVar>& wanted = want.getConstSensors()[0].getConstVariables();
  ASSERT_EQ(vars.size(), wanted.size());
  for (qsizetype k = 0; k < vars.size(); k++) {
    EXPECT_EQ(vars[k].getMinIndex(), wanted[k].getMinIndex()) << vars[k].getName().toStdString();
    EXPECT_EQ(vars[k].getMaxIndex(), wanted[k].getMaxIndex()) << vars[k].getName().toStdString();
  }
  EXPECT_EQ(vars.first().getConstItems().first().getTimestamp(), 0);
}

}  // namespace nmeafixtest
