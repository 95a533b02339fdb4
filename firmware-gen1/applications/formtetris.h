// The falling-blocks game: seven kinds of four-block pieces fall into a well 17 cells wide and
// 30 high; full rows are removed; three lives, four levels and a score. Positions are pixels
// of the well, y upwards from its bottom, on a 6-pixel pitch.
#pragma once

#include <stdint.h>

#include "applications/games.h"

struct def_Piece {
  uint8_t x[4];
  uint8_t y[4];  // block 1 is the pivot of rotations
  uint8_t kind;  // 1 I, 2 O, 3 Z, 4 S, 5 T, 6 L, 7 J
  uint16_t color;
  uint8_t rotation;  // 1 to 4
};

class FormTetris : public GameForm {
public:
  enum StickCommand : uint8_t { STICK_DROP = 0, STICK_NONE = 1, STICK_RIGHT = 2, STICK_ROTATE = 3,
                                STICK_LEFT = 4 };
  enum MoveCode : uint8_t { MOVE_DOWN = 1, MOVE_RIGHT = 2, MOVE_ROTATE = 3, MOVE_LEFT = 4 };
  static constexpr int kColumns = 17, kRows = 30, kDeadRow = 27;

  FormTetris();
  ~FormTetris() override = default;
  static Form* instance(void*);

  bool buttonClicked(ButtonCode code, int count) override;
  bool timerCallback() override;
  void printForm(DisplayAdapter* adapter) override;

  // One frame of the game (printForm runs it before drawing).
  void frame();
  void Move(int code);

  def_Piece current;
  def_Piece next;
  def_Piece work;
  uint8_t board[kColumns + 2][kRows + 1];  // [column][row]; columns 1-17, rows 1-30
  uint8_t pitch, blockSize, xMax, xMin, yMax, yMin;
  uint8_t lives, level, lines, fallCounter, paused, lastKind;
  uint32_t score, best;
  uint8_t stick, lastStick;

private:
  void VariableInit();
  void EmptyBoard();
  void Sort();
  uint16_t SetColor(uint16_t color) { return color; }
  void CalcPiece(int a, int b, int c, int d, int target);
  bool ValidMov(int code, int x, int y) const;
  void RoundPiece();
  bool ValidLin(int row) const;
  void DownLin(int row);
  void CheckScoreLevel(int n);
  bool CheckDead() const;
  void Reestart();
  void PrintDesign(DisplayAdapter* adapter);
  void DrawPiecesFromBoard(DisplayAdapter* adapter);
  void DrawPiece(DisplayAdapter* adapter, const def_Piece& piece);
};
