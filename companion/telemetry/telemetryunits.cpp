/*
 * Converts telemetry readings between display units through one table of unit families, and looks
 * up limits for sensor ids. GetConvertType turns a base unit and a chosen unit into a family code
 * and a choice index. ConvertTelemetryVal needs both numbers for the value, while GetTelemetryUnit
 * needs the base unit and that index for the label. Index 0 means no conversion throughout. The
 * range functions take the row byte that ID_indextab gives for an id.
 */
#include "telemetry/telemetryunits.h"

#include <iterator>

#include "korvan/sensorranges.h"

namespace {

struct Family {
  TelemetryUnitFamily code;
  const char* base;
  const char* choices[5];
  double factors[5];
  int count;
};

// A factor multiplies a value in the base unit, so 100 m/s at index 1 becomes 360 km/h. The degree
// strings are split because C and F are hex digits and would otherwise extend the escape before
// them.
const Family kFamilies[] = {
    {UnitDistance, "m", {"m", "km", "ft.", "yd.", "mi."}, {1, 0.001, 3.28084, 1.09361, 0.000621371}, 5},
    {UnitSpeed, "m/s", {"m/s", "km/h", "ft/s", "mph", "kt."}, {1, 3.6, 3.28084, 2.23694, 1.94384}, 5},
    {UnitTemperature, "\xC2\xB0" "C", {"\xC2\xB0" "C", "\xC2\xB0" "F"}, {1, 1}, 2},
    {UnitPressure, "kPa", {"kPa", "hPa", "psi", "atm", "b"}, {1, 10, 0.1450378911, 0.00986923, 0.01}, 5},
    {UnitVolume, "ml", {"ml", "l", "hl", "floz", "gal"}, {1, 0.001, 0.00001, 0.033814, 0.00026417}, 5},
    {UnitFlow, "mlM", {"ml/m", "l/m", "oz/m", "gpm"}, {1, 0.001, 0.03381, 0.0002641}, 4},
};

// Only base units match, and exactly: "m" has a family, "km" has none.
const Family* familyOfUnit(const QString& unit) {
  for (const Family& f : kFamilies)
    if (unit == QString::fromUtf8(f.base)) return &f;
  return nullptr;
}

const Family* familyOfCode(unsigned char code) {
  for (const Family& f : kFamilies)
    if (f.code == code) return &f;
  return nullptr;
}

// A unit converts when it has a family and the index picks a choice (temperature: any index
// other than 0).
const Family* convertingFamily(const QString& unit, unsigned char index) {
  const Family* f = familyOfUnit(unit);
  if (!f || index == 0) return nullptr;
  if (f->code == UnitTemperature) return f;
  return index < f->count ? f : nullptr;
}

}  // namespace

QList<QString> GetConvertList(const QString& unit) {
  QList<QString> list;
  if (const Family* f = familyOfUnit(unit))
    for (int i = 0; i < f->count; i++) list.append(QString::fromUtf8(f->choices[i]));
  return list;
}

int GetConvertType(const QString& unit, const QString& target, unsigned char* type) {
  const Family* f = familyOfUnit(unit);
  // The family is reported even when the target is not among its choices. Index 0 then stands for
  // both "base unit" and "not found".
  if (type) *type = f ? f->code : UnitNone;
  if (!f) return 0;
  for (int i = 0; i < f->count; i++)
    if (target == QString::fromUtf8(f->choices[i])) return i;
  return 0;
}

QString GetTelemetryUnit(const QString& unit, unsigned char index) {
  const Family* f = convertingFamily(unit, index);
  if (!f) return unit;
  if (f->code == UnitTemperature) return QString::fromUtf8(f->choices[1]);
  return QString::fromUtf8(f->choices[index]);
}

int GetTelemetryType(const QString& unit, unsigned char index) {
  const Family* f = convertingFamily(unit, index);
  return f ? f->code : UnitNone;
}

double ConvertTelemetryVal(unsigned char type, unsigned char index, double value) {
  const Family* f = familyOfCode(type);
  if (!f || index == 0) return value;
  // 25 gives 25 * 9 / 5 + 32 = 77; value is a double, so the division keeps fractions.
  if (f->code == UnitTemperature) return value * 9 / 5 + 32;
  // Callers pass indexes of GetConvertType; an index past the family's end changes nothing.
  return index < f->count ? value * f->factors[index] : value;
}

unsigned char ID_indextab(unsigned short id) {
  return static_cast<unsigned char>(korvan::sensorIdRow(id));
}

bool ID_IsLumex(unsigned short id) {
  return id >= 0xA801 && id <= 0xA804;
}

// Element 0 of a range is the lower limit, element 1 the upper one, and element 2 goes out through
// ID_pointrange. Without a range the three functions return -1, 0 and 0.
int ID_minrange(unsigned char row, unsigned char param) {
  const int32_t* r = korvan::sensorRange(row, param);
  return r ? r[0] : -1;
}

int ID_maxrange(unsigned char row, unsigned char param) {
  const int32_t* r = korvan::sensorRange(row, param);
  return r ? r[1] : 0;
}

unsigned char ID_pointrange(unsigned char row, unsigned char param) {
  const int32_t* r = korvan::sensorRange(row, param);
  return r ? static_cast<unsigned char>(r[2]) : 0;
}
