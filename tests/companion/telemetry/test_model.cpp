#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtCore/QDateTime>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTemporaryFile>
#include <QtCore/QLocale>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <memory>
#include <string>
#include <iterator>
#include <vector>

#include "telemetry/logfileloader.h"
#include "telemetry/mappedfile.h"
#include "telemetry/sampleblocks.h"
#include "telemetry/telemetrymodel.h"

#ifdef __linux__
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace {

TelemetryVar varWith(std::initializer_list<std::pair<qint64, int>> samples, int type = 1,
                     int decimals = 0) {
  TelemetryVar v(1, QStringLiteral("v"), QStringLiteral("m"));
  for (const auto& s : samples) v.addItem(TelemetryItem(type, decimals, s.second, s.first), true);
  return v;
}

TEST(TelemetryItem, RawDoubleByType) {
  EXPECT_DOUBLE_EQ(1.23, TelemetryItem(1, 2, 123, 0).getRawDouble());
  EXPECT_DOUBLE_EQ(-5, TelemetryItem(0, 0, -5, 0).getRawDouble());
  EXPECT_DOUBLE_EQ(12.5, TelemetryItem(8, 1, 125, 0).getRawDouble());
  EXPECT_DOUBLE_EQ(0, TelemetryItem(33, 0, 125, 0).getRawDouble());
  TelemetryItem time = TelemetryItem::fromTime(QTime(13, 4, 5), 0);
  EXPECT_DOUBLE_EQ(13 * 3600 + 4 * 60 + 5, time.getRawDouble());
  EXPECT_EQ(QStringLiteral("13:04:05"), time.getValueFormated(nullptr, true));
}

TEST(TelemetryItem, GpsCoordinates) {
  TelemetryItem lat = TelemetryItem::fromGPS(-33.5, false, 7);
  EXPECT_DOUBLE_EQ(-33.5, lat.getRawDouble());
  EXPECT_EQ(2u, lat.getDecimals());
  EXPECT_EQ(7, lat.getTimestamp());
  QString minutes = QLocale().toString(30.0, 'f', 4);
  EXPECT_EQ(QStringLiteral("33\u00B0 ") + minutes + QStringLiteral("' S"),
            lat.getValueFormated(nullptr, true));

  TelemetryItem lon = TelemetryItem::fromGPS(14.4213, true, 0);
  EXPECT_EQ(1u, lon.getDecimals());
  EXPECT_NEAR(14.4213, lon.getRawDouble(), 1e-7);
  EXPECT_TRUE(lon.getValueFormated(nullptr, false).endsWith(QLatin1String(" E")));
  EXPECT_EQ(3u, TelemetryItem::fromGPS(-0.0, true, 0).getDecimals());  // the sign bit counts
  EXPECT_TRUE(TelemetryItem::fromGPS(-120.25, true, 0).getValueFormated(nullptr, false)
                  .endsWith(QLatin1String(" W")));
}

TEST(TelemetryItem, Dates) {
  TelemetryItem d = TelemetryItem::fromDate(QDate(2024, 12, 24), 0);
  EXPECT_DOUBLE_EQ(12.24, d.getRawDouble());
  QString text = d.getValueFormated(nullptr, false);
  EXPECT_TRUE(text.contains(QLatin1String("2024"))) << text.toStdString();
  QString format = QLocale().dateFormat(QLocale::ShortFormat);
  if (format.count(QLatin1Char('y')) == 2) format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
  EXPECT_EQ(QDate(2024, 12, 24).toString(format), text);
}

TEST(TelemetryItem, FormattedWithUnitConversion) {
  TelemetryVar v(1, QStringLiteral("Alt"), QStringLiteral("m"));
  v.setConvertIndex(1, 1);  // km
  TelemetryItem item(1, 1, 12345, 0);  // 1234.5 m
  EXPECT_DOUBLE_EQ(1.2345, item.getDouble(&v));
  EXPECT_EQ(QLocale().toString(1.2345, 'f', 1) + QStringLiteral(" km"),
            item.getValueFormated(&v, true));
  EXPECT_EQ(QLocale().toString(1.2345, 'f', 1), item.getValueFormated(&v, false));
}

TEST(TelemetryVar, MinMaxTiesGoToTheNewest) {
  TelemetryVar v = varWith({{0, 5}, {10, 5}, {20, 5}});
  EXPECT_EQ(2, v.getMaxIndex());
  EXPECT_EQ(2, v.getMinIndex());
  v.addItem(TelemetryItem(1, 0, 9, 30), true);
  v.addItem(TelemetryItem(1, 0, -1, 40), true);
  EXPECT_EQ(3, v.getMaxIndex());
  EXPECT_EQ(4, v.getMinIndex());
  EXPECT_DOUBLE_EQ(9, v.getMaxDouble());
  EXPECT_DOUBLE_EQ(-1, v.getMinDouble());
  TelemetryVar empty;
  EXPECT_EQ(nullptr, empty.getMax());
  EXPECT_DOUBLE_EQ(0, empty.getMinDouble());
  EXPECT_EQ(0, empty.getMaxTime());
  EXPECT_EQ(0u, empty.getType());
}

// normalizeItems as a log's open does it: in pieces of `piece` samples, passed over one after
// the other.
qint64 normalizeInPieces(TelemetryVar& v, qint64 origin, qsizetype piece) {
  TelemetryItem* data = v.beginNormalize(origin);
  std::vector<TelemetryVar::NormalizePass> passes;
  for (qsizetype from = 0; from < v.getConstItems().size(); from += piece)
    passes.push_back(TelemetryVar::normalizePass(data, from, std::min(v.getConstItems().size(), from + piece), origin));
  return v.endNormalize(passes.data(), passes.size());
}

// The extremes after a normalisation: the latest of equal values wins; samples of one numeric
// kind, of several kinds, of kinds that are no plain number, and decimals beyond the table;
// the same when the samples are passed over in pieces of every size.
TEST(TelemetryVar, ExtremesWhateverTheKinds) {
  struct Sample {
    int type, decimals, raw;
  };
  constexpr int kI8 = TelemetryItem::Int8, kI16 = TelemetryItem::Int16, kI32 = TelemetryItem::Int32;
  const struct {
    const char* name;
    std::vector<Sample> samples;
    int minIndex, maxIndex;
  } cases[] = {
      {"one sample", {{kI16, 1, 7}}, 0, 0},
      {"ties at both ends", {{kI16, 1, 5}, {kI16, 1, 9}, {kI16, 1, -3}, {kI16, 1, 9}, {kI16, 1, -3}}, 4, 3},
      {"the 32-bit limits",
       {{kI32, 0, INT32_MIN}, {kI32, 0, INT32_MAX}, {kI32, 0, INT32_MIN}, {kI32, 0, INT32_MAX}}, 2, 3},
      {"8 bits, signed", {{kI8, 0, -128}, {kI8, 0, 127}, {kI8, 0, -128}, {kI8, 0, 0}}, 2, 1},
      // 19.9 is below 20 and 4.99 above 4: as raw numbers they would be the extremes.
      {"decimals change", {{kI16, 0, 5}, {kI16, 0, 20}, {kI16, 1, 199}, {kI16, 2, 499}, {kI16, 0, 4}}, 4, 1},
      {"another type, the same value", {{kI16, 1, 20}, {kI32, 0, 2}, {kI16, 1, 10}}, 2, 1},
      {"the first a time of day", {{TelemetryItem::DateTime, 0, 0x010000}, {kI16, 0, 3601}, {kI16, 0, 5}}, 2, 1},
      {"a number, then a coordinate",
       {{kI16, 0, 40}, {TelemetryItem::Gps, 0, 0x00320000}, {kI16, 0, 60}, {TelemetryItem::Gps, 2, 0x00320000}},
       3, 2},
      {"decimals past the table", {{kI32, 17, 5}, {kI32, 17, -7}, {kI32, 17, 3}}, 1, 0},
      {"decimals that leave no value", {{kI32, 400, 5}, {kI32, 400, -7}, {kI32, 400, 3}}, 2, 2},
      {"a rare pair", {{0x8000, 0, 5}, {0x8000, 0, 1}}, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const qint64 shift : {qint64(0), qint64(1000)})
      for (qsizetype piece = 0; piece <= qsizetype(c.samples.size()); piece++) {
        SCOPED_TRACE(piece == 0 ? std::string("whole") : "pieces of " + std::to_string(piece));
        TelemetryVar v;
        for (size_t i = 0; i < c.samples.size(); i++)
          v.addItem(TelemetryItem(c.samples[i].type, c.samples[i].decimals, c.samples[i].raw, 1000 + qint64(i) * 10),
                    false);
        const qint64 last = piece == 0 ? v.normalizeItems(shift) : normalizeInPieces(v, shift, piece);
        EXPECT_EQ(1000 + qint64(c.samples.size() - 1) * 10 - shift, last);
        EXPECT_EQ(c.minIndex, v.getMinIndex());
        EXPECT_EQ(c.maxIndex, v.getMaxIndex());
        for (int i = 0; i < int(c.samples.size()); i++)
          EXPECT_EQ(1000 + i * 10 - shift, v.getConstItems()[i].getTimestamp());
      }
  }
}

TEST(TelemetryVar, FillingAReservedVariableStaysWithinTheReservation) {
  // A large log is read item by item into variables reserved for it: the list must neither
  // grow beyond the reservation nor lose the extremes.
  constexpr int kCount = 200000;
  TelemetryVar v(1, QStringLiteral("v"), QStringLiteral("m"));
  v.getItems().reserve(kCount);
  const qsizetype reserved = v.getConstItems().capacity();
  for (int i = 0; i < kCount; ++i)
    v.addItem(TelemetryItem(TelemetryItem::Int32, 1, int(qint64(i) * 7919 % 100003) - 50000, i * 10LL), true);
  EXPECT_EQ(kCount, v.getConstItems().size());
  EXPECT_EQ(reserved, v.getConstItems().capacity());
  EXPECT_DOUBLE_EQ(5000.2, v.getMaxDouble());
  EXPECT_DOUBLE_EQ(-5000.0, v.getMinDouble());
  // One more item grows the list once, by a share of its size, not item by item.
  v.addItem(TelemetryItem(TelemetryItem::Int32, 1, 0, kCount * 10LL), true);
  const qsizetype grown = v.getConstItems().capacity();
  EXPECT_GT(grown, kCount);
  for (int i = 1; i < 1000; ++i) v.addItem(TelemetryItem(TelemetryItem::Int32, 1, 0, (kCount + i) * 10LL), true);
  EXPECT_EQ(grown, v.getConstItems().capacity());
}

TEST(TelemetryItem, DecimalsBeyondFifteenStillScale) {
  EXPECT_DOUBLE_EQ(123e-17, TelemetryItem(TelemetryItem::Int32, 17, 123, 0).getRawDouble());
  EXPECT_DOUBLE_EQ(-4.5, TelemetryItem(TelemetryItem::Int8, 1, -45, 0).getRawDouble());
  EXPECT_DOUBLE_EQ(0, TelemetryItem(TelemetryItem::Text, 0, 7, 0).getRawDouble());
}

// A sample keeps any type and decimals a log gives, the usual ones packed and the others too.
TEST(TelemetryItem, KeepsEveryTypeAndDecimals) {
  struct Case {
    int type, decimals, raw;
    double value;
  } cases[] = {
      {TelemetryItem::Int16, 2, 1234, 12.34},
      {0x7FFF, 0xFFFF, 5, 0},                    // the largest packed pair
      {0x8000, 0, 5, 0},                         // a type beyond the packed range
      {TelemetryItem::Int32, 0x10000, 5, 0},     // decimals beyond it: 5e-65536 is 0
      {TelemetryItem::Int16, -1, 7, 0},          // decimals 2^32 - 1
      {-1, -1, 9, 0},
      {TelemetryItem::Gps, 0x12346, 0x00320000, -50},  // south, from a rare pair
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << " / " << c.decimals);
    for (int round = 0; round < 2; ++round) {  // the second time from the table
      const TelemetryItem item(c.type, c.decimals, c.raw, -42);
      EXPECT_EQ(uint32_t(c.type), item.getType());
      EXPECT_EQ(uint32_t(c.decimals), item.getDecimals());
      EXPECT_EQ(c.raw, item.getRawInt());
      EXPECT_EQ(-42, item.getTimestamp());
      EXPECT_DOUBLE_EQ(c.value, item.getRawDouble());
    }
  }
  EXPECT_EQ(16u, sizeof(TelemetryItem));
}

