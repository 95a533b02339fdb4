/*
 * Keeps the transmitter's settings and moves them between memory and a JSON file. Defaults are set
 * first, load then replaces what the file provides, and save writes only a modified configuration
 * outside test mode. Loading also pushes values into the volumes, radio flags, language and
 * physical controls, so the order of its steps matters. The active model is built on demand, and
 * lookups translate function codes into the physical controls that carry them.
 */
#include "runtime/config.h"

#include <string.h>

#include "model/model.h"
#include "model/model_file.h"
#include "runtime/alarms.h"
#include "runtime/audiovolumes.h"
#include "runtime/files.h"
#include "runtime/fwmath.h"
#include "runtime/json.h"
#include "runtime/locale.h"
#include "runtime/settingshooks.h"
#include "runtime/statussink.h"
#include "runtime/txhelpers.h"

Config config;
int64_t timeOffset = 1;

namespace {

constexpr uint8_t kKeepDetectedType = 8;

int32_t clampInt(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : (v > hi ? hi : v); }

// The limit is in bytes without the terminator, so callers pass the buffer size minus one: 14 for
// a 15-byte name. Null does not fit.
bool fits(const char* text, size_t maxBytes) { return text && strlen(text) <= maxBytes; }

// strlcpy terminates the result and cuts a longer name to size - 1 bytes; load checks with fits
// first so that it never stores a shortened name.
void copyName(char* dst, const char* src, size_t size = Config::kFileNameSize) { strlcpy(dst, src, size); }

// Lookups in the members of the configuration object.
class Reader {
public:
  // Borrows the member list without owning it, so a Reader must not outlive the parsed tree.
  explicit Reader(Vector<JsonKeyValue*>* members) : m_(members) {}

  // The integer of key clamped to lo..hi; false (and out untouched) when missing.
  template <typename T>
  bool get(const char* key, T* out, int32_t lo, int32_t hi) const {
    int32_t* v = Json::findInt(m_, key);
    if (!v) return false;
    *out = T(clampInt(*v, lo, hi));
    return true;
  }
  // Converts without a range check; values that index tables or fill narrow fields belong in the
  // clamping form above.
  template <typename T>
  bool get(const char* key, T* out) const {
    int32_t* v = Json::findInt(m_, key);
    if (!v) return false;
    *out = T(*v);
    return true;
  }
  bool getBool(const char* key, bool* out) const {
    int32_t* v = Json::findInt(m_, key);
    if (!v) return false;
    *out = *v != 0;
    return true;
  }
  String* text(const char* key) const { return Json::findString(m_, key); }
  // Entries of an integer array, each clamped, into out[0..n-1]; missing entries stay.
  template <typename T>
  void getArray(const char* key, T* out, int n, int32_t lo, int32_t hi) const {
    Vector<JsonValue*>* a = Json::findArray(m_, key);
    for (int i = 0; a && i < n; i++) {
      int32_t* v = Json::findInt(a, i);
      if (v) out[i] = T(clampInt(*v, lo, hi));
    }
  }
  bool getSwitch(const char* key, SwitchItem* item) const {
    String* s = text(key);
    if (!s) return false;
    Model::loadSwitch(s->data, item);
    return true;
  }
  Vector<JsonKeyValue*>* members() const { return m_; }

private:
  Vector<JsonKeyValue*>* m_;
};

}  // namespace

Config::Config() {
  createAudioData();
  setDefaults();
}

Config::~Config() {
  delete model;
  deleteAudioData();
}

void Config::reset() {
  rtcOffsetMs = 0;
  delete model;
  // Without this, getModel would hand out the deleted model instead of building a fresh one.
  model = nullptr;
  deleteAudioData();
  createAudioData();
  controls = Control();
  pwrControl.reset();
  resetRadioState();
  resetSystemAlarms();
  timeOffset = 1;
  // Runs after the radio reset because it also sets power, PPM and frame bits in the radio flags.
  setDefaults();
}

Model* Config::getModel() {
  // Built on first use: the model's defaults read the language tables and this object.
  if (!model) model = new Model(Model::kServoCount);
  return model;
}

