#include "telemetry/zmllogloader.h"

#include <QtCore/QBuffer>
#include <QtCore/QIODevice>
#include <QtCore/QXmlStreamReader>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "shell/config.h"
#include "shell/databasemanager.h"
#include "telemetry/helperthreads.h"
#include "telemetry/mappedfile.h"
#include "telemetry/sampleblocks.h"
#include "telemetry/telemetrymodel.h"
#include "telemetry/telemetryunits.h"

namespace {

// Ten characters are two five-digit halves, low 16 bits first; anything else one number.
uint32_t zmlSensorId(const QString& text) {
  if (text.size() == 10)
    return uint32_t(text.left(5).toUInt()) + (uint32_t(text.mid(5).toUInt()) << 16);
  return uint32_t(text.toULongLong());
}

struct ZmlDescription {
  QString attrId;
  QString name;
  QString units;
};

// Long arrays of the document in blocks faulted in ahead: their memory is all fresh.
template <class T>
using BlockVector = std::vector<T, sampleblocks::Allocator<T>>;

// One sample line: bytes of ZmlDocument::text, as the file has them when raw (references and
// white space still to be replaced, see zmlAttributeValue).
struct ZmlSample {
  qsizetype start;
  qsizetype size : 63;
  bool raw : 1;
};
static_assert(sizeof(ZmlSample) == 16, "a sample line's place in 16 bytes");

// Samples of a storage one after the other in the document, [first, last): of
// ZmlDocument::samples, or of an array of samples found ahead where `found` is given.
struct ZmlRun {
  const ZmlSample* found = nullptr;
  qsizetype first = 0;
  qsizetype last = 0;
};

// A "dataStorage" element with the descriptions and samples inside it, at any depth (a
// storage inside another one gives them to both).
struct ZmlStorage {
  QString id;
  QString name;
  std::vector<ZmlDescription> descriptions;
  std::vector<ZmlRun> runs;  // its samples
  qsizetype entities = 0;
};

struct ZmlDocument {
  std::vector<ZmlStorage> storages;  // in the order their start tags come
  BlockVector<ZmlSample> samples;    // met one at a time, in the document's order
  const char* text = nullptr;

  const ZmlSample* samplesOf(const ZmlRun& run) const { return run.found ? run.found : samples.data(); }

  // Room for the samples of a document of this many bytes, as their lines are usually long.
  void reserveFor(qsizetype bytes) { samples.reserve(size_t(bytes / 64)); }
};

// Puts the elements into the document as a reader meets them. The root element itself is no
// storage, description or sample, only the elements inside it.
class ZmlBuilder {
public:
  enum Kind { Other, Storage, Description, Entity };

  explicit ZmlBuilder(ZmlDocument* document) : doc(document) {}

  template <class Name>
  static Kind kindOf(Name name) {
    if (name == QLatin1String("entity")) return Entity;
    if (name == QLatin1String("attrDescription")) return Description;
    if (name == QLatin1String("dataStorage")) return Storage;
    return Other;
  }

  // A start tag; what the element is to the document (Other for the root, and for
  // descriptions and samples outside any storage). A storage is to be given next.
  Kind open(Kind kind) {
    ++depth;
    const bool inside = depth > 1;
    isStorage.push_back(inside && kind == Storage);
    if (!inside || (kind != Storage && openStorages.empty())) return Other;
    return kind;
  }
  void close() {
    --depth;
    if (isStorage.empty()) return;
    if (isStorage.back()) openStorages.pop_back();
    isStorage.pop_back();
  }

  void storage(QString id, QString name) {
    ZmlStorage s;
    s.id = std::move(id);
    s.name = std::move(name);
    doc->storages.push_back(std::move(s));
    openStorages.push_back(doc->storages.size() - 1);
  }
  void description(const ZmlDescription& d) {
    for (size_t i : openStorages) doc->storages[i].descriptions.push_back(d);
  }
  void sample(const ZmlSample& s) {
    const qsizetype index = qsizetype(doc->samples.size());
    doc->samples.push_back(s);
    add(nullptr, index, index + 1);
  }

  // n plain samples found ahead (not copied: they stay where they are while the document is
  // read), empty elements one after the other where the reader stands: as open(), sample()
  // and close() for each.
  void samples(const ZmlSample* s, size_t n) {
    if (depth < 1 || openStorages.empty() || n == 0) return;
    add(s, 0, qsizetype(n));
  }

private:
  void add(const ZmlSample* found, qsizetype first, qsizetype last) {
    for (size_t i : openStorages) {
      ZmlStorage& storage = doc->storages[i];
      if (!storage.runs.empty() && storage.runs.back().found == found && storage.runs.back().last == first)
        storage.runs.back().last = last;
      else
        storage.runs.push_back({found, first, last});
      storage.entities += last - first;
    }
  }