TEST(TelemetryVar, IndexByTimestamp) {
  TelemetryVar v = varWith({{0, 1}, {100, 2}, {200, 3}, {300, 4}});
  EXPECT_EQ(-1, TelemetryVar().getIndexByTimestamp(5));
  EXPECT_EQ(-1, v.getIndexByTimestamp(301));
  EXPECT_EQ(0, v.getIndexByTimestamp(-5));
  EXPECT_EQ(2, v.getIndexByTimestamp(200));
  EXPECT_EQ(2, v.getIndexByTimestamp(250));
  EXPECT_EQ(0, v.getIndexByTimestamp(99));
  EXPECT_EQ(3, v.getIndexByTimestamp(300));
}

TEST(TelemetryVar, ValueAtTimeAndPositionHint) {
  TelemetryVar v = varWith({{0, 0}, {1000, 10}, {2000, 20}, {3000, 30}});
  int pos = 0;
  EXPECT_DOUBLE_EQ(15, v.getRawDoubleAt(1.5, TelemetryVar::Linear, &pos));
  EXPECT_EQ(1, pos);
  EXPECT_DOUBLE_EQ(10, v.getRawDoubleAt(1.5, TelemetryVar::Hold, &pos));
  pos = 2;  // a hint beyond the time gives NaN, reset to 0 finds it
  EXPECT_TRUE(std::isnan(v.getRawDoubleAt(1.5, TelemetryVar::Linear, &pos)));
  pos = 0;
  EXPECT_DOUBLE_EQ(15, v.getRawDoubleAt(1.5, TelemetryVar::Linear, &pos));
  EXPECT_DOUBLE_EQ(30, v.getRawDoubleAt(5, TelemetryVar::Linear, &pos));
  EXPECT_EQ(3, pos);
  EXPECT_DOUBLE_EQ(0, v.getRawDoubleAt(-1, TelemetryVar::Linear, &pos));
  EXPECT_EQ(0, pos);
  EXPECT_TRUE(std::isnan(TelemetryVar().getRawDoubleAt(1, TelemetryVar::Linear)));
  EXPECT_TRUE(std::isnan(v.getRawDoubleAt(1.5, TelemetryVar::Method(7))));
}

