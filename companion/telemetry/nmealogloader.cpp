#include "telemetry/nmealogloader.h"

#include <QtCore/QIODevice>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>

#include "shell/config.h"
#include "shell/databasemanager.h"
#include "telemetry/linebatches.h"
#include "telemetry/mappedfile.h"
#include "telemetry/nmeafix.h"
#include "telemetry/sampleblocks.h"
#include "telemetry/telemetrymodel.h"
#include "telemetry/telemetryunits.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

constexpr uint32_t kNmeaSensorId = 1;
// What NmeaLines reads from its device at once.
constexpr qint64 kNmeaReadBytes = qint64(1) << 20;

// The sample of an attribute's value (not NaN).
TelemetryItem attributeSample(QGeoPositionInfo::Attribute attribute, qreal value, qint64 time) {
  const int decimals = NMEALogLoader::getAttributeDataDecimals(attribute);
  const double scale = decimals == 1 ? 10.0 : std::pow(10.0, decimals);  // the same, without the call
  return TelemetryItem(NMEALogLoader::getAttributeDataType(attribute), decimals, int(std::lround(scale * value)),
                       time);
}

// The name and unit of the variable of a GPS parameter.
QString labelOf(int param) {
  switch (param) {
    case 1: return QStringLiteral("Time");
    case 2: return QStringLiteral("Latitude");
    case 3: return QStringLiteral("Longitude");
    case 5: return QStringLiteral("Satellites");
    case 6: return QStringLiteral("Altitude");
    case 14: return QStringLiteral("Date");
    default:
      return NMEALogLoader::GPSAttributesInfo::getLabel(static_cast<QGeoPositionInfo::Attribute>(param - 15));
  }
}
QString unitOf(int param) {
  if (param == 6) return QStringLiteral("m");
  if (param < 15) return QString();
  return NMEALogLoader::GPSAttributesInfo::getUnit(static_cast<QGeoPositionInfo::Attribute>(param - 15));
}

// The samples of a fix with a time of day, each given to put(item, param) in the order the
// variables are made; dates through the last one's sample.
struct FixDates {
  int year = -1, month = -1, day = -1;
  bool valid = false;
  TelemetryItem item;
};
template <class Put>
void fixSamples(const NmeaFix& fix, qint64 t, FixDates& dates, Put&& put) {
  // As TelemetryItem::fromTime of the time of day.
  const uint32_t ms = uint32_t(fix.timeMs);
  put(TelemetryItem(TelemetryItem::DateTime, 0,
                    int(((ms / 3600000) << 16) | ((ms / 60000 % 60) << 8) | (ms / 1000 % 60)), t),
      1);
  put(TelemetryItem::fromGPS(fix.latitude, false, t), 2);
  put(TelemetryItem::fromGPS(fix.longitude, true, t), 3);
  if (fix.hasAltitude && !std::isnan(fix.altitude))
    put(TelemetryItem(TelemetryItem::Int16, 1, int(std::lround(fix.altitude * 10)), t), 6);
  if (fix.hasDate) {
    // A log's fixes mostly share their date.
    if (fix.year != dates.year || fix.month != dates.month || fix.day != dates.day) {
      const QDate date = NmeaInfoSourceLoader::fixDate(fix);
      dates = {fix.year, fix.month, fix.day, date.isValid(), date.isValid() ? TelemetryItem::fromDate(date, 0) : TelemetryItem()};
    }
    if (dates.valid) {
      TelemetryItem item = dates.item;
      item.setTimestamp(t);
      put(item, 14);
    }
  }
  if (fix.sentence == NmeaFix::Gga && fix.satellites >= 0)
    put(TelemetryItem(TelemetryItem::Int8, 0, fix.satellites, t), 5);
  // The attributes in their order; a GGA's horizontal accuracy is never known.
  const auto attribute = [&](QGeoPositionInfo::Attribute a, qreal value) {
    if (!std::isnan(value)) put(attributeSample(a, value, t), NMEALogLoader::getAttributeParam(a));
  };
  if (fix.hasDirection) attribute(QGeoPositionInfo::Direction, fix.direction);
  if (fix.hasSpeed) attribute(QGeoPositionInfo::GroundSpeed, fix.speed);
  if (fix.hasVariation) attribute(QGeoPositionInfo::MagneticVariation, fix.variation);
}

