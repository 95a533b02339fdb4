// The records a model holds: functions with their per-mode specs, free mixes, servos,
// timers, trims, displayed items, logic switches and the smaller model-wide settings.
#pragma once

#include <stdint.h>

#include "model/fixedtext.h"
#include "model/switchitem.h"
#include "runtime/fwstring.h"

class Model;
struct FunctionMixDest;
class FlightMode;
struct RTC_t;

typedef int16_t FunctionCode;
typedef int32_t CurveType;

enum : int16_t {
  FUNC_NONE = 0,
  FUNC_AILERON = 1,
  FUNC_ELEVATOR = 2,
  FUNC_RUDDER = 3,
  FUNC_THROTTLE = 4,
  FUNC_AIRBRAKE = 5,
  FUNC_FLAP = 6,
  FUNC_GEAR = 7,
  FUNC_CYCLIC_ROLL = 8,
  FUNC_CYCLIC_ELEVATOR = 9,
  FUNC_PITCH = 10,
  FUNC_TAIL_ROTOR = 11,
  FUNC_GYRO = 12,
  FUNC_GOVERNOR = 13,
  FUNC_USER_FIRST = 14,  // U1
  FUNC_USER_LAST = 29,   // U16
  FUNC_BUTTERFLY = 31,
  FUNC_GYRO2 = 33,
  FUNC_GYRO3 = 34,
  FUNC_COPTER_MODE = 37,
  FUNC_COPTER_ROLL = 38,
  FUNC_COPTER_PITCH = 39,
  FUNC_COPTER_YAW = 40,
  FUNC_LAST_NAMED = 42,
  FUNC_MAX_CODE = 43,
};

// Short names of function codes 0 to 42.
extern const char* const FUNC_NAMES[43];

// Sort key of a function code: user functions follow all standard ones.
inline int functionKey(int code) {
  return (code >= FUNC_USER_FIRST && code <= FUNC_USER_LAST) ? code + 114 : code;
}

// Per-mode settings of one function: rates, expo, delays, curve.
struct FunctionSpec {
  enum : uint8_t { FM_DELAY = 0x01, SYM = 0x02, SMOOTH_DR = 0x04, SMOOTH_CURVE = 0x08 };

  int16_t functionId;
  int8_t phaseTrim[4] = {};
  int8_t expos[3][2] = {};  // expo percent: positive, negative side per switch position
  int8_t rate[3][2];        // dual rate percent
  SwitchItem drSwitch{true, false};
  uint8_t delayPos = 0;
  uint8_t delayNeg = 0;
  uint8_t options;
  CurveType curveType = 0;
  int8_t curveX[9] = {};
  int8_t curveY[9] = {};
  int8_t weights[3] = {};  // gyro and governor weights

  // The dual-rate switch as getValue read it: position, fraction and whether the tables are
  // interpolated.
  struct RateReading {
    int pos;
    float f;
    bool smooth;
  };

  explicit FunctionSpec(int16_t code = 0);
  bool operator<(const FunctionSpec& o) const { return functionKey(functionId) < functionKey(o.functionId); }

  // One pipeline step: delay, expo, curve (held to +-1.25), dual rate. `delayed` carries the
  // delayed input between calls; `curvePercent` may be null; `offsets` (one per curve point,
  // or null) and `keepSign` go to GetCurve. The delay follows `model`'s flight-mode change
  // (the current model when null). `reading`, when given, gets the dual-rate switch's reading.
  void getValue(int16_t input, int16_t tickMs, bool twoSided, int16_t* output, int16_t* delayed,
                int16_t* curvePercent, const float* offsets, bool keepSign,
                const Model* model = nullptr, RateReading* reading = nullptr);
  // Position 0, 1 or 2 of the dual-rate switch; `fraction` gets the switch value / 4000.
  int getExpoIndex(float* fraction);
  // Rates and expos of the selected (or, smoothed, interpolated) position as fractions.
  int getRawDr(float* negative, float* positive);
  int getRawExpo(float* negative, float* positive);
  float getDualRate(float x, bool twoSided);
  // Two values through the dual rate at one reading of its switch, or at `earlier` when given
  // (the caller knows a second reading would give the same).
  void getDualRates(float* a, float* b, bool twoSided, const RateReading* earlier = nullptr);
  float getExpo(float x, bool twoSided);
  static float expo(float x, float k);
  // Raw percent access of position 0 to 2 (another position means 0); without a position,
  // the one the switch selects now.
  void getRawDrExpo(int8_t* rateNegative, int8_t* ratePositive, int8_t* expoNegative,
                    int8_t* expoPositive, int position) const;
  void getRawDrExpo(int8_t* rateNegative, int8_t* ratePositive, int8_t* expoNegative,
                    int8_t* expoPositive);
  void setRawDrExpo(int8_t rateNegative, int8_t ratePositive, int8_t expoNegative,
                    int8_t expoPositive, int position);
};

