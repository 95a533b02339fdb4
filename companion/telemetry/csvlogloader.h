// Reader of the transmitter's text log (";"-separated lines), also the library's storage form.
#pragma once

#include "telemetry/logfileloader.h"

class CSVLogLoader : public LogFileLoader {
public:
  // Lines longer than this cannot be log lines and are skipped.
  static constexpr qsizetype kMaxLineLength = 64 * 1024;

  explicit CSVLogLoader(QIODevice* device) : LogFileLoader(device) {}

  // False when the device is not open or when no line of it was a log line.
  bool loadLog(TelemetryDataPackage* package) override;

private:
  void handleLine(QByteArrayView line, int lineNumber, bool& haveComment);
  Fields fields;
};
