// Model file: the stored device commands ("Command"), the telemetry-driven controls
// ("Tel-Ctrl"), the device-telemetry slots ("IQSData"), the controls of Lua applications
// ("Lua-Ctrl") and the motion-sensor settings ("Accel"). The applications' saved parameters
// ("Lua-Props") are the Lua runtime's to read and write (lua/lua.cpp).
#include <string.h>

#include "model/model_file.h"
#include "model/vectorops.h"
#include "runtime/config.h"

using modelfile::clamp;
using modelfile::In;
using modelfile::Out;
using modelfile::kResultIncomplete;
using modelfile::kResultNoRoom;

namespace {

// "Cmd" holds nine integers at 0 to 8 and the label at 9, so kCommandText is both the position of
// the label and the number of integers before it. A change to the layout has to reach loadCommand
// and saveCommand together.
constexpr int kCommandElements = 10;
constexpr int kCommandText = 9;
constexpr int kSlotElements = 8;  // the ninth, the decimals, is optional where the generation says so
constexpr int kLuaControlElements = 4;
constexpr int kLuaUnitBytes = 3;

// Integers at 0..n-1 of the array, into out; false when one is absent or not an integer.
bool integers(JsonElements* a, int n, int32_t* out) {
  for (int i = 0; i < n; ++i) {
    const int32_t* v = Json::findInt(a, i);
    // Elements before the failing one are already in out by now, so callers may use the array only
    // after a true result.
    if (!v) return false;
    out[i] = *v;
  }
  return true;
}

// Null stands for a missing element and for a string without data alike; the loaders answer both
// with kResultIncomplete.
const char* textAt(JsonElements* a, int i) {
  const String* s = Json::findString(a, i);
  return s && s->data ? s->data : nullptr;
}

// A label without data goes out as an empty string, so the element keeps its place and later ones
// do not shift.
void addText(Json& json, const char* text) { json.addString(text ? text : ""); }

}  // namespace

// ---- "Command" ----

int Model::File::loadCommand(Model* m, JsonMembers* members) {
  In in(members);
  JsonElements* cmd = in.array("Cmd");
  int32_t e[kCommandElements - 1];
  const char* text = cmd ? textAt(cmd, kCommandText) : nullptr;
  const int32_t* input = in.integer("InputType");
  const int32_t* channel = in.integer("Ch");
  const int32_t* constant = in.integer("Const");
  const char* control = in.text("Control");
  // Every key is required and checked before the command is built, so an incomplete record adds
  // nothing to the model. The test of cmd comes first so that integers() is not given a null
  // array.
  if (!cmd || !integers(cmd, kCommandText, e) || !text || !input || !channel || !constant || !control)
    return kResultIncomplete;

  DeviceControlCommand d;
  // The ID is unsigned but travels as a signed integer: 0xFFFFFFFE is written as -2, and this cast
  // restores the same bits. The command number wraps instead of being clamped, so 65537 becomes 1,
  // while secondByte is clamped, so 0 becomes 1 and 9 becomes 4.
  d.deviceId = uint32_t(e[0]);
  d.commandNumber = uint16_t(e[1]);
  d.commandByte = uint8_t(e[2]);
  d.secondByte = uint8_t(clamp(e[3], 1, 4));
  // Elements 4, 5 and 6 are truth values for bits 0, 1 and 2: 1, 0, 1 gives 0x05, which
  // saveCommand spreads out to 1, 0, 1 again.
  d.flags = uint8_t((e[4] ? 0x01 : 0) | (e[5] ? 0x02 : 0) | (e[6] ? 0x04 : 0));
  d.byte = uint8_t(e[7]);
  d.value = e[8];
  modelfile::assignCut(d.label, text);
  d.inputType = uint8_t(clamp(*input, 0, 10));
  d.channel = uint8_t(clamp(*channel, 0, 255));
  d.constant = int8_t(clamp(*constant, -125, 125));
  // Element 5 also decides whether the control may be proportional. Both proportional flags are
  // stripped after loadSwitch, so that the text of the control cannot bring them in when element 5
  // is zero.
  d.control = SwitchItem(e[5] != 0, false);
  Model::loadSwitch(control, &d.control);
  if (!e[5]) d.control.flags &= uint8_t(~(SwitchItem::PROPORTIONAL | SwitchItem::PROPORTIONAL_ALLOWED));
  return m->addDeviceCommand(d) == RESULT_OK ? 0 : kResultNoRoom;
}

