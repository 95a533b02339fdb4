// Digital trims: the slot arithmetic, the model's trim steps and the per-tick trim controls.
#include "hal/hal.h"
#include "model/model.h"
#include "model/pipeline.h"

namespace {

constexpr int8_t kTrimMax = 100;

int8_t limit100(int v) { return int8_t(v > kTrimMax ? kTrimMax : v < -kTrimMax ? -kTrimMax : v); }

bool isSpecialTrim(int16_t code) {
  return code == TrimParams::FUNC_TRIM || code == TrimParams::FUNC_TRIM_AUTOZERO ||
         code == TrimParams::FUNC_TRIM_SELF_CENTRE || code == TrimParams::FUNC_TRIM_RAW;
}

TrimParams::Mode specialKind(int16_t code) {
  if (code == TrimParams::FUNC_TRIM_SELF_CENTRE) return TrimParams::MODE_END_POSITIONS;
  if (code == TrimParams::FUNC_TRIM_RAW) return TrimParams::MODE_CYCLIC;
  return TrimParams::MODE_NORMAL;
}

// Trim-control states of slots 4 and 5 and the activity counter, packed in trimRunState:
// bits 0-1 and 2-3 the states (0 neutral, 1 up, 2 down), bits 4-7 the counter.
enum TrimControlState : uint8_t { TRIM_NEUTRAL = 0, TRIM_UP = 1, TRIM_DOWN = 2 };

uint8_t controlState(uint8_t packed, int t) { return uint8_t((packed >> (2 * t)) & 3); }
uint8_t withControlState(uint8_t packed, int t, uint8_t state) {
  return uint8_t((packed & ~(3 << (2 * t))) | (state << (2 * t)));
}

// Key-mask bits of the two keys of trims 1-4.
const uint32_t kTrimKeys[4] = {0x1800, 0x6000, 0x18000, 0x60000};

}  // namespace

// ---- TrimParams ----

int16_t TrimParams::getValue(bool mirror) const {
  if (funcId == 0) return 0;
  int b = stored + value;
  if (mirror) b = -b;
  if (b >= 0) {
    const int p = b * maxPos;
    return int16_t(p / 5 + (p % 5 >= 3 ? 1 : 0));
  }
  return int16_t(b * maxNeg / 5);
}

int8_t TrimParams::trimUp(Mode m) {
  const int n = value + step;
  switch (m) {
    case MODE_NORMAL:
      if (value < 0 && n >= 0) {
        value = 0;
      } else {
        value = int8_t(n > kTrimMax ? kTrimMax : n);
        if ((value > 0 && maxPos == 0) || (value < 0 && maxNeg == 0)) value = 0;
      }
      break;
    case MODE_CYCLIC:
      value = n > kTrimMax ? int8_t(-kTrimMax) : int8_t(n);
      break;
    case MODE_END_POSITIONS:
      value = kTrimMax;
      break;
    default:
      break;
  }
  return value;
}

int8_t TrimParams::trimDown(Mode m) {
  const int n = value - step;
  switch (m) {
    case MODE_NORMAL:
      if (value > 0 && n < 0) {
        value = 0;
      } else {
        value = int8_t(n < -kTrimMax ? -kTrimMax : n);
        if ((value > 0 && maxPos == 0) || (value < 0 && maxNeg == 0)) value = 0;
      }
      break;
    case MODE_CYCLIC:
      // Below the bottom: the top position of the step grid that starts at -100.
      if (n < -kTrimMax) value = int8_t(step == 0 ? kTrimMax : kTrimMax - (2 * kTrimMax) % step);
      else value = int8_t(n);
      break;
    case MODE_END_POSITIONS:
      value = -kTrimMax;
      break;
    default:
      break;
  }
  return value;
}

void TrimParams::rawTrimUp() { value = limit100(value + 1); }

void TrimParams::rawTrimDown() { value = limit100(value - 1); }

void TrimParams::storeTrims() {
  const int s = stored + value;
  if (s >= -kTrimMax && s <= kTrimMax) {
    stored = int8_t(s);
    value = 0;
  } else {
    stored = s > 0 ? kTrimMax : int8_t(-kTrimMax);
    value = int8_t(s - stored);
  }
}

// ---- Model ----

namespace {

// After a step of slot n in mode `from`: shared trims carry the value to every flight mode
// whose slot n has the same group.
void shareTrim(Model& m, FlightMode& from, int n) {
  const TrimParams& t = from.trims[n];
  if (!m.globalTrims[n] && t.group() == 0) return;
  for (int i = 0; i < m.flightModeCount; ++i) {
    TrimParams& other = m.flightModes[i].trims[n];
    if (other.group() == t.group()) other.value = t.value;
  }
}

}  // namespace

// Step of slot n by the trim keys; `up` chooses the direction.
static int16_t trimStep(Model& m, int16_t n, bool up) {
  m.startEditing();
  int8_t result = 0;
  FlightMode* mode = m.stateWord == 4 ? m.getActualFlightMode(false) : nullptr;
  if (mode && n >= 0 && n < FlightMode::kTrims) {
    TrimParams& t = mode->trims[n];
    const int16_t c = t.funcId;
    bool stepped = false;
    if (isSpecialTrim(c)) {
      const int8_t v = up ? t.trimUp(specialKind(c)) : t.trimDown(specialKind(c));
      result = (c == TrimParams::FUNC_TRIM || c == TrimParams::FUNC_TRIM_AUTOZERO) ? v : 0;
      stepped = true;
    } else if (ModelFunction* f = m.getFunctionById(c)) {
      const bool reversed = f->control.isAssigned() && f->control.isReversed();
      result = (up != reversed) ? t.trimUp(TrimParams::MODE_NORMAL) : t.trimDown(TrimParams::MODE_NORMAL);
      stepped = true;
    }
    if (stepped) shareTrim(m, *mode, n);
  }
  m.finishEditing(true);
  return result;
}

