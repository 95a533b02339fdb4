// The first generation's system settings: what "./Config.jsn" keeps, the run-time radio and
// power state beside it, the vibration motors and the volume controls. One instance, the
// global `config`.
//
// The runtime sits below the model, the forms and the voice engine, so what the settings need
// of them (switch texts, the control table, the current model, the status line, the timer
// announcement lists) comes through ConfigHooks, which those layers fill at start-up. A hook
// left null is skipped; a switch text read while no switch hook is set is kept and written
// back as it was.
#pragma once

#include <stdint.h>

#include "gen_traits.h"
#include "model/control.h"
#include "model/switchitem.h"
#include "runtime/fwstring.h"
#include "runtime/messages.h"
#include "runtime/radio.h"
#include "runtime/configtypes.h"
#include "runtime/vector.h"

class Json;
class Model;
class VoiceRecognitionData;
struct AudioItem;
struct JsonKeyValue;
struct RTC_t;

// Battery statistics (Config::getStats).
struct Stats {
  uint16_t voltage;  // hundredths of a volt
  uint16_t fixed300;
  uint8_t percent;
  int16_t capacity;
  int16_t current;
};

struct ConfigHooks {
  // A switch text of the model file into an item, and an item written as its text.
  bool (*loadSwitch)(const char* text, SwitchItem* item) = nullptr;
  void (*saveSwitch)(Json& json, const SwitchItem& item) = nullptr;
  // The current value (-4000..4000) of an assigned item.
  int16_t (*switchValue)(SwitchItem* item) = nullptr;
  // The control table: the type of control number n, its type, its value (-4000..4000).
  void (*setControlType)(int control, int32_t type) = nullptr;
  int32_t (*controlType)(int control) = nullptr;
  int16_t (*controlValue)(int control) = nullptr;
  int (*controlCount)() = nullptr;
  // The current model: made on first use, deleted with the settings.
  Model* (*createModel)() = nullptr;
  void (*deleteModel)(Model* model) = nullptr;
  void (*resetTelemetry)() = nullptr;
  // Whether the current model's receiver link is up.
  bool (*isSignal)() = nullptr;
  // Reads the four timer announcement files.
  void (*loadTimerAudio)() = nullptr;
  // The voice-recognition keys of the settings object.
  void (*loadVoiceData)(Vector<JsonKeyValue*>* members) = nullptr;
  void (*saveVoiceData)(Json& json) = nullptr;
  // The audio engine's current volume of a control (beep, vario, playback) and its mute.
  void (*applyVolume)(VolumeControl which, uint8_t value) = nullptr;
  void (*setMute)(bool mute) = nullptr;
  // A line on the status bar at a level.
  void (*showStatus)(const String& text, int level) = nullptr;
  // The channel pipeline's state word (4 = running) and whether the flight timer runs.
  uint16_t (*pipelineState)() = nullptr;
  bool (*flightTimerRunning)() = nullptr;
  // Plays a new voice message of a device when there is one the voice engine can say.
  bool (*playDeviceVoice)() = nullptr;
  // The model option whose alarm holds the alarm slot (its bit set, its switch unassigned or on).
  bool (*modelOptionAlarm)() = nullptr;
  // The low-voltage shut-down: telemetry logging stops, then the model and settings are saved.
  void (*stopLogging)() = nullptr;
  void (*saveAll)() = nullptr;
};

class Config {
public:
  static constexpr const char* kFile = "./Config.jsn";
  static constexpr const char* kVersion = "5.08";
  static constexpr int32_t kHardware = 678;
  static constexpr int kControlTypes = 18;
  static constexpr int32_t kControlNotInstalled = 8;
  static constexpr int kUserNameBytes = 16;
  static constexpr int kModelFileBytes = 15;
  static constexpr int kModelFileNameSize = kModelFileBytes + 1;  // with the terminator
  static_assert(kModelFileNameSize == gen::kModelFileNameSize, "model file names of two sizes");
  static constexpr int kSoundFileBytes = 14;
  static constexpr int kAudioListSize = 80;
  static constexpr int kAudioLists = 4;
  static constexpr int kStudentInputs = 64;
  static constexpr int kPPMInputs = 16;
  // A switch text kept while no switch hook reads it.
  static constexpr int kKeptSwitchText = 32;

  // Results of load and save.
  enum : int { OK = 0, ERR_OPEN = 5, ERR_SAVE = 18, ERR_PARSE = 19 };

