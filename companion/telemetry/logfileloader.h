// Base of the log readers, with the line parser of the transmitter's text log format that
// the text and ZML readers share.
#pragma once

#include <QtCore/QByteArrayView>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QVarLengthArray>

#include <stdint.h>

#include <algorithm>
#include <utility>

#include "telemetry/telemetrymodel.h"

class QIODevice;
class DatabaseManager;
class TelemetryDataPackage;
class TelemetrySensor;
class TelemetryVar;

class LogFileLoader {
public:
  using Fields = QVarLengthArray<QByteArrayView, 32>;

  // Opens the device read-only in text mode unless it is open for reading already.
  explicit LogFileLoader(QIODevice* device);
  virtual ~LogFileLoader();
  LogFileLoader(const LogFileLoader&) = delete;
  LogFileLoader& operator=(const LogFileLoader&) = delete;

  virtual bool loadLog(TelemetryDataPackage* package) = 0;

  // Parses one line's fields (split at ';', empty fields kept) into the package.
  void parseLineParams(QList<QString>& fields);
  void parseLineParams(const Fields& fields);

  // The conversion the library remembers for the variable; without a row of the sensors
  // table one is stored, with rowUnit as its unit.
  static void applySensorRow(DatabaseManager* db, uint32_t id, TelemetryVar& var, const QString& rowUnit);

  // Splits a line at ';' keeping empty fields.
  static void splitLine(QByteArrayView line, Fields& fields) {
    fields.clear();
    appendFields(line, fields);
  }
  // The same after the fields there are.
  static void appendFields(QByteArrayView line, Fields& fields);

  // A data line at line whose fields are all plain digits (no blanks, plus signs or other
  // bytes; a value may have a minus sign): a time that is not 0, a sensor id, then whole groups
  // of parameter, type, decimals and value, none a text, ending at a line feed before end. Stored as parseLineParams stores
  // its fields; gives the line feed. Null, having changed nothing, for any other bytes.
  const char* parsePlainDataLine(const char* line, const char* end);
  // The same for a line whose sensor id is given and not among its fields (a time, then the
  // groups), which ends at lineEnd before end, at a byte there that is no digit, separator or
  // minus sign, instead of at a line feed; gives lineEnd.
  const char* parsePlainDataLine(const char* line, const char* lineEnd, const char* end, uint32_t id);

  // A plain data line's groups, read apart from storing them (on any thread: it touches only
  // the reader given).
  struct PlainGroup {
    int param;
    TelemetryItem::Kind kind;
    int32_t raw;
  };
  struct PlainLineReader {
    uint32_t rawTime = 0;  // never 0 for a line read
    uint32_t id = 0;
    QVarLengthArray<PlainGroup, 16> groups;
    QVarLengthArray<uint64_t, 8> stops;  // the line's separators and line feed, a bit a byte

    // The line as parsePlainDataLine takes it, read into this reader: gives its line feed, or
    // null where parsePlainDataLine would store nothing.
    const char* read(const char* line, const char* end);
    // The same for a line without its id field, the id given, that ends at lineEnd.
    const char* read(const char* line, const char* lineEnd, const char* end, uint32_t id);

  private:
    template <bool Signs, bool GivenId>
    const char* readFields(const char* line, const char* lineFeed, const char* end, int minusSigns,
                           uint32_t givenId);
  };

  // The data rows' times taken so far: the first and the last raw time (-1 before any), the
  // wrap's offset after the last, and the smallest time (set: whether there is one).
  // Data-row times are the low 32 bits of a millisecond clock: a step of more than half the
  // range, either way, is taken as the wrap, so the time runs on (a row from before the wrap
  // that follows one after it may give a time below 0).
  struct TimeLine {
    qint64 firstRaw = -1;
    qint64 lastRaw = -1;
    qint64 wrapOffset = 0;
    bool originSet = false;
    qint64 origin = 0;

