// Model file: the model-wide sections "Common" and "Type-Specific".
#include <string.h>

#include "model/model_file.h"
#include "runtime/config.h"

using modelfile::clamp;
using modelfile::In;
using modelfile::Out;

namespace {

// Bits of the option bytes as the file names them.
constexpr uint8_t kGovernor = 0x01;     // optionBits1
// These masks share optionBits1 with kGovernor and, up to kGGyro2, use all eight of its bits. A
// further flag needs another byte.
constexpr uint8_t kGyro1 = 0x02;
constexpr uint8_t kGyro2 = 0x04;
constexpr uint8_t kGyro3 = 0x08;
constexpr uint8_t kSwashRing = 0x10;
constexpr uint8_t kGGovernor = 0x20;
constexpr uint8_t kGGyro = 0x40;
constexpr uint8_t kGGyro2 = 0x80;
// Values restart at 0x01 because this group belongs to another byte. Applied to optionBits1,
// kGGyro3 would change the governor bit instead.
constexpr uint8_t kGGyro3 = 0x01;       // globalBits
constexpr uint8_t kGAilevator = 0x02;
constexpr uint8_t kGDelta = 0x04;
constexpr uint8_t kGVTail = 0x08;
constexpr uint8_t kGADiff = 0x10;
// "Log-Alms": the telemetry log also records alarms (optionWord).
constexpr uint16_t kLogAlarms = Model::OW_BIT9;
// Physical controls whose type the model sets ("Control-K", "Control-L").
constexpr int kControlK = 18;
constexpr int kControlL = 19;

constexpr int kRcSwitchTextSize = Model::kFileNameSize;

// Loading a model also changes the transmitter-wide control table in config, not just the model's
// own slot. When the key is absent or not an integer, both are left as they were.
void loadControlType(const In& in, const char* key, Model* m, int slot, int control) {
  if (!in.get(key, &m->stickControls[slot], 0, gen::kControlTypeMax)) return;
  // The transmitter takes the model's type for that control, unless it has none fitted; where
  // the generation says so the control table resolves the default type 8 first.
  ControlItem& c = config.controls.item(control);
  if (gen::kModelControlTypeResolved) config.controls.setControlType(control, m->stickControls[slot]);
  else if (!c.isAbsent()) c.type = m->stickControls[slot];
}

// The array is positional: switch, used flag, id, inverted flag, two texts, channel. writeCommon
// emits the same order, so an element can't be moved on one side alone. An element of the wrong
// type is skipped without shifting those after it.
void loadRcSwitch(Model* m, JsonElements* a) {
  if (!a) return;
  if (String* s = Json::findString(a, 0)) Model::loadSwitch(s->data, &m->rcSwitchItem);
  if (const int32_t* v = Json::findInt(a, 1))
    m->receiverStatus = uint8_t(*v ? (m->receiverStatus | Model::RS_RCSWITCH_USED)
                                   : (m->receiverStatus & ~Model::RS_RCSWITCH_USED));
  // The id is unsigned in the model but a signed integer in the file. The casts keep its bits, so
  // 0xFFFFFFFF is written as -1 and comes back as 0xFFFFFFFF.
  if (const int32_t* v = Json::findInt(a, 2)) m->rcSwitchId = uint32_t(*v);
  if (const int32_t* v = Json::findInt(a, 3))
    m->rcSwitchBits = uint8_t(*v ? (m->rcSwitchBits | Model::RCB_INVERTED) : (m->rcSwitchBits & ~Model::RCB_INVERTED));
  char* texts[2] = {m->rcSwitchText1, m->rcSwitchText2};
  for (int i = 0; i < 2; ++i) {
    String* s = Json::findString(a, 4 + i);
    // The length must be below the size because the copy takes one byte more for the terminator. A
    // longer text is ignored rather than cut, leaving the previous one in place.
    if (s && s->length < kRcSwitchTextSize) memcpy(texts[i], s->data, s->length + 1u);
  }
  const int32_t* channel = Json::findInt(a, 6);
  // Unlike the other elements, a missing channel doesn't keep the old value: it becomes 0, so a
  // shorter array resets it.
  m->rcSwitchChannel = uint8_t(channel ? clamp(*channel, 0, 255) : 0);
}

// Entry i is a pair of text and on flag for letter i. The first entry that is not an array ends
// the loop, and later letters keep their settings.
void loadMorseFiles(Model* m, JsonElements* a) {
  for (int i = 0; a && i < a->count && i < Model::kMorseLetters; ++i) {
    JsonElements* entry = Json::findArray(a, i);
    if (!entry) break;
    String* text = Json::findString(entry, 0);
    // A text too long for a file name is skipped, but the flag of the same entry is still applied.
    if (text && text->length < Model::kFileNameSize) m->setMorseAlarm(i, text->data);
    if (const int32_t* on = Json::findInt(entry, 1)) m->setSingleMorseAlarmStatus(i, *on != 0);
  }
}

// Each entry holds switch, enable flag and channel, and at most four are read. Within an entry a
// missing element leaves that field alone; a non-array entry ends the reading.
void loadTrainerSwitches(Model* m, JsonElements* a) {
  for (int i = 0; a && i < a->count && i < 4; ++i) {
    JsonElements* entry = Json::findArray(a, i);
    if (!entry) break;
    TrainerOutput& t = m->trainerOutputs[i];
    if (String* s = Json::findString(entry, 0)) Model::loadSwitch(s->data, &t.control);
    if (const int32_t* v = Json::findInt(entry, 1)) t.enable = *v ? 1 : 0;
    // The lower bound is the smallest value of the field's type, so negative channels are kept as
    // they are.
    if (const int32_t* v = Json::findInt(entry, 2)) t.channel = int8_t(clamp(*v, INT8_MIN, modelfile::kTrainerChannelMax));
  }
}

}  // namespace

