// One servo output: sequencer override, servo test, travel with the tick's trims, centre,
// flight-mode transition lag, slew, correction curve and limits; the output labels.
#include <stdlib.h>

#include "model/model.h"
#include "model/pipeline.h"
#include "runtime/fwmath.h"
#include "runtime/locale.h"

using pipeline::sat16;

namespace {

// Working range of a servo value before the curve and the limits (400 %): far beyond any
// limit, and small enough that the stored lag and last value never wrap.
constexpr int kWorkLimit = 16000;

int limitWork(int64_t v) {
  return v > kWorkLimit ? kWorkLimit : v < -kWorkLimit ? -kWorkLimit : int(v);
}

// Travel by mode: x the input, r the digital trim, o the trim offset, p and n the travels.
int64_t travel(int64_t x, int64_t r, int64_t o, int64_t p, int64_t n, int32_t mode, bool reverse) {
  if (reverse) {
    x = -x;
    r = -r;
    o = -o;
    if (mode == 2) mode = 4;
    else if (mode == 4) mode = 2;
  }
  switch (mode) {
    case 0: {
      const int64_t t = (x >= -4000 && x <= 4000) ? r : 0;
      if (x >= 0) {
        const int64_t span = 40 * p - t;
        return t + o + x * (span > 0 ? span : 0) / 4000;
      }
      const int64_t span = 40 * n - t;
      return t + o + x * (span < 0 ? span : 0) / -4000;
    }
    case 1:
      return r + o + (x >= 0 ? x * p / 100 : x * n / -100);
    case 2: {
      const int64_t t = x >= 4001 ? 0 : r;
      return 40 * n + (40 * (p - n) - t) * (x + 4000) / 8000 + t + o;
    }
    case 4: {
      const int64_t t = x <= -4001 ? 0 : r;
      return 40 * n + (40 * (p - n) + t) * (x + 4000) / 8000 + o;
    }
    case 3:
      if (!reverse) {
        if (x >= 0) return o + x * p / 100;
        return 40 * n + r + o + (-40 * n - r) * (x + 4000) / 4000;
      }
      if (x <= 0) return o + x * n / -100;
      return (40 * p + r) * (x + 4000) / 4000 - 40 * p - r + o;
    default:
      return x;
  }
}

int stepOf(int tickMs, int tenths) {
  const int step = tickMs * 8000 / (tenths * 100);
  return step < 1 ? 1 : step;
}

// ModelServo::applyCurve, inline in the servo step.
__attribute__((always_inline)) inline int16_t curveOf(const ModelServo& servo, int16_t a) {
  auto y = [&servo](int i) { return servo.curve[i] * 40.0f; };
  int i;
  float t;
  if (a < -6999) {
    i = 0;
    t = 0.0f;
  } else {
    i = (a + 6000) / 1000;
    if (i > 11) i = 11;
    t = constrain_float((a - (i - 6) * 1000) / 1000.0f, 0.0f, 1.0f);
  }
  const float left = i == 0 ? 2 * y(0) - y(1) : y(i - 1);
  const float right = i == 11 ? 2 * y(12) - y(11) : y(i + 2);
  const float s = getCatmul(t, left, y(i), y(i + 1), right);
  return sat16(int64_t(a) + pipeline::round16(s * 0.1f));
}

}  // namespace

int16_t ModelServo::applyCurve(int16_t a) const { return curveOf(*this, a); }

void ModelServo::startServoTest(int16_t speed) {
  flags = uint8_t(flags | TEST_RUNNING | TEST_UP);
  testSpeed = speed;
  testPosition = 0;
}

void ModelServo::stopServoTest() {
  flags = uint8_t((flags & ~TEST_RUNNING) | TEST_UP);
  testSpeed = 0;
  testPosition = 0;
}

