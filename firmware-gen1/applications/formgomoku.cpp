/*
 * Plays five in a row against the computer: stone 1 is the user's, stone 2 the computer's, 0 an
 * empty cell. ENTER places the user's stone and sets COMPUTER_TURN; a later timer tick runs
 * aiMove, which searches with alphabeta2 over the candidates of getBestMoves. Both the candidates
 * and the leaf scores rest on GAME_linesExtension, which rates one cell for one stone. After each
 * placed stone checkForWinner scans the board, and endGame negates the winning stones so that
 * printForm highlights them.
 */
#include "applications/formgomoku.h"

#include <string.h>

#include "ui/displayadapter.h"
#include "ui/images.h"
#include "ui/intbox.h"
#include "ui/textcomponents.h"

namespace {

// Well above what a cell without a five can rate (four lines of at most 20 make 80), so a test
// against kFive picks out exactly the winning cells.
constexpr int kFive = 1000;
constexpr int16_t kWin = 32767;
// Row and column steps of the winning line by its direction.
const int8_t kDirRow[4] = {0, 1, 1, 1};
// A step of -1 in the last entry makes direction 3 run down and to the left.
const int8_t kDirCol[4] = {1, 0, 1, -1};

const char* const kYourTurn = "Your turn      ";

void translucentRed(DisplayAdapter* a, int col, int row) {
  a->setColor(255, 0, 0, 128);
  a->filledRectangle(5 + 13 * col, 5 + 13 * row, 12, 12);
}

}  // namespace

void drawCross(DisplayAdapter* a, int col, int row, bool highlight) {
  a->setColor(GetColor(2));
  a->bitmap(Images::RejectSmall, 13 * col + 3, 13 * row + 4);
  if (highlight) translucentRed(a, col, row);
}

void drawCircle(DisplayAdapter* a, int col, int row, bool highlight) {
  a->setColor(GetColor(4));
  a->circle(13 * col + 11, 13 * row + 11, 3);
  a->circle(13 * col + 11, 13 * row + 11, 4);
  if (highlight) translucentRed(a, col, row);
}

FormGomoku::FormGomoku() {
  memset(board, 0, sizeof board);
  delete content;
  Frame* panel = new Frame(120, 140, 5, false, true);
  panel->setBorder(BORDER_RECT);
  contentLeft = 200;
  contentTop = 5;
  formFlags |= CONTENT_OPAQUE;
  // The rows are known to buttonClicked by position: 0 starts a game, 2 quits.
  panel->addComponent(new LinkSmall("New Game", 110, false, 2, 0));
  Row* level = new Row(2);
  level->addComponent(new Label("Level", 0), 60);
  levelBox = new Intbox(1, 5, 2, 1, 1, nullptr, 0);
  levelBox->callback = valueChangedCallback;
  levelBox->callbackContext = this;
  level->addComponent(levelBox, 50);
  panel->addComponent(level);
  panel->addComponent(new LinkSmall("Quit ", 110, false, 2, 0));
  panel->addComponent(new Spacer(120, 30));
  setComponent(panel);
  panel->setFocus(true, 0);
}

Form* FormGomoku::instance(void*) { return new FormGomoku(); }

void FormGomoku::valueChangedCallback(void* form, FormComponent*) {
  FormGomoku* g = static_cast<FormGomoku*>(form);
  // Level 1 searches 4 plies, level 5 searches 8.
  g->depth = g->levelBox->value + 3;
}

void FormGomoku::newGame() {
  memset(board, 0, sizeof board);
  winner = 0;
  cursorCol = cursorRow = 7;
  userStone = 1;
  state = USER_TURN;
  status.assign(kYourTurn);
}

bool FormGomoku::playersMove(int col, int row) {
  if (winner || board[row * kSize + col]) return false;
  board[row * kSize + col] = userStone;
  return true;
}

// Outside the board this gives -1, which is neither empty nor a stone in play, so the walks along
// a line stop at the edge without a test of their own.
int FormGomoku::GAME_valueAt(int col, int row) const {
  if (col < 0 || col >= kSize || row < 0 || row >= kSize) return -1;
  return board[row * kSize + col];
}