// The GPS sensor's variables by parameter while a log is read, found again whenever their list
// changes (a variable added, the list moved or shared): a fix stores about ten samples.
class GpsVariables {
public:
  explicit GpsVariables(TelemetrySensor* sensor) : sensor(sensor) {}
  // The parameter's variable; null when there is none yet.
  TelemetryVar* find(int param) {
    const QList<TelemetryVar>& vars = std::as_const(*sensor).getConstVariables();
    if (vars.size() != count || vars.constData() != first || !vars.isDetached()) {
      // Found again in a list of their own (detached here, not at each sample).
      QList<TelemetryVar>& own = sensor->getVariables();
      count = own.size();
      first = own.data();
      byParam.fill(nullptr);
      for (TelemetryVar& v : own)
        if (v.getParam() < byParam.size() && !byParam[v.getParam()]) byParam[v.getParam()] = &v;
    }
    return param >= 0 && size_t(param) < byParam.size() ? byParam[size_t(param)] : nullptr;
  }
  // The sample after the variable's last, the variable made for the first one.
  void store(const TelemetryItem& item, int param) {
    if (TelemetryVar* var = find(param))
      var->addItem(item, false);
    else
      NMEALogLoader::load(sensor, item, param, labelOf(param), unitOf(param));
  }
  // Room for n samples after the variable's last, counted in its list at once and written
  // later with copy() (before anything else moves or grows the list); null where the list
  // cannot take them so. settle() first where the list has to move.
  template <class Settle>
  static TelemetryItem* place(TelemetryVar& var, size_t n, Settle&& settle) {
    QList<TelemetryItem>& items = var.getItems();
    if (size_t(sampleblocks::roomAtEnd(items)) < n) {
      settle();
      // Grown as one sample at a time would grow it: to twice its size.
      sampleblocks::reserve(items, std::max(items.size() * 2, items.size() + qsizetype(n)));
      if (size_t(sampleblocks::roomAtEnd(items)) < n) return nullptr;
    }
    QArrayDataPointer<TelemetryItem>& d = sampleblocks::dataOf(items);
    TelemetryItem* const to = d.data() + d.size;
    d.size += qsizetype(n);
    return to;
  }
  // n samples after the variable's last, which each(write) gives to write(item) in their order.
  template <class Each>
  static void append(TelemetryVar& var, size_t n, Each&& each) {
    QList<TelemetryItem>& items = var.getItems();
    if (size_t(sampleblocks::roomAtEnd(items)) < n)
      // Grown as one sample at a time would grow it: to twice its size.
      sampleblocks::reserve(items, std::max(items.size() * 2, items.size() + qsizetype(n)));
    if (size_t(sampleblocks::roomAtEnd(items)) < n) {
      each([&var](const TelemetryItem& item) { var.addItem(item, false); });
      return;
    }
    QArrayDataPointer<TelemetryItem>& d = sampleblocks::dataOf(items);
    TelemetryItem* to = d.data() + d.size;
    each([&to](const TelemetryItem& item) { new (to++) TelemetryItem(item); });
    d.size += qsizetype(n);
  }

private:
  TelemetrySensor* sensor;
  qsizetype count = -1;
  const TelemetryVar* first = nullptr;
  std::array<TelemetryVar*, 32> byParam{};
};

}  // namespace

// ---------------------------------------------------------------------------- sentences

NmeaInfoSourceLoader::NmeaInfoSourceLoader(QIODevice* device)
    : QNmeaPositionInfoSource(QNmeaPositionInfoSource::SimulationMode), source(device) {
  blockSignals(true);
}

bool NmeaInfoSourceLoader::hasNextItem() const {
  return source && source->isOpen() && !source->atEnd();
}

// A line of another shape, through Qt Positioning's parser.
void NmeaInfoSourceLoader::parseLine(const char* data, int size, MyGeoPositionInfo* result, bool* parsed,
                                     bool* hasFix) {
  const QByteArray line(data, size);
  const QList<QByteArray> fields = line.split(',');
  if (fields.first().toUpper().contains("GGA")) {
    bool ok = false;
    const int satellites = fields.size() > 7 ? fields[7].toInt(&ok) : 0;
    if (fields.size() > 7 && !fields[7].isEmpty() && ok && satellites >= kMinSatellites) {
      result->satellites = satellites;
      *parsed = parsePosInfoFromNmeaData(line.constData(), int(line.size()), result, hasFix);
    }
  } else {
    *parsed = parsePosInfoFromNmeaData(line.constData(), int(line.size()), result, hasFix);
  }
}

// The same fix as Qt Positioning's parser gives for the sentence.
void NmeaInfoSourceLoader::fillFix(const NmeaFix& fix, MyGeoPositionInfo* result) {
  const QTime time = QTime::fromMSecsSinceStartOfDay(fix.timeMs);
  result->setTimestamp(QDateTime(fixDate(fix), time, Qt::UTC));
  result->setCoordinate(fix.hasAltitude ? QGeoCoordinate(fix.latitude, fix.longitude, fix.altitude)
                                        : QGeoCoordinate(fix.latitude, fix.longitude));
  if (fix.sentence == NmeaFix::Gga) {
    result->satellites = fix.satellites;
    // Without a range error set for the receiver the dilution gives no accuracy.
    if (fix.hasHdop) result->setAttribute(QGeoPositionInfo::HorizontalAccuracy, qQNaN());
  }
  if (fix.hasDirection) result->setAttribute(QGeoPositionInfo::Direction, fix.direction);
  if (fix.hasSpeed) result->setAttribute(QGeoPositionInfo::GroundSpeed, fix.speed);
  if (fix.hasVariation) result->setAttribute(QGeoPositionInfo::MagneticVariation, fix.variation);
}

