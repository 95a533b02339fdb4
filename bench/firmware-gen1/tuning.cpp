// marlet-sim's fine-tuning forms redrawn as the form stack redraws them, as shares of the
// 40 ms redraw budget: the dual rate editor with its response panel (the marker moving with
// the function's input), the digital trims' function page, and the sequencer form with two
// 16-point strips while the cursor follows a run.
#include "benchreport.h"
#include "tuningmodel.h"
#include "tuning/formdigitaltrim.h"
#include "tuning/formdrexpo.h"
#include "tuning/formsequencer.h"
#include "menus/functiondefaults.h"
#include "model/model.h"
#include "model/modelhooks.h"
#include "runtime/colorprofile.h"
#include "runtime/config.h"
#include "screen.h"
#include "testhost.h"
#include "ui/display.h"
#include "ui/displayadapter.h"

#include <benchmark/benchmark.h>

namespace {

void redraw(Display* display, Form* form) {
  DisplayAdapter root(display);
  display->clear();
  form->printComponent(&root);
  form->printForm(&root);
}

void BM_RateEditorRedraw(benchmark::State& state) {
  Model* m = benchAeroplane();
  Display display;
  FormDrExpoEdit editor(m, 0);
  ModelFunction* f = m->getFunction(0);
  int16_t input = -4000;
  for (auto _ : state) {
    input = int16_t(input >= 4000 ? -4000 : input + 40);
    f->delayState = f->output = input;
    editor.timerCallback();
    redraw(&display, &editor);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_RateEditorRedraw);

void BM_DigitalTrimRedraw(benchmark::State& state) {
  Model* m = benchAeroplane();
  Display display;
  FormDigitalTrim trims;
  for (auto _ : state) {
    trims.timerCallback();
    redraw(&display, &trims);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DigitalTrimRedraw);

void BM_SequencerTwoFullStripsRedraw(benchmark::State& state) {
  Model* m = benchAeroplane();
  Display display;
  m->startEditing();
  for (int q = 0; q < 2; ++q)
    for (int k = 0; k < Sequencer::kPoints; ++k)
      m->getSequencer(q)->insertPoint(uint16_t(5 + 7 * k), int8_t(k % 2 ? 100 - 6 * k : -100 + 6 * k));
  m->finishEditing(true);
  FormSequencer form;
  Sequencer* running = m->getSequencer(0);
  int32_t t = 0;
  for (auto _ : state) {
    // A run under way: the cursor follows it across the scrolling axis.
    t = t >= 11000 ? 0 : t + 100;
    running->time = t;
    running->options = uint8_t(Sequencer::FORWARD | Sequencer::TURNED);
    form.timerCallback();
    redraw(&display, &form);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_SequencerTwoFullStripsRedraw);

}  // namespace

int main(int argc, char** argv) { return benchreport::runPrintingShares(argc, argv, 40); }