  ZmlDocument* doc;
  std::vector<size_t> openStorages;  // by index
  std::vector<bool> isStorage;       // per open element
  int depth = 0;
};

// Appends the text as UTF-8, plain ASCII without a copy of its own.
void appendUtf8(QStringView text, BlockVector<char>& out) {
  for (const QChar c : text)
    if (c.unicode() >= 0x80) {
      const QByteArray utf8 = text.toUtf8();
      out.insert(out.end(), utf8.cbegin(), utf8.cend());
      return;
    }
  const size_t at = out.size();
  out.resize(at + size_t(text.size()));
  char* p = out.data() + at;
  for (const QChar c : text) *p++ = char(c.unicode());
}

// Reads the document with QXmlStreamReader; false when it is not well-formed.
bool readZmlWithQt(QIODevice* device, ZmlDocument* doc, BlockVector<char>& text) {
  QXmlStreamReader xml(device);
  xml.setNamespaceProcessing(false);  // names are taken as written, prefixes and all
  ZmlBuilder builder(doc);
  while (!xml.atEnd()) {
    const QXmlStreamReader::TokenType token = xml.readNext();
    if (token == QXmlStreamReader::EndElement) {
      builder.close();
      continue;
    }
    if (token != QXmlStreamReader::StartElement) continue;
    const QXmlStreamAttributes attributes = xml.attributes();
    const auto value = [&](const char* name) { return attributes.value(QLatin1String(name)); };
    switch (builder.open(ZmlBuilder::kindOf(xml.qualifiedName()))) {
      case ZmlBuilder::Storage:
        builder.storage(value("dataStorageID").toString(), value("name").toString());
        break;
      case ZmlBuilder::Description:
        builder.description({value("attrID").toString(), value("name").toString(), value("units").toString()});
        break;
      case ZmlBuilder::Entity: {
        const qsizetype at = qsizetype(text.size());
        appendUtf8(value("plainData"), text);
        builder.sample({at, qsizetype(text.size()) - at, false});
        break;
      }
      case ZmlBuilder::Other:
        break;
    }
  }
  doc->text = text.data();
  return !xml.hasError();
}

// From this many bytes on, a file that can be read at any place is read a piece at a time
// while the bytes read are scanned, each piece scanned while it is in the cache.
constexpr qint64 kZmlReadAsideFromBytes = qint64(4) << 20;
constexpr qint64 kZmlReadPiece = qint64(1) << 20;

// The whole file in one buffer, long ones in blocks.
class ZmlFileBytes {
public:
  ZmlFileBytes() = default;
  ZmlFileBytes(const ZmlFileBytes&) = delete;
  ZmlFileBytes& operator=(const ZmlFileBytes&) = delete;
  ~ZmlFileBytes() {
    if (device) device->setTextModeEnabled(textMode);
    sampleblocks::freeAside(bytes, size_t(capacity));
  }

  // False when the device fails or there is no memory. In text mode every '\r' is dropped,
  // as the device itself would drop it (but a byte at a time).
  bool read(QIODevice* device) {
    const bool textMode = device->isTextModeEnabled();
    device->setTextModeEnabled(false);
    const bool ok = readAll(device);
    device->setTextModeEnabled(textMode);
    if (ok && textMode) dropCarriageReturns(0);
    return ok;
  }

  // Starts reading a long file that can be read at any place a piece at a time, into a buffer
  // of its size that stays where it is: its bytes are read as they are asked for
  // (readBeyond) until finish(). False, having read nothing, where read() is to read it.
  bool startReading(QIODevice* device) {
    if (device->isSequential()) return false;
    const qint64 size = device->size() - device->pos();
    if (size < kZmlReadAsideFromBytes) return false;
    bytes = static_cast<char*>(sampleblocks::allocate(size_t(size) + 1));
    if (!bytes) return false;
    capacity = qsizetype(size) + 1;
    const sampleblocks::Range range{bytes, size_t(capacity)};
    sampleblocks::faultInAside(&range, 1);
    this->device = device;
    textMode = device->isTextModeEnabled();
    device->setTextModeEnabled(false);
    return true;
  }
  // Reads until there are more than have bytes or the file has ended: the bytes there.
  qsizetype readBeyond(qsizetype have) {
    while (used <= have && !ended) readPiece();
    return used;
  }
  // Reads to the end: false when the device failed. What did not fit (the file grew
  // meanwhile) is read on here, after which the bytes may have moved: *moved is set then.
  bool finish(bool* moved = nullptr) {
    while (!ended) readPiece();
    bool ok = !failed;
    if (ok && full) {
      const qsizetype from = used;
      ok = readAll(device);
      if (ok && textMode) dropCarriageReturns(from);
      if (moved) *moved = true;
    }
    device->setTextModeEnabled(textMode);
    device = nullptr;
    return ok;
  }

  const char* data() const { return bytes; }
  qsizetype size() const { return used; }
  // While read a piece at a time: the size the file had.
  qsizetype expectedSize() const { return capacity - 1; }

private:
  void readPiece() {
    if (used == capacity) {
      full = true;  // the rest in finish()
      ended = true;
      return;
    }
    const qint64 n = device->read(bytes + used, std::min<qint64>(kZmlReadPiece, capacity - used));
    if (n <= 0) {
      failed = n < 0;
      ended = true;
      return;
    }
    const qsizetype from = used;
    used += qsizetype(n);
    if (textMode) dropCarriageReturns(from);
  }
  bool readAll(QIODevice* device) {
    if (!device->isSequential() && used == 0 &&
        !grow(std::max<qint64>(device->size() - device->pos(), 0) + 1))
      return false;
    for (;;) {
      if (used == capacity && !grow(std::max<qsizetype>(capacity * 2, 1 << 16))) return false;
      const qint64 n = device->read(bytes + used, capacity - used);
      if (n < 0) return false;
      if (n == 0) return true;
      used += qsizetype(n);
    }
  }
  // Every '\r' from the byte at start on dropped.
  void dropCarriageReturns(qsizetype start) {
    char* const end = bytes + used;
    char* to = static_cast<char*>(std::memchr(bytes + start, '\r', size_t(used - start)));
    if (!to) return;
    for (const char* from = to; from < end;) {
      const char* next = static_cast<const char*>(std::memchr(from + 1, '\r', size_t(end - from - 1)));
      if (!next) next = end;
      std::memmove(to, from + 1, size_t(next - from - 1));
      to += next - from - 1;
      from = next;
    }
    used = to - bytes;
  }
  bool grow(qsizetype want) {
    const size_t n = size_t(want);
    char* more =
        static_cast<char*>(n >= sampleblocks::kFromBytes ? sampleblocks::allocateFaultedIn(n) : std::malloc(n));
    if (!more) return false;
    if (used) std::memcpy(more, bytes, size_t(used));
    std::free(bytes);
    bytes = more;
    capacity = want;
    return true;
  }

