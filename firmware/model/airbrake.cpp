// Airbrake (butterfly) with its adjust control, snap roll, and the settings access of the
// helicopter throttle limit.
#include <math.h>

#include "model/model.h"
#include "model/pipeline.h"

using pipeline::clampInt;

// ---- Throttle-limit settings ----

void Model::setThrottleLimit(int mode, const SwitchItem& control, uint8_t rangeUp, uint8_t rangeDown,
                             uint8_t delayUp, uint8_t delayDown, int8_t expo) {
  // The limit's five numbers sit in slots of brakeMix, the array that holds the airbrake mix of an
  // aeroplane. The two uses stay apart because updateAirbrake runs for aeroplanes only and
  // updateThrottleLimiter for helicopters only.
  auto store = [&](FlightMode& m) {
    m.throttleLimitSwitch() = control;
    m.brakeMix[FlightMode::THR_LIM_RANGE_P] = rangeUp;
    m.brakeMix[FlightMode::THR_LIM_RANGE_N] = rangeDown;
    m.brakeMix[FlightMode::THR_LIM_DELAY_P] = delayUp;
    m.brakeMix[FlightMode::THR_LIM_DELAY_N] = delayDown;
    m.brakeMix[FlightMode::THR_LIM_EXPO] = expo;
  };
  // While the limit is global the mode argument is ignored and every mode in use gets the same
  // settings. Otherwise an unknown mode writes nothing.
  if (globalBits & GB_G_THRLIM) {
    for (int i = 0; i < flightModeCount; ++i) store(flightModes[i]);
  } else if (FlightMode* m = getFlightMode(mode)) {
    store(*m);
  }
}

// The pointer leads into that one mode's record, so a write through it bypasses the copying to all
// modes in setThrottleLimit.
SwitchItem* Model::getThrottleLimitControl(int mode) {
  FlightMode* m = getFlightMode(mode);
  return m ? &m->throttleLimitSwitch() : nullptr;
}

void Model::getThrottleLimitRanges(int mode, uint8_t* rangeUp, uint8_t* rangeDown, uint8_t* delayUp,
                                   uint8_t* delayDown, int8_t* expo) {
  FlightMode* m = getFlightMode(mode);
  *rangeUp = m ? m->thrLimRangeP() : 0;
  *rangeDown = m ? m->thrLimRangeN() : 0;
  *delayUp = m ? m->thrLimDelayP() : 0;
  *delayDown = m ? m->thrLimDelayN() : 0;
  *expo = m ? m->thrLimExpo() : 0;
}

// ---- Airbrake ----

void Model::updateAirbrake(FlightMode* mode, int16_t tickMs) {
  // The offset is the percentage of control travel that passes before the brake starts, and the
  // rest is stretched to full scale. With an offset of 25 and a control at 2500, 1500 remains
  // above the start, and 1500 * 4000 / 3000 gives 2000. Offsets above 99 leave the brake at 0,
  // which also keeps the divisor from reaching zero.
  if (!mode || modelType != MODEL_AERO) return;
  int b = 0;
  if (mode->brakeSwitch.isAssigned()) {
    const int v = mode->brakeSwitch.getValue();
    const int o = mode->brakeOffset;
    if (o <= 99) {
      const int above = v - 40 * o;
      b = (above > 0 ? above : 0) * 4000 / (4000 - 40 * o);
    }
  }
  const int a = pipeline::assignedValue(mode->brakeAdjustSwitch);
  // The tick of a flight-mode change keeps the delayed values where they are (or, where they
  // don't, applyDelay gives them their targets).
  if (gen::kAirbrakeHoldsOnModeChange && currentFlightMode != previousFlightMode) return;
  // Slot 0 is the brake and slot 1 its adjust control, both slowed by the same pair of delays.
  // getAirbrakeValue works from these slots and not from the controls.
  delayedValues[0] = applyDelay(pipeline::sat16(b), delayedValues[0], mode->brakeDelayPos, mode->brakeDelayNeg, tickMs);
  delayedValues[1] = applyDelay(int16_t(a), delayedValues[1], mode->brakeDelayPos, mode->brakeDelayNeg, tickMs);
}

// Positions 0-3 are aileron servos, 4-7 flaps and 8-11 elevators, the grouping applyAirbrakeAdjust
// uses too. With a mix of 50, a weight of 20, the adjust at 2000 and the brake at 4000, the adjust
// adds 10 % and the result is 2400, or 60 %.
int16_t Model::getAirbrakeValue(FlightMode& mode, int16_t pos) {
  if (pos < 0 || pos > 11) return 0;
  const int64_t b = delayedValues[0], j = delayedValues[1];
  const int64_t m = mode.brakeMix[pos];
  if (pos < 8) {
    const int64_t w = mode.brakeAdjust[pos < 4 ? 0 : 1];
    // The triple product reaches 1.6 thousand million at a weight of 100 and both values at 4000,
    // hence the 64 bits.
    const int64_t t = m * b + (w * j * b) / 4000;
    return int16_t(clampInt(int32_t(t / 100), -8000, 8000));
  }
  // For elevators the curve shapes the brake first, and mix plus adjust then scale the curve's
  // result. The adjust therefore also fades out wherever the curve gives 0.
  const float g = GetCurve(b / 4000.0f, mode.brakeElevCurveX, mode.brakeElevCurveType, mode.brakeElevCurveY,
                           nullptr, false, mode.brakeSmoothing != 0);
  const float r = roundf(float(mode.brakeAdjust[2] * j / 100 + m * 40) * g);
  // Only a NaN differs from itself. It would slip past both limits below, and converting it to int
  // is undefined.
  if (!(r == r)) return 0;
  return int16_t(r > 8000.0f ? 8000 : r < -8000.0f ? -8000 : int(r));
}

