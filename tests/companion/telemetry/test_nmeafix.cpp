// The NMEA reader's own reading of the common fix sentences against Qt Positioning's parser:
// every line, of the usual shape or not, gives the same fix both ways.
#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtPositioning/QNmeaPositionInfoSource>

#include <cmath>
#include <cstring>
#include <random>

#include "telemetry/nmeafix.h"
#include "telemetry/nmealogloader.h"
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
    NMEALogLoader::loadInfo(&package.getSensors().first(), info);
  }
  return package;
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
  const TelemetryDataPackage want = loadThroughPositionInfo(log);
  QByteArray copy = log;
  QBuffer buffer(&copy);
  TelemetryDataPackage got;
  ASSERT_TRUE(NMEALogLoader(&buffer).loadLog(&got));
  EXPECT_EQ(want.getTimeOrigin(), got.getTimeOrigin());
  telemetrytest::expectSameLog(want, got);
  ASSERT_EQ(1, got.getConstSensors().size());
  EXPECT_GE(got.getConstSensors().first().getConstVariables().size(), 9);
}

}  // namespace nmeafixtest
