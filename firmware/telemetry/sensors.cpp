// Sensor values: the record's value rules and unit conversion, and the model's sorted sensor
// table with its lookups.
#include <string.h>

#include "audio/units.h"
#include "model/model.h"
#include "model/vectorops.h"
#include "runtime/config.h"
#include "runtime/txhelpers.h"

namespace {

// Ids below this are the model's inner values (the device-telemetry slots).
constexpr uint32_t kInnerIds = 100;

// v scaled by 10^(to - from), truncating toward zero; wraps in 32 bits as the firmware does.
int32_t rescale(int32_t v, int from, int to) {
  // At most one of the two loops runs: 1234 from 2 to 1 decimals gives 123, and 123 from 1 to 3
  // gives 12300. The multiplication is unsigned because signed overflow would be undefined.
  for (; from > to; --from) v /= 10;
  for (; from < to; ++from) v = int32_t(uint32_t(v) * 10u);
  return v;
}

}  // namespace

void copyUtf8Cut(char* out, int size, const char* text, int bytes) {
  if (size <= 0) return;
  if (!text || bytes <= 0) {
    out[0] = 0;
    return;
  }
  // Reads no further than the given number of bytes, so the text needs no terminator within them.
  const int available = int(strnlen(text, size_t(bytes)));
  int n = available < size - 1 ? available : size - 1;
  // The last character must end inside the cut; otherwise the cut moves before it. Bytes that
  // start no UTF-8 sequence count as characters of their own.
  int lead = n - 1;
  while (lead > 0 && (static_cast<unsigned char>(text[lead]) & 0xC0) == 0x80) --lead;
  if (lead >= 0) {
    const unsigned char c = static_cast<unsigned char>(text[lead]);
    const int length = c >= 0xF0 && c <= 0xF7 ? 4 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xC0 && c <= 0xDF ? 2 : 1;
    if (lead + length > n) n = lead;
  }
  memcpy(out, text, size_t(n));
  out[n] = 0;
}

// ---- Telemetry ----

void Telemetry::setValue(uint8_t type, int32_t newValue, uint8_t newDecimals) {
  age = 0;
  flags |= NEW_VALUE;
  // The first value after creation or reset() seeds the limits; comparing it with the cleared 0
  // would leave a false minimum or maximum.
  if (!(flags & RECEIVED)) {
    flags |= RECEIVED;
    value = reference = minimum = maximum = first = newValue;
    decimals = newDecimals;
    dataType = type;
    return;
  }
  value = newValue;
  // The old limits must be brought to the new scale before the comparisons below: a minimum of 12
  // with one decimal becomes 120 with two. Date and GPS values are exempt because their decimals
  // field is not a scale.
  if (type != TYPE_DATE_TIME && type != TYPE_GPS && newDecimals != decimals) {
    minimum = rescale(minimum, decimals, newDecimals);
    maximum = rescale(maximum, decimals, newDecimals);
    reference = newValue;
  } else if (newDecimals != decimals || type != dataType) {
    reference = newValue;
  }
  decimals = newDecimals;
  dataType = type;
  if (newValue < minimum) minimum = newValue;
  if (newValue > maximum) maximum = newValue;
}

void Telemetry::reset() {
  flags &= uint8_t(~(RECEIVED | NEW_VALUE));
  // A GPS record keeps its last position, though the cleared flags mark it as not received.
  if (dataType != TYPE_GPS) value = reference = minimum = maximum = first = 0;
  age = kNoValue;
}

// The result can point into this record's own unit, so it must not outlive the record. An index
// outside the table falls back to that unit.
const char* Telemetry::getConvertedUnit() const {
  struct Table {
    const char* unit;
    const char* const* entries;
    uint8_t size;
  };
  static const Table kTables[] = {{"m", DistanceUnits, 5},
                                  {"m/s", SpeedUnits, 5},
                                  {"kPa", PressureUnits, 5},
                                  {"ml", VolumeUnits, 5},
                                  {"mlM", FlowUnits, 4}};
  for (const Table& t : kTables)
    if (strcmp(unit, t.unit) == 0) return unitIndex < t.size ? t.entries[unitIndex] : unit;
  // Looks at the length and the second byte only, so the degree sign in front is not compared.
  if (strlen(unit) == 2 && unit[1] == 'C' && config.temperatureUnit == 1) return KORVAN_FAHRENHEIT_UNIT;
  return unit;
}

void Telemetry::setLabel(const char* text, int bytes) { copyUtf8Cut(label, kLabelSize, text, bytes); }

void Telemetry::setUnit(const char* text, int bytes) { copyUtf8Cut(unit, kUnitSize, text, bytes); }

// ---- The model's sensor table ----

Telemetry* Model::getTelemetry(int index) { return checkedAt(sensors, index); }

// The pointer leads into the table itself, so it must not be kept across adding, removing or
// sorting sensors.
Telemetry* Model::getTelemetryByIdPtr(uint32_t id, uint8_t param, int* index) {
  const int found = sensors.find(TelemetryKey{id, param});
  if (index) *index = found;
  return found < 0 ? nullptr : &sensors.data[found];
}

// Returns a copy, and a default record when nothing matches. Identifiers below 100 are answered
// from the device slots instead of the table.
Telemetry Model::getTelemetryById(uint32_t id, uint8_t param) {
  if (id < kInnerIds) return getInnerTelemetry(id, param);
  const Telemetry* t = getTelemetryByIdPtr(id, param, nullptr);
  return t ? *t : Telemetry();
}

Telemetry Model::getInnerTelemetry(uint32_t id, uint8_t param) {
  // Parameters count from 1, so parameter 1 is slot 0 and parameter 0 is refused.
  if (id != Telemetry::kDeviceSlotsId || param < 1 || param > kDeviceValues) return Telemetry();
  const IQSParam& slot = deviceValues[param - 1];
  Telemetry t(id, param);
  // The record is built anew on each call, and RECEIVED follows from the slot's age.
  t.flags = uint8_t(Telemetry::SAVING | Telemetry::DEVICE_SLOT |
                    (slot.age != IQSParam::kNoFreshValue ? Telemetry::RECEIVED : 0));
  t.setLabel(slot.label, IQSParam::kLabelSize - 1);
  t.setUnit(slot.unit, IQSParam::kUnitSize - 1);
  t.decimals = uint8_t(slot.decimals);
  t.value = t.reference = slot.getValue();
  t.age = slot.age;
  return t;
}

void Model::getTelemetryAll(Vector<Telemetry>& out) {
  copyVector(out, sensors);
  for (int k = 0; k < kDeviceValues; ++k) {
    const IQSParam& slot = deviceValues[k];
    // A free slot is left out, but its number is not reused, so the parameter still names the
    // slot.
    if (slot.deviceId == 0 || slot.param == 0) continue;
    appendItem(out, getInnerTelemetry(Telemetry::kDeviceSlotsId, uint8_t(k + 1)));
  }
}

// Tells apart devices that share a name: the second of three equal names gets 2, and a unique name
// gets 0.
int Model::getSensorLabelOrder(const Telemetry* t) {
  if (!t || t->param != 0) return 0;
  int same = 0;
  int position = 0;
  for (int i = 0; i < sensors.count; ++i) {
    const Telemetry& s = sensors.data[i];
    if (s.param != 0 || strcmp(s.label, t->label) != 0) continue;
    ++same;
    if (s.id == t->id && position == 0) position = same;
  }
  return same > 1 ? position : 0;
}

void Model::resetTelemetry() {
  for (int i = 0; i < sensors.count; ++i) sensors.data[i].reset();
}
