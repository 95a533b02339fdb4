// Live bus telemetry frames decoded into the open package: names from label frames, samples
// by data type, messages and alarms, the library's sensors table, and malformed frames.
#include <gtest/gtest.h>

#include <QtCore/QRandomGenerator>
#include <QtTest/QSignalSpy>

#include <memory>
#include <string.h>

#include "korvan/telemetrybus.h"
#include "telemetry/telemetrydata.h"
#include "viewer/sensorsmodel.h"
#include "telemetrytestsupport.h"

namespace {

constexpr uint32_t kId = 0x00C80011;

QByteArray le(uint64_t v, int n) {
  QByteArray out;
  for (int i = 0; i < n; i++) out.append(char((v >> (8 * i)) & 0xFF));
  return out;
}

// time, first byte, mark, type and L, id, unused byte, payload
QByteArray frame(qint64 time, int kind, uint32_t id, const QByteArray& payload, int L = -1,
                 char first = '\0', uint8_t mark = 0x9F) {
  if (L < 0) L = 6 + int(payload.size());
  QByteArray f = le(uint64_t(time), 8);
  f.append(first);
  f.append(char(mark));
  f.append(char((kind << 6) | (L & 0x3F)));
  f.append(le(id, 4));
  f.append('\0');
  f.append(payload);
  return f;
}

QByteArray labelFrame(qint64 time, uint32_t id, int param, const QByteArray& label,
                      const QByteArray& unit = QByteArray()) {
  QByteArray p;
  p.append(char(param));
  p.append(char((label.size() << 3) | unit.size()));
  return frame(time, 0, id, p + label + unit);
}

// One value: parameter in the id byte (1..15) and the bytes of data type t. The payload
// carries one byte more than its values, as the frames on the bus do.
QByteArray dataFrame(qint64 time, uint32_t id, const QByteArray& values) {
  return frame(time, 1, id, values + QByteArray(1, '\0'));
}

QByteArray value(int param, int t, uint64_t raw) {
  static const int sizes[16] = {1, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5};
  return QByteArray(1, char((param << 4) | t)) + le(raw, sizes[t]);
}

class ZetaTelemetryTest : public telemetrytest::LibraryTest {
protected:
  void SetUp() override {
    telemetrytest::LibraryTest::SetUp();
    data.setLogging(true);
  }
  // Names the sensor and its variable 1 ("Volt", "V").
  void nameSensor(uint32_t id = kId) {
    data.parseZetaTelemetry(labelFrame(1000, id, 0, "Rx"));
    data.parseZetaTelemetry(labelFrame(1000, id, 1, "Volt", "V"));
  }
  const TelemetryVar* var(uint32_t id, int param) {
    return data.getConstData().getConstParamById(id, uchar(param));
  }

