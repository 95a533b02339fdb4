// The model's telemetry outside the Model class: the bus frame descrambler, the alarm codes
// that sensors send, and the telemetry log writer's process-wide state.
#pragma once

#include <stdint.h>
#include <stdio.h>

#include "korvan/telemetrybus.h"
#include "model/model.h"

class String;

// Holds the model's edit bracket for a scope unless the caller holds it already; `changed`
// is handed to Model::finishEditing.
class EditBracket {
public:
  explicit EditBracket(Model& m) : m_(m), took_(m.startEditingIf()) {}
  ~EditBracket() {
    if (took_) m_.finishEditing(changed);
  }
  EditBracket(const EditBracket&) = delete;
  EditBracket& operator=(const EditBracket&) = delete;
  bool changed = false;

private:
  Model& m_;
  bool took_;
};

// Bus telemetry frames (packet kind 2).
namespace telemetryframe {
constexpr uint8_t kKindTelemetry = 2;
constexpr uint8_t kKindDevice = 6;
constexpr uint8_t kTelemetryNibble = 0x0F;  // low nibble of byte 1 of a telemetry frame
constexpr uint8_t kPlainMarker = korvan::telemetrybus::kPlainMarker;  // byte 4 of a frame sent unscrambled
constexpr uint8_t kMorseClass = '#';        // byte 2 of an alarm frame with a Morse letter
enum : uint8_t { TYPE_TEXT = 0, TYPE_DATA = 1, TYPE_MESSAGE = 2 };
constexpr int kBodyStart = 8;
constexpr int kMaxItems = 15;
constexpr int kMaxMessageText = 17;
}  // namespace telemetryframe

// The frames' running-XOR scrambler: the first six bytes feed the state and stay as they
// are, every later byte is XORed with it. The same call scrambles and descrambles.
void crypt_data(uint8_t* buffer, uint8_t length);

// Alarm letters received from sensors: the pending Morse letter and vario alarm (0 none).
extern uint8_t morseAlarm;
extern uint8_t varioAlarm;
extern uint16_t varioAlarmTimeout;

// The telemetry log writer ("./Log/<date>/<time>.log").
namespace telemetrylog {

// The rows of the applications' log variables; the application runtime installs them.
// header: one header row per variable, -1 when a write failed, else 0. values: the value
// rows of the given time, non-zero when it failed.
struct AppRows {
  int (*header)(String& line, FILE** file) = nullptr;
  int (*values)(String& line, FILE** file, uint32_t time) = nullptr;
};
void setAppRows(const AppRows& rows);

// Whether the model wants a log now: logging on in the settings and not disabled, no user
// lock, the model's trigger, the application runtime running and the radio on line.
bool wanted(Model& model);
// One tick of the writer after the ageing pass, with `want` as the decision of wanted().
void run(Model& model, int16_t tickMs, bool want);
// The ageing pass (values and device-telemetry slots grow older, labels are translated once)
// followed by run(), after the servo telemetry decoder's feed where the generation has one.
// Model::checkSaveTelemetry is tick(model, ms, wanted(model)).
void tick(Model& model, int16_t tickMs, bool want);
// The path of the open log ("./Log/..."), empty when none is open.
const char* currentPath();
// Notes the bus device and class of a device message just shown on the status line, so its
// log row carries them.
void noteDeviceMessage(uint32_t deviceId, uint8_t cls, uint8_t type);
// Back to the start state (no file, accumulators 0, no message seen).
void reset();

}  // namespace telemetrylog