void Config::setDefaults() {
  // Comes first because ppmType and transmitInterval, which the flag updates below read, are not
  // set in this function itself.
  setCommonDefaults();
  servoOutputCount = -1;
  for (int i = 0; i < kProportionalTypes; i++) controlTypesProportional[i] = kKeepDetectedType;
  memset(lastControls, 9, sizeof lastControls);
  modelFileRefused = false;
  // 255 is the unlocked value: loggingLocked tests its top bit, and the low-battery shutdown saves
  // only while it is 255.
  lockOwner = 255;
  for (int i = 0; i < VOLUME_CONTROL_COUNT; i++) volumeControls[i] = SwitchItem(true, false);
  playbackStopControl = SwitchItem(false, false);
  screenshotSwitch = SwitchItem(false, false);
  fontInstalled = true;
  powerLedAuto = false;
  voiceAvailable = false;
  bluetoothRequested = false;

  resetVolumes();
  ConfigFlags900 &= uint8_t(~CF900_HIGH_POWER);
  replaceConfigFlags(CF_POWER_MASK, uint16_t(RF_POWER_NORMAL << CF_POWER_SHIFT));
  // The flags hold a copy of the PPM type in their masked bits. load repeats this line after
  // reading the key, as the two must agree.
  ConfigFlags2 = uint8_t((ConfigFlags2 & ~CF2_PPM_TYPE_MASK) | (ppmType & CF2_PPM_TYPE_MASK));
  if (transmitInterval == 0) setConfigFlags(CF_FAST_FRAME);
  // The emulator has no language stored in flash: the language stays English.
  modified = true;
}

// --- load and save -------------------------------------------------------------------------