// The value of a curve at x (1.0 = 100 %). `offsets`, when given, holds one value per curve
// point (up to 9) added to the point's y; with keepSign an offset that changes the sign of
// a point makes it 0.
float GetCurve(float x, const int8_t* xs, CurveType type, const int8_t* ys, const float* offsets,
               bool keepSign, bool smooth);
// Position in the curve-type list <-> curve type.
CurveType indexToCurve(int16_t index);
int16_t curveToIndex(CurveType type);

// Per-mode value set of one free mix.
struct FunctionMix {
  enum : uint8_t {
    DIRECTION = 0x01,
    M_LINK_MASK = 0x06,
    S_LINK_MASK = 0x18,
    M_TRIM = 0x20,
    S_DR = 0x40,
    S_DIFF = 0x80,
  };

  int8_t intensity = 0;
  uint8_t delayPos = 0;
  uint8_t delayNeg = 0;
  uint8_t switchDelayPos = 0;
  uint8_t switchDelayNeg = 0;
  uint8_t options = DIRECTION | S_DIFF;
  int8_t outputPos[4] = {100, 100, 100, 100};  // "S-Output"
  int8_t outputNeg[4] = {100, 100, 100, 100};  // "S-OutputN"
  CurveType curveType = 0;
  uint8_t smoothCurve = 0;
  int8_t curveX[9] = {};
  int8_t curveY[9] = {};
  SwitchItem mixSwitch{true, true};

  // One tick of the mix: switch fade, master values, delays, curve, intensity; adds into
  // the slave's mix sums by the slave link. The flag is not used.
  void updateInputs(int16_t tickMs, FunctionMixDest& dest, Model* model, bool modeChanged);
  // updateInputs' work in the model's active mode (null: none), inline in Model::updateMixes
  // (defined in mix.cpp).
  inline void step(int16_t tickMs, FunctionMixDest& dest, Model* model, FlightMode* mode);
  // The mix's share for slave servo `pos` (0 to 3) of `count` servos, side A or B.
  int16_t getValue(const FunctionMixDest& dest, uint8_t pos, uint8_t count, bool sideA) const;
};

// Model-level connection of one free mix.
struct FunctionMixDest {
  enum : uint8_t { ALL_MODES = 0x01, FROM_LOW_END = 0x02 };

  int16_t source = 0;
  int16_t destination = 0;
  uint8_t flags = 0;
  // Run-time state of the pipeline.
  int16_t delayedSwitch = 0;
  int16_t delayedA = 0;
  int16_t delayedB = 0;
  int16_t outputA = 0;
  int16_t outputB = 0;
  // Where the source and destination functions were last found (Model::getFunctionByHint).
  int16_t sourceAt = -1;
  int16_t destinationAt = -1;
};

// One function of the model.
struct ModelFunction {
  enum : uint8_t {
    TRAINER_ON = 0x01,
    TRAINER_STUDENT_ONLY = 0x02,
    G_TRIM = 0x04,
    G_CURVE = 0x08,
    G_DR = 0x10,
  };
  static constexpr int kLabelSize = 49;

