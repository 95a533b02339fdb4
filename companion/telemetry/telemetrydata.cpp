#include "telemetry/telemetrydata.h"

#include <QtCore/QBuffer>
#include <QtCore/QDebug>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <algorithm>
#include <memory>
#include <vector>

#include "shell/config.h"
#include "shell/databasemanager.h"
#include "telemetry/csvlogloader.h"
#include "telemetry/helperthreads.h"
#include "telemetry/nmealogloader.h"
#include "telemetry/sampleblocks.h"
#include "telemetry/telemetryunits.h"
#include "telemetry/zmllogloader.h"

TelemetryData::TelemetryData(QObject* parent) : QObject(parent) {
  qRegisterMetaType<TelemetrySimplePair>("TelemetrySimplePair");
}

LogFileLoader* TelemetryData::createLoader(LogFormat format, QIODevice* device) {
  switch (format) {
    case TextLog:
      return new CSVLogLoader(device);
    case ZmlLog:
      return new ZMLLogLoader(device);
    case NmeaLog:
      return new NMEALogLoader(device);
  }
  return nullptr;
}

bool TelemetryData::readLog(QIODevice* device, LogFormat format, uint32_t logId) {
  // The open log stays until the new one has been read: a file that is refused changes
  // nothing, neither here nor in the library's sensor table.
  TelemetryDataPackage loaded;
  loaded.setLogId(logId);
  Config* config = Config::getInstance();
  // The sensor rows the log brings are written once it is read, off this thread.
  struct RowsAside {
    DatabaseManager* library;
    bool write = false;
    ~RowsAside() {
      if (library) library->writeSensorRowsAside(write);
    }
  } aside{config->dbReady ? config->databaseManager : nullptr};
  if (aside.library) aside.library->keepSensorRowsAside();
  std::unique_ptr<LogFileLoader> loader(createLoader(format, device));
  bool ok = loader && loader->loadLog(&loaded);
  loader.reset();  // closes the device
  aside.write = ok;
  if (!ok) return false;

  const bool wasLogging = package.isTelemetryLogging();
  package = std::move(loaded);
  package.setClosed(true);
  if (wasLogging) emit loggingStatusChanged(false);
  return true;
}

bool TelemetryData::loadData(QIODevice* device, LogFormat format, const QString& logName,
                             const QDateTime& logDateTime) {
  // A file is not a library log, whatever was shown before.
  if (!readLog(device, format, 0)) return false;
  package.setLogDateTime(logDateTime);
  package.setLogName(logName);
  package.setLogChanged(true);
  normalize();
  emitSensorsChanged();
  emit logFileLoaded(int(package.getLogId()));
  return true;
}

bool TelemetryData::loadData(const QString& fileName) {
  QString ext = fileName.mid(fileName.lastIndexOf(QLatin1Char('.')) + 1).toLower();
  LogFormat format;
  if (ext == QLatin1String("log"))
    format = TextLog;
  else if (ext == QLatin1String("zml"))
    format = ZmlLog;
  else if (ext == QLatin1String("nmea") || ext == QLatin1String("txt"))
    format = NmeaLog;
  else
    return false;
  QFileInfo info(fileName);
  QFile file(fileName);
  return loadData(&file, format, info.baseName(), info.lastModified());
}

bool TelemetryData::loadData(const QByteArray& data, const QDateTime& logDateTime, int logId) {
  QByteArray copy = data;
  QBuffer buffer(&copy);
  if (!readLog(&buffer, TextLog, uint32_t(logId))) return false;
  package.setLogDateTime(logDateTime);
  package.setLogChanged(false);
  normalize();
  emitSensorsChanged();
  emit logFileLoaded(int(package.getLogId()));
  return true;
}

