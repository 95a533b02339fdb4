// The calibration run both generations' inputs forms share: which controls are sampled, how
// their ranges grow, and the calibration a range gives (both ends pulled 1 % of their half
// inward, small ranges keep the old calibration, a centre near an end becomes the midpoint).
#include <gtest/gtest.h>

#include "model/calibrun.h"
#include "model/control.h"

namespace {

struct RangeCase {
  const char* name;
  int16_t max, min, centre;
  bool used;
  int16_t calMin, calMax, calCentre;
};

TEST(CalibrationRun, SampledRangesBecomeCalibrationsByTheRules) {
  const RangeCase cases[] = {
      {"full travel, centred", 4056, -4056, 0, true, -4016, 4016, 0},
      {"asymmetric centre", 3000, -2000, 200, true, -1978, 2972, 200},
      {"range just below 500 keeps the old", 300, -199, 0, false, 0, 0, 0},
      {"range of 500 is used", 300, -200, 50, true, -198, 298, 50},
      {"released at the top end: midpoint", 4000, -4000, 3800, true, -3960, 3960, 0},
      {"released at the bottom end: midpoint", 3000, -1000, -700, true, -980, 2980, 1000},
      {"odd sum truncates toward zero", 2001, -4000, 3000, true, -3970, 1971, -999},
      {"1000 to 3000 about 2000", 3000, 1000, 2000, true, 1010, 2990, 2000},
  };
  for (const RangeCase& c : cases) {
    SCOPED_TRACE(c.name);
    int16_t centre = c.centre, lo = 0, hi = 0;
    const bool used = CalibrationRun::calibrationOf(c.max, c.min, &centre, &lo, &hi);
    EXPECT_EQ(used, c.used);
    if (!used) continue;
    EXPECT_EQ(lo, c.calMin);
    EXPECT_EQ(hi, c.calMax);
    EXPECT_EQ(centre, c.calCentre);
  }
}

// Every control of the three sampled types (sticks and both proportional kinds) is sampled and
// calibrated at its own index, whatever the order of the types in the table.
TEST(CalibrationRun, SticksAndBothProportionalKindsAreSampledAtTheirIndexes) {
  Control controls;
  const ControlType types[] = {CONTROL_STICK, CONTROL_PROPORTIONAL_CENTER, CONTROL_SWITCH_3POS,
                               CONTROL_PROPORTIONAL, CONTROL_ROTARY};
  const int indexes[] = {0, 9, 10, 12, 13};
  for (int k = 0; k < 5; ++k) {
    controls.item(indexes[k]).type = types[k];
    controls.item(indexes[k]).setCalibrationData(-1234, 1234, 7);
  }
  CalibrationRun run;
  const int16_t path[] = {2000, 1000, 3000, 1500, 2000};
  for (int16_t raw : path) {
    for (int i : indexes) controls.item(i).rawValue = raw;
    run.sample(controls);
  }
  run.apply(controls);
  for (int k = 0; k < 5; ++k) {
    SCOPED_TRACE(indexes[k]);
    int16_t lo, hi, centre;
    controls.item(indexes[k]).getCalibrationData(&lo, &hi, &centre);
    if (CalibrationRun::isSampled(types[k])) {
      EXPECT_EQ(lo, 1010);
      EXPECT_EQ(hi, 2990);
      EXPECT_EQ(centre, 2000);
    } else {
      EXPECT_EQ(lo, -1234);
      EXPECT_EQ(hi, 1234);
      EXPECT_EQ(centre, 7);
    }
  }
}

TEST(CalibrationRun, TheFirstSampleSetsTheRangeAndStartForgetsIt) {
  Control controls;
  controls.item(0).type = CONTROL_STICK;
  controls.item(0).setCalibrationData(-3000, 3000, 0);
  CalibrationRun run;
  EXPECT_EQ(run.maxima[0], -4000);
  EXPECT_EQ(run.minima[0], 4000);
  controls.item(0).rawValue = 1200;
  run.sample(controls);
  EXPECT_EQ(run.minima[0], 1200);
  EXPECT_EQ(run.maxima[0], 1200);
  // A range under 500: the old calibration stays.
  controls.item(0).rawValue = 1600;
  run.sample(controls);
  run.apply(controls);
  int16_t lo, hi, centre;
  controls.item(0).getCalibrationData(&lo, &hi, &centre);
  EXPECT_EQ(lo, -3000);
  EXPECT_EQ(hi, 3000);
  EXPECT_EQ(centre, 0);
  run.start();
  EXPECT_FALSE(run.haveSample);
  EXPECT_EQ(run.maxima[0], -4000);
  EXPECT_EQ(run.current[0], 0);
}

}  // namespace
