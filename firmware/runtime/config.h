// The transmitter's system configuration: the settings kept in "./Config.jsn", the active
// model, the physical controls, the timers' announcement lists and the radio state.
// There is one instance, the global `config`.
#pragma once

#include <stdint.h>

#include "gen_traits.h"
#include "model/control.h"
#include "model/switchitem.h"
#include "runtime/fwstring.h"
#include "runtime/radio.h"
#include "runtime/configtypes.h"
#include "runtime/vector.h"
#include "runtime/pwrcontrol.h"

class Json;
class Model;
class VoiceRecognitionData;
struct AudioItem;
struct JsonKeyValue;
struct RTC_t;
struct Stats;

class Config {
public:
  static constexpr const char* kFile = "./Config.jsn";
  static constexpr const char* kFolder = "./Config";
  static constexpr const char* kVersion = "6.04";
  static constexpr const char* kBuild = "2191";
  static constexpr int kControlTypes = 18;
  static constexpr int kProportionalTypes = 8;
  static constexpr int kLastControls = 12;
  static constexpr int kFileNameSize = 15;  // 14 bytes and the terminator
  static constexpr int kModelFileNameSize = gen::kModelFileNameSize;  // with the terminator
  static constexpr int kUserNameSize = 49;
  static constexpr int kAudioListSize = 80;
  static constexpr int kAudioLists = 4;
  static constexpr uint8_t kMaxVolume = 16;

  // Result codes of load and save.
  enum : int { OK = 0, ERR_OPEN = 5, ERR_SAVE = 18, ERR_PARSE = 19 };

  Config();
  ~Config();
  Config(const Config&) = delete;
  Config& operator=(const Config&) = delete;

  // Back to the state after construction (a fresh model, defaults, radio state cleared).
  void reset();

  // "./Config.jsn": 0, 5 (cannot be opened) or 19 (no object, cannot be parsed).
  int load();
  // Writes a modified configuration; 0 (also when nothing was due) or 18.
  int save();

  // Settings. Each setter marks the configuration modified.
  void setMode(int32_t mode);
  void setDistanceUnit(int32_t unit);
  void setTemperatureUnit(int32_t unit);
  void setWarningVoltage(int16_t value);
  void setWarningSignal(int16_t value);
  void setInactivityValue(int16_t minutes);
  void setVibrationIntensity(uint8_t motor1, uint8_t motor2);
  void setFastStartup(bool on);
  void setLuaLimit(uint8_t level);
  void setJoyMode(uint8_t mode);
  void setUseUserMenu(bool on);
  void setStickControl(int32_t type, bool second);
  void setControlType(int32_t type, int index);
  void setControlTypeProportional(int32_t type, int index);
  void setCheckRxStrength(bool on);
  void setPPMType(int32_t type);
  void setPPMJackType(int32_t type);
  void setReversedNavigation(bool on);
  void setRolloverNavigation(bool on);
  void setLogStatus(int32_t status);
  void setTransmitInterval(int32_t interval);
  void setSoundProfile(int32_t profile);
  void setBacklightMode(int32_t mode);
  void setBacklightAuto(bool on);
  void setBacklightVal(int16_t value);
  void setColorProfile(uint8_t profile);
  void setVolume(uint8_t step);
  void setMicrophoneMode(uint8_t mode);
  void setSystemSound(const char* fileName, SystemSounds index);
  void setScreenshotSwitch(const SwitchItem& item);
  void setModelFile(const char* name);
  void setModel(Model* source);
  void setLanguage(const String& code);
  void setLanguageIndex(int16_t index);
  // Does not mark the configuration modified.
  void setSelectedMicrophone(uint8_t microphone) { selectedMicrophone = microphone; }
  void disableLogStatus() { logDisabled = 1; }
  // Telemetry logging is held off while the user lock is set.
  bool loggingLocked() const { return !(lockOwner & 0x80); }

