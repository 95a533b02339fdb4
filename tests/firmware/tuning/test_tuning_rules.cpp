// The rules both generations' mixer and dual-rate forms read a model through, called directly.
#include "menus/finetune.h"
#include "menus/freemix.h"
#include "tuning_fixture.h"

namespace {

// Builds small models and records with known numbers and calls the freemix and finetune functions
// on them without opening a form, then compares the results with tables of expected cases. The mix
// tests share a model of four functions and three flight modes, and they address mixes by the
// order in which addMix appended them, so inserting or reordering a call shifts the tables. The
// dual-rate tests need no functions in the model: they fill a FunctionSpec by hand or set the
// shared symmetry state, which their fixture resets afterwards.
class MixRulesTest : public TuningTest {
protected:
  void SetUp() override {
    TuningTest::SetUp();
    m->modelType = MODEL_AERO;
    m->wingType = 1;  // two aileron servos: "Butterfly" is a source
    build({FUNC_AILERON, FUNC_ELEVATOR, FUNC_THROTTLE, FUNC_FLAP}, 3);
  }
  // A mix whose record in mode k has the master value values[k].
  int addMix(int16_t source, int16_t destination, bool global, const int8_t values[3]) {
    // The mix is always added as global, and the flag is cleared afterwards for the others. The
    // value records run parallel to the mix list, so index i reaches the same mix in each mode.
    // Needs the three modes from SetUp.
    FunctionMix mix;
    EXPECT_EQ(m->addMix(mix, source, destination, true), 0);
    const int i = m->mixes.count - 1;
    if (!global) m->mixes.data[i].flags &= uint8_t(~FunctionMixDest::ALL_MODES);
    for (int k = 0; k < 3; ++k) m->flightModes[k].mixValues.data[i].intensity = values[k];
    return i;
  }
};

TEST_F(MixRulesTest, EndsTellWhatAMixIsHeadedWith) {
  const int8_t v[3] = {0, 0, 0};
  addMix(FUNC_AILERON, FUNC_FLAP, true, v);
  addMix(FUNC_THROTTLE, FUNC_ELEVATOR, false, v);
  addMix(FUNC_BUTTERFLY, FUNC_ELEVATOR, true, v);
  addMix(FUNC_GEAR, FUNC_AILERON, false, v);  // a source the model has no function for
  // Four mixes exist, so 4 is one past the end and -1 lies before the start; both must give zero
  // codes and false flags. Mix 3 keeps its codes although its source is not named.
  const struct {
    int mix;
    int16_t source, destination;
    bool named, throttle, global;
  } cases[] = {
      {0, FUNC_AILERON, FUNC_FLAP, true, false, true},      {1, FUNC_THROTTLE, FUNC_ELEVATOR, true, true, false},
      {2, FUNC_BUTTERFLY, FUNC_ELEVATOR, true, false, true}, {3, FUNC_GEAR, FUNC_AILERON, false, false, false},
      {4, 0, 0, false, false, false},                        {-1, 0, 0, false, false, false},
  };
  for (const auto& c : cases) {
    const freemix::Ends e = freemix::ends(m, c.mix);
    EXPECT_EQ(e.source, c.source) << c.mix;
    EXPECT_EQ(e.destination, c.destination) << c.mix;
    EXPECT_EQ(e.sourceNamed, c.named) << c.mix;
    EXPECT_EQ(e.throttleSource, c.throttle) << c.mix;
    EXPECT_EQ(e.global, c.global) << c.mix;
  }
  // A throttle source without a throttle function is neither named nor a throttle.
  ASSERT_EQ(m->functions.data[2].code, FUNC_THROTTLE);
  // Only the function list changes here. Mix 1 still stores FUNC_THROTTLE as its source, so both
  // answers must come from looking the source up in the model.
  m->functions.data[2].code = FUNC_GEAR;
  EXPECT_FALSE(freemix::ends(m, 1).throttleSource);
  EXPECT_FALSE(freemix::ends(m, 1).sourceNamed);
}

TEST_F(MixRulesTest, RowsShowTheShownModesValues) {
  const int8_t a[3] = {30, -20, 100}, b[3] = {-100, 5, 0};
  addMix(FUNC_AILERON, FUNC_FLAP, true, a);
  addMix(FUNC_ELEVATOR, FUNC_AILERON, false, b);
  EXPECT_EQ(freemix::rows(m, 0), 2);
  EXPECT_EQ(freemix::rows(m, 2), 2);
  EXPECT_EQ(freemix::rows(m, 7), 0);  // no such mode
  EXPECT_EQ(freemix::rows(m, -1), 0);
  // A global mix still shows the value of the shown mode: mix 0 gives 30, -20 and 100 in modes 0,
  // 1 and 2. The refused rows cover a missing mode (7), the index just past the two mixes (2) and
  // a negative index.
  const struct {
    int shown, mix;
    bool found;
    int16_t source, destination;
    int8_t value;
    bool global;
  } cases[] = {
      {0, 0, true, FUNC_AILERON, FUNC_FLAP, 30, true},    {1, 0, true, FUNC_AILERON, FUNC_FLAP, -20, true},
      {2, 0, true, FUNC_AILERON, FUNC_FLAP, 100, true},   {0, 1, true, FUNC_ELEVATOR, FUNC_AILERON, -100, false},
      {1, 1, true, FUNC_ELEVATOR, FUNC_AILERON, 5, false}, {7, 0, false, 0, 0, 0, false},
      {0, 2, false, 0, 0, 0, false},                       {0, -1, false, 0, 0, 0, false},
  };
  for (const auto& c : cases) {
    freemix::RowView row{};
    ASSERT_EQ(freemix::readRow(m, c.shown, c.mix, &row), c.found) << c.shown << "/" << c.mix;
    // For a refused row only the return value is checked, not what is left in the row.
    if (!c.found) continue;
    EXPECT_EQ(row.source, c.source) << c.shown << "/" << c.mix;
    EXPECT_EQ(row.destination, c.destination) << c.shown << "/" << c.mix;
    EXPECT_EQ(row.value, c.value) << c.shown << "/" << c.mix;
    EXPECT_EQ(row.global, c.global) << c.shown << "/" << c.mix;
  }
}

TEST_F(MixRulesTest, CurveCopyTakesTypeAndPoints) {
  FunctionMix r;
  r.curveType = 7;
  for (int k = 0; k < 9; ++k) {
    // X runs from -40 to 40 and Y from 100 down to -100, so both fit int8_t and a shifted or
    // swapped point shows up.
    r.curveX[k] = int8_t(k * 10 - 40);
    r.curveY[k] = int8_t(100 - k * 25);
  }
  freemix::CurveCopy copy;
  copy.take(r);
  r.curveX[4] = 99;  // the copy does not follow the record
  EXPECT_EQ(copy.type, 7);
  for (int k = 0; k < 9; ++k) {
    // Point 4 was 4 * 10 - 40 = 0 when taken, so the later 99 must not appear here.
    EXPECT_EQ(copy.xs[k], k == 4 ? 0 : k * 10 - 40) << k;
    EXPECT_EQ(copy.ys[k], 100 - k * 25) << k;
  }
}

// The symmetry state lives outside the fixture, so without this reset a toggled state would carry
// over into the next test.
class DrRulesTest : public TuningTest {
protected:
  void TearDown() override {
    SymmetricDisp_Reset();
    TuningTest::TearDown();
  }
};

TEST_F(DrRulesTest, ShownValuesOfAPosition) {
  FunctionSpec s{};
  // Each position gets its own numbers, so a mixed-up side or position is caught: position 2 holds
  // rates 102 and 52, expos -20 and 22.
  for (int p = 0; p < 3; ++p) {
    s.rate[p][0] = int8_t(100 + p);  // positive side
    s.rate[p][1] = int8_t(50 + p);
    s.expos[p][0] = int8_t(-10 * p);
    s.expos[p][1] = int8_t(20 + p);
  }
  s.drSwitch.setSwitchFunc(2, 3, 0);
  // The record stores the positive side first, while the expected values list the negative side
  // first. Position 3 is past the three stored ones and shows position 0 again: 50, 100, 20, 0.
  const struct {
    uint8_t options;
    int position;
    int8_t values[4];  // rate -, rate +, expo -, expo +
    bool proportional, symmetric;
  } cases[] = {
      {0, 0, {50, 100, 20, 0}, false, false},
      {FunctionSpec::SMOOTH_DR, 1, {51, 101, 21, -10}, true, false},
      {FunctionSpec::SYM, 2, {52, 102, 22, -20}, false, true},
      {FunctionSpec::SYM | FunctionSpec::SMOOTH_DR | FunctionSpec::FM_DELAY, 3, {50, 100, 20, 0}, true, true},
  };
  for (const auto& c : cases) {
    s.options = c.options;
    const finetune::DrShown d = finetune::drShown(s, c.position);
    EXPECT_EQ(d.values[finetune::DR_RATE_NEG], c.values[0]) << c.position;
    EXPECT_EQ(d.values[finetune::DR_RATE_POS], c.values[1]) << c.position;
    EXPECT_EQ(d.values[finetune::DR_EXPO_NEG], c.values[2]) << c.position;
    EXPECT_EQ(d.values[finetune::DR_EXPO_POS], c.values[3]) << c.position;
    EXPECT_EQ(d.proportional, c.proportional) << c.position;
    EXPECT_EQ(d.symmetric, c.symmetric) << c.position;
    EXPECT_TRUE(d.rateSwitch == s.drSwitch) << c.position;
  }
}

TEST_F(DrRulesTest, NegativeBoxesLockedBySymmetryAndOneSidedThrottle) {
  const struct {
    bool symmetric, twoSided, rateNeg, expoNeg;
  } cases[] = {
      {true, true, true, true},
      {true, false, true, true},
      {false, true, false, false},
      {false, false, false, true},
  };
  for (const auto& c : cases) {
    // The reset leaves symmetry on, so one toggle turns it off. Without a reset in each pass, the
    // fourth case would toggle the third case's "off" back to "on".
    SymmetricDisp_Reset();
    if (!c.symmetric) SymmetricDisp_Toggle();
    ASSERT_EQ(SymmetricDisp_Get() != 0, c.symmetric);
    const finetune::DrLocked l = finetune::drLocked(c.twoSided);
    EXPECT_EQ(l.rateNeg, c.rateNeg) << c.symmetric << c.twoSided;
    EXPECT_EQ(l.expoNeg, c.expoNeg) << c.symmetric << c.twoSided;
  }
}

}  // namespace
