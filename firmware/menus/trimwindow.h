// The trim window's rules that both generations' trim windows follow: the automatic trimming
// they show and switch, the close after five seconds without trim activity, and the trims'
// values as shown.
#pragma once

#include <stdint.h>

class Model;

struct TrimWindowState {
  bool shownOn = false;
  int16_t idleMs = 0;
};

enum TrimWindowLook : uint8_t {
  TRIM_AUTO_ON,        // automatic trimming runs: the key framed
  TRIM_AUTO_OFF,       // off, the key switches it on
  TRIM_AUTO_SWITCHED,  // off, a switch rules it: the key dimmed
  TRIM_CLOSE,          // idle too long: the window closes
};

// Whether automatic trimming runs now: the model's flag, and no switch or the switch on.
bool trimAutoActive(Model* model);
// Opening: the shown state; an assigned switch sets the model's flag.
void trimWindowOpen(Model* model, TrimWindowState* state);
// Leaving by a key: automatic trimming off (the model marked changed).
void trimWindowLeave(Model* model);
// The window's key: off when shown on, else on.
void trimWindowToggle(Model* model, const TrimWindowState& state);
// Every 100 ms: the look of the key; TRIM_CLOSE after 5 s without trim activity or keys while
// automatic trimming is off (the flag is then cleared).
TrimWindowLook trimWindowTick(Model* model, TrimWindowState* state);
// A trim in percent as the window shows it (the opposite sign when its function's control is
// reversed); *function gets the trim's function code (0: none).
int trimWindowValue(Model* model, int slot, int16_t* function);
