/*
 * Binds a switch item to whichever control the user moves. The caller takes the baselines once,
 * then calls assignMovedControl until it returns true, with the item's proportional setting
 * unchanged because it decides how both readings are made.
 */
#include "model/controldetect.h"

#include <stdlib.h>

#include "model/control.h"
#include "model/switchitem.h"

int16_t readControlFor(const SwitchItem& item, Control& controls, int index) {
  return controls.item(index).getValue(item.isProportional());
}

void takeControlBaselines(const SwitchItem& item, Control& controls, int16_t* out) {
  for (int i = 0; i < Control::kCount; ++i) out[i] = readControlFor(item, controls, i);
}

bool assignMovedControl(SwitchItem& item, Control& controls, const int16_t* baselines) {
  for (int i = 0; i < Control::kCount; ++i) {
    ControlItem& c = controls.item(i);
    const int16_t v = readControlFor(item, controls, i);
    // A difference of exactly 2000 is not enough.
    if (abs(v - baselines[i]) <= kControlDetectThreshold || c.id <= 0) continue;
    if (item.isProportional()) {
      item.setProportionalFunc(int8_t(i), c.id);
    } else {
      item.setSwitchFunc(int8_t(i), c.id, v);
      if (!c.isProportionalType()) item.flags &= uint8_t(~SwitchItem::THRESHOLD_MODE);
    }
    // The lowest index wins when several moved.
    return true;
  }
  return false;
}
