// The model file: its frame, the dispatch of the section objects while the file is parsed,
// loading, saving, the integrity check, the switch string, the curve block and "Global".
#include <stdio.h>
#include <string.h>

#include "korvan/shared.h"
#include "model/model_file.h"
#include "model/vectorops.h"
#include "runtime/config.h"
#include "runtime/files.h"
#include "runtime/locale.h"

using modelfile::clamp;
using modelfile::In;
using modelfile::Out;

namespace {

constexpr const char* kModelFolder = "./Model";
constexpr const char* kTempFile = "./tmp";
constexpr int kResultLoadFailed = 21;
constexpr int kResultSaveFailed = 20;
constexpr int kResultRenameFailed = 2;
// Characters kept out of a formed file name (separators and what FAT refuses).
constexpr const char* kUnsafeNameChars = "/\\:*?\"<>|";
static_assert(Model::kModelFileNameSize == Config::kModelFileNameSize,
              "the settings keep the model's whole file name");

// A file name the model may keep: it fits the model's field, has no separator and is not
// "." or "..".
bool isPlainFileName(const char* name) {
  const size_t n = strlen(name);
  if (n == 0 || n >= size_t(Model::kModelFileNameSize)) return false;
  if (strchr(name, '/') || strchr(name, '\\')) return false;
  return strcmp(name, ".") != 0 && strcmp(name, "..") != 0;
}

void setFileName(Model& m, const char* name) {
  memset(m.fileName, 0, sizeof m.fileName);
  if (name && isPlainFileName(name)) memcpy(m.fileName, name, strlen(name));
}

// "./Model/" + name into out; false when it does not fit.
bool modelPath(const char* name, char* out, size_t size) {
  const int n = snprintf(out, size, "%s/%s", kModelFolder, name);
  return n > 0 && size_t(n) < size;
}

// The stem's text of a new file name: the model's name in ASCII without the characters a
// file name may not hold.
void asciiStem(Model& m, char* out, size_t size) {
  String ascii;
  String::toAscii(m.name, &ascii, 0);
  size_t k = 0;
  for (const char* p = ascii.data; p && *p && k + 1 < size; ++p) {
    const unsigned char c = static_cast<unsigned char>(*p);
    if (c < 0x20 || c >= 0x7F || strchr(kUnsafeNameChars, c)) continue;
    out[k++] = char(c);
  }
  out[k] = 0;
}

// Forms "NNNN" + up to four characters of the name + ".jsn" with the first number whose file
// does not exist yet. False when every number is taken.
bool formFileName(Model& m) {
  char stem[5];
  asciiStem(m, stem, sizeof stem);
  for (int number = 1; number <= 9999; ++number) {
    char name[32];
    snprintf(name, sizeof name, "%04d%s.jsn", number, stem);
    char path[64];
    if (!modelPath(name, path, sizeof path)) return false;
    if (fileInfo(path, nullptr)) continue;
    setFileName(m, name);
    return m.fileName[0] != 0;
  }
  return false;
}

// The model the firmware builds in place of a file while the test-model setting is on: one
// flight mode with two main-screen items, and where the generation has one, the test
// function on the first stick driving output 1.
void buildTestModel(Model& m) {
  FlightMode mode;
  mode.id = 1;
  mode.name.assign(locale.get(gen::kMsgDefaultFlightMode));
  appendItem(mode.displayedItems, TimerTelemList(DISPLAYED_SYSTEM, 7, 0, true));
  appendItem(mode.displayedItems, TimerTelemList(DISPLAYED_SYSTEM, 9, 0, true));
  if (!gen::kTestModel) {
    m.flightModes[0] = mode;
    m.flightModeCount = 1;
    return;
  }
  ModelFunction ppm(FUNC_USER_FIRST);
  ppm.label.assign("PPMtest");
  ppm.control.loadSwitch(1, SwitchItem::SOURCE_CONTROL, false, true, true, false, 0, false);
  appendItem(m.functions, ppm);
  // One spec per function keeps the mode in step with the function list.
  appendItem(mode.specs, FunctionSpec(FUNC_USER_FIRST));
  m.flightModes[0] = mode;
  m.flightModeCount = 1;
  m.modelType = MODEL_GENERAL;
  if (m.servos.count == 0) m.servos.append(ModelServo());
  if (ModelServo* s = m.getServo(0)) s->servoCode = 288;
}

// Whether every used flight mode holds exactly one spec per function and one value set per
// main mix.
bool modesInStep(Model& m) {
  for (int i = 0; i < m.flightModeCount; ++i) {
    FlightMode& mode = m.flightModes[i];
    if (mode.specs.count != m.functions.count || mode.mixValues.count != m.mixes.count) return false;
    for (int f = 0; f < m.functions.count; ++f) {
      bool found = false;
      for (int s = 0; s < mode.specs.count && !found; ++s)
        found = mode.specs.data[s].functionId == m.functions.data[f].code;
      if (!found) return false;
    }
  }
  return true;
}

// Steps 6 to 8 of every load: the default flight mode and alarm, and sorted lists.
void completeLoadedModel(Model& m) {
  if (m.flightModeCount == 0) {
    FlightMode mode;
    mode.id = 1;
    mode.name.assign(locale.get(gen::kMsgDefaultFlightMode));
    m.flightModes[0] = mode;
    m.flightModeCount = 1;
  }
  const AlarmSound* first = checkedAt(m.alarms, 0);
  if (!first || first->sensorId != 0 || first->sensorParam != 1) {
    AlarmSound receiverVoltage;
    receiverVoltage.sensorParam = 1;
    receiverVoltage.value = 450;
    receiverVoltage.decimals = 2;
    appendItem(m.alarms, receiverVoltage);
  }
  m.sortFunctions();
  m.sensors.sort();
}

template <typename T>
bool allocated(const Vector<T>& v) {
  return (v.flags & VF_ALLOC_FAILED) == 0;
}

// Reads the switch string's fields: false unless there are exactly eight.
bool parseSwitchFields(const char* text, int32_t* fields) {
  int count = 0;
  int64_t number = 0;
  bool negative = false;
  bool digits = false;
  for (const char* p = text;; ++p) {
    const char c = *p;
    if (c == ',' || c == 0) {
      if (count == 8) return false;
      const int64_t v = negative ? -number : number;
      fields[count++] = int32_t(v < INT32_MIN ? INT32_MIN : v > INT32_MAX ? INT32_MAX : v);
      number = 0;
      negative = false;
      digits = false;
      if (c == 0) break;
    } else if (c >= '0' && c <= '9') {
      if (number < 100000000000LL) number = number * 10 + (c - '0');
      digits = true;
    } else if (c == '-' && !digits) {
      negative = true;
    }
  }
  return count == 8;
}

}  // namespace

