// The model's functions: lookup by function key, add, delete, sort and servo counts.
#include "model/model.h"
#include "model/vectorops.h"

namespace {

// Sorting is put off until a lookup needs it, so a lookup may move records and leave earlier
// pointers and indexes on other functions.
void sortIfNeeded(Vector<ModelFunction>& list) {
  if (list.count > 0 && !(list.flags & VF_SORTED)) list.sort();
}

// Binary search by function key over the sorted list; -1 when absent.
int searchKey(Vector<ModelFunction>& list, int key) {
  if (list.count == 0) return -1;
  sortIfNeeded(list);
  int lo = 0, hi = list.count - 1;
  while (lo <= hi) {
    const int mid = (lo + hi) / 2;
    // Keys are compared, not codes, so list.sort() must order by the same key or entries are
    // missed.
    const int k = functionKey(list.data[mid].code);
    if (k == key) return mid;
    if (k < key) lo = mid + 1;
    else hi = mid - 1;
  }
  return -1;
}

FunctionSpec makeSpec(int16_t code) {
  FunctionSpec spec(code);
  if (code == FUNC_GYRO || code == FUNC_GYRO2 || code == FUNC_GYRO3 || code == FUNC_GOVERNOR) {
    // Gyro curves run -50, 0, 50 and the governor's -100, 0, 100 over inputs -100, 0, 100; other
    // codes keep what the constructor set.
    const int8_t out = code == FUNC_GOVERNOR ? 100 : 50;
    spec.curveType = 12;  // three points
    spec.curveX[0] = -100;
    spec.curveX[1] = 0;
    spec.curveX[2] = 100;
    spec.curveY[0] = int8_t(-out);
    spec.curveY[1] = 0;
    spec.curveY[2] = out;
  }
  return spec;
}

}  // namespace

ModelFunction* Model::getFunction(int index) { return checkedAt(functions, index); }

int Model::getFunctionIndexById(int16_t code) { return searchKey(functions, functionKey(code)); }

bool Model::hasFunction(int16_t code) {
  if (code > FUNC_MAX_CODE || functions.count == 0) return false;
  return getFunctionIndexById(code) >= 0;
}

ModelFunction* Model::getFunctionById(int16_t code, int* index) {
  const int i = getFunctionIndexById(code);
  if (index) *index = i;
  return checkedAt(functions, i);
}

// hint is only written here, and index must point to storage, unlike in getFunctionById.
ModelFunction* Model::findFunctionForHint(int16_t code, int16_t& hint, int* index) {
  const int i = getFunctionIndexById(code);
  hint = int16_t(i);
  *index = i;
  return checkedAt(functions, i);
}

// Tries the keys in rising order, so the lowest free one wins; the result is that key less 114,
// and -1 means all are taken.
int Model::findFreeUserFunction() {
  for (int key = functionKey(FUNC_USER_FIRST); key <= functionKey(FUNC_USER_LAST); ++key)
    if (searchKey(functions, key) < 0) return key - 114;
  return -1;
}

// added must already be in the list. Trainer channels 1, 2 and 5 in use give it 6; past the last
// channel it gets 0. The outputs then follow on from the next number.
void Model::renumberTrainerChannels(ModelFunction& added) {
  int c = 1;
  for (int i = 0; i < functions.count; ++i)
    if (functions.data[i].trainerChannel + 1 > c) c = functions.data[i].trainerChannel + 1;
  if (c > kTrainerChannels) {
    added.trainerChannel = 0;
    c = 1;
  } else {
    added.trainerChannel = int8_t(c);
    ++c;
  }
  trainerOutputs[0].channel = int8_t(c < kTrainerChannels ? c : 0);
  for (int i = 1; i < 4; ++i) {
    const int prev = trainerOutputs[i - 1].channel;
    // The chain ends after the last channel: once an output is 0, the rest are 0 too.
    trainerOutputs[i].channel = int8_t(prev == kTrainerChannels ? 0 : (prev > 0 ? prev + 1 : 0));
  }
}