QDate NmeaInfoSourceLoader::fixDate(const NmeaFix& fix) {
  if (!fix.hasDate) return QDate();
  // Two-digit years are of this century, checked as the last one's (29 February 2000 is
  // refused as 1900's would be).
  const QDate date(1900 + fix.year, fix.month, fix.day);
  return date.isValid() ? date.addYears(100) : date;
}

MyGeoPositionInfo NmeaInfoSourceLoader::getNextItem() {
  MyGeoPositionInfo result;
  NmeaFix fix;
  qint64 time = -1;
  switch (readNext(&fix, &result, &time)) {
    case Line::None: return MyGeoPositionInfo();
    case Line::Fix:
      fillFix(fix, &result);
      result.time = time;
      break;
    case Line::Parsed: break;
  }
  return result;
}

NmeaInfoSourceLoader::Line NmeaInfoSourceLoader::readNext(NmeaFix* fix, MyGeoPositionInfo* info, qint64* time) {
  *time = -1;
  if (!source) return Line::None;
  if (source->pos() == 0) reference = -1;
  char buffer[kLineBytes + 1];
  const qint64 size = source->readLine(buffer, sizeof(buffer));
  if (size <= 0) return Line::None;
  return readLine(buffer, int(size), fix, info, time);
}

NmeaInfoSourceLoader::Line NmeaInfoSourceLoader::readLine(const char* buffer, int size, NmeaFix* fix,
                                                          MyGeoPositionInfo* info, qint64* time) {
  *time = -1;
  switch (readNmeaFix(buffer, size, kMinSatellites, fix)) {
    case NmeaFix::NoFix: return Line::None;
    case NmeaFix::Fix: *time = fixTime(*fix); return Line::Fix;
    case NmeaFix::Other: break;
  }
  bool hasFix = false;
  bool parsed = false;
  MyGeoPositionInfo result;
  parseLine(buffer, int(size), &result, &parsed, &hasFix);
  if (!parsed || !hasFix) return Line::None;
  const QTime timeOfDay = result.timestamp().time();
  if (result.coordinate().isValid() && timeOfDay.isValid()) {
    if (reference < 0) reference = timeOfDay.msecsSinceStartOfDay();
    result.time = getTimestampFromTime(timeOfDay);
  }
  *time = result.time;
  *info = result;
  return Line::Parsed;
}

bool NmeaInfoSourceLoader::hasTime(const NmeaFix& fix) {
  // A valid coordinate and time of day, as Qt Positioning's would be.
  return fix.latitude >= -90 && fix.latitude <= 90 && fix.longitude >= -180 && fix.longitude <= 180 &&
         fix.timeMs >= 0 && fix.timeMs < NmeaInfoSourceLoader::kDayMs;
}

qint64 NmeaInfoSourceLoader::fixTime(const NmeaFix& fix) {
  if (!hasTime(fix)) return -1;
  if (reference < 0) reference = fix.timeMs;
  const qint64 d = stepOf(reference % kDayMs, fix.timeMs);
  if (d < 0) return -1;
  reference += d;
  return reference;
}

qint64 NmeaInfoSourceLoader::getTimestampFromTime(const QTime& time) {
  const qint64 d = stepOf(reference % kDayMs, time.isValid() ? time.msecsSinceStartOfDay() : 0);
  if (d < 0) return -1;
  reference += d;
  return reference;
}

// ---------------------------------------------------------------------------- lines

namespace {

// The first line feed among the n bytes at p and the first carriage return up to it (or in all
// n where there is no line feed; one after the line feed may count too), -1 for none: one pass
// for both, sixteen bytes at a time where there are that many.
void findLineEnd(const char* p, size_t n, ptrdiff_t* lineFeed, ptrdiff_t* carriageReturn) {
  ptrdiff_t cr = -1;
  size_t i = 0;
#ifdef __SSE2__
  const __m128i lf16 = _mm_set1_epi8('\n'), cr16 = _mm_set1_epi8('\r');
  for (; i + 16 <= n; i += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
    const unsigned crs = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, cr16)));
    if (cr < 0 && crs) cr = ptrdiff_t(i) + __builtin_ctz(crs);
    if (const unsigned lfs = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, lf16)))) {
      *lineFeed = ptrdiff_t(i) + __builtin_ctz(lfs);
      *carriageReturn = cr;
      return;
    }
  }
#endif
  for (; i < n; i++) {
    if (p[i] == '\r' && cr < 0) cr = ptrdiff_t(i);
    if (p[i] == '\n') {
      *lineFeed = ptrdiff_t(i);
      *carriageReturn = cr;
      return;
    }
  }
  *lineFeed = -1;
  *carriageReturn = cr;
}

}  // namespace

