/*
 * Builds the list of values a user can pick, as label strings with matching choices, and sorts
 * finished choices into sections. appendTelemetry adds the sections in a fixed order, and its own
 * entries go through pickAppend, which keeps both vectors the same length. Application values come
 * from hooks that are null until the runtime installs them. The remaining functions work on the
 * kind, identifier and parameter of a choice, so they need neither the labels nor the model.
 */
#include "telemetry/picklist.h"

#include "devices/devices.h"
#include "model/model.h"
#include "runtime/config.h"
#include "runtime/locale.h"
#include "runtime/txhelpers.h"
#include "telemetry/telemetry.h"

namespace {

constexpr int kMsgNone = 25;
constexpr int kMsgTimer = 182;
constexpr int kMsgPin = 694;
constexpr int kMsgAntenna = 377;
constexpr int32_t kAntenna900 = 13;
constexpr int32_t kMemory = 6;
constexpr int kMsgMemory = 387;

// Identifiers 2 and 13 share message 377, which is why appendTelemetry adds " 900MHz" to the
// latter.
const picklist::SystemValue kPickSystemValues[] = {
    {1, 65}, {4, 258}, {9, 259}, {2, 377}, {kAntenna900, kMsgAntenna}, {5, 303},
    {7, 395}, {10, 446}, {8, 115}, {11, 620},
};

picklist::LuaValues luaValuesHook = nullptr;
picklist::LuaValueSize luaValueSizeHook = nullptr;

// Appends a label and its choice; a label that cannot be stored drops the choice as well.
void pickAppend(Vector<String*>& labels, Vector<TimerTelemList>& choices, String* label,
                const TimerTelemList& choice) {
  const unsigned before = labels.count;
  labels.append(label);
  // An unchanged count is the sign that the append failed.
  if (labels.count == before) {
    delete label;
    return;
  }
  const unsigned choicesBefore = choices.count;
  choices.append(choice);
  if (choices.count == choicesBefore) {
    delete label;
    // Takes the label back out by restoring the count. Without this, each later label would stand
    // beside the wrong choice.
    labels.count = uint16_t(before);
  }
}

}  // namespace

void picklist::setLuaValues(LuaValues hook) { luaValuesHook = hook; }
void picklist::setLuaValueSize(LuaValueSize hook) { luaValueSizeHook = hook; }
int picklist::luaValueSize(const TimerTelemList& item) { return luaValueSizeHook ? luaValueSizeHook(item) : -1; }