int16_t Model::trimUp(int16_t slot) { return trimStep(*this, slot, true); }

int16_t Model::trimDown(int16_t slot) { return trimStep(*this, slot, false); }

static int16_t rawTrimStep(Model& m, int16_t n, bool up) {
  FlightMode* mode = m.getActualFlightMode(false);
  if (!mode || n < 0 || n >= FlightMode::kTrims) return 0;
  TrimParams& t = mode->trims[n];
  ModelFunction* f = m.getFunctionById(t.funcId);
  if (!f) return 0;
  const bool reversed = f->control.isAssigned() && f->control.isReversed();
  if (up != reversed) t.rawTrimUp();
  else t.rawTrimDown();
  shareTrim(m, *mode, n);
  return t.value;
}

int16_t Model::rawTrimUp(int16_t slot) { return rawTrimStep(*this, slot, true); }

int16_t Model::rawTrimDown(int16_t slot) { return rawTrimStep(*this, slot, false); }

int16_t Model::getTrim(int slot, bool, int16_t* functionCode) {
  if (functionCode) *functionCode = 0;
  FlightMode* mode = getActualFlightMode(false);
  if (!mode || slot < 0 || slot >= FlightMode::kTrims) return 0;
  const TrimParams& t = mode->trims[slot];
  if (t.funcId <= 0) return 0;
  if (functionCode) *functionCode = t.funcId;
  return t.getRawValue();
}

int Model::getTrimIndexByFunction(const ModelFunction& function) {
  FlightMode* mode = getActualFlightMode(false);
  if (!mode) return -1;
  for (int s = 0; s < 4; ++s)
    if (mode->trims[s].funcId == function.code) return s;
  return -1;
}

int Model::getTrimByFunction(ModelFunction* function, bool inverted, TrimMode* trimMode) {
  FlightMode* mode = getActualFlightMode(false);
  if (!mode || !function) return 0;
  return pipeline::trimSum(*mode, function->code, inverted, trimMode);
}

void Model::checkTrims(int16_t) {
  if (modelEditing) return;
  startEditing();
  uint8_t packed = trimRunState;
  uint8_t counter = uint8_t(packed >> 4);
  if (counter > 0) --counter;
  FlightMode* mode = getActualFlightMode(false);
  if (!mode) {
    trimRunState = uint8_t((packed & 0x0F) | (counter << 4));
    finishEditing(false);
    return;
  }

  int stepSlot = -1;
  bool stepUp = false;
  for (int t = 0; t < 2; ++t) {
    SwitchItem& control = mode->trimControls[t];
    if (!control.isControl() && control.source >= SwitchItem::SOURCE_TRIM_FIRST &&
        control.source <= SwitchItem::SOURCE_TRIM_FIRST + 3)
      continue;
    const int v = control.getValue();
    uint8_t state;
    if (!control.isProportional()) {
      state = v > 0 ? TRIM_UP : TRIM_NEUTRAL;
    } else if (ControlItem* c = control.getAssignedControl()) {
      state = v > c->switchOn ? TRIM_UP : v < c->switchOff ? TRIM_DOWN : TRIM_NEUTRAL;
    } else {
      state = v > 0 ? TRIM_UP : v < 0 ? TRIM_DOWN : TRIM_NEUTRAL;
    }
    TrimParams& trim = mode->trims[4 + t];
    if (state == TRIM_NEUTRAL) {
      if (trim.funcId == TrimParams::FUNC_TRIM_SELF_CENTRE) trim.value = 0;
      packed = withControlState(packed, t, TRIM_NEUTRAL);
    } else if (state != controlState(packed, t)) {
      packed = withControlState(packed, t, state);
      counter = 5;
      stepSlot = 4 + t;
      stepUp = state == TRIM_UP;
      break;
    }
  }

  const uint32_t keys = buttonStates.load();
  for (int s = 0; s < 4; ++s) {
    const TrimParams& t = mode->trims[s];
    if (t.funcId != TrimParams::FUNC_TRIM_SELF_CENTRE || t.value == 0 || (keys & kTrimKeys[s])) continue;
    if (!globalTrims[s] && t.group() == 0) continue;
    const uint8_t group = t.group();
    for (int i = 0; i < flightModeCount; ++i)
      if (flightModes[i].trims[s].group() == group) flightModes[i].trims[s].value = 0;
  }

  trimRunState = uint8_t((packed & 0x0F) | (counter << 4));
  finishEditing(stepSlot >= 0);
  if (stepSlot >= 0) {
    if (stepUp) trimUp(int16_t(stepSlot));
    else trimDown(int16_t(stepSlot));
  }
}

void Model::resetTrimsAutozero() {
  for (int i = 0; i < flightModeCount; ++i)
    for (TrimParams& t : flightModes[i].trims)
      if (t.funcId == TrimParams::FUNC_TRIM_AUTOZERO || t.funcId == TrimParams::FUNC_TRIM_SELF_CENTRE)
        t.value = 0;
}
