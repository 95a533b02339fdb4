// Model file: the sensors ("Telem-Dx"), the main-screen telemetry of each flight mode
// ("Telemetry"), spoken values ("Telem-Voice"), alarms ("Alarm"), sounds on events
// ("Event-Sounds") and on controls ("CtrlSound"), the vario ("Vario"), the voice output
// ("Voice"), the audio player ("Audioplay") and voice recognition ("VoiceRec").
#include <string.h>

#include "model/model_file.h"
#include "model/vectorops.h"

using modelfile::clamp;
using modelfile::In;
using modelfile::Out;
using modelfile::kResultIncomplete;
using modelfile::kResultNoKey;
using modelfile::kResultNoRoom;

namespace {

// Longest file name, in bytes without the closing zero, that a sound of a control may have.
// loadSoundOfControl refuses a longer one instead of cutting it.
constexpr int kFileBytes = 14;

// The three flags of a receiver item of "Voice": [on repeat, on trigger, priority].
struct ReceiverItem {
  int byte;  // receiverItems[] index of the two flags
  uint8_t repeat;
  uint8_t trigger;
  int priorityShift;  // in receiverItems[1], or -1 for U-Rx (bits 2-3 of receiverItems[0])
};
// The rows run in the order of kReceiverKeys, since loadVoice and saveVoice use one index for both
// tables. The priorities of A1 and A2 share receiverItems[1], in bits 0-1 and 2-3.
constexpr ReceiverItem kReceiverItems[3] = {
    {0, VoiceConfig::URX_REPEAT, VoiceConfig::URX_TRIGGER, -1},
    {0, VoiceConfig::A1_REPEAT, VoiceConfig::A1_TRIGGER, 0},
    {0, VoiceConfig::A2_REPEAT, VoiceConfig::A2_TRIGGER, 2},
};
constexpr const char* kReceiverKeys[3] = {"U-Rx", "A1", "A2"};

void setBits(uint8_t* bits, uint8_t mask, bool on) { *bits = uint8_t(on ? (*bits | mask) : (*bits & ~mask)); }

// With receiverItems[1] at 0x09, A1 has priority 0x09 & 3 = 1 and A2 has (0x09 >> 2) & 3 = 2.
uint8_t receiverPriority(const VoiceConfig& v, int i) {
  return kReceiverItems[i].priorityShift < 0 ? uint8_t((v.receiverItems[0] >> 2) & 0x03)
                                             : uint8_t((v.receiverItems[1] >> kReceiverItems[i].priorityShift) & 0x03);
}

// Expects p from 0 to 3: it is not masked here, and a larger value would spill into neighbouring
// bits. Setting A2 to 3 in a byte of 0x09 clears bits 2-3, which leaves 0x01, and merges 3 << 2,
// which gives 0x0D.
void setReceiverPriority(VoiceConfig& v, int i, uint8_t p) {
  if (kReceiverItems[i].priorityShift < 0) {
    v.receiverItems[0] = uint8_t((v.receiverItems[0] & ~0x0C) | (p << 2));
  } else {
    const int s = kReceiverItems[i].priorityShift;
    v.receiverItems[1] = uint8_t((v.receiverItems[1] & ~(0x03 << s)) | (p << s));
  }
}

// The objects of a list section's "Data" in order, up to the first element that is not one.
template <typename Each>
int eachObject(JsonMembers* members, Each each) {
  // A section without "Data" counts as an empty list and gives 0.
  JsonElements* data = Json::findArray(members, "Data");
  for (int i = 0; data && i < data->count; ++i) {
    JsonMembers* entry = Json::findObject(data, i);
    if (!entry) break;
    // The first result other than 0 ends the walk and becomes the result of the section. What the
    // earlier entries added to the model stays there.
    if (const int code = each(entry)) return code;
  }
  return 0;
}

// A text into a fixed field, cut to `bytes` at a character boundary.
bool cutText(const In& in, const char* key, char* out, int size, int bytes) {
  const char* s = in.text(key);
  // Leaves the field as it was when there is no text, so the caller's default stands.
  if (!s) return false;
  copyUtf8Cut(out, size, s, bytes);
  return true;
}

// A unit read from the file in the terminal's character set: its UTF-8 degree sign becomes
// the terminal's 0xB0 (in place).
void unitFromFile(char* unit) {
  // Generations whose units are not in the terminal's character set keep the text as read.
  if (!gen::kSensorUnitTerminalText) return;
  char* out = unit;
  // Working in place is possible because each step reads one or two bytes and writes one, so the
  // writing never overtakes the reading. The bytes C2 B0 43 become B0 43.
  for (const char* p = unit; *p; ++p) {
    // Steps over the C2 so that the copy below takes the B0. The look at p[1] stays inside the
    // text, since after a C2 it meets the closing zero at the latest.
    if (p[0] == '\xC2' && p[1] == '\xB0') ++p;
    *out++ = *p;
  }
  *out = 0;
}

// A unit for the file: the terminal's degree signs (0xB0, 0xDF) in UTF-8.
const char* unitForFile(const char* unit, char (&out)[2 * Telemetry::kUnitSize]) {
  // The result is either the argument itself or the caller's buffer, so it is valid only as long
  // as both of them are.
  if (!gen::kSensorUnitTerminalText) return unit;
  char* o = out;
  // The buffer has twice the unit's size because a degree sign grows from one byte to two. The
  // loop goes on only while three bytes are left, enough for a two-byte sign and the closing zero.
  for (const char* p = unit; *p && o < out + sizeof out - 2; ++p) {
    // Both terminal codes end up as the same sign, so a 0xDF comes back from the file as 0xB0.
    if (*p == '\xB0' || *p == '\xDF') *o++ = '\xC2', *o++ = '\xB0';
    else *o++ = *p;
  }
  *o = 0;
  return out;
}

// Changes the setting in place from whichever object it is given: an element of "Setting", or the
// "Vario" object itself in the older form.
void loadVarioSettings(VarioSettings& s, JsonMembers* members) {
  In in(members);
  in.get("Sensor-ID", &s.sensorId, INT32_MIN, INT32_MAX);
  in.get("Sensor-Par", &s.sensorParam, 0, UINT8_MAX);
  in.get("DeadZPos", &s.deadZonePos, INT32_MIN, INT32_MAX);
  in.get("DeadZNeg", &s.deadZoneNeg, INT32_MIN, INT32_MAX);
  in.get("Min", &s.minimum, INT32_MIN, INT32_MAX);
  in.get("Center", &s.center, INT32_MIN, INT32_MAX);
  in.get("Max", &s.maximum, INT32_MIN, INT32_MAX);
  in.get("Decimals", &s.decimals, 0, 5);
  in.flag("En", &s.enabled, uint8_t(1));
}

void saveVarioSettings(Json& json, const VarioSettings& s) {
  Out out(json);
  json.openObject();
  // The cast writes an ID with its top bit set as a negative number, which the full 32-bit range
  // on loading lets through.
  out.integer("Sensor-ID", int32_t(s.sensorId));
  out.integer("Sensor-Par", s.sensorParam);
  out.integer("DeadZPos", s.deadZonePos);
  out.integer("DeadZNeg", s.deadZoneNeg);
  out.integer("Min", s.minimum);
  out.integer("Center", s.center);
  out.integer("Max", s.maximum);
  out.integer("Decimals", s.decimals);
  out.flag("En", s.enabled);
  json.closeObject();
}

}  // namespace

