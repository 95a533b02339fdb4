// One announcement of a timer or the system, and the timers' announcement files.
#pragma once

#include <stdint.h>

#include "runtime/vector.h"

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

// Reads an announcement file into list, sorted by time. A missing or unreadable file leaves
// the list as it was; a bad entry ends the reading with the items read before it. 0.
int loadTimeAudio(const char* path, Vector<AudioItem>& list);
