// The model selection with 1,000 models in "./Model": building one page (the folder listed
// and sorted, twenty headers and the neighbours read, the rows made) against one 20 ms tick of
// the firmware, and a full redraw of the selection against the 40 ms redraw budget.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "benchscreen.h"
#include "menus/formselectmodel.h"

namespace {

constexpr int kModels = 1000;
constexpr int kTickMs = 20;
constexpr int kFirst = 500;  // a page in the middle: both neighbours are read

void fillMemory() {
  for (int i = 1; i <= kModels; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "Model/%04dM%03d.jsn", i, i % 1000);
    const std::string text =
        "{\"Global\":{\"Type\":\"Global\",\"Name\":\"Model " + std::to_string(i) +
        "\",\"Model-Type\":" + std::to_string(1 + i % 4) +
        ",\"Desc\":\"A model of the bench\",\"Receiver-ID\":12345},"
        "\"Common\":{\"Type\":\"Common\",\"24ch\":0}}";
    testhost::writeFile(name, text);
  }
}

// A selection on the stack over a fresh screen and a full memory (the card must be ready).
FormSelectModel* openSelection(FormManager* fm) {
  fillMemory();
  FormSelectModel* form = new FormSelectModel(false);
  form->first = kFirst;
  formVec.append(form);
  fm->formTimeout = form->getTimeout();
  return form;
}

// The card with the full memory, a fresh screen and the selection on the stack, then the
// timed part.
void withSelection(benchmark::State& state, void (*timed)(benchmark::State&, FormManager*, FormSelectModel*)) {
  Card card;
  if (!card.ok()) {
    state.SkipWithError("no temporary card");
    return;
  }
  FormManager* fm = freshScreen();
  timed(state, fm, openSelection(fm));
  fm->reset();
  ResetThemeImages();
}

void BM_SelectionPageOf1000(benchmark::State& state) {
  withSelection(state, [](benchmark::State& st, FormManager*, FormSelectModel* form) {
    for (auto _ : st) {
      form->buildMenu();
      benchmark::ClobberMemory();
    }
    if (form->total != kModels || form->entryCount() != kModelPageSize)
      st.SkipWithError("the page does not hold twenty of the thousand models");
  });
}
BENCHMARK(BM_SelectionPageOf1000)->Unit(benchmark::kMillisecond);

void BM_SelectionRedraw(benchmark::State& state) {
  withSelection(state, [](benchmark::State& st, FormManager* fm, FormSelectModel* form) {
    form->buildMenu();
    fm->redraw();
    if (pixelsOtherThan(GetColor(COLOR_BACKGROUND) & 0xFFFFFF) < 10000)
      st.SkipWithError("the selection drew too little");
    timeRedraws(st, fm);
  });
}
BENCHMARK(BM_SelectionRedraw)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchreport::TimeReporter reporter;
  if (!benchreport::runAll(argc, argv, reporter)) return 1;
  const struct {
    const char* name;
    int budgetMs;
    const char* what;
  } shares[] = {{"BM_SelectionPageOf1000", kTickMs, "tick"},
                {"BM_SelectionRedraw", kRedrawBudgetMs, "redraw budget"}};
  for (const auto& s : shares) {
    const auto it = reporter.seconds.find(s.name);
    if (it == reporter.seconds.end()) continue;
    std::printf("%s: %.3f ms (%s), %.1f %% of the %d ms %s\n", s.name, it->second * 1e3,
                reporter.kind(s.name).c_str(), benchreport::shareOf(it->second, s.budgetMs), s.budgetMs, s.what);
  }
  return 0;
}
