#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRandomGenerator>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlQuery>

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "korvan/shared.h"
#include "telemetry/csvlogloader.h"
#include "telemetry/modelfoldertree.h"
#include "telemetry/sampleblocks.h"
#include "telemetry/telemetrydata.h"
#include "telemetrytestsupport.h"

using telemetrytest::describeLog;
using telemetrytest::expectSameLog;
using telemetrytest::fixture;

namespace {

constexpr uint32_t kVario = 100 + 2 * 65536;

QString writeFile(const QTemporaryDir& dir, const char* name, const QByteArray& bytes) {
  const QString path = dir.filePath(QLatin1String(name));
  QFile f(path);
  EXPECT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
  return path;
}

class TextLog : public telemetrytest::LibraryTest {
protected:
  static constexpr const char* kOwnConnection = "the test's own";
  void TearDown() override {
    if (QSqlDatabase::contains(QLatin1String(kOwnConnection))) QSqlDatabase::removeDatabase(QLatin1String(kOwnConnection));
    LibraryTest::TearDown();
  }
  // A connection of the test's own to the library's file.
  QSqlDatabase ownConnection() {
    QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QLatin1String(kOwnConnection));
    c.setDatabaseName(dir.filePath(QStringLiteral("data.sqlite")));
    EXPECT_TRUE(c.open());
    return c;
  }
  static int sensorRows(const QSqlDatabase& c) {
    QSqlQuery q(c);
    EXPECT_TRUE(q.exec(QStringLiteral("select count(*) from sensors")));
    return q.next() ? q.value(0).toInt() : -1;
  }
  // Reads a text the way the library's stored logs are read.
  static TelemetryDataPackage readText(const QByteArray& text, bool* ok = nullptr) {
    TelemetryData data;
    bool loaded = data.loadData(text, QDateTime(), 0);
    if (ok) *ok = loaded;
    return data.getConstData();
  }
};

TEST_F(TextLog, ReadsTheFixtureLog) {
  TelemetryData data;
  ASSERT_TRUE(data.loadData(fixture("basic.log")));
  const TelemetryDataPackage& p = data.getConstData();
  EXPECT_EQ(QStringLiteral("Model A"), p.getModelName());
  EXPECT_EQ(QStringLiteral("first\nsecond"), p.getComment());
  EXPECT_EQ(QStringLiteral("basic"), p.getLogName());
  ASSERT_EQ(2, p.getConstSensors().size());

  const TelemetrySensor* tx = p.getConstSensor(korvan::kTransmitterId);
  ASSERT_NE(nullptr, tx);
  EXPECT_EQ(QStringLiteral("Tx"), tx->getName());
  const TelemetryVar* height = tx->getConstVar(51);
  ASSERT_NE(nullptr, height);
  ASSERT_EQ(1, height->getConstItems().size());
  EXPECT_EQ(-1, height->getConstItems()[0].getRawInt());  // written as 4294967295

  const TelemetrySensor* vario = p.getConstSensor(kVario);
  ASSERT_NE(nullptr, vario);
  EXPECT_EQ(QStringLiteral("Vario"), vario->getName());
  EXPECT_EQ(QString::fromUtf8("\xC2\xB0" "C"), vario->getConstVar(2)->getRawUnit());
  const TelemetryVar* climb = vario->getConstVar(1);
  ASSERT_EQ(2, climb->getConstItems().size());
  EXPECT_EQ(0, climb->getConstItems()[0].getTimestamp());  // the first sample moves to 0
  EXPECT_EQ(123, climb->getConstItems()[0].getRawInt());
  EXPECT_EQ(1u, climb->getConstItems()[0].getType());
  EXPECT_EQ(2u, climb->getConstItems()[0].getDecimals());
  EXPECT_EQ(200, climb->getConstItems()[1].getTimestamp());
  EXPECT_EQ(-5, vario->getConstVar(2)->getConstItems()[0].getRawInt());
  EXPECT_EQ(0u, vario->getConstVar(2)->getConstItems()[0].getDecimals());
  const TelemetryVar* alt = vario->getConstVar(3);
  ASSERT_EQ(2, alt->getConstItems().size());
  EXPECT_EQ(-56, alt->getConstItems()[0].getRawInt());    // 200 as a signed byte
  EXPECT_EQ(70000, alt->getConstItems()[1].getRawInt());  // type 1 keeps 32 bits
  EXPECT_EQ(1, alt->getMaxIndex());
  EXPECT_EQ(0, alt->getMinIndex());

  ASSERT_EQ(2, p.getConstMessages().size());
  const TelemetryMessage& low = p.getConstMessages()[0];
  EXPECT_EQ(QStringLiteral("Low battery"), low.getMessage());
  EXPECT_EQ(3, int(low.getClass()));
  EXPECT_EQ(65, low.getCode());
  EXPECT_EQ(400, low.getTimestamp());
  EXPECT_EQ(kVario, low.getSensorId());
  EXPECT_EQ(2, int(p.getConstMessages()[1].getClass()));  // text only
  EXPECT_EQ(0, p.getConstMessages()[1].getCode());
  EXPECT_EQ(400, p.getMaxTimestamp());
}

TEST_F(TextLog, ReadingFillsAndUsesTheSensorDefaults) {
  SensorData row;
  row.id = kVario;
  row.param = 3;
  row.label = QStringLiteral("Alt");
  row.unit = QStringLiteral("m");
  row.unitConversion = QStringLiteral("ft.");
  ASSERT_TRUE(db->addSensorData(row));
  TelemetryData data;
  ASSERT_TRUE(data.loadData(fixture("basic.log")));
  // The display unit chosen earlier comes back with the log.
  const TelemetryVar* alt = data.getConstData().getConstParamById(kVario, 3);
  EXPECT_EQ(1, alt->getConvertType());
  EXPECT_EQ(2, alt->getConvertIndex());
  EXPECT_EQ(QStringLiteral("ft."), alt->getUnit());
  // Rows for the sensors and variables met are added.
  SensorData out;
  ASSERT_TRUE(db->getSensorDataById(kVario, 0, &out));
  EXPECT_EQ(QStringLiteral("Vario"), out.label);
  ASSERT_TRUE(db->getSensorDataById(kVario, 1, &out));
  EXPECT_EQ(QStringLiteral("Climb"), out.label);
  EXPECT_EQ(QStringLiteral("m/s"), out.unit);
  ASSERT_TRUE(db->getSensorDataById(korvan::kTransmitterId, 51, &out));
  EXPECT_EQ(QStringLiteral("Height"), out.label);
}

// The open never waits for the library's file: the rows it brings read as written while another
// connection keeps the file from being written, and are in the file once it lets go.
TEST_F(TextLog, NewSensorRowsAreWrittenAfterTheOpenAndReadAsWrittenMeanwhile) {
  {
    const QSqlDatabase holder = ownConnection();
    ASSERT_TRUE(QSqlQuery(holder).exec(QStringLiteral("begin immediate")));

    TelemetryData data;
    ASSERT_TRUE(data.loadData(fixture("basic.log")));
    SensorData out;
    ASSERT_TRUE(db->getSensorDataById(kVario, 1, &out));
    EXPECT_EQ(QStringLiteral("Climb"), out.label);
    EXPECT_EQ(QStringLiteral("m/s"), out.unit);
    EXPECT_EQ(0, sensorRows(holder));

    ASSERT_TRUE(QSqlQuery(holder).exec(QStringLiteral("rollback")));
    db->finishSensorWrites();
    EXPECT_EQ(6, sensorRows(holder));
    ASSERT_TRUE(db->getSensorDataById(korvan::kTransmitterId, 51, &out));
    EXPECT_EQ(QStringLiteral("Height"), out.label);

    // A change of a row written after an open comes after that write.
    ASSERT_TRUE(data.loadData(writeFile(dir, "more.log", "000000000;0000300000;0;Gps;\n000000000;0000300000;1;Speed;km/h\n1;0000300000;1;1;0;12\n")));
    SensorData speed;
    ASSERT_TRUE(db->getSensorDataById(3, 1, &speed));
    speed.defaultColor = 0x123456;
    ASSERT_TRUE(db->updateSensorData(speed));
    QSqlQuery q(holder);
    ASSERT_TRUE(q.exec(QStringLiteral("select defaultColor, updated from sensors where id = 3 and param = 1")));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(0x123456u, q.value(0).toUInt());
    EXPECT_EQ(1, q.value(1).toInt());
  }
}