  // The switches of the file, in the order they are written.
  enum SwitchSlot : int {
    SW_SCREEN = 0,
    SW_MASTER_VOLUME,
    SW_VARIO_VOLUME,
    SW_BEEP_VOLUME,
    SW_PLAYBACK_VOLUME,
    SW_PLAYBACK_STOP,
    SW_COUNT
  };

  Config();
  ~Config();
  Config(const Config&) = delete;
  Config& operator=(const Config&) = delete;

  // Back to the state after construction (defaults, radio state cleared, no model, hooks kept).
  void reset();
  static ConfigHooks hooks;

  // "./Config.jsn": 0, 5 (cannot be opened) or 19 (cannot be parsed, or not an object).
  int load();
  // Writes a modified configuration; 0 (also when nothing was due) or 18 when the file could
  // not be written whole (the old file then stays).
  int save();
  bool isModified() const { return modified; }

  // Setters: each stores its value and marks the configuration modified.
  void setMode(int32_t mode);
  void setDistanceUnit(int32_t unit);
  void setTemperatureUnit(int32_t unit);
  void setLogInterval(int32_t interval);
  void setLogStatus(int32_t status);
  void setTransmitInterval(int32_t interval);
  void setSoundProfile(int32_t profile);
  void setVolume(uint8_t volume);
  void setMute(bool mute);
  void setUseUserMenu(bool on);
  void setReversedNavigation(bool on);
  void setRolloverNavigation(bool on);
  void setCheckRxStrength(bool on);
  void setBacklightVal(int16_t value);
  void setBacklightMode(int32_t mode);
  void setBacklightAuto(bool on);
  void setColorProfile(uint8_t profile);
  void setContrast(int16_t value);
  void setWarningSignal(int16_t level);
  void setWarningVoltage(uint16_t value);
  void setInactivityValue(int16_t minutes);
  void setVibrationIntensity(uint8_t motor1, uint8_t motor2);
  void setFastStartup(bool on);
  void setPPMType(int32_t type);
  void setPPMJackType(int32_t type);
  void setControlType(int32_t type, int index);
  void setStickControl(int32_t type, bool second);
  void setOutputPower(RF_Power power);
  void setScreenshotSwitch(const SwitchItem& item);
  void setVolumeControl(VolumeControl which, const SwitchItem& item);
  void setPlaybackStopSw(const SwitchItem& item);
  void setVolumeValue(VolumeControl which, uint8_t value);
  void setSystemSound(const char* fileName, SystemSounds index);
  void setJoyMode(uint8_t mode);
  void setMicrophoneMode(uint8_t mode);
  void setDebug(uint8_t value);
  void setNoBindCheck(uint8_t value);
  void setLuaLimit(uint8_t level);
  void setUserName(const char* name);
  void setModelFile(const char* name);
  void setTrainerMode(TrainerMode mode);
  void setSelectedMicrophone(uint8_t microphone) { selectedMicrophone = microphone; }

  // Language: switches the texts (and voice) when the code or index names another language.
  void setLanguage(const String& code);
  void setLanguageIndex(int16_t index);

  uint16_t getWarningVoltage() const { return warningVoltage; }
  int16_t getWarningSignal() const { return warningSignal; }
  int16_t getInactivityValue() const { return inactivityMinutes; }
  void getVibrationIntensity(uint8_t* motor1, uint8_t* motor2) const;
  bool getFastStartup() const { return fastStartup; }
  int32_t getStickControl(int second) const { return controlTypes[second ? 11 : 10]; }
  // The system's type setting of control 0-17: the proportional controls 0-7 have none and keep
  // the type they were detected as (8); controls 8-17 have "Control-T".
  int32_t systemControlType(int index) const {
    return index < Control::kProportional ? int32_t(CONTROL_DEFAULT)
                                          : controlTypes[index - Control::kProportional];
  }
  bool getBacklightAuto() const { return backlightAuto; }
  uint8_t getSelectedMicrophone() const { return selectedMicrophone; }
  uint8_t getMicrophoneMode() const { return microphoneMode; }
  uint8_t getVolumeValue(VolumeControl which) const;
  SwitchItem* getVolumeControl(VolumeControl which);
  const char* getSystemSound(SystemSounds index) const;
  bool isPlaybackStopped() const { return playbackStopped; }
  bool hasVoiceFiles() const { return voiceFilesExist; }
  // The control number that carries a function code (1..7, 12, 13), or -1.
  int getStickIndex(int16_t functionCode) const;
  // Battery statistics from the power state; always true.
  bool getStats(Stats* stats) const;
  // The same, for the callers written for the call of two arguments (the flag is unused).
  bool getStats(Stats* stats, bool) const { return getStats(stats); }
  // The receiver's alarms are never held back from the servo status messages (as in the
  // second generation).
  bool rxAlarmIgnored() const { return false; }
  // The battery voltage in hundredths of a volt: the measured one, or 3.80 V while the power
  // status has no measurement (bit 15 clear).
  int16_t batteryVoltage() const;

