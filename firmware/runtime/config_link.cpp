// What the settings read of the receiver link, and the rebinding that starts it afresh: the
// best antenna's signal, the receiver's voltage status. Both generations compile it.
#include <string.h>

#include "runtime/config.h"
#include "runtime/radio.h"
#include "runtime/txhelpers.h"

uint8_t Config::getRecvIntenzityNormalized() const {
  uint8_t best = txAntenna1 > txAntenna2 ? txAntenna1 : txAntenna2;
  if (trainerMode == TRAINER_DOUBLE_PATH) {
    if (txAntenna3 > best) best = txAntenna3;
    if (txAntenna4 > best) best = txAntenna4;
  }
  return getSignalFromRaw(best);
}

uint8_t Config::getRxVoltStatus() {
  // After an alarm (and after a flight) the status is ignored until the counter has run down;
  // at 200 it waits for the link before counting.
  if (rxAlarmCounter > 0) {
    if (rxAlarmCounter <= 199) rxAlarmCounter--;
    rxVoltStatus = 0;
    return 0;
  }
  return rxVoltStatus;
}

void Config::resetRxVoltStatus() {
  rxVoltStatus = 0;
  rxAlarmCounter = 199;
}

void Config::setRebindTX() {
  clearFlight();
  setConfigFlags(CF_REBIND);
  rxIdentifier1 = rxIdentifier2 = rxIdentifier900 = 0;
  rxVoltage1 = rxVoltage2 = rxVoltage900 = 0;
  memset(txTelemetryBuffered, 0, sizeof txTelemetryBuffered);
}
