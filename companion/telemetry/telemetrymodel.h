// The telemetry model: one log in memory as sensors, their variables, time-stamped samples
// and messages. Times are signed 64-bit milliseconds; values are stored raw and decoded,
// scaled and converted on reading.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QMetaType>
#include <QtCore/QString>
#include <QtCore/QTime>

#include <stdint.h>

#include <memory>
#include <utility>

#include "telemetry/sampleblocks.h"
#include "telemetry/sensordata.h"

class TelemetryVar;
namespace itemextremes {
struct Summary;
}

// One sample.
class TelemetryItem {
public:
  // Data type codes.
  enum Type : uint32_t {
    Int8 = 0,
    Int16 = 1,
    Int24 = 4,
    Int32 = 8,
    Int32b = 12,
    DateTime = 5,  // decimals bit 0: 1 date, 0 time of day
    Gps = 9,       // decimals bit 0: 1 longitude; bit 1: south or west
    Text = 16,     // a message in a text log; never stored as an item
  };

  // A type and its decimals as a sample keeps them: packed once for the samples of a column.
  struct Kind {
    uint32_t packed;
  };
  static Kind kindOf(uint32_t type, uint32_t decimals) { return {packKind(type, decimals)}; }

  TelemetryItem() = default;
  TelemetryItem(int type, int decimals, int raw, qint64 timestamp)
      : kind(packKind(uint32_t(type), uint32_t(decimals))), rawValue(raw), timestamp(timestamp) {}
  TelemetryItem(Kind packed, int raw, qint64 timestamp) : kind(packed.packed), rawValue(raw), timestamp(timestamp) {}

  static TelemetryItem fromGPS(double degrees, bool longitude, qint64 timestamp);
  static TelemetryItem fromDate(const QDate& date, qint64 timestamp);
  static TelemetryItem fromTime(const QTime& time, qint64 timestamp);

  Kind getKind() const { return {kind}; }
  uint32_t getType() const { return (kind & kRareKind) ? rareKind(kind).first : kind & 0xFFFF; }
  uint32_t getDecimals() const { return (kind & kRareKind) ? rareKind(kind).second : kind >> 16; }
  int32_t getRawInt() const { return rawValue; }
  qint64 getTimestamp() const { return timestamp; }
  void setTimestamp(qint64 t) { timestamp = t; }

  // The value decoded by data type, in the unit stored in the log. The numeric types are
  // decoded inline: a curve reads millions of them for one frame.
  double getRawDouble() const {
    // A rare pair has bit 15 set in the type's half, so it never takes this path.
    const uint32_t t = kind & 0xFFFF, d = kind >> 16;
    if (isNumericType(t) && d < sizeof(kNegativePowersOf10) / sizeof(double))
      return rawValue * kNegativePowersOf10[d];
    return decodeRawDouble();
  }
  static constexpr bool isNumericType(uint32_t t) {
    return t < 32 && ((1u << t) & ((1u << Int8) | (1u << Int16) | (1u << Int24) | (1u << Int32) | (1u << Int32b)));
  }
  // Whether samples of this one's type and decimals order by their raw integers as by their
  // values, ties included: a numeric type scaled by a power of ten of the table.
  bool ordersByRaw() const {
    return isNumericType(kind & 0xFFFF) && (kind >> 16) < sizeof(kNegativePowersOf10) / sizeof(double);
  }
  bool sameKind(const TelemetryItem& other) const { return kind == other.kind; }
  double getDouble(const TelemetryVar* var) const;
  QString getValueFormated(const TelemetryVar* var, bool withUnit) const;

  static bool lessThan(const TelemetryItem& a, const TelemetryItem& b) {
    return a.timestamp < b.timestamp;
  }
  int compareTo(const TelemetryItem& other) const {
    return timestamp > other.timestamp ? 1 : (timestamp == other.timestamp ? 0 : -1);
  }

private:
  static constexpr double kNegativePowersOf10[] = {1,    1e-1, 1e-2,  1e-3,  1e-4,  1e-5,  1e-6,  1e-7,
                                                   1e-8, 1e-9, 1e-10, 1e-11, 1e-12, 1e-13, 1e-14, 1e-15};
  double decodeRawDouble() const;

  // The type and the decimals share one word, 16 bits each, when the type is below 0x8000
  // and the decimals below 0x10000 (all the formats write); any other pair goes to a table
  // shared by every sample, and the word holds its index with bit 15 set.
  static constexpr uint32_t kRareKind = 0x8000;
  static uint32_t packKind(uint32_t type, uint32_t decimals) {
    return type < kRareKind && decimals <= 0xFFFF ? type | decimals << 16 : packRareKind(type, decimals);
  }
  static uint32_t packRareKind(uint32_t type, uint32_t decimals);
  static std::pair<uint32_t, uint32_t> rareKind(uint32_t kind);