// ---- Sensors ----

int Model::File::loadTelemetry(Model* m, JsonMembers* members) {
  In in(members);
  const int32_t* id = in.integer("ID");
  const int32_t* param = in.integer("Param");
  // ID and parameter together name the sensor value, so neither has a default and the sensor is
  // not added without them.
  if (!id || !param) return kResultNoKey;
  // IDs are unsigned in the model but signed in the file. 0x80000001 is saved as -2147483647, and
  // this conversion brings it back.
  Telemetry t(uint32_t(*id), uint8_t(clamp(*param, 0, UINT8_MAX)));
  in.flag("Saving", &t.flags, uint8_t(Telemetry::SAVING));
  in.flag("Rep", &t.flags, uint8_t(Telemetry::REP));
  in.flag("Trig", &t.flags, uint8_t(Telemetry::TRIG));
  in.get("Prio", &t.prio, 0, 2);
  in.get("Decimal", &t.decimals, 0, 10);
  // The length allowed depends on the generation and is separate from the size of the field.
  cutText(in, "Label", t.label, Telemetry::kLabelSize, gen::kSensorLabelBytes);
  cutText(in, "Unit", t.unit, Telemetry::kUnitSize, Telemetry::kUnitSize - 1);
  // Has to follow the cut, which looks for character boundaries in UTF-8; a lone 0xB0 is not a
  // valid character there. The conversion can only shorten the text, so it still fits.
  unitFromFile(t.unit);
  in.get("UnitIDX", &t.unitIndex, 0, UINT8_MAX);
  in.get("DataType", &t.dataType, 0, UINT8_MAX);
  appendItem(m->sensors, t);  // a full list skips it
  return 0;
}

