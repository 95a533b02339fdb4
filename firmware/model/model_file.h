// The sections of a model file: one loader per section "Type" and one writer per top-level
// member, with the small key readers and writers they share. Model::load and Model::save
// (model_save_load.cpp) dispatch through the two tables there; a new section is one loader
// and one writer added to them.
#pragma once

#include <stdint.h>

#include "gen_traits.h"
#include "model/model.h"
#include "runtime/json.h"

typedef Vector<JsonKeyValue*> JsonMembers;
typedef Vector<JsonValue*> JsonElements;

namespace modelfile {

// Hardware code of this transmitter type, written as "Version".
constexpr int32_t kHardware = gen::kModelHardware;
constexpr const char* kFileVersion = gen::kModelFileVersion;
// Channel count of the transmitter: the upper bound of sequencer overrides.
constexpr int32_t kChannels = Model::kServoCount;
// The upper bound of student channels read back: at least the channel count, and every
// channel that adding a function may give.
constexpr int32_t kTrainerChannelMax = Model::kTrainerChannels > kChannels ? Model::kTrainerChannels : kChannels;

// Results of the section loaders besides 0 (loaded).
constexpr int kResultIncomplete = 1;  // a member the section needs is missing
constexpr int kResultNoKey = 2;
constexpr int kResultNoRoom = 5;  // the model holds no more of these

inline int32_t clamp(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : v > hi ? hi : v; }

// Copies text into out, cut to what out can hold at a UTF-8 character boundary.
void assignCut(String& out, const char* text);

// Reads the keys of one object. Keys are found without regard to case; a key of another JSON
// type counts as absent; values outside a range are clamped.
class In {
public:
  explicit In(JsonMembers* members) : m_(members) {}
  JsonMembers* members() const { return m_; }

  int32_t* integer(const char* key) const { return Json::findInt(m_, key); }
  const char* text(const char* key) const {
    String* s = Json::findString(m_, key);
    return s && s->data ? s->data : nullptr;
  }
  JsonElements* array(const char* key) const { return Json::findArray(m_, key); }
  JsonMembers* object(const char* key) const { return Json::findObject(m_, key); }

  // The value clamped to lo..hi into *out; false (out unchanged) when absent.
  template <typename T>
  bool get(const char* key, T* out, int32_t lo, int32_t hi) const {
    const int32_t* v = integer(key);
    if (!v) return false;
    *out = T(clamp(*v, lo, hi));
    return true;
  }
  // A flag: the mask set when the value is non-zero, cleared when it is 0.
  template <typename T>
  bool flag(const char* key, T* bits, T mask) const {
    const int32_t* v = integer(key);
    if (!v) return false;
    *bits = T(*v ? (*bits | mask) : (*bits & ~mask));
    return true;
  }
  // A switch string into the item (reset when the text is not a switch string).
  bool sw(const char* key, SwitchItem* item) const;
  // A name cut to its buffer at a character boundary.
  bool label(const char* key, String& out) const;
  // A text that fits `size` bytes with its terminator; a longer one is ignored.
  bool fixedText(const char* key, char* out, int size) const;

  // Fixed-length array: each element that is present and an integer, clamped, into out[i];
  // the others leave their value.
  template <typename T>
  void each(const char* key, T* out, int n, int32_t lo, int32_t hi) const {
    JsonElements* a = array(key);
    for (int i = 0; a && i < n; ++i)
      if (const int32_t* v = Json::findInt(a, i)) out[i] = T(clamp(*v, lo, hi));
  }
  // Array read up to its first element that is not an integer, at most n; the count read.
  template <typename T>
  int prefix(const char* key, T* out, int n, int32_t lo, int32_t hi) const {
    JsonElements* a = array(key);
    int i = 0;
    for (; a && i < n; ++i) {
      const int32_t* v = Json::findInt(a, i);
      if (!v) break;
      out[i] = T(clamp(*v, lo, hi));
    }
    return i;
  }
  // Switch strings up to the first element that is not a string, at most n, into itemAt(i).
  template <typename F>
  int switches(const char* key, int n, F itemAt) const {
    JsonElements* a = array(key);
    int i = 0;
    for (; a && i < n; ++i) {
      String* s = Json::findString(a, i);
      if (!s) break;
      Model::loadSwitch(s->data, itemAt(i));
    }
    return i;
  }

private:
  JsonMembers* m_;
};

// Writes the keys of the open object. The writer keeps its first error; Model::save reads it
// when the document is closed.
class Out {
public:
  explicit Out(Json& json) : j(json) {}