void TelemetryData::normalize() {
  // What a reader took off the times already is not taken off again.
  const qint64 shift = package.getTimeOrigin() - package.getTimesLess();
  package.setTimesLess(0);
  // Each variable's samples in pieces, which a long log's threads share.
  constexpr qsizetype kPieceSamples = 65536;
  struct Piece {
    TelemetryItem* data;
    qsizetype from, to;
  };
  // What the pieces are read from, kept while a helper may still read a piece.
  struct Read {
    std::vector<Piece> pieces;
    std::vector<QList<TelemetryItem>> lists;
  };
  auto read = std::make_shared<Read>();
  std::vector<Piece>& pieces = read->pieces;
  std::vector<TelemetryVar*> vars;
  std::vector<size_t> firstPiece;
  size_t bytes = 0;
  for (TelemetrySensor& s : package.getSensors())
    for (TelemetryVar& v : s.getVariables()) {
      vars.push_back(&v);
      firstPiece.push_back(pieces.size());
      TelemetryItem* data = v.beginNormalize(shift);
      const qsizetype n = v.getConstItems().size();
      bytes += size_t(n) * sizeof(TelemetryItem);
      for (qsizetype from = 0; from < n; from += kPieceSamples)
        pieces.push_back({data, from, std::min(n, from + kPieceSamples)});
      if (shift == 0 && n > 0) read->lists.push_back(v.getConstItems());
    }
  firstPiece.push_back(pieces.size());
  std::vector<TelemetryVar::NormalizePass> passes(pieces.size());
  if (shift == 0) {
    // Nothing written: a piece a helper is slow with is passed over here again instead of
    // waiting for it.
    passes = helperthreads::shareRedone<TelemetryVar::NormalizePass>(
        pieces.size(), sampleblocks::helpersFor(bytes), [read](size_t i) {
          const Piece& p = read->pieces[i];
          return TelemetryVar::normalizePass(p.data, p.from, p.to, 0);
        });
  } else {
    sampleblocks::inParallel(pieces.size(), bytes, [&](size_t i) {
      passes[i] = TelemetryVar::normalizePass(pieces[i].data, pieces[i].from, pieces[i].to, shift);
    });
  }
  // Given back unless a helper still reads: a list sorted below is not copied for it then.
  read.reset();
  // Variables whose samples are out of order are sorted side by side.
  qint64 last = 0;
  std::vector<size_t> unsorted;
  size_t unsortedBytes = 0;
  for (size_t k = 0; k < vars.size(); k++) {
    const TelemetryVar::NormalizePass* p = passes.data() + firstPiece[k];
    const size_t n = firstPiece[k + 1] - firstPiece[k];
    if (TelemetryVar::inOrder(p, n)) {
      last = std::max(last, vars[k]->endNormalize(p, n));
    } else {
      unsorted.push_back(k);
      unsortedBytes += size_t(vars[k]->getConstItems().size()) * sizeof(TelemetryItem);
    }
  }
  std::vector<qint64> lasts(unsorted.size());
  sampleblocks::inParallel(unsorted.size(), unsortedBytes, [&](size_t i) {
    const size_t k = unsorted[i];
    lasts[i] = vars[k]->endNormalize(passes.data() + firstPiece[k], firstPiece[k + 1] - firstPiece[k]);
  });
  for (qint64 l : lasts) last = std::max(last, l);
  last = std::max(last, package.getMessages().normalizeMessages(shift));
  package.setMaxTimestamp(last);
}

void TelemetryData::setDataPackage(const TelemetryDataPackage& p) {
  package.setClosed(true);
  package.setLoading(false);
  package.setLogChanged(true);
  setLogging(false);
  emit loggingStatusChanged(false);
  package = p;
  // The views point into the package: not into lists it shares with the copy it came from,
  // which may be freed or changed apart from it.
  package.detachSensors();
  emitSensorsChanged();
  emit logFileLoaded(int(package.getLogId()));
}

void TelemetryData::clearSensors() {
  package.privateClearData();
  emitSensorsChanged();
}

void TelemetryData::setLogging(bool loggingEnabled) {
  if (!loggingEnabled) {
    package.setTelemetryLogging(false);
    return;
  }
  if (package.isClosed()) {
    clearSensors();
    package.setLogDateTime(QDateTime::currentDateTime());
    package.setLogChanged(true);
    package.setStartTime(0);
    package.setClosed(false);
  }
  qint64 now = QDateTime::currentMSecsSinceEpoch();
  // A resumed recording continues right after its last sample.
  package.setStartTime(package.getStartTime() != 0 ? now - package.getMaxTimestamp() : now);
  package.setTelemetryLogging(true);
}

void TelemetryData::stopLogging(bool loggingStopped) {
  if (!loggingStopped) return;
  package.setLogChanged(true);
  package.setTelemetryLogging(false);
  package.setClosed(true);
}

void TelemetryData::loadingStarted() {
  package.privateClearData();
  package.setLogDateTime(QDateTime::currentDateTime());
  package.setTelemetryLogging(true);
  package.setTimeOrigin(0);
  package.setStartTime(0);
  package.setLoading(true);
  emitSensorsChanged();
}

void TelemetryData::loadingFinished(bool updateTimestamps) {
  package.setClosed(true);
  package.setLoading(false);
  package.setLogChanged(true);
  setLogging(false);
  emit loggingStatusChanged(false);
  if (updateTimestamps) {
    package.setMaxTimestamp(0);
    normalize();
  }
  emitSensorsChanged();
  emit logFileLoaded(int(package.getLogId()));
}

void TelemetryData::setUnit(TelemetrySimplePair sensor, QString unit) {
  TelemetrySensor* s = package.getSensor(sensor.sensorId);
  TelemetryVar* var = s ? s->getVar(int(sensor.param)) : nullptr;
  if (!var) return;
  unsigned char type = 0;
  int index = GetConvertType(var->getRawUnit(), unit, &type);
  qDebug() << "Unit " << var->getRawUnit() << unit << type << index;
  var->setConvertIndex(type, static_cast<unsigned char>(index));
  emitSensorsChanged();
}

void TelemetryData::removeDataBeforeTimestamp(qint64 timestamp) {
  for (TelemetrySensor& s : package.getSensors())
    for (TelemetryVar& v : s.getVariables()) v.removeBeforeTimestamp(timestamp);
  emitSensorsChanged();
}

void TelemetryData::removeDataAfterTimestamp(qint64 timestamp) {
  for (TelemetrySensor& s : package.getSensors())
    for (TelemetryVar& v : s.getVariables()) v.removeAfterTimestamp(timestamp);
  emitSensorsChanged();
}