int16_t ModelServo::getValue(Model* model, int16_t functionCode, int16_t input, int16_t tickMs,
                             int16_t transitionTime, bool startTransition) {
  if (model->mayReplaceServoOutput(outputNumber)) model->replaceServoOutput(outputNumber, &input);
  int x = input;
  const bool testing = (flags & TEST_RUNNING) != 0;
  if (testing && testSpeed > 0) {
    const int step = stepOf(tickMs, testSpeed);
    int pos = testPosition;
    if (flags & TEST_UP) {
      pos += step;
      if (pos > 4000) {
        pos = 4000;
        flags &= uint8_t(~TEST_UP);
      }
    } else {
      pos -= step;
      if (pos < -4000) {
        pos = -4000;
        flags |= TEST_UP;
      }
    }
    testPosition = int16_t(pos);
    x = pos;
  }

  int v = limitWork(travel(x, centreShift, assignOffset, maxPositive, maxNegative, trimMode,
                           (flags & REVERSE) != 0) +
                    middle * 20);

  if (!testing) {
    // Transition lag: after a flight-mode change the output walks from where it was.
    if (transitionTime > 0) {
      int lag = testPosition;
      if (startTransition) {
        lag = v - lastValueNoCurve;
        const int step = abs(lag) * tickMs / (transitionTime * 100);
        lagStep = int16_t(step < 1 ? 1 : step);
      }
      if (lag != 0) {
        const int n = model->getServoCount(functionCode);
        const int g = n > 1 ? lagStep : v - lag - lastValueNoCurve;
        if (lag < 0) {
          lag += lagStep > g ? lagStep : g;
          if (lag > 0) lag = 0;
        } else {
          lag += -lagStep < g ? -lagStep : g;
          if (lag < 0) lag = 0;
        }
        v -= lag;
      }
      testPosition = int16_t(lag);
    }
    // Slew.
    if (v > lastValueNoCurve && delayPositive > 0) {
      const int top = lastValueNoCurve + stepOf(tickMs, delayPositive);
      if (v > top) v = top;
    } else if (v < lastValueNoCurve && delayNegative > 0) {
      const int bottom = lastValueNoCurve - stepOf(tickMs, delayNegative);
      if (v < bottom) v = bottom;
    }
  }
  lastValueNoCurve = int16_t(v);

  int c = curveOf(*this, int16_t(v));
  const int lo = 40 * limitNegative, hi = 40 * limitPositive;
  if (c < lo) c = lo;
  if (c > hi) c = hi;
  lastValue = sat16(c);
  return lastValue;
}

// ---- Output labels ----

namespace {

enum : int {
  MSG_DOTS = 25,
  MSG_MODE = 38,
  MSG_ELEVATOR = 108,
  MSG_RUDDER = 109,
  MSG_THROTTLE = 110,
  MSG_AIRBRAKE = 111,
  MSG_GEAR = 113,
  MSG_AILERON = 120,
  MSG_FLAP = 121,
  MSG_ENGINE = 122,
  MSG_SWASH_ROLL = 296,
  MSG_TAIL_YAW = 298,
  MSG_COLLECTIVE = 299,
  MSG_GYRO = 300,
  MSG_SWASH = 302,
  MSG_GOVERNOR = 341,
  MSG_SWASH_ELEVATOR = 449,
  MSG_GIMBAL = 618,
  MSG_COPTER_ROLL = 668,
  MSG_COPTER_PITCH = 669,
  MSG_COPTER_YAW = 670,
  MSG_COPTER_THROTTLE = 671,
};

// The label of the function with that code, or the language text when there is none.
void functionOr(Model* model, int16_t code, int message, String& out) {
  if (ModelFunction* f = model->getFunctionById(code)) out.append(f->label);
  else if (message >= 0) out.append(locale.get(message));
}

void padNumber(String& out, int n) {
  if (out.utfSize() < 10) out.append(' ');
  out.int2string(n, 0, 0, '.', false);
}

}  // namespace

