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

#include <utility>

#include "telemetry/sampleblocks.h"
#include "telemetry/sensordata.h"

class TelemetryVar;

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

  TelemetryItem() = default;
  Q_ALWAYS_INLINE TelemetryItem(int type, int decimals, int raw, qint64 timestamp)
      : TelemetryItem(pack(uint32_t(type), uint32_t(decimals), timestamp), raw) {}

  static TelemetryItem fromGPS(double degrees, bool longitude, qint64 timestamp);
  static TelemetryItem fromDate(const QDate& date, qint64 timestamp);
  static TelemetryItem fromTime(const QTime& time, qint64 timestamp);

  uint32_t getType() const {
    const uint32_t k = kind();
    return (k & kRareKind) ? unusual().type : k & kTypeMask;
  }
  uint32_t getDecimals() const {
    const uint32_t k = kind();
    return (k & kRareKind) ? unusual().decimals : k >> kTypeBits;
  }
  int32_t getRawInt() const { return rawValue; }
  qint64 getTimestamp() const {
    const uint64_t w = word();
    return (w & 0xFFFF) == kWide ? unusual().timestamp : qint64(w) >> 16;
  }
  void setTimestamp(qint64 t) {
    const uint32_t k = kind();
    if (k != kWide && fitsWord(t))
      setWord(uint64_t(t) << 16 | k);
    else
      *this = TelemetryItem(int(getType()), int(getDecimals()), rawValue, t);
  }

  // The value decoded by data type, in the unit stored in the log. The numeric types are
  // decoded inline: a curve reads millions of them for one frame.
  Q_ALWAYS_INLINE double getRawDouble() const {
    // A rare kind has bit 15 set, so its decimals here are never below 16.
    const uint32_t k = kind(), t = k & kTypeMask, d = k >> kTypeBits;
    if (isNumericType(t) && d < sizeof(kNegativePowersOf10) / sizeof(double))
      return rawValue * kNegativePowersOf10[d];
    return decodeRawDouble();
  }
  static constexpr bool isNumericType(uint32_t t) {
    return t < 32 && ((1u << t) & ((1u << Int8) | (1u << Int16) | (1u << Int24) | (1u << Int32) | (1u << Int32b)));
  }
  double getDouble(const TelemetryVar* var) const;
  QString getValueFormated(const TelemetryVar* var, bool withUnit) const;

  static bool lessThan(const TelemetryItem& a, const TelemetryItem& b) {
    return a.getTimestamp() < b.getTimestamp();
  }
  int compareTo(const TelemetryItem& other) const {
    const qint64 a = getTimestamp(), b = other.getTimestamp();
    return a > b ? 1 : (a == b ? 0 : -1);
  }