NmeaLines::NmeaLines(QIODevice* device)
    : device(device), textMode(device && device->isTextModeEnabled()) {
  // Read as it is: the device's text mode drops every '\r', readLine only a line end's.
  if (device) device->setTextModeEnabled(false);
  bytes = static_cast<char*>(sampleblocks::allocate(size_t(kNmeaReadBytes)));
  if (!bytes) ended = true;
  at = end = bytes;
}

NmeaLines::NmeaLines(const char* bytes, qint64 size, bool textMode)
    : device(nullptr),
      textMode(textMode),
      owned(false),
      ended(true),
      bytes(const_cast<char*>(bytes)),  // only read: owned is false
      at(bytes),
      end(bytes + size) {}

NmeaLines::~NmeaLines() {
  if (device) device->setTextModeEnabled(textMode);
  if (owned) std::free(bytes);
}

bool NmeaLines::refill() {
  // Bytes in memory stay where they are: a line given keeps its place.
  if (!device) return at != end;
  const qint64 kept = end - at;
  std::memmove(bytes, at, size_t(kept));
  offset += at - bytes;
  at = bytes;
  end = bytes + kept;
  while (!ended && end - at <= NmeaInfoSourceLoader::kLineBytes) {
    const qint64 n = device ? device->read(bytes + (end - bytes), kNmeaReadBytes - (end - bytes)) : -1;
    if (n <= 0)
      ended = true;
    else
      end += n;
  }
  return at != end;
}

bool NmeaLines::next(const char** line, int* size) {
  constexpr int kMost = NmeaInfoSourceLoader::kLineBytes;
  if (end - at < kMost + 1 && !refill()) return false;
  // A line of its own that ends in "\n", or "\r\n" in text mode, with no other '\r': the
  // usual one, taken where it lies.
  const size_t look = std::min<size_t>(size_t(end - at), kMost + 1);
  ptrdiff_t lineFeed, carriageReturn;
  findLineEnd(at, look, &lineFeed, &carriageReturn);
  if (lineFeed >= 0) {
    char* start = const_cast<char*>(at);
    int n = int(lineFeed) + 1;
    const bool crLf = textMode && n >= 2 && start[n - 2] == '\r';
    // No '\r' before the line end.
    if (!textMode || carriageReturn < 0 || carriageReturn >= n - (crLf ? 2 : 1)) {
      // In bytes of its own the line ends in '\n' as text mode gives it; bytes in memory are
      // only read, the line given with its "\r\n".
      const bool rewrite = crLf && owned;
      if (rewrite) {
        start[n - 2] = '\n';
        --n;
      }
      if (n - (crLf && !rewrite ? 1 : 0) <= kMost) {
        at += rewrite ? n + 1 : n;
        *line = start;
        *size = n;
        return true;
      }
    }
  } else if (!textMode || carriageReturn < 0) {
    // A piece of a long line, or the last line without its line feed.
    const int n = int(std::min<size_t>(look, kMost));
    *line = at;
    *size = n;
    at += n;
    return true;
  }
  // Any other: the device's text mode drops every '\r' before the line is cut.
  int n = 0;
  while (n < kMost) {
    if (at == end && !refill()) break;
    const char c = *at++;
    if (c == '\r' && textMode) continue;
    piece[n++] = c;
    if (c == '\n') break;
  }
  *line = piece;
  *size = n;
  return n > 0;
}

// ---------------------------------------------------------------------------- the log

namespace {

// A batch of NMEA lines: four times a text log's, as its fixes take longer to read and store
// and each batch handed over costs a helper's wake-up on a busy machine.
constexpr qsizetype kNmeaBatchBytes = 4 * linebatches::kBytes;

}  // namespace

// Whole lines of the log as pieces in the file's order, made by whoever read the batch: runs
// of fixes with no line left to readLine between them, and those lines.
struct NMEALogLoader::NmeaBatch : linebatches::Lines {
  // The parameters a fix's samples may have.
  static constexpr int kParams = 32;
  // A run's samples of one parameter: columns[param] from begin to end.
  struct Span {
    int param;
    uint32_t begin, end;
  };
  // A run: its fixes' lines (fixLines from fixFrom to fixTo, the first fix with a time at timed,
  // read into timedFix; none at fixTo), its samples' spans (spanFrom to spanTo) and the time of
  // its last fix with a time.
  // The samples lie on the run's own time line, 0 at the timed fix, as the time line goes on
  // from there whatever came before (a step is taken from the time of day alone). For fixFrom
  // -1 a line left to readLine: its bytes in others from `from`, `size` of them.
  struct Piece {
    qsizetype fixFrom, fixTo, timed;
    qsizetype spanFrom, spanTo;
    qint64 last;
    qsizetype from;
    int size;
    NmeaFix timedFix;
  };
  // A fix's line, in bytes or (a line NmeaLines put together) in others, from `at` on.
  struct FixLine {
    qsizetype at;
    int size;
    bool inOthers;
  };
  // A parameter's samples as the batch keeps them until they are copied, in half a sample's
  // room (fewer fresh pages for each batch): a value and a time on the run's time line, which
  // a run ends before it outgrows, and the kind once from where it changes on.
  struct Column {
    struct Sample {
      int32_t raw;
      uint32_t time;
    };
    struct KindFrom {
      uint32_t at;
      TelemetryItem::Kind kind;
    };
    std::vector<Sample> samples;
    std::vector<KindFrom> kinds;  // in the samples' order, the first at 0

