// A source assignment: what drives or switches a setting.
#pragma once

#include <stdint.h>

struct SwitchItem {
  enum Flag : uint8_t {
    REVERSE = 0x01,
    PROPORTIONAL = 0x02,
    THRESHOLD_MODE = 0x04,        // switch-point mode
    PROPORTIONAL_ALLOWED = 0x08,  // kept by reset
    FULL_RANGE = 0x10,            // centred
    NO_VOICE_COMMANDS = 0x40,     // kept by reset
    STATE = 0x80,                 // last on/off decision, never saved
  };
  enum : int8_t {
    SOURCE_CONTROL = -1,  // a physical control (written as 255)
    SOURCE_TIMER = 76,
    SOURCE_FUNCTION = 77,
    SOURCE_CHANNEL = 78,
    SOURCE_FLIGHT_MODE = 79,
    SOURCE_ALWAYS_ON = 127,
  };
  static constexpr uint8_t kNoControl = 255;

  int16_t id = 0;              // control identifier, or the parameter of sources 76 to 79
  uint8_t controlIndex = kNoControl;  // 0 to 25, 255 none
  uint8_t flags = FULL_RANGE;
  int16_t value = 4000;        // switch point
  int8_t source = SOURCE_CONTROL;

  explicit SwitchItem(bool proportionalAllowed = false, bool noVoiceCommands = false)
      : flags(uint8_t(FULL_RANGE | (proportionalAllowed ? PROPORTIONAL_ALLOWED : 0) |
                      (noVoiceCommands ? NO_VOICE_COMMANDS : 0))) {}

  // Unassigned again, as constructed; keeps the two construction flags.
  void reset() {
    const uint8_t keep = flags & (PROPORTIONAL_ALLOWED | NO_VOICE_COMMANDS);
    *this = SwitchItem();
    flags = uint8_t(FULL_RANGE | keep);
  }

  bool isAssigned() const { return id > 0 || source >= 0; }
  bool isControl() const { return source < 0; }
  bool isReversed() const { return (flags & REVERSE) != 0; }
  bool isProportional() const { return (flags & PROPORTIONAL) != 0; }

  void setProportionalFunc(int8_t index, int16_t controlId) {
    if (!(flags & PROPORTIONAL_ALLOWED)) return;
    controlIndex = uint8_t(index);
    id = controlId;
    flags = uint8_t((flags | PROPORTIONAL) & ~THRESHOLD_MODE);
    value = 0;
    source = SOURCE_CONTROL;
  }

  void setSwitchFunc(int8_t index, int16_t controlId, int16_t switchPoint) {
    flags &= uint8_t(~PROPORTIONAL);
    controlIndex = uint8_t(index);
    id = controlId;
    value = switchPoint;
    source = SOURCE_CONTROL;
  }

  void setSpecialFunc(int8_t src, int16_t switchPoint, int16_t param) {
    source = src;
    value = switchPoint;
    id = param;
    controlIndex = kNoControl;
    flags |= THRESHOLD_MODE;
  }

  bool operator==(const SwitchItem& o) const {
    return id == o.id && controlIndex == o.controlIndex && flags == o.flags &&
           value == o.value && source == o.source;
  }
  bool operator!=(const SwitchItem& o) const { return !(*this == o); }
};