TEST(TelemetryVar, GapMethod) {
  TelemetryVar wide = varWith({{0, 1}, {1501, 2}, {3000, 3}});
  EXPECT_TRUE(std::isnan(wide.getRawDoubleAt(0.5, TelemetryVar::HoldWithGaps)));
  EXPECT_DOUBLE_EQ(1, wide.getRawDoubleAt(0, TelemetryVar::HoldWithGaps));  // at the sample
  TelemetryVar narrow = varWith({{0, 1}, {1500, 2}, {3000, 3}});
  EXPECT_DOUBLE_EQ(1, narrow.getRawDoubleAt(0.5, TelemetryVar::HoldWithGaps));
  TelemetryVar later = varWith({{1000, 4}, {2600, 5}, {3000, 6}});
  EXPECT_DOUBLE_EQ(4, later.getRawDoubleAt(1.0, TelemetryVar::HoldWithGaps));
}

TEST(TelemetryVar, CourseTakesTheShortWay) {
  TelemetryVar v = varWith({{0, 350}, {1000, 10}});
  EXPECT_DOUBLE_EQ(360, v.getDoubleCourseAt(0.5));
  TelemetryVar back = varWith({{0, 10}, {1000, 350}});
  EXPECT_DOUBLE_EQ(0, back.getDoubleCourseAt(0.5));
  TelemetryVar plain = varWith({{0, 100}, {1000, 200}});
  EXPECT_DOUBLE_EQ(125, plain.getDoubleCourseAt(0.25));
  EXPECT_DOUBLE_EQ(0, TelemetryVar().getDoubleCourseAt(1));
}

TEST(TelemetryVar, IntAtTakesTheNextSample) {
  TelemetryVar v = varWith({{0, 1}, {1000, 2}, {2000, 3}});
  EXPECT_EQ(2, v.getIntAt(0.5));
  EXPECT_EQ(2, v.getIntAt(1.0));
  EXPECT_EQ(1, v.getIntAt(-1));
  EXPECT_EQ(3, v.getIntAt(9));
  EXPECT_EQ(0, TelemetryVar().getIntAt(1));
}

