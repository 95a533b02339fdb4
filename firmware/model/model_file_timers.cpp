// Model file: timers ("Timer"), logic switches ("Log-Sw"), sequencers ("Seq") and the snap
// roll of each flight mode ("SnapRoll").
#include "model/model_file.h"
#include "model/vectorops.h"

using modelfile::clamp;
using modelfile::In;
using modelfile::Out;

namespace {

// Lies above INT16_MAX (32767), so a lap value fits 16 bits only as an unsigned number. This is
// why the laps are read as uint16_t and cast back to it for saving.
constexpr int32_t kMaxLapValue = 36000;
constexpr int kResultNoSequencerId = 5;

// A timer restores its running values by the model's "Time-Reset": 0 always, 1 for timers
// with a long reset.
bool restoresRunningValues(const Model& m, uint8_t resetType) {
  // Any other "Time-Reset" restores nothing. The setting has to be in the model before its timers
  // are read, or this decides by the old value.
  return m.timeReset == 0 || (m.timeReset == 1 && resetType == Timer::RESET_LONG);
}

// Points as [time, value] pairs; other elements are skipped.
template <typename Insert>
void loadPoints(JsonElements* points, Insert insert) {
  for (int i = 0; points && i < points->count; ++i) {
    JsonElements* pair = Json::findArray(points, i);
    const int32_t* time = Json::findInt(pair, 0);
    const int32_t* value = Json::findInt(pair, 1);
    // Both numbers are limited before they are narrowed: a time of 70000 would wrap to 4464, but
    // becomes 65535. A pair that lacks either number adds no point.
    if (time && value) insert(uint16_t(clamp(*time, 0, UINT16_MAX)), int8_t(clamp(*value, -125, 125)));
  }
}

// Joins the two parallel arrays into the form that loadPoints reads: times 0 and 10 with values 0
// and 100 give [[0, 0], [10, 100]].
void savePoints(Out& out, const char* key, const uint16_t* times, const int8_t* values, int count) {
  out.beginArray(key);
  for (int i = 0; i < count; ++i) {
    out.j.openArray();
    out.j.addInt(times[i]);
    out.j.addInt(values[i]);
    out.j.closeArray();
  }
  out.endArray();
}

}  // namespace

// ---- "Timer" ----

int Model::File::loadTimer(Model* m, JsonMembers* members) {
  In in(members);
  const char* label = in.text("Label");
  const int32_t* initial = in.integer("Init-Time");
  const int32_t* target = in.integer("Dest-Time");
  const int32_t* kind = in.integer("Tim-Type");
  const int32_t* report = in.integer("Report-Type");
  const int32_t* reset = in.integer("Reset-Type");
  const int32_t* modes = in.integer("All-Modes");
  // All seven keys are needed. If one is missing the timer is left out, yet the result is 0, so
  // this is not reported as an error.
  if (!label || !initial || !target || !kind || !report || !reset || !modes) return 0;

  Timer t;
  uint8_t vibration = 0;
  in.get("Vib", &vibration, 0, 2);
  // Both switches start from the new timer's defaults, because setValues takes all values at once
  // and a missing key must not change them.
  SwitchItem start = t.startSwitch;
  SwitchItem resetSwitch = t.resetSwitch;
  in.sw("Switch", &start);
  in.sw("Sw-Rst", &resetSwitch);
  FixedText<Timer::kLabelSize> name;
  modelfile::assignCut(name, label);
  // Limited once and used twice, for setValues and for the decision on the running values.
  const uint8_t resetType = uint8_t(clamp(*reset, 0, 1));
  t.setValues(name.data, *initial, *target, uint8_t(clamp(*kind, 0, 2)), uint8_t(clamp(*report, 0, 4)),
              start, resetType, vibration, int8_t(clamp(*modes, INT8_MIN, INT8_MAX)), resetSwitch);
  in.get("ID", &t.id, INT16_MIN, INT16_MAX);
  if (restoresRunningValues(*m, resetType)) {
    in.get("Time", &t.time, INT32_MIN, INT32_MAX);
    // Lap values are tenths of a second up to ten hours, kept in 16 bits.
    uint16_t laps[Timer::kLaps];
    // The array is not initialised; n says how many laps were read, and only these are copied.
    // With no laps the timer's count stays as it was.
    const int n = in.prefix("Round-Val", laps, Timer::kLaps, 0, kMaxLapValue);
    // A lap of 36000 is held as -29536 in the signed field; saveTimer's cast to uint16_t makes it
    // 36000 again.
    for (int i = 0; i < n; ++i) t.laps[i] = int16_t(laps[i]);
    if (n > 0) t.lapCount = int8_t(n);
  }
  appendItem(m->timers, t);  // a full list skips it
  return 0;
}

