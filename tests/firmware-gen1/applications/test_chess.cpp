// Chess, played headless: the engine's moves counted against the known totals of set
// positions, its rules (castling, en passant, promotion, check, mate, stalemate, repetition,
// the fifty-move rule), the search's choices, the bounded move store and history, and the
// form's keys, stick, panel and drawing.
#include <string.h>

#include <string>
#include <vector>

#include "applications/chessengine.h"
#include "applications/formchess.h"
#include "runtime/config.h"
#include "system-screens/systemhooks.h"
#include "ui/forms_fixture.h"
#include "ui/intbox.h"

namespace {

// Square of a name such as "e2".
int sq(const char* name) { return 10 * (9 - (name[1] - '0')) + (name[0] - 'a' + 1); }

std::string name(int square) {
  if (square == 0) return "-";
  return std::string(1, char('a' + square % 10 - 1)) + char('0' + 9 - square / 10);
}

std::string moveText(const ChessMove& m) { return name(m.from) + name(m.to); }

// Sets the engine to a position written as FEN (placement, side, castling, en passant, and
// optionally the half-move clock).
void setFen(ChessEngine& e, const std::string& fen) {
  e.clearBoard();
  size_t i = 0;
  int row = 1, col = 1;
  for (; i < fen.size() && fen[i] != ' '; ++i) {
    const char c = fen[i];
    if (c == '/') {
      ++row;
      col = 1;
    } else if (c >= '1' && c <= '8') {
      col += c - '0';
    } else {
      const char lower = char(c | 0x20);
      const int kind = std::string(" pnbrqk").find(lower);
      e.place(10 * row + col, kind, c == lower ? -1 : 1);
      ++col;
    }
  }
  e.sideToMove = fen[++i] == 'w' ? 1 : -1;
  i += 2;
  for (; i < fen.size() && fen[i] != ' '; ++i) {
    if (fen[i] == 'K') e.castleWhite |= 2;
    if (fen[i] == 'Q') e.castleWhite |= 1;
    if (fen[i] == 'k') e.castleBlack |= 2;
    if (fen[i] == 'q') e.castleBlack |= 1;
  }
  ++i;
  if (i < fen.size() && fen[i] != '-') e.epSquare = uint8_t(sq(fen.substr(i, 2).c_str()));
  const size_t clock = fen.find(' ', i);
  if (clock != std::string::npos) e.halfMoveClock = uint8_t(atoi(fen.c_str() + clock + 1));
}

long perft(ChessEngine& e, int depth, int ply = 0) {
  if (depth == 0) return 1;
  EXPECT_TRUE(e.get_moves(e.sideToMove, ply));
  long n = 0;
  for (int i = e.listStart[ply]; i < e.listStart[ply + 1]; ++i) {
    if (!e.apply_move(e.moveStore[i])) continue;
    n += perft(e, depth - 1, ply + 1);
    e.undo_move();
  }
  return n;
}

// The generated move with these squares (and promotion kind), or one with special 255.
ChessMove findMove(ChessEngine& e, const char* from, const char* to, int special = -1) {
  e.get_moves(e.sideToMove, 0);
  for (int i = e.listStart[0]; i < e.listStart[1]; ++i) {
    const ChessMove& m = e.moveStore[i];
    if (m.from == sq(from) && m.to == sq(to) && (special < 0 || m.special == special)) return m;
  }
  return ChessMove{0, ChessEngine::kNotFound, 0, 0};
}

bool play(ChessEngine& e, const char* from, const char* to, int special = -1) {
  const ChessMove m = findMove(e, from, to, special);
  return m.special != ChessEngine::kNotFound && e.apply_move(m);
}

// The position as pieces, colours and the state undo restores.
std::string snapshot(const ChessEngine& e) {
  std::string s;
  for (int i = 0; i < 100; ++i) s += char('0' + e.pieces[i] * e.colours[i] + 10);
  s += char(e.sideToMove + 'a') + std::to_string(e.castleWhite) + std::to_string(e.castleBlack) +
       "/" + std::to_string(e.epSquare) + "/" + std::to_string(e.halfMoveClock) + "/" +
       std::to_string(e.whiteKing) + "/" + std::to_string(e.blackKing);
  return s;
}

class ChessTest : public Gen1FormsTest {
protected:
  void SetUp() override {
    Gen1FormsTest::SetUp();
    config.reset();
    installSystemHooks();
  }
  void TearDown() override {
    for (int i = 0; i < 4; ++i) config.controls.item(i).value = 0;
    config.reset();
    Gen1FormsTest::TearDown();
  }
  // Moves the cursor to a square with the keys (panel hidden) and presses ENTER.
  static void enterAt(FormChess& c, const char* square) {
    const int target = (square[0] - 'a') + 8 * (8 - (square[1] - '0'));
    for (int guard = 0; guard < 64; ++guard) {
      const int e = c.cursorCol + 8 * (7 - c.cursorRow);
      if (e == target) break;
      c.buttonClicked(e < target ? BTN_UP : BTN_DOWN, 1);
    }
    c.buttonClicked(BTN_ENTER, 1);
  }
  static void userPlays(FormChess& c, const char* from, const char* to) {
    enterAt(c, from);
    enterAt(c, to);
  }
  // The computer's turn to its end: the tick that starts the search, the search, the tick
  // that plays its move.
  static void computerReplies(FormChess& c) {
    ASSERT_EQ(c.state, FormChess::COMPUTER_TURN);
    for (int tick = 0; tick < 3 && c.state == FormChess::COMPUTER_TURN; ++tick) {
      c.timerCallback();
      c.waitForSearch();
    }
  }
  // A form with a game running from the position, the user's turn, the panel hidden.
  static void setUp(FormChess& c, const std::string& fen, int userColour) {
    c.new_game(userColour);
    setFen(c.engine, fen);
    c.state = c.engine.sideToMove == userColour ? FormChess::SELECT_PIECE : FormChess::COMPUTER_TURN;
    c.content->setVisible(false);
  }
};

}  // namespace