// ---- Shared key readers and the curve block ----

namespace modelfile {

void assignCut(String& out, const char* text) {
  if (!text) text = "";
  const int room = (out.flags & String::FLAG_FIXED) ? out.capacity - 1 : String::kMaxLength;
  if (room < 0) return;
  size_t n = strlen(text);
  if (n <= size_t(room)) {
    out.assign(text);
    return;
  }
  n = size_t(room);
  // Back up over continuation bytes to the start of the character that does not fit.
  while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  char cut[String::kMaxCapacity + 1];
  memcpy(cut, text, n);
  cut[n] = 0;
  out.assign(cut);
}

bool In::sw(const char* key, SwitchItem* item) const {
  const char* s = text(key);
  if (!s) return false;
  Model::loadSwitch(s, item);
  return true;
}

bool In::label(const char* key, String& out) const {
  const char* s = text(key);
  if (!s) return false;
  assignCut(out, s);
  return true;
}

bool In::fixedText(const char* key, char* out, int size) const {
  const char* s = text(key);
  if (!s || strlen(s) >= size_t(size)) return false;
  memcpy(out, s, strlen(s) + 1);
  return true;
}

// Points written for curve types 0 to 12.
static const uint8_t kCurvePoints[13] = {1, 1, 3, 3, 3, 4, 4, 4, 3, 5, 7, 9, 9};

void loadCurve(CurveType* type, int8_t* xs, int8_t* ys, JsonMembers* members) {
  In in(members);
  const int32_t* t = in.integer("Curve-Type");
  *type = t ? clamp(*t, 0, 12) : 0;
  if (!t && !gen::kCurvePointsWithoutType) return;
  JsonElements* pointsIn = in.array("Points-In");
  JsonElements* pointsOut = in.array("Points-Out");
  if (!pointsIn || !pointsOut) return;
  in.prefix("Points-In", xs, 9, -125, 125);
  in.prefix("Points-Out", ys, 9, -125, 125);
}

void saveCurve(Json& json, CurveType type, const int8_t* xs, const int8_t* ys) {
  Out out(json);
  const int n = (type >= 0 && type <= 12) ? kCurvePoints[type] : 0;
  out.integer("Curve-Type", type);
  out.array("Points-In", xs, n);
  out.array("Points-Out", ys, n);
}

}  // namespace modelfile