  char* bytes = nullptr;
  qsizetype used = 0;
  qsizetype capacity = 0;
  // Read a piece at a time: the device, its text mode to give back, how the read ended.
  QIODevice* device = nullptr;
  bool textMode = false;
  bool ended = false;
  bool failed = false;
  bool full = false;
};

// Byte classes of the scanner below.
enum : uint8_t {
  kZmlChar = 1,       // a character of an XML document (plain ASCII only)
  kZmlSpace = 2,      // white space
  kZmlNameStart = 4,  // starts a name (no prefixes: ':' is left to QXmlStreamReader)
  kZmlName = 8,       // goes on a name
  kZmlPlain = 16,     // stands for itself in an attribute value or text
};

constexpr std::array<uint8_t, 256> zmlByteClasses() {
  std::array<uint8_t, 256> classes{};
  for (int c = 0; c < 0x7F; c++) {  // DEL too is left to QXmlStreamReader
    const bool space = c == ' ' || c == '\t' || c == '\n' || c == '\r';
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
    const bool digit = (c >= '0' && c <= '9') || c == '.' || c == '-';
    uint8_t k = 0;
    if (c >= 0x20 || space) k |= kZmlChar;
    if (space) k |= kZmlSpace;
    if (letter) k |= kZmlNameStart | kZmlName;
    if (digit) k |= kZmlName;
    if (c >= 0x20 && c != '&' && c != '<' && c != '"' && c != '\'' && c != ']') k |= kZmlPlain;
    classes[size_t(c)] = k;
  }
  return classes;
}
constexpr std::array<uint8_t, 256> kZmlClasses = zmlByteClasses();

inline bool zmlIs(char c, uint8_t k) { return kZmlClasses[uchar(c)] & k; }

// The first byte from p on that is not kZmlPlain, or end.
inline const char* zmlSkipPlain(const char* p, const char* end) {
#ifdef __SSE2__
  // Sixteen bytes at a time: a control character or one beyond ASCII (below ' ' as signed
  // bytes), DEL, or one of the five that mean something in a value.
  const __m128i space = _mm_set1_epi8(' '), del = _mm_set1_epi8(0x7F), amp = _mm_set1_epi8('&'),
                lt = _mm_set1_epi8('<'), quot = _mm_set1_epi8('"'), apos = _mm_set1_epi8('\''),
                bracket = _mm_set1_epi8(']');
  for (; end - p >= 16; p += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i special = _mm_or_si128(
        _mm_or_si128(_mm_or_si128(_mm_cmplt_epi8(v, space), _mm_cmpeq_epi8(v, del)),
                     _mm_or_si128(_mm_cmpeq_epi8(v, amp), _mm_cmpeq_epi8(v, lt))),
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, quot), _mm_cmpeq_epi8(v, apos)), _mm_cmpeq_epi8(v, bracket)));
    if (const int mask = _mm_movemask_epi8(special)) return p + __builtin_ctz(unsigned(mask));
  }
#endif
  while (p < end && zmlIs(*p, kZmlPlain)) p++;
  return p;
}

// The character of one of the predefined entities, the text between '&' and ';'; 0 for any
// other.
char zmlEntity(QByteArrayView name) {
  if (name == "amp") return '&';
  if (name == "lt") return '<';
  if (name == "gt") return '>';
  if (name == "quot") return '"';
  if (name == "apos") return '\'';
  return 0;
}

// An attribute value as a reader gives it: line ends and white space as single spaces, the
// predefined entities replaced (the only references the scanner lets through).
void zmlAttributeValue(QByteArrayView raw, QByteArray& out) {
  out.clear();
  for (qsizetype i = 0; i < raw.size(); i++) {
    const char c = raw[i];
    if (c == '\r') {
      out += ' ';
      if (i + 1 < raw.size() && raw[i + 1] == '\n') i++;
    } else if (c == '\n' || c == '\t') {
      out += ' ';
    } else if (c == '&') {
      const qsizetype semicolon = raw.indexOf(';', i);
      out += zmlEntity(raw.sliced(i + 1, semicolon - i - 1));
      i = semicolon;
    } else {
      out += c;
    }
  }
}

// After '<': the common sample, <entity plainData="..."/> with a value of plain bytes, whole
// before end. The byte after its "/>", its value's first byte and closing quote; null for
// anything else.
const char* zmlPlainSampleAt(const char* p, const char* end, const char** value, const char** quote) {
  static constexpr char kStart[] = "entity plainData=\"";
  constexpr qsizetype n = sizeof(kStart) - 1;
  if (end - p < n || std::memcmp(p, kStart, size_t(n)) != 0) return nullptr;
  *value = p + n;
  *quote = zmlSkipPlain(*value, end);
  if (*quote == end || **quote != '"') return nullptr;
  const char* close = *quote + 1;
  while (close < end && zmlIs(*close, kZmlSpace)) close++;
  if (end - close < 2 || close[0] != '/' || close[1] != '>') return nullptr;
  return close + 2;
}

// Plain samples found ahead in a piece of a document: from the first '<' of one in the piece,
// the ones after it with white space between them, each whole inside the piece. A reader that
// comes to `from` inside an element takes them at once and goes on at `to`: from any '<' inside
// an element, it would read the same samples up to there.
struct ZmlSamplesAhead {
  const char* from = nullptr;  // null where the piece has none
  const char* to = nullptr;    // after the last one's "/>"
  ZmlSample* samples = nullptr;
  size_t count = 0;

