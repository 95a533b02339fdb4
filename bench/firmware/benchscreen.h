// What the redraw benchmarks stand on: a temporary storage card made the working directory
// (removed afterwards) and the firmware's display state back at its start.
#pragma once

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>

#include <filesystem>
#include <string>

#include "benchcard.h"
#include "../benchgoal.h"
#include "benchreport.h"
#include "model/model.h"
#include "runtime/alarms.h"
#include "runtime/config.h"
#include "runtime/locale.h"
#include "screen.h"
#include "system/firmwareservices.h"
#include "testhost.h"
#include "ui/font.h"
#include "ui/form.h"
#include "ui/formmanager.h"
#include "ui/theme.h"

namespace {

// Host, settings, model, texts, status line and theme back at the start, the SDRAM pool and
// the first font in place, the firmware's services filled, an empty form stack: the manager.
FormManager* freshScreen() {
  testhost::reset();
  installFirmwareServices();
  testhost::ensureSdramPool();
  Font first(Font_Enum(0));
  resetModelGlobals();
  config.reset();
  locale.reset();
  resetSystemAlarms();
  Form::resetStatus();
  ResetThemeImages();
  SetColorProfile(COLOR_PROFILES[0].id);
  FormManager* fm = FormManager::instance();
  fm->reset();
  return fm;
}

// Pixels below the status bar of the last handed-over frame that differ from the colour.
int pixelsOtherThan(uint32_t color) {
  int n = 0;
  for (int y = 40; y < 480; ++y)
    for (int x = 0; x < 480; ++x) n += testhost::screen::displayPixel(x, y) != color;
  return n;
}

// The timed loop: one full redraw an iteration.
void timeRedraws(benchmark::State& state, FormManager* fm) {
  for (auto _ : state) {
    fm->redraw();
    benchmark::ClobberMemory();
  }
  state.counters["per_frame"] = benchmark::Counter(
      1, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

constexpr int kRedrawBudgetMs = 40;

// Runs the benchmarks and prints each frame's share of the 40 ms redraw budget.
int runRedrawBenchmarks(int argc, char** argv) {
  benchreport::TimeReporter reporter;
  if (!benchreport::runAll(argc, argv, reporter)) return 1;
  for (const auto& run : reporter.seconds)
    std::printf("%s: %.3f ms a frame (%s), %.1f %% of the %d ms redraw budget\n", run.first.c_str(),
                run.second * 1e3, reporter.kind(run.first).c_str(), benchreport::shareOf(run.second, kRedrawBudgetMs),
                kRedrawBudgetMs);
  const auto picture = reporter.seconds.find("BM_FullRedraw/picture:1");
  const auto plain = reporter.seconds.find("BM_FullRedraw/picture:0");
  if (plain != reporter.seconds.end())
    benchgoal::print(benchgoal::ofProgram("a full redraw of a form within the 40 ms redraw budget"),
                     benchgoal::seconds(plain->second, reporter.kind(plain->first).c_str()), "budget 40 ms CPU",
                     plain->second / (kRedrawBudgetMs * 1e-3), 1);
  if (picture != reporter.seconds.end() && plain != reporter.seconds.end())
    benchgoal::print(benchgoal::ofProgram("a form over the background picture drawn within 0.5 ms"),
                     benchgoal::seconds(picture->second, reporter.kind(picture->first).c_str()),
                     "budget 0.5 ms CPU (the plain form " +
                         benchgoal::seconds(plain->second, reporter.kind(plain->first).c_str()) + ")",
                     picture->second / 0.5e-3, 1);
  return 0;
}

}  // namespace
