/*
 * Decodes packed telemetry samples into numbers and display text, and keeps the samples of a
 * variable in time order with the indexes of their smallest and largest values. A package holds
 * sensors, a sensor holds variables, and a variable holds the samples, so a lookup walks down by
 * sensor id and parameter number. The time lookups work on raw values and assume sorted samples;
 * normalizing a variable sorts them, shifts their times and finds the extremes again. Lists are
 * shared between copies until written to, so code that hands out pointers for changing detaches
 * first. Two locks cover state shared across threads: the table of unusual sample kinds and the
 * kept summaries of extremes.
 */
#include "telemetry/telemetrymodel.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QHash>
#include <QtCore/QLocale>
#include <QtCore/QMutex>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <type_traits>
#include <limits>
#include <mutex>
#include <vector>

#include "telemetry/itemextremes.h"
#include "telemetry/sampleblocks.h"
#include "telemetry/telemetryunits.h"
#include "updates/datetime.h"

static_assert(std::is_trivially_copyable_v<TelemetryItem>, "samples are copied as bytes");

namespace {

// The tolerance is one part in 10^12 of the smaller magnitude, so zero matches nothing but zero.
// 64100 and 64099.99999999999 count as equal.
bool fuzzyEqual(double a, double b) {
  return std::fabs(a - b) * 1000000000000. <= std::min(std::fabs(a), std::fabs(b));
}

}  // namespace

// ---------------------------------------------------------------------------- TelemetryItem

TelemetryItem TelemetryItem::fromGPS(double degrees, bool longitude, qint64 timestamp) {
  double magnitude = std::fabs(degrees);
  double whole = std::floor(magnitude);
  // The fraction of a degree counted in 1/32 of a thousandth of a minute. For 48.5 degrees that is
  // 0.5 * 60 * 1000 * 32 = 960000. Rounding can reach at most 1920000, a full 60 minutes, which
  // decodes as the next whole degree.
  auto b = static_cast<uint32_t>(std::lround((magnitude - whole) * 60 * 1000 * 32));
  auto deg = static_cast<uint32_t>(static_cast<int64_t>(whole) & 0xFF);
  // Thousandths of a minute go to bits 0-15 (at most 60000, so they fit), degrees to bits 16-23
  // and the 1/32 remainder to bits 24-28. 48.5 degrees gives 30000, 48 and 0, which is 0x00307530.
  uint32_t raw = (b >> 5) | (deg << 16) | ((b & 0x1F) << 24);
  // The raw word holds a magnitude, so the sign travels in the decimals. decodeRawDouble() and
  // getValueFormated() both read these two bits.
  int decimals = (longitude ? 1 : 0) | (std::signbit(degrees) ? 2 : 0);
  return TelemetryItem(Gps, decimals, int32_t(raw), timestamp);
}

TelemetryItem TelemetryItem::fromDate(const QDate& date, qint64 timestamp) {
  // Adding 48 makes the year 2000 come out as 0 in the low byte: 2024 + 48 = 2072, and 2072 & 0xFF
  // = 24. getValueFormated() adds 2000 again, so years 2000 to 2255 come back unchanged.
  uint32_t raw = (uint32_t(date.day()) << 16) | (uint32_t(date.month()) << 8) |
                 (uint32_t(date.year() + 48) & 0xFF);
  return TelemetryItem(DateTime, 1, int32_t(raw), timestamp);
}

TelemetryItem TelemetryItem::fromTime(const QTime& time, qint64 timestamp) {
  // Whole seconds are kept and milliseconds dropped: 13:05:09 becomes 0x0D0509.
  uint32_t raw = (uint32_t(time.hour()) << 16) | (uint32_t(time.minute()) << 8) |
                 uint32_t(time.second());
  return TelemetryItem(DateTime, 0, int32_t(raw), timestamp);
}

