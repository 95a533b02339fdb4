// Rules the gyro and governor forms of both generations share: the position a channel's
// three-position control selects, and each position's value, tuning value and tuning switch
// per flight mode or common to all of them. Channels 0-2 are the gyros (functions 12, 33, 34),
// channel 3 the governor (function 13). Values are as the forms show them: the governor's are
// stored as 2G - 100 and 2T. Callers hold the model's editing bracket.
#pragma once

#include <stdint.h>

#include "model/model.h"

namespace gyrogov {

constexpr int kGyros = 3;
constexpr int kGovernor = 3;
constexpr int kPositions = 3;

// The function code of a channel.
int16_t functionCode(int channel);
// 0 below -1500, 1 from -1500 to 1500, 2 above.
inline int controlPosition(int16_t v) { return v < -1500 ? 0 : v > 1500 ? 2 : 1; }

// The settings of the function at list position `index` in a flight mode; missing entries up to
// it are created with the defaults of their functions. Null when the list is full.
FunctionSpec* specCreated(Model* model, FlightMode& mode, int index);

// The byte and bit of a channel's common flag ("G-Gyro", "G-Gyro2", "G-Gyro3", "G-Governor").
uint8_t* scopeByte(Model* model, int channel, uint8_t* mask);
bool common(Model* model, int channel);

// The ranges of the value and the tuning value as shown.
void ranges(int channel, int* valueLo, int* valueHi, int* tuningLo, int* tuningHi);

struct Setting {
  int value = 0;
  int tuning = 0;
  SwitchItem tuningSwitch{false, false};
};
// The setting of a position in flight mode `mode`; false when the mode or its
// `FunctionSpec` for the function is missing.
bool read(Model* model, int mode, int channel, int function, int position, Setting* out);
// Writes a position's setting into the shown mode, or every mode when the channel is common
// (values limited to the ranges).
void write(Model* model, int shown, int channel, int function, int position, const Setting& s);
// Copies a channel's three positions and tuning switches of flight mode `from` into `to`.
void copy(Model* model, int from, int to, int channel, int function);
// Inverts the common flag; turning common copies the shown mode into every other one. True
// when the channel is common now.
bool flipCommon(Model* model, int shown, int channel, int function);

}  // namespace gyrogov