  void integer(const char* key, int32_t v) {
    j.openObjectVar(key);
    j.addInt(v);
    j.closeObjectVar();
  }
  void text(const char* key, const char* v) {
    j.openObjectVar(key);
    j.addString(v ? v : "");
    j.closeObjectVar();
  }
  void type(const char* name) { text("Type", name); }
  void flag(const char* key, bool on) { integer(key, on ? 1 : 0); }
  void sw(const char* key, const SwitchItem& item) {
    j.openObjectVar(key);
    Model::saveSwitch(j, item);
    j.closeObjectVar();
  }
  template <typename T>
  void array(const char* key, const T* v, int n) {
    beginArray(key);
    for (int i = 0; i < n; ++i) j.addInt(int32_t(v[i]));
    endArray();
  }
  void beginArray(const char* key) {
    j.openObjectVar(key);
    j.openArray();
  }
  void endArray() {
    j.closeArray();
    j.closeObjectVar();
  }
  void beginObject(const char* key) {
    j.openObjectVar(key);
    j.openObject();
  }
  void endObject() {
    j.closeObject();
    j.closeObjectVar();
  }
  // A list section: member {"Type": listType, "Data": [ ... ]}.
  void beginList(const char* member, const char* listType) {
    beginObject(member);
    type(listType);
    beginArray("Data");
  }
  void endList() {
    endArray();
    endObject();
  }

  Json& j;
};

// The curve block of its owner: "Curve-Type", "Points-In", "Points-Out".
void loadCurve(CurveType* type, int8_t* xs, int8_t* ys, JsonMembers* members);
void saveCurve(Json& json, CurveType type, const int8_t* xs, const int8_t* ys);

}  // namespace modelfile

struct Model::File {
  typedef int (*Loader)(Model* model, JsonMembers* members);
  typedef void (*Writer)(Model& model, Json& json);
  // A section object's "Type" and its loader.
  struct Section {
    const char* type;
    Loader load;
  };
  // A top-level member of the file, in writing order.
  struct Member {
    const char* name;
    Writer write;
  };
  static const Section kSections[];
  static const int kSectionCount;
  static const Member kMembers[];
  static const int kMemberCount;

  // Frame: "Global" and the user menu.
  static int loadGlobal(Model* model, JsonMembers* members);
  static int loadUserMenu(Model* model, JsonMembers* members);
  static void writeGlobal(Model& model, Json& json);
  static void writeUserMenu(Model& model, Json& json);

  // "Common" and "Type-Specific".
  static int loadCommon(Model* model, JsonMembers* members);
  static int loadTypeSpecific(Model* model, JsonMembers* members);
  static int loadInfoAero(Model* model, JsonMembers* members);
  static int loadInfoHeli(Model* model, JsonMembers* members);
  static int loadInfoCopter(Model* model, JsonMembers* members);
  static int loadInfoGeneral(Model* model, JsonMembers* members);
  static void saveInfoAero(Model& model, Json& json);
  static void saveInfoHeli(Model& model, Json& json);
  static void saveInfoCopter(Model& model, Json& json);
  static void saveInfoGeneral(Model& model, Json& json);
  static void writeTypeSpecific(Model& model, Json& json);
  static void writeCommon(Model& model, Json& json);

  // Functions, flight modes and function specs.
  static int loadFunction(Model* model, JsonMembers* members);
  static int loadFlightMode(Model* model, JsonMembers* members);
  static int loadFunctionSpec(Model* model, JsonMembers* members);
  static void saveFunction(Json& json, const ModelFunction& function);
  static void saveMode(Model& model, Json& json, FlightMode& mode);
  static void saveFunctionSpec(Json& json, const FunctionSpec& spec, int mode);
  static void writeFunctions(Model& model, Json& json);
  static void writeFlightModes(Model& model, Json& json);
  static void writeFunctionSpecs(Model& model, Json& json);

  // Free mixes, servos and controls.
  static int loadMixesMain(Model* model, JsonMembers* members);
  static int loadMix(Model* model, JsonMembers* members);
  static int loadServo(Model* model, JsonMembers* members);
  static int loadControls(Model* model, JsonMembers* members);
  static void saveMix(Json& json, const FunctionMix& mix, int mode);
  static void saveServo(Json& json, const ModelServo& servo, int index);
  static void saveControl(Json& json, const ControlItem* control);
  static void writeServos(Model& model, Json& json);
  static void writeMixesMain(Model& model, Json& json);
  static void writeMixValues(Model& model, Json& json);
  static void writeControls(Model& model, Json& json);

