// What the sensor set-up form does apart from its rows, the same in both generations: the
// unit tables offered for a sensor's unit, the texts of a device and of a unit, the live text
// of a value, deleting a sensor (remembered so that the detection does not add it again while
// the form is open) and storing the logging and unit choices in the model.
#pragma once

#include <stdint.h>

#include "model/model.h"
#include "runtime/fwstring.h"
#include "runtime/vector.h"

namespace sensorsetup {

constexpr int kMaxDeleted = 80;
constexpr int kNameLength = 14;  // characters of a renamed device
constexpr int kModelRunning = 4;

// The unit table offered for a sensor unit, with its length; null for other units.
const char* const* unitTable(const char* unit, int* count);
// The unit shown as text for a unit without a table ("°F" for a Celsius unit while the
// settings show Fahrenheit).
void unitText(const char* unit, String* out);
// A device's name row: its label, and its id (low half first) while debugging.
void deviceNameText(const Telemetry& t, String* out);
// The live text of a sensor: date and time, a GPS coordinate, or the converted value with its
// unit ("-" without a value to show). `second` is the current second, `running` the model's
// run state.
void valueText(const Telemetry& t, uint32_t second, bool running, String* out);
// The model's record of a sensor and its index; null when there is none.
Telemetry* find(Model* m, uint32_t id, uint8_t param, int* index = nullptr);
int count(Model* m);
// Removes the sensor, and the device's name entry when no value of the device is left; the
// sensor is remembered in `deleted` (at most kMaxDeleted, once).
void deleteSensor(Model* m, Vector<TimerTelemList>* deleted, uint32_t id, uint8_t param);
// Removes again what was deleted and the detection has added back.
void dropDeleted(Model* m, Vector<TimerTelemList>* deleted);
// The forms' F4 on a row (in its own editing bracket): deletes the row's sensor; false when the
// row shows none.
bool deleteRow(Model* m, Vector<TimerTelemList>* deleted, const TimerTelemList& row);
// The forms' tick (in its own editing bracket): drops again what was deleted and hands the
// current name of each row's sensor to `rename` (rows whose sensor is gone are passed over);
// returns the number of sensors the model now has.
int refreshRows(Model* m, Vector<TimerTelemList>* deleted, const Vector<TimerTelemList>& rows,
                void (*rename)(void* context, int row, const String& name), void* context);
// The choice of one sensor row: logged or not and the unit entry (0 for a row without units).
struct RowChoice {
  uint32_t id;
  uint8_t param;
  bool logged;
  int unit;
};
// Stores the receiver logging flag and every row's choice in the model.
void applyChoices(Model* m, bool logReceiver, const RowChoice* rows, int n);

// What the transmitter logs about itself: alarms and messages, and four controls.
constexpr int kLoggedControls = 4;
bool logsAlarms(const Model* m);
void applyTransmitterLogging(Model* m, bool alarms, const SwitchItem* controls);

}  // namespace sensorsetup
