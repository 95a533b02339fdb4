/*
 * Maps the rows of a list to flight modes and edits those modes and their fixed trims in place,
 * through pointers the Model hands out. Rows run one behind the mode numbers, with mode 0 in the
 * last row, so the functions that move a mode work on row + 1. The trim functions look up a
 * function's FunctionSpec in a mode, bound their loops with trimColumns and pass the G_TRIM flag
 * to finetune::forModes to reach the modes in scope. No state is kept here between calls.
 */
#include "menus/flightmodes.h"

#include <string.h>

#include "menus/finetune.h"

namespace flightmodes {

int modeOfRow(const Model* model, int row) {
  const int n = model ? model->flightModeCount : 0;
  if (row < 0 || row >= n) return -1;
  // With four modes, rows 0, 1 and 2 give modes 1, 2 and 3, and row 3 gives 0. A null model counts
  // as an empty list, so it gives -1.
  return row < n - 1 ? row + 1 : 0;
}

bool dropDefaultSwitch(Model* model) {
  FlightMode* first = model->getFlightMode(0);
  if (!first || !first->modeSwitch.isAssigned()) return false;
  first->modeSwitch.reset();
  return true;
}

void writeRow(Model* model, int mode, const char* label, int delay, const SwitchItem& modeSwitch) {
  FlightMode* m = model->getFlightMode(mode);
  if (!m) return;
  char cut[kLabelLength + 1] = {};
  // The buffer is zeroed and one byte longer than the label, so a terminator remains even when
  // strncpy cuts.
  if (label) strncpy(cut, label, kLabelLength);
  m->name.assign(cut);
  m->delay = int16_t(delay < 0 ? 0 : delay > kMaxDelay ? kMaxDelay : delay);
  if (mode != 0) m->modeSwitch = modeSwitch;
}

bool moveDown(Model* model, int row) {
  const int n = model->flightModeCount;
  // With four modes, row 1 swaps modes 2 and 3, while row 2 is refused because the row beneath it
  // is the default mode.
  if (row < 0 || row >= n - 2) return false;
  model->swapFlightModes(row + 1, row + 2);
  return true;
}

bool moveUp(Model* model, int row) {
  const int n = model->flightModeCount;
  if (row < 1 || row >= n - 1) return false;
  model->swapFlightModes(row + 1, row);
  return true;
}

bool addCopy(Model* model, int index) { return model->copyFlightMode(index) == RESULT_OK; }

bool addFresh(Model* model) {
  FlightMode* first = model->getFlightMode(0);
  if (!first) return false;
  FlightMode copy = *first;
  if (model->addFlightMode(copy) != RESULT_OK) return false;
  FlightMode& added = model->flightModes[model->flightModeCount - 1];
  added.name.clear();
  added.delay = 0;
  added.modeSwitch.reset();
  added.audio[0] = 0;
  return true;
}

bool hasSound(const FlightMode& mode) { return mode.audio[0] != 0 && mode.audio[0] != '.'; }

void setSound(FlightMode& mode, const char* name) {
  if (!name) name = "";
  strncpy(mode.audio, name, FlightMode::kAudioSize - 1);
  // strncpy writes no terminator when the name fills the space, so the last byte is set by hand.
  mode.audio[FlightMode::kAudioSize - 1] = 0;
}

bool offers(int mode, int action) {
  if (action == RESET_ALL) return true;
  return mode > 0 && (action == SET_DEFAULT || action == DELETE_MODE);
}

bool apply(Model* model, int mode, int action) {
  // The mode must exist even for RESET_ALL, which offers() grants for any number.
  if (!offers(mode, action) || !model->getFlightMode(mode)) return false;
  switch (action) {
    case SET_DEFAULT:
      model->swapFlightModes(0, mode);
      return true;
    case DELETE_MODE:
      model->deleteFlightMode(mode);
      return true;
    case RESET_ALL:
      model->resetFlightModes();
      return true;
    default:
      return false;
  }
}

// ---- Fixed trims

int trimColumns(Model* model, int function) {
  const ModelFunction* f = model->getFunction(function);
  if (!f) return 0;
  const int n = model->getServoCount(f->code);
  return n < 0 ? 0 : n > kTrimColumns ? kTrimColumns : n;
}

bool trimGlobal(Model* model, int function) {
  const ModelFunction* f = model->getFunction(function);
  return f && (f->flags & ModelFunction::G_TRIM) != 0;
}

static int8_t limitTrim(int v) { return int8_t(v < -kTrimLimit ? -kTrimLimit : v > kTrimLimit ? kTrimLimit : v); }

void writeTrim(Model* model, int shown, int function, int edited, int values[kTrimColumns]) {
  FlightMode* mode = model->getFlightMode(shown);
  FunctionSpec* s = mode ? mode->getSpec(function) : nullptr;
  const int columns = trimColumns(model, function);
  if (!s || edited < 0 || edited >= columns) return;
  // Taken before the loop below, which overwrites the shown mode's stored trim; read later, the
  // step would be lost.
  const int step = values[edited] - s->phaseTrim[edited];
  const bool sym = SymmetricDisp_Get() != 0;
  finetune::forModes(model, int16_t(shown), trimGlobal(model, function), [&](FlightMode& m, int) {
    FunctionSpec* t = m.getSpec(function);
    if (!t) return;
    // With the symmetric display on, a box going from 10 to 13 adds 3 to every column, and a
    // column at 124 stops at 125.
    for (int j = 0; j < columns; ++j) t->phaseTrim[j] = limitTrim(sym ? t->phaseTrim[j] + step : values[j]);
  });
  for (int j = 0; j < columns; ++j)
    if (j != edited) values[j] = s->phaseTrim[j];
}

void clearTrim(Model* model, int shown, int function) {
  const int columns = trimColumns(model, function);
  finetune::forModes(model, int16_t(shown), trimGlobal(model, function), [&](FlightMode& m, int) {
    if (FunctionSpec* t = m.getSpec(function))
      for (int j = 0; j < columns; ++j) t->phaseTrim[j] = 0;
  });
}

void copyTrim(Model* model, int from, int to, int function) {
  FlightMode* a = model->getFlightMode(from);
  FlightMode* b = model->getFlightMode(to);
  FunctionSpec* sa = a ? a->getSpec(function) : nullptr;
  FunctionSpec* sb = b ? b->getSpec(function) : nullptr;
  if (!sa || !sb || sa == sb) return;
  const int columns = trimColumns(model, function);
  for (int j = 0; j < columns; ++j) sb->phaseTrim[j] = sa->phaseTrim[j];
}

bool flipTrimScope(Model* model, int shown, int function) {
  ModelFunction* f = model->getFunction(function);
  if (!f) return false;
  f->flags ^= ModelFunction::G_TRIM;
  const bool global = (f->flags & ModelFunction::G_TRIM) != 0;
  // Trims must match once the scope is global, so the shown mode's values win. Turning the flag
  // off again leaves the copied values in place.
  if (global)
    for (int i = 0; model->getFlightMode(i); ++i)
      if (i != shown) copyTrim(model, shown, i, function);
  return global;
}

}  // namespace flightmodes
