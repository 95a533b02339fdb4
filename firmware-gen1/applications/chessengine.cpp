/*
 * Plays chess on an array of 100 squares numbered row * 10 + column, with rows and columns 1 to 8
 * in play and a border around them that stops sliding pieces. Side 1 starts on rows 7 and 8 and
 * advances towards row 1, side -1 the other way. get_moves lists moves without regard to check;
 * apply_move plays one and takes it back if the own king is left attacked, and undo_move restores
 * the position from a ring of history entries. search recurses through these three and scores its
 * end positions with rate_board; computer_move starts it and returns the best root move.
 */
#include "applications/chessengine.h"

#include <string.h>

#include <initializer_list>

namespace {

// Piece values by kind. kTestRates repeats them for the pieces another piece touches, with 0 for
// the king, so that standing near a king earns nothing there.
const int16_t kRates[7] = {0, 128, 384, 416, 768, 1280, 6400};
const int16_t kTestRates[7] = {0, 128, 384, 416, 768, 1280, 0};
const int8_t kCenter[10] = {0, 0, 1, 2, 3, 3, 2, 1, 0, 0};
// Indexed by the castling right bits: 1 for the rook in column 1, 2 for the one in column 8.
// Losing both costs 40, keeping both costs nothing.
const int8_t kCastleRates[4] = {-40, -35, -30, 0};
// 0-7 the eight directions; 8-11 the perpendicular of 0-3 (the knight's side step).
const int8_t kDirections[12] = {-1, 1, -10, 10, -11, -9, 11, 9, 10, -10, 1, -1};
const int8_t kStartRow[9] = {0, ChessEngine::ROOK, ChessEngine::KNIGHT, ChessEngine::BISHOP,
                             ChessEngine::QUEEN, ChessEngine::KING, ChessEngine::BISHOP,
                             ChessEngine::KNIGHT, ChessEngine::ROOK};

bool onBoard(int square) {
  const int row = square / 10, col = square % 10;
  return square >= 0 && square < 100 && row >= 1 && row <= 8 && col >= 1 && col <= 8;
}

// The sliding directions of a kind: first and one past the last index into kDirections.
void slides(int kind, int* first, int* end) {
  *first = kind == ChessEngine::BISHOP ? 4 : 0;
  *end = kind == ChessEngine::ROOK ? 4 : 8;
}

// The knight's targets from a square, as the generator builds them: for each of the
// directions 0-3 whose one and two steps stay on the board, the two squares beside the second.
template <typename F>
void knightTargets(int square, F f) {
  for (int d = 0; d < 4; ++d) {
    const int one = square + kDirections[d], two = one + kDirections[d];
    if (!onBoard(one) || !onBoard(two)) continue;
    // These squares can lie on the border: from 83 the steps 82 and 81 lead to 91 and 71. They
    // stay inside the array, so callers need only look at the square's colour or piece.
    f(two + kDirections[d + 8]);
    f(two - kDirections[d + 8]);
  }
}

int abs16(int v) { return v < 0 ? -v : v; }

}  // namespace

ChessEngine::ChessEngine() {
  // clearBoard does not touch bestMoves, so they are zeroed here before the first search reads
  // them.
  memset(bestMoves, 0, sizeof bestMoves);
  chess_init();
}

void ChessEngine::clearBoard() {
  for (int i = 0; i < 100; ++i) {
    pieces[i] = 0;
    // Border squares carry a colour of their own, which is what ends the sliding loops; without it
    // they would run off the array.
    colours[i] = onBoard(i) ? 0 : kBorder;
  }
  result = RUNNING;
  sideToMove = 1;
  castleWhite = castleBlack = 0;
  epSquare = 0;
  halfMoveClock = 0;
  whiteKing = blackKing = 0;
  memset(moveStore, 0, sizeof moveStore);
  memset(listStart, 0, sizeof listStart);
  memset(history, 0, sizeof history);
  // Marks the end of the recorded moves: undo_move and the walks back through the ring stop at
  // such an entry.
  history[0].epSquare = kEmptyEntry;
  historyIndex = 0;
  memset(squareCounts, 0, sizeof squareCounts);
  rootMove = ChessMove{};
  rootScore = 0;
  maxDepth = level + 2;
}

void ChessEngine::chess_init() {
  clearBoard();
  for (int col = 1; col <= 8; ++col) {
    place(10 + col, kStartRow[col], -1);
    place(20 + col, PAWN, -1);
    place(70 + col, PAWN, 1);
    place(80 + col, kStartRow[col], 1);
  }
  castleWhite = castleBlack = 3;
}

