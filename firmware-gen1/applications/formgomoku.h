// Five in a row on a 15 x 15 board against the transmitter: the user plays crosses and moves
// first; the computer plays circles, chosen by an alpha-beta search over at most five
// candidate cells per position. A side panel (ESC or MENU) holds "New Game", the level and
// "Quit ".
#pragma once

#include <stdint.h>

#include "applications/games.h"
#include "runtime/fwstring.h"

class Intbox;

struct _coord {
  uint8_t col;
  uint8_t row;
};

class FormGomoku : public GameForm {
public:
  static constexpr int kSize = 15;
  enum State : uint8_t { USER_TURN = 0, COMPUTER_TURN = 3, GAME_OVER = 4, NO_GAME = 5 };

  FormGomoku();
  ~FormGomoku() override = default;
  static Form* instance(void*);
  static void valueChangedCallback(void* form, FormComponent* sender);

  bool buttonClicked(ButtonCode code, int count) override;
  bool timerCallback() override;
  void printForm(DisplayAdapter* adapter) override;

  void newGame();
  bool playersMove(int col, int row);
  bool checkForWinner(int stone);
  void endGame();
  // The computer's move; false when no cell is left to play (the game then ends drawn).
  bool aiMove();

  int GAME_valueAt(int col, int row) const;
  uint8_t GAME_AnalyseNeighboors(int col, int row, int stone) const;
  int GAME_linesExtension(int col, int row, int stone) const;
  int16_t computeScore() const;
  int getBestMoves(_coord* out) const;
  int16_t alphabeta2(int plies, int16_t alpha, int16_t beta);

  int8_t board[kSize * kSize];  // row * 15 + column; 1 cross, 2 circle, negated on the winning line
  uint8_t cursorCol = 7, cursorRow = 7;
  uint8_t state = NO_GAME;
  int depth = 5;
  int8_t userStone = 1;
  int bestMove = -1;  // row * 15 + column, -1 none
  int8_t winner = 0;
  uint8_t winDirection = 0;
  uint8_t winCol = 0, winRow = 0;
  String status;
  uint8_t stickCommand = 0;
  uint8_t blink = 0;
  uint8_t movedLast = 0;
  uint8_t mayMove = 0;
  Intbox* levelBox = nullptr;
};
