/*
 * Chooses the unit of a telemetry record, converts the record in place and reads limits and
 * decimals from the sensor range table. ConvertUnitLabels sets the index with which
 * ConvertTelemValues later picks a label and a factor from the family matching the record's unit
 * text. Conversion replaces that text, so it has to start from a record still in its base unit.
 */
#include "audio/units.h"

#include <math.h>
#include <string.h>

#include "korvan/sensorranges.h"
#include "model/records.h"
#include "runtime/config.h"
#include "runtime/txhelpers.h"

void ConvertUnitLabels(Telemetry* t) {
  if (!t) return;
  t->unitIndex = 0;
  if (config.distanceUnit == 1 && (strcmp(t->unit, "m") == 0 || strcmp(t->unit, "m/s") == 0))
    t->unitIndex = 2;
}

namespace {

struct Family {
  const char* unit;
  const char* const* labels;
  const float* factors;
  uint8_t count;
};

const Family kFamilies[] = {{"m", DistanceUnits, DistanceCoeffs, 5},
                            {"m/s", SpeedUnits, SpeedCoeffs, 5},
                            {"kPa", PressureUnits, PressureCoeffs, 5},
                            {"ml", VolumeUnits, VolumeCoeffs, 5},
                            {"mlM", FlowUnits, FlowCoeffs, 4}};

int32_t scaled(int32_t v, float factor) {
  const float r = roundf(float(v) * factor);  // halves away from zero
  // The limits are tested as floats because casting an out-of-range float to an integer is
  // undefined.
  if (r >= 2147483647.0f) return INT32_MAX;
  if (r <= -2147483648.0f) return INT32_MIN;
  return int32_t(r);
}

}  // namespace

void ConvertTelemValues(Telemetry* t) {
  if (!t) return;
  for (const Family& f : kFamilies) {
    if (strcmp(t->unit, f.unit) != 0) continue;
    // An index outside the family falls back to its first unit, and the record keeps the corrected
    // index.
    if (t->unitIndex >= f.count) t->unitIndex = 0;
    const float factor = f.factors[t->unitIndex];
    copyUtf8Cut(t->unit, Telemetry::kUnitSize, f.labels[t->unitIndex], Telemetry::kUnitSize - 1);
    t->value = scaled(t->value, factor);
    t->reference = scaled(t->reference, factor);
    t->maximum = scaled(t->maximum, factor);
    t->minimum = scaled(t->minimum, factor);
    return;
  }
  // Only the length and the final letter are compared, so the byte used for the degree sign does
  // not matter.
  if (strlen(t->unit) == 2 && t->unit[1] == 'C' && config.temperatureUnit == 1) {
    t->value = celsiusToFahrenheit(t->value, t->decimals);
    t->reference = celsiusToFahrenheit(t->reference, t->decimals);
    t->maximum = celsiusToFahrenheit(t->maximum, t->decimals);
    t->minimum = celsiusToFahrenheit(t->minimum, t->decimals);
    strcpy(t->unit, KORVAN_FAHRENHEIT_UNIT);
  }
}

int ID_indextab(uint16_t id) { return korvan::sensorIdRow(id); }

int32_t ID_minrange(uint8_t row, uint8_t type) {
  const int32_t* r = korvan::sensorRange(row, type);
  // A table entry holds minimum, maximum and decimals, in that order.
  return r ? r[0] : -1;
}

int32_t ID_maxrange(uint8_t row, uint8_t type) {
  const int32_t* r = korvan::sensorRange(row, type);
  return r ? r[1] : 0;
}

uint8_t ID_pointrange(uint8_t row, uint8_t type) {
  const int32_t* r = korvan::sensorRange(row, type);
  return r ? uint8_t(r[2]) : 0;
}
