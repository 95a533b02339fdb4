// Reader of ZML logs: XML with one "dataStorage" element per sensor, its variables'
// descriptions and its samples as text lines of the text log's form.
#pragma once

#include "telemetry/logfileloader.h"

class ZMLLogLoader : public LogFileLoader {
public:
  explicit ZMLLogLoader(QIODevice* device) : LogFileLoader(device) {}

  // False when the device is not open or the document is not well-formed XML.
  bool loadLog(TelemetryDataPackage* package) override;
};
