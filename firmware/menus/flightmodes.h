// Rules the flight-mode forms of both generations share: the order of the list (its rows
// and the modes they show), adding, moving and the actions of one mode's options, the sound
// that announces a mode, and the fixed trims of a function per flight mode with their scope.
// The forms only draw and map keys. Callers hold the model's editing bracket.
#pragma once

#include <stdint.h>

#include "model/model.h"

namespace flightmodes {

// Longest label the list edits.
constexpr int kLabelLength = 15;
// Longest change delay, tenths of a second.
constexpr int kMaxDelay = 100;

// The list shows modes 1, 2, ... from the top and the default mode 0 last: the mode of a row,
// -1 outside the list.
int modeOfRow(const Model* model, int row);

// Clears the default mode's switch (one it brought along when it was set as default); true
// when there was one.
bool dropDefaultSwitch(Model* model);

// Writes a row's label (cut to kLabelLength), delay (0..kMaxDelay) and switch into a mode
// (the default mode keeps no switch).
void writeRow(Model* model, int mode, const char* label, int delay, const SwitchItem& modeSwitch);

// Moves the mode of a row one place down (towards the default mode) or up, lowering or raising
// its priority; false when the row cannot move that way. The default mode never moves.
bool moveDown(Model* model, int row);
bool moveUp(Model* model, int row);

// Appends a copy of mode `index` with a new identifier; false when there is no such mode or
// the model already holds every mode it may.
bool addCopy(Model* model, int index);
// Appends a fresh mode: every setting of the default mode, but no label, delay, switch or
// sound; false when the model is full.
bool addFresh(Model* model);

// Whether a mode has a sound: a name that is neither empty nor starts with ".".
bool hasSound(const FlightMode& mode);
// Stores a sound file's name (null: none), cut to the record's size.
void setSound(FlightMode& mode, const char* name);

// The actions of one mode's options.
enum Action : int { SET_DEFAULT = 0, DELETE_MODE = 1, RESET_ALL = 2 };
// Whether an action is offered for the mode: the default mode can only reset all.
bool offers(int mode, int action);
// Runs an action; false (nothing changed) when it is not offered for the mode.
bool apply(Model* model, int mode, int action);

// ---- Fixed trims per flight mode ("Ph-Trim" of a function's `FunctionSpec`, scope "G-Trim")

constexpr int kTrimLimit = 125;
constexpr int kTrimColumns = 4;

// The servos a function's trim row has (its servo count, at most four).
int trimColumns(Model* model, int function);
// The function's "G-Trim" flag.
bool trimGlobal(Model* model, int function);
// Writes an edit of column `edited` of a function's trims: `values` are the boxes of its
// columns. With the symmetric display on every column moves by the edited column's step from
// its stored value (within the limits); off, every column takes its box. Global functions
// change in every flight mode, others in the shown one. The boxes that did not change are
// rewritten with the shown mode's new values.
void writeTrim(Model* model, int shown, int function, int edited, int values[kTrimColumns]);
// Sets the function's trims to 0 in the modes its scope reaches.
void clearTrim(Model* model, int shown, int function);
// Copies the function's trims of flight mode `from` into flight mode `to`.
void copyTrim(Model* model, int from, int to, int function);
// Flips the function's "G-Trim"; turning global copies the shown mode's trims into every other
// mode. True when the function is global now.
bool flipTrimScope(Model* model, int shown, int function);

}  // namespace flightmodes
