// marlet-sim's dual rate list refreshed as its timer refreshes it every 100 ms (the flight mode
// followed, the soft keys, every function's rates and exponentials and its scope picture), for
// a model with 42 functions, as a share of the 20 ms model tick.
#include "benchreport.h"
#include "tuningmodel.h"
#include "tuning/formdrexpo.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kFunctions = 42;

// An aeroplane with its default functions, then more functions up to 42.
Model* manyFunctions() {
  Model* m = benchAeroplane();
  m->startEditing();
  // Each code once: the next free codes.
  for (int16_t code = 1; m->functions.count < kFunctions && code < 128; ++code)
    if (!m->getFunctionById(code)) m->addFunction(ModelFunction(code));
  m->finishEditing(true);
  return m;
}

void BM_RateListRefresh42Functions(benchmark::State& state) {
  Model* m = manyFunctions();
  FormDrExpo list;
  state.counters["functions"] = double(m->functions.count);
  state.counters["rows"] = double(list.rateNeg.count);
  for (auto _ : state) {
    list.timerCallback();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_RateListRefresh42Functions);

}  // namespace

int main(int argc, char** argv) { return benchreport::runPrintingShares(argc, argv, 20); }