  int16_t getWarningVoltage() const { return warningVoltage; }
  int16_t getWarningSignal() const { return warningSignal; }
  int16_t getInactivityValue() const { return inactivityMinutes; }
  void getVibrationIntensity(uint8_t* motor1, uint8_t* motor2) const;
  bool getFastStartup() const { return fastStartup; }
  int32_t getStickControl(bool second) const { return controlTypes[second ? 11 : 10]; }
  bool getBacklightAuto() const { return backlightAuto; }
  const char* getSystemSound(SystemSounds index) const;
  uint8_t getSelectedMicrophone() const { return selectedMicrophone; }
  uint8_t getMicrophoneMode() const { return microphoneMode; }
  static void getPercentLimits(int* low, int* high);
  // The timers' announcement list of a report type under the current sound profile, or null.
  Vector<AudioItem>* getAudioTimerList(ReportType type);
  // The physical control index that carries a function code, or -1.
  int getStickIndex(int16_t functionCode);

  // The active model, built on first use.
  Model* getModel();

  // Volumes (the master volume follows setVolume's rules).
  void resetVolumes();
  void updateVolumes();
  uint8_t getVolumeValue(VolumeControl which) const;
  void setVolumeValue(VolumeControl which, uint8_t value);
  SwitchItem* getVolumeControl(VolumeControl which);
  void setVolumeControl(VolumeControl which, const SwitchItem& item);
  void setPlaybackStopSw(const SwitchItem& item);

  // System alarms, vibration, inactivity, clock and battery statistics (alarms.cpp).
  void checkSystemAlarms(int16_t elapsedMs);
  void checkVibrations(int16_t elapsedMs);
  void startVibration(uint8_t type);
  bool checkInactivity();
  void resetInactivity();
  void setDateTime(RTC_t* t);
  static uint32_t getTimestamp();
  void getDateTime(RTC_t* t);
  bool getStats(Stats* stats, bool flag);
  bool rxAlarmIgnored() const { return false; }
  void playSystemSound(SystemSounds) {}
  bool isSignal(bool* out);

  // Radio, trainer, pairing and power state (radio.cpp).
  void setOnline(bool online);
  bool isOnline() const;
  void setModuleBlocked(uint8_t blocked);
  uint8_t getModuleBlocked() const;
  void setOutputPower(RF_Power power);
  void setBackupPower(uint8_t on);
  void setTrainerMode(TrainerMode mode);
  void setPairingTX1();
  void setPairingTX2();
  void setRejectRX1();
  void setRejectRX2();
  void setRejectRX900();
  void setPairingTX900();
  uint32_t getActualRXID1() const;
  uint32_t getActualRXID2() const;
  void setPairingTX3();
  void setDiscoveryTX3(bool clearStatus);
  void setRxPowerCommand(uint8_t command, bool flag);
  void clearFlight();
  void setRebindTX();
  void setEnabled900(bool enabled, bool b);
  void stopTransmitting();
  void stopTransmitting1();
  void stopTransmitting2();
  void startTransmitting1();
  void startTransmitting2();
  void set24ChanEnabled();
  void set24ChanDisabled();
  void setLED(int16_t level);
  void setStartCaught();
  int16_t getPowerStatus() const;
  void stopRvButtons();
  void startRvButtons();
  bool setLocked(char owner, bool lock);
  bool hasSignal();
  bool hasSignal900();
  uint8_t getRecvIntenzityNormalized() const;
  uint8_t getRxBindLowSignal();
  uint8_t getRxVoltStatus();
  void resetRxVoltStatus();
  void setTurnOff();
  bool isTurningOff() const;
  void setLowPower();
  void setHighPower();
  bool isLowPower() const;