namespace {

// The type and decimals pairs that do not fit a sample's word, each once, by index.
struct RareKinds {
  // Guards both containers below, since samples may be packed and read on several threads.
  QMutex mutex;
  // Entries are appended and keep their position, because existing samples hold that position as
  // their index.
  std::vector<std::pair<uint32_t, uint32_t>> pairs;
  // The way back from a pair to its index, with the type in the upper 32 bits of the key and the
  // decimals in the lower.
  QHash<quint64, uint32_t> indexes;
};

RareKinds& rareKinds() {
  static RareKinds kinds;
  return kinds;
}

}  // namespace

// An equal pair gets the same index again, so sameKind() can compare packed words without looking
// into the table. Bit 15 is the marker, so the index is split around it: index 0x8001 becomes
// 0x18001, and rareKind() joins it back.
uint32_t TelemetryItem::packRareKind(uint32_t type, uint32_t decimals) {
  RareKinds& kinds = rareKinds();
  QMutexLocker lock(&kinds.mutex);
  const quint64 key = quint64(type) << 32 | decimals;
  auto it = kinds.indexes.constFind(key);
  uint32_t index;
  if (it != kinds.indexes.cend()) {
    index = *it;
  } else {
    index = uint32_t(kinds.pairs.size());
    kinds.pairs.emplace_back(type, decimals);
    kinds.indexes.insert(key, index);
  }
  // Bits 0-14 and 16-31 hold the index.
  return kRareKind | (index & 0x7FFF) | (index >> 15) << 16;
}

std::pair<uint32_t, uint32_t> TelemetryItem::rareKind(uint32_t kind) {
  const uint32_t index = (kind & 0x7FFF) | (kind >> 16) << 15;
  RareKinds& kinds = rareKinds();
  QMutexLocker lock(&kinds.mutex);
  // The pair is returned by value because the vector may move its entries once the lock is
  // released. An index outside the table reads as type 0 with 0 decimals.
  return index < kinds.pairs.size() ? kinds.pairs[index] : std::pair<uint32_t, uint32_t>(0, 0);
}

// Reached from getRawDouble() for dates, times, positions and unknown types, and for numeric types
// whose decimals lie beyond the table of powers.
double TelemetryItem::decodeRawDouble() const {
  const uint32_t raw = uint32_t(rawValue);
  const uint32_t type = getType();
  const uint32_t decimals = getDecimals();
  switch (type) {
    case Int8:
    case Int16:
    case Int24:
    case Int32:
    case Int32b:
      // The inline path takes the decimals of the table.
      return rawValue * std::pow(10.0, -double(decimals));
    case DateTime: {
      uint32_t high = (raw >> 16) & 0x1F;
      uint32_t mid = (raw >> 8) & 0xFF;
      // 24 December reads as 12.24. The year is left out, so the same day of two years gives equal
      // values.
      if (decimals & 1) return mid + high / 100.0;  // month + day / 100
      // A time of day reads as seconds since midnight: 01:01:05 gives 3665.
      return high * 3600.0 + mid * 60.0 + (raw & 0xFF);
    }
    case Gps: {
      double degrees = (raw >> 16) & 0xFF;
      // Joins the 16 bits and the 5 low bits that fromGPS() split. 30000 and 0 give 960000, which
      // the next line turns into 0.5 degrees.
      double fraction = double(((raw & 0xFFFF) << 5) | ((raw >> 24) & 0x1F));
      double value = degrees + fraction / 60 / 1000 / 32;
      return (decimals & 2) ? -value : value;
    }
    default:
      return 0;
  }
}

// Without a variable there is no conversion to apply, and the value stays in the unit of the log.
double TelemetryItem::getDouble(const TelemetryVar* var) const {
  if (!var) return getRawDouble();
  return ConvertTelemetryVal(var->getConvertType(), var->getConvertIndex(), getRawDouble());
}

