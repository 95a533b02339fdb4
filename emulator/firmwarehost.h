// corvina-sim's reading of the window's inputs (HostInputs) with the firmware's own types.
#pragma once

#include "emulatorwindow.h"
#include "hostinputs.h"
#include "model/control.h"

namespace FirmwareHost {

constexpr int kInputs = Control::kCount;  // 26; the window drives 0 to 19
constexpr int kFirstSwitch = HostInputs::kFirstSwitch;
constexpr int kSwitchCount = HostInputs::kSwitchCount;
static_assert(kInputs == HostInputs::kInputs, "the host mirrors every control");
static_assert(CONTROL_ABSENT == HostInputs::kAbsent && CONTROL_SWITCH_2POS == HostInputs::kTwoPositions &&
                  CONTROL_SWITCH_3POS == HostInputs::kThreePositions &&
                  CONTROL_BUTTON == HostInputs::kButton,
              "the switch widgets number the types as the firmware does");

// Control type of switch widget i (0-9) as the firmware last read it; CONTROL_ABSENT before.
inline ControlType switchType(int i) { return ControlType(HostInputs::switchType(i)); }
inline int32_t position(int index) { return HostInputs::position(index); }
inline void setPosition(int index, int32_t value) { HostInputs::setPosition(index, value); }
inline void setSwitchStep(int i, int step) { HostInputs::setSwitchStep(i, step); }
inline int32_t switchPosition(ControlType type, int step) {
  return HostInputs::switchPosition(type, step);
}

// What the window reads of the second-generation firmware.
FirmwareHooks hooks();

}  // namespace FirmwareHost
