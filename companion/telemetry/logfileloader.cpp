#include "telemetry/logfileloader.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QIODevice>

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "shell/config.h"
#include "shell/databasemanager.h"
#include "telemetry/logtextcodec.h"
#include "telemetry/sampleblocks.h"
#include "telemetry/telemetrymodel.h"
#include "telemetry/telemetryunits.h"

namespace {

QByteArrayView trimmed(QByteArrayView f) {
  qsizetype b = 0, e = f.size();
  while (b < e && (f[b] == ' ' || f[b] == '\t')) b++;
  while (e > b && (f[e - 1] == ' ' || f[e - 1] == '\t')) e--;
  return f.sliced(b, e - b);
}

// A decimal integer that fits in 64 bits; false for anything else.
inline bool parseInteger(QByteArrayView field, qint64* out) {
  // Most fields are a few plain digits: read without the trimming, the sign and the range
  // check (18 digits never overflow).
  const qsizetype size = field.size();
  if (size > 0 && size <= 18) {
    const char* p = field.data();
    if (p[0] >= '0' && p[0] <= '9' && p[size - 1] >= '0' && p[size - 1] <= '9') {
      qint64 v = 0;
      for (qsizetype i = 0; i < size; i++) {
        const unsigned digit = unsigned(uchar(p[i])) - unsigned('0');
        if (digit > 9) return false;
        v = v * 10 + digit;
      }
      *out = v;
      return true;
    }
  }
  QByteArrayView f = trimmed(field);
  qsizetype i = 0;
  bool negative = false;
  if (i < f.size() && (f[i] == '-' || f[i] == '+')) negative = f[i++] == '-';
  if (i >= f.size() || f.size() - i > 19) return false;
  qint64 v = 0;
  for (; i < f.size(); i++) {
    char c = f[i];
    if (c < '0' || c > '9') return false;
    const int digit = c - '0';
    if (v > (std::numeric_limits<qint64>::max() - digit) / 10) return false;  // out of range
    v = v * 10 + digit;
  }
  *out = negative ? -v : v;
  return true;
}

int32_t parseInt32(QByteArrayView f) {
  qint64 v;
  if (!parseInteger(f, &v) || v < INT32_MIN || v > INT32_MAX) return 0;
  return int32_t(v);
}

// A value kept in 32 bits: signed decimals and the unsigned form the transmitter writes.
int32_t parseValue32(QByteArrayView f) {
  qint64 v;
  if (!parseInteger(f, &v) || v < INT32_MIN || v > qint64(UINT32_MAX)) return 0;
  return int32_t(uint32_t(v));
}

uint32_t parseTime(QByteArrayView f) {
  qint64 v;
  if (!parseInteger(f, &v) || v < 0 || v > qint64(UINT32_MAX)) return 0;
  return uint32_t(v);
}

uint32_t parseId(QByteArrayView f, bool* ok) {
  qint64 v = 0;
  if (f.size() == 10) {
    qint64 low = 0, high = 0;
    bool okLow = parseInteger(f.first(5), &low);
    bool okHigh = parseInteger(f.last(5), &high);
    *ok = okLow && okHigh;
    return uint32_t(uint64_t(okLow ? low : 0) + (uint64_t(okHigh ? high : 0) << 16));
  }
  *ok = parseInteger(f, &v);
  return *ok ? uint32_t(uint64_t(v)) : 0;
}

// A sample's raw value as kept: of 8 bits, signed.
inline int32_t keptRaw(uint32_t type, int32_t raw) {
  return type == TelemetryItem::Int8 ? int8_t(uint8_t(raw)) : raw;
}

QByteArray joinFields(const LogFileLoader::Fields& fields, qsizetype first, qsizetype last) {
  QByteArray out;
  for (qsizetype i = first; i <= last && i < fields.size(); i++) {
    if (i > first) out += ';';
    out += fields[i];
  }
  return out;
}

}  // namespace