  uint32_t kind = 0;
  int32_t rawValue = 0;
  qint64 timestamp = 0;
};
static_assert(sizeof(TelemetryItem) == 16, "a sample fills 16 bytes");

// One measured quantity of a sensor.
class TelemetryVar {
public:
  // Any int is a method (an unknown one reads as no value).
  enum Method : int { Linear = 0, Hold = 1, HoldWithGaps = 2 };

  TelemetryVar() = default;
  TelemetryVar(int param, const QString& name, const QString& unit)
      : param(uint32_t(param)), name(name), unit(unit) {}
  TelemetryVar(const TelemetryVar&) = default;
  TelemetryVar(TelemetryVar&&) noexcept = default;
  TelemetryVar& operator=(const TelemetryVar&) = default;
  TelemetryVar& operator=(TelemetryVar&&) noexcept = default;

  const QString& getName() const { return name; }
  void setName(const QString& n) { name = n; }
  const QString& getRawUnit() const { return unit; }
  QString getUnit() const;
  void setUnit(const QString& u);
  uint32_t getParam() const { return param; }
  uint32_t getSensorID() const { return sensorId; }
  void setSensorID(uint32_t id) { sensorId = id; }
  unsigned char getConvertType() const { return convertType; }
  unsigned char getConvertIndex() const { return convertIndex; }
  void setConvertIndex(unsigned char type, unsigned char index) {
    convertType = type;
    convertIndex = index;
  }

  // The samples to change: their summary of extremes is made again when next asked for.
  QList<TelemetryItem>& getItems() {
    extremes.reset();
    return items;
  }
  const QList<TelemetryItem>& getConstItems() const { return items; }
  uint32_t getType() const { return items.isEmpty() ? 0 : items.first().getType(); }
  uint32_t getDecimals() const { return items.isEmpty() ? 0 : items.first().getDecimals(); }
  const TelemetryItem* getMin() const;
  const TelemetryItem* getMax() const;
  double getMinDouble() const;
  double getMaxDouble() const;
  int getMinIndex() const { return minIndex; }
  int getMaxIndex() const { return maxIndex; }
  qint64 getMaxTime() const { return items.isEmpty() ? 0 : items.last().getTimestamp(); }
  bool isGPSLat() const;
  int compareTo(const TelemetryVar& other) const { return int(param) - int(other.param); }
  QString toString() const;