  // The room a piece of this many bytes needs at most for its samples: each takes at least
  // the bytes of <entity plainData="0"/>.
  static constexpr size_t roomFor(qsizetype bytes) { return size_t(bytes) / 23 + 1; }

  // Finds them in [begin, end), writing them to room for roomFor(end - begin) samples.
  void find(const char* base, const char* begin, const char* end, ZmlSample* room) {
    static constexpr char kStart[] = "<entity plainData=\"";
    samples = room;
    for (const char* at = begin; end - at >= qsizetype(sizeof(kStart) - 1);) {
      at = static_cast<const char*>(std::memchr(at, '<', size_t(end - at)));
      if (!at) return;
      const char *value, *quote;
      const char* after = zmlPlainSampleAt(at + 1, end, &value, &quote);
      if (!after) {
        at++;
        continue;
      }
      from = at;
      for (;;) {
        samples[count++] = {value - base, quote - value, false};
        to = after;
        const char* next = after;
        while (next < end && zmlIs(*next, kZmlSpace)) next++;
        if (next == end || *next != '<' || !(after = zmlPlainSampleAt(next + 1, end, &value, &quote))) return;
      }
    }
  }
};

// Reads documents of plain ASCII in the forms logs are written in (an XML declaration,
// elements without prefixes, comments, CDATA sections, the predefined entities) straight from
// the bytes. Anything else, and anything not well-formed, it refuses: QXmlStreamReader then
// reads the document, so a document it takes reads as QXmlStreamReader would read it.
class ZmlScanner {
public:
  ZmlScanner(const char* begin, const char* end, ZmlDocument* document)
      : base(begin), p(begin), end(end), doc(document), builder(document), expected(end - begin) {}
  // The bytes of a file read a piece at a time as they are needed (of bytes in all, as a rule).
  ZmlScanner(ZmlFileBytes* file, qsizetype bytes, ZmlDocument* document)
      : base(file->data()), p(base), end(base), doc(document), builder(document), file(file), expected(bytes) {}

  // Samples found ahead, in the document's order (of the bytes scanned whole); they are to
  // stay until the document has been read.
  void takeAhead(const std::vector<ZmlSamplesAhead>& found) {
    ahead = found.data();
    aheadEnd = ahead + found.size();
  }

  bool run() {
    // Samples found ahead take no room in the document: only the others are met one by one.
    if (!ahead) doc->reserveFor(expected);
    if (!more([this] {
          return (!startsWith("<?xml") || declaration()) && misc() && end - p >= 2 && *p == '<' &&
                 zmlIs(p[1], kZmlNameStart);
        }))
      return false;
    std::vector<QByteArrayView> names;  // of the open elements
    do {
      if (!names.empty() && samplesAhead()) {
      } else {
        if (!more([&] { return markup(names); })) return false;
        if (names.empty()) break;
      }
      if (!more([this] { return text(); })) return false;
    } while (true);
    while (more()) {
    }
    if (!misc() || p != end) return false;
    doc->text = base;
    return true;
  }

private:
  struct Attribute {
    QByteArrayView name;
    QByteArrayView value;
    bool raw;
  };

  // Bytes beyond end from a file still being read, read now: false when there are none.
  bool more() {
    if (!file) return false;
    const char* const there = base + file->readBeyond(end - base);
    if (there == end) return false;
    end = there;
    return true;
  }
  // A step from p, again from there where it fails on the end of the bytes so far while more
  // are to come: a step changes nothing but p until it has read all it needs.
  template <class Step>
  bool more(Step step) {
    for (;;) {
      const char* const from = p;
      if (step()) return true;
      p = from;
      if (!more()) return false;
    }
  }

  bool startsWith(const char* s) const {
    const size_t n = std::strlen(s);
    return size_t(end - p) >= n && std::memcmp(p, s, n) == 0;
  }
  bool skipSpace() {
    const char* from = p;
    while (p < end && zmlIs(*p, kZmlSpace)) p++;
    return p != from;
  }
  QByteArrayView name() {
    const char* from = p;
    if (p < end && zmlIs(*p, kZmlNameStart))
      while (++p < end && zmlIs(*p, kZmlName)) {
      }
    if (p < end && *p == ':') return {};  // prefixed
    return QByteArrayView(from, p - from);
  }
  // What comes between an attribute's name and its value: '=' and the opening quote, white
  // space around the '='. The quote, 0 when it is not there.
  char valueStart() {
    skipSpace();
    if (p == end || *p++ != '=') return 0;
    skipSpace();
    if (p == end || (*p != '"' && *p != '\'')) return 0;
    return *p++;
  }
  // After '&': a predefined entity and its ';'.
  bool reference() {
    const char* semicolon = static_cast<const char*>(std::memchr(p, ';', size_t(std::min<qsizetype>(end - p, 6))));
    if (!semicolon || !zmlEntity(QByteArrayView(p, semicolon - p))) return false;
    p = semicolon + 1;
    return true;
  }

  // <?xml version="1.0" encoding="UTF-8" standalone="yes"?>, encoding and standalone optional.
  bool declaration() {
    p += 5;
    const char* const keys[] = {"version", "encoding", "standalone"};
    int next = 0;
    for (;;) {
      const bool spaced = skipSpace();
      if (startsWith("?>")) {
        p += 2;
        return next > 0;
      }
      const QByteArrayView key = name();
      int k = next;
      while (k < 3 && key != keys[k]) k++;
      if (!spaced || k == 3 || (next == 0 && k != 0)) return false;
      next = k + 1;
      const char quote = valueStart();
      if (!quote) return false;
      const char* from = p;
      while (p < end && *p != quote && zmlIs(*p, kZmlName)) p++;
      if (p == end || *p != quote) return false;
      const QByteArrayView value(from, p++ - from);
      if (k == 0 && value != "1.0") return false;
      if (k == 1 && value.compare("UTF-8", Qt::CaseInsensitive) != 0) return false;
      if (k == 2 && value != "yes" && value != "no") return false;
    }
  }

