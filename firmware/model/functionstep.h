// A function's step of every tick (FunctionSpec), inline for the pipeline: delay, expo, curve and dual
// rate (FunctionSpec::getValue), and the curve evaluator (GetCurve).
#pragma once

#include <math.h>

#include "korvan/fwcore/intmath.h"
#include "model/model.h"
#include "model/pipeline.h"
#include "runtime/config.h"
#include "runtime/fwmath.h"

namespace pipeline {

// Number of points each curve type reads; 0 for the two types without points.
inline int curvePoints(CurveType type) {
  static const uint8_t kPoints[13] = {0, 0, 3, 3, 3, 4, 4, 4, 3, 5, 7, 9, 3};
  return (type >= 0 && type <= 12) ? kPoints[type] : 0;
}

inline bool differentSign(float a, float b) { return (a < 0) != (b < 0); }

// p / 100.0f of every point value, so that reading a curve point costs no division.
struct PointTable {
  float value[256];
  constexpr PointTable() : value() {
    for (int i = 0; i < 256; ++i) value[i] = float(i - 128) / 100.0f;
  }
};
inline constexpr PointTable kPoints;

// Indexed by the point itself.
inline constexpr const float* kPointAt = kPoints.value + 128;

inline float pointValue(int8_t p) { return kPointAt[p]; }

// GetCurve.
__attribute__((always_inline)) inline float curveAt(float x, const int8_t* xs, CurveType type, const int8_t* ys,
                                                    const float* offsets, bool keepSign, bool smooth) {
  if (type == 0) return x + pointValue(ys[0]);
  if (type == 1) return pointValue(ys[0]);
  const int n = curvePoints(type);
  if (n == 0) return 0.0f;
  if (type == 12) smooth = false;

  auto px = [xs](int i) { return pointValue(xs[i]); };
  auto py = [ys](int i) { return pointValue(ys[i]); };
  auto shifted = [&](int i) {
    const float stored = py(i);
    if (!offsets) return stored;
    const float y = stored + offsets[i];
    return (keepSign && differentSign(y, stored)) ? 0.0f : y;
  };

  int seg = -1;
  float lo = px(0);
  if (x < lo) {
    seg = 0;
  } else if (x > px(n - 1)) {
    seg = n - 2;
  } else {
    for (int i = 0; i + 1 < n; ++i) {
      const float hi = px(i + 1);
      if (lo <= x && x <= hi) {
        seg = i;
        break;
      }
      lo = hi;
    }
  }
  if (seg < 0) return 0.0f;

  const float x0 = px(seg), x1 = px(seg + 1);
  const float y0 = shifted(seg), y1 = shifted(seg + 1);
  if (x0 == x1) return y0;
  if (smooth && x > x0 && x < x1) {
    const float p0 = seg > 0 ? py(seg - 1) : 2 * y0 - y1;
    const float p3 = seg + 2 < n ? py(seg + 2) : 2 * y1 - y0;
    return korvan::intmath::catmull((x - x0) / (x1 - x0), p0, y0, y1, p3);
  }
  return y0 + (x - x0) * (y1 - y0) / (x1 - x0);
}


// FunctionSpec::expo.
__attribute__((always_inline)) inline float expo(float x, float k) {
  if (k == 0.0f) return x;
  if (x <= -1.0f) return -1.0f;
  if (x >= 1.0f) return 1.0f;
  const float d = fabsf(x);
  float r;
  if (k >= 0.0f) {
    r = k * d * d * d + (1.0f - k) * d;
  } else {
    const float e = 1.0f - d;
    r = 1.0f - ((k + 1.0f) * e - k * e * e * e);
  }
  return x < 0 ? -r : r;
}

// FunctionSpec::getExpoIndex, inline for the rates and expos of every tick.
__attribute__((always_inline)) inline int expoIndex(FunctionSpec& spec, float* fraction) {
  SwitchItem& s = spec.drSwitch;
  if (!s.isAssigned()) {
    *fraction = 1.0f;
    return 0;
  }
  const int16_t a = switchValue(s);
  *fraction = a / 4000.0f;
  if (!s.isProportional()) return a > 0 ? 1 : 0;
  if (s.isControl() && s.id > 0 && s.controlIndex <= 25) {
    const ControlItem& c = config.controls.item(s.controlIndex);
    if (a > c.switchOn) return 2;
    return a >= c.switchOff ? 1 : 0;
  }
  return a > 0 ? 2 : (a == 0 ? 1 : 0);
}

// Values of one side of a position table, picked or interpolated by the switch fraction.
inline float pickSide(const int8_t (&table)[3][2], int side, int pos, float f, bool smooth) {
  if (!smooth) return table[pos][side] * 0.01f;
  if (f < 0) return mapf(f, -1.0f, 0.0f, float(table[0][side]), float(table[1][side])) * 0.01f;
  return mapf(f, 0.0f, 1.0f, float(table[1][side]), float(table[2][side])) * 0.01f;
}

// The dual-rate switch read once.
using RatePosition = FunctionSpec::RateReading;

// Inline in its callers: it reads the switch once per tick and FunctionSpec.
__attribute__((always_inline)) inline RatePosition ratePosition(FunctionSpec& spec) {
  RatePosition p;
  p.pos = expoIndex(spec, &p.f);
  p.smooth = (spec.options & FunctionSpec::SMOOTH_DR) && spec.drSwitch.isAssigned() && spec.drSwitch.isProportional();
  return p;
}

// The rates of both sides at one switch position.
struct Rates {
  float p, n;
};

inline Rates ratesAt(const FunctionSpec& spec, const RatePosition& at) {
  return {pickSide(spec.rate, 0, at.pos, at.f, at.smooth), pickSide(spec.rate, 1, at.pos, at.f, at.smooth)};
}

inline float applyRates(const Rates& r, float x, bool twoSided) {
  if (twoSided) return x > 0 ? x * r.p : x * r.n;
  return (r.p - r.n) / 2 + (r.n + r.p) * x / 2;
}

// Two-sided, only the side of x is picked.
inline float dualRateAt(const FunctionSpec& spec, const RatePosition& at, float x, bool twoSided) {
  if (twoSided) return x > 0 ? x * pickSide(spec.rate, 0, at.pos, at.f, at.smooth)
                             : x * pickSide(spec.rate, 1, at.pos, at.f, at.smooth);
  return applyRates(ratesAt(spec, at), x, false);
}

inline float expoAt(const FunctionSpec& spec, const RatePosition& at, float x, bool twoSided) {
  if (twoSided) return expo(x, pickSide(spec.expos, x > 0 ? 0 : 1, at.pos, at.f, at.smooth));
  const float kp = pickSide(spec.expos, 0, at.pos, at.f, at.smooth);
  const float t = (x + 1.0f) * 0.5f;
  if (kp == 0.0f) return 2 * t - 1;
  if (t <= -1.0f) return -3.0f;
  if (t >= 1.0f) return 1.0f;
  return 2 * expo(t, kp) - 1;
}

// FunctionSpec::getDualRates.
__attribute__((always_inline)) inline void dualRates(FunctionSpec& spec, float* a, float* b, bool twoSided,
                                                     const RatePosition* earlier) {
  const Rates r = ratesAt(spec, earlier ? *earlier : ratePosition(spec));
  *a = applyRates(r, *a, twoSided);
  *b = applyRates(r, *b, twoSided);
}

// FunctionSpec::getValue.
__attribute__((always_inline)) inline void specValue(FunctionSpec& spec, int16_t input, int16_t tickMs, bool twoSided,
                                                     int16_t* output, int16_t* delayed, int16_t* curvePercent,
                                                     const float* offsets, bool keepSign, const Model* model,
                                                     RatePosition* reading) {
  if (!model) model = config.getModel();
  const int16_t d = model->applyDelay(input, *delayed, spec.delayPos, spec.delayNeg, tickMs);
  *delayed = d;
  const float x = d * 0.00025f;
  // One reading of the dual-rate switch serves the expo and the rate.
  const RatePosition at = ratePosition(spec);
  if (reading) *reading = at;
  const float e = expoAt(spec, at, x, twoSided);
  float c = curveAt(e, spec.curveX, spec.curveType, spec.curveY, offsets, keepSign,
                    (spec.options & FunctionSpec::SMOOTH_CURVE) != 0);
  c = constrain_float(c, -1.25f, 1.25f);
  if (curvePercent) *curvePercent = int8_t(round16(c * 100.0f));
  *output = round16(dualRateAt(spec, at, c, twoSided) * 4000.0f);
}

}  // namespace pipeline
