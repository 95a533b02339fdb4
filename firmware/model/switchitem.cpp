// Evaluation, labels and loading of switch items.
#include <math.h>

#include "gen_traits.h"
#include "model/model.h"
#include "model/pipeline.h"
#include "model/vectorops.h"
#include "runtime/config.h"
#include "runtime/fwmath.h"
#include "runtime/voicecommands.h"

// The tables from here on are looked up by position, so the order of their entries is the mapping
// from source to label. entry() checks the index inside this file; buildSwitches() reads
// TIMER_NAMES directly and does its own check.
const char* const VOICECMD_NAMES[16] = {"KEY", "V01", "V02", "V03", "V04", "V05", "V06", "V07",
                                        "V08", "V09", "V10", "V11", "V12", "V13", "V14", "V15"};
const char* const ACCELR_NAMES[8] = {"GX", "GY", "GZ", "G/L", "G/R", "GXL", "GXR", "GHi"};
const char* const TIMER_NAMES[10] = {"T01", "T02", "T03", "T04", "T05",
                                     "T06", "T07", "T08", "T09", "T10"};
const char* const CHANNEL_NAMES[24] = {"O1",  "O2",  "O3",  "O4",  "O5",  "O6",  "O7",  "O8",
                                       "O9",  "O10", "O11", "O12", "O13", "O14", "O15", "O16",
                                       "O17", "O18", "O19", "O20", "O21", "O22", "O23", "O24"};
const char* const FM_NAMES[10] = {"FM0", "FM1", "FM2", "FM3", "FM4",
                                  "FM5", "FM6", "FM7", "FM8", "FM9"};
const char* const SEQUENCER_NAMES[10] = {"Q1", "Q2", "Q3", "Q4", "Q5",
                                         "Q6", "Q7", "Q8", "Q9", "Q10"};
const char* const PPM_NAMES[8] = {"CH1", "CH2", "CH3", "CH4", "CH5", "CH6", "CH7", "CH8"};
const char* const TRIM_NAMES[6] = {"Tr1", "Tr2", "Tr3", "Tr4", "Tr5", "Tr6"};
const char* const LOG_MAX_NAME = "MAX";

namespace {

const char* const kUnknown = "??";

template <int N>
const char* entry(const char* const (&table)[N], int index) {
  return (index >= 0 && index < N) ? table[index] : kUnknown;
}

int16_t saturate16(int v) { return int16_t(v < -32768 ? -32768 : v > 32767 ? 32767 : v); }

bool inRange(int v, int lo, int hi) { return v >= lo && v <= hi; }

// Holds the model's editing guard for the lifetime of the object when it was free.
class EditingScope {
public:
  explicit EditingScope(Model* m) : m_(m), took_(m->startEditingIf()) {}
  // Releases the guard only if this object took it. When an outer caller already holds it,
  // startEditingIf() returns false and the guard stays with that caller.
  ~EditingScope() {
    if (took_) m_->finishEditing(false);
  }
  EditingScope(const EditingScope&) = delete;
  EditingScope& operator=(const EditingScope&) = delete;

private:
  Model* m_;
  bool took_;
};

// How a source's value becomes a switch decision.
enum Decision { HYSTERESIS, NO_HYSTERESIS, EQUALITY, ALWAYS_ON, CONTROL_POSITION };

}  // namespace

int16_t SwitchItem::applyBinarySwitch(int16_t v, bool hysteresis) {
  const int t = value;
  // The two end positions are settled before the hysteresis: with the switch point at 4000 and v =
  // 4000 the distance is 0, so the item would otherwise keep its last state and could not turn on
  // at full travel.
  if (t == 4000 && v >= 4000) {
    flags |= STATE;
    return 4000;
  }
  if (t == -4000 && v <= -4000) {
    flags &= uint8_t(~STATE);
    return -4000;
  }
  const int d = v - t;
  // With the switch point at 500, 580 is 80 away and repeats the last decision, 600 turns the item
  // on and 400 turns it off. Without hysteresis, v equal to the switch point counts as off.
  if (hysteresis && d >= -99 && d <= 99) return (flags & STATE) ? 4000 : -4000;
  if (d <= 0) {
    flags &= uint8_t(~STATE);
    return -4000;
  }
  flags |= STATE;
  return 4000;
}