// Keeps piece, colour and king square in step. Kind 0 empties the square whatever colour is
// passed.
void ChessEngine::place(int square, int kind, int colour) {
  pieces[square] = int8_t(kind);
  colours[square] = int8_t(kind ? colour : 0);
  if (kind == KING) (colour == 1 ? whiteKing : blackKing) = uint8_t(square);
}

// Writes the moves of one depth to moveStore from listStart[depth] up to listStart[depth + 1]. The
// next depth begins where this one ends, so the depths must be filled in rising order, and
// refilling one overwrites the deeper lists but not the shallower. False means a depth out of
// range or a full store.
bool ChessEngine::get_moves(int side, int depth) {
  if (depth < 0 || depth >= kDepths) return false;
  int n = listStart[depth];
  bool full = false;
  auto add = [&](int from, int to, int special) {
    if (n >= kStoreSize) {
      full = true;
      return;
    }
    // The captured kind is read from the target square, so an en passant move records 0 there and
    // is known by its special value 8.
    moveStore[n++] = ChessMove{uint8_t(pieces[to]), uint8_t(special), uint8_t(from), uint8_t(to)};
  };
  for (int sq = 11; sq <= 88 && !full; ++sq) {
    if (colours[sq] != side) continue;
    const int kind = pieces[sq];
    if (kind == PAWN) {
      const int ahead = sq - 10 * side;
      const int targetRow = ahead / 10;
      for (int to = ahead - 1; to <= ahead + 1; ++to) {
        const bool takes = colours[to] == -side || (epSquare && to == epSquare);
        const bool ok = to == ahead ? colours[to] == 0 : takes;
        if (!ok) continue;
        // A pawn reaching the last row gives four moves to the same square, with the new kind in
        // special.
        if (targetRow == 1 || targetRow == 8) {
          for (int promo = KNIGHT; promo <= QUEEN; ++promo) add(sq, to, promo);
        } else {
          add(sq, to, to != ahead && colours[to] == 0 ? 8 : 0);
        }
      }
      const int row = sq / 10;
      if (((side == 1 && row == 7) || (side == -1 && row == 2)) && colours[ahead] == 0 &&
          colours[ahead - 10 * side] == 0)
        add(sq, ahead - 10 * side, 0);
    } else if (kind == KNIGHT) {
      knightTargets(sq, [&](int to) {
        if (colours[to] == 0 || colours[to] == -side) add(sq, to, 0);
      });
    } else if (kind == KING) {
      const uint8_t rights = side == 1 ? castleWhite : castleBlack;
      const int base = side == 1 ? 80 : 10;
      // Only the rights and the empty squares between king and rook are tested here; whether the
      // king passes an attacked square is left to apply_move.
      if ((rights & 1) && !colours[base + 2] && !colours[base + 3] && !colours[base + 4])
        add(sq, base + 3, 1);
      if ((rights & 2) && !colours[base + 6] && !colours[base + 7]) add(sq, base + 7, 2);
      for (int d = 0; d < 8; ++d) {
        const int to = sq + kDirections[d];
        if (onBoard(to) && colours[to] != side) add(sq, to, 0);
      }
    } else if (kind >= BISHOP && kind <= QUEEN) {
      int first, end;
      slides(kind, &first, &end);
      for (int d = first; d < end; ++d) {
        for (int to = sq + kDirections[d];; to += kDirections[d]) {
          if (colours[to] == kBorder || colours[to] == side) break;
          add(sq, to, 0);
          // An enemy piece can be taken but not passed, so the ray ends after its square is added;
          // the test above ends it before a border or own square.
          if (colours[to] == -side) break;
        }
      }
    }
  }
  // An overflowing list is dropped whole, so nobody goes through half of the moves.
  if (full) n = listStart[depth];
  listStart[depth + 1] = int16_t(n);
  return !full;
}

// Tells whether the opponent of side attacks the square, by looking outward from it the way each
// kind of piece moves.
bool ChessEngine::check_attacked(int side, int square) const {
  if (!onBoard(square)) return false;  // no such king on a set-up board
  const int enemy = -side;
  // Pawns of side -1 advance to higher rows, so those attacking a square of side 1 stand one row
  // lower: 44 and 46 for square 55.
  const int pawnFrom = side == 1 ? -11 : 11, pawnFrom2 = side == 1 ? -9 : 9;
  for (int p : {square + pawnFrom, square + pawnFrom2})
    if (p >= 0 && p < 100 && pieces[p] == PAWN && colours[p] == enemy) return true;
  for (int d = 0; d < 8; ++d) {
    int to = square + kDirections[d];
    while (colours[to] == 0) to += kDirections[d];
    if (colours[to] != enemy) continue;
    const int kind = pieces[to];
    if (kind == QUEEN || (kind == ROOK && d < 4) || (kind == BISHOP && d >= 4)) return true;
    // A king reaches one step only, so it counts just when it is the direct neighbour.
    if (kind == KING && to == square + kDirections[d]) return true;
  }
  bool knight = false;
  knightTargets(square, [&](int at) { knight = knight || (pieces[at] == KNIGHT && colours[at] == enemy); });
  return knight;
}

