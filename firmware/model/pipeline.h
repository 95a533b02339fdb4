// Small helpers shared by the stages of the per-tick control pipeline.
#pragma once

#include <math.h>
#include <stdint.h>

#include <optional>

#include "model/flightmode.h"
#include "model/records.h"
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
  if (!(f == f)) return 0;
  if (f >= 32767.0f) return 32767;
  if (f <= -32768.0f) return -32768;
  const double d = f;
  return int16_t(int(f < 0.0f ? d - 0.5 : d + 0.5));
}

// Float to integer, truncated toward zero, held to 16 bits (NaN gives 0).
inline int16_t trunc16(float f) {
  if (!(f == f)) return 0;
  if (f >= 32767.0f) return 32767;
  if (f <= -32768.0f) return -32768;
  return int16_t(f);
}

// Appends one channel value; when the vector cannot grow the value is dropped and the
// vector's failure flag set.
inline void appendChannel(Vector<int16_t>& channels, int16_t value) {
  channels.insertAt(value, channels.count);
}

// The value of a switch item the pipeline may evaluate: an unassigned item is never
// evaluated and counts as 0.
inline int16_t assignedValue(SwitchItem& item) { return item.isAssigned() ? item.getValue() : 0; }

// The mode's spec of the function at `index`. A mode whose list is shorter than the model's
// function list is read as holding default specs there (made in `scratch` only then); the
// list itself is not changed.
using SpecScratch = std::optional<FunctionSpec>;
inline FunctionSpec& specAt(FlightMode& mode, int index, int16_t code, SpecScratch& scratch) {
  if (FunctionSpec* s = mode.getSpec(index)) return *s;
  return scratch.emplace(code);
}

// Phase trim of servo position `pos` in the mode's spec of function f (at `index`), in
// units of 20, plus the function's trim control.
inline int phaseOffset(FlightMode& mode, int index, ModelFunction& f, int pos) {
  SpecScratch scratch;
  return specAt(mode, index, f.code, scratch).phaseTrim[pos] * 20 + f.getTrimValue();
}

}  // namespace pipeline
