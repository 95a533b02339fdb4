// The in-memory model: identity and receivers, geometry, functions, servos, flight modes,
// free mixes, timers, sensors, alarms, sequencers, device commands and switch assignments.
//
// Edits are bracketed by startEditing()/finishEditing(); the brackets do not nest.
// Operations that report a result use the shared codes: 0 success, 1 no room or no memory,
// 4 bad index.
#pragma once

#include <stdint.h>
#include <stdio.h>

#include "gen_traits.h"
#include "model/control.h"
#include "model/devicerecords.h"
#include "model/flightmode.h"
#include "model/luaapps.h"
#include "model/records.h"
#include "model/switchitem.h"
#include "model/vario.h"
#include "runtime/fwstring.h"
#include "runtime/json.h"
#include "runtime/radio.h"
#include "runtime/vector.h"

enum : int {
  RESULT_OK = 0,
  RESULT_NO_MEMORY = 1,
  RESULT_BAD_INDEX = 4,
};

enum : int32_t {
  MODEL_AERO = 1,
  MODEL_HELI = 2,
  MODEL_GENERAL = 3,
  MODEL_COPTER = 4,
};

struct AudioItem;
class DeviceStruct;
class IQSTelemetry;
class Json;
namespace pipeline {
struct MixLists;
struct TrimSums;
}
class JsonValue;

// The editing guard: set while a bracket is open.
extern uint8_t modelEditing;
// Set by the radio layer when a reported receiver differs from the bound one;
// consumed by Model::isNewReceiverDetected.
extern uint8_t receiverDifferent;
// Start state of the timers: 1 running, 0 stopped.
extern int32_t timerButtonState;
// Text buffer of the telemetry code.
extern String telemetryBuffer;
// Set by Model::transform while at least one function takes its input from the student.
extern uint8_t TeacherActive;

// Back to the start state: no bracket open, no receiver report, an empty device table.
void resetModelGlobals();

class Model {
public:
  // Build constants of the transmitter.
  static constexpr int kServoCount = 24;
  static constexpr int kMaxFunctions = FlightMode::kMaxSpecs;
  static constexpr int kMaxMixes = FlightMode::kMaxMixes;
  static constexpr int kMaxTimers = 10;
  static constexpr int kMaxLogicSwitches = 32;
  static constexpr int kMaxTelemetryControls = 16;
  static constexpr int kMaxSensors = 128;
  static constexpr int kMaxVoiceTelemetry = 16;
  static constexpr int kMaxAlarms = 16;
  static constexpr int kMaxEventSounds = 16;
  static constexpr int kMaxDeviceCommands = 32;
  static constexpr int kMaxUserMenu = 57;
  static constexpr int kMaxLuaApps = 10;
  static constexpr int kFlightModes = 10;
  static constexpr int kSequencers = 10;
  static constexpr int kSoundOfControls = 6;
  static constexpr int kDeviceValues = 16;
  static constexpr int kLuaControls = 10;
  static constexpr int kMorseLetters = 26;
  static constexpr int kFileNameSize = 15;  // 14 characters and the terminator
  // The model's own file name inside "./Model" with its terminator.
  static constexpr int kModelFileNameSize = gen::kModelFileNameSize;
  static constexpr int kTrainerChannels = gen::kTrainerChannels;