LogFileLoader::LogFileLoader(QIODevice* dev) : device(dev) {
  if (device && !(device->isOpen() && device->isReadable()))
    device->open(QIODevice::ReadOnly | QIODevice::Text);
}

LogFileLoader::~LogFileLoader() {
  if (device) device->close();
}

DatabaseManager* LogFileLoader::database() {
  return Config::getDatabase();
}

void LogFileLoader::reserveForTheRest(TelemetryDataPackage* package, double factor) {
  std::vector<sampleblocks::Request> requests;
  for (TelemetrySensor& s : package->getSensors())
    for (TelemetryVar& v : s.getVariables()) {
      QList<TelemetryItem>& items = v.getItems();
      requests.push_back({&items, qsizetype(double(items.size()) * factor) + 16});
    }
  sampleblocks::reserveAllAside(requests.data(), requests.size());
}

void LogFileLoader::reserveSamples(QList<TelemetryItem>& items, qsizetype count) {
  sampleblocks::reserve(items, count);
}

void LogFileLoader::appendFields(QByteArrayView line, Fields& fields) {
  const char* data = line.data();
  const qsizetype size = line.size();
  qsizetype start = 0, i = 0;
#ifdef __SSE2__
  // Sixteen bytes at a time: a mask of the separators among them.
  const __m128i separator = _mm_set1_epi8(';');
  for (; i + 16 <= size; i += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
    unsigned mask = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, separator)));
    while (mask) {
      const qsizetype at = i + __builtin_ctz(mask);
      fields.append(QByteArrayView(data + start, at - start));
      start = at + 1;
      mask &= mask - 1;
    }
  }
#endif
  for (; i < size; i++)
    if (data[i] == ';') {
      fields.append(QByteArrayView(data + start, i - start));
      start = i + 1;
    }
  fields.append(QByteArrayView(data + start, size - start));
}

void LogFileLoader::parseLineParams(QList<QString>& fields) {
  QList<QByteArray> bytes;
  bytes.reserve(fields.size());
  Fields views;
  for (const QString& f : fields) bytes.append(f.toUtf8());
  for (const QByteArray& b : bytes) views.append(QByteArrayView(b));
  parseLineParams(views);
}

inline qint64 LogFileLoader::rowTime(uint32_t raw) {
  const qint64 time = raw ? times.unwrap(raw) : 0;
  if (times.takeOrigin(time)) package->setTimeOrigin(time);
  return time;
}

qint64 LogFileLoader::storedTime(qint64 time) {
  if (Q_LIKELY(lessTaken)) return time - less;
  lessTaken = true;
  bool empty = package->getConstMessages().isEmpty() && package->getTimesLess() == 0;
  for (const TelemetrySensor& s : package->getConstSensors())
    for (const TelemetryVar& v : s.getConstVariables()) empty = empty && v.getConstItems().isEmpty();
  if (empty) {
    less = time;
    package->setTimesLess(time);
  }
  return time - less;
}

inline LogFileLoader::SensorColumns& LogFileLoader::sensorById(uint32_t id) {
  // Lines usually take the sensors in turn: the one after the last found first.
  const qsizetype next = lastSensor + 1 < sensorColumns.size() ? lastSensor + 1 : 0;
  if (next < sensorColumns.size() && sensorColumns[next].id == id &&
      package->getConstSensors().size() == cachedCount) {
    lastSensor = next;
    return sensorColumns[next];
  }
  return findSensor(id);
}

LogFileLoader::SensorColumns& LogFileLoader::findSensor(uint32_t id) {
  const qsizetype count = package->getConstSensors().size();
  if (count != cachedCount) {
    sensorColumns.clear();
    cachedCount = count;
  }
  // Lines usually take the sensors in turn: the search starts after the last one found.
  const qsizetype n = sensorColumns.size();
  for (qsizetype k = 1, i = lastSensor; k <= n; k++) {
    if (++i == n) i = 0;
    if (sensorColumns[i].id == id) {
      lastSensor = i;
      return sensorColumns[i];
    }
  }
  SensorColumns found;
  found.id = id;
  found.sensor = package->getSensor(id);
  sensorColumns.append(std::move(found));
  lastSensor = sensorColumns.size() - 1;
  return sensorColumns.last();
}

