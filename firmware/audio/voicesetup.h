// What both generations' voice output forms keep and change in the model: the timer choices,
// the lap row's rule, the repeat countdown, the bits of the three receiver values, which
// telemetry entries are listed and in what order, the value pick list of single announcements
// and how a pick is stored; and the message ids the forms share.
#pragma once

#include <stdint.h>

#include "model/model.h"
#include "runtime/fwstring.h"
#include "runtime/vector.h"
#include "telemetry/picklist.h"

namespace voicesetup {

// The message ids both generations' voice forms show.
enum Text : int {
  TXT_OK = 10,
  TXT_SECONDS = 27,
  TXT_TELEMETRY = 45,
  TXT_SWITCH = 140,
  TXT_TIMER = 182,
  TXT_SENSOR = 370,
  TXT_REPEAT = 374,
  TXT_TITLE = 474,
  TXT_LOW = 481,  // "Low", "Medium", "High" follow
};

// The range of the repeat interval on the forms, in seconds.
constexpr int32_t kMaxTimeout = 120;
// The value pick list: "...", the four receiver values, then the model's values.
constexpr int kFixedItems = 5;
constexpr uint8_t kPickFlags = 135;
extern const uint8_t ParamList[kFixedItems];

// Inside the model's editing bracket: "..." and the names of the model's timers with their
// ids; returns the entry of the chosen timer (0 when none or when its timer is gone; such an
// id is then cleared).
int timerChoices(Model* model, Vector<String*>& names, Vector<int16_t>& ids);
// The timer of choice `pick` is a lap timer.
bool lapTimer(Model* model, const Vector<int16_t>& ids, int pick);
// The repeat interval that a form stores: the box's value, except that a stored interval
// beyond the box's range stays as it is until the box itself is changed.
uint8_t timeoutToStore(uint8_t stored, int32_t boxValue, bool boxChanged);

// What the voice output form's boxes show; stored all at once on any change, which also restarts
// the repeat count.
struct OutputBoxes {
  int timerPick;
  SwitchItem timerSwitch, repeatSwitch, triggerSwitch;
  int32_t timeout;
  bool timeoutChanged;  // the interval's own box changed
};
void storeOutput(VoiceConfig& vc, const Vector<int16_t>& ids, const OutputBoxes& boxes);
// The F1 caption: the seconds left of the repeat interval (reads the model in its own bracket).
void repeatCaption(Model* model, String& out);

// Receiver rows: 0 the receiver voltage, 1 antenna 1, 2 antenna 2.
constexpr int kReceiverRows = 3;
bool receiverRepeat(const VoiceConfig& vc, int row);
bool receiverTrigger(const VoiceConfig& vc, int row);
int receiverPriority(const VoiceConfig& vc, int row);
// Flip the repeat or trigger bit of a row; returns the new state.
bool toggleReceiver(VoiceConfig& vc, int row, bool repeat);
void setReceiverPriority(VoiceConfig& vc, int row, int priority);
// The row's label: "Voltage Rx", "Antenna 1", "Antenna 2".
void receiverLabel(int row, String& out);

// How the sensors form lists a telemetry entry.
enum Listing { NOT_LISTED, HEADING, VALUE_ROW };
Listing listing(const Telemetry& t);
// One line of the sensors form, in the form's order: the receiver rows (receiver 0 to 2, no id),
// then for each listed telemetry entry a device heading or a value row with its flags.
struct SensorRow {
  Listing kind;  // HEADING or VALUE_ROW
  int receiver;  // the receiver row, -1 for telemetry entries
  const String& label;
  bool repeat, trigger;
  int priority;
  uint32_t id;
  uint8_t param;
};
// Visits the lines inside the model's editing bracket, which it opens and closes itself.
void sensorRows(Model* model, void (*visit)(void* context, const SensorRow& row), void* context);
template <typename F>
void sensorRows(Model* model, F visit) {
  sensorRows(model, [](void* c, const SensorRow& row) { (*static_cast<F*>(c))(row); }, &visit);
}
// Flip a sensor's repeat or trigger flag; returns the new state.
bool toggleSensor(Telemetry& t, bool repeat);

// Inside the model's editing bracket: the value pick list of single announcements.
void pickList(Model* model, Vector<String*>& names, Vector<TimerTelemList>& items);
// The pick-list entry an announcement shows: "..." for id and parameter 0, else the first
// entry with its id, parameter and kind (kinds 2 and 3 alike), else "...".
int itemFor(const Vector<TimerTelemList>& items, const VoiceTelemetry& v);
// Store pick-list entry `pick` as the announcement's value ("..." clears it).
void storePick(VoiceTelemetry& v, const Vector<TimerTelemList>& items, int pick);

}  // namespace voicesetup
