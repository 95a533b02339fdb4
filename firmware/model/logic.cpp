// Logic switches: input conditions, combinations, rise and fall in time, and the model's
// per-tick update in list order.
#include <stdlib.h>

#include "model/model.h"
#include "model/pipeline.h"
#include "runtime/fwmath.h"

namespace {

int16_t onOff(bool on) { return on ? 4000 : -4000; }

// Below (above): on when x is more than the dead band under (over) ref, the previous state
// within it.
int16_t compare(int x, int ref, int16_t prev, bool above) {
  // A result of 0 means x is within the band around ref, and the earlier state then holds, so a
  // value trembling at the threshold doesn't toggle the switch. With ref 1000 and above set, x =
  // 1050 keeps whatever was there before.
  const int d = applyDeadband(x - ref, 100);
  if (d == 0) return onOff(prev > 0);
  return onOff(above ? d > 0 : d < 0);
}

// The order matters: isProportionalView tests the range COMBINE_A to COMBINE_OR to find the
// combinations that can pass an input value through.
enum : int32_t {
  COMBINE_A = 0,
  COMBINE_AND = 1,
  COMBINE_OR = 2,
  COMBINE_MULTI = 3,
  COMBINE_XOR = 4,
  COMBINE_LATCH = 5,
  COMBINE_GREATER = 6,
  COMBINE_LESS = 7,
  COMBINE_EQUAL = 8,
};

// evaluateControl, inline in the tick's update.
__attribute__((always_inline)) inline int16_t conditionValue(int16_t x, int16_t prev, LogSwCondition condition,
                                                             int16_t ref) {
  switch (condition) {
    case LS_BELOW:
      return compare(x, ref, prev, false);
    case LS_ABOVE:
      return compare(x, ref, prev, true);
    case LS_ABS_BELOW:
      return compare(abs(int(x)), ref, prev, false);
    case LS_ABS_ABOVE:
      return compare(abs(int(x)), ref, prev, true);
    case LS_EQUAL:
      return onOff(x == ref);
    case LS_NEAR:
      return onOff(applyDeadband(x - ref, 100) == 0);
    default:
      return clamp4000(x);
  }
}

}  // namespace

int16_t evaluateControl(int16_t x, int16_t prev, LogSwCondition condition, int16_t ref) {
  return conditionValue(x, prev, condition, ref);
}

void LogicSwitch::updateValue(int16_t tickMs) {
  if (!(flags & ENABLED)) {
    value = 0;
    // The states of the inputs, the latch flag and the delay timer stay as they are while the
    // switch is disabled.
    return;
  }
  const int16_t a = pipeline::switchValue(inputA);
  const int16_t b = pipeline::switchValue(inputB);
  // The states of the last tick are saved before they are overwritten: compare needs them for its
  // dead band, and the latch needs them to see an edge.
  const int16_t pa = stateA, pb = stateB;
  // The low four bits of conditions belong to input A, the high four to input B. An input that
  // isn't proportional skips its condition and goes on as read.
  stateA = inputA.isProportional() ? conditionValue(a, pa, LogSwCondition(conditions & 0x0F), referenceA) : a;
  stateB = inputB.isProportional() ? conditionValue(b, pb, LogSwCondition(conditions >> 4), referenceB) : b;

  int16_t r;
  switch (combination) {
    case COMBINE_AND:
      r = stateA < stateB ? stateA : stateB;
      break;
    case COMBINE_OR:
      r = stateA > stateB ? stateA : stateB;
      break;
    case COMBINE_MULTI:
      // Three-state result: 4000 with both inputs above zero, -4000 with both below, and 0 when
      // they disagree or one is exactly 0.
      r = (stateA > 0 && stateB > 0) ? 4000 : (stateA < 0 && stateB < 0) ? -4000 : 0;
      break;
    case COMBINE_XOR:
      r = onOff((stateA > 0) != (stateB > 0));
      break;
    case COMBINE_LATCH:
      if (flags & LATCHED) {
        // Edges count here, not levels. While latched, A is ignored and B releases on its change
        // to above zero. If both rise in the same tick from the released state, the latch sets and
        // stays set until B has gone down and risen again.
        if (stateB > 0 && pb <= 0) {
          flags &= uint8_t(~LATCHED);
          r = -4000;
        } else {
          r = 4000;
        }
      } else if (stateA > 0 && pa <= 0) {
        flags |= LATCHED;
        r = 4000;
      } else {
        r = -4000;
      }
      break;
    case COMBINE_GREATER:
      r = onOff(stateA > stateB);
      break;
    case COMBINE_LESS:
      r = onOff(stateA < stateB);
      break;
    case COMBINE_EQUAL:
      r = onOff(stateA == stateB);
      break;
    default:
      r = stateA;
      break;
  }

  value = r;
  const int o = previousValue;
  if (o == r) {
    delayTimer = 0;
    return;
  }
  const bool rising = o < r;
  const int t = rising ? upTime : downTime;
  const uint8_t type = rising ? (upDownType & 0x0F) : (upDownType >> 4);
  if (t <= 0) {
    delayTimer = 0;
    return;
  }
  if (type == TIME_SLEW) {
    // Times are in tenths of a second and the full travel is 8000. With t = 20 and a 10 ms tick
    // the step is 80000 / 2000 = 40, so the travel takes 200 ticks or 2 s. Long times would round
    // to 0 and never arrive, hence the minimum of 1.
    int step = tickMs * 8000 / (t * 100);
    if (step < 1) step = 1;
    value = int16_t(rising ? (o + step < r ? o + step : r) : (o - step > r ? o - step : r));
  } else if (type == TIME_DELAY) {
    // Holding the old value keeps it different from r on the next tick, which lets the timer run
    // on. With t = 5 and 10 ms ticks, 50 ticks are held and the 51st lets r through.
    if (delayTimer < t * 100) {
      value = int16_t(o);
      delayTimer = int16_t(delayTimer + tickMs);
    } else {
      delayTimer = int16_t(delayTimer - t * 100);
    }
  }
}

bool LogicSwitch::isProportionalView() const {
  const bool combines = combination >= COMBINE_A && combination <= COMBINE_OR;
  // The combinations after COMBINE_OR produce fixed levels, so a proportional input makes no
  // difference there; below, a slewed rise or fall still yields values in between.
  if (combines && (((conditions & 0x0F) == LS_PROPORTIONAL && inputA.isProportional()) ||
                   ((conditions >> 4) == LS_PROPORTIONAL && inputB.isProportional())))
    return true;
  if ((upDownType & 0x0F) != TIME_DELAY && upTime > 0) return true;
  if ((upDownType >> 4) == TIME_DELAY) return false;
  return downTime > 0;
}

// Each logic switch's update is inline in the loop.
__attribute__((flatten)) void Model::updateSwitches(int16_t tickMs) {
  // Runs only inside an editing bracket, so the caller must have opened one with startEditing or
  // startEditingIf.
  if (!modelEditing) return;
  for (int i = 0; i < telemetryControls.count; ++i) telemetryControls.data[i].updateValue(this, tickMs);
  for (int i = 0; i < logicSwitches.count; ++i) {
    LogicSwitch& ls = logicSwitches.data[i];
    ls.updateValue(tickMs);
    // Stored after the update because updateValue starts its slew from this value and holds it
    // during a delay. A disabled switch stores 0 and so starts from 0 when enabled again.
    ls.previousValue = ls.value;
  }
}
