/*
 * Prepares the switches of a new flight mode and works out aileron differential. The constructor
 * overwrites the defaults of the members it touches, and getAileronDiffered later combines the
 * per-mode rates with the differential switch and the model's first two delayed values.
 */
#include "model/flightmode.h"

#include <initializer_list>

#include "model/model.h"
#include "model/vectorops.h"

namespace {

void initProportionalSwitch(SwitchItem& s, bool fullRange) {
  // The assignment replaces the whole item, so flags have to be set after it.
  s = SwitchItem(true, false);
  s.flags |= SwitchItem::PROPORTIONAL;
  if (!fullRange) s.flags &= uint8_t(~SwitchItem::FULL_RANGE);
}

// A gyro or governor gain switch: proportional where the generation allows a proportional
// assignment, else a plain switch.
void initGainSwitch(SwitchItem& s) {
  if (gen::kGainSwitchesProportional) initProportionalSwitch(s, true);
  else s = SwitchItem(false, false);
}

}  // namespace

FlightMode::FlightMode() {
  for (auto& s : trimControls) initProportionalSwitch(s, true);
  for (auto* s : {&aDiffSwitch, &brakeSwitch, &brakeAdjustSwitch}) {
    initProportionalSwitch(*s, false);
    s->flags |= SwitchItem::NO_VOICE_COMMANDS;
  }
  for (auto& group : gyroSwitches)
    for (auto& s : group) initGainSwitch(s);
  for (auto& s : governorSwitches) initGainSwitch(s);
}

TimerTelemList* FlightMode::getDisplayedItem(int index) { return checkedAt(displayedItems, index); }

int FlightMode::getAileronDiffered(const Model* model, int16_t value, int16_t pos, bool side) {
  if (pos < 0 || pos > 3) return 0;
  int c = 0;
  if (aDiffSwitch.isAssigned()) c = aDiffSwitch.getValue() * aDiffVal / 4000;
  // 64 bits, because two readings times a percentage can exceed 32.
  const int64_t b = model->delayedValues[0];
  const int64_t j = model->delayedValues[1];
  const int f = int((b * brakeDiff[pos] + b * j * brakeAdjust[3] / 4000) / 100);
  int g;
  if (side == (value >= 0)) {
    g = 40 * (aDiffPos[pos] + c) + (f > 0 ? f : 0);
  } else {
    g = 40 * (aDiffNeg[pos] - c) - (f < 0 ? f : 0);
  }
  if (g < 0) g = 0;
  if (g > 5000) g = 5000;
  // Here 4000 is a factor of one: rate 50 without other shares makes g 2000, and value 2000
  // becomes 1000.
  return g * value / 4000;
}