TEST(TelemetryVar, RemoveBeforeKeepsTheBoundarySample) {
  TelemetryVar v = varWith({{0, 9}, {100, 1}, {200, 2}, {300, 3}});
  v.removeBeforeTimestamp(200);  // exactly at a sample: it stays, at time 0
  ASSERT_EQ(2, v.getConstItems().size());
  EXPECT_EQ(0, v.getConstItems()[0].getTimestamp());
  EXPECT_EQ(2, v.getConstItems()[0].getRawInt());
  EXPECT_EQ(0, v.getMinIndex());
  EXPECT_EQ(1, v.getMaxIndex());

  TelemetryVar w = varWith({{0, 1}, {100, 2}, {200, 3}});
  w.removeBeforeTimestamp(150);
  ASSERT_EQ(2, w.getConstItems().size());
  EXPECT_EQ(-50, w.getConstItems()[0].getTimestamp());
  w.removeBeforeTimestamp(-1);  // nothing for a negative time
  EXPECT_EQ(2, w.getConstItems().size());
  w.removeBeforeTimestamp(1000);  // all before it
  EXPECT_TRUE(w.getConstItems().isEmpty());
}

TEST(TelemetryVar, RemoveAfterKeepsTheNextSample) {
  TelemetryVar v = varWith({{0, 1}, {100, 2}, {200, 3}, {300, 4}, {400, 5}});
  v.removeAfterTimestamp(150);
  ASSERT_EQ(3, v.getConstItems().size());
  EXPECT_EQ(200, v.getConstItems().last().getTimestamp());
  EXPECT_EQ(2, v.getMaxIndex());
  TelemetryVar two = varWith({{0, 1}, {100, 2}, {200, 3}});
  two.removeAfterTimestamp(100);  // fewer than two follow: nothing removed
  EXPECT_EQ(3, two.getConstItems().size());
  two.removeAfterTimestamp(500);  // after the last: nothing
  EXPECT_EQ(3, two.getConstItems().size());
  TelemetryVar early = varWith({{100, 1}, {200, 2}, {300, 3}, {400, 4}});
  early.removeAfterTimestamp(50);
  EXPECT_EQ(2, early.getConstItems().size());
}

TEST(TelemetryVar, NormaliseSortsAndShifts) {
  // Out of order within a piece and only from one piece to the next.
  for (qsizetype piece = 0; piece <= 3; piece++) {
    SCOPED_TRACE(piece);
    TelemetryVar v;
    v.addItem(TelemetryItem(1, 0, 3, 1300), false);
    v.addItem(TelemetryItem(1, 0, 1, 1000), false);
    v.addItem(TelemetryItem(1, 0, 7, 1200), false);
    EXPECT_EQ(300, piece == 0 ? v.normalizeItems(1000) : normalizeInPieces(v, 1000, piece));
    EXPECT_EQ(0, v.getConstItems()[0].getTimestamp());
    EXPECT_EQ(1, v.getConstItems()[0].getRawInt());
    EXPECT_EQ(1, v.getMaxIndex());
    EXPECT_EQ(0, v.getMinIndex());
  }
  TelemetryVar apart;
  for (const qint64 t : {100, 200, 150, 300}) apart.addItem(TelemetryItem(1, 0, int(t), t), false);
  EXPECT_EQ(200, normalizeInPieces(apart, 100, 2));
  EXPECT_EQ(50, apart.getConstItems()[1].getTimestamp());
  EXPECT_EQ(3, apart.getMaxIndex());
  EXPECT_EQ(0, apart.getMinIndex());
}

TEST(TelemetryVar, UnitAndGps) {
  TelemetryVar v(2, QStringLiteral("Alt"), QStringLiteral("m"));
  v.setConvertIndex(1, 2);
  EXPECT_EQ(QStringLiteral("ft."), v.getUnit());
  v.setUnit(QStringLiteral("m"));  // equal text changes nothing
  EXPECT_EQ(2, v.getConvertIndex());
  v.setUnit(QStringLiteral("V"));
  EXPECT_EQ(0, v.getConvertIndex());
  EXPECT_EQ(0, v.getConvertType());
  EXPECT_EQ(QStringLiteral("Alt \t[V]"), v.toString());

  TelemetrySensor s(0xA801, QStringLiteral("GPS"));
  TelemetryVar lat(3, QStringLiteral("Lat"), QString());
  lat.addItem(TelemetryItem::fromGPS(50, false, 0), true);
  TelemetryVar lon(2, QStringLiteral("Lon"), QString());
  lon.addItem(TelemetryItem::fromGPS(14, true, 0), true);
  s.addVariable(lat, true);
  s.addVariable(lon, true);
  EXPECT_EQ(2u, s.getConstVariables()[0].getParam());  // sorted by param
  EXPECT_EQ(0xA801u, s.getConstVariables()[0].getSensorID());
  const TelemetryVar* la = s.getConstVar(3);
  ASSERT_NE(nullptr, la);
  EXPECT_TRUE(la->isGPSLat());
  EXPECT_EQ(s.getConstVar(2), s.getSecondGPS(la));
  EXPECT_EQ(la, s.getSecondGPS(s.getConstVar(2)));
  EXPECT_EQ(nullptr, s.getConstVar(9));
}

