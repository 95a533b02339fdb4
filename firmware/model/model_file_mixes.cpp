// Model file: free mixes ("Mixes-Main", "Mix"), servo outputs ("Servo") and the model's
// settings of the transmitter controls ("Controls").
#include "model/model_file.h"
#include "model/vectorops.h"
#include "runtime/config.h"

using modelfile::clamp;
using modelfile::In;
using modelfile::Out;

namespace {

constexpr int32_t kMaxMixCode = FUNC_MAX_CODE;
// Where the two link fields start in FunctionMix::options. A link of 0 to 2 needs two bits, so the
// master link fills bits 1 and 2 and the slave link bits 3 and 4. Both positions have to agree
// with M_LINK_MASK and S_LINK_MASK, because loadMix clears by mask and then shifts by these.
constexpr int kFirstMasterLinkBit = 1;
constexpr int kFirstSlaveLinkBit = 3;
// Controls below this index take their type from the system settings and are checked
// against the model; 20 to 25 keep their difference bit.
constexpr int kCheckedControls = 18;
constexpr int kFirstKeptControl = 20;

// A servo code as the firmware writes it: -1 none, 0 unassigned, 1..42 a function driven
// directly, 256..311 an output role. Other values are held to the nearest end of the roles.
int16_t servoCode(int32_t v) {
  // With the last named function at 42, a 42 passes unchanged, 100 becomes 256 and 400 becomes
  // 311.
  if (v >= -1 && v <= FUNC_LAST_NAMED) return int16_t(v);
  // Has to come before the clamp, which would turn -7 into the role 256 instead of "none".
  if (v < -1) return -1;
  return int16_t(clamp(v, 256, 311));
}

// The type a control has on this transmitter: its own, or for controls 0 to 17 the system
// setting for it unless that asks for the default.
ControlType effectiveType(int index, const ControlItem& c) {
  // Starting from the default lets controls from index 18 on fall through to their own type
  // without asking the system settings.
  int32_t setting = CONTROL_DEFAULT;
  if (index < kCheckedControls) setting = config.systemControlType(index);
  return setting == CONTROL_DEFAULT ? c.type : setting;
}

}  // namespace

// ---- "Mixes-Main" ----

int Model::File::loadMixesMain(Model* m, JsonMembers* members) {
  JsonElements* data = Json::findArray(members, "Data");
  for (int i = 0; data && i < data->count; ++i) {
    JsonElements* entry = Json::findArray(data, i);
    const int32_t* master = Json::findInt(entry, 0);
    const int32_t* slave = Json::findInt(entry, 1);
    // An entry without both codes is passed over; the later ones still load.
    if (!master || !slave) continue;
    FunctionMixDest d;
    d.source = int16_t(clamp(*master, 0, kMaxMixCode));
    d.destination = int16_t(clamp(*slave, 0, kMaxMixCode));
    const int32_t* first = Json::findInt(entry, 2);
    const int32_t* second = Json::findInt(entry, 3);
    // The two options differ when they are left out: a missing third element adds nothing, while a
    // missing fourth switches FROM_LOW_END on. So [3, 5] adds FROM_LOW_END, and [3, 5, 1, 0] adds
    // ALL_MODES alone.
    if (first && *first) d.flags |= FunctionMixDest::ALL_MODES;
    if (!second || *second) d.flags |= FunctionMixDest::FROM_LOW_END;
    appendItem(m->mixes, d);  // a full list skips it
  }
  return 0;
}

// Writes both options of each mix as 0 or 1, so a reload does not depend on what loadMixesMain
// assumes for short entries.
void Model::File::writeMixesMain(Model& m, Json& json) {
  Out out(json);
  out.beginList("Mixes-Main", "Mixes-Main");
  for (int i = 0; i < m.mixes.count; ++i) {
    const FunctionMixDest& d = m.mixes.data[i];
    json.openArray();
    json.addInt(d.source);
    json.addInt(d.destination);
    json.addInt((d.flags & FunctionMixDest::ALL_MODES) ? 1 : 0);
    json.addInt((d.flags & FunctionMixDest::FROM_LOW_END) ? 1 : 0);
    json.closeArray();
  }
  out.endList();
}

