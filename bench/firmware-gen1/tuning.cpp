// marlet-sim's fine-tuning forms redrawn as the form stack redraws them, as shares of the
// 40 ms redraw budget: the dual rate editor with its response panel (the marker moving with
// the function's input) and the digital trims' function page.
#include "benchreport.h"
#include "menus/formdigitaltrim.h"
#include "menus/formdrexpo.h"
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

Model* aeroplane() {
  testhost::ensureSdramPool();
  config.reset();
  installModelHooks();
  SetColorProfile(0);
  Model* m = config.getModel();
  m->startEditing();
  m->modelType = MODEL_AERO;
  m->stateWord = 4;
  m->finishEditing(true);
  functiondefaults::assignDefault(m);
  return m;
}

void redraw(Display* display, Form* form) {
  DisplayAdapter root(display);
  display->clear();
  form->printComponent(&root);
  form->printForm(&root);
}

void BM_RateEditorRedraw(benchmark::State& state) {
  Model* m = aeroplane();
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
  Model* m = aeroplane();
  Display display;
  FormDigitalTrim trims;
  for (auto _ : state) {
    trims.timerCallback();
    redraw(&display, &trims);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DigitalTrimRedraw);

}  // namespace

int main(int argc, char** argv) { return benchreport::runPrintingShares(argc, argv, 40); }