  void addItem(const TelemetryItem& item, bool updateMinMax) {
    // Inline while the list has room: a log's reader stores millions.
    if (updateMinMax || sampleblocks::roomAtEnd(items) == 0)
      addItemOutOfLine(item, updateMinMax);
    else
      placeInRoom(item);
  }
  // The same for a sample built in its place, without updating the extremes.
  Q_ALWAYS_INLINE void addItem(TelemetryItem::Kind kind, int32_t raw, qint64 timestamp) {
    if (sampleblocks::roomAtEnd(items) == 0)
      addItemOutOfLine(TelemetryItem(kind, raw, timestamp), false);
    else
      addItemInRoom(kind, raw, timestamp);
  }
  // The samples the list takes before it grows (0 when it is shared).
  qsizetype roomForItems() const { return sampleblocks::roomAtEnd(items); }
  // A sample built in its place after the last, without updating the extremes, where the list
  // has room (roomForItems() above 0): nothing but the list's end is read or written.
  Q_ALWAYS_INLINE void addItemInRoom(TelemetryItem::Kind kind, int32_t raw, qint64 timestamp) {
    placeInRoom(TelemetryItem(kind, raw, timestamp));
  }
  int getIndexByTimestamp(qint64 timestamp) const;
  // The extremes of the samples by blocks, brought up to the samples there are now.
  std::shared_ptr<const itemextremes::Summary> extremesSummary() const;
  // Takes the summary a copy sharing these very samples has made, where this one has none.
  void keepExtremesOf(const TelemetryVar& copy) const;
  double getRawDoubleAt(double seconds, Method method, int* position = nullptr) const;
  double getDoubleAt(double seconds, Method method, int* position = nullptr) const;
  // The same at a whole millisecond of the items' time scale.
  double getDoubleAtMs(qint64 ms, Method method, int* position = nullptr) const;
  double getDoubleCourseAt(double seconds) const;
  int getIntAt(double seconds) const;
  void removeBeforeTimestamp(qint64 timestamp);
  void removeAfterTimestamp(qint64 timestamp);
  // The timestamps made relative to origin, in time order, and the extremes found again; the
  // last timestamp.
  qint64 normalizeItems(qint64 origin);
  // The same in pieces that may be passed over side by side: beginNormalize() on the owning
  // thread gives the samples to pass over, normalizePass() goes over [from, to) of them (each
  // piece once), endNormalize() takes the pieces' passes in their order.
  struct NormalizePass {
    bool sorted = true;
    int32_t minIndex = -1, maxIndex = -1;  // the latest of equal values
    double min = 0, max = 0;
    qint64 first = 0, last = 0;  // the piece's first and last timestamps before the shift
  };
  TelemetryItem* beginNormalize(qint64 origin);
  static NormalizePass normalizePass(TelemetryItem* data, qsizetype from, qsizetype to, qint64 origin);
  qint64 endNormalize(const NormalizePass* passes, size_t count);
  // Whether the pieces' samples are in time order, one piece after the other: endNormalize()
  // sorts them where they are not.
  static bool inOrder(const NormalizePass* passes, size_t count);

private:
  Q_ALWAYS_INLINE void placeInRoom(const TelemetryItem& item) {
    QArrayDataPointer<TelemetryItem>& d = sampleblocks::dataOf(items);
    TelemetryItem* end = d.data() + d.size;
    // The lines a few samples on asked for ahead: a reader fills its lists side by side, more
    // streams of writes than the processor follows by itself.
    const uintptr_t ahead = reinterpret_cast<uintptr_t>(end) + 32 * sizeof(TelemetryItem);
    __builtin_prefetch(reinterpret_cast<const void*>(ahead), 1);
    new (end) TelemetryItem(item);
    ++d.size;
  }
  // The lookup of getRawDoubleAt at t milliseconds.
  double rawDoubleAtMs(double t, Method method, int* position) const;
  // The growth of a long list by blocks, and the extremes.
  void addItemOutOfLine(const TelemetryItem& item, bool updateMinMax);
  // The extremes' indexes; a non-zero shift is taken off every timestamp in the same pass.
  // False when the timestamps are not in order.
  bool updateMinMaxIndexes(qint64 shift = 0);

  uint32_t param = 0;
  uint32_t sensorId = 0;
  QString name;
  QString unit;
  unsigned char convertType = 0;
  unsigned char convertIndex = 0;
  QList<TelemetryItem> items;
  int32_t maxIndex = -1;
  int32_t minIndex = -1;
  mutable std::shared_ptr<const itemextremes::Summary> extremes;
};

class TelemetrySensor {
public:
  TelemetrySensor() = default;
  TelemetrySensor(unsigned id, const QString& name);

  uint32_t getId() const { return id; }
  const QString& getName() const { return name; }
  void setName(const QString& n) { name = n; }
  const QList<TelemetryVar>& getConstVariables() const { return variables; }
  QList<TelemetryVar>& getVariables() { return variables; }
  const TelemetryVar* getConstVar(int param) const;
  TelemetryVar* getVar(int param);
  void addVariable(const TelemetryVar& var, bool sort);
  const TelemetryVar* getSecondGPS(const TelemetryVar* var) const;
  int compareTo(const TelemetrySensor& other) const {
    return id > other.id ? 1 : (id == other.id ? 0 : -1);
  }

private:
  uint32_t id = 0;
  QString name;
  QList<TelemetryVar> variables;
};
Q_DECLARE_METATYPE(TelemetrySensor)

// One alarm or text message.
class TelemetryMessage {
public:
  enum MessageClass : int32_t { DefaultClass = 2, AlarmClass = 7 };

  TelemetryMessage() = default;
  TelemetryMessage(unsigned sensorId, qint64 timestamp, const QString& text)
      : timestamp(timestamp), sensorId(sensorId), text(text), messageClass(DefaultClass) {}
  TelemetryMessage(unsigned sensorId, qint64 timestamp, const QString& text, unsigned char code,
                   MessageClass cls)
      : timestamp(timestamp), sensorId(sensorId), text(text), messageClass(cls), code(code) {}
  TelemetryMessage(qint64 timestamp, char alarm)
      : timestamp(timestamp), alarm(alarm), messageClass(DefaultClass) {}

  QString getMessage() const;
  qint64 getTimestamp() const { return timestamp; }
  void setTimestamp(qint64 t) { timestamp = t; }
  uint32_t getSensorId() const { return sensorId; }
  const QString& getText() const { return text; }
  char getAlarm() const { return alarm; }
  MessageClass getClass() const { return messageClass; }
  unsigned char getCode() const { return code; }

