/*
 * Loads and saves the settings as one JSON object and holds the setters that change them. Loading
 * parses the whole file first, then takes over each key that is present, passing many values
 * through the setters so that their side effects happen too. Whatever belongs to models, controls,
 * sound or voice goes through optional hooks, which must be installed before loading to take
 * effect. Setters mark the settings modified, and save writes the file only in that case.
 */
#include "runtime/config.h"

#include <string.h>

#include "runtime/colorprofile.h"
#include "runtime/files.h"
#include "runtime/font.h"
#include "runtime/json.h"
#include "runtime/locale.h"

Config config;
int64_t timeOffset = 1;
ConfigHooks Config::hooks;

namespace {

// Keys of the switches, in Config::SwitchSlot order.
const char* const kSwitchKeys[Config::SW_COUNT] = {"Screen",     "M-Vol-Ctrl", "V-Vol-Ctrl",
                                                   "B-Vol-Ctrl", "P-Vol-Ctrl", "P-Stop-Ctrl"};

int32_t clampInt(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : (v > hi ? hi : v); }

// Counts bytes, not characters, so UTF-8 text reaches the limit sooner. Null does not fit.
bool fits(const char* text, size_t maxBytes) { return text && strlen(text) <= maxBytes; }

// dst needs room for maxBytes + 1 bytes. With maxBytes 4, "abcdef" is copied as five bytes and
// then cut to "abcd"; "abc" is copied with its own terminator.
void copyText(char* dst, const char* src, size_t maxBytes) {
  memcpy(dst, src, strlen(src) + 1 <= maxBytes + 1 ? strlen(src) + 1 : maxBytes + 1);
  dst[maxBytes] = 0;
}

// Lookups in the members of the settings object; a missing key leaves the value alone.
class In {
public:
  // The members are borrowed from the parsed Json, which must outlive this object.
  explicit In(Vector<JsonKeyValue*>* members) : m_(members) {}
  const int32_t* find(const char* key) const { return Json::findInt(m_, key); }
  String* text(const char* key) const { return Json::findString(m_, key); }
  Vector<JsonValue*>* array(const char* key) const { return Json::findArray(m_, key); }
  // The integer clamped to lo..hi into out; false when missing.
  template <typename T>
  bool clamped(const char* key, T* out, int32_t lo, int32_t hi) const {
    const int32_t* v = find(key);
    // With limits 0 to 2, a stored 9 becomes 2 and -5 becomes 0.
    if (v) *out = T(clampInt(*v, lo, hi));
    return v != nullptr;
  }
  // The integer as the field keeps it (a byte keeps its low eight bits).
  template <typename T>
  bool raw(const char* key, T* out) const {
    const int32_t* v = find(key);
    // In a byte field, 300 ends up as 44.
    if (v) *out = T(*v);
    return v != nullptr;
  }
  bool flag(const char* key, bool* out) const {
    const int32_t* v = find(key);
    if (v) *out = *v != 0;
    return v != nullptr;
  }

private:
  Vector<JsonKeyValue*>* m_;
};

// The writer's members; errors stay in the writer and come out of closeFile.
class Out {
public:
  struct Pair {
    const char* key;
    int32_t value;
  };
  explicit Out(Json& json) : j_(json) {}
  // Integer members in the order given.
  template <size_t N>
  void integers(const Pair (&pairs)[N]) {
    for (const Pair& p : pairs) integer(p.key, p.value);
  }
  void integer(const char* key, int32_t v) {
    j_.openObjectVar(key);
    j_.addInt(v);
    j_.closeObjectVar();
  }
  void text(const char* key, const char* v) {
    j_.openObjectVar(key);
    j_.addString(v);
    j_.closeObjectVar();
  }
  void integers(const char* key, const int32_t* v, int n) {
    j_.openObjectVar(key);
    j_.openArray();
    for (int i = 0; i < n; i++) j_.addInt(v[i]);
    j_.closeArray();
    j_.closeObjectVar();
  }

private:
  Json& j_;
};

}  // namespace

Config::Config() { setDefaults(); }

Config::~Config() {
  if (model_ && hooks.deleteModel) hooks.deleteModel(model_);
}

