// The hardware entry points that the firmware calls and a host provides.
// The emulator implements them with Qt; the tests with the headless host in tests/host.
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// Wall-clock time in milliseconds since 1970. The firmware keeps the low 32 bits.
uint64_t txGetTime(void);

// Key mask written by the host (one bit per ButtonCode) and read once per tick.
extern volatile uint32_t buttonStates;

// True while the emulated USB connection is on.
extern volatile uint8_t USB_Connected;

#ifdef __cplusplus
}
#endif