TEST(TelemetryPackage, LookupsAndIds) {
  TelemetryDataPackage p;
  EXPECT_TRUE(p.isClosed());
  EXPECT_TRUE(p.isEmpty());
  TelemetrySensor s(0x10005, QStringLiteral("S"));
  s.addVariable(TelemetryVar(4, QStringLiteral("V"), QString()), false);
  p.getSensors().append(s);
  EXPECT_NE(nullptr, p.getConstSensor(0x10005));
  EXPECT_EQ(nullptr, p.getConstSensor(5));
  EXPECT_NE(nullptr, p.getConstParamById(TelemetrySimplePair(0x10005, 4)));
  EXPECT_EQ(nullptr, p.getConstParamById(0x10005, 5));
  const TelemetryVar* v = p.getConstParamById(0x10005, 4);
  EXPECT_EQ(p.getConstSensor(0x10005), p.getConstSensorByParam(v));
  EXPECT_EQ(nullptr, p.getConstSensorByParam(nullptr));
  EXPECT_TRUE(p.containsSensor(0x10005, 0));
  EXPECT_TRUE(p.containsSensor(0x10005, 4));
  EXPECT_FALSE(p.containsSensor(0x10005, 5));
  // A variable of another sensor with the same number is not this sensor's.
  EXPECT_FALSE(p.containsSensor(77, 4));
  EXPECT_FALSE(p.containsSensor(77, 0));
  EXPECT_EQ(QStringLiteral(" A.05"), TelemetryDataPackage::formatID(0x0A05));
  EXPECT_EQ(QStringLiteral("FF.00"), TelemetryDataPackage::formatID(0xFF00));
}

TEST(TelemetryPackage, ActualWithinFourSeconds) {
  TelemetryDataPackage p;
  TelemetrySensor s(1, QStringLiteral("S"));
  TelemetryVar v(1, QStringLiteral("V"), QString());
  v.addItem(TelemetryItem(1, 0, 1, 10000), true);
  s.addVariable(v, false);
  p.getSensors().append(s);
  qint64 now = QDateTime::currentMSecsSinceEpoch();
  p.setStartTime(now - 10000 - 3000);  // the last value arrived 3 s ago
  EXPECT_TRUE(p.isTelemetryActual(1, 1));
  p.setStartTime(now - 10000 - 4001 - 50);
  EXPECT_FALSE(p.isTelemetryActual(1, 1));
  EXPECT_FALSE(p.isTelemetryActual(1, 2));
  EXPECT_FALSE(p.isTelemetryActual(2, 1));
}

TEST(TelemetryPackage, ClearKeepsTheLoaderFlags) {
  TelemetryDataPackage p;
  p.getSensors().append(TelemetrySensor(1, QStringLiteral("S")));
  p.getMessages().append(TelemetryMessage(1, 5, QStringLiteral("m")));
  p.setModelName(QStringLiteral("M"));
  p.setLogId(9);
  p.setMaxTimestamp(100);
  p.setTimeOrigin(50);
  p.setLogChanged(true);
  p.setTelemetryLogging(true);
  p.setLogDateTime(QDateTime::currentDateTime());
  p.privateClearData();
  EXPECT_TRUE(p.isEmpty());
  EXPECT_TRUE(p.getConstMessages().isEmpty());
  EXPECT_TRUE(p.getModelName().isEmpty());
  EXPECT_FALSE(p.getLogDateTime().isValid());
  EXPECT_FALSE(p.isLogChanged());
  EXPECT_EQ(9u, p.getLogId());
  EXPECT_EQ(100, p.getMaxTimestamp());
  EXPECT_EQ(50, p.getTimeOrigin());
  EXPECT_TRUE(p.isTelemetryLogging());

  TelemetryDataPackage::Message m;
  m.append(TelemetryMessage(1, 300, QStringLiteral("b")));
  m.append(TelemetryMessage(1, 100, QStringLiteral("a")));
  EXPECT_EQ(200, m.normalizeMessages(100));
  EXPECT_EQ(QStringLiteral("a"), m[0].getText());
  EXPECT_EQ(0, m[0].getTimestamp());
}

TEST(TelemetryMessage, AlarmText) {
  TelemetryMessage alarm(10, 'B');
  EXPECT_EQ(QStringLiteral("Alarm: B"), alarm.getMessage());
  EXPECT_EQ(TelemetryMessage::DefaultClass, alarm.getClass());
  TelemetryMessage text(3, 10, QStringLiteral("hi"));
  EXPECT_EQ(QStringLiteral("hi"), text.getMessage());
  EXPECT_EQ(2, int(text.getClass()));
}

}  // namespace

// ---------------------------------------------------------------------------- sample blocks

namespace {

TelemetryItem blockTestItem(int i) {
  return TelemetryItem(i % 3 ? TelemetryItem::Int32 : TelemetryItem::Int16, i % 5,
                       int(qint64(i) * 7919 % 100003) - 50000, i * 10LL);
}

void expectBlockTestItems(const QList<TelemetryItem>& items, int first, int count, qint64 shift) {
  ASSERT_EQ(count, items.size());
  for (int i = 0; i < count; ++i) {
    const TelemetryItem want = blockTestItem(first + i);
    const TelemetryItem& got = items[i];
    if (got.getType() != want.getType() || got.getDecimals() != want.getDecimals() ||
        got.getRawInt() != want.getRawInt() || got.getTimestamp() != want.getTimestamp() - shift) {
      ADD_FAILURE() << "sample " << i << " of " << count;
      return;
    }
  }
}

}  // namespace