// Dates, times and positions are built from the raw fields and return early, so neither the
// conversion nor the unit applies to them.
QString TelemetryItem::getValueFormated(const TelemetryVar* var, bool withUnit) const {
  const uint32_t raw = uint32_t(rawValue);
  const uint32_t type = getType();
  const uint32_t decimals = getDecimals();
  QLocale locale;
  if (type == DateTime) {
    int high = int((raw >> 16) & 0x1F);
    int mid = int((raw >> 8) & 0xFF);
    if (decimals & 1) {
      QDate date(2000 + int(raw & 0xFF), mid, high);
      return date.toString(DateTime::shortDateFormat(locale));
    }
    return QTime(high, mid, int(raw & 0xFF)).toString(Qt::TextDate);
  }
  if (type == Gps) {
    // The 16 bits are thousandths of a minute and the 5 bits are 1/32 of such a thousandth: 30000
    // and 16 give 30.0005 minutes.
    double minutes = (double(raw & 0xFFFF) + double((raw >> 24) & 0x1F) / 32) / 1000;
    QChar hemisphere = (decimals & 1) ? ((decimals & 2) ? QLatin1Char('W') : QLatin1Char('E'))
                                      : ((decimals & 2) ? QLatin1Char('S') : QLatin1Char('N'));
    return QStringLiteral("%1\u00B0 %2' %3")
        .arg((raw >> 16) & 0xFF)
        .arg(locale.toString(minutes, 'f', 4))
        .arg(hemisphere);
  }
  // Compared while still unsigned, so a huge count of decimals becomes 15 and not a negative
  // precision.
  int shown = decimals > 15 ? 15 : int(decimals);
  QString text = locale.toString(getDouble(var), 'f', shown);
  if (withUnit && var) text += QLatin1Char(' ') + var->getUnit();
  return text;
}

// ---------------------------------------------------------------------------- TelemetryVar

QString TelemetryVar::getUnit() const {
  return GetTelemetryUnit(unit, convertIndex);
}

void TelemetryVar::setUnit(const QString& u) {
  // Setting the same unit again keeps the chosen conversion. A new unit drops it, because the
  // conversion was picked for the old one.
  if (u == unit) return;
  unit = u;
  convertType = 0;
  convertIndex = 0;
}

const TelemetryItem* TelemetryVar::getMin() const {
  // The index can be -1 or lie past the end, since getItems() lets callers change the list without
  // touching the indexes. The returned pointer holds until the list changes.
  if (items.isEmpty() || minIndex < 0 || minIndex >= items.size()) return nullptr;
  return &items.at(minIndex);
}

const TelemetryItem* TelemetryVar::getMax() const {
  if (items.isEmpty() || maxIndex < 0 || maxIndex >= items.size()) return nullptr;
  return &items.at(maxIndex);
}

double TelemetryVar::getMinDouble() const {
  const TelemetryItem* item = getMin();
  // The extreme is chosen by raw value and converted afterwards. A variable without one reads as
  // 0.
  return item ? item->getDouble(this) : 0;
}

double TelemetryVar::getMaxDouble() const {
  const TelemetryItem* item = getMax();
  return item ? item->getDouble(this) : 0;
}

bool TelemetryVar::isGPSLat() const {
  // The first sample stands for the whole list, and an empty list answers false.
  return !items.isEmpty() && items.first().getType() == TelemetryItem::Gps &&
         (items.first().getDecimals() & 1) == 0;
}

QString TelemetryVar::toString() const {
  return name + QStringLiteral(" \t") + QLatin1Char('[') + unit + QLatin1Char(']');
}

void TelemetryVar::addItemOutOfLine(const TelemetryItem& item, bool updateMinMax) {
  // A long list grows by blocks, to twice its size each time.
  if (sampleblocks::roomAtEnd(items) == 0 &&
      size_t(items.size()) * sizeof(TelemetryItem) >= sampleblocks::kFromBytes)
    sampleblocks::reserve(items, items.size() * 2);
  items.append(item);
  if (!updateMinMax) return;
  int last = int(items.size()) - 1;
  double v = item.getRawDouble();
  // On equal values the later sample takes over, the same rule as in normalizePass().
  if (maxIndex < 0 || v >= items.at(maxIndex).getRawDouble()) maxIndex = maxIndex < 0 ? 0 : last;
  if (minIndex < 0 || v <= items.at(minIndex).getRawDouble()) minIndex = minIndex < 0 ? 0 : last;
}