// ---- Switch string ----

bool Model::loadSwitch(const char* text, SwitchItem* item) {
  if (!item) return false;
  item->reset();
  int32_t f[8];
  if (!text || !parseSwitchFields(text, f)) return false;
  const int8_t source = int8_t(f[6] < 0 ? -1 : (f[6] > 127 ? 127 : f[6]));
  item->loadSwitch(int16_t(clamp(f[0], INT16_MIN, INT16_MAX)), source, f[1] != 0, f[2] != 0,
                   f[4] != 0, false, int16_t(clamp(f[5], INT16_MIN, INT16_MAX)), f[7] == -1);
  return true;
}

void Model::saveSwitch(Json& json, const SwitchItem& s) {
  const int fields[8] = {s.id,
                         (s.flags & SwitchItem::REVERSE) ? 1 : 0,
                         (s.flags & SwitchItem::PROPORTIONAL) ? 1 : 0,
                         (s.flags & SwitchItem::PROPORTIONAL_ALLOWED) ? 1 : 0,
                         (s.flags & SwitchItem::FULL_RANGE) ? 1 : 0,
                         s.value,
                         s.source,
                         (s.flags & SwitchItem::THRESHOLD_MODE) ? -1 : 0};
  char text[96];
  int n = 0;
  for (int i = 0; i < 8; ++i)
    n += snprintf(text + n, sizeof text - size_t(n), i < 7 ? "%d," : "%d", fields[i]);
  json.addString(text);
}

// ---- Section tables ----

// Loaders by the "Type" of a section object, in the order the writer writes them: a file whose
// sections come in another order (its keys sorted by another tool) is loaded in this order. An
// object of any other type is skipped.
const Model::File::Section Model::File::kSections[] = {
    {"Global", &Model::File::loadGlobal},
    {"Type-Specific", &Model::File::loadTypeSpecific},
    {"Common", &Model::File::loadCommon},
    {"Command", &Model::File::loadCommand},
    {"Servo", &Model::File::loadServo},
    {"Log-Sw", &Model::File::loadLogSwitch},
    {"Tel-Ctrl", &Model::File::loadTelemetryControl},
    {"Event-Sounds", &Model::File::loadEventSounds},
    {"Function", &Model::File::loadFunction},
    {"Mixes-Main", &Model::File::loadMixesMain},
    {"Timer", &Model::File::loadTimer},
    {"Telem-Dx", &Model::File::loadTelemetry},
    {"Telem-Voice", &Model::File::loadVoiceTelemetry},
    {"IQSData", &Model::File::loadIQSTelemetry},
    {"Alarm", &Model::File::loadAlarm},
    {"CtrlSound", &Model::File::loadSoundOfControl},
    {"Fl-Mode", &Model::File::loadFlightMode},
    {"Function-Spec", &Model::File::loadFunctionSpec},
    {"Mix", &Model::File::loadMix},
    {"Telemetry", &Model::File::loadDisplayedTelemetry},
    {"SnapRoll", &Model::File::loadSnapRoll},
    {"Accel", &Model::File::loadAccelerometer},
    {"Audioplay", &Model::File::loadAudioSettings},
    {"VoiceRec", &Model::File::loadVoiceRecSettings},
    {"User-Menu", &Model::File::loadUserMenu},
    {"Vario", &Model::File::loadVario},
    {"Voice", &Model::File::loadVoice},
    {"Seq", &Model::File::loadSequence},
    {"Lua-Props", &Model::File::keepLuaProps},
    {"Lua-Ctrl", &Model::File::loadLuaCtrl},
    {"Controls", &Model::File::loadControls},
};
const int Model::File::kSectionCount = int(sizeof kSections / sizeof kSections[0]);

