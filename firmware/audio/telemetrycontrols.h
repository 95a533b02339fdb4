// Rules the telemetry-control forms of both generations share: the sensor pick list, the
// short names, the units shown, the range proposed for a sensor and what choosing a sensor
// stores. The forms only draw and map keys. Callers hold the model's editing bracket where a
// record is read or written.
#pragma once

#include <stdint.h>

#include "model/model.h"
#include "runtime/fwstring.h"
#include "runtime/vector.h"

namespace telemetrycontrol {

// Range presets are clamped to this; the five 32-bit boxes (minimum, centre, maximum,
// threshold, hysteresis) take it at construction and kEntryLimit once the record's decimals
// are set, which is what the user can enter.
constexpr int32_t kPresetLimit = 999000;
constexpr int32_t kEntryLimit = 990000;
constexpr int kLabelLength = 10;
constexpr int kFixedEntries = 4;
constexpr uint8_t kParamVoltage = 4;
constexpr uint8_t kParamAntenna = 2;
constexpr uint8_t kParamQuality = 12;

// Control index 0 is "Mx1" ... index 8 "Mx9", then "M10" onwards.
void controlName(int index, String& out);
// "...", the receiver's voltage, antennas and quality, then the model's sensors. The names are
// new Strings the caller frees with freePickList.
void buildPickList(Model* model, Vector<String*>& names, Vector<TimerTelemList>& items);
void freePickList(Vector<String*>& names);
// The first system or sensor entry with the record's identifier and parameter; -1 without.
int entryFor(const Vector<TimerTelemList>& items, const TelemetryControl& c);
// The unit of the record's sensor: the model sensor's unit, "V", " " or "%" for the receiver's
// voltage, antennas and quality, "..." for a sensor the model lacks.
void unitText(Model* model, const TelemetryControl& c, String& out);
// Minimum, centre and maximum proposed for a source; false when it has none. atOpening also
// gives the antenna and quality entries their shown ranges.
bool proposedRange(uint32_t id, uint8_t param, bool atOpening, int32_t range[3]);
// Stores the source picked (entry 0 is none) when it differs from the record's, with its
// decimals. Returns true with the range to show when the boxes are to be preset.
bool chooseSensor(Model* model, TelemetryControl& c, uint32_t id, uint8_t param, int32_t range[3]);
// What the editor's boxes hold after a change.
struct Fields {
  bool toggleEnabled;  // the "Enabled" button was pressed
  const char* label;
  int defaultPercent;
  SwitchItem controlSwitch;
  bool proportional;
  int filtering;
  int32_t range[3];   // minimum, centre, maximum: kept ordered by storeFields
  int changedRange;   // 0 the minimum, 1 the centre, 2 the maximum, -1 none
  int condition;
  int32_t threshold, hysteresis;
  int duration;
};
// Stores the fields: the enabled bit, label, default and switch, the kind, then the filtering
// and ordered range of a proportional control or the condition, threshold, hysteresis and
// duration of a switching one.
void storeFields(TelemetryControl& c, Fields& f);
// The identifier and parameter of pick entry index (0 and 0 for entry 0 or outside).
void entrySource(const Vector<TimerTelemList>& items, int index, uint32_t* id, uint8_t* param);

// One change in an editor, guarded by its busy flag (set while boxes are filled): the source
// picked (presetting the range boxes), every field stored, the model's edit closed, the boxes
// shown again. The editor has model, control(), setValues(bool, sender), checkButtons(), the
// list pickItems and the boxes sensorBox, typeBox, conditionBox (read with shownIndex),
// switchBox (shownSwitch), labelBox, defaultBox, filterBox, minBox, centerBox, maxBox,
// thresholdBox, hysteresisBox, durationBox and enabledBox; each generation gives shownIndex
// and shownSwitch for its boxes.
template <typename Editor, typename Component>
void applyChange(Editor& e, uint8_t& busy, Component* sender) {
  if (busy) return;
  Model* model = e.model;
  model->startEditing();
  TelemetryControl* c = e.control();
  if (!c) {
    model->finishEditing(false);
    return;
  }
  busy = 1;  // the range boxes set below call back
  uint32_t id;
  uint8_t param;
  entrySource(e.pickItems, shownIndex(*e.sensorBox), &id, &param);
  int32_t range[3];
  if (chooseSensor(model, *c, id, param, range)) {
    e.minBox->setValue(range[0], true);
    e.centerBox->setValue(range[1], true);
    e.maxBox->setValue(range[2], true);
  }
  Fields f;
  f.toggleEnabled = sender == e.enabledBox;
  f.label = e.labelBox->text.data;
  f.defaultPercent = e.defaultBox->value;
  f.controlSwitch = shownSwitch(*e.switchBox);
  f.proportional = shownIndex(*e.typeBox) == 1;
  f.filtering = e.filterBox->value;
  f.range[0] = e.minBox->value;
  f.range[1] = e.centerBox->value;
  f.range[2] = e.maxBox->value;
  f.changedRange = sender == e.minBox ? 0 : sender == e.centerBox ? 1 : sender == e.maxBox ? 2 : -1;
  f.condition = shownIndex(*e.conditionBox);
  f.threshold = e.thresholdBox->value;
  f.hysteresis = e.hysteresisBox->value;
  f.duration = e.durationBox->value;
  storeFields(*c, f);
  model->finishEditing(true);
  e.setValues(false, sender);
  e.checkButtons();
  busy = 0;
}

// The record's decimals and the limits -limit to limit (the hysteresis 0 to limit) for an
// editor's five 32-bit boxes.
template <typename Editor>
void setBoxLimits(Editor& e, int decimals, int32_t limit) {
  for (auto* box : {e.minBox, e.centerBox, e.maxBox, e.thresholdBox, e.hysteresisBox}) {
    box->setDecimals(decimals);
    box->minimum = box == e.hysteresisBox ? 0 : -limit;
    box->maximum = limit;
  }
}

}  // namespace telemetrycontrol