namespace {
// Guards the variables' kept summaries: held only to read or replace one, never while one is
// made, so that no thread waits for another that the scheduler does not run.
std::mutex extremesLock;
}  // namespace

// A summary counts as current when its count equals the number of samples. Code that changes
// samples without changing their number must therefore reset it, as getItems(), beginNormalize()
// and updateMinMaxIndexes() do. The lock does not cover the samples themselves, so they must not
// change during this call.
std::shared_ptr<const itemextremes::Summary> TelemetryVar::extremesSummary() const {
  std::shared_ptr<const itemextremes::Summary> kept;
  {
    const std::lock_guard<std::mutex> guard(extremesLock);
    kept = extremes;
  }
  if (kept && kept->count == items.size()) return kept;
  // Made outside the lock, with the outdated summary, if there is one, passed in. Two threads may
  // do this work at once; each returns its own result.
  auto made = std::make_shared<const itemextremes::Summary>(
      itemextremes::summarize(items.constData(), items.size(), kept.get()));
  const std::lock_guard<std::mutex> guard(extremesLock);
  // Checked again because another thread may have stored a current summary in the meantime.
  if (!extremes || extremes->count != items.size()) extremes = made;
  return made;
}

void TelemetryVar::keepExtremesOf(const TelemetryVar& copy) const {
  // The same data pointer and size mean that both lists still share one block, so a summary of one
  // describes the other.
  if (&copy == this || copy.items.constData() != items.constData() || copy.items.size() != items.size()) return;
  // One lock serves all variables, so it covers reading the copy's summary as well as replacing
  // this one.
  const std::lock_guard<std::mutex> guard(extremesLock);
  if (copy.extremes && copy.extremes->count == items.size() && (!extremes || extremes->count != items.size()))
    extremes = copy.extremes;
}

// Gives the sample at t or, failing that, the last one before it; -1 means empty or t past the
// end, and 0 also covers a t before the first. With samples at 100, 200 and 300, t = 250 gives
// index 1. The list must be sorted, and among equal timestamps any of them may be found.
int TelemetryVar::getIndexByTimestamp(qint64 t) const {
  if (items.isEmpty() || t > items.last().getTimestamp()) return -1;
  if (t < items.first().getTimestamp()) return 0;
  int low = 0;
  int high = int(items.size()) - 1;
  int below = 0;
  while (low <= high) {
    int mid = (low + high) / 2;
    qint64 mt = items.at(mid).getTimestamp();
    if (mt == t) return mid;
    if (mt < t) {
      below = mid;
      low = mid + 1;
    } else {
      high = mid - 1;
    }
  }
  return below;
}

double TelemetryVar::getRawDoubleAt(double seconds, Method method, int* position) const {
  return rawDoubleAtMs(seconds * 1000, method, position);
}

// The optional position is a cursor for reading at rising times: the search starts there and goes
// forward. For an earlier time the caller must set it back, or the result is NaN. A search without
// a result leaves it unchanged.
double TelemetryVar::rawDoubleAtMs(double t, Method method, int* position) const {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  if (items.isEmpty()) return nan;
  int count = int(items.size());
  // From the last sample on its value holds for every method, with no limit on the gap.
  if (t >= double(items.last().getTimestamp())) {
    if (position) *position = count - 1;
    return items.last().getRawDouble();
  }
  if (t < 0) {
    if (position) *position = 0;
    return items.first().getRawDouble();
  }
  int start = position ? *position : 0;
  if (start < 0) start = 0;
  for (int i = start; i + 1 < count; i++) {
    const TelemetryItem& a = items.at(i);
    const TelemetryItem& b = items.at(i + 1);
    double ta = double(a.getTimestamp());
    double tb = double(b.getTimestamp());
    // The interval is half open, so two samples with equal times never match and the division
    // below cannot be by zero.
    if (!(ta <= t && t < tb)) continue;
    switch (method) {
      case Linear: {
        if (position) *position = i;
        double va = a.getRawDouble();
        // With 20 at 1000 ms and 30 at 2000 ms, t = 1250 gives 20 + 10 * 250 / 1000 = 22.5.
        return va + (b.getRawDouble() - va) * (t - ta) / (tb - ta);
      }
      case Hold:
        if (position) *position = i;
        return a.getRawDouble();
      case HoldWithGaps:
        if (position) *position = i;
        // Across more than 1500 ms the value exists just at the sample itself. With samples at
        // 1000 and 4000 ms, 1000 gives a value and 2000 gives NaN.
        if (tb - ta <= 1500 || fuzzyEqual(t, ta)) return a.getRawDouble();
        return nan;
      default:
        // An unknown method finds nothing in any interval and ends at the NaN below.
        continue;
    }
  }
  return nan;
}

