/*
 * Carries out the edits of dual rates, exponentials and digital trims on the model's flight modes.
 * A rate edit finds its reach through drGlobal and lets forModes visit the modes, while a trim
 * edit stores its scope first and spreadTrim then copies the shown mode's trim to those sharing
 * it. Missing modes or function records are skipped. The symmetric display flag is the one piece
 * of state kept here between calls; the rest lives in the model or with the caller.
 */
#include "menus/finetune.h"

#include <math.h>

#include "ui/images_sources.h"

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

DrShown drShown(const FunctionSpec& spec, int position) {
  DrShown d;
  spec.getRawDrExpo(&d.values[DR_RATE_NEG], &d.values[DR_RATE_POS], &d.values[DR_EXPO_NEG], &d.values[DR_EXPO_POS],
                    position);
  d.rateSwitch = spec.drSwitch;
  d.proportional = (spec.options & FunctionSpec::SMOOTH_DR) != 0;
  d.symmetric = (spec.options & FunctionSpec::SYM) != 0;
  return d;
}

DrLocked drLocked(bool twoSided) {
  const bool sym = SymmetricDisp_Get() != 0;
  return {sym, sym || !twoSided};
}

void copyDrExpo(Model* model, int from, int to, int function) {
  FlightMode* a = model->getFlightMode(from);
  FlightMode* b = model->getFlightMode(to);
  FunctionSpec* s = a ? a->getSpec(function) : nullptr;
  FunctionSpec* t = b ? b->getSpec(function) : nullptr;
  // Nothing is copied when both numbers lead to the same record or either record is missing.
  if (!s || !t || s == t) return;
  for (int p = 0; p < 3; ++p)
    for (int side = 0; side < 2; ++side) {
      t->rate[p][side] = s->rate[p][side];
      t->expos[p][side] = s->expos[p][side];
    }
  t->drSwitch = s->drSwitch;
  // Only these two option bits travel; the target keeps its others.
  const uint8_t keep = FunctionSpec::SYM | FunctionSpec::SMOOTH_DR;
  t->options = uint8_t((t->options & ~keep) | (s->options & keep));
}