    static constexpr qint64 kMaxTime = std::numeric_limits<uint32_t>::max();
    size_t size() const { return samples.size(); }
    void clear() {
      samples.clear();
      kinds.clear();
    }
    void push(const TelemetryItem& item) {
      const TelemetryItem::Kind kind = item.getKind();
      if (kinds.empty() || kinds.back().kind.packed != kind.packed) kinds.push_back({uint32_t(samples.size()), kind});
      samples.push_back({item.getRawInt(), uint32_t(item.getTimestamp())});
    }
    // The n samples from `from` on, each `shift` later, given to write(item) in their order.
    template <class Write>
    void each(size_t from, size_t n, qint64 shift, Write&& write) const {
      auto k = std::upper_bound(kinds.cbegin(), kinds.cend(), from,
                                [](size_t i, const KindFrom& f) { return i < f.at; }) -
               1;
      const size_t end = from + n;
      for (size_t i = from; i < end; ++k) {
        const size_t until = k + 1 == kinds.cend() ? end : std::min<size_t>(end, k[1].at);
        for (; i < until; i++) write(TelemetryItem(k->kind, samples[i].raw, qint64(samples[i].time) + shift));
      }
    }
  };
  std::vector<Piece> pieces;
  std::vector<FixLine> fixLines;
  std::vector<Span> spans;
  std::array<Column, kParams> columns;
  std::vector<char> others;
  size_t reservePiece = size_t(-1);  // the first piece from the reserve point on, and where it starts
  qint64 reserveOffset = 0;
  // Where the stored runs' samples go in the variables' lists, each `shift` later: copied once
  // the batch is stored, by whoever finishes it.
  struct Copy {
    int param;
    size_t from;
    TelemetryItem* to;
    size_t n;
    qint64 shift;
  };
  std::vector<Copy> copies;

  void copyAll() {
    for (const Copy& c : copies)
      columns[size_t(c.param)].each(c.from, c.n, c.shift,
                                    [to = c.to](const TelemetryItem& item) mutable { new (to++) TelemetryItem(item); });
    copies.clear();
  }

  // Room for a usual batch's results, taken where the batches are made: a helper that grew
  // them would ask the kernel for memory (its heap grown, a lock of the whole process's memory
  // taken) while the samples' blocks are faulted in, and wait for that. The bytes a device
  // gives are read in by the filling thread, which sizes them itself.
  NmeaBatch() {
    constexpr size_t kFixLines = size_t(kNmeaBatchBytes) / 64;  // fixes of 64 bytes and more
    fixLines.reserve(kFixLines);
    for (const int param : {1, 2, 3, 5, 6, 14, 15, 16, 18}) {
      columns[size_t(param)].samples.reserve(kFixLines);
      columns[size_t(param)].kinds.reserve(8);
    }
    pieces.reserve(16);
    spans.reserve(64);
    copies.reserve(64);
    others.reserve(4096);
  }
};

NMEALogLoader::NMEALogLoader(QIODevice* device)
    : LogFileLoader(device), source(new NmeaInfoSourceLoader(device)) {}

NMEALogLoader::~NMEALogLoader() { delete source; }

