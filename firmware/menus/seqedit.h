// Rules the sequencer forms of both generations share: the curve a form shows and edits (the
// return curve while an asymmetric sequencer runs back), the point at the time cursor, which
// of add and delete are offered, the cursor following a running sequencer, the time axis'
// scroll, the advanced settings and the reset. The forms only draw and map keys. Callers hold
// the model's editing bracket.
#pragma once

#include <stdint.h>

#include "model/model.h"

namespace seqedit {

constexpr int kMaxTime = 9999;     // tenths of a second
constexpr int kPixelsPerTenth = 5;  // the time axis
constexpr int kCursorLimit = 190;   // pixels: past 3.8 s the axis scrolls instead of the cursor

// The shown curve is the return curve while an asymmetric sequencer runs back.
bool editsReturn(const Sequencer& s);
int count(const Sequencer& s);
uint16_t time(const Sequencer& s, int i);
int8_t value(const Sequencer& s, int i);
// The point of the shown curve nearest in time (the first on a tie); -1 for an empty curve.
int nearest(const Sequencer& s, int timeTenths);
// Inserts into the shown curve at its sorted place (nothing with 16 points, past 9999 or on a
// point's time); deletes a point of it; sets a point's value.
void insert(Sequencer& s, int timeTenths, int value);
void remove(Sequencer& s, int index);
void setValue(Sequencer& s, int index, int value);

// Which soft keys are offered: add while the curve has room and the cursor is not on the
// current point; delete while there is a current point.
struct Offers {
  bool add, remove;
};
Offers offers(const Sequencer* s, int current, int timeTenths);

// The cursor following a running sequencer: starts when a run is under way or the direction
// changed, ends once the run is over.
struct Follow {
  bool following = false;
  bool lastDirection = true;
};
// Updates `follow`; while following, *timeTenths takes the sequencer's position (rounded up
// past 50 ms).
void followRun(const Sequencer& s, Follow& follow, int* timeTenths);

// The time axis' scroll and the cursor's offset in pixels for a cursor time.
inline int scrollFor(int timeTenths) {
  return kPixelsPerTenth * timeTenths > kCursorLimit ? kPixelsPerTenth * timeTenths - kCursorLimit : 0;
}
inline int cursorFor(int timeTenths) {
  return kPixelsPerTenth * timeTenths > kCursorLimit ? kCursorLimit : kPixelsPerTenth * timeTenths;
}

// Output channels a sequencer may overwrite: the model's outputs, at most 16 unless the model
// has 24 channels.
int channels(Model* model);
// The advanced settings: asymmetric path, label and overwritten channel (0 none).
void writeAdvanced(Sequencer& s, bool asymmetric, const char* label, int channel);
// Back to an empty sequencer; the option bits in `keep` stay.
void reset(Sequencer& s, uint8_t keep);

}  // namespace seqedit
