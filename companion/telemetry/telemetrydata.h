// The companion's telemetry model object: owns the current log package and tells the
// workspace when it changes.
#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QObject>
#include <QtCore/QString>

#include "telemetry/telemetrymodel.h"

class QIODevice;
class LogFileLoader;
class DatabaseManager;

class TelemetryData : public QObject {
  Q_OBJECT

public:
  enum LogFormat { TextLog = 0, ZmlLog = 1, NmeaLog = 2 };

  explicit TelemetryData(QObject* parent = nullptr);

  bool loadData(QIODevice* device, LogFormat format, const QString& logName,
                const QDateTime& logDateTime);
  // The format comes from the extension: "log" text, "zml", "nmea" or "txt" NMEA.
  bool loadData(const QString& fileName);
  // A log stored in the library, in the text log format.
  bool loadData(const QByteArray& data, const QDateTime& logDateTime, int logId);
  void setDataPackage(const TelemetryDataPackage& package);

  // One bus telemetry frame: 8 bytes of little-endian time in ms, then the frame's bytes
  // (zetatelemetry.cpp). Malformed frames are dropped with a debug line.
  void parseZetaTelemetry(QByteArray data);

  const TelemetryDataPackage& getConstData() const { return package; }
  TelemetryDataPackage& getData() { return package; }

  // The reader of a format; null for a format without a reader.
  static LogFileLoader* createLoader(LogFormat format, QIODevice* device);

signals:
  void sensorsChanged(const QList<TelemetrySensor>* data);
  void valueAdded(const QList<TelemetrySensor>* data);
  void loggingStatusChanged(bool status);
  void statusChanged(QString status);
  void logFileLoaded(int logId);

public slots:
  void clearSensors();
  void setLogging(bool loggingEnabled);
  void stopLogging(bool loggingStopped);
  void loadingStarted();
  void loadingFinished(bool updateTimestamps);
  void setUnit(TelemetrySimplePair sensor, QString unit);
  void removeDataBeforeTimestamp(qint64 timestamp);
  void removeDataAfterTimestamp(qint64 timestamp);

private:
  void parseZetaLabel(const uint8_t* f, int size, uint32_t id, DatabaseManager* db);
  void parseZetaData(const uint8_t* f, int size, int L, uint32_t id, qint64 itemTime, DatabaseManager* db);
  void parseZetaMessage(const uint8_t* f, int size, uint32_t id, qint64 time);
  void parseZetaAlarm(const uint8_t* f, qint64 time);
  // Reads a log into a new package that replaces the open one only when it was read.
  bool readLog(QIODevice* device, LogFormat format, uint32_t logId);
  void normalize();
  void emitSensorsChanged() { emit sensorsChanged(&package.getConstSensors()); }

  TelemetryDataPackage package;
};