// ---- "Common" ----

int Model::File::loadCommon(Model* m, JsonMembers* members) {
  // Absent keys leave the model's current values, so what the model held before the load shows
  // through wherever the file is silent.
  In in(members);
  int32_t trims[6];
  // The trims go through a temporary array because they are on/off values: any non-zero number,
  // such as 2 or -1, becomes 1. Only the n leading integers are applied.
  const int n = in.prefix("G-Trims", trims, 6, INT32_MIN, INT32_MAX);
  for (int i = 0; i < n; ++i) m->globalTrims[i] = trims[i] ? 1 : 0;
  int32_t seconds;
  // Widening to 64 bits before multiplying keeps large times from overflowing: 90 seconds become
  // 90000 ms, and INT32_MAX seconds still fit.
  if (in.get("Model-Time2", &seconds, 0, INT32_MAX)) m->modelTimeMs = uint64_t(seconds) * 1000u;
  int32_t ms;
  // This key carries milliseconds and is read second, so it wins when a file has both. writeCommon
  // writes just the key in seconds.
  if (in.get("Model-Time", &ms, 0, INT32_MAX)) m->modelTimeMs = uint64_t(ms);
  in.get("Time-Reset", &m->timeReset, 0, 3);
  // flag deduces one type from both the field and the mask, so the mask must have exactly the
  // field's type; hence the casts here and below.
  in.flag("G-Telem", &m->globalBits, uint8_t(GB_G_TELEM));
  in.flag("HF-Double", &m->optionWord, uint16_t(OW_HF_DOUBLE));
  in.flag("Log-RX", &m->optionWord, uint16_t(OW_LOG_RX));
  in.flag("Log-Alms", &m->optionWord, kLogAlarms);
  uint8_t dual;
  // The old mode bits are cleared before the new ones are merged, otherwise going from 2 to 1
  // would give 3. The value is not shifted, so the mode has to occupy the lowest bits of
  // commonBits.
  if (in.get("Dbl-Mode", &dual, 0, 3)) m->commonBits = uint8_t((m->commonBits & ~CB_DUAL_MODE_MASK) | dual);
  in.flag("24ch", &m->commonBits, uint8_t(CB_24CH));
  // The cut value has a range of -8000 to 8000, whereas the idle value below is a percentage; the
  // two can't be compared directly.
  in.get("Throtle-Cut-Value", &m->throttleCutValue, -8000, 8000);
  in.get("Throtle-Idle-Value", &m->throttleIdleValue, -100, 100);  // percent
  in.sw("Throtle-Cut-Switch", &m->throttleCutSwitch);
  in.sw("Throtle-Idle-Switch", &m->throttleIdleSwitch);
  in.sw("Autotrim-Switch", &m->autotrimSwitch);
  in.sw("Trainer-Switch", &m->trainerSwitch);
  in.sw("Logging-Switch", &m->loggingSwitch);
  // receiverStatus also holds the RC switch, Morse and snap roll flags. Each is changed through
  // its own mask, so the order of these reads doesn't matter.
  in.flag("Log-Mode", &m->receiverStatus, uint8_t(RS_LOG_MODE));
  in.sw("Marker-Switch", &m->markerSwitch);
  in.sw("Mnu-lft", &m->menuLeftSwitch);
  in.sw("Mnu-rgt", &m->menuRightSwitch);
  in.sw("FM-Annonc", &m->flightModeAnnounceSwitch);
  in.sw("Telemetry-Voice-Switch", &m->telemetryVoiceSwitch);
  loadRcSwitch(m, in.array("RC-Switch"));
  in.flag("Alrm-Enable-Morse", &m->receiverStatus, uint8_t(RS_MORSE_ENABLED));
  loadMorseFiles(m, in.array("Alrm-Morse-Files"));
  loadTrainerSwitches(m, in.array("Tr-Switches"));
  loadControlType(in, "Control-K", m, 0, kControlK);
  loadControlType(in, "Control-L", m, 1, kControlL);
  // The full integer range is allowed, so the id is never altered by clamping.
  in.get("ClockID", &m->clockId, INT32_MIN, INT32_MAX);
  in.get("ClockPar", &m->clockParameter, 0, 255);
  in.get("ClockType", &m->clockType, 0, 255);
  in.get(gen::kModelColorKey, &m->colorScheme, 0, 255);
  in.flag("ImgBg", &m->backgroundImage, uint8_t(1));
  in.label("ImgBgPth", m->backgroundImagePath);
  in.get("ImgBgT", &m->backgroundTransparency, 0, 100);
  // A null key means this generation has no such setting. It has to be tested before use here and
  // in writeCommon, since the key goes straight to the lookup or the writer.
  if (gen::kModelOpacityKey) in.get(gen::kModelOpacityKey, &m->mainPageOpacity, 0, 255);
  // Reading stops at the first element that is not a string, so the remaining switches keep their
  // items.
  in.switches("Save-Ctrl", 4, [m](int i) { return &m->saveControlSwitches[i]; });
  // No key is required in this section, so the result is 0 even for an empty object.
  return 0;
}

