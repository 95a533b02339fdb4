// Model life cycle: construction, reset, activation and the editing guard.
#include "model/model.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <initializer_list>

#include "hal/hal.h"
#include "model/vectorops.h"
#include "runtime/config.h"
#include "runtime/files.h"
#include "runtime/locale.h"

// One flag for the whole process, not one per model: a bracket opened on one model blocks opening
// another on any other model.
uint8_t modelEditing = 0;
uint8_t receiverDifferent = 0;
int32_t timerButtonState = 0;
String telemetryBuffer(128);

void resetModelGlobals() {
  modelEditing = 0;
  receiverDifferent = 0;
  timerButtonState = 0;
  TeacherActive = 0;
  telemetryBuffer.clear();
  Model::clearDevices();
}

namespace {

constexpr int kMsgLowVoltageSound = 425;
constexpr int kMsgFirstMorseSound = 405;

// Copies a language text into a 15-byte file field; a text that does not fit leaves it empty.
void setFileText(char* field, int message) {
  // Emptied first, so a missing or overlong text leaves an empty name rather than a cut one. The
  // strict comparison leaves room for the terminator, which the extra byte copies.
  field[0] = 0;
  const String& text = locale.get(message);
  if (text.data && text.length < Model::kFileNameSize) memcpy(field, text.data, text.length + 1u);
}

// prefix + number (1 to 99), cut to the field.
void numberedLabel(char* out, size_t size, const char* prefix, int n) {
  // The remainder holds the number to two digits whatever n is.
  snprintf(out, size, "%s%u", prefix, unsigned(n) % 100u);
}

// The editing guard's rules were broken: a programming error that stops the firmware.
[[noreturn]] void editingFault(const char* what) {
  txDebug("model editing guard: %s", what);
  abort();
}

}  // namespace

Model::Model(int16_t servoCount)
    : servos(servoCount > 0 ? servoCount : 0),
      logicSwitches(kMaxLogicSwitches),
      functions(kMaxFunctions),
      mixes(kMaxMixes),
      timers(kMaxTimers),
      userMenu(kMaxUserMenu),
      sensors(kMaxSensors),
      telemetryControls(kMaxTelemetryControls),
      voiceTelemetry(kMaxVoiceTelemetry),
      alarms(kMaxAlarms),
      eventSounds(kMaxEventSounds),
      controlSettings(Control::kCount),
      deviceCommands(kMaxDeviceCommands),
      luaApps(kMaxLuaApps) {
  changed = 0;
  // A negative count reserves nothing above and adds nothing here.
  for (int i = 0; i < servoCount; ++i) servos.append(ModelServo());
  // Must come before the flight mode is set up, because init puts flightModeCount back to 0. The
  // short form is enough here: the lists have just been constructed.
  init(false);
  flightModes[0].id = 1;  // as a loaded model's default mode: 0 names no mode
  flightModes[0].name.assign(locale.get(gen::kMsgDefaultFlightMode));
  flightModeCount = 1;

  AlarmSound lowVoltage;
  lowVoltage.sensorParam = 1;  // sensor 0, param 1: the receiver voltage
  setFileText(lowVoltage.file, kMsgLowVoltageSound);
  alarms.append(lowVoltage);

  // This list and the telemetry controls are filled to capacity at once. init relies on that later
  // and resets their entries in place instead of removing them.
  for (int i = 0; i < kMaxLogicSwitches; ++i) {
    LogicSwitch ls;
    numberedLabel(ls.shortName, sizeof ls.shortName, "L", i + 1);
    logicSwitches.append(ls);
  }
  for (int i = 0; i < kMaxTelemetryControls; ++i) {
    TelemetryControl tc;
    char label[8];
    // The shorter prefix from the tenth on keeps the labels at three characters: Mx1 to Mx9, then
    // M10.
    numberedLabel(label, sizeof label, i < 9 ? "Mx" : "M", i + 1);
    tc.label.assign(label);
    telemetryControls.append(tc);
  }
  // init deliberately carries this bit over, so a new model has to clear it itself.
  optionWord &= uint16_t(~OW_LOGGING_SWITCH);
}

Model::~Model() {
  // The model owns its open log file, and nothing else would close it once the object is gone.
  if (telemetryLog) closeFile(&telemetryLog);
}