// The list of models reads every row of a long library at once: a read it left open would
// keep the rows an open brings from the file.
TEST_F(TextLog, NewSensorRowsReachTheFileBesideALongListOfModels) {
  {
    QSqlDatabase c = db->connection();
    ASSERT_TRUE(c.transaction());
    QSqlQuery q(c);
    for (int i = 0; i < 600; i++)
      ASSERT_TRUE(q.exec(QStringLiteral("insert into models (filename, name, rx1, rx2, description) values ('', 'M%1', 0, 0, '')").arg(i)));
    ASSERT_TRUE(c.commit());
  }
  ASSERT_TRUE(db->getModelTableModel()->select());
  TelemetryData data;
  ASSERT_TRUE(data.loadData(fixture("basic.log")));
  db->finishSensorWrites();
  EXPECT_EQ(6, sensorRows(ownConnection()));
}

TEST_F(TextLog, VariableOfAnUnnamedSensorTakesTheStoredName) {
  SensorData row;
  row.id = 777;
  row.label = QStringLiteral("Stored name");
  ASSERT_TRUE(db->addSensorData(row));
  bool ok = false;
  TelemetryDataPackage p = readText(
      "# M\n000000000;777;1;A;V\n000000000;778;1;B;V\n000000005;777;1;1;0;5\n", &ok);
  ASSERT_TRUE(ok);
  EXPECT_EQ(QStringLiteral("Stored name"), p.getConstSensor(777)->getName());
  EXPECT_EQ(QStringLiteral("Sensor"), p.getConstSensor(778)->getName());
  EXPECT_EQ(1, p.getConstParamById(777, 1)->getConstItems().size());
}

TEST_F(TextLog, DataBeforeItsHeaderIsDropped) {
  TelemetryData data;
  ASSERT_TRUE(data.loadData(fixture("before_header.log")));
  const TelemetryVar* v = data.getConstData().getConstParamById(5, 1);
  ASSERT_NE(nullptr, v);
  ASSERT_EQ(1, v->getConstItems().size());
  EXPECT_EQ(8, v->getConstItems()[0].getRawInt());
  EXPECT_EQ(10, v->getConstItems()[0].getTimestamp());  // the origin is the dropped line's time
}

TEST_F(TextLog, DamagedLinesNeverCrashAndKeepWhatFits) {
  TelemetryData data;
  ASSERT_TRUE(data.loadData(fixture("damaged.log")));
  const TelemetryDataPackage& p = data.getConstData();
  const TelemetryVar* a = p.getConstParamById(1, 1);
  const TelemetryVar* b = p.getConstParamById(1, 2);
  ASSERT_NE(nullptr, a);
  ASSERT_NE(nullptr, b);
  EXPECT_EQ(QStringLiteral("m"), a->getRawUnit());
  EXPECT_EQ(QString(), b->getRawUnit());
  QList<int> aValues, bValues;
  for (const TelemetryItem& i : a->getConstItems()) aValues << i.getRawInt();
  for (const TelemetryItem& i : b->getConstItems()) bValues << i.getRawInt();
  EXPECT_EQ((QList<int>{0, 0, 0, 1}), aValues);  // huge and out-of-range numbers read as 0
  EXPECT_EQ((QList<int>{12, 3}), bValues);
  EXPECT_EQ(0u, b->getConstItems()[1].getDecimals());
}

TEST_F(TextLog, TimesRunOnAcrossThe32BitWrap) {
  TelemetryData data;
  ASSERT_TRUE(data.loadData(fixture("wrap.log")));
  const TelemetryVar* v = data.getConstData().getConstParamById(1, 1);
  ASSERT_EQ(3, v->getConstItems().size());
  EXPECT_EQ(0, v->getConstItems()[0].getTimestamp());
  EXPECT_EQ(295, v->getConstItems()[1].getTimestamp());
  EXPECT_EQ(396, v->getConstItems()[2].getTimestamp());
  EXPECT_EQ(3, v->getConstItems()[2].getRawInt());
}

// Times of rows that step back across the 32-bit wrap stay in order with their neighbours.
TEST_F(TextLog, TimesStepBackAcrossTheWrap) {
  const QByteArray header = "# Wrap\n000000000;0000100000;0;D;\n000000000;0000100000;1;V;\n";
  const struct {
    const char* rows;
    QList<QPair<qint64, int>> samples;  // time and value, in time order
  } cases[] = {
      // forward across the wrap, one row from before it, then on
      {"4294967290;0000100000;1;1;0;1\n5;0000100000;1;1;0;2\n"
       "4294967295;0000100000;1;1;0;3\n10;0000100000;1;1;0;4\n",
       {{0, 1}, {5, 3}, {11, 2}, {16, 4}}},
      // the first row is already past the wrap
      {"5;0000100000;1;1;0;1\n4294967295;0000100000;1;1;0;2\n7;0000100000;1;1;0;3\n",
       {{0, 2}, {6, 1}, {8, 3}}},
      // a step back by less than half the range is no wrap
      {"3000000000;0000100000;1;1;0;1\n1000000000;0000100000;1;1;0;2\n",
       {{0, 2}, {2000000000, 1}}},
  };
  for (const auto& c : cases) {
    bool ok = false;
    const TelemetryDataPackage p = readText(header + c.rows, &ok);
    ASSERT_TRUE(ok) << c.rows;
    const TelemetryVar* v = p.getConstParamById(1, 1);  // "0000100000": low half 1
    ASSERT_NE(nullptr, v);
    QList<QPair<qint64, int>> samples;
    for (const TelemetryItem& i : v->getConstItems()) samples.append({i.getTimestamp(), i.getRawInt()});
    EXPECT_EQ(c.samples, samples) << c.rows;
  }
}

// Numbers of 19 digits and more are out of range: read as 0, never as an overflowed value.
TEST_F(TextLog, NumbersTooLargeFor64BitsReadAsZero) {
  const QByteArray text =
      "000000000;0000100000;0;D;\n000000000;0000100000;1;V;\n"
      "1;0000100000;1;2;0;9999999999999999999\n"
      "2;0000100000;1;2;0;9223372036854775808\n"
      "3;0000100000;1;2;0;-9999999999999999999\n"
      "4;0000100000;1;2;0;4294967295\n"
      "9999999999999999999;0000100000;1;2;0;5\n"
      "5;9999999999999999999;1;2;0;6\n";
  bool ok = false;
  const TelemetryDataPackage p = readText(text, &ok);
  ASSERT_TRUE(ok);
  const TelemetryVar* v = p.getConstParamById(1, 1);
  ASSERT_NE(nullptr, v);
  QList<int> values;
  for (const TelemetryItem& i : v->getConstItems()) values << i.getRawInt();
  EXPECT_EQ((QList<int>{0, 0, 0, -1}), values);
}

TEST_F(TextLog, FilesThatAreNoLogFail) {
  bool ok = true;
  readText("Name;Value;Unit\nSpeed;12;km/h\nthis is not a log\n", &ok);
  EXPECT_FALSE(ok);
  readText(QByteArray(), &ok);
  EXPECT_FALSE(ok);
  QByteArray binary;
  for (int i = 0; i < 300000; i++) binary += char(QRandomGenerator::global()->bounded(256));
  binary.replace('\n', 'x');  // one line far too long to be a log line
  readText(binary, &ok);
  EXPECT_FALSE(ok);
  TelemetryData data;
  EXPECT_FALSE(data.loadData(fixture("notalog.csv")));  // unknown extension
  QTemporaryDir tmp;
  QString copy = tmp.filePath(QStringLiteral("notalog.log"));
  ASSERT_TRUE(QFile::copy(fixture("notalog.csv"), copy));
  EXPECT_FALSE(data.loadData(copy));
}

