#include "runtime/rxpower.h"

#include "runtime/radio.h"

namespace {
constexpr uint8_t kRxPowerWait = 5;  // radio cycles the command is repeated
}  // namespace

void sendRxPowerCommand(uint8_t command, bool inverted) {
  rxPowerFlags = uint8_t(command + (inverted ? 0x02 : 0));
  rxPowerTimeout = kRxPowerWait;
}
