// marlet-sim's curve graphs redrawn as a form redraws them every tick, as shares of the 40 ms
// redraw budget: a smooth 9-point curve with a point selected and the marker moving with the
// input (the stroke cached), the same curve rebuilt after every edit, and the balance editor.
#include "benchreport.h"
#include "runtime/colorprofile.h"
#include "screen.h"
#include "testhost.h"
#include "ui/curvebox.h"
#include "ui/display.h"
#include "ui/displayadapter.h"

#include <benchmark/benchmark.h>

namespace {

void drawInto(Display* display, FormComponent* box, int h) {
  DisplayAdapter root(display);
  DisplayAdapter a(&root);
  a.setDimensions(0, 20, 320, uint16_t(h));
  box->printComponent(&a, true);
}

Curvebox* smoothNinePoints() {
  auto* box = new Curvebox(FONT_14x18);
  box->setType(11, true);
  const int8_t y[9] = {-100, -60, -35, -10, 0, 20, 45, 80, 100};
  for (int i = 0; i < 9; ++i) box->y[i] = y[i];
  box->setSmooth(true);
  box->FormComponent::setFocus(true);
  box->buttonClicked(BTN_ENTER, 1);
  return box;
}

void BM_SmoothCurveRedraw(benchmark::State& state) {
  testhost::ensureSdramPool();
  SetColorProfile(0);
  Display display;
  Curvebox* box = smoothNinePoints();
  int16_t input = -4000;
  for (auto _ : state) {
    input = int16_t(input >= 4000 ? -4000 : input + 40);
    box->setPoint(input, input);
    display.clear();
    drawInto(&display, box, 140);
    benchmark::ClobberMemory();
  }
  delete box;
}
BENCHMARK(BM_SmoothCurveRedraw);

void BM_SmoothCurveEdited(benchmark::State& state) {
  testhost::ensureSdramPool();
  SetColorProfile(0);
  Display display;
  Curvebox* box = smoothNinePoints();
  bool up = true;
  for (auto _ : state) {
    box->buttonClicked(up ? BTN_UP : BTN_DOWN, 1);  // a point moves: the stroke is rebuilt
    up = !up;
    display.clear();
    drawInto(&display, box, 140);
    benchmark::ClobberMemory();
  }
  delete box;
}
BENCHMARK(BM_SmoothCurveEdited);

void BM_BalanceRedraw(benchmark::State& state) {
  testhost::ensureSdramPool();
  SetColorProfile(0);
  Display display;
  Balancebox box(FONT_14x18);
  int8_t v[13];
  for (int i = 0; i < 13; ++i) v[i] = int8_t((i % 3 - 1) * 40);
  box.setValues(v);
  int16_t input = -6000;
  for (auto _ : state) {
    input = int16_t(input >= 6000 ? -6000 : input + 50);
    box.setPoint(input);
    display.clear();
    drawInto(&display, &box, 100);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_BalanceRedraw);

}  // namespace

int main(int argc, char** argv) { return benchreport::runPrintingShares(argc, argv, 40); }
