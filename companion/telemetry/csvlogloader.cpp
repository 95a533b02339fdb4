#include "telemetry/csvlogloader.h"

#include <QtCore/QBuffer>
#include <QtCore/QFileDevice>
#include <QtCore/QIODevice>

#include <cstring>
#include <vector>

#include "telemetry/logtextcodec.h"
#include "telemetry/sampleblocks.h"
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

// A file is read a block at a time into one buffer: the fresh pages of a mapping of the file
// cost more than copying its bytes. One whole huge page, all of it used.
constexpr qsizetype kBlockSize = qsizetype(sampleblocks::kBlockBytes);

// Where a long input reserves its samples for the rest: once the first megabyte (at most a
// sixteenth) has shown the rows' shape, so that few samples are stored twice on the way.
qint64 reservePoint(qint64 size) {
  return size >= LogFileLoader::kReserveFromSize ? qMin(size / 16, qint64(1) << 20) : -1;
}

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

}  // namespace

bool CSVLogLoader::loadLog(TelemetryDataPackage* pkg) {
  package = pkg;
  if (!device || !device->isOpen() || !package) return false;

  auto* file = qobject_cast<QFileDevice*>(device);
  if (file && !file->isSequential()) {
    const qint64 size = file->size() - file->pos();
    if (size > 0) readInBlocks(file, size);
  } else {
    const DeviceBytes input(device);
    dropsCarriageReturns = input.dropsCarriageReturns;
    inputSize = input.bytes.size();
    reserveAt = reservePoint(inputSize);
    handleLines(input.bytes, 0, true);
  }
  return recognisedLines > 0;
}

void CSVLogLoader::readInBlocks(QFileDevice* file, qint64 size) {
  // The bytes are read raw and the carriage returns dropped line by line, as text mode would.
  const bool textMode = file->isTextModeEnabled();
  file->setTextModeEnabled(false);
  dropsCarriageReturns = textMode;
  inputSize = size;
  reserveAt = reservePoint(size);
  // In a huge page: as many fresh small pages cost more than reading into them.
  std::vector<char, sampleblocks::Allocator<char>> buffer(size_t(qMin(size, qint64(kBlockSize))));
  qsizetype filled = 0;
  qint64 offset = 0;  // of the buffer's first byte in the input
  for (;;) {
    if (size_t(filled) == buffer.size()) buffer.resize(buffer.size() * 2);  // a line longer than the buffer
    const qint64 got = file->read(buffer.data() + filled, qint64(buffer.size()) - filled);
    const bool atEnd = got <= 0;
    if (got > 0) filled += qsizetype(got);
    const qsizetype used = handleLines(QByteArrayView(buffer.data(), filled), offset, atEnd);
    if (atEnd) break;
    // The unfinished line moves to the front.
    memmove(buffer.data(), buffer.data() + used, size_t(filled - used));
    filled -= used;
    offset += used;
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
