#include "telemetry/csvlogloader.h"

#include <QtCore/QBuffer>
#include <QtCore/QFileDevice>
#include <QtCore/QIODevice>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "telemetry/linebatches.h"
#include "telemetry/logtextcodec.h"
#include "telemetry/mappedfile.h"
#include "telemetry/telemetrymodel.h"

namespace {

// The unread bytes of a buffer or of a device other than a file in one piece, as reading
// them would give them: a buffer is used in place, any other device read whole. A device in
// text mode drops every carriage return as it reads; dropsCarriageReturns says the caller has
// to (the bytes are the raw ones).
class DeviceBytes {
public:
  explicit DeviceBytes(QIODevice* device) {
    if (auto* buffer = qobject_cast<QBuffer*>(device)) {
      const qint64 start = buffer->pos();
      bytes = QByteArrayView(buffer->data()).sliced(qMin(start, qint64(buffer->data().size())));
      dropsCarriageReturns = device->isTextModeEnabled();
      buffer->seek(buffer->data().size());
      return;
    }
    whole = device->readAll();
    bytes = whole;
  }

  QByteArrayView bytes;
  bool dropsCarriageReturns = false;

private:
  QByteArray whole;
};

// The line without its carriage returns when the device drops them (scratch holds the copy
// when one is needed).
QByteArrayView withoutCarriageReturns(QByteArrayView line, QByteArray& scratch) {
  const char* cr = static_cast<const char*>(memchr(line.data(), '\r', size_t(line.size())));
  if (!cr) return line;
  if (cr == line.data() + line.size() - 1) return line.chopped(1);  // a CRLF line end
  scratch.resize(line.size());
  char* out = scratch.data();
  for (char c : line)
    if (c != '\r') *out++ = c;
  return QByteArrayView(scratch.constData(), out - scratch.constData());
}

// Whole lines of the input and what a reader thread found in them (linebatches).
struct Batch : linebatches::Lines {
  // Room for a usual batch's lines, taken where the batches are made: a helper that grew them
  // would ask the kernel for memory (a lock of the whole process's memory taken) while the
  // samples' blocks are faulted in, and wait for that.
  Batch() {
    read.reserve(size_t(linebatches::kBytes / 32));
    groups.reserve(size_t(linebatches::kBytes / 12));
  }
  // A plain data line (its groups from `from` on), or for rawTime 0 any other line: its
  // bytes from `from` on, with its line feed.
  struct Line {
    uint32_t rawTime;
    uint32_t id;
    qsizetype from;
    qsizetype count;
  };
  std::vector<Line> read;
  std::vector<LogFileLoader::PlainGroup> groups;
  qsizetype reserveLine = -1;  // the first line from the reserve point on, and where it starts
  qint64 reserveOffset = 0;
  LogFileLoader::PlainLineReader reader;
};

void readBatch(Batch& b, qint64 reserveAt) {
  LogFileLoader::PlainLineReader& reader = b.reader;
  b.read.clear();
  b.groups.clear();
  b.reserveLine = -1;
  const char* bytes = b.data;
  qsizetype start = 0;
  while (start < b.lines && !b.readDropped()) {
    if (b.reserveLine < 0 && reserveAt >= 0 && b.offset + start >= reserveAt) {
      b.reserveLine = qsizetype(b.read.size());
      b.reserveOffset = b.offset + start;
    }
    // As the lines of one block are read (CSVLogLoader::handleLines).
    const char* first = bytes + start;
    const qsizetype room = qMin(b.lines - start, CSVLogLoader::kMaxLineLength + 1);
    if (const char* lineFeed = reader.read(first, first + room)) {
      b.read.push_back({reader.rawTime, reader.id, qsizetype(b.groups.size()), reader.groups.size()});
      b.groups.insert(b.groups.end(), reader.groups.cbegin(), reader.groups.cend());
      start = lineFeed - bytes + 1;
      continue;
    }
    const char* nl = static_cast<const char*>(memchr(first, '\n', size_t(b.lines - start)));
    const qsizetype end = nl ? nl - bytes + 1 : b.lines;
    b.read.push_back({0, 0, start, end - start});
    start = end;
  }
}

}  // namespace