void Model::File::saveTelemetry(Json& json, const Telemetry& t) {
  Out out(json);
  json.openObject();
  out.type("Telem-Dx");
  out.integer("ID", int32_t(t.id));
  out.integer("Param", t.param);
  out.flag("Saving", t.flags & Telemetry::SAVING);
  out.flag("Rep", t.flags & Telemetry::REP);
  out.flag("Trig", t.flags & Telemetry::TRIG);
  out.integer("Prio", t.prio);
  out.integer("Decimal", t.decimals);
  out.text("Label", t.label);
  // Declared here because unitForFile may return a pointer into it, which has to stay valid until
  // the text is written.
  char unit[2 * Telemetry::kUnitSize];
  out.text("Unit", unitForFile(t.unit, unit));
  out.integer("UnitIDX", t.unitIndex);
  out.integer("DataType", t.dataType);
  json.closeObject();
}

void Model::File::writeTelemetry(Model& m, Json& json) {
  Out out(json);
  out.beginList("Telem-Detect", "Telem-Detect");
  for (int i = 0; i < m.sensors.count; ++i) saveTelemetry(json, m.sensors.data[i]);
  out.endList();
}

// ---- Main-screen telemetry of the flight modes ----

int Model::File::loadDisplayedTelemetry(Model* m, JsonMembers* members) {
  In in(members);
  const int32_t* modeIndex = in.integer("Flight-Mode");
  // Without a usable mode there is no list to put the item in. A mode beyond the model's count is
  // no error; its item is dropped.
  if (!modeIndex || *modeIndex < 0) return kResultIncomplete;
  if (*modeIndex >= m->flightModeCount) return 0;
  // These values stand for keys that are missing: no kind, ID -1, parameter 0 and normal size.
  uint8_t kind = DISPLAYED_NONE;
  int32_t id = -1;
  uint8_t param = 0;
  uint8_t doubleSize = 0;
  in.get("Item-Type", &kind, 0, 4);
  in.get("ID", &id, INT32_MIN, INT32_MAX);
  in.get("Param", &param, 0, UINT8_MAX);
  in.flag("DblSize", &doubleSize, uint8_t(1));
  // Kind and size are handed to the constructor together, and the writer gets them back through
  // kind() and doubleSize().
  const TimerTelemList item(kind, id, param, doubleSize != 0);
  // Unlike the sensors, an item that finds the list full is reported to the caller.
  return appendItem(m->flightModes[*modeIndex].displayedItems, item) ? 0 : kResultNoRoom;
}