// Named members are found by key when loading, so their order is free. The nested arrays are
// matched by position and must agree with loadRcSwitch, loadMorseFiles and loadTrainerSwitches.
void Model::File::writeCommon(Model& m, Json& json) {
  Out out(json);
  out.beginObject("Common");
  out.type("Common");
  // Whole seconds are stored, so a save drops the remainder: 90500 ms is written as 90 and loads
  // as 90000 ms.
  out.integer("Model-Time2", int32_t(m.modelTimeMs / 1000u));
  out.integer("Time-Reset", m.timeReset);
  out.array("G-Trims", m.globalTrims, 6);
  out.flag("Alrm-Enable-Morse", m.receiverStatus & RS_MORSE_ENABLED);
  out.beginArray("Alrm-Morse-Files");
  // Every letter gets an entry, with an empty text where none is set. Leaving one out would move
  // all later letters down by one on loading.
  for (int i = 0; i < kMorseLetters; ++i) {
    json.openArray();
    const char* text = m.getMorseAlarm(i);
    json.addString(text ? text : "");
    json.addInt(m.getSingleMorseAlarmStatus(i) ? 1 : 0);
    json.closeArray();
  }
  out.endArray();
  out.beginArray("Tr-Switches");
  for (const TrainerOutput& t : m.trainerOutputs) {
    json.openArray();
    saveSwitch(json, t.control);
    json.addInt(t.enable ? 1 : 0);
    json.addInt(t.channel);
    json.closeArray();
  }
  out.endArray();
  out.beginArray("Save-Ctrl");
  for (const SwitchItem& s : m.saveControlSwitches) saveSwitch(json, s);
  out.endArray();
  out.flag("G-Telem", m.globalBits & GB_G_TELEM);
  out.flag("HF-Double", m.optionWord & OW_HF_DOUBLE);
  out.flag("Log-RX", m.optionWord & OW_LOG_RX);
  out.flag("Log-Alms", m.optionWord & kLogAlarms);
  // Written unshifted, matching the way loadCommon merges the mode back into commonBits.
  out.integer("Dbl-Mode", m.commonBits & CB_DUAL_MODE_MASK);
  out.flag("24ch", m.commonBits & CB_24CH);
  out.integer("Throtle-Cut-Value", m.throttleCutValue);
  out.integer("Throtle-Idle-Value", m.throttleIdleValue);
  out.sw("Throtle-Cut-Switch", m.throttleCutSwitch);
  out.sw("Throtle-Idle-Switch", m.throttleIdleSwitch);
  out.sw("Autotrim-Switch", m.autotrimSwitch);
  out.sw("Trainer-Switch", m.trainerSwitch);
  out.sw("Logging-Switch", m.loggingSwitch);
  out.flag("Log-Mode", m.receiverStatus & RS_LOG_MODE);
  out.sw("Marker-Switch", m.markerSwitch);
  out.sw("Telemetry-Voice-Switch", m.telemetryVoiceSwitch);
  out.sw("Mnu-lft", m.menuLeftSwitch);
  out.sw("Mnu-rgt", m.menuRightSwitch);
  out.sw("FM-Annonc", m.flightModeAnnounceSwitch);
  out.integer("Control-K", m.stickControls[0]);
  out.integer("Control-L", m.stickControls[1]);
  out.integer("ClockID", int32_t(m.clockId));
  out.integer("ClockPar", m.clockParameter);
  out.integer("ClockType", m.clockType);
  out.integer(gen::kModelColorKey, m.colorScheme);
  out.flag("ImgBg", m.backgroundImage);
  out.text("ImgBgPth", m.backgroundImagePath.data);
  out.integer("ImgBgT", m.backgroundTransparency);
  if (gen::kModelOpacityKey) out.integer(gen::kModelOpacityKey, m.mainPageOpacity);
  // Seven elements in the order loadRcSwitch expects. The used flag comes from receiverStatus and
  // the inverted flag from rcSwitchBits, although they sit side by side in the file.
  out.beginArray("RC-Switch");
  saveSwitch(json, m.rcSwitchItem);
  json.addInt((m.receiverStatus & RS_RCSWITCH_USED) ? 1 : 0);
  json.addInt(int32_t(m.rcSwitchId));
  json.addInt((m.rcSwitchBits & Model::RCB_INVERTED) ? 1 : 0);
  json.addString(m.rcSwitchText1);
  json.addString(m.rcSwitchText2);
  json.addInt(m.rcSwitchChannel);
  out.endArray();
  out.endObject();
}

