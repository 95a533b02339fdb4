// The rules of the vario form that both generations' forms share: the sensor pick list, the
// range a newly chosen sensor brings, the first climb-rate sensor for the sensor mode and
// what an edit writes into the shown settings set.
#pragma once

#include <stdint.h>

#include "audio/audio.h"
#include "runtime/fwstring.h"
#include "runtime/vector.h"

class Model;

namespace variosetup {

// Entry 0 "..." (no sensor), then every sensor with a parameter that is not a date or a
// position, named "<label> [<unit>]"; the three lists in step. The names are the caller's.
void sensorList(Model* m, Vector<String*>& names, Vector<uint32_t>& ids, Vector<uint8_t>& params);
// A climb rate of the range table (the tenths and hundredths of m/s kinds).
bool isClimbRate(uint32_t id, uint8_t param);
// The range a newly chosen sensor is preset to: -100, 0, 100 without a sensor; the climb
// rates' own ranges and decimals; else the range table's limits (within +-30000) with the
// centre between them unless they straddle zero (decimals then left as they are).
void sensorRange(uint32_t id, uint8_t param, int32_t* minimum, int32_t* center, int32_t* maximum, int* decimals);
// The first entry of the lists (past "...") that is a climb rate; -1 when none is.
int firstClimbRate(const Vector<uint32_t>& ids, const Vector<uint8_t>& params);

// The forms' five number boxes, in the order of their rows.
struct FieldIndex {
  enum : int { FIELD_DEAD_NEG = 0, FIELD_DEAD_POS, FIELD_MIN, FIELD_CENTER, FIELD_MAX, FIELD_COUNT };
};

// What the boxes show of the set being edited; `changed` is the RangeField of the box changed.
struct Edit {
  uint32_t id;
  uint8_t param;
  int32_t minimum, center, maximum;
  int32_t deadZoneNeg, deadZonePos;
  int changed;
};
// The sensor mode chosen for a set without a sensor: the first climb rate of the lists goes
// into the set (decimals 1) and `shown` gets the values its boxes then show (its range, dead
// zone -1 to 1). The entry's index, or -1 when there is no climb rate (nothing changes).
int pickClimbRate(VarioSettings& s, const Vector<uint32_t>& ids, const Vector<uint8_t>& params, Edit* shown);
// Writes an edit into the set (inside the model's editing bracket): the decimals of the
// sensor; a new sensor presets its range, the same one keeps the range ordered.
void apply(Model* m, VarioSettings& s, const Edit& e);

}  // namespace variosetup