void setServoLabel(Model* model, int16_t code, int index, String* out) {
  String text(64);
  const bool copter = model->modelType == MODEL_COPTER;
  const bool heli = model->modelType == MODEL_HELI;
  if (code <= 256) {
    text.append(locale.get(MSG_DOTS));
  } else if (code <= 260) {
    if (copter) {
      functionOr(model, FUNC_AILERON, MSG_COPTER_ROLL, text);
    } else {
      text.append(locale.get(MSG_AILERON));
      text.append(' ');
      text.int2string(code - 256, 0, 0, '.', false);
    }
  } else if (code <= 264) {
    text.append(locale.get(MSG_FLAP));
    text.append(' ');
    text.int2string(code - 260, 0, 0, '.', false);
  } else if (code <= 266) {
    functionOr(model, FUNC_RUDDER, copter ? MSG_COPTER_YAW : MSG_RUDDER, text);
    if (!copter) padNumber(text, code - 264);
  } else if (code <= 270) {
    functionOr(model, FUNC_ELEVATOR, copter ? MSG_COPTER_PITCH : MSG_ELEVATOR, text);
    if (!copter) padNumber(text, code - 266);
  } else if (code <= 274) {
    if (heli || copter) {
      functionOr(model, FUNC_THROTTLE, copter ? MSG_COPTER_THROTTLE : MSG_THROTTLE, text);
    } else {
      functionOr(model, FUNC_THROTTLE, MSG_ENGINE, text);
      padNumber(text, code - 270);
    }
  } else if (code <= 278) {
    functionOr(model, FUNC_GEAR, MSG_GEAR, text);
    padNumber(text, code - 274);
  } else if (code <= 280) {
    functionOr(model, FUNC_AIRBRAKE, MSG_AIRBRAKE, text);
    padNumber(text, code - 278);
  } else if (code <= 284) {
    if (heli && (model->swashType == 2 || model->heliFlag == 1)) {
      if (code == 281) functionOr(model, FUNC_CYCLIC_ROLL, MSG_SWASH_ROLL, text);
      else if (code == 282) functionOr(model, FUNC_CYCLIC_ELEVATOR, MSG_SWASH_ELEVATOR, text);
      else if (code == 283) functionOr(model, FUNC_PITCH, MSG_COLLECTIVE, text);
    } else if (heli) {
      text.append(locale.get(MSG_SWASH));
      text.append(' ');
      text.int2string(code - 280, 0, 0, '.', false);
    }
  } else if (code == 285) {
    functionOr(model, FUNC_TAIL_ROTOR, MSG_TAIL_YAW, text);
  } else if (code == 286) {
    functionOr(model, FUNC_GOVERNOR, MSG_GOVERNOR, text);
  } else if (code == 287) {
    functionOr(model, FUNC_GYRO, MSG_GYRO, text);
  } else if (code <= 303) {
    functionOr(model, int16_t(code - 274), -1, text);
  } else if (code == 305 || code == 306) {
    if (ModelFunction* f = model->getFunctionById(code == 305 ? FUNC_GYRO2 : FUNC_GYRO3)) {
      text.append(f->label);
    } else {
      text.append(locale.get(MSG_GYRO));
      text.paddingTo(10, false, ' ');
      text.append(code == 305 ? "2" : "3");
    }
  } else if (code >= 307 && code <= 309) {
    if (ModelFunction* f = model->getFunctionById(int16_t(code - 307 + FUNC_COPTER_ROLL))) {
      text.append(f->label);
    } else {
      text.append(locale.get(MSG_GIMBAL));
      text.append(code == 307 ? " R" : code == 308 ? " P" : " Y");
    }
  } else if (code == 310) {
    functionOr(model, FUNC_COPTER_MODE, MSG_MODE, text);
  }
  text.append(" (");
  text.int2string(index + 1, 0, 0, '.', false);
  text.append(')');
  out->append(text);
}