// ---- "Mix" ----

int Model::File::loadMix(Model* m, JsonMembers* members) {
  In in(members);
  const int32_t* modeIndex = in.integer("Flight-Mode");
  // Result 1 means that the object has no usable mode index. A mode beyond the model's count gives
  // 0 and the mix is dropped, so flightModeCount has to be set before the mixes are read.
  if (!modeIndex || *modeIndex < 0) return 1;
  if (*modeIndex >= m->flightModeCount) return 0;
  FunctionMix mix;
  in.get("Intensity", &mix.intensity, -100, 100);
  in.get("DelayP", &mix.delayPos, 0, 100);
  in.get("DelayN", &mix.delayNeg, 0, 100);
  in.get("DelaySwP", &mix.switchDelayPos, 0, 100);
  in.get("DelaySwN", &mix.switchDelayNeg, 0, 100);
  in.get("SmthCrv", &mix.smoothCurve, 0, 255);
  in.sw("Switch", &mix.mixSwitch);
  in.each("S-Output", mix.outputPos, 4, 0, 125);
  // The negative side follows the positive one element by element unless given.
  for (int i = 0; i < 4; ++i) mix.outputNeg[i] = mix.outputPos[i];
  // Has to run after the copy, which would otherwise overwrite the values read here.
  in.each("S-OutputN", mix.outputNeg, 4, 0, 125);
  in.flag("Direction", &mix.options, uint8_t(FunctionMix::DIRECTION));
  // Has no value until get finds a key, so it is used only under the two conditions below.
  uint8_t link;
  // The old field is cleared before the new one is merged in, which leaves the other options
  // alone. A master link of 2 is stored as 2 << 1 = 4, a slave link of 2 as 2 << 3 = 16.
  if (in.get("M-Link", &link, 0, 2))
    mix.options = uint8_t((mix.options & ~FunctionMix::M_LINK_MASK) | (link << kFirstMasterLinkBit));
  if (in.get("S-Link", &link, 0, 2))
    mix.options = uint8_t((mix.options & ~FunctionMix::S_LINK_MASK) | (link << kFirstSlaveLinkBit));
  in.flag("M-Trim", &mix.options, uint8_t(FunctionMix::M_TRIM));
  in.flag("S-DR", &mix.options, uint8_t(FunctionMix::S_DR));
  in.flag("S-Diff", &mix.options, uint8_t(FunctionMix::S_DIFF));
  modelfile::loadCurve(&mix.curveType, mix.curveX, mix.curveY, members);
  appendItem(m->flightModes[*modeIndex].mixValues, mix);  // a full list skips it
  return 0;
}

// The mix is stored under its flight mode, so the caller passes the mode's index, which loadMix
// needs to put the mix back in the same list.
void Model::File::saveMix(Json& json, const FunctionMix& mix, int mode) {
  Out out(json);
  json.openObject();
  out.type("Mix");
  out.integer("Flight-Mode", mode);
  out.integer("Intensity", mix.intensity);
  out.integer("DelayP", mix.delayPos);
  out.integer("DelayN", mix.delayNeg);
  out.integer("DelaySwP", mix.switchDelayPos);
  out.integer("DelaySwN", mix.switchDelayNeg);
  out.integer("SmthCrv", mix.smoothCurve);
  out.sw("Switch", mix.mixSwitch);
  out.array("S-Output", mix.outputPos, 4);
  out.array("S-OutputN", mix.outputNeg, 4);
  out.flag("Direction", mix.options & FunctionMix::DIRECTION);
  out.integer("M-Link", (mix.options & FunctionMix::M_LINK_MASK) >> kFirstMasterLinkBit);
  out.integer("S-Link", (mix.options & FunctionMix::S_LINK_MASK) >> kFirstSlaveLinkBit);
  out.flag("M-Trim", mix.options & FunctionMix::M_TRIM);
  out.flag("S-DR", mix.options & FunctionMix::S_DR);
  out.flag("S-Diff", mix.options & FunctionMix::S_DIFF);
  modelfile::saveCurve(json, mix.curveType, mix.curveX, mix.curveY);
  json.closeObject();
}

