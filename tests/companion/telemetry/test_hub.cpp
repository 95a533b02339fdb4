/*
 * Drives a TelemetryData through loading, recording, importing, unit changes and trimming, and
 * checks both the package it holds and the signals it sends. Tests change state through the hub,
 * or through getData() where values go straight into the package, and read it back through
 * getConstData(). Signals land as short strings in a Recorder, so comparing the whole list fixes
 * their kind, number and order. Where the signals of a setup step should not count, the Recorder
 * is connected after that step.
 */
#include <gtest/gtest.h>

#include <QtCore/QDateTime>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>

#include "telemetry/telemetrydata.h"
#include "telemetrytestsupport.h"

using telemetrytest::fixture;

namespace {

// Records the hub's signals in the order they came.
struct Recorder {
  // The lambdas hold a pointer to this object and the connections last as long as data does, so a
  // Recorder must stay where it was built and data must not signal once it is gone.
  explicit Recorder(TelemetryData& data) {
    QObject::connect(&data, &TelemetryData::sensorsChanged,
                     [this](const QList<TelemetrySensor>*) { events << "sensors"; });
    QObject::connect(&data, &TelemetryData::logFileLoaded,
                     [this](int id) { events << QStringLiteral("loaded %1").arg(id); });
    // arg() formats the bool as a number, giving "logging 1" and "logging 0".
    QObject::connect(&data, &TelemetryData::loggingStatusChanged,
                     [this](bool on) { events << QStringLiteral("logging %1").arg(on); });
  }
  QStringList events;
};

// Builds sensor id with variable 1 in metres, holding raw values 1 and 2 taken 500 ms apart. The
// package's maximum timestamp and time origin are not set here; a test that depends on them sets
// them itself.
TelemetryDataPackage oneSensor(uint32_t id, qint64 firstTime) {
  TelemetryDataPackage p;
  TelemetrySensor s(id, QStringLiteral("S"));
  TelemetryVar v(1, QStringLiteral("V"), QStringLiteral("m"));
  v.addItem(TelemetryItem(1, 0, 1, firstTime), true);
  v.addItem(TelemetryItem(1, 0, 2, firstTime + 500), true);
  s.addVariable(v, false);
  // append() stores a copy, so the variable has to be in the sensor before this.
  p.getSensors().append(s);
  return p;
}

class Hub : public telemetrytest::LibraryTest {};

TEST_F(Hub, FormatComesFromTheExtension) {
  QTemporaryDir tmp;
  // The capitals check that the extension is matched whatever its case.
  QString upper = tmp.filePath(QStringLiteral("FLIGHT.LOG"));
  ASSERT_TRUE(QFile::copy(fixture("basic.log"), upper));
  TelemetryData data;
  Recorder rec(data);
  ASSERT_TRUE(data.loadData(upper));
  EXPECT_EQ(QStringLiteral("FLIGHT"), data.getConstData().getLogName());
  EXPECT_EQ(QFileInfo(upper).lastModified(), data.getConstData().getLogDateTime());
  EXPECT_TRUE(data.getConstData().isLogChanged());
  EXPECT_EQ((QStringList{"sensors", "loaded 0"}), rec.events);

  // Unknown extensions and formats without a reader keep the current log.
  rec.events.clear();
  QString csv = tmp.filePath(QStringLiteral("data.csv"));
  // The same bytes have just loaded as .LOG, so a refusal can only come from the extension.
  ASSERT_TRUE(QFile::copy(fixture("basic.log"), csv));
  EXPECT_FALSE(data.loadData(csv));
  QString nmea = tmp.filePath(QStringLiteral("track.TXT"));
  ASSERT_TRUE(QFile::copy(fixture("basic.log"), nmea));
  EXPECT_FALSE(data.loadData(nmea));
  EXPECT_TRUE(rec.events.isEmpty());
  EXPECT_EQ(2, data.getConstData().getConstSensors().size());
}

// A file that is no log changes nothing: the open log stays, with its library id.
TEST_F(Hub, FailedLoadKeepsTheOpenLog) {
  TelemetryData data;
  ASSERT_TRUE(data.loadData(QByteArray("# M\n000000000;9;0;S; \n"), QDateTime(), 7));
  EXPECT_EQ(7u, data.getConstData().getLogId());
  // Connected after the good load, so that any event must come from the failed one.
  Recorder rec(data);
  QTemporaryDir tmp;
  QString path = tmp.filePath(QStringLiteral("readme.log"));
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("Just some text.\nNothing here is a log line.\n");
  f.close();
  EXPECT_FALSE(data.loadData(path));
  EXPECT_TRUE(rec.events.isEmpty());  // neither sensorsChanged nor logFileLoaded
  EXPECT_EQ(7u, data.getConstData().getLogId());
  EXPECT_EQ(1, data.getConstData().getConstSensors().size());
}

TEST_F(Hub, LoadingSwitchesRecordingOff) {
  TelemetryData data;
  data.setLogging(true);
  EXPECT_TRUE(data.getConstData().isTelemetryLogging());
  EXPECT_FALSE(data.getConstData().isClosed());
  Recorder rec(data);
  ASSERT_TRUE(data.loadData(fixture("basic.log")));
  // Recording is reported off before the new sensors are announced. The "logging 1" of
  // setLogging(true) came before the Recorder was connected.
  EXPECT_EQ((QStringList{"logging 0", "sensors", "loaded 0"}), rec.events);
  EXPECT_FALSE(data.getConstData().isTelemetryLogging());
  EXPECT_TRUE(data.getConstData().isClosed());
}

TEST_F(Hub, ResumedRecordingContinuesAfterTheLastSample) {
  TelemetryData data;
  // The clock read around each call bounds the time the call itself read, however long a
  // loaded machine keeps this thread waiting.
  qint64 before = QDateTime::currentMSecsSinceEpoch();
  data.setLogging(true);
  qint64 after = QDateTime::currentMSecsSinceEpoch();
  EXPECT_TRUE(data.getConstData().getLogDateTime().isValid());
  qint64 firstStart = data.getConstData().getStartTime();
  EXPECT_GE(firstStart, before);
  EXPECT_LE(firstStart, after);
  data.getData().setMaxTimestamp(2500);  // samples recorded up to 2.5 s
  data.setLogging(false);
  EXPECT_FALSE(data.getConstData().isTelemetryLogging());
  EXPECT_FALSE(data.getConstData().isClosed());  // paused, not closed
  // A pause that the clock sees.
  while (QDateTime::currentMSecsSinceEpoch() < after + 50)
    QThread::msleep(10);
  before = QDateTime::currentMSecsSinceEpoch();
  data.setLogging(true);
  after = QDateTime::currentMSecsSinceEpoch();
  // The next live sample (now - start) lands right after 2500 ms, not after the pause.
  const qint64 resumed = data.getConstData().getStartTime();
  // If the second call reads the clock at 100000, the start becomes 97500 and a sample arriving at
  // 100020 gets time 2520. A start counted from the beginning of the pause would fall below this
  // bound.
  EXPECT_GE(resumed, before - 2500);
  EXPECT_LE(resumed, after - 2500);

  // With false the call leaves a running recording on; with true it ends it and closes the log.
  data.stopLogging(false);
  EXPECT_TRUE(data.getConstData().isTelemetryLogging());
  data.stopLogging(true);
  EXPECT_TRUE(data.getConstData().isClosed());
  EXPECT_FALSE(data.getConstData().isTelemetryLogging());
  EXPECT_TRUE(data.getConstData().isLogChanged());
}

TEST_F(Hub, ImportBracketsAndNormalisation) {
  for (bool normalise : {false, true}) {
    TelemetryData data;
    Recorder rec(data);
    data.loadingStarted();
    EXPECT_TRUE(data.getConstData().isLoading());
    EXPECT_TRUE(data.getConstData().isTelemetryLogging());
    // Filled directly between the two brackets, as an import would do it.
    TelemetryDataPackage& p = data.getData();
    p.getSensors() = oneSensor(3, 10000).getConstSensors();
    p.setTimeOrigin(10000);
    data.loadingFinished(normalise);
    const TelemetryVar* v = data.getConstData().getConstParamById(3, 1);
    EXPECT_EQ(normalise ? 0 : 10000, v->getConstItems()[0].getTimestamp());
    // Normalising takes the origin off each sample: 10000 becomes 0 and 10500 becomes 500, the new
    // maximum. Without it the samples keep their times and the maximum stays 0, as nothing has set
    // it.
    EXPECT_EQ(normalise ? 500 : 0, data.getConstData().getMaxTimestamp());
    EXPECT_FALSE(data.getConstData().isLoading());
    EXPECT_TRUE(data.getConstData().isClosed());
    EXPECT_FALSE(data.getConstData().isTelemetryLogging());
    // No "logging 1" appears, although isTelemetryLogging() was true during the import.
    EXPECT_EQ((QStringList{"sensors", "logging 0", "sensors", "loaded 0"}), rec.events);
  }
}

TEST_F(Hub, SetDataPackageReplacesEverything) {
  TelemetryData data;
  TelemetryDataPackage p = oneSensor(4, 0);
  p.setLogId(12);
  p.setModelName(QStringLiteral("Imported"));
  p.setMaxTimestamp(500);
  Recorder rec(data);
  data.setDataPackage(p);
  // "logging 0" is sent even though no recording was running, and the id reported is the package's
  // own.
  EXPECT_EQ((QStringList{"logging 0", "sensors", "loaded 12"}), rec.events);
  EXPECT_EQ(QStringLiteral("Imported"), data.getConstData().getModelName());
  EXPECT_EQ(500, data.getConstData().getMaxTimestamp());
  EXPECT_NE(nullptr, data.getConstData().getConstParamById(4, 1));
}

TEST_F(Hub, UnitTrimAndClear) {
  TelemetryData data;
  data.setDataPackage(oneSensor(4, 0));
  Recorder rec(data);
  data.setUnit(TelemetrySimplePair(4, 1), QStringLiteral("km"));
  const TelemetryVar* v = data.getConstData().getConstParamById(4, 1);
  EXPECT_EQ(QStringLiteral("km"), v->getUnit());
  // An unknown unit does not keep the km chosen before: the variable falls back to metres.
  data.setUnit(TelemetrySimplePair(4, 1), QStringLiteral("parsec"));  // not in the family
  EXPECT_EQ(QStringLiteral("m"), data.getConstData().getConstParamById(4, 1)->getUnit());
  data.setUnit(TelemetrySimplePair(4, 9), QStringLiteral("km"));  // no such variable
  // Both changes to the existing variable are signalled, even the one that fell back; the missing
  // variable signals nothing.
  EXPECT_EQ((QStringList{"sensors", "sensors"}), rec.events);

  // The samples lie at 0 and 500. The one exactly at the cut stays and is shifted to time 0.
  data.removeDataBeforeTimestamp(500);
  v = data.getConstData().getConstParamById(4, 1);
  ASSERT_EQ(1, v->getConstItems().size());
  EXPECT_EQ(0, v->getConstItems()[0].getTimestamp());
  data.removeDataAfterTimestamp(0);
  data.clearSensors();
  EXPECT_TRUE(data.getConstData().isEmpty());
  // The two unit changes plus three more events for the two trims and the clearing.
  EXPECT_EQ(5, rec.events.size());
}

}  // namespace