TEST(ChessEngine, MoveCountsOfKnownPositions) {
  struct Case {
    const char* fen;
    std::vector<long> counts;  // depth 1, 2, ...
  } const cases[] = {
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -", {20, 400, 8902, 197281}},
      // Castling both ways, pins, en passant, promotions.
      {"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -", {48, 2039, 97862}},
      // En passant that uncovers a check along the rank.
      {"8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - -", {14, 191, 2812, 43238}},
      {"r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0", {6, 264, 9467}},
      {"rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1", {44, 1486, 62379}},
      {"r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0", {46, 2079, 89890}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fen);
    ChessEngine e;
    setFen(e, c.fen);
    const std::string before = snapshot(e);
    for (size_t d = 0; d < c.counts.size(); ++d) EXPECT_EQ(perft(e, int(d + 1)), c.counts[d]) << "depth " << d + 1;
    EXPECT_EQ(snapshot(e), before);
  }
}

TEST(ChessEngine, TheStartPositionAndTheMoveLayout) {
  ChessEngine e;
  EXPECT_EQ(e.whiteKing, 85);
  EXPECT_EQ(e.blackKing, 15);
  EXPECT_EQ(e.pieces[sq("a8")], ChessEngine::ROOK);
  EXPECT_EQ(e.colours[sq("a8")], -1);
  EXPECT_EQ(e.pieces[sq("d1")], ChessEngine::QUEEN);
  EXPECT_EQ(e.colours[0], ChessEngine::kBorder);
  EXPECT_EQ(e.colours[sq("e4")], 0);
  EXPECT_EQ(e.castleWhite, 3);
  EXPECT_EQ(e.history[0].epSquare, ChessEngine::kEmptyEntry);
  // Squares in index order; the pawn's targets left to right, its double step last.
  ASSERT_TRUE(e.get_moves(1, 0));
  ASSERT_EQ(e.listSize(0), 20);
  EXPECT_EQ(moveText(e.moveStore[0]), "a2a3");
  EXPECT_EQ(moveText(e.moveStore[1]), "a2a4");
  EXPECT_EQ(moveText(e.moveStore[16]), "b1c3");
  EXPECT_EQ(moveText(e.moveStore[17]), "b1a3");
  // A double step leaves the square passed for en passant; the next move clears it.
  ASSERT_TRUE(play(e, "e2", "e4"));
  EXPECT_EQ(e.epSquare, sq("e3"));
  EXPECT_EQ(e.halfMoveClock, 0);
  ASSERT_TRUE(play(e, "g8", "f6"));
  EXPECT_EQ(e.epSquare, 0);
  EXPECT_EQ(e.halfMoveClock, 1);
}

TEST(ChessEngine, CastlingIsRefusedOutOfAndThroughCheckAndMovesTheRook) {
  struct Case {
    const char* fen;
    const char* to;
    bool legal;
  } const cases[] = {
      {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq -", "g1", true},
      {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq -", "c1", true},
      {"4k3/8/8/8/8/8/8/R3K2R w KQ -", "g1", true},
      {"4k3/8/8/8/8/5r2/8/R3K2R w KQ -", "g1", false},  // f1 attacked: through check
      {"4k3/8/8/8/8/6r1/8/R3K2R w KQ -", "g1", false},  // g1 attacked: into check
      {"4k3/8/8/8/8/4r3/8/R3K2R w KQ -", "g1", false},  // e1 attacked: out of check
      {"4k3/8/8/8/8/3r4/8/R3K2R w KQ -", "c1", false},  // d1 attacked
      {"4k3/8/8/8/8/1r6/8/R3K2R w KQ -", "c1", true},   // only b1 attacked: allowed
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.fen) + " " + c.to);
    ChessEngine e;
    setFen(e, c.fen);
    const std::string before = snapshot(e);
    const ChessMove m = findMove(e, "e1", c.to);
    ASSERT_NE(m.special, ChessEngine::kNotFound);
    EXPECT_EQ(m.special, c.to[0] == 'g' ? 2 : 1);
    EXPECT_EQ(e.apply_move(m), c.legal);
    if (!c.legal) {
      EXPECT_EQ(snapshot(e), before);
      continue;
    }
    const bool king = c.to[0] == 'g';
    EXPECT_EQ(e.pieces[sq(king ? "f1" : "d1")], ChessEngine::ROOK);
    EXPECT_EQ(e.pieces[sq(king ? "h1" : "a1")], 0);
    EXPECT_EQ(e.whiteKing, sq(c.to));
    EXPECT_EQ(e.castleWhite, 0);
    ASSERT_TRUE(e.undo_move());
    EXPECT_EQ(snapshot(e), before);
  }
  // A rook that moves or is taken ends its side's right.
  ChessEngine e;
  setFen(e, "r3k2r/8/8/8/8/8/8/R3K2R w KQkq -");
  ASSERT_TRUE(play(e, "a1", "a8"));
  EXPECT_EQ(e.castleWhite, 2);
  EXPECT_EQ(e.castleBlack, 2);
  EXPECT_EQ(findMove(e, "e8", "c8").special, ChessEngine::kNotFound);
}

