// One servo's step of every tick, inline in ModelServo::getValue (the one copy the servo
// assignments call): sequencer override, servo test, travel with the tick's trims, centre,
// flight-mode transition lag, slew, correction curve and limits.
#pragma once

#include <stdlib.h>

#include "model/model.h"
#include "model/pipeline.h"
#include "runtime/fwmath.h"

namespace pipeline {

// Working range of a servo value before the curve and the limits (400 %): far beyond any
// limit, and small enough that the stored lag and last value never wrap.
constexpr int kWorkLimit = 16000;

inline int limitWork(int64_t v) {
  return v > kWorkLimit ? kWorkLimit : v < -kWorkLimit ? -kWorkLimit : int(v);
}

// Travel by mode: x the input, r the digital trim, o the trim offset, p and n the travels.
inline int64_t travel(int64_t x, int64_t r, int64_t o, int64_t p, int64_t n, int32_t mode, bool reverse) {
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

inline int stepOf(int tickMs, int tenths) {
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

// ModelServo::getValue.
__attribute__((always_inline)) inline int16_t servoStep(ModelServo& servo, Model* model, int16_t functionCode,
                                                      int16_t input, int16_t tickMs, int16_t transitionTime,
                                                      bool startTransition) {
  if (model->mayReplaceServoOutput(servo.outputNumber)) model->replaceServoOutput(servo.outputNumber, &input);
  int x = input;
  const bool testing = (servo.flags & ModelServo::TEST_RUNNING) != 0;
  if (testing && servo.testSpeed > 0) {
    const int step = stepOf(tickMs, servo.testSpeed);
    int pos = servo.testPosition;
    if (servo.flags & ModelServo::TEST_UP) {
      pos += step;
      if (pos > 4000) {
        pos = 4000;
        servo.flags &= uint8_t(~ModelServo::TEST_UP);
      }
    } else {
      pos -= step;
      if (pos < -4000) {
        pos = -4000;
        servo.flags |= ModelServo::TEST_UP;
      }
    }
    servo.testPosition = int16_t(pos);
    x = pos;
  }

  const bool reverse = (servo.flags & ModelServo::REVERSE) != 0;
  int v = limitWork(travel(x, servo.centreShift, servo.assignOffset, servo.maxPositive, servo.maxNegative,
                           servo.trimMode, reverse) +
                    servo.middle * 20);

  if (!testing) {
    // Transition lag: after a flight-mode change the output walks from where it was.
    if (transitionTime > 0) {
      int lag = servo.testPosition;
      if (startTransition) {
        lag = v - servo.lastValueNoCurve;
        const int step = abs(lag) * tickMs / (transitionTime * 100);
        servo.lagStep = int16_t(step < 1 ? 1 : step);
      }
      if (lag != 0) {
        const int n = model->getServoCount(functionCode);
        const int g = n > 1 ? servo.lagStep : v - lag - servo.lastValueNoCurve;
        if (lag < 0) {
          lag += servo.lagStep > g ? servo.lagStep : g;
          if (lag > 0) lag = 0;
        } else {
          lag += -servo.lagStep < g ? -servo.lagStep : g;
          if (lag < 0) lag = 0;
        }
        v -= lag;
      }
      servo.testPosition = int16_t(lag);
    }
    // Slew.
    if (v > servo.lastValueNoCurve && servo.delayPositive > 0) {
      const int top = servo.lastValueNoCurve + stepOf(tickMs, servo.delayPositive);
      if (v > top) v = top;
    } else if (v < servo.lastValueNoCurve && servo.delayNegative > 0) {
      const int bottom = servo.lastValueNoCurve - stepOf(tickMs, servo.delayNegative);
      if (v < bottom) v = bottom;
    }
  }
  servo.lastValueNoCurve = int16_t(v);

  int c = curveOf(servo, int16_t(v));
  const int lo = 40 * servo.limitNegative, hi = 40 * servo.limitPositive;
  if (c < lo) c = lo;
  if (c > hi) c = hi;
  servo.lastValue = sat16(c);
  return servo.lastValue;
}

}  // namespace pipeline
