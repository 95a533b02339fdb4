/*
 * Advances the falling-blocks game by one frame per drawing, while the timer only turns the stick
 * into a command for that frame. The moving piece lives in current as pixel positions and enters
 * the board array only when it lands; the board index is the position divided by the pitch.
 * Landing scores, turns next into current and draws a new next. After the moves, a frame removes
 * full rows and then checks whether the stack has cost a life. At zero lives the game stands still
 * and the end screen is drawn.
 */
#include "applications/formtetris.h"

#include <string.h>

#include "hal/hal.h"
#include "applications/games.h"
#include "runtime/fwmath.h"
#include "ui/displayadapter.h"
#include "ui/formmanager.h"

namespace {

// Offsets from the pivot, in pitches, of the four blocks after a rotation out of a state.
struct Turn {
  uint8_t kind, from, to;
  int8_t dx[4], dy[4];
};

// Kinds 1, 3 and 4 swap between two states, while 5, 6 and 7 cycle through four. Block 1 has
// offset 0, 0 in every row, so the pivot stays put.
const Turn kTurns[] = {
    {1, 1, 2, {-1, 0, 1, 2}, {0, 0, 0, 0}},   {1, 2, 1, {0, 0, 0, 0}, {1, 0, -1, 2}},
    {3, 1, 2, {0, 0, -1, -1}, {1, 0, 0, -1}}, {3, 2, 1, {-1, 0, 0, 1}, {0, 0, -1, -1}},
    {4, 1, 2, {0, 0, 1, 1}, {1, 0, 0, -1}},   {4, 2, 1, {1, 0, 0, -1}, {0, 0, -1, -1}},
    {5, 1, 2, {0, 0, 1, 0}, {1, 0, 0, -1}},   {5, 2, 3, {-1, 0, 1, 0}, {0, 0, 0, -1}},
    {5, 3, 4, {0, 0, -1, 0}, {1, 0, 0, -1}},  {5, 4, 1, {0, 0, -1, 1}, {1, 0, 0, 0}},
    {6, 1, 2, {1, 0, -1, -1}, {0, 0, 0, -1}}, {6, 2, 3, {0, 0, 0, -1}, {-1, 0, 1, 1}},
    {6, 3, 4, {-1, 0, 1, 1}, {0, 0, 0, 1}},   {6, 4, 1, {0, 0, 0, 1}, {1, 0, -1, -1}},
    {7, 1, 2, {1, 0, -1, -1}, {0, 0, 0, 1}},  {7, 2, 3, {0, 0, 0, 1}, {-1, 0, 1, 1}},
    {7, 3, 4, {-1, 0, 1, 1}, {0, 0, 0, -1}},  {7, 4, 1, {0, 0, 0, -1}, {1, 0, -1, -1}},
};

}  // namespace

FormTetris::FormTetris() {
  VariableInit();
}

Form* FormTetris::instance(void*) { return new FormTetris(); }

// Sort() builds on lastKind and CalcPiece() on pitch, so both are set before the first pieces are
// made. The first Sort() result becomes the current piece and the second the preview.
void FormTetris::VariableInit() {
  memset(&current, 0, sizeof current);
  memset(&next, 0, sizeof next);
  memset(&work, 0, sizeof work);
  pitch = 6;
  blockSize = 5;
  xMax = 102;
  xMin = 6;
  yMax = 180;
  yMin = 6;
  lives = 3;
  level = 1;
  lines = 0;
  fallCounter = 0;
  paused = 0;
  lastKind = 0;
  score = 0;
  best = 0;
  stick = STICK_NONE;
  lastStick = 0;
  EmptyBoard();
  Sort();
  CalcPiece(36, 42, 48, 180, 0);
  Sort();
  CalcPiece(180, 186, 192, 180, 1);
}

void FormTetris::EmptyBoard() { memset(board, 0, sizeof board); }

// Picks the following piece from the clock and the previous kind, with remainder 0 standing for
// kind 7. At 12:30:15 after kind 3 the sum is 60, which gives 4; a second call within the same
// second gives 5.
void FormTetris::Sort() {
  RTC_t now;
  rtc_gettime(&now);
  int t = (lastKind + now.hour + now.minute + now.second) % 7;
  if (t == 0) t = 7;
  lastKind = uint8_t(t);
  next.kind = uint8_t(t);
  next.color = SetColor(uint16_t(t));
  next.rotation = 1;
}