  // Settings (defaults in reset()).
  char language[3];
  int16_t languageIndex;
  int32_t stickMode;
  bool soundEnabled;
  int32_t soundProfile;
  int32_t distanceUnit;
  int32_t temperatureUnit;
  TrainerMode trainerMode;
  int32_t loggingStatus;
  uint8_t logDisabled;
  bool checkRxStrength;
  int32_t ppmType;
  int32_t ppmJackType;
  uint8_t masterVolume;
  int16_t contrast;
  int32_t controlTypes[kControlTypes];
  int32_t controlTypesProportional[kProportionalTypes];
  uint8_t lastControls[kLastControls];
  // The system's type setting of control 0-17 ("Control-P", then "Control-T"); 8 keeps the
  // type the control was detected as.
  int32_t systemControlType(int index) const {
    return index < kProportionalTypes ? controlTypesProportional[index]
                                      : controlTypes[index - kProportionalTypes];
  }
  String userName{kUserNameSize};
  char modelFile[kModelFileNameSize];
  // The settings named a current model whose file name is longer than a model keeps; the
  // name was not taken (kept for the start-up's message, never saved).
  bool modelFileRefused = false;
  RF_Power rfPower;
  int16_t backlightIntensity;
  int32_t backlightMode;
  bool backlightAuto;
  uint8_t colorProfile;
  int32_t loggingInterval;
  int32_t transmitInterval;
  int16_t warningVoltage;
  int16_t warningSignal;
  int16_t inactivityMinutes;
  uint8_t vibration1;
  uint8_t vibration2;
  bool fastStartup;
  bool reversedNavigation;
  bool rolloverNavigation;
  bool useUserMenu;
  bool modified;
  uint8_t lockOwner;
  SwitchItem volumeControls[VOLUME_CONTROL_COUNT];  // master, beep, vario, playback
  SwitchItem playbackStopControl;
  uint8_t beepVolume;
  uint8_t varioVolume;
  uint8_t playbackVolume;
  bool playbackStopped;
  SwitchItem screenshotSwitch;
  char systemSounds[SYSTEM_SOUND_COUNT][kFileNameSize];
  uint8_t joyMode;
  uint8_t selectedMicrophone;
  uint8_t microphoneMode;
  uint8_t debug;
  bool fontInstalled;
  uint8_t noBindCheck;
  uint8_t luaLimit;
  bool powerLedAuto;
  bool testMode;
  bool voiceAvailable;
  bool bluetoothRequested;
  // Servo outputs of the models the boot loads; negative until the boot sets the capacity.
  int8_t servoOutputCount;

  // Receiver alarm state shared with the system alarms.
  int16_t rxAlarmCounter;
  uint8_t bindLowSignal;
  // ms for which the current system alarm keeps the status line, and the slot shown last.
  int16_t alarmHold = 0;
  uint8_t lastAlarmSlot = 0;

  Control controls;
  PwrControl pwrControl;
  VoiceRecognitionData* voiceData = nullptr;

private:
  void setDefaults();
  // The defaults of the settings that both generations keep; setDefaults adds the others.
  void setCommonDefaults();
  // The keys of the settings file that both generations read and write alike: the plain
  // values (read after the master volume), the run from "transmitter-Mode-No" to "vib2", and
  // the run from "B-Vol" to "Mic".
  void loadCommonKeys(Vector<JsonKeyValue*>* members);
  void writeCommonKeys(Json& json) const;
  void writeSoundKeys(Json& json) const;
  void markModified() { modified = true; }
  // The voice-command data and the timers' announcement lists (audio/config_audio.cpp).
  void createAudioData();
  void deleteAudioData();
  void loadAudioData(Vector<JsonKeyValue*>* members);
  void saveVoiceData(Json& json);
  void applyMasterVolume(uint8_t step);
  // The language code of the index, activated when it differs from the current one.
  void selectLanguage(int16_t index);
  // Makes the language of index and code the current one and loads its texts.
  void switchLanguage(int16_t index, const char* code);
  int writeFile();

  Model* model = nullptr;
  Vector<AudioItem>* audioLists[kAudioLists] = {};
};

extern Config config;

// The status bar's clock-display flag, saved as "time-Offset".
extern int64_t timeOffset;