double TelemetryVar::getDoubleAt(double seconds, Method method, int* position) const {
  // Interpolation works on raw values and the conversion comes last.
  return ConvertTelemetryVal(convertType, convertIndex, getRawDoubleAt(seconds, method, position));
}

double TelemetryVar::getDoubleAtMs(qint64 ms, Method method, int* position) const {
  // A whole millisecond is exact as a double; through seconds 64100 would come back as 64099.99...
  return ConvertTelemetryVal(convertType, convertIndex, rawDoubleAtMs(double(ms), method, position));
}

// Interpolates an angle in degrees along the shorter way round, and returns it raw, without the
// variable's conversion.
double TelemetryVar::getDoubleCourseAt(double seconds) const {
  if (items.isEmpty()) return 0;
  double t = seconds * 1000;
  if (t >= double(items.last().getTimestamp())) return items.last().getRawDouble();
  if (t <= 0) return items.first().getRawDouble();
  for (int i = 0; i + 1 < int(items.size()); i++) {
    double ta = double(items.at(i).getTimestamp());
    double tb = double(items.at(i + 1).getTimestamp());
    if (!(ta <= t && t < tb)) continue;
    double a = items.at(i).getRawDouble();
    double b = items.at(i + 1).getRawDouble();
    if (tb == ta) return a;
    double f = (t - ta) / (tb - ta);
    // From 350 to 10 the difference is -340, so 360 is added and the course turns by +20; halfway
    // it reads 360. From 10 to 350 it turns by -20. The result is not wrapped, so it can leave the
    // range of its two ends.
    if (std::fabs(b - a) > 180) return a < b ? f * (b - a - 360) + a : f * (b - a + 360) + a;
    return f * (b - a) + a;
  }
  return 0;
}

int TelemetryVar::getIntAt(double seconds) const {
  if (items.isEmpty()) return 0;
  double t = seconds * 1000;
  if (t >= double(items.last().getTimestamp())) return items.last().getRawInt();
  if (t <= 0) return items.first().getRawInt();
  // Finds the first sample at or after the time, unlike Hold, which takes the one before: with
  // samples at 1000 and 2000 ms, 1500 gives the sample at 2000. The search needs sorted samples.
  auto it = std::lower_bound(items.cbegin(), items.cend(), t,
                             [](const TelemetryItem& item, double time) {
                               return double(item.getTimestamp()) < time;
                             });
  return it == items.cend() ? items.last().getRawInt() : it->getRawInt();
}

// Must run after each sort or removal, because the indexes refer to positions in the list. It
// reports wrong order but does not sort.
bool TelemetryVar::updateMinMaxIndexes(qint64 shift) {
  extremes.reset();
  // Written only when shifting: a list shared with a copy is not detached for nothing.
  TelemetryItem* data = shift != 0 ? items.data() : const_cast<TelemetryItem*>(items.constData());
  const NormalizePass p = normalizePass(data, 0, items.size(), shift);
  minIndex = p.minIndex;
  maxIndex = p.maxIndex;
  return p.sorted;
}

