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

  bool latch() const { return (flags & LATCH) != 0; }

  // Thresholds +3000/-3000, latch set, no required position, no button memory.
  void resetUserValues();
  // These three do nothing on an absent control.
  void setSwitchOnOff(int16_t on, int16_t off);
  void setRequiredPosition(ControlRequired position, bool memory);
  void setCalibrationData(int16_t min, int16_t max, int16_t center);
  // Hands out the calibration; returns the control's identifier.
  int16_t getCalibrationData(int16_t* min, int16_t* max, int16_t* center) const {
    *min = calMin;
    *max = calMax;
    *center = calCenter;
    return id;
  }

  // Takes a raw position: calibrated value or switch position by type. With the check, a
  // control away from its required position is forced there; false then (a toggling button
  // still answers true).
  bool setValue(int16_t raw, bool checkRequired);
  // True: the calibrated value. False: the switch reading, +-4000 or 0, with a hysteresis of
  // 100 around both thresholds.
  int16_t getValue(bool proportional) {
    if (proportional) return value;
    const int32_t v = value;
    if (v > switchOn + 100) switchState = 4000;
    else if (v < switchOff - 100) switchState = -4000;
    else if (v >= switchOn - 100 || v <= switchOff + 100) return switchState;
    else switchState = 0;
    return switchState;
  }
  // Whether the value stands in the required position; sets outOfPosition.
  bool isInRequiredPosition();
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

  // Reads the 26 inputs from the host and the motion-sensor inputs. With the check, true when
  // at least one control is away from its required position.
  bool getValues(bool checkRequired);

  // Calibration file: 0, or 19 when it cannot be opened or parsed (objects before a syntax
  // error are applied).
  int load();
  // 0, or 18 when it cannot be written (the file keeps its old content).
  int save();

  // The 18 switch ids of a hardware code and the mask of reversed ids; null and 0 when the
  // code is unknown.
  static const int16_t* getSwitchTable(uint16_t hardware, uint32_t* mask);

  // Trainer input 0-7; 0 when stale or out of range.
  static int16_t getPPMInput(uint8_t channel);
  // The student's channel (wired or wireless by the trainer mode); 0 when stale.
  static int16_t getStudentInput(uint8_t channel);
  // Accelerometer axis 0-2; gyro axis 0-2 (0 below a magnitude of 60).
  static int16_t getAccelInput(uint8_t axis);
  static int16_t getGyroInput(uint8_t axis);

  ControlItem& item(int index) { return items_[index]; }
  const ControlItem& item(int index) const { return items_[index]; }
  bool detected() const { return (flags_ & 1) != 0; }

private:
  ControlItem items_[kCount];
  uint8_t flags_ = 0;
  int32_t inputTypes_[12] = {};
};

static constexpr const char* kCalibrationFile = "./Calib.jsn";

// Motion-sensor inputs read by Control::getValues (x, y, z).
extern int16_t accelInputs[3];
extern int16_t gyroInputs[3];
// Age counter of the wired trainer signal; nothing advances it in the emulator.
extern uint16_t PPMInputsTimeout;

// A model's settings of one control, applied to the physical control on activation.
struct ControlSuplement {
  int16_t id = 0;
  ControlType type = CONTROL_NONE;
  ControlRequired requiredPosition = REQUIRED_NONE;
  uint8_t buttonMemory = 0;
  int16_t switchOn = 3000;
  int16_t switchOff = -3000;
};