  // <!-- ... -->, after which p points.
  bool comment() {
    for (p += 4; p < end; p++) {
      if (!zmlIs(*p, kZmlChar)) return false;
      if (*p == '-' && p + 1 < end && p[1] == '-') {
        if (p + 2 >= end || p[2] != '>') return false;
        p += 3;
        return true;
      }
    }
    return false;
  }

  // White space and comments outside the root element.
  bool misc() {
    for (;;) {
      skipSpace();
      if (!startsWith("<!--")) return true;
      if (!comment()) return false;
    }
  }

  // Character data up to the next '<': well-formed, and not the end of the document.
  bool text() {
    for (;;) {
      while (p < end && zmlIs(*p, kZmlPlain | kZmlSpace)) p++;
      if (p == end) return false;
      const char c = *p;
      if (c == '<') return true;
      if (c == '&') {
        p++;
        if (!reference()) return false;
      } else if (c == ']') {
        if (end - p >= 3 && p[1] == ']' && p[2] == '>') return false;
        p++;
      } else if (c == '"' || c == '\'') {
        p++;
      } else {
        return false;
      }
    }
  }

  // A tag, comment or CDATA section at '<' inside the root element or the root's start tag.
  bool markup(std::vector<QByteArrayView>& names) {
    p++;
    if (p == end) return false;
    if (*p == '/') {
      p++;
      const QByteArrayView n = name();
      skipSpace();
      if (n.isEmpty() || n != names.back() || p == end || *p++ != '>') return false;
      names.pop_back();
      builder.close();
      return true;
    }
    if (*p == '!') {
      p--;
      if (startsWith("<!--")) return comment();
      if (!startsWith("<![CDATA[")) return false;
      for (p += 9; p < end; p++) {
        if (!zmlIs(*p, kZmlChar)) return false;
        if (*p == ']' && end - p >= 3 && p[1] == ']' && p[2] == '>') {
          p += 3;
          return true;
        }
      }
      return false;
    }
    if (plainSample()) return true;
    const QByteArrayView element = name();
    if (element.isEmpty()) return false;
    attributes.clear();
    bool empty = false;
    for (;;) {
      const bool spaced = skipSpace();
      if (p == end) return false;
      if (*p == '>' || *p == '/') {
        empty = *p++ == '/';
        if (empty && (p == end || *p++ != '>')) return false;
        break;
      }
      if (!spaced) return false;
      Attribute a;
      a.name = name();
      if (a.name.isEmpty() || a.name == "xmlns") return false;
      for (const Attribute& other : attributes)
        if (other.name == a.name) return false;
      const char quote = valueStart();
      if (!quote) return false;
      const char* from = p;
      a.raw = false;
      for (;;) {
        p = zmlSkipPlain(p, end);
        if (p == end) return false;
        const char c = *p;
        if (c == quote) break;
        if (c == '&') {
          p++;
          if (!reference()) return false;
          a.raw = true;
        } else if (c == '\t' || c == '\n' || c == '\r') {
          p++;
          a.raw = true;
        } else if (c == '"' || c == '\'' || c == ']') {
          p++;
        } else {
          return false;  // '<', control characters and bytes beyond ASCII
        }
      }
      a.value = QByteArrayView(from, p++ - from);
      attributes.push_back(a);
    }
    names.push_back(element);
    switch (builder.open(ZmlBuilder::kindOf(QLatin1StringView(element)))) {
      case ZmlBuilder::Storage:
        builder.storage(value("dataStorageID"), value("name"));
        break;
      case ZmlBuilder::Description:
        builder.description({value("attrID"), value("name"), value("units")});
        break;
      case ZmlBuilder::Entity:
        if (const Attribute* a = find("plainData"))
          builder.sample({a->value.data() - base, a->value.size(), a->raw});
        else
          builder.sample({0, 0, false});
        break;
      case ZmlBuilder::Other:
        break;
    }
    if (empty) {
      names.pop_back();
      builder.close();
    }
    return true;
  }

  // At '<' inside an element: the samples found ahead from here on, if any, taken at once.
  bool samplesAhead() {
    while (ahead != aheadEnd && (!ahead->from || ahead->from < p)) ahead++;
    if (ahead == aheadEnd || ahead->from != p) return false;
    builder.samples(ahead->samples, ahead->count);
    p = ahead->to;
    ahead++;
    return true;
  }

  // After '<': the common sample, <entity plainData="..."/> with a value of plain bytes, read
  // at once as markup() reads it. False, p unchanged, for anything else.
  bool plainSample() {
    const char *value, *quote;
    const char* const after = zmlPlainSampleAt(p, end, &value, &quote);
    if (!after) return false;
    p = after;
    if (builder.open(ZmlBuilder::Entity) == ZmlBuilder::Entity) builder.sample({value - base, quote - value, false});
    builder.close();
    return true;
  }

  const Attribute* find(const char* attributeName) const {
    for (const Attribute& a : attributes)
      if (a.name == attributeName) return &a;
    return nullptr;
  }
  // As QXmlStreamReader gives it: null when missing.
  QString value(const char* attributeName) {
    const Attribute* a = find(attributeName);
    if (!a) return QString();
    if (!a->raw) return QString::fromLatin1(a->value);
    zmlAttributeValue(a->value, scratch);
    return QString::fromLatin1(scratch);
  }

  const char* const base;
  const char* p;
  const char* end;
  ZmlDocument* doc;
  ZmlBuilder builder;
  std::vector<Attribute> attributes;
  QByteArray scratch;
  ZmlFileBytes* file = nullptr;  // still being read
  qsizetype expected = 0;         // bytes
  const ZmlSamplesAhead* ahead = nullptr;
  const ZmlSamplesAhead* aheadEnd = nullptr;
};