TEST(TelemetryVar, LongListsKeepEverySampleAcrossTheirBlocks) {
  // Appended one by one past several 2 MiB blocks (a block's edge falls inside the list at
  // every 131,072 samples), with a copy taken on the way that must keep its own samples.
  constexpr int kCount = 600000;
  TelemetryVar v(1, QStringLiteral("v"), QStringLiteral("m"));
  TelemetryVar copy;
  int capacityChanges = 0;
  qsizetype capacity = 0;
  for (int i = 0; i < kCount; ++i) {
    if (i == 200000) copy = v;
    v.addItem(blockTestItem(i), false);
    if (v.getConstItems().capacity() != capacity) {
      capacity = v.getConstItems().capacity();
      capacityChanges++;
    }
  }
  expectBlockTestItems(v.getConstItems(), 0, kCount, 0);
  expectBlockTestItems(copy.getConstItems(), 0, 200000, 0);
  EXPECT_LT(capacityChanges, 40);  // grown by a share of its size, never item by item

  // Cut at the front (the samples' times shifted by the cut) and grown again.
  v.removeBeforeTimestamp(250000 * 10LL);
  expectBlockTestItems(v.getConstItems(), 250000, kCount - 250000, 250000 * 10LL);
  for (int i = kCount; i < kCount + 300000; ++i) {
    TelemetryItem item = blockTestItem(i);
    item.setTimestamp(item.getTimestamp() - 250000 * 10LL);
    v.addItem(item, false);
  }
  expectBlockTestItems(v.getConstItems(), 250000, kCount + 300000 - 250000, 250000 * 10LL);
  // Cut at the end: the sample after the cut stays.
  v.removeAfterTimestamp(100000 * 10LL);
  expectBlockTestItems(v.getConstItems(), 250000, 100002, 250000 * 10LL);
  expectBlockTestItems(copy.getConstItems(), 0, 200000, 0);
}

TEST(TelemetryVar, SamplesBuiltInTheRoomFillItExactly) {
  // Lists reserved one after another (each starts its samples at another place in its
  // block): the room a list gives is the room it has after its last sample, whatever it has
  // before its first; a list shared with a copy gives none.
  for (int list = 0; list < 5; ++list) {
    SCOPED_TRACE(list);
    TelemetryVar v(1, QStringLiteral("v"), QStringLiteral("m"));
    for (int i = 0; i < 1000; ++i) v.addItem(blockTestItem(i), false);
    LogFileLoader::reserveSamples(v.getItems(), 100000 + list * 40000);
    const qsizetype room = v.roomForItems();
    EXPECT_GE(1000 + room, 100000 + list * 40000);
    {
      const TelemetryVar peek = v;
      EXPECT_EQ(0, v.roomForItems());
    }
    EXPECT_EQ(room, v.roomForItems());
    for (int i = 1000; i < 1000 + room; ++i) {
      const TelemetryItem item = blockTestItem(i);
      v.addItemInRoom(TelemetryItem::kindOf(item.getType(), item.getDecimals()), item.getRawInt(),
                      item.getTimestamp());
    }
    EXPECT_EQ(0, v.roomForItems());
    const TelemetryVar copy = v;  // shares the full list
    const TelemetryItem next = blockTestItem(1000 + int(room));
    v.addItem(TelemetryItem::kindOf(next.getType(), next.getDecimals()), next.getRawInt(), next.getTimestamp());
    EXPECT_GT(v.roomForItems(), 0);  // grown into a list of its own
    expectBlockTestItems(v.getConstItems(), 0, 1000 + int(room) + 1, 0);
    expectBlockTestItems(copy.getConstItems(), 0, 1000 + int(room), 0);
  }
}

#ifdef __linux__
// Whether the mapping that holds the address is marked for huge pages ("hg" in its VmFlags).
bool markedForHugePages(const void* address) {
  QFile maps(QStringLiteral("/proc/self/smaps"));
  if (!maps.open(QIODevice::ReadOnly | QIODevice::Text)) return false;
  const auto at = quintptr(address);
  bool inside = false;
  for (QByteArray line = maps.readLine(); !line.isEmpty(); line = maps.readLine()) {
    const qsizetype dash = line.indexOf('-'), space = line.indexOf(' ');
    bool startOk = false, endOk = false;
    if (dash > 0 && space > dash) {
      const quintptr start = line.left(dash).toULongLong(&startOk, 16);
      const quintptr end = line.mid(dash + 1, space - dash - 1).toULongLong(&endOk, 16);
      if (startOk && endOk) {
        inside = start <= at && at < end;
        continue;
      }
    }
    if (inside && line.startsWith("VmFlags:")) return line.split(' ').contains("hg");
  }
  return false;
}

TEST(SampleBlocks, BlocksAskForNoHugePages) {
  // A fresh huge page costs the first open more than the small pages the samples reach where
  // the host takes the guest's free memory back, and whether it is fresh varies from open to
  // open: no block asks for one, however much of it the bytes fill.
  for (const size_t tenths : {1, 3, 10}) {
    SCOPED_TRACE(tenths);
    const size_t bytes = 2 * sampleblocks::kBlockBytes + sampleblocks::kBlockBytes / 10 * tenths;
    auto* memory = static_cast<char*>(sampleblocks::allocate(bytes));
    ASSERT_NE(memory, nullptr);
    for (size_t at = 0; at < bytes; at += sampleblocks::kBlockBytes) EXPECT_FALSE(markedForHugePages(memory + at));
    std::free(memory);
  }
}

// Whether every page from begin to end is in memory.
bool resident(const void* begin, const void* end) {
  const long page = sysconf(_SC_PAGESIZE);
  const auto first = quintptr(begin) / quintptr(page) * quintptr(page);
  const size_t length = size_t(quintptr(end) - first);
  std::vector<unsigned char> pages((length + size_t(page) - 1) / size_t(page));
  if (mincore(reinterpret_cast<void*>(first), length, pages.data()) != 0) return false;
  return std::all_of(pages.begin(), pages.end(), [](unsigned char p) { return (p & 1) != 0; });
}

