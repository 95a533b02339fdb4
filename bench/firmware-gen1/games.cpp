// The games' searches: five-in-a-row's `aiMove` (run on the firmware thread inside one timer
// tick) and chess's `computer_move` (run on a thread of its own) at levels 1 to 5 from fixed
// positions in the middle of a game, as shares of a one-second budget for a move.
#include "benchreport.h"
#include "applications/chessengine.h"
#include "applications/formgomoku.h"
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

// The engine after an opening's moves, each given by its squares; false when one was not
// played.
bool playOpening(ChessEngine& e, std::initializer_list<std::pair<int, int>> moves) {
  e.chess_init();
  for (auto [from, to] : moves) {
    bool played = false;
    e.get_moves(e.sideToMove, 0);
    for (int i = e.listStart[0]; i < e.listStart[1] && !played; ++i)
      if (e.moveStore[i].from == from && e.moveStore[i].to == to) played = e.apply_move(e.moveStore[i]);
    if (!played) return false;
  }
  return true;
}

// White to move after 1.e4 e5 2.Nf3 Nc6 3.Bc4 Nf6 (squares: 10 * row + column, row 1 Black's
// back rank).
void BM_ChessComputerMove(benchmark::State& state) {
  ChessEngine e;
  e.level = int(state.range(0));
  for (auto _ : state) {
    if (!playOpening(e, {{75, 55}, {25, 45}, {87, 66}, {12, 33}, {86, 53}, {17, 36}})) {
      state.SkipWithError("the opening was not played");
      break;
    }
    benchmark::DoNotOptimize(e.computer_move());
  }
}
BENCHMARK(BM_ChessComputerMove)->DenseRange(1, 5)->Unit(benchmark::kMillisecond);

// Black to move in an open game with every piece still on: 1.e4 e5 2.Nf3 Nc6 3.Bc4 Bc5 4.c3
// Nf6 5.d4 exd4 6.cxd4 Bb4+ 7.Nc3 Nxe4 8.O-O.
void BM_ChessComputerMoveMiddleGame(benchmark::State& state) {
  ChessEngine e;
  e.level = int(state.range(0));
  for (auto _ : state) {
    if (!playOpening(e, {{75, 55}, {25, 45}, {87, 66}, {12, 33}, {86, 53}, {16, 43}, {73, 63},
                         {17, 36}, {74, 54}, {45, 54}, {63, 54}, {43, 52}, {82, 63}, {36, 55},
                         {85, 87}})) {
      state.SkipWithError("the opening was not played");
      break;
    }
    benchmark::DoNotOptimize(e.computer_move());
  }
}
BENCHMARK(BM_ChessComputerMoveMiddleGame)->DenseRange(1, 5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return benchreport::runPrintingShares(argc, argv, 1000); }
