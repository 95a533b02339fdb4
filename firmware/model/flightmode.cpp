#include "model/flightmode.h"

#include <initializer_list>

#include "model/vectorops.h"

namespace {

void initProportionalSwitch(SwitchItem& s, bool fullRange) {
  s = SwitchItem(true, false);
  s.flags |= SwitchItem::PROPORTIONAL;
  if (!fullRange) s.flags &= uint8_t(~SwitchItem::FULL_RANGE);
}

}  // namespace

FlightMode::FlightMode() {
  for (auto& s : trimControls) initProportionalSwitch(s, true);
  for (auto* s : {&aDiffSwitch, &brakeSwitch, &brakeAdjustSwitch}) {
    initProportionalSwitch(*s, false);
    s->flags |= SwitchItem::NO_VOICE_COMMANDS;
  }
  for (auto& group : gyroSwitches)
    for (auto& s : group) initProportionalSwitch(s, true);
  for (auto& s : governorSwitches) initProportionalSwitch(s, true);
}

FunctionSpec* FlightMode::getSpec(int index) { return checkedAt(specs, index); }

FunctionMix* FlightMode::getMix(int index) { return checkedAt(mixValues, index); }

TimerTelemList* FlightMode::getDisplayedItem(int index) { return checkedAt(displayedItems, index); }
