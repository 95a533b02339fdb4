// The 26 physical controls of the transmitter and a model's per-control settings.
#pragma once

#include <stdint.h>

typedef int32_t ControlType;
enum : int32_t {
  CONTROL_ABSENT = -1,
  CONTROL_NONE = 0,
  CONTROL_STICK = 1,
  CONTROL_PROPORTIONAL = 2,
  CONTROL_SWITCH_2POS = 3,
  CONTROL_SWITCH_3POS = 4,
  CONTROL_BUTTON = 5,
  CONTROL_ROTARY = 6,
  CONTROL_PROPORTIONAL_CENTER = 7,
  CONTROL_DEFAULT = 8,  // asks setControlType for the hardware default
};

typedef int32_t ControlRequired;
enum : int32_t {
  REQUIRED_NONE = 0,
  REQUIRED_DOWN = 1,
  REQUIRED_UP = 2,
  REQUIRED_CENTER = 3,
};

struct ControlItem {
  static constexpr uint8_t REQUIRED_MASK = 0x07;
  static constexpr uint8_t BUTTON_MEMORY = 0x08;
  static constexpr uint8_t LATCH = 0x10;

  int16_t id = 0;
  ControlType type = CONTROL_NONE;
  uint8_t flags = LATCH;
  char label[4] = {};
  int16_t switchOn = 3000;
  int16_t switchOff = -3000;
  int16_t switchState = -4000;
  int16_t rawValue = 0;
  int16_t value = 0;
  uint8_t outOfPosition = 0;
  int16_t calMin = -4000;
  int16_t calMax = 4000;
  int16_t calCenter = 0;

  ControlItem() = default;
  explicit ControlItem(ControlType t);

  bool isAbsent() const { return type == CONTROL_ABSENT; }
  bool isProportionalType() const;
  ControlRequired requiredPosition() const { return flags & REQUIRED_MASK; }
  bool buttonMemory() const { return (flags & BUTTON_MEMORY) != 0; }

  // Thresholds +3000/-3000, latch set, no required position, no button memory.
  void resetUserValues();
  // Both do nothing on an absent control.
  void setSwitchOnOff(int16_t on, int16_t off);
  void setRequiredPosition(ControlRequired position, bool memory);
};

class Control {
public:
  static constexpr int kCount = 26;
  static constexpr int kProportional = 8;

  Control();

  // Sets the hardware types of the switch positions; runs once per process.
  void detectControls();
  // Sets the type of control index (0-25); 8 asks for the hardware default. Returns the type.
  ControlType setControlType(int index, ControlType type);
  // The control with that id (> 0) and its index; null and -1 otherwise.
  ControlItem* getItemById(int16_t id, int* index = nullptr);

  ControlItem& item(int index) { return items_[index]; }
  const ControlItem& item(int index) const { return items_[index]; }
  bool detected() const { return (flags_ & 1) != 0; }

private:
  ControlItem items_[kCount];
  uint8_t flags_ = 0;
  int32_t inputTypes_[12] = {};
};

// A model's settings of one control, applied to the physical control on activation.
struct ControlSuplement {
  int16_t id = 0;
  ControlType type = CONTROL_NONE;
  ControlRequired requiredPosition = REQUIRED_NONE;
  uint8_t buttonMemory = 0;
  int16_t switchOn = 3000;
  int16_t switchOff = -3000;
};