void Model::File::writeDisplayedTelemetry(Model& m, Json& json) {
  Out out(json);
  out.beginArray("Displayed-Telemetry");
  // The items lie flat in one array and carry their mode's index, by which loadDisplayedTelemetry
  // sorts them back. Their order within a mode is kept because it appends.
  for (int i = 0; i < m.flightModeCount; ++i) {
    const FlightMode& mode = m.flightModes[i];
    for (int k = 0; k < mode.displayedItems.count; ++k) {
      const TimerTelemList& item = mode.displayedItems.data[k];
      json.openObject();
      out.type("Telemetry");
      out.integer("Flight-Mode", i);
      out.integer("Item-Type", item.kind());
      out.integer("ID", item.id);
      out.integer("Param", item.param);
      out.flag("DblSize", item.doubleSize());
      json.closeObject();
    }
  }
  out.endArray();
}

// ---- Spoken values ----

int Model::File::loadVoiceTelemetry(Model* m, JsonMembers* members) {
  return eachObject(members, [m](JsonMembers* entry) {
    In in(entry);
    const int32_t* id = in.integer("ID");
    const int32_t* param = in.integer("Param");
    // Ends the whole section, not just this entry, because eachObject stops at a result other than
    // 0.
    if (!id || !param) return kResultNoKey;
    VoiceTelemetry v;
    v.id = uint32_t(*id);
    v.param = uint8_t(clamp(*param, 0, UINT8_MAX));
    uint8_t kind = 0;
    in.get("T", &kind, 0, 4);
    // Each loaded entry is marked as announced, whatever the file says. The mark is not saved:
    // saveVoiceTelemetry masks it out and writes the kind alone.
    v.kindFlags = uint8_t(kind | VoiceTelemetry::ANNOUNCED);
    in.sw("Sw", &v.voiceSwitch);
    appendItem(m->voiceTelemetry, v);  // a full list skips it
    return 0;
  });
}

void Model::File::saveVoiceTelemetry(Json& json, const VoiceTelemetry& v) {
  Out out(json);
  json.openObject();
  out.integer("ID", int32_t(v.id));
  out.integer("Param", v.param);
  out.integer("T", v.kindFlags & VoiceTelemetry::KIND_MASK);
  out.sw("Sw", v.voiceSwitch);
  json.closeObject();
}

void Model::File::writeVoiceTelemetry(Model& m, Json& json) {
  Out out(json);
  out.beginList("Telem-Voice", "Telem-Voice");
  for (int i = 0; i < m.voiceTelemetry.count; ++i) saveVoiceTelemetry(json, m.voiceTelemetry.data[i]);
  out.endList();
}

// ---- Alarms ----

int Model::File::loadAlarm(Model* m, JsonMembers* members) {
  In in(members);
  // The alarm is built up here and appended at the end. Its flags are spread over two bytes, and
  // flagsA also holds the kind and the repeat mode, so each part is changed under its own mask. A
  // negative "SType" becomes 0, while a 7 leaves the default.
  AlarmSound a;
  in.flag("Active", &a.flagsB, uint8_t(AlarmSound::ACTIVE));
  in.sw("Switch", &a.alarmSwitch);
  in.flag("Var-Greater", &a.flagsA, uint8_t(AlarmSound::VAR_GREATER));
  in.get("Decimals", &a.decimals, 0, 10);
  in.fixedText("File", a.file, AlarmSound::kFileSize);
  in.get("Sensor-ID", &a.sensorId, INT32_MIN, INT32_MAX);
  in.get("Sensor-Param", &a.sensorParam, 0, UINT8_MAX);
  // A kind above 4 is not one: the default stays.
  if (const int32_t* kind = in.integer("SType"); kind && *kind <= 4)
    a.flagsA = uint8_t((a.flagsA & ~AlarmSound::STYPE_MASK) | clamp(*kind, 0, 4));
  // Has no value unless get finds the key, so it is used only inside the condition.
  uint8_t repeat;
  if (in.get("Repeat", &repeat, 0, 2)) a.flagsA = uint8_t((a.flagsA & ~AlarmSound::REPEAT_MASK) | (repeat << AlarmSound::REPEAT_SHIFT));
  in.flag("Voice", &a.flagsB, uint8_t(AlarmSound::VOICE));
  in.flag("Thro-Idle", &a.flagsA, uint8_t(AlarmSound::THROTTLE_IDLE));
  in.get("Value", &a.value, INT32_MIN, INT32_MAX);
  in.get("Vibr", &a.vibration, 0, UINT8_MAX);
  in.flag("Prefl", &a.flagsB, uint8_t(AlarmSound::PREFLIGHT));
  // A full list is an error here, so a dropped alarm does not go unnoticed by the caller.
  return appendItem(m->alarms, a) ? 0 : kResultNoRoom;
}

