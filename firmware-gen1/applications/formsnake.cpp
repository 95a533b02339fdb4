/*
 * Runs the snake on two clocks: each timer tick adds 20 ms and reads the stick, while drawing
 * takes a movement step once 100 ms have gathered. Stick and turn keys set the direction that the
 * next step applies to the head. A step tests the new head against the body, then against the
 * fruits, and either grows the body or shifts it. Once the game is over, drawing shows just the
 * end screen.
 */
#include "applications/formsnake.h"

#include "applications/games.h"
#include "runtime/random.h"
#include "ui/displayadapter.h"

FormSnake::FormSnake() {
  init();
}

Form* FormSnake::instance(void*) { return new FormSnake(); }

void FormSnake::init() {
  body.clear();
  fruits.clear();
  SnakeCell start;
  start.y = int8_t(rnd() % kFruitRows);
  start.x = int8_t(rnd() % kFruitColumns);
  body.append(start);
  const int d = rnd() & 3;
  direction = d;
  for (int i = 0; i < 3; ++i) {
    SnakeCell next = body[unsigned(body.count - 1)];
    moveCell(next);
    body.append(next);
  }
  // The body was laid outwards from the head along d, so the snake must set off the opposite way.
  // With d = 1 the cells run to the right of the head and it starts moving left (3).
  direction = (d + 2) % 4;
  batch = 10;
  generateFruit(batch);
  keyTaken = 0;
}

// The edge is tested before the step, so a coordinate never leaves the grid: going right from x =
// 30 gives 0.
void FormSnake::moveCell(SnakeCell& c) const {
  switch (direction) {
    case 0: c.y = int8_t(c.y == 0 ? kRows - 1 : c.y - 1); break;
    case 1: c.x = int8_t(c.x == kColumns - 1 ? 0 : c.x + 1); break;
    case 2: c.y = int8_t(c.y == kRows - 1 ? 0 : c.y + 1); break;
    default: c.x = int8_t(c.x == 0 ? kColumns - 1 : c.x - 1); break;
  }
}

bool FormSnake::occupied(const SnakeCell& c) const {
  for (unsigned i = 0; i < body.count; ++i)
    if (body[i] == c) return true;
  for (unsigned i = 0; i < fruits.count; ++i)
    if (fruits[i] == c) return true;
  return false;
}

// Draws random cells until one is free; the scan before each draw keeps the loop from running
// forever on a full area.
void FormSnake::generateFruit(const int& n) {
  while (int(fruits.count) < n) {
    // With the fruit area covered no fruit can be placed: the batch ends smaller (or empty,
    // and the game is won).
    bool free = false;
    for (int y = 0; y < kFruitRows && !free; ++y)
      for (int x = 0; x < kFruitColumns && !free; ++x)
        free = !occupied(SnakeCell{int8_t(x), int8_t(y)});
    if (!free) return;
    SnakeCell c;
    c.y = int8_t(rnd() % kFruitRows);
    c.x = int8_t(rnd() % kFruitColumns);
    if (!occupied(c)) fruits.append(c);
  }
}

// A missing cell also gives 0, so call this only after a match, as step() does.
int FormSnake::fruitIndex(const SnakeCell& c) const {
  for (unsigned i = 0; i < fruits.count; ++i)
    if (fruits[i] == c) return int(i);
  return 0;
}

void FormSnake::changeSnakeDirection() {
  int h, v;
  games::readStick(&h, &v);
  int wanted = -1;
  switch (games::stickDirection(h, v)) {
    case games::STICK_UP: wanted = 0; break;
    case games::STICK_RIGHT: wanted = 1; break;
    case games::STICK_DOWN: wanted = 2; break;
    case games::STICK_LEFT: wanted = 3; break;
    default: return;
  }
  // A stick push straight against the current direction is ignored.
  if (wanted != (direction + 2) % 4) direction = wanted;
}

bool FormSnake::buttonClicked(ButtonCode code, int) {
  if (keyTaken) return false;
  switch (code) {
    case BTN_UP:
      // Keys turn relative to the heading, UP clockwise and DOWN the other way; adding 3 instead
      // of subtracting 1 keeps the value within 0 to 3.
      direction = (direction + 1) % 4;
      keyTaken = 1;
      return false;
    case BTN_DOWN:
      direction = (direction + 3) % 4;
      keyTaken = 1;
      return false;
    case BTN_ESC:
      removeForm();
      return true;
    default:
      keyTaken = 1;
      return false;
  }
}

bool FormSnake::timerCallback() {
  elapsed = uint16_t(elapsed + 20);
  keyTaken = 0;
  changeSnakeDirection();
  return true;
}

void FormSnake::step() {
  SnakeCell head = body[0];
  if (!over) moveCell(head);
  // The tail has not moved yet, so entering the cell it still occupies also ends the game.
  for (unsigned i = 0; i < body.count; ++i) {
    if (body[i] == head) {
      over = 1;
      return;
    }
  }
  bool ate = false;
  for (unsigned i = 0; i < fruits.count && !ate; ++i) ate = fruits[i] == head;
  if (ate) {
    // Growth is a new head with the tail left in place.
    body.insertAt(head, 0);
    fruits.removeAt(unsigned(fruitIndex(head)));
    if (fruits.count == 0) {
      // Batches shrink from 10 to 9 and so on, then stay at 1.
      if (batch > 1) --batch;
      generateFruit(batch);
      // Nowhere left for a fruit: the snake fills the field and the game is won.
      if (fruits.count == 0) over = 1;
    }
    return;
  }
  // Runs from the tail forwards so that each cell takes its neighbour's position before that is
  // overwritten.
  for (unsigned i = body.count - 1; i > 0; --i) body[i] = body[i - 1];
  body[0] = head;
}

void FormSnake::printForm(DisplayAdapter* a) {
  if (elapsed >= kStepMs) {
    elapsed = 0;
    step();
  }
  if (over) {
    games::drawGameOver(a, width, long(body.count));
    return;
  }
  for (unsigned i = 0; i < body.count; ++i)
    a->filledRectangle(10 * body[i].x, 10 * body[i].y, 9, 9);
  for (unsigned i = 0; i < fruits.count; ++i)
    a->circle(10 * fruits[i].x + 4, 10 * fruits[i].y + 4, 4);
}