// ---- "Type-Specific" ----

int Model::File::loadTypeSpecific(Model* m, JsonMembers* members) {
  // The kind is the one required member: without it the result is 1, incomplete, and nothing in
  // the model changes.
  const String* kind = Json::findString(members, "Model-Type");
  if (!kind) return 1;
  // The table reuses Section, but its text is compared with "Model-Type" here, not with a
  // section's "Type".
  static const Section kKinds[] = {{"Aero", &loadInfoAero},
                                   {"Heli", &loadInfoHeli},
                                   {"Copter", &loadInfoCopter},
                                   {"General", &loadInfoGeneral}};
  for (const Section& k : kKinds)
    if (strcmpNoCase(kind->data, k.type) == 0) return k.load(m, members);
  // An unknown kind is not an error: its members are ignored and the section counts as loaded.
  return 0;
}

namespace {

// Gyro flags shared by the aeroplane, helicopter and multicopter: the first gyro under its
// type's own key (null: the type has none).
void loadGyros(const In& in, Model* m, const char* firstGyro) {
  if (firstGyro) in.flag(firstGyro, &m->optionBits1, kGyro1);
  in.flag("Gyro2", &m->optionBits1, kGyro2);
  in.flag("Gyro3", &m->optionBits1, kGyro3);
  in.flag("G-Gyro", &m->optionBits1, kGGyro);
  in.flag("G-Gyro2", &m->optionBits1, kGGyro2);
  // This flag lives in globalBits, unlike the other five.
  in.flag("G-Gyro3", &m->globalBits, kGGyro3);
}

// Must be given the same first key as the matching loadGyros call, or the first gyro's flag is
// lost between save and load.
void saveGyros(Out& out, const Model& m, const char* firstGyro) {
  if (firstGyro) out.flag(firstGyro, m.optionBits1 & kGyro1);
  out.flag("Gyro2", m.optionBits1 & kGyro2);
  out.flag("Gyro3", m.optionBits1 & kGyro3);
  out.flag("G-Gyro", m.optionBits1 & kGGyro);
  out.flag("G-Gyro2", m.optionBits1 & kGGyro2);
  out.flag("G-Gyro3", m.globalBits & kGGyro3);
}

// Fixed values for the helicopter and multicopter. Their loaders don't read these keys but set one
// motor and the single-direction bit themselves, so changing the numbers here would not affect a
// later load.
void saveMotorKeys(Out& out) {
  out.integer("Motor-Count", 1);
  out.integer("Motor-Single-Direction", 1);
}

}  // namespace