void symmetricCarry(const int8_t old[4], int values[4], int edited) {
  // The boxes pair as 0/1 and 2/3, so clearing the lowest bit gives the pair and flipping it gives
  // the partner.
  const int pair = edited & ~1, other = edited ^ 1;
  const int lo = pair == DR_RATE_NEG ? 0 : -100, hi = pair == DR_RATE_NEG ? 125 : 100;
  // The step is added to the partner's own value, so a difference between the sides is kept until
  // a limit cuts it. With stored rates 80/100 and the positive box moved to 110, the negative
  // becomes 80 + 110 - 100 = 90; from 120 it would stop at 125.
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
    // All four values are read from each mode's own record because they are written back together;
    // the pair not being reset keeps what that mode had.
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
  // The values in force are taken from the shown mode before the first write, since the loop below
  // overwrites that mode as well.
  s->getRawExpo(&en, &ep);
  s->getRawDr(&rn, &rp);
  const int8_t v[4] = {roundPercent(rn), roundPercent(rp), roundPercent(en), roundPercent(ep)};
  forModes(model, shown, drGlobal(model, function), [&](FlightMode& m, int) {
    FunctionSpec* t = m.getSpec(function);
    if (!t) return;
    // With the same values in all three positions, it no longer matters which one is selected once
    // the switch is emptied.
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
  // The shown mode's new state is copied to the others instead of inverting each, so modes that
  // differed before end up alike.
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
  // The function is checked as well as the record, so a missing function also returns the caller's
  // current position.
  FunctionSpec* s = mode && model->getFunction(function) ? mode->getSpec(function) : nullptr;
  if (!s) return current;
  float fraction;
  return s->getExpoIndex(&fraction);
}

// *input must keep its value between calls, as the previous reading is taken from it. Going from 4
// to 25 returns 1, and going on from 25 to 40 returns 0, so the focus moves once per crossing. A
// missing function leaves both values alone and returns 0.
int followStick(Model* model, int function, int16_t* input, int16_t* output) {
  const int16_t previous = *input;
  if (ModelFunction* f = model->getFunction(function)) {
    *input = f->delayState;
    *output = f->output;
  }
  if (*input > 10 && previous <= 10) return 1;
  if (*input < -10 && previous >= -10) return -1;
  return 0;
}

// Halves round away from zero: 0.875 gives 88. The percentage must fit an int8_t, so 1.27 is the
// largest fraction.
int8_t roundPercent(float fraction) { return int8_t(lroundf(fraction * 100.0f)); }

int trimChoice(Model* model, int shown, int trim) {
  FlightMode* mode = model->getFlightMode(shown);
  if (trim < 0 || trim >= FlightMode::kTrims) return 1;
  // The global flag outranks the group. Otherwise the choice is the group plus one: group 0 gives
  // 1, group 2 gives 3.
  if (model->globalTrims[trim]) return 0;
  return mode ? 1 + mode->trims[trim].group() : 1;
}

const Image* scopePicture(int choice) {
  switch (choice) {
    case 1: return &Images::Single;
    case 2: return &Images::FM_A;
    case 3: return &Images::FM_B;
    default: return &Images::Global;
  }
}

namespace {

// Trim t of `from` (and the control of trims 5 and 6) into `to`.
void copyTrimEntry(FlightMode& from, FlightMode& to, int trim) {
  to.trims[trim] = from.trims[trim];
  // Only the trims at index 4 and 5 have a control of their own, held at index 0 and 1.
  if (trim >= 4) to.trimControls[trim - 4] = from.trimControls[trim - 4];
}

bool specialTarget(int f) {
  return f <= 0 || f == TrimParams::FUNC_TRIM || f == TrimParams::FUNC_TRIM_AUTOZERO ||
         f == TrimParams::FUNC_TRIM_SELF_CENTRE || f == TrimParams::FUNC_TRIM_RAW;
}

}  // namespace

void spreadTrim(Model* model, int shown, int trim) {
  FlightMode* from = model->getFlightMode(shown);
  if (!from || trim < 0 || trim >= FlightMode::kTrims) return;
  const bool global = model->globalTrims[trim] != 0;
  const uint8_t group = from->trims[trim].group();
  // Group 0 means separate. Without this return, every other separate mode would match the
  // comparison below and be overwritten.
  if (!global && group == 0) return;
  for (int i = 0; FlightMode* to = model->getFlightMode(i); ++i) {
    if (i == shown) continue;
    if (global || to->trims[trim].group() == group) copyTrimEntry(*from, *to, trim);
  }
}

// The scope is written before spreadTrim runs because spreadTrim reads it back from the model. A
// mode that joins a group therefore imposes its own trim on the modes already in it. Any choice
// outside 1-3 counts as global.
void applyTrimChoice(Model* model, int shown, int trim, int choice) {
  FlightMode* from = model->getFlightMode(shown);
  if (!from || trim < 0 || trim >= FlightMode::kTrims) return;
  if (choice >= 1 && choice <= 3) {
    model->globalTrims[trim] = 0;
    from->trims[trim].setGroup(uint8_t(choice - 1));
  } else {
    model->globalTrims[trim] = 1;
    // The group is cleared before the copies are made, so all modes receive group 0 and are
    // separate if the trim later stops being global.
    from->trims[trim].setGroup(0);
  }
  if (choice != 1) spreadTrim(model, shown, trim);
}

int trimTargets(Model* model, TrimTarget* out, int capacity) {
  int n = 0;
  auto add = [&](int16_t code, int16_t textId) {
    // Counting goes on past the capacity, so the result is the full number of targets and may
    // exceed what was written. With 8 functions it is 1 + 8 + 4 = 13, even if only 10 fit.
    if (n < capacity) out[n] = {code, textId};
    ++n;
  };
  add(0, 25);
  for (int i = 0; ModelFunction* f = model->getFunction(i); ++i) add(f->code, 0);
  add(TrimParams::FUNC_TRIM, 602);
  add(TrimParams::FUNC_TRIM_AUTOZERO, 603);
  add(TrimParams::FUNC_TRIM_RAW, 254);
  add(TrimParams::FUNC_TRIM_SELF_CENTRE, 252);
  return n;
}

void trimModesHidden(Model* model, const FlightMode& mode, bool hidden[FlightMode::kTrims]) {
  // All flags are cleared in a pass of their own because the main loop also marks trims further
  // on.
  for (int t = 0; t < FlightMode::kTrims; ++t) hidden[t] = false;
  for (int t = 0; t < FlightMode::kTrims; ++t) {
    const int f = mode.trims[t].funcId;
    if (specialTarget(f)) {
      hidden[t] = true;
      continue;
    }
    if (model->modelType == MODEL_AERO && ((model->tailType == 1 && f == FUNC_RUDDER) ||
                                           (model->tailType == 4 && f == FUNC_ELEVATOR)))
      hidden[t] = true;
    if (model->modelType == MODEL_HELI && model->swashType != Model::kSwashMechanical &&
        model->heliFlag != 1 && (f == FUNC_CYCLIC_ROLL || f == FUNC_CYCLIC_ELEVATOR))
      hidden[t] = true;
    // A function shows its mode at its first trim only: if trims 0 and 3 both act on it, trim 3 is
    // hidden. Special targets have left the loop by now, so they are not compared.
    for (int u = t + 1; u < FlightMode::kTrims; ++u)
      if (mode.trims[u].funcId == f) hidden[u] = true;
  }
}

// The trim number matters only to the two single-trim actions. Each mode is handled directly,
// whatever the trim's scope, and clearing zeroes the stored value along with the current one.
void trimMemory(Model* model, int action, int trim) {
  for (int i = 0; FlightMode* mode = model->getFlightMode(i); ++i)
    for (int t = 0; t < FlightMode::kTrims; ++t) {
      const bool one = t == trim;
      TrimParams& p = mode->trims[t];
      if (action == STORE_ALL || (action == STORE_ONE && one)) p.storeTrims();
      if (action == CLEAR_ALL || (action == CLEAR_ONE && one)) p.value = p.stored = 0;
    }
}

}  // namespace finetune