inline LogFileLoader::Column* LogFileLoader::columnOf(SensorColumns& s, qsizetype column, int param) {
  if (column < s.columns.size() && s.columns[column].param == param)
    return s.columns[column].var ? &s.columns[column] : nullptr;
  return findColumn(s, column, param);
}

LogFileLoader::Column* LogFileLoader::findColumn(SensorColumns& s, qsizetype column, int param) {
  TelemetryVar* var = s.sensor ? s.sensor->getVar(param) : nullptr;
  Column* found = &looseColumn;
  if (column < s.columns.size())
    found = &s.columns[column];
  else if (column == s.columns.size())
    found = &s.columns.emplace_back();
  *found = Column{param, var, 0, false};
  // A column keeps a count of its list's room only while no other column stores into the
  // same list.
  for (Column& c : s.columns) {
    c.room = 0;
    c.alone = c.var && c.var != looseColumn.var &&
              std::count_if(s.columns.cbegin(), s.columns.cend(),
                            [&c](const Column& other) { return other.var == c.var; }) == 1;
  }
  return var ? found : nullptr;
}

Q_ALWAYS_INLINE void LogFileLoader::storeSample(Column& column, TelemetryItem::Kind kind, int32_t raw,
                                                qint64 time) {
  if (column.room > 0) {
    column.room--;
    column.var->addItemInRoom(kind, raw, time);
    return;
  }
  column.var->addItem(kind, raw, time);
  if (column.alone) column.room = column.var->roomForItems();
}

namespace {

// Masks of the separators, of the minus signs and of the bytes that are none of these nor
// digits among the 16 bytes at c.
inline void byteClasses(const char* c, unsigned& separators, unsigned& minus, unsigned& others) {
#ifdef __SSE2__
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(c));
  // '0'-'9' become the sixteen smallest signed bytes.
  const __m128i shifted = _mm_sub_epi8(bytes, _mm_set1_epi8(char('0' + 128)));
  const __m128i digits = _mm_cmplt_epi8(shifted, _mm_set1_epi8(-128 + 10));
  const __m128i semicolons = _mm_cmpeq_epi8(bytes, _mm_set1_epi8(';'));
  separators = unsigned(_mm_movemask_epi8(semicolons));
  const __m128i minuses = _mm_cmpeq_epi8(bytes, _mm_set1_epi8('-'));
  minus = unsigned(_mm_movemask_epi8(minuses));
  const __m128i known = _mm_or_si128(_mm_or_si128(digits, semicolons), minuses);
  others = ~unsigned(_mm_movemask_epi8(known)) & 0xFFFFu;
#else
  separators = minus = others = 0;
  for (int i = 0; i < 16; i++) {
    separators |= unsigned(c[i] == ';') << i;
    minus |= unsigned(c[i] == '-') << i;
    others |= unsigned((c[i] < '0' || c[i] > '9') && c[i] != ';' && c[i] != '-') << i;
  }
#endif
}

// The same for the 64 bytes at c, a bit a byte; the bytes from end on count as other bytes.
inline void byteClasses64(const char* c, const char* end, uint64_t& separators, uint64_t& minus,
                          uint64_t& others) {
  separators = minus = others = 0;
  unsigned s, m = 0, o;
  if (end - c >= 64) {
    for (int i = 0; i < 64; i += 16) {
      byteClasses(c + i, s, m, o);
      separators |= uint64_t(s) << i;
      minus |= uint64_t(m) << i;
      others |= uint64_t(o) << i;
    }
    return;
  }
  others = ~uint64_t(0);
  for (int i = 0; i < end - c; i += 16) {
    char tail[16] = {};
    memcpy(tail, c + i, size_t(std::min<qsizetype>(16, end - c - i)));
    byteClasses(tail, s, m, o);
    separators |= uint64_t(s) << i;
    minus |= uint64_t(m) << i;
    others &= ~(uint64_t(~o & 0xFFFFu) << i);  // the bytes past end stay other bytes
  }
}