// Puts the mixes of all modes into one flat array, mode by mode. As loadMix appends, the order
// within each mode survives a save and a reload.
void Model::File::writeMixValues(Model& m, Json& json) {
  Out out(json);
  out.beginArray("Mixes-Values");
  for (int i = 0; i < m.flightModeCount; ++i) {
    const FlightMode& mode = m.flightModes[i];
    for (int k = 0; k < mode.mixValues.count; ++k) saveMix(json, mode.mixValues.data[k], i);
  }
  out.endArray();
}

// ---- "Servo" ----

int Model::File::loadServo(Model* m, JsonMembers* members) {
  In in(members);
  const int32_t* index = in.integer("Index");
  // As with the mixes, a missing or negative index is an error, while an index for which the model
  // has no servo is passed over with 0. The servo is changed in place, not appended.
  if (!index || *index < 0) return 1;
  ModelServo* s = m->getServo(*index);
  if (!s) return 0;
  // Goes through servoCode because the valid codes form two separate ranges, which a single
  // minimum and maximum cannot describe.
  if (const int32_t* code = in.integer("Servo-Code")) s->servoCode = servoCode(*code);
  in.get("Middle", &s->middle, -200, 200);
  in.get("Max-Positive", &s->maxPositive, 0, 150);
  // Negative travel is kept as a negative number, here and in its limit below.
  in.get("Max-Negative", &s->maxNegative, -150, 0);
  in.get("Max-Positive-Limit", &s->limitPositive, 0, 200);
  in.get("Max-Negative-Limit", &s->limitNegative, -200, 0);
  in.get("Fail-Safe-Pos", &s->failSafe, -150, 150);
  in.get("Delay-Positive", &s->delayPositive, 0, 100);
  in.get("Delay-Negative", &s->delayNegative, 0, 100);
  in.get("Offset", &s->offset, -4000, 4000);
  in.flag("Servo-Reverse", &s->flags, uint8_t(ModelServo::REVERSE));
  in.prefix("Curve", s->curve, 13, -100, 100);
  return 0;
}

void Model::File::saveServo(Json& json, const ModelServo& s, int index) {
  Out out(json);
  json.openObject();
  out.type("Servo");
  out.integer("Index", index);
  out.integer("Servo-Code", s.servoCode);
  out.integer("Middle", s.middle);
  out.integer("Max-Positive", s.maxPositive);
  out.integer("Max-Negative", s.maxNegative);
  out.integer("Max-Positive-Limit", s.limitPositive);
  out.integer("Max-Negative-Limit", s.limitNegative);
  out.integer("Fail-Safe-Pos", s.failSafe);
  out.integer("Delay-Positive", s.delayPositive);
  out.integer("Delay-Negative", s.delayNegative);
  out.integer("Offset", s.offset);
  out.flag("Servo-Reverse", s.flags & ModelServo::REVERSE);
  out.array("Curve", s.curve, 13);
  json.closeObject();
}

// The position in the list is written as "Index"; loadServo finds the servo by it, not by the
// order of the objects.
void Model::File::writeServos(Model& m, Json& json) {
  Out out(json);
  out.beginList("Servos", "Servos");
  for (int i = 0; i < m.servos.count; ++i) saveServo(json, m.servos.data[i], i);
  out.endList();
}

// ---- "Controls" ----