void Config::reset() {
  if (model_ && hooks.deleteModel) hooks.deleteModel(model_);
  // Cleared so that the next getModel creates a fresh model instead of returning the deleted one.
  model_ = nullptr;
  controls = Control();
  resetRadioState();
  timeOffset = 1;
  setDefaults();
}

Model* Config::getModel() {
  // The model is created on first use. Without the hook the result stays null, so callers have to
  // check it.
  if (!model_ && hooks.createModel) model_ = hooks.createModel();
  return model_;
}

Vector<AudioItem>* Config::getAudioTimerList(ReportType type) {
  const int index = timerAudioListIndex(type, soundProfile);
  // Null both when the type has no list for the current sound profile and when no list has been
  // set.
  return index >= 0 ? audioLists_[index] : nullptr;
}

void Config::setAudioTimerList(int index, Vector<AudioItem>* list) {
  // Only the pointer is stored, so the list must live as long as it is in use here.
  if (index >= 0 && index < kAudioLists) audioLists_[index] = list;
}

void Config::setDefaults() {
  setCommonDefaults();
  rf900 = 0;
  switches[SW_SCREEN] = SwitchItem(false, false);
  switches[SW_PLAYBACK_STOP] = SwitchItem(false, false);
  for (VolumeControl v = 0; v < VOLUME_CONTROL_COUNT; v++) *getVolumeControl(v) = SwitchItem(true, false);
  memset(keptSwitchText_, 0, sizeof keptSwitchText_);

  playbackStopped = false;
  voiceFilesExist = false;
  lockCode = -1;
  signalLost = false;
  memset(motors_, 0, sizeof motors_);
  resetAlarms();

  resetVolumes();
  replaceConfigFlags(CF_POWER_MASK, uint16_t(RF_POWER_NORMAL << CF_POWER_SHIFT));
  // Comes last, so that setting defaults does not by itself make save write the file.
  modified = false;
}

// --- load and save -------------------------------------------------------------------------