bool NMEALogLoader::loadLog(TelemetryDataPackage* pkg) {
  package = pkg;
  if (!package) return false;
  package->getSensors().append(TelemetrySensor(kNmeaSensorId, QStringLiteral("GPS")));
  if (DatabaseManager* db = Config::getDatabase()) {
    SensorData row;
    row.id = kNmeaSensorId;
    row.param = 0;
    row.label = QStringLiteral("GPS");
    row.unit = QStringLiteral("");
    row.unitConversion = QStringLiteral("");
    db->addSensorData(row);
  }
  // Every sample is written on the log's time line from its first fix on: normalising then
  // only passes over them.
  bool first = true;
  qint64 origin = 0;
  const auto takeOrigin = [&](qint64 time) {
    if (!first) return;
    package->setTimeOrigin(time);
    package->setTimesLess(time);
    origin = time;
    first = false;
  };
  NmeaFix fix;
  MyGeoPositionInfo info;
  GpsVariables gps(&package->getSensors().first());
  FixDates dates;
  const auto store = [&gps](const TelemetryItem& item, int param) { gps.store(item, param); };
  // A time on the time line comes only with a valid coordinate and time of day.
  const auto take = [&](NmeaInfoSourceLoader::Line read, const NmeaFix& fix, qint64 time) {
    if (read == NmeaInfoSourceLoader::Line::None || time < 0) return;
    takeOrigin(time);
    if (read == NmeaInfoSourceLoader::Line::Fix) {
      fixSamples(fix, time - origin, dates, store);
    } else {
      info.time = time - origin;
      loadInfo(&package->getSensors().first(), info);
    }
  };
  const qint64 size = device && !device->isSequential() ? device->size() : 0;
  const int readers = batchReaders >= 0 ? batchReaders : linebatches::readersFor(size);
  if (device && (batchBytes > 0 || readers > 0)) {
    bool reserved = false;
    // Fixes of a run as take() stores them, one sample at a time, their lines read again.
    const auto takeFixes = [&](const NmeaBatch& b, qsizetype from, qsizetype to) {
      for (qsizetype f = from; f < to; f++) {
        const NmeaBatch::FixLine& l = b.fixLines[size_t(f)];
        readNmeaFix((l.inOthers ? b.others.data() : b.data) + l.at, l.size, NmeaInfoSourceLoader::kMinSatellites,
                    &fix);
        take(NmeaInfoSourceLoader::Line::Fix, fix, source->fixTime(fix));
      }
    };
    const bool read = readInBatches(size, readers, [&](NmeaBatch& b, const std::function<void()>& drain) {
      // Every sample placed so far written, this batch's too: before a list is grown or moved,
      // or a sample added to it one at a time.
      const auto settle = [&] {
        drain();
        b.copyAll();
      };
      for (size_t i = 0; i <= b.pieces.size(); i++) {
        if (i == b.reservePiece && !reserved) {
          settle();
          reserveForTheRest(package, double(size) / double(b.reserveOffset) * 1.05);
          reserved = true;
        }
        if (i == b.pieces.size()) break;
        const NmeaBatch::Piece& piece = b.pieces[i];
        if (piece.fixFrom < 0) {
          qint64 time = -1;
          const auto read = source->readLine(b.others.data() + piece.from, piece.size, &fix, &info, &time);
          if (read != NmeaInfoSourceLoader::Line::None && time >= 0) settle();
          take(read, fix, time);
          continue;
        }
        // The fixes before the timed one have no time: fixTime gives them -1 and changes nothing.
        if (piece.timed == piece.fixTo) continue;
        const NmeaFix& timed = piece.timedFix;
        const qint64 time = source->fixTime(timed);
        if (time < 0) {
          // A time running backwards: the run's own time line does not hold.
          settle();
          takeFixes(b, piece.timed + 1, piece.fixTo);
          continue;
        }
        const auto allMade = [&] {
          for (qsizetype k = piece.spanFrom; k < piece.spanTo; k++)
            if (!gps.find(b.spans[size_t(k)].param)) return false;
          return true;
        };
        // Samples of the run's first fixes already stored, by parameter.
        std::array<size_t, NmeaBatch::kParams> taken{};
        if (!allMade()) {
          // The variables made in the order of their first samples: the run's fixes taken one
          // at a time until each of its parameters has a variable, the rest placed below.
          settle();
          const auto counted = [&](const TelemetryItem& item, int param) {
            gps.store(item, param);
            taken[size_t(param)]++;
          };
          takeOrigin(time);
          fixSamples(timed, time - origin, dates, counted);
          qsizetype f = piece.timed + 1;
          for (; f < piece.fixTo && !allMade(); f++) {
            const NmeaBatch::FixLine& l = b.fixLines[size_t(f)];
            readNmeaFix((l.inOthers ? b.others.data() : b.data) + l.at, l.size,
                        NmeaInfoSourceLoader::kMinSatellites, &fix);
            const qint64 t = source->fixTime(fix);
            if (t >= 0) fixSamples(fix, t - origin, dates, counted);
          }
          if (f == piece.fixTo) continue;
        }
        // The run's samples a variable after the other, on the time line from the timed fix on,
        // placed here and copied when the batch is finished.
        takeOrigin(time);
        const qint64 shift = time - origin;
        for (qsizetype k = piece.spanFrom; k < piece.spanTo; k++) {
          const NmeaBatch::Span& span = b.spans[size_t(k)];
          TelemetryVar& var = *gps.find(span.param);
          const size_t skip = std::min<size_t>(taken[size_t(span.param)], span.end - span.begin);
          const size_t from = span.begin + skip;
          const size_t n = span.end - span.begin - skip;
          if (n == 0) continue;
          if (TelemetryItem* to = GpsVariables::place(var, n, settle)) {
            b.copies.push_back({span.param, from, to, n, shift});
          } else {
            settle();
            const NmeaBatch::Column& column = b.columns[size_t(span.param)];
            GpsVariables::append(var, n, [&](auto&& write) { column.each(from, n, shift, write); });
          }
        }
        source->continueAt(time + piece.last);
      }
    });
    return read && !first;
  }
  qint64 reserveAt = reservePoint(size);
  NmeaLines lines(device);
  for (;;) {
    if (reserveAt >= 0 && lines.taken() >= reserveAt) {
      reserveForTheRest(package, double(size) / double(lines.taken()) * 1.05);
      reserveAt = -1;
    }
    const char* line;
    int lineSize;
    if (!lines.next(&line, &lineSize)) break;
    qint64 time = -1;
    const NmeaInfoSourceLoader::Line read = source->readLine(line, lineSize, &fix, &info, &time);
    take(read, fix, time);
  }
  // A file without a single fix is not a GPS log.
  return !first;
}

