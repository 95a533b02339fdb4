// Free mixes: one tick of a mix from its master to its slave, and the shares that reach the
// slave's servos.
#include "model/model.h"
#include "model/pipeline.h"
#include "model/functionstep.h"
#include "runtime/config.h"

using pipeline::sat16;

// Takes the master's two sides as a and b on the ±4000 scale, adds trims, delays them, runs each
// through the curve and the slave's dual rates, and scales them by switch and intensity. The delay
// states and outputs live in dest, where getValue later reads the outputs for the servos. mode may
// be null; trims and dual rates are then left out.
__attribute__((always_inline)) inline void FunctionMix::step(int16_t tickMs, FunctionMixDest& dest, Model* model,
                                                            FlightMode* const mode) {
  int masterIndex = -1, slaveIndex = -1;
  ModelFunction* master = model->getFunctionByHint(dest.source, dest.sourceAt, &masterIndex);
  ModelFunction* slave = model->getFunctionByHint(dest.destination, dest.destinationAt, &slaveIndex);
  if (!slave) return;

  // The switch fades the mix in and out.
  const int16_t s = mixSwitch.isAssigned() ? pipeline::switchValue(mixSwitch) : int16_t(4000);
  // A two-state switch that is off counts as 0 and stops the mix. A proportional one keeps its
  // negative half, which makes j negative and reverses the mix.
  const int16_t in = (mixSwitch.isProportional() || s >= 0) ? s : int16_t(0);
  const int16_t e = model->applyDelay(in, dest.delayedSwitch, switchDelayPos, switchDelayNeg, tickMs);
  dest.delayedSwitch = e;
  // With e at 4000 and intensity 50, j is 2000; a curve value of 0.5 then gives an output of 1000.
  const int j = e * intensity / 100;

  const bool direction = (options & DIRECTION) != 0;
  // Link 0 reads the master's output and mirror output. Other values read its previous totals,
  // with the sign turned round for 2.
  const int masterLink = (options & M_LINK_MASK) >> 1;
  // The master's trims in the active mode (getTrimByFunction).
  auto trims = [&](bool inverted) { return mode ? model->passTrimSum(*mode, master->code, inverted, nullptr) : 0; };
  // With no master both sides stay 0 and still pass through the curve, so a curve that isn't 0 at
  // its centre moves the slave. The 64 bits leave room for the trims before sat16.
  int64_t a = 0, b = 0;
  if (dest.source == FUNC_BUTTERFLY) {
    a = model->delayedValues[0];
    b = direction ? a : -a;
  } else if (master) {
    if (masterLink == 0) {
      a = master->output;
      b = master->mirrorOutput;
    } else {
      const int k = masterLink == 2 ? -1 : 1;
      a = int64_t(k) * master->previousTotalA;
      b = int64_t(k) * master->previousTotalB;
    }
    const bool masterTrim = (options & M_TRIM) != 0;
    const int share = masterTrim ? pipeline::trimShare(*master) : 0;
    // For aileron and rudder the second side is kept as the master gives it, with its own inverted
    // trim sum, unless DIRECTION makes it repeat the first. For other masters b is negated when
    // DIRECTION is clear.
    if (master->code == FUNC_AILERON || master->code == FUNC_RUDDER) {
      if (direction) {
        if (masterTrim) a += trims(false) + share;
        b = a;
      } else if (masterTrim) {
        a += trims(false) + share;
        b += trims(true) + share;
      }
    } else {
      if (!direction) b = -b;
      if (masterTrim) {
        const int t = trims(false) + share;
        a += t;
        b += direction ? t : -t;
      }
    }
  }
  if (master && master->code == FUNC_THROTTLE && (model->optionWord & Model::OW_MOTOR_SINGLE_DIRECTION) &&
      (dest.flags & FunctionMixDest::FROM_LOW_END)) {
    // Moves the range so that the low end gives no mix: -4000 becomes 0, 0 becomes 2000 and 4000
    // stays. With DIRECTION clear b is already negated, so its low end is 4000, which becomes 0,
    // while -4000 stays.
    a = (a + 4000) / 2;
    b = direction ? (b + 4000) / 2 : (b - 4000) / 2;
  }

  // The delay acts on the curve's input, so a slow change travels along the curve instead of
  // straight to its end value.
  dest.delayedA = model->applyDelay(sat16(a), dest.delayedA, delayPos, delayNeg, tickMs);
  dest.delayedB = model->applyDelay(sat16(b), dest.delayedB, delayPos, delayNeg, tickMs);
  float g = pipeline::curveAt(dest.delayedA / 4000.0f, curveX, curveType, curveY, nullptr, false, smoothCurve != 0);
  // Both sides often carry the same value: the curve gives it once.
  float h = dest.delayedB == dest.delayedA
                ? g
                : GetCurve(dest.delayedB / 4000.0f, curveX, curveType, curveY, nullptr, false, smoothCurve != 0);
  if (options & S_DR) {
    if (mode) {
      pipeline::SpecScratch scratch;
      FunctionSpec& spec = pipeline::specAt(*mode, slaveIndex, slave->code, scratch);
      const bool twoSided = !(slave->code == FUNC_THROTTLE && (model->optionWord & Model::OW_MOTOR_SINGLE_DIRECTION));
      // The transform of the slave read the same spec's switch in this pass.
      pipeline::dualRates(spec, &g, &h, twoSided, model->rateReadingOf(slaveIndex, spec));
    }
  }
  dest.outputA = pipeline::trunc16(j * g);
  dest.outputB = pipeline::trunc16(j * h);
  // These sums add up over the mixes of a pass, so a second step for the same mix would count it
  // twice. Other link values leave the sums alone, but the outputs are still kept for mixOutput.
  switch ((options & S_LINK_MASK) >> 3) {
    case 1:
      slave->mixSumA += dest.outputA;
      slave->mixSumB += dest.outputB;
      break;
    case 2:
      slave->mixSumA -= dest.outputA;
      slave->mixSumB -= dest.outputB;
      break;
    default:
      break;
  }
}

