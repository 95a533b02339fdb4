// The first generation's system screens that redraw on a timer: View Inputs' 100 ms refresh
// with every control moving, and the Ravlet terminal's 20 ms refresh with its lines changing,
// each tick and redraw as a share of the 20 ms firmware tick.
#include "benchreport.h"
#include "system-screens/systemhooks.h"
#include "formbench.h"
#include "model/control.h"
#include "model/modelhooks.h"
#include "runtime/config.h"
#include "runtime/radio.h"
#include "screen.h"
#include "system-screens/forminputs.h"
#include "devices/formravlet.h"
#include "testhost.h"
#include "ui/formmanager.h"
#include "ui/uihooks.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

namespace {

void finish() {
  FormManager::destroy();
  resetUiHooks();
  config.reset();
}

void BM_InputsEveryControlMoving(benchmark::State& state) {
  installSystemHooks();  // the hooks the program installs at start
  testhost::ensureSdramPool();
  Display display;
  FormManager::instance(&display);
  installModelHooks();
  auto* form = new FormInputs();
  int16_t step = 0;
  timedForm(state, form, [form, &step] {
    step = int16_t(step >= 4000 ? -4000 : step + 170);
    for (int i = 0; i < Control::kCount; ++i)
      config.controls.item(i).value = int16_t((i % 2 ? -step : step) / (1 + i % 3));
    form->timerCallback();
  });
  finish();
}
BENCHMARK(BM_InputsEveryControlMoving);

void BM_RavletTerminal(benchmark::State& state) {
  installSystemHooks();  // the hooks the program installs at start
  testhost::ensureSdramPool();
  Display display;
  FormManager::instance(&display);
  installModelHooks();
  auto* form = new FormRavlet();
  int n = 0;
  timedForm(state, form, [form, &n] {
    // The terminal's two lines change every tick.
    std::snprintf(ravletText1, kTerminalTextSize, "Volt %5d mV", 7000 + n % 900);
    std::snprintf(ravletText2, kTerminalTextSize, "Temp %3d C  %3d", 20 + n % 60, n % 1000);
    ++n;
    form->timerCallback();
  });
  finish();
}
BENCHMARK(BM_RavletTerminal);

}  // namespace

int main(int argc, char** argv) {
  benchreport::TimeReporter reporter;
  if (!benchreport::runAll(argc, argv, reporter)) return 1;
  for (const auto& [name, seconds] : reporter.seconds)
    std::printf("%s: %.2f %% of a 20 ms tick (%s)\n", name.c_str(), seconds / 0.020 * 100,
                reporter.kind(name).c_str());
  return 0;
}
