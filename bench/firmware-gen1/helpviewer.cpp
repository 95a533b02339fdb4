// The help viewer on the first generation's 320 x 240 screen: laying out and first drawing a
// 30 KB help page with three pictures (the second pass draws the pictures the first one read),
// and one smooth-scroll frame of that page, as time and share of the 40 ms redraw.
#include "benchcard.h"
#include "benchhelppage.h"
#include "benchreport.h"
#include "screen.h"
#include "testhost.h"
#include "ui/display.h"
#include "ui/displayadapter.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kRedrawMs = 40;
// The form area under the status bar, above the soft keys.
constexpr int kPageTop = 30;
constexpr int kPageHeight = 185;

// A card holding the page and the screen's form area.
struct HelpScreen {
  HelpScreen() {
    testhost::reset();
    testhost::ensureSdramPool();
    writeHelpPage();
    surface.setDimensions(0, kPageTop, 320, kPageHeight);
  }
  Card card;
  Display display;
  DisplayAdapter root{&display};
  DisplayAdapter surface{&root};
};

void BM_Gen1HelpLayoutAndFirstDraw(benchmark::State& state) {
  HelpScreen screen;
  helpLayoutAndFirstDraw(state, &screen.surface);
}
BENCHMARK(BM_Gen1HelpLayoutAndFirstDraw)->Unit(benchmark::kMillisecond);

void BM_Gen1HelpScrollFrame(benchmark::State& state) {
  HelpScreen screen;
  helpScrollFrame(state, &screen.surface, kPageHeight);
}
BENCHMARK(BM_Gen1HelpScrollFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchreport::TimeReporter reporter;
  if (!benchreport::runAll(argc, argv, reporter)) return 1;
  printHelpShares(reporter, "BM_Gen1HelpLayoutAndFirstDraw", "BM_Gen1HelpScrollFrame", kRedrawMs);
  return 0;
}