int Config::load() {
  // Must live until the end of the load, as the strings and arrays read below belong to it.
  Json json;
  const int parsed = json.Parse(ReadChunk, nullptr, kFile, nullptr);
  // Failing to open the file is an input error before anything was read.
  if (parsed == JSON_ERROR_IO && json.getLine() < 2) return ERR_OPEN;
  // Nothing has been changed up to here, so a file that cannot be opened or parsed leaves the
  // settings as they were.
  if (parsed != JSON_OK) return ERR_PARSE;
  Vector<JsonKeyValue*>* members = json.getRoot()->getObject();
  if (!members) return ERR_PARSE;
  const In in(members);

  if (String* s = in.text("user-Name")) {
    // A name that is too long is ignored whole rather than cut, and the previous one stays.
    if (fits(s->data, kUserNameBytes)) userName.assign(s->data);
  }
  if (String* s = in.text("model-File")) {
    if (fits(s->data, kModelFileBytes)) copyText(modelFile, s->data, kModelFileBytes);
  }
  String* code = in.text("language");
  // Unlike other keys, a missing language is not left alone but set to English.
  setLanguage(code ? *code : String("en"));

  int32_t v;
  if (in.clamped("logging-Status-Type", &v, 0, 2)) setLogStatus(v);
  if (in.clamped("transmit-Standard-Speed", &v, 0, 1)) setTransmitInterval(v);
  uint8_t volume;
  if (in.raw("sound-Volume", &volume)) setVolume(volume);
  loadCommonKeys(members);
  in.flag("backlight-Auto", &backlightAuto);
  uint8_t profile;
  // Clamping happens first, so a stored 20 selects profile 12; SetColorProfile alone would have
  // turned it into 0.
  if (in.clamped("color", &profile, 0, kColorProfiles - 1)) setColorProfile(profile);
  bool backup;
  if (in.flag("rf900", &backup)) setBackupPower(backup);
  in.clamped("PPM-Type", &ppmType, 0, 4);
  // Called even when the key is missing, so the current type is applied either way.
  setPPMType(ppmType);
  in.clamped("Control-K", &controlTypes[10], 0, 8);
  in.clamped("Control-L", &controlTypes[11], 0, 8);
  // Read after the two single keys, so entries 10 and 11 of the array win over them. A short array
  // leaves the remaining entries as they are.
  if (Vector<JsonValue*>* types = in.array("Control-T")) {
    for (int i = 0; i < kControlTypes; i++) {
      if (const int32_t* t = Json::findInt(types, i)) controlTypes[i] = clampInt(*t, 0, 8);
    }
  }
  RF_Power power;
  if (in.clamped("RF-PW", &power, 0, 3)) setOutputPower(power);
  if (Vector<JsonValue*>* sounds = in.array("System-Sound")) {
    for (int i = 0; i < SYSTEM_SOUND_COUNT; i++) {
      String* s = Json::findString(sounds, i);
      if (s && fits(s->data, kSoundFileBytes)) copyText(systemSounds[i], s->data, kSoundFileBytes);
    }
  }
  for (int i = 0; i < SW_COUNT; i++) {
    String* s = in.text(kSwitchKeys[i]);
    if (!s) continue;
    // Without the model layer the text cannot be interpreted, so it is kept for writeFile to put
    // back.
    if (hooks.loadSwitch) hooks.loadSwitch(s->data, &switches[i]);
    else if (fits(s->data, kKeptSwitchText - 1)) copyText(keptSwitchText_[i], s->data, kKeptSwitchText - 1);
  }
  SwitchItem& stop = switches[SW_PLAYBACK_STOP];
  // Needs the switch loaded just above; an unassigned switch, or a missing value hook, means
  // playback is not stopped.
  playbackStopped = stop.isAssigned() && hooks.switchValue && hooks.switchValue(&stop) > 0;
  if (hooks.applyVolume) {
    hooks.applyVolume(VOLUME_BEEP, beepVolume);
    hooks.applyVolume(VOLUME_VARIO, varioVolume);
    hooks.applyVolume(VOLUME_PLAYBACK, playbackVolume);
  }
  updateVolumes();
  if (hooks.loadVoiceData) hooks.loadVoiceData(members);

  if (hooks.loadTimerAudio) hooks.loadTimerAudio();
  if (hooks.setControlType) {
    for (int i = 0; i < kControlTypes; i++) {
      // Setting i belongs to control i + 8, so Control-K at index 10 sets control 18. Types marked
      // as not installed are not passed on.
      if (controlTypes[i] != kControlNotInstalled) hooks.setControlType(i + 8, controlTypes[i]);
    }
  }

  // Voice files of the language exist when its first number word can be opened.
  char probe[32];
  // Uses the language chosen earlier in the load: "en" gives ./Voice/en/1..wav, 17 characters and
  // a terminator.
  strcpy(probe, "./Voice/");
  strcat(probe, language);
  strcat(probe, "/1..wav");
  FILE* f = nullptr;
  voiceFilesExist = openFileRead(probe, &f) == 0;
  if (f) closeFile(&f);

  // The setters used above mark the settings modified although the values came from the file, so
  // the mark is removed again.
  modified = false;
  return OK;
}

int Config::save() {
  if (!modified) return OK;
  // On failure the modified mark stays, so a later save tries again.
  if (writeFile() != 0) return ERR_SAVE;
  modified = false;
  return OK;
}

int Config::writeFile() {
  Json json;
  json.openFile(WriteBuffer, kFile);
  json.openObject();
  // Shares the Json with the direct calls below, so members appear in the file in the order of
  // these statements.
  Out w(json);
  w.text("user-Name", userName.data);
  w.text("version", kVersion);
  w.integer("hw", kHardware);
  w.text("model-File", modelFile);
  w.text("language", language);
  writeCommonKeys(json);
  const Out::Pair settings[] = {
      {"rf900", rf900},
      {"fast-Start", fastStartup},
      {"PPM-Type", ppmType},
      {"PPMJ-Type", ppmJackType},
  };
  w.integers(settings);
  w.integers("Control-T", controlTypes, kControlTypes);
  w.integer("RF-PW", rfPower);
  // Each switch once; without the model's switch texts, a text read earlier goes back as read.
  for (int i = 0; i < SW_COUNT; i++) {
    // The hook writes only the value; the key is opened and closed around it here.
    if (hooks.saveSwitch) {
      json.openObjectVar(kSwitchKeys[i]);
      hooks.saveSwitch(json, switches[i]);
      json.closeObjectVar();
    } else if (keptSwitchText_[i][0]) {
      w.text(kSwitchKeys[i], keptSwitchText_[i]);
    }
  }
  writeSoundKeys(json);
  const Out::Pair last[] = {{"Dbg", debug}, {"NoBindCheck", noBindCheck}, {"Lim", luaLimit}};
  w.integers(last);
  if (hooks.saveVoiceData) hooks.saveVoiceData(json);
  json.closeObject();
  // A write error from any step above comes out here, and save turns it into ERR_SAVE.
  return json.closeFile();
}