// Bit i stands for neighbour i, counted row by row from the top left. Opposite neighbours are bits
// i and 7 - i: left is 8 and right is 16, together the row's mask in GAME_linesExtension.
uint8_t FormGomoku::GAME_AnalyseNeighboors(int col, int row, int stone) const {
  static const int8_t dc[8] = {-1, 0, 1, -1, 1, -1, 0, 1};
  static const int8_t dr[8] = {-1, -1, -1, 0, 0, 1, 1, 1};
  uint8_t mask = 0;
  for (int i = 0; i < 8; ++i)
    if (GAME_valueAt(col + dc[i], row + dr[i]) == stone) mask = uint8_t(mask | (1 << i));
  return mask;
}

// Rates the cell as if the stone were placed there; the cell itself is not read. On each side
// stones count up to the first empty cell, and from there own or empty cells count as room. With
// two own stones beside it on an otherwise empty row, count is 3 and the room is 2 + 4 = 6, which
// adds 5. With the other side blocked, the room is 2 and the line adds nothing.
int FormGomoku::GAME_linesExtension(int col, int row, int stone) const {
  const uint8_t mask = GAME_AnalyseNeighboors(col, row, stone);
  // Lines by their (column, row) step: down-right diagonal, column, row, other diagonal.
  struct Line {
    uint8_t bits;
    int8_t dc, dr;
  };
  static const Line kLines[4] = {{1 | 128, 1, 1}, {2 | 64, 0, 1}, {8 | 16, 1, 0}, {4 | 32, 1, -1}};
  int result = 0;
  for (int l = 3; l >= 0; --l) {
    const Line& line = kLines[l];
    // A line without a neighbouring stone of this kind is skipped, so a cell that touches none
    // rates 0.
    if (!(mask & line.bits)) continue;
    int count = 1, spaces = 0;
    for (int sign = 1; sign >= -1; sign -= 2) {
      bool gap = false;
      int space = 0;
      for (int k = 1; k <= 4; ++k) {
        const int v = GAME_valueAt(col + sign * k * line.dc, row + sign * k * line.dr);
        if (!gap) {
          if (v == stone) ++count;
          else if (v == 0) gap = true, space = 1;
          else break;
        } else if (v == stone || v == 0) {
          ++space;
        } else {
          break;
        }
      }
      if (count == 5) return kFive;
      spaces += space;
    }
    if (spaces >= 4) result += count == 2 ? 2 : count == 3 ? 5 : count == 4 ? 20 : 0;
  }
  return result;
}

// Sums over the empty cells what each would give the computer minus what it would give the user,
// so positive is good for the computer.
int16_t FormGomoku::computeScore() const {
  int score = 0;
  for (int row = 0; row < kSize; ++row)
    for (int col = 0; col < kSize; ++col)
      if (board[row * kSize + col] == 0)
        score += GAME_linesExtension(col, row, 2) - GAME_linesExtension(col, row, 1);
  return int16_t(score);
}

// Fills out, which needs room for five, with the best rated empty cells, best first, and returns
// how many there are. The ratings of both sides are added, so blocking the user weighs as much as
// building a line.
int FormGomoku::getBestMoves(_coord* out) const {
  int values[5] = {};
  int held = 0;
  for (int row = 0; row < kSize; ++row) {
    for (int col = 0; col < kSize; ++col) {
      if (board[row * kSize + col]) continue;
      const int a = GAME_linesExtension(col, row, 1) + GAME_linesExtension(col, row, 2);
      int at = held < 5 ? held : 4;
      if (a <= 0 || a <= values[at]) continue;
      values[at] = a;
      out[at] = _coord{uint8_t(col), uint8_t(row)};
      // Moves the new cell up past smaller values: 7 added to 20, 5, 2 gives 20, 7, 5, 2. Equal
      // values keep the order in which they were found.
      while (at > 0 && values[at - 1] < a) {
        values[at] = values[at - 1];
        out[at] = out[at - 1];
        --at;
        values[at] = a;
        out[at] = _coord{uint8_t(col), uint8_t(row)};
      }
      if (held < 5) ++held;
    }
  }
  return held;
}