void Model::File::saveAlarm(Json& json, const AlarmSound& a) {
  Out out(json);
  json.openObject();
  out.type("Alarm");
  out.flag("Active", a.flagsB & AlarmSound::ACTIVE);
  out.sw("Switch", a.alarmSwitch);
  out.flag("Var-Greater", a.flagsA & AlarmSound::VAR_GREATER);
  out.integer("Decimals", a.decimals);
  out.text("File", a.file);
  out.integer("Sensor-ID", int32_t(a.sensorId));
  out.integer("Sensor-Param", a.sensorParam);
  out.integer("SType", a.flagsA & AlarmSound::STYPE_MASK);
  // Mask first, then shift: this undoes the packing in loadAlarm and gives the plain 0 to 2.
  out.integer("Repeat", (a.flagsA & AlarmSound::REPEAT_MASK) >> AlarmSound::REPEAT_SHIFT);
  out.flag("Voice", a.flagsB & AlarmSound::VOICE);
  out.flag("Thro-Idle", a.flagsA & AlarmSound::THROTTLE_IDLE);
  out.integer("Value", a.value);
  out.integer("Vibr", a.vibration);
  out.flag("Prefl", a.flagsB & AlarmSound::PREFLIGHT);
  json.closeObject();
}

void Model::File::writeAlarms(Model& m, Json& json) {
  Out out(json);
  out.beginList("Alarms", "Alarms");
  for (int i = 0; i < m.alarms.count; ++i) saveAlarm(json, m.alarms.data[i]);
  out.endList();
}

// ---- Sounds on events and on controls ----

int Model::File::loadEventSounds(Model* m, JsonMembers* members) {
  return eachObject(members, [m](JsonMembers* entry) {
    In in(entry);
    // No key is required, so even an empty object adds an entry with the default values.
    EventSound e;
    in.sw("Switch", &e.eventSwitch);
    in.get("Delay", &e.delay, 0, 250);
    in.flag("Repeat", &e.repeat, uint8_t(1));
    in.fixedText("File", e.file, EventSound::kFileSize);
    appendItem(m->eventSounds, e);  // a full list skips it
    return 0;
  });
}

void Model::File::saveEventSound(Json& json, const EventSound& e) {
  Out out(json);
  json.openObject();
  out.sw("Switch", e.eventSwitch);
  out.integer("Delay", e.delay);
  out.flag("Repeat", e.repeat);
  out.text("File", e.file);
  json.closeObject();
}

void Model::File::writeEventSounds(Model& m, Json& json) {
  Out out(json);
  out.beginList("Event-Sounds", "Event-Sounds");
  for (int i = 0; i < m.eventSounds.count; ++i) saveEventSound(json, m.eventSounds.data[i]);
  out.endList();
}

// Fills the model's fixed slots in place. Elements that are not arrays are skipped without using
// up a slot, so an array, a number and another array fill slots 0 and 1. Entries beyond the last
// slot are ignored, and slots that are not reached keep their content.
int Model::File::loadSoundOfControl(Model* m, JsonMembers* members) {
  JsonElements* data = Json::findArray(members, "Data");
  int slot = 0;
  for (int i = 0; data && i < data->count && slot < kSoundOfControls; ++i) {
    JsonElements* entry = Json::findArray(data, i);
    if (!entry) continue;
    const String* control = Json::findString(entry, 0);
    const int32_t* mode = Json::findInt(entry, 1);
    const String* file = Json::findString(entry, 2);
    // The length has to be tested before the copy below, which has no limit of its own. An
    // incomplete entry ends the section, but the slots filled before it stay changed.
    if (!control || !mode || !file || file->length > kFileBytes) return kResultIncomplete;
    SoundOfControl& s = m->soundOfControls[slot++];
    Model::loadSwitch(control->data, &s.control);
    s.mode = *mode;
    // One byte more than the length takes the closing zero along, so the longest name needs 15
    // bytes in the slot.
    memcpy(s.file, file->data, size_t(file->length) + 1);
  }
  return 0;
}

