// `system` functions that read the transmitter: sensors, controls and trainer inputs, switch
// items, outputs and bus devices, and device commands answered through a callback.
#include <ctype.h>
#include <math.h>
#include <string.h>

#include "devices/devices.h"
#include "gen_traits.h"
#include "lauxlib.h"
#include "lua.h"
#include "lua/lua.h"
#include "lua/luahost.h"
#include "lua/luasystem.h"
#include "model/control.h"
#include "model/imu.h"
#include "model/model.h"
#include "model/records.h"
#include "model/switchitem.h"
#include "runtime/alarms.h"
#include "runtime/config.h"
#include "runtime/fwstring.h"
#include "runtime/locale.h"
#include "runtime/radio.h"
#include "runtime/txhelpers.h"
#include "telemetry/telemetry.h"

namespace {

// Multiplying by this turns a firmware reading into the -1..1 scale the apps see: 4000 becomes 1
// and -2000 becomes -0.5.
constexpr float kSensUnit = 0.00025f;  // firmware units of a full deflection: 4000
// Bounds the results of sensGetInputs and sensGetInputsVal. Arguments past the eighth are neither
// checked nor answered, and eight pushes fit the stack room Lua grants a C function.
constexpr int kSensMaxInputs = 8;
constexpr int kSensMaxCommandBytes = 30;
constexpr int kSensMsgPin = 694;
constexpr uint8_t kSensCommandAttempts = 15;

// Control names: P1..P10 and SA..SP to indexes of the transmitter's control table.
const int8_t kSensPotIndex[10] = {0, 1, 3, 2, 4, 5, 6, 7, 20, 21};

// A..L map to 8..19 and M..P to 22..25; the gap at 20 and 21 belongs to P9 and P10 in
// kSensPotIndex. 'M' gives n = 12 and so 22. Lower-case letters fall outside 0..15 and give -1, so
// a caller that accepts them must raise the case first.
int sensSwitchIndex(char letter) {
  const int n = letter - 'A';
  if (n < 0 || n > 15) return -1;
  return n < 12 ? 8 + n : 22 + (n - 12);
}

// A decimal number of one or two digits, the first 1..9, filling the rest of text; -1 else.
int sensNumber(const char* text) {
  // Also refuses an empty text and a leading zero: "0" and "05" both give -1.
  if (text[0] < '1' || text[0] > '9') return -1;
  if (text[1] == 0) return text[0] - '0';
  // text[2] is read only after text[1] proved to be a digit, so the scan stops at the terminator.
  // "12" gives 12, while "1x" and "123" give -1.
  if (text[1] < '0' || text[1] > '9' || text[2] != 0) return -1;
  return (text[0] - '0') * 10 + (text[1] - '0');
}

// luaL_error does not return, so callers get a usable reference and need no null test. Call it
// before opening an EditBracket or taking anything that an error would leave behind.
Model& sensModel(lua_State* L) {
  Model* model = config.getModel();
  if (!model) luaL_error(L, "%s", "No model");
  return *model;
}

// Expects the table on top of the stack. Once the value is pushed the table sits at -2, and
// lua_setfield pops the value, so the stack ends as it began.
void sensSetNumber(lua_State* L, const char* key, lua_Number v) {
  lua_pushnumber(L, v);
  lua_setfield(L, -2, key);
}

void sensSetInteger(lua_State* L, const char* key, lua_Integer v) {
  lua_pushinteger(L, v);
  lua_setfield(L, -2, key);
}

// Lua makes its own copy of the text, so a caller's local buffer will do.
void sensSetString(lua_State* L, const char* key, const char* text) {
  lua_pushstring(L, text);
  lua_setfield(L, -2, key);
}

// "valid", "type" and the value keys of a record into the table on top.
void sensValueFields(lua_State* L, const Telemetry& t) {
  lua_pushboolean(L, t.hasValue());
  lua_setfield(L, -2, "valid");
  sensSetInteger(L, "type", t.dataType);
  // Unpacked as unsigned so that the shifts below do not drag a sign bit along.
  const uint32_t v = uint32_t(t.value);
  const int8_t b0 = int8_t(v & 0xFF);
  const int8_t b1 = int8_t((v >> 8) & 0xFF);
  // Keeps five bits, 0..31, which covers both a day and an hour.
  const int b2 = int((v >> 16) & 0xFF) & 31;
  if (t.dataType == Telemetry::TYPE_DATE_TIME) {
    // For this type decimals is no scale but tells a date from a time. With the value 0x0F0618 the
    // bytes are 24, 6 and 15: a nonzero decimals reads them as 15 June 2024, zero as 15:06:24.
    if (t.decimals != 0) {
      sensSetInteger(L, "valYear", 2000 + b0);
      sensSetInteger(L, "valMonth", b1);
      sensSetInteger(L, "valDay", b2);
    } else {
      sensSetInteger(L, "valSec", b0);
      sensSetInteger(L, "valMin", b1);
      sensSetInteger(L, "valHour", b2);
    }
  } else if (t.dataType == Telemetry::TYPE_GPS) {
    sensSetInteger(L, "valGPS", t.value);
  } else {
    float value = float(t.value);
    // One division by ten per decimal: 1234 with decimals 2 becomes about 12.34. With 0 decimals
    // the loop does not run and the value stays whole.
    for (int i = 0; i < t.decimals; ++i) value *= 0.1f;
    sensSetNumber(L, "value", value);
    sensSetNumber(L, "min", value);
    sensSetNumber(L, "max", value);
  }
}

// Texts from devices are in their own character set unless the label was translated.
void sensPushConverted(lua_State* L, const Telemetry& t, const char* text) {
  String out;
  appendStringFromRavlet(out, text, (t.flags & Telemetry::LABEL_TRANSLATED) != 0);
  lua_pushlstring(L, out.data, out.length);
}

void sensPushTelemetry(lua_State* L, const Telemetry& t, const char* sensorName) {
  lua_createtable(L, 0, 12);
  // Ids from 0x80000000 up reach the app as negative numbers. sensLookup casts them back to
  // uint32_t, so an id taken from this table finds the same record: 0xFFFFFFFF goes out as -1 and
  // returns as 0xFFFFFFFF.
  sensSetInteger(L, "id", lua_Integer(int32_t(t.id)));
  sensSetInteger(L, "param", t.param);
  sensSetInteger(L, "decimals", t.decimals);
  sensPushConverted(L, t, t.label);
  lua_setfield(L, -2, "label");
  sensPushConverted(L, t, t.unit);
  lua_setfield(L, -2, "unit");
  sensSetString(L, "sensorName", sensorName);
  sensValueFields(L, t);
}

int sensGetSensors(lua_State* L) {
  Model& model = sensModel(L);
  Vector<Telemetry> records;
  Vector<Device> devices;
  {
    // Records and devices are copied while the bracket is open. The Lua tables are built after it
    // closes, so no Lua call that can raise an error runs inside it.
    EditBracket bracket(model);
    model.getTelemetryAll(records);
    DeviceStruct* ds = Model::getDeviceStruct();
    for (int i = 0; i < ds->deviceCount(); ++i)
      if (Device* d = ds->getDevice(i)) devices.append(*d);
  }
  records.sort();
  lua_createtable(L, records.count, 0);
  for (unsigned i = 0; i < records.count; ++i) {
    const Telemetry& t = records.data[i];
    String name;
    // Param 0 marks a device's own record. It counts as named from the start, skips every search
    // below and goes out with an empty sensorName.
    bool named = t.param == 0;
    if (!named && t.id == Telemetry::kDeviceSlotsId) {
      // Params under this id count from 1 while the lookup counts from 0, so param 1 asks for
      // entry 0. The name is then built from the owning device's name, a space, the localized pin
      // text and the pin's own number.
      if (const IQSParam* p = model.getIQSTelemetryParam(t.param - 1)) {
        for (unsigned d = 0; d < devices.count; ++d)
          if (devices.data[d].id == p->deviceId) {
            name.append(devices.data[d].name);
            name.append(' ');
            name.append(locale.get(kSensMsgPin));
            name.int2string(p->param, 0, 0, '.', false);
            named = true;
            break;
          }
      }
    } else if (!named) {
      for (unsigned d = 0; d < devices.count; ++d)
        if (devices.data[d].id == t.id) {
          name.append(devices.data[d].name);
          named = true;
          break;
        }
    }
    // Reached when no device matched. If the id has no record with param 0 either, the name stays
    // empty.
    if (!named) {
      // The label of the device's own record.
      for (unsigned k = 0; k < records.count; ++k)
        if (records.data[k].id == t.id && records.data[k].param == 0) {
          name.append(records.data[k].label);
          break;
        }
    }
    // A String that nothing was appended to may have null data, and lua_pushstring would turn that
    // into nil, dropping the sensorName field.
    sensPushTelemetry(L, t, name.data ? name.data : "");
    lua_rawseti(L, -2, lua_Integer(i) + 1);
  }
  return 1;
}

// Fills out and returns true when the record exists. Only the low byte of param counts, so 257
// looks up param 1.
bool sensLookup(lua_State* L, Telemetry* out) {
  const lua_Integer id = luaL_checkinteger(L, 1);
  const lua_Integer param = luaL_checkinteger(L, 2);
  Model& model = sensModel(L);
  // Whatever can raise a Lua error, the argument checks and sensModel, has run by now; inside the
  // bracket there is only the copy.
  EditBracket bracket(model);
  *out = model.getTelemetryById(uint32_t(id), uint8_t(param & 0xFF));
  // Not found is told by id and param both being 0; a record with only one of them 0 still counts
  // as found.
  return !(out->id == 0 && out->param == 0);
}

int sensGetSensorByID(lua_State* L) {
  Telemetry t;
  if (!sensLookup(L, &t)) {
    lua_pushnil(L);
    return 1;
  }
  // No device search is made here, so sensorName is empty, unlike in the list from sensGetSensors.
  sensPushTelemetry(L, t, "");
  return 1;
}

int sensGetSensorValueByID(lua_State* L) {
  Telemetry t;
  if (!sensLookup(L, &t)) {
    lua_pushnil(L);
    return 1;
  }
  lua_createtable(L, 0, 5);
  sensValueFields(L, t);
  return 1;
}

// The position of a fitted control / 4000; 0 when not fitted.
lua_Number sensControl(int index) {
  // Takes in the -1 that sensSwitchIndex returns for an unknown letter, so such a name reads as 0
  // instead of raising an error.
  if (index < 0 || index >= Control::kCount) return 0;
  ControlItem& item = config.controls.item(index);
  if (item.isAbsent()) return 0;
  return item.getValue(true) * kSensUnit;
}

// Names are matched in upper case only, unlike in sensCreateSwitch, and an unrecognized one reads
// as 0. The CH and S forms are tested first because their second character is a letter, which
// sensNumber would reject.
lua_Number sensInput(lua_State* L, const char* name) {
  if (name[0] == 'C' && name[1] == 'H' && name[2] >= '1' && name[2] <= '8' && name[3] == 0)
    return Control::getPPMInput(uint8_t(name[2] - '1')) * kSensUnit;
  if (name[0] == 'S' && name[1] != 0 && name[2] == 0) return sensControl(sensSwitchIndex(name[1]));
  const int n = sensNumber(name + 1);
  // From here n is 1..99, so n - 1 below cannot go negative.
  if (n < 1) return 0;
  switch (name[0]) {
    case 'O': {
      // Outputs are the only names that need a model: without one this raises an error, while the
      // other names still read.
      Model& model = sensModel(L);
      const ModelServo* servo = model.getServo(n - 1);
      return servo ? servo->getLastValue() * kSensUnit : 0;
    }
    case 'P':
      // P1..P10 go through the table, so P3 is index 3, P4 is 2 and P9 is 20. P11..P26 are the
      // index plus one: P11 is 10, and P21 is 20, the same control as P9.
      if (n <= 10) return sensControl(kSensPotIndex[n - 1]);
      return n <= 26 ? sensControl(n - 1) : 0;
    case 'T': return Control::getStudentInput(uint8_t(n - 1)) * kSensUnit;
    default: return 0;
  }
}

int sensGetInputs(lua_State* L) {
  int n = lua_gettop(L);
  if (n > kSensMaxInputs) n = kSensMaxInputs;
  // All names are checked before the first control is read. luaL_checkstring also turns a number
  // argument into a string in place, so the second loop gets text for each index.
  for (int i = 1; i <= n; ++i) luaL_checkstring(L, i);
  for (int i = 1; i <= n; ++i) lua_pushnumber(L, sensInput(L, lua_tostring(L, i)));
  return n;
}

int sensGetInputsVal(lua_State* L) {
  int n = lua_gettop(L);
  if (n > kSensMaxInputs) n = kSensMaxInputs;
  for (int i = 1; i <= n; ++i) {
    // A nil argument answers nil in its own place, so results keep lining up with arguments: (a,
    // nil, b) gives value, nil, value.
    if (lua_isnil(L, i)) {
      lua_pushnil(L);
      continue;
    }
    uint8_t* bytes = static_cast<uint8_t*>(luaL_checkudata(L, i, "SwitchItem"));
    SwitchItem item = luaSwitchUnpack(bytes);
    lua_pushnumber(L, item.getValue() * kSensUnit);
    luaSwitchPack(item, bytes);  // the evaluation keeps the last state
  }
  return n;
}

// Builds a switch item from a control name, mode letters and a switching point. The name resolves
// either to a fitted control's index or to a special source number, never both. An unknown name or
// an absent control leaves both at -1 and still yields an item, not an error.
int sensCreateSwitch(lua_State* L) {
  const char* control = luaL_checkstring(L, 1);
  const char* mode = luaL_checkstring(L, 2);
  lua_Number activeOn = luaL_optnumber(L, 3, 0);
  // NaN has to go before the clamps: it fails both comparisons and would reach the integer
  // conversion below, where its result is undefined.
  if (isnan(activeOn)) activeOn = 0;
  if (activeOn < -1) activeOn = -1;
  if (activeOn > 1) activeOn = 1;
  bool p = false, s = false, inv = false, c = false, e = false;
  // Letters may come in any order and case, and unknown ones are ignored. S outranks P in the
  // choices below, and E has an effect only together with S.
  for (const char* m = mode; *m; ++m) {
    switch (*m) {
      case 'P': case 'p': p = true; break;
      case 'S': case 's': s = true; break;
      case 'I': case 'i': inv = true; break;
      case 'C': case 'c': c = true; break;
      case 'E': case 'e': e = true; break;
      default: break;
    }
  }
  // After the clamp the product lies within -4000..4000 and fits 16 bits; 0.5 becomes 2000.
  const int16_t threshold = int16_t(int32_t(activeOn * 4000));
  int index = -1;
  int special = -1;
  const char first = char(toupper(static_cast<unsigned char>(control[0])));
  if (first == 'C' && toupper(static_cast<unsigned char>(control[1])) == 'H') {
    const int n = sensNumber(control + 2);
    // CH1..CH8 become sources 90..97.
    if (n >= 1 && n <= 8) special = 89 + n;
  } else if (first == 'L') {
    const int n = sensNumber(control + 1);
    // L1..L24 become sources 0..23.
    if (n >= 1 && n <= 24) special = n - 1;
  } else if (first == 'P') {
    const int n = sensNumber(control + 1);
    // Only P1..P10 are accepted here, while sensInput also reads P11..P26.
    if (n >= 1 && n <= 10) index = kSensPotIndex[n - 1];
  } else if (first == 'S' && control[1] && !control[2]) {
    index = sensSwitchIndex(char(toupper(static_cast<unsigned char>(control[1]))));
  }
  int16_t controlId = 0;
  if (index >= 0) {
    ControlItem& item = config.controls.item(index);
    if (item.isAbsent()) {
      // Dropping the index sends an absent control down the special branch below, where special is
      // still -1.
      index = -1;
    } else {
      controlId = item.id;
    }
  }
  SwitchItem sw(p, true);
  if (index >= 0) {
    if (p && !s) {
      sw.setProportionalFunc(int8_t(index), controlId);
    } else {
      sw.setSwitchFunc(int8_t(index), controlId, threshold);
      if (s && e) sw.flags |= SwitchItem::THRESHOLD_MODE;
    }
  } else {
    sw.setSpecialFunc(int8_t(special), threshold, -1);
    // Proportional use of a special source also depends on the item allowing it; otherwise P alone
    // leaves this flag unset.
    if (p && !s && (sw.flags & SwitchItem::PROPORTIONAL_ALLOWED))
      sw.flags |= SwitchItem::PROPORTIONAL;
    else if (s && e)
      sw.flags |= SwitchItem::THRESHOLD_MODE;
  }
  if (inv) sw.flags |= SwitchItem::REVERSE;
  // Clearing FULL_RANGE is what C means; sensGetSwitchInfo reports C whenever that flag is
  // missing.
  if (c) sw.flags &= uint8_t(~SwitchItem::FULL_RANGE);
  // The userdata holds the packed bytes, not a SwitchItem object. The metatable goes on last, so
  // only a filled block can pass as a "SwitchItem".
  uint8_t* bytes = static_cast<uint8_t*>(lua_newuserdata(L, Lua::DynamicParam::kSwitchBytes));
  luaSwitchPack(sw, bytes);
  luaL_setmetatable(L, "SwitchItem");
  return 1;
}

int sensGetSwitchInfo(lua_State* L) {
  // An explicit nil returns nothing; a missing argument is not nil to Lua and raises an error in
  // luaL_checkudata.
  if (lua_isnil(L, 1)) return 0;
  uint8_t* bytes = static_cast<uint8_t*>(luaL_checkudata(L, 1, "SwitchItem"));
  SwitchItem item = luaSwitchUnpack(bytes);
  const int16_t value = item.getValue();
  // Stored back at once because evaluating the item can change its state, and the table calls
  // below can raise an error.
  luaSwitchPack(item, bytes);
  // Room for the five possible letters and the terminator.
  char mode[6];
  int n = 0;
  // P tells that proportional use is allowed and S that it is not in use, so both letters can
  // appear together.
  if (item.flags & SwitchItem::PROPORTIONAL_ALLOWED) mode[n++] = 'P';
  if (!(item.flags & SwitchItem::PROPORTIONAL)) mode[n++] = 'S';
  if (!(item.flags & SwitchItem::FULL_RANGE)) mode[n++] = 'C';
  if (item.flags & SwitchItem::REVERSE) mode[n++] = 'I';
  if (item.flags & SwitchItem::THRESHOLD_MODE) mode[n++] = 'E';
  mode[n] = 0;
  lua_createtable(L, 0, 6);
  sensSetString(L, "label", item.getLabel());
  sensSetNumber(L, "value", value * kSensUnit);
  lua_pushboolean(L, item.isProportional());
  lua_setfield(L, -2, "proportional");
  lua_pushboolean(L, item.id >= 1 || item.source >= 0);
  lua_setfield(L, -2, "assigned");
  sensSetString(L, "mode", mode);
  sensSetNumber(L, "activeOn", item.value * kSensUnit);
  return 1;
}

int sensGetServos(lua_State* L) {
  Model& model = sensModel(L);
  Vector<ModelServo> servos;
  bool wide = false;
  {
    EditBracket bracket(model);
    // The list ends at the first index without a servo. Copies are taken so that the labels and
    // tables can be made after the bracket closes.
    for (int i = 0; ModelServo* s = model.getServo(i); ++i) servos.append(*s);
    wide = (model.commonBits & Model::CB_24CH) != 0;
  }
  // The array has 16 or 24 entries whatever the number of servos. Missing ones are filled from the
  // fallback with id -1 and value 0, and servos past the count are left out.
  const int count = wide ? 24 : 16;
  lua_createtable(L, count, 0);
  for (int i = 0; i < count; ++i) {
    ModelServo fallback;
    fallback.servoCode = -1;
    const ModelServo& s = i < servos.count ? servos.data[i] : fallback;
    const int16_t value = i < servos.count ? s.getLastValue() : 0;
    String label;
    setServoLabel(&model, s.servoCode, i, &label);
    lua_createtable(L, 0, 3);
    sensSetInteger(L, "id", s.servoCode);
    lua_pushlstring(L, label.data ? label.data : "", label.length);
    lua_setfield(L, -2, "label");
    sensSetNumber(L, "value", value * kSensUnit);
    lua_rawseti(L, -2, i + 1);
  }
  return 1;
}

int sensGetDevices(lua_State* L) {
  DeviceStruct* ds = Model::getDeviceStruct();
  lua_newtable(L);
  int n = 0;
  for (int i = 0; i < ds->deviceCount(); ++i) {
    const Device* d = ds->getDevice(i);
    // n advances only for devices that are kept, so the Lua array has no holes: with slots 0 and 2
    // in use the entries are 1 and 2.
    if (!d || d->id == 0) continue;
    lua_createtable(L, 0, 3);
    sensSetInteger(L, "id", lua_Integer(int32_t(d->id)));
    sensSetString(L, "name", d->name);
    sensSetInteger(L, "hw", d->hw);
    lua_rawseti(L, -2, ++n);
  }
  return 1;
}

// Sends the bytes of the table at index 2 to a device and returns whether the command was queued.
// A function at index 3 is kept in the registry until LuaZetaBusTick delivers the answer.
int sensDeviceCommand(lua_State* L, uint32_t id) {
  uint8_t bytes[kSensMaxCommandBytes];
  int count = 0;
  lua_pushnil(L);
  while (lua_next(L, 2)) {
    // The count is tested first, so a 31st entry raises an error before it could be written past
    // the buffer. lua_isinteger looks at the number's subtype, so 5.0 is refused although 5
    // passes.
    const bool ok = count < kSensMaxCommandBytes && lua_isinteger(L, -1) && lua_tointeger(L, -1) >= 0 &&
                    lua_tointeger(L, -1) <= 255;
    if (!ok) luaL_error(L, "Array not in limits %d, value ", count + 1);
    bytes[count++] = uint8_t(lua_tointeger(L, -1));
    lua_pop(L, 1);
  }
  // An empty table queues nothing. The code below relies on this: it reads bytes[0], and count - 1
  // would wrap to 255 in a uint8_t.
  if (count == 0) {
    lua_pushboolean(L, 0);
    return 1;
  }
  int32_t ref = Lua::kNoRef;
  uint64_t word = 0;
  if (lua_type(L, 3) == LUA_TFUNCTION) {
    lua_pushvalue(L, 3);
    ref = luaL_ref(L, LUA_REGISTRYINDEX);
    // The app's id goes in the upper half and the registry reference in the lower: app 3 with
    // reference 7 gives 0x0000000300000007. A command without a callback keeps 0, which the tick
    // takes as nobody to tell.
    if (const Lua::AppData* app = Lua::getCurrentApp()) word = (uint64_t(app->appId) << 32) | uint32_t(ref);
  }
  bool queued = false;
  {
    EditBracket bracket(sensModel(L));
    // The first byte is passed apart from the rest: {16, 1, 2} sends 16 with a payload of two
    // bytes, and a single byte has an empty payload.
    queued = Model::getDeviceStruct()->addGeneralBufferCommand(bytes[0], bytes + 1, uint8_t(count - 1), id,
                                                               kSensCommandAttempts, word);
  }
  // A refused command gets no answer, so the tick would never release this reference.
  if (!queued && ref != Lua::kNoRef) luaL_unref(L, LUA_REGISTRYINDEX, ref);
  lua_pushboolean(L, queued);
  return 1;
}

int sensGetDeviceInfo(lua_State* L) {
  const uint32_t id = uint32_t(luaL_checkinteger(L, 1));
  // With a table as second argument the call is a command instead of a query, and the id is not
  // looked up here.
  if (lua_istable(L, 2)) return sensDeviceCommand(L, id);
  const Device* d = Model::getDeviceStruct()->getDeviceById(id);
  if (!d) return 0;
  lua_createtable(L, 0, 10);
  sensSetInteger(L, "id", lua_Integer(int32_t(d->id)));
  sensSetString(L, "name", d->name);
  sensSetInteger(L, "verH", d->verH);
  sensSetInteger(L, "verL", d->verL);
  sensSetInteger(L, "parent", lua_Integer(int32_t(d->parent)));
  sensSetInteger(L, "cntExt", d->cntExt);
  sensSetInteger(L, "hw", d->hw);
  sensSetInteger(L, "protocol", d->protocol);
  sensSetInteger(L, "features", d->features);
  lua_pushboolean(L, d->state == 1);
  lua_setfield(L, -2, "active");
  return 1;
}

int sensGetRawIMU(lua_State* L) {
  // On other hardware the function returns no values at all, so an app sees nil instead of a
  // table.
  if (!isSorelXX()) return 0;
  lua_createtable(L, 0, 6);
  const char* const accel[3] = {"ax", "ay", "az"};
  const char* const gyro[3] = {"gx", "gy", "gz"};
  for (uint8_t i = 0; i < 3; ++i) {
    sensSetInteger(L, accel[i], Control::getAccelInput(i));
    sensSetInteger(L, gyro[i], Control::getGyroInput(i));
  }
  return 1;
}

int sensGetIMU(lua_State* L) {
  if (!isSorelXX()) return 0;
  const lua_Integer stored = luaL_optinteger(L, 1, 0);
  // The model keeps no attitude of its own yet: its stored triple reads as zeros.
  float angles[3] = {0, 0, 0};
  // The argument affects only the angles; the acceleration below is measured live either way.
  if (stored == 0) imu.getYawPitchRoll(angles);
  float raw[3];
  for (uint8_t i = 0; i < 3; ++i) raw[i] = float(Control::getAccelInput(i));
  float real[3];
  imu.getRealAccel(real, raw);
  lua_createtable(L, 0, 6);
  sensSetNumber(L, "r", angles[0]);
  sensSetNumber(L, "p", angles[1]);
  sensSetNumber(L, "y", angles[2]);
  sensSetNumber(L, "ax", real[0] / 2000.0f);
  sensSetNumber(L, "ay", real[1] / 2000.0f);
  sensSetNumber(L, "az", real[2] / 2000.0f);
  return 1;
}

// The transmitter's battery and the radio links as the status bar knows them.
int sensGetTxTelemetry(lua_State* L) {
  // Zeroed first, so a field that getStats leaves alone reads as 0.
  Stats stats = {};
  config.getStats(&stats, false);
  const bool charging = (config.getPowerStatus() & 0x08) != 0;
  lua_createtable(L, 0, 11);
  sensSetNumber(L, "txVoltage", lua_Number(stats.voltage) * 0.01);
  sensSetInteger(L, "txBattPercent", stats.percent);
  // The sign gives the direction: 500 is reported as -500 while charging.
  sensSetInteger(L, "txCurrent", charging ? -stats.current : stats.current);
  sensSetNumber(L, "txCapacity", lua_Number(stats.capacity * gen::kLuaTxCapacityScale));
  sensSetInteger(L, "rx1Percent", int8_t(txPercent1));
  sensSetInteger(L, "rx2Percent", int8_t(txPercent2));
  sensSetNumber(L, "rx1Voltage", lua_Number(rxVoltage1) * 0.01);
  sensSetNumber(L, "rx2Voltage", lua_Number(rxVoltage2) * 0.01);
  // The radio state keeps no quality figure of the 900 MHz link.
  sensSetInteger(L, "rxBPercent", 0);
  sensSetNumber(L, "rxBVoltage", lua_Number(rxVoltage900) * 0.01);
  const uint8_t antennas[6] = {txAntenna1, txAntenna2, txAntenna3, txAntenna4, txAntenna900a,
                               txAntenna900b};
  lua_createtable(L, 6, 0);
  for (int i = 0; i < 6; ++i) {
    // The byte is read as signed, so 200 is reported as -56.
    lua_pushinteger(L, int8_t(antennas[i]));
    lua_rawseti(L, -2, i + 1);
  }
  lua_setfield(L, -2, "RSSI");
  return 1;
}

const luaL_Reg sensorFunctions[] = {
    {"getTxTelemetry", sensGetTxTelemetry},
    {"getRawIMU", sensGetRawIMU},
    {"getIMU", sensGetIMU},
    {"getSensors", sensGetSensors},
    {"getSensorByID", sensGetSensorByID},
    {"getSensorValueByID", sensGetSensorValueByID},
    {"getInputs", sensGetInputs},
    {"getInputsVal", sensGetInputsVal},
    {"createSwitch", sensCreateSwitch},
    {"getSwitchInfo", sensGetSwitchInfo},
    {"getServos", sensGetServos},
    {"getDevices", sensGetDevices},
    {"getDeviceInfo", sensGetDeviceInfo},
    {nullptr, nullptr},
};

}  // namespace

