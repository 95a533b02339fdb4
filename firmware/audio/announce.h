// What the model's sound decisions hand to the sound layer: sound files and spoken values,
// queued as SoundItem entries.
#pragma once

#include <stdint.h>

#include "audio/soundqueue.h"

class String;
struct AudioItem;
struct Telemetry;

namespace announce {

// The vibration that goes with an announcement that has none of its own: one short pulse of
// the left motor.
constexpr uint8_t kVibration = 2;

// Queues a sound file (may be empty) with the text shown while it plays and a vibration.
bool file(uint8_t source, int16_t tag, const char* name, const char* text, uint8_t vibration);
// Queues the spoken value of a record: the voice engine's file list, shown as
// "label value unit". Nothing is queued while the voice tables are not loaded.
bool value(const Telemetry& t, uint8_t source, int16_t tag);
// The same for several records spoken as one announcement (a time in hours, minutes and
// seconds).
bool values(const Telemetry* records, int count, uint8_t source, int16_t tag);
// Appends a text for the status line: UTF-8 as it is, terminal-device text converted.
void appendDisplayText(String& out, const char* text);

// The sound state of the alarms and event sounds back to the start: no pause, round robin at
// the start, nothing pending, the queue empty.
void reset();

}  // namespace announce