// Works on its own range and no member state, so separate pieces can run on separate threads. The
// indexes it returns count from the start of data, not from the piece.
TelemetryVar::NormalizePass TelemetryVar::normalizePass(TelemetryItem* data, qsizetype from, qsizetype to,
                                                        qint64 shift) {
  NormalizePass p;
  // An empty piece keeps maxIndex at -1, which inOrder() and endNormalize() take as the sign to
  // skip it.
  if (from >= to) return p;
  // Both ends are read before the loops shift the timestamps.
  p.first = data[from].getTimestamp();
  p.last = data[to - 1].getTimestamp();
  qint64 previous = std::numeric_limits<qint64>::min();
  qsizetype i = from;
  int minAt = -1, maxAt = -1;
  double min = 0, max = 0;
  if (data[from].ordersByRaw()) {
    // The samples of the first one's kind compare as integers, the later wins a tie as below.
    const TelemetryItem& first = data[from];
    // Starting at the opposite limits lets the first sample set both extremes, even when its value
    // is itself a limit.
    int32_t minRaw = std::numeric_limits<int32_t>::max(), maxRaw = std::numeric_limits<int32_t>::min();
    int low = -1, high = -1;
    // Stops at the first sample of another kind, because raw integers compare correctly just
    // within one scale: raw 125 with one decimal is 12.5, less than raw 13 with none.
    for (; i < to && data[i].sameKind(first); i++) {
      const qint64 time = data[i].getTimestamp();
      p.sorted &= time >= previous;
      previous = time;
      if (shift != 0) data[i].setTimestamp(time - shift);
      const int32_t v = data[i].getRawInt();
      high = v >= maxRaw ? int(i) : high;
      maxRaw = v >= maxRaw ? v : maxRaw;
      low = v <= minRaw ? int(i) : low;
      minRaw = v <= minRaw ? v : minRaw;
    }
    minAt = low;
    maxAt = high;
    // The first sample always matches its own kind, so both indexes are set here. The decoded
    // extremes carry over into the loop below.
    max = data[maxAt].getRawDouble();
    min = data[minAt].getRawDouble();
  }
  // Takes the remaining samples, or all of them when the first is not a plain number, and compares
  // decoded values.
  for (; i < to; i++) {
    const qint64 time = data[i].getTimestamp();
    p.sorted &= time >= previous;
    previous = time;
    if (shift != 0) data[i].setTimestamp(time - shift);
    const double v = data[i].getRawDouble();
    if (maxAt < 0 || v >= max) {
      maxAt = int(i);
      max = v;
    }
    if (minAt < 0 || v <= min) {
      minAt = int(i);
      min = v;
    }
  }
  p.minIndex = minAt;
  p.maxIndex = maxAt;
  p.min = min;
  p.max = max;
  return p;
}

// Any detaching happens here, once, before the pieces are passed over. The passes must get this
// same origin: with 0 the samples may still be shared with a copy, and a shift would write into
// it.
TelemetryItem* TelemetryVar::beginNormalize(qint64 origin) {
  extremes.reset();
  // Written only when shifting: a list shared with a copy is not detached for nothing.
  return origin != 0 ? items.data() : const_cast<TelemetryItem*>(items.constData());
}

bool TelemetryVar::inOrder(const NormalizePass* passes, size_t count) {
  qint64 previous = std::numeric_limits<qint64>::min();
  for (size_t k = 0; k < count; k++) {
    const NormalizePass& p = passes[k];
    if (p.maxIndex < 0) continue;
    // Equal times at a seam are in order. A piece ending at 500 followed by one starting at 400 is
    // not.
    if (!p.sorted || p.first < previous) return false;
    previous = p.last;
  }
  return true;
}

qint64 TelemetryVar::endNormalize(const NormalizePass* passes, size_t count) {
  // As one pass over the pieces one after the other: the latest of equal values wins.
  double min = 0, max = 0;
  minIndex = -1;
  maxIndex = -1;
  for (size_t k = 0; k < count; k++) {
    const NormalizePass& p = passes[k];
    if (p.maxIndex < 0) continue;
    if (maxIndex < 0 || p.max >= max) {
      maxIndex = p.maxIndex;
      max = p.max;
    }
    if (minIndex < 0 || p.min <= min) {
      minIndex = p.minIndex;
      min = p.min;
    }
  }
  // Sorting moves the samples, so the indexes just merged no longer fit and are found again. The
  // times are already shifted, hence no shift in that call. Samples with equal times may change
  // places.
  if (!inOrder(passes, count)) {
    std::sort(items.begin(), items.end(), TelemetryItem::lessThan);
    updateMinMaxIndexes();
  }
  return items.isEmpty() ? 0 : items.constLast().getTimestamp();
}

