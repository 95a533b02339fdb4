// The model's per-tick work on a heavy model: 24 servos, 42 functions, 10 flight modes, every
// free mix (24), 32 logic switches, 10 sequencers, airbrake and snap roll on. Built for both
// generations (bench_pipeline and bench_fw1_pipeline): one code, so their ratio stays near 1. One iteration is
// one tick (switches, sequencers, timers and Model::transform); a second run changes the
// flight mode every tick, so each tick runs the pipeline twice. The counter shows the time of
// a tick; each is repeated and its spread (median, min, max) reported. The tick's time falls in
// groups from one process to the next with the same binary, so the heavy model's tick is also
// measured in fresh processes (the program started again with "--ticks"), and every group of
// their medians is printed, not the best one. After the runs each tick's share of the 20 ms
// tick is printed.
#include <benchmark/benchmark.h>

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "../benchgoal.h"
#include "../benchsize.h"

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
double minOf(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }
double maxOf(const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); }
double medianOf(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}
// 10,000 ticks ten times over, each reported, with their median and spread (once in the quick
// run).
void repeated(benchmark::internal::Benchmark* b) {
  b->Iterations(10000)
      ->Repetitions(benchSize(10, 1))
      ->ComputeStatistics("min", minOf)
      ->ComputeStatistics("max", maxOf)
      ->Unit(benchmark::kMicrosecond);
}
BENCHMARK(BM_HeavyModelTick)->Apply(repeated);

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
BENCHMARK(BM_FlightModeChangeTick)->Apply(repeated);

double threadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// The child's part: the heavy model's tick in rounds of 10,000 ticks (one round of 1,000 in
// the quick run), each timed in the thread's CPU time; prints the rounds' median and minimum
// in seconds a tick.
int measureTicks() {
  Model* m = buildHeavyModel();
  if (!m) return 1;
  Vector<int16_t> out;
  const int rounds = benchSize(10, 1), ticks = benchSize(10000, 1000);
  std::vector<double> perTick;
  int t = 0;
  for (int warm = 0; warm < ticks / 10; ++warm) {
    moveControls(t++);
    runTick(m, out);
  }
  for (int r = 0; r < rounds; ++r) {
    const double start = threadSeconds();
    for (int i = 0; i < ticks; ++i) {
      moveControls(t++);
      runTick(m, out);
      benchmark::DoNotOptimize(out.data);
    }
    perTick.push_back((threadSeconds() - start) / ticks);
  }
  std::printf("%.9f %.9f\n", medianOf(perTick), minOf(perTick));
  return out.count == 24 ? 0 : 1;
}

// Medians (seconds a tick) split into groups where a median is more than 15 % above the one
// below it; each group as its lowest and highest median and its count.
struct Group {
  double low, high;
  int count;
};
std::vector<Group> groupsOf(std::vector<double> medians) {
  std::sort(medians.begin(), medians.end());
  std::vector<Group> groups;
  for (double m : medians) {
    if (groups.empty() || m > groups.back().high * 1.15) groups.push_back({m, m, 0});
    groups.back().high = m;
    ++groups.back().count;
  }
  return groups;
}

std::vector<double> processMedians;

// One fresh process an iteration, each measuring the heavy model's tick (measureTicks); the
// iteration's time is that process's median a tick. One process in the quick run.
void BM_HeavyModelTickProcesses(benchmark::State& state) {
  char self[4096] = {};
  if (readlink("/proc/self/exe", self, sizeof self - 1) <= 0 || std::strchr(self, '\'')) {
    state.SkipWithError("the program's own path is not known");
    return;
  }
  const std::string command = std::string("'") + self + "' --ticks";
  for (auto _ : state) {
    FILE* child = popen(command.c_str(), "r");
    double median = 0, least = 0;
    const bool read = child && std::fscanf(child, "%lf %lf", &median, &least) == 2;
    if (!child || pclose(child) != 0 || !read) {
      state.SkipWithError("the tick's process failed");
      return;
    }
    state.SetIterationTime(median);
    processMedians.push_back(median);
  }
  const std::vector<Group> groups = groupsOf(processMedians);
  state.counters["groups"] = double(groups.size());
  for (size_t g = 0; g < groups.size(); ++g) {
    const std::string name = "group" + std::to_string(g + 1);
    state.counters[name + "_low_us"] = groups[g].low * 1e6;
    state.counters[name + "_high_us"] = groups[g].high * 1e6;
    state.counters[name + "_processes"] = groups[g].count;
  }
}
BENCHMARK(BM_HeavyModelTickProcesses)
    ->UseManualTime()
    ->Iterations(benchSize(12, 1))
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--ticks") == 0) return measureTicks();
  benchreport::TimeReporter reporter;
  // Each process times its ticks in its thread's CPU time.
  reporter.manualTimeIs("BM_HeavyModelTickProcesses", "CPU");
  if (!benchreport::runAll(argc, argv, reporter)) return 1;
  for (const auto& run : reporter.seconds)
    std::printf("%s: %.2f us a tick (%s), %.3f %% of the %d ms tick\n", run.first.c_str(), run.second * 1e6,
                reporter.kind(run.first).c_str(), benchreport::shareOf(run.second, kTickMs), kTickMs);
  // Named with its repetitions.
  const auto tick = std::find_if(reporter.seconds.begin(), reporter.seconds.end(), [](const auto& run) {
    return run.first.rfind("BM_HeavyModelTick", 0) == 0 && run.first.rfind("BM_HeavyModelTickProcesses", 0) != 0;
  });
  if (tick != reporter.seconds.end())
    benchgoal::print(benchgoal::ofProgram("heavy model's tick within 5 us"),
                     benchgoal::seconds(tick->second, reporter.kind(tick->first).c_str()),
                     "budget 5 us CPU", tick->second / 5e-6, 1);
  if (!processMedians.empty()) {
    std::printf("Heavy model tick in %zu fresh processes, the median of each:", processMedians.size());
    for (double m : processMedians) std::printf(" %.2f", m * 1e6);
    std::printf(" us\n");
    for (const Group& g : groupsOf(processMedians))
      std::printf("  group of %d processes: %.2f-%.2f us a tick\n", g.count, g.low * 1e6, g.high * 1e6);
  }
  return 0;
}