    // A data row's raw time (not 0) in the log's run of time.
    qint64 unwrap(uint32_t raw) {
      if (lastRaw >= 0) {
        const qint64 step = qint64(raw) - lastRaw;
        if (step < -0x80000000LL)
          wrapOffset += 0x100000000LL;  // forward across the wrap
        else if (step > 0x80000000LL)
          wrapOffset -= 0x100000000LL;  // a row from before the wrap written after it
      } else {
        firstRaw = raw;
      }
      lastRaw = raw;
      return qint64(raw) + wrapOffset;
    }
    // The time taken into the origin: whether it is the smallest so far.
    bool takeOrigin(qint64 time) {
      if (time == 0 || (originSet && origin <= time)) return false;
      origin = time;
      originSet = true;
      return true;
    }
  };

  // Room in every variable's samples for the rest of a long log, from the share of it read
  // so far (factor: the whole over that share), so that the lists grow about once.
  static void reserveForTheRest(TelemetryDataPackage* package, double factor);
  // Room for at least count samples, a long list in blocks (sampleblocks).
  static void reserveSamples(QList<TelemetryItem>& items, qsizetype count);
  // A log of at least this size reserves its samples once its first part is read.
  static constexpr qint64 kReserveFromSize = qint64(16) << 20;
  // Where a long input of size bytes reserves its samples for the rest (-1 never): once the
  // first megabyte (at most a sixteenth) has shown the rows' shape, so that few samples are
  // stored twice on the way.
  static qint64 reservePoint(qint64 size) {
    return size >= kReserveFromSize ? std::min(size / 16, qint64(1) << 20) : -1;
  }

protected:
  QIODevice* device;
  TelemetryDataPackage* package = nullptr;
  // Lines that were log lines: headers with numeric id and parameter fields, data lines
  // that stored a value or a message.
  int recognisedLines = 0;

  // Stores a plain data line read apart, as parsePlainDataLine stores it.
  void storePlainLine(uint32_t rawTime, uint32_t id, const PlainGroup* groups, qsizetype count);

private:
  // A group's place in a sensor's lines: its parameter, the variable it stores into and the
  // samples that variable's list takes before the list must be asked again (its header, read
  // for that, shares cache sets with the other lists' headers). Always 0 where another column
  // of the sensor stores into the same variable.
  struct Column {
    int param = 0;
    TelemetryVar* var = nullptr;
    qsizetype room = 0;
    bool alone = false;
  };
  // A sensor met in data lines, with the variables its lines' groups stored into, in order.
  struct SensorColumns {
    uint32_t id = 0;
    TelemetrySensor* sensor = nullptr;
    QVarLengthArray<Column, 8> columns;
  };
  SensorColumns& sensorById(uint32_t id);
  SensorColumns& findSensor(uint32_t id);
  // The column of the group at column of a line of the sensor, with its variable for param;
  // null when the sensor has no such variable.
  Column* columnOf(SensorColumns& sensor, qsizetype column, int param);
  Column* findColumn(SensorColumns& sensor, qsizetype column, int param);
  void storePlain(uint32_t rawTime, uint32_t id, const PlainGroup* groups, qsizetype count);
  static void storeSample(Column& column, TelemetryItem::Kind kind, int32_t raw, qint64 time);
  void parseHeader(uint32_t id, uint32_t param, const Fields& fields);
  // The data row's time in the log's run of time (0 for a raw 0), taken into the origin.
  qint64 rowTime(uint32_t raw);
  // A data row's time as its samples and messages are written: less the first stored row's,
  // which the package is told of (as a rule the origin: normalising then only passes over
  // them); as it is where the package held samples or messages before.
  qint64 storedTime(qint64 time);
  static DatabaseManager* database();

  TimeLine times;  // the smallest time also in the package
  bool lessTaken = false;
  qint64 less = 0;
  // Found again whenever a header line is read or the package's sensors change in number.
  QVarLengthArray<SensorColumns, 8> sensorColumns;
  qsizetype lastSensor = 0;
  qsizetype cachedCount = -1;
  PlainLineReader plainLine;
  Column looseColumn;  // a column past the ones a sensor keeps
};