// The array is static and ends with a null entry, so the pointer stays valid and can go straight
// to luaL_setfuncs.
const luaL_Reg* luaSystemSensorFunctions() { return sensorFunctions; }

// Hands out all waiting device answers in one call, each to the callback that sensDeviceCommand
// packed into its word, and ends when no response is left.
void Lua::LuaZetaBusTick() {
  Model* model = config.getModel();
  if (!model || !L) return;
  for (;;) {
    uint64_t word = 0;
    uint8_t data[CommandSlot::kDataSize + 8];
    uint8_t length = 0;
    bool got = false;
    {
      // The bracket covers only the fetch. The callback runs after it closes and may itself queue
      // a command, which opens a bracket of its own.
      EditBracket bracket(*model);
      got = Model::getDeviceStruct()->getResponseWithCode(&word, data, &length);
    }
    if (!got) break;
    // The command was sent without a callback: its answer is dropped, and the loop goes on to the
    // next one.
    if (word == 0) continue;
    // The third byte counts the bytes that follow it, so anything beyond is cut off: 12 bytes with
    // data[2] = 4 become 7. The length is only ever shortened, and data[2] is read only if it was
    // received.
    if (length > 2 && data[2] + 3 < length) length = uint8_t(data[2] + 3);
    const uint32_t appId = uint32_t(word >> 32);
    const int reference = int(int32_t(word & 0xFFFFFFFFu));
    // The length is passed along because the answer is binary and may contain zero bytes.
    if (length > 0)
      runLuaCb(appId, reference, "S", reinterpret_cast<const char*>(data), int(length));
    else
      runLuaCb(appId, reference, "");
    destroyCallback(reference);  // a command is answered once
  }
}