bool NMEALogLoader::readInBatches(qint64 size, int readers,
                                  const std::function<void(NmeaBatch&, const std::function<void()>&)>& store) {
  // Read as it is: the lines are cut as NmeaLines cuts them.
  const bool textMode = device->isTextModeEnabled();
  device->setTextModeEnabled(false);
  const qint64 reserveAt = size > 0 ? reservePoint(size) : -1;
  // A file's lines read where they lie in the file mapped, a device's copied a batch at a time.
  const std::unique_ptr<MappedFile> mapped = readers > 0 ? MappedFile::map(device) : nullptr;
  const qsizetype bytes = batchBytes > 0 ? batchBytes : kNmeaBatchBytes;
  linebatches::readInOrder<NmeaBatch>(
      mapped ? linebatches::Filler(mapped->data(), mapped->size(), bytes) : linebatches::Filler(device, bytes), readers,
      [textMode, reserveAt](NmeaBatch& b) {
        b.pieces.clear();
        b.fixLines.clear();
        b.spans.clear();
        for (NmeaBatch::Column& c : b.columns) c.clear();
        b.others.clear();
        b.reservePiece = size_t(-1);
        // A batch ends after a line feed, where NmeaLines starts a line too.
        NmeaLines lines(b.data, b.lines, textMode);
        NmeaFix fix;
        FixDates dates;
        // The run being read: where its columns started, its time of day and time.
        bool inRun = false;
        NmeaBatch::Piece run{};
        std::array<size_t, NmeaBatch::kParams> starts{};
        qint64 timeOfDay = 0, time = 0;
        const auto endRun = [&] {
          if (!inRun) return;
          inRun = false;
          run.fixTo = qsizetype(b.fixLines.size());
          if (run.timed < 0) run.timed = run.fixTo;
          run.spanFrom = qsizetype(b.spans.size());
          for (int p = 0; p < NmeaBatch::kParams; p++)
            if (b.columns[size_t(p)].size() > starts[size_t(p)])
              b.spans.push_back({p, uint32_t(starts[size_t(p)]), uint32_t(b.columns[size_t(p)].size())});
          run.spanTo = qsizetype(b.spans.size());
          run.last = time;
          b.pieces.push_back(run);
        };
        const auto put = [&b](const TelemetryItem& item, int param) { b.columns[size_t(param)].push(item); };
        for (;;) {
          if (b.readDropped()) return;
          const qint64 at = b.offset + lines.taken();
          if (b.reservePiece == size_t(-1) && reserveAt >= 0 && at >= reserveAt) {
            endRun();
            b.reservePiece = b.pieces.size();
            b.reserveOffset = at;
          }
          const char* line;
          int lineSize;
          if (!lines.next(&line, &lineSize)) break;
          switch (readNmeaFix(line, lineSize, NmeaInfoSourceLoader::kMinSatellites, &fix)) {
            case NmeaFix::NoFix: break;
            case NmeaFix::Fix: {
              // A run ends before its time outgrows a column's: the next one starts here.
              if (inRun && run.timed >= 0 && NmeaInfoSourceLoader::hasTime(fix)) {
                const qint64 step = NmeaInfoSourceLoader::stepOf(timeOfDay, fix.timeMs);
                if (step >= 0 && time + step > NmeaBatch::Column::kMaxTime) endRun();
              }
              if (!inRun) {
                inRun = true;
                run.fixFrom = qsizetype(b.fixLines.size());
                run.timed = -1;
                for (size_t p = 0; p < starts.size(); p++) starts[p] = b.columns[p].size();
              }
              if (line >= b.data && line < b.data + b.lines) {
                b.fixLines.push_back({qsizetype(line - b.data), lineSize, false});
              } else {
                b.fixLines.push_back({qsizetype(b.others.size()), lineSize, true});
                b.others.insert(b.others.end(), line, line + lineSize);
              }
              if (!NmeaInfoSourceLoader::hasTime(fix)) break;
              if (run.timed < 0) {
                run.timed = qsizetype(b.fixLines.size()) - 1;
                run.timedFix = fix;
                time = 0;
              } else {
                const qint64 step = NmeaInfoSourceLoader::stepOf(timeOfDay, fix.timeMs);
                if (step < 0) break;
                time += step;
              }
              timeOfDay = fix.timeMs;
              fixSamples(fix, time, dates, put);
              break;
            }
            case NmeaFix::Other:
              endRun();
              // As the device's text mode gives it: a "\r\n" given where it lies ends in '\n'.
              const bool crLf = textMode && lineSize >= 2 && line[lineSize - 2] == '\r' && line[lineSize - 1] == '\n';
              if (crLf) lineSize--;
              b.pieces.push_back({-1, 0, 0, 0, 0, 0, qsizetype(b.others.size()), lineSize, NmeaFix()});
              b.others.insert(b.others.end(), line, line + lineSize);
              if (crLf) b.others.back() = '\n';
              break;
          }
        }
        endRun();
      },
      store, [](NmeaBatch& b) { b.copyAll(); });
  device->setTextModeEnabled(textMode);
  return !mapped || !mapped->failed();
}