  int16_t code = 0;
  FixedText<kLabelSize> label;
  SwitchItem control{true, true};
  SwitchItem trimControl{true, true};
  int8_t trimMax = 50;
  uint8_t flags = G_TRIM | G_CURVE | G_DR;
  int8_t trainerValue = 100;
  int8_t trainerChannel = 0;
  // Run-time values of the pipeline.
  int16_t curvePercent = 0;
  int16_t delayState = 0;
  int16_t mirrorDelayState = 0;
  int16_t output = 0;
  int16_t mirrorOutput = 0;
  int32_t mixSumA = 0;
  int32_t mixSumB = 0;
  int32_t previousTotalA = 0;
  int32_t previousTotalB = 0;

  ModelFunction() = default;
  explicit ModelFunction(int16_t functionCode) : code(functionCode) {}

  // The input control's value.
  int16_t updateInputs() { return control.getValue(); }
  // The input while this transmitter is the teacher; `student` is the student's value.
  int16_t updateTrainerInputs(int16_t student);
  // The trim control's share: trim maximum x its value / 100; 0 when unassigned.
  bool operator<(const ModelFunction& o) const { return functionKey(code) < functionKey(o.code); }
};

// One output channel.
struct ModelServo {
  enum : uint8_t { TEST_UP = 0x01, TEST_RUNNING = 0x02, REVERSE = 0x04 };

  int16_t servoCode;
  int16_t middle;
  int16_t maxPositive;
  int16_t maxNegative;
  int16_t limitPositive;
  int16_t limitNegative;
  int16_t failSafe;
  int16_t delayPositive;
  int16_t delayNegative;
  int8_t curve[13];
  int16_t offset;
  int16_t testSpeed;
  uint8_t flags;
  int16_t testPosition;
  int16_t lagStep;
  uint8_t outputNumber;
  int16_t monitorValue;  // written by the output monitor screen
  int16_t lastValue;
  int16_t lastValueNoCurve;
  int16_t assignOffset;
  int16_t centreShift;
  int32_t trimMode;
  int16_t functionAt;  // where the servo's function was last found (Model::getFunctionByHint)

  ModelServo() { init(); }
  // Back to the defaults: no servo code, centre 0, travel +100/-100, limits +125/-125.
  void init();
  int16_t getLastValue() const { return lastValue; }
  int16_t getLastValueNoCurve() const { return lastValueNoCurve; }

  // The channel value of `input`: sequencer override, servo test, travel with the trims of
  // this tick, centre, flight-mode transition lag, slew, curve and limits.
  int16_t getValue(Model* model, int16_t functionCode, int16_t input, int16_t tickMs,
                   int16_t transitionTime, bool startTransition);
  // The 13-point correction curve.
  int16_t applyCurve(int16_t a) const;
  void startServoTest(int16_t speed);
  void stopServoTest();
};

// Appends the label of the output with that servo code, and " (index + 1)".
void setServoLabel(Model* model, int16_t servoCode, int index, String* out);

// A trim's "Mode" as the servos take it (the first bound slot's stepping mode).
typedef int32_t TrimMode;

// One trim slot of a flight mode.
struct TrimParams {
  // Stepping of trimUp and trimDown.
  enum Mode : uint8_t { MODE_NORMAL = 0, MODE_CYCLIC = 1, MODE_END_POSITIONS = 2 };
  // Function codes with a trim meaning of their own.
  enum : int16_t { FUNC_TRIM = 35, FUNC_TRIM_AUTOZERO = 36, FUNC_TRIM_SELF_CENTRE = 41, FUNC_TRIM_RAW = 42 };

  int16_t funcId = 0;
  int8_t value = 0;
  int8_t stored = 0;
  uint8_t step = 2;
  uint8_t maxPos = 100;
  uint8_t maxNeg = 100;
  uint8_t modeGroup = 0;  // bits 0-2 group, bits 3-5 trim mode

  uint8_t group() const { return modeGroup & 0x07; }
  uint8_t mode() const { return (modeGroup >> 3) & 0x07; }
  void setMode(uint8_t m) { modeGroup = uint8_t((modeGroup & ~0x38) | ((m & 0x07) << 3)); }
  void setGroup(uint8_t g) { modeGroup = uint8_t((modeGroup & ~0x07) | (g & 0x07)); }