// Whether a storage's id is plain digits, as a text-log line's sensor id is written.
bool plainZmlId(const QByteArray& id) {
  return !id.isEmpty() && id.size() <= 18 && std::all_of(id.cbegin(), id.cend(), [](char c) { return c >= '0' && c <= '9'; });
}

// Lines of a storage, [first, last) of its samples in order, read on any thread into their
// own place in the variables' lists: from `first` on, as a variable takes at most one sample
// of each line (as a rule). Its time line is its own.
struct ZmlPart {
  size_t storage = 0;
  qsizetype first = 0, last = 0;
  bool read = false;              // every line plain, every variable's samples in their place
  std::vector<qsizetype> counts;  // of each variable of the storage's sensor
  LogFileLoader::TimeLine times;
};

// Reads the part's lines (every one a plain line under the storage's id) into the rooms,
// one a variable of its sensor, each for all the storage's lines.
void readZmlPart(const ZmlDocument& doc, const char* textEnd, uint32_t id, const TelemetrySensor& sensor,
                 const std::vector<TelemetryItem*>& rooms, qint64 less, ZmlPart& part) {
  const ZmlStorage& storage = doc.storages[part.storage];
  const qsizetype vars = sensor.getConstVariables().size();
  std::vector<TelemetryItem*> next(static_cast<size_t>(vars)), limit(static_cast<size_t>(vars));
  for (qsizetype v = 0; v < vars; v++) {
    next[size_t(v)] = rooms[size_t(v)] + part.first;
    limit[size_t(v)] = rooms[size_t(v)] + part.last;
  }
  // The variable of each column of the lines, as the line before's: its parameter and index.
  struct Column {
    int param;
    qsizetype var;
  };
  QVarLengthArray<Column, 16> columns;
  const auto varOf = [&](qsizetype column, int param) {
    if (column < columns.size() && columns[column].param == param) return columns[column].var;
    qsizetype var = -1;
    for (qsizetype v = 0; v < vars && var < 0; v++)
      if (int(sensor.getConstVariables()[v].getParam()) == param) var = v;
    if (column >= columns.size()) columns.resize(column + 1, Column{-1, -1});
    columns[column] = {param, var};
    return var;
  };
  LogFileLoader::PlainLineReader line;
  qsizetype at = 0;  // of the storage's lines, where the run starts
  for (const ZmlRun& run : storage.runs) {
    const qsizetype from = std::max(part.first, at), to = std::min(part.last, at + run.last - run.first);
    const ZmlSample* const samples = doc.samplesOf(run) + run.first;
    const qsizetype start = at;
    at += run.last - run.first;
    for (qsizetype e = from; e < to; e++) {
      const ZmlSample& s = samples[e - start];
      if (s.raw || !line.read(doc.text + s.start, doc.text + s.start + s.size, textEnd, id)) return;
      const qint64 time = part.times.unwrap(line.rawTime);
      part.times.takeOrigin(time);
      for (qsizetype g = 0; g < line.groups.size(); g++) {
        const LogFileLoader::PlainGroup& group = line.groups[g];
        const qsizetype v = varOf(g, group.param);
        if (v < 0) continue;
        if (next[size_t(v)] == limit[size_t(v)]) return;  // more than one sample a line
        *next[size_t(v)]++ = TelemetryItem(group.kind, group.raw, time - less);
      }
    }
    if (at >= part.last) break;
  }
  for (qsizetype v = 0; v < vars; v++) part.counts.push_back(next[size_t(v)] - (rooms[size_t(v)] + part.first));
  part.read = true;
}

// The room storage k's variables are to take: a variable takes at most one sample of each of
// its storage's lines, as a rule.
std::vector<sampleblocks::Request> storageRequests(TelemetryDataPackage* package, const ZmlDocument& doc,
                                                   qsizetype firstSensor, size_t k) {
  std::vector<sampleblocks::Request> requests;
  for (TelemetryVar& v : package->getSensors()[firstSensor + qsizetype(k)].getVariables())
    requests.push_back({&v.getItems(), v.getItems().size() + doc.storages[k].entities});
  return requests;
}

// The storages' lists planned at once, a group a storage (none for a list with the room already).
std::vector<std::vector<qsizetype>> storageCounts(TelemetryDataPackage* package, const ZmlDocument& doc,
                                                  qsizetype firstSensor) {
  std::vector<std::vector<qsizetype>> counts;
  for (size_t k = 0; k < doc.storages.size(); k++) {
    counts.emplace_back();
    for (const sampleblocks::Request& r : storageRequests(package, doc, firstSensor, k))
      counts.back().push_back(r.count - r.items->size() > sampleblocks::roomAtEnd(*r.items) ? r.count : 0);
  }
  return counts;
}