void Model::setDefaultMorseTexts() {
  // The language messages for the letters follow one another, so letter i uses message 405 + i.
  for (int i = 0; i < kMorseLetters; ++i) setFileText(morseFiles[i], kMsgFirstMorseSound + i);
  // Sets one bit for each letter, from bit 0 up; three letters would give binary 111.
  morseEnabled = (1u << kMorseLetters) - 1;
}

// Resets the scalar settings and run-time state in either form; with full set, also the names,
// switches and lists. It leaves flightModeCount at 0, so whoever calls it has to supply a flight
// mode afterwards, as the constructor does.
void Model::init(bool full) {
  receiverId1 = receiverId2 = rcSwitchId = 0;
  rcSwitchChannel = 0;
  receiverId900 = 0;
  studentTxId = teacherTxId = 0;
  // Clears just the named bits; the other radio flags survive a reset. The same masking is used
  // for originFlags, commonBits and rcSwitchBits below.
  radioFlags &= uint8_t(~(RF_IGNORE_PPM | RF_RX900 | RF_RX900_PAIRING));
  memset(fileName, 0, sizeof fileName);
  modelType = MODEL_AERO;
  modelTimeMs = 0;
  timeReset = 1;
  changed = 0;
  stateWord = 0;
  transmitterDifferent = 0;
  originFlags &= uint8_t(~(OF_NEW_MODEL | OF_ACTIVATED_NEW));
  flightModeCount = 0;
  currentFlightMode = 0;
  // -1 is no valid index, so it can't be mistaken for a mode that was active before.
  previousFlightMode = -1;

  wingType = 0;
  tailType = 0;
  motorCount = 1;
  gearServos = 0;
  airbrakeServos = 0;
  swashType = 0;
  heliFlag = 0;
  // The low four bits become 3 and the high four keep their value.
  commonBits = uint8_t((commonBits & ~0x0F) | 3);
  for (auto& l : leverLengths) l = 100;
  swashAileron = 50;
  swashElevator = 50;
  swashCollective = 50;
  servoAngle = 120;
  servoRotation = 0;
  swashRingValue = 100;
  optionBits1 = 0xE0;
  globalBits = 0xFF;
  receiverStatus = RS_G_SNAPROLL;
  rcSwitchBits &= uint8_t(~0x1F);
  memset(rcSwitchText1, 0, sizeof rcSwitchText1);
  memset(rcSwitchText2, 0, sizeof rcSwitchText2);
  // The logging switch bit is carried over, three bits are switched on and the rest are cleared.
  optionWord = uint16_t((optionWord & OW_LOGGING_SWITCH) | OW_MOTOR_SINGLE_DIRECTION | OW_LOG_RX | OW_BIT8);
  for (auto& g : globalTrims) g = 1;
  for (auto& c : autotrimCountdown) c = 0;
  throttleCutValue = -4000;
  throttleIdleValue = 0;

  clockId = 0;
  clockParameter = 0;
  // The value MainScreenClock stores when no entry is chosen.
  clockType = 2;
  backgroundImage = 0;
  backgroundTransparency = 0;
  mainPageOpacity = 217;
  // The colours and the stick assignments come from the transmitter's configuration, so config has
  // to hold its values before a model is initialised.
  colorScheme = config.colorProfile;
  stickControls[0] = config.getStickControl(false);
  stickControls[1] = config.getStickControl(true);
  setDefaultMorseTexts();

  delayedValues[0] = delayedValues[1] = 0;
  // The first two values start at the centre and the last two at the low end, as they do on
  // activation. Entry 0 is also the source of butterfly mixes.
  delayedValues[2] = delayedValues[3] = -4000;
  runtimeByte = 0;
  throttleSafetyCounter = 0;
  trimRunState = 0;
  gimbal = 0;
  snapRollDirection = 0;
  snapRollValue = 0;
  heldFunction = 0;
  eventSoundState = 0x40;
  deviceRequestIndex = 0;

  vario.reset();
  voiceConfig = VoiceConfig();
  accelerometer = AccelerometerSetting();
  audioPlayer.reset();
  voiceRecognition = VoiceRecognitionSettings();

  if (full) {
    name.clear();
    imagePath.clear();
    backgroundImagePath.clear();
    for (SwitchItem* s : {&rcSwitchItem, &trainerSwitch, &autotrimSwitch, &loggingSwitch,
                          &markerSwitch, &telemetryVoiceSwitch, &throttleCutSwitch,
                          &throttleIdleSwitch, &menuLeftSwitch, &menuRightSwitch,
                          &flightModeAnnounceSwitch})
      s->reset();
    for (auto& s : saveControlSwitches) s.reset();
    // These lists vary in length and are emptied.
    clearVector(functions);
    clearVector(mixes);
    clearVector(timers);
    clearVector(userMenu);
    clearVector(deviceCommands);
    clearVector(sensors);
    clearVector(alarms);
    clearVector(eventSounds);
    clearVector(voiceTelemetry);
    // Servos, logic switches and telemetry controls keep their number of entries, so an index to
    // one of them stays valid across a reset.
    for (int i = 0; i < vcount(servos); ++i) servos[i].init();
    for (int i = 0; i < vcount(logicSwitches); ++i) logicSwitches[i].resetSettings();
    for (int i = 0; i < vcount(telemetryControls); ++i) telemetryControls[i].resetSettings();
    for (auto& t : trainerOutputs) {
      t.enable = 1;
      t.channel = 0;
    }
    for (auto& s : sequencers) s.reset();
    for (auto& s : soundOfControls) s.reset();
    for (auto& d : deviceValues) d.reset();
    for (auto& l : luaControls) l.reset();
    clearVector(luaApps);  // each entry frees its parameter list
    luaProps.clear();
  }
  // Applies to both forms, so a log that is still open isn't continued with the reset model.
  stopTelemetry();
}

