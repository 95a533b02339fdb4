// The main screen's layout form with a full flight mode (24 items of every size, group lines
// between them): one full redraw against the 40 ms redraw budget, at the top of the list and
// with the last item focused (the list scrolled to its end).
#include <benchmark/benchmark.h>

#include "benchscreen.h"
#include "telemetry/formdisplayedtimers.h"

namespace {

void fillLayout(Model* m) {
  m->globalBits &= uint8_t(~Model::GB_G_TELEM);
  auto& items = m->flightModes[0].displayedItems;
  items.count = 0;
  // System values, every third one double, and a terminal-device window.
  for (int i = 0; i < FlightMode::kMaxDisplayedItems; ++i)
    items.append(i == 10 ? TimerTelemList(3, 7) : TimerTelemList(3, 1 + i % 9, 0, i % 3 == 2));
}

void layoutRedraw(benchmark::State& state, bool atEnd) {
  Card card;
  if (!card.ok()) {
    state.SkipWithError("no temporary card");
    return;
  }
  FormManager* fm = freshScreen();
  fillLayout(config.getModel());
  auto* form = new FormDisplayedTimers();
  formVec.append(form);
  fm->formTimeout = form->getTimeout();
  if (form->valueBoxes.count != unsigned(FlightMode::kMaxDisplayedItems)) {
    state.SkipWithError("the layout does not hold 24 items");
  } else {
    if (atEnd) form->focusBack(form->children.count);
    for (int i = 0; i < 20; ++i) fm->redraw();  // the list scrolls to the focus
    if (pixelsOtherThan(GetColor(COLOR_BACKGROUND) & 0xFFFFFF) < 10000)
      state.SkipWithError("the layout drew too little");
    timeRedraws(state, fm);
  }
  fm->reset();
  ResetThemeImages();
}

void BM_LayoutRedrawTop(benchmark::State& state) { layoutRedraw(state, false); }
void BM_LayoutRedrawScrolled(benchmark::State& state) { layoutRedraw(state, true); }
BENCHMARK(BM_LayoutRedrawTop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayoutRedrawScrolled)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return runRedrawBenchmarks(argc, argv); }