int16_t SwitchItem::applyPropAndCenter(int16_t v, bool hysteresis) {
  if (!isProportional()) return applyBinarySwitch(v, hysteresis);
  // Full range passes unchanged. Half range maps -4000..4000 to 0..4000, so 2000 becomes 3000;
  // reversed, that is returned as -1000 and decide() negates it to 1000.
  if (flags & FULL_RANGE) return v;
  // Half range from the bottom; reversed, the caller's negation gives 4000 - r.
  const int r = (v + 4000) / 2;
  return int16_t(isReversed() ? r - 4000 : r);
}

ControlItem* SwitchItem::getAssignedControl() const {
  if (!isControl() || id <= 0 || controlIndex >= Control::kCount) return nullptr;
  return &config.controls.item(controlIndex);
}

// The source's value v turned into the switch's output.
int16_t SwitchItem::decide(int v, int decision) {
  int r;
  // Proportional items ignore both the decision and the switch point. The second saturation is
  // needed because negating -32768 gives 32768, which does not fit int16_t.
  if (isProportional()) {
    r = applyPropAndCenter(saturate16(v), false);
    return saturate16(isReversed() ? -r : r);
  }
  switch (decision) {
    case HYSTERESIS:
      r = applyPropAndCenter(saturate16(v), true);
      break;
    case NO_HYSTERESIS:
      r = applyPropAndCenter(saturate16(v), false);
      break;
    case CONTROL_POSITION:
      // The position must match the switch point exactly, and STATE is not touched here.
      r = v == value ? 4000 : -4000;
      break;
    default:  // equality decided above, always-on
      r = v;
      break;
  }
  return int16_t(isReversed() ? -r : r);
}

int16_t SwitchItem::controlValue() {
  if (controlIndex >= Control::kCount) return 0;
  ControlItem& c = config.controls.item(controlIndex);
  // decide() of a proportional item, spelled out: the pipeline reads these most.
  if (isProportional()) return pipeline::proportionalValue(*this, c.value);
  if (flags & THRESHOLD_MODE) return decide(c.getValue(true), HYSTERESIS);
  return decide(c.getValue(false), CONTROL_POSITION);
}

int16_t SwitchItem::getValue() {
  // A control's position is read without the model: most switches of a tick are controls.
  if (isControl() && !TeacherActive) return controlValue();
  return sourceValue();
}