void Model::stopTelemetry() {
  timerButtonState = 0;
  if (telemetryLog) closeFile(&telemetryLog);
}

// ---- Editing guard ----

void Model::startEditing() {
  // Brackets don't nest. Code that may run inside one has to use startEditingIf.
  if (modelEditing) editingFault("startEditing inside an open bracket");
  modelEditing = 1;
}

bool Model::startEditingIf() {
  // On false the bracket belongs to someone else, and the caller must not call finishEditing; on
  // true it must.
  if (modelEditing) return false;
  modelEditing = 1;
  return true;
}

void Model::finishEditing(bool changedFlag) {
  if (!modelEditing) editingFault("finishEditing without an open bracket");
  // The mark is only added here: finishing with false doesn't erase a change recorded earlier. It
  // is set before the bracket closes.
  changed |= uint8_t(changedFlag ? 1 : 0);
  modelEditing = 0;
}

// ---- Activation ----

Model& Model::operator=(const Model& s) {
  // Activation does more than copy: it resets run-time state, closes the log and writes to the
  // transmitter's configuration. Assigning the running model to itself must cause none of that.
  if (this == &s) return *this;
  // 1-4: identity, origin and run-time state.
  stateWord = 0;
  name.assign(s.name);
  description.assign(s.description);
  imagePath.assign(s.imagePath);
  backgroundImagePath.assign(s.backgroundImagePath);
  memcpy(fileName, s.fileName, sizeof fileName);
  // Forces a terminator, since the bytes are copied as they are.
  fileName[kModelFileNameSize - 1] = 0;
  deviceRequestIndex = 0;
  // The new-model flag turns into the activated one and the other origin flags are dropped, so a
  // later copy of this model isn't handled as new again. The source keeps its flag, which is
  // tested near the end.
  originFlags = uint8_t((s.originFlags & OF_NEW_MODEL) ? OF_ACTIVATED_NEW : 0);
  reloaded = true;
  transmitterDifferent = s.transmitterDifferent;
  loadedFromFile = s.loadedFromFile;
  changed = 0;
  // Just the bits that are settings come over; the remaining status bits start cleared.
  receiverStatus = uint8_t(s.receiverStatus & (RS_MORSE_ENABLED | RS_G_SNAPROLL | RS_LOG_MODE | RS_RCSWITCH_USED));
  const uint16_t copied = OW_MOTOR_SINGLE_DIRECTION | OW_HF_DOUBLE | OW_LOG_RX | OW_BIT8 | OW_BIT9;
  const uint16_t kept = OW_LOCKED | OW_POSITION_VIOLATED | OW_LOGGING_SWITCH;
  // Three groups: the kept bits stay with this object, the copied bits come from the source, and a
  // bit in neither group becomes 0.
  optionWord = uint16_t((optionWord & kept) | (s.optionWord & copied));
  controlDifferent = s.controlDifferent;
  delayedValues[0] = delayedValues[1] = 0;
  delayedValues[2] = delayedValues[3] = -4000;
  runtimeByte = 0;
  snapRollDirection = 0;
  snapRollValue = 0;
  heldFunction = 0;
  trimRunState = 0;

  // 5: scalar settings.
  stickControls[0] = s.stickControls[0];
  stickControls[1] = s.stickControls[1];
  // The receiver identifiers have to be in place before resetDevices runs below, as the device
  // table is set up from them.
  receiverId1 = s.receiverId1;
  receiverId2 = s.receiverId2;
  rcSwitchId = s.rcSwitchId;
  rcSwitchChannel = s.rcSwitchChannel;
  studentTxId = s.studentTxId;
  teacherTxId = s.teacherTxId;
  // The pairing bit is cleared but not copied, so a pairing in progress doesn't pass to the
  // activated model. Flags outside the mask remain those of this object.
  radioFlags = uint8_t((radioFlags & ~(RF_IGNORE_PPM | RF_RX900 | RF_RX900_PAIRING)) |
                       (s.radioFlags & (RF_IGNORE_PPM | RF_RX900)));
  receiverId900 = s.receiverId900;
  rx900Switch = s.rx900Switch;
  modelType = s.modelType;
  modelTimeMs = s.modelTimeMs;
  timeReset = s.timeReset;
  // Bits 1 to 4 start cleared; the others come from the source.
  rcSwitchBits = uint8_t(s.rcSwitchBits & ~0x1E);
  rcSwitchItem = s.rcSwitchItem;
  memcpy(rcSwitchText1, s.rcSwitchText1, sizeof rcSwitchText1);
  memcpy(rcSwitchText2, s.rcSwitchText2, sizeof rcSwitchText2);
  optionBits1 = s.optionBits1;
  globalBits = s.globalBits;
  morseEnabled = s.morseEnabled;
  clockId = s.clockId;
  clockParameter = s.clockParameter;
  clockType = s.clockType;
  colorScheme = s.colorScheme;
  backgroundImage = s.backgroundImage;
  backgroundTransparency = s.backgroundTransparency;
  mainPageOpacity = s.mainPageOpacity;
  vario = s.vario;
  voiceConfig = s.voiceConfig;
  accelerometer = s.accelerometer;
  audioPlayer = s.audioPlayer;
  voiceRecognition = s.voiceRecognition;

  // 6: the device table holds exactly the copied receivers.
  resetDevices();

  // 7: Morse texts, trims, trainer outputs, switches, sequencers.
  memcpy(morseFiles, s.morseFiles, sizeof morseFiles);
  // Each row gets its terminator for the same reason as the file name above.
  for (auto& row : morseFiles) row[kFileNameSize - 1] = 0;
  memcpy(globalTrims, s.globalTrims, sizeof globalTrims);
  for (auto& c : autotrimCountdown) c = 0;
  for (int i = 0; i < 4; ++i) trainerOutputs[i] = s.trainerOutputs[i];
  autotrimSwitch = s.autotrimSwitch;
  trainerSwitch = s.trainerSwitch;
  loggingSwitch = s.loggingSwitch;
  markerSwitch = s.markerSwitch;
  telemetryVoiceSwitch = s.telemetryVoiceSwitch;
  throttleCutSwitch = s.throttleCutSwitch;
  throttleCutValue = s.throttleCutValue;
  throttleIdleSwitch = s.throttleIdleSwitch;
  throttleIdleValue = s.throttleIdleValue;
  for (int i = 0; i < kSequencers; ++i) sequencers[i] = s.sequencers[i];

  // 8: sounds, save-control switches, device values, Lua.
  for (int i = 0; i < kSoundOfControls; ++i) soundOfControls[i] = s.soundOfControls[i];
  for (int i = 0; i < 4; ++i) saveControlSwitches[i] = s.saveControlSwitches[i];
  menuLeftSwitch = s.menuLeftSwitch;
  menuRightSwitch = s.menuRightSwitch;
  flightModeAnnounceSwitch = s.flightModeAnnounceSwitch;
  for (int i = 0; i < kDeviceValues; ++i) deviceValues[i] = s.deviceValues[i];
  for (int i = 0; i < kLuaControls; ++i) {
    // Where the generation doesn't copy every setting, Lua controls start from their reset state
    // rather than the source's.
    if (gen::kActivationCopiesAllSettings) luaControls[i] = s.luaControls[i];
    else luaControls[i].reset();
  }
  copyVector(luaApps, s.luaApps);
  luaProps = s.luaProps;

  // 9: geometry; commonBits' settings ("Dbl-Mode", "24ch", "Servo-Rear") come from the source,
  // whose file holds them, and every bit does where the generation copies every setting.
  wingType = s.wingType;
  tailType = s.tailType;
  motorCount = s.motorCount;
  gearServos = s.gearServos;
  airbrakeServos = s.airbrakeServos;
  swashType = s.swashType;
  heliFlag = s.heliFlag;
  const uint8_t fromSource = gen::kActivationCopiesAllSettings
                                 ? uint8_t(0xFF)
                                 : uint8_t(CB_DUAL_MODE_MASK | CB_24CH | CB_SERVO_REAR);
  // Replaces the bits in the mask with the source's and keeps the rest; a mask of 0xFF takes the
  // whole byte.
  commonBits = uint8_t((commonBits & ~fromSource) | (s.commonBits & fromSource));
  memcpy(leverLengths, s.leverLengths, sizeof leverLengths);
  swashAileron = s.swashAileron;
  swashElevator = s.swashElevator;
  swashCollective = s.swashCollective;
  servoAngle = s.servoAngle;
  servoRotation = s.servoRotation;
  swashRingValue = s.swashRingValue;
  gimbal = s.gimbal;

  // 10: collections.
  copyVector(logicSwitches, s.logicSwitches);
  copyVector(userMenu, s.userMenu);
  copyVector(sensors, s.sensors);
  copyVector(telemetryControls, s.telemetryControls);
  copyVector(voiceTelemetry, s.voiceTelemetry);
  copyVector(eventSounds, s.eventSounds);
  copyVector(servos, s.servos);
  copyVector(functions, s.functions);
  copyVector(mixes, s.mixes);
  // The count is limited to the size of the fixed array, which the loop below indexes. Entries
  // past the count keep their old contents, so readers must respect the count.
  flightModeCount = s.flightModeCount <= kFlightModes ? s.flightModeCount : kFlightModes;
  for (int i = 0; i < flightModeCount; ++i) flightModes[i] = s.flightModes[i];
  copyVector(timers, s.timers);
  copyVector(alarms, s.alarms);
  copyVector(deviceCommands, s.deviceCommands);

  // 11
  currentFlightMode = 0;
  eventSoundState = 0x40;
  // The same starting values as in init, so the activated model begins in its first flight mode
  // with no previous one.
  previousFlightMode = -1;

  // 12, 13: the physical controls.
  if (s.originFlags & OF_NEW_MODEL) applyNewModelControls(s);
  else applyControlSettings(s);

  // 14, 15
  stateWord = (s.stateWord != 0 || (s.originFlags & OF_NEW_MODEL)) ? 1 : 0;
  // Ends a log that was still open for the model active until now.
  stopTelemetry();
  return *this;
}