  // The current model, made through the model hook on first use (null without it).
  Model* getModel();

  // The announcement list of a timer's report type: the beep lists while the sound profile
  // has beeps, the voice lists while it has voice; null otherwise or while the voice output
  // has not set the list.
  Vector<AudioItem>* getAudioTimerList(ReportType type);
  void setAudioTimerList(int index, Vector<AudioItem>* list);

  // Volumes.
  void resetVolumes();
  void updateVolumes();

  // Vibration: pattern 1-4 on motor 1, 5-8 on motor 2, anything else stops both.
  void startVibration(uint8_t pattern);
  void checkVibrations(int16_t elapsedMs);
  // Motor 1 on bits 0-1 (strength 1 + 1), motor 2 on bits 2-3; 0 while both are off.
  uint8_t vibrationOutput() const;

  // Periodic checks of the form stack's tick: alarm messages of the link, the voltage and the
  // inactivity (one slot at a time, each message held for 1 s), the low-voltage shut-down and
  // the vibration motors.
  void checkSystemAlarms(int16_t elapsedMs);
  // True when no stick moved by more than 10 (value / 40) for the inactivity time; it then
  // fires again every 20 s. Nothing before the start-up check caught the controls.
  bool checkInactivity();
  void resetInactivity();
  void setStartCaught() { startCaught = 1; }

  // The emulated clock: the host's local time; seconds since 1 January 2000.
  static uint32_t getTimestamp();
  void getDateTime(RTC_t* t) const;
  void setDateTime(const RTC_t* t);

  // Radio and power state.
  void setOnline(bool online);
  bool isOnline() const;
  // Radio modules switched off: 0 none, 1 primary, 2 secondary, 3 both 2.4 GHz, 4 900 MHz; 0
  // transmits again. The receivers the radio hears.
  void setModuleBlocked(uint8_t blocked);
  uint8_t getModuleBlocked() const;
  uint32_t getActualRXID1() const;
  uint32_t getActualRXID2() const;
  // After binding: 0, or the first antenna (1 to 4) whose signal is weak; reported once until
  // the next binding.
  uint8_t getRxBindLowSignal();
  void setTurnOff();
  bool isTurningOff() const;
  // The range test's reduced output power.
  void setLowPower();
  void setHighPower();
  bool isLowPower() const;
  // Switches off without asking (a flat battery, the host's request): logging stopped,
  // everything saved unless the transmitter is locked, the radio off and the turn-off flag set.
  void switchOffUnasked();
  void setPairingTX1();
  void setPairingTX2();
  void setPairingTX3();
  void setDiscoveryTX3(bool clearStatus);
  void setRejectRX1();
  void setRejectRX2();
  void setRejectRX900() { rxIdentifier900 = 0; }
  void setPairingTX900();
  // The radio's 24-channel output, switched by the model's "24ch".
  void set24ChanEnabled();
  void set24ChanDisabled();
  void setRebindTX();
  void clearFlight();
  void unignoreLowVoltage();
  int16_t getPowerStatus() const { return txPowerStatus; }
  bool setLocked(char code, bool lock);
  bool isLocked() const { return lockCode >= 0; }
  // Telemetry logging is held off while a lock code is set.
  bool loggingLocked() const { return isLocked(); }
  // Logging stays off until the next start once the low-voltage shut-down has begun.
  void disableLogStatus() { logDisabled = 1; }
  // The receiver's voltage status bits (bit 0 low voltage, bit 1 a reboot), 0 while the
  // status is ignored after an alarm; resetRxVoltStatus clears it and ignores the next 199
  // readings.
  uint8_t getRxVoltStatus();
  void resetRxVoltStatus();
  // Whether the model's link reports a signal; *pending is set while a check is still due
  // (never in the emulator).
  bool isSignal(bool* pending);
  uint8_t getRecvIntenzityNormalized() const;
  bool isBackupPowerEnabled() const { return (ConfigFlags900 & CF900_HIGH_POWER) != 0; }
  // The 900 MHz module's high power ("rf900").
  void setBackupPower(uint8_t on);

