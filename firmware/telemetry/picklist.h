// The pick list of displayable values that the layout, alarm, voice and control forms offer:
// the empty choice, the transmitter's system values, the running applications' values, the
// model's timers, its sensors and the values decoded from bus devices.
#pragma once

#include <stdint.h>

#include "model/records.h"
#include "runtime/fwstring.h"
#include "runtime/vector.h"

class Model;

namespace picklist {
enum : uint8_t {
  SENSORS = 1,
  TIMERS = 2,
  DEVICE_VALUES = 4,
  SYSTEM = 8,
  EMPTY = 16,
  DATE_AND_GPS = 32,
  LUA = 64,
  CONVERTED_UNITS = 128,
  ALL = 255,
};

// The system values in the order they are offered: identifier and label text.
struct SystemValue {
  int32_t id;
  int message;
};

// The application runtime appends its registered values (label and a choice of kind 4) here
// once it runs; until then no application values are offered.
typedef void (*LuaValues)(Vector<String*>& labels, Vector<TimerTelemList>& choices);
void setLuaValues(LuaValues hook);
// The size mode with which an application registered the value of a layout item (kind 4):
// 0 single or double as the item asks, 1 a small item, 2 double, others a whole group; -1
// when no application registered it. The application runtime installs the answer.
typedef int (*LuaValueSize)(const TimerTelemList& item);
void setLuaValueSize(LuaValueSize hook);
int luaValueSize(const TimerTelemList& item);

// The section an entry belongs to: EMPTY for the empty choice (kind 0, or identifier and
// parameter both 0), TIMERS, SENSORS, DEVICE_VALUES (a system value of identifier 14), SYSTEM
// or LUA; 0 for kinds 5 to 7.
uint8_t getMaskType(const TimerTelemList& entry);

// The value pickers' top list: the sections in display order, with the message of their text
// (0: the text "Lua") and their picture.
enum Picture : uint8_t { PICTURE_SYSTEM, PICTURE_TIMER, PICTURE_APP, PICTURE_SERVOS, PICTURE_SENSORS };
struct Category {
  uint8_t mask;
  int message;
  Picture picture;
};
constexpr int kCategories = 5;
extern const Category CATEGORIES[kCategories];
// The category of a section bit; null for EMPTY and bits without a page.
const Category* category(uint16_t mask);
// True when the entry is listed on the page of the section: its kind is the section's and,
// for system values, its identifier is 14 exactly on the device values' page.
bool listedIn(const TimerTelemList& entry, uint16_t mask);
// The sections the entries fall into (an OR of getMaskType).
uint8_t presentSections(const Vector<TimerTelemList>& entries);
}  // namespace picklist

// Appends to both vectors in step (label i names choice i) the sections the flags select.
// The labels are new strings that the caller deletes.
void appendTelemetry(Model* model, Vector<String*>& labels, Vector<TimerTelemList>& choices, uint8_t flags);
