// Redraws of the two live system screens: the inputs page with its stick crosshairs and bars
// (refreshed every 100 ms) and the receiver-output monitor with its values (every 40 ms). One
// iteration is one timer step and one FormManager::redraw. After the runs each frame's time is
// printed as a share of its own refresh period.
#include <benchmark/benchmark.h>

#include <cstring>

#include "benchscreen.h"
#include "model/control.h"
#include "system/forminputs.h"
#include "system/formreceiveroutput.h"

namespace {

constexpr int kInputsPeriodMs = 100;
constexpr int kMonitorPeriodMs = 40;

template <typename F>
void timeForm(benchmark::State& state, F make) {
  Card card;
  if (!card.ok()) {
    state.SkipWithError("no temporary card");
    return;
  }
  FormManager* fm = freshScreen();
  config.controls.detectControls();
  Model* m = config.getModel();
  for (int i = 0; i < m->servos.count; ++i) m->servos.data[i].lastValue = int16_t(i * 300 - 3000);
  for (int i = 0; i < 8; ++i) testhost::setControl(i, i * 900 - 3000);
  config.controls.getValues(false);
  Form* form = make();
  formVec.append(form);
  fm->redraw();
  if (pixelsOtherThan(GetColor(COLOR_BACKGROUND) & 0xFFFFFF) < 5000) state.SkipWithError("the form drew too little");
  for (auto _ : state) {
    form->timerCallback();
    fm->redraw();
    benchmark::ClobberMemory();
  }
  fm->reset();
  ResetThemeImages();
}

void BM_InputsLiveView(benchmark::State& state) {
  timeForm(state, [] { return new FormInputs(); });
}
BENCHMARK(BM_InputsLiveView)->Unit(benchmark::kMillisecond);

void BM_ReceiverOutputMonitor(benchmark::State& state) {
  timeForm(state, [] { return new FormReceiverOutput(); });
}
BENCHMARK(BM_ReceiverOutputMonitor)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchreport::TimeReporter reporter;
  if (!benchreport::runAll(argc, argv, reporter)) return 1;
  for (const auto& run : reporter.seconds) {
    const int period = run.first.find("Inputs") != std::string::npos ? kInputsPeriodMs : kMonitorPeriodMs;
    std::printf("%s: %.3f ms a frame (%s), %.1f %% of its %d ms refresh\n", run.first.c_str(), run.second * 1e3,
                reporter.kind(run.first).c_str(), benchreport::shareOf(run.second, period), period);
  }
  return 0;
}