  static bool lessThan(const TelemetryMessage& a, const TelemetryMessage& b) {
    return a.timestamp < b.timestamp;
  }

private:
  qint64 timestamp = 0;
  uint32_t sensorId = 0;
  QString text;
  char alarm = 0;
  MessageClass messageClass = MessageClass(0);
  unsigned char code = 0;
};

// One log.
class TelemetryDataPackage {
public:
  class Message : public QList<TelemetryMessage> {
  public:
    qint64 normalizeMessages(qint64 origin);
  };

  TelemetryDataPackage();

  const TelemetryDataPackage& getConstData() const { return *this; }
  TelemetryDataPackage& getData() { return *this; }
  bool isEmpty() const { return sensors.isEmpty(); }

  QList<TelemetrySensor>& getSensors() { return sensors; }
  const QList<TelemetrySensor>& getConstSensors() const { return sensors; }
  const Message& getConstMessages() const { return messages; }
  Message& getMessages() { return messages; }

  const QString& getModelName() const { return modelName; }
  void setModelName(const QString& n) { modelName = n; }
  const QString& getLogName() const { return logName; }
  void setLogName(const QString& n) { logName = n; }
  const QString& getComment() const { return comment; }
  void setComment(const QString& c) { comment = c; }
  const QDateTime& getLogDateTime() const { return logDateTime; }
  void setLogDateTime(const QDateTime& d) { logDateTime = d; }
  uint32_t getLogId() const { return logId; }
  void setLogId(uint32_t id) { logId = id; }
  bool isLogChanged() const { return changed; }
  void setLogChanged(bool c) { changed = c; }
  void clearLogChanged() { changed = false; }
  char getLastAlarmCode() const { return lastAlarmCode; }
  void setLastAlarm(char code, qint64 time) {
    lastAlarmCode = code;
    lastAlarmTime = time;
  }
  qint64 getLastAlarmTime() const { return lastAlarmTime; }
  qint64 getMaxTimestamp() const { return maxTimestamp; }
  void setMaxTimestamp(qint64 t) { maxTimestamp = t; }
  qint64 getTimeOrigin() const { return timeOrigin; }
  void setTimeOrigin(qint64 t) { timeOrigin = t; }
  // What a reader took off the samples' times as it wrote them: normalising takes off only the
  // rest of the time origin, and where that is nothing, only passes over them.
  qint64 getTimesLess() const { return timesLess; }
  void setTimesLess(qint64 t) { timesLess = t; }
  bool isTelemetryLogging() const { return logging; }
  void setTelemetryLogging(bool on) { logging = on; }
  bool isClosed() const { return closed; }
  void setClosed(bool c) { closed = c; }
  bool isLoading() const { return loading; }
  void setLoading(bool l) { loading = l; }
  qint64 getStartTime() const { return startTime; }
  void setStartTime(qint64 t) { startTime = t; }

  const TelemetrySensor* getConstSensor(unsigned id) const;
  TelemetrySensor* getSensor(unsigned id);
  const TelemetryVar* getConstParamById(unsigned id, unsigned char param) const;
  const TelemetryVar* getConstParamById(const TelemetrySimplePair& pair) const;
  const TelemetrySensor* getConstSensorByParam(const TelemetryVar* var) const;
  bool containsSensor(unsigned id, unsigned char param) const;
  bool isTelemetryActual(unsigned id, unsigned char param) const;
  static QString formatID(unsigned short id);

  void privateClearData();
  // Gives the package a sensor list and variable lists that no other copy shares, so that the
  // sensors and variables the views point at stay where they are until the package itself
  // changes them. True when something was shared: it has moved, the views must take it again.
  bool detachSensors();

  // The log in the transmitter's text log format, and that text written to a file
  // (replaced atomically); false when the file cannot be written.
  QByteArray exportData() const;
  bool exportDataToFile(const QString& fileName) const;

private:
  QList<TelemetrySensor> sensors;
  QString modelName;
  QString logName;
  QString comment;
  QDateTime logDateTime;
  uint32_t logId = 0;
  bool changed = false;
  Message messages;
  char lastAlarmCode = 0;
  qint64 lastAlarmTime = 0;
  qint64 maxTimestamp = 0;
  qint64 timeOrigin = 0;
  qint64 timesLess = 0;
  bool logging = false;
  bool closed = true;
  bool loading = false;
  qint64 startTime = 0;
};
Q_DECLARE_METATYPE(TelemetryDataPackage)
