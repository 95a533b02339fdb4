// A full redraw of the servo set-up with the status bar: the servo's name and live output, the
// value rows and the balance curve with its crosshair, the curve's points set so the spline is
// drawn through all of them. One iteration is one FormManager::redraw, hand-over of the frame
// included. After the runs the frame's share of the 40 ms redraw budget is printed.
#include <benchmark/benchmark.h>

#include "benchscreen.h"
#include "menus/3_formfunctionassignment.h"
#include "menus/5_formservoparams.h"
#include "ui/balancebox.h"
#include "ui/formheader.h"

namespace {

void BM_ServoSetupRedraw(benchmark::State& state) {
  Card card;
  if (!card.ok()) {
    state.SkipWithError("no temporary card");
    return;
  }
  FormManager* fm = freshScreen();
  Model* m = config.getModel();
  FormFunctionAssignment::assignDefault(m);
  m->servos.data[0].servoCode = 271;
  const int8_t curve[13] = {-40, -30, -20, -10, -5, 0, 0, 5, 10, 20, 30, 40, 50};
  for (int i = 0; i < 13; ++i) m->servos.data[0].curve[i] = curve[i];
  m->servos.data[0].lastValue = 1234;
  m->servos.data[0].lastValueNoCurve = 1200;

  FormHeader header;
  fm->setHeader(&header);
  header.timerCallback();
  FormServoParams* form = new FormServoParams(nullptr);
  formVec.append(form);
  form->timerCallback();
  fm->redraw();
  if (pixelsOtherThan(GetColor(COLOR_BACKGROUND) & 0xFFFFFF) < 50000) state.SkipWithError("the form drew too little");

  timeRedraws(state, fm);

  fm->setHeader(nullptr);
  fm->reset();
  ResetThemeImages();
}
BENCHMARK(BM_ServoSetupRedraw)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return runRedrawBenchmarks(argc, argv); }