void Model::File::writeSoundOfControls(Model& m, Json& json) {
  Out out(json);
  out.beginList("CtrlSound", "CtrlSound");
  // Writes every slot, used or not, so that a slot's place in the list is the same after a reload.
  for (const SoundOfControl& s : m.soundOfControls) Model::saveSoundOfControl(json, s);
  out.endList();
}

// An entry has the form [switch, mode, file, file]. loadSoundOfControl takes the name from the
// third element and does not look at the fourth.
void Model::saveSoundOfControl(Json& json, const SoundOfControl& s) {
  json.openArray();
  Model::saveSwitch(json, s.control);
  json.addInt(s.mode);
  json.addString(s.file);
  json.addString(s.file);
  json.closeArray();
}

// ---- Vario ----

int Model::File::loadVario(Model* m, JsonMembers* members) {
  In in(members);
  Vario& v = m->vario;
  in.sw("Switch", &v.sw);
  in.get("Mode", &v.mode, 0, gen::kVarioModeMax);
  if (JsonElements* settings = in.array("Setting")) {
    // The shorter of the two lengths decides. An element that is not an object leaves the setting
    // at its position unchanged.
    for (int i = 0; i < Vario::kSettings && i < settings->count; ++i)
      if (JsonMembers* s = Json::findObject(settings, i)) loadVarioSettings(v.getSettings(uint8_t(i)), s);
    return 0;
  }
  // The older form kept one setting in the object itself.
  VarioSettings& third = v.getSettings(2);
  // Cleared first, so that a file without "En" gives 0 for the two copies made below.
  third.enabled = 0;
  loadVarioSettings(third, members);
  v.getSettings(0) = third;
  v.getSettings(1) = third;
  // Has to come after the copies, which keep the file's own "En". For a file without that key the
  // three settings end up as 0, 0 and 1.
  third.enabled = 1;
  return 0;
}

void Model::File::saveVario(Json& json, const Vario& v) {
  Out out(json);
  json.openObject();
  out.type("Vario");
  out.integer("Mode", int32_t(v.mode));
  out.sw("Switch", v.sw);
  out.beginArray("Setting");
  // Writes the array form in every case, so a vario read from the older form is saved in the newer
  // one.
  for (const VarioSettings& s : v.settings) saveVarioSettings(json, s);
  out.endArray();
  json.closeObject();
}

void Model::File::writeVario(Model& m, Json& json) {
  json.openObjectVar("Vario");
  saveVario(json, m.vario);
  json.closeObjectVar();
}

// ---- Voice output ----

int Model::File::loadVoice(Model* m, JsonMembers* members) {
  In in(members);
  // The configuration is changed in place, so what the file leaves out keeps its present value.
  VoiceConfig& v = m->voiceConfig;
  in.get("Timer-ID", &v.timerId, INT16_MIN, INT16_MAX);
  in.sw("TimerSw", &v.timerSwitch);
  in.flag("Timer-Prev", &v.timerPrevious, uint8_t(1));
  in.get("Timeout", &v.timeout, 0, 250);
  in.sw("RepeatSw", &v.repeatSwitch);
  in.sw("TrigSw", &v.triggerSwitch);
  // Each receiver item is an array of repeat, trigger and priority. An element that is missing
  // leaves its bits alone.
  for (int i = 0; i < 3; ++i) {
    JsonElements* a = in.array(kReceiverKeys[i]);
    uint8_t* bits = &v.receiverItems[kReceiverItems[i].byte];
    if (const int32_t* repeat = Json::findInt(a, 0)) setBits(bits, kReceiverItems[i].repeat, *repeat != 0);
    if (const int32_t* trigger = Json::findInt(a, 1)) setBits(bits, kReceiverItems[i].trigger, *trigger != 0);
    // The clamp provides the range that setReceiverPriority relies on; a 9 is stored as 3.
    if (const int32_t* priority = Json::findInt(a, 2)) setReceiverPriority(v, i, uint8_t(clamp(*priority, 0, 3)));
  }
  return 0;
}