void Model::File::saveCommand(Json& json, const DeviceControlCommand& d) {
  Out out(json);
  json.openObject();
  out.type("Command");
  out.integer("InputType", d.inputType);
  out.integer("Ch", d.channel);
  out.integer("Const", d.constant);
  out.sw("Control", d.control);
  out.beginArray("Cmd");
  // loadCommand finds these values by position alone, so their order is part of the file format.
  const int32_t e[kCommandText] = {int32_t(d.deviceId),       d.commandNumber, d.commandByte,
                                   d.secondByte,              d.flags & 0x01 ? 1 : 0,
                                   d.flags & 0x02 ? 1 : 0,    d.flags & 0x04 ? 1 : 0,
                                   d.byte,                    d.value};
  for (int32_t v : e) json.addInt(v);
  addText(json, d.label.data);
  out.endArray();
  json.closeObject();
}

void Model::File::writeCommands(Model& m, Json& json) {
  Out out(json);
  out.beginList("Commands", "Commands");
  for (int i = 0; i < m.deviceCommands.count; ++i) saveCommand(json, m.deviceCommands.data[i]);
  out.endList();
}

// ---- "Tel-Ctrl" ----

int Model::File::loadTelemetryControl(Model* m, JsonMembers* members) {
  In in(members);
  const int32_t* index = in.integer("Index");
  if (!index || *index < 0) return kResultIncomplete;
  // The record updates an existing slot in place. An index past the end of the list is skipped as
  // a success, unlike a missing or negative one. A kResultIncomplete further down leaves the keys
  // read up to then applied.
  TelemetryControl* c = checkedAt(m->telemetryControls, *index);
  if (!c) return 0;
  in.flag("Enabled", &c->flags, uint8_t(TelemetryControl::ENABLED));
  in.label("Label", c->label);
  in.get("Sensor-ID", &c->sensorId, INT32_MIN, INT32_MAX);
  in.get("Param", &c->param, 0, 255);
  in.get("Decimals", &c->decimals, 0, 255);
  in.get("Default", &c->defaultPercent, -128, 127);
  in.sw("Switch", &c->controlSwitch);
  // This flag must be read before the data, because it picks which of the two arrays is looked for
  // and which fields are reset.
  in.flag("Prop", &c->flags, uint8_t(TelemetryControl::PROPORTIONAL));
  int32_t data[4];
  if (c->flags & TelemetryControl::PROPORTIONAL) {
    // Defaults go in before the array is checked, so a record without a usable "Prop-Data" ends
    // with default values and not with those the slot held before.
    const TelemetryControl fresh;
    memcpy(c->propData, fresh.propData, sizeof c->propData);
    c->smoothStep = 0;
    JsonElements* a = in.array("Prop-Data");
    if (!a || !integers(a, 4, data)) return kResultIncomplete;
    memcpy(c->propData, data, sizeof c->propData);
    c->smoothStep = uint8_t(clamp(data[3], 0, 10));
  } else {
    c->binCondition = 0;
    c->binHold = 0;
    c->binThreshold = 0;
    c->binHysteresis = 0;
    JsonElements* a = in.array("Bin-Data");
    if (!a || !integers(a, 4, data)) return kResultIncomplete;
    c->binCondition = uint8_t(clamp(data[0], 0, 2));
    // The generation fixes the order of the last three elements. With the hold time second, [1,
    // 20, 500, 5] gives hold 20, threshold 500 and hysteresis 5. Otherwise the same array gives
    // hysteresis 20, hold 250 (clamped from 500) and threshold 5.
    if (gen::kBinDataHoldSecond) {
      c->binHold = uint8_t(clamp(data[1], 0, 250));
      c->binThreshold = data[2];
      c->binHysteresis = data[3];
    } else {
      c->binHysteresis = int8_t(clamp(data[1], INT8_MIN, INT8_MAX));
      c->binHold = uint8_t(clamp(data[2], 0, 250));
      c->binThreshold = data[3];
    }
  }
  return 0;
}