// Derives the control settings of a new model from its functions and type. It reads this object's
// functions, flight modes and option bits, so it must run after they have been copied.
void Model::applyNewModelControls(const Model& s) {
  Control& controls = config.controls;
  ModelFunction* throttle = getFunctionById(FUNC_THROTTLE);
  for (int i = 0; i < Control::kCount; ++i) {
    ControlItem& c = controls.item(i);
    // The reset comes first because it would otherwise undo the switch points set next.
    c.resetUserValues();
    // The control that works the throttle gets switching points of 600 and -600; the gap between
    // them keeps it from flickering around the centre.
    if (throttle && throttle->control.isControl() && throttle->control.id > 0 &&
        throttle->control.id == c.id)
      c.setSwitchOnOff(600, -600);
    // Items 18 and 19 take the two stick control types from the configuration, in the same order
    // as stickControls[0] and [1].
    if ((i == 18 || i == 19) && !c.isAbsent())
      controls.setControlType(i, config.getStickControl(i == 19));
  }
  config.setTrainerMode(TRAINER_OFF);
  if (commonBits & CB_24CH) config.set24ChanEnabled();
  else config.set24ChanDisabled();

  for (int slot = 0; slot < 6; ++slot) {
    if (modelType == MODEL_COPTER) {
      // A copter has its six trim slots released in each flight mode, and the function lookup
      // below is skipped.
      for (int m = 0; m < flightModeCount; ++m) flightModes[m].trims[slot].funcId = 0;
      continue;
    }
    // Slots 4 and 5 have no lookup and use index -1. A slot for which no function is found keeps
    // the trims copied from the source.
    const int index = slot < 4 ? getFunctionIndexByTrimIndex(slot) : -1;
    ModelFunction* f = getFunction(index);
    if (!f) continue;
    // The throttle's trim gets mode 2 unless the model is of the general type with a motor that
    // runs both ways.
    const bool endPositions = f->code == FUNC_THROTTLE &&
                              (modelType != MODEL_GENERAL || (optionWord & OW_MOTOR_SINGLE_DIRECTION));
    for (int m = 0; m < flightModeCount; ++m) {
      // Each flight mode has its own trims, so the assignment is repeated for every mode in use.
      flightModes[m].trims[slot].funcId = f->code;
      if (endPositions) flightModes[m].trims[slot].setMode(2);
    }
  }

  if (tailType == 2) {
    for (int m = 0; m < flightModeCount; ++m) {
      int8_t* a = flightModes[m].ailevator;
      // Applies to tail type 2: entries 0 and 1 get the full 100, entries 4 and 5 get 0, and
      // entries 2 and 3 stay as copied.
      a[0] = a[1] = 100;
      a[4] = a[5] = 0;
    }
  }
}

