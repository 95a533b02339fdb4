#include "menus/wingmix.h"

#include "menus/finetune.h"

namespace wingmix {

namespace {

// A flight mode holds four values a side: a column count beyond that is cut.
int clampColumns(int n) { return n < 0 ? 0 : n > 4 ? 4 : n; }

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
  n = clampColumns(n);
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

// ---- Aileron differential

namespace {

constexpr uint8_t kDiffBit = 0x10;  // "G-ADiff"
int diffClamp(int v) { return v < 0 ? 0 : v > kDiffMax ? kDiffMax : v; }

}  // namespace

int diffServos(Model* model) {
  const int n = model->getServoCount(FUNC_AILERON);
  return n > 4 ? 4 : n;
}

bool diffGlobal(Model* model) { return (model->globalBits & kDiffBit) != 0; }

void copyDiff(Model* model, int from, int to) {
  FlightMode* a = model->getFlightMode(from);
  FlightMode* b = model->getFlightMode(to);
  if (!a || !b || a == b) return;
  for (int k = 0; k < 4; ++k) {
    b->aDiffPos[k] = a->aDiffPos[k];
    b->aDiffNeg[k] = a->aDiffNeg[k];
  }
  b->aDiffSwitch = a->aDiffSwitch;
  b->aDiffVal = a->aDiffVal;
}

bool toggleDiffGlobal(Model* model, int shown) {
  model->globalBits ^= kDiffBit;
  const bool now = diffGlobal(model);
  if (now)
    for (int i = 0; model->getFlightMode(i); ++i) copyDiff(model, shown, i);
  return now;
}

void editDiff(Model* model, int shown, int n, const int up[4], const int down[4], int side, int column,
              bool symmetric) {
  FlightMode* s = model->getFlightMode(shown);
  if (!s) return;
  n = clampColumns(n);
  int dUp = 0, dDown = 0;
  if (column >= 0 && column < n) {
    if (side == 0) dUp = up[column] - s->aDiffPos[column];
    if (side == 1) dDown = down[column] - s->aDiffNeg[column];
  }
  finetune::forModes(model, int16_t(shown), diffGlobal(model), [&](FlightMode& mode, int) {
    rowEdit(mode.aDiffPos, up, n, dUp, 0, kDiffMax, symmetric);
    rowEdit(mode.aDiffNeg, down, n, dDown, 0, kDiffMax, symmetric);
  });
}

void writeDiffAdjust(Model* model, int shown, const SwitchItem& control, int8_t amount) {
  finetune::forModes(model, int16_t(shown), diffGlobal(model), [&](FlightMode& mode, int) {
    mode.aDiffSwitch = control;
    mode.aDiffVal = amount;
  });
}

int diffAdjust(SwitchItem control, int amount) { return control.isAssigned() ? control.getValue() * amount / 4000 : 0; }

void applyDiff(Model* model, int shown, int n, const int up[4], const int down[4], int adjust) {
  n = clampColumns(n);
  finetune::forModes(model, int16_t(shown), diffGlobal(model), [&](FlightMode& mode, int) {
    for (int j = 0; j < n; ++j) {
      mode.aDiffPos[j] = int8_t(diffClamp(up[j] + adjust));
      mode.aDiffNeg[j] = int8_t(diffClamp(down[j] - adjust));
    }
    mode.aDiffVal = 0;
  });
}

int brakeShare(Model* model, const FlightMode& mode, int servo) {
  const int a = model->delayedValues[0], b = model->delayedValues[1];
  return (mode.brakeDiff[servo] * a + a * b * mode.brakeAdjust[3] / 4000) / 4000;
}

int effectiveUp(int travel, int adjust, int brake) { return diffClamp(travel + adjust + (brake > 0 ? brake : 0)); }
int effectiveDown(int travel, int adjust, int brake) { return diffClamp(travel - adjust - (brake < 0 ? brake : 0)); }

// ---- Snap roll

bool snapApplies(Model* model) {
  return model->modelType == MODEL_AERO && (model->tailType == 0 || model->tailType == 2 || model->tailType == 3);
}

bool snapGlobal(Model* model) { return (model->receiverStatus & Model::RS_G_SNAPROLL) != 0; }

void writeSnap(Model* model, int shown, const SnapRoll& record) {
  finetune::forModes(model, int16_t(shown), snapGlobal(model), [&](FlightMode& mode, int) { mode.snapRoll = record; });
}

void copySnap(Model* model, int from) {
  FlightMode* source = model->getFlightMode(from);
  if (!source) return;
  for (int i = 0; FlightMode* mode = model->getFlightMode(i); ++i)
    if (mode != source) mode->snapRoll = source->snapRoll;
}

bool toggleSnapGlobal(Model* model, int shown) {
  model->receiverStatus ^= Model::RS_G_SNAPROLL;
  const bool now = snapGlobal(model);
  if (now) copySnap(model, shown);
  return now;
}

int snapRunning(Model* model) { return model->snapRollValue != 0 ? model->snapRollDirection : -1; }

}  // namespace wingmix
