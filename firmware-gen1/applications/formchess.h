// Chess against the transmitter: the board on the left of the form area, a side panel (ESC or
// MENU) with "Undo ", "New as White", "New as Black", the level and "Quit ". The cursor moves
// with the stick or UP and DOWN; ENTER picks a piece and its target. The computer's search runs
// on a thread of its own, so the game keeps ticking and drawing while it thinks.
#pragma once

#include <stdint.h>

#include <atomic>
#include <thread>

#include "applications/chessengine.h"
#include "applications/games.h"
#include "runtime/fwstring.h"

class Intbox;

class FormChess : public GameForm {
public:
  enum State : uint8_t { SELECT_PIECE = 0, SELECT_TARGET = 1, PROMOTION = 2, COMPUTER_TURN = 3,
                         GAME_OVER = 4, NO_GAME = 5 };
  enum PanelRow { ROW_UNDO = 0, ROW_NEW_WHITE, ROW_NEW_BLACK, ROW_LEVEL, ROW_QUIT };

  FormChess();
  ~FormChess() override;
  static Form* instance(void*);
  static void valueChangedCallback(void* form, FormComponent* sender);

  bool buttonClicked(ButtonCode code, int count) override;
  bool timerCallback() override;
  void printForm(DisplayAdapter* adapter) override;

  // colour: the user's, 1 White, -1 Black.
  void new_game(int colour);
  // The kind on the cursor's square (column, row 0 at the bottom), negated for Black.
  int get_piece(int col, int row) const;
  bool check_validmove(int from, int to) const;
  ChessMove convert_input(int from, int to);
  void print_yourmove();
  void game_over();
  static int square(int col, int row) { return 81 + col - 10 * row; }

  // The computer's search: running, and waited for to its end (its move is played on the next
  // tick).
  bool searching() const { return searchStarted_; }
  void waitForSearch();

  ChessEngine engine;
  uint8_t state = NO_GAME;
  int level = 3;
  uint8_t cursorCol = 0, cursorRow = 0;
  uint8_t fromCol = 0, fromRow = 0;
  int8_t shownCol = -1, shownRow = -1;
  uint8_t promotionChoice = 3;  // 0 knight, 1 bishop, 2 rook, 3 queen
  bool moveFound = false;
  bool gameOver = false;
  String status;
  uint8_t stickCommand = 0;  // 0 none, 1 left, 2 right, 3 down, 4 up
  uint8_t blink = 0;
  uint8_t movedLast = 0;
  uint8_t mayMove = 0;
  ChessMove held{};  // the move waiting for its promotion piece
  Intbox* levelBox = nullptr;

private:
  void panelCommand(int row);
  void undoCommand();
  void userMove(const ChessMove& move);
  void selectNone() { shownCol = shownRow = -1; }
  void startSearch();
  void finishSearch();
  void cancelSearch();
  void draw_board(DisplayAdapter* a);
  void draw_popboard(DisplayAdapter* a);
  void draw_piece(DisplayAdapter* a, int col, int row, int piece);

  ChessEngine searchEngine_;
  ChessMove searchMove_{};
  std::thread worker_;
  bool searchStarted_ = false;
  std::atomic<bool> stop_{false};
  std::atomic<bool> done_{false};
};