// Writes the control settings saved with the model into the transmitter's configuration. A control
// without an entry in the list keeps its present settings.
void Model::applyControlSettings(const Model& s) {
  const int n = vcount(s.controlSettings);
  for (int i = 0; i < n; ++i) {
    const ControlSuplement& cs = *checkedAt(s.controlSettings, i);
    // Entries are matched by identifier, not by position, so the list may be in another order or
    // name a control that isn't found, which is skipped.
    ControlItem* c = config.controls.getItemById(cs.id);
    if (!c) continue;
    c->setSwitchOnOff(cs.switchOn, cs.switchOff);
    c->setRequiredPosition(cs.requiredPosition, cs.buttonMemory != 0);
  }
  // An empty list means the source brought no control settings; the trainer mode and the channel
  // setting then stay as they are. The bits tested here were copied from the source earlier in the
  // activation.
  if (n > 0) {
    config.setTrainerMode((optionWord & OW_HF_DOUBLE) ? TRAINER_DOUBLE_PATH : TRAINER_OFF);
    if (commonBits & CB_24CH) config.set24ChanEnabled();
    else config.set24ChanDisabled();
  }
}

// ---- Small accessors ----

void Model::localeChanged() {
  for (int i = 0; i < vcount(sensors); ++i) {
    Telemetry& t = sensors[i];
    // Both label marks are cleared, but the label text isn't changed here. Entries with param 0
    // keep their marks.
    if (t.param != 0) t.flags &= uint8_t(~(Telemetry::LABEL_TRANSLATED | Telemetry::LABEL_KEPT));
  }
}

ModelServo* Model::getServo(int index) { return checkedAt(servos, index); }

LogicSwitch* Model::getLogicSwitch(int index) { return checkedAt(logicSwitches, index); }

Sequencer* Model::getSequencer(int index) {
  // The sequencers are a fixed array, so the range is tested here. Callers have to expect null for
  // an index outside it; the device values below follow the same rule.
  if (index < 0 || index >= kSequencers) return nullptr;
  return &sequencers[index];
}

IQSParam* Model::getIQSTelemetryParam(int index) {
  if (index < 0 || index >= kDeviceValues) return nullptr;
  return &deviceValues[index];
}
