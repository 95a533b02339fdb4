// What both generations' settings share: the defaults of the settings they both keep, the
// language switch, and the setters that store a value (and the radio flag it drives) and mark
// the settings modified. Each generation compiles it against its own Config.
#include <string.h>

#include "runtime/config.h"
#include "runtime/locale.h"
#include "runtime/radio.h"

// Stored as given. The range 0 to 3 is enforced only by loadCommonKeys, so a 7 set here stays 7 in
// memory and turns into 3 once it has been written and read back. The other plain setters here
// work the same way: the caller passes a value in range.
void Config::setMode(int32_t mode) {
  stickMode = mode;
  markModified();
}

void Config::setDistanceUnit(int32_t unit) {
  distanceUnit = unit;
  markModified();
}

void Config::setTemperatureUnit(int32_t unit) {
  temperatureUnit = unit;
  markModified();
}

void Config::setWarningSignal(int16_t level) {
  warningSignal = level;
  markModified();
}

void Config::setInactivityValue(int16_t minutes) {
  inactivityMinutes = minutes;
  markModified();
}

// Both motors are stored together, so a caller that changes one has to pass the current value of
// the other, which getVibrationIntensity gives.
void Config::setVibrationIntensity(uint8_t motor1, uint8_t motor2) {
  vibration1 = motor1;
  vibration2 = motor2;
  markModified();
}

// Either pointer may be null when the caller wants just one motor.
void Config::getVibrationIntensity(uint8_t* motor1, uint8_t* motor2) const {
  if (motor1) *motor1 = vibration1;
  if (motor2) *motor2 = vibration2;
}

void Config::setFastStartup(bool on) {
  fastStartup = on;
  markModified();
}

void Config::setLuaLimit(uint8_t level) {
  luaLimit = level;
  markModified();
}

void Config::setJoyMode(uint8_t mode) {
  joyMode = mode;
  markModified();
}

void Config::setUseUserMenu(bool on) {
  useUserMenu = on;
  markModified();
}

// The two stick controls are entries 10 and 11 of controlTypes, which setCommonDefaults sets to 0.
void Config::setStickControl(int32_t type, bool second) { setControlType(type, second ? 11 : 10); }

// An index outside the table changes no entry, but the settings are still marked modified.
void Config::setControlType(int32_t type, int index) {
  if (index >= 0 && index < kControlTypes) controlTypes[index] = type;
  markModified();
}

void Config::setCheckRxStrength(bool on) {
  checkRxStrength = on;
  markModified();
}

// The type is kept twice: whole in ppmType, and its masked bits in ConfigFlags2 for the radio. The
// other bits of ConfigFlags2 are preserved.
void Config::setPPMType(int32_t type) {
  ppmType = type;
  ConfigFlags2 = uint8_t((ConfigFlags2 & ~CF2_PPM_TYPE_MASK) | (type & CF2_PPM_TYPE_MASK));
  markModified();
}

void Config::setPPMJackType(int32_t type) {
  ppmJackType = type;
  markModified();
}

void Config::setReversedNavigation(bool on) {
  reversedNavigation = on;
  markModified();
}

void Config::setRolloverNavigation(bool on) {
  rolloverNavigation = on;
  markModified();
}

// Interval 0 is the one that turns the fast frame flag on; any other value clears it. Assigning
// the field directly would leave the flag behind.
void Config::setTransmitInterval(int32_t interval) {
  transmitInterval = interval;
  if (interval == 0) setConfigFlags(CF_FAST_FRAME);
  else clearConfigFlags(CF_FAST_FRAME);
  markModified();
}

void Config::setSoundProfile(int32_t profile) {
  soundProfile = profile;
  markModified();
}

void Config::setBacklightMode(int32_t mode) {
  backlightMode = mode;
  markModified();
}

void Config::setBacklightAuto(bool on) {
  backlightAuto = on;
  markModified();
}

void Config::setBacklightVal(int16_t value) {
  backlightIntensity = value;
  markModified();
}

void Config::setMicrophoneMode(uint8_t mode) {
  microphoneMode = mode;
  markModified();
}

// A name that does not fit the field (15 bytes) leaves no model file named.
void Config::setModelFile(const char* name) {
  // A null name gets a length that cannot fit, so it takes the same path as a name that is too
  // long and clears the field.
  const size_t length = name ? strlen(name) : sizeof modelFile;
  // The strict comparison leaves room for the terminator, which the + 1 copies along.
  if (length < sizeof modelFile) memcpy(modelFile, name, length + 1);
  else modelFile[0] = 0;
  markModified();
}