TEST(ChessEngine, EnPassantAndPromotionAreTakenBackWhole) {
  ChessEngine e;
  setFen(e, "4k3/8/8/3pP3/8/8/8/4K3 w - d6");
  std::string before = snapshot(e);
  const ChessMove ep = findMove(e, "e5", "d6");
  EXPECT_EQ(ep.special, 8);
  EXPECT_EQ(ep.captured, 0);
  ASSERT_TRUE(e.apply_move(ep));
  EXPECT_EQ(e.pieces[sq("d5")], 0);
  EXPECT_EQ(e.pieces[sq("d6")], ChessEngine::PAWN);
  ASSERT_TRUE(e.undo_move());
  EXPECT_EQ(snapshot(e), before);
  // Too late: the right lasts one move.
  setFen(e, "4k3/8/8/3pP3/8/8/8/4K3 w - -");
  EXPECT_EQ(findMove(e, "e5", "d6").special, ChessEngine::kNotFound);

  // A pawn reaching the last row gives four moves, knight to queen; a capture keeps its kind.
  setFen(e, "1r2k3/P7/8/8/8/8/8/4K3 w - -");
  before = snapshot(e);
  e.get_moves(1, 0);
  std::vector<std::string> promotions;
  for (int i = 0; i < e.listSize(0); ++i)
    if (e.moveStore[i].from == sq("a7"))
      promotions.push_back(moveText(e.moveStore[i]) + char('0' + e.moveStore[i].special) +
                           char('0' + e.moveStore[i].captured));
  EXPECT_EQ(promotions, (std::vector<std::string>{"a7a820", "a7a830", "a7a840", "a7a850",
                                                 "a7b824", "a7b834", "a7b844", "a7b854"}));
  ASSERT_TRUE(play(e, "a7", "b8", 2));
  EXPECT_EQ(e.pieces[sq("b8")], ChessEngine::KNIGHT);
  ASSERT_TRUE(e.undo_move());
  EXPECT_EQ(snapshot(e), before);
}

TEST(ChessEngine, MateAndStalemateAreFoundAndADrawSurvivesTheTest) {
  struct Case {
    const char* fen;
    uint8_t result;
  } const cases[] = {
      {"rnb1kbnr/pppp1ppp/8/4p3/6Pq/5P2/PPPPP2P/RNBQKBNR w KQkq -", ChessEngine::CHECKMATE},
      {"6k1/5ppp/8/8/8/8/8/R5K1 b - -", ChessEngine::RUNNING},
      {"R5k1/5ppp/8/8/8/8/8/6K1 b - -", ChessEngine::CHECKMATE},
      {"k7/2Q5/1K6/8/8/8/8/8 b - -", ChessEngine::STALEMATE},
      {"k7/2Q5/1K6/8/8/8/8/8 w - -", ChessEngine::RUNNING},
      // A pinned piece cannot cover: mate.
      {"4k3/8/8/8/8/8/3PPP2/r3K2q w - -", ChessEngine::CHECKMATE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fen);
    ChessEngine e;
    setFen(e, c.fen);
    const std::string before = snapshot(e);
    e.check_checkmate();
    EXPECT_EQ(e.result, c.result);
    EXPECT_EQ(snapshot(e), before);
  }
  ChessEngine e;
  setFen(e, "6k1/5ppp/8/8/8/8/8/R5K1 w - -");
  e.result = ChessEngine::DRAW;
  e.check_checkmate();
  EXPECT_EQ(e.result, ChessEngine::DRAW);
}

