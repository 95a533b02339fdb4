// The help viewer and the slide show: laying out and first drawing a 30 KB help page with three
// pictures (the second pass draws the pictures the first one loaded), one smooth-scroll frame
// of that page, as time and share of the 40 ms redraw budget; and one fade frame of a
// full-screen picture of the slide show, as share of the 20 ms tick.
#include <lodepng.h>

#include <string>
#include <vector>

#include "benchscreen.h"
#include "ui/display.h"
#include "ui/formimagedata.h"
#include "ui/htmlviewer.h"

namespace {

void writePng(const char* path, unsigned w, unsigned h, uint8_t shade) {
  std::vector<unsigned char> raw(size_t(w) * h * 3);
  for (size_t i = 0; i < raw.size(); ++i) raw[i] = uint8_t(shade + i % 7);
  std::vector<unsigned char> png;
  if (lodepng::encode(png, raw, w, h, LCT_RGB, 8) == 0)
    testhost::writeFile(path, std::string(png.begin(), png.end()));
}

// A page of about 30 KB: headings, paragraphs, lists, a table, links and three pictures.
void writeHelpPage() {
  writePng("Help/en/p1.png", 200, 120, 40);
  writePng("Help/en/p2.png", 300, 80, 90);
  writePng("Help/en/p3.png", 120, 120, 150);
  std::string html = "<html><head><title>Bench</title></head><body><h1>Settings</h1>";
  int section = 0;
  while (html.size() < 30000) {
    ++section;
    html += "<h2>Section " + std::to_string(section) + "</h2><p>The <b>transmitter</b> keeps " +
            "its settings on the card; <a href=\"x" + std::to_string(section) +
            ".htm\">more about it</a> is told on the next page, with the values and limits " +
            "of every item and what each of them changes while flying.</p><ul><li>First " +
            "item of the list</li><li>Second item</li><li>Third item</li></ul>" +
            "<table border=\"1\"><tr><td>Name</td><td>Value</td></tr><tr><td>Rate</td>" +
            "<td>100 %</td></tr></table>";
    if (section <= 3) html += "<p><img src=\"p" + std::to_string(section) + ".png\"></p>";
  }
  html += "</body></html>";
  testhost::writeFile("Help/en/bench.htm", html);
}

void BM_HelpLayoutAndFirstDraw(benchmark::State& state) {
  Card card;
  freshScreen();
  writeHelpPage();
  DisplayAdapter root(nullptr);
  DisplayAdapter surface(&root);
  surface.setDimensions(0, 40, 480, 395);
  for (auto _ : state) {
    HTMLViewer viewer;
    viewer.loadHtml("./Help/en/bench.htm", -1, 0);
    viewer.drawHtml(&surface, 20);
    viewer.drawHtml(&surface, 20);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_HelpLayoutAndFirstDraw)->Unit(benchmark::kMillisecond);

void BM_HelpScrollFrame(benchmark::State& state) {
  Card card;
  freshScreen();
  writeHelpPage();
  DisplayAdapter root(nullptr);
  DisplayAdapter surface(&root);
  surface.setDimensions(0, 40, 480, 395);
  HTMLViewer viewer;
  viewer.loadHtml("./Help/en/bench.htm", -1, 0);
  viewer.drawHtml(&surface, 20);
  viewer.drawHtml(&surface, 20);
  const int end = 395 - viewer.documentHeight();
  for (auto _ : state) {
    // Back and forth over the page, so that every frame moves.
    if (viewer.scrollPos == viewer.scrollTarget) viewer.scrollTarget = viewer.scrollPos == 0 ? end : 0;
    viewer.drawHtml(&surface, 20);
    benchmark::ClobberMemory();
  }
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
  for (const char* name : {"BM_HelpLayoutAndFirstDraw", "BM_HelpScrollFrame"}) {
    const auto it = reporter.seconds.find(name);
    if (it != reporter.seconds.end())
      std::printf("%s: %.3f ms, %.1f %% of the %d ms redraw budget\n", name, it->second * 1e3,
                  benchreport::shareOf(it->second, kRedrawBudgetMs), kRedrawBudgetMs);
  }
  const auto fade = reporter.seconds.find("BM_SlideFadeFrame");
  if (fade != reporter.seconds.end())
    std::printf("BM_SlideFadeFrame: %.3f ms, %.1f %% of the 20 ms tick\n", fade->second * 1e3,
                benchreport::shareOf(fade->second, 20));
  return 0;
}