// Reads the storages' samples in parts of their lines side by side on a few threads for a
// long log, each part into its own place in the lists, where that gives what reading them one
// after the other gives: every storage has an id of plain digits that no other sensor has, all
// its samples are plain lines as the file has them, a variable takes at most one sample of a
// line, and no part's times run across the 32-bit wrap, nor from one part into the next.
// False, the lists left empty, where they do not.
bool readStoragesApart(TelemetryDataPackage* package, const ZmlDocument& doc, qsizetype firstSensor,
                       const char* textEnd) {
  const size_t n = doc.storages.size();
  if (n == 0) return false;
  std::vector<uint32_t> ids;
  for (const ZmlStorage& storage : doc.storages) {
    if (!plainZmlId(storage.id.toLatin1())) return false;
    ids.push_back(zmlSensorId(storage.id));
  }
  for (qsizetype i = 0; i < firstSensor; i++) ids.push_back(package->getConstSensors()[i].getId());
  std::vector<uint32_t> sorted = ids;
  std::sort(sorted.begin(), sorted.end());
  if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()) return false;

  // A part a few times as many as there are threads, none so short that a helper's wake-up
  // costs more than its lines.
  qsizetype lines = 0;
  for (const ZmlStorage& storage : doc.storages) lines += storage.entities;
  const qsizetype threads = helperthreads::available() + 1;
  const qsizetype partLines = std::max<qsizetype>(8192, (lines + 4 * threads - 1) / (4 * threads));
  std::vector<ZmlPart> parts;
  // Every list's room is had before any is written: a thread that maps memory waits for every
  // other one faulting pages in.
  std::vector<std::vector<sampleblocks::Filling>> fillings(n);
  std::vector<std::vector<TelemetryItem*>> rooms(n);
  for (size_t k = 0; k < n; k++) {
    const ZmlStorage& storage = doc.storages[k];
    for (const TelemetryVar& v : package->getConstSensors()[firstSensor + qsizetype(k)].getConstVariables()) {
      if (!v.getConstItems().isEmpty()) return false;
      fillings[k].emplace_back(storage.entities);
      if (!fillings[k].back().samples()) return false;
      rooms[k].push_back(fillings[k].back().samples());
    }
    for (qsizetype first = 0; first < storage.entities || first == 0; first += partLines)
      parts.push_back({k, first, std::min(storage.entities, first + partLines), false, {}, {}});
  }
  // Times are written less the earliest of the storages' first ones, as a rule the time
  // origin: normalising then only passes over them. Not where the package has samples of its own.
  qint64 less = 0;
  LogFileLoader::PlainLineReader first;
  for (size_t k = 0; k < n && firstSensor == 0 && package->getMessages().isEmpty(); k++)
    for (const ZmlRun& run : doc.storages[k].runs) {
      if (run.last <= run.first) continue;
      const ZmlSample& s = doc.samplesOf(run)[run.first];
      if (!s.raw && first.read(doc.text + s.start, doc.text + s.start + s.size, textEnd, ids[k]))
        less = less == 0 ? qint64(first.rawTime) : std::min(less, qint64(first.rawTime));
      break;
    }
  sampleblocks::inParallel(parts.size(), size_t(textEnd - doc.text), [&](size_t i) {
    ZmlPart& part = parts[i];
    readZmlPart(doc, textEnd, ids[part.storage], package->getConstSensors()[firstSensor + qsizetype(part.storage)],
                rooms[part.storage], less, part);
  });

  // One after the other, each part's times would run on from the last one before it: as read
  // apart where none of them wraps.
  qint64 lastRaw = -1;
  bool originSet = false;
  qint64 origin = 0;
  for (const ZmlPart& part : parts) {
    if (!part.read) return false;
    const LogFileLoader::TimeLine& t = part.times;
    if (t.firstRaw < 0) continue;
    const qint64 step = t.firstRaw - lastRaw;
    if (t.wrapOffset != 0 || (lastRaw >= 0 && (step < -0x80000000LL || step > 0x80000000LL))) return false;
    lastRaw = t.lastRaw;
    if (t.originSet && (!originSet || t.origin < origin)) origin = t.origin;
    originSet = originSet || t.originSet;
  }

  // Each part's samples follow the ones before, where a line of a part before took none.
  for (size_t k = 0, firstPart = 0; k < n; k++) {
    size_t end = firstPart;
    while (end < parts.size() && parts[end].storage == k) end++;
    QList<TelemetryVar>& vars = package->getSensors()[firstSensor + qsizetype(k)].getVariables();
    for (qsizetype v = 0; v < vars.size(); v++) {
      TelemetryItem* const room = rooms[k][size_t(v)];
      qsizetype size = 0;
      for (size_t i = firstPart; i < end; i++) {
        const qsizetype count = parts[i].counts[size_t(v)];
        if (size != parts[i].first) std::memmove(static_cast<void*>(room + size), room + parts[i].first, size_t(count) * sizeof(TelemetryItem));
        size += count;
      }
      fillings[k][size_t(v)].giveTo(vars[v].getItems(), size);
    }
    firstPart = end;
  }
  if (originSet) package->setTimeOrigin(origin);
  package->setTimesLess(less);
  return true;
}

}  // namespace

