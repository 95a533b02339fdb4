/*
 * Turns a pick-list choice and the contents of an editor's boxes into a TelemetryControl record,
 * and a record back into a list position, a unit text and a proposed range. A source is the pair
 * of identifier and parameter; identifier 0 covers the receiver's own values, which the parameter
 * alone tells apart. The list built here is what entryFor and entrySource use to translate between
 * an index and that pair. During a change chooseSensor runs before storeFields, because the range
 * it proposes passes through the boxes and comes back as fields to store.
 */
#include "audio/telemetrycontrols.h"

#include "audio/units.h"
#include "audio/rangeorder.h"
#include "runtime/locale.h"
#include "runtime/txhelpers.h"
#include "telemetry/picklist.h"

namespace telemetrycontrol {

namespace {

enum : int { kTcMsgNone = 25, kTcMsgPercent = 26, kTcMsgVolt = 34, kTcMsgVoltageRx = 258, kTcMsgAntenna = 377 };
constexpr uint8_t kTcPickFlags = 5;

int32_t tcClampPreset(int32_t v) { return v < -kPresetLimit ? -kPresetLimit : (v > kPresetLimit ? kPresetLimit : v); }

int tcTableRow(uint32_t id) { return id == 0 ? -1 : ID_indextab(uint16_t(id & 0xFFFF)); }

}  // namespace

void controlName(int index, String& out) {
  out.assign(index < 9 ? "Mx" : "M");
  out.int2string(index + 1, 0, 0, '.', false);
}

void buildPickList(Model* model, Vector<String*>& names, Vector<TimerTelemList>& items) {
  const struct {
    int message;
    const char* suffix;
    uint8_t kind, param;
  } fixed[kFixedEntries] = {{kTcMsgNone, "", DISPLAYED_NONE, 0},
                            {kTcMsgVoltageRx, " (Rx1)", DISPLAYED_SYSTEM, kParamVoltage},
                            {kTcMsgAntenna, " 1 & 2 (Rx1)", DISPLAYED_SYSTEM, kParamAntenna},
                            {-1, "Q (Rx1)", DISPLAYED_SYSTEM, kParamQuality}};
  for (const auto& f : fixed) {
    auto* name = new String();
    // A negative message number leaves the suffix as the whole name.
    if (f.message >= 0) name->assign(locale.get(LocaleMessages(f.message)));
    name->append(f.suffix);
    names.append(name);
    items.append(TimerTelemList(DisplayedType(f.kind), 0, f.param));
  }
  appendTelemetry(model, names, items, kTcPickFlags);
}

void freePickList(Vector<String*>& names) {
  // The vector holds bare pointers, so the strings are deleted before the pointers are dropped.
  for (int i = 0; i < int(names.count); ++i) delete names.data[i];
  names.clear();
}

int entryFor(const Vector<TimerTelemList>& items, const TelemetryControl& c) {
  // Starts past the "none" entry, so a record without a source is not matched to it.
  for (int i = 1; i < int(items.count); ++i) {
    const TimerTelemList& e = items.data[i];
    if ((e.kind() == DISPLAYED_SENSOR || e.kind() == DISPLAYED_SYSTEM) && uint32_t(e.id) == c.sensorId &&
        e.param == c.param)
      return i;
  }
  return -1;
}

void entrySource(const Vector<TimerTelemList>& items, int index, uint32_t* id, uint8_t* param) {
  *id = 0;
  *param = 0;
  if (index <= 0 || index >= int(items.count)) return;
  *id = uint32_t(items.data[index].id);
  *param = items.data[index].param;
}

void unitText(Model* model, const TelemetryControl& c, String& out) {
  out.clear();
  if (c.sensorId != 0) {
    const Telemetry t = model->getTelemetryById(c.sensorId, c.param);
    // A lookup without a result is recognised by identifier and parameter both being 0.
    if (t.id == 0 && t.param == 0) out.assign(locale.get(LocaleMessages(kTcMsgNone)));
    else appendStringFromRavlet(out, t.unit);
  } else if (c.param == kParamVoltage) {
    out.assign(locale.get(LocaleMessages(kTcMsgVolt)));
  } else if (c.param == kParamAntenna) {
    out.assign(" ");
  } else if (c.param == kParamQuality) {
    out.assign(locale.get(LocaleMessages(kTcMsgPercent)));
  } else {
    out.assign(locale.get(LocaleMessages(kTcMsgNone)));
  }
}

bool proposedRange(uint32_t id, uint8_t param, bool atOpening, int32_t range[3]) {
  // Cleared first, so a false return leaves zeros, and antenna and quality return true with 0, 0,
  // 0 when atOpening is false.
  range[0] = range[1] = range[2] = 0;
  if (id == 0) {
    if (param == kParamVoltage) {
      range[0] = 450;
      range[1] = 600;
      range[2] = 840;
    } else if (param == kParamAntenna && atOpening) {
      range[1] = 5;
      range[2] = 9;
    } else if (param == kParamQuality && atOpening) {
      range[1] = 50;
      range[2] = 100;
    }
    return param == kParamVoltage || param == kParamAntenna || param == kParamQuality;
  }
  const int row = tcTableRow(id);
  if (row < 0) return false;
  // Parameters count from 1, the table's types from 0.
  const uint8_t type = uint8_t(param - 1);
  range[0] = tcClampPreset(ID_minrange(uint8_t(row), type));
  range[2] = tcClampPreset(ID_maxrange(uint8_t(row), type));
  // Limits of equal sign give their midpoint, others 0: 100 and 500 give 300, -200 and 500 give 0.
  // Zero counts as positive here.
  range[1] = (range[0] < 0) == (range[2] < 0) ? (range[0] + range[2]) / 2 : 0;
  return true;
}

bool chooseSensor(Model* model, TelemetryControl& c, uint32_t id, uint8_t param, int32_t range[3]) {
  // An unchanged source returns early, so a range the user has edited is not preset again.
  if (id == c.sensorId && param == c.param) return false;
  c.sensorId = id;
  c.param = param;
  const Telemetry t = model->getTelemetryById(id, param);
  const bool present = t.id != 0 || t.param != 0;
  if (id == 0) {
    // With two decimals the voltage preset 450, 600, 840 reads 4.50, 6.00, 8.40.
    c.decimals = param == kParamVoltage ? 2 : 0;
    proposedRange(id, param, false, range);
    return true;
  }
  if (param == 0) {
    c.decimals = present ? t.decimals : 0;
    return false;
  }
  const int row = tcTableRow(id);
  // The decimals of the model's own sensor take precedence over those of the range table.
  c.decimals = present ? t.decimals : (row >= 0 ? ID_pointrange(uint8_t(row), uint8_t(param - 1)) : 0);
  return row >= 0 && proposedRange(id, param, false, range);
}

void storeFields(TelemetryControl& c, Fields& f) {
  if (f.toggleEnabled) c.flags ^= TelemetryControl::ENABLED;
  c.label.assign(f.label ? f.label : "");
  c.defaultPercent = int8_t(f.defaultPercent);
  c.controlSwitch = f.controlSwitch;
  if (f.proportional) c.flags |= TelemetryControl::PROPORTIONAL;
  else c.flags &= uint8_t(~TelemetryControl::PROPORTIONAL);
  // Only the fields of the chosen kind are written; those of the other kind keep their stored
  // values.
  if (f.proportional) {
    c.smoothStep = uint8_t(f.filtering);
    // Ordering happens in f itself, before the copy, so the record receives the ordered values.
    keepRangeOrdered(f.changedRange, f.range[0], f.range[1], f.range[2]);
    for (int k = 0; k < 3; ++k) c.propData[k] = f.range[k];
  } else {
    c.binCondition = uint8_t(f.condition < 0 ? 0 : f.condition);
    c.binThreshold = f.threshold;
    c.binHysteresis = f.hysteresis;
    c.binHold = uint8_t(f.duration);
  }
}

}  // namespace telemetrycontrol