// The value of the eight digits in a word, the first the low byte ('0' or 0 before a shorter
// number's first digit).
inline uint64_t wordDigitsValue(uint64_t v) {
  v = (v & 0x0F0F0F0F0F0F0F0FULL) * 2561 >> 8;
  v = (v & 0x00FF00FF00FF00FFULL) * 6553601 >> 16;
  return (v & 0x0000FFFF0000FFFFULL) * 42949672960001ULL >> 32;
}

// The value of 1 to 8 digits at s, read as one word (eight bytes readable at s).
inline uint64_t eightDigitsValue(const char* s, qsizetype length) {
  uint64_t v;
  memcpy(&v, s, 8);
  return wordDigitsValue(v << 8 * (8 - length));  // the shift puts zeros before the first digit
}

// The value of 1 to 8 digits that end at e, read as one word (eight bytes readable before e).
inline uint64_t eightDigitsBefore(const char* e, qsizetype length) {
  uint64_t v;
  memcpy(&v, e - 8, 8);
  return wordDigitsValue(v & ~uint64_t(0) << 8 * (8 - length));
}

// The value of 1 to 18 digits at s, all before end.
inline uint64_t digitsValue(const char* s, qsizetype length, const char* end) {
  if (length == 1) return unsigned(uchar(s[0]) - uchar('0'));  // most parameters, types, decimals
  if (length <= 8 && end - s >= 8) return eightDigitsValue(s, length);
  if (length > 8 && length <= 16)
    return eightDigitsValue(s, length - 8) * 100000000 + eightDigitsValue(s + length - 8, 8);
  uint64_t v = 0;
  for (qsizetype i = 0; i < length; i++) v = v * 10 + unsigned(uchar(s[i]) - uchar('0'));
  return v;
}

// The same for digits that end at e, eight bytes readable before e and, past eight digits,
// eight before those.
inline uint64_t digitsBefore(const char* e, qsizetype length) {
  if (length <= 8) return eightDigitsBefore(e, length);
  if (length <= 16) return eightDigitsBefore(e - 8, length - 8) * 100000000 + eightDigitsBefore(e, 8);
  uint64_t v = 0;
  for (const char* s = e - length; s < e; s++) v = v * 10 + unsigned(uchar(*s) - uchar('0'));
  return v;
}

// The set bits of a word that has few (minus signs in a line).
inline int setBits(uint64_t word) {
  int n = 0;
  for (; word; word &= word - 1) n++;
  return n;
}

// The first line feed from line on before end (or lineEnd where that is given, with another
// byte there), every byte before it a digit, a separator or a minus sign; null when there is
// none or another byte comes first. Its separators and the line's end are the set bits of
// stops, a bit a byte from line on, 64 to a word, and a word of none after; *minusSigns counts
// the minus signs.
inline const char* plainLineStops(const char* line, const char* lineEnd, const char* end,
                                  QVarLengthArray<uint64_t, 8>& stops, int* minusSigns) {
  stops.clear();
  int signs = 0;
  for (const char* c = line; c < end; c += 64) {
    uint64_t separators, minus, others;
    byteClasses64(c, end, separators, minus, others);
    if (others) {
      // The line ends at the first other byte if that is a line feed.
      const uint64_t first = others & (0 - others);
      const char* lineFeed = c + __builtin_ctzll(first);
      if (lineFeed >= end || (lineEnd ? lineFeed != lineEnd : *lineFeed != '\n')) return nullptr;
      stops.append((separators & (first - 1)) | first);
      stops.append(0);
      *minusSigns = signs + setBits(minus & (first - 1));
      return lineFeed;
    }
    stops.append(separators);
    signs += setBits(minus);
  }
  return nullptr;
}

