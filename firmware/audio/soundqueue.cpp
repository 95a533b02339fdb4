/*
 * Plays queued sound items one at a time, oldest first, from a ring buffer. push only stores a
 * copy; tick runs down the current item's time and is the one place that starts the next.
 */
#include "audio/soundqueue.h"

#include <string.h>

#include "gen_traits.h"
#include "runtime/config.h"
#include "runtime/statussink.h"

SoundQueue soundQueue;

bool SoundItem::addFile(const char* name) {
  if (!name || fileCount >= kMaxFiles) return false;
  const size_t n = strlen(name);
  if (n == 0 || n >= size_t(kFileSize)) return false;
  memcpy(files[fileCount++], name, n + 1);
  return true;
}

void SoundItem::setText(const char* t) {
  text[0] = 0;
  if (!t) return;
  // At n the first byte left out is tested: if a two-byte character fills bytes 58 and 59, n steps
  // from 59 back to 58 and the whole character is dropped.
  size_t n = strnlen(t, kTextSize - 1);
  // Never end inside a UTF-8 character.
  if (t[n] != 0)
    while (n > 0 && (static_cast<unsigned char>(t[n]) & 0xC0) == 0x80) --n;
  memcpy(text, t, n);
  text[n] = 0;
}

bool SoundQueue::push(const SoundItem& item) {
  if (count_ >= kCapacity) return false;
  // With head_ 14 and two items waiting, the copy goes to slot (14 + 2) % 16 = 0.
  items_[(head_ + count_) % kCapacity] = item;
  ++count_;
  return true;
}

const SoundItem* SoundQueue::at(int i) const {
  if (i < 0 || i >= count_) return nullptr;
  return &items_[(head_ + i) % kCapacity];
}

bool SoundQueue::holds(uint8_t source, int16_t tag) const {
  if (playing_ && current_.source == source && current_.tag == tag) return true;
  for (int i = 0; i < count_; ++i) {
    const SoundItem* s = at(i);
    if (s->source == source && s->tag == tag) return true;
  }
  return false;
}

void SoundQueue::start(const SoundItem& item) {
  current_ = item;
  playing_ = true;
  remainingMs_ = kPlayMs;
  ++played_;
  if (!gen::kSoundsShown) return;
  if (item.text[0]) StatusSink::post(item.text, kTextSeconds);
  if (item.vibration) config.startVibration(item.vibration);
}

void SoundQueue::tick(int16_t tickMs) {
  if (playing_) {
    // Overshoot is not carried over: with 300 ms ticks an item ends on the fourth, and its
    // successor still gets the full time.
    remainingMs_ = int16_t(remainingMs_ - tickMs);
    if (remainingMs_ > 0) return;
    playing_ = false;
  }
  if (count_ == 0) return;
  const SoundItem next = items_[head_];
  head_ = (head_ + 1) % kCapacity;
  --count_;
  start(next);
}

void SoundQueue::clear() {
  head_ = count_ = 0;
  playing_ = false;
  remainingMs_ = 0;
  played_ = 0;
}