TEST(ChessEngine, RepetitionAndFiftyMovesDraw) {
  // The knights go out and back: the position comes back every four half-moves; the third
  // time the walk back through the history counts it, the game is drawn.
  ChessEngine e;
  const char* shuffle[4][2] = {{"g1", "f3"}, {"g8", "f6"}, {"f3", "g1"}, {"f6", "g8"}};
  int drawnAt = 0;
  for (int half = 0; half < 16 && !drawnAt; ++half) {
    ASSERT_TRUE(play(e, shuffle[half % 4][0], shuffle[half % 4][1]));
    if (e.result == ChessEngine::DRAW) drawnAt = half + 1;
  }
  EXPECT_EQ(drawnAt, 12);
  // Undo clears the draw.
  ASSERT_TRUE(e.undo_move());
  EXPECT_EQ(e.result, ChessEngine::RUNNING);

  // The hundredth half-move without a pawn move or capture draws; a capture resets the clock.
  for (int clock : {98, 99}) {
    setFen(e, "4k3/8/8/8/8/8/r7/R3K3 w - - " + std::to_string(clock));
    ASSERT_TRUE(play(e, "e1", "d1"));
    EXPECT_EQ(e.result, clock == 99 ? ChessEngine::DRAW : ChessEngine::RUNNING) << clock;
  }
  setFen(e, "4k3/8/8/8/8/8/r7/R3K3 w - - 99");
  ASSERT_TRUE(play(e, "a1", "a2"));
  EXPECT_EQ(e.halfMoveClock, 0);
  EXPECT_EQ(e.result, ChessEngine::RUNNING);
}

TEST(ChessEngine, TheHistoryTakesBackThirtyHalfMovesAndRefusesMore) {
  ChessEngine e;
  EXPECT_EQ(e.recordedMoves(), 0);
  const std::string start = snapshot(e);
  EXPECT_FALSE(e.undo_move());  // nothing recorded: nothing changes
  EXPECT_EQ(snapshot(e), start);
  // 32 half-moves: a rook's pawn each, then the rooks step aside and back.
  const char* moves[][2] = {{"a2", "a4"}, {"h7", "h5"}, {"a1", "a3"}, {"h8", "h6"}};
  for (auto& m : moves) ASSERT_TRUE(play(e, m[0], m[1]));
  std::vector<std::string> positions{snapshot(e)};
  const char* rooks[4][2] = {{"a3", "b3"}, {"h6", "g6"}, {"b3", "a3"}, {"g6", "h6"}};
  for (int i = 0; i < 28; ++i) {
    ASSERT_TRUE(play(e, rooks[i % 4][0], rooks[i % 4][1]));
    positions.push_back(snapshot(e));
  }
  EXPECT_EQ(e.recordedMoves(), 30);
  // Back 30 half-moves, one at a time, each position as it was; then no further.
  for (int i = 0; i < 28; ++i) {
    ASSERT_TRUE(e.undo_move());
    EXPECT_EQ(snapshot(e).substr(0, 100), positions[positions.size() - 2 - i].substr(0, 100)) << i;
  }
  ASSERT_TRUE(e.undo_move());
  ASSERT_TRUE(e.undo_move());
  EXPECT_EQ(e.recordedMoves(), 0);
  const std::string oldest = snapshot(e);
  EXPECT_FALSE(e.undo_move());
  EXPECT_EQ(snapshot(e), oldest);
  EXPECT_EQ(e.pieces[sq("a4")], ChessEngine::PAWN);  // the first two half-moves stay played
  EXPECT_EQ(e.pieces[sq("h5")], ChessEngine::PAWN);
}

TEST(ChessEngine, TheMoveStoreIsBounded) {
  ChessEngine e;
  // The lists of the open depths fill the store: a list that does not fit is empty and
  // reported, nothing is written past the store's end.
  e.listStart[4] = ChessEngine::kStoreSize - 10;
  const int16_t guard[3] = {e.listStart[6], e.listStart[7], e.listStart[8]};
  EXPECT_FALSE(e.get_moves(1, 4));
  EXPECT_EQ(e.listSize(4), 0);
  EXPECT_EQ(e.listStart[6], guard[0]);
  EXPECT_EQ(e.listStart[7], guard[1]);
  EXPECT_EQ(e.listStart[8], guard[2]);
  e.listStart[4] = ChessEngine::kStoreSize - 20;
  EXPECT_TRUE(e.get_moves(1, 4));  // exactly fits
  EXPECT_EQ(e.listStart[5], ChessEngine::kStoreSize);
  EXPECT_FALSE(e.get_moves(1, ChessEngine::kDepths));
  // A search reaching a full store rates the position there instead of looking deeper.
  e.level = 5;
  e.maxDepth = 7;
  e.listStart[2] = ChessEngine::kStoreSize - 5;
  uint8_t flag = 0;
  const int16_t still = e.rate_board(&flag);
  EXPECT_EQ(e.search(-30000, 30000, 2, 0), still);
  // The richest positions still fit a whole search at the highest level.
  setFen(e, "R6R/3Q4/1Q4Q1/4Q3/2Q4Q/Q4Q2/pp1Q4/kBNN1KB1 w - -");
  EXPECT_EQ(perft(e, 1), 218);
  e.level = 1;
  const ChessMove m = e.computer_move();
  EXPECT_NE(m.from, 0);
}