TEST(SampleBlocks, FaultingInKeepsTheBytes) {
  // Ranges that start and end inside pages, overlap and cross block edges, over bytes written
  // before. Enough of them for the work to be shared among threads.
  const size_t bytes = 9 * sampleblocks::kBlockBytes + sampleblocks::kBlockBytes / 10;
  auto* memory = static_cast<char*>(sampleblocks::allocate(bytes));
  ASSERT_NE(memory, nullptr);
  for (size_t i = 0; i < bytes; i++) memory[i] = char(i % 251);
  const sampleblocks::Range ranges[] = {
      {memory + 100, 3 * sampleblocks::kBlockBytes},
      {memory + 2 * sampleblocks::kBlockBytes - 5, 4 * sampleblocks::kBlockBytes + 17},
      {memory + 6 * sampleblocks::kBlockBytes + 4095, bytes - 6 * sampleblocks::kBlockBytes - 4095},
      {memory + 50, 0},
  };
  sampleblocks::faultIn(ranges, std::size(ranges));
  bool kept = true;
  for (size_t i = 0; i < bytes; i++) kept = kept && memory[i] == char(i % 251);
  EXPECT_TRUE(kept);
  std::free(memory);

  // Faulted in, bytes never written included.
  memory = static_cast<char*>(sampleblocks::allocate(bytes));
  ASSERT_NE(memory, nullptr);
  const sampleblocks::Range whole{memory + 1, bytes - 1};
  sampleblocks::faultIn(&whole, 1);
  EXPECT_TRUE(resident(memory, memory + bytes));
  std::free(memory);

  // Allocated faulted in, the last block's small pages as far as the bytes reach.
  memory = static_cast<char*>(sampleblocks::allocateFaultedIn(bytes));
  ASSERT_NE(memory, nullptr);
  EXPECT_TRUE(resident(memory, memory + bytes));
  std::free(memory);
}
#endif

TEST(SampleBlocks, ReservingSeveralListsAtOnce) {
  // Lists of every kind side by side, more than enough room asked for threads to fault it
  // in: each keeps its samples, copies keep theirs, and the room is there to fill.
  struct Case {
    int samples;
    qsizetype count;
    bool reservedBefore;
    bool shared;
  };
  const Case cases[] = {
      {0, 0, false, false},         // empty, nothing asked
      {100, 500, false, false},     // short: its own reserve
      {1000, 10, false, false},     // below its size
      {1000, 300000, false, false}, // into blocks
      {1000, 300000, false, true},  // into blocks, from a list a copy shares
      {5000, 200000, true, false},  // in blocks with the room already
      {0, 400000, false, false},    // empty, into blocks
      {20000, 600000, false, false},
  };
  constexpr size_t n = std::size(cases);
  std::vector<QList<TelemetryItem>> lists(n), copies(n);
  std::vector<const TelemetryItem*> before(n);
  std::vector<sampleblocks::Request> requests;
  for (size_t i = 0; i < n; i++) {
    if (cases[i].reservedBefore) sampleblocks::reserve(lists[i], 250000);
    for (int k = 0; k < cases[i].samples; ++k) lists[i].append(blockTestItem(k));
    if (cases[i].shared) copies[i] = lists[i];
    before[i] = lists[i].constData();
    requests.push_back({&lists[i], cases[i].count});
  }
  sampleblocks::reserveAll(requests.data(), requests.size());
  for (size_t i = 0; i < n; i++) {
    SCOPED_TRACE(i);
    QList<TelemetryItem>& items = lists[i];
    expectBlockTestItems(items, 0, cases[i].samples, 0);
    if (cases[i].reservedBefore) EXPECT_EQ(before[i], items.constData());  // left where it was
    const qsizetype wanted = std::max<qsizetype>(cases[i].count, cases[i].samples);
    EXPECT_GE(items.size() + sampleblocks::roomAtEnd(items), wanted);
#ifdef __linux__
    if (size_t(wanted) * sizeof(TelemetryItem) >= sampleblocks::kFromBytes && !cases[i].reservedBefore)
      EXPECT_TRUE(resident(items.constData(), items.constData() + wanted));
#endif
    const TelemetryItem* data = items.constData();
    for (int k = cases[i].samples; k < wanted; ++k) items.append(blockTestItem(k));
    EXPECT_EQ(data, items.constData());  // filled in its room
    expectBlockTestItems(items, 0, int(wanted), 0);
    if (cases[i].shared) expectBlockTestItems(copies[i], 0, cases[i].samples, 0);
  }
}