// Lays out the kind held in next in its first rotation state: a, b and c are the x positions of
// three adjacent columns and d is the top y. Target 0 writes current, any other value writes next.
// To promote the preview, call it with target 0 before Sort() replaces the kind.
void FormTetris::CalcPiece(int a, int b, int c, int d, int target) {
  const int f = pitch;
  int x[4], y[4];
  switch (next.kind) {
    case 1: x[0] = b, y[0] = d, x[1] = b, y[1] = d - f, x[2] = b, y[2] = d - 2 * f, x[3] = b, y[3] = d - 3 * f; break;
    case 3: x[0] = a, y[0] = d, x[1] = b, y[1] = d, x[2] = b, y[2] = d - f, x[3] = c, y[3] = d - f; break;
    case 4: x[0] = c, y[0] = d, x[1] = b, y[1] = d, x[2] = b, y[2] = d - f, x[3] = a, y[3] = d - f; break;
    case 5: x[0] = b, y[0] = d, x[1] = b, y[1] = d - f, x[2] = a, y[2] = d - f, x[3] = c, y[3] = d - f; break;
    case 6: x[0] = b, y[0] = d, x[1] = b, y[1] = d - f, x[2] = b, y[2] = d - 2 * f, x[3] = c, y[3] = d - 2 * f; break;
    case 7: x[0] = b, y[0] = d, x[1] = b, y[1] = d - f, x[2] = b, y[2] = d - 2 * f, x[3] = a, y[3] = d - 2 * f; break;
    default: x[0] = b, y[0] = d, x[1] = c, y[1] = d, x[2] = b, y[2] = d - f, x[3] = c, y[3] = d - f; break;
  }
  def_Piece& out = target == 0 ? current : next;
  for (int i = 0; i < 4; ++i) {
    out.x[i] = uint8_t(x[i]);
    out.y[i] = uint8_t(y[i]);
  }
  out.kind = next.kind;
  out.color = next.color;
  out.rotation = next.rotation;
}

// Tests one block after the given move. MOVE_ROTATE adds no offset, so the caller passes the final
// position.
bool FormTetris::ValidMov(int code, int x, int y) const {
  switch (code) {
    case MOVE_DOWN: y -= pitch; break;
    case MOVE_RIGHT: x += pitch; break;
    case MOVE_LEFT: x -= pitch; break;
    default: break;
  }
  // The range test must come before the lookup, as it keeps the index within columns 1 to 17 and
  // rows 1 to 30.
  if (x < xMin || x > xMax || y < yMin || y > yMax) return false;
  return board[x / pitch][y / pitch] == 0;
}

// Moves all four blocks or none. The landing test follows every code, even a refused one, so a
// piece slid sideways onto a support is fixed at once.
void FormTetris::Move(int code) {
  bool valid = true;
  for (int i = 0; i < 4; ++i) valid = valid && ValidMov(code, current.x[i], current.y[i]);
  if (valid) {
    for (int i = 0; i < 4; ++i) {
      if (code == MOVE_DOWN) current.y[i] = uint8_t(current.y[i] - pitch);
      if (code == MOVE_RIGHT) current.x[i] = uint8_t(current.x[i] + pitch);
      if (code == MOVE_LEFT) current.x[i] = uint8_t(current.x[i] - pitch);
    }
    if (code == MOVE_ROTATE) RoundPiece();
  }
  bool landed = false;
  for (int i = 0; i < 4 && !landed; ++i)
    landed = current.y[i] == yMin || board[current.x[i] / pitch][current.y[i] / pitch - 1] != 0;
  if (!landed) return;
  // Stores the kind, which is never 0, because 0 marks an empty cell.
  for (int i = 0; i < 4; ++i) board[current.x[i] / pitch][current.y[i] / pitch] = current.kind;
  CheckScoreLevel(10);
  CalcPiece(36, 42, 48, 180, 0);
  Sort();
  CalcPiece(180, 186, 192, 180, 1);
}

// Builds the turned piece in work and copies it back only when all four blocks fit, so a blocked
// turn leaves current untouched. For kind 1 in state 1 with its pivot at (42, 174), the blocks go
// to x = 36, 42, 48 and 54, all at y = 174.
void FormTetris::RoundPiece() {
  const Turn* turn = nullptr;
  for (const Turn& t : kTurns)
    if (t.kind == current.kind && t.from == current.rotation) turn = &t;
  if (!turn) return;  // the O piece, or a state without a turn
  work = current;
  for (int i = 0; i < 4; ++i) {
    const int x = current.x[1] + turn->dx[i] * pitch;
    const int y = current.y[1] + turn->dy[i] * pitch;
    if (!ValidMov(MOVE_ROTATE, x, y)) return;
    work.x[i] = uint8_t(x);
    work.y[i] = uint8_t(y);
  }
  work.rotation = turn->to;
  current = work;
}

bool FormTetris::ValidLin(int row) const {
  for (int c = 1; c <= kColumns; ++c)
    if (!board[c][row]) return false;
  return true;
}

// Copies every row above down by one, from the bottom up, then clears the top row, which has
// nothing above it.
void FormTetris::DownLin(int row) {
  for (int r = row; r < kRows; ++r)
    for (int c = 1; c <= kColumns; ++c) board[c][r] = board[c][r + 1];
  for (int c = 1; c <= kColumns; ++c) board[c][kRows] = 0;
}