  // receiverStatus bits
  enum : uint8_t {
    RS_MORSE_ENABLED = 0x01,
    RS_RX1_CONFIRM = 0x02,
    RS_RX2_CONFIRM = 0x04,
    RS_RCSWITCH_PAIRING = 0x08,
    RS_G_SNAPROLL = 0x10,
    RS_IDS_CHANGED = 0x20,
    RS_LOG_MODE = 0x40,
    RS_RCSWITCH_USED = 0x80,
  };
  // radioFlags bits
  enum : uint8_t { RF_IGNORE_PPM = 0x01, RF_RX900 = 0x02, RF_RX900_PAIRING = 0x04 };
  // optionWord bits
  enum : uint16_t {
    OW_LOCKED = 0x0001,
    OW_MOTOR_SINGLE_DIRECTION = 0x0002,
    OW_AUTOTRIM = 0x0004,
    OW_THROTTLE_LOCK = 0x0008,
    OW_POSITION_VIOLATED = 0x0010,
    OW_LOGGING_SWITCH = 0x0020,
    OW_HF_DOUBLE = 0x0040,
    OW_LOG_RX = 0x0080,
    OW_BIT8 = 0x0100,
    OW_BIT9 = 0x0200,
  };
  // commonBits
  enum : uint8_t { CB_DUAL_MODE_MASK = 0x03, CB_24CH = 0x04, CB_SERVO_REAR = 0x08 };
  // globalBits
  enum : uint8_t { GB_G_ABRAKE = 0x20, GB_G_THRLIM = 0x40, GB_G_TELEM = 0x80 };
  // optionBits1
  enum : uint8_t { OB_GOVERNOR = 0x01, OB_GYRO1 = 0x02, OB_GYRO2 = 0x04, OB_GYRO3 = 0x08, OB_SWASH_RING = 0x10 };
  // rcSwitchBits: bit 0 is stored in the model file, the others live for one run.
  enum : uint8_t {
    RCB_INVERTED = 0x01,      // the RC switch's polarity is inverted
    RCB_REQUESTED = 0x02,     // the state the model asked for at the last change
    RCB_REPORTED = 0x08,      // the receiver reported itself on at the last check
    RCB_ONE_SHOT_OFF = 0x10,  // the next receiver check treats the RC switch as off once
  };
  // originFlags
  enum : uint8_t { OF_NEW_MODEL = 0x01, OF_ACTIVATED_NEW = 0x02, OF_RX_REJECTED = 0x04 };

  // Identity and receivers.
  uint32_t receiverId1 = 0;
  uint32_t receiverId2 = 0;
  uint32_t rcSwitchId = 0;
  uint8_t rcSwitchChannel = 0;
  uint32_t studentTxId = 0;
  uint32_t teacherTxId = 0;
  String name{61};
  String description{97};
  String imagePath;
  String backgroundImagePath;
  uint8_t radioFlags = 0;
  uint32_t receiverId900 = 0;
  SwitchItem rx900Switch{true, true};
  char fileName[kModelFileNameSize] = {};
  int32_t modelType = MODEL_AERO;
  uint64_t modelTimeMs = 0;
  int32_t timeReset = 1;
  uint8_t changed = 0;

  // Geometry and option bits.
  int32_t wingType = 0;
  int32_t tailType = 0;
  int8_t motorCount = 1;
  uint8_t gearServos = 0;
  int8_t airbrakeServos = 0;
  int32_t swashType = 0;
  static constexpr int32_t kSwashMechanical = 2;  // swashType: mixed by the linkage
  uint8_t heliFlag = 0;
  uint8_t commonBits = 3;
  uint8_t leverLengths[4] = {100, 100, 100, 100};
  int8_t swashAileron = 50;
  int8_t swashElevator = 50;
  int8_t swashCollective = 50;
  uint8_t servoAngle = 120;
  int8_t servoRotation = 0;
  uint8_t swashRingValue = 100;
  uint8_t optionBits1 = 0xE0;
  uint8_t globalBits = 0xFF;
  uint8_t receiverStatus = RS_G_SNAPROLL;
  uint8_t rcSwitchBits = 0;
  SwitchItem rcSwitchItem{false, false};
  char rcSwitchText1[kFileNameSize] = {};
  char rcSwitchText2[kFileNameSize] = {};
  uint8_t trimRunState = 0;
  uint8_t gimbal = 0;
  uint8_t globalTrims[6] = {1, 1, 1, 1, 1, 1};
  int16_t autotrimCountdown[6] = {};
  uint16_t optionWord = OW_MOTOR_SINGLE_DIRECTION | OW_LOG_RX | OW_BIT8;