TEST(ChessEngine, TheSearchTakesWhatIsThereAndMates) {
  struct Case {
    const char* fen;
    const char* best;
  } const cases[] = {
      {"6k1/5ppp/8/8/8/8/8/R5K1 w - -", "a1a8"},            // back-rank mate
      {"4k3/8/8/3q4/8/8/3R4/4K3 w - -", "d2d5"},            // the queen hangs
      {"r1bqkb1r/pppp1ppp/2n2n2/4p2Q/2B1P3/8/PPPP1PPP/RNB1K1NR w KQkq -", "h5f7"},  // mate
      {"4k3/8/8/8/3q4/8/8/3RK3 b - -", "d4d1"},             // the rook is guarded
  };
  for (const Case& c : cases) {
    for (int level = 1; level <= 3; ++level) {
      SCOPED_TRACE(std::string(c.fen) + " level " + std::to_string(level));
      ChessEngine e;
      setFen(e, c.fen);
      e.level = level;
      const std::string before = snapshot(e);
      const ChessMove m = e.computer_move();
      EXPECT_EQ(snapshot(e), before);
      if (strcmp(c.best, "d4d1") == 0) {
        // Even at level 1 the capture extension sees the king take back.
        EXPECT_NE(moveText(m), c.best);
        continue;
      }
      EXPECT_EQ(moveText(m), c.best);
    }
  }
}

TEST(ChessEngine, RepliesAtEveryLevelFromSetPositions) {
  // Recorded once from this engine; a change of the rules, the rating or the search order
  // shows here.
  struct Case {
    const char* fen;
    const char* replies[5];
  } const cases[] = {
      {"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3", {"b8c6", "b8c6", "b8c6", "b8c6", "b8c6"}},
      {"r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w KQkq -", {"b1c3", "b1c3", "f3g5", "f3g5", "f3g5"}},
      {"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -", {"e2a6", "e2a6", "e2a6", "e2a6", "d5e6"}},
  };
  for (const Case& c : cases) {
    for (int level = 1; level <= 5; ++level) {
      SCOPED_TRACE(std::string(c.fen) + " level " + std::to_string(level));
      ChessEngine e;
      setFen(e, c.fen);
      e.level = level;
      const ChessMove m = e.computer_move();
      EXPECT_EQ(e.maxDepth, level + 2);
      EXPECT_EQ(moveText(m), c.replies[level - 1]);
    }
  }
}

namespace {

// Focuses a row of the side panel and presses ENTER on it.
void panel(FormChess& c, int row) {
  c.content->setVisible(true);
  c.content->setFocus(true, row);
  c.buttonClicked(BTN_ENTER, 1);
}

}  // namespace

TEST_F(ChessTest, OpensWithThePanelAndTheLevelItUses) {
  FormChess c;
  EXPECT_EQ(c.height, Form::kAreaHeight);
  EXPECT_EQ(c.state, FormChess::NO_GAME);
  EXPECT_TRUE(c.content->isVisible());
  EXPECT_EQ(c.engine.computerSide, 127);
  EXPECT_EQ(c.level, 3);
  EXPECT_EQ(c.levelBox->value, 3);  // the box shows the level in force
  EXPECT_EQ(c.getTimeout(), 20);
  // Without a game the board takes no ENTER and "Undo " only hides the panel.
  panel(c, FormChess::ROW_UNDO);
  EXPECT_FALSE(c.content->isVisible());
  c.buttonClicked(BTN_ENTER, 1);
  EXPECT_EQ(c.state, FormChess::NO_GAME);
  // ESC and MENU show and hide the panel; neither closes the form.
  EXPECT_TRUE(c.buttonClicked(BTN_ESC, 1));
  EXPECT_TRUE(c.content->isVisible());
  EXPECT_TRUE(c.buttonClicked(BTN_MENU, 1));
  EXPECT_FALSE(c.content->isVisible());
  EXPECT_EQ(fm->closeRequest, 0);
  // The level box sets the level of the next search.
  c.levelBox->value = 1;
  FormChess::valueChangedCallback(&c, c.levelBox);
  EXPECT_EQ(c.level, 1);
  panel(c, FormChess::ROW_QUIT);
  EXPECT_EQ(fm->closeRequest, 1);
}