bool ZMLLogLoader::loadLog(TelemetryDataPackage* pkg) {
  package = pkg;
  if (!device || !device->isOpen() || !package) return false;
  ZmlFileBytes file;
  ZmlDocument doc;
  bool scanned = false;
  // A long file read in place: its pieces' pages read in and the samples in each found on
  // helpers, then scanned whole, taking the samples found at once. One with a '\r' (dropped
  // in text mode), one that changed meanwhile or could not be read is read as below.
  std::unique_ptr<MappedFile> mapped;
  // The samples found ahead, which the document's storages point into.
  std::unique_ptr<ZmlSample, void (*)(ZmlSample*)> found(
      nullptr, [](ZmlSample* memory) { sampleblocks::freeAside(memory, sampleblocks::kFromBytes); });
  if (helperthreads::available() > 0 && device->size() - device->pos() >= kZmlReadAsideFromBytes)
    mapped = MappedFile::map(device);
  if (mapped) {
    const char* const data = mapped->data();
    const qint64 size = mapped->size();
    const size_t count = size_t((size + kZmlReadPiece - 1) / kZmlReadPiece);
    std::vector<ZmlSamplesAhead> ahead(count);
    std::vector<char> carriageReturns(count, 0);
    // Each piece's samples in room of its own, all of it taken here: helpers that map memory
    // would wait for the others reading pages in.
    const size_t room = ZmlSamplesAhead::roomFor(kZmlReadPiece);
    found.reset(static_cast<ZmlSample*>(sampleblocks::allocate(count * room * sizeof(ZmlSample))));
    const bool textMode = device->isTextModeEnabled();
    sampleblocks::inParallel(count, size_t(size), [&](size_t i) {
      const qint64 from = qint64(i) * kZmlReadPiece, to = std::min(size, from + kZmlReadPiece);
      mapped->readIn(from, to);
      if (textMode && std::memchr(data + from, '\r', size_t(to - from))) {
        carriageReturns[i] = 1;
        return;
      }
      if (found) ahead[i].find(data, data + from, data + to, found.get() + i * room);
    });
    if (!mapped->failed() && std::find(carriageReturns.cbegin(), carriageReturns.cend(), 1) == carriageReturns.cend()) {
      ZmlScanner scanner(data, data + size, &doc);
      scanner.takeAhead(ahead);
      scanned = scanner.run();
    }
    if (mapped->failed() || std::find(carriageReturns.cbegin(), carriageReturns.cend(), 1) != carriageReturns.cend() || device->size() - device->pos() != size) {
      mapped.reset();
      doc = ZmlDocument();
      found.reset();
      scanned = false;
    }
  }
  if (!mapped) {
    if (file.startReading(device)) {
      // Scanned as it is read; a file that grew meanwhile is scanned again whole.
      scanned = ZmlScanner(&file, file.expectedSize(), &doc).run();
      bool moved = false;
      if (!file.finish(&moved)) return false;
      if (moved) {
        doc = ZmlDocument();
        scanned = ZmlScanner(file.data(), file.data() + file.size(), &doc).run();
      }
    } else {
      if (!file.read(device)) return false;
      scanned = ZmlScanner(file.data(), file.data() + file.size(), &doc).run();
    }
  }
  const char* const bytes = mapped ? mapped->data() : file.data();
  const qsizetype byteCount = mapped ? qsizetype(mapped->size()) : file.size();
  BlockVector<char> decoded;  // the samples QXmlStreamReader read
  if (!scanned) {
    doc = ZmlDocument();
    QBuffer buffer;
    buffer.setData(QByteArray::fromRawData(bytes, byteCount));
    buffer.open(QIODevice::ReadOnly);
    decoded.reserve(size_t(byteCount));
    doc.reserveFor(byteCount);
    if (!readZmlWithQt(&buffer, &doc, decoded)) return false;
  }
  DatabaseManager* db = Config::getDatabase();

  const qsizetype firstSensor = package->getSensors().size();
  for (const ZmlStorage& storage : doc.storages) {
    const uint32_t id = zmlSensorId(storage.id);
    package->getSensors().append(TelemetrySensor(id, storage.name.isEmpty() ? QStringLiteral("-") : storage.name));
    TelemetrySensor& sensor = package->getSensors().last();
    for (const ZmlDescription& d : storage.descriptions) {
      bool ok = false;
      const int param = d.attrId.toInt(&ok);
      TelemetryVar var(ok ? param : 0, d.name, d.units);
      applySensorRow(db, id, var, var.getUnit());
      sensor.addVariable(var, false);
    }
  }
  const char* const textEnd = doc.text + byteCount;
  if (scanned && readStoragesApart(package, doc, firstSensor, textEnd))
    return !mapped || !mapped->failed();

  // One storage after the other, their fresh memory faulted in side by side, a storage at a
  // time while the ones before are read.
  sampleblocks::Reservations reservations(storageCounts(package, doc, firstSensor));

  Fields fields;
  QByteArray line, plainLine;
  for (size_t k = 0; k < doc.storages.size(); k++) {
    const ZmlStorage& storage = doc.storages[k];
    const std::vector<sampleblocks::Request> requests = storageRequests(package, doc, firstSensor, k);
    reservations.reserve(k, requests.data(), requests.size());
    // Each sample is a text-log line without its sensor id: the storage's id goes in as the
    // second field. Where that id is plain digits the line is offered to the plain reader
    // first, which takes it when all of it is plain numbers.
    const QByteArray idText = storage.id.toUtf8();
    const bool plainId = plainZmlId(idText);
    const uint32_t id = zmlSensorId(storage.id);
    for (const ZmlRun& r : storage.runs)
      for (const ZmlSample* at = doc.samplesOf(r) + r.first; at < doc.samplesOf(r) + r.last; at++) {
        const ZmlSample& s = *at;
        QByteArrayView text(doc.text + s.start, s.size);
        // A value read by the scanner stands in the file as it is, before its closing quote:
        // read there, with the storage's id.
        if (scanned && plainId && !s.raw && parsePlainDataLine(text.data(), text.data() + text.size(), textEnd, id))
          continue;
        if (s.raw) {
          zmlAttributeValue(text, line);
          text = line;
        }
        // A line feed of the sample's own (a character reference) would end the line early.
        if (const qsizetype cut = plainId && !text.contains('\n') ? text.indexOf(';') : -1; cut > 0) {
          const qsizetype size = text.size() + idText.size() + 2;
          if (plainLine.size() < size) plainLine.resize(size);
          char* out = plainLine.data();
          memcpy(out, text.data(), size_t(cut));
          out[cut] = ';';
          memcpy(out + cut + 1, idText.constData(), size_t(idText.size()));
          memcpy(out + cut + 1 + idText.size(), text.data() + cut, size_t(text.size() - cut));
          out[size - 1] = '\n';
          if (parsePlainDataLine(out, out + size)) continue;
        }
        fields.clear();
        fields.append(QByteArrayView());
        appendFields(text, fields);
        if (fields.size() <= 3) continue;
        fields[0] = fields[1];
        fields[1] = QByteArrayView(idText);
        parseLineParams(fields);
      }
  }
  return !mapped || !mapped->failed();
}