bool CSVLogLoader::loadLog(TelemetryDataPackage* pkg) {
  package = pkg;
  if (!device || !device->isOpen() || !package) return false;

  auto* file = qobject_cast<QFileDevice*>(device);
  if (file && !file->isSequential()) {
    const qint64 size = file->size() - file->pos();
    const int readers = batchReaders >= 0 ? batchReaders : linebatches::readersFor(size);
    if (size > 0 && !readInBatches(file, size, batchBytes > 0 ? batchBytes : linebatches::kBytes, readers)) return false;
  } else {
    const DeviceBytes input(device);
    dropsCarriageReturns = input.dropsCarriageReturns;
    inputSize = input.bytes.size();
    reserveAt = LogFileLoader::reservePoint(inputSize);
    handleLines(input.bytes, 0, true);
  }
  return recognisedLines > 0;
}

bool CSVLogLoader::readInBatches(QFileDevice* file, qint64 size, qsizetype bytes, int readerCount) {
  const bool textMode = file->isTextModeEnabled();
  file->setTextModeEnabled(false);
  dropsCarriageReturns = textMode;
  inputSize = size;
  reserveAt = LogFileLoader::reservePoint(size);

  const qint64 reserveFrom = reserveAt;
  // The file's lines read where they lie in the file mapped, else copied a batch at a time.
  const std::unique_ptr<MappedFile> mapped = readerCount > 0 ? MappedFile::map(file) : nullptr;
  linebatches::readInOrder<Batch>(
      mapped ? linebatches::Filler(mapped->data(), mapped->size(), bytes) : linebatches::Filler(file, bytes), readerCount,
      [reserveFrom](Batch& b) { readBatch(b, reserveFrom); },
      [this](Batch& b) {
        for (qsizetype i = 0, n = qsizetype(b.read.size()); i < n; i++) {
          if (i == b.reserveLine && reserveAt >= 0) {
            reserveForTheRest(package, double(inputSize) / double(b.reserveOffset) * 1.05);
            reserveAt = -1;
          }
          const Batch::Line& line = b.read[size_t(i)];
          if (line.rawTime) {
            storePlainLine(line.rawTime, line.id, b.groups.data() + line.from, line.count);
            lineNumber++;
          } else {
            handleLines(QByteArrayView(b.data + line.from, line.count), b.offset + line.from, true);
          }
        }
      });
  file->setTextModeEnabled(textMode);
  return !mapped || !mapped->failed();
}

qsizetype CSVLogLoader::handleLines(QByteArrayView bytes, qint64 offset, bool atEnd) {
  qsizetype start = 0;
  while (start < bytes.size()) {
    if (reserveAt >= 0 && offset + start >= reserveAt) {
      reserveForTheRest(package, double(inputSize) / double(offset + start) * 1.05);
      reserveAt = -1;
    }
    // Most lines are data lines of plain numbers, read where they lie.
    const char* first = bytes.data() + start;
    const qsizetype room = qMin(bytes.size() - start, kMaxLineLength + 1);
    if (const char* lineFeed = parsePlainDataLine(first, first + room)) {
      start = lineFeed - bytes.data() + 1;
      lineNumber++;
      continue;
    }
    const char* nl =
        static_cast<const char*>(memchr(bytes.data() + start, '\n', size_t(bytes.size() - start)));
    if (!nl && !atEnd) break;
    const qsizetype end = nl ? nl - bytes.data() : bytes.size();
    QByteArrayView line = bytes.sliced(start, end - start);
    if (dropsCarriageReturns) line = withoutCarriageReturns(line, scratch);
    start = end + 1;
    lineNumber++;
    // The last line counts only with something on it; a line too long for a log line is
    // skipped.
    if ((nl || !line.isEmpty()) && line.size() <= kMaxLineLength) handleLine(line, lineNumber, haveComment);
  }
  return qMin(start, bytes.size());
}

void CSVLogLoader::handleLine(QByteArrayView line, int lineNumber, bool& haveComment) {
  if (line.endsWith('\r')) line.chop(1);
  if (line.startsWith('#')) {
    QString text = logtext::decodeUtf8(line);
    if (text.size() > 1) text.remove(0, 2);
    if (lineNumber == 1) {
      package->setModelName(text.trimmed());
    } else if (!haveComment) {
      package->setComment(text);
      haveComment = true;
    } else {
      package->setComment(package->getComment() + QLatin1Char('\n') + text);
    }
    return;
  }
  splitLine(line, fields);
  parseLineParams(fields);
}
