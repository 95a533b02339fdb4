// The model's share of the form stack's tick while a form is open: trims, the timer
// announcement that is due, the end of the start-up check, and in one edit bracket the
// controls, the bus bridge, switches, sequencers, timers and the channel outputs.
#pragma once

#include <stdint.h>

#include "model/records.h"

struct AudioItem;

// What the tick leaves to the sound, logging and application code (each may be null).
struct ModelTickHooks {
  // Event sounds, alarms, voice output, the audio player and the log writer, before the trims.
  void (*soundsAndLog)(int16_t elapsed) = nullptr;
  // One loop step of the Lua applications, after the trims.
  void (*luaStep)() = nullptr;
  // Plays the timer announcement that has just become due.
  void (*playTimerSound)(const AudioItem& item, uint8_t vibration) = nullptr;
};

ModelTickHooks& modelTickHooks();

// One tick of the current model with the milliseconds since the previous tick. The channel
// outputs of the tick are left in the servos (their last values).
void runModelTick(int16_t elapsed);