  // Collections and switch assignments.
  Vector<ModelServo> servos;
  Vector<LogicSwitch> logicSwitches;
  int16_t delayedValues[4] = {0, 0, -4000, -4000};
  uint8_t runtimeByte = 0;
  SwitchItem autotrimSwitch{false, false};
  SwitchItem trainerSwitch{false, true};
  SwitchItem loggingSwitch{false, false};
  SwitchItem markerSwitch{false, false};
  SwitchItem telemetryVoiceSwitch{false, false};
  SwitchItem throttleCutSwitch{false, true};
  int16_t throttleCutValue = -4000;
  SwitchItem throttleIdleSwitch{false, true};
  int16_t throttleIdleValue = 0;
  uint8_t throttleSafetyCounter = 0;
  SwitchItem menuLeftSwitch{false, false};
  SwitchItem menuRightSwitch{false, false};
  SwitchItem flightModeAnnounceSwitch{false, false};
  SwitchItem saveControlSwitches[4];
  int32_t stickControls[2] = {};
  char morseFiles[kMorseLetters][kFileNameSize] = {};
  uint32_t morseEnabled = (1u << kMorseLetters) - 1;
  uint32_t clockId = 0;
  uint8_t clockParameter = 0;
  uint8_t clockType = 2;
  uint8_t colorScheme = 0;
  uint8_t backgroundImage = 0;
  uint8_t backgroundTransparency = 0;
  uint8_t mainPageOpacity = 217;
  TrainerOutput trainerOutputs[4];
  uint8_t snapRollDirection = 0;
  int16_t snapRollValue = 0;
  int16_t heldFunction = 0;
  uint8_t originFlags = 0;
  // Set when a model is activated into this one (the main screen then starts at its first page).
  bool reloaded = false;
  int16_t transmitterDifferent = 0;
  uint8_t eventSoundState = 0x40;
  int32_t stateWord = 0;
  Vector<ModelFunction> functions;
  FlightMode flightModes[kFlightModes];
  uint8_t flightModeCount = 0;
  Vector<FunctionMixDest> mixes;
  int32_t currentFlightMode = 0;
  int32_t previousFlightMode = -1;
  int32_t controlDifferent = 0;
  Vector<Timer> timers;
  Vector<uint8_t> userMenu;
  Vector<Telemetry> sensors;
  Vector<TelemetryControl> telemetryControls;
  Vector<VoiceTelemetry> voiceTelemetry;
  Vector<AlarmSound> alarms;
  Vector<EventSound> eventSounds;
  Vector<ControlSuplement> controlSettings;
  Vario vario;
  VoiceConfig voiceConfig;
  Sequencer sequencers[kSequencers];
  AccelerometerSetting accelerometer;
  AudioPlayerSetting audioPlayer;
  VoiceRecognitionSettings voiceRecognition;
  Vector<DeviceControlCommand> deviceCommands;
  uint8_t deviceRequestIndex = 0;
  bool loggingSwitchOn = false;  // the logging switch at the last auxiliary step
  SoundOfControl soundOfControls[kSoundOfControls];
  IQSParam deviceValues[kDeviceValues];
  LuaControl luaControls[kLuaControls];
  Vector<LuaAppCfg> luaApps;
  // The "Lua-Props" objects as read that the app runtime does not take (all of them where the
  // generation has none).
  JsonText luaProps;

  // The telemetry log file while one is being written.
  FILE* telemetryLog = nullptr;

  // ---- Life cycle ----
  explicit Model(int16_t servoCount = kServoCount);
  ~Model();
  Model(const Model&) = delete;
  // Activation: copies the source in and puts the transmitter in the state it needs.
  Model& operator=(const Model& source);
  void init(bool full);

  // ---- Editing guard ----
  void startEditing();
  bool startEditingIf();
  void finishEditing(bool changedFlag);

  void clearControlDifferent() { controlDifferent = 0; }
  void clearTransmitterDifferent() { transmitterDifferent = 0; }
  void localeChanged();
  // Closes an open telemetry log and clears the timer-key state.
  void stopTelemetry();

  static int16_t toRelative(int16_t v) { return int16_t((v + 4000) / 40 - 100); }
  static int16_t toAbsolute(int16_t p) { return int16_t(p * 40); }

  Vario* getVario() { return &vario; }
  VoiceConfig* getVoiceConfig() { return &voiceConfig; }
  // The one device table (the devices room's).
  static DeviceStruct* getDeviceStruct();
  ModelServo* getServo(int index);
  LogicSwitch* getLogicSwitch(int index);
  Sequencer* getSequencer(int index);
  IQSParam* getIQSTelemetryParam(int index);
  bool isDual() const { return (optionWord & OW_HF_DOUBLE) != 0; }
  uint8_t dualMode() const { return commonBits & CB_DUAL_MODE_MASK; }