// Top-level members in writing order: later sections rely on earlier ones ("Global" before
// the flight modes, functions before flight modes, flight modes before the per-mode lists).
const Model::File::Member Model::File::kMembers[] = {
    {"Global", &Model::File::writeGlobal},
    {"Type-Specific", &Model::File::writeTypeSpecific},
    {"Common", &Model::File::writeCommon},
    {"Commands", &Model::File::writeCommands},
    {"Servos", &Model::File::writeServos},
    {"LogSwitch", &Model::File::writeLogSwitches},
    {"Tel-Ctrl", &Model::File::writeTelemetryControls},
    {"Event-Sounds", &Model::File::writeEventSounds},
    {"Functions", &Model::File::writeFunctions},
    {"Mixes-Main", &Model::File::writeMixesMain},
    {"Timers", &Model::File::writeTimers},
    {"Telem-Detect", &Model::File::writeTelemetry},
    {"Telem-Voice", &Model::File::writeVoiceTelemetry},
    {"IQSData", &Model::File::writeIQSTelemetry},
    {"Alarms", &Model::File::writeAlarms},
    {"CtrlSound", &Model::File::writeSoundOfControls},
    {"Flight-Modes", &Model::File::writeFlightModes},
    {"Function-Specs", &Model::File::writeFunctionSpecs},
    {"Mixes-Values", &Model::File::writeMixValues},
    {"Displayed-Telemetry", &Model::File::writeDisplayedTelemetry},
    {"SnapRolls", &Model::File::writeSnapRolls},
    {"Accel", &Model::File::writeAccelerometer},
    {"Audio", &Model::File::writeAudio},
    {"VoiceRec", &Model::File::writeVoiceRec},
    {"User-Menu", &Model::File::writeUserMenu},
    {"Vario", &Model::File::writeVario},
    {"Voice", &Model::File::writeVoice},
    {"Sequence", &Model::File::writeSequences},
    {"Lua", &Model::File::writeLuaProps},
    {"Lua-Ctrl", &Model::File::writeLuaCtrl},
    {"Controls", &Model::File::writeControls},
};
const int Model::File::kMemberCount = int(sizeof kMembers / sizeof kMembers[0]);

// ---- Dispatch ----

// The member's value when it has that grammar, found in member order without sorting the
// members: an object kept as read keeps its order.
static const JsonValue* memberInOrder(JsonMembers* members, const char* key, JsonGrammar grammar) {
  for (int i = 0; i < members->count; ++i) {
    const JsonKeyValue* kv = members->data[i];
    if (kv && kv->key.data && strcmpNoCase(kv->key.data, key) == 0)
      return kv->value.grammar == grammar ? &kv->value : nullptr;
  }
  return nullptr;
}

namespace {

// One pass of the loader over the file. The first applies the sections as they come while
// they come in writing order; once one comes earlier than a section already applied, the
// pass only notes which sections the file holds, and the model is loaded again from scratch
// with one pass per section, in writing order.
struct LoadPass {
  Model* model;
  int only = -1;          // the one section this pass applies; -1: the first pass
  int last = -1;          // first pass: the last section applied
  bool outOfOrder = false;
  int failed = 0;         // first pass: the code of a loader that failed
  uint64_t present = 0;   // the sections met, by their index
};

}  // namespace

