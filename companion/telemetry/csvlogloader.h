// Reader of the transmitter's text log (";"-separated lines), also the library's storage form.
#pragma once

#include "telemetry/logfileloader.h"

class QFileDevice;

class CSVLogLoader : public LogFileLoader {
public:
  // Lines longer than this cannot be log lines and are skipped.
  static constexpr qsizetype kMaxLineLength = 64 * 1024;

  explicit CSVLogLoader(QIODevice* device) : LogFileLoader(device) {}

  // False when the device is not open or when no line of it was a log line.
  bool loadLog(TelemetryDataPackage* package) override;
  // A file's lines read in batches of `bytes` with up to `readers` helpers (none: here alone);
  // by default a file of linebatches::kFromSize and more is, in batches of linebatches::kBytes.
  void setBatches(qsizetype bytes, int readers) {
    batchBytes = bytes;
    batchReaders = readers;
  }

private:
  // The lines of bytes that starts at offset in the input; the last line counts without its
  // line end only at the end of the input. Gives the length of the lines handled.
  qsizetype handleLines(QByteArrayView bytes, qint64 offset, bool atEnd);
  // A file read a batch of whole lines at a time: each batch's lines are read here or by one
  // of up to `readers` helpers, and stored here in the file's order. False where the file
  // could not be read on the way (mapped, a page cut off).
  bool readInBatches(QFileDevice* file, qint64 size, qsizetype bytes, int readers);
  void handleLine(QByteArrayView line, int lineNumber, bool& haveComment);

  Fields fields;
  QByteArray scratch;
  bool dropsCarriageReturns = false;
  bool haveComment = false;
  int lineNumber = 0;
  qint64 inputSize = 0;
  qint64 reserveAt = -1;
  qsizetype batchBytes = 0;
  int batchReaders = -1;
};