int Model::File::loadControls(Model* m, JsonMembers* members) {
  JsonElements* data = Json::findArray(members, "Data");
  // Leaves before anything is cleared, so a section without "Data" keeps the present settings and
  // difference bits.
  if (!data) return 0;
  // The entries are replaced; where the generation says so, "IgnPPM" of "Global" is reset.
  clearVector(m->controlSettings);
  if (gen::kControlsResetIgnorePpm) m->radioFlags &= uint8_t(~RF_IGNORE_PPM);
  for (int i = 0; i < data->count; ++i) {
    JsonMembers* entry = Json::findObject(data, i);
    // An element that is not an object ends the list, and the entries read so far stay. An unknown
    // ID further down skips just its own entry.
    if (!entry) break;
    In in(entry);
    const int32_t* id = in.integer("ID");
    int index = -1;
    // The clamp comes before the narrowing: 65537 would wrap to 1 and hit another control, but is
    // looked up as 32767.
    const ControlItem* c = id ? config.controls.getItemById(int16_t(clamp(*id, 0, INT16_MAX)), &index) : nullptr;
    if (!c || c->isAbsent()) continue;
    ControlSuplement s;
    s.id = c->id;
    const int32_t* type = in.integer("Con-Type");
    // The file's type is kept even where it differs from the effective one, which decides what
    // else is read from the entry.
    if (type) s.type = *type;
    const ControlType effective = effectiveType(index, *c);
    // The remainder keeps the shift below 32, the width of the value. Number 5 gives the mask
    // 0x20; the generation decides whether that number is the table index or the ID.
    const uint32_t bit = 1u << ((gen::kControlMismatchByTableIndex ? index : s.id) % 32);
    // An entry can set its bit, clear it or leave it. Below index 18 a differing type sets it, and
    // an equal or missing type clears it. Indexes 18, 19 and those above 25 clear it whatever the
    // type; 20 to 25 leave it as it was.
    if (type && *type != effective && index < kCheckedControls) {
      m->controlDifferent = int32_t(uint32_t(m->controlDifferent) | bit);
    } else if (index < kFirstKeptControl || index > 25) {
      m->controlDifferent = int32_t(uint32_t(m->controlDifferent) & ~bit);
    }
    if (effective == CONTROL_STICK || effective == CONTROL_PROPORTIONAL ||
        effective == CONTROL_PROPORTIONAL_CENTER) {
      const int32_t* on = in.integer("Sw-On");
      const int32_t* off = in.integer("Sw-Off");
      // The switching points are taken as a pair; one without the other is ignored, so a new point
      // is not combined with a default one.
      if (on && off) {
        s.switchOn = int16_t(clamp(*on, -4000, 4000));
        s.switchOff = int16_t(clamp(*off, -4000, 4000));
      }
    } else if (effective == CONTROL_BUTTON) {
      in.flag("Butt-Mem", &s.buttonMemory, uint8_t(1));
    }
    in.get("Req-Pos", &s.requiredPosition, REQUIRED_NONE, REQUIRED_CENTER);
    appendItem(m->controlSettings, s);
  }
  return 0;
}

// Writes the keys of every kind of control whatever the type is; loadControls picks those that
// suit the effective type.
void Model::File::saveControl(Json& json, const ControlItem* c) {
  Out out(json);
  json.openObject();
  out.integer("ID", c->id);
  out.integer("Con-Type", c->type);
  out.flag("Butt-Mem", c->buttonMemory());
  out.integer("Req-Pos", c->requiredPosition());
  out.integer("Sw-On", c->switchOn);
  out.integer("Sw-Off", c->switchOff);
  json.closeObject();
}

void Model::File::writeControls(Model& m, Json& json) {
  Out out(json);
  out.beginList("Controls", "Controls");
  // The model's own list has precedence. Its entries are turned into temporary ControlItem
  // objects, so that both branches share saveControl and give the same format.
  if (m.controlSettings.count > 0) {
    for (int i = 0; i < m.controlSettings.count; ++i) {
      const ControlSuplement& s = m.controlSettings.data[i];
      ControlItem c(s.type);
      c.id = s.id;
      // saveControl gets the required position and the button memory through the item's accessors,
      // so both are packed into its flags first.
      c.flags = uint8_t((s.requiredPosition & ControlItem::REQUIRED_MASK) |
                        (s.buttonMemory ? ControlItem::BUTTON_MEMORY : 0));
      c.switchOn = s.switchOn;
      c.switchOff = s.switchOff;
      saveControl(json, &c);
    }
  } else {
    // The active model keeps its control settings in the transmitter's controls.
    for (int i = 0; i < Control::kCount; ++i) {
      const ControlItem& c = config.controls.item(i);
      if (!c.isAbsent()) saveControl(json, &c);
    }
  }
  out.endList();
}
