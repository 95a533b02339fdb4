// The games menu and what its games share: the stick that carries no throttle and the
// game-over screen.
#pragma once

#include "ui/form.h"

class DisplayAdapter;

// The games menu: the built-in games, then the Lua applications of the games menu.
class FormGames : public Form {
public:
  FormGames();
  static Form* instance(void*);
  bool buttonClicked(ButtonCode code, int count) override;
  int getTimeout() override { return 0; }

private:
  String title_;
};

// A game: modal, ticking every 20 ms, the soft keys hidden so the form area is 320 x 210;
// its content an empty frame of that size unless the game gives its own.
class GameForm : public Form {
public:
  GameForm();
  int getTimeout() override { return 20; }
  int64_t returnValue() override { return 0; }

protected:
  // Board games whose content is a side panel: shown, it takes the focus back to the row it
  // left.
  void showPanel(bool show);
  // ESC and MENU show the panel when it is hidden and hide it when it is shown; the key is
  // consumed. False for other keys.
  bool panelKey(ButtonCode code);
  // A board's cursor stepped through its cells in reading order: UP to the next cell, DOWN to
  // the one before, within 0 to cells - 1.
  static int stepCell(int index, ButtonCode code, int cells);
};

namespace games {

// The stick without the throttle, by the stick mode: horizontal and vertical values, -4000 to
// 4000.
void readStick(int* horizontal, int* vertical);

// The stick as one of the four directions, or none: beyond +-1000 on the axis that leads.
enum StickDirection { STICK_NONE, STICK_UP, STICK_RIGHT, STICK_DOWN, STICK_LEFT };
StickDirection stickDirection(int horizontal, int vertical);

// "Game Over", the best score and how to leave.
void drawGameOver(DisplayAdapter* adapter, int width, long score);

}  // namespace games
