// Finding the physical control the user moves: the assignment forms of both generations take
// the readings of every control when they start waiting, and the first control that leaves its
// reading by more than kControlDetectThreshold becomes the item's source.
#pragma once

#include <stdint.h>

class Control;
struct SwitchItem;

constexpr int kControlDetectThreshold = 2000;

// The reading of control `index` as the item uses it (proportional or as a switch).
int16_t readControlFor(const SwitchItem& item, Control& controls, int index);
// Readings of every control into out (Control::kCount entries).
void takeControlBaselines(const SwitchItem& item, Control& controls, int16_t* out);
// Binds the item to the first control moved away from its baseline: proportional items to the
// control, switches to the control at the position it was moved to (a control without
// proportional travel switches by position). True when a control was found.
bool assignMovedControl(SwitchItem& item, Control& controls, const int16_t* baselines);
