// The sound layer's queue: what the model decides to play (alarm and event sounds,
// flight-mode and control announcements, voice announcements) waits here in the order it was
// decided and is played one item at a time. The transmitter has no audio output here: playing
// an item shows its text on the status line and starts its vibration.
#pragma once

#include <stdint.h>

struct SoundItem {
  static constexpr int kFileSize = 15;   // 14 bytes and the terminator
  static constexpr int kMaxFiles = 16;   // file names of one announcement
  static constexpr int kTextSize = 60;   // the status line's room
  enum Source : uint8_t {
    SOURCE_ALARM = 1,
    SOURCE_MORSE = 2,
    SOURCE_EVENT = 3,
    SOURCE_FLIGHT_MODE = 4,
    SOURCE_CONTROL = 5,
    SOURCE_VOICE = 6,
    SOURCE_TIMER = 7,
  };

  uint8_t source = 0;
  uint8_t vibration = 0;  // Config::startVibration pattern 1-8; 0 none
  int16_t tag = -1;       // the list entry it came from (alarm or event index), -1 none
  uint8_t fileCount = 0;
  char files[kMaxFiles][kFileSize] = {};
  char text[kTextSize] = {};

  // Appends a file name of at most 14 bytes; false when it is longer or the item is full.
  bool addFile(const char* name);
  void setText(const char* t);
};

class SoundQueue {
public:
  static constexpr int kCapacity = 16;
  // How long one item plays before the next may start.
  static constexpr int16_t kPlayMs = 1000;
  // How long the text of an item stays on the status line.
  static constexpr int kTextSeconds = 2;

  // Appends a copy; false (nothing queued) when the queue is full.
  bool push(const SoundItem& item);
  // One tick of the player: the item playing ends after kPlayMs, then the next one starts.
  void tick(int16_t tickMs);
  // Drops everything queued and stops the item playing.
  void clear();

  int count() const { return count_; }
  // The waiting item at position i (0 = the next to play); null past the count.
  const SoundItem* at(int i) const;
  // True while an item of that source and tag waits or plays.
  bool holds(uint8_t source, int16_t tag) const;
  // The item playing now, or null.
  const SoundItem* playing() const { return playing_ ? &current_ : nullptr; }
  // Items played since the last clear.
  uint32_t played() const { return played_; }

private:
  void start(const SoundItem& item);

  SoundItem items_[kCapacity];
  int head_ = 0;
  int count_ = 0;
  SoundItem current_;
  bool playing_ = false;
  int16_t remainingMs_ = 0;
  uint32_t played_ = 0;
};

// The one queue of the firmware.
extern SoundQueue soundQueue;