// --- setters ---------------------------------------------------------------------------------

void Config::setLogInterval(int32_t interval) { store(loggingInterval, interval); }

void Config::setLogStatus(int32_t status) {
  // The status is stored unchecked; load limits it to 0 to 2 before calling.
  loggingStatus = status;
  if (status == 0 && hooks.resetTelemetry) hooks.resetTelemetry();
  markModified();
}

void Config::setColorProfile(uint8_t profile) {
  colorProfile = profile;
  SetColorProfile(profile);
  markModified();
}

void Config::setContrast(int16_t value) { store(contrast, value); }
void Config::setWarningVoltage(uint16_t value) { store(warningVoltage, value); }

void Config::setScreenshotSwitch(const SwitchItem& item) {
  switches[SW_SCREEN] = item;
  // Without this, a save lacking the switch hook would write the old text back over the new
  // choice.
  keptSwitchText_[SW_SCREEN][0] = 0;
  markModified();
}

void Config::setSystemSound(const char* fileName, SystemSounds index) {
  if (index < 0 || index >= SYSTEM_SOUND_COUNT) return;
  // A null or overlong name clears the sound, whereas load keeps the previous one in that case.
  if (fits(fileName, kSoundFileBytes)) copyText(systemSounds[index], fileName, kSoundFileBytes);
  else systemSounds[index][0] = 0;
  markModified();
}

void Config::setDebug(uint8_t value) { store(debug, value); }
void Config::setNoBindCheck(uint8_t value) { store(noBindCheck, value); }

void Config::setUserName(const char* name) {
  // An overlong name leaves the old one in place, though the settings still count as modified.
  if (fits(name, kUserNameBytes)) userName.assign(name);
  markModified();
}

// --- language --------------------------------------------------------------------------------

bool Config::loadChineseFonts() {
  FontFile::checkAndLoad(Locale::CODE_CHINESE);
  // Success is read from the font loader's own flags, and both must agree.
  if (!FontFile::m_loadError && FontFile::m_fontsLoaded) return true;
  if (hooks.showStatus) {
    String text(locale.get(MSG_ERROR_OPENING_FILE));
    text.append("\n\"Chinese font file\"");
    hooks.showStatus(text, 3);
  }
  return false;
}

void Config::setLanguage(const String& requested) {
  char code[3] = {};
  // Only two characters are used, so "en-US" selects "en"; the zeroed third byte ends the text.
  strncpy(code, requested.data, 2);
  // The fonts are tried before the switch, so that a failure falls back to English instead of text
  // that cannot be drawn.
  if (strcmpNoCase(code, Locale::CODE_CHINESE) == 0 && !loadChineseFonts())
    strcpy(code, Locale::CODE_ENGLISH);
  // The language list is read on first use, because the index lookup depends on it.
  if (locale.languageCount() == 0) locale.getLanguages();
  int index = locale.getIndexByCode(code);
  if (index < 0) {
    // An unknown code selects language 0, unless the list is empty or language 0 is already
    // active.
    if (locale.languageCount() == 0 || languageIndex == 0) return;
    index = 0;
  } else if (index == languageIndex) {
    return;
  }
  switchLanguage(int16_t(index), locale.getCodeByIndex(index));
}

void Config::setLanguageIndex(int16_t index) {
  const char* code = locale.getCodeByIndex(index);
  if (!code) return;
  // A failed font load keeps the present language here; there is no fallback to English as in
  // setLanguage.
  if (strcmpNoCase(code, Locale::CODE_CHINESE) == 0 && !loadChineseFonts()) return;
  if (index != languageIndex) switchLanguage(index, code);
}
