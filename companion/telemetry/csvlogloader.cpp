#include "telemetry/csvlogloader.h"

#include <QtCore/QBuffer>
#include <QtCore/QFileDevice>
#include <QtCore/QIODevice>

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "telemetry/logtextcodec.h"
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

// A file is read a batch at a time into a few buffers, used again: the fresh pages of a
// mapping of the file cost more than copying its bytes. From kBatchesFromSize on, the lines of
// the batches are read on a few threads while the ones before are stored.
constexpr qint64 kBatchesFromSize = qint64(4) << 20;
constexpr qsizetype kBatchBytes = 256 * 1024;
constexpr int kMaxReaders = 3;

// Whole lines of the input and what a reader thread found in them.
struct Batch {
  std::vector<char> bytes;
  qsizetype filled = 0;  // bytes read
  qsizetype lines = 0;   // of them the whole lines (all at the input's end)
  qint64 offset = 0;     // of the first byte in the input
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
  bool done = false;
};

void readBatch(Batch& b, qint64 reserveAt, LogFileLoader::PlainLineReader& reader) {
  b.read.clear();
  b.groups.clear();
  b.reserveLine = -1;
  const char* bytes = b.bytes.data();
  qsizetype start = 0;
  while (start < b.lines) {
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

// Threads that read the lines of the batches given to them, in turns.
class BatchReaders {
public:
  BatchReaders(int count, qint64 reserveAt) {
    for (int i = 0; i < count; i++) threads.emplace_back([this, reserveAt] { run(reserveAt); });
  }
  ~BatchReaders() {
    {
      const std::lock_guard lock(mutex);
      stopping = true;
    }
    work.notify_all();
    for (std::thread& t : threads) t.join();
  }
  BatchReaders(const BatchReaders&) = delete;
  BatchReaders& operator=(const BatchReaders&) = delete;

  void read(Batch* b) {
    {
      const std::lock_guard lock(mutex);
      b->done = false;
      queue.push_back(b);
    }
    work.notify_one();
  }
  void wait(const Batch* b) {
    std::unique_lock lock(mutex);
    done.wait(lock, [b] { return b->done; });
  }

private:
  void run(qint64 reserveAt) {
    LogFileLoader::PlainLineReader reader;
    for (;;) {
      Batch* b = nullptr;
      {
        std::unique_lock lock(mutex);
        work.wait(lock, [this] { return stopping || !queue.empty(); });
        if (stopping) return;
        b = queue.front();
        queue.pop_front();
      }
      readBatch(*b, reserveAt, reader);
      {
        const std::lock_guard lock(mutex);
        b->done = true;
      }
      done.notify_all();
    }
  }

  std::mutex mutex;
  std::condition_variable work, done;
  std::deque<Batch*> queue;
  bool stopping = false;
  std::vector<std::thread> threads;
};

}  // namespace

bool CSVLogLoader::loadLog(TelemetryDataPackage* pkg) {
  package = pkg;
  if (!device || !device->isOpen() || !package) return false;

  auto* file = qobject_cast<QFileDevice*>(device);
  if (file && !file->isSequential()) {
    const qint64 size = file->size() - file->pos();
    const int readers = size >= kBatchesFromSize
                            ? qBound(0, int(std::thread::hardware_concurrency()) - 1, kMaxReaders)
                            : 0;
    if (size > 0) readInBatches(file, size, readers);
  } else {
    const DeviceBytes input(device);
    dropsCarriageReturns = input.dropsCarriageReturns;
    inputSize = input.bytes.size();
    reserveAt = LogFileLoader::reservePoint(inputSize);
    handleLines(input.bytes, 0, true);
  }
  return recognisedLines > 0;
}

void CSVLogLoader::readInBatches(QFileDevice* file, qint64 size, int readerCount) {
  const bool textMode = file->isTextModeEnabled();
  file->setTextModeEnabled(false);
  dropsCarriageReturns = textMode;
  inputSize = size;
  reserveAt = LogFileLoader::reservePoint(size);

  std::vector<char> carry;  // the unfinished line after the last batch's whole lines
  qint64 offset = 0;
  bool atEnd = false;
  // The next whole lines into b; false when none are left.
  auto fill = [&](Batch& b) {
    if (atEnd) return false;
    b.bytes.resize(std::max({b.bytes.size(), size_t(kBatchBytes), carry.size() * 2}));
    std::copy(carry.cbegin(), carry.cend(), b.bytes.begin());
    b.filled = qsizetype(carry.size());
    for (;;) {
      while (!atEnd && size_t(b.filled) < b.bytes.size()) {
        const qint64 got = file->read(b.bytes.data() + b.filled, qint64(b.bytes.size()) - b.filled);
        if (got <= 0)
          atEnd = true;
        else
          b.filled += qsizetype(got);
      }
      if (atEnd) {
        b.lines = b.filled;
        break;
      }
      if (const void* nl = memrchr(b.bytes.data(), '\n', size_t(b.filled))) {
        b.lines = static_cast<const char*>(nl) - b.bytes.data() + 1;
        break;
      }
      b.bytes.resize(b.bytes.size() * 2);  // a line longer than the batch
    }
    carry.assign(b.bytes.data() + b.lines, b.bytes.data() + b.filled);
    b.offset = offset;
    offset += b.lines;
    return b.filled > 0;
  };

  // Without readers each batch is read here as it is filled.
  std::vector<Batch> batches(readerCount ? size_t(readerCount) * 2 + 2 : 1);
  std::deque<Batch*> pending;
  std::optional<BatchReaders> readers;
  LogFileLoader::PlainLineReader reader;
  if (readerCount) readers.emplace(readerCount, reserveAt);
  auto read = [&](Batch* b) {
    if (readers)
      readers->read(b);
    else
      readBatch(*b, reserveAt, reader);
    pending.push_back(b);
  };
  for (Batch& b : batches) {
    if (!fill(b)) break;
    read(&b);
  }
  while (!pending.empty()) {
    Batch* b = pending.front();
    pending.pop_front();
    if (readers) readers->wait(b);
    for (qsizetype i = 0, n = qsizetype(b->read.size()); i < n; i++) {
      if (i == b->reserveLine && reserveAt >= 0) {
        reserveForTheRest(package, double(inputSize) / double(b->reserveOffset) * 1.05);
        reserveAt = -1;
      }
      const Batch::Line& line = b->read[size_t(i)];
      if (line.rawTime) {
        storePlainLine(line.rawTime, line.id, b->groups.data() + line.from, line.count);
        lineNumber++;
      } else {
        handleLines(QByteArrayView(b->bytes.data() + line.from, line.count), b->offset + line.from, true);
      }
    }
    // A batch grown for a long line gives its memory back.
    if (b->bytes.size() > size_t(kBatchBytes) * 4) std::vector<char>().swap(b->bytes);
    if (fill(*b)) read(b);
  }
  file->setTextModeEnabled(textMode);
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