int Model::File::loadInfoAero(Model* m, JsonMembers* members) {
  In in(members);
  in.get("Wing-Type", &m->wingType, 0, 6);
  in.get("Tail-Type", &m->tailType, 0, 5);
  in.get("Motor-Count", &m->motorCount, 0, 4);
  // Set regardless of the file, and saveInfoAero accordingly writes a constant 1. Only the general
  // type takes this flag from its key.
  m->optionWord |= OW_MOTOR_SINGLE_DIRECTION;
  in.get("Gear-Servos", &m->gearServos, 0, 4);
  in.get("Airbrake-Servos", &m->airbrakeServos, 0, 2);
  in.flag("G-Ailvator", &m->globalBits, kGAilevator);
  in.flag("G-Delta", &m->globalBits, kGDelta);
  in.flag("G-VTail", &m->globalBits, kGVTail);
  in.flag("G-ADiff", &m->globalBits, kGADiff);
  in.flag("G-ABrake", &m->globalBits, uint8_t(GB_G_ABRAKE));
  // The snap roll flag is kept in receiverStatus, not in globalBits with its neighbours.
  in.flag("G-SnapR", &m->receiverStatus, uint8_t(RS_G_SNAPROLL));
  loadGyros(in, m, "Gyro1");
  return 0;
}

void Model::File::saveInfoAero(Model& m, Json& json) {
  Out out(json);
  out.text("Model-Type", "Aero");
  out.integer("Wing-Type", m.wingType);
  out.integer("Tail-Type", m.tailType);
  out.integer("Motor-Count", m.motorCount);
  out.integer("Motor-Single-Direction", 1);
  out.integer("Gear-Servos", m.gearServos);
  out.integer("Airbrake-Servos", m.airbrakeServos);
  out.flag("G-Ailvator", m.globalBits & kGAilevator);
  out.flag("G-Delta", m.globalBits & kGDelta);
  out.flag("G-VTail", m.globalBits & kGVTail);
  out.flag("G-ADiff", m.globalBits & kGADiff);
  out.flag("G-ABrake", m.globalBits & GB_G_ABRAKE);
  out.flag("G-SnapR", m.receiverStatus & RS_G_SNAPROLL);
  saveGyros(out, m, "Gyro1");
}

int Model::File::loadInfoHeli(Model* m, JsonMembers* members) {
  In in(members);
  in.get("Swash-Type", &m->swashType, 0, 2);
  in.get("Heli", &m->heliFlag, 0, 1);
  in.flag("Servo-Rear", &m->commonBits, uint8_t(CB_SERVO_REAR));
  in.flag("Sw-Ring", &m->optionBits1, kSwashRing);
  // A present value is forced into 50 to 150, so 30 loads as 50; an absent key leaves the old
  // value.
  in.get("SwR-Val", &m->swashRingValue, 50, 150);
  in.flag("Governor", &m->optionBits1, kGovernor);
  in.flag("G-Governor", &m->optionBits1, kGGovernor);
  // Null because there is no key for a first gyro here; the kGyro1 bit is neither loaded nor saved
  // for this type.
  loadGyros(in, m, nullptr);
  in.flag("G-THRLim", &m->globalBits, uint8_t(GB_G_THRLIM));
  // Reading ends at the first element that is not an integer: from 100, "x", 90 just the first
  // lever is set. Values are held to 0 to 125.
  in.prefix("Lever-Lengths", m->leverLengths, 4, 0, 125);
  in.get("Servo-Angle", &m->servoAngle, 30, 150);
  in.get("Servo-Rotation", &m->servoRotation, -90, 90);
  in.get("Swash-Aileron", &m->swashAileron, -100, 100);
  in.get("Swash-Elevator", &m->swashElevator, -100, 100);
  in.get("Swash-Collective", &m->swashCollective, -100, 100);
  m->optionWord |= OW_MOTOR_SINGLE_DIRECTION;
  // The helicopter has one motor whatever its "Motor-Count" says, which also replaces a count left
  // from another type.
  m->motorCount = 1;
  return 0;
}