void Model::File::saveTelemetryControl(Json& json, const TelemetryControl& c, int index) {
  Out out(json);
  json.openObject();
  out.type("Tel-Ctrl");
  out.integer("Index", index);
  out.flag("Enabled", c.flags & TelemetryControl::ENABLED);
  out.text("Label", c.label.data);
  out.integer("Sensor-ID", int32_t(c.sensorId));
  out.integer("Param", c.param);
  out.integer("Decimals", c.decimals);
  out.integer("Default", c.defaultPercent);
  out.sw("Switch", c.controlSwitch);
  const bool proportional = (c.flags & TelemetryControl::PROPORTIONAL) != 0;
  out.flag("Prop", proportional);
  if (proportional) {
    const int32_t data[4] = {c.propData[0], c.propData[1], c.propData[2], c.smoothStep};
    out.array("Prop-Data", data, 4);
  } else {
    // The order follows the same generation constant as in loadTelemetryControl; changing one side
    // alone would swap hold, threshold and hysteresis on the next load.
    const int32_t data[4] = {c.binCondition, gen::kBinDataHoldSecond ? c.binHold : c.binHysteresis,
                             gen::kBinDataHoldSecond ? c.binThreshold : c.binHold,
                             gen::kBinDataHoldSecond ? c.binHysteresis : c.binThreshold};
    out.array("Bin-Data", data, 4);
  }
  json.closeObject();
}

void Model::File::writeTelemetryControls(Model& m, Json& json) {
  Out out(json);
  out.beginList("Tel-Ctrl", "TelemControl");
  for (int i = 0; i < m.telemetryControls.count; ++i)
    saveTelemetryControl(json, m.telemetryControls.data[i], i);
  out.endList();
}

// ---- "IQSData" ----

int Model::File::loadIQSTelemetry(Model* m, JsonMembers* members) {
  JsonElements* data = Json::findArray(members, "Data");
  // A missing "Data" counts as an empty list and succeeds. The position in the array is the slot
  // number, and the first element that is not an array ends the list without an error.
  for (int i = 0; data && i < data->count; ++i) {
    JsonElements* a = Json::findArray(data, i);
    if (!a) break;
    int32_t e[6];
    const char* label = textAt(a, 6);
    const char* unit = textAt(a, 7);
    if (!integers(a, 6, e) || !label || !unit) return kResultIncomplete;
    if (gen::kIqsSlotElements > kSlotElements && !Json::findInt(a, kSlotElements)) return kResultIncomplete;
    // Entries beyond the last slot are still checked above, so a malformed one fails the load even
    // though it would not be stored.
    if (i >= kDeviceValues) continue;
    IQSParam p;
    p.deviceId = uint32_t(e[0]);
    p.param = uint8_t(e[1]);
    p.selector2 = uint8_t(e[2]);
    p.byte6 = uint8_t(e[3]);
    p.valueOffset = uint8_t(e[4]);
    p.sizeState = uint8_t(clamp(e[5], 0, 15));
    copyUtf8Cut(p.label, sizeof p.label, label, IQSParam::kLabelSize - 1);
    copyUtf8Cut(p.unit, sizeof p.unit, unit, IQSParam::kUnitSize - 1);
    if (const int32_t* decimals = Json::findInt(a, kSlotElements)) p.decimals = int8_t(clamp(*decimals, -128, 127));
    m->deviceValues[i] = p;
  }
  return 0;
}

void Model::File::saveIQSTelemetry(Json& json, const IQSParam& p) {
  json.openArray();
  // Only the low four bits of sizeState are written, which keeps the value within the 0 to 15 that
  // loading accepts: 0x23 goes out as 3.
  const int32_t e[6] = {int32_t(p.deviceId), p.param, p.selector2, p.byte6, p.valueOffset, p.sizeState & 0x0F};
  for (int32_t v : e) json.addInt(v);
  addText(json, p.label);
  addText(json, p.unit);
  json.addInt(p.decimals);
  json.closeArray();
}

void Model::File::writeIQSTelemetry(Model& m, Json& json) {
  Out out(json);
  out.beginList("IQSData", "IQSData");
  // Unused slots are written too, since a gap would move the later ones to other slot numbers.
  for (const IQSParam& p : m.deviceValues) saveIQSTelemetry(json, p);
  out.endList();
}

