// A full redraw of the sequencer editor with the status bar: three sequencers on screen, each
// with 16 points on its graph, the cursor scrolled into the run, the point rows below. One
// iteration is one FormManager::redraw, hand-over of the frame included. After the runs the
// frame's share of the 40 ms redraw budget is printed.
#include <benchmark/benchmark.h>

#include "benchscreen.h"
#include "tuning/formsequencer.h"
#include "ui/formheader.h"
#include "ui/intbox.h"

namespace {

void BM_SequencerRedraw(benchmark::State& state) {
  Card card;
  if (!card.ok()) {
    state.SkipWithError("no temporary card");
    return;
  }
  FormManager* fm = freshScreen();
  Model* m = config.getModel();
  for (int s = 0; s < 3; ++s) {
    Sequencer* q = m->getSequencer(s);
    q->reset();
    for (int i = 0; i < Sequencer::kPoints; ++i)
      q->insertPoint(uint16_t(5 + 9 * i + s), int8_t((i % 2 ? 1 : -1) * (20 + 6 * i)));
    q->output = int16_t(40 * (10 * s - 15));
  }
  FormHeader header;
  fm->setHeader(&header);
  header.timerCallback();
  FormSequencer* form = new FormSequencer();
  formVec.append(form);
  form->buttonClicked(BUTTON_F1, 1);
  form->timeBox->setValue(60, false);  // past 3.8 s: the graphs scroll
  fm->redraw();
  if (pixelsOtherThan(GetColor(COLOR_BACKGROUND) & 0xFFFFFF) < 20000) state.SkipWithError("the form drew too little");

  timeRedraws(state, fm);

  fm->setHeader(nullptr);
  fm->reset();
  ResetThemeImages();
}
BENCHMARK(BM_SequencerRedraw)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return runRedrawBenchmarks(argc, argv); }
