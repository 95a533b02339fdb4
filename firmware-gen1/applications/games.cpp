/*
 * Builds the games menu and gives the games their common behaviour. The menu is a frame of links,
 * each holding the function that creates its game's form. Games derive from the base form here for
 * its side panel and cursor stepping, and call the free functions to read the stick, reduce it to
 * a direction and draw the end screen.
 */
#include "applications/games.h"

#include <stdio.h>

#include "lua/lua.h"
#include "applications/formchess.h"
#include "applications/formgomoku.h"
#include "applications/formsnake.h"
#include "applications/formtetris.h"
#include "runtime/config.h"
#include "runtime/fwstring.h"
#include "system-screens/systemhooks.h"
#include "ui/formmanager.h"
#include "ui/displayadapter.h"
#include "ui/textcomponents.h"

FormGames::FormGames() : title_(text(510)) {
  setTitle(&title_);
  setDisableButtons(true);
  Frame* frame = new Frame(int16_t(width), int16_t(height), 5, true, true);
  frame->addComponent(new Link("Snake", -1, FormSnake::instance, nullptr));
  frame->addComponent(new Link("Tetris", -1, FormTetris::instance, nullptr));
  frame->addComponent(new Link("Gomoku", -1, FormGomoku::instance, nullptr));
  frame->addComponent(new Link("Chess", -1, FormChess::instance, nullptr));
  Lua::appendLuaLinks(frame, 7);
  setComponent(frame);
  frame->setFocus(true, 0);
}

Form* FormGames::instance(void*) { return new FormGames(); }

bool FormGames::buttonClicked(ButtonCode code, int) {
  if (code != BTN_ESC) return false;
  removeForm();
  return true;
}

GameForm::GameForm() {
  setDisableButtons(true);
  setComponent(new Frame(int16_t(width), int16_t(height), 0, false, true));
}

// Hiding leaves focusedIndex alone, which is how the next showing finds the same row again.
void GameForm::showPanel(bool show) {
  content->setVisible(show);
  if (show) content->setFocus(true, content->focusedIndex);
}

bool GameForm::panelKey(ButtonCode code) {
  if (code != BTN_ESC && code != BTN_MENU) return false;
  showPanel(!content->isVisible());
  if (FormManager* m = FormManager::instance(nullptr)) m->keyConsumed = 1;
  return true;
}

// At either end the index stays where it is instead of wrapping: with 225 cells, UP on 224 gives
// 224.
int GameForm::stepCell(int index, ButtonCode code, int cells) {
  if (code == BTN_UP && index < cells - 1) return index + 1;
  if (code == BTN_DOWN && index > 0) return index - 1;
  return index;
}

namespace games {

void readStick(int* horizontal, int* vertical) {
  // Modes 1 and 3 (stored 0 and 2) have the throttle on the right stick's vertical.
  const bool modeOneOrThree = (config.stickMode & 1) == 0;
  *horizontal = config.controls.item(modeOneOrThree ? 3 : 0).getValue(true);
  *vertical = config.controls.item(modeOneOrThree ? 2 : 1).getValue(true);
}

// The larger deflection decides, so h = 1500 with v = -900 is right. Equal deflections give none,
// as does a leading value of exactly 1000.
StickDirection stickDirection(int h, int v) {
  const int ah = h < 0 ? -h : h, av = v < 0 ? -v : v;
  if (ah > av) {
    if (h > 1000) return STICK_RIGHT;
    if (h < -1000) return STICK_LEFT;
  } else if (av > ah) {
    if (v > 1000) return STICK_UP;
    if (v < -1000) return STICK_DOWN;
  }
  return STICK_NONE;
}

// The number passed to centredX matches the last argument of the string call it positions; change
// both together.
void drawGameOver(DisplayAdapter* a, int width, long score) {
  const char* over = "Game Over";
  const char* best = "Best Score:";
  char number[16];
  snprintf(number, sizeof number, "%ld", score);
  a->string(centredX(over, 2, width), 70, over, 2);
  a->string(centredX(best, 0, width), 94, best, 0);
  a->string(centredX(number, 2, width), 114, number, 2);
  a->string(5, 5, "ESC to exit", 0);
}

}  // namespace games
