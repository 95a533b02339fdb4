// The emulator's side of the firmware's hal that is not the screen: clock, debug log, key
// mask, control positions, sleeping. Positions are mirrored by the GUI thread into atomics,
// and the firmware thread publishes the switch types it uses while it reads them.
#pragma once

#include <atomic>
#include <cstdint>

#include "model/control.h"

namespace FirmwareHost {

constexpr int kInputs = Control::kCount;  // 26; the window drives 0 to 19
constexpr int kFirstSwitch = 8;
constexpr int kSwitchCount = 10;

// Raw position of input `index` as the firmware will read it; other indexes are ignored.
void setPosition(int index, int32_t value);
int32_t position(int index);

// Control type of switch widget i (0-9) as the firmware last read it; CONTROL_ABSENT before.
ControlType switchType(int i);

// The slider step (-1, 0 or 1) of switch widget i. The firmware reads the position that the
// step means for the type its own switch settings give the switch at that moment, so a
// three-position switch in its middle reads 0 from the first read on, before the widget
// has learnt its type.
void setSwitchStep(int i, int step);
// The position of a step for a type: a three-position switch -4000, 0 or 4000; any other
// type 4000 for a step other than 0 (times the step) and -4000 for 0.
int32_t switchPosition(ControlType type, int step);

}  // namespace FirmwareHost
