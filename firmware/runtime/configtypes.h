// The value types of the system settings that both generations share: system sounds, volume
// controls, a timer's report type and the announcement list it takes under a sound profile.
#pragma once

#include <stdint.h>

// The system sounds, indexes of Config's systemSounds.
typedef int32_t SystemSounds;
enum : int32_t { SYSTEM_SOUND_COUNT = 12 };

// The volumes that follow a control.
typedef int32_t VolumeControl;
enum : int32_t {
  VOLUME_MASTER = 0,
  VOLUME_BEEP = 1,
  VOLUME_VARIO = 2,
  VOLUME_PLAYBACK = 3,
  VOLUME_CONTROL_COUNT = 4,
};

// A timer's report type: which announcement list it uses.
typedef int32_t ReportType;
enum : int32_t {
  REPORT_NONE = 0,
  REPORT_BEEP1 = 1,
  REPORT_BEEP2 = 2,
  REPORT_VOICE = 3,
  REPORT_VOICE_UP = 4,
};

// The index (0-3) of the announcement list of a report type: the two beep lists while the
// sound profile (1 or 2) has beeps, the two voice lists while it (2 or 3) has voice; -1 else.
inline int timerAudioListIndex(ReportType type, int32_t soundProfile) {
  const bool beeps = soundProfile == 1 || soundProfile == 2;
  const bool voice = soundProfile == 2 || soundProfile == 3;
  switch (type) {
    case REPORT_BEEP1: return beeps ? 0 : -1;
    case REPORT_BEEP2: return beeps ? 1 : -1;
    case REPORT_VOICE: return voice ? 2 : -1;
    case REPORT_VOICE_UP: return voice ? 3 : -1;
    default: return -1;
  }
}