void NMEALogLoader::loadInfo(TelemetrySensor* sensor, const MyGeoPositionInfo& info) {
  const qint64 t = info.time;
  const QGeoCoordinate c = info.coordinate();
  load(sensor, TelemetryItem::fromTime(info.timestamp().time(), t), 1, QStringLiteral("Time"), QString());
  const TelemetryItem latitude = TelemetryItem::fromGPS(c.latitude(), false, t);
  load(sensor, latitude, 2, QStringLiteral("Latitude"), QString());
  load(sensor, TelemetryItem::fromGPS(c.longitude(), true, t), 3, QStringLiteral("Longitude"), QString());
  if (!std::isnan(c.altitude()))
    load(sensor, TelemetryItem(TelemetryItem::Int16, 1, int(std::lround(c.altitude() * 10)), t), 6,
         QStringLiteral("Altitude"), QStringLiteral("m"));
  if (info.timestamp().date().isValid())
    load(sensor, TelemetryItem::fromDate(info.timestamp().date(), t), 14, QStringLiteral("Date"), QString());
  if (info.satellites >= 0)
    load(sensor, TelemetryItem(TelemetryItem::Int8, 0, info.satellites, t), 5, QStringLiteral("Satellites"),
         QString());
  for (int a = 0; a <= 5; ++a) {
    const auto attribute = static_cast<QGeoPositionInfo::Attribute>(a);
    if (info.hasAttribute(attribute)) loadAttribute(sensor, info, attribute, t);
  }
}

void NMEALogLoader::loadAttribute(TelemetrySensor* sensor, const MyGeoPositionInfo& info,
                                  QGeoPositionInfo::Attribute attribute, qint64 time) {
  loadAttributeValue(sensor, attribute, info.attribute(attribute), time);
}

void NMEALogLoader::loadAttributeValue(TelemetrySensor* sensor, QGeoPositionInfo::Attribute attribute, qreal value,
                                       qint64 time) {
  if (std::isnan(value)) return;
  load(sensor, attributeSample(attribute, value, time), getAttributeParam(attribute),
       GPSAttributesInfo::getLabel(attribute), GPSAttributesInfo::getUnit(attribute));
}

void NMEALogLoader::load(TelemetrySensor* sensor, const TelemetryItem& item, int param, const QString& label,
                         const QString& unit) {
  TelemetryVar* var = sensor->getVar(param);
  if (!var) {
    TelemetryVar created(param, label, unit);
    applySensorRow(Config::getDatabase(), sensor->getId(), created, unit);
    sensor->addVariable(created, false);
    var = sensor->getVar(param);
    if (!var) return;
  }
  var->addItem(item, false);
}

int NMEALogLoader::getAttributeDataType(QGeoPositionInfo::Attribute attribute) {
  return int(attribute) >= 0 && int(attribute) <= 5 ? int(TelemetryItem::Int16) : -1;
}

int NMEALogLoader::getAttributeDataDecimals(QGeoPositionInfo::Attribute attribute) {
  return int(attribute) >= 0 && int(attribute) <= 5 ? 1 : -1;
}

QString NMEALogLoader::GPSAttributesInfo::getLabel(QGeoPositionInfo::Attribute attribute) {
  switch (attribute) {
    case QGeoPositionInfo::Direction: return QStringLiteral("Direction");
    case QGeoPositionInfo::GroundSpeed: return QStringLiteral("Ground Speed");
    case QGeoPositionInfo::VerticalSpeed: return QStringLiteral("Vertical Speed");
    case QGeoPositionInfo::MagneticVariation: return QStringLiteral("Magnetic Variation");
    case QGeoPositionInfo::HorizontalAccuracy: return QStringLiteral("Horizontal Accuracy");
    case QGeoPositionInfo::VerticalAccuracy: return QStringLiteral("Vertical Accuracy");
    default: return QString();
  }
}

QString NMEALogLoader::GPSAttributesInfo::getUnit(QGeoPositionInfo::Attribute attribute) {
  switch (attribute) {
    case QGeoPositionInfo::Direction:
    case QGeoPositionInfo::MagneticVariation: return QStringLiteral("°");
    case QGeoPositionInfo::GroundSpeed:
    case QGeoPositionInfo::VerticalSpeed: return QStringLiteral("m/s");
    case QGeoPositionInfo::HorizontalAccuracy:
    case QGeoPositionInfo::VerticalAccuracy: return QStringLiteral("m");
    default: return QString();
  }
}
