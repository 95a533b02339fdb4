// Throttle limit of a helicopter: stored zeros shown as the defaults, every change writing all
// six values, the scope, the gauge geometry and the limit the next tick applies.
#include "tuning/formthrottlelimit.h"
#include "tuning/groupflags.h"
#include "tuning2_fixture.h"
#include "ui/images.h"
#include "ui/inputbox.h"

namespace {

// Builds helicopter models and reads the flight modes directly, so stored values can be told apart
// from the defaults the form shows.
class ThrottleLimitTest : public Tuning2Test {
protected:
  // The model gets the single function 4, the one the timer test fetches as the throttle.
  void heli(int modes = 1) {
    m->modelType = MODEL_HELI;
    build({4}, modes);
  }
  FlightMode& mode(int i) { return m->flightModes[i]; }
};

TEST_F(ThrottleLimitTest, OnlyHelicoptersOpenIt) {
  for (int type : {MODEL_AERO, MODEL_GENERAL, MODEL_COPTER, MODEL_HELI}) {
    m->modelType = type;
    // Cleared for each type because a refused form leaves its request set, which would fail the
    // helicopter case at the end.
    fm->closeRequested = 0;
    FormThrottleLimit form;
    EXPECT_EQ(fm->closeRequested != 0, type != MODEL_HELI) << type;
  }
  fm->closeRequested = 0;
  EXPECT_FALSE(m->changed);
}

TEST_F(ThrottleLimitTest, StoredZerosShowDefaultsAndEveryChangeWritesAll) {
  heli(2);
  // Flipping the flag makes the scope separate, so the untouched mode 1 can serve as the control
  // at the end of the test.
  scope::throttleLimitFlag(m).flip();
  ASSERT_FALSE(scope::throttleLimitFlag(m).isSet());
  FormThrottleLimit form;
  EXPECT_EQ(form.rangePBox->value, 120);
  EXPECT_EQ(form.rangeNBox->value, 100);
  // Only the exponential is typed, but the displayed 120 and 100 must be stored with it, replacing
  // the zeros.
  type(form.expoBox, -20);
  uint8_t rp, rn, dp, dn;
  int8_t expo;
  m->getThrottleLimitRanges(0, &rp, &rn, &dp, &dn, &expo);
  EXPECT_EQ(rp, 120);
  EXPECT_EQ(rn, 100);
  EXPECT_EQ(expo, -20);
  type(form.delayPBox, 25);
  m->getThrottleLimitRanges(0, &rp, &rn, &dp, &dn, &expo);
  EXPECT_EQ(dp, 25);
  // Mode 1 still holds zeros: its values were neither edited nor filled with defaults.
  m->getThrottleLimitRanges(1, &rp, &rn, &dp, &dn, &expo);
  EXPECT_EQ(rp, 0);
  EXPECT_EQ(expo, 0);
}

TEST_F(ThrottleLimitTest, GlobalCopiesStoredValuesZerosIncluded) {
  heli(3);
  scope::throttleLimitFlag(m).flip();
  activate(1);
  // Mode 1 is the source and has zero ranges on purpose; mode 2 differs in every value, so a field
  // left out of the copy would show.
  m->setThrottleLimit(1, proportional(5), 0, 0, 7, 0, 33);
  m->setThrottleLimit(2, proportional(2), 140, 90, 1, 1, 1);
  FormThrottleLimit form;
  EXPECT_EQ(form.shownFlightMode, 1);
  // The answer has to be prepared before the press, because the question is asked while the press
  // is handled.
  answerWith({0, BUTTON_F5});
  press(form.scopeButton);
  ASSERT_TRUE(scope::throttleLimitFlag(m).isSet());
  for (int i = 0; i < 3; ++i) {
    uint8_t rp, rn, dp, dn;
    int8_t expo;
    // The zeros arrive as zeros, not as the displayed 120 and 100, and mode 2 loses its 140 and
    // 90.
    m->getThrottleLimitRanges(i, &rp, &rn, &dp, &dn, &expo);
    EXPECT_EQ(rp, 0) << i;
    EXPECT_EQ(rn, 0) << i;
    EXPECT_EQ(dp, 7) << i;
    EXPECT_EQ(expo, 33) << i;
    EXPECT_EQ(m->getThrottleLimitControl(i)->id, proportional(5).id) << i;
  }
  // Global: one change of the exponential reaches every mode.
  type(form.expoBox, 50);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(mode(i).thrLimExpo(), 50) << i;
  Model loaded;
  roundTrip(loaded);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(loaded.flightModes[i].thrLimExpo(), 50);
}

TEST_F(ThrottleLimitTest, GaugeGeometry) {
  // The lines lie around y 145, with 95 pixels for a rate of 100 and fractions dropped. Rate 120
  // gives 114 pixels, so 31 and 259; rate 150 gives 142.5, cut to 142, so 3 and 287; rate 1 stays
  // on 145.
  const struct {
    int rate, up, down;
  } lines[] = {{100, 50, 240}, {150, 3, 287}, {1, 145, 145}, {120, 31, 259}};
  for (const auto& l : lines) {
    EXPECT_EQ(FormThrottleLimit::limitLineY(true, l.rate), l.up) << l.rate;
    EXPECT_EQ(FormThrottleLimit::limitLineY(false, l.rate), l.down) << l.rate;
  }
  // The span from -4000 to 4000 maps to 190 pixels, so 0 gives 95. The marker ends at 50 and 240,
  // level with the limit lines for rate 100.
  EXPECT_EQ(FormThrottleLimit::barHeight(-4000), 0);
  EXPECT_EQ(FormThrottleLimit::barHeight(4000), 190);
  EXPECT_EQ(FormThrottleLimit::barHeight(0), 95);
  EXPECT_EQ(FormThrottleLimit::markerY(4000), 50);
  EXPECT_EQ(FormThrottleLimit::markerY(-4000), 240);
}

TEST_F(ThrottleLimitTest, TimerFollowsTheThrottle) {
  heli();
  ModelFunction* thr = m->getFunctionById(4);
  // Control and output are set before the form exists, since the first two checks read what the
  // constructor picked up without a timer call.
  thr->control = proportional(2);
  thr->output = 1234;
  setControl(2, -800);
  FormThrottleLimit form;
  EXPECT_EQ(form.throttleOutput, 1234);
  EXPECT_EQ(form.throttleControl, -800);
  thr->output = -4000;
  form.timerCallback();
  EXPECT_EQ(form.throttleOutput, -4000);
}

}  // namespace
