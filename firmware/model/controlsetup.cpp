/*
 * Holds the rules for editing a physical control: translating types to list entries, messages and
 * pictures, and writing edits back. A new kind goes to the live control first and then to the
 * stored settings, while switch positions go straight into the ControlItem. The functions keep no
 * state of their own; the lasting effects are in config, the model and the item passed in.
 */
#include "model/controlsetup.h"

#include "model/model.h"
#include "runtime/config.h"

namespace ControlSetup {

const ControlType Kinds[kKinds] = {CONTROL_DEFAULT,     CONTROL_NONE,   CONTROL_SWITCH_2POS,
                                   CONTROL_SWITCH_3POS, CONTROL_BUTTON, CONTROL_PROPORTIONAL};

int kindIndex(int32_t type) {
  static const int8_t kIndexes[10] = {1, 1, 5, 2, 3, 4, 1, 1, 0, 0};
  // The results are positions in Kinds: a button (5) gives 4 and a proportional (2) gives 5, so a
  // reordering of Kinds must be repeated here.
  return type >= 0 && type < 10 ? kIndexes[type] : 0;
}

int kindNameMessage(int32_t type) {
  switch (type) {
    case CONTROL_STICK: return 250;
    case CONTROL_PROPORTIONAL:
    case CONTROL_PROPORTIONAL_CENTER: return 249;
    case CONTROL_SWITCH_2POS: return 251;
    case CONTROL_SWITCH_3POS: return 252;
    case CONTROL_BUTTON: return 253;
    case CONTROL_ROTARY: return 254;
    default: return 25;
  }
}

int listToControl(int listIndex) { return listIndex == 2 ? 3 : listIndex == 3 ? 2 : listIndex; }

bool storeKind(Model* model, int index, ControlType kind) {
  if (index < Control::kProportional || index >= Control::kCount) return false;
  config.controls.setControlType(index, kind);
  if (index == kStickControl1 || index == kStickControl2) {
    if (model) model->stickControls[index - kStickControl1] = kind;
    config.setStickControl(kind, index == kStickControl2);
  } else {
    // The settings slots start at control 8, so control 10 is stored in slot 2.
    config.setControlType(kind, index - Control::kProportional);
  }
  return true;
}

void keepOnAboveOff(bool onChanged, int32_t* onPercent, int32_t* offPercent) {
  // Equal values are left alone. With on 20 and off 50, a changed on pulls off down to 20, while a
  // changed off lifts on to 50.
  if (*onPercent >= *offPercent) return;
  if (onChanged) *offPercent = *onPercent;
  else *onPercent = *offPercent;
}

bool storePositions(ControlItem& item, int32_t onPercent, int32_t offPercent, int required, bool memory) {
  const ControlType t = item.type;
  if (t < CONTROL_STICK || t > CONTROL_PROPORTIONAL_CENTER || t == CONTROL_ROTARY) return false;
  if (t != CONTROL_SWITCH_2POS && t != CONTROL_BUTTON)
    item.setSwitchOnOff(Model::toAbsolute(int16_t(onPercent)), Model::toAbsolute(int16_t(offPercent)));
  // A negative choice, as from an empty selection, becomes 0, no required position.
  item.setRequiredPosition(required < 0 ? 0 : required, t == CONTROL_BUTTON && memory);
  return true;
}

bool listedAsSwitch(ControlType t) {
  return t == CONTROL_NONE || t == CONTROL_SWITCH_2POS || t == CONTROL_SWITCH_3POS || t == CONTROL_BUTTON;
}

SwitchPicture firstPicture(ControlType t) {
  return t == CONTROL_NONE ? PICTURE_NONE : t == CONTROL_SWITCH_3POS ? PICTURE_MID : PICTURE_OFF;
}

SwitchPicture switchPicture(ControlType t, int16_t value) {
  if (t == CONTROL_SWITCH_3POS) return value < 0 ? PICTURE_DOWN : value > 0 ? PICTURE_UP : PICTURE_MID;
  if (t == CONTROL_NONE || !listedAsSwitch(t)) return PICTURE_NONE;
  return value <= 0 ? PICTURE_ON : PICTURE_OFF;
}

}  // namespace ControlSetup