  // Stored + value in +-4000 units by the travel of its side (negated with mirror); 0 for a
  // free slot.
  int16_t getValue(bool mirror) const;
  int8_t getRawValue() const { return funcId == 0 ? 0 : value; }
  // One step by the mode; the new value.
  int8_t trimUp(Mode m);
  int8_t trimDown(Mode m);
  // Value +-1 within -100..100.
  void rawTrimUp();
  void rawTrimDown();
  // Folds the value into the stored value.
  void storeTrims();
};

// Kinds of a displayed item.
typedef uint8_t DisplayedType;
enum : uint8_t {
  DISPLAYED_NONE = 0,
  DISPLAYED_TIMER = 1,
  DISPLAYED_SENSOR = 2,
  DISPLAYED_SYSTEM = 3,
  DISPLAYED_LUA = 4,
};

// One main-screen item of a flight mode, and one entry of the telemetry pick lists.
struct TimerTelemList {
  uint8_t kindFlags = 0;  // bits 0-2 kind, bit 3 double size
  int32_t id = -1;
  uint8_t param = 0;

  TimerTelemList() = default;
  TimerTelemList(DisplayedType kind, int32_t itemId, uint8_t parameter = 0, bool doubleSize = false)
      : kindFlags(uint8_t((kind & 0x07) | (doubleSize ? 0x08 : 0))), id(itemId), param(parameter) {}
  DisplayedType kind() const { return kindFlags & 0x07; }
  bool doubleSize() const { return (kindFlags & 0x08) != 0; }
  bool operator==(const TimerTelemList& o) const {
    return kindFlags == o.kindFlags && id == o.id && param == o.param;
  }
};

// Vibration report of a timer announcement.
typedef uint8_t VibrationReportType;

// One timer.
struct Timer {
  static constexpr int kLabelSize = 46;
  static constexpr int kLaps = 40;
  enum : uint8_t {
    RESET_TYPE_MASK = 0x03,
    VIB_MASK = 0x0C,
    RUNNING = 0x10,
    SWITCH_WAS_ON = 0x20,
    SOUND_DUE = 0x40,
  };
  enum : uint8_t { TYPE_STANDARD = 0, TYPE_FREE_RUNNING = 1, TYPE_LAPS = 2 };
  enum : uint8_t { RESET_SHORT = 0, RESET_LONG = 1 };

  FixedText<kLabelSize> name;
  int16_t id = 0;
  int32_t initTime = 0;
  int32_t destTime = 0;
  uint8_t typeByte = 0;  // low 4 bits type, high 4 bits report type
  SwitchItem startSwitch{false, false};
  SwitchItem resetSwitch{false, false};
  uint8_t options = SWITCH_WAS_ON;
  int32_t time = 0;
  uint16_t laps[kLaps] = {};  // tenths of a second, up to 36000 (one hour)
  int8_t lapCount = -1;
  int8_t allModes = 0;  // 0 all flight modes, else the id of the one mode it runs in


  static constexpr int32_t kMaxTime = 356400000;  // 99 hours

  uint8_t type() const { return typeByte & 0x0F; }
  uint8_t reportType() const { return typeByte >> 4; }
  uint8_t resetType() const { return options & RESET_TYPE_MASK; }
  uint8_t vibration() const { return uint8_t((options & VIB_MASK) >> 2); }

  // Stores every setting and restarts with only "start switch was on" of the run-time bits.
  void setValues(const char* label, int32_t initial, int32_t target, uint8_t timerType,
                 uint8_t report, const SwitchItem& start, uint8_t reset, uint8_t vib,
                 int8_t modes, const SwitchItem& resetSw);
  // Restarts when the reset switch is on; stops when the start switch is off.
  void checkReset();
  bool isReset();
  // One tick; with skip (model not running) the switch edges are noted but nothing counts.
  void updateTime(int tickMs, bool skip);
  // Hours (up to 99), minutes, seconds, ms of |time|, or of a lap; true when a lap was shown.
  bool getTime(RTC_t* out, int8_t lap) const;
  // Progress toward the target on the +-4000 scale.
  int16_t getPropControlTime() const;
  // Restarts from the initial time and empties the lap record.
  void restart();
  // Restart a timer of reset type short (long); other timers are left.
  void resetShort();
  void resetLong();
};

