// Function transformation: a function's input through its flight mode's spec to its output,
// with the start-up states, throttle hold, held function, mirror output and auto-trim; the
// helicopter throttle limit.
#include <stdlib.h>

#include "model/model.h"
#include "model/pipeline.h"
#include "model/functionstep.h"
#include "runtime/config.h"

using pipeline::assignedValue;
using pipeline::clampInt;
using pipeline::sat16;

// ---- ModelFunction ----

int16_t ModelFunction::updateTrainerInputs(int16_t student) {
  const int own = (flags & TRAINER_STUDENT_ONLY) ? 0 : control.getValue();
  if (!(flags & TRAINER_ON)) return int16_t(own);
  return int16_t(clampInt(own + trainerValue * student / 100, -4000, 4000));
}

// ---- Model ----

void Model::limitThrottle(FlightMode* mode, int16_t* throttle) {
  if (!mode) return;
  const int p = mode->thrLimRangeP(), n = mode->thrLimRangeN();
  const float x = (delayedValues[2] + 4000) / 8000.0f;
  const float e = FunctionSpec::expo(x, mode->thrLimExpo() * 0.01f);
  const int y = pipeline::trunc16(e * 8000.0f - 4000.0f);
  const int limit = (p + n) * (y + 4000) / 200 - 40 * n;
  if (mode->throttleLimitSwitch().isAssigned() || limit / 40 < p) {
    if (limit < *throttle) *throttle = sat16(limit);
  }
}

namespace {

// The codes whose curve points the mode's gain switches shift (all below 64), tested as one bit.
constexpr uint64_t kGainCodes =
    (1ull << FUNC_GOVERNOR) | (1ull << FUNC_GYRO) | (1ull << FUNC_GYRO2) | (1ull << FUNC_GYRO3);
bool isGainCode(int16_t code) { return unsigned(code) < 64 && ((kGainCodes >> code) & 1) != 0; }

}  // namespace