private:
  static constexpr double kNegativePowersOf10[] = {1,    1e-1, 1e-2,  1e-3,  1e-4,  1e-5,  1e-6,  1e-7,
                                                   1e-8, 1e-9, 1e-10, 1e-11, 1e-12, 1e-13, 1e-14, 1e-15};
  double decodeRawDouble() const;

  // One 64-bit word holds the time in its high 48 bits and the kind in its low 16. The kind
  // is the type (below 32) and the decimals (below 1024), 5 and 10 bits, for all the formats
  // write; bit 15 marks any other pair, and the other bits then hold its index in a table
  // shared by every sample. A time beyond 48 bits, or a rare pair once the table has no
  // index left, makes the sample wide: kind 0xFFFF, and the high 48 bits index a second
  // table that keeps type, decimals and time whole.
  static constexpr uint32_t kTypeBits = 5;
  static constexpr uint32_t kTypeMask = (1u << kTypeBits) - 1;
  static constexpr uint32_t kRareKind = 0x8000;
  static constexpr uint32_t kWide = 0xFFFF;
  struct Unusual {
    uint32_t type;
    uint32_t decimals;
    qint64 timestamp;
  };
  static bool fitsWord(qint64 t) { return (qint64(uint64_t(t) << 16) >> 16) == t; }
  Q_ALWAYS_INLINE static uint64_t pack(uint32_t type, uint32_t decimals, qint64 t) {
    return type <= kTypeMask && decimals < (kRareKind >> kTypeBits) && fitsWord(t)
               ? uint64_t(t) << 16 | type | decimals << kTypeBits
               : packUnusual(type, decimals, t);
  }
  static uint64_t packUnusual(uint32_t type, uint32_t decimals, qint64 t);
  // The type, decimals and time of a sample with bit 15 of its kind set.
  Unusual unusual() const;

  TelemetryItem(uint64_t word, int32_t raw) : wordLow(uint32_t(word)), wordHigh(uint32_t(word >> 32)), rawValue(raw) {}

  // The word as two halves: a sample aligns to 4 and fills 12 bytes.
  uint64_t word() const { return uint64_t(wordHigh) << 32 | wordLow; }
  uint32_t kind() const { return wordLow & 0xFFFF; }
  void setWord(uint64_t w) {
    wordLow = uint32_t(w);
    wordHigh = uint32_t(w >> 32);
  }

  uint32_t wordLow = 0;
  uint32_t wordHigh = 0;
  int32_t rawValue = 0;
};
static_assert(sizeof(TelemetryItem) == 12 && alignof(TelemetryItem) == 4, "a sample fills 12 bytes");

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

  QList<TelemetryItem>& getItems() {
    followed = -1;  // the caller may change any sample
    return items;
  }
  // Room for at least count samples; a long list takes whole blocks.
  void reserveItems(qsizetype count) { sampleblocks::reserve(items, count); }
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
      items.append(item);
  }
  // The same for a sample built in its place, without updating the extremes.
  Q_ALWAYS_INLINE void addItem(int type, int decimals, int32_t raw, qint64 timestamp) {
    if (sampleblocks::roomAtEnd(items) == 0)
      addItemOutOfLine(TelemetryItem(type, decimals, raw, timestamp), false);
    else
      addItemInRoom(type, decimals, raw, timestamp);
  }
  // The samples the list takes before it grows (0 when it is shared).
  qsizetype roomForItems() const { return sampleblocks::roomAtEnd(items); }
  // A sample built in its place after the last, where the list has room (roomForItems()
  // above 0): nothing but the list's end is read or written. The extremes and the order of
  // the samples built so are followed as they come, for normalizeItems().
  Q_ALWAYS_INLINE void addItemInRoom(int type, int decimals, int32_t raw, qint64 timestamp) {
    QArrayDataPointer<TelemetryItem>& d = sampleblocks::dataOf(items);
    const TelemetryItem item(type, decimals, raw, timestamp);
    new (d.data() + d.size) TelemetryItem(item);
    follow(item, timestamp, d.size);
    ++d.size;
  }
  int getIndexByTimestamp(qint64 timestamp) const;
  double getRawDoubleAt(double seconds, Method method, int* position = nullptr) const;
  double getDoubleAt(double seconds, Method method, int* position = nullptr) const;
  // The same at a whole millisecond of the items' time scale.
  double getDoubleAtMs(qint64 ms, Method method, int* position = nullptr) const;
  double getDoubleCourseAt(double seconds) const;
  int getIntAt(double seconds) const;
  void removeBeforeTimestamp(qint64 timestamp);
  void removeAfterTimestamp(qint64 timestamp);
  qint64 normalizeItems(qint64 origin);

private:
  // The lookup of getRawDoubleAt at t milliseconds.
  double rawDoubleAtMs(double t, Method method, int* position) const;
  // The growth of a long list by blocks, and the extremes.
  void addItemOutOfLine(const TelemetryItem& item, bool updateMinMax);
  // The extremes' indexes; a non-zero shift is taken off every timestamp in the same pass.
  // False when the timestamps are not in order.
  bool updateMinMaxIndexes(qint64 shift = 0);
  // The sample at index, just added, taken into the extremes while every sample before it
  // was (ties go to the later sample, as in updateMinMaxIndexes).
  Q_ALWAYS_INLINE void follow(const TelemetryItem& item, qint64 timestamp, qsizetype index) {
    if (followed != index) return;
    const double v = item.getRawDouble();
    if (index == 0 || v >= followedMax) {
      maxIndex = int32_t(index);
      followedMax = v;
    }
    if (index == 0 || v <= followedMin) {
      minIndex = int32_t(index);
      followedMin = v;
    }
    followedInOrder &= index == 0 || timestamp >= followedLast;
    followedLast = timestamp;
    followed = index + 1;
  }

  uint32_t param = 0;
  uint32_t sensorId = 0;
  QString name;
  QString unit;
  unsigned char convertType = 0;
  unsigned char convertIndex = 0;
  QList<TelemetryItem> items;
  int32_t maxIndex = -1;
  int32_t minIndex = -1;
  // The first `followed` samples were added in order by follow() (-1 once the list changed
  // in another way): their extremes' values, whether their times are in order, the last time.
  qsizetype followed = 0;
  double followedMin = 0;
  double followedMax = 0;
  qint64 followedLast = 0;
  bool followedInOrder = true;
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
  bool logging = false;
  bool closed = true;
  bool loading = false;
  qint64 startTime = 0;
};
Q_DECLARE_METATYPE(TelemetryDataPackage)
