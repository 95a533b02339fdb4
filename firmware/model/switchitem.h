// A source assignment: what drives or switches a setting.
#pragma once

#include <stdint.h>

struct ControlItem;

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
    SOURCE_LOGIC_FIRST = 0,
    SOURCE_LOGIC_LAST = 31,
    SOURCE_VOICE_FIRST = 32,
    SOURCE_VOICE_LAST = 47,
    SOURCE_TELEMETRY_FIRST = 48,
    SOURCE_TELEMETRY_LAST = 63,
    SOURCE_MOTION_FIRST = 64,
    SOURCE_MOTION_LAST = 71,
    SOURCE_TIMER = 76,
    SOURCE_FUNCTION = 77,
    SOURCE_CHANNEL = 78,
    SOURCE_FLIGHT_MODE = 79,
    SOURCE_SEQUENCER_FIRST = 80,
    SOURCE_SEQUENCER_LAST = 89,
    SOURCE_TRAINER_FIRST = 90,
    SOURCE_TRAINER_LAST = 97,
    SOURCE_TRIM_FIRST = 106,
    SOURCE_TRIM_LAST = 111,
    SOURCE_APP_FIRST = 116,
    SOURCE_APP_LAST = 125,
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

  // The item's value on the +-4000 scale: the source read from the current model and the
  // physical controls, shaped as a switch or passed through proportionally. Updates the
  // remembered switch state.
  int16_t getValue();
  // +-4000 against the switch point; within 99 of it, with hysteresis, the last decision.
  int16_t applyBinarySwitch(int16_t v, bool hysteresis);
  // A proportional item's value as it passes (centred) or on half the range from the bottom
  // (reversed: r - 4000, which the caller's negation turns into 4000 - r); else the on/off
  // rule above.
  int16_t applyPropAndCenter(int16_t v, bool hysteresis);
  // The name of the source; "??" when it names nothing.
  const char* getLabel() const;
  // The physical control behind an assigned control source, else null.
  ControlItem* getAssignedControl() const;
  // Fills the item from the fields a model file stores.
  void loadSwitch(int16_t controlId, int8_t src, bool reverse, bool proportional, bool fullRange,
                  bool bit5, int16_t switchPoint, bool thresholdMode);

  bool operator==(const SwitchItem& o) const {
    return id == o.id && controlIndex == o.controlIndex && flags == o.flags &&
           value == o.value && source == o.source;
  }
  bool operator!=(const SwitchItem& o) const { return !(*this == o); }

private:
  int16_t decide(int v, int decision);
  int16_t controlValue();
  int16_t sourceValue();
};

// Label tables of the sources.
extern const char* const VOICECMD_NAMES[16];
extern const char* const ACCELR_NAMES[8];
extern const char* const TIMER_NAMES[10];
extern const char* const CHANNEL_NAMES[24];
extern const char* const FM_NAMES[10];
extern const char* const SEQUENCER_NAMES[10];
extern const char* const PPM_NAMES[8];
extern const char* const TRIM_NAMES[6];
extern const char* const LOG_MAX_NAME;

class String;
template <typename T>
class Vector;

// One entry of a model's switch list: the item (which lives in the model, so a form can
// change it in place) and its label, owned or borrowed from the language table.
struct SwitchItemText {
  SwitchItem* item = nullptr;
  String* label = nullptr;
  bool owned = false;

  SwitchItemText() = default;
  SwitchItemText(SwitchItem* it, String* text, bool ownsText) : item(it), label(text), owned(ownsText) {}
  SwitchItemText(const SwitchItemText& o);
  SwitchItemText& operator=(const SwitchItemText& o);
  ~SwitchItemText();
};

// Appends a copy of text unless its item is an unassigned control.
void addSwitchItem(Vector<SwitchItemText>* list, const SwitchItemText& text);
