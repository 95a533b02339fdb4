#include "telemetry/csvlogloader.h"

#include <QtCore/QBuffer>
#include <QtCore/QFileDevice>
#include <QtCore/QIODevice>

#include <cstring>

#include "telemetry/logtextcodec.h"
#include "telemetry/telemetrymodel.h"

namespace {

// The unread bytes of a device in one piece, as reading it would give them: a file is mapped,
// a buffer used in place, any other device read whole. A device in text mode drops every
// carriage return as it reads; dropsCarriageReturns says the caller has to (the bytes are the
// raw ones).
class DeviceBytes {
public:
  explicit DeviceBytes(QIODevice* device) : device(device) {
    const bool textMode = device->isTextModeEnabled();
    if (auto* file = qobject_cast<QFileDevice*>(device); file && !file->isSequential()) {
      const qint64 start = file->pos();
      const qint64 size = file->size() - start;
      if (size <= 0) return;
      mapped = file->map(start, size);
      if (mapped) {
        bytes = QByteArrayView(reinterpret_cast<const char*>(mapped), size);
        dropsCarriageReturns = textMode;
        file->seek(start + size);
        return;
      }
    } else if (auto* buffer = qobject_cast<QBuffer*>(device)) {
      const qint64 start = buffer->pos();
      bytes = QByteArrayView(buffer->data()).sliced(qMin(start, qint64(buffer->data().size())));
      dropsCarriageReturns = textMode;
      buffer->seek(buffer->data().size());
      return;
    }
    whole = device->readAll();
    bytes = whole;
  }
  ~DeviceBytes() {
    if (mapped) static_cast<QFileDevice*>(device)->unmap(mapped);
  }
  DeviceBytes(const DeviceBytes&) = delete;
  DeviceBytes& operator=(const DeviceBytes&) = delete;

  QByteArrayView bytes;
  bool dropsCarriageReturns = false;

private:
  QIODevice* device;
  uchar* mapped = nullptr;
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

}  // namespace

bool CSVLogLoader::loadLog(TelemetryDataPackage* pkg) {
  package = pkg;
  if (!device || !device->isOpen() || !package) return false;

  const DeviceBytes input(device);
  const QByteArrayView all = input.bytes;
  QByteArray scratch;
  bool haveComment = false;
  int lineNumber = 0;
  qsizetype start = 0;
  qsizetype reserveAt = all.size() >= kReserveFromSize ? all.size() / 16 : -1;
  while (start < all.size()) {
    if (reserveAt >= 0 && start >= reserveAt) {
      reserveForTheRest(package, double(all.size()) / double(start) * 1.05);
      reserveAt = -1;
    }
    const char* nl = static_cast<const char*>(memchr(all.data() + start, '\n', size_t(all.size() - start)));
    const qsizetype end = nl ? nl - all.data() : all.size();
    QByteArrayView line = all.sliced(start, end - start);
    if (input.dropsCarriageReturns) line = withoutCarriageReturns(line, scratch);
    start = end + 1;
    lineNumber++;
    // The last line counts only with something on it; a line too long for a log line is
    // skipped.
    if ((nl || !line.isEmpty()) && line.size() <= kMaxLineLength) handleLine(line, lineNumber, haveComment);
  }

  return recognisedLines > 0;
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