// The index is a signed integer, so negative values are checked too; anything outside the table
// gives an empty string.
const char* Config::getSystemSound(SystemSounds index) const {
  return index >= 0 && index < SYSTEM_SOUND_COUNT ? systemSounds[index] : "";
}

uint8_t Config::getVolumeValue(VolumeControl which) const {
  switch (which) {
    case VOLUME_MASTER: return masterVolume;
    case VOLUME_BEEP: return beepVolume;
    case VOLUME_VARIO: return varioVolume;
    case VOLUME_PLAYBACK: return playbackVolume;
    default: return 0;
  }
}

// A teacher's student inputs start from 0; the teacher's PPM takes the jack (type 4).
void Config::setTrainerMode(TrainerMode mode) {
  // Without this early return, setting the same mode again would zero the student inputs in the
  // middle of a session and mark the settings modified.
  if (mode == trainerMode) return;
  trainerMode = mode;
  if (mode == TRAINER_TEACHER || mode == TRAINER_TEACHER_PPM) memset(studentInputs, 0, sizeof studentInputs);
  if (mode == TRAINER_TEACHER_PPM) ppmJackType = 4;
  const uint16_t bits = mode == TRAINER_TEACHER       ? CF_TRAINER_TEACHER
                        : mode == TRAINER_DOUBLE_PATH ? CF_TRAINER_DOUBLE
                                                      : 0;
  // Both trainer bits are replaced in one call, so changing from teacher to double path drops the
  // old bit as it sets the new one. The teacher's PPM mode, like off, sets neither bit.
  replaceConfigFlags(CF_TRAINER_TEACHER | CF_TRAINER_DOUBLE, bits);
  markModified();
}

// --- defaults and language -------------------------------------------------------------------

void Config::setCommonDefaults() {
  static const int32_t kDefaultControlTypes[kControlTypes] = {8, 8, 8, 8, 8, 8, 8, 8, 8,
                                                              8, 0, 0, 7, 7, 3, 3, 4, 4};
  // Plain assignments from here on: nothing is marked modified, and radio flags such as
  // CF_FAST_FRAME are not touched, unlike in the setters.
  userName.clear();
  modelFile[0] = 0;
  strcpy(language, "en");
  languageIndex = -1;
  stickMode = 0;
  distanceUnit = 0;
  temperatureUnit = 0;
  loggingInterval = 0;
  loggingStatus = 2;
  transmitInterval = 0;
  soundProfile = 2;
  soundEnabled = true;
  masterVolume = 10;
  useUserMenu = false;
  reversedNavigation = false;
  rolloverNavigation = true;
  checkRxStrength = true;
  backlightIntensity = 1000;
  backlightMode = 0;
  backlightAuto = false;
  colorProfile = 0;
  contrast = 750;
  warningSignal = 1;
  warningVoltage = 330;
  inactivityMinutes = 5;
  vibration1 = 0;
  vibration2 = 0;
  fastStartup = false;
  ppmType = 1;
  ppmJackType = 0;
  memcpy(controlTypes, kDefaultControlTypes, sizeof controlTypes);
  rfPower = RF_POWER_NORMAL;
  memset(systemSounds, 0, sizeof systemSounds);
  joyMode = 0;
  microphoneMode = 0;
  debug = 0;
  noBindCheck = 0;
  luaLimit = 1;

  trainerMode = TRAINER_OFF;
  testMode = false;
  selectedMicrophone = 0;
  // 200 is the holding value: getRxVoltStatus counts down only from 199 or less, so it reports 0
  // until something else lowers the counter.
  rxAlarmCounter = 200;
  // getRxBindLowSignal sets this to 1 with its first report and then stays silent; 0 lets it
  // report again.
  bindLowSignal = 0;
  logDisabled = 0;
  memset(studentInputs, 0, sizeof studentInputs);
  memset(PPMInputs, 0, sizeof PPMInputs);
}

void Config::switchLanguage(int16_t index, const char* code) {
  // Keeps at most two letters, so "eng" is stored as "en". The test of code[0] stops an empty code
  // from being read past its terminator. The code must not be null.
  language[0] = code[0];
  language[1] = code[0] ? code[1] : 0;
  language[2] = 0;
  languageIndex = index;
  markModified();
  // Comes last because it takes the language field filled above.
  locale.setLocale(language, true);
}