  // ---- Functions ----
  ModelFunction* getFunction(int index);
  int getFunctionIndexById(int16_t code);
  bool hasFunction(int16_t code);
  ModelFunction* getFunctionById(int16_t code, int* index = nullptr);
  // getFunctionById for the pipeline: `hint` holds the index where the code was last found and
  // is checked against the list on every call (sorted, in range, same code), so an edit, load
  // or re-sort of the functions never leaves it pointing at the wrong one; a miss searches and
  // stores the new index. The same result as getFunctionById, since a model holds each code once.
  ModelFunction* getFunctionByHint(int16_t code, int16_t& hint, int* index) {
    const int h = hint;
    if ((functions.flags & VF_SORTED) && h >= 0 && h < functions.count && functions.data[h].code == code) {
      *index = h;
      return &functions.data[h];
    }
    return findFunctionForHint(code, hint, index);
  }
  // getFunctionByHint's search when the hint missed.
  ModelFunction* findFunctionForHint(int16_t code, int16_t& hint, int* index);
  int findFreeUserFunction();
  int addFunction(const ModelFunction& f);
  void deleteFunction(int16_t code);
  void clearFunctions();
  void sortFunctions();
  int getServoCount(int16_t code) const;
  // The function whose input is the stick of trim 0 to 3; -1 when none.
  int getFunctionIndexByTrimIndex(int trim);

  // ---- Flight modes ----
  FlightMode* getFlightMode(int index);
  int addFlightMode(FlightMode& mode);
  int copyFlightMode(int index);
  void deleteFlightMode(int index);
  void swapFlightModes(int a, int b);
  void resetFlightModes();
  int addFlightModeAutorot();

  // ---- Free mixes ----
  int addMix(const FunctionMix& values, FunctionCode source, FunctionCode destination, bool fromLowEnd);
  int copyMix(int index);
  void deleteMix(int index);
  // The connection at index; null past the count.
  FunctionMixDest* getMixConnection(int index);

  // ---- Timers (answer only inside the editing bracket) ----
  Timer* getTimer(int index);
  Timer* getTimerById(int16_t id);
  int getTimerIndexById(int16_t id);
  int addTimer(const Timer& t);
  int deleteTimer(int index);
  void clearTimers(bool longReset);

  // ---- Displayed items ----
  int addDisplayedItem(int mode, DisplayedType kind, int16_t id);
  int addDisplayedItem(DisplayedType kind, int16_t id);
  void deleteDisplayedItemByIndex(int mode, int index);
  void deleteDisplayedItem(DisplayedType kind, int16_t id);
  TimerTelemList* getDisplayedItem(int16_t index, int16_t mode);

  // ---- Receivers and pairing ----
  void bind();
  void startPairing();
  void restartPairingTX1();
  void restartPairingTX2();
  void restartPairingTX3();
  // The next receiver check treats an enabled, paired RC switch as off once (inside an edit
  // bracket).
  void requestRcSwitchOff();
  // The receiver link is up (the settings' link check; the trainer mode is the settings').
  bool receiverLinkUp(TrainerMode trainer) const;
  bool receiver900LinkUp() const;
  // The Info screen's link lines "TXP: ", "TXS: ", "TXB: ": each identifier as low:high, the
  // secondary one only in the trainer modes that use the second module, the 900 MHz one only
  // while the model has that link; "      -" otherwise.
  void linkIdentities(String out[3], TrainerMode trainer) const;
  void restartPairingTX900();
  bool isReceiver1Different() const;
  bool isReceiver2Different() const;
  bool isReceiver900Different() const;
  bool isNewReceiverDetected(uint8_t* which, uint32_t* newId1, uint32_t* newId2);
  void clearReceiverDifferent(uint32_t id1, uint32_t id2);
  // The device table (the devices room's, devices/modelbus.cpp): emptied; the model's
  // receivers added; both.
  static void clearDevices();
  void setBasicDevices();
  void resetDevices();

  // ---- Device commands ----
  DeviceControlCommand* getDeviceCommand(int index);
  DeviceControlCommand* getDeviceCommandByCommandId(const Command& c);
  int addDeviceCommand(DeviceControlCommand& c);
  int addDeviceCommand(Command* c, int* index);
  int deleteDeviceCommand(int index);

