// Dual rate, exponential and curves of the function specs; the curve evaluator.
#include <math.h>

#include "model/model.h"
#include "model/pipeline.h"
#include "runtime/config.h"
#include "runtime/fwmath.h"
#include "korvan/fwcore/intmath.h"

using pipeline::round16;

namespace {

// Number of points each curve type reads; 0 for the two types without points.
int curvePoints(CurveType type) {
  static const uint8_t kPoints[13] = {0, 0, 3, 3, 3, 4, 4, 4, 3, 5, 7, 9, 3};
  return (type >= 0 && type <= 12) ? kPoints[type] : 0;
}

bool differentSign(float a, float b) { return (a < 0) != (b < 0); }

// p / 100.0f of every point value, so that reading a curve point costs no division.
struct PointTable {
  float value[256];
  constexpr PointTable() : value() {
    for (int i = 0; i < 256; ++i) value[i] = float(i - 128) / 100.0f;
  }
};
constexpr PointTable kPoints;

// Indexed by the point itself.
constexpr const float* kPointAt = kPoints.value + 128;

inline float pointValue(int8_t p) { return kPointAt[p]; }

}  // namespace

float GetCurve(float x, const int8_t* xs, CurveType type, const int8_t* ys, const float* offsets,
               bool keepSign, bool smooth) {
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

CurveType indexToCurve(int16_t index) {
  if (index == 0 || index == 1) return index;
  if (index >= 2 && index <= 5) return index + 6;
  return index - 4;
}

int16_t curveToIndex(CurveType type) {
  if (type == 0 || type == 1) return int16_t(type);
  if (type >= 8 && type <= 11) return int16_t(type - 6);
  return int16_t(type + 4);
}

// ---- FunctionSpec ----

float FunctionSpec::expo(float x, float k) {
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

namespace {

// FunctionSpec::getExpoIndex, inline for the rates and expos of every tick.
__attribute__((always_inline)) inline int expoIndex(FunctionSpec& spec, float* fraction) {
  SwitchItem& s = spec.drSwitch;
  if (!s.isAssigned()) {
    *fraction = 1.0f;
    return 0;
  }
  const int16_t a = pipeline::switchValue(s);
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
float pickSide(const int8_t (&table)[3][2], int side, int pos, float f, bool smooth) {
  if (!smooth) return table[pos][side] * 0.01f;
  if (f < 0) return mapf(f, -1.0f, 0.0f, float(table[0][side]), float(table[1][side])) * 0.01f;
  return mapf(f, 0.0f, 1.0f, float(table[1][side]), float(table[2][side])) * 0.01f;
}

// The dual-rate switch read once: its position, its fraction and whether the tables are
// interpolated between positions.
struct RatePosition {
  int pos;
  float f;
  bool smooth;
};

// Inline in its callers: it reads the switch once per tick and spec.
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

Rates ratesAt(const FunctionSpec& spec, const RatePosition& at) {
  return {pickSide(spec.rate, 0, at.pos, at.f, at.smooth), pickSide(spec.rate, 1, at.pos, at.f, at.smooth)};
}

float applyRates(const Rates& r, float x, bool twoSided) {
  if (twoSided) return x > 0 ? x * r.p : x * r.n;
  return (r.p - r.n) / 2 + (r.n + r.p) * x / 2;
}

// Two-sided, only the side of x is picked.
float dualRateAt(const FunctionSpec& spec, const RatePosition& at, float x, bool twoSided) {
  if (twoSided) return x > 0 ? x * pickSide(spec.rate, 0, at.pos, at.f, at.smooth)
                             : x * pickSide(spec.rate, 1, at.pos, at.f, at.smooth);
  return applyRates(ratesAt(spec, at), x, false);
}

float expoAt(const FunctionSpec& spec, const RatePosition& at, float x, bool twoSided) {
  if (twoSided) return FunctionSpec::expo(x, pickSide(spec.expos, x > 0 ? 0 : 1, at.pos, at.f, at.smooth));
  const float kp = pickSide(spec.expos, 0, at.pos, at.f, at.smooth);
  const float t = (x + 1.0f) * 0.5f;
  if (kp == 0.0f) return 2 * t - 1;
  if (t <= -1.0f) return -3.0f;
  if (t >= 1.0f) return 1.0f;
  return 2 * FunctionSpec::expo(t, kp) - 1;
}

}  // namespace

int FunctionSpec::getRawDr(float* negative, float* positive) {
  const RatePosition at = ratePosition(*this);
  *positive = pickSide(rate, 0, at.pos, at.f, at.smooth);
  *negative = pickSide(rate, 1, at.pos, at.f, at.smooth);
  return at.pos;
}

int FunctionSpec::getRawExpo(float* negative, float* positive) {
  const RatePosition at = ratePosition(*this);
  *positive = pickSide(expos, 0, at.pos, at.f, at.smooth);
  *negative = pickSide(expos, 1, at.pos, at.f, at.smooth);
  return at.pos;
}

float FunctionSpec::getDualRate(float x, bool twoSided) { return dualRateAt(*this, ratePosition(*this), x, twoSided); }

void FunctionSpec::getDualRates(float* a, float* b, bool twoSided) {
  const Rates r = ratesAt(*this, ratePosition(*this));
  *a = applyRates(r, *a, twoSided);
  *b = applyRates(r, *b, twoSided);
}

float FunctionSpec::getExpo(float x, bool twoSided) { return expoAt(*this, ratePosition(*this), x, twoSided); }

void FunctionSpec::getValue(int16_t input, int16_t tickMs, bool twoSided, int16_t* output,
                            int16_t* delayed, int16_t* curvePercent, const float* offsets,
                            bool keepSign, const Model* model) {
  if (!model) model = config.getModel();
  const int16_t d = model->applyDelay(input, *delayed, delayPos, delayNeg, tickMs);
  *delayed = d;
  const float x = d * 0.00025f;
  // One reading of the dual-rate switch serves the expo and the rate.
  const RatePosition at = ratePosition(*this);
  const float e = expoAt(*this, at, x, twoSided);
  float c = GetCurve(e, curveX, curveType, curveY, offsets, keepSign, (options & SMOOTH_CURVE) != 0);
  c = constrain_float(c, -1.25f, 1.25f);
  if (curvePercent) *curvePercent = int8_t(round16(c * 100.0f));
  *output = round16(dualRateAt(*this, at, c, twoSided) * 4000.0f);
}

void FunctionSpec::getRawDrExpo(int8_t* rateNegative, int8_t* ratePositive, int8_t* expoNegative,
                                int8_t* expoPositive, int position) const {
  if (position < 0 || position > 2) position = 0;
  *ratePositive = rate[position][0];
  *rateNegative = rate[position][1];
  *expoPositive = expos[position][0];
  *expoNegative = expos[position][1];
}

int FunctionSpec::getExpoIndex(float* fraction) { return expoIndex(*this, fraction); }

void FunctionSpec::getRawDrExpo(int8_t* rateNegative, int8_t* ratePositive, int8_t* expoNegative,
                                int8_t* expoPositive) {
  float f;
  getRawDrExpo(rateNegative, ratePositive, expoNegative, expoPositive, getExpoIndex(&f));
}

void FunctionSpec::setRawDrExpo(int8_t rateNegative, int8_t ratePositive, int8_t expoNegative,
                                int8_t expoPositive, int position) {
  if (position < 0 || position > 2) position = 0;
  rate[position][0] = ratePositive;
  rate[position][1] = rateNegative;
  expos[position][0] = expoPositive;
  expos[position][1] = expoNegative;
}