static_assert(sizeof(Model::File::kSections) / sizeof(Model::File::kSections[0]) <= 64,
              "one bit per section");

bool Model::parseJsonCallback(JsonValue* value, int32_t* result, void* user) {
  JsonMembers* members = value ? value->getObject() : nullptr;
  if (!members) return true;
  LoadPass* pass = static_cast<LoadPass*>(user);
  const JsonValue* type = memberInOrder(members, "Type", JSON_STRING);
  const char* name = type && type->payload ? static_cast<String*>(type->payload)->data : nullptr;
  // A sensor record carries no "Type": it is recognised by its unit index.
  if (!name && memberInOrder(members, "UnitIDX", JSON_INT)) name = "Telem-Dx";
  if (!name) return true;  // an inner object: its section's loader reads it
  int section = 0;
  while (section < File::kSectionCount && strcmpNoCase(name, File::kSections[section].type) != 0) ++section;
  if (section == File::kSectionCount) return false;
  if (pass->only >= 0) {
    if (section != pass->only) return false;
  } else {
    pass->present |= uint64_t(1) << section;
    if (section < pass->last) pass->outOfOrder = true;
    if (pass->outOfOrder || pass->failed != 0) return false;
    pass->last = section;
  }
  const int code = File::kSections[section].load(pass->model, members);
  if (code != 0) {
    if (pass->only >= 0) {
      if (result) *result = code;
    } else {
      pass->failed = code;  // fails the load unless the sections turn out of order
    }
  }
  return false;
}

// ---- Loading ----

int Model::load(const char* name, bool fullPath) {
  init(true);
  loadedFromFile = 0;
  if (config.testMode) {
    buildTestModel(*this);
    return 0;
  }

  char path[300];
  bool ok = name && (fullPath ? snprintf(path, sizeof path, "%s", name) < int(sizeof path)
                              : modelPath(name, path, sizeof path));
  if (ok) {
    Json json;
    LoadPass pass{this};
    ok = json.Parse(ReadChunk, &Model::parseJsonCallback, path, &pass) == JSON_OK;
    if (ok && pass.outOfOrder) {
      init(true);
      for (pass.only = 0; ok && pass.only < File::kSectionCount; ++pass.only)
        if (pass.present & (uint64_t(1) << pass.only))
          ok = json.Parse(ReadChunk, &Model::parseJsonCallback, path, &pass) == JSON_OK;
    } else {
      ok = ok && pass.failed == 0;
    }
  }
  if (ok) {
    const char* base = name;
    if (fullPath) {
      const char* slash = strrchr(name, '/');
      const char* backslash = strrchr(name, '\\');
      if (backslash > slash) slash = backslash;
      base = slash ? slash + 1 : nullptr;  // a bare name is not taken
    }
    setFileName(*this, base);
    ok = modesInStep(*this);
  }
  if (!ok) init(true);
  completeLoadedModel(*this);
  if (!ok) return kResultLoadFailed;
  stateWord = 1;
  config.setColorProfile(colorScheme);
  loadedFromFile = 1;
  return 0;
}

// ---- Saving ----

bool Model::checkIntegrity() {
  bool ok = allocated(servos) && allocated(logicSwitches) && allocated(functions) &&
            allocated(mixes) && allocated(timers) && allocated(userMenu) && allocated(sensors) &&
            allocated(telemetryControls) && allocated(voiceTelemetry) && allocated(alarms) &&
            allocated(eventSounds) && allocated(controlSettings) && allocated(deviceCommands) &&
            allocated(luaApps);
  for (const FlightMode& mode : flightModes)
    ok = ok && allocated(mode.specs) && allocated(mode.mixValues) && allocated(mode.displayedItems);
  return ok && modesInStep(*this);
}