void Model::File::saveTimer(Json& json, const Timer& t) {
  Out out(json);
  json.openObject();
  out.type("Timer");
  out.text("Label", t.name.data);
  out.integer("ID", t.id);
  out.integer("Init-Time", t.initTime);
  out.integer("Dest-Time", t.destTime);
  out.integer("Tim-Type", t.type());
  out.integer("Report-Type", t.reportType());
  out.integer("Vib", t.vibration());
  out.sw("Switch", t.startSwitch);
  out.sw("Sw-Rst", t.resetSwitch);
  out.integer("Reset-Type", t.resetType());
  out.integer("All-Modes", t.allModes);
  out.integer("Time", t.time);
  // The count is signed and is held to 0 up to kLaps here, so the loop below cannot run past the
  // array.
  const int laps = t.lapCount > 0 ? (t.lapCount < Timer::kLaps ? t.lapCount : Timer::kLaps) : 0;
  // Without laps the number written depends on the generation. loadTimer does not read this key;
  // it counts the laps in "Round-Val" itself.
  out.integer("Round-Len", laps > 0 ? laps : gen::kTimerNoLapsWritten);
  out.beginArray("Round-Val");
  for (int i = 0; i < laps; ++i) json.addInt(uint16_t(t.laps[i]));
  out.endArray();
  json.closeObject();
}

void Model::File::writeTimers(Model& m, Json& json) {
  Out out(json);
  out.beginList("Timers", "Timers");
  for (int i = 0; i < m.timers.count; ++i) saveTimer(json, m.timers.data[i]);
  out.endList();
}

// ---- "Log-Sw" ----

int Model::File::loadLogSwitch(Model* m, JsonMembers* members) {
  In in(members);
  const int32_t* index = in.integer("Index");
  // A missing or negative index gives 1. An index for which the model has no logic switch gives 0,
  // and the object is passed over.
  if (!index || *index < 0) return 1;
  LogicSwitch* ls = m->getLogicSwitch(*index);
  if (!ls) return 0;
  in.flag("Enabled", &ls->flags, uint8_t(LogicSwitch::ENABLED));
  in.label("Label", ls->label);
  in.sw("Switch1", &ls->inputA);
  in.sw("Switch2", &ls->inputB);
  uint8_t v;
  // Two conditions share a byte, the first in the low half and the second in the high half. Each
  // write keeps the other half: conditions 3 and 5 give 0x53. The limit of 6 fits in four bits.
  if (in.get("Cond1", &v, 0, 6)) ls->conditions = uint8_t((ls->conditions & 0xF0) | v);
  if (in.get("Cond2", &v, 0, 6)) ls->conditions = uint8_t((ls->conditions & 0x0F) | (v << 4));
  in.get("Value1", &ls->referenceA, INT16_MIN, INT16_MAX);
  in.get("Value2", &ls->referenceB, INT16_MIN, INT16_MAX);
  in.get("Log-Type", &ls->combination, 0, 8);
  // Packed like the conditions, with the up type in the low half and the down type in the high
  // half.
  if (in.get("Up-Type", &v, 0, 1)) ls->upDownType = uint8_t((ls->upDownType & 0xF0) | v);
  if (in.get("Dn-Type", &v, 0, 1)) ls->upDownType = uint8_t((ls->upDownType & 0x0F) | (v << 4));
  // Times of up to 25.5 s kept in bytes.
  in.get("Up-Time", &ls->upTime, 0, 255);
  in.get("Dn-Time", &ls->downTime, 0, 255);
  return 0;
}

void Model::File::saveLogSwitch(Json& json, const LogicSwitch& ls, int index) {
  Out out(json);
  json.openObject();
  out.type("Log-Sw");
  out.integer("Index", index);
  out.flag("Enabled", ls.flags & LogicSwitch::ENABLED);
  out.text("Label", ls.label.data);
  out.sw("Switch1", ls.inputA);
  out.sw("Switch2", ls.inputB);
  out.integer("Cond1", ls.conditions & 0x0F);
  // The byte is unsigned, so the shift alone leaves the high half: 0x53 gives 5.
  out.integer("Cond2", ls.conditions >> 4);
  out.integer("Value1", ls.referenceA);
  out.integer("Value2", ls.referenceB);
  out.integer("Log-Type", ls.combination);
  out.integer("Up-Type", ls.upDownType & 0x0F);
  out.integer("Dn-Type", ls.upDownType >> 4);
  out.integer("Up-Time", ls.upTime);
  out.integer("Dn-Time", ls.downTime);
  json.closeObject();
}

void Model::File::writeLogSwitches(Model& m, Json& json) {
  Out out(json);
  out.beginList("LogSwitch", "LogSwitch");
  // The list position is saved as the index, which is what loadLogSwitch looks the switch up by.
  for (int i = 0; i < m.logicSwitches.count; ++i) saveLogSwitch(json, m.logicSwitches.data[i], i);
  out.endList();
}

// ---- "Seq" ----