  // ---- Morse alarms ----
  // Stores a file name of at most 14 characters for letter 0 to 25 (A to Z); another
  // letter, a null name or a longer one stores nothing.
  void setMorseAlarm(int letter, const char* file);
  const char* getMorseAlarm(int letter) const;
  void setSingleMorseAlarmStatus(int letter, bool on);
  bool getSingleMorseAlarmStatus(int letter) const;

  // ---- Per-tick control pipeline ----
  // Computes the channel outputs of this tick into `channels` (one per servo).
  void transform(Vector<int16_t>& channels, int16_t tickMs);
  // The active flight mode, chosen anew with true; null when there is none.
  FlightMode* getActualFlightMode(bool reevaluate) {
    if (reevaluate) chooseFlightMode();
    if (currentFlightMode < 0 || currentFlightMode >= flightModeCount) return nullptr;
    return &flightModes[currentFlightMode];
  }
  // Sets currentFlightMode from the mode switches: the first mode after 0 whose switch is on.
  void chooseFlightMode();
  // The function's output of this tick (also stored in the function).
  int16_t transformFunction(ModelFunction* function, int index, int16_t input, int16_t tickMs);
  // The dual-rate reading of `spec`, the settings of the function at `index`, by that function's
  // transform in the running pass of transform(), where reading its switch again would give the
  // same: the switch unassigned, or a control read proportionally while no teacher link is
  // active, then and now. Null otherwise (outside transform(), before the pass's functions are
  // all transformed).
  // (Inline, in model/pipeline.h.)
  inline const FunctionSpec::RateReading* rateReadingOf(int index, const FunctionSpec& spec) const;
  // getTrimByFunction in `mode`, the running pass's mode: the sum of its trims bound to `code`
  // from the sums the pass made after its functions' transforms, or summed here outside a pass.
  // (Inline, in model/pipeline.h.)
  inline int passTrimSum(const FlightMode& mode, int16_t code, bool inverted, TrimMode* trimMode) const;
  // Rate limit toward target: delays in tenths of a second for 8000 units; the target at
  // once while the flight mode changes.
  int16_t applyDelay(int16_t target, int16_t previous, uint8_t up, uint8_t down, int16_t tickMs) const {
    if (currentFlightMode != previousFlightMode) return target;
    const int t = target, p = previous;
    if (p < t && up != 0) {
      int step = tickMs * 8000 / (up * 100);
      if (step < 1) step = 1;
      return int16_t(p + (t - p < step ? t - p : step));
    }
    if (t < p && down != 0) {
      int step = tickMs * 8000 / (down * 100);
      if (step < 1) step = 1;
      return int16_t(p - (p - t < step ? p - t : step));
    }
    return target;
  }
  // Helicopter throttle limit, applied in place.
  void limitThrottle(FlightMode* mode, int16_t* throttle);
  // Appends one value per servo.
  void loadOutputs(Vector<int16_t>& channels, FlightMode* mode, bool modeChanged, int16_t tickMs);
  int16_t assignAileronServo(ModelFunction& function, ModelServo& servo, FlightMode& mode, int16_t index, int16_t tickMs, int16_t transition, bool modeChanged);
  int16_t assignElevatorServo(ModelFunction& function, ModelServo& servo, FlightMode& mode, int16_t index, int16_t tickMs, int16_t transition, bool modeChanged);
  int16_t assignRudderServo(ModelFunction& function, ModelServo& servo, FlightMode& mode, int16_t index, int16_t tickMs, int16_t transition, bool modeChanged);
  int16_t assignThrotleServo(ModelFunction& function, ModelServo& servo, FlightMode& mode, int16_t index, int16_t tickMs, int16_t transition, bool modeChanged);
  int16_t assignFlapServo(ModelFunction& function, ModelServo& servo, FlightMode& mode, int16_t index, int16_t tickMs, int16_t transition, bool modeChanged);
  int16_t assignAirbrakeServo(ModelFunction& function, ModelServo& servo, FlightMode& mode, int16_t index, int16_t tickMs, int16_t transition, bool modeChanged);
  int16_t assignGearServo(ModelFunction& function, ModelServo& servo, FlightMode& mode, int16_t index, int16_t tickMs, int16_t transition, bool modeChanged);
  int16_t assignHeliServo(ModelFunction& function, ModelServo& servo, FlightMode& mode, int16_t index, int16_t tickMs, int16_t transition, bool modeChanged);
  int16_t assignUserServo(ModelFunction& function, ModelServo& servo, FlightMode& mode, int16_t index, int16_t tickMs, int16_t transition, bool modeChanged);
  int16_t assignCollectiveServo(ModelFunction& function, ModelServo& servo, FlightMode& mode, int16_t index, int16_t tickMs, int16_t transition, bool modeChanged);
  // Sum of the free-mix shares into this function for one servo position and side.
  int16_t getMixOutput(ModelFunction& function, FlightMode& mode, uint8_t pos, bool firstSide);
  // The function code a servo code serves (0 none).
  static int16_t convertServoToFunction(int16_t servoCode);

