// The model's per-tick work on a heavy model: 24 servos, 42 functions, 10 flight modes, every
// free mix (24), 32 logic switches, 10 sequencers, airbrake and snap roll on. Built for both
// generations (bench_pipeline and bench_fw1_pipeline): one code, so their ratio stays near 1. One iteration is
// one tick (switches, sequencers, timers and Model::transform); a second run changes the
// flight mode every tick, so each tick runs the pipeline twice. The counter shows the time of
// a tick; after the runs each tick's share of the 20 ms tick is printed.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "benchreport.h"
#include "model/model.h"
#include "model/vectorops.h"
#include "runtime/config.h"
#include "runtime/radio.h"
#if KORVAN_FW_GEN == 1
#include "model/modelhooks.h"  // the first generation's settings make its model through hooks
#endif

namespace {

constexpr int kTickMs = 20;

SwitchItem proportional(int index) {
  SwitchItem s(true, false);
  s.setProportionalFunc(int8_t(index), int16_t(index + 1));
  return s;
}

SwitchItem switchOn(int index) {
  SwitchItem s(false, false);
  s.setSwitchFunc(int8_t(index), int16_t(index + 1), 4000);
  return s;
}

SwitchItem logicSource(int n) {
  SwitchItem s(false, false);
  s.setSpecialFunc(int8_t(n), 0, 0);
  return s;
}

void smoothCurve(int8_t* xs, int8_t* ys, int points) {
  for (int i = 0; i < points; ++i) {
    xs[i] = int8_t(-100 + 200 * i / (points - 1));
    ys[i] = int8_t(xs[i] * 3 / 4 + (i % 2 ? 10 : -10));
  }
}

Model* buildHeavyModel() {
#if KORVAN_FW_GEN == 1
  installModelHooks();
#endif
  resetModelGlobals();
  resetRadioState();
  config.reset();
  Model* m = config.getModel();
  if (!m) return nullptr;
  m->modelType = MODEL_AERO;
  m->wingType = 6;  // four ailerons, four flaps
  m->tailType = 2;  // ailevator: snap roll applies
  m->motorCount = 2;
  m->gearServos = 1;
  m->airbrakeServos = 1;

  // 42 functions (every code) on the eight proportional controls.
  constexpr int kFunctions = 42;
  int16_t codes[kFunctions];
  for (int i = 0; i < kFunctions; ++i) codes[i] = int16_t(i + 1);
  for (int i = 0; i < kFunctions; ++i) {
    ModelFunction f(codes[i]);
    f.control.setProportionalFunc(int8_t(i % 8), int16_t(i % 8 + 1));
    f.trimControl = proportional(6);
    m->addFunction(f);
  }

  // Ten flight modes; the last one is on, so the choice tests every switch. Every spec shaped.
  FlightMode& first = m->flightModes[0];
  for (int i = 0; i < first.specs.count; ++i) {
    FunctionSpec& s = first.specs.data[i];
    s.curveType = 11;
    s.options |= FunctionSpec::SMOOTH_CURVE | FunctionSpec::SMOOTH_DR;
    smoothCurve(s.curveX, s.curveY, 9);
    s.expos[0][0] = s.expos[1][1] = 30;
    s.rate[2][0] = 80;
    s.drSwitch = proportional(7);
    s.delayPos = 3;
    s.delayNeg = 3;
    s.phaseTrim[0] = 2;
  }
  first.brakeSwitch = proportional(5);
  first.brakeAdjustSwitch = proportional(4);
  for (int k = 0; k < 12; ++k) first.brakeMix[k] = int16_t(k < 4 ? 40 : k < 8 ? -60 : 15);
  for (int k = 0; k < 4; ++k) first.brakeDiff[k] = 20;
  first.brakeAdjust[0] = first.brakeAdjust[3] = 10;
  first.brakeElevCurveType = 9;
  first.brakeSmoothing = 1;
  smoothCurve(first.brakeElevCurveX, first.brakeElevCurveY, 5);
  first.brakeDelayPos = first.brakeDelayNeg = 5;
  first.aDiffSwitch = proportional(4);
  first.aDiffVal = 20;
  first.snapRoll.mode = 0;
  first.snapRoll.masterSwitch = logicSource(0);
  for (int d = 0; d < 4; ++d) {
    first.snapRoll.switches[d] = logicSource(1 + d);
    first.snapRoll.delayPos[d] = first.snapRoll.delayNeg[d] = 2;
  }
  for (int i = 0; i < 3; ++i) first.gyroSwitches[0][i] = first.governorSwitches[i] = proportional(6);
  for (int i = 1; i < Model::kFlightModes; ++i) {
    FlightMode mode = first;
    mode.modeSwitch = switchOn(i == Model::kFlightModes - 1 ? 12 : 13);
    mode.delay = 5;
    m->addFlightMode(mode);
  }

  // Every free mix between the functions, curved, switched and delayed.
  for (int i = 0; i < Model::kMaxMixes; ++i) {
    FunctionMix values;
    values.intensity = int8_t(40 + i);
    values.options = uint8_t(FunctionMix::DIRECTION | (1 << 3) | FunctionMix::M_TRIM | FunctionMix::S_DR |
                             FunctionMix::S_DIFF | ((i % 3) << 1));
    values.curveType = 9;
    values.smoothCurve = 1;
    smoothCurve(values.curveX, values.curveY, 5);
    values.mixSwitch = proportional(i % 8);
    values.delayPos = values.delayNeg = 2;
    values.switchDelayPos = values.switchDelayNeg = 4;
    m->addMix(values, codes[(i * 7) % kFunctions], codes[(i * 11 + 1) % kFunctions], i % 2 == 0);
  }

  // 32 logic switches on the controls.
  for (int i = 0; i < m->logicSwitches.count; ++i) {
    LogicSwitch& ls = m->logicSwitches.data[i];
    ls.flags |= LogicSwitch::ENABLED;
    ls.inputA = proportional(i % 8);
    ls.inputB = proportional((i + 3) % 8);
    ls.referenceA = int16_t(-3000 + 200 * i);
    ls.referenceB = int16_t(1000 - 100 * i);
    ls.conditions = uint8_t((i % 5) | ((i + 2) % 5) << 4);
    ls.combination = i % 8;
    ls.upTime = ls.downTime = int8_t(i % 4);
  }

  // 10 sequencers running in cycles; two of them drive outputs.
  for (int i = 0; i < Model::kSequencers; ++i) {
    Sequencer& q = m->sequencers[i];
    q.seqSwitch = switchOn(8 + i % 4);
    q.options = uint8_t(Sequencer::CYCLE | (i % 2 ? Sequencer::ASYMMETRIC : 0));
    for (int p = 0; p < 8; ++p) q.insertPoint(uint16_t(5 + p * 3), int8_t(p % 2 ? 100 : -100));
    for (int p = 0; p < 6; ++p) q.insertPointBack(uint16_t(4 + p * 2), int8_t(p * 20));
  }
  m->sequencers[3].outputNumber = 22;
  m->sequencers[7].outputNumber = 23;

  // 24 servos with curves and delays.
  const int16_t servos[24] = {257, 258, 259, 260, 261, 262, 263, 264, 267, 268, 265, 271,
                              272, 275, 279, 288, 289, 290, 291, 292, 293, 294, 295, 296};
  for (int i = 0; i < 24; ++i) {
    ModelServo& s = m->servos.data[i];
    s.servoCode = servos[i];
    for (int k = 0; k < 13; ++k) s.curve[k] = int8_t((k - 6) * 2);
    s.delayPositive = s.delayNegative = 2;
    s.middle = 5;
  }
  for (int c = 8; c < 13; ++c) config.controls.item(c).value = 4000;
  config.controls.item(13).value = -4000;
  m->stateWord = 4;
  if (m->functions.count != kFunctions || m->mixes.count != Model::kMaxMixes ||
      m->flightModeCount != Model::kFlightModes)
    return nullptr;
  return m;
}

// Control positions of tick t: every proportional control moves on its own sine.
void moveControls(int t) {
  for (int c = 0; c < 8; ++c)
    config.controls.item(c).value = int16_t(3900 * std::sin(0.01 * t * (c + 1) + c));
}

void runTick(Model* m, Vector<int16_t>& out) {
  m->startEditing();
  m->updateSwitches(kTickMs);
  m->updateSequencer(kTickMs);
  m->updateTimers(kTickMs);
  m->transform(out, kTickMs);
  m->finishEditing(false);
}

// Seconds per tick (shown with its unit, e.g. "7.2us").
void setCounters(benchmark::State& state) {
  state.counters["per_tick"] =
      benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_HeavyModelTick(benchmark::State& state) {
  Model* m = buildHeavyModel();
  if (!m) {
    state.SkipWithError("the heavy model could not be built");
    return;
  }
  Vector<int16_t> out;
  int t = 0, braking = 0, snapping = 0;
  for (auto _ : state) {
    moveControls(t++);
    runTick(m, out);
    benchmark::DoNotOptimize(out.data);
    braking += m->delayedValues[0] != 0;
    snapping += m->snapRollValue != 0;
  }
  if (out.count != 24) state.SkipWithError("the model did not produce 24 outputs");
  if (braking == 0 || snapping == 0) state.SkipWithError("airbrake or snap roll never acted");
  setCounters(state);
}
BENCHMARK(BM_HeavyModelTick)->Iterations(10000)->Unit(benchmark::kMicrosecond);

// Every tick switches between flight modes 9 and 0, so each runs the double pass of a
// flight-mode change.
void BM_FlightModeChangeTick(benchmark::State& state) {
  Model* m = buildHeavyModel();
  if (!m) {
    state.SkipWithError("the heavy model could not be built");
    return;
  }
  Vector<int16_t> out;
  int t = 0;
  for (auto _ : state) {
    config.controls.item(12).value = int16_t(t % 2 ? 4000 : -4000);  // mode 9 or mode 0
    moveControls(t++);
    runTick(m, out);
    benchmark::DoNotOptimize(out.data);
  }
  if (m->previousFlightMode != m->currentFlightMode) state.SkipWithError("no flight-mode change");
  setCounters(state);
}
BENCHMARK(BM_FlightModeChangeTick)->Iterations(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchreport::TimeReporter reporter;
  if (!benchreport::runAll(argc, argv, reporter)) return 1;
  for (const auto& run : reporter.seconds)
    std::printf("%s: %.2f us a tick, %.3f %% of the %d ms tick\n", run.first.c_str(), run.second * 1e6,
                benchreport::shareOf(run.second, kTickMs), kTickMs);
  return 0;
}