void appendTelemetry(Model* model, Vector<String*>& labels, Vector<TimerTelemList>& choices, uint8_t flags) {
  if (flags & picklist::EMPTY)
    pickAppend(labels, choices, new String(locale.get(kMsgNone)), TimerTelemList(DISPLAYED_NONE, 0));
  if (flags & picklist::SYSTEM) {
    for (const picklist::SystemValue& v : kPickSystemValues) {
      String* label = new String(locale.get(v.message));
      if (v.id == kAntenna900) label->append(" 900MHz");
      pickAppend(labels, choices, label, TimerTelemList(DISPLAYED_SYSTEM, v.id));
    }
    if (config.debug)
      pickAppend(labels, choices, new String(locale.get(kMsgMemory)), TimerTelemList(DISPLAYED_SYSTEM, kMemory));
  }
  if ((flags & picklist::LUA) && luaValuesHook) luaValuesHook(labels, choices);
  // The sections above need no model and are already in the list; those below read it.
  if (!model) return;
  // Stays open until the function returns, so it spans the timers, sensors and device values.
  EditBracket bracket(*model);
  if (flags & picklist::TIMERS) {
    for (int i = 0; Timer* t = model->getTimer(i); ++i) {
      String* label = new String(locale.get(kMsgTimer));
      label->append(": ");
      // A timer without a name shows the same text as the empty choice.
      label->append(t->name.length ? t->name.data : locale.get(kMsgNone).data);
      pickAppend(labels, choices, label, TimerTelemList(DISPLAYED_TIMER, t->id));
    }
  }
  if (flags & picklist::SENSORS) {
    const Telemetry* device = nullptr;
    for (int i = 0; Telemetry* t = model->getTelemetry(i); ++i) {
      // A parameter of 0 marks a device's name entry. It is not offered itself but remembered as
      // the prefix for the values that follow it.
      if (t->param == 0) {
        device = t;
        continue;
      }
      if ((t->dataType == Telemetry::TYPE_DATE_TIME || t->dataType == Telemetry::TYPE_GPS) &&
          !(flags & picklist::DATE_AND_GPS))
        continue;
      String* label = new String();
      // The identifier check keeps the previous device's name off a sensor whose own device has no
      // name entry.
      if (device && device->id == t->id) {
        appendStringFromRavlet(*label, device->label);
        label->append(": ");
      }
      appendStringFromRavlet(*label, t->label);
      label->append(" [");
      appendStringFromRavlet(*label, (flags & picklist::CONVERTED_UNITS) ? t->getConvertedUnit() : t->unit);
      label->append("]");
      pickAppend(labels, choices, label, TimerTelemList(DISPLAYED_SENSOR, int32_t(t->id), t->param));
    }
  }
  if (flags & picklist::DEVICE_VALUES) {
    // Choices number the slots from 1, as getInnerTelemetry expects. Free slots are skipped but
    // still counted: with slots 0 and 2 in use, the parameters are 1 and 3.
    for (int i = 1; IQSParam* p = model->getIQSTelemetryParam(i - 1); ++i) {
      if (p->deviceId == 0 || p->param == 0) continue;
      String* label = new String();
      if (const Device* d = deviceSettings.getDeviceById(p->deviceId)) {
        appendStringFromRavlet(*label, d->name);
        label->append(' ');
      } else {
        // The slot remains selectable when its device is not known; dots stand in for the name.
        label->append(" ... ");
      }
      label->append(locale.get(kMsgPin));
      label->append(' ');
      label->uint2string(p->param, 0, 0, '.', false);
      label->append(": ");
      appendStringFromRavlet(*label, p->label);
      label->append(" [");
      appendStringFromRavlet(*label, p->unit);
      label->append("]");
      pickAppend(labels, choices, label,
                 TimerTelemList(DISPLAYED_SYSTEM, int32_t(Telemetry::kDeviceSlotsId), uint8_t(i)));
    }
  }
}

uint8_t picklist::getMaskType(const TimerTelemList& e) {
  // Tested before the kind, so an entry of kind 1 with identifier and parameter 0 is EMPTY, not
  // TIMERS.
  if (e.id == 0 && e.param == 0) return EMPTY;
  switch (e.kind()) {
    case 0: return EMPTY;
    case 1: return TIMERS;
    case 2: return SENSORS;
    case 3: return e.id == 14 ? DEVICE_VALUES : SYSTEM;
    case 4: return LUA;
    default: return 0;
  }
}

const picklist::Category picklist::CATEGORIES[picklist::kCategories] = {
    {SYSTEM, 57, PICTURE_SYSTEM},        {TIMERS, 71, PICTURE_TIMER}, {LUA, 0, PICTURE_APP},
    {DEVICE_VALUES, 693, PICTURE_SERVOS}, {SENSORS, 45, PICTURE_SENSORS},
};

// Compares the whole mask, so a combination such as SYSTEM | TIMERS (10) finds no category.
const picklist::Category* picklist::category(uint16_t mask) {
  for (const Category& c : CATEGORIES)
    if (c.mask == mask) return &c;
  return nullptr;
}

// Goes by kind first and does not treat identifier and parameter 0 as empty, unlike getMaskType.
// The mask must be a single section bit.
bool picklist::listedIn(const TimerTelemList& e, uint16_t mask) {
  switch (mask) {
    case TIMERS: return e.kind() == 1;
    case SENSORS: return e.kind() == 2;
    case SYSTEM: return e.kind() == 3 && e.id != 14;
    case DEVICE_VALUES: return e.kind() == 3 && e.id == 14;
    case LUA: return e.kind() == 4;
    default: return false;
  }
}

uint8_t picklist::presentSections(const Vector<TimerTelemList>& entries) {
  uint8_t present = 0;
  // A sensor (1) and a device value (4) together give 5; an empty list gives 0.
  for (unsigned i = 0; i < entries.count; ++i) present |= getMaskType(entries[i]);
  return present;
}
