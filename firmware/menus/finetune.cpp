#include "menus/finetune.h"

#include <math.h>

namespace {

uint8_t symmetricDisplay = 1;

int clampTo(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

}  // namespace

uint8_t SymmetricDisp_Toggle() {
  symmetricDisplay = symmetricDisplay ? 0 : 1;
  return symmetricDisplay;
}

uint8_t SymmetricDisp_Get() { return symmetricDisplay; }

void SymmetricDisp_Reset() { symmetricDisplay = 1; }

namespace finetune {

bool singleDirectionThrottle(Model* model, const ModelFunction* function) {
  return function && function->code == FUNC_THROTTLE &&
         (model->optionWord & Model::OW_MOTOR_SINGLE_DIRECTION);
}

bool drGlobal(Model* model, int function) {
  const ModelFunction* f = model->getFunction(function);
  return f && (f->flags & ModelFunction::G_DR);
}

void copyDrExpo(Model* model, int from, int to, int function) {
  FlightMode* a = model->getFlightMode(from);
  FlightMode* b = model->getFlightMode(to);
  FunctionSpec* s = a ? a->getSpec(function) : nullptr;
  FunctionSpec* t = b ? b->getSpec(function) : nullptr;
  if (!s || !t || s == t) return;
  for (int p = 0; p < 3; ++p)
    for (int side = 0; side < 2; ++side) {
      t->rate[p][side] = s->rate[p][side];
      t->expos[p][side] = s->expos[p][side];
    }
  t->drSwitch = s->drSwitch;
  const uint8_t keep = FunctionSpec::SYM | FunctionSpec::SMOOTH_DR;
  t->options = uint8_t((t->options & ~keep) | (s->options & keep));
}

void symmetricCarry(const int8_t old[4], int values[4], int edited) {
  const int pair = edited & ~1, other = edited ^ 1;
  const int lo = pair == DR_RATE_NEG ? 0 : -100, hi = pair == DR_RATE_NEG ? 125 : 100;
  values[other] = clampTo(values[other] + values[edited] - old[edited], lo, hi);
}

void writeDrExpo(Model* model, int16_t shown, int function, int position, const int values[4],
                 const SwitchItem& rateSwitch) {
  forModes(model, shown, drGlobal(model, function), [&](FlightMode& mode, int) {
    if (FunctionSpec* t = mode.getSpec(function)) {
      t->setRawDrExpo(int8_t(values[DR_RATE_NEG]), int8_t(values[DR_RATE_POS]),
                      int8_t(values[DR_EXPO_NEG]), int8_t(values[DR_EXPO_POS]), position);
      t->drSwitch = rateSwitch;
    }
  });
}

void clearDrExpo(Model* model, int16_t shown, int function, int position, bool rates) {
  forModes(model, shown, drGlobal(model, function), [&](FlightMode& mode, int) {
    FunctionSpec* t = mode.getSpec(function);
    if (!t) return;
    int8_t rn, rp, en, ep;
    t->getRawDrExpo(&rn, &rp, &en, &ep, position);
    if (rates) rn = rp = 100;
    else en = ep = 0;
    t->setRawDrExpo(rn, rp, en, ep, position);
  });
}

bool fixProportional(Model* model, int16_t shown, int function) {
  FlightMode* mode = model->getFlightMode(shown);
  FunctionSpec* s = mode ? mode->getSpec(function) : nullptr;
  if (!s || !s->drSwitch.isAssigned() || !(s->options & FunctionSpec::SMOOTH_DR)) return false;
  float en, ep, rn, rp;
  s->getRawExpo(&en, &ep);
  s->getRawDr(&rn, &rp);
  const int8_t v[4] = {roundPercent(rn), roundPercent(rp), roundPercent(en), roundPercent(ep)};
  forModes(model, shown, drGlobal(model, function), [&](FlightMode& m, int) {
    FunctionSpec* t = m.getSpec(function);
    if (!t) return;
    for (int p = 0; p < 3; ++p) t->setRawDrExpo(v[0], v[1], v[2], v[3], p);
    t->drSwitch.reset();
  });
  return true;
}

void toggleProportional(Model* model, int16_t shown, int function) {
  FlightMode* mode = model->getFlightMode(shown);
  FunctionSpec* s = mode ? mode->getSpec(function) : nullptr;
  if (!s) return;
  s->options ^= FunctionSpec::SMOOTH_DR;
  const uint8_t bit = s->options & FunctionSpec::SMOOTH_DR;
  auto mark = [bit](FunctionSpec& t) {
    t.options = uint8_t((t.options & ~FunctionSpec::SMOOTH_DR) | bit);
    if (bit && (t.drSwitch.flags & SwitchItem::PROPORTIONAL_ALLOWED))
      t.drSwitch.flags |= SwitchItem::PROPORTIONAL;
  };
  forModes(model, shown, drGlobal(model, function), [&](FlightMode& m, int) {
    if (FunctionSpec* t = m.getSpec(function)) mark(*t);
  });
}

void toggleSymmetric(Model* model, int16_t shown, int function) {
  FlightMode* mode = model->getFlightMode(shown);
  FunctionSpec* s = mode ? mode->getSpec(function) : nullptr;
  if (!s) return;
  s->options ^= FunctionSpec::SYM;
  const uint8_t bit = s->options & FunctionSpec::SYM;
  forModes(model, shown, drGlobal(model, function), [&](FlightMode& m, int) {
    if (FunctionSpec* t = m.getSpec(function))
      t->options = uint8_t((t->options & ~FunctionSpec::SYM) | bit);
  });
}

int drPositionInForce(Model* model, int16_t shown, int function, int current) {
  FlightMode* mode = model->getFlightMode(shown);
  FunctionSpec* s = mode && model->getFunction(function) ? mode->getSpec(function) : nullptr;
  if (!s) return current;
  float fraction;
  return s->getExpoIndex(&fraction);
}

int8_t roundPercent(float fraction) { return int8_t(lroundf(fraction * 100.0f)); }

}  // namespace finetune
