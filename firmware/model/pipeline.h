// Small helpers shared by the stages of the per-tick control pipeline.
#pragma once

#include <math.h>
#include <stdint.h>

#include <new>
#include <type_traits>

#include "model/flightmode.h"
#include "model/model.h"
#include "model/records.h"
#include "runtime/config.h"
#include "runtime/vector.h"

namespace pipeline {

// Saturating narrowing: a value that does not fit 16 bits is held at the end of the range
// instead of wrapping to the other sign.
inline int16_t sat16(int64_t v) {
  return v > 32767 ? int16_t(32767) : v < -32768 ? int16_t(-32768) : int16_t(v);
}

inline int32_t clampInt(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : v > hi ? hi : v; }

// Float to integer, halves away from zero, held to 16 bits (NaN gives 0). The value of
// lroundf: a float of this range plus or minus a half is exact in double, and one too small
// for that stays below one.
inline int16_t round16(float f) {
  if (!(fabsf(f) < 32767.0f)) {  // one test for the common case (NaN fails it)
    if (!(f == f)) return 0;
    if (f >= 32767.0f) return 32767;
    if (f <= -32768.0f) return -32768;
  }
  const double d = f;
  return int16_t(int(f < 0.0f ? d - 0.5 : d + 0.5));
}

// Float to integer, truncated toward zero, held to 16 bits (NaN gives 0).
inline int16_t trunc16(float f) {
  if (!(fabsf(f) < 32767.0f)) {
    if (!(f == f)) return 0;
    if (f >= 32767.0f) return 32767;
    if (f <= -32768.0f) return -32768;
  }
  return int16_t(f);
}

// Appends one channel value; when the vector cannot grow the value is dropped and the
// vector's failure flag set.
inline void appendChannel(Vector<int16_t>& channels, int16_t value) {
  channels.insertAt(value, channels.count);
}

// A proportional item's value from its control's position v (SwitchItem::getValue).
inline int16_t proportionalValue(SwitchItem& item, int16_t v) {
  const int r = (item.flags & SwitchItem::FULL_RANGE) ? v : item.applyPropAndCenter(v, false);
  return sat16(item.isReversed() ? -r : r);
}

// The item is a control read proportionally while no teacher link is active: its value is the
// control's position, read without the model.
inline bool readsControlDirectly(const SwitchItem& item) {
  return item.isControl() && item.isProportional() && item.controlIndex < Control::kCount && !TeacherActive;
}

// SwitchItem::getValue, with the items most read in a tick (readsControlDirectly) read here
// without the calls.
inline int16_t switchValue(SwitchItem& item) {
  if (readsControlDirectly(item)) return proportionalValue(item, config.controls.item(item.controlIndex).value);
  return item.getValue();
}

// The value of a switch item the pipeline may evaluate: an unassigned item is never
// evaluated and counts as 0.
inline int16_t assignedValue(SwitchItem& item) { return item.isAssigned() ? switchValue(item) : 0; }

// A function's share of its trim control: the control's value scaled by the trim maximum (%).
inline int trimShare(ModelFunction& f) {
  return f.trimControl.isAssigned() ? f.trimMax * switchValue(f.trimControl) / 100 : 0;
}

// Model::getTrimByFunction in a known mode: the sum of the mode's trims bound to the function
// code, held to +-4000 after each; *trimMode gets the first one's mode.
inline int trimSum(const FlightMode& mode, int16_t code, bool inverted, TrimMode* trimMode) {
  int sum = 0;
  bool first = true;
  for (const TrimParams& t : mode.trims) {
    if (t.funcId != code) continue;
    sum += t.getValue(inverted);
    if (first && trimMode) *trimMode = t.mode();
    first = false;
    sum = sum > 4000 ? 4000 : sum < -4000 ? -4000 : sum;
  }
  return sum;
}

// trimSum out of line, for the callers that seldom need it (pipeline.cpp).
int trimSumApart(const FlightMode& mode, int16_t code, bool inverted, TrimMode* trimMode);

// trimSum of one mode for every code at once, made with one walk of the mode's trims. The
// codes of a sum are added in the same order and held to +-4000 after each, as trimSum does.
struct TrimSums {
  int16_t sum[FUNC_MAX_CODE][2];  // [code][inverted]
  int8_t firstMode[FUNC_MAX_CODE];  // the first trim's mode; -1 with no trim bound to the code
  const FlightMode* of = nullptr;  // the mode summed

