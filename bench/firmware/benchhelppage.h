// The help page the viewer benchmarks of both generations lay out and draw: about 30 KB of
// headings, paragraphs, lists, tables, links and three pictures, written to the card.
#pragma once

#include <benchmark/benchmark.h>
#include <lodepng.h>

#include <cstdio>
#include <map>

#include <string>
#include <vector>

#include "benchreport.h"
#include "testhost.h"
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

// Loading the page and its first two drawings (the second draws the pictures the first read).
void helpLayoutAndFirstDraw(benchmark::State& state, DisplayAdapter* surface) {
  for (auto _ : state) {
    HTMLViewer viewer;
    viewer.loadHtml("./Help/en/bench.htm", -1, 0);
    viewer.drawHtml(surface, 20);
    viewer.drawHtml(surface, 20);
    benchmark::ClobberMemory();
  }
}

// One smooth-scroll frame of the page on a surface `height` pixels high.
void helpScrollFrame(benchmark::State& state, DisplayAdapter* surface, int height) {
  HTMLViewer viewer;
  viewer.loadHtml("./Help/en/bench.htm", -1, 0);
  viewer.drawHtml(surface, 20);
  viewer.drawHtml(surface, 20);
  const int end = height - viewer.documentHeight();
  for (auto _ : state) {
    // Back and forth over the page, so that every frame moves.
    if (viewer.scrollPos == viewer.scrollTarget) viewer.scrollTarget = viewer.scrollPos == 0 ? end : 0;
    viewer.drawHtml(surface, 20);
    benchmark::ClobberMemory();
  }
}

// The two figures as time and share of the redraw budget.
void printHelpShares(const benchreport::TimeReporter& reporter, const char* layout, const char* scroll,
                     int budgetMs) {
  for (const char* name : {layout, scroll}) {
    const auto it = reporter.seconds.find(name);
    if (it != reporter.seconds.end())
      std::printf("%s: %.3f ms (%s), %.1f %% of the %d ms redraw budget\n", name, it->second * 1e3,
                  reporter.kind(name).c_str(), it->second * 100.0 / (budgetMs * 1e-3), budgetMs);
  }
}

}  // namespace
