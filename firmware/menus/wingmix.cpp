#include "menus/wingmix.h"

#include "menus/finetune.h"

namespace wingmix {

namespace {

// The bits of the model's global flags ("G-VTail", "G-Ailvator", "G-Delta").
uint8_t globalBit(Tail tail) { return tail == VTAIL ? 0x08 : tail == AILEVATOR ? 0x02 : 0x04; }

}  // namespace

int tailType(Tail tail) { return tail == VTAIL ? 1 : tail == AILEVATOR ? 2 : 4; }

bool applies(Model* model, Tail tail) { return model->modelType == MODEL_AERO && model->tailType == tailType(tail); }

int columns(Model* model, Tail tail) {
  if (tail != DELTA) return 2;
  const int n = model->getServoCount(FUNC_AILERON);
  return n > 4 ? 4 : n;
}

int16_t secondFunction(Tail tail) { return tail == VTAIL ? FUNC_RUDDER : FUNC_AILERON; }

bool global(Model* model, Tail tail) { return (model->globalBits & globalBit(tail)) != 0; }

void copyShares(Model* model, int from, int to, int n) {
  FlightMode* a = model->getFlightMode(from);
  FlightMode* b = model->getFlightMode(to);
  if (!a || !b || a == b) return;
  for (int c = 0; c < n && c < 4; ++c) {
    b->ailevator[c] = a->ailevator[c];
    b->ailevator[4 + c] = a->ailevator[4 + c];
  }
}

void editShares(Model* model, int shown, Tail tail, int n, const int boxes[2][4], int row, int column,
                bool symmetric) {
  FlightMode* s = model->getFlightMode(shown);
  if (!s || row < 0 || row > 1 || column < 0 || column >= n) return;
  int delta[2] = {0, 0};
  delta[row] = boxes[row][column] - s->ailevator[4 * row + column];
  finetune::forModes(model, int16_t(shown), global(model, tail), [&](FlightMode& mode, int) {
    rowEdit(mode.ailevator, boxes[0], n, delta[0], -100, 100, symmetric);
    rowEdit(mode.ailevator + 4, boxes[1], n, delta[1], -100, 100, symmetric);
  });
}

bool toggleGlobal(Model* model, int shown, Tail tail, int n) {
  model->globalBits ^= globalBit(tail);
  const bool now = global(model, tail);
  if (now)
    for (int i = 0; model->getFlightMode(i); ++i) copyShares(model, shown, i, n);
  return now;
}

}  // namespace wingmix