// The last sample before t is kept, so that a value can still be read at the cut. With samples at
// 100, 200 and 300 and t = 250, the first goes and the others move to -50 and 50.
void TelemetryVar::removeBeforeTimestamp(qint64 t) {
  if (items.isEmpty() || t < 0) return;
  int b = items.last().getTimestamp() < t ? int(items.size()) : getIndexByTimestamp(t);
  if (b > 0) items.remove(0, b);
  // The remaining times become relative to t, even when nothing was removed.
  updateMinMaxIndexes(t);
}

void TelemetryVar::removeAfterTimestamp(qint64 t) {
  if (items.isEmpty() || items.last().getTimestamp() < t) return;
  int i = t < items.first().getTimestamp() ? 0 : getIndexByTimestamp(t);
  int following = int(items.size()) - 1 - i;
  // Keeps the sample found and the one after it, so readings up to t can still interpolate. With
  // 100, 200, 300 and 400 and t = 150, the samples at 100 and 200 stay.
  if (following >= 2) items.remove(i + 2, int(items.size()) - (i + 2));
  updateMinMaxIndexes();
}

qint64 TelemetryVar::normalizeItems(qint64 origin) {
  // One pass over samples already in time order (a shift keeps the order).
  const NormalizePass pass = normalizePass(beginNormalize(origin), 0, items.size(), origin);
  return endNormalize(&pass, 1);
}

// ---------------------------------------------------------------------------- TelemetrySensor

TelemetrySensor::TelemetrySensor(unsigned sensorId, const QString& sensorName)
    : id(sensorId), name(sensorName) {
  // Registered under this name so that Qt can find the type by it, for example in queued signals.
  qRegisterMetaType<QList<TelemetrySensor>>("SensorVector");
}

const TelemetryVar* TelemetrySensor::getConstVar(int param) const {
  for (const TelemetryVar& v : variables)
    if (int(v.getParam()) == param) return &v;
  return nullptr;
}

TelemetryVar* TelemetrySensor::getVar(int param) {
  // Gives this sensor its own variable list before a pointer into it is handed out, so changes do
  // not reach other copies. Adding or sorting variables later can make the pointer stale.
  variables.detach();
  for (TelemetryVar& v : variables)
    if (int(v.getParam()) == param) return &v;
  return nullptr;
}

void TelemetrySensor::addVariable(const TelemetryVar& var, bool sort) {
  variables.append(var);
  // The sensor id is set on the stored copy, not on the caller's variable. getConstSensorByParam()
  // relies on it to find the way back.
  variables.last().setSensorID(id);
  if (sort)
    std::sort(variables.begin(), variables.end(),
              [](const TelemetryVar& a, const TelemetryVar& b) { return a.compareTo(b) < 0; });
}

// Finds the other axis of a position: a longitude for a latitude and the reverse. Variables
// without samples have type 0 and are passed over.
const TelemetryVar* TelemetrySensor::getSecondGPS(const TelemetryVar* var) const {
  if (!var) return nullptr;
  for (const TelemetryVar& v : variables) {
    if (v.getParam() == var->getParam() || v.getType() != TelemetryItem::Gps) continue;
    if (v.isGPSLat() != var->isGPSLat()) return &v;
  }
  return nullptr;
}

// ---------------------------------------------------------------------------- TelemetryMessage

QString TelemetryMessage::getMessage() const {
  if (alarm != 0)
    return QCoreApplication::translate("TelemetryMessage", "Alarm: %1").arg(QChar(uchar(alarm)));
  return text;
}

