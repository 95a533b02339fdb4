// Model file load and save of a heavy model: 24 servos, 30 functions, 10 flight modes,
// 20 free mixes, 32 logic switches and 10 sequencers with all their points.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "model/model.h"
#include "runtime/config.h"
#include "testhost.h"

namespace {

// A temporary storage card as the working directory for the whole run.
struct Card {
  Card() {
    char pattern[] = "/tmp/bench_modelfile_XXXXXX";
    const char* dir = mkdtemp(pattern);
    // The path is set only when the folder was made and entered; otherwise it stays empty and the
    // destructor deletes nothing.
    if (dir && chdir(dir) == 0) path = dir;
  }
  ~Card() {
    // The error_code overload reports failure instead of throwing, since an exception leaving a
    // destructor would end the program.
    std::error_code ignored;
    if (!path.empty()) std::filesystem::remove_all(path, ignored);
  }
  std::string path;
};

void buildHeavyModel(Model& m) {
  m.name.assign("Heavy glider");
  m.stateWord = 1;
  m.wingType = 6;
  m.tailType = 1;
  for (int code = 1; code <= 13; ++code) {
    ModelFunction f(static_cast<int16_t>(code));
    // The arguments wrap every eight codes: code 7 gives 7 and 8, code 8 gives 0 and 1, and code 9
    // repeats the pair of code 1.
    f.control.setProportionalFunc(int8_t(code % 8), int16_t(code % 8 + 1));
    f.label.assign("Function");
    m.addFunction(f);
  }
  for (int code = FUNC_USER_FIRST; code <= FUNC_USER_LAST; ++code) m.addFunction(ModelFunction(int16_t(code)));
  m.addFunction(ModelFunction(FUNC_GYRO2));
  // Fills up to the limit from whatever count the model already has, so it relies on addFlightMode
  // raising flightModeCount.
  while (m.flightModeCount < Model::kFlightModes) {
    FlightMode mode;
    mode.name.assign("Thermal");
    m.addFlightMode(mode);
  }
  for (int i = 0; i < 20; ++i) {
    FunctionMix mix;
    mix.intensity = int8_t(i * 5 - 50);
    mix.curveType = 11;
    // Both numbers stay within 1 to 13, the codes added first above, and are never equal: i = 12
    // gives 13 and 3. From i = 13 the pairs repeat, with a different intensity.
    m.addMix(mix, int16_t(i % 13 + 1), int16_t((i + 3) % 13 + 1), false);
  }
  for (int mode = 0; mode < m.flightModeCount; ++mode) {
    FlightMode& fm = m.flightModes[mode];
    for (int s = 0; s < fm.specs.count; ++s) {
      fm.specs.data[s].curveType = 12;
      // Adding the mode's index gives each mode its own curve: mode 0 runs from -80 to 80, mode 9
      // from -71 to 89, still within int8_t.
      for (int p = 0; p < 9; ++p) fm.specs.data[s].curveY[p] = int8_t(p * 20 - 80 + mode);
    }
    fm.brakeElevCurveType = 9;
  }
  for (int i = 0; i < m.servos.count; ++i) {
    ModelServo& s = m.servos.data[i];
    s.servoCode = int16_t(257 + i);
    for (int p = 0; p < 13; ++p) s.curve[p] = int8_t(p - 6);
  }
  for (int i = 0; i < m.logicSwitches.count; ++i) {
    LogicSwitch& ls = m.logicSwitches.data[i];
    ls.label.assign("Logic switch");
    ls.flags = LogicSwitch::ENABLED;
    ls.inputA.setProportionalFunc(0, 1);
    ls.referenceA = int16_t(i * 100);
  }
  for (int q = 0; q < Model::kSequencers; ++q) {
    Sequencer& s = m.sequencers[q];
    s.label.assign("Sequence");
    for (int p = 0; p < Sequencer::kPoints; ++p) {
      s.insertPoint(uint16_t(p * 10), int8_t(p * 8 - 60));
      s.insertPointBack(uint16_t(p * 12), int8_t(60 - p * 8));
    }
  }
  m.startEditing();
  for (int t = 0; t < 3; ++t) {
    Timer timer;
    timer.name.assign("Timer");
    m.addTimer(timer);
  }
  m.finishEditing(true);
}

void BM_SaveHeavyModel(benchmark::State& state) {
  Card card;
  config.reset();
  Model model;
  buildHeavyModel(model);
  // The model is built before the loop, so an iteration times the save alone.
  for (auto _ : state) {
    if (model.save(true) != 0) state.SkipWithError("save failed");
  }
}
BENCHMARK(BM_SaveHeavyModel)->Unit(benchmark::kMicrosecond);

void BM_LoadHeavyModel(benchmark::State& state) {
  Card card;
  config.reset();
  {
    // The source lives only in this block; the timed loads fill a separate model from the file.
    Model source;
    buildHeavyModel(source);
    if (source.save(true) != 0) state.SkipWithError("save failed");
  }
  Model model;
  for (auto _ : state) {
    // The name has to match the file that save wrote; its letters are the first four of the name
    // set in buildHeavyModel, so renaming the model there affects this line.
    if (model.load("0001Heav.jsn", false) != 0) state.SkipWithError("load failed");
  }
  // Read after the last load, these counts show in the report how much of the model came back from
  // the file.
  state.counters["functions"] = model.functions.count;
  state.counters["modes"] = model.flightModeCount;
  state.counters["mixes"] = model.mixes.count;
}
BENCHMARK(BM_LoadHeavyModel)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
