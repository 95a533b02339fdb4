/*
 * Reads and changes a model's alarms and builds the texts the alarm forms show. Functions that
 * take a model and an index open the editing bracket themselves, and all but beginEdit close it
 * again. Those that take an AlarmSound reference open none and work on the record their caller
 * holds. Adding and deleting end the bracket with true; plain reads and the acknowledgement marks
 * end it with false.
 */
#include "audio/alarmedit.h"

#include "audio/units.h"
#include "gen_traits.h"
#include "model/model.h"
#include "runtime/config.h"
#include "runtime/locale.h"
#include "runtime/txhelpers.h"

namespace alarmedit {

namespace {

constexpr int kMsgVolt = 34;
constexpr int kMsgVoltageRx = 258;
constexpr int kMsgAlarm = 432;

}  // namespace

// The bracket is closed before the count is returned, so addAlarm and canDelete ask for the count
// before any bracket of their own is open.
int alarmCount(Model* m) {
  m->startEditing();
  const int n = int(m->alarms.count);
  m->finishEditing(false);
  return n;
}

int addAlarm(Model* m) {
  if (alarmCount(m) >= Model::kMaxAlarms) return -1;
  m->startEditing();
  const int result = m->addAlarmSound(AlarmSound());
  // Read while the bracket is still open: the new alarm is the last one, so with four alarms
  // before, the count is now 5 and the index 4. A non-zero result discards it.
  const int index = int(m->alarms.count) - 1;
  m->finishEditing(true);
  return result == 0 ? index : -1;
}

// The generation's traits set the lower bound: with a bound of 1 index 0 is refused, with 0 only
// negative indices are.
bool canDelete(Model* m, int index) { return index >= gen::kFirstDeletableAlarm && index < alarmCount(m); }

bool deleteAlarm(Model* m, int index) {
  if (!canDelete(m, index)) return false;
  m->startEditing();
  m->deleteAlarmSound(index);
  m->finishEditing(true);
  return true;
}

// A caller that gets a pointer owes the matching finishEditing, with true once it has written, as
// FormAlarmEdit::changed does.
AlarmSound* beginEdit(Model* m, int index) {
  m->startEditing();
  AlarmSound* a = m->getAlarm(index);
  if (!a) m->finishEditing(false);
  return a;
}

bool isActive(Model* m, int index) {
  m->startEditing();
  const AlarmSound* a = m->getAlarm(index);
  const bool active = a && (a->flagsB & AlarmSound::ACTIVE);
  m->finishEditing(false);
  return active;
}

void playVibration(Model* m, int index) {
  m->startEditing();
  const AlarmSound* a = m->getAlarm(index);
  const uint8_t vibration = a ? a->vibration : 0;
  m->finishEditing(false);
  // Started from the copied value, after the bracket has been closed.
  if (vibration != 0) config.startVibration(vibration);
}

uint8_t stepRepeat(AlarmSound& a) {
  const uint8_t next = uint8_t((repeat(a) + 1) % 3);
  // Only the repeat bits are replaced; the kind, the comparison and the throttle flag share this
  // byte and must survive.
  a.flagsA = uint8_t((a.flagsA & ~AlarmSound::REPEAT_MASK) | (next << AlarmSound::REPEAT_SHIFT));
  return next;
}

void appendText(String& out, const char* text, uint8_t k) {
  if (k == kKindSensor) appendStringFromRavlet(out, text);
  else out.append(text);
}

void describe(Model* m, const AlarmSound& a, String& label, String& condition) {
  label.clear();
  condition.clear();
  // Tested before the kind, so the row is the same whatever kind bits the alarm carries. A stored
  // 480 reads "X < 4.80" and the volt unit.
  if (isReceiverAlarm(a)) {
    label.assign(locale.get(LocaleMessages(kMsgVoltageRx)));
    condition.assign("X < ");
    condition.int2string(a.value, 2, 0, '.', false);
    condition.append(locale.get(LocaleMessages(kMsgVolt)));
    return;
  }
  const uint8_t k = kind(a);
  // Alarms of other kinds leave both texts empty, as cleared above.
  if (k != kKindSensor && k != kKindDevice) return;
  const Telemetry t = m->getTelemetryById(a.sensorId, a.sensorParam);
  // A record with identifier and parameter both 0 stands for a value the model does not know.
  if (t.id == 0 && t.param == 0) {
    label.assign("...");
    return;
  }
  appendText(label, t.label, k);
  condition.assign((a.flagsA & AlarmSound::VAR_GREATER) ? "X > " : "X <= ");
  condition.int2string(a.value, a.decimals, 0, '.', false);
  appendText(condition, t.unit, k);
}

void formatValueLine(Model* m, const AlarmSound& a, String& out) {
  out.clear();
  const Telemetry t = m->getTelemetryById(a.sensorId, a.sensorParam);
  const uint8_t k = kind(a);
  if (t.id == 0 && t.param == 0) {
    out.assign("N/A");
    return;
  }
  if (!t.hasValue()) {
    out.assign("-");
    return;
  }
  out.int2string(t.value, t.decimals, 0, '.', false);
  appendText(out, t.unit, k);
  if (t.unitIndex == 0) return;
  // The conversion changes the record it is given, so it works on a copy and t keeps the sensor's
  // own unit for the threshold below.
  Telemetry shown = t;
  ConvertTelemValues(&shown);
  out.append(" /");
  out.int2string(shown.value, shown.decimals, 6, '.', false);
  appendText(out, shown.unit, k);
  Telemetry threshold = t;
  // The threshold takes the place of the readings in a copy of the sensor's record, so it goes
  // through the same unit conversion as the live value.
  threshold.value = threshold.reference = threshold.minimum = threshold.maximum = a.value;
  threshold.decimals = a.decimals;
  ConvertTelemValues(&threshold);
  out.append("   (");
  out.int2string(threshold.value, threshold.decimals, 6, '.', false);
  appendText(out, threshold.unit, k);
  out.append(")");
}

int sensorEntry(const Vector<TimerTelemList>& entries, const AlarmSound& a) {
  if (a.sensorId == 0 && a.sensorParam == 0) return 0;
  // Maps kind 3 to 2 on both sides, so an alarm stored as a device value still finds a sensor
  // entry with the same identifier and parameter.
  auto same = [](uint8_t k) { return k == kKindDevice ? kKindSensor : k; };
  // Starts at 1 because entry 0 is the "..." line, which is also the answer when nothing matches.
  for (unsigned i = 1; i < entries.count; ++i) {
    const TimerTelemList& e = entries.data[i];
    if (uint32_t(e.id) == a.sensorId && e.param == a.sensorParam && same(e.kind()) == same(kind(a))) return int(i);
  }
  return 0;
}

bool pickValue(Model* m, AlarmSound& a, const TimerTelemList* entry) {
  const uint32_t id = entry ? uint32_t(entry->id) : 0;
  const uint8_t param = entry ? entry->param : 0;
  const uint8_t k = entry ? entry->kind() : 0;
  // The form calls this on every change of a field, so an unchanged value must leave the kind and
  // decimals alone.
  if (id == a.sensorId && param == a.sensorParam) return false;
  a.sensorId = id;
  a.sensorParam = param;
  a.flagsA = uint8_t((a.flagsA & ~AlarmSound::STYPE_MASK) | (k & AlarmSound::STYPE_MASK));
  const Telemetry t = m->getTelemetryById(id, param);
  // A value the model does not know leaves the alarm's decimals as they were.
  if ((k == kKindSensor || k == kKindDevice) && (t.id != 0 || t.param != 0)) a.decimals = t.decimals;
  return true;
}

void preflightLine(const AlarmSound& a, const Telemetry& t, String& out) {
  const uint8_t k = kind(a);
  out.assign(locale.get(LocaleMessages(kMsgAlarm)));
  out.append(": ");
  appendText(out, t.label, k);
  out.append((a.flagsA & AlarmSound::VAR_GREATER) ? " > " : " < ");
  out.int2string(a.value, a.decimals, 0, '.', false);
  appendText(out, t.unit, k);
  out.append("  (");
  out.int2string(t.value, t.decimals, 0, '.', false);
  out.append(")");
}

void preflightLines(Model* m, Vector<String*>& lines) {
  m->startEditing();
  // The loop ends at the first index for which getAlarm gives null; the bracket stays open while
  // the pointers are in use.
  for (int i = 0; AlarmSound* a = m->getAlarm(i); ++i) {
    if (!(a->flagsB & AlarmSound::PREFLIGHT) || (a->flagsB & AlarmSound::SATISFIED)) continue;
    const Telemetry t = m->getTelemetryById(a->sensorId, a->sensorParam);
    if (t.id == 0 && t.param == 0) continue;
    auto* line = new String();
    preflightLine(*a, t, *line);
    // The line belongs to the caller only once it is found at the end of the list; until then it
    // has to be freed here.
    lines.append(line);
    if (lines.count == 0 || lines.data[lines.count - 1] != line) delete line;  // no room: the line is dropped
  }
  m->finishEditing(false);
}

// Afterwards preflightLines gives no lines for as long as the marks stay set.
void acknowledgeAll(Model* m) {
  m->startEditing();
  for (int i = 0; AlarmSound* a = m->getAlarm(i); ++i) a->flagsB |= AlarmSound::SATISFIED;
  m->finishEditing(false);
}

}  // namespace alarmedit
