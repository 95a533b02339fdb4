// The chess game's engine: a 10 x 10 mailbox board (index 10 * row + column, rows and columns
// 1-8 on the board, 0 and 9 the border; row 1 is Black's back rank), a pseudo-legal move
// generator with castling, en passant and promotion, legality by king safety, draws by
// repetition and by the fifty-move rule, a static evaluation and a principal-variation
// alpha-beta search whose depth follows the level (1 to 5).
#pragma once

#include <stdint.h>

#include <atomic>

struct ChessMove {
  uint8_t captured;  // kind taken on the target square, 0 none
  uint8_t special;   // 0; 2-5 promotion kind; 8 en passant; king: 1 queen side, 2 king side
  uint8_t from;
  uint8_t to;
};

class ChessEngine {
public:
  enum Kind : uint8_t { NONE = 0, PAWN, KNIGHT, BISHOP, ROOK, QUEEN, KING };
  enum Result : uint8_t { RUNNING = 0, CHECKMATE = 1, STALEMATE = 2, DRAW = 3 };
  static constexpr int8_t kBorder = 2;
  static constexpr uint8_t kNotFound = 255;  // special of a move that the input did not find
  static constexpr int kStoreSize = 401;
  static constexpr int kDepths = 10;
  static constexpr int kHistory = 30;
  static constexpr uint8_t kEmptyEntry = 0xFF;

  struct HistoryEntry {
    uint8_t epSquare;  // kEmptyEntry: no move recorded here
    uint8_t halfMoveClock;
    uint8_t castleWhite;
    uint8_t castleBlack;
    ChessMove move;
  };

  int8_t pieces[100];
  int8_t colours[100];  // 1 white, -1 black, 0 empty, 2 border
  uint8_t result;
  int8_t sideToMove;
  int8_t computerSide = 127;
  uint8_t castleWhite, castleBlack;  // bit 0 queen side, bit 1 king side
  uint8_t epSquare;
  uint8_t halfMoveClock;
  uint8_t whiteKing, blackKing;
  ChessMove moveStore[kStoreSize];
  int16_t listStart[kDepths + 1];  // the list of depth d: listStart[d] to listStart[d + 1]
  HistoryEntry history[kHistory];
  uint8_t historyIndex;
  int8_t squareCounts[100];
  ChessMove bestMoves[kDepths];
  ChessMove rootMove;
  int16_t rootScore;
  int maxDepth;
  int level = 3;
  // Set from another thread to end a running search early (its result is then worthless).
  const std::atomic<bool>* stop = nullptr;

  ChessEngine();

  void chess_init();
  // The pseudo-legal moves of `side` into the list of `depth`; false (and an empty list) when
  // they do not fit into the rest of the store or the depth has no list.
  bool get_moves(int side, int depth);
  int16_t listSize(int depth) const { return int16_t(listStart[depth + 1] - listStart[depth]); }
  ChessMove* list(int depth) { return moveStore + listStart[depth]; }
  // Whether `square` is attacked by the side opposite `side`.
  bool check_attacked(int side, int square) const;
  bool check_incheck() const;
  // Plays the move; false (and taken back) when it leaves the mover's king attacked or
  // castles out of or through check.
  bool apply_move(const ChessMove& move);
  // Takes back the move of the current history entry; false when none is recorded there.
  bool undo_move();
  // Half-moves that undo can take back one after another.
  int recordedMoves() const;
  // Sets result to checkmate or stalemate when sideToMove has no legal move.
  void check_checkmate();
  int16_t rate_board(uint8_t* inCheck);
  int16_t search(int16_t alpha, int16_t beta, int depth, int captured);
  ChessMove computer_move();

  int kingSquare(int side) const { return side == 1 ? whiteKing : blackKing; }
  // Puts a piece on a square (kind 0 empties it), keeping the king squares.
  void place(int square, int kind, int colour);
  // The board emptied, the border set, no castling, White to move (a position to set up).
  void clearBoard();
};
