// Reader of NMEA 0183 logs: the fixes of a GPS receiver as one sensor "GPS" on a continuous
// millisecond time line.
#pragma once

#include <QtPositioning/QGeoPositionInfo>
#include <QtPositioning/QNmeaPositionInfoSource>

#include <functional>

#include "telemetry/logfileloader.h"
#include "telemetry/nmeafix.h"
#include "telemetry/telemetrymodel.h"

// A fix with its satellite count (-1 unknown) and its time on the reader's time line (-1 none).
class MyGeoPositionInfo : public QGeoPositionInfo {
public:
  MyGeoPositionInfo() = default;
  int32_t satellites = -1;
  qint64 time = -1;
};

// Parses one sentence at a time from the log's device.
class NmeaInfoSourceLoader : public QNmeaPositionInfoSource {
public:
  // Longest step between two fixes that is taken as going on (ten minutes); a longer gap
  // restarts the time line after the gap.
  static constexpr qint64 kMaxStep = 600000;
  // A step longer than this is a time running backwards across midnight, not a gap.
  static constexpr qint64 kMaxGap = 43200000;

  explicit NmeaInfoSourceLoader(QIODevice* device);
  bool hasNextItem() const;
  MyGeoPositionInfo getNextItem();
  qint64 getTimestampFromTime(const QTime& time);

  // What one line gave.
  enum class Line { None, Fix, Parsed };
  // Reads the next line: Fix when the line was read here (fix filled), Parsed when it went
  // through Qt Positioning's parser (info filled), None when it gives no fix. *time is the
  // fix's time on the time line, -1 when it has none.
  Line readNext(NmeaFix* fix, MyGeoPositionInfo* info, qint64* time);
  // The same for a line read elsewhere, as readNext reads it (at most kLineBytes bytes).
  Line readLine(const char* line, int size, NmeaFix* fix, MyGeoPositionInfo* info, qint64* time);
  // The time on the time line of a fix readNmeaFix read (-1 without a valid coordinate
  // and time of day), as readLine takes it.
  qint64 fixTime(const NmeaFix& fix);
  // Whether the fix has a valid coordinate and time of day: fixTime gives -1 without.
  static bool hasTime(const NmeaFix& fix);
  // The time line goes on from a fix at time (on the line) whose time of day is the same modulo a
  // day: as if fixTime had given time for the last of fixes read elsewhere.
  void continueAt(qint64 time) { reference = time; }
  // The step along the time line from a fix at time of day `from` to the next at `to`
  // (milliseconds): -1 for a time running backwards, which does not move the line.
  static qint64 stepOf(qint64 from, qint64 to) {
    qint64 d = to - from;
    if (d < 0) d += kDayMs;
    // A receiver that was off for a while goes on after the gap; only a step that is really
    // a time running backwards is rejected.
    return d > kMaxStep && d > kMaxGap ? -1 : d;
  }
  static constexpr qint64 kDayMs = 86400000;
  // The longest line readNext takes at once: a longer one comes in pieces of this size.
  static constexpr int kLineBytes = 81;
  // The date of a fix; invalid when it has none.
  static QDate fixDate(const NmeaFix& fix);

  // A GGA with fewer satellites gives no fix.
  static constexpr int kMinSatellites = 4;

private:
  void parseLine(const char* data, int size, MyGeoPositionInfo* result, bool* parsed, bool* hasFix);
  static void fillFix(const NmeaFix& fix, MyGeoPositionInfo* result);

  QIODevice* source;
  qint64 reference = -1;
};

// The lines of a device as readNext takes them (QIODevice::readLine into a buffer of
// kLineBytes + 1: a longer line in pieces; in text mode every '\r' dropped first), read from
// the device a megabyte at a time instead of a line at a time. Never an empty line.
class NmeaLines {
public:
  explicit NmeaLines(QIODevice* device);
  // The lines of bytes in memory, as the device's would be in `textMode`, except that the bytes
  // are only read: a line that is not put together from pieces is given where it lies, one
  // ending in "\r\n" with its '\r' (which readNmeaFix drops).
  NmeaLines(const char* bytes, qint64 size, bool textMode);
  ~NmeaLines();
  NmeaLines(const NmeaLines&) = delete;
  NmeaLines& operator=(const NmeaLines&) = delete;

  // The next line; false at the end of the device or when it fails.
  bool next(const char** line, int* size);
  // The device's bytes taken as lines so far.
  qint64 taken() const { return offset + qint64(at - bytes); }

private:
  bool refill();

  QIODevice* device;
  bool textMode;
  bool owned = true;
  bool ended = false;
  char* bytes;
  const char* at;
  const char* end;
  qint64 offset = 0;  // of bytes in the device
  char piece[NmeaInfoSourceLoader::kLineBytes];  // a line with carriage returns dropped
};

class NMEALogLoader : public LogFileLoader {
public:
  explicit NMEALogLoader(QIODevice* device);
  ~NMEALogLoader() override;

  // False when the file holds no usable fix.
  bool loadLog(TelemetryDataPackage* package) override;
  // Reads the lines in batches of `bytes` with up to `readers` helpers (none: here alone); by
  // default a file of linebatches::kFromSize and more is, in batches of a megabyte.
  void setBatches(qsizetype bytes, int readers) {
    batchBytes = bytes;
    batchReaders = readers;
  }

  static void loadInfo(TelemetrySensor* sensor, const MyGeoPositionInfo& info);
  static void loadAttribute(TelemetrySensor* sensor, const MyGeoPositionInfo& info,
                            QGeoPositionInfo::Attribute attribute, qint64 time);
  static void loadAttributeValue(TelemetrySensor* sensor, QGeoPositionInfo::Attribute attribute, qreal value,
                                 qint64 time);
  static void load(TelemetrySensor* sensor, const TelemetryItem& item, int param, const QString& label,
                   const QString& unit);

  static int getAttributeParam(QGeoPositionInfo::Attribute attribute) { return int(attribute) + 15; }
  static int getAttributeDataType(QGeoPositionInfo::Attribute attribute);
  static int getAttributeDataDecimals(QGeoPositionInfo::Attribute attribute);

  struct GPSAttributesInfo {
    static QString getLabel(QGeoPositionInfo::Attribute attribute);
    static QString getUnit(QGeoPositionInfo::Attribute attribute);
  };

private:
  struct NmeaBatch;
  // The device's lines read in batches, each given to store in the file's order with the drain
  // of linebatches::readInOrder; false where the file could not be read on the way (mapped, a
  // page cut off).
  bool readInBatches(qint64 size, int readers, const std::function<void(NmeaBatch&, const std::function<void()>&)>& store);

  NmeaInfoSourceLoader* source;
  qsizetype batchBytes = 0;
  int batchReaders = -1;
};
