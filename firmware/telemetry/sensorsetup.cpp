/*
 * Does the work behind the sensor set-up form: it turns records into text, deletes sensors and
 * writes the logging and unit choices back. Sensors are addressed by identifier and parameter and
 * looked up again on each call, because the table can change while the form is open. The caller
 * owns the list of deleted sensors and passes it to both deleteRow and refreshRows. These two open
 * and close their own editing bracket, while the smaller functions they use, and applyChoices,
 * open none.
 */
#include "telemetry/sensorsetup.h"

#include <string.h>

#include "audio/units.h"
#include "model/vectorops.h"
#include "runtime/config.h"
#include "runtime/locale.h"
#include "runtime/txhelpers.h"

namespace sensorsetup {

namespace {

enum : int { kSsDirections = 376 };
constexpr uint16_t kSsLogAlarms = Model::OW_BIT9;

struct UnitTable {
  const char* unit;
  const char* const* entries;
  int count;
};

// The position in a table is stored as a sensor's unitIndex and read by
// Telemetry::getConvertedUnit, so units and counts must agree with the table there.
const UnitTable kUnitTables[] = {
    {"m/s", SpeedUnits, 5}, {"m", DistanceUnits, 5}, {"kPa", PressureUnits, 5},
    {"ml", VolumeUnits, 5}, {"mlM", FlowUnits, 4},
};

}  // namespace

// A null unit is allowed and gives null with a count of 0, as does a unit without a table.
const char* const* unitTable(const char* unit, int* n) {
  for (const UnitTable& t : kUnitTables)
    if (unit && strcmp(unit, t.unit) == 0) {
      if (n) *n = t.count;
      return t.entries;
    }
  if (n) *n = 0;
  return nullptr;
}

void unitText(const char* unit, String* out) {
  out->clear();
  if (strlen(unit) == 2 && unit[1] == 'C' && config.temperatureUnit == 1) {
    // The literal is split because F is a hexadecimal digit and would otherwise be read as part of
    // the escape before it.
    out->append("\xC2\xB0" "F");
    return;
  }
  loadStringFromRavlet(*out, unit);
}

void deviceNameText(const Telemetry& t, String* out) {
  out->clear();
  loadStringFromRavlet(*out, t.label);
  if (!config.debug) return;
  out->append(" [");
  out->uint2string(t.id & 0xFFFF, 0, 5, '.', true);
  out->append(':');
  out->uint2string(t.id >> 16, 0, 5, '.', true);
  out->append(']');
}

void valueText(const Telemetry& t, uint32_t second, bool running, String* out) {
  out->clear();
  const uint32_t v = uint32_t(t.value);
  if (t.dataType == Telemetry::TYPE_DATE_TIME) {
    // For dates and times the decimals field selects the form. As a date, 0x0F0618 gives year 24 +
    // 2000, month 6 and day 15; as a time, 0x0D0509 gives 13 hours, 5 minutes and 9 seconds.
    if (t.decimals != 0) {
      out->uint2string((v & 0xFF) + 2000, 0, 0, '.', false);
      out->append('/');
      out->uint2string((v >> 8) & 0xFF, 0, 2, '.', true);
      out->append('/');
      out->uint2string((v >> 16) & 0x1F, 0, 2, '.', true);
    } else {
      out->uint2string((v >> 16) & 0x1F, 0, 0, '.', false);
      out->append(':');
      out->uint2string((v >> 8) & 0xFF, 0, 2, '.', true);
      out->append(':');
      out->uint2string(v & 0xFF, 0, 2, '.', true);
    }
    return;
  }
  if (t.dataType == Telemetry::TYPE_GPS) {
    // Degrees are in bits 16 to 23 and thousandths of a minute in the low 16 bits: 0x2F2EE0 is 47
    // degrees and 12.000 minutes.
    out->uint2string((v >> 16) & 0xFF, 0, 0, '.', false);
    out->append("\xC2\xB0");
    out->uint2string(v & 0xFFFF, 3, 0, '.', false);
    out->append('\'');
    const String& directions = locale.get(LocaleMessages(kSsDirections));
    // Here the decimals field picks the direction letter; an index past the end of the text adds
    // none.
    if (t.decimals < directions.length) out->append(directions.data[t.decimals]);
    return;
  }
  // A received value for which hasValue() is false blinks: it shows in odd seconds and gives way
  // to "-" in even ones. Dates and positions have returned above and do not blink.
  const bool shown = t.hasValue() || ((t.flags & Telemetry::RECEIVED) && (second & 1));
  if (!shown || !running) {
    out->append('-');
    return;
  }
  // The conversion changes the record it is given, so it works on a copy and the model keeps the
  // received value.
  Telemetry converted = t;
  ConvertTelemValues(&converted);
  out->int2string(converted.value, converted.decimals, 0, '.', false);
  String unit;
  loadStringFromRavlet(unit, converted.getConvertedUnit());
  out->append(unit);
}

// Leaves the index untouched when nothing is found, so callers must set it beforehand if they read
// it.
Telemetry* find(Model* m, uint32_t id, uint8_t param, int* index) {
  for (int i = 0; Telemetry* t = m->getTelemetry(i); ++i)
    if (t->id == id && t->param == param) {
      if (index) *index = i;
      return t;
    }
  return nullptr;
}

int count(Model* m) {
  int n = 0;
  while (m->getTelemetry(n)) ++n;
  return n;
}

void deleteSensor(Model* m, Vector<TimerTelemList>* deleted, uint32_t id, uint8_t param) {
  bool listed = false;
  for (int i = 0; i < int(deleted->count); ++i)
    if (uint32_t(deleted->data[i].id) == id && deleted->data[i].param == param) listed = true;
  // Remembered even when the model no longer has the sensor. With a full list the sensor is still
  // removed but not remembered.
  if (!listed && deleted->count < kMaxDeleted) deleted->append(TimerTelemList(DISPLAYED_SENSOR, int32_t(id), param));
  int index = -1;
  if (!find(m, id, param, &index)) return;
  removeAt(m->sensors, index);
  int nameIndex = -1;
  for (int i = 0; Telemetry* t = m->getTelemetry(i); ++i) {
    if (t->id != id) continue;
    if (t->param != 0) return;  // the device still has a value
    if (nameIndex < 0) nameIndex = i;
  }
  // Reached only when no value of the device is left. Removal waits until the loop is over, so the
  // index found there still holds.
  if (nameIndex >= 0) removeAt(m->sensors, nameIndex);
}

void dropDeleted(Model* m, Vector<TimerTelemList>* deleted) {
  for (int i = 0; i < int(deleted->count); ++i) {
    const uint32_t id = uint32_t(deleted->data[i].id);
    const uint8_t param = deleted->data[i].param;
    // Each entry is already in the list, so deleteSensor does not lengthen the list this loop
    // walks.
    if (find(m, id, param)) deleteSensor(m, deleted, id, param);
  }
}

bool deleteRow(Model* m, Vector<TimerTelemList>* deleted, const TimerTelemList& row) {
  // Tested before the bracket opens, so a row without a sensor starts no edit.
  if (row.kind() != DISPLAYED_SENSOR) return false;
  m->startEditing();
  deleteSensor(m, deleted, uint32_t(row.id), row.param);
  m->finishEditing(true);
  return true;
}

int refreshRows(Model* m, Vector<TimerTelemList>* deleted, const Vector<TimerTelemList>& rows,
                void (*rename)(void* context, int row, const String& name), void* context) {
  m->startEditing();
  // Comes first so that sensors added back by the detection are neither renamed nor counted.
  dropDeleted(m, deleted);
  for (int row = 0; row < int(rows.count); ++row) {
    const TimerTelemList& s = rows.data[row];
    if (const Telemetry* t = find(m, uint32_t(s.id), s.param)) {
      String name("");
      loadStringFromRavlet(name, t->label);
      rename(context, row, name);
    }
  }
  const int n = count(m);
  m->finishEditing(true);
  return n;
}

void applyChoices(Model* m, bool logReceiver, const RowChoice* rows, int n) {
  if (logReceiver) m->optionWord = uint16_t(m->optionWord | Model::OW_LOG_RX);
  else m->optionWord = uint16_t(m->optionWord & ~Model::OW_LOG_RX);
  for (int i = 0; i < n; ++i) {
    Telemetry* t = find(m, rows[i].id, rows[i].param);
    // The sensor may have gone since the row was built; its choice is then dropped.
    if (!t) continue;
    if (rows[i].logged) t->flags = uint8_t(t->flags | Telemetry::SAVING);
    else t->flags = uint8_t(t->flags & ~Telemetry::SAVING);
    // A negative unit entry is stored as 0.
    t->unitIndex = uint8_t(rows[i].unit > 0 ? rows[i].unit : 0);
  }
}

bool logsAlarms(const Model* m) { return (m->optionWord & kSsLogAlarms) != 0; }

void applyTransmitterLogging(Model* m, bool alarms, const SwitchItem* controls) {
  if (alarms) m->optionWord = uint16_t(m->optionWord | kSsLogAlarms);
  else m->optionWord = uint16_t(m->optionWord & ~kSsLogAlarms);
  // Copies four entries without a count from the caller, so the array must hold at least
  // kLoggedControls items.
  for (int i = 0; i < kLoggedControls; ++i) m->saveControlSwitches[i] = controls[i];
}

}  // namespace sensorsetup
