// The help viewer and the slide show: laying out and first drawing a 30 KB help page with three
// pictures (the second pass draws the pictures the first one loaded), one smooth-scroll frame
// of that page, as time and share of the 40 ms redraw budget; and one fade frame of a
// full-screen picture of the slide show, as share of the 20 ms tick.
#include "benchhelppage.h"
#include "benchscreen.h"
#include "ui/display.h"
#include "ui/formimagedata.h"
#include "ui/htmlviewer.h"

namespace {

void BM_HelpLayoutAndFirstDraw(benchmark::State& state) {
  Card card;
  freshScreen();
  writeHelpPage();
  DisplayAdapter root(nullptr);
  DisplayAdapter surface(&root);
  surface.setDimensions(0, 40, 480, 395);
  helpLayoutAndFirstDraw(state, &surface);
}
BENCHMARK(BM_HelpLayoutAndFirstDraw)->Unit(benchmark::kMillisecond);

void BM_HelpScrollFrame(benchmark::State& state) {
  Card card;
  freshScreen();
  writeHelpPage();
  DisplayAdapter root(nullptr);
  DisplayAdapter surface(&root);
  surface.setDimensions(0, 40, 480, 395);
  helpScrollFrame(state, &surface, 395);
}
BENCHMARK(BM_HelpScrollFrame)->Unit(benchmark::kMicrosecond);

void BM_SlideFadeFrame(benchmark::State& state) {
  Card card;
  FormManager* fm = freshScreen();
  (void)fm;
  writePng("Pics/a.png", 480, 480, 60);
  FormImageData form("Pics/a.png");
  DisplayAdapter root(nullptr);
  DisplayAdapter surface(&root);
  surface.setDimensions(0, 0, 480, 480);
  for (auto _ : state) {
    form.fade = int16_t((form.fade + 5) % 255);
    form.printForm(&surface);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_SlideFadeFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchreport::TimeReporter reporter;
  if (!benchreport::runAll(argc, argv, reporter)) return 1;
  printHelpShares(reporter, "BM_HelpLayoutAndFirstDraw", "BM_HelpScrollFrame", kRedrawBudgetMs);
  const auto fade = reporter.seconds.find("BM_SlideFadeFrame");
  if (fade != reporter.seconds.end())
    std::printf("BM_SlideFadeFrame: %.3f ms (%s), %.1f %% of the 20 ms tick\n", fade->second * 1e3,
                reporter.kind(fade->first).c_str(), benchreport::shareOf(fade->second, 20));
  return 0;
}