// ---- "Lua-Ctrl" ----

int Model::File::loadLuaCtrl(Model* m, JsonMembers* members) {
  JsonElements* data = Json::findArray(members, "Data");
  if (!data) return kResultIncomplete;
  for (int i = 0; i < data->count && i < kLuaControls; ++i) {
    JsonElements* a = Json::findArray(data, i);
    if (!a) break;
    int32_t e[2];
    const char* label = textAt(a, 2);
    const char* unit = textAt(a, 3);
    if (!integers(a, 2, e) || !label || !unit) return kResultIncomplete;
    LuaControl& c = m->luaControls[i];
    // The slot is cleared only once its entry has passed the checks. A bad entry therefore leaves
    // its own slot alone, but the slots before it have already been replaced.
    c.reset();
    c.appId = e[0];
    c.number = uint8_t(clamp(e[1], 0, 255));
    modelfile::assignCut(c.label, label);
    copyUtf8Cut(c.unit, sizeof c.unit, unit, kLuaUnitBytes);
  }
  return 0;
}

void Model::File::saveLuaCtrl(Json& json, const LuaControl* controls) {
  // All slots go out, used or not, because loadLuaCtrl assigns them by position.
  for (int i = 0; i < kLuaControls; ++i) {
    const LuaControl& c = controls[i];
    json.openArray();
    json.addInt(c.appId);
    json.addInt(c.number);
    addText(json, c.label.data);
    addText(json, c.unit);
    json.closeArray();
  }
}

void Model::File::writeLuaCtrl(Model& m, Json& json) {
  Out out(json);
  out.beginList("Lua-Ctrl", "Lua-Ctrl");
  saveLuaCtrl(json, m.luaControls);
  out.endList();
}

// ---- "Accel" ----

int Model::File::loadAccelerometer(Model* m, JsonMembers* members) {
  In in(members);
  AccelerometerSetting::Axis* axes = m->accelerometer.axes;
  struct Key {
    const char* name;
    int32_t lo, hi;
  };
  // The row number selects the case in the switch below, so rows and cases must keep the same
  // order. The limits also make the narrowing casts lossless; "Rate" reaches 400 and needs 16
  // bits.
  static const Key kKeys[4] = {{"Filter", 0, 10}, {"Rate", 0, 400}, {"DeadZ", 0, 100}, {"NeutrZ", -90, 90}};
  for (int k = 0; k < 4; ++k) {
    JsonElements* a = in.array(kKeys[k].name);
    for (int i = 0; a && i < 3; ++i) {
      const int32_t* v = Json::findInt(a, i);
      // A missing value, like a missing array, leaves the setting of that axis as it was; the load
      // still succeeds.
      if (!v) continue;
      const int32_t x = clamp(*v, kKeys[k].lo, kKeys[k].hi);
      switch (k) {
        case 0: axes[i].filter = uint8_t(x); break;
        case 1: axes[i].sensitivity = uint16_t(x); break;
        case 2: axes[i].deadZone = uint8_t(x); break;
        default: axes[i].neutralZone = int8_t(x); break;
      }
    }
  }
  return 0;
}

void Model::File::saveAccelerometer(Json& json, const AccelerometerSetting& a) {
  Out out(json);
  // No object is opened here, unlike in saveCommand: writeAccelerometer puts these members
  // straight into the "Accel" object it opens.
  out.type("Accel");
  const AccelerometerSetting::Axis* x = a.axes;
  const int32_t filter[3] = {x[0].filter, x[1].filter, x[2].filter};
  const int32_t rate[3] = {x[0].sensitivity, x[1].sensitivity, x[2].sensitivity};
  const int32_t dead[3] = {x[0].deadZone, x[1].deadZone, x[2].deadZone};
  const int32_t neutral[3] = {x[0].neutralZone, x[1].neutralZone, x[2].neutralZone};
  out.array("Filter", filter, 3);
  out.array("Rate", rate, 3);
  out.array("DeadZ", dead, 3);
  out.array("NeutrZ", neutral, 3);
}

void Model::File::writeAccelerometer(Model& m, Json& json) {
  Out out(json);
  out.beginObject("Accel");
  saveAccelerometer(json, m.accelerometer);
  out.endObject();
}
