// The rules of the alarm list and alarm editor that both generations' forms share: the texts
// of an alarm's row, the live value line, the pick-list entry of the watched value and what a
// new pick writes into the alarm.
#pragma once

#include <stdint.h>

#include "model/records.h"
#include "runtime/fwstring.h"
#include "runtime/vector.h"

class Model;

namespace alarmedit {

constexpr uint8_t kKindSensor = 2;
constexpr uint8_t kKindDevice = 3;
// The pick list of watched values: none, the model's sensors and device values.
constexpr uint8_t kPickFlags = 0x15;
constexpr int32_t kThresholdLimit = 999000;

// Sensor-ID 0, Sensor-Param 1: the receiver's supply voltage, always compared as "below".
inline bool isReceiverAlarm(const AlarmSound& a) { return a.sensorId == 0 && a.sensorParam == 1; }
inline uint8_t kind(const AlarmSound& a) { return a.flagsA & AlarmSound::STYPE_MASK; }
inline uint8_t repeat(const AlarmSound& a) {
  return uint8_t((a.flagsA & AlarmSound::REPEAT_MASK) >> AlarmSound::REPEAT_SHIFT);
}
// The model's alarms, each call inside the model's editing bracket: their number; a new alarm
// appended (its index, or -1 when the model holds no more); alarm index deleted (false when
// there is none, and on corvina-sim for the first, which that model keeps).
int alarmCount(Model* m);
int addAlarm(Model* m);
bool canDelete(Model* m, int index);
bool deleteAlarm(Model* m, int index);

// Opens the model's editing bracket on alarm index; null, with the bracket closed again, when
// the model has no such alarm.
AlarmSound* beginEdit(Model* m, int index);
// Each in its own editing bracket: alarm index exists and is switched on; its vibration played
// (none when it has no vibration).
bool isActive(Model* m, int index);
void playVibration(Model* m, int index);

// "Repeat" steps 0, 1, 2, 0, ...; the new value.
uint8_t stepRepeat(AlarmSound& a);

// A sensor's label or unit: device text for sensors, as it is for other kinds.
void appendText(String& out, const char* text, uint8_t kind);
// The label and condition texts of an alarm's row in the list ("..." and no condition for a
// value the model does not have).
void describe(Model* m, const AlarmSound& a, String& label, String& condition);
// The live value line: "N/A", "-" or the value with its unit, followed by the converted value
// and threshold when the sensor has a unit chosen.
void formatValueLine(Model* m, const AlarmSound& a, String& out);
// The pick-list entry of the alarm's watched value (sensors and device values count as one
// kind); 0 ("...") when none matches.
int sensorEntry(const Vector<TimerTelemList>& entries, const AlarmSound& a);
// A pick of entry (null or "...": none) written into the alarm when it names another value:
// identity, parameter, kind and the decimals of the value. True when it changed.
bool pickValue(Model* m, AlarmSound& a, const TimerTelemList* entry);

// The pre-flight list: one line for each alarm taking part in the pre-flight check, not yet
// acknowledged and watching a value the model knows ("Alarm: <label> > <threshold><unit>
// (<value>)"); the lines are the caller's. acknowledgeAll marks every alarm of the model.
void preflightLine(const AlarmSound& a, const Telemetry& t, String& out);
void preflightLines(Model* m, Vector<String*>& lines);
void acknowledgeAll(Model* m);

}  // namespace alarmedit