int Config::load() {
  Json json;
  const int parsed = json.Parse(ReadChunk, nullptr, kFile, nullptr);
  // The early returns come before any setting is touched, so a missing or broken file leaves the
  // current values in place.
  if (parsed != 0) return parsed == JSON_ERROR_IO ? ERR_OPEN : ERR_PARSE;
  Vector<JsonKeyValue*>* members = json.getRoot()->getObject();
  if (!members) return ERR_PARSE;
  const Reader r(members);

  if (String* s = r.text("user-Name")) userName.assign(*s);
  if (String* s = r.text("model-File")) {
    modelFileRefused = !fits(s->data, kModelFileNameSize - 1);
    if (!modelFileRefused) copyName(modelFile, s->data, sizeof modelFile);
  }
  if (String* s = r.text("language")) {
    setLanguage(*s);
  } else {
    setLanguage(String("en"));
  }
  // This can build the model, whose defaults read the language tables, so the language has to be
  // settled first.
  if (r.get("logging-Status-Type", &loggingStatus, 0, 2) && loggingStatus == 0)
    getModel()->resetTelemetry();
  if (r.get("transmit-Standard-Speed", &transmitInterval, 0, 1)) {
    if (transmitInterval == 0) setConfigFlags(CF_FAST_FRAME);
    else clearConfigFlags(CF_FAST_FRAME);
  }
  // The master volume has steps 0-16: a larger stored value would overrun the volume tables.
  uint8_t volume;
  if (r.get("sound-Volume", &volume, 0, kMaxVolume)) applyMasterVolume(volume);
  loadCommonKeys(members);
  if (r.getBool("backlight-Auto", &backlightAuto) && testMode) backlightAuto = false;
  if (r.get("color", &colorProfile, 0, 22)) setColorProfile(colorProfile);
  int32_t rf900;
  if (r.get("rf900", &rf900)) setBackupPower(rf900 != 0);
  r.get("PPM-Type", &ppmType, 0, 4);
  ConfigFlags2 = uint8_t((ConfigFlags2 & ~CF2_PPM_TYPE_MASK) | (ppmType & CF2_PPM_TYPE_MASK));
  // Control-K and Control-L fill entries 10 and 11 alone. Control-T is read after them and wins
  // wherever it contains those entries.
  r.get("Control-K", &controlTypes[10], 0, 9);
  r.get("Control-L", &controlTypes[11], 0, 9);
  r.getArray("Control-P", controlTypesProportional, kProportionalTypes, 0, 9);
  r.getArray("Control-T", controlTypes, kControlTypes, 0, 9);
  r.getArray("LastControls", lastControls, kLastControls, 0, 9);
  RF_Power power;
  if (r.get("RF-PW", &power, 0, 3)) setOutputPower(power);
  r.getSwitch("Screen", &screenshotSwitch);
  if (Vector<JsonValue*>* sounds = Json::findArray(members, "System-Sound")) {
    for (int i = 0; i < SYSTEM_SOUND_COUNT; i++) {
      String* s = Json::findString(sounds, i);
      // A missing or overlong name leaves the current sound in place.
      if (s && fits(s->data, kFileNameSize - 1)) copyName(systemSounds[i], s->data);
    }
  }
  r.getSwitch("M-Vol-Ctrl", &volumeControls[VOLUME_MASTER]);
  r.getSwitch("V-Vol-Ctrl", &volumeControls[VOLUME_VARIO]);
  r.getSwitch("B-Vol-Ctrl", &volumeControls[VOLUME_BEEP]);
  r.getSwitch("P-Vol-Ctrl", &volumeControls[VOLUME_PLAYBACK]);
  r.getSwitch("P-Stop-Ctrl", &playbackStopControl);
  // Without an assigned switch, playbackStopped keeps its value.
  if (playbackStopControl.isAssigned()) playbackStopped = playbackStopControl.getValue() > 0;

  // The settings and the sound output have separate variables; the output ones take the loaded
  // levels before updateVolumes runs.
  AUDIO_beepVolume = beepVolume;
  AUDIO_varioVolume = varioVolume;
  AUDIO_playbackVolume = playbackVolume;
  updateVolumes();
  int32_t bt;
  if (r.get("BT", &bt)) bluetoothRequested = bt != 0;
  r.getBool("PwrLedAuto", &powerLedAuto);
  if (Vector<JsonValue*>* led = Json::findArray(members, "PwrLed")) {
    for (int i = 0; i < 4; i++) {
      if (int32_t* v = Json::findInt(led, i))
        pwrControl.updateConfig(PwrControl::ITEM_POWER_ON + i, *v);
    }
  }
  loadAudioData(members);

  // Detection has to precede the stored types, which then override it per control. Control-P
  // covers controls 0-7 and Control-T continues from 8, so its entry 2 goes to control 10. The
  // value 8 leaves the detected type alone.
  controls.detectControls();
  for (int i = 0; i < kProportionalTypes; i++) {
    if (controlTypesProportional[i] != kKeepDetectedType)
      controls.setControlType(i, controlTypesProportional[i]);
  }
  for (int i = 0; i < kControlTypes; i++) {
    if (controlTypes[i] != kKeepDetectedType)
      controls.setControlType(kProportionalTypes + i, controlTypes[i]);
  }

  // Falls back to English when the font for these two languages is absent; setLanguageIndex
  // refuses the change in the same case.
  if (!fontInstalled && (strcmp(language, "zh") == 0 || strcmp(language, "jp") == 0))
    setLanguage(String("en"));
  voiceAvailable = true;
  // Must stay behind the setters used above: setColorProfile, for one, marks the configuration
  // modified, and the next save would rewrite the file just read.
  modified = false;
  return OK;
}

int Config::save() {
  if (testMode || !modified) return OK;
  // On failure the modified flag stays set, so the next save tries again.
  if (writeFile() != 0) return ERR_SAVE;
  modified = false;
  return OK;
}