  // ---- Airbrake, snap roll, throttle-limit settings ----
  void setThrottleLimit(int mode, const SwitchItem& control, uint8_t rangeUp, uint8_t rangeDown,
                        uint8_t delayUp, uint8_t delayDown, int8_t expo);
  SwitchItem* getThrottleLimitControl(int mode);
  void getThrottleLimitRanges(int mode, uint8_t* rangeUp, uint8_t* rangeDown, uint8_t* delayUp,
                              uint8_t* delayDown, int8_t* expo);
  // The per-tick updaters of the slowed model-level values; each acts only for its model type
  // (airbrake and snap roll: aeroplanes, snap roll only with tail types 0, 2 and 3, else it is
  // 0; the throttle-limit control: helicopters).
  void updateAirbrake(FlightMode* mode, int16_t tickMs);
  void updateThrottleLimiter(FlightMode* mode, int16_t tickMs);
  // Airbrake share of servo position 0-3 aileron, 4-7 flap, 8-11 elevator.
  int16_t getAirbrakeValue(FlightMode& mode, int16_t pos);
  bool applyAirbrakeAdjust(int mode);
  bool isAirbrakeAdjustAvailable();
  void updateSnapRoll(FlightMode* mode, int16_t tickMs);
  // Snap-roll share of the aileron, elevator or rudder servos (0 for other codes).
  int16_t getSnapRollValue(const FlightMode& mode, int16_t functionCode) const;

  // ---- Controls, switches, sequencers and timers of the tick ----
  // Reads the controls; during the start-up check marks a control out of position.
  void updateValues();
  // Logic switches in list order, each published before the next one runs.
  void updateSwitches(int16_t tickMs);
  void updateSequencer(int tickMs);
  // Model time and timers (each in the flight modes it runs in); reset switches always act.
  void updateTimers(int tickMs);
  // Once a tick after the timers: the auxiliary inputs and the device commands' writes.
  void updateAuxiliary(int16_t tickMs);
  // The radio modules' transmission by the run state and the receivers' identity checks (the
  // first part of updateAuxiliary).
  void updateRadioState();
  // Refreshes every device command and queues the due values as register writes.
  void updateDeviceRequests();
  // Ends the start-up check; false (nothing changed) while the model is only loaded.
  bool stopPreflightCheck();
  void setTrainerSwitch(const SwitchItem& item) { trainerSwitch = item; }
  // Lets the third radio module look for a bound RC switch.
  void checkRCSwitchStatus() const;
  // The timer announcement due now, or null; `vibration` gets the timer's vibration report.
  AudioItem* getActualTimerSound(VibrationReportType* vibration);
  // The output of the first sequencer that overrides output `outputNumber` (0-based)
  // replaces *value.
  void replaceServoOutput(uint8_t outputNumber, int16_t* value);
  // False when no sequencer overrides output `outputNumber` (known while loadOutputs runs;
  // true otherwise).
  bool mayReplaceServoOutput(uint8_t outputNumber) const {
    return outputNumber >= 32 || ((sequencedOutputs >> outputNumber) & 1u) != 0;
  }
  // Every assigned switch item of the model with its label; owned by the caller.
  Vector<SwitchItemText>* buildSwitches(unsigned char unused);

