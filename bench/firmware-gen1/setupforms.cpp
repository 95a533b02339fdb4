// The first generation's set-up screens that redraw on a timer: the receiver output's 40 ms
// refresh with 24 bars, and a servo set-up tick (live output, focus check, balancer marker and
// point text) with its redraw, each as a share of its period.
#include "benchreport.h"
#include "system-screens/systemhooks.h"
#include "formbench.h"
#include "menus/formservoparams.h"
#include "model/model.h"
#include "model/modelhooks.h"
#include "runtime/config.h"
#include "screen.h"
#include "system-screens/formreceiveroutput.h"
#include "testhost.h"
#include "ui/curvebox.h"
#include "ui/formmanager.h"
#include "ui/uihooks.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

// The active model: 24 outputs in use, each at its own value.
Model* wideModel() {
  installModelHooks();
  Model* m = config.getModel();
  m->startEditing();
  m->modelType = MODEL_AERO;
  m->stateWord = 1;
  m->commonBits |= Model::CB_24CH;
  for (int i = 0; i < m->servos.count; ++i) {
    m->servos.data[i].servoCode = int16_t(257 + i % 4);
    m->servos.data[i].lastValue = int16_t(-4000 + 333 * i);
    m->servos.data[i].lastValueNoCurve = m->servos.data[i].lastValue;
  }
  m->finishEditing(false);
  return m;
}

void BM_ReceiverOutput24Bars(benchmark::State& state) {
  installSystemHooks();  // the hooks the program installs at start
  testhost::ensureSdramPool();
  Display display;
  FormManager::instance(&display);
  wideModel();
  auto* form = new FormReceiverOutput();
  if (form->boxes.count != 24) state.SkipWithError("not 24 bars");
  timedForm(state, form, [form] { form->timerCallback(); });
  FormManager::destroy();
  resetUiHooks();
  config.reset();
}
BENCHMARK(BM_ReceiverOutput24Bars);

void BM_ServoSetupWithBalancer(benchmark::State& state) {
  installSystemHooks();  // the hooks the program installs at start
  testhost::ensureSdramPool();
  Display display;
  FormManager::instance(&display);
  wideModel();
  auto* form = new FormServoParams(nullptr);
  form->balancer->smoothing = 1;
  form->balancer->selected = 6;
  timedForm(state, form, [form] { form->timerCallback(); });
  FormManager::destroy();
  resetUiHooks();
  config.reset();
}
BENCHMARK(BM_ServoSetupWithBalancer);

}  // namespace

int main(int argc, char** argv) {
  benchreport::TimeReporter reporter;
  if (!benchreport::runAll(argc, argv, reporter)) return 1;
  for (const auto& [name, seconds] : reporter.seconds) {
    // The receiver output refreshes every 40 ms, the servo set-up every 100 ms.
    const double budget = name.find("ReceiverOutput") != std::string::npos ? 0.040 : 0.100;
    std::printf("%s: %.2f %% of its %.0f ms period (%s)\n", name.c_str(), seconds / budget * 100, budget * 1000,
                reporter.kind(name).c_str());
  }
  return 0;
}