void Model::File::saveVoice(Json& json, const VoiceConfig& v) {
  Out out(json);
  json.openObject();
  out.type("Voice");
  out.integer("Timer-ID", v.timerId);
  out.sw("TimerSw", v.timerSwitch);
  out.flag("Timer-Prev", v.timerPrevious);
  out.integer("Timeout", v.timeout);
  out.sw("RepeatSw", v.repeatSwitch);
  out.sw("TrigSw", v.triggerSwitch);
  for (int i = 0; i < 3; ++i) {
    const uint8_t bits = v.receiverItems[kReceiverItems[i].byte];
    // An item with repeat on, trigger off and priority 2 is written as [1, 0, 2], whichever bytes
    // the bits come from.
    const int32_t items[3] = {(bits & kReceiverItems[i].repeat) ? 1 : 0, (bits & kReceiverItems[i].trigger) ? 1 : 0,
                              receiverPriority(v, i)};
    out.array(kReceiverKeys[i], items, 3);
  }
  json.closeObject();
}

void Model::File::writeVoice(Model& m, Json& json) {
  json.openObjectVar("Voice");
  saveVoice(json, m.voiceConfig);
  json.closeObjectVar();
}

// ---- Audio player and voice recognition ----

int Model::File::loadAudioSettings(Model* m, JsonMembers* members) {
  In in(members);
  AudioPlayerSetting& a = m->audioPlayer;
  in.label("Path", a.path);
  in.sw("Next", &a.nextSwitch);
  in.sw("Prev", &a.prevSwitch);
  // Changes one bit of the mode; saveAudioSettings masks the same bit when it writes the key.
  in.flag("Cont", &a.mode, uint8_t(AudioPlayerSetting::CONTINUOUS));
  return 0;
}

void Model::File::saveAudioSettings(Json& json, const AudioPlayerSetting& a) {
  Out out(json);
  json.openObject();
  out.type("Audioplay");
  out.text("Path", a.path.data);
  out.sw("Next", a.nextSwitch);
  out.sw("Prev", a.prevSwitch);
  out.flag("Cont", a.mode & AudioPlayerSetting::CONTINUOUS);
  json.closeObject();
}

void Model::File::writeAudio(Model& m, Json& json) {
  json.openObjectVar("Audio");
  saveAudioSettings(json, m.audioPlayer);
  json.closeObjectVar();
}

int Model::File::loadVoiceRecSettings(Model* m, JsonMembers* members) {
  In in(members);
  VoiceRecognitionSettings& v = m->voiceRecognition;
  in.sw("PTT", &v.voiceSwitch);
  in.get("Mode", &v.mode, 0, 2);
  // Takes the full 32-bit range, so unlike "Mode" above the number is not narrowed to a few
  // values.
  in.get("Active", &v.active, INT32_MIN, INT32_MAX);
  return 0;
}

void Model::File::saveVoiceRecSettings(Json& json, const VoiceRecognitionSettings& v) {
  Out out(json);
  json.openObject();
  out.type("VoiceRec");
  out.sw("PTT", v.voiceSwitch);
  out.integer("Mode", v.mode);
  out.integer("Active", v.active);
  json.closeObject();
}

void Model::File::writeVoiceRec(Model& m, Json& json) {
  json.openObjectVar("VoiceRec");
  saveVoiceRecSettings(json, m.voiceRecognition);
  json.closeObjectVar();
}