  // Settings, with their defaults in reset().
  String userName{kUserNameBytes + 1};
  char modelFile[kModelFileBytes + 1];
  char language[3];
  int16_t languageIndex;
  int32_t stickMode;
  int32_t distanceUnit;
  int32_t temperatureUnit;
  int32_t loggingInterval;
  int32_t loggingStatus;
  int32_t transmitInterval;
  int32_t soundProfile;
  uint8_t masterVolume;
  bool soundEnabled;
  bool useUserMenu;
  bool reversedNavigation;
  bool rolloverNavigation;
  bool checkRxStrength;
  int16_t backlightIntensity;
  int32_t backlightMode;
  bool backlightAuto;
  uint8_t colorProfile;
  int16_t contrast;
  int16_t warningSignal;
  uint16_t warningVoltage;
  int16_t inactivityMinutes;
  uint8_t vibration1;
  uint8_t vibration2;
  // "rf900" as read: written back unchanged (the backup flag itself follows "RF-PW").
  uint8_t rf900;
  bool fastStartup;
  int32_t ppmType;
  int32_t ppmJackType;
  int32_t controlTypes[kControlTypes];
  RF_Power rfPower;
  SwitchItem switches[SW_COUNT];
  uint8_t beepVolume;
  uint8_t varioVolume;
  uint8_t playbackVolume;
  char systemSounds[SYSTEM_SOUND_COUNT][kSoundFileBytes + 1];
  uint8_t joyMode;
  uint8_t microphoneMode;
  uint8_t debug;
  uint8_t noBindCheck;
  uint8_t luaLimit;

  // Run-time state (not saved).
  // The control table: the 26 physical controls with their types and calibration.
  Control controls;
  // The voice recogniser's commands and its last recognised one; set by the voice layer, which
  // owns it (null while none is there).
  VoiceRecognitionData* voiceData = nullptr;
  // The service mode: models are built, not loaded, and nothing is saved.
  bool testMode;
  TrainerMode trainerMode;
  uint8_t selectedMicrophone;
  bool playbackStopped;
  bool voiceFilesExist;
  int8_t lockCode;
  int16_t rxAlarmCounter;
  uint8_t bindLowSignal = 0;
  bool signalLost;
  uint8_t logDisabled = 0;
  // Alarm slots: the hold time of the message shown, the slot that fired last, the low-signal
  // and low-voltage timers, the counters of the backup and telemetry-loss messages.
  int16_t alarmHold;
  uint8_t lastAlarmSlot;
  int16_t lowSignalTimer;
  int16_t lowVoltageTimer;
  uint8_t backupCounter;
  uint8_t lossCounter;
  bool linkWasUp;
  bool timerWasRunning;
  int16_t inactivityValues[4];
  uint32_t inactivityTimeout;

private:
  void setDefaults();
  // What this Config shares with the second generation's (runtime/config_settings.cpp and
  // runtime/config_file.cpp): the common defaults, and the keys of the file both read after
  // the master volume and write in the same two runs.
  void setCommonDefaults();
  void loadCommonKeys(Vector<JsonKeyValue*>* members);
  void writeCommonKeys(Json& json) const;
  void writeSoundKeys(Json& json) const;
  void markModified() { modified = true; }
  // A setter's work: the value stored, the configuration modified.
  template <typename T, typename V>
  void store(T& field, V value) {
    field = T(value);
    modified = true;
  }
  // Makes the language of index and code the current one and loads its texts.
  void switchLanguage(int16_t index, const char* code);
  bool loadChineseFonts();
  void resetAlarms();
  bool alarmSlotFires(int slot, bool linkUp, bool lowSignal);
  void showAlarm(LocaleMessages id, const char* suffix = nullptr);
  int writeFile();

  struct Motor {
    uint8_t state;
    int16_t timer;
    bool on;
  };

  bool modified;
  Motor motors_[2];
  char keptSwitchText_[SW_COUNT][kKeptSwitchText];
  Model* model_ = nullptr;
  Vector<AudioItem>* audioLists_[kAudioLists] = {};
};

extern Config config;

// The transmitter's power state, kept by the power driver: voltage in hundredths of a volt,
// capacity, current consumption and the test status (bit 1 bind plug).
extern int16_t txVoltage;
extern int16_t txCapacity;
extern int16_t txCurrentConsumption;
extern int16_t txTestStatus;

// The status bar's clock setting, saved as "time-Offset".
extern int64_t timeOffset;
