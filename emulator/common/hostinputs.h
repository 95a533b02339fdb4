// The emulator's side of the firmware's hal that both generations share: the key mask, the
// positions of the window's sliders and switch widgets, the clock, the debug log, sleeping.
// The GUI thread mirrors the widgets into atomics; the firmware thread reads them and
// publishes the switch type that its own settings give each switch while it reads it.
#pragma once

#include <cstdint>

namespace HostInputs {

constexpr int kInputs = 26;  // the window drives every one of them
constexpr int kFirstSwitch = 8;
// Switch widgets: "Sa" to "Sj" are inputs 8 to 17, "Sm" to "Sp" inputs 22 to 25.
constexpr int kSwitchCount = 14;
constexpr int kFirstAuxSwitch = 22;
constexpr int kMainSwitches = 10;

// The input of switch widget i, and the switch widget of an input (-1: a slider input).
constexpr int switchInput(int i) {
  return i < kMainSwitches ? kFirstSwitch + i : kFirstAuxSwitch + i - kMainSwitches;
}
constexpr int switchOf(int index) {
  return index >= kFirstSwitch && index < kFirstSwitch + kMainSwitches ? index - kFirstSwitch
         : index >= kFirstAuxSwitch && index < kInputs ? kMainSwitches + index - kFirstAuxSwitch
                                                        : -1;
}
// The name of switch widget i: "Sa" to "Sj", then "Sm" to "Sp".
inline char switchLetter(int i) { return char(i < kMainSwitches ? 'a' + i : 'm' + i - kMainSwitches); }

// Control types as the firmware numbers them (other values: no switch widget).
constexpr int kAbsent = -1;
constexpr int kTwoPositions = 3;
constexpr int kThreePositions = 4;
constexpr int kButton = 5;

// Raw position of input `index` as the firmware will read it; other indexes are ignored.
void setPosition(int index, int32_t value);
// The slider inputs; a switch widget's index gives its position for its published type.
int32_t position(int index);

// The slider step (-1, 0 or 1) of switch widget i, and the type the firmware last read it as
// (kAbsent before). The firmware reads the position that the step means for the type its own
// settings give the switch at that moment, so a three-position switch in its middle reads 0
// from the first read on, before the widget has learnt its type.
void setSwitchStep(int i, int step);
int switchStep(int i);
void publishSwitchType(int i, int type);
int switchType(int i);

// The position of a step for a type: a three-position switch -4000, 0 or 4000; any other
// type 4000 for a step other than 0 (times the step) and -4000 for 0.
int32_t switchPosition(int type, int step);

// The firmware thread's read of input `index` whose switch type (for a switch input) is `type`.
int32_t readForFirmware(int index, int type);

}  // namespace HostInputs

// The emulator's serial bus bridge, run by txBusBridgeRun once a firmware tick; null (nothing
// to do) until an emulator installs its bridge on the firmware thread.
extern void (*txBusBridgeStep)(int16_t elapsedMs);