  void build(const FlightMode& mode) {
    of = &mode;
    for (auto& s : sum) s[0] = s[1] = 0;
    for (int8_t& m : firstMode) m = -1;
    for (const TrimParams& t : mode.trims) {
      const int code = t.funcId;
      if (!covers(code)) continue;
      for (int inverted = 0; inverted < 2; ++inverted)
        sum[code][inverted] = int16_t(clampInt(sum[code][inverted] + t.getValue(inverted != 0), -4000, 4000));
      if (firstMode[code] < 0) firstMode[code] = int8_t(t.mode());
    }
  }
  // Whether the code has a sum here (others are summed by trimSum).
  static bool covers(int code) { return code >= 0 && code < FUNC_MAX_CODE; }
};

// Room for a default spec: nothing is made or cleared in it unless one is needed.
struct SpecScratch {
  alignas(FunctionSpec) unsigned char room[sizeof(FunctionSpec)];
  FunctionSpec& emplace(int16_t code) { return *new (room) FunctionSpec(code); }
};
static_assert(std::is_trivially_destructible<FunctionSpec>::value, "a spec made in SpecScratch is never destroyed");

// The mode's spec of the function at `index`. A mode whose list is shorter than the model's
// function list is read as holding default specs there (made in `scratch` only then); the
// list itself is not changed.
inline FunctionSpec& specAt(FlightMode& mode, int index, int16_t code, SpecScratch& scratch) {
  if (FunctionSpec* s = mode.getSpec(index)) return *s;
  return scratch.emplace(code);
}

// Phase trim of servo position `pos` in the mode's spec of function f (at `index`), in
// units of 20, plus the function's trim control.
inline int phaseOffset(FlightMode& mode, int index, ModelFunction& f, int pos) {
  SpecScratch scratch;
  return specAt(mode, index, f.code, scratch).phaseTrim[pos] * 20 + trimShare(f);
}

// The free mixes into each function code, in list order: head[code] is the first mix's index,
// next[i] the one after mix i, -1 ends a list. Made from the list as it is when the servos'
// outputs are computed, so no edit can leave it stale.
struct MixLists {
  int8_t head[FUNC_MAX_CODE];
  int8_t next[FlightMode::kMaxMixes];

  // False (nothing made) for a list longer than the tables.
  bool build(const Vector<FunctionMixDest>& mixes) {
    if (mixes.count > FlightMode::kMaxMixes) return false;
    for (int8_t& h : head) h = -1;
    for (int i = mixes.count - 1; i >= 0; --i) {
      const int code = mixes.data[i].destination;
      if (code < 0 || code >= FUNC_MAX_CODE) continue;
      next[i] = head[code];
      head[code] = int8_t(i);
    }
    return true;
  }
  // Whether the code has a list here (a code outside the table is looked up in the mixes).
  static bool covers(int code) { return code >= 0 && code < FUNC_MAX_CODE; }
};

// Model::getMixOutput: the free-mix shares into the function for servo position `pos` and one
// side, summed over the function's list in `lists`, or over a scan of every mix without one.
int16_t mixOutput(Model& model, ModelFunction& function, FlightMode& mode, uint8_t pos, bool firstSide,
                  const MixLists* lists);

}  // namespace pipeline

// Declared in model.h.
inline const FunctionSpec::RateReading* Model::rateReadingOf(int index, const FunctionSpec& spec) const {
  if (index < 0 || index >= rateReadingCount) return nullptr;
  const SwitchItem& s = spec.drSwitch;
  if (!s.isAssigned() || (readingsDirect && pipeline::readsControlDirectly(s))) return &rateReadings[index];
  return nullptr;
}

inline int Model::passTrimSum(const FlightMode& mode, int16_t code, bool inverted, TrimMode* trimMode) const {
  if (!trimSums || trimSums->of != &mode || !pipeline::TrimSums::covers(code))
    return pipeline::trimSumApart(mode, code, inverted, trimMode);
  const int first = trimSums->firstMode[code];
  if (trimMode && first >= 0) *trimMode = first;
  return trimSums->sum[code][inverted];
}
