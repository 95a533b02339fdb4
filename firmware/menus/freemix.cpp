#include "menus/freemix.h"

#include "menus/finetune.h"

namespace freemix {

namespace {

enum : int16_t { kDotsText = 25, kButterflyText = 441 };

FunctionMixDest* connection(Model* model, int mix) { return mix >= 0 ? model->getMixConnection(mix) : nullptr; }

uint8_t withBit(uint8_t byte, uint8_t bit, bool on) { return uint8_t(on ? byte | bit : byte & ~bit); }

}  // namespace

int choices(Model* model, Choice* out, int capacity, int* sourceOnly) {
  int n = 0;
  *sourceOnly = 0;
  if (n < capacity) out[n++] = {0, kDotsText};
  for (int i = 0; ModelFunction* f = model->getFunction(i); ++i)
    if (n < capacity) out[n++] = {f->code, 0};
  if (model->modelType == MODEL_AERO && model->wingType != 0 && n < capacity) {
    out[n++] = {FUNC_BUTTERFLY, kButterflyText};
    *sourceOnly = 1;
  }
  return n;
}

const char* name(Model* model, int16_t code, bool source, int16_t* textId) {
  if (ModelFunction* f = model->getFunctionById(code)) return f->label.data;
  *textId = source && code == FUNC_BUTTERFLY ? kButterflyText : kDotsText;
  return nullptr;
}

bool global(Model* model, int mix) {
  FunctionMixDest* dest = connection(model, mix);
  return dest && (dest->flags & FunctionMixDest::ALL_MODES);
}

int rows(Model* model, int shown) {
  FlightMode* mode = model->getFlightMode(shown);
  return mode ? mode->mixValues.count : 0;
}

bool readRow(Model* model, int shown, int mix, RowView* out) {
  FunctionMixDest* dest = connection(model, mix);
  FunctionMix* r = record(model, shown, mix);
  if (!dest || !r) return false;
  *out = {dest->source, dest->destination, r->intensity, (dest->flags & FunctionMixDest::ALL_MODES) != 0};
  return true;
}

Ends ends(Model* model, int mix) {
  Ends e;
  if (FunctionMixDest* dest = connection(model, mix)) {
    e.source = dest->source;
    e.destination = dest->destination;
    e.global = (dest->flags & FunctionMixDest::ALL_MODES) != 0;
  }
  e.sourceNamed = model->getFunctionById(e.source) || e.source == FUNC_BUTTERFLY;
  e.throttleSource = e.source == FUNC_THROTTLE && model->getFunctionById(FUNC_THROTTLE);
  return e;
}

void CurveCopy::take(const FunctionMix& r) {
  type = r.curveType;
  for (int k = 0; k < 9; ++k) {
    xs[k] = r.curveX[k];
    ys[k] = r.curveY[k];
  }
}

FunctionMix* record(Model* model, int mode, int mix) {
  FlightMode* m = model->getFlightMode(mode);
  return m && mix >= 0 ? m->getMix(mix) : nullptr;
}

void copyToAll(Model* model, int from, int mix) {
  FunctionMix* shown = record(model, from, mix);
  if (!shown) return;
  for (int i = 0; FlightMode* mode = model->getFlightMode(i); ++i)
    if (FunctionMix* other = mode->getMix(mix))
      if (other != shown) *other = *shown;
}

bool toggleGlobal(Model* model, int shown, int mix) {
  FunctionMixDest* dest = connection(model, mix);
  if (!dest) return false;
  dest->flags ^= FunctionMixDest::ALL_MODES;
  const bool now = dest->flags & FunctionMixDest::ALL_MODES;
  if (now) copyToAll(model, shown, mix);
  return now;
}

void writeRow(Model* model, int shown, int mix, int16_t source, int16_t destination, int8_t value) {
  FunctionMixDest* dest = connection(model, mix);
  if (!dest) return;
  dest->source = source;
  dest->destination = destination;
  finetune::forModes(model, int16_t(shown), dest->flags & FunctionMixDest::ALL_MODES, [&](FlightMode& mode, int) {
    if (FunctionMix* r = mode.getMix(mix)) r->intensity = value;
  });
}

static bool aileronOrRudder(int16_t source) { return source == FUNC_AILERON || source == FUNC_RUDDER; }

FunctionMix newRecord(int8_t value, int16_t source) {
  FunctionMix r;
  r.intensity = value;
  r.options = uint8_t((aileronOrRudder(source) ? 0 : FunctionMix::DIRECTION) | FunctionMix::S_DIFF);
  r.mixSwitch = SwitchItem(true, true);
  return r;
}

bool throttleAsymmetric(int16_t source, bool choice) { return source == FUNC_THROTTLE ? choice : true; }

int create(Model* model, int16_t source, int16_t destination, int8_t value, bool throttleChoice, int* index) {
  const int r = model->addMix(newRecord(value, source), source, destination, throttleChoice);
  if (r == 0) *index = model->mixes.count - 1;
  return r;
}

void update(Model* model, int mix, int16_t source, int16_t destination, int8_t value, bool throttleChoice) {
  FunctionMixDest* dest = connection(model, mix);
  if (!dest) return;
  dest->source = source;
  dest->destination = destination;
  dest->flags = withBit(dest->flags, FunctionMixDest::FROM_LOW_END, throttleAsymmetric(source, throttleChoice));
  for (int i = 0; FlightMode* mode = model->getFlightMode(i); ++i)
    if (FunctionMix* r = mode->getMix(mix)) {
      r->intensity = value;
      r->options = withBit(r->options, FunctionMix::DIRECTION, !aileronOrRudder(source));
    }
}

void writeSettings(Model* model, int shown, int mix, const Settings& s) {
  if (!connection(model, mix)) return;
  finetune::forModes(model, int16_t(shown), global(model, mix), [&](FlightMode& mode, int) {
    FunctionMix* r = mode.getMix(mix);
    if (!r) return;
    r->intensity = s.value;
    r->delayNeg = s.delays[0];
    r->delayPos = s.delays[1];
    r->switchDelayNeg = s.delays[2];
    r->switchDelayPos = s.delays[3];
    r->mixSwitch = s.mixSwitch;
    for (int k = 0; k < s.outputs && k < 4; ++k) {
      r->outputPos[k] = s.outputPos[k];
      r->outputNeg[k] = s.outputNeg[k];
    }
  });
}

int link(const FunctionMix& r, int which) {
  return which == 0 ? (r.options & FunctionMix::M_LINK_MASK) >> 1 : (r.options & FunctionMix::S_LINK_MASK) >> 3;
}

void toggleOption(Model* model, int shown, int mix, Option option) {
  FunctionMixDest* dest = connection(model, mix);
  FunctionMix* r = record(model, shown, mix);
  if (!dest || !r) return;
  uint8_t& o = r->options;
  switch (option) {
    case OPT_DIRECTION: o ^= FunctionMix::DIRECTION; break;
    case OPT_MASTER_LINK: o = uint8_t((o & ~FunctionMix::M_LINK_MASK) | ((link(*r, 0) + 1) % 3) << 1); break;
    case OPT_SLAVE_LINK: o = uint8_t((o & ~FunctionMix::S_LINK_MASK) | ((link(*r, 1) + 1) % 3) << 3); break;
    case OPT_TRIM: o ^= FunctionMix::M_TRIM; break;
    case OPT_SLAVE_DR: o ^= FunctionMix::S_DR; break;
    case OPT_DIFF: o ^= FunctionMix::S_DIFF; break;
    case OPT_THROTTLE_ASYMMETRIC: dest->flags ^= FunctionMixDest::FROM_LOW_END; break;
  }
  if (dest->flags & FunctionMixDest::ALL_MODES) copyToAll(model, shown, mix);
}

int effectiveValue(int value, bool switchAssigned, int16_t weight) {
  if (!switchAssigned) return value;
  const int product = int(weight) * value;
  return product / 4000 + (product % 4000 > 2000 ? 1 : 0);
}

int16_t markerOutput(const FunctionMixDest& dest) {
  return dest.delayedSwitch == 0 ? 0 : int16_t(int(dest.outputA) * 4000 / dest.delayedSwitch);
}

void writeCurve(Model* model, int shown, int mix, CurveType type, const int8_t* xs, const int8_t* ys) {
  if (!connection(model, mix)) return;
  finetune::forModes(model, int16_t(shown), global(model, mix), [&](FlightMode& mode, int) {
    FunctionMix* r = mode.getMix(mix);
    if (!r) return;
    r->curveType = type;
    for (int k = 0; k < 9; ++k) {
      r->curveX[k] = xs[k];
      r->curveY[k] = ys[k];
    }
  });
}

bool toggleSmooth(Model* model, int shown, int mix) {
  FunctionMix* r = record(model, shown, mix);
  if (!r) return false;
  r->smoothCurve = r->smoothCurve ? 0 : 1;
  if (global(model, mix))
    for (int i = 0; FlightMode* mode = model->getFlightMode(i); ++i)
      if (FunctionMix* other = mode->getMix(mix)) other->smoothCurve = r->smoothCurve;
  return r->smoothCurve != 0;
}

}  // namespace freemix
