#include "model/trimkeys.h"

#include "model/flightmode.h"
#include "model/model.h"
#include "model/switchitem.h"

TrimKeyStep stepTrimKey(Model& m, int16_t trim, bool up) {
  TrimKeyStep step;
  step.before = m.getTrim(trim, false, nullptr);
  step.after = up ? m.trimUp(trim) : m.trimDown(trim);
  step.chained = moveChainedTrim(m, trim, up, nullptr);
  return step;
}

bool moveChainedTrim(Model& m, int16_t trim, bool up, int16_t* newValue) {
  FlightMode* mode = m.getActualFlightMode(false);
  if (!mode) return false;
  for (int k = 0; k < 2; ++k) {
    if (mode->trimControls[k].source != SwitchItem::SOURCE_TRIM_FIRST + trim) continue;
    const int16_t slot = int16_t(4 + k);
    const int16_t value = m.getTrim(slot, false, nullptr);
    if (up ? value > 99 : value < -99) continue;
    const int16_t moved = up ? m.trimUp(slot) : m.trimDown(slot);
    if (newValue) *newValue = moved;
    return true;
  }
  return false;
}

bool autotrimAlarmOn(Model& m) {
  return (m.optionWord & Model::OW_AUTOTRIM) && (!m.autotrimSwitch.isAssigned() || m.autotrimSwitch.getValue() > 0);
}