TEST(SampleBlocks, ReservingGroupsOneAfterTheOther) {
  // Groups planned at once and reserved in turn, with lists as planned and not: each list
  // keeps its samples and gets the room it asks for, whichever memory it takes.
  struct List {
    int samples;     // there before its reserve
    qsizetype count;  // asked for then
  };
  const std::vector<std::vector<qsizetype>> counts = {
      {300000, 300000, 100},  // two lists in blocks and a short one
      {400000},               // asked for more than planned, and one list more
      {250000, 250000},       // never reserved: freed unused
      {},                     // no lists planned, one asked for
  };
  const std::vector<std::vector<List>> asked = {
      {{0, 300000}, {0, 300000}, {0, 100}},
      {{1000, 500000}, {20, 300000}},
      {},
      {{0, 200000}},
  };
  for (const bool helper : {true, false}) {
  SCOPED_TRACE(helper ? "with a helper" : "each group faulted in by its reserve");
  sampleblocks::Reservations reservations(counts, helper);
  std::vector<std::vector<QList<TelemetryItem>>> lists(asked.size());
  for (size_t g = 0; g < asked.size(); g++) {
    if (asked[g].empty()) continue;
    SCOPED_TRACE(g);
    lists[g].resize(asked[g].size());
    std::vector<sampleblocks::Request> requests;
    for (size_t i = 0; i < asked[g].size(); i++) {
      for (int k = 0; k < asked[g][i].samples; ++k) lists[g][i].append(blockTestItem(k));
      requests.push_back({&lists[g][i], asked[g][i].count});
    }
    reservations.reserve(g, requests.data(), requests.size());
    for (size_t i = 0; i < asked[g].size(); i++) {
      SCOPED_TRACE(i);
      QList<TelemetryItem>& items = lists[g][i];
      const qsizetype wanted = asked[g][i].count;
      expectBlockTestItems(items, 0, asked[g][i].samples, 0);
      EXPECT_GE(items.size() + sampleblocks::roomAtEnd(items), wanted);
#ifdef __linux__
      if (size_t(wanted) * sizeof(TelemetryItem) >= sampleblocks::kFromBytes)
        EXPECT_TRUE(resident(items.constData(), items.constData() + wanted));
#endif
      const TelemetryItem* data = items.constData();
      for (int k = asked[g][i].samples; k < wanted; ++k) items.append(blockTestItem(k));
      EXPECT_EQ(data, items.constData());  // filled in its room
      expectBlockTestItems(items, 0, int(wanted), 0);
    }
  }
  // A group beyond the planned ones is reserved as reserveAll does.
  QList<TelemetryItem> beyond;
  const sampleblocks::Request request{&beyond, 300000};
  reservations.reserve(counts.size(), &request, 1);
  EXPECT_GE(sampleblocks::roomAtEnd(beyond), 300000);
  }
}

#ifdef __linux__
// A file read in place: its bytes from the device's position on; a page cut off meanwhile
// reads as zeros and is told, without ending the program, and other mappings stay whole. A
// device that is no file, or an empty file, is not mapped.
TEST(MappedFile, APageCutOffMeanwhileReadsAsZerosAndIsTold) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const long page = sysconf(_SC_PAGESIZE);
  QByteArray bytes;
  for (int i = 0; bytes.size() < 3 * page + 100; i++) bytes += QByteArray::number(i) + ' ';
  const QString path = dir.filePath(QStringLiteral("cut.zml")), otherPath = dir.filePath(QStringLiteral("whole.zml"));
  for (const QString& p : {path, otherPath}) {
    QFile out(p);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    ASSERT_EQ(out.write(bytes), bytes.size());
  }
  QFile file(path), other(otherPath);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
  ASSERT_TRUE(other.open(QIODevice::ReadOnly));
  ASSERT_TRUE(file.seek(5000));
  const std::unique_ptr<MappedFile> mapped = MappedFile::map(&file), whole = MappedFile::map(&other);
  ASSERT_TRUE(mapped && whole);
  ASSERT_EQ(mapped->size(), bytes.size() - 5000);
  EXPECT_EQ(QByteArray(mapped->data(), mapped->size()), bytes.mid(5000));
  mapped->readIn(0, mapped->size());
  EXPECT_FALSE(mapped->failed());

  ASSERT_TRUE(QFile::resize(path, page));
  const volatile char* data = mapped->data();
  EXPECT_EQ(data[mapped->size() - 1], 0);  // the last page, beyond the file's new end
  EXPECT_TRUE(mapped->failed());
  EXPECT_EQ(QByteArray(whole->data(), whole->size()), bytes);
  EXPECT_FALSE(whole->failed());

  QBuffer buffer(&bytes);
  ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
  EXPECT_FALSE(MappedFile::map(&buffer));
  QFile empty(dir.filePath(QStringLiteral("empty.zml")));
  ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
  EXPECT_FALSE(MappedFile::map(&empty));
}

// A bus fault of no mapping still ends the program.
TEST(MappedFile, OtherBusFaultsStillEndTheProgram) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        QTemporaryFile file;
        if (file.open() && file.write(QByteArray(100000, 'x')) == 100000 && file.flush()) {
          file.seek(0);
          const std::unique_ptr<MappedFile> mapped = MappedFile::map(&file);
          if (mapped) raise(SIGBUS);
        }
      },
      "");
}
#endif

TEST(SampleBlocks, ReservingKeepsTheSamplesAndLeavesCopiesAlone) {
  QList<TelemetryItem> empty;
  sampleblocks::reserve(empty, 0);
  EXPECT_TRUE(empty.isEmpty());

  QList<TelemetryItem> items;
  for (int i = 0; i < 1000; ++i) items.append(blockTestItem(i));
  sampleblocks::reserve(items, 10);  // below the size: nothing lost
  expectBlockTestItems(items, 0, 1000, 0);

  const QList<TelemetryItem> shared = items;
  sampleblocks::reserve(items, 300000);  // blocks, taken from a list shared with a copy
  EXPECT_GE(items.capacity(), 300000);
  expectBlockTestItems(items, 0, 1000, 0);
  for (int i = 1000; i < 300000; ++i) items.append(blockTestItem(i));
  EXPECT_GE(items.capacity(), 300000);
  expectBlockTestItems(items, 0, 300000, 0);
  expectBlockTestItems(shared, 0, 1000, 0);

  // Standard containers grow through the blocks too.
  std::vector<char, sampleblocks::Allocator<char>> bytes;
  for (int i = 0; i < 5 << 20; ++i) bytes.push_back(char(i * 31 + 7));
  bool same = true;
  for (int i = 0; i < 5 << 20; ++i) same = same && bytes[size_t(i)] == char(i * 31 + 7);
  EXPECT_TRUE(same);
}
