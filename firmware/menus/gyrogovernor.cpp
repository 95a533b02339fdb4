/*
 * Translates the settings shown in the gyro and governor forms to the bytes stored per flight
 * mode, and back. read and write mirror each other: both find the tuning byte through tuningOf and
 * the switch through switchOf, so a change to one side's scaling needs the same change on the
 * other. write asks common whether one mode or all of them are meant, while flipCommon changes
 * that flag and uses copy to make the modes equal. The function argument is a position in the
 * function list, not a function code.
 */
#include "menus/gyrogovernor.h"

#include "gen_traits.h"

namespace gyrogov {

namespace {

int limit(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

// Where a position's tuning value lives: the curve's output points 4 to 6 themselves, or the
// `FunctionSpec`'s own ranges (which the file writes there).
int8_t& tuningOf(FunctionSpec& s, int position) {
  // Points 0 to 2 of the curve hold the values, so position 0 to 2 uses curveY[3] to curveY[5]
  // here.
  return gen::kGainsInCurvePoints ? s.curveY[3 + position] : s.weights[position];
}

SwitchItem& switchOf(FlightMode& mode, int channel, int position) {
  return channel == kGovernor ? mode.governorSwitches[position] : mode.gyroSwitches[channel][position];
}

}  // namespace

int16_t functionCode(int channel) {
  static const int16_t kCodes[4] = {12, 33, 34, 13};
  return channel >= 0 && channel <= kGovernor ? kCodes[channel] : 0;
}

FunctionSpec* specCreated(Model* model, FlightMode& mode, int index) {
  // Entry n belongs to the model's function n, so gaps are filled in list order: with two entries
  // and index 4, entries 2, 3 and 4 are appended. A negative index appends nothing.
  while (index >= 0 && mode.specs.count <= index && mode.specs.count < FlightMode::kMaxSpecs) {
    const ModelFunction* f = model->getFunction(mode.specs.count);
    mode.specs.append(FunctionSpec(f ? f->code : 0));
  }
  return mode.getSpec(index);
}

uint8_t* scopeByte(Model* model, int channel, uint8_t* mask) {
  switch (channel) {
    case 0: *mask = 0x40; return &model->optionBits1;
    case 1: *mask = 0x80; return &model->optionBits1;
    case 2: *mask = 0x01; return &model->globalBits;
    default: *mask = 0x20; return &model->optionBits1;
  }
}

bool common(Model* model, int channel) {
  uint8_t mask = 0;
  const uint8_t* byte = scopeByte(model, channel, &mask);
  return (*byte & mask) != 0;
}

void ranges(int channel, int* valueLo, int* valueHi, int* tuningLo, int* tuningHi) {
  const bool governor = channel == kGovernor;
  *valueLo = governor ? -10 : -100;
  *valueHi = governor ? 110 : 100;
  *tuningLo = governor ? -50 : -100;
  *tuningHi = governor ? 50 : 100;
}

bool read(Model* model, int mode, int channel, int function, int position, Setting* out) {
  FlightMode* m = model->getFlightMode(mode);
  // Looks the entry up without creating it, so reading does not lengthen the list; on false, *out
  // is left as it was.
  FunctionSpec* s = m ? m->getSpec(function) : nullptr;
  if (!s || position < 0 || position >= kPositions) return false;
  const bool governor = channel == kGovernor;
  // A shown governor value of 70 is stored as 2 * 70 - 100 = 40 and comes back as 40 / 2 + 50 =
  // 70.
  out->value = governor ? s->curveY[position] / 2 + 50 : s->curveY[position];
  out->tuning = governor ? tuningOf(*s, position) / 2 : tuningOf(*s, position);
  out->tuningSwitch = switchOf(*m, channel, position);
  return true;
}

void write(Model* model, int shown, int channel, int function, int position, const Setting& in) {
  if (position < 0 || position >= kPositions) return;
  int lo, hi, tlo, thi;
  ranges(channel, &lo, &hi, &tlo, &thi);
  // Limiting comes before the scaling so that the results fit an int8_t: governor values of -10 to
  // 110 become -120 to 120.
  const int value = limit(in.value, lo, hi), tuning = limit(in.tuning, tlo, thi);
  const bool governor = channel == kGovernor;
  const bool all = common(model, channel);
  for (int i = 0; FlightMode* m = model->getFlightMode(i); ++i) {
    if (!all && i != shown) continue;
    if (FunctionSpec* s = specCreated(model, *m, function)) {
      s->curveY[position] = int8_t(governor ? 2 * value - 100 : value);
      tuningOf(*s, position) = int8_t(governor ? 2 * tuning : tuning);
    }
    // The switch belongs to the flight mode, not to its FunctionSpec, so it is written even when
    // no entry could be created.
    switchOf(*m, channel, position) = in.tuningSwitch;
  }
}

void copy(Model* model, int from, int to, int channel, int function) {
  FlightMode* a = model->getFlightMode(from);
  FlightMode* b = model->getFlightMode(to);
  if (!a || !b || a == b) return;
  FunctionSpec* sa = a->getSpec(function);
  FunctionSpec* sb = specCreated(model, *b, function);
  for (int p = 0; p < kPositions; ++p) {
    // Values are copied in their stored form, without scaling or limits. When the source has no
    // entry, the target's values stay and just the switches are copied.
    if (sa && sb) {
      sb->curveY[p] = sa->curveY[p];
      tuningOf(*sb, p) = tuningOf(*sa, p);
    }
    switchOf(*b, channel, p) = switchOf(*a, channel, p);
  }
}

bool flipCommon(Model* model, int shown, int channel, int function) {
  uint8_t mask = 0;
  uint8_t* byte = scopeByte(model, channel, &mask);
  *byte = uint8_t(*byte ^ mask);
  // Tested after the inversion. Turning common off copies nothing: the modes keep their present
  // settings and can differ from the next write on.
  const bool now = (*byte & mask) != 0;
  if (now)
    for (int i = 0; model->getFlightMode(i); ++i)
      if (i != shown) copy(model, shown, i, channel, function);
  return now;
}

}  // namespace gyrogov