// Minimax with pruning: the computer raises alpha, the user lowers beta. The board is shared by
// all levels, so each trial stone is taken off again as soon as its subtree returns.
int16_t FormGomoku::alphabeta2(int plies, int16_t alpha, int16_t beta) {
  if (plies == 0) return computeScore();
  _coord moves[5];
  const int n = getBestMoves(moves);
  // The root has plies == depth and is the computer's. With depth 5 it moves at 5, 3 and 1, the
  // user at 4 and 2.
  const bool computer = (plies & 1) == (depth & 1);
  if (alpha >= beta || n == 0) return computer ? alpha : beta;
  for (int i = 0; i < n; ++i) {
    const int col = moves[i].col, row = moves[i].row;
    int8_t& cell = board[row * kSize + col];
    if (computer) {
      // A five ends the line here, before the stone is placed; the search does not call
      // checkForWinner.
      if (GAME_linesExtension(col, row, 2) >= kFive) {
        if (plies == depth) bestMove = row * kSize + col;
        return kWin;
      }
      cell = 2;
      const int16_t r = alphabeta2(plies - 1, alpha, beta);
      cell = 0;
      if (r > alpha) {
        // Strictly better is required, so among equal moves the higher rated candidate stays.
        alpha = r;
        if (plies == depth) bestMove = row * kSize + col;
      }
      if (alpha >= beta) return alpha;
    } else {
      if (GAME_linesExtension(col, row, 1) >= kFive) return -kWin;
      cell = 1;
      const int16_t r = alphabeta2(plies - 1, alpha, beta);
      cell = 0;
      if (r < beta) beta = r;
      if (alpha >= beta) return beta;
    }
  }
  return computer ? alpha : beta;
}

bool FormGomoku::aiMove() {
  _coord first[5];
  const int candidates = getBestMoves(first);
  // No cell rates for either side: nothing sensible is left to play.
  if (candidates == 0) return false;
  bestMove = -1;
  // The lower bound is one below -kWin, so even a move that loses by force raises alpha and is
  // recorded.
  alphabeta2(depth, -32768, 32767);
  if (bestMove < 0) bestMove = first[0].row * kSize + first[0].col;
  board[bestMove] = 2;
  return true;
}

bool FormGomoku::checkForWinner(int stone) {
  auto found = [&](int dir, int col, int row) {
    winner = int8_t(stone);
    winDirection = uint8_t(dir);
    // The scan stops on the fifth stone, so the start lies four steps back: a row completed at
    // column 9 starts at column 5. For direction 3 this adds 4 to the column.
    winCol = uint8_t(col - 4 * kDirCol[dir]);
    winRow = uint8_t(row - 4 * kDirRow[dir]);
    return true;
  };
  // Each line from its start: rows, columns, then the two kinds of diagonals (shorter
  // diagonals never hold five).
  for (int dir = 0; dir < 4; ++dir) {
    const int lines = dir < 2 ? kSize : 2 * kSize - 1;
    for (int i = 0; i < lines; ++i) {
      int col, row;
      switch (dir) {
        case 0: col = 0, row = i; break;
        case 1: col = i, row = 0; break;
        // Direction 2 starts up the left edge and then along the top; direction 3 starts along the
        // top and then down the right edge.
        case 2: col = i < kSize ? 0 : i - kSize + 1, row = i < kSize ? kSize - 1 - i : 0; break;
        default: col = i < kSize ? i : kSize - 1, row = i < kSize ? 0 : i - kSize + 1; break;
      }
      int run = 0;
      // Rows never step backwards, so row needs no test against 0.
      for (; col >= 0 && col < kSize && row < kSize; col += kDirCol[dir], row += kDirRow[dir]) {
        run = board[row * kSize + col] == stone ? run + 1 : 0;
        if (run == 5) return found(dir, col, row);
      }
    }
  }
  return false;
}

// Needs the winner and start cell that checkForWinner has just set. It walks on while the stones
// match, so a line longer than five is marked whole.
void FormGomoku::endGame() {
  int col = winCol, row = winRow;
  while (GAME_valueAt(col, row) == winner) {
    board[row * kSize + col] = int8_t(-winner);
    col += kDirCol[winDirection];
    row += kDirRow[winDirection];
  }
  status.assign(winner == 1 ? "You win!     " : "Computer wins!     ");
  Form::setStatusMessage(&status, 2);
  state = GAME_OVER;
}

