// The hardware entry points that the firmware calls and a host provides.
// The emulator implements them with Qt; the tests with the headless host in tests/host.
#pragma once

#include <stdint.h>

#include <atomic>

extern "C" {

// Wall-clock time in milliseconds since 1970. The firmware keeps the low 32 bits.
uint64_t txGetTime(void);

// One line of the program's debug log (printf-style, no line feed needed).
void txDebug(const char* format, ...) __attribute__((format(printf, 1, 2)));

}

// State shared between the host's GUI thread and the firmware thread is atomic.

// Key mask written by the host (one bit per ButtonCode) and read once per tick.
extern std::atomic<uint32_t> buttonStates;

// True while the emulated USB connection is on.
extern std::atomic<uint8_t> USB_Connected;