int16_t SwitchItem::sourceValue() {
  const bool fullRange = (flags & FULL_RANGE) != 0;

  // An enabled trainer output assigned to the same source takes precedence, and the first match in
  // the array wins. Without a match the item is read as usual below.
  if (TeacherActive) {
    for (const TrainerOutput& e : config.getModel()->trainerOutputs) {
      if (!e.enable || e.channel <= 0) continue;
      // An unassigned output would otherwise match an unassigned item, since both have id 0 and
      // source -1.
      if (e.control.isControl() && e.control.id <= 0) continue;
      if (e.control.id != id || e.control.source != source) continue;
      const int s = Control::getStudentInput(uint8_t(e.channel - 1));
      int r;
      if (isProportional()) r = fullRange ? s : (s + 4000) / 2;
      else if (isControl()) r = (value - 1332 <= s && s <= value + 1332) ? 4000 : -4000;
      else r = s > value ? 4000 : -4000;
      return saturate16(isReversed() ? -r : r);
    }
  }

  if (isControl()) return controlValue();

  Model* model = config.getModel();
  EditingScope scope(model);
  const int src = source;
  int v = 0;
  Decision decision = HYSTERESIS;
  if (inRange(src, SOURCE_LOGIC_FIRST, SOURCE_LOGIC_LAST)) {
    const LogicSwitch* ls = checkedAt(model->logicSwitches, src);
    if (!ls) return 0;
    // Uses the stored result and does not evaluate the logic switch, so logic switches that refer
    // to one another cannot recurse here.
    v = ls->previousValue;
  } else if (inRange(src, SOURCE_VOICE_FIRST, SOURCE_VOICE_LAST)) {
    v = (config.voiceData && config.voiceData->recognisedCommand == src - 31) ? 4000 : -4000;
    decision = EQUALITY;
  } else if (inRange(src, SOURCE_TELEMETRY_FIRST, SOURCE_TELEMETRY_LAST)) {
    const TelemetryControl* tc = checkedAt(model->telemetryControls, src - SOURCE_TELEMETRY_FIRST);
    if (!tc) return 0;
    v = tc->output;
    decision = NO_HYSTERESIS;
  } else if (inRange(src, SOURCE_MOTION_FIRST, SOURCE_MOTION_LAST)) {
    const int axis = src - SOURCE_MOTION_FIRST;
    v = model->accelerometer.getAxis(uint8_t(axis), true);
    // Axes 3 and up leave before decide(), so neither the switch point nor the proportional flag
    // applies to them; only the reversal does.
    if (axis >= 3) return saturate16(isReversed() ? -v : v);
  } else if (src == SOURCE_TIMER) {
    const Timer* t = model->getTimerById(id);
    // A missing timer counts as 0 and still passes through decide(), whereas a missing logic
    // switch, telemetry control, function or channel returns a plain 0.
    v = t ? clamp4000(t->getPropControlTime()) : 0;
    decision = NO_HYSTERESIS;
  } else if (src == SOURCE_FUNCTION) {
    if (id == FUNC_BUTTERFLY) {
      v = clamp4000(model->delayedValues[0]);
    } else {
      const ModelFunction* f = model->getFunctionById(id);
      if (!f) return 0;
      v = clamp4000(f->output);
    }
  } else if (src == SOURCE_CHANNEL) {
    const ModelServo* s = model->getServo(id);
    if (!s) return 0;
    v = clamp4000(s->getLastValue());
  } else if (src == SOURCE_FLIGHT_MODE) {
    const int m = model->currentFlightMode;
    // The range check comes first because it guards the array access. The item is matched by the
    // mode's id, not by its place in the array.
    const bool on = m >= 0 && m < model->flightModeCount && model->flightModes[m].id == id;
    v = on ? 4000 : -4000;
    decision = EQUALITY;
  } else if (inRange(src, SOURCE_SEQUENCER_FIRST, SOURCE_SEQUENCER_LAST)) {
    v = clamp4000(model->sequencers[src - SOURCE_SEQUENCER_FIRST].output);
    decision = NO_HYSTERESIS;
  } else if (inRange(src, SOURCE_TRAINER_FIRST, SOURCE_TRAINER_LAST)) {
    v = clamp4000(Control::getPPMInput(uint8_t(src - SOURCE_TRAINER_FIRST)));
  } else if (inRange(src, SOURCE_TRIM_FIRST, SOURCE_TRIM_LAST)) {
    v = clamp4000(model->getTrim(src - SOURCE_TRIM_FIRST, false, nullptr) * 40);
    decision = NO_HYSTERESIS;
  } else if (inRange(src, SOURCE_APP_FIRST, SOURCE_APP_LAST)) {
    // A value of 0.5 becomes 2000. NaN has to be caught before the clamp, because both comparisons
    // there are false for it and it would reach lroundf().
    float f = model->luaControls[src - SOURCE_APP_FIRST].value * 4000.0f;
    if (!(f == f)) f = 0;  // NaN
    v = int(lroundf(f < -4000.0f ? -4000.0f : f > 4000.0f ? 4000.0f : f));
    decision = NO_HYSTERESIS;
  } else if (src == SOURCE_ALWAYS_ON) {
    v = 4000;
    decision = ALWAYS_ON;
  } else {
    // Numbers between the source ranges, such as 72, give 0, which is neither on (4000) nor off
    // (-4000), and REVERSE has no effect on it.
    return 0;
  }
  return decide(v, decision);
}

// The text is not copied: it belongs to a control, the model or a constant table and lasts only as
// long as its holder.
const char* SwitchItem::getLabel() const {
  if (isControl()) return controlIndex < Control::kCount ? config.controls.item(controlIndex).label : kUnknown;
  Model* model = config.getModel();
  EditingScope scope(model);
  const int src = source;
  if (inRange(src, SOURCE_LOGIC_FIRST, SOURCE_LOGIC_LAST)) {
    const LogicSwitch* ls = checkedAt(model->logicSwitches, src);
    if (!ls) return kUnknown;
    return gen::kLogicSwitchLabelIsText ? ls->label.data : ls->shortName;
  }
  if (inRange(src, SOURCE_VOICE_FIRST, SOURCE_VOICE_LAST)) return entry(VOICECMD_NAMES, src - 31);
  if (inRange(src, SOURCE_TELEMETRY_FIRST, SOURCE_TELEMETRY_LAST)) {
    const TelemetryControl* tc = checkedAt(model->telemetryControls, src - SOURCE_TELEMETRY_FIRST);
    return tc ? tc->label.data : kUnknown;
  }
  if (inRange(src, SOURCE_MOTION_FIRST, SOURCE_MOTION_LAST)) return entry(ACCELR_NAMES, src - SOURCE_MOTION_FIRST);
  if (src == SOURCE_TIMER) return entry(TIMER_NAMES, model->getTimerIndexById(id));
  if (src == SOURCE_FUNCTION) return id > FUNC_LAST_NAMED ? FUNC_NAMES[0] : entry(FUNC_NAMES, id);
  if (src == SOURCE_CHANNEL) return entry(CHANNEL_NAMES, id);
  if (src == SOURCE_FLIGHT_MODE) {
    // The label follows the position, not the id: a mode with id 7 in third place is shown as
    // "FM2".
    for (int m = 0; m < model->flightModeCount; ++m)
      if (model->flightModes[m].id == id) return entry(FM_NAMES, m);
    return kUnknown;
  }
  if (inRange(src, SOURCE_SEQUENCER_FIRST, SOURCE_SEQUENCER_LAST)) return entry(SEQUENCER_NAMES, src - SOURCE_SEQUENCER_FIRST);
  if (inRange(src, SOURCE_TRAINER_FIRST, SOURCE_TRAINER_LAST)) return entry(PPM_NAMES, src - SOURCE_TRAINER_FIRST);
  if (inRange(src, SOURCE_TRIM_FIRST, SOURCE_TRIM_LAST)) return entry(TRIM_NAMES, src - SOURCE_TRIM_FIRST);
  if (inRange(src, SOURCE_APP_FIRST, SOURCE_APP_LAST)) {
    const char* label = model->luaControls[src - SOURCE_APP_FIRST].label.data;
    return label ? label : kUnknown;
  }
  if (src == SOURCE_ALWAYS_ON) return LOG_MAX_NAME;
  return kUnknown;
}

