/*
 * Lists the sensors a vario can follow, derives the range for a source and writes an edit into a
 * VarioSettings set. Names, identifiers and parameters are appended in step, so one index
 * addresses all three lists. Ranges come from kClimbRates where table row and parameter match,
 * otherwise from the sensor table. pickClimbRate stores the source but puts the range only into
 * the Edit; a following apply with that Edit finds the source unchanged and takes the range from
 * it.
 */
#include "audio/variosetup.h"

#include "audio/units.h"
#include "audio/rangeorder.h"
#include "model/model.h"
#include "runtime/locale.h"
#include "runtime/txhelpers.h"

namespace variosetup {

namespace {

constexpr int32_t kFieldLimit = 30000;
// Marks an identifier without a table row; it equals no row in kClimbRates, so climbRate then
// finds nothing.
constexpr uint8_t kNoRow = 255;
constexpr int kMsgNone = 25;

struct ClimbRate {
  uint8_t row;
  uint8_t param;
  int32_t minimum, maximum;
  int decimals;
};
// Climb rates of the range table: tenths and hundredths of m/s.
const ClimbRate kClimbRates[] = {{2, 1, -100, 100, 1},  {17, 8, -100, 100, 1}, {18, 6, -100, 100, 1},
                                 {20, 2, -200, 500, 2}, {21, 1, -200, 500, 2}, {21, 8, -200, 500, 2}};

uint8_t rangeRow(uint32_t id) {
  if (id == 0) return kNoRow;
  const int row = ID_indextab(uint16_t(id & 0xFFFF));
  return row < 0 ? kNoRow : uint8_t(row);
}

const ClimbRate* climbRate(uint32_t id, uint8_t param) {
  const uint8_t row = rangeRow(id);
  for (const ClimbRate& c : kClimbRates)
    if (c.row == row && c.param == param) return &c;
  return nullptr;
}

int32_t clampField(int32_t v) { return v < -kFieldLimit ? -kFieldLimit : (v > kFieldLimit ? kFieldLimit : v); }

}  // namespace

void sensorList(Model* m, Vector<String*>& names, Vector<uint32_t>& ids, Vector<uint8_t>& params) {
  names.append(new String(locale.get(LocaleMessages(kMsgNone))));
  ids.append(0);
  params.append(0);
  // The list ends at the first index for which the model returns null.
  for (int i = 0; Telemetry* t = m->getTelemetry(i); ++i) {
    if (t->param == 0 || t->dataType == Telemetry::TYPE_DATE_TIME || t->dataType == Telemetry::TYPE_GPS) continue;
    auto* name = new String();
    appendStringFromRavlet(*name, t->label);
    name->append(" [");
    appendStringFromRavlet(*name, t->unit);
    name->append("]");
    names.append(name);
    ids.append(t->id);
    params.append(t->param);
  }
}

bool isClimbRate(uint32_t id, uint8_t param) { return climbRate(id, param) != nullptr; }

void sensorRange(uint32_t id, uint8_t param, int32_t* minimum, int32_t* center, int32_t* maximum, int* decimals) {
  const uint8_t row = rangeRow(id);
  // The decimals are not written on this path nor for ordinary table rows, so callers must set
  // them beforehand.
  if (row == kNoRow) {
    *minimum = -100;
    *center = 0;
    *maximum = 100;
    return;
  }
  if (const ClimbRate* c = climbRate(id, param)) {
    *minimum = c->minimum;
    *center = 0;
    *maximum = c->maximum;
    *decimals = c->decimals;
    return;
  }
  const uint8_t type = uint8_t(param - 1);
  const int32_t high = ID_maxrange(row, type);
  *minimum = clampField(ID_minrange(row, type));
  *maximum = clampField(high);
  // Zero counts as positive: 0 to 100 gets centre 50, while -50 to 150 gets 0.
  const bool differ = (*minimum < 0) != (high < 0);
  *center = differ ? 0 : (*minimum + *maximum) / 2;
}

int firstClimbRate(const Vector<uint32_t>& ids, const Vector<uint8_t>& params) {
  for (unsigned i = 1; i < ids.count && i < params.count; ++i)
    if (isClimbRate(ids.data[i], params.data[i])) return int(i);
  return -1;
}

int pickClimbRate(VarioSettings& s, const Vector<uint32_t>& ids, const Vector<uint8_t>& params, Edit* shown) {
  const int i = firstClimbRate(ids, params);
  // Returns before either the set or the shown values are touched.
  if (i < 0) return -1;
  int decimals = 1;
  shown->id = ids.data[i];
  shown->param = params.data[i];
  sensorRange(shown->id, shown->param, &shown->minimum, &shown->center, &shown->maximum, &decimals);
  shown->deadZoneNeg = -1;
  shown->deadZonePos = 1;
  // No box counts as the changed one.
  shown->changed = -1;
  s.sensorId = shown->id;
  s.sensorParam = shown->param;
  s.decimals = 1;
  return i;
}

void apply(Model* m, VarioSettings& s, const Edit& e) {
  const uint8_t row = rangeRow(e.id);
  const Telemetry* t = e.id || e.param ? m->getTelemetryByIdPtr(e.id, e.param, nullptr) : nullptr;
  // A sensor present in the model decides the decimals, capped at 5; otherwise the range table
  // does.
  if (t) s.decimals = t->decimals > 5 ? 5 : t->decimals;
  else if (row == kNoRow) s.decimals = 0;
  else s.decimals = ID_pointrange(row, uint8_t(e.param - 1));
  if (e.id == s.sensorId && e.param == s.sensorParam) {
    // Ordered in local copies, since the edit is const.
    int32_t minimum = e.minimum, center = e.center, maximum = e.maximum;
    keepRangeOrdered(e.changed, minimum, center, maximum);
    s.minimum = minimum;
    s.center = center;
    s.maximum = maximum;
  } else {
    s.sensorId = e.id;
    s.sensorParam = e.param;
    // Preloaded with the decimals found above, which survive unless the sensor is a climb rate.
    int decimals = s.decimals;
    sensorRange(e.id, e.param, &s.minimum, &s.center, &s.maximum, &decimals);
    s.decimals = uint8_t(decimals);
  }
  // The dead zones are taken from the edit even when a new source has just preset the range.
  s.deadZoneNeg = e.deadZoneNeg;
  s.deadZonePos = e.deadZonePos;
}

}  // namespace variosetup
