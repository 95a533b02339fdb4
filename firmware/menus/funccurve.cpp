#include "menus/funccurve.h"

#include "menus/finetune.h"

namespace funccurve {

const int16_t kCurveTypeTexts[12] = {154, 301, 161, 162, 163, 164, 155, 156, 157, 158, 159, 160};

bool global(Model* model, int function) {
  ModelFunction* f = model->getFunction(function);
  return f && (f->flags & ModelFunction::G_CURVE);
}

FunctionSpec* record(Model* model, int mode, int function) {
  FlightMode* m = model->getFlightMode(mode);
  return m && model->getFunction(function) ? m->getSpec(function) : nullptr;
}

void copyCurve(Model* model, int from, int to, int function) {
  FunctionSpec* a = record(model, from, function);
  FunctionSpec* b = record(model, to, function);
  if (!a || !b || a == b) return;
  b->delayNeg = a->delayNeg;
  b->delayPos = a->delayPos;
  b->options = uint8_t((b->options & ~FunctionSpec::SMOOTH_CURVE) | (a->options & FunctionSpec::SMOOTH_CURVE));
  if (a->curveType == kFixedCurve) return;
  b->curveType = a->curveType;
  for (int k = 0; k < 9; ++k) {
    b->curveX[k] = a->curveX[k];
    b->curveY[k] = a->curveY[k];
  }
}

bool toggleGlobal(Model* model, int shown, int function) {
  ModelFunction* f = model->getFunction(function);
  if (!f) return false;
  f->flags ^= ModelFunction::G_CURVE;
  const bool now = f->flags & ModelFunction::G_CURVE;
  if (now)
    for (int i = 0; model->getFlightMode(i); ++i)
      if (i != shown) copyCurve(model, shown, i, function);
  return now;
}

void writeDelays(Model* model, int shown, int function, uint8_t negative, uint8_t positive) {
  if (!model->getFunction(function)) return;
  finetune::forModes(model, int16_t(shown), global(model, function), [&](FlightMode& mode, int) {
    if (FunctionSpec* s = mode.getSpec(function)) {
      s->delayNeg = negative;
      s->delayPos = positive;
    }
  });
}

int linkedFunctions(Model* model, int function, int out[3]) {
  ModelFunction* f = model->getFunction(function);
  if (!f) return 0;
  const int code = f->code;
  int16_t set[3] = {int16_t(code), 0, 0};
  int n = 1;
  if (model->modelType == MODEL_AERO && model->tailType == 4 && (code == FUNC_AILERON || code == FUNC_ELEVATOR)) {
    set[0] = FUNC_AILERON, set[1] = FUNC_ELEVATOR, n = 2;
  } else if (model->modelType == MODEL_AERO && model->tailType == 1 && (code == FUNC_ELEVATOR || code == FUNC_RUDDER)) {
    set[0] = FUNC_RUDDER, set[1] = FUNC_ELEVATOR, n = 2;
  } else if (model->modelType == MODEL_HELI && model->swashType != Model::kSwashMechanical && model->heliFlag != 1 &&
             (code == FUNC_CYCLIC_ROLL || code == FUNC_CYCLIC_ELEVATOR || code == FUNC_PITCH)) {
    set[0] = FUNC_CYCLIC_ELEVATOR, set[1] = FUNC_PITCH, set[2] = FUNC_CYCLIC_ROLL, n = 3;
  }
  int found = 0;
  for (int k = 0; k < n; ++k) {
    int index = -1;
    if (model->getFunctionById(set[k], &index) && index >= 0) out[found++] = index;
  }
  return found;
}

int writeFmDelay(Model* model, int shown, int function, bool on, bool allModes, int out[3]) {
  const int n = linkedFunctions(model, function, out);
  bool anyGlobal = allModes;
  for (int k = 0; k < n; ++k) anyGlobal = anyGlobal || global(model, out[k]);
  finetune::forModes(model, int16_t(shown), anyGlobal, [&](FlightMode& mode, int) {
    for (int k = 0; k < n; ++k)
      if (FunctionSpec* s = mode.getSpec(out[k]))
        s->options = uint8_t(on ? s->options | FunctionSpec::FM_DELAY : s->options & ~FunctionSpec::FM_DELAY);
  });
  return n;
}

void writeCurve(Model* model, int shown, int function, CurveType type, const int8_t* xs, const int8_t* ys) {
  FunctionSpec* s = record(model, shown, function);
  if (!s || s->curveType == kFixedCurve) return;
  finetune::forModes(model, int16_t(shown), global(model, function), [&](FlightMode& mode, int) {
    if (FunctionSpec* t = mode.getSpec(function)) {
      t->curveType = type;
      for (int k = 0; k < 9; ++k) {
        t->curveX[k] = xs[k];
        t->curveY[k] = ys[k];
      }
    }
  });
}

bool toggleSmooth(Model* model, int shown, int function) {
  FunctionSpec* s = record(model, shown, function);
  if (!s) return false;
  s->options ^= FunctionSpec::SMOOTH_CURVE;
  const uint8_t bit = s->options & FunctionSpec::SMOOTH_CURVE;
  if (global(model, function))
    for (int i = 0; FlightMode* mode = model->getFlightMode(i); ++i)
      if (FunctionSpec* t = mode->getSpec(function))
        t->options = uint8_t((t->options & ~FunctionSpec::SMOOTH_CURVE) | bit);
  return bit != 0;
}

}  // namespace funccurve