// Folds the adjust in effect into the stored mixes and then clears its weights, so the brake keeps
// its throw. A control at 2000 with a weight of 20 turns a mix of 50 into 60. The control is read
// directly here, without the delay.
bool Model::applyAirbrakeAdjust(int f) {
  FlightMode* source = getFlightMode(f);
  if (!source || !source->brakeAdjustSwitch.isAssigned()) return false;
  const int c = source->brakeAdjustSwitch.getValue();
  const int counts[3] = {getServoCount(FUNC_AILERON), getServoCount(FUNC_FLAP), getServoCount(FUNC_ELEVATOR)};

  // The new values from the source mode's old ones; only the positions the geometry uses.
  int16_t mix[12];
  // Neither array is initialised; the two flag arrays tell which entries were computed and may be
  // stored.
  int8_t diff[4];
  bool mixUsed[12] = {};
  bool diffUsed[4] = {};
  for (int group = 0; group < 3; ++group) {
    const int w = source->brakeAdjust[group];
    for (int k = 0; k < counts[group] && k < 4; ++k) {
      const int at = group * 4 + k;
      mix[at] = int16_t(clampInt(c * w / 4000 + source->brakeMix[at], -200, 200));
      mixUsed[at] = true;
    }
  }
  for (int k = 0; k < counts[0] && k < 4; ++k) {
    diff[k] = int8_t(clampInt(c * source->brakeAdjust[3] / 4000 + source->brakeDiff[k], -100, 100));
    diffUsed[k] = true;
  }

  // Runs only after all results are computed, since the source mode is among those overwritten.
  // While global, every mode receives the source's results, not an adjustment of its own values.
  // The weights are cleared even for groups without servos.
  auto store = [&](FlightMode& m) {
    for (int k = 0; k < 12; ++k)
      if (mixUsed[k]) m.brakeMix[k] = mix[k];
    for (int k = 0; k < 4; ++k) {
      if (diffUsed[k]) m.brakeDiff[k] = diff[k];
      m.brakeAdjust[k] = 0;
    }
  };
  if (globalBits & GB_G_ABRAKE) {
    for (int i = 0; i < flightModeCount; ++i) store(flightModes[i]);
  } else {
    store(*source);
  }
  return true;
}

bool Model::isAirbrakeAdjustAvailable() {
  FlightMode* mode = getActualFlightMode(false);
  if (!mode || !mode->brakeAdjustSwitch.isAssigned() || mode->brakeAdjustSwitch.getValue() == 0) return false;
  for (int8_t w : mode->brakeAdjust)
    if (w != 0) return true;
  return false;
}

// ---- Throttle-limit control ----

void Model::updateThrottleLimiter(FlightMode* mode, int16_t tickMs) {
  if (!mode || modelType != MODEL_HELI) return;
  SwitchItem& limitSwitch = mode->throttleLimitSwitch();
  int v = 4000;
  if (limitSwitch.isAssigned()) {
    // A control that gives 0 to 4000 is stretched to the full scale: 0 becomes -4000, 2000 becomes
    // 0 and 4000 stays. Without a control the value is 4000.
    v = limitSwitch.getValue();
    // A control of 0 to +100 % covers the whole range.
    if (limitSwitch.isProportional() && !(limitSwitch.flags & SwitchItem::FULL_RANGE)) v = 2 * v - 4000;
  }
  delayedValues[2] = applyDelay(pipeline::sat16(v), delayedValues[2], mode->thrLimDelayP(),
                                mode->thrLimDelayN(), tickMs);
}

// ---- Snap roll ----

int16_t Model::getSnapRollValue(const FlightMode& mode, int16_t functionCode) const {
  const int d = snapRollDirection & 3;
  const SnapRoll& s = mode.snapRoll;
  switch (functionCode) {
    case FUNC_AILERON: return int16_t(snapRollValue * s.aileron[d] / 100);
    case FUNC_ELEVATOR: return int16_t(snapRollValue * s.elevator[d] / 100);
    case FUNC_RUDDER: return int16_t(snapRollValue * s.rudder[d] / 100);
    default: return 0;
  }
}

void Model::updateSnapRoll(FlightMode* mode, int16_t tickMs) {
  if (!mode) return;
  // Any other model or tail type drops the figure at once, without the return delay.
  if (modelType != MODEL_AERO || !(tailType == 0 || tailType == 2 || tailType == 3)) {
    snapRollValue = 0;
    return;
  }
  SnapRoll& s = mode->snapRoll;
  int pick = -1;
  const bool armed = (s.mode & 1) || (s.masterSwitch.isAssigned() && s.masterSwitch.getValue() >= 1);
  if (armed) {
    // The lowest-numbered switch that is on wins.
    for (int i = 0; i < 4 && pick < 0; ++i)
      if (s.switches[i].isAssigned() && s.switches[i].getValue() > 0) pick = i;
  }
  int target = 0;
  // A change of direction first lets the running figure return to 0 with its own delay. Only then
  // is the new direction taken over, so the shares in getSnapRollValue never switch under a
  // deflected value.
  if (pick >= 0) {
    if (pick == snapRollDirection) {
      target = 4000;
    } else if (snapRollValue == 0) {
      snapRollDirection = uint8_t(pick);  // the new direction starts from rest next tick
    }
  }
  const int d = snapRollDirection & 3;
  snapRollValue = applyDelay(int16_t(target), snapRollValue, s.delayPos[d], s.delayNeg[d], tickMs);
}
