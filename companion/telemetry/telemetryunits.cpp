#include "telemetry/telemetryunits.h"

#include <iterator>

namespace {

struct Family {
  TelemetryUnitFamily code;
  const char* base;
  const char* choices[5];
  double factors[5];
  int count;
};

const Family kFamilies[] = {
    {UnitDistance, "m", {"m", "km", "ft.", "yd.", "mi."}, {1, 0.001, 3.28084, 1.09361, 0.000621371}, 5},
    {UnitSpeed, "m/s", {"m/s", "km/h", "ft/s", "mph", "kt."}, {1, 3.6, 3.28084, 2.23694, 1.94384}, 5},
    {UnitTemperature, "\xC2\xB0" "C", {"\xC2\xB0" "C", "\xC2\xB0" "F"}, {1, 1}, 2},
    {UnitPressure, "kPa", {"kPa", "hPa", "psi", "atm", "b"}, {1, 10, 0.1450378911, 0.00986923, 0.01}, 5},
    {UnitVolume, "ml", {"ml", "l", "hl", "floz", "gal"}, {1, 0.001, 0.00001, 0.033814, 0.00026417}, 5},
    {UnitFlow, "mlM", {"ml/m", "l/m", "oz/m", "gpm"}, {1, 0.001, 0.03381, 0.0002641}, 4},
};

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

struct IdRow {
  unsigned short first;
  unsigned short last;
  unsigned char highestParam;
};

const IdRow kIdRows[] = {
    {0xA544, 0xA6A9, 3},  {0xA801, 0xA804, 14}, {0xA821, 0xA824, 5},  {0xA831, 0xA834, 2},
    {0xA835, 0xA838, 2},  {0xA851, 0xA854, 4},  {0xA855, 0xA858, 4},  {0xA861, 0xA864, 4},
    {0xA865, 0xA868, 4},  {0xA871, 0xA874, 4},  {0xA881, 0xA884, 2},  {0xA885, 0xA888, 2},
    {0xA8A1, 0xA8A4, 2},  {0xA8B1, 0xA8B4, 9},  {0xA8C1, 0xA8C4, 3},  {0xA8D1, 0xA8D4, 4},
    {0xA911, 0xA928, 9},  {0xA301, 0xA301, 17}, {0xA300, 0xA300, 18}, {0xA931, 0xA954, 7},
    {0xA424, 0xA424, 15}, {0xAA81, 0xAA83, 11},
};
constexpr unsigned char kRowCount = sizeof(kIdRows) / sizeof(kIdRows[0]);

struct Range {
  int min;
  int max;
  int decimals;
};

// Raw value ranges of the rows whose devices are documented: the GPS logger (row 1) and
// row 2. Every other parameter has no known range: (0, 0, 0).
const Range kGpsLoggerRanges[15] = {
    {0, 0, 0},   {0, 0, 0},      {0, 0, 0},    {0, 1, 0},   {0, 15, 0},
    {-200, 8000, 0}, {0, 2000, 0}, {0, 150, 0}, {-200, 8000, 0}, {0, 360, 0},
    {0, 360, 0}, {0, 2500, 3},   {0, 5000, 0}, {0, 0, 0},   {0, 750, 1},
};
const Range kRow2Ranges[6] = {
    {-999, 999, 1}, {0, 80000, 1}, {-1000, 20000, 1}, {94000, 109000, 2}, {-400, 1500, 1},
    {0, 65000, 0},
};

// The range of (row, param), or null when the param is above the row's highest.
const Range* rangeOf(unsigned char row, unsigned char param) {
  static const Range unknown = {0, 0, 0};
  if (row >= kRowCount || param > kIdRows[row].highestParam) return nullptr;
  if (row == 1) return &kGpsLoggerRanges[param];
  if (row == 2) return &kRow2Ranges[param];
  return &unknown;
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
  if (f->code == UnitTemperature) return value * 9 / 5 + 32;
  // Callers pass indexes of GetConvertType; an index past the family's end changes nothing.
  return index < f->count ? value * f->factors[index] : value;
}

unsigned char ID_indextab(unsigned short id) {
  for (unsigned char row = 0; row < kRowCount; row++)
    if (id >= kIdRows[row].first && id <= kIdRows[row].last) return row;
  return 255;
}

bool ID_IsLumex(unsigned short id) {
  return id >= 0xA801 && id <= 0xA804;
}

int ID_minrange(unsigned char row, unsigned char param) {
  const Range* r = rangeOf(row, param);
  return r ? r->min : -1;
}

int ID_maxrange(unsigned char row, unsigned char param) {
  const Range* r = rangeOf(row, param);
  return r ? r->max : 0;
}

unsigned char ID_pointrange(unsigned char row, unsigned char param) {
  const Range* r = rangeOf(row, param);
  return r ? static_cast<unsigned char>(r->decimals) : 0;
}
