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

namespace games {

// The stick without the throttle, by the stick mode: horizontal and vertical values, -4000 to
// 4000.
void readStick(int* horizontal, int* vertical);

// The stick as one of the four directions, or none: beyond +-1000 on the axis that leads.
enum StickDirection { STICK_NONE, STICK_UP, STICK_RIGHT, STICK_DOWN, STICK_LEFT };
StickDirection stickDirection(int horizontal, int vertical);

// "Game Over", the best score and how to leave.
void drawGameOver(DisplayAdapter* adapter, int width, long score);

// The game forms' frame: empty, the size of the form area (soft keys hidden).
void setUpGameForm(Form* form);

}  // namespace games