int Model::addFunction(const ModelFunction& f) {
  if (functions.count >= functions.capacity) return RESULT_NO_MEMORY;
  // A model holds each code once: a second record would share the first one's specs.
  if (hasFunction(f.code)) return RESULT_BAD_INDEX;
  // Every used mode must hold one spec per function and have room for one more; checked
  // before anything changes.
  for (int m = 0; m < flightModeCount; ++m) {
    const Vector<FunctionSpec>& specs = flightModes[m].specs;
    if (specs.count != functions.count || specs.count >= specs.capacity) return RESULT_NO_MEMORY;
  }
  if (!appendItem(functions, f)) return RESULT_NO_MEMORY;
  // Must run before the sort, while the new record is still the last one.
  renumberTrainerChannels(functions.data[functions.count - 1]);
  const FunctionSpec spec = makeSpec(f.code);
  for (int m = 0; m < flightModeCount; ++m) {
    if (!appendItem(flightModes[m].specs, spec)) {  // no memory after all: undo
      // Modes the loop hasn't reached hold no such spec, so the same deletion clears a
      // half-finished add.
      deleteFunction(f.code);
      return RESULT_NO_MEMORY;
    }
  }
  sortFunctions();
  return RESULT_OK;
}

void Model::deleteFunction(int16_t code) {
  if (code > FUNC_MAX_CODE) return;
  for (int m = 0; m < flightModeCount; ++m) {
    Vector<FunctionSpec>& specs = flightModes[m].specs;
    // Going down, a removal shifts only entries already visited, so none is skipped.
    for (int i = specs.count - 1; i >= 0; --i)
      if (specs.data[i].functionId == code) removeAt(specs, i);
  }
  for (int i = functions.count - 1; i >= 0; --i)
    if (functions.data[i].code == code) removeAt(functions, i);
}

void Model::clearFunctions() {
  clearVector(functions);
  // Covers the unused mode slots as well, not just the first flightModeCount.
  for (auto& mode : flightModes) clearVector(mode.specs);
  for (int i = 0; i < servos.count; ++i) servos.data[i].init();
}

void Model::sortFunctions() {
  for (int m = 0; m < flightModeCount; ++m) flightModes[m].specs.sort();
  functions.sort();
  deviceCommands.sort();
}

int Model::getServoCount(int16_t code) const {
  // Wing types 5 and 6 show how the counts split: 2 or 4 here for ailerons, 4 for flaps below.
  // Tail type 4 uses the same table for the elevator.
  auto byWing = [this]() -> int {
    if (modelType == MODEL_COPTER) return 1;
    switch (wingType) {
      case 0: return 1;
      case 1: case 2: case 3: case 5: return 2;
      case 4: case 6: return 4;
      default: return 0;
    }
  };
  switch (code) {
    case FUNC_AILERON:
      return byWing();
    case FUNC_ELEVATOR:
      if (tailType == 4) return byWing();
      if (modelType == MODEL_COPTER) return 1;
      if (tailType == 0) return 1;
      if (tailType >= 1 && tailType <= 3) return 2;
      return 0;
    case FUNC_RUDDER:
      switch (tailType) {
        case 0: case 2: case 4: return 1;
        case 1: case 3: return 2;
        default: return 0;
      }
    case FUNC_THROTTLE:
      return motorCount;
    case FUNC_AIRBRAKE:
      return airbrakeServos;
    case FUNC_FLAP:
      switch (wingType) {
        case 2: return 1;
        case 3: case 4: return 2;
        case 5: case 6: return 4;
        default: return 0;
      }
    case FUNC_GEAR:
      return gearServos;
    case FUNC_GOVERNOR:
      return (optionBits1 & 0x01) ? 1 : 0;
    default:
      // Other codes from 1 to FUNC_LAST_NAMED drive one servo; anything else has none.
      return (code >= 1 && code <= FUNC_LAST_NAMED) ? 1 : 0;
  }
}

int Model::getFunctionIndexByTrimIndex(int trim) {
  static const int16_t kWanted[4] = {1, 2, 4, 3};
  if (trim < 0 || trim > 3) return -1;
  int throttle = -1;
  for (int i = 0; i < functions.count; ++i) {
    const ModelFunction& f = functions.data[i];
    if (!f.control.isControl() || f.control.id != kWanted[trim]) continue;
    // The first function on the wanted control wins, but the throttle is held back and returned
    // only if no other function uses that control.
    if (f.code != FUNC_THROTTLE) return i;
    if (throttle < 0) throttle = i;
  }
  return throttle;
}