// Points are multiplied by the level held before the addition, and the level never falls. A score
// of exactly 1000 is still level 1; 1010 gives level 2.
void FormTetris::CheckScoreLevel(int n) {
  score += uint32_t(level * n);
  if (score > best) best = score;
  if (score > 100000) level = 4;
  else if (score > 10000) level = 3;
  else if (score > 1000) level = 2;
}

bool FormTetris::CheckDead() const {
  for (int c = 1; c <= kColumns; ++c)
    if (board[c][kDeadRow]) return true;
  return false;
}

// Score, lines, level and the falling piece carry over to the next life.
void FormTetris::Reestart() {
  --lives;
  EmptyBoard();
}

bool FormTetris::timerCallback() {
  int h, v;
  games::readStick(&h, &v);
  const int ah = h < 0 ? -h : h, av = v < 0 ? -v : v;
  if (ah > av) stick = h > 1000 ? STICK_RIGHT : h < -1000 ? STICK_LEFT : STICK_NONE;
  else if (av > ah) stick = v > 1000 ? STICK_ROTATE : v < -1000 ? STICK_DROP : STICK_NONE;
  return true;
}

void FormTetris::frame() {
  if (lives == 0 || paused) return;
  ++fallCounter;
  bool dropped = false;
  // Level 1 falls on every fourth frame and level 4 on every frame; a drop command does not wait
  // for the counter.
  if (fallCounter >= 5 - level || stick == STICK_DROP) {
    Move(MOVE_DOWN);
    fallCounter = 0;
    if (stick == STICK_DROP) {
      Move(MOVE_DOWN);
      Move(MOVE_DOWN);
      stick = STICK_NONE;
      dropped = true;
    }
  }
  if (!dropped) {
    // Rotation needs a fresh push, while left and right repeat in each frame the stick is held.
    if (stick == STICK_ROTATE && lastStick != STICK_ROTATE) Move(MOVE_ROTATE);
    if (stick == STICK_RIGHT) Move(MOVE_RIGHT);
    if (stick == STICK_LEFT) Move(MOVE_LEFT);
  }
  // Rows that move down into a removed row's place are looked at in the next frame.
  for (int row = 1; row <= kRows; ++row) {
    if (!ValidLin(row)) continue;
    CheckScoreLevel(100);
    DownLin(row);
    ++lines;
  }
  lastStick = stick;
  // Comes after the row removal, so a stack that full rows have just lowered below row 27 costs no
  // life.
  if (CheckDead()) Reestart();
}

void FormTetris::printForm(DisplayAdapter* a) {
  if (lives == 0) {
    games::drawGameOver(a, width, long(best));
    return;
  }
  frame();
  PrintDesign(a);
  DrawPiecesFromBoard(a);
  DrawPiece(a, current);
}

void FormTetris::PrintDesign(DisplayAdapter* a) {
  a->rectangle(5, 5, 103, 181);
  a->string(135, 138, "Score", 0);
  a->number(int(score), 185, 134, 2);
  a->string(135, 90, "Lifes", 0);
  for (int i = 0; i < lives; ++i) a->filledRectangle(185 + 8 * i, 91, 7, 15);
  a->string(135, 68, "Level", 0);
  a->number(level, 185, 68, 0);
  a->string(135, 45, "Lines", 0);
  a->number(lines, 185, 45, 0);
  a->string(136, 8, "Next", 0);
  a->line(136, 30, 224, 30);
  CalcPiece(180, 186, 192, 180, 1);
  DrawPiece(a, next);
}

void FormTetris::DrawPiecesFromBoard(DisplayAdapter* a) {
  // Board rows count upwards and the screen downwards: row 1 is drawn at y = 180 and row 30 at y =
  // 6. Landed blocks are outlines, the moving piece is filled.
  for (int i = 1; i <= kColumns; ++i)
    for (int j = 1; j <= kRows; ++j)
      if (board[i][j]) a->rectangle(6 * i, 186 - 6 * j, blockSize, blockSize);
}

void FormTetris::DrawPiece(DisplayAdapter* a, const def_Piece& piece) {
  for (int i = 0; i < 4; ++i) a->filledRectangle(piece.x[i], 186 - piece.y[i], blockSize, blockSize);
}

bool FormTetris::buttonClicked(ButtonCode code, int) {
  if (code == BTN_ESC) {
    removeForm();
    return true;
  }
  if (code == BTN_MENU) {
    // While paused, frame() returns at once but drawing goes on.
    paused = uint8_t(!paused);
    if (FormManager* m = FormManager::instance(nullptr)) m->keyConsumed = 1;
  }
  return false;
}