int Model::save(bool force) {
  if (config.testMode || (!changed && !force) || stateWord == 0) return 0;
  if ((optionWord & OW_LOCKED) || !checkIntegrity()) return kResultSaveFailed;
  if (createDir(kModelFolder) != 0) return kResultSaveFailed;
  if (fileName[0] == 0 && !formFileName(*this)) return kResultSaveFailed;
  char target[64];
  if (!modelPath(fileName, target, sizeof target)) return kResultSaveFailed;

  Json json;
  if (json.openFile(WriteBuffer, kTempFile) != JSON_OK) return kResultSaveFailed;
  json.openObject();
  for (int i = 0; i < File::kMemberCount; ++i) File::kMembers[i].write(*this, json);
  json.closeObject();
  if (json.closeFile() != JSON_OK) return kResultSaveFailed;

  // The new file replaces the old one in one step; on failure the old file stays and the
  // model stays marked changed.
  if (moveFile(kTempFile, target) != 0) return kResultRenameFailed;
  changed = 0;
  return 0;
}

// ---- "Global" ----

int Model::File::loadGlobal(Model* m, JsonMembers* members) {
  In in(members);
  m->transmitterDifferent = 0;
  const int32_t* version = in.integer("Version");
  const int32_t* tx = in.integer("txID");
  if (version && *version != modelfile::kHardware) {
    m->transmitterDifferent = int16_t(*version);
  } else if (version && tx && *tx != 0 && uint32_t(*tx) != korvan::kTransmitterId) {
    m->transmitterDifferent = int16_t(modelfile::kHardware);
  }
  in.get("Receiver-ID1", &m->receiverId1, INT32_MIN, INT32_MAX);
  in.get("Receiver-ID2", &m->receiverId2, INT32_MIN, INT32_MAX);
  in.get("STxID", &m->studentTxId, INT32_MIN, INT32_MAX);
  in.get("TTxID", &m->teacherTxId, INT32_MIN, INT32_MAX);
  in.label("Name", m->name);
  in.label("Desc", m->description);
  in.label("Img", m->imagePath);
  in.flag("Rx-900", &m->radioFlags, uint8_t(RF_RX900));
  in.get("Rx-ID900", &m->receiverId900, INT32_MIN, INT32_MAX);
  in.sw("Rx-900Sw", &m->rx900Switch);
  in.flag("IgnPPM", &m->radioFlags, uint8_t(RF_IGNORE_PPM));
  if (const char* file = in.text("Filename")) setFileName(*m, file);
  in.get("Model-Type", &m->modelType, MODEL_AERO, MODEL_COPTER);
  return 0;
}

void Model::File::writeGlobal(Model& m, Json& json) {
  Out out(json);
  out.beginObject("Global");
  out.type("Global");
  out.integer("Version", modelfile::kHardware);
  out.text("TxVers", modelfile::kFileVersion);
  out.integer("Receiver-ID1", int32_t(m.receiverId1));
  out.integer("Receiver-ID2", int32_t(m.receiverId2));
  out.integer("STxID", int32_t(m.studentTxId));
  out.integer("TTxID", int32_t(m.teacherTxId));
  out.integer("txID", int32_t(korvan::kTransmitterId));
  out.text("Name", m.name.data);
  out.text("Desc", m.description.data);
  out.text("Img", m.imagePath.data);
  out.flag("Rx-900", m.radioFlags & RF_RX900);
  out.integer("Rx-ID900", int32_t(m.receiverId900));
  out.sw("Rx-900Sw", m.rx900Switch);
  out.flag("IgnPPM", m.radioFlags & RF_IGNORE_PPM);
  out.text("Filename", m.fileName);
  out.integer("Model-Type", m.modelType);
  out.endObject();
}

// ---- "User-Menu" ----

int Model::File::loadUserMenu(Model* m, JsonMembers* members) {
  JsonElements* data = Json::findArray(members, "Data");
  for (int i = 0; data && i < data->count; ++i) {
    const int32_t* v = Json::findInt(data, i);
    if (!v) break;
    appendItem(m->userMenu, uint8_t(clamp(*v, 0, 56)));
  }
  return 0;
}

void Model::File::writeUserMenu(Model& m, Json& json) {
  Out out(json);
  out.beginList("User-Menu", "User-Menu");
  for (int i = 0; i < m.userMenu.count; ++i) json.addInt(m.userMenu.data[i]);
  out.endList();
}