// The stops of the 64 bytes from at on (at before the last word's end).
inline uint64_t stopsFrom(const uint64_t* stops, qsizetype at) {
  const unsigned bit = unsigned(at) & 63;
#ifdef __SIZEOF_INT128__
  unsigned __int128 two;
  memcpy(&two, stops + (at >> 6), 16);
  return uint64_t(two >> bit);
#else
  const uint64_t* w = stops + (at >> 6);
  return (w[0] >> bit) | (w[1] << 1 << (63 - bit));
#endif
}

}  // namespace

const char* LogFileLoader::PlainLineReader::read(const char* line, const char* end) {
  int minusSigns = 0;
  const char* lineFeed = plainLineStops(line, nullptr, end, stops, &minusSigns);
  if (!lineFeed) return nullptr;
  return minusSigns ? readFields<true, false>(line, lineFeed, end, minusSigns, 0)
                    : readFields<false, false>(line, lineFeed, end, 0, 0);
}

const char* LogFileLoader::PlainLineReader::read(const char* line, const char* lineEnd, const char* end,
                                                 uint32_t id) {
  int minusSigns = 0;
  if (!plainLineStops(line, lineEnd, end, stops, &minusSigns)) return nullptr;
  return minusSigns ? readFields<true, true>(line, lineEnd, end, minusSigns, id)
                    : readFields<false, true>(line, lineEnd, end, 0, id);
}

template <bool Signs, bool GivenId>
const char* LogFileLoader::PlainLineReader::readFields(const char* line, const char* lineFeed, const char* end,
                                                       int minusSigns, uint32_t givenId) {
  const uint64_t* stopBits = stops.constData();
  const qsizetype feedAt = lineFeed - line;

  // Each field runs to the next stop; a field's stop beyond 64 bytes from its group's start,
  // or none left (the line ended), makes the field too long or missing.
  uint64_t next = stopBits[0];
  if (!next) return nullptr;
  const unsigned timeLength = unsigned(__builtin_ctzll(next));  // the line feed is a stop
  if (timeLength - 1 >= 10) return nullptr;
  const uint64_t time = digitsValue(line, timeLength, end);
  if (time == 0 || time > UINT32_MAX) return nullptr;
  const char* idField = nullptr;
  unsigned idLength = 0;
  qsizetype at = timeLength;
  if constexpr (!GivenId) {
    next >>= timeLength + 1;
    if (!next) return nullptr;
    idLength = unsigned(__builtin_ctzll(next));
    if (idLength - 1 >= 18) return nullptr;
    idField = line + timeLength + 1;
    at = timeLength + 1 + idLength;
  }
  if (at == feedAt) return nullptr;

  // Room for every group the line can hold (eight bytes at least each), filled without checks.
  groups.resize(feedAt / 8 + 1);
  PlainGroup* group = groups.data();
  int negatives = 0;
  do {
    at++;
    next = stopsFrom(stopBits, at);
    const char* field = line + at;
    uint32_t type, decimals;
    if ((next & 0x3F) == 0x2A) {
      // Most groups start with one digit each for parameter, type and decimals.
      // A digit's value is its low four bits.
      group->param = field[0] & 0x0F;
      type = uint32_t(field[2] & 0x0F);
      decimals = uint32_t(field[4] & 0x0F);
      field += 6;
      next >>= 6;
    } else {
      uint64_t v[3];
      for (uint64_t& f : v) {
        if (!next) return nullptr;
        const unsigned length = unsigned(__builtin_ctzll(next));
        if (length - 1 >= 9) return nullptr;
        f = digitsValue(field, length, end);
        field += length + 1;
        next >>= length + 1;
      }
      if (v[1] == TelemetryItem::Text) return nullptr;
      group->param = int(v[0]);
      type = uint32_t(v[1]);
      decimals = uint32_t(v[2]);
    }
    if (!next) return nullptr;
    const unsigned length = unsigned(__builtin_ctzll(next));
    // A value may have a minus sign before its digits.
    const bool negative = Signs && field[0] == '-';
    const unsigned digits = length - unsigned(negative);
    if (digits - 1 >= 18) return nullptr;
    // A value starts eight bytes at least into its line, after the time and three fields: the
    // words read before its end lie in it.
    const uint64_t value = digitsBefore(field + length, digits);
    if constexpr (Signs) negatives += negative;
    group->kind = TelemetryItem::kindOf(type, decimals);
    // Signed values from INT32_MIN on and the unsigned ones the transmitter writes; 0 beyond.
    const int32_t raw = negative ? (value > 0x80000000ULL ? 0 : int32_t(-int64_t(value)))
                                 : (value > UINT32_MAX ? 0 : int32_t(uint32_t(value)));
    group->raw = keptRaw(type, raw);
    group++;
    at = field - line + length;
  } while (at != feedAt);
  // A minus sign anywhere but before a value's digits leaves the line to its fields.
  if (Signs && negatives != minusSigns) return nullptr;

  // Ten digits are two halves of five, the low half first (a group follows: eight bytes are
  // readable at the second).
  uint32_t sensorId = givenId;
  if constexpr (!GivenId)
    sensorId = idLength == 10 ? uint32_t(eightDigitsValue(idField, 5) + (eightDigitsValue(idField + 5, 5) << 16))
                              : uint32_t(digitsValue(idField, idLength, end));

  rawTime = uint32_t(time);
  id = sensorId;
  groups.resize(group - groups.constData());
  return lineFeed;
}