__attribute__((always_inline)) inline int16_t Model::transformStep(ModelFunction* f, int index, int16_t input,
                                                                   int16_t tickMs, FlightMode* mode,
                                                                   bool autotrim,
                                                                   FunctionSpec::RateReading* reading) {
  const int16_t code = f->code;
  const bool mirrored = code == FUNC_AILERON || code == FUNC_RUDDER;
  switch (stateWord) {
    case 0:
      if (!(gen::kTestModel && config.testMode)) {
        f->delayState = f->mirrorDelayState = f->output = f->mirrorOutput = 0;
        return 0;
      }
      [[fallthrough]];
    case 1:
      f->delayState = input;
      f->mirrorDelayState = mirrored ? sat16(-int(input)) : input;
      f->output = f->mirrorOutput = 0;
      break;
    case 4:
      if (code == FUNC_THROTTLE && throttleSafetyCounter > 0) {
        if (modelType == MODEL_AERO || modelType == MODEL_HELI || modelType == MODEL_COPTER ||
            (optionWord & OW_MOTOR_SINGLE_DIRECTION)) {
          throttleSafetyCounter = abs(input + 4000) > 1999 ? 10 : throttleSafetyCounter - 1;
          input = -4000;
        } else {
          throttleSafetyCounter = abs(int(input)) > 499 ? 10 : throttleSafetyCounter - 1;
          input = 0;
        }
      }
      if (code == heldFunction) input = f->delayState;
      break;
    default:
      break;
  }

  pipeline::SpecScratch scratch;
  FunctionSpec* spec = mode ? &pipeline::specAt(*mode, index, code, scratch) : &scratch.emplace(code);

  // Gyro and governor gains shift the curve points by weight x switch value.
  float weights[9];
  const float* offsets = nullptr;
  bool symmetric = true;
  bool keepSign = false;
  if (mode && isGainCode(code)) {
    SwitchItem* gains = code == FUNC_GOVERNOR ? mode->governorSwitches
                        : code == FUNC_GYRO   ? mode->gyroSwitches[0]
                        : code == FUNC_GYRO2  ? mode->gyroSwitches[1]
                                              : mode->gyroSwitches[2];
    // The gain percentages: the function's weights, or its output points 3 to 5.
    const int8_t* gain = gen::kGainsInCurvePoints ? spec->curveY + 3 : spec->weights;
    for (float& w : weights) w = 0.0f;
    for (int m = 0; m < 3; ++m) weights[m] = gain[m] * assignedValue(gains[m]) / 400000.0f;
    offsets = weights;
    keepSign = code != FUNC_GOVERNOR;  // the gyros
  } else if (code == FUNC_THROTTLE) {
    symmetric = !(optionWord & OW_MOTOR_SINGLE_DIRECTION);
  }

  pipeline::specValue(*spec, input, tickMs, symmetric, &f->output, &f->delayState, &f->curvePercent, offsets,
                      keepSign, this, reading);

  if (modelType == MODEL_HELI && code == FUNC_THROTTLE) limitThrottle(mode, &f->output);

  if (mirrored) {
    if (spec->options & FunctionSpec::SYM) {
      spec->getValue(sat16(-int(input)), tickMs, symmetric, &f->mirrorOutput, &f->mirrorDelayState,
                     nullptr, nullptr, false, this);
    } else {
      f->mirrorOutput = sat16(-int(f->output));
    }
  } else {
    f->mirrorOutput = f->output;
  }

  f->previousTotalA = f->mixSumA;
  f->previousTotalB = f->mixSumB;
  f->mixSumA = f->output;
  f->mixSumB = f->mirrorOutput;

  // Auto-trim: a stick held away from centre walks its trim. Off, it only clears the
  // countdowns, so nothing is looked up while they are clear.
  if (autotrim && autotrimActs() && mode && code != FUNC_THROTTLE && code != FUNC_PITCH &&
      (f->control.flags & SwitchItem::FULL_RANGE) && stateWord == 4) {
    const int slot = getTrimIndexByFunction(*f);
    if (slot >= 0) {
      if (abs(int(input)) > 400 && (optionWord & OW_AUTOTRIM) &&
          (!autotrimSwitch.isAssigned() || autotrimSwitch.getValue() > 0)) {
        const int64_t step = int64_t(tickMs) * input * input / 80000;
        if (autotrimCountdown[slot] - step <= 0) {
          autotrimCountdown[slot] = 8000;
          if ((input < 0) == f->control.isReversed()) rawTrimUp(int16_t(slot));
          else rawTrimDown(int16_t(slot));
        } else {
          autotrimCountdown[slot] = int16_t(autotrimCountdown[slot] - step);
        }
      } else {
        autotrimCountdown[slot] = 0;
      }
    }
  }
  return f->output;
}

int16_t Model::transformFunction(ModelFunction* f, int index, int16_t input, int16_t tickMs) {
  return transformStep(f, index, input, tickMs, getActualFlightMode(false), true, readingAt(index));
}

void Model::transformFunctions(Vector<int16_t>& channels, FlightMode& mode, bool teacher, int16_t tickMs) {
  const bool autotrim = autotrimActs();
  FunctionSpec::RateReading* const readings = rateReadings;
  for (int j = 0; j < functions.count; ++j) {
    ModelFunction& f = functions.data[j];
    int16_t input;
    if (teacher) {
      const int16_t s = f.trainerChannel < 1 ? 0 : Control::getStudentInput(uint8_t(f.trainerChannel - 1));
      input = f.updateTrainerInputs(s);
    } else {
      input = pipeline::switchValue(f.control);  // the input control's value
    }
    pipeline::appendChannel(channels, transformStep(&f, j, input, tickMs, &mode, autotrim,
                                                      readings && j < kMaxFunctions ? &readings[j] : nullptr));
  }
}