TEST_F(ChessTest, TheUsersMoveIsAnsweredOnTheTicksAfterIt) {
  FormChess c;
  panel(c, FormChess::ROW_NEW_WHITE);
  EXPECT_EQ(c.state, FormChess::SELECT_PIECE);
  EXPECT_FALSE(c.content->isVisible());
  EXPECT_EQ(c.engine.computerSide, -1);
  EXPECT_EQ(c.cursorCol, 3);
  EXPECT_EQ(c.cursorRow, 1);
  EXPECT_EQ(testhost::str(c.status), "Your turn      ");
  // A square without a piece of the user's is not taken; a black piece neither.
  enterAt(c, "e4");
  EXPECT_EQ(c.state, FormChess::SELECT_PIECE);
  enterAt(c, "e7");
  EXPECT_EQ(c.state, FormChess::SELECT_PIECE);
  enterAt(c, "e2");
  EXPECT_EQ(c.state, FormChess::SELECT_TARGET);
  EXPECT_EQ(testhost::str(c.status), "Select target");
  EXPECT_EQ(c.shownCol, 4);
  // A target the pawn cannot reach changes nothing; the selected square drops the selection.
  enterAt(c, "e5");
  EXPECT_EQ(c.state, FormChess::SELECT_TARGET);
  enterAt(c, "e2");
  EXPECT_EQ(c.state, FormChess::SELECT_PIECE);
  EXPECT_EQ(c.shownCol, -1);
  userPlays(c, "e2", "e4");
  EXPECT_EQ(c.state, FormChess::COMPUTER_TURN);
  EXPECT_EQ(testhost::str(c.status), "Busy");
  EXPECT_EQ(c.engine.pieces[sq("e4")], ChessEngine::PAWN);
  c.timerCallback();  // "Busy" is drawn first
  EXPECT_FALSE(c.searching());
  c.timerCallback();
  EXPECT_TRUE(c.searching());
  // The game keeps ticking while the computer thinks; the stick still moves the cursor.
  c.waitForSearch();
  EXPECT_EQ(c.state, FormChess::COMPUTER_TURN);
  c.timerCallback();
  EXPECT_EQ(c.state, FormChess::SELECT_PIECE);
  EXPECT_EQ(c.engine.sideToMove, 1);
  EXPECT_EQ(c.engine.recordedMoves(), 2);
  EXPECT_EQ(testhost::str(c.status), "Your turn      ");
}

TEST_F(ChessTest, NewAsBlackLetsTheComputerOpenAndUndoNeverTakesMoreThanWasPlayed) {
  FormChess c;
  panel(c, FormChess::ROW_NEW_BLACK);
  EXPECT_EQ(c.state, FormChess::COMPUTER_TURN);
  EXPECT_EQ(c.engine.computerSide, 1);
  EXPECT_EQ(c.cursorRow, 6);
  // Undo before the computer's first move: nothing is recorded, nothing changes.
  panel(c, FormChess::ROW_UNDO);
  EXPECT_EQ(c.state, FormChess::COMPUTER_TURN);
  computerReplies(c);
  ASSERT_EQ(c.state, FormChess::SELECT_PIECE);
  EXPECT_EQ(c.engine.sideToMove, -1);
  const std::string afterOpening = snapshot(c.engine);
  // The user's turn with only the computer's move recorded: undo cannot take back a pair.
  panel(c, FormChess::ROW_UNDO);
  EXPECT_EQ(snapshot(c.engine), afterOpening);
  EXPECT_EQ(c.state, FormChess::SELECT_PIECE);
  EXPECT_FALSE(c.content->isVisible());
  // A pair is taken back whole.
  userPlays(c, "g8", "f6");
  computerReplies(c);
  ASSERT_EQ(c.state, FormChess::SELECT_PIECE);
  panel(c, FormChess::ROW_UNDO);
  EXPECT_EQ(snapshot(c.engine), afterOpening);
  EXPECT_EQ(c.engine.sideToMove, -1);
  // While the computer thinks, undo takes back the user's move only.
  userPlays(c, "g8", "f6");
  c.timerCallback();
  c.timerCallback();
  EXPECT_TRUE(c.searching());
  panel(c, FormChess::ROW_UNDO);
  EXPECT_FALSE(c.searching());
  EXPECT_EQ(snapshot(c.engine), afterOpening);
  EXPECT_EQ(c.state, FormChess::SELECT_PIECE);
  // New as White starts over from the start position.
  panel(c, FormChess::ROW_NEW_WHITE);
  EXPECT_EQ(snapshot(c.engine), snapshot(ChessEngine()));
  panel(c, FormChess::ROW_UNDO);
  EXPECT_EQ(snapshot(c.engine), snapshot(ChessEngine()));
  EXPECT_EQ(c.state, FormChess::SELECT_PIECE);
}

TEST_F(ChessTest, IllegalMovesAreRefusedWithoutAMessage) {
  struct Case {
    const char* fen;
    const char* from;
    const char* to;
  } const cases[] = {
      {"4k3/8/8/8/8/8/3r4/4K3 w - -", "e1", "e2"},         // into the rook's line
      {"4k3/8/8/8/8/8/4r3/4K2R w K -", "e1", "g1"},         // castling out of check
      {"4k3/8/8/8/8/5r2/8/4K2R w K -", "e1", "g1"},         // castling through check
      {"4k3/4r3/8/8/8/8/4B3/4K3 w - -", "e2", "d3"},        // a pinned bishop
      {"4k3/8/8/8/8/8/8/3qK3 w - -", "e1", "e2"},           // stays in check
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.fen);
    FormChess c;
    setUp(c, k.fen, 1);
    const std::string before = snapshot(c.engine);
    userPlays(c, k.from, k.to);
    EXPECT_EQ(c.state, FormChess::SELECT_TARGET);
    EXPECT_EQ(snapshot(c.engine), before);
    EXPECT_EQ(testhost::str(c.status), "Select target");
  }
}