// Writes one JSON object; the Out helper and the shared key writers use the same Json, so keys
// appear in call order. Names must match those load looks up. The result is that of closeFile, and
// anything but 0 becomes ERR_SAVE.
int Config::writeFile() {
  createDir(kFolder);
  Json json;
  json.openFile(WriteBuffer, kFile);
  json.openObject();
  modelfile::Out w(json);
  w.text("user-Name", userName.data);
  w.text("version", kVersion);
  w.text("build", kBuild);
  w.integer("hw", kHardwareNumber);
  w.text("model-File", modelFile);
  w.text("language", language);
  writeCommonKeys(json);
  // Taken from the live radio flag, not from a settings field; load hands it back through
  // setBackupPower.
  w.integer("rf900", (ConfigFlags900 & CF900_HIGH_POWER) ? 1 : 0);
  w.integer("fast-Start", fastStartup);
  w.integer("PPM-Type", ppmType);
  w.integer("PPMJ-Type", ppmJackType);
  w.array("Control-P", controlTypesProportional, kProportionalTypes);
  w.array("Control-T", controlTypes, kControlTypes);
  w.array("LastControls", lastControls, kLastControls);
  w.integer("RF-PW", rfPower);
  w.sw("Screen", screenshotSwitch);
  w.sw("M-Vol-Ctrl", volumeControls[VOLUME_MASTER]);
  w.sw("V-Vol-Ctrl", volumeControls[VOLUME_VARIO]);
  w.sw("B-Vol-Ctrl", volumeControls[VOLUME_BEEP]);
  w.sw("P-Vol-Ctrl", volumeControls[VOLUME_PLAYBACK]);
  w.sw("P-Stop-Ctrl", playbackStopControl);
  writeSoundKeys(json);
  w.integer("BT", bluetoothRequested);
  w.integer("Dbg", debug);
  w.integer("FontInst", fontInstalled);
  w.integer("NoBindCheck", noBindCheck);
  w.integer("Lim", luaLimit);
  w.integer("PwrLedAuto", powerLedAuto);
  int led[4];
  // The LED values live in pwrControl alone, so they are read back from there in the item order
  // load uses.
  for (int i = 0; i < 4; i++) led[i] = pwrControl.readConfig(PwrControl::ITEM_POWER_ON + i);
  w.array("PwrLed", led, 4);
  saveVoiceData(json);
  json.closeObject();
  return json.closeFile();
}

// --- setters ---------------------------------------------------------------------------------

void Config::setWarningVoltage(int16_t value) {
  warningVoltage = value;
  markModified();
}

// An index outside 0-7 stores nothing but still marks the configuration modified. The controls
// object is not updated here.
void Config::setControlTypeProportional(int32_t type, int index) {
  if (index >= 0 && index < kProportionalTypes) controlTypesProportional[index] = type;
  markModified();
}

void Config::setLogStatus(int32_t status) {
  loggingStatus = status;
  if (status == 0) getModel()->resetTelemetry();
  markModified();
}

void Config::setColorProfile(uint8_t profile) {
  colorProfile = profile;
  if (SettingsHooks::colorProfileChanged) SettingsHooks::colorProfileChanged(profile);
  markModified();
}

// Leaves the modified flag alone so that load can use it; setVolume is the marking form. The step
// is not clamped here, so callers must keep it within 0-16.
void Config::applyMasterVolume(uint8_t step) {
  masterVolume = step;
  AUDIO_mute = step == 0;
  soundEnabled = step != 0;
}

void Config::setVolume(uint8_t step) {
  applyMasterVolume(step);
  markModified();
}

// A null or overlong name clears the sound, unlike load, which keeps the old one. An index out of
// range changes no sound.
void Config::setSystemSound(const char* fileName, SystemSounds index) {
  if (index >= 0 && index < SYSTEM_SOUND_COUNT) {
    if (fits(fileName, kFileNameSize - 1)) copyName(systemSounds[index], fileName);
    else systemSounds[index][0] = 0;
  }
  markModified();
}

void Config::setScreenshotSwitch(const SwitchItem& item) {
  screenshotSwitch = item;
  markModified();
}

// Copies into the existing model object, so pointers obtained from getModel stay valid. The source
// is dereferenced and must not be null. modelFile is taken from the model after the copy, so that
// the settings name the new model.
void Config::setModel(Model* source) {
  Model* m = getModel();
  m->startEditing();
  *m = *source;
  m->finishEditing(true);
  copyName(modelFile, m->fileName, sizeof modelFile);
  m->startPairing();
  if (SettingsHooks::receiverCheckDelayed) SettingsHooks::receiverCheckDelayed(1000);
  if (SettingsHooks::appsRestarted) SettingsHooks::appsRestarted();
  markModified();
}

void Config::getPercentLimits(int* low, int* high) {
  // Either pointer may be null when a caller wants just one limit.
  if (low) *low = -150;
  if (high) *high = 150;
}

Vector<AudioItem>* Config::getAudioTimerList(ReportType type) {
  const int index = timerAudioListIndex(type, soundProfile);
  return index >= 0 ? audioLists[index] : nullptr;
}

// --- language --------------------------------------------------------------------------------