bool ChessEngine::check_incheck() const {
  return check_attacked(sideToMove, kingSquare(sideToMove));
}

// Plays a move for sideToMove. False means the move was illegal and the position is back as it
// was.
bool ChessEngine::apply_move(const ChessMove& m) {
  historyIndex = uint8_t((historyIndex + 1) % kHistory);
  // Saved before anything changes, because these values cannot be worked out again from the board.
  history[historyIndex] = HistoryEntry{epSquare, halfMoveClock, castleWhite, castleBlack, m};
  const uint8_t oldEp = epSquare;
  // En passant is open for the very next move only; oldEp keeps the square for this one.
  epSquare = 0;
  const int side = sideToMove;
  const int kind = pieces[m.from];
  int movedKind = kind;
  bool castleFail = false;

  halfMoveClock = (kind == PAWN || m.captured) ? 0 : uint8_t(halfMoveClock + 1);
  if (kind == PAWN) {
    if (oldEp && m.to == oldEp) {
      // The pawn taken en passant stands behind the target. After 24 to 44 epSquare is 34; a side
      // 1 pawn going from 45 to 34 removes the pawn on 34 + 10 = 44.
      const int behind = m.to + 10 * side;
      pieces[behind] = 0;
      colours[behind] = 0;
    }
    if (m.special >= KNIGHT && m.special <= QUEEN) movedKind = m.special;
    if (m.to - m.from == -20 * side) epSquare = uint8_t(m.from - 10 * side);
  } else if (kind == KING) {
    const int base = side == 1 ? 80 : 10;
    // Castling codes count for a king only, so the kind is tested first and a pawn's promotion
    // value in the same field cannot be taken for one.
    if (m.special == 1 || m.special == 2) {
      const int passed = m.special == 1 ? base + 4 : base + 6;
      // The start square and the one passed are tested here; the king's target is covered by
      // check_incheck below. A refused castling leaves the rook on its corner, where undo_move
      // would put it anyway.
      if (check_attacked(side, m.from) || check_attacked(side, passed)) {
        castleFail = true;
      } else {
        const int rookFrom = m.special == 1 ? base + 1 : base + 8;
        pieces[passed] = ROOK;
        colours[passed] = int8_t(side);
        pieces[rookFrom] = 0;
        colours[rookFrom] = 0;
      }
    }
    (side == 1 ? castleWhite : castleBlack) = 0;
    (side == 1 ? whiteKing : blackKing) = m.to;
  }
  auto corner = [&](int square) {
    if (square == 81) castleWhite &= ~1;
    if (square == 88) castleWhite &= ~2;
    if (square == 11) castleBlack &= ~1;
    if (square == 18) castleBlack &= ~2;
  };
  if (kind == ROOK) corner(m.from);
  // A rook taken on its corner ends that castling right, just as one that moves away does.
  if (m.captured == ROOK) corner(m.to);

  pieces[m.to] = int8_t(movedKind);
  colours[m.to] = int8_t(side);
  pieces[m.from] = 0;
  colours[m.from] = 0;

  // Must come before sideToMove changes, since check_incheck looks at the king of the side to
  // move.
  const bool legalFail = check_incheck() || castleFail;

  if (halfMoveClock > 5) {
    memset(squareCounts, 0, sizeof squareCounts);
    int running = 0, repetitions = 0;
    int i = historyIndex;
    do {
      const HistoryEntry& e = history[i];
      if (e.epSquare == kEmptyEntry) break;
      // running returns to 0 when the moves walked back so far cancel out, so the pieces stood
      // then as they do now. For 82-63, 12-33, 63-82, 33-12 it rises to 4 after two moves back and
      // is 0 after four: one repetition.
      running += ++squareCounts[e.move.from] == 0 ? -1 : 1;
      running += --squareCounts[e.move.to] == 0 ? -1 : 1;
      if (running == 0) ++repetitions;
      i = (i + kHistory - 1) % kHistory;
    } while (i != historyIndex);
    if (repetitions > 2 || halfMoveClock >= 100) result = DRAW;
  }
  // Switched for illegal moves too, because undo_move switches it back.
  sideToMove = int8_t(-sideToMove);
  if (legalFail) {
    undo_move();
    return false;
  }
  return true;
}