TEST_F(ChessTest, EnPassantAndCastlingThroughTheBoard) {
  FormChess c;
  setUp(c, "4k3/8/8/3pP3/8/8/8/4K2R w K d6", 1);
  userPlays(c, "e5", "d6");
  EXPECT_EQ(c.state, FormChess::COMPUTER_TURN);
  EXPECT_EQ(c.engine.pieces[sq("d5")], 0);
  EXPECT_EQ(c.engine.pieces[sq("d6")], ChessEngine::PAWN);
  FormChess d;
  setUp(d, "4k3/8/8/8/8/8/8/4K2R w K -", 1);
  userPlays(d, "e1", "g1");
  EXPECT_EQ(d.state, FormChess::COMPUTER_TURN);
  EXPECT_EQ(d.engine.pieces[sq("f1")], ChessEngine::ROOK);
  EXPECT_EQ(d.engine.pieces[sq("g1")], ChessEngine::KING);
}

TEST_F(ChessTest, PromotionOffersTheQueenFirstAndTheStickChanges) {
  // Left on the stick held for a number of ticks: it acts at once, then every eighth tick.
  const int held[][2] = {{0, 3}, {1, 2}, {8, 2}, {9, 1}, {17, 0}, {40, 0}};
  for (const auto& [ticks, choice] : held) {
    SCOPED_TRACE(ticks);
    FormChess c;
    setUp(c, "4k3/1P6/8/8/8/8/8/4K3 w - -", 1);
    userPlays(c, "b7", "b8");
    ASSERT_EQ(c.state, FormChess::PROMOTION);
    EXPECT_EQ(c.promotionChoice, 3);
    EXPECT_EQ(testhost::str(c.status), "Promote: Queen ");
    config.controls.item(3).value = -2000;
    for (int i = 0; i < ticks; ++i) c.timerCallback();
    config.controls.item(3).value = 0;
    EXPECT_EQ(c.promotionChoice, choice);
    const char* names[] = {"Knight", "Bishop", "Rook  ", "Queen "};
    EXPECT_EQ(testhost::str(c.status), std::string("Promote: ") + names[choice]);
    EXPECT_EQ(c.engine.pieces[sq("b7")], ChessEngine::PAWN);  // nothing played yet
    c.buttonClicked(BTN_ENTER, 1);
    EXPECT_EQ(c.state, FormChess::COMPUTER_TURN);
    EXPECT_EQ(c.engine.pieces[sq("b8")], choice + 2);
    EXPECT_EQ(c.engine.colours[sq("b8")], 1);
  }
  // A promotion that would leave the king in check is refused: back to the target.
  FormChess c;
  setUp(c, "4k3/1P6/8/8/8/8/4r3/4K3 w - -", 1);
  userPlays(c, "b7", "b8");
  ASSERT_EQ(c.state, FormChess::PROMOTION);
  c.buttonClicked(BTN_ENTER, 1);
  EXPECT_EQ(c.state, FormChess::SELECT_TARGET);
  EXPECT_EQ(c.engine.pieces[sq("b7")], ChessEngine::PAWN);
}

TEST_F(ChessTest, TheEndOfAGameShowsItsResultByColour) {
  struct Case {
    const char* fen;
    int user;
    const char* from;
    const char* to;
    const char* status;
  } const cases[] = {
      {"6k1/5ppp/8/8/8/8/8/R5K1 w - -", 1, "a1", "a8", "White wins!     "},
      {"r5k1/8/8/8/8/8/5PPP/6K1 b - -", -1, "a8", "a1", "Black wins!     "},
      {"k7/8/1K6/8/8/8/8/2Q5 w - -", 1, "c1", "c7", "Black stalemate"},
      {"K7/8/1k6/8/8/8/8/2q5 b - -", -1, "c1", "c7", "White stalemate"},
      {"4k3/8/8/8/8/8/8/R3K3 w - - 99", 1, "a1", "b1", "Draw!"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.fen);
    FormChess c;
    setUp(c, k.fen, k.user);
    userPlays(c, k.from, k.to);
    EXPECT_EQ(c.state, FormChess::GAME_OVER);
    EXPECT_TRUE(c.gameOver);
    EXPECT_EQ(testhost::str(c.status), k.status);
    EXPECT_EQ(testhost::str(statusMessage), k.status);
    // The computer does not move after the end.
    c.timerCallback();
    c.timerCallback();
    EXPECT_FALSE(c.searching());
    // Undo after the user's ending move takes back that move only.
    const std::string ended = snapshot(c.engine);
    panel(c, FormChess::ROW_UNDO);
    EXPECT_EQ(c.state, FormChess::SELECT_PIECE);
    EXPECT_EQ(c.engine.sideToMove, k.user);
    EXPECT_EQ(c.engine.pieces[sq(k.from)] != 0, true);
    EXPECT_NE(snapshot(c.engine), ended);
  }
  // The computer mates the user: by colour again.
  FormChess c;
  setUp(c, "6k1/5ppp/8/8/8/8/8/R5K1 b - -", -1);
  c.engine.computerSide = 1;
  userPlays(c, "g8", "h8");
  computerReplies(c);
  EXPECT_EQ(c.state, FormChess::GAME_OVER);
  EXPECT_EQ(testhost::str(c.status), "White wins!     ");
  // Undo takes back the mate and the user's move before it.
  panel(c, FormChess::ROW_UNDO);
  EXPECT_EQ(c.engine.kingSquare(-1), sq("g8"));
  EXPECT_EQ(c.engine.pieces[sq("a1")], ChessEngine::ROOK);
  EXPECT_EQ(c.state, FormChess::SELECT_PIECE);
}