// Conditions of a logic switch's inputs.
typedef uint8_t LogSwCondition;
enum : uint8_t {
  LS_BELOW = 0,
  LS_ABOVE = 1,
  LS_PROPORTIONAL = 2,
  LS_ABS_BELOW = 3,
  LS_ABS_ABOVE = 4,
  LS_EQUAL = 5,
  LS_NEAR = 6,
};
// An input's state after its condition (x against ref with a dead band of 100).
int16_t evaluateControl(int16_t x, int16_t prev, LogSwCondition condition, int16_t ref);

// One logic switch.
struct LogicSwitch {
  static constexpr int kLabelSize = 31;

  char shortName[4] = {};
  FixedText<kLabelSize> label;
  SwitchItem inputA{true, false};
  SwitchItem inputB{true, false};
  uint8_t conditions = 0x01;  // low half A, high half B
  int16_t referenceA = 0;
  int16_t referenceB = 0;
  int16_t stateA = 0;
  int16_t stateB = 0;
  int32_t combination = 0;
  uint8_t upTime = 0;    // tenths of a second; kept as read, also beyond the editor's range
  uint8_t downTime = 0;
  uint8_t upDownType = 0;
  int16_t delayTimer = 0;
  int16_t value = 0;          // computed this tick
  int16_t previousValue = 0;  // published value
  uint8_t flags = 0;

  enum : uint8_t { ENABLED = 0x01, LATCHED = 0x02 };
  enum : uint8_t { TIME_SLEW = 0, TIME_DELAY = 1 };

  // One tick: inputs through their conditions, the combination, rise and fall in time.
  void updateValue(int16_t tickMs);
  // Whether the forms show it as a percentage.
  bool isProportionalView() const;

  // Clears the label and every setting; the short name stays.
  void resetSettings();
};

// One telemetry-driven control.
struct TelemetryControl {
  static constexpr int kLabelSize = 31;
  enum : uint8_t { ENABLED = 0x01, PROPORTIONAL = 0x02 };

  uint32_t sensorId = 0;
  uint8_t param = 0;
  uint8_t decimals = 0;
  FixedText<kLabelSize> label;
  SwitchItem controlSwitch{false, false};
  int8_t defaultPercent = 0;
  int16_t output = 0;
  uint8_t flags = 0;
  int32_t propData[3] = {-100, 0, 100};
  uint8_t smoothStep = 0;
  uint8_t binCondition = 0;
  uint8_t binHold = 0;
  int32_t binThreshold = 0;
  int32_t binHysteresis = 0;
  int16_t holdCounter = 0;

  // Every setting back to its default; the label stays.
  void resetSettings();
  // One tick: the output from the sensor value, the switch and the settings.
  void updateValue(Model* model, int16_t tickMs);
};

// One spoken telemetry value.
struct VoiceTelemetry {
  enum : uint8_t { KIND_MASK = 0x07, ANNOUNCED = 0x08 };
  uint32_t id = 0;
  uint8_t param = 0;
  SwitchItem voiceSwitch{false, false};
  uint8_t kindFlags = ANNOUNCED;
};

// One alarm.
struct AlarmSound {
  static constexpr int kFileSize = 15;
  // flagsA: bits 0-2 "SType", bits 3-4 "Repeat", "Var-Greater", run-time "value was above",
  // "Thro-Idle".
  enum : uint8_t { STYPE_MASK = 0x07, REPEAT_SHIFT = 3, REPEAT_MASK = 0x18, VAR_GREATER = 0x20, ABOVE = 0x40,
                   THROTTLE_IDLE = 0x80 };
  // flagsB: "Active", "Voice", run-time "has fired", "Prefl", run-time "pre-flight satisfied".
  enum : uint8_t { ACTIVE = 0x01, VOICE = 0x02, FIRED = 0x04, PREFLIGHT = 0x08, SATISFIED = 0x10 };
  uint32_t sensorId = 0;
  uint8_t sensorParam = 0;
  SwitchItem alarmSwitch{false, false};
  char file[kFileSize] = {};
  uint8_t flagsA = 2 | (1 << 3);  // "SType" 2, "Repeat" 1
  uint8_t flagsB = 0x04;          // has fired
  uint8_t vibration = 0;
  int32_t value = 0;
  uint8_t decimals = 0;
  uint8_t counter = 0;
};