  // ---- Trims ----
  // One step of trim slot 0-5 of the active flight mode (and of its group); marks the model
  // changed. Take the editing guard themselves.
  int16_t trimUp(int16_t slot);
  int16_t trimDown(int16_t slot);
  // One raw step for the tick (auto-trim), inside the bracket.
  int16_t rawTrimUp(int16_t slot);
  int16_t rawTrimDown(int16_t slot);
  // The slot's current step in the active flight mode; 0 for a free slot.
  int16_t getTrim(int slot, bool ignored, int16_t* functionCode);
  // The first of trim slots 0 to 3 of the active flight mode bound to the function; -1 when
  // none (slots 4 and 5 are never auto-trimmed).
  int getTrimIndexByFunction(const ModelFunction& function);
  // Sum of the active mode's trims of that function, held to +-4000 after each slot.
  int getTrimByFunction(ModelFunction* function, bool inverted, TrimMode* mode);
  // Trim controls of slots 5 and 6 and the self-centring trims, once per tick.
  void checkTrims(int16_t tickMs);
  // Trims bound to "TrZ" and "TrS" back to 0 in every flight mode.
  void resetTrimsAutozero();

  // ---- Telemetry: sensors, received packets, log, alarms, sounds and voice ----
  // The sensor at index; null when the index is negative or not below the count.
  Telemetry* getTelemetry(int index);
  // A copy of the sensor (ids 0 to 99 answered by getInnerTelemetry); the empty record when
  // absent.
  Telemetry getTelemetryById(uint32_t id, uint8_t param);
  // The sensor in the table and its index (through index when not null); null and -1 when
  // absent.
  Telemetry* getTelemetryByIdPtr(uint32_t id, uint8_t param, int* index);
  // Device-telemetry slot param - 1 as a record of device 14; the empty record otherwise.
  Telemetry getInnerTelemetry(uint32_t id, uint8_t param);
  // The table followed by one record per active device-telemetry slot.
  void getTelemetryAll(Vector<Telemetry>& out);
  // For a device record: its 1-based position among the device records of the same label,
  // 0 when its label is unique.
  int getSensorLabelOrder(const Telemetry* t);
  // The one entry point of received telemetry: a bus telemetry packet (kind 2), a bus device
  // packet (kind 6) or any other kind (only forwarded). Lengths are checked against `length`.
  void parseTelemetry(const uint8_t* packet, uint8_t length);
  // Fills the device-telemetry slots that match a device payload.
  void parseIQSTelPacket(const uint8_t* payload, uint8_t length);
  // The first slot with the same device id, param number and value offset (its number through
  // index); null and 16 when none.
  IQSParam* findIQSTelemetryParam(const IQSParam& p, uint8_t* index);
  bool setIQSTelemetryParam(uint8_t index, const IQSParam& p);
  // Forgets every sensor's value.
  void resetTelemetry();
  // The servo telemetry decoder's tick: the report waiting in the ring's mailbox, or in a
  // tick without one twice a second the built-in sample report, goes to the decoder.
  void checkIQSTelemetry(int16_t tickMs);
  // The one servo telemetry decoder.
  static IQSTelemetry* getIQSTelemetry();
  // The log writer's tick.
  void checkSaveTelemetry(int16_t tickMs);
  // True while a log file is being written.
  bool isTelemetrySaving();

  AlarmSound* getAlarm(int index);
  EventSound* getEventSound(int index);
  // 0, or 1 when the list cannot grow.
  int addAlarmSound(const AlarmSound& alarm);
  // Indexes out of range are ignored, and on corvina-sim entry 0 (the receiver voltage alarm).
  void deleteAlarmSound(int index);
  int addEventSound();
  void deleteEventSound(int index);
  bool isPreflightAlarmActive();
  void resetPreflightAlarms();
  // The receiver voltage alarm (voltage in hundredths of a volt); true when it fires.
  bool checkRxAlarm(int16_t voltage, uint8_t status, bool systemSound);
  void updateSoundOfControl(bool* changed);
  void updateEventSounds(int16_t tickMs);
  // The flight-mode announcement step of the event sounds: due on each change of flight mode
  // and whenever "FM-Annonc" turns on (inside the caller's editing bracket).
  void updateFlighModeSound();
  void updateAlarmSounds(int16_t tickMs);
  void updateAudioPlayer(int16_t tickMs);

  void updateVoiceOutput(int16_t tickMs);
  VoiceTelemetry* getVoiceTelemetry(int index);
  // 0, or 1 when the list cannot grow.
  int addVoiceTelemetry();
  void deleteVoiceTelemetry(int index);