Q_ALWAYS_INLINE void LogFileLoader::storePlain(uint32_t rawTime, uint32_t id, const PlainGroup* groups,
                                               qsizetype count) {
  const qint64 time = storedTime(rowTime(rawTime));
  SensorColumns& sensor = sensorById(id);
  bool stored = false;
  for (qsizetype g = 0; g < count; g++) {
    const PlainGroup& sample = groups[g];
    if (Column* column = columnOf(sensor, g, sample.param)) {
      storeSample(*column, sample.kind, sample.raw, time);
      stored = true;
    }
  }
  if (stored) recognisedLines++;
}

void LogFileLoader::storePlainLine(uint32_t rawTime, uint32_t id, const PlainGroup* groups, qsizetype count) {
  storePlain(rawTime, id, groups, count);
}

const char* LogFileLoader::parsePlainDataLine(const char* line, const char* end) {
  if (!package) return nullptr;
  const char* lineFeed = plainLine.read(line, end);
  if (lineFeed) storePlain(plainLine.rawTime, plainLine.id, plainLine.groups.constData(), plainLine.groups.size());
  return lineFeed;
}

const char* LogFileLoader::parsePlainDataLine(const char* line, const char* lineEnd, const char* end, uint32_t id) {
  if (!package) return nullptr;
  const char* read = plainLine.read(line, lineEnd, end, id);
  if (read) storePlain(plainLine.rawTime, plainLine.id, plainLine.groups.constData(), plainLine.groups.size());
  return read;
}

