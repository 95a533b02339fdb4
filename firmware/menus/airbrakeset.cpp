/*
 * Reads and edits the airbrake settings held in each flight mode. Edits go through
 * finetune::forModes, which is told the shown mode and whether the settings are global, so one
 * call can serve a single mode or all of them. The twelve brakeMix values form three groups of
 * four: ailerons from 0, flaps from 4, elevators from 8. Stored settings are addressed by the mode
 * on display, while the tuning value and the curve marker come from the mode that is currently
 * active.
 */
#include "menus/airbrakeset.h"

#include "menus/finetune.h"
#include "menus/wingmix.h"

namespace airbrake {

namespace {

int abClamp(int v, int limit) { return v < -limit ? -limit : v > limit ? limit : v; }

}  // namespace

bool applies(Model* model) { return model->modelType == MODEL_AERO && model->wingType != 0; }

bool global(Model* model) { return (model->globalBits & Model::GB_G_ABRAKE) != 0; }

Servos servos(Model* model) {
  // Each group has four columns of storage, so a higher servo count is cut to 4.
  auto four = [](int n) { return n > 4 ? 4 : n; };
  return {four(model->getServoCount(FUNC_AILERON)), four(model->getServoCount(FUNC_FLAP)),
          four(model->getServoCount(FUNC_ELEVATOR))};
}

// Copies the airbrake settings field by field. A setting missing from this list would stay
// different between modes when the settings become global. A missing mode, or a copy onto itself,
// does nothing.
void copyGroup(Model* model, int from, int to) {
  FlightMode* a = model->getFlightMode(from);
  FlightMode* b = model->getFlightMode(to);
  if (!a || !b || a == b) return;
  for (int i = 0; i < 12; ++i) b->brakeMix[i] = a->brakeMix[i];
  for (int i = 0; i < 4; ++i) {
    b->brakeDiff[i] = a->brakeDiff[i];
    b->brakeAdjust[i] = a->brakeAdjust[i];
  }
  b->brakeDelayNeg = a->brakeDelayNeg;
  b->brakeDelayPos = a->brakeDelayPos;
  b->brakeOffset = a->brakeOffset;
  b->brakeSwitch = a->brakeSwitch;
  b->brakeElevCurveType = a->brakeElevCurveType;
  for (int i = 0; i < 9; ++i) {
    b->brakeElevCurveX[i] = a->brakeElevCurveX[i];
    b->brakeElevCurveY[i] = a->brakeElevCurveY[i];
  }
  b->brakeAdjustSwitch = a->brakeAdjustSwitch;
  b->brakeSmoothing = a->brakeSmoothing;
}

bool toggleGlobal(Model* model, int shown) {
  // The bit is flipped first and the result read back. Switching on spreads the shown mode's
  // settings to every mode up to the first null; switching off copies nothing, so the modes start
  // out equal and can then diverge.
  model->globalBits ^= Model::GB_G_ABRAKE;
  const bool now = global(model);
  if (now)
    for (int i = 0; model->getFlightMode(i); ++i) copyGroup(model, shown, i);
  return now;
}

void writeControl(Model* model, int shown, const SwitchItem& control, int offset, int delayNeg, int delayPos) {
  // Holds a value to the range before it is narrowed to a byte: an offset of 120 becomes 100, and
  // a delay of -3 becomes 0 instead of wrapping to 253.
  auto byte = [](int v, int hi) { return uint8_t(v < 0 ? 0 : v > hi ? hi : v); };
  finetune::forModes(model, int16_t(shown), global(model), [&](FlightMode& fm, int) {
    fm.brakeSwitch = control;
    fm.brakeOffset = byte(offset, 100);
    fm.brakeDelayNeg = byte(delayNeg, 250);
    fm.brakeDelayPos = byte(delayPos, 250);
  });
}

int travel(const FlightMode& mode, int row, int column) {
  if (column < 0 || column > 3) return 0;
  switch (row) {
    case AILERONS: return mode.brakeMix[column];
    case DIFFERENTIAL: return mode.brakeDiff[column];
    case FLAPS: return mode.brakeMix[4 + column];
    default: return 0;
  }
}

void editTravels(Model* model, int shown, int columns, const int boxes[3][4], int row, int column, bool symmetric) {
  FlightMode* s = model->getFlightMode(shown);
  // More than four columns would reach into the next group of brakeMix, so such a call is refused.
  if (!s || row < 0 || row > 2 || column < 0 || column >= columns || columns > 4) return;
  int delta[3] = {0, 0, 0};
  // Taken from the shown mode before any mode is written. A box at 30 over a stored 25 gives 5;
  // the two rows not being edited keep a delta of 0.
  delta[row] = boxes[row][column] - travel(*s, row, column);
  finetune::forModes(model, int16_t(shown), global(model), [&](FlightMode& fm, int) {
    wingmix::rowEdit(fm.brakeMix, boxes[AILERONS], columns, delta[AILERONS], -kTravel, kTravel, symmetric);
    wingmix::rowEdit(fm.brakeDiff, boxes[DIFFERENTIAL], columns, delta[DIFFERENTIAL], -kDiff, kDiff, symmetric);
    wingmix::rowEdit(fm.brakeMix + 4, boxes[FLAPS], columns, delta[FLAPS], -kTravel, kTravel, symmetric);
  });
}

void editElevator(Model* model, int shown, int n, const int boxes[4], int column, bool symmetric) {
  FlightMode* s = model->getFlightMode(shown);
  if (!s || column < 0 || column >= n || n > 4) return;
  // Elevator values start at index 8; as in editTravels, the difference has to be taken before the
  // modes are changed.
  const int delta = boxes[column] - s->brakeMix[8 + column];
  finetune::forModes(model, int16_t(shown), global(model), [&](FlightMode& fm, int) {
    wingmix::rowEdit(fm.brakeMix + 8, boxes, n, delta, -kTravel, kTravel, symmetric);
  });
}

// Gives -1, no position in the list, for the locked curve and for a type outside the offered ones.
int curvePosition(CurveType type) {
  if (type == kLockedCurve) return -1;
  const int index = curveToIndex(type);
  return index >= 0 && index < kCurveTypes ? index : -1;
}

bool writeCurve(Model* model, int shown, CurveType type, const int8_t* xs, const int8_t* ys) {
  FlightMode* s = model->getFlightMode(shown);
  // A locked curve in the shown mode refuses the whole write, and the result tells the caller so.
  if (!s || s->brakeElevCurveType == kLockedCurve) return false;
  finetune::forModes(model, int16_t(shown), global(model), [&](FlightMode& fm, int) {
    fm.brakeElevCurveType = type;
    for (int i = 0; i < 9; ++i) {
      fm.brakeElevCurveX[i] = xs[i];
      fm.brakeElevCurveY[i] = ys[i];
    }
  });
  return true;
}

bool toggleSmoothing(Model* model, int shown) {
  FlightMode* s = model->getFlightMode(shown);
  if (!s) return false;
  // The new state is worked out once from the shown mode and given to all modes written, so modes
  // that differed end up equal instead of each being flipped.
  const uint8_t on = s->brakeSmoothing ? 0 : 1;
  finetune::forModes(model, int16_t(shown), global(model), [&](FlightMode& fm, int) { fm.brakeSmoothing = on; });
  s->brakeSmoothing = on;
  return on != 0;
}

void writeTuning(Model* model, int shown, const SwitchItem& control, const int8_t amounts[4]) {
  finetune::forModes(model, int16_t(shown), global(model), [&](FlightMode& fm, int) {
    fm.brakeAdjustSwitch = control;
    // Clamped to plus or minus kDiff before the narrowing to 8 bits.
    for (int i = 0; i < 4; ++i) fm.brakeAdjust[i] = int8_t(abClamp(amounts[i], kDiff));
  });
}

int tuningValue(Model* model) {
  FlightMode* active = model->getFlightMode(model->currentFlightMode);
  // Without an active mode or an assigned control there is nothing to tune by, and the value is 0.
  if (!active || !active->brakeAdjustSwitch.isAssigned()) return 0;
  return active->brakeAdjustSwitch.getValue();
}

// A control value of 4000 adds the full amount: box 20, value 2000 and amount 10 give 25. The
// division drops fractions, so value 1000 with amount 3 adds nothing. With amount 0 the function
// returns false and leaves out untouched.
bool preview(int box, int value, int amount, int limit, int* out) {
  if (amount == 0) return false;
  *out = abClamp(box + value * amount / 4000, limit);
  return true;
}

bool apply(Model* model, int shown) {
  // The tests run left to right, so a negative mode index never reaches the model.
  return shown >= 0 && model->isAirbrakeAdjustAvailable() && model->applyAirbrakeAdjust(shown);
}

void elevatorMarker(Model* model, int16_t* input, int16_t* output) {
  *input = model->delayedValues[0];
  *output = 0;
  if (FlightMode* active = model->getFlightMode(model->currentFlightMode)) {
    // The curve works on a scale where 4000 is 1.0: an input of 2000 enters as 0.5, and a result
    // of 0.25 leaves as 1000. A result that is not a number fails the comparison with itself below
    // and becomes 0.
    const float y = GetCurve(*input / 4000.0f, active->brakeElevCurveX, active->brakeElevCurveType,
                             active->brakeElevCurveY, nullptr, false, active->brakeSmoothing != 0);
    // Beyond its outer points the curve runs on: held to 16 bits.
    const float v = y * 4000.0f;
    *output = !(v == v) ? int16_t(0) : v >= 32767.0f ? int16_t(32767) : v <= -32768.0f ? int16_t(-32768) : int16_t(v);
  }
}

}  // namespace airbrake