// A sound played when a switch turns on.
struct EventSound {
  static constexpr int kFileSize = 15;
  SwitchItem eventSwitch{false, false};
  char file[kFileSize] = {};
  uint8_t delay = 0;
  uint8_t repeat = 0;
  uint8_t running = 0;
  uint8_t latched = 1;
  int16_t countdown = 0;
};

// A sound on the movement of a proportional control.
struct SoundOfControl {
  static constexpr int kFileSize = 15;
  static constexpr int8_t kNoPosition = 127;
  enum : int32_t { MODE_NONE = 0, MODE_CENTRE_BEEP = 1, MODE_VOICE = 2, MODE_VIBRATION = 3 };
  SwitchItem control{true, false};
  char file[kFileSize] = {};
  int32_t mode = MODE_NONE;
  int8_t lastPosition = kNoPosition;  // percent
  uint8_t stillness = 0;              // ticks without a move (mode 2)

  void reset() { *this = SoundOfControl(); }
};

// One sequencer.
struct Sequencer {
  static constexpr int kLabelSize = 31;
  static constexpr int kPoints = 16;

  SwitchItem seqSwitch{false, false};
  FixedText<kLabelSize> label;
  uint8_t outputNumber = 0;  // 1-based servo output, 0 none
  uint8_t options = 0;
  uint8_t forwardCount = 0;
  uint16_t forwardTimes[kPoints] = {};
  int8_t forwardValues[kPoints] = {};
  uint8_t returnCount = 0;
  uint16_t returnTimes[kPoints] = {};
  int8_t returnValues[kPoints] = {};
  int32_t time = 0;
  int16_t output = 0;

  enum : uint8_t {
    ASYMMETRIC = 0x01,
    CYCLE = 0x02,
    FINISH = 0x04,
    FORWARD = 0x08,  // running forward
    TURNED = 0x10,   // run-time: the direction changed, a run is under way
    STARTED = 0x40,  // run-time: the switch came on (cycle)
  };

  // One tick.
  void update(int tickMs);
  // The output at the current time along the course in use.
  int16_t interpolatePoints() const;
  // Inserts in time order; nothing with 16 points, a time above 9999 or one already present.
  void insertPoint(uint16_t time, int8_t value);
  void insertPointBack(uint16_t time, int8_t value);
  // Removes the point at index; another index is ignored.
  void deletePoint(int index);
  void deletePointBack(int index);
  // The point nearest to time (tenths of a second), the first on a tie; -1 when empty.
  int getNearestTimeIndex(int time) const;
  int getNearestTimeIndexBack(int time) const;

  // Clears label, switch, flags and points.
  void reset();
};

// A control that a Lua application registers.
struct LuaControl {
  int32_t appId = 0;
  uint8_t number = 0;
  String label;
  char unit[4] = {};
  float value = 0;
  uint8_t smoothing = 0;
  uint8_t registered = 0;
  int32_t transitionTime = 0;
  float target = 0;

  // Label cleared, values 0.
  void reset();
  // A new target reached over time ms (at once for 0), by the smoothing mode.
  void setValue(float target, int time, uint8_t mode);
  // One tick of a registered control.
  void update(int tickMs);
};

// The model's motion-sensor settings.
struct AccelerometerSetting {
  struct Axis {
    uint8_t active = 1;
    uint16_t sensitivity = 100;
    uint8_t deadZone = 0;
    int8_t neutralZone = 0;
    uint8_t filter = 0;
  };
  Axis axes[3];
  float rollOut = 0;
  float pitchOut = 0;
  float yawOut = 0;
  float lastYaw = 0;
  float yawSum = 0;
  uint8_t gestureCount = 0;
  int8_t gestureState = 0;  // push gestures: 0 idle, +-2 complete
  float motionLevel = 0;    // smoothed amount of motion, g