void SwitchItem::loadSwitch(int16_t controlId, int8_t src, bool reverse, bool proportional,
                            bool fullRange, bool bit5, int16_t switchPoint, bool thresholdMode) {
  // source must be set first, because isControl() below reads it.
  source = src;
  id = controlId;
  uint8_t f = flags & (STATE | PROPORTIONAL_ALLOWED | NO_VOICE_COMMANDS);
  if (isControl()) {
    // The index is looked up afresh from the id. If it stays negative, kNoControl is stored and
    // controlValue() then returns 0.
    int index = -1;
    config.controls.getItemById(controlId, &index);
    controlIndex = index < 0 ? kNoControl : uint8_t(index);
    value = switchPoint;
    if (thresholdMode) f |= THRESHOLD_MODE;
  } else {
    controlIndex = kNoControl;
    // Every non-control source is put in switch-point mode. If the argument was false, the switch
    // point becomes 0 and the one passed in is ignored.
    f |= THRESHOLD_MODE;
    value = thresholdMode ? switchPoint : 0;
  }
  if (reverse) f |= REVERSE;
  if (fullRange) f |= FULL_RANGE;
  if (proportional && (f & PROPORTIONAL_ALLOWED)) f |= PROPORTIONAL;
  if (bit5) f |= 0x20;
  flags = f;
}

namespace {

// Float to int truncating toward zero, held to +-32767 (NaN gives 0).
int truncated(float f) {
  // Both checks come before the cast: converting NaN, or a float outside the range of int, to int
  // is undefined.
  if (!(f == f)) return 0;
  return f >= 32767.0f ? 32767 : f <= -32767.0f ? -32767 : int(f);
}

}  // namespace

int AccelerometerSetting::getAxis(uint8_t src, bool proportional) const {
  const int roll = truncated(rollOut * 44.444443f);
  int v;
  switch (src) {
    case 0:
      v = roll;
      break;
    case 1:
      v = truncated(pitchOut * 44.444443f);
      break;
    case 2:
      v = truncated(yawOut * 22.222221f);
      break;
    case 3:
      return gestureState == -2 ? 4000 : -4000;
    case 4:
      return gestureState == 2 ? 4000 : -4000;
    case 5:
      // Together with case 6 this makes roll a pair of switches with a dead band: 50 gives 2222
      // and turns on case 6, -50 turns on case 5, and 40 (1777) turns on neither.
      return int16_t(roll) < -2000 ? 4000 : -4000;
    case 6:
      return int16_t(roll) > 2000 ? 4000 : -4000;
    case 7:
      // The value is 0 at a level of 2.0, 2000 at 2.5, and stops at 4000 from 3.0 up.
      v = clamp4000(truncated((motionLevel - 2.0f) * 4000.0f));
      break;
    default:
      return 0;
  }
  // Without proportional the value snaps to three steps: 2222 becomes 4000 and 1500 becomes 0.
  // sourceValue() passes true and so gets the unsnapped value; cases 3 to 6 have returned already.
  if (!proportional) v = v > 2000 ? 4000 : v < -2000 ? -4000 : 0;
  return v;
}