  TelemetryData data;
};

TEST_F(ZetaTelemetryTest, ValuesDecodeByDataType) {
  struct Case {
    int t;
    uint64_t raw;
    int value;
    unsigned decimals;
  } cases[] = {
      {1, 0xFFFF, -1, 3},           {1, 0x2064, 100, 1},        {0, 0x85, -27, 0},
      {0, 0x3F, 31, 1},             {4, 0xFFFFFF, -1, 3},        {4, 0x200064, 100, 1},
      {8, 0x20000064, 100, 1},      {8, 0xFFFFFFFE, -2, 3},      {12, 0x4000000064ull, 100, 2},
      {2, 0x1234, 0, 0},
  };
  nameSensor();
  for (const Case& c : cases) {
    data.parseZetaTelemetry(dataFrame(2000, kId, value(1, c.t, c.raw)));
    const TelemetryItem& item = var(kId, 1)->getConstItems().last();
    EXPECT_EQ(item.getRawInt(), c.value) << c.t << " " << std::hex << c.raw;
    EXPECT_EQ(item.getDecimals(), c.decimals) << c.t << " " << std::hex << c.raw;
    EXPECT_EQ(item.getType(), uint32_t(c.t));
  }
  EXPECT_EQ(var(kId, 1)->getConstItems().size(), int(std::size(cases)));
}

TEST_F(ZetaTelemetryTest, LabelsNameSensorsAndVariablesAndAreRemembered) {
  QSignalSpy changed(&data, &TelemetryData::sensorsChanged);
  nameSensor();
  const TelemetrySensor* sensor = data.getConstData().getConstSensor(kId);
  ASSERT_NE(sensor, nullptr);
  EXPECT_EQ(sensor->getName(), QStringLiteral("Rx"));
  ASSERT_NE(var(kId, 1), nullptr);
  EXPECT_EQ(var(kId, 1)->getName(), QStringLiteral("Volt"));
  EXPECT_EQ(var(kId, 1)->getRawUnit(), QStringLiteral("V"));
  EXPECT_GE(changed.count(), 1);

  // A later package of the same device finds the names in the sensors table.
  SensorData row;
  ASSERT_TRUE(db->getSensorDataById(kId, 1, &row));
  EXPECT_EQ(row.label, QStringLiteral("Volt"));
  TelemetryData later;
  later.setLogging(true);
  later.parseZetaTelemetry(dataFrame(3000, kId, value(1, 1, 0x2064)));
  const TelemetryVar* v = later.getConstData().getConstParamById(kId, 1);
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(later.getConstData().getConstSensor(kId)->getName(), QStringLiteral("Rx"));
  EXPECT_EQ(v->getConstItems().size(), 1);

  // A long label is cut to 14 characters; its unit starts after the label's full length.
  const QByteArray longLabel = "ABCDEFGHIJKLMNOPQRST";
  data.parseZetaTelemetry(labelFrame(1000, kId, 2, longLabel, "km"));
  ASSERT_NE(var(kId, 2), nullptr);
  EXPECT_EQ(var(kId, 2)->getName(), QStringLiteral("ABCDEFGHIJKLMN"));
  EXPECT_EQ(var(kId, 2)->getRawUnit(), QStringLiteral("km"));
  // Unprintable label: the whole frame is dropped.
  data.parseZetaTelemetry(labelFrame(1000, kId, 3, QByteArray("Bad\x01", 4)));
  EXPECT_EQ(var(kId, 3), nullptr);
}

TEST_F(ZetaTelemetryTest, NothingIsStoredWhileNotLoggingButKnownSensorsAreRenamed) {
  nameSensor();
  data.setLogging(false);
  data.parseZetaTelemetry(dataFrame(2000, kId, value(1, 1, 0x2064)));
  EXPECT_TRUE(var(kId, 1)->getConstItems().isEmpty());
  data.parseZetaTelemetry(labelFrame(2000, kId, 0, "Renamed"));
  EXPECT_EQ(data.getConstData().getConstSensor(kId)->getName(), QStringLiteral("Renamed"));
}

TEST_F(ZetaTelemetryTest, FrameLengthLimitsTheValues) {
  nameSensor();
  // L = 6: no values.
  data.parseZetaTelemetry(frame(2000, 1, kId, value(1, 1, 0x2064) + QByteArray(1, '\0'), 6));
  EXPECT_TRUE(var(kId, 1)->getConstItems().isEmpty());
  // Sixteen values: the first fifteen are stored.
  QByteArray many;
  for (int i = 0; i < 16; i++) many += value(1, 0, uint64_t(i));
  data.parseZetaTelemetry(dataFrame(2000, kId, many));
  ASSERT_EQ(var(kId, 1)->getConstItems().size(), 15);
  EXPECT_EQ(var(kId, 1)->getConstItems().last().getRawInt(), 14);
  // A value cut by the end of the received bytes is dropped, not stored as 0.
  data.parseZetaTelemetry(frame(2100, 1, kId, value(1, 8, 0x64).left(3), 12));
  EXPECT_EQ(var(kId, 1)->getConstItems().size(), 15);
}

TEST_F(ZetaTelemetryTest, UnknownSensorsAreDroppedWithoutSignal) {
  QSignalSpy added(&data, &TelemetryData::valueAdded);
  data.parseZetaTelemetry(dataFrame(2000, 0x00C8FFFF, value(1, 1, 0x2064)));
  EXPECT_EQ(data.getConstData().getConstSensor(0x00C8FFFF), nullptr);
  EXPECT_EQ(added.count(), 0);
}

TEST_F(ZetaTelemetryTest, AlarmsRepeatedWithinOneAndAHalfSecondsAreStoredOnce) {
  auto alarm = [](qint64 t, char code) {
    QByteArray f = le(uint64_t(t), 8);
    f.append('~');
    f.append(char(0x02));
    f.append('#');
    f.append(code);
    return f;
  };
  data.parseZetaTelemetry(alarm(10000, 'A'));
  data.parseZetaTelemetry(alarm(11000, 'A'));
  EXPECT_EQ(data.getConstData().getConstMessages().size(), 1);
  data.parseZetaTelemetry(alarm(12600, 'A'));
  EXPECT_EQ(data.getConstData().getConstMessages().size(), 2);
  data.parseZetaTelemetry(alarm(12700, 'B'));
  ASSERT_EQ(data.getConstData().getConstMessages().size(), 3);
  EXPECT_EQ(data.getConstData().getConstMessages().last().getAlarm(), 'B');
  // Without its code byte the frame is dropped.
  data.parseZetaTelemetry(alarm(13000, 'C').left(11));
  EXPECT_EQ(data.getConstData().getConstMessages().size(), 3);
}

TEST_F(ZetaTelemetryTest, MessagesAreStoredAndAnnounced) {
  QSignalSpy status(&data, &TelemetryData::statusChanged);
  const QByteArray text = "Low fuel  ";
  QByteArray p;
  p.append(char(0x21));
  p.append(char((3 << 5) | text.size()));
  data.parseZetaTelemetry(frame(5000, 2, kId, p + text));
  ASSERT_EQ(data.getConstData().getConstMessages().size(), 1);
  const TelemetryMessage& m = data.getConstData().getConstMessages().first();
  EXPECT_EQ(m.getText(), QStringLiteral("Low fuel"));
  EXPECT_EQ(m.getCode(), 0x21);
  EXPECT_EQ(int(m.getClass()), 3);
  ASSERT_EQ(status.count(), 1);
  // A text longer than the bytes received is dropped.
  data.parseZetaTelemetry(frame(5000, 2, kId, p + text.left(4)));
  EXPECT_EQ(data.getConstData().getConstMessages().size(), 1);
}

TEST_F(ZetaTelemetryTest, ScrambledFramesAreDescrambled) {
  nameSensor();
  const uint32_t scrambledId = kId & 0xFFFF00FF;  // byte 12 is not the maker's code
  nameSensor(scrambledId);
  QByteArray f = dataFrame(3000, scrambledId, value(1, 1, 0x2064));
  f[8] = '~';
  korvan::telemetrybus::cryptData(reinterpret_cast<uint8_t*>(f.data()) + 10, size_t(f.size() - 10));
  EXPECT_NE(f.mid(16, 3), value(1, 1, 0x2064));
  data.parseZetaTelemetry(f);
  ASSERT_EQ(var(scrambledId, 1)->getConstItems().size(), 1);
  EXPECT_EQ(var(scrambledId, 1)->getConstItems().first().getRawInt(), 100);
  // The maker's own devices send plain frames: byte 12 0xA4 is not descrambled.
  const uint32_t plainId = 0x0001A400;
  nameSensor(plainId);
  QByteArray plain = dataFrame(3000, plainId, value(1, 1, 0x2064));
  plain[8] = '~';
  data.parseZetaTelemetry(plain);
  ASSERT_EQ(var(plainId, 1)->getConstItems().size(), 1);
  EXPECT_EQ(var(plainId, 1)->getConstItems().first().getRawInt(), 100);
}

QStringList& zetaTrace() {
  static QStringList lines;
  return lines;
}

void zetaTraceHandler(QtMsgType, const QMessageLogContext&, const QString& text) {
  zetaTrace().append(text);
}

TEST_F(ZetaTelemetryTest, FramesWhoseTextsRunPastTheirBytesAreDroppedWithATraceLine) {
  nameSensor();
  zetaTrace().clear();
  const QtMessageHandler previous = qInstallMessageHandler(zetaTraceHandler);
  // The label claims 9 characters, 4 arrived.
  QByteArray cut = labelFrame(1000, kId, 5, "Pressure!", "Pa");
  cut.truncate(18 + 4);
  data.parseZetaTelemetry(cut);
  qInstallMessageHandler(previous);
  EXPECT_EQ(var(kId, 5), nullptr);
  EXPECT_EQ(zetaTrace().filter(QStringLiteral("dropped: its texts run past")).size(), 1)
      << zetaTrace().join(QLatin1Char('\n')).toStdString();
}

// Random and mutated frames: nothing may crash or read outside the bytes given.
TEST_F(ZetaTelemetryTest, FuzzedFramesNeverCrash) {
  nameSensor();
  QRandomGenerator rng(20261214);
  const QByteArray seeds[] = {labelFrame(1, kId, 2, "Amp", "A"), dataFrame(2, kId, value(1, 12, 77) + value(0, 1, 5)),
                              frame(3, 2, kId, QByteArray("\x01\x25hello", 7))};
  for (int i = 0; i < 20000; i++) {
    QByteArray f;
    if (i % 2 == 0) {
      f.resize(int(rng.bounded(40)));
      for (char& c : f) c = char(rng.bounded(256));
    } else {
      f = seeds[i % 3];
      const int edits = 1 + int(rng.bounded(4));
      for (int e = 0; e < edits && !f.isEmpty(); e++) f[int(rng.bounded(f.size()))] = char(rng.bounded(256));
      f.truncate(int(rng.bounded(f.size() + 1)));
    }
    data.parseZetaTelemetry(f);
  }
  SUCCEED();
}

// A copy of the open package (a queued signal's argument, a dialog's list) shares its lists
// with it. The frames that come while the copy lives, and after it is gone, leave the sensor
// tree on the package's own sensors.
TEST_F(ZetaTelemetryTest, ACopyOfThePackageLeavesTheSensorTreeOnThePackage) {
  SensorsModel tree;
  QObject::connect(&data, &TelemetryData::sensorsChanged, &tree, &SensorsModel::sensorsChanged);
  QObject::connect(&data, &TelemetryData::valueAdded, &tree, [&] { tree.refreshInfo(); });
  nameSensor();
  auto copy = std::make_unique<TelemetryDataPackage>(data.getConstData());
  data.parseZetaTelemetry(labelFrame(1100, kId, 0, "Receiver"));
  data.parseZetaTelemetry(labelFrame(1100, kId, 1, "Voltage", "V"));
  copy.reset();
  data.parseZetaTelemetry(dataFrame(1200, kId, value(1, 1, 0x2064)));
  ASSERT_EQ(tree.rowCount(), 1);
  EXPECT_EQ(tree.index(0, 0).data().toString(), QStringLiteral("Receiver"));
  const QModelIndex sensor = tree.index(0, 0);
  ASSERT_EQ(tree.rowCount(sensor), 1);
  EXPECT_EQ(tree.index(0, 0, sensor).data().toString(), QStringLiteral(" 1. Voltage"));
  EXPECT_EQ(tree.index(0, 2, sensor).data().toString(), QStringLiteral("(1 items)"));
}

}  // namespace
