// The key mask as the key dispatch takes it, once per tick: the keys the host holds
// (buttonStates) and the keys it pressed since the last take, so that a key let go before the
// firmware's next tick (a slow tick, a quick tap) still reaches it, once.
#pragma once

#include <stdint.h>

#include <atomic>

#include "hal/hal.h"

// Keys the host pressed since the key dispatch last took the mask.
inline std::atomic<uint32_t> buttonTaps{0};
// The last mask the key dispatch took and how many times it took one (the emulator's trace).
inline std::atomic<uint32_t> buttonsTaken{0};
inline std::atomic<uint32_t> buttonReads{0};

inline uint32_t takeButtons() {
  const uint32_t mask = buttonStates.load() | buttonTaps.exchange(0);
  buttonsTaken.store(mask);
  buttonReads.fetch_add(1);
  return mask;
}