int Model::File::loadSequence(Model* m, JsonMembers* members) {
  In in(members);
  const int32_t* id = in.integer("ID");
  if (!id) return kResultNoSequencerId;
  // IDs count from 1 in the file and from 0 in the model. The range is tested before the
  // subtraction, so getSequencer sees only 0 to kSequencers - 1.
  Sequencer* s = (*id >= 1 && *id <= kSequencers) ? m->getSequencer(*id - 1) : nullptr;
  if (!s) return 0;
  in.sw("Switch", &s->seqSwitch);
  in.label("Label", s->label);
  in.get("Override", &s->outputNumber, 0, modelfile::kChannels);
  in.flag("Asymm", &s->options, uint8_t(Sequencer::ASYMMETRIC));
  in.flag("Cycle", &s->options, uint8_t(Sequencer::CYCLE));
  in.flag("Finish", &s->options, uint8_t(Sequencer::FINISH));
  // "Points" go to the forward run and "PointsB" to the return run. Both are read before the
  // resting state is set below, which needs the number of return points.
  loadPoints(in.array("Points"), [s](uint16_t t, int8_t v) { s->insertPoint(t, v); });
  loadPoints(in.array("PointsB"), [s](uint16_t t, int8_t v) { s->insertPointBack(t, v); });
  // An asymmetric sequencer rests at the end of its return run.
  if ((s->options & Sequencer::ASYMMETRIC) && s->returnCount > 0) {
    s->options &= uint8_t(~(Sequencer::FORWARD | Sequencer::TURNED));
    // The running time counts in hundredths of a point's time unit: a last return point at 50
    // gives 5000. The cast keeps the product in 32 bits; its largest value is 6553500.
    s->time = int32_t(s->returnTimes[s->returnCount - 1]) * 100;
  }
  return 0;
}

// Writes every sequencer, even one without points, with an ID one above its array index to match
// loadSequence.
void Model::File::saveSequence(Json& json, const Sequencer* sequencers) {
  Out out(json);
  out.beginArray("Sequence");
  for (int i = 0; i < kSequencers; ++i) {
    const Sequencer& s = sequencers[i];
    json.openObject();
    out.type("Seq");
    out.integer("ID", i + 1);
    out.sw("Switch", s.seqSwitch);
    out.text("Label", s.label.data);
    out.integer("Override", s.outputNumber);
    out.flag("Asymm", s.options & Sequencer::ASYMMETRIC);
    out.flag("Cycle", s.options & Sequencer::CYCLE);
    out.flag("Finish", s.options & Sequencer::FINISH);
    savePoints(out, "Points", s.forwardTimes, s.forwardValues, s.forwardCount);
    savePoints(out, "PointsB", s.returnTimes, s.returnValues, s.returnCount);
    json.closeObject();
  }
  out.endArray();
}

void Model::File::writeSequences(Model& m, Json& json) { saveSequence(json, m.sequencers); }

// ---- "SnapRoll" ----

int Model::File::loadSnapRoll(Model* m, JsonMembers* members) {
  In in(members);
  const int32_t* modeIndex = in.integer("Flight-Mode");
  // Here a mode beyond the model's count is an error too, unlike in loadMix, which passes over
  // such an object with 0.
  if (!modeIndex || *modeIndex < 0 || *modeIndex >= m->flightModeCount) return 1;
  SnapRoll& snap = m->flightModes[*modeIndex].snapRoll;
  in.flag("Mode", &snap.mode, uint8_t(1));
  in.sw("Master-Sw", &snap.masterSwitch);
  in.each("Ail", snap.aileron, 4, -125, 125);
  in.each("Elev", snap.elevator, 4, -125, 125);
  in.each("Rud", snap.rudder, 4, -125, 125);
  in.each("DelP", snap.delayPos, 4, 0, 100);
  in.each("DelN", snap.delayNeg, 4, 0, 100);
  JsonElements* switches = in.array("Switch");
  // Switches are matched by position. One that has no text in the file keeps its present setting.
  for (int i = 0; i < 4; ++i)
    if (String* s = Json::findString(switches, i)) Model::loadSwitch(s->data, &snap.switches[i]);
  return 0;
}

void Model::File::saveSnapRoll(Json& json, const SnapRoll& snap, int mode) {
  Out out(json);
  json.openObject();
  out.type("SnapRoll");
  out.integer("Flight-Mode", mode);
  out.flag("Mode", snap.mode);
  out.sw("Master-Sw", snap.masterSwitch);
  out.array("Ail", snap.aileron, 4);
  out.array("Elev", snap.elevator, 4);
  out.array("Rud", snap.rudder, 4);
  out.array("DelP", snap.delayPos, 4);
  out.array("DelN", snap.delayNeg, 4);
  out.beginArray("Switch");
  for (const SwitchItem& s : snap.switches) Model::saveSwitch(json, s);
  out.endArray();
  json.closeObject();
}

void Model::File::writeSnapRolls(Model& m, Json& json) {
  Out out(json);
  out.beginArray("SnapRolls");
  // Each flight mode has exactly one snap roll, so the loop index is all that is needed to find
  // its mode again.
  for (int i = 0; i < m.flightModeCount; ++i) saveSnapRoll(json, m.flightModes[i].snapRoll, i);
  out.endArray();
}