qint64 TelemetryDataPackage::Message::normalizeMessages(qint64 origin) {
  // Messages with equal times may change places. The result is the last time after the shift, or 0
  // without messages.
  std::sort(begin(), end(), TelemetryMessage::lessThan);
  for (TelemetryMessage& m : *this) m.setTimestamp(m.getTimestamp() - origin);
  return isEmpty() ? 0 : last().getTimestamp();
}

// ---------------------------------------------------------------------------- package

TelemetryDataPackage::TelemetryDataPackage() {
  qRegisterMetaType<TelemetryDataPackage>("TelemetryDataPackage");
  qRegisterMetaType<QList<TelemetryDataPackage>>("QList<TelemetryDataPackage>");
}

const TelemetrySensor* TelemetryDataPackage::getConstSensor(unsigned id) const {
  for (const TelemetrySensor& s : sensors)
    if (s.getId() == id) return &s;
  return nullptr;
}

TelemetrySensor* TelemetryDataPackage::getSensor(unsigned id) {
  // Detached before the search, so the pointer leads into this package's own list.
  sensors.detach();
  for (TelemetrySensor& s : sensors)
    if (s.getId() == id) return &s;
  return nullptr;
}

bool TelemetryDataPackage::detachSensors() {
  // An empty list holds nothing to point at (and reads as shared).
  bool moved = !sensors.isEmpty() && !sensors.isDetached();
  for (TelemetrySensor& s : sensors) {
    QList<TelemetryVar>& vars = s.getVariables();
    // Copying the sensor list still leaves the variable lists shared with the other copy, so each
    // needs its own detach. The samples inside stay shared.
    if (!vars.isEmpty() && !vars.isDetached()) {
      vars.detach();
      moved = true;
    }
  }
  return moved;
}

const TelemetryVar* TelemetryDataPackage::getConstParamById(unsigned id,
                                                            unsigned char param) const {
  const TelemetrySensor* s = getConstSensor(id);
  return s ? s->getConstVar(param) : nullptr;
}

const TelemetryVar* TelemetryDataPackage::getConstParamById(const TelemetrySimplePair& p) const {
  const TelemetrySensor* s = getConstSensor(p.sensorId);
  return s ? s->getConstVar(int(p.param)) : nullptr;
}

const TelemetrySensor* TelemetryDataPackage::getConstSensorByParam(const TelemetryVar* var) const {
  return var ? getConstSensor(var->getSensorID()) : nullptr;
}

bool TelemetryDataPackage::containsSensor(unsigned id, unsigned char param) const {
  // A variable belongs to one sensor: both the id and the parameter number must match.
  for (const TelemetrySensor& s : sensors) {
    if (s.getId() != id) continue;
    // Parameter 0 asks just whether the sensor exists.
    if (param == 0 || s.getConstVar(param)) return true;
  }
  return false;
}

bool TelemetryDataPackage::isTelemetryActual(unsigned id, unsigned char param) const {
  const TelemetryVar* var = getConstParamById(id, param);
  if (!var) return false;
  // True until 4 seconds after the last sample, taking sample times as milliseconds after
  // startTime. A last sample at 60000 counts as current up to startTime + 64000.
  return startTime + var->getMaxTime() + 4000 >= QDateTime::currentMSecsSinceEpoch();
}

QString TelemetryDataPackage::formatID(unsigned short id) {
  // High byte, dot, low byte in upper-case hex, padded with a space and a zero: 0x0A05 gives "
  // A.05".
  return QStringLiteral("%1.%2")
      .arg(id >> 8, 2, 16, QLatin1Char(' '))
      .arg(id & 0xFF, 2, 16, QLatin1Char('0'))
      .toUpper();
}

// Empties the contents of the log. The log id, start time, time origin, largest timestamp and the
// logging, closed and loading flags keep their values, so a caller reusing the package sets those
// itself.
void TelemetryDataPackage::privateClearData() {
  sensors.clear();
  messages.clear();
  lastAlarmCode = 0;
  lastAlarmTime = 0;
  modelName.clear();
  logName.clear();
  comment.clear();
  logDateTime = QDateTime();
  changed = false;
  // New samples have had nothing taken off their times yet.
  timesLess = 0;
}
