// The receiver power command of the RC switch: the radio sends it for a few cycles.
#pragma once

#include <stdint.h>

// command 1 switches the receiver on, 0 off; `inverted` is the switch's polarity.
void sendRxPowerCommand(uint8_t command, bool inverted);