void Model::File::saveInfoHeli(Model& m, Json& json) {
  Out out(json);
  out.text("Model-Type", "Heli");
  out.integer("Swash-Type", m.swashType);
  out.integer("Heli", m.heliFlag);
  out.flag("Servo-Rear", m.commonBits & CB_SERVO_REAR);
  out.flag("Sw-Ring", m.optionBits1 & kSwashRing);
  out.integer("SwR-Val", m.swashRingValue);
  out.flag("Governor", m.optionBits1 & kGovernor);
  out.flag("G-Governor", m.optionBits1 & kGGovernor);
  saveGyros(out, m, nullptr);
  out.flag("G-THRLim", m.globalBits & GB_G_THRLIM);
  out.array("Lever-Lengths", m.leverLengths, 4);
  out.integer("Servo-Angle", m.servoAngle);
  out.integer("Servo-Rotation", m.servoRotation);
  out.integer("Swash-Aileron", m.swashAileron);
  out.integer("Swash-Elevator", m.swashElevator);
  // Stored in a byte; the file carries the signed percentage.
  out.integer("Swash-Collective", m.swashCollective);
  saveMotorKeys(out);
}

int Model::File::loadInfoCopter(Model* m, JsonMembers* members) {
  In in(members);
  // The key is "Gyro" here and "Gyro1" for the aeroplane, yet both set the same bit.
  loadGyros(in, m, "Gyro");
  in.get("Gimbal", &m->gimbal, 0, 2);
  in.get("Gear-Servos", &m->gearServos, 0, 4);
  m->optionWord |= OW_MOTOR_SINGLE_DIRECTION;
  m->motorCount = 1;
  return 0;
}

void Model::File::saveInfoCopter(Model& m, Json& json) {
  Out out(json);
  out.text("Model-Type", "Copter");
  saveGyros(out, m, "Gyro");
  out.integer("Gimbal", m.gimbal);
  out.integer("Gear-Servos", m.gearServos);
  saveMotorKeys(out);
}

int Model::File::loadInfoGeneral(Model* m, JsonMembers* members) {
  In in(members);
  in.get("Motor-Count", &m->motorCount, 0, 4);
  // When the key is absent the bit stays as it was, whereas the other three loaders force it on.
  in.flag("Motor-Single-Direction", &m->optionWord, uint16_t(OW_MOTOR_SINGLE_DIRECTION));
  return 0;
}

void Model::File::saveInfoGeneral(Model& m, Json& json) {
  Out out(json);
  out.text("Model-Type", "General");
  out.integer("Motor-Count", m.motorCount);
  out.flag("Motor-Single-Direction", m.optionWord & OW_MOTOR_SINGLE_DIRECTION);
}

// The block is chosen by modelType, while loading goes by the "Model-Type" text each saver writes
// first. A new type needs both a case here and an entry in the loader's table.
void Model::File::writeTypeSpecific(Model& m, Json& json) {
  Out out(json);
  out.beginObject("Type-Specific");
  out.type("Type-Specific");
  switch (m.modelType) {
    case MODEL_AERO: saveInfoAero(m, json); break;
    case MODEL_HELI: saveInfoHeli(m, json); break;
    case MODEL_GENERAL: saveInfoGeneral(m, json); break;
    case MODEL_COPTER: saveInfoCopter(m, json); break;
    // An unlisted type yields an object holding just its "Type". Loading that returns 1, as
    // "Model-Type" is missing.
    default: break;
  }
  // Reached from every case, so the object opened above is closed even when no block was written.
  out.endObject();
}