TEST_F(ChessTest, TheStickMovesAtOnceAndRepeatsEveryEighthTick) {
  FormChess c;
  panel(c, FormChess::ROW_NEW_WHITE);
  config.controls.item(3).value = 2000;  // right, stick mode 1
  std::vector<int> cols;
  for (int i = 0; i < 18; ++i) {
    c.timerCallback();
    cols.push_back(c.cursorCol);
  }
  EXPECT_EQ(cols, (std::vector<int>{4, 4, 4, 4, 4, 4, 4, 4, 5, 5, 5, 5, 5, 5, 5, 5, 6, 6}));
  // Let go, a new push waits for the repeat unless the last action moved nothing.
  config.controls.item(3).value = 0;
  c.movedLast = 0;
  config.controls.item(2).value = 2000;  // up
  c.timerCallback();
  EXPECT_EQ(c.cursorRow, 2);
  config.controls.item(2).value = -2000;
  c.timerCallback();  // held over from the last push: waits for the repeat
  EXPECT_EQ(c.cursorRow, 2);
  // In mode 2 the left stick steers.
  config.controls.item(2).value = 0;
  config.stickMode = 1;
  config.controls.item(0).value = -2000;
  c.movedLast = 0;
  c.timerCallback();
  EXPECT_EQ(c.cursorCol, 5);
  // The keys step through the squares in reading order.
  c.cursorCol = 7;
  c.cursorRow = 4;
  c.buttonClicked(BTN_UP, 1);
  EXPECT_EQ(c.cursorCol, 0);
  EXPECT_EQ(c.cursorRow, 3);
  c.buttonClicked(BTN_DOWN, 1);
  EXPECT_EQ(c.cursorCol, 7);
  EXPECT_EQ(c.cursorRow, 4);
  c.cursorCol = 7;
  c.cursorRow = 0;
  c.buttonClicked(BTN_UP, 1);
  EXPECT_EQ(c.cursorCol, 7);  // the last square: no further
  EXPECT_EQ(c.cursorRow, 0);
}

TEST_F(ChessTest, TheBoardIsDrawnWithItsPiecesAndCursor) {
  FormChess c;
  panel(c, FormChess::ROW_NEW_WHITE);
  c.blink = 0;
  testhost::screen::clear(0xFFFFFF);
  c.printForm(&fm->root);
  auto at = [](int col, int row, int dx, int dy) {
    return testhost::screen::pixel(11 + 23 * col + dx, 172 - 23 * row + dy);
  };
  const uint32_t dark = GetColor(2) & 0xFFFFFF;
  EXPECT_EQ(at(0, 7, 9, 9), 0x000000u);      // a8: a black rook's inside
  EXPECT_EQ(at(0, 7, 0, 0), 0xFFFFFFu);      // outside its silhouette, a light square
  EXPECT_EQ(at(1, 7, 0, 0), dark);           // b8 a dark square, around its knight
  EXPECT_EQ(at(4, 3, 9, 9), 0xFFFFFFu);      // e4: light and empty
  EXPECT_EQ(at(3, 3, 9, 9), dark);           // d4: dark and empty
  EXPECT_EQ(at(1, 0, 9, 9), 0xFFFFFFu);      // b1: a white knight's inside, light square
  EXPECT_EQ(at(0, 0, 9, 9), 0xFFFFFFu);      // a1: a white rook's inside on a dark square
  // The cursor on d2 (a dark square): its outline, blinking; translucent red on an empty
  // square.
  EXPECT_EQ(at(3, 1, -1, 5), GetColor(4) & 0xFFFFFF);
  c.blink = 10;
  c.printForm(&fm->root);
  EXPECT_EQ(at(3, 1, -1, 5), dark);
  c.cursorCol = 4;
  c.cursorRow = 3;
  c.blink = 0;
  c.printForm(&fm->root);
  const uint32_t red = at(4, 3, 9, 9);
  EXPECT_EQ(red & 0xFF, 0xFFu);
  EXPECT_GT((red >> 8) & 0xFF, 0x40u);
  EXPECT_LT((red >> 8) & 0xFF, 0xC0u);
}