// A refused file leaves no trace in the library's sensor table.
TEST_F(TextLog, RefusedFileAddsNoSensorRows) {
  auto rows = [this] {
    db->finishSensorWrites();
    QSqlQuery q(db->connection());
    EXPECT_TRUE(q.exec(QStringLiteral("select count(*) from sensors")));
    return q.next() ? q.value(0).toInt() : -1;
  };
  ASSERT_EQ(0, rows());
  bool ok = true;
  // Lines that look like sensor and variable headers, but nothing that is a log line.
  readText("Name;7;kind;Temperature\nSpeed;8;1;Rpm;1/min\nx;9;0;Other\n", &ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(0, rows());
  QTemporaryDir tmp;
  const QString path = writeFile(tmp, "table.log", "Name;7;kind;Temperature\nSpeed;8;1;Rpm;1/min\n");
  TelemetryData data;
  EXPECT_FALSE(data.loadData(path));
  EXPECT_EQ(0, rows());

  // A real log still stores its sensors.
  readText("000000000;0000100000;0;D;\n000000000;0000100000;1;V;m\n1;0000100000;1;1;0;1\n", &ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(2, rows());
}

// A file that fails to open leaves the open log as it was, with its library id and name.
TEST_F(TextLog, FailedOpenKeepsTheOpenLog) {
  QTemporaryDir tmp;
  const QString bad = writeFile(tmp, "bad.log", "this is not a log\n");

  TelemetryData data;
  ASSERT_TRUE(data.loadData(fixture("basic.log")));
  const TelemetryDataPackage before = data.getConstData();
  ASSERT_FALSE(before.isEmpty());
  EXPECT_FALSE(data.loadData(bad));
  expectSameLog(before, data.getConstData());
  EXPECT_EQ(before.getLogName(), data.getConstData().getLogName());

  const QByteArray text = before.exportData();
  ASSERT_TRUE(data.loadData(text, QDateTime::currentDateTime(), 42));
  EXPECT_FALSE(data.loadData(QByteArray("no log here\n"), QDateTime(), 7));
  EXPECT_EQ(42u, data.getConstData().getLogId());
  EXPECT_FALSE(data.loadData(bad));
  EXPECT_EQ(42u, data.getConstData().getLogId());
  EXPECT_EQ(text, data.getConstData().exportData());  // what "Export log file" writes
}

TEST_F(TextLog, TruncatedAndRandomInputsNeverCrash) {
  QFile f(fixture("basic.log"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  QByteArray text = f.readAll();
  for (int cut = 0; cut < text.size(); cut += 7) {
    bool ok = false;
    TelemetryDataPackage p = readText(text.left(cut), &ok);
    for (const TelemetrySensor& s : p.getConstSensors())
      for (const TelemetryVar& v : s.getConstVariables())
        for (const TelemetryItem& i : v.getConstItems()) EXPECT_GE(i.getTimestamp(), 0);
  }
  QRandomGenerator rng(1234);
  const char alphabet[] = "0123456789;;;\n-#x ";
  for (int round = 0; round < 200; round++) {
    QByteArray junk;
    for (int i = 0; i < 400; i++) junk += alphabet[rng.bounded(int(sizeof(alphabet) - 1))];
    readText(text + junk);
  }
}

TEST(TextLogLines, SplitKeepsEmptyFields) {
  LogFileLoader::Fields fields;
  LogFileLoader::splitLine("a;;b;", fields);
  ASSERT_EQ(4, fields.size());
  EXPECT_EQ(QByteArrayView(""), fields[1]);
  EXPECT_EQ(QByteArrayView(""), fields[3]);
}

TEST(TextLogLines, SplitFindsEverySeparatorWhereverItFalls) {
  // Separators at every position of lines up to 70 bytes, around the scanner's 16-byte steps.
  QRandomGenerator rng(57);
  LogFileLoader::Fields fields;
  for (int length = 0; length <= 70; length++) {
    for (int round = 0; round < 40; round++) {
      QByteArray line(length, 'x');
      for (int i = 0; i < length; i++) {
        const quint32 r = rng.bounded(4);
        line[i] = r == 0 ? ';' : r == 1 ? char('0' + i % 10) : r == 2 ? '\xE9' : ' ';
      }
      if (round == 0) line.fill(';');
      LogFileLoader::splitLine(line, fields);
      const QList<QByteArray> want = line.split(';');
      ASSERT_EQ(want.size(), fields.size()) << line.constData();
      for (qsizetype i = 0; i < want.size(); i++) ASSERT_EQ(QByteArrayView(want[i]), fields[i]) << line.constData();
    }
  }
}

TEST_F(TextLog, LongLogReadsTheSameFromFileAndMemory) {
  // Long enough for the samples to be reserved on the way, with lines of every length so
  // that the file's read blocks end inside lines, fields and numbers; values of up to 19
  // digits.
  QByteArray text = "# Long\n000000000;0010000000;0;D; \n000000000;0010000000;1;A;u\n"
                    "000000000;0010000000;2;B;v\n";
  QRandomGenerator rng(7);
  qint64 sum = 0;
  int lines = 0;
  while (text.size() < (qint64(17) << 20)) {
    const qint64 a = qint64(rng.bounded(2000000001u)) - 1000000000;
    QByteArray b = QByteArray::number(rng.bounded(10)).repeated(int(rng.bounded(1, 20)));
    text += QByteArray::number(++lines).rightJustified(int(rng.bounded(1, 10)), '0') + ";0010000000;1;8;" +
            QByteArray::number(rng.bounded(3)) + ';' + QByteArray::number(a) + ";2;8;0;" + b + '\n';
    qint64 bv = 0;
    if (b.size() <= 19 && b.toLongLong() <= INT32_MAX) bv = b.toLongLong();
    else if (b.size() <= 19 && b.toULongLong() <= UINT32_MAX) bv = qint64(int32_t(uint32_t(b.toULongLong())));
    sum += a + bv;
  }
  const TelemetryDataPackage fromMemory = readText(text);
  TelemetryData data;
  ASSERT_TRUE(data.loadData(writeFile(dir, "long.log", text)));
  expectSameLog(fromMemory, data.getConstData());
  const TelemetrySensor* sensor = data.getConstData().getConstSensor(100);
  ASSERT_NE(nullptr, sensor);
  qint64 got = 0;
  for (const TelemetryVar& v : sensor->getConstVariables()) {
    ASSERT_EQ(lines, v.getConstItems().size());
    for (const TelemetryItem& item : v.getConstItems()) got += item.getRawInt();
  }
  EXPECT_EQ(sum, got);
}

TEST_F(TextLog, LinesAcrossTheFileBlocksReadAsFromMemory) {
  // Lines of every length where the file's read blocks end: short ones, lines at the length
  // limit (some end inside a block the next one starts in), lines longer than a block (too long
  // for a log line, one full of carriage returns that is a short line once they are dropped),
  // and one at the end without its line feed.
  QByteArray text = "000000000;0010000000;0;D; \n000000000;0010000000;1;V;u\n";
  int n = 0;
  auto shortLines = [&](int count) {
    for (int i = 0; i < count; i++, n++)
      text += QByteArray::number(n + 1) + ";0010000000;1;8;0;" + QByteArray::number(n * 37 % 1001) + '\n';
  };
  const qsizetype overBlock = qsizetype(sampleblocks::kBlockBytes) + 100000;
  shortLines(100000);
  for (int i = 0; i < 40; i++, n++) {
    const QByteArray row = QByteArray::number(n + 1) + ";0010000000;1;8;0;" + QByteArray::number(i);
    text += row + QByteArray(CSVLogLoader::kMaxLineLength - row.size(), ' ') + '\n';
  }
  shortLines(1000);
  text += "7;0010000000;1;8;0;" + QByteArray(overBlock, '5') + '\n';
  shortLines(1000);
  text += "8;0010000000;1;8;0;6" + QByteArray(overBlock, '\r') + "66\n";
  shortLines(70000);
  text += "9;0010000000;1;8;0;" + QByteArray(overBlock, '7');
  const TelemetryDataPackage fromMemory = readText(text);
  TelemetryData data;
  ASSERT_TRUE(data.loadData(writeFile(dir, "edges.log", text)));
  expectSameLog(fromMemory, data.getConstData());
  const TelemetryVar* var = data.getConstData().getConstSensor(100)->getConstVar(1);
  ASSERT_NE(nullptr, var);
  ASSERT_EQ(n + 1, var->getConstItems().size());  // the short lines and 666 after its returns
  bool found = false;
  for (const TelemetryItem& item : var->getConstItems()) found = found || item.getRawInt() == 666;
  EXPECT_TRUE(found);
}

TEST_F(TextLog, MixedLongLogReadsTheSameFromFileAndMemory) {
  // Long enough for its lines to be read on threads beside the one that stores them: headers
  // of new sensors and variables between data lines, comments, messages and texts, blank
  // lines, carriage returns, lines that are not plain numbers, a sensor the log never names,
  // the clock's wrap and rows that step back. The file and the library's copy of it in memory
  // give the same log.
  QByteArray text = "# Mixed\n# first note\n000000000;1234557890;0;Tx; \n000000000;1234557890;51;Height;m\n";
  QRandomGenerator rng(11);
  quint32 clock = 4294000000u;  // wraps on the way
  QList<QByteArray> sensors{"1234557890"};
  for (int round = 0; text.size() < (qint64(5) << 20); round++) {
    const QByteArray id = QByteArray::number(100 + round % 40 + 65536 * (round / 40)).rightJustified(10, '0');
    if (!sensors.contains(id)) {
      text += "000000000;" + id + ";0;S" + QByteArray::number(round) + "; \n";
      for (int param = 1; param <= 1 + round % 3; param++)
        text += "000000000;" + id + ';' + QByteArray::number(param) + ";V;u\n";
      sensors.append(id);
    }
    for (int line = 0; line < 200; line++) {
      clock += rng.bounded(3) == 0 ? quint32(-rng.bounded(40)) : rng.bounded(1, 200);
      const QByteArray time = QByteArray::number(clock ? clock : 1);
      const QByteArray& sensor = sensors[rng.bounded(int(sensors.size()))];
      QByteArray row = time + ';' + sensor;
      for (int param = 1; param <= 1 + int(rng.bounded(4)); param++)
        row += ';' + QByteArray::number(param) + ";1;" + QByteArray::number(rng.bounded(3)) + ';' +
               QByteArray::number(qint64(rng.bounded(200001)) - 100000);
      switch (rng.bounded(40)) {
      case 0: row = time + ';' + sensor + ";15;16;0;Message " + QByteArray::number(line) + ";3;65"; break;
      case 1: row = time + ';' + sensor + ";2;16;0;Text value"; break;
      case 2: row += '\r'; break;
      case 3: row.replace(';', "; "); break;
      case 4: row = "# note " + QByteArray::number(round); break;
      case 5: row.clear(); break;
      case 6: row = time + ";0099999999;1;1;0;5"; break;
      case 7: row.insert(row.size() / 2, '\r'); break;
      default: break;
      }
      text += row + '\n';
    }
  }
  DatabaseManager* db = Config::getInstance()->databaseManager;
  ASSERT_TRUE(db->deleteSensors());
  const TelemetryDataPackage fromMemory = readText(text);
  ASSERT_TRUE(db->deleteSensors());
  TelemetryData data;
  ASSERT_TRUE(data.loadData(writeFile(dir, "mixed.log", text)));
  expectSameLog(fromMemory, data.getConstData());
  EXPECT_EQ(QStringLiteral("Mixed"), fromMemory.getModelName());
  EXPECT_GT(fromMemory.getConstSensors().size(), 40);
  EXPECT_GT(fromMemory.getConstMessages().size(), 100);
  EXPECT_EQ(fromMemory.getTimeOrigin(), data.getConstData().getTimeOrigin());
}

TEST_F(TextLog, FileBatchesReadWithHelpersAsTheWholeTextAlone) {
  // A log of every kind of line read from a file in batches whose edges fall inside lines
  // (and a batch larger than the file), alone and with helpers, in text mode and not: the
  // same log as the whole text read at once.
  QByteArray text = "# Batches\n# a note\n000000000;1234557890;0;Tx; \n000000000;0000000100;0;S; \n"
                    "000000000;0000000100;1;V;u\n000000000;0000000100;2;W;v\n";
  QRandomGenerator rng(96);
  quint32 clock = 4294900000u;  // wraps on the way
  for (int line = 0; text.size() < 200000; line++) {
    clock += rng.bounded(3) == 0 ? quint32(-rng.bounded(40)) : rng.bounded(1, 200);
    const QByteArray time = QByteArray::number(clock ? clock : 1);
    QByteArray row = time + ";0000000100;1;1;1;" + QByteArray::number(qint64(rng.bounded(20001)) - 10000) +
                     ";2;1;0;" + QByteArray::number(rng.bounded(100));
    switch (rng.bounded(30)) {
      case 0: row = time + ";0000000100;15;16;0;Message " + QByteArray::number(line) + ";3;65"; break;
      case 1: row = time + ";0000000100;2;16;0;Text value"; break;
      case 2: row += '\r'; break;
      case 3: row.replace(';', "; "); break;
      case 4: row = "# note " + QByteArray::number(line); break;
      case 5: row.clear(); break;
      case 6: row.insert(row.size() / 2, '\r'); break;
      default: break;
    }
    if (line % 2000 == 1999) text += "000000000;00000" + QByteArray::number(200 + line) + ";0;T; \n";
    text += row + '\n';
  }
  text += "1;0000000100;1;1;1;5";  // no last line feed
  DatabaseManager* db = Config::getInstance()->databaseManager;
  const QString path = writeFile(dir, "batches.log", text);
  for (const bool textMode : {false, true}) {
    const QIODevice::OpenMode mode = QIODevice::ReadOnly | (textMode ? QIODevice::Text : QIODevice::NotOpen);
    QByteArray copy = text;
    QBuffer buffer(&copy);
    ASSERT_TRUE(buffer.open(mode));
    ASSERT_TRUE(db->deleteSensors());
    TelemetryDataPackage want;
    ASSERT_TRUE(CSVLogLoader(&buffer).loadLog(&want));
    for (const qsizetype batchBytes : {qsizetype(97), qsizetype(4096), qsizetype(1) << 20}) {
      for (const int readers : {0, 1, 3}) {
        SCOPED_TRACE(testing::Message() << (textMode ? "text, " : "binary, ") << batchBytes << " bytes, " << readers
                                        << " helpers");
        QFile file(path);
        ASSERT_TRUE(file.open(mode));
        CSVLogLoader batches(&file);
        batches.setBatches(batchBytes, readers);
        ASSERT_TRUE(db->deleteSensors());
        TelemetryDataPackage got;
        ASSERT_TRUE(batches.loadLog(&got));
        EXPECT_EQ(file.isTextModeEnabled(), textMode);
        EXPECT_EQ(want.getTimeOrigin(), got.getTimeOrigin());
        expectSameLog(want, got);
      }
    }
  }
}

TEST_F(TextLog, ColumnsIntoOneVariableKeepEverySample) {
  // Lines whose groups store into the same variable twice (parameter 1 at the first and
  // third place), among lines of one group and of the usual shape, long enough that the
  // samples fill and leave several blocks: every sample is kept, in the order of the lines.
  QByteArray text = "000000000;0010000000;0;D; \n000000000;0010000000;1;A;u\n"
                    "000000000;0010000000;2;B;v\n";
  QList<int> wantA, wantB;
  for (int line = 1; line <= 250000; line++) {
    const int a = line % 1000, b = line % 777, c = line % 555;
    QByteArray row = QByteArray::number(line) + ";0010000000;1;8;0;" + QByteArray::number(a);
    wantA.append(a);
    if (line % 7 != 0) {
      row += ";2;8;0;" + QByteArray::number(b);
      wantB.append(b);
      if (line % 3 != 0) {
        row += ";1;8;0;" + QByteArray::number(c);
        wantA.append(c);
      }
    }
    text += row + '\n';
  }
  for (const bool fromFile : {false, true}) {
    SCOPED_TRACE(fromFile ? "file" : "memory");
    TelemetryData data;
    if (fromFile)
      ASSERT_TRUE(data.loadData(writeFile(dir, "twice.log", text)));
    else
      ASSERT_TRUE(data.loadData(text, QDateTime(), 0));
    const TelemetrySensor* sensor = data.getConstData().getConstSensor(100);
    ASSERT_NE(nullptr, sensor);
    for (const auto& [param, want] : {std::pair{1, wantA}, std::pair{2, wantB}}) {
      const TelemetryVar* var = sensor->getConstVar(param);
      ASSERT_NE(nullptr, var);
      QList<int> got;
      for (const TelemetryItem& item : var->getConstItems()) got.append(item.getRawInt());
      EXPECT_EQ(want, got) << "parameter " << param;
    }
  }
}

TEST_F(TextLog, ManyLongVariablesShiftSortAndFindTheirExtremes) {
  // Six variables long enough for their ends to be made side by side on several threads; one
  // sensor's rows step back now and then, so its lists are sorted after the shift. Each list
  // is as it would be alone: its times shifted by the log's first time, in order, the extremes
  // the newest of their ties.
  struct Want {
    std::vector<std::pair<qint64, int>> samples;  // time as written, value
  };
  std::map<std::pair<int, int>, Want> want;  // by sensor and parameter
  QByteArray text;
  for (const char* sensor : {"0010000000", "0020000000"}) {
    text += QByteArray("000000000;") + sensor + ";0;D; \n";
    for (int param = 1; param <= 3; param++)
      text += QByteArray("000000000;") + sensor + ';' + QByteArray::number(param) + ";A;u\n";
  }
  for (int line = 1; line <= 100000; line++) {
    for (int sensor : {100, 200}) {
      const qint64 time = sensor == 100 ? 5000 + 10LL * line : 5003 + 10LL * line - (line % 1000 == 0 ? 25 : 0);
      QByteArray row = QByteArray::number(time) + (sensor == 100 ? ";0010000000" : ";0020000000");
      for (int param = 1; param <= 3; param++) {
        const int value = int(qint64(line) * 7919 * param % 100003) - 50000 + sensor;
        row += ';' + QByteArray::number(param) + ";8;0;" + QByteArray::number(value);
        want[{sensor, param}].samples.push_back({time, value});
      }
      text += row + '\n';
    }
  }
  TelemetryData data;
  ASSERT_TRUE(data.loadData(writeFile(dir, "many.log", text)));
  const qint64 origin = 5010;
  qint64 last = 0;
  for (auto& [key, w] : want) {
    SCOPED_TRACE(key.first * 10 + key.second);
    std::stable_sort(w.samples.begin(), w.samples.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    int low = 0, high = 0;
    for (int i = 0; i < int(w.samples.size()); i++) {
      if (w.samples[size_t(i)].second <= w.samples[size_t(low)].second) low = i;
      if (w.samples[size_t(i)].second >= w.samples[size_t(high)].second) high = i;
    }
    const TelemetrySensor* sensor = data.getConstData().getConstSensor(uint32_t(key.first));
    ASSERT_NE(nullptr, sensor);
    const TelemetryVar* var = sensor->getConstVar(key.second);
    ASSERT_NE(nullptr, var);
    const QList<TelemetryItem>& items = var->getConstItems();
    ASSERT_EQ(qsizetype(w.samples.size()), items.size());
    bool same = true;
    for (qsizetype i = 0; i < items.size() && same; i++)
      same = items[i].getTimestamp() == w.samples[size_t(i)].first - origin &&
             items[i].getRawInt() == w.samples[size_t(i)].second;
    EXPECT_TRUE(same);
    EXPECT_EQ(low, var->getMinIndex());
    EXPECT_EQ(high, var->getMaxIndex());
    last = std::max(last, w.samples.back().first - origin);
  }
  EXPECT_EQ(last, data.getConstData().getMaxTimestamp());
}

// ---------------------------------------------------------------------------- plain lines

// Every line through its fields, as the reader takes lines that are not plain.
class FieldsLoader : public LogFileLoader {
public:
  explicit FieldsLoader(QIODevice* device) : LogFileLoader(device) {}
  bool loadLog(TelemetryDataPackage* p) override {
    package = p;
    Fields fields;
    for (const QByteArray& line : device->readAll().split('\n')) {
      if (line.isEmpty() || line.startsWith('#')) continue;
      splitLine(line, fields);
      parseLineParams(fields);
    }
    return recognisedLines > 0;
  }
};

// Reads the text with the reader and through the fields: both packages and whether each read.
struct BothReads {
  TelemetryDataPackage reader, fields;
  bool readerOk = false, fieldsOk = false;
};

// Each read starts from an empty sensor table: a read stores the rows of the headers it meets,
// which would name the other read's sensors (a parameter is kept in a byte there, so 20000000
// finds the row of parameter 0, the sensor's own name).
BothReads readBothWays(const QByteArray& text) {
  BothReads r;
  QByteArray a = text, b = text;
  QBuffer bufferA(&a), bufferB(&b);
  DatabaseManager* db = Config::getInstance()->databaseManager;
  EXPECT_TRUE(db->deleteSensors());
  r.readerOk = CSVLogLoader(&bufferA).loadLog(&r.reader);
  EXPECT_TRUE(db->deleteSensors());
  r.fieldsOk = FieldsLoader(&bufferB).loadLog(&r.fields);
  return r;
}

// Lines of plain numbers are read straight from their bytes; any other line through its
// fields. Each line of the table, after the same headers, gives what the fields give.
TEST_F(TextLog, PlainLinesReadAsTheirFieldsRead) {
  const QByteArray head = "000000000;0010000000;0;D; \n000000000;0010000000;1;V;u\n"
                          "000000000;0010000000;2;W;\n000000000;0020000000;0;E; \n";
  const struct {
    const char* line;
    bool plain;  // taken straight from the bytes
  } cases[] = {
      {"5;0010000000;1;1;0;42", true},
      {"000000005;0010000000;1;1;0;1;2;8;3;4294967295", true},
      {"4294967295;0010000000;2;1;2;0", true},
      {"5;100;1;1;0;7", true},  // the id as one number
      {"5;0010000000;1;0;0;255", true},  // 8 bits, signed
      {"5;0010000000;1;8;0;4294967296", true},  // beyond 32 bits: 0
      {"5;0010000000;1;8;0;999999999999999999", true},
      {"5;0010000000;1;99;123456789;3", true},  // a rare type and decimals
      {"5;0010000000;9;1;0;1", true},  // unknown parameter
      {"5;0020000000;1;1;0;1", true},  // a sensor without that parameter
      {"5;0030000000;1;1;0;1", true},  // unknown sensor
      {"5;0010000000;2;1;0;1;2;1;0;2;1;1;0;3", true},  // a parameter twice
      {"0;0010000000;1;1;0;1", false},  // a header
      {"4294967296;0010000000;1;1;0;1", false},
      {"12345678901;0010000000;1;1;0;1", false},
      {" 5;0010000000;1;1;0;1", false},
      // A minus sign before a value's digits, and nowhere else.
      {"5;0010000000;1;1;0;-3", true},
      {"5;0010000000;1;1;0;-0", true},
      {"5;0010000000;1;8;0;-2147483648", true},  // the smallest 32-bit value
      {"5;0010000000;1;8;0;-2147483649", true},  // beyond it: 0
      {"5;0010000000;1;8;0;-999999999999999999", true},
      {"5;0010000000;1;8;0;-0000000000000000042", false},  // 19 digits
      {"5;0010000000;1;0;0;-200", true},  // 8 bits, signed
      {"5;0010000000;1;1;0;-3;2;1;0;-12345678;2;1;1;7", true},
      {"5;0010000000;1;1;0;--3", false},
      {"5;0010000000;1;1;0;-", false},
      {"5;0010000000;1;1;0;3-4", false},
      {"5;0010000000;1;1;0;3-", false},
      {"5;0010000000;-1;1;0;3", false},
      {"5;0010000000;1;-1;0;3", false},
      {"5;0010000000;1;1;-0;3", false},
      {"-5;0010000000;1;1;0;3", false},
      {"5;-0010000000;1;1;0;3", false},
      {"5;0010000000;1;1;0;-3;-2;1;0;4", false},
      {"5;0010000000;1;1;+0;3", false},
      {"5;0010000000;1;1;0;3 ", false},
      {"5;;1;1;0;1", false},
      {"5;0010000000;1;1;0;42;", false},
      {"5;0010000000;1;1;0;1;1;1", false},
      {"5;0010000000", false},
      {"5;0010000000;1;16;0;low;7;9", false},
      {"5;0010000000;1;1;0;1;2;16;0;low", false},  // a text after a value
      {"5;0010000000;1;1;0;9999999999999999999", false},
      {"5;0010000000;1234567890;1;0;1", false},
      {"5;0010000000;1;1;0;4x", false},
      {"5;0010000000;1;1;0;4\r", false},
      {"5;0010000000;1;1;0;\x01" "4", false},
      // Fields of each length the words read them in.
      {"12345678;0010000000;1;8;0;12345678", true},
      {"123456789;0010000000;1;8;0;123456789", true},
      {"1234567890;0010000000;1;8;0;1234567890", true},
      {"5;0010000000;1;8;0;1234567890123456", true},
      {"5;0010000000;1;8;0;00000000000000042", true},  // 17 digits
      {"5;0010000000;1;8;0;000000000000000042", true},  // 18
      {"5;0010000000;1;8;0;0000000000000000042", false},  // 19
      {"5;1;1;1;0;7", true},  // the shortest line
      {"5;1;1;1;0;123456789", true},
      {"5;000000000000000100;1;1;0;1", true},  // an id of 18 digits
      {"5;0000000000000000100;1;1;0;1", false},
      {"5;0010000000;000000001;000000008;000000002;7", true},  // nine digits each
      {"5;0010000000;0000000001;8;2;7", false},
      {"5;0010000000;1;0000000008;2;7", false},
      {"5;0010000000;1;8;0000000002;7", false},
      // Line ends and bytes in the middle of a field.
      {"5;0010000000;", false},
      {"5;", false},
      {";", false},
      {"5;0010000000;1;1;0;12:34", false},
      {"5;0010000000;1;1;0;12/34", false},
      {"5;0010000000;1;1;0;12\xB5" "34", false},
      {"5;00100 00000;1;1;0;1", false},
      {"5;0010000000;1;1;0;1;2;1;0;2;3", false},
  };
  for (const auto& c : cases) {
    const QByteArray line = QByteArray(c.line) + '\n';
    {
      TelemetryDataPackage package;
      QBuffer none;
      FieldsLoader loader(&none);
      loader.loadLog(&package);
      const char* first = line.constData();
      const char* end = first + line.size();
      EXPECT_EQ(c.plain ? end - 1 : nullptr, loader.parsePlainDataLine(first, end)) << c.line;
      // Without its line feed, no line is complete.
      EXPECT_EQ(nullptr, loader.parsePlainDataLine(first, end - 1)) << c.line;
    }
    // Between two plain lines, and as the last line without its line feed.
    const QByteArray between = head + "3;0010000000;1;1;0;5\n" + line + "7;0010000000;1;1;0;6\n";
    for (const QByteArray& text : {between, head + c.line}) {
      const BothReads r = readBothWays(text);
      EXPECT_EQ(r.fieldsOk, r.readerOk) << c.line;
      EXPECT_EQ(describeLog(r.fields), describeLog(r.reader)) << c.line;
      EXPECT_EQ(r.fields.getTimeOrigin(), r.reader.getTimeOrigin()) << c.line;
    }
  }
}

// Long lines of many groups and fields of every length, so that fields start and end at each
// place of the stops' words: read whole they give what their fields give; cut anywhere before
// their line feed (the end of the bytes read so far) they are not read and change nothing.
TEST_F(TextLog, LongAndCutPlainLinesReadAsTheirFieldsRead) {
  const QByteArray head = "000000000;0010000000;0;D; \n000000000;0010000000;1;V;u\n"
                          "000000000;0010000000;2;W;\n";
  QRandomGenerator rng(7272);
  quint64 powersOf10[19] = {1};
  for (int i = 1; i < 19; i++) powersOf10[i] = powersOf10[i - 1] * 10;
  for (const int groups : {1, 2, 5, 15, 16, 17, 40, 130}) {
    for (int round = 0; round < 6; round++) {
      // One statement a number drawn, so every compiler draws them in the same order. The
      // sensor's id in ten digits, or as one number of up to 18.
      QByteArray line = QByteArray(int(rng.bounded(0, 9)), '0') + "5;";
      if (rng.bounded(2))
        line += "0010000000";
      else
        line += QByteArray(int(rng.bounded(0, 16)), '0') + "100";
      for (int g = 0; g < groups; g++) {
        const quint64 modulus = powersOf10[rng.bounded(1, 19)];
        const QByteArray value = QByteArray::number(rng.generate64() % modulus);
        line += ';' + QByteArray(int(rng.bounded(0, 3)), '0');
        line += QByteArray::number(rng.bounded(1, 4)) + ';';
        line += rng.bounded(2) ? "8;" : "000000000;";  // 32 bits, or 8 bits signed
        line += QByteArray::number(rng.bounded(3)) + ';';
        line += QByteArray(int(rng.bounded(0, 19 - int(value.size()))), '0') + value;
      }
      line += '\n';
      SCOPED_TRACE(line.constData());
      QByteArray headBytes = head;
      QBuffer headBuffer(&headBytes);
      FieldsLoader loader(&headBuffer);
      TelemetryDataPackage package;
      ASSERT_TRUE(loader.loadLog(&package));
      const std::string before = describeLog(package);
      const char* first = line.constData();
      for (qsizetype cut = 0; cut < line.size(); cut++)
        ASSERT_EQ(nullptr, loader.parsePlainDataLine(first, first + cut)) << cut;
      EXPECT_EQ(before, describeLog(package));
      EXPECT_EQ(first + line.size() - 1, loader.parsePlainDataLine(first, first + line.size()));
      const BothReads r = readBothWays(head + line + line);
      EXPECT_TRUE(r.readerOk);
      EXPECT_TRUE(r.fieldsOk);
      EXPECT_EQ(describeLog(r.fields), describeLog(r.reader));
    }
  }
  // A first field past the first word of stops, and an id that runs past it.
  for (const QByteArray& line : {QByteArray(70, '0') + "5;0010000000;1;1;0;1\n",
                                 "5;" + QByteArray(70, '0') + "10000000;1;1;0;1\n"}) {
    QBuffer none;
    FieldsLoader loader(&none);
    TelemetryDataPackage package;
    loader.loadLog(&package);
    EXPECT_EQ(nullptr, loader.parsePlainDataLine(line.constData(), line.constData() + line.size()));
    const BothReads r = readBothWays(head + line);
    EXPECT_EQ(describeLog(r.fields), describeLog(r.reader));
  }
}

// Odd numbers in a data line's fields, each after a plain line: what each reads as. Every
// line is read from a file and from memory, alone and after a plain group on the same line.
TEST_F(TextLog, OddNumbersReadAsBefore) {
  const QByteArray head = "000000000;0010000000;0;D; \n000000000;0010000000;1;V;u\n"
                          "000000000;0010000000;2;W;\n3;0010000000;2;1;0;1\n";
  const struct {
    const char *time, *type, *decimals, *value;
    qint64 ms;  // after the first line's
    uint32_t wantType, wantDecimals;
    int32_t raw;
  } cases[] = {
      {"5", "8", "0", "42", 2, 8, 0, 42},
      {"0005", "8", "0", "0042", 2, 8, 0, 42},
      {"+5", "8", "0", "+42", 2, 8, 0, 42},
      {"5", "8", "0", "-42", 2, 8, 0, -42},
      {"5", "8", "0", "-0", 2, 8, 0, 0},
      {"5", "8", "0", " 42", 2, 8, 0, 42},
      {"5", "8", "0", "42\t", 2, 8, 0, 42},
      {"5", "8", "0", "", 2, 8, 0, 0},
      {"5", "8", "0", "1e3", 2, 8, 0, 0},
      {"5", "8", "0", "4.5", 2, 8, 0, 0},
      {"5", "8", "0", "0x10", 2, 8, 0, 0},
      {"5", "8", "0", "--1", 2, 8, 0, 0},
      {"5", "8", "0", "-", 2, 8, 0, 0},
      {"5", "8", "0", "4294967295", 2, 8, 0, -1},
      {"5", "8", "0", "2147483648", 2, 8, 0, INT32_MIN},
      {"5", "8", "0", "-2147483648", 2, 8, 0, INT32_MIN},
      {"5", "8", "0", "-2147483649", 2, 8, 0, 0},
      {"5", "8", "0", "4294967296", 2, 8, 0, 0},
      {"5", "8", "0", "99999999", 2, 8, 0, 99999999},
      {"5", "8", "0", "123456789", 2, 8, 0, 123456789},
      {"5", "8", "0", "000000000000000042", 2, 8, 0, 42},  // 18 digits
      {"5", "8", "0", "0000000000000000042", 2, 8, 0, 42},  // 19
      {"5", "8", "0", "00000000000000000042", 2, 8, 0, 0},  // 20
      {"5", "8", "0", "9223372036854775807", 2, 8, 0, 0},
      {"5", "8", "0", "9223372036854775808", 2, 8, 0, 0},
      {"5", "08", "+2", "7", 2, 8, 2, 7},
      {"5", "1e0", "0", "255", 2, 0, 0, -1},  // no type: 8 bits, signed
      {"5", "0", "", "128", 2, 0, 0, -128},
      {"5", "12", "15", "1234567890", 2, 12, 15, 1234567890},
      {"5", "-1", "0", "3", 2, 0xFFFFFFFFu, 0, 3},
      {"4294967295", "8", "0", "1", 0, 8, 0, 1},  // before the wrap: the origin
      {"0000000004", "8", "0", "1", 1, 8, 0, 1},
  };
  for (const auto& c : cases) {
    const QByteArray group = QByteArray(c.type) + ';' + c.decimals + ';' + c.value;
    const QByteArray lines[] = {QByteArray(c.time) + ";0010000000;1;" + group,
                                QByteArray(c.time) + ";0010000000;2;1;0;9;1;" + group};
    for (const QByteArray& line : lines) {
      const QByteArray text = head + line + '\n';
      TelemetryData data;
      ASSERT_TRUE(data.loadData(writeFile(dir, "odd.log", text))) << line.constData();
      const TelemetryDataPackage fromMemory = readText(text);
      expectSameLog(data.getConstData(), fromMemory);
      const TelemetrySensor* sensor = data.getConstData().getConstSensor(100);
      ASSERT_NE(nullptr, sensor);
      const TelemetryVar* var = sensor->getConstVar(1);
      ASSERT_NE(nullptr, var);
      ASSERT_EQ(1, var->getConstItems().size()) << line.constData();
      const TelemetryItem& item = var->getConstItems()[0];
      EXPECT_EQ(c.ms, item.getTimestamp()) << line.constData();
      EXPECT_EQ(c.wantType, item.getType()) << line.constData();
      EXPECT_EQ(c.wantDecimals, item.getDecimals()) << line.constData();
      EXPECT_EQ(c.raw, item.getRawInt()) << line.constData();
    }
  }
}

// Random lines of plain and odd fields, the sensors in turn: the reader gives what the fields
// give, sample for sample.
TEST_F(TextLog, RandomLinesReadAsTheirFieldsRead) {
  const char* const fields[] = {"0",          "1",          "2",   "3", "8",  "16", "42",
                                "255",        "4294967295", "4294967296",     "0010000000",
                                "0020000000", "100",        "",    " 1", "-3", "x",
                                "99999999999999999999", "-0", "-2147483648", "-2147483649",
                                "--3", "-", "3-4", "-99999999999999999999"};
  const int count = int(sizeof(fields) / sizeof(fields[0]));
  QRandomGenerator rng(5757);
  for (int round = 0; round < 40; round++) {
    QByteArray text = "000000000;0010000000;0;D; \n000000000;0010000000;1;V;u\n"
                      "000000000;0010000000;2;W;\n000000000;0020000000;1;X;\n";
    uint32_t time = 4294967295u - 1000u;
    for (int l = 0; l < 200; l++) {
      time += rng.bounded(20);
      QByteArray line =
          rng.bounded(20) ? QByteArray::number(time) : QByteArray(fields[rng.bounded(count)]);
      line += l % 2 ? ";0010000000" : ";0020000000";
      const int groups = int(rng.bounded(1, 4));
      // Mostly plain fields, now and then any of the table.
      auto field = [&](const QByteArray& plain) {
        return ';' + (rng.bounded(8) ? plain : QByteArray(fields[rng.bounded(count)]));
      };
      // One statement a field, so every compiler draws the numbers in the same order.
      for (int g = 0; g < groups; g++) {
        line += field(QByteArray::number(rng.bounded(1, 3)));
        line += field(rng.bounded(2) ? "0" : "8");
        line += field(QByteArray::number(rng.bounded(3)));
        const QByteArray value = QByteArray::number(rng.generate());
        line += field(rng.bounded(3) ? value : '-' + value.left(int(rng.bounded(1, 11))));
      }
      if (rng.bounded(10) == 0) line += ';' + QByteArray(fields[rng.bounded(count)]);
      text += line + '\n';
    }
    const BothReads r = readBothWays(text);
    ASSERT_EQ(r.fieldsOk, r.readerOk) << round;
    expectSameLog(r.fields, r.reader);
    EXPECT_EQ(r.fields.getTimeOrigin(), r.reader.getTimeOrigin()) << round;
  }
}

// ---------------------------------------------------------------------------- export

TelemetryDataPackage samplePackage() {
  TelemetryDataPackage p;
  p.setModelName(QStringLiteral("Glider \u010Cmelák"));
  p.setComment(QStringLiteral("first line\n  second; with separator\n"));
  TelemetrySensor a(5 + (2u << 16), QString::fromUtf8("Vario \u0412\u044b\u0441\u043e\u0442\u0430"));
  TelemetryVar climb(1, QStringLiteral("Climb; rate"), QStringLiteral("m/s"));
  TelemetryVar alt(2, QStringLiteral("Výška"), QStringLiteral("m"));
  TelemetryVar small(3, QStringLiteral("Byte"), QString());
  for (int i = 0; i < 5; i++) {
    climb.addItem(TelemetryItem(1, 2, -100 + i * 70, i * 100), true);
    alt.addItem(TelemetryItem(8, 1, 123456 - i, i * 100), true);
    small.addItem(TelemetryItem(0, 0, -128 + i, i * 100 + 50), true);
  }
  a.addVariable(climb, false);
  a.addVariable(alt, false);
  a.addVariable(small, false);
  TelemetrySensor gps(0xA801, QStringLiteral("GPS"));
  TelemetryVar lat(2, QStringLiteral("Lat"), QString());
  lat.addItem(TelemetryItem::fromGPS(-33.5, false, 0), true);
  lat.addItem(TelemetryItem::fromGPS(-33.51, false, 200), true);
  TelemetryVar date(12, QStringLiteral("Date"), QString());
  date.addItem(TelemetryItem::fromDate(QDate(2024, 12, 24), 0), true);
  gps.addVariable(lat, false);
  gps.addVariable(date, false);
  p.getSensors().append(a);
  p.getSensors().append(gps);
  p.getMessages().append(TelemetryMessage(5 + (2u << 16), 150, QStringLiteral("Cells; low"), 9,
                                          TelemetryMessage::MessageClass(4)));
  p.getMessages().append(TelemetryMessage(0xA801, 300, QStringLiteral("No fix")));
  return p;
}

TEST(TextLogExport, EmptyPackageGivesTheTwoHeaderLines) {
  TelemetryDataPackage p;
  EXPECT_EQ(QByteArray("# \n# \n"), p.exportData());
}

TEST(TextLogExport, LinesAsTheTransmitterWritesThem) {
  TelemetryDataPackage p;
  p.setModelName(QStringLiteral("M"));
  TelemetrySensor s(5 + (2u << 16), QStringLiteral("S"));
  TelemetryVar v1(1, QStringLiteral("A"), QStringLiteral("m"));
  TelemetryVar v2(2, QStringLiteral("B"), QStringLiteral("V"));
  v1.addItem(TelemetryItem(1, 1, -1, 0), true);
  v1.addItem(TelemetryItem(1, 1, 7, 20), true);
  v2.addItem(TelemetryItem(1, 0, 3, 0), true);
  v2.addItem(TelemetryItem(1, 0, 4, 20), true);
  s.addVariable(v1, false);
  s.addVariable(v2, false);
  TelemetrySensor t(9, QStringLiteral("T"));
  TelemetryVar w(1, QStringLiteral("C"), QString());
  w.addItem(TelemetryItem(0, 0, 5, 0), true);
  t.addVariable(w, false);
  p.getSensors().append(s);
  p.getSensors().append(t);
  p.getMessages().append(TelemetryMessage(10, 'B'));
  QByteArray expected =
      "# M\n"
      "# \n"
      "000000000;0000500002;0;S; \n"
      "000000000;0000500002;1;A;m\n"
      "000000000;0000500002;2;B;V\n"
      "000000000;0000900000;0;T; \n"
      "000000000;0000900000;1;C;\n"
      "000000001;0000500002;1;1;1;4294967295;2;1;0;3\n"
      "000000001;0000900000;1;0;0;5\n"
      "000000021;0000500002;1;1;1;7;2;1;0;4\n"
      "000000011;0000000000;15;16;0;Alarm: B;7;66\n";
  EXPECT_EQ(expected, p.exportData());
}

TEST(TextLogExport, NegativeTimesAfterACutStayReadable) {
  TelemetryDataPackage p;
  TelemetrySensor s(9, QStringLiteral("S"));
  TelemetryVar v(1, QStringLiteral("A"), QString());
  v.addItem(TelemetryItem(1, 0, 1, -300), true);
  v.addItem(TelemetryItem(1, 0, 2, 200), true);
  s.addVariable(v, false);
  p.getSensors().append(s);
  QByteArray text = p.exportData();
  EXPECT_TRUE(text.contains("\n000000001;0000900000;1;1;0;1\n"));
  EXPECT_TRUE(text.contains("\n000000501;0000900000;1;1;0;2\n"));
}

TEST_F(TextLog, ExportThenReadGivesEqualData) {
  TelemetryDataPackage original = samplePackage();
  bool ok = false;
  TelemetryDataPackage back = readText(original.exportData(), &ok);
  ASSERT_TRUE(ok);
  expectSameLog(original, back);
  // And through a file.
  QTemporaryDir tmp;
  QString path = tmp.filePath(QStringLiteral("export.log"));
  ASSERT_TRUE(original.exportDataToFile(path));
  TelemetryData data;
  ASSERT_TRUE(data.loadData(path));
  expectSameLog(original, data.getConstData());
}

// Types and decimals outside the usual range come back as they were read.
TEST_F(TextLog, UnusualTypesAndDecimalsExportAsRead) {
  const QByteArray text =
      "# M\n"
      "# \n"
      "000000000;0000900000;0;S; \n"
      "000000000;0000900000;1;A;m\n"
      "000000000;0000900000;2;B;V\n"
      "000000001;0000900000;1;40000;70000;4294967289;2;1;3;12\n"
      "000000101;0000900000;1;1;2;5;2;2147483647;65535;6\n"
      "000000201;0000900000;1;32767;65536;7;2;1;3;13\n";
  bool ok = false;
  const TelemetryDataPackage p = readText(text, &ok);
  ASSERT_TRUE(ok);
  EXPECT_EQ(text, p.exportData());
}

TEST_F(TextLog, AlarmComesBackAsAClass7Message) {
  TelemetryDataPackage p = samplePackage();
  p.getMessages().append(TelemetryMessage(400, 'A'));
  TelemetryDataPackage back = readText(p.exportData());
  const TelemetryMessage& m = back.getConstMessages().last();
  EXPECT_EQ(QStringLiteral("Alarm: A"), m.getMessage());
  EXPECT_EQ(0, m.getAlarm());
  EXPECT_EQ(7, int(m.getClass()));
  EXPECT_EQ('A', m.getCode());
}

// Writes that fail for every user, root included: nothing is written and nothing is lost.
TEST_F(TextLog, ExportToAnUnwritablePlaceFails) {
  TelemetryDataPackage p = samplePackage();
  QTemporaryDir tmp;
  ASSERT_TRUE(QDir(tmp.path()).mkpath(QStringLiteral("taken.log/inside")));
  QFile plain(tmp.filePath(QStringLiteral("plain")));
  ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
  plain.write("old contents");
  plain.close();
  const QString targets[] = {
      QStringLiteral("/nonexistent/folder/out.log"),
      tmp.filePath(QStringLiteral("taken.log")),      // a folder where the file belongs
      tmp.filePath(QStringLiteral("plain/out.log")),  // a file where a folder belongs
  };
  const QStringList before = QDir(tmp.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
  for (const QString& target : targets) EXPECT_FALSE(p.exportDataToFile(target)) << qPrintable(target);
  EXPECT_EQ(before, QDir(tmp.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
  EXPECT_TRUE(QFileInfo(tmp.filePath(QStringLiteral("taken.log/inside"))).isDir());
  ASSERT_TRUE(plain.open(QIODevice::ReadOnly));
  EXPECT_EQ(QByteArray("old contents"), plain.readAll());  // the old file stays whole
}

TEST_F(TextLog, StoredInTheLibraryAndReadBackEqual) {
  TelemetryDataPackage original = samplePackage();
  QSqlQuery q(db->connection());
  ASSERT_TRUE(q.exec(QStringLiteral(
      "insert into models (id,filename,name,rx1,rx2,description) values (1,'','Glider',0,0,'')")));
  ASSERT_TRUE(q.exec(QStringLiteral(
      "insert into logs (id,modelId,filename,lengthms,comment) values (5,1,'flight',0,'')")));
  QDateTime when(QDate(2024, 6, 1), QTime(10, 0, 0));
  ASSERT_TRUE(db->updateLogFile(5, original.getComment(), when, original.exportData(), 400));

  QDateTime date;
  QByteArray stored = db->getLogFileById(5, &date);
  TelemetryData data;
  QList<int> loaded;
  QObject::connect(&data, &TelemetryData::logFileLoaded, [&](int id) { loaded << id; });
  ASSERT_TRUE(data.loadData(stored, date, 5));
  EXPECT_EQ(QList<int>{5}, loaded);
  EXPECT_EQ(5u, data.getConstData().getLogId());
  EXPECT_FALSE(data.getConstData().isLogChanged());
  EXPECT_EQ(when, data.getConstData().getLogDateTime());
  expectSameLog(original, data.getConstData());
  EXPECT_EQ(QList<int>{5}, db->findLog(when));
}

}  // namespace

// ---------------------------------------------------------------------------- line edges


// Line ends, cut lines, odd fields and extreme numbers read the same from a file and from
// memory.
TEST_F(TextLog, LineEdgesReadTheSameFromFileAndMemory) {
  const QByteArray head = "000000000;0010000000;0;D; \n000000000;0010000000;1;V;u\n";
  const std::string s = " S100'D' v1'V'u:";
  const QByteArray longField = QByteArray(CSVLogLoader::kMaxLineLength - 16, ' ');
  const telemetrytest::LogCase cases[] = {
      {"empty file", "", false, "[|]"},
      {"only a line feed", "\n", false, "[|]"},
      {"plain", head + "5;0010000000;1;1;0;42\n", true, "[|]" + s + " 0:1/0/42"},
      {"CRLF", "000000000;0010000000;0;D; \r\n000000000;0010000000;1;V;u\r\n5;0010000000;1;1;0;42\r\n",
       true, "[|]" + s + " 0:1/0/42"},
      {"carriage return inside a line", head + "5;00100\r00000;1;1;0;4\r2\n", true,
       "[|]" + s + " 0:1/0/42"},
      {"lone carriage returns", head + "\r\r\n5;0010000000;1;1;0;7\r", true, "[|]" + s + " 0:1/0/7"},
      {"last line without line feed", head + "5;0010000000;1;1;0;42", true,
       "[|]" + s + " 0:1/0/42"},
      {"last line cut in its value", head + "5;0010000000;1;1;0;4", true, "[|]" + s + " 0:1/0/4"},
      {"last line cut before its value", head + "5;0010000000;1;1;0", true, "[|]" + s},
      {"cut header", "000000000;0010000000;0;D", true, "[|] S100'D'"},
      {"blanks and signs around numbers", head + " 5 ;0010000000; 1 ;\t1;+0; -3 \n", true,
       "[|]" + s + " 0:1/0/-3"},
      {"not numbers read as 0", head + "5;0010000000;1;1;0;4x\n6;0010000000;1;1;0;-\n", true,
       "[|]" + s + " 0:1/0/0 1:1/0/0"},
      {"32-bit limits", head + "5;0010000000;1;8;0;2147483647\n6;0010000000;1;8;0;-2147483648\n"
                               "7;0010000000;1;8;0;4294967296\n8;0010000000;1;0;0;255\n",
       true, "[|]" + s + " 0:8/0/2147483647 1:8/0/-2147483648 2:8/0/0 3:0/0/-1"},
      {"odd types and decimals", head + "5;0010000000;1;99;-7;3\n", true,
       "[|]" + s + " 0:99/4294967289/3"},
      {"several groups and a short one", head + "5;0010000000;1;1;0;1;1;1;0;2;1;1\n", true,
       "[|]" + s + " 0:1/0/1 0:1/0/2"},
      {"unknown parameter", head + "5;0010000000;9;1;0;1\n", true, "[|]" + s},
      {"empty fields", head + ";;;;;\n5;;1;1;0;1\n", true, "[|]" + s + " S0';'"},
      {"NUL byte in a line", head + QByteArray("5;0010000000;1;1;0;\0" "9\n", 22), true,
       "[|]" + s + " 0:1/0/0"},
      {"line at the length limit", head + "5;0010000000;1;1;0;9" + longField.left(CSVLogLoader::kMaxLineLength - 20) + "\n", true,
       "[|]" + s + " 0:1/0/9"},
      {"line over the length limit", head + "5;0010000000;1;1;0;9" + longField + longField + "\n6;0010000000;1;1;0;3\n",
       true, "[|]" + s + " 0:1/0/3"},
      {"comments", "# Model\n#\n# two\n" + head + "#x;y\n", true, "[Model|#\ntwo\n;y]" + s},
      {"message with separators", head + "5;0010000000;1;16;0;low; cell;7;9\n", true,
       "[|]" + s + " M100@0'low; cell'7/9"},
  };
  for (const auto& c : cases) {
    bool ok = !c.ok;
    const TelemetryDataPackage fromMemory = readText(c.text, &ok);
    EXPECT_EQ(ok, c.ok) << c.name;
    EXPECT_EQ(describeLog(fromMemory), c.want) << c.name;
    TelemetryData data;
    const bool fileOk = data.loadData(writeFile(dir, "edge.log", c.text));
    EXPECT_EQ(fileOk, c.ok) << c.name;
    if (fileOk) { EXPECT_EQ(describeLog(data.getConstData()), c.want) << c.name; }
  }
}
