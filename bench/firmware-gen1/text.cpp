// Text drawing of the first generation's pixel engine: one status-bar-long line per font, as
// a share of the 40 ms redraw budget.
#include "benchreport.h"
#include "runtime/colorprofile.h"
#include "screen.h"
#include "testhost.h"
#include "ui/display.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

// Accented letters stand beside plain digits and ASCII, so the timing is not of ASCII drawing
// alone.
constexpr const char* kLine = "Příliš žluťoučký kůň 12:34 7.4V";

void BM_DisplayString(benchmark::State& state) {
  testhost::ensureSdramPool();
  Display display;
  // The argument runs from 0 to 4, one run per font; choosing the font before the loop keeps that
  // cost out of the timing.
  display.font().setFont(Font_Enum(state.range(0)));
  display.setColor(GetColor(1));
  for (auto _ : state) {
    display.string(2, 100, kLine);
    // Makes the compiler treat the drawn pixels as read, so the drawing cannot be optimised away.
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DisplayString)->DenseRange(0, 4);

void BM_DisplayClear(benchmark::State& state) {
  Display display;
  for (auto _ : state) {
    display.clear();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DisplayClear);

}  // namespace

int main(int argc, char** argv) {
  benchreport::TimeReporter reporter;
  if (!benchreport::runAll(argc, argv, reporter)) return 1;
  // Seconds per pass over 0.040 s: 0.002 s prints as 5.00 %.
  for (const auto& [name, seconds] : reporter.seconds)
    std::printf("%s: %.2f %% of the 40 ms redraw budget (%s)\n", name.c_str(), seconds / 0.040 * 100,
                reporter.kind(name).c_str());
  return 0;
}
