// What the model's alarm check reads of the link: the receiver's voltage status and whether
// there is a signal.
#include "runtime/config.h"
#include "runtime/radio.h"

uint8_t Config::getRxVoltStatus() {
  // After an alarm (and after a flight) the status is ignored until the counter has run down;
  // at 200 it waits for the link before counting.
  if (rxAlarmCounter > 0) {
    if (rxAlarmCounter <= 199) rxAlarmCounter = int16_t(rxAlarmCounter - 1);
    rxVoltStatus = 0;
    return 0;
  }
  return rxVoltStatus;
}

void Config::resetRxVoltStatus() {
  rxVoltStatus = 0;
  rxAlarmCounter = 199;
}

bool Config::isSignal(bool* pending) {
  if (pending) *pending = false;
  return !hooks.isSignal || hooks.isSignal();
}