void LogFileLoader::parseLineParams(const Fields& fields) {
  if (!package) return;
  const qsizetype n = fields.size();
  if (n < 3) return;
  const qint64 rawTime = rowTime(parseTime(fields[0]));
  bool idOk = false;
  uint32_t id = parseId(fields[1], &idOk);
  if (rawTime == 0) {
    qint64 number = 0;
    if (idOk && parseInteger(fields[0], &number) && parseInteger(fields[2], &number))
      recognisedLines++;
    parseHeader(id, uint32_t(parseInt32(fields[2])), fields);
    return;
  }
  const qint64 time = storedTime(rawTime);

  SensorColumns& sensor = sensorById(id);
  bool stored = false;
  for (qsizetype p = 2; p + 3 < n; p += 4) {
    int param = parseInt32(fields[p]);
    int type = parseInt32(fields[p + 1]);
    int decimals = parseInt32(fields[p + 2]);
    if (type == TelemetryItem::Text) {
      // The text is followed by the class and the code; a text that holds the separator
      // spans several fields.
      qsizetype textEnd = n - 1;
      int cls = TelemetryMessage::DefaultClass;
      int code = 0;
      qint64 dummy;
      bool qualified = n - (p + 3) >= 3 && parseInteger(fields[n - 2], &dummy) &&
                       parseInteger(fields[n - 1], &dummy);
      if (qualified) {
        textEnd = n - 3;
        cls = parseInt32(fields[n - 2]);
        code = parseInt32(fields[n - 1]) & 0xFF;
      }
      QString text = logtext::decodeUtf8(joinFields(fields, p + 3, textEnd)).trimmed();
      recognisedLines++;
      if (qualified)
        package->getMessages().append(TelemetryMessage(
            id, time, text, static_cast<unsigned char>(code),
            static_cast<TelemetryMessage::MessageClass>(cls)));
      else
        package->getMessages().append(TelemetryMessage(id, time, text));
      return;
    }
    if (Column* column = columnOf(sensor, (p - 2) / 4, param)) {
      storeSample(*column, TelemetryItem::kindOf(uint32_t(type), uint32_t(decimals)),
                  keptRaw(uint32_t(type), parseValue32(fields[p + 3])), time);
      stored = true;
    }
  }
  if (stored) recognisedLines++;
}

void LogFileLoader::parseHeader(uint32_t id, uint32_t param, const Fields& fields) {
  sensorColumns.clear();
  const qsizetype n = fields.size();
  // The label runs from the fourth field to the one before the unit.
  qsizetype labelEnd = n >= 5 ? n - 2 : 3;
  QString label = n > 3 ? logtext::decodeLabel(joinFields(fields, 3, labelEnd)).trimmed()
                        : QString();
  DatabaseManager* db = database();

  if (param == 0) {
    if (TelemetrySensor* s = package->getSensor(id)) {
      s->setName(label);
      return;
    }
    package->getSensors().append(TelemetrySensor(id, label));
    SensorData row;
    row.id = id;
    row.label = label;
    row.unit = QStringLiteral("");
    row.unitConversion = QStringLiteral("");
    if (db) db->addSensorData(row);
    return;
  }

  QString unit = n >= 5 ? logtext::decodeLabel(fields[n - 1]).trimmed() : QString();
  TelemetrySensor* sensor = package->getSensor(id);
  if (!sensor) {
    SensorData row;
    QString name = db && db->getSensorDataById(id, 0, &row)
                       ? row.label
                       : QCoreApplication::translate("LogFileLoader", "Sensor");
    package->getSensors().append(TelemetrySensor(id, name));
    sensor = &package->getSensors().last();
  }
  if (TelemetryVar* var = sensor->getVar(int(param))) {
    var->setName(label);
    return;
  }
  TelemetryVar var(int(param), label, unit);
  applySensorRow(db, id, var, unit);
  sensor->addVariable(var, false);
}

void LogFileLoader::applySensorRow(DatabaseManager* db, uint32_t id, TelemetryVar& var, const QString& rowUnit) {
  if (!db) return;
  SensorData row;
  if (db->getSensorDataById(id, uchar(var.getParam()), &row)) {
    unsigned char type = 0;
    int index = GetConvertType(var.getRawUnit(), row.unitConversion, &type);
    var.setConvertIndex(type, static_cast<unsigned char>(index));
    return;
  }
  row = SensorData();
  row.id = id;
  row.param = uchar(var.getParam());
  row.label = var.getName();
  row.unit = rowUnit.isNull() ? QStringLiteral("") : rowUnit;
  row.unitConversion = QStringLiteral("");
  db->addSensorData(row);
}
