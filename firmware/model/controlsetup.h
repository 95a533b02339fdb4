// The set-up of one physical control, as the sticks/switches forms of both generations edit
// it: the kinds a control may be given and their list order, the list order of the controls,
// and how a new kind or new switch positions are stored. The inputs pages' switch pictures.
#pragma once

#include <stdint.h>

#include "model/control.h"

class Model;

namespace ControlSetup {

// The kinds offered, in list order: Auto, None, standard switch, three-position switch,
// button, proportional.
constexpr int kKinds = 6;
extern const ControlType Kinds[kKinds];
// The list entry that shows a stored type (sticks, rotaries and the second proportional kind
// show "None"; an unknown type "Auto").
int kindIndex(int32_t type);

// The message that names a control's current type: "..." (25) for none, "2-Axis Stick" (250),
// "Proportional" (249) for both proportional kinds, "Std.   switch" (251), "3-pos. switch"
// (252), "Button" (253), "Rotary" (254); "..." for any other value.
int kindNameMessage(int32_t type);

// The control lists read P1, P2, P3, P4...: table indexes 2 and 3 change places (both ways).
int listToControl(int listIndex);

// Controls 18 and 19 keep their kind in the model and in the settings too; controls from 8
// in the settings.
constexpr int kStickControl1 = 18;
constexpr int kStickControl2 = 19;

// Gives control `index` (a table index) the kind and stores it where the kind is also kept;
// `model` is the one in its edit bracket. False for the controls 0-7, whose kind is kept by
// the caller (or fixed).
bool storeKind(Model* model, int index, ControlType kind);

// Keeps switch-on at or above switch-off: the box that did not change follows the one that
// did.
void keepOnAboveOff(bool onChanged, int32_t* onPercent, int32_t* offPercent);

// Stores the switch positions (percent), the required position and the button memory as the
// control's type takes them (memory only on buttons, positions on sticks, proportionals and
// three-position switches). False when the type takes none (none, rotary, unknown).
bool storePositions(ControlItem& item, int32_t onPercent, int32_t offPercent, int required, bool memory);

// The second inputs page: which controls it lists and the picture of each by its value.
enum SwitchPicture : uint8_t { PICTURE_NONE, PICTURE_UP, PICTURE_MID, PICTURE_DOWN, PICTURE_ON, PICTURE_OFF };
bool listedAsSwitch(ControlType type);
// The picture a listed control shows at first.
SwitchPicture firstPicture(ControlType type);
// The picture it shows at processed value `value` (three positions: down below 0, up above;
// two: on at 0 and below, off above); a control of no type keeps PICTURE_NONE.
SwitchPicture switchPicture(ControlType type, int16_t value);

}  // namespace ControlSetup