void Config::selectLanguage(int16_t index) {
  const char* code = locale.getCodeByIndex(index);
  if (!code) return;
  switchLanguage(index, code);
  // Tests the pointer instead of calling getModel, so changing the language does not build a
  // model.
  if (model) model->localeChanged();
}

// Fetches the language list on first use and changes nothing if it is still empty. An unknown code
// selects index 0, and the language already in use is not loaded again.
void Config::setLanguage(const String& code) {
  if (locale.languageCount() == 0) locale.getLanguages();
  if (locale.languageCount() == 0) return;
  int index = locale.getIndexByCode(code.data);
  if (index < 0) index = 0;
  if (index == languageIndex) return;
  selectLanguage(int16_t(index));
}

// For choices by index: unlike setLanguage, an unknown index is rejected rather than replaced by
// 0.
void Config::setLanguageIndex(int16_t index) {
  const char* code = locale.getCodeByIndex(index);
  if (!code || index == languageIndex) return;
  if (!fontInstalled && (strcmp(code, "zh") == 0 || strcmp(code, "jp") == 0)) {
    StatusSink::post(&locale.get(MSG_LANGUAGE_NOT_SUPPORTED), 3);
    return;
  }
  selectLanguage(index);
}

// --- function to control ---------------------------------------------------------------------

int Config::getStickIndex(int16_t functionCode) {
  // Rows are function codes 1-4, columns the stick modes. Function 2 in mode 1 gives control 1,
  // function 1 in mode 2 gives control 3. Each column holds 0-3 once, so no two of these functions
  // share a control; keep that when editing.
  static const int8_t kSticks[4][4] = {
      {0, 0, 3, 3}, {2, 1, 2, 1}, {3, 3, 0, 0}, {1, 2, 1, 2}};
  if (functionCode >= 1 && functionCode <= 4)
    return kSticks[functionCode - 1][stickMode & 3];

  auto typeOf = [this](int i) { return controls.item(i).type; };
  switch (functionCode) {
    // Function 6 takes the first proportional control from 4 on, with or without centre; function
    // 5 takes the second one without centre. With plain types at 4 and 6 and a centred one at 5,
    // function 6 gets 4 and function 5 gets 6.
    case 6:
      for (int i = 4; i < Control::kCount; i++)
        if (typeOf(i) == CONTROL_PROPORTIONAL || typeOf(i) == CONTROL_PROPORTIONAL_CENTER) return i;
      return 4;
    case 5: {
      int seen = 0;
      for (int i = 4; i < Control::kCount; i++)
        if (typeOf(i) == CONTROL_PROPORTIONAL && ++seen == 2) return i;
      return 5;
    }
    case 7: {
      int last3 = -1, last4 = -1;
      // Runs upwards without a break, so the highest match wins; a two-position switch is
      // preferred to any three-position one.
      for (int i = 0; i <= 17; i++) {
        if (typeOf(i) == CONTROL_SWITCH_2POS) last3 = i;
        if (typeOf(i) == CONTROL_SWITCH_3POS) last4 = i;
      }
      return last3 >= 0 ? last3 : last4;
    }
    case 12:
    case 13: {
      // Highest and next lower three-position switch; two-position switches stand in.
      int first4 = -1, second4 = -1;
      for (int i = 17; i >= 0; i--) {
        if (typeOf(i) != CONTROL_SWITCH_3POS) continue;
        if (first4 < 0) first4 = i;
        else if (second4 < 0) second4 = i;
      }
      if (functionCode == 12 && first4 >= 0) return first4;
      if (functionCode == 13 && second4 >= 0) return second4;
      int first3 = -1, second3 = -1;
      for (int i = 17; i >= 0; i--) {
        if (typeOf(i) != CONTROL_SWITCH_2POS) continue;
        if (first3 < 0) first3 = i;
        else if (second3 < 0) second3 = i;
      }
      if (functionCode == 12) return first3;
      // If a three-position switch exists, function 12 has it and 13 gets the highest two-position
      // switch. If none does, 12 already holds that one and 13 takes the next lower. With
      // two-position switches at 9 and 16 and a three-position one at 14, 12 gets 14 and 13 gets
      // 16; without the latter they get 16 and 9.
      return first4 >= 0 ? first3 : second3;
    }
    default: return -1;
  }
}