  // ---- Model file ----
  // Replaces the whole content by a model file: `name` inside "./Model", or with fullPath the
  // path itself. 0, or 21 when it could not be read or was inconsistent (the model is then an
  // empty default model with run state 0).
  int load(const char* name, bool fullPath);
  // Writes "./Model/<file name>" through "./tmp", forming a file name when there is none.
  // 0 written (or nothing to do), 20 locked, inconsistent or not written, 2 the rename failed.
  // The changed flag is cleared only when the file was replaced.
  int save(bool force);
  // Every list has its memory and every used flight mode holds one spec per function and one
  // value set per main mix.
  bool checkIntegrity();
  // The switch string of the files: eight comma-separated integers. False (item reset) when
  // the text is not one.
  static bool loadSwitch(const char* text, SwitchItem* item);
  static void saveSwitch(Json& json, const SwitchItem& item);
  // One "CtrlSound" entry: [switch, mode, file, file].
  static void saveSoundOfControl(Json& json, const SoundOfControl& sound);
  // The loader's value callback: applies each section object as soon as it is parsed, in
  // the order the writer writes the sections.
  static bool parseJsonCallback(JsonValue* value, int32_t* result, void* pass);
  // Set by a successful load; activation carries it over.
  uint8_t loadedFromFile = 0;
  // The section loaders and writers (model_file.h).
  struct File;

private:
  // The functions' part of transform(): each function's input (the student's with `teacher`)
  // through transformFunction in the active mode `mode`, appended to the channels.
  void transformFunctions(Vector<int16_t>& channels, FlightMode& mode, bool teacher, int16_t tickMs);
  // transformFunction's work in the active mode (null: none), inline in transformFunctions
  // (defined in transform.cpp).
  // `autotrim`: autotrimActs() at the start of the functions' loop; false, it stays false
  // through the loop, so it is not asked again for each function.
  // `reading`: where the function's dual-rate reading goes (readingAt(index)).
  inline int16_t transformStep(ModelFunction* function, int index, int16_t input, int16_t tickMs, FlightMode* mode,
                               bool autotrim, FunctionSpec::RateReading* reading);
  // Where the reading of the function at `index` goes while transform() runs; null otherwise.
  FunctionSpec::RateReading* readingAt(int index) const {
    return rateReadings && index >= 0 && index < kMaxFunctions ? &rateReadings[index] : nullptr;
  }
  // Auto-trim is on or one of its countdowns runs.
  bool autotrimActs() const {
    return (optionWord & OW_AUTOTRIM) || autotrimCountdown[0] != 0 || autotrimCountdown[1] != 0 ||
           autotrimCountdown[2] != 0 || autotrimCountdown[3] != 0;
  }
  // The free mixes' part of transform(), with the mode's values of each mix.
  void updateMixes(FlightMode& mode, int16_t tickMs);
  // The servos' outputs of loadOutputs.
  void loadServoOutputs(Vector<int16_t>& channels, FlightMode& mode, bool modeChanged, int16_t tickMs);
  // The mixes into each function while loadOutputs runs; null otherwise.
  const pipeline::MixLists* mixLists = nullptr;
  // The active mode's trim sums while the mixes and servos of a pass of transform() run; null
  // otherwise.
  const pipeline::TrimSums* trimSums = nullptr;
  // Where the functions' transforms put their dual-rate readings while transform() runs
  // (kMaxFunctions of them); null otherwise. The first rateReadingCount are this pass's.
  FunctionSpec::RateReading* rateReadings = nullptr;
  int rateReadingCount = 0;
  // No teacher link was active while the functions of the running pass were transformed.
  bool readingsDirect = false;
  // Bit n: a sequencer may override output n (0-based); only the sequencers' outputs while
  // loadOutputs runs, every bit otherwise.
  uint32_t sequencedOutputs = ~0u;
  // Digital trim of a function for a servo; *mode keeps its value when no trim is bound.
  int servoTrim(ModelFunction& function, bool inverted, int32_t* mode);
  void setDefaultMorseTexts();
  void applyNewModelControls(const Model& source);
  void applyControlSettings(const Model& source);
  int largestFlightModeId(int except) const;
  void renumberTrainerChannels(ModelFunction& added);
  int appendDisplayedItemToModes(const TimerTelemList& item, bool compareCounts);
};