void FunctionMix::updateInputs(int16_t tickMs, FunctionMixDest& dest, Model* model, bool) {
  step(tickMs, dest, model, model->getActualFlightMode(false));
}

void Model::updateMixes(FlightMode& mode, int16_t tickMs) {
  for (int i = 0; i < mixes.count; ++i) {
    // The mode holds the settings and the model's list holds the running state under the same
    // index. Delays therefore carry on from where they are when the flight mode changes.
    if (FunctionMix* values = mode.getMix(i)) {
      values->step(tickMs, mixes.data[i], this, &mode);
    } else {
      FunctionMix defaults;  // a mode without this mix's values acts with the defaults
      defaults.step(tickMs, mixes.data[i], this, &mode);
    }
  }
}

int16_t FunctionMix::getValue(const FunctionMixDest& dest, uint8_t pos, uint8_t count, bool sideA) const {
  if (pos > 3) return 0;
  const int v = sideA ? dest.outputA : dest.outputB;
  // A single servo takes the whole output. So does a count of 0, which mixOutput passes for codes
  // outside the named functions.
  if (count <= 1) return int16_t(v);
  // The sign of the output selects the percentage table: 2000 with a positive share of 50 gives
  // 1000, while -2000 uses the negative share.
  return int16_t(v * (v > 0 ? outputPos[pos] : outputNeg[pos]) / 100);
}

int16_t pipeline::mixOutput(Model& model, ModelFunction& function, FlightMode& mode, uint8_t pos, bool firstSide,
                            const MixLists* lists) {
  const int16_t code = function.code;
  int n = -1;  // the servo count, looked up at the first mix into this function
  // Summed wide and held to 16 bits: strong mixes saturate instead of wrapping.
  int32_t sum = 0;
  const FunctionMixDest* const list = model.mixes.data;
  auto add = [&](int i) {
    const FunctionMixDest& dest = list[i];
    if (n < 0) n = (code >= 1 && code <= FUNC_LAST_NAMED) ? model.getServoCount(code) : 0;
    static const FunctionMix kDefaults;
    const FunctionMix* values = mode.getMix(i);
    const FunctionMix& mix = values ? *values : kDefaults;
    int v = mix.getValue(dest, pos, uint8_t(n), firstSide);
    if (code == FUNC_AILERON && (mix.options & FunctionMix::S_DIFF)) {
      // The second side is negated on the way in and again on the way out, so the differential
      // sees it with the first side's sign. The sat16 there is needed because negating -32768
      // gives 32768, which doesn't fit 16 bits.
      if (firstSide) v = mode.getAileronDiffered(&model, int16_t(v), pos, !firstSide);
      else v = -mode.getAileronDiffered(&model, sat16(-v), pos, !firstSide);
    }
    sum += v;
  };
  // The lists chain the mixes of one destination by index, ending at a negative one, and save the
  // scan below. They must match the current mix list, or mixes would be missed or read from wrong
  // entries.
  if (lists && MixLists::covers(code)) {
    for (int i = lists->head[code]; i >= 0; i = lists->next[i]) add(i);
  } else {
    const int count = model.mixes.count;
    for (int i = 0; i < count; ++i)
      if (list[i].destination == code) add(i);
  }
  return sat16(sum);
}

// pipeline::mixOutput inline here: the servos call this for each side.
__attribute__((flatten)) int16_t Model::getMixOutput(ModelFunction& function, FlightMode& mode, uint8_t pos, bool firstSide) {
  return pipeline::mixOutput(*this, function, mode, pos, firstSide, mixLists);
}
