// The games' searches, run on the firmware thread inside one timer tick: five-in-a-row's
// `aiMove` at levels 1 to 5 from a fixed position in the middle of a game, as shares of a
// one-second budget for a move.
#include "benchreport.h"
#include "menus/formgomoku.h"
#include "screen.h"
#include "testhost.h"

#include <benchmark/benchmark.h>

namespace {

// A quiet game after four moves each around the centre: no threat to answer.
void middleGame(FormGomoku& g) {
  g.newGame();
  static const int crosses[][2] = {{7, 7}, {8, 7}, {6, 9}, {9, 10}};
  static const int circles[][2] = {{7, 8}, {9, 9}, {6, 6}, {5, 10}};
  for (const auto& c : crosses) g.board[c[1] * FormGomoku::kSize + c[0]] = 1;
  for (const auto& c : circles) g.board[c[1] * FormGomoku::kSize + c[0]] = 2;
}

void BM_GomokuAiMove(benchmark::State& state) {
  testhost::ensureSdramPool();
  FormGomoku g;
  const int level = int(state.range(0));
  for (auto _ : state) {
    middleGame(g);
    g.depth = level + 3;
    benchmark::DoNotOptimize(g.aiMove());
  }
}
BENCHMARK(BM_GomokuAiMove)->DenseRange(1, 5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return benchreport::runPrintingShares(argc, argv, 1000); }