// Takes back the last recorded move; false when the ring holds none.
bool ChessEngine::undo_move() {
  HistoryEntry& e = history[historyIndex];
  if (e.epSquare == kEmptyEntry) return false;
  const ChessMove m = e.move;
  epSquare = e.epSquare;
  halfMoveClock = e.halfMoveClock;
  castleWhite = e.castleWhite;
  castleBlack = e.castleBlack;
  result = RUNNING;
  sideToMove = int8_t(-sideToMove);
  e.epSquare = kEmptyEntry;
  historyIndex = uint8_t(historyIndex == 0 ? kHistory - 1 : historyIndex - 1);

  const int side = sideToMove;
  int kind = pieces[m.to];
  // A promoted piece goes back as a pawn. The king is excluded because its castling codes share
  // the field.
  if (kind != KING && m.special >= KNIGHT && m.special <= QUEEN) kind = PAWN;
  place(m.from, kind, side);
  pieces[m.to] = 0;
  colours[m.to] = 0;
  if (m.captured) place(m.to, m.captured, -side);
  if (kind == PAWN && m.special == 8) place(m.to + 10 * side, PAWN, -side);
  if (kind == KING && (m.special == 1 || m.special == 2)) {
    // From 85, code 1 has its corner at 81 and clears 84 to 82; code 2 has it at 88 and clears 86
    // and 87. The rook is then set back on the corner.
    const int corner = m.special == 1 ? m.from - 4 : m.from + 3;
    const int step = m.special == 1 ? -1 : 1;
    for (int sq = m.from + step; sq != corner; sq += step) place(sq, 0, 0);
    place(corner, ROOK, side);
  }
  return true;
}

// The count is limited to kHistory because a full ring has overwritten its end mark and the walk
// would never stop.
int ChessEngine::recordedMoves() const {
  int n = 0;
  for (int i = historyIndex; n < kHistory && history[i].epSquare != kEmptyEntry; ++n)
    i = (i + kHistory - 1) % kHistory;
  return n;
}

void ChessEngine::check_checkmate() {
  // Trying moves resets result to RUNNING through undo_move, so the old value is kept and put
  // back. It is replaced only when no legal move exists, and left alone when the move list fails.
  const uint8_t before = result;
  if (!get_moves(sideToMove, 0)) return;
  bool legal = false;
  for (int i = listStart[0]; i < listStart[1] && !legal; ++i) {
    if (apply_move(moveStore[i])) {
      legal = true;
      undo_move();
    }
  }
  result = before;
  if (!legal) result = check_incheck() ? CHECKMATE : STALEMATE;
}

// Rates the position for the side to move, so a good position for side -1 is positive on its turn.
// A finished game rates 0. inCheck is set to 1 when either king is attacked and is never cleared
// here.
int16_t ChessEngine::rate_board(uint8_t* inCheck) {
  if (result != RUNNING) return 0;
  const int kingCol[2] = {whiteKing % 10, blackKing % 10};
  const int kingRow[2] = {whiteKing / 10, blackKing / 10};
  int score = 0;
  for (int sq = 11; sq <= 88; ++sq) {
    const int colour = colours[sq];
    if (colour != 1 && colour != -1) continue;
    const int kind = pieces[sq];
    const int row = sq / 10, col = sq % 10;
    const int enemy = colour == 1 ? 1 : 0;  // index of the other side's king
    int v = 0;
    if (kind == PAWN) {
      v = 128;
      // Advanced pawns gain more: for side 1, row 6 adds 3 and row 2 adds 7, besides the centre
      // bonus. The next line mirrors this, row 3 adding 3 and row 7 adding 7.
      if (colour == 1 && row <= 6) v += kCenter[col] + (9 - row);
      if (colour == -1 && row >= 3) v += kCenter[col] + row;
      const int ahead = sq - 10 * colour;
      if (pieces[ahead]) v -= 2;
      for (int at : {ahead - 1, ahead + 1})
        if (pieces[at]) v += kTestRates[pieces[at]] / 64;
    } else if (kind == KING) {
      v = 6400;
      for (int d = 0; d < 8; ++d)
        if (pieces[sq + kDirections[d]]) v += kTestRates[pieces[sq + kDirections[d]]] / 64;
    } else {
      // 14 is the largest possible sum of column and row distances, so this part never goes below
      // 0 and grows as the piece nears the enemy king: 10 for a piece on 55 with that king on 15.
      v = kRates[kind] + 14 - abs16(col - kingCol[enemy]) - abs16(row - kingRow[enemy]) +
          kCenter[row] + kCenter[col];
      if (kind == KNIGHT) {
        knightTargets(sq, [&](int at) {
          if (pieces[at]) v += kTestRates[pieces[at]] / 64;
        });
        v += kCenter[row] + kCenter[col];
      } else {
        int first, end;
        slides(kind, &first, &end);
        for (int d = first; d < end; ++d) {
          // The ray looks through pieces, and each further one counts half as much as the same
          // kind before it: a queen met first adds 1280 >> 6 = 20, met second 10.
          int n = 0;
          for (int at = sq + kDirections[d]; colours[at] != kBorder; at += kDirections[d])
            if (pieces[at]) v += kTestRates[pieces[at]] >> (6 + n++);
        }
      }
    }
    score += colour == 1 ? v : -v;
  }
  score += kCastleRates[castleWhite & 3] - kCastleRates[castleBlack & 3];
  if (check_attacked(1, whiteKing)) {
    score -= 25;
    *inCheck = 1;
  }
  if (check_attacked(-1, blackKing)) {
    score += 25;
    *inCheck = 1;
  }
  return int16_t(sideToMove == 1 ? score : -score);
}