  // Timers, logic switches, sequencers and snap roll.
  static int loadTimer(Model* model, JsonMembers* members);
  static int loadLogSwitch(Model* model, JsonMembers* members);
  static int loadSequence(Model* model, JsonMembers* members);
  static int loadSnapRoll(Model* model, JsonMembers* members);
  static void saveTimer(Json& json, const Timer& timer);
  static void saveLogSwitch(Json& json, const LogicSwitch& logic, int index);
  static void saveSequence(Json& json, const Sequencer* sequencers);
  static void saveSnapRoll(Json& json, const SnapRoll& snap, int mode);
  static void writeLogSwitches(Model& model, Json& json);
  static void writeTimers(Model& model, Json& json);
  static void writeSnapRolls(Model& model, Json& json);
  static void writeSequences(Model& model, Json& json);

  // Telemetry, alarms, voice and sounds (model_file_telemetry.cpp).
  static int loadTelemetry(Model* model, JsonMembers* members);
  static int loadDisplayedTelemetry(Model* model, JsonMembers* members);
  static int loadVoiceTelemetry(Model* model, JsonMembers* members);
  static int loadAlarm(Model* model, JsonMembers* members);
  static int loadEventSounds(Model* model, JsonMembers* members);
  static int loadSoundOfControl(Model* model, JsonMembers* members);
  static int loadVario(Model* model, JsonMembers* members);
  static int loadVoice(Model* model, JsonMembers* members);
  static int loadAudioSettings(Model* model, JsonMembers* members);
  static int loadVoiceRecSettings(Model* model, JsonMembers* members);
  static void saveTelemetry(Json& json, const Telemetry& t);
  static void saveVoiceTelemetry(Json& json, const VoiceTelemetry& v);
  static void saveAlarm(Json& json, const AlarmSound& a);
  static void saveEventSound(Json& json, const EventSound& e);
  static void saveVario(Json& json, const Vario& v);
  static void saveVoice(Json& json, const VoiceConfig& v);
  static void saveAudioSettings(Json& json, const AudioPlayerSetting& a);
  static void saveVoiceRecSettings(Json& json, const VoiceRecognitionSettings& v);
  static void writeEventSounds(Model& model, Json& json);
  static void writeTelemetry(Model& model, Json& json);
  static void writeVoiceTelemetry(Model& model, Json& json);
  static void writeAlarms(Model& model, Json& json);
  static void writeSoundOfControls(Model& model, Json& json);
  static void writeDisplayedTelemetry(Model& model, Json& json);
  static void writeAudio(Model& model, Json& json);
  static void writeVoiceRec(Model& model, Json& json);
  static void writeVario(Model& model, Json& json);
  static void writeVoice(Model& model, Json& json);

  // Device commands, telemetry controls, device-telemetry slots, Lua controls, the motion
  // sensor (model_file_devices.cpp) and the applications' stored settings (keepLuaProps and
  // writeLuaProps: the Lua runtime's, lua/lua.cpp).
  static int loadCommand(Model* model, JsonMembers* members);
  static int loadTelemetryControl(Model* model, JsonMembers* members);
  static int loadIQSTelemetry(Model* model, JsonMembers* members);
  static int loadLuaCtrl(Model* model, JsonMembers* members);
  static int loadAccelerometer(Model* model, JsonMembers* members);
  static int keepLuaProps(Model* model, JsonMembers* members);
  static void saveCommand(Json& json, const DeviceControlCommand& command);
  static void saveTelemetryControl(Json& json, const TelemetryControl& control, int index);
  static void saveIQSTelemetry(Json& json, const IQSParam& slot);
  static void saveLuaCtrl(Json& json, const LuaControl* controls);
  static void saveAccelerometer(Json& json, const AccelerometerSetting& setting);
  static void writeCommands(Model& model, Json& json);
  static void writeTelemetryControls(Model& model, Json& json);
  static void writeIQSTelemetry(Model& model, Json& json);
  static void writeLuaCtrl(Model& model, Json& json);
  static void writeAccelerometer(Model& model, Json& json);
  static void writeLuaProps(Model& model, Json& json);
};
