// Snake: a snake on a wrapping 31 x 20 grid, steered by the stick or turned by UP and DOWN,
// eats fruits and grows by one cell per fruit until it runs into itself.
#pragma once

#include <stdint.h>

#include "runtime/vector.h"
#include "applications/games.h"

struct SnakeCell {
  int8_t x;
  int8_t y;
  bool operator==(const SnakeCell& o) const { return x == o.x && y == o.y; }
};

class FormSnake : public GameForm {
public:
  static constexpr int kColumns = 31, kRows = 20;
  // Start cells and fruits lie in columns 0-29 and rows 0-18.
  static constexpr int kFruitColumns = 30, kFruitRows = 19;
  static constexpr int kStepMs = 100;

  FormSnake();
  ~FormSnake() override = default;
  static Form* instance(void*);

  bool buttonClicked(ButtonCode code, int count) override;
  bool timerCallback() override;
  void printForm(DisplayAdapter* adapter) override;

  Vector<SnakeCell> body;  // head first
  int32_t direction = 0;   // 0 up, 1 right, 2 down, 3 left
  Vector<SnakeCell> fruits;
  int32_t batch = 10;
  uint8_t keyTaken = 0;
  uint8_t over = 0;
  uint16_t elapsed = 0;

  // One movement step (printForm takes it once every 100 ms).
  void step();

private:
  void init();
  void moveCell(SnakeCell& cell) const;
  void changeSnakeDirection();
  void generateFruit(const int& count);
  int fruitIndex(const SnakeCell& cell) const;
  bool occupied(const SnakeCell& cell) const;
};