  // Motion source 0-7 on the +-4000 scale; without proportional, sources 0-2 and 7 as three
  // positions.
  int getAxis(uint8_t source, bool proportional) const;
  // One step with the attitude's angles in degrees (elements 0, 1, 2 of the motion sensor's
  // getYawPitchRoll), the sensor inputs read now.
  void setRollPitchYaw(float roll, float pitch, float yaw);
  // One sample of the push gestures: -1 a quiet negative push, 1 a positive one, 0 neither.
  void gestureStep(int push);
  // The settings forms' values of the three axes; the pitch offset belongs to the first axis,
  // the others get 0.
  void setAxes(const int32_t filter[3], const int32_t sensitivity[3], const int32_t deadZone[3],
               int32_t pitchOffset);
};

// The model's audio player.
struct AudioPlayerSetting {
  static constexpr int kPathSize = 64;
  FixedText<kPathSize> path;
  FixedText<kPathSize> file;
  SwitchItem nextSwitch{false, false};
  SwitchItem prevSwitch{false, false};
  // Flags: bit 0 "Cont" (play on); bits 1 and 2 the "Next" and "Prev" switches are on.
  enum : uint8_t { CONTINUOUS = 0x01, NEXT_ON = 0x02, PREV_ON = 0x04 };
  uint8_t mode = 6;

  void reset();
};

// The model's voice-recognition settings.
struct VoiceRecognitionSettings {
  SwitchItem voiceSwitch{false, false};  // "PTT"
  uint8_t mode = 0;                      // 0-2
  int32_t active = 0;
};

// The model's voice announcements.
struct VoiceConfig {
  // receiverItems[0]: U-Rx bit 0 trigger, bit 1 repeat, bits 2-3 priority; A1 bit 4 trigger,
  // bit 5 repeat; A2 bit 6 trigger, bit 7 repeat. receiverItems[1]: priorities of A1 (bits
  // 0-1) and A2 (bits 2-3).
  enum : uint8_t { URX_TRIGGER = 0x01, URX_REPEAT = 0x02, A1_TRIGGER = 0x10, A1_REPEAT = 0x20,
                   A2_TRIGGER = 0x40, A2_REPEAT = 0x80 };
  // runtime[]: last states of the three switches, a timer announcement carried over, the
  // repeat sequence running.
  enum : uint8_t { RT_TIMER_SW = 0, RT_TRIGGER_SW = 1, RT_REPEAT_SW = 2, RT_TIMER_DUE = 3, RT_REPEATING = 4 };

  int16_t timerId = 0;
  SwitchItem timerSwitch{false, false};
  uint8_t timerPrevious = 0;
  uint8_t timeout = 30;
  SwitchItem repeatSwitch{false, false};
  SwitchItem triggerSwitch{false, false};
  uint8_t receiverItems[2] = {};
  uint8_t runtime[5] = {};
  // The item announced last (receiver items: id 0, param 1 U-Rx, 2 A1, 3 A2); 0, 0 = none.
  uint32_t lastId = 0;
  uint8_t lastParam = 0;
  int32_t repeatTimer = 0;  // ms
};

// Key of a sensor in the model's table: device id, then param.
struct TelemetryKey {
  uint32_t id;
  uint8_t param;
};

// One sensor value of the active model.
struct Telemetry {
  static constexpr int kLabelSize = 45;  // 44 bytes and the terminator
  static constexpr int kUnitSize = 5;    // 4 bytes and the terminator
  // The pseudo device of the 16 device-telemetry slots.
  static constexpr uint32_t kDeviceSlotsId = 14;
  enum : uint8_t {
    SAVING = 0x01,       // written to the telemetry log
    RECEIVED = 0x02,     // a value has been received
    NEW_VALUE = 0x04,    // a value arrived since the last log pass
    TRIG = 0x08,         // announced by the voice trigger
    REP = 0x10,          // announced by the voice repeat
    DEVICE_SLOT = 0x20,  // stands for a device-telemetry slot
    LABEL_TRANSLATED = 0x40,
    LABEL_KEPT = 0x80,   // never translated
  };
  enum : uint8_t { TYPE_DATE_TIME = 5, TYPE_GPS = 9 };
  static constexpr uint8_t kNoValue = 255;

