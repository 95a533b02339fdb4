#include "telemetry/csvlogloader.h"

#include <QtCore/QIODevice>

#include "telemetry/logtextcodec.h"
#include "telemetry/telemetrymodel.h"

bool CSVLogLoader::loadLog(TelemetryDataPackage* pkg) {
  package = pkg;
  if (!device || !device->isOpen() || !package) return false;

  constexpr qint64 kChunk = 1 << 20;
  QByteArray carry;  // the start of a line that continues in the next chunk
  bool skipping = false;  // inside a line that is too long to be a log line
  bool haveComment = false;
  int lineNumber = 0;
  QByteArray chunk;
  for (;;) {
    chunk = device->read(kChunk);
    if (chunk.isEmpty()) break;
    qsizetype start = 0;
    for (;;) {
      qsizetype nl = chunk.indexOf('\n', start);
      if (nl < 0) {
        if (!skipping) {
          carry.append(chunk.constData() + start, chunk.size() - start);
          if (carry.size() > kMaxLineLength) {
            skipping = true;
            carry.clear();
          }
        }
        break;
      }
      lineNumber++;
      if (skipping) {
        skipping = false;
      } else if (carry.isEmpty()) {
        if (nl - start <= kMaxLineLength)
          handleLine(QByteArrayView(chunk.constData() + start, nl - start), lineNumber,
                     haveComment);
      } else {
        carry.append(chunk.constData() + start, nl - start);
        if (carry.size() <= kMaxLineLength) handleLine(carry, lineNumber, haveComment);
        carry.clear();
      }
      start = nl + 1;
    }
  }
  if (!skipping && !carry.isEmpty()) handleLine(carry, ++lineNumber, haveComment);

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
