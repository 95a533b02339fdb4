// Dual rate, exponential and curves of the function specs; the curve evaluator.
#include "model/functionstep.h"

float GetCurve(float x, const int8_t* xs, CurveType type, const int8_t* ys, const float* offsets,
               bool keepSign, bool smooth) {
  return pipeline::curveAt(x, xs, type, ys, offsets, keepSign, smooth);
}

// Types 8-11 are listed at 2-5, ahead of types 2-7, which move to 6-11. Index 3 gives type 9 and
// index 6 gives type 2.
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

float FunctionSpec::expo(float x, float k) { return pipeline::expo(x, k); }

// Rates come back as fractions, 100 being 1.0. With smoothing they are interpolated: rates 60 and
// 100 at fraction 0.5 give 0.8, though the returned position is still a whole step.
int FunctionSpec::getRawDr(float* negative, float* positive) {
  const pipeline::RatePosition at = pipeline::ratePosition(*this);
  *positive = pipeline::pickSide(rate, 0, at.pos, at.f, at.smooth);
  *negative = pipeline::pickSide(rate, 1, at.pos, at.f, at.smooth);
  return at.pos;
}

int FunctionSpec::getRawExpo(float* negative, float* positive) {
  const pipeline::RatePosition at = pipeline::ratePosition(*this);
  *positive = pipeline::pickSide(expos, 0, at.pos, at.f, at.smooth);
  *negative = pipeline::pickSide(expos, 1, at.pos, at.f, at.smooth);
  return at.pos;
}

float FunctionSpec::getDualRate(float x, bool twoSided) {
  return pipeline::dualRateAt(*this, pipeline::ratePosition(*this), x, twoSided);
}

// Scales a and b in place with one pair of rates. Passing an earlier reading keeps both on the
// switch position already used in this tick; null reads the switch now.
void FunctionSpec::getDualRates(float* a, float* b, bool twoSided, const RateReading* earlier) {
  pipeline::dualRates(*this, a, b, twoSided, earlier);
}

float FunctionSpec::getExpo(float x, bool twoSided) {
  return pipeline::expoAt(*this, pipeline::ratePosition(*this), x, twoSided);
}

// Runs delay, expo, curve and rate in that order. The delayed value is both input and output, so
// the caller must keep it between ticks. The curve result is limited to 1.25 either way before the
// rate is applied, so a full curve at rate 100 gives 5000. A null model means the one from config.
void FunctionSpec::getValue(int16_t input, int16_t tickMs, bool twoSided, int16_t* output,
                            int16_t* delayed, int16_t* curvePercent, const float* offsets,
                            bool keepSign, const Model* model, RateReading* reading) {
  pipeline::specValue(*this, input, tickMs, twoSided, output, delayed, curvePercent, offsets, keepSign, model, reading);
}

void FunctionSpec::getRawDrExpo(int8_t* rateNegative, int8_t* ratePositive, int8_t* expoNegative,
                                int8_t* expoPositive, int position) const {
  // Row 0 stands in for a position outside 0-2, which keeps the index inside the tables.
  if (position < 0 || position > 2) position = 0;
  *ratePositive = rate[position][0];
  *rateNegative = rate[position][1];
  *expoPositive = expos[position][0];
  *expoNegative = expos[position][1];
}

int FunctionSpec::getExpoIndex(float* fraction) { return pipeline::expoIndex(*this, fraction); }

void FunctionSpec::getRawDrExpo(int8_t* rateNegative, int8_t* ratePositive, int8_t* expoNegative,
                                int8_t* expoPositive) {
  float f;
  // Returns the stored numbers of the current row, never an interpolated value; the fraction is
  // dropped.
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
