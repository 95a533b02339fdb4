// Dual rate, exponential, curves and the rate limiter.
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "pipelinetest.h"

namespace {

struct ExpoCase {
  float x, k, expected;
};

TEST(PipelineExpo, CurveOfXWithFactorK) {
  const ExpoCase cases[] = {
      {0.5f, 0.0f, 0.5f},       // k = 0: x itself
      {0.5f, 1.0f, 0.125f},     // d^3
      {0.5f, -1.0f, 0.875f},    // 1 - (0 * 0.5 - (-1) * 0.125)
      {-0.5f, 1.0f, -0.125f},   // sign of x
      {0.5f, 0.3f, 0.3875f},    // 0.3 * 0.125 + 0.7 * 0.5
      {-0.5f, -0.5f, -0.6875f}, // e = 0.5: 1 - (0.5 * 0.5 + 0.5 * 0.125)
      {-1.2f, 0.5f, -1.0f},
      {1.0f, 0.5f, 1.0f},
      {1.7f, 0.0f, 1.7f},       // k = 0 is tested first
  };
  for (const ExpoCase& c : cases) {
    SCOPED_TRACE(c.x);
    SCOPED_TRACE(c.k);
    EXPECT_FLOAT_EQ(FunctionSpec::expo(c.x, c.k), c.expected);
  }
}

const int8_t kLine3X[9] = {-100, 0, 100};
const int8_t kLine3Y[9] = {-100, 0, 100};

TEST(PipelineCurve, StandardAndConstantTypes) {
  const int8_t xs[9] = {};
  int8_t ys[9] = {20};
  EXPECT_FLOAT_EQ(GetCurve(0.5f, xs, 0, ys, nullptr, false, false), 0.7f);
  ys[0] = -30;
  EXPECT_FLOAT_EQ(GetCurve(0.9f, xs, 1, ys, nullptr, false, false), -0.3f);
  EXPECT_FLOAT_EQ(GetCurve(-0.9f, xs, 1, ys, nullptr, false, false), -0.3f);
  EXPECT_EQ(GetCurve(0.5f, kLine3X, 13, kLine3Y, nullptr, false, false), 0.0f);
  EXPECT_EQ(GetCurve(0.5f, kLine3X, -1, kLine3Y, nullptr, false, false), 0.0f);
}

TEST(PipelineCurve, ThreePointLineIsIdentityAndExtrapolates) {
  for (float x : {-0.6f, 0.0f, 0.3f, 1.0f, 1.2f, -1.5f}) {
    SCOPED_TRACE(x);
    EXPECT_FLOAT_EQ(GetCurve(x, kLine3X, 8, kLine3Y, nullptr, false, false), x);
    EXPECT_FLOAT_EQ(GetCurve(x, kLine3X, 12, kLine3Y, nullptr, false, true), x);
  }
}

TEST(PipelineCurve, PointCountFollowsType) {
  // Five points, but a 3-point type reads only the first three: (-1,-1) (-0.5,0) (0,1),
  // extrapolated beyond x = 0 along the last segment: y = 1 + 2 x.
  const int8_t xs[9] = {-100, -50, 0, 50, 100};
  const int8_t ys[9] = {-100, 0, 100, 0, -100};
  EXPECT_FLOAT_EQ(GetCurve(0.25f, xs, 8, ys, nullptr, false, false), 1.5f);
  EXPECT_FLOAT_EQ(GetCurve(0.25f, xs, 9, ys, nullptr, false, false), 0.5f);
}

TEST(PipelineCurve, EqualXGivesFirstPointsY) {
  const int8_t xs[9] = {0, 0, 100};
  const int8_t ys[9] = {20, 50, 100};
  EXPECT_FLOAT_EQ(GetCurve(0.0f, xs, 2, ys, nullptr, false, false), 0.2f);
}

TEST(PipelineCurve, SmoothSegmentIsCatmullRom) {
  const int8_t xs[9] = {-100, -50, 0, 50, 100};
  const int8_t ys[9] = {0, 100, 0, 0, 0};
  // x = 0.25 in segment 2 (0 .. 0.5), t = 0.5, p0 = 1, p1 = p2 = p3 = 0:
  // 0.5 * ((0 - 1) * 0.5 + 2 * 0.25 + (-1) * 0.125) = -0.0625; linear gives 0.
  EXPECT_FLOAT_EQ(GetCurve(0.25f, xs, 9, ys, nullptr, false, true), -0.0625f);
  EXPECT_FLOAT_EQ(GetCurve(0.25f, xs, 9, ys, nullptr, false, false), 0.0f);
  // First segment: p0 = 2 y0 - y1 = -1; t = 0.5 at x = -0.75, p1 = 0, p2 = 1, p3 = 0:
  // 0.5 * ((1 + 1) * 0.5 + (-2 + 4) * 0.25 + (1 - 3) * 0.125) = 0.625.
  EXPECT_FLOAT_EQ(GetCurve(-0.75f, xs, 9, ys, nullptr, false, true), 0.625f);
  // Type 12 is never smoothed.
  const int8_t xs3[9] = {-100, 0, 100};
  const int8_t ys3[9] = {0, 100, 0};
  EXPECT_FLOAT_EQ(GetCurve(0.5f, xs3, 12, ys3, nullptr, false, true), 0.5f);
}

TEST(PipelineCurve, OffsetsShiftPointsAndKeepSignZeroesFlips) {
  const int8_t xs[9] = {-100, 0, 100};
  const int8_t ys[9] = {-50, 10, 50};
  const float offsets[9] = {0.0f, -0.2f, 0.0f};
  // Without keepSign the middle point becomes -0.1: -0.1 + 0.5 * (0.5 + 0.1) = 0.2.
  EXPECT_FLOAT_EQ(GetCurve(0.5f, xs, 8, ys, offsets, false, false), 0.2f);
  // With it the flipped point is 0: 0 + 0.5 * 0.5 = 0.25.
  EXPECT_FLOAT_EQ(GetCurve(0.5f, xs, 8, ys, offsets, true, false), 0.25f);
}

// The curve written plainly: point values divided by 100, the first segment that holds x.
float plainCurve(float x, const int8_t* xs, int type, const int8_t* ys, const float* offsets, bool keepSign,
                 bool smooth) {
  static const int kCount[13] = {0, 0, 3, 3, 3, 4, 4, 4, 3, 5, 7, 9, 3};
  auto px = [&](int i) { return xs[i] / 100.0f; };
  auto py = [&](int i) { return ys[i] / 100.0f; };
  if (type == 0) return x + py(0);
  if (type == 1) return py(0);
  if (type < 0 || type > 12 || kCount[type] == 0) return 0.0f;
  const int n = kCount[type];
  if (type == 12) smooth = false;
  auto shifted = [&](int i) {
    if (!offsets) return py(i);
    const float y = py(i) + offsets[i];
    return (keepSign && ((y < 0) != (py(i) < 0))) ? 0.0f : y;
  };
  int seg = -1;
  if (x < px(0)) seg = 0;
  else if (x > px(n - 1)) seg = n - 2;
  else
    for (int i = 0; i + 1 < n && seg < 0; ++i)
      if (px(i) <= x && x <= px(i + 1)) seg = i;
  if (seg < 0) return 0.0f;
  const float x0 = px(seg), x1 = px(seg + 1), y0 = shifted(seg), y1 = shifted(seg + 1);
  if (x0 == x1) return y0;
  if (smooth && x > x0 && x < x1) {
    const float p0 = seg > 0 ? py(seg - 1) : 2 * y0 - y1;
    const float p3 = seg + 2 < n ? py(seg + 2) : 2 * y1 - y0;
    const float t = (x - x0) / (x1 - x0), t2 = t * t, t3 = t2 * t;
    return 0.5f * (2 * y0 + (y1 - p0) * t + (2 * p0 - 5 * y0 + 4 * y1 - p3) * t2 + (-p0 + 3 * y0 - 3 * y1 + p3) * t3);
  }
  return y0 + (x - x0) * (y1 - y0) / (x1 - x0);
}

// Rising, zigzag, repeated, narrow, falling, flat and random point sets.
std::vector<std::vector<int8_t>> curvePointSets() {
  std::vector<std::vector<int8_t>> pointSets = {
      {-100, -75, -50, -25, 0, 25, 50, 75, 100},
      {-100, 60, -20, 0, 0, 90, -90, 100, 5},
      {-128, -128, 0, 0, 127, 127, 127, 0, -128},
      {-10, -5, -1, 0, 1, 5, 10, 11, 12},
      {127, 100, 50, 0, -50, -100, -128, -128, -128},
      {3, 3, 3, 3, 3, 3, 3, 3, 3},
      {-128, 127, -128, 127, -128, 127, -128, 127, -128},
      {-128, -127, -126, 125, 126, 127, 127, 127, 127},
  };
  std::mt19937 random(57);
  std::uniform_int_distribution<int> point(-128, 127);
  for (int r = 0; r < 40; ++r) {
    std::vector<int8_t> p(9);
    for (int8_t& v : p) v = int8_t(point(random));
    pointSets.push_back(p);
  }
  return pointSets;
}

bool sameFloat(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0 || (a != a && b != b); }

// Every type, smoothed or not, with and without gain offsets, on rising, zigzag, repeated and
// random points; x on each point, just beside it, between points, past both ends and NaN.
TEST(PipelineCurve, MatchesThePlainSearchBitForBit) {
  const std::vector<std::vector<int8_t>> pointSets = curvePointSets();
  const int8_t ys[9] = {-100, -40, 70, 0, 127, -128, 33, -1, 100};
  const float offsets[9] = {0.05f, -0.5f, 0.0f, 0.3f, -1.3f, 1.2f, -0.33f, 0.01f, 0.0f};
  for (const auto& xs : pointSets) {
    std::vector<float> inputs = {-1.3f, -1.25f, -1.0f, -0.5f, 0.0f, -0.0f, 0.5f, 1.0f, 1.25f, 1.3f, NAN};
    for (int8_t v : xs)
      for (float d : {-0.005f, 0.0f, 0.005f}) inputs.push_back(v / 100.0f + d);
    for (int i = -130; i <= 130; ++i) inputs.push_back(i / 100.0f + 0.0025f);
    for (int type = -1; type <= 13; ++type)
      for (int variant = 0; variant < 6; ++variant) {
        const bool smooth = variant & 1;
        const float* off = variant >= 2 ? offsets : nullptr;
        const bool keepSign = variant >= 4;
        for (float x : inputs) {
          const float got = GetCurve(x, xs.data(), type, ys, off, keepSign, smooth);
          const float want = plainCurve(x, xs.data(), type, ys, off, keepSign, smooth);
          ASSERT_TRUE(sameFloat(got, want)) << "type " << type << " variant " << variant << " x " << x << ": "
                                       << got << " != " << want;
        }
      }
  }
}

// The segment search on x equal to every point value a curve can hold and on the floats just
// beside each: the points compared as integers must pick the segment the floats pick.
TEST(PipelineCurve, SegmentSearchMatchesOnEveryPointValue) {
  const int8_t ys[9] = {-100, -40, 70, 0, 127, -128, 33, -1, 100};
  std::vector<float> inputs;
  for (int p = -128; p <= 127; ++p) {
    const float v = p / 100.0f;
    for (float x : {v, std::nextafter(v, -2.0f), std::nextafter(v, 2.0f)}) inputs.push_back(x);
  }
  for (const auto& xs : curvePointSets())
    for (int type = 2; type <= 12; ++type)
      for (bool smooth : {false, true})
        for (float x : inputs) {
          const float got = GetCurve(x, xs.data(), type, ys, nullptr, false, smooth);
          const float want = plainCurve(x, xs.data(), type, ys, nullptr, false, smooth);
          ASSERT_TRUE(sameFloat(got, want)) << "type " << type << " smooth " << smooth << " x " << x << ": " << got
                                            << " != " << want;
        }
}

TEST(PipelineCurve, ListIndexRoundTrip) {
  const CurveType order[12] = {0, 1, 8, 9, 10, 11, 2, 3, 4, 5, 6, 7};
  for (int i = 0; i < 12; ++i) EXPECT_EQ(indexToCurve(int16_t(i)), order[i]);
  for (CurveType t = 0; t <= 11; ++t) EXPECT_EQ(indexToCurve(curveToIndex(t)), t);
}

// ---- Function specs on the current model ----

class PipelineSpec : public PipelineTest {
protected:
  void SetUp() override {
    PipelineTest::SetUp();
    m->previousFlightMode = m->currentFlightMode;  // no flight-mode change in progress
  }
  int16_t run(FunctionSpec& s, int16_t input, bool twoSided = true, int16_t* percent = nullptr) {
    int16_t output = 0;
    s.getValue(input, 20, twoSided, &output, &delayed, percent, nullptr, false, m);
    return output;
  }
  int16_t delayed = 0;
};

TEST_F(PipelineSpec, DefaultsPassTheInput) {
  FunctionSpec s(FUNC_AILERON);
  int16_t percent = 0;
  EXPECT_EQ(run(s, 2000, true, &percent), 2000);
  EXPECT_EQ(percent, 50);
  EXPECT_EQ(delayed, 2000);
  EXPECT_EQ(run(s, -4000), -4000);
}

TEST_F(PipelineSpec, RatesAndExpoPerSide) {
  FunctionSpec s(FUNC_AILERON);
  s.rate[0][0] = 50;   // positive
  s.rate[0][1] = 80;   // negative
  s.expos[0][0] = 100;
  int16_t percent = 0;
  // +2000: x 0.5, expo 1 gives 0.125 (12.5 % rounds to 13), rate 50 %: 0.0625 * 4000 = 250.
  EXPECT_EQ(run(s, 2000, true, &percent), 250);
  EXPECT_EQ(percent, 13);
  // -2000: no expo on the negative side, rate 80 %: -0.4 * 4000.
  EXPECT_EQ(run(s, -2000), -1600);
}

TEST_F(PipelineSpec, OneSidedThrottle) {
  FunctionSpec s(FUNC_THROTTLE);
  // Kp = 0: the input unchanged.
  EXPECT_EQ(run(s, -4000, false), -4000);
  EXPECT_EQ(run(s, 1000, false), 1000);
  // Rates P 0.8, N 1.0 on a line from -N to P: -0.1 + 1.8 * 0.25 / 2 = 0.125.
  s.rate[0][0] = 80;
  EXPECT_EQ(run(s, 1000, false), 500);
  // Expo 50 on the one-sided scale: t = 0.5, 2 * (0.5 * 0.125 + 0.5 * 0.5) - 1 = -0.375,
  // then the rate line: -0.1 + 1.8 * -0.375 / 2 = -0.4375.
  s.expos[0][0] = 50;
  EXPECT_EQ(run(s, 0, false), -1750);
}

TEST_F(PipelineSpec, CurveClampBeforeRate) {
  FunctionSpec s(FUNC_ELEVATOR);
  s.curveY[0] = 50;  // standard curve shifted by +0.5
  int16_t percent = 0;
  EXPECT_EQ(run(s, 4000, true, &percent), 5000);  // 1.5 held to 1.25
  EXPECT_EQ(percent, 125);
  s.rate[0][0] = 60;
  EXPECT_EQ(run(s, 4000), 3000);  // 1.25 * 0.6
}

TEST_F(PipelineSpec, DelayMovesTheInputBeforeShaping) {
  FunctionSpec s(FUNC_ELEVATOR);
  s.delayPos = 10;  // 1 s for 8000: 160 per 20 ms
  EXPECT_EQ(run(s, 4000), 160);
  EXPECT_EQ(run(s, 4000), 320);
  EXPECT_EQ(delayed, 320);
  EXPECT_EQ(run(s, -4000), -4000);  // no negative delay
}

TEST_F(PipelineSpec, DualRateSwitchPositions) {
  FunctionSpec s(FUNC_AILERON);
  const int8_t rates[3] = {20, 60, 100};
  for (int p = 0; p < 3; ++p) s.rate[p][0] = s.rate[p][1] = rates[p];
  // Unassigned: always position 0.
  EXPECT_EQ(run(s, 4000), 800);

  // A proportional slider (index 4, thresholds +3000 / -3000) without smoothing jumps.
  s.drSwitch = proportional(4);
  setControl(4, 3500);
  EXPECT_EQ(run(s, 4000), 4000);
  setControl(4, 2000);
  EXPECT_EQ(run(s, 4000), 2400);
  setControl(4, -3500);
  EXPECT_EQ(run(s, 4000), 800);

  // Smoothed, the rate follows the slider: f 0.25 between 60 and 100 gives 70 %;
  // f -0.5 between 20 and 60 gives 40 %.
  s.options |= FunctionSpec::SMOOTH_DR;
  setControl(4, 1000);
  EXPECT_EQ(run(s, 4000), 2800);
  setControl(4, -2000);
  EXPECT_EQ(run(s, 4000), 1600);

  // A switch: position 1 when on, 0 when off.
  s.drSwitch = switchOn(9);
  setControl(9, 4000);
  EXPECT_EQ(run(s, 4000), 2400);
  setControl(9, -4000);
  EXPECT_EQ(run(s, 4000), 800);
}

TEST_F(PipelineSpec, RawRateAndExpoAccess) {
  FunctionSpec s(FUNC_AILERON);
  s.setRawDrExpo(70, 90, -20, 30, 2);
  int8_t rn, rp, en, ep;
  s.getRawDrExpo(&rn, &rp, &en, &ep, 2);
  EXPECT_EQ(std::vector<int>({rn, rp, en, ep}), std::vector<int>({70, 90, -20, 30}));
  s.getRawDrExpo(&rn, &rp, &en, &ep, 7);  // another position means 0
  EXPECT_EQ(std::vector<int>({rn, rp, en, ep}), std::vector<int>({100, 100, 0, 0}));
}

// ---- Rate limiter ----

TEST_F(PipelineSpec, ApplyDelaySteps) {
  // Up 0, down 5: up at once; down by 20 * 8000 / 500 = 320.
  EXPECT_EQ(m->applyDelay(4000, 0, 0, 5, 20), 4000);
  EXPECT_EQ(m->applyDelay(-4000, 4000, 0, 5, 20), 3680);
  EXPECT_EQ(m->applyDelay(3900, 4000, 0, 5, 20), 3900);  // the rest of the way
  // The slowest delay with a 1 ms tick still moves one unit.
  EXPECT_EQ(m->applyDelay(100, 0, 255, 255, 1), 1);
  EXPECT_EQ(m->applyDelay(-100, 0, 255, 255, 1), -1);
  // Example: 1.0 s at 20 ms moves 160.
  EXPECT_EQ(m->applyDelay(4000, -4000, 10, 10, 20), -3840);
  // While the flight mode changes, the target at once.
  m->previousFlightMode = 3;
  EXPECT_EQ(m->applyDelay(4000, -4000, 10, 10, 20), 4000);
}

}  // namespace