// Alpha-beta search in which each level negates the score of the next. The result is seen from the
// side to move.
int16_t ChessEngine::search(int16_t alpha, int16_t beta, int depth, int captured) {
  if (stop && stop->load(std::memory_order_relaxed)) return 0;
  // A position the game has ended as drawn is final: the moves tried below it would clear it.
  if (result != RUNNING) return 0;
  // Quiet lines end at level, lines whose last move captured something run on to maxDepth, two
  // plies further.
  if ((captured == 0 && depth >= level) || depth >= maxDepth) {
    // The flag starts with the captured kind and rate_board can only raise an alarm on top, so
    // below maxDepth the plain rating is accepted just when nothing was taken and no king is in
    // check.
    uint8_t flag = uint8_t(captured);
    const int16_t v = rate_board(&flag);
    if (flag == 0 || depth >= maxDepth) return v;
  }
  // Lists that no longer fit into the store end the search here.
  if (!get_moves(sideToMove, depth)) {
    uint8_t flag = 0;
    return rate_board(&flag);
  }
  if (depth == 0) rootScore = -30000;
  // This pointer stays valid through the recursion because deeper lists are written behind this
  // one.
  ChessMove* moves = list(depth);
  const int count = listSize(depth);
  int front = 0;
  for (int i = 0; i < count; ++i) {
    // Moves that were best at any depth before are swapped to the front; good moves tried early
    // make more cutoffs.
    for (const ChessMove& b : bestMoves) {
      if (b.from != moves[i].from || b.to != moves[i].to) continue;
      const ChessMove t = moves[front];
      moves[front++] = moves[i];
      moves[i] = t;
      break;
    }
  }
  int16_t b = beta;
  bool any = false;
  for (int i = 0; i < count; ++i) {
    const ChessMove m = moves[i];
    if (!apply_move(m)) continue;
    any = true;
    int16_t t = int16_t(-search(int16_t(-b), int16_t(-alpha), depth + 1, m.captured));
    // After the first improvement moves are tried with a window one point wide, where a score
    // inside alpha and beta is only a bound. With alpha 20 and beta 100, a result of 21 leads to a
    // second search between 21 and 100.
    if (alpha < t && t < beta) t = int16_t(-search(int16_t(-beta), int16_t(-t), depth + 1, m.captured));
    undo_move();
    if (t > alpha) {
      alpha = t;
      // Stored before the root check below, which copies bestMoves[0] into rootMove.
      bestMoves[depth] = m;
    }
    if (depth == 0 && rootScore < alpha) {
      rootScore = alpha;
      rootMove = bestMoves[0];
    }
    if (alpha >= beta) return alpha;
    b = int16_t(alpha + 1);
  }
  if (any) return alpha;
  // Mate scores rise with depth: -6999 at depth 1, -6997 at depth 3. The mated side thus prefers
  // the later mate and its opponent the quicker one. Without check it is stalemate, worth 0.
  return int16_t(check_incheck() ? depth - 7000 : 0);
}

ChessMove ChessEngine::computer_move() {
  // Set again for each search, so a level changed since clearBoard takes effect.
  maxDepth = level + 2;
  rootMove = ChessMove{};
  search(-30000, 30000, 0, 0);
  // Still the empty move when search found nothing to play, for example in a finished game. The
  // board is as before, since search undoes each move it tries; playing the result is up to the
  // caller.
  return rootMove;
}