bool FormGomoku::timerCallback() {
  // The search runs inside this tick. mayMove holds it back for one tick after the user's move,
  // which leaves time for "Busy" to be drawn.
  if (state == COMPUTER_TURN && mayMove) {
    status.assign("");
    if (!aiMove()) {
      // No place left that makes a line: a draw.
      status.assign("Draw     ");
      state = GAME_OVER;
    } else if (checkForWinner(2)) {
      endGame();
    } else {
      state = USER_TURN;
      status.assign(kYourTurn);
    }
  }
  int h, v;
  games::readStick(&h, &v);
  mayMove = 1;
  bool moved = false;
  const games::StickDirection d = games::stickDirection(h, v);
  // Read before blink changes below. After a move sets it to 0, four held ticks bring it to 4 and
  // the fifth moves again.
  const bool repeat = blink == 4;
  switch (d) {
    case games::STICK_UP: stickCommand = 3; break;
    case games::STICK_DOWN: stickCommand = 4; break;
    case games::STICK_RIGHT: stickCommand = 2; break;
    case games::STICK_LEFT: stickCommand = 1; break;
    default: stickCommand = 0; break;
  }
  if (stickCommand && (repeat || !movedLast)) {
    if (stickCommand == 3 && cursorRow > 0) --cursorRow, moved = true;
    if (stickCommand == 4 && cursorRow < kSize - 1) ++cursorRow, moved = true;
    if (stickCommand == 2 && cursorCol < kSize - 1) ++cursorCol, moved = true;
    if (stickCommand == 1 && cursorCol > 0) --cursorCol, moved = true;
  }
  // A push moves the cursor at once; held, it moves again every fifth tick.
  if (moved) {
    movedLast = 1;
    blink = 0;
  } else {
    // Cleared on release, so the next push acts at once.
    if (!stickCommand) movedLast = 0;
    blink = uint8_t((blink + 1) % 10);
  }
  return true;
}

bool FormGomoku::buttonClicked(ButtonCode code, int) {
  if (panelKey(code)) return true;
  const bool shown = content->isVisible();
  switch (code) {
    case BTN_UP:
    case BTN_DOWN: {
      if (shown) return false;
      const int c = stepCell(cursorRow * kSize + cursorCol, code, kSize * kSize);
      // The next tick wraps this to 0, where the cursor's visible phase (0 to 5) begins.
      blink = 9;
      cursorRow = uint8_t(c / kSize);
      cursorCol = uint8_t(c % kSize);
      return true;
    }
    case BTN_ENTER:
      if (shown) {
        const int row = content->focusedIndex;
        if (row == 2) {
          removeForm();
          return true;
        }
        if (row == 0) newGame();
        showPanel(false);
      } else if (state == USER_TURN && playersMove(cursorCol, cursorRow)) {
        // Tested before the turn is handed over, so the computer does not answer a won game.
        if (checkForWinner(1)) {
          endGame();
        } else {
          mayMove = 0;
          state = COMPUTER_TURN;
          status.assign("Busy");
        }
      }
      return true;
    default:
      return false;
  }
}

void FormGomoku::printForm(DisplayAdapter* a) {
  a->setColor(0, 0, 0, 255);
  for (int p = 17; p <= 186; p += 13) {
    a->line(4, p, 198, p);
    a->line(p, 4, p, 198);
  }
  a->rectangle(4, 4, 196, 196);
  for (int row = 0; row < kSize; ++row) {
    for (int col = 0; col < kSize; ++col) {
      // Drawn before the stone, so a cross or circle in the cursor's cell stays on top.
      if (state != NO_GAME && blink <= 5 && col == cursorCol && row == cursorRow)
        translucentRed(a, col, row);
      const int v = board[row * kSize + col];
      if (v == 1 || v == -1) drawCross(a, col, row, v < 0);
      if (v == 2 || v == -2) drawCircle(a, col, row, v < 0);
    }
  }
  a->setColor(GetColor(1));
  a->string(205, 10, status, 0);
}
