// Small value records shared by the telemetry model and the library database.
#pragma once

#include <QtCore/QMetaType>
#include <QtCore/QString>

#include <stdint.h>

// The key of a telemetry variable: sensor id and parameter number; (0, 0) means none.
struct TelemetrySimplePair {
  uint32_t sensorId = 0;
  uint32_t param = 0;

  TelemetrySimplePair() = default;
  TelemetrySimplePair(uint32_t id, uint32_t p) : sensorId(id), param(p) {}
  bool operator==(const TelemetrySimplePair& o) const {
    return sensorId == o.sensorId && param == o.param;
  }
  bool operator!=(const TelemetrySimplePair& o) const { return !(*this == o); }
};
Q_DECLARE_METATYPE(TelemetrySimplePair)

// One row of the library's sensors table: the remembered defaults of a sensor variable.
// A row with param 0 describes the sensor itself (its label is the sensor name).
struct SensorData {
  uint32_t id = 0;
  uint8_t param = 0;
  QString label;
  QString unit;            // the raw unit as the sensor reports it
  QString unitConversion;  // the chosen display unit; null for none
  double defaultMin = 0;
  double defaultMax = 0;
  uint32_t defaultColor = 0;
  bool updated = false;  // the user has edited the row
};
