// Free mixes: switch fade, master links and values, one-sided throttle, curve, slave dual
// rate and links, shares per servo, and their sum into the servos.
#include <stdio.h>

#include <functional>

#include "model/pipeline.h"
#include "pipelinetest.h"

namespace {

class PipelineMix : public PipelineTest {
protected:
  void SetUp() override {
    PipelineTest::SetUp();
    m->previousFlightMode = m->currentFlightMode;
    m->stateWord = 4;
  }
  // A mix from `master` to `slave` at 100 % with slave link 1; its per-mode values.
  FunctionMix& addMix(int16_t master, int16_t slave, uint8_t options = FunctionMix::DIRECTION | (1 << 3)) {
    FunctionMix values;
    values.intensity = 100;
    values.options = options;
    EXPECT_EQ(m->addMix(values, master, slave, false), 0);
    return m->flightModes[0].mixValues.data[m->mixes.count - 1];
  }
  FunctionMixDest& dest(int i) { return m->mixes.data[i]; }
  // Functions evaluated from the given inputs, then mix i.
  void runMix(int i) {
    m->flightModes[0].mixValues.data[i].updateInputs(20, dest(i), m, false);
  }
  void setOutputs(int16_t code, int16_t a, int16_t b) {
    function(code).output = a;
    function(code).mirrorOutput = b;
    function(code).mixSumA = a;
    function(code).mixSumB = b;
  }
};

TEST_F(PipelineMix, PlainMixAddsTheMastersOutput) {
  addFunction(FUNC_FLAP, 5);
  addFunction(FUNC_ELEVATOR, 2);
  addMix(FUNC_FLAP, FUNC_ELEVATOR);
  setOutputs(FUNC_FLAP, 1500, 1500);
  setOutputs(FUNC_ELEVATOR, 200, 200);
  runMix(0);
  EXPECT_EQ(dest(0).outputA, 1500);
  EXPECT_EQ(dest(0).outputB, 1500);  // direction bit: B follows A
  EXPECT_EQ(function(FUNC_ELEVATOR).mixSumA, 1700);
  EXPECT_EQ(function(FUNC_ELEVATOR).mixSumB, 1700);
}

TEST_F(PipelineMix, MasterValuesByKindAndTrim) {
  addFunction(FUNC_AILERON, 1);
  addFunction(FUNC_FLAP, 5);
  addFunction(FUNC_ELEVATOR, 2);
  FunctionMix& ail = addMix(FUNC_AILERON, FUNC_ELEVATOR, 0);   // no direction, no links
  FunctionMix& flap = addMix(FUNC_FLAP, FUNC_ELEVATOR, 0);
  setOutputs(FUNC_AILERON, 1000, -1200);
  setOutputs(FUNC_FLAP, 800, 800);
  // Trims: a digital trim on the aileron of 3 steps (60 units, 60 mirrored at 100 % both ways)
  // and a trim control at 50 % of 2000.
  TrimParams& t = m->flightModes[0].trims[0];
  t.funcId = FUNC_AILERON;
  t.value = 3;
  function(FUNC_AILERON).trimControl = proportional(6);
  setControl(6, 2000);
  // Aileron master without direction: A and B as they are.
  runMix(0);
  EXPECT_EQ(dest(0).outputA, 1000);
  EXPECT_EQ(dest(0).outputB, -1200);
  // With the master trim: A + (60 + 1000), B + (-60 + 1000).
  ail.options = FunctionMix::M_TRIM;
  runMix(0);
  EXPECT_EQ(dest(0).outputA, 2060);
  EXPECT_EQ(dest(0).outputB, -260);
  // With direction: B = A.
  ail.options = FunctionMix::M_TRIM | FunctionMix::DIRECTION;
  runMix(0);
  EXPECT_EQ(dest(0).outputB, 2060);
  // Another master without direction: B negated.
  runMix(1);
  EXPECT_EQ(dest(1).outputA, 800);
  EXPECT_EQ(dest(1).outputB, -800);
  // Master link 2 takes the negated previous totals.
  function(FUNC_FLAP).previousTotalA = 900;
  function(FUNC_FLAP).previousTotalB = 700;
  flap.options = uint8_t(FunctionMix::DIRECTION | (2 << 1));
  runMix(1);
  EXPECT_EQ(dest(1).outputA, -900);
  EXPECT_EQ(dest(1).outputB, -700);
  flap.options = uint8_t(FunctionMix::DIRECTION | (3 << 1));
  runMix(1);
  EXPECT_EQ(dest(1).outputA, 900);
}

TEST_F(PipelineMix, ButterflyAndMissingMaster) {
  addFunction(FUNC_ELEVATOR, 2);
  addMix(FUNC_BUTTERFLY, FUNC_ELEVATOR, 0);
  addMix(FUNC_FLAP, FUNC_ELEVATOR, FunctionMix::DIRECTION);
  m->delayedValues[0] = 2400;
  runMix(0);
  EXPECT_EQ(dest(0).outputA, 2400);
  EXPECT_EQ(dest(0).outputB, -2400);
  runMix(1);  // no flap function
  EXPECT_EQ(dest(1).outputA, 0);
}

TEST_F(PipelineMix, OneSidedThrottleMaster) {
  addFunction(FUNC_THROTTLE, 3);
  addFunction(FUNC_ELEVATOR, 2);
  addMix(FUNC_THROTTLE, FUNC_ELEVATOR, 0);
  dest(0).flags |= FunctionMixDest::FROM_LOW_END;
  // Idle mixes nothing; full throttle 4000. Without direction B = (-B - 4000) / 2.
  setOutputs(FUNC_THROTTLE, -4000, -4000);
  runMix(0);
  EXPECT_EQ(dest(0).outputA, 0);
  EXPECT_EQ(dest(0).outputB, 0);
  setOutputs(FUNC_THROTTLE, 4000, 4000);
  runMix(0);
  EXPECT_EQ(dest(0).outputA, 4000);
  EXPECT_EQ(dest(0).outputB, -4000);
  setOutputs(FUNC_THROTTLE, 1000, 1000);
  runMix(0);
  EXPECT_EQ(dest(0).outputA, 2500);
  // Without the flag the throttle mixes from the centre.
  dest(0).flags &= uint8_t(~FunctionMixDest::FROM_LOW_END);
  runMix(0);
  EXPECT_EQ(dest(0).outputA, 1000);
}

TEST_F(PipelineMix, SwitchFadesTheMix) {
  addFunction(FUNC_FLAP, 5);
  addFunction(FUNC_ELEVATOR, 2);
  FunctionMix& mix = addMix(FUNC_FLAP, FUNC_ELEVATOR);
  mix.mixSwitch = switchOn(9);
  mix.switchDelayNeg = 10;
  mix.intensity = 50;
  setOutputs(FUNC_FLAP, 4000, 4000);
  setControl(9, 4000);
  runMix(0);
  EXPECT_EQ(dest(0).delayedSwitch, 4000);
  EXPECT_EQ(dest(0).outputA, 2000);  // J = 4000 * 50 / 100
  // Off: a switch that is not proportional gives 0, reached by 160 a tick.
  setControl(9, -4000);
  runMix(0);
  EXPECT_EQ(dest(0).delayedSwitch, 3840);
  EXPECT_EQ(dest(0).outputA, 1920);
  for (int i = 0; i < 30; ++i) runMix(0);
  EXPECT_EQ(dest(0).outputA, 0);
  // A proportional switch passes negative values.
  mix.mixSwitch = proportional(4);
  mix.switchDelayNeg = 0;
  setControl(4, -2000);
  runMix(0);
  EXPECT_EQ(dest(0).outputA, -1000);
}

TEST_F(PipelineMix, DelayCurveAndSlaveDualRate) {
  addFunction(FUNC_FLAP, 5);
  addFunction(FUNC_ELEVATOR, 2);
  FunctionMix& mix = addMix(FUNC_FLAP, FUNC_ELEVATOR);
  setOutputs(FUNC_FLAP, 2000, 2000);
  mix.delayPos = 10;
  runMix(0);
  EXPECT_EQ(dest(0).delayedA, 160);
  EXPECT_EQ(dest(0).outputA, 160);
  mix.delayPos = 0;
  // A 3-point curve (-100,-100) (0,20) (100,60): at 0.5, 0.2 + 0.5 * 0.4 = 0.4.
  mix.curveType = 8;
  const int8_t xs[3] = {-100, 0, 100}, ys[3] = {-100, 20, 60};
  for (int i = 0; i < 3; ++i) {
    mix.curveX[i] = xs[i];
    mix.curveY[i] = ys[i];
  }
  runMix(0);
  EXPECT_EQ(dest(0).outputA, 1600);
  // The slave's dual rate of 50 % on top.
  spec(FUNC_ELEVATOR).rate[0][0] = 50;
  mix.options |= FunctionMix::S_DR;
  runMix(0);
  EXPECT_EQ(dest(0).outputA, 800);
}

TEST_F(PipelineMix, CurveShapesEachSideOnItsOwnValue) {
  addFunction(FUNC_FLAP, 5);
  addFunction(FUNC_ELEVATOR, 2);
  FunctionMix& mix = addMix(FUNC_FLAP, FUNC_ELEVATOR, 0);  // no direction: B is the negated output
  // (-100,-100) (0,0) (100,50): 0.5 gives 0.25, -0.5 gives -0.5.
  mix.curveType = 8;
  const int8_t xs[3] = {-100, 0, 100}, ys[3] = {-100, 0, 50};
  for (int i = 0; i < 3; ++i) {
    mix.curveX[i] = xs[i];
    mix.curveY[i] = ys[i];
  }
  setOutputs(FUNC_FLAP, 2000, 2000);
  runMix(0);
  EXPECT_EQ(dest(0).outputA, 1000);
  EXPECT_EQ(dest(0).outputB, -2000);
  mix.options = FunctionMix::DIRECTION;  // both sides carry the same value
  runMix(0);
  EXPECT_EQ(dest(0).outputA, 1000);
  EXPECT_EQ(dest(0).outputB, 1000);
  // The slave's dual rate per side on top: 50 % up, 80 % down.
  spec(FUNC_ELEVATOR).rate[0][0] = 50;
  spec(FUNC_ELEVATOR).rate[0][1] = 80;
  mix.options = FunctionMix::S_DR;
  runMix(0);
  EXPECT_EQ(dest(0).outputA, 500);
  EXPECT_EQ(dest(0).outputB, -1599);  // 80 x 0.01f is 0.79999995: -1599.9998 truncated
}

// A mix with the slave's dual rate takes the rates its switch gives when the mix runs. The
// slave's transform read the same switch earlier in the tick; where that reading stands in, a
// switch that reads otherwise by the time of the mix (a function's output that changed since, the
// teacher link turned on or off in between) must not be taken from it.
TEST_F(PipelineMix, SlaveRatesAreTheSwitchsWhenTheMixRuns) {
  const struct {
    const char* name;
    SwitchItem dr;
    bool smooth;
    bool teacher;
  } kCases[] = {
      {"unassigned", SwitchItem(true, false), false, false},
      {"control read proportionally", proportional(2), true, false},
      {"control on half its range", proportional(2, false), true, false},
      {"control read proportionally, teacher link switching", proportional(2), true, true},
      {"control's switch point, teacher link switching", threshold(2, 500), false, true},
      {"output of a function after the slave", special(SwitchItem::SOURCE_FUNCTION, 0, FUNC_GEAR, true), true,
       false},
      {"logic switch", special(SwitchItem::SOURCE_LOGIC_FIRST, 0), false, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    resetModelGlobals();
    resetRadioState();
    config.reset();
    m = config.getModel();
    addFunction(FUNC_RUDDER, 1);
    addFunction(FUNC_ELEVATOR, 2);
    addFunction(FUNC_GEAR, 4);
    FunctionSpec& slave = spec(FUNC_ELEVATOR);
    const int8_t rates[3][2] = {{100, 90}, {60, 45}, {30, 20}};
    for (int p = 0; p < 3; ++p)
      for (int side = 0; side < 2; ++side) slave.rate[p][side] = rates[p][side];
    slave.drSwitch = c.dr;
    if (c.smooth) slave.options |= FunctionSpec::SMOOTH_DR;
    FunctionMix& mix = addMix(FUNC_RUDDER, FUNC_ELEVATOR, FunctionMix::S_DR | (1 << 3));
    mix.intensity = 80;
    LogicSwitch& ls = m->logicSwitches.data[0];
    ls.flags |= LogicSwitch::ENABLED;
    ls.inputA = proportional(3);
    if (c.teacher) {
      config.trainerMode = TRAINER_TEACHER_PPM;
      m->trainerSwitch = switchOn(8);
      TrainerOutput& link = m->trainerOutputs[0];
      link.control = c.dr;
      link.channel = 1;
      link.enable = 1;
    }
    m->previousFlightMode = m->currentFlightMode;
    m->stateWord = 4;
    for (int t = 0; t < 40; ++t) {
      for (int k = 0; k < 4; ++k) setControl(k, int16_t((t * 977 + k * 2311) % 8001 - 4000));
      setControl(8, t % 6 < 3 ? int16_t(4000) : int16_t(-4000));  // the teacher link on and off
      setPPM(0, int16_t(3500 - (t * 1300) % 7000));
      m->startEditing();
      m->updateSwitches(20);
      m->finishEditing(false);
      tick();
      // Read now, the switch gives what it gave when the mix ran.
      const FunctionMixDest& d = dest(0);
      float g = GetCurve(d.delayedA / 4000.0f, mix.curveX, mix.curveType, mix.curveY, nullptr, false, false);
      float h = GetCurve(d.delayedB / 4000.0f, mix.curveX, mix.curveType, mix.curveY, nullptr, false, false);
      slave.getDualRates(&g, &h, true);
      const int j = d.delayedSwitch * mix.intensity / 100;
      if (d.outputA != pipeline::trunc16(j * g) || d.outputB != pipeline::trunc16(j * h)) {
        ADD_FAILURE() << "tick " << t << ": " << d.outputA << ", " << d.outputB << " for " << pipeline::trunc16(j * g)
                      << ", " << pipeline::trunc16(j * h);
        break;
      }
    }
  }
  config.trainerMode = TRAINER_OFF;
}

TEST_F(PipelineMix, SlaveLinks) {
  addFunction(FUNC_FLAP, 5);
  addFunction(FUNC_ELEVATOR, 2);
  FunctionMix& mix = addMix(FUNC_FLAP, FUNC_ELEVATOR);
  setOutputs(FUNC_FLAP, 1000, 1000);
  setOutputs(FUNC_ELEVATOR, 0, 0);
  mix.options = uint8_t(FunctionMix::DIRECTION | (2 << 3));  // subtract
  runMix(0);
  EXPECT_EQ(function(FUNC_ELEVATOR).mixSumA, -1000);
  mix.options = uint8_t(FunctionMix::DIRECTION | (3 << 3));  // slave untouched, outputs kept
  runMix(0);
  EXPECT_EQ(function(FUNC_ELEVATOR).mixSumA, -1000);
  EXPECT_EQ(dest(0).outputA, 1000);
}

TEST_F(PipelineMix, SharePerSlaveServo) {
  FunctionMix mix;
  FunctionMixDest d;
  d.outputA = 4000;
  d.outputB = -3000;
  mix.outputPos[1] = 50;
  mix.outputNeg[1] = 20;
  EXPECT_EQ(mix.getValue(d, 1, 1, true), 4000);   // one servo: no percentages
  EXPECT_EQ(mix.getValue(d, 1, 2, true), 2000);
  EXPECT_EQ(mix.getValue(d, 1, 2, false), -600);  // negative side
  EXPECT_EQ(mix.getValue(d, 4, 2, true), 0);
}

TEST_F(PipelineMix, AileronDifferentialOnTheMixShare) {
  m->wingType = 1;  // two ailerons
  addFunction(FUNC_FLAP, 5);
  addFunction(FUNC_AILERON, 1);
  FunctionMix& mix = addMix(FUNC_FLAP, FUNC_AILERON);
  mix.options |= FunctionMix::S_DIFF;
  FlightMode& mode = m->flightModes[0];
  mode.aDiffNeg[0] = 50;
  dest(0).outputA = 2000;
  dest(0).outputB = 2000;
  // First side: differed with side flag false, so a positive value is on the negative side.
  EXPECT_EQ(m->getMixOutput(function(FUNC_AILERON), mode, 0, true), 1000);
  // Other side: -(differed of -2000 with side true) = -(-2000 * 2000 / 4000).
  EXPECT_EQ(m->getMixOutput(function(FUNC_AILERON), mode, 0, false), 1000);
  mix.options &= uint8_t(~FunctionMix::S_DIFF);
  EXPECT_EQ(m->getMixOutput(function(FUNC_AILERON), mode, 0, true), 2000);
}

TEST_F(PipelineMix, StrongMixesSaturateInsteadOfWrapping) {
  // Six mixes of 127 % with a constant curve of 127 % on a full flap: each 5080 * 1.27 =
  // 6451; together 38706, which does not fit 16 bits (it would wrap to -26830).
  addFunction(FUNC_FLAP, 5);
  addFunction(FUNC_ELEVATOR, 2);
  for (int i = 0; i < 6; ++i) {
    FunctionMix& mix = addMix(FUNC_FLAP, FUNC_ELEVATOR);
    mix.intensity = 127;
    mix.curveType = 1;
    mix.curveY[0] = 127;
  }
  setServos({267});
  setControl(4, 4000);
  start();
  tick();
  EXPECT_EQ(dest(0).outputA, 6451);
  EXPECT_EQ(m->getMixOutput(function(FUNC_ELEVATOR), m->flightModes[0], 0, true), 32767);
  EXPECT_EQ(out.data[0], 5000);  // the elevator servo at its limit, not flipped
}

TEST_F(PipelineMix, ModeWithoutTheMixValuesActsWithDefaults) {
  addFunction(FUNC_FLAP, 5);
  addFunction(FUNC_ELEVATOR, 2);
  addMix(FUNC_FLAP, FUNC_ELEVATOR);
  setServos({267});
  // A mode whose list lost the mix's values (a damaged file): no other record stands in.
  truncateTo(m->flightModes[0].mixValues, 0);
  setControl(4, 4000);
  setControl(1, 1000);
  start();
  tick();
  EXPECT_EQ(dest(0).outputA, 0);  // default intensity 0
  EXPECT_EQ(out.data[0], 1000);
  EXPECT_EQ(m->flightModes[0].mixValues.count, 0);
}

// The mixes and servos keep where their functions were last found. After any edit of the
// functions, mixes, servos or the whole model, a model that keeps those indices gives exactly
// the outputs of one that searches every function on every tick. The servos sum the mixes of
// their function through per-function lists: on every tick those sums equal a scan of every mix.
class PipelineLookups : public PipelineTest {
protected:
  void build() {
    m->modelType = MODEL_AERO;
    m->wingType = 2;  // two ailerons, one flap
    m->tailType = 2;  // ailevator
    const int16_t codes[] = {FUNC_ELEVATOR, FUNC_RUDDER, FUNC_THROTTLE, FUNC_FLAP, FUNC_GEAR, 14, 15, 16};
    for (int i = 0; i < 8; ++i) addFunction(codes[i], int16_t(i + 1));
    addMode(switchOn(8), 3);
    const int16_t pairs[][2] = {{FUNC_FLAP, FUNC_ELEVATOR}, {FUNC_ELEVATOR, FUNC_FLAP}, {FUNC_RUDDER, 16},
                                {15, FUNC_THROTTLE}, {FUNC_AILERON, FUNC_RUDDER}, {14, FUNC_GEAR},
                                {FUNC_THROTTLE, FUNC_AILERON}, {16, 14}};
    for (int i = 0; i < 8; ++i) {
      FunctionMix values;
      values.intensity = int8_t(30 + 9 * i);
      values.options = uint8_t(FunctionMix::DIRECTION | ((1 + i % 2) << 3) | ((i % 3) << 1) |
                               (i % 2 ? FunctionMix::S_DR : 0));
      values.mixSwitch = proportional(i % 8);
      values.delayPos = values.delayNeg = uint8_t(i % 3);
      ASSERT_EQ(m->addMix(values, pairs[i][0], pairs[i][1], i % 2 == 0), 0);
    }
    setServos({257, 258, 261, 267, 268, 265, 271, 275, 288, 289, 290, 291});
    for (int i = 0; i < 12; ++i) m->servos.data[i].delayPositive = m->servos.data[i].delayNegative = int16_t(i % 3);
  }
  void dropHints() {
    for (int i = 0; i < m->mixes.count; ++i) m->mixes.data[i].sourceAt = m->mixes.data[i].destinationAt = -1;
    for (int i = 0; i < m->servos.count; ++i) m->servos.data[i].functionAt = -1;
  }
  // Through lists made from the mixes as they are now and through a scan, for every function of
  // the model and codes without one (codes past the lists' table among them).
  void expectListsGiveTheScan() {
    pipeline::MixLists lists;
    ASSERT_TRUE(lists.build(m->mixes));
    FlightMode& mode = *m->getActualFlightMode(false);
    std::vector<ModelFunction> targets(m->functions.data, m->functions.data + m->functions.count);
    for (int code : {0, int(FUNC_PITCH), FUNC_MAX_CODE - 1, int(FUNC_MAX_CODE), 300, -7}) targets.emplace_back(int16_t(code));
    for (ModelFunction& f : targets)
      for (uint8_t pos = 0; pos < 5; ++pos)
        for (bool side : {true, false})
          EXPECT_EQ(pipeline::mixOutput(*m, f, mode, pos, side, &lists),
                    pipeline::mixOutput(*m, f, mode, pos, side, nullptr))
              << "function " << f.code << ", position " << int(pos) << (side ? ", first side" : ", second side");
  }
  bool anyHint() const {
    for (int i = 0; i < m->mixes.count; ++i)
      if (m->mixes.data[i].sourceAt >= 0 || m->mixes.data[i].destinationAt >= 0) return true;
    return false;
  }
  // Outputs and mix values of 60 ticks with moving sticks; `edit` acts before tick 30.
  std::vector<int> run(const std::function<void()>& edit, bool keepHints) {
    resetModelGlobals();
    resetRadioState();
    config.reset();
    m = config.getModel();
    build();
    start();
    std::vector<int> seen;
    for (int t = 0; t < 60; ++t) {
      if (t == 30) {
        if (keepHints) { EXPECT_TRUE(anyHint()); }  // the edit meets indices kept from earlier ticks
        edit();
      }
      if (!keepHints) dropHints();
      for (int c = 0; c < 8; ++c) setControl(c, int16_t((t * 613 + c * 1777) % 8001 - 4000));
      setControl(8, t % 16 < 8 ? int16_t(4000) : int16_t(-4000));  // flight mode 1 or 0
      tick();
      if (keepHints) expectListsGiveTheScan();
      for (int i = 0; i < out.count; ++i) seen.push_back(out.data[i]);
      for (int i = 0; i < m->mixes.count; ++i) {
        seen.push_back(m->mixes.data[i].outputA);
        seen.push_back(m->mixes.data[i].outputB);
      }
    }
    return seen;
  }
  static ModelFunction function(int16_t code, int controlIndex) {
    ModelFunction f(code);
    f.control = proportional(controlIndex);
    return f;
  }
};

TEST_F(PipelineLookups, EditsGiveTheOutputsOfAFreshSearch) {
  const char* kFile = "lookups.jsn";
  const struct {
    const char* name;
    std::function<void()> edit;
  } kEdits[] = {
      {"nothing", [] {}},
      {"function added before the others",
       [this] { EXPECT_EQ(m->addFunction(function(FUNC_AILERON, 2)), 0); }},
      {"function deleted", [this] { m->deleteFunction(FUNC_RUDDER); }},
      {"functions deleted and added",
       [this] {
         m->deleteFunction(FUNC_ELEVATOR);
         m->deleteFunction(15);
         EXPECT_EQ(m->addFunction(function(FUNC_AILERON, 3)), 0);
         EXPECT_EQ(m->addFunction(function(17, 4)), 0);
         EXPECT_EQ(m->addFunction(function(FUNC_AIRBRAKE, 5)), 0);
       }},
      {"functions cleared and made again",
       [this] {
         m->clearFunctions();
         const int16_t codes[] = {16, FUNC_GEAR, FUNC_AILERON, FUNC_ELEVATOR, 14};
         for (int i = 0; i < 5; ++i) EXPECT_EQ(m->addFunction(function(codes[i], 7 - i)), 0);
         setServos({267, 257, 275, 288, 290, 258});
       }},
      {"mix ends changed",
       [this] {
         std::swap(m->mixes.data[0].source, m->mixes.data[1].destination);
         m->mixes.data[2].destination = FUNC_GEAR;
         m->mixes.data[5].source = 16;
       }},
      {"mixes into codes past the lists' table, into no function and into one function",
       [this] {
         m->mixes.data[3].destination = 300;
         m->mixes.data[4].destination = -7;
         m->mixes.data[6].destination = FUNC_PITCH;
         m->mixes.data[2].destination = m->mixes.data[7].destination = FUNC_ELEVATOR;
       }},
      {"mixes copied to a full list",
       [this] {
         for (int k = 0; m->mixes.count < Model::kMaxMixes; ++k) EXPECT_EQ(m->copyMix(k % 8), 0);
       }},
      {"every mix deleted", [this] { while (m->mixes.count > 0) m->deleteMix(m->mixes.count - 1); }},
      {"mix deleted and copied",
       [this] {
         m->deleteMix(1);
         EXPECT_GE(m->copyMix(3), 0);
       }},
      {"servos assigned again",
       [this] {
         std::swap(m->servos.data[0].servoCode, m->servos.data[8].servoCode);
         m->servos.data[3].servoCode = 290;
         m->servos.data[10].servoCode = 271;
       }},
      {"model copied over",
       [this] {
         Model other;
         other = *m;
         other.deleteFunction(FUNC_FLAP);
         EXPECT_EQ(other.addFunction(function(FUNC_AILERON, 6)), 0);
         *m = other;
       }},
      {"model saved with other functions and loaded",
       [this, kFile] {
         m->deleteFunction(FUNC_GEAR);
         EXPECT_EQ(m->addFunction(function(FUNC_AILERON, 1)), 0);
         snprintf(m->fileName, sizeof m->fileName, "%s", kFile);
         EXPECT_EQ(m->save(true), 0);
         EXPECT_EQ(m->addFunction(function(FUNC_GEAR, 2)), 0);
         m->deleteFunction(FUNC_AILERON);
         EXPECT_EQ(m->load(kFile, false), 0);
         EXPECT_NE(m->getFunctionById(FUNC_AILERON), nullptr);
         m->stateWord = 4;
       }},
  };
  for (const auto& e : kEdits) {
    SCOPED_TRACE(e.name);
    const std::vector<int> kept = run(e.edit, true);
    const std::vector<int> searched = run(e.edit, false);
    ASSERT_EQ(kept.size(), searched.size());
    EXPECT_EQ(kept, searched);
  }
}

// The mixes and servos of a tick take a function's digital trims from sums of the active mode's
// trims made once a pass. On every tick they equal the sums made on their own after the tick:
// after edits of the trims between ticks, a flight-mode change, and auto-trim stepping a trim
// while the tick's functions run.
class PipelineTrims : public PipelineTest {
protected:
  void SetUp() override {
    PipelineTest::SetUp();
    m->modelType = MODEL_AERO;
    m->wingType = 1;  // two ailerons
    m->tailType = 0;
    addFunction(FUNC_AILERON, 1);  // the stick of trim slot 0
    addFunction(FUNC_ELEVATOR, 2);
    addFunction(FUNC_USER_FIRST, 3);
    addFunction(FUNC_FLAP, 5);
    addMode(switchOn(8));
    addMix(FUNC_AILERON, FUNC_USER_FIRST, FunctionMix::M_TRIM | (1 << 3));
    addMix(FUNC_ELEVATOR, FUNC_FLAP, FunctionMix::M_TRIM | FunctionMix::DIRECTION | (1 << 3));
    addMix(FUNC_USER_FIRST, FUNC_ELEVATOR, FunctionMix::M_TRIM | (2 << 3));
    setServos({257, 258, 267, 288, 261});
  }
  void addMix(int16_t master, int16_t slave, uint8_t options) {
    FunctionMix values;
    values.intensity = 100;
    values.options = options;
    ASSERT_EQ(m->addMix(values, master, slave, false), 0);
  }
  static void bind(TrimParams& t, int16_t code, int stored, int value, uint8_t maxNeg, uint8_t mode) {
    t.funcId = code;
    t.stored = int8_t(stored);
    t.value = int8_t(value);
    t.maxNeg = maxNeg;
    t.setMode(mode);
  }
  // getTrimByFunction of the active mode, summed now.
  int trim(int16_t code, bool inverted, TrimMode* mode = nullptr) {
    return m->getTrimByFunction(m->getFunctionById(code), inverted, mode);
  }
  // The servos' digital trims and trim modes, and each mix's outputs, against the sums made
  // after the tick (each mix run again outside the tick: no delays, so the same inputs give the
  // same outputs).
  void expectTickSums() {
    const ModelServo* servo = m->servos.data;
    TrimMode mode = 0;
    EXPECT_EQ(servo[0].centreShift, pipeline::sat16(trim(FUNC_AILERON, false, &mode)));
    EXPECT_EQ(servo[0].trimMode, mode);
    mode = 0;
    EXPECT_EQ(servo[1].centreShift, pipeline::sat16(-trim(FUNC_AILERON, true, &mode)));
    EXPECT_EQ(servo[1].trimMode, mode);
    mode = 0;
    EXPECT_EQ(servo[2].centreShift, pipeline::sat16(trim(FUNC_ELEVATOR, false, &mode)));
    EXPECT_EQ(servo[2].trimMode, mode);
    mode = 0;
    EXPECT_EQ(servo[3].centreShift, pipeline::sat16(trim(FUNC_USER_FIRST, false, &mode)));
    EXPECT_EQ(servo[3].trimMode, mode);
    FlightMode& active = *m->getActualFlightMode(false);
    for (int i = 0; i < m->mixes.count; ++i) {
      FunctionMixDest& dest = m->mixes.data[i];
      const int16_t a = dest.outputA, b = dest.outputB;
      active.mixValues.data[i].updateInputs(20, dest, m, false);
      EXPECT_EQ(a, dest.outputA) << "mix " << i;
      EXPECT_EQ(b, dest.outputB) << "mix " << i;
    }
  }
};

TEST_F(PipelineTrims, EachTickSeesTheTrimsOfItsMode) {
  FlightMode& first = m->flightModes[0];
  FlightMode& second = m->flightModes[1];
  // Two aileron trims past +4000 together (held there), -1800 each mirrored; the first's mode
  // is the one given.
  bind(first.trims[0], FUNC_AILERON, 100, 50, 60, 1);
  bind(first.trims[4], FUNC_AILERON, 100, 50, 60, 2);
  bind(first.trims[1], FUNC_ELEVATOR, 0, -7, 100, 0);
  bind(second.trims[1], FUNC_USER_FIRST, 20, 5, 100, 2);
  bind(second.trims[5], FUNC_ELEVATOR, -30, 0, 40, 1);
  const struct {
    int tick;
    const char* what;
    std::function<void()> edit;
  } kEdits[] = {
      {3, "trim value", [&] { first.trims[1].value = 40; }},
      {5, "trim bound to another function", [&] { first.trims[4].funcId = FUNC_USER_FIRST; }},
      {7, "trim unbound and mode changed", [&] {
         first.trims[0].funcId = 0;
         first.trims[1].setMode(2);
       }},
      {9, "flight mode 1", [] { setControl(8, 4000); }},
      {12, "trim of the inactive mode", [&] { first.trims[1].value = -90; }},
      {14, "flight mode 0", [] { setControl(8, -4000); }},
      {16, "auto-trim with the aileron stick held out", [&] {
         first.trims[0].funcId = FUNC_AILERON;
         m->optionWord |= Model::OW_AUTOTRIM;
         setControl(0, 3000);
       }},
  };
  start();
  EXPECT_EQ(m->servos.data[0].centreShift, 4000);
  EXPECT_EQ(m->servos.data[0].trimMode, 1);
  EXPECT_EQ(m->servos.data[1].centreShift, 3600);
  int stepped = 0;
  for (int t = 0; t < 24; ++t) {
    for (const auto& e : kEdits)
      if (e.tick == t) e.edit();
    const int8_t before = first.trims[0].value;
    tick();
    stepped += first.trims[0].value != before;
    SCOPED_TRACE(testing::Message() << "tick " << t);
    expectTickSums();
  }
  EXPECT_GT(stepped, 0);  // auto-trim moved the trim within a tick
}

}  // namespace
