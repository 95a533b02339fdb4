// One announcement of a timer or the system: a tone or a sound file at a timer second, with
// its vibration. The settings keep the timers' lists of them.
#pragma once

#include <stdint.h>

struct AudioItem {
  typedef int32_t Type;
  enum : int32_t { TYPE_NONE = 0, TYPE_TONE = 1, TYPE_FILE = 2 };
  static constexpr int kFileSize = 15;  // 14 bytes and the terminator

  Type type = TYPE_NONE;
  int16_t time = -1;  // timer second at which the item plays
  uint8_t vibration = 0;
  union {
    struct {
      int16_t frequency;
      int16_t length;
      int16_t count;
    } tone;
    char file[kFileSize];
  };

  AudioItem();

  // Ordered and found by time.
  bool operator<(const AudioItem& o) const { return time < o.time; }
  bool operator<(int16_t t) const { return time < t; }
  bool operator==(int16_t t) const { return time == t; }
};
