// Flight modes: add, copy, delete, swap, reset and the helicopter autorotation mode.
#include <string.h>

#include "model/model.h"
#include "model/vectorops.h"
#include "runtime/locale.h"

namespace {

constexpr int kMsgAutorotation = 349;

// A flight mode kept for swaps; it has the capacities of every mode, so using it allocates
// nothing once built.
FlightMode& swapScratch() {
  // Built on the first call and reused afterwards, so each swap overwrites what the previous one
  // left here.
  static FlightMode scratch;
  return scratch;
}

// Scans from the front instead of relying on sort order; the pointer leads into the mode's own
// list, and null means the mode has no spec for that code.
FunctionSpec* specOf(FlightMode& mode, int16_t code) {
  for (int i = 0; i < mode.specs.count; ++i)
    if (mode.specs.data[i].functionId == code) return &mode.specs.data[i];
  return nullptr;
}

}  // namespace

FlightMode* Model::getFlightMode(int index) {
  if (unsigned(index) >= flightModeCount) return nullptr;
  return &flightModes[index];
}

// Returns 0 when there is nothing to look at. With ids 3, 7 and 5 and except = 1 the result is 5;
// -1 leaves no slot out.
int Model::largestFlightModeId(int except) const {
  int largest = 0;
  bool any = false;
  for (int i = 0; i < flightModeCount; ++i) {
    if (i == except) continue;
    if (!any || flightModes[i].id > largest) largest = flightModes[i].id;
    any = true;
  }
  return largest;
}

// Changes the caller's mode too: it gets the new id, and its empty lists are filled from mode 0,
// which must therefore exist. Ids 1, 2 and 5 give the new mode id 6.
int Model::addFlightMode(FlightMode& mode) {
  if (flightModeCount == 0 || flightModeCount >= kFlightModes) return RESULT_BAD_INDEX;
  const FlightMode& first = flightModes[0];
  mode.id = int16_t(largestFlightModeId(-1) + 1);
  if (mode.specs.count == 0) copyVector(mode.specs, first.specs);
  if (mode.mixValues.count == 0) copyVector(mode.mixValues, first.mixValues);
  if (mode.displayedItems.count == 0) {
    copyVector(mode.displayedItems, first.displayedItems);
    if (mode.displayedItems.count != first.displayedItems.count) return RESULT_NO_MEMORY;
  }
  // The new mode must hold one spec per function and one value set per mix.
  if (mode.specs.count != first.specs.count || mode.mixValues.count != first.mixValues.count)
    return RESULT_NO_MEMORY;
  FlightMode& slot = flightModes[flightModeCount];
  // The slot lies beyond the count until the copy has proved complete, so a failure leaves the
  // used modes as they were.
  slot = mode;
  if (slot.specs.count != mode.specs.count || slot.mixValues.count != mode.mixValues.count ||
      slot.displayedItems.count != mode.displayedItems.count)
    return RESULT_NO_MEMORY;
  ++flightModeCount;
  return RESULT_OK;
}

int Model::copyFlightMode(int index) {
  if (unsigned(index) >= flightModeCount || flightModeCount >= kFlightModes) return RESULT_BAD_INDEX;
  FlightMode& source = flightModes[index];
  FlightMode& copy = flightModes[flightModeCount];
  copy = source;
  if (copy.specs.count != source.specs.count || copy.mixValues.count != source.mixValues.count ||
      copy.displayedItems.count != source.displayedItems.count)
    return RESULT_NO_MEMORY;
  ++flightModeCount;
  // Until here the copy carries the source's id. Its slot is left out of the search: copying 4
  // among ids 1, 4 and 2 gives 5.
  copy.id = int16_t(largestFlightModeId(flightModeCount - 1) + 1);
  return RESULT_OK;
}

void Model::deleteFlightMode(int index) {
  if (unsigned(index) >= flightModeCount) return;
  // Read before the shift below overwrites this slot; timers name a mode by id, so those tied to
  // other modes need no change.
  const int16_t id = flightModes[index].id;
  for (int i = 0; i < timers.count; ++i)
    if (timers.data[i].allModes == id) timers.data[i].allModes = 0;
  for (int i = index; i + 1 < flightModeCount; ++i) flightModes[i] = flightModes[i + 1];
  --flightModeCount;
  // Deleting mode 2 leaves a current mode 0 or 1 alone; 2 or higher falls back to 0, since those
  // positions now hold something else.
  if (currentFlightMode >= index) currentFlightMode = 0;
}

void Model::swapFlightModes(int a, int b) {
  if (a < 0 || b < 0 || a >= flightModeCount || b >= flightModeCount || a == b) return;
  FlightMode& scratch = swapScratch();
  scratch = flightModes[a];
  flightModes[a] = flightModes[b];
  flightModes[b] = scratch;
}

void Model::resetFlightModes() {
  for (int i = 1; i < flightModeCount; ++i) {
    FlightMode& mode = flightModes[i];
    // The assignment below replaces the whole mode, id and name included, so both are saved first;
    // timers can go on finding the mode by its id.
    const int16_t id = mode.id;
    char name[FlightMode::kNameSize];
    memcpy(name, mode.name.data, mode.name.length + 1u);
    mode = flightModes[0];
    mode.id = id;
    mode.name.assign(name);
  }
  optionBits1 |= 0xE0;
  // Includes GB_G_TELEM, under which displayed items are added and removed by index in all used
  // modes at once; that fits the lists just made alike.
  globalBits = 0xFF;
  receiverStatus |= RS_G_SNAPROLL;
  for (auto& g : globalTrims) g = 1;
  for (int i = 0; i < functions.count; ++i)
    functions.data[i].flags |= ModelFunction::G_TRIM | ModelFunction::G_CURVE | ModelFunction::G_DR;
}

int Model::addFlightModeAutorot() {
  if (flightModeCount == 0 || flightModeCount >= kFlightModes || functions.count == 0)
    return RESULT_BAD_INDEX;
  ModelFunction* throttle = getFunctionById(FUNC_THROTTLE);
  if (!throttle) return RESULT_BAD_INDEX;

  // Everything is prepared and checked before the model changes.
  FlightMode& first = flightModes[0];
  FlightMode& mode = flightModes[flightModeCount];
  mode = FlightMode();
  mode.name.assign(locale.get(kMsgAutorotation));
  copyVector(mode.specs, first.specs);
  copyVector(mode.mixValues, first.mixValues);
  copyVector(mode.displayedItems, first.displayedItems);
  FunctionSpec* firstThrottle = specOf(first, FUNC_THROTTLE);
  FunctionSpec* autorotThrottle = specOf(mode, FUNC_THROTTLE);
  if (mode.specs.count != first.specs.count || mode.mixValues.count != first.mixValues.count ||
      mode.displayedItems.count != first.displayedItems.count || !firstThrottle || !autorotThrottle)
    return RESULT_NO_MEMORY;
  mode.id = int16_t(largestFlightModeId(-1) + 1);
  autorotThrottle->curveType = 1;  // constant
  autorotThrottle->curveX[0] = 0;
  autorotThrottle->curveY[0] = -100;
  autorotThrottle->options &= uint8_t(~FunctionSpec::FM_DELAY);

  firstThrottle->options |= FunctionSpec::FM_DELAY;
  // Drops for the throttle the flag that resetFlightModes sets on each function, now that two
  // modes have different throttle curves.
  throttle->flags &= uint8_t(~ModelFunction::G_CURVE);
  ++flightModeCount;
  return RESULT_OK;
}
