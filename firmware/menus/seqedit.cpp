/*
 * Directs reads and edits of a sequencer to its forward or its return arrays, with editsReturn as
 * the one place that chooses. The choice is taken from the option bits anew on each call, so an
 * index found before those bits change may afterwards point into the other curve. Indexes passed
 * to time and value are not checked here and must lie below count.
 */
#include "menus/seqedit.h"

namespace seqedit {

bool editsReturn(const Sequencer& s) { return (s.options & Sequencer::ASYMMETRIC) && !(s.options & Sequencer::FORWARD); }

int count(const Sequencer& s) { return editsReturn(s) ? s.returnCount : s.forwardCount; }

uint16_t time(const Sequencer& s, int i) { return editsReturn(s) ? s.returnTimes[i] : s.forwardTimes[i]; }

int8_t value(const Sequencer& s, int i) { return editsReturn(s) ? s.returnValues[i] : s.forwardValues[i]; }

int nearest(const Sequencer& s, int timeTenths) {
  return editsReturn(s) ? s.getNearestTimeIndexBack(timeTenths) : s.getNearestTimeIndex(timeTenths);
}

void insert(Sequencer& s, int timeTenths, int v) {
  if (timeTenths < 0 || timeTenths > kMaxTime || count(s) >= Sequencer::kPoints) return;
  // Limited before the cast, because 200 would otherwise wrap to -56 in an int8_t instead of
  // becoming 125.
  const int8_t clamped = int8_t(v < -125 ? -125 : v > 125 ? 125 : v);
  if (editsReturn(s)) s.insertPointBack(uint16_t(timeTenths), clamped);
  else s.insertPoint(uint16_t(timeTenths), clamped);
}

void remove(Sequencer& s, int index) {
  if (editsReturn(s)) s.deletePointBack(index);
  else s.deletePoint(index);
}

void setValue(Sequencer& s, int index, int v) {
  if (index < 0 || index >= count(s)) return;
  const int8_t clamped = int8_t(v < -125 ? -125 : v > 125 ? 125 : v);
  if (editsReturn(s)) s.returnValues[index] = clamped;
  else s.forwardValues[index] = clamped;
}

Offers offers(const Sequencer* s, int current, int timeTenths) {
  if (!s) return {false, false};
  const int n = count(*s);
  // The range check comes first so that an index left from a longer curve is not used to read a
  // time.
  const bool onPoint = current >= 0 && current < n && time(*s, current) == timeTenths;
  return {n < Sequencer::kPoints && !onPoint, current >= 0 && n > 0};
}

void followRun(const Sequencer& s, Follow& follow, int* timeTenths) {
  const bool direction = (s.options & Sequencer::FORWARD) != 0;
  // The position is in milliseconds: 1250 gives 12 tenths, 1251 gives 13.
  const bool running = (s.options & Sequencer::TURNED) != 0;
  if (running || direction != follow.lastDirection) follow.following = true;
  if (!follow.following) return;
  *timeTenths = int(s.time / 100 + (s.time % 100 > 50 ? 1 : 0));
  follow.lastDirection = direction;
  // Cleared only after the time was taken, so the cursor still receives the position at which the
  // run ended.
  if (!running) follow.following = false;
}

int channels(Model* model) {
  const int limit = (model->commonBits & Model::CB_24CH) ? 24 : 16;
  const int outputs = model->servos.count;
  return outputs < limit ? outputs : limit;
}

void writeAdvanced(Sequencer& s, bool asymmetric, const char* label, int channel) {
  if (asymmetric) s.options |= Sequencer::ASYMMETRIC;
  else s.options &= uint8_t(~Sequencer::ASYMMETRIC);
  s.label.assign(label);
  s.outputNumber = uint8_t(channel > 0 && channel <= 24 ? channel : 0);
}

void reset(Sequencer& s, uint8_t keep) {
  // Read before the reset so that these bits outlast it; the assignment afterwards drops the other
  // option bits.
  const uint8_t kept = uint8_t(s.options & keep);
  s.reset();
  s.options = kept;
}

}  // namespace seqedit
