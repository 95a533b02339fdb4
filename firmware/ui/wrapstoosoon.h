// Moves past the end of a list that came too soon after the focus last moved to wrap around
// (the emulator's window-test trace reports them).
#pragma once

#include <stdint.h>

extern uint32_t uiWrapsTooSoon;