  uint32_t id = 0;
  uint8_t param = 0;  // 0 = the device's own record
  uint8_t flags = SAVING;
  int32_t prio = 0;
  char label[kLabelSize] = {};
  char unit[kUnitSize] = {};
  uint8_t decimals = 0;
  uint8_t dataType = 0;
  int32_t value = 0;
  int32_t reference = 0;  // the value at the last change of decimals or type
  int32_t minimum = 0;
  int32_t maximum = 0;
  int32_t first = 0;
  uint8_t age = kNoValue;  // 20 ms ticks since the last value
  uint8_t unitIndex = 0;

  Telemetry() = default;
  Telemetry(uint32_t deviceId, uint8_t parameter) : id(deviceId), param(parameter) {}

  bool hasValue() const { return age != kNoValue; }
  // Stores a received value.
  void setValue(uint8_t type, int32_t newValue, uint8_t newDecimals);
  // Forgets the received value; a GPS record keeps its last position.
  void reset();
  // The unit to show: the conversion chosen by the unit index, or the stored unit.
  const char* getConvertedUnit() const;
  // Copies text into the label or unit, cut to the field at a UTF-8 character boundary.
  void setLabel(const char* text, int bytes);
  void setUnit(const char* text, int bytes);

  bool operator<(const Telemetry& o) const { return id < o.id || (id == o.id && param < o.param); }
  bool operator<(const TelemetryKey& k) const { return id < k.id || (id == k.id && param < k.param); }
  bool operator==(const TelemetryKey& k) const { return id == k.id && param == k.param; }
};

// Copies at most `bytes` bytes of text (and no more than size - 1) into out, never ending
// inside a UTF-8 character; out is terminated.
void copyUtf8Cut(char* out, int size, const char* text, int bytes);

// One device command stored in the model.
struct DeviceControlCommand {
  static constexpr int kLabelSize = 40;

  uint32_t deviceId = 0;
  uint16_t commandNumber = 0;
  uint8_t commandByte = 0;
  uint8_t secondByte = 0;
  uint8_t flags = 0;  // bits 0-2
  uint8_t byte = 0;
  int32_t value = 0;
  FixedText<kLabelSize> label;
  uint8_t inputType = 0;
  SwitchItem control{true, true};
  int8_t constant = 0;  // -125..125
  uint8_t channel = 0;
  // Runtime state, not stored in the model file.
  int16_t currentValue = 0;  // 40 units a percent
  uint8_t repeatCounter = 0;
  uint8_t confirmPending = 0;
  uint8_t active = 0;
  uint8_t toSend = 0;
  uint8_t previousOn = 1;  // a switch already on at creation must go off and on again

  enum : uint8_t { INPUT_CONTROL = 0, INPUT_CHANNEL = 1, INPUT_CONSTANT = 2 };
  enum : uint8_t { ENABLE_SWITCH = 0x01, PROPORTIONAL = 0x02, CONFIRM = 0x04 };

  // The short description of the input ("Ch  5", "X:  5%", the control's label or "?").
  void getDescription(char* out, int size) const;
  int32_t getRawValue() const;
  // The number written to a register of that size.
  int32_t getCommandValue(uint8_t size) const;
  // Refreshes currentValue and the switch state; sets toSend when the command is due.
  void updateCommandValue();
  bool isNeededResponse() const { return (flags & PROPORTIONAL) == 0; }

  // Stored-command order: device identity, then command number.
  bool operator<(const DeviceControlCommand& o) const {
    return deviceId < o.deviceId || (deviceId == o.deviceId && commandNumber < o.commandNumber);
  }
};

// The four controls that can feed a trainer channel of the student.
struct TrainerOutput {
  SwitchItem control{true, true};
  uint8_t enable = 1;
  int8_t channel = 0;
};
