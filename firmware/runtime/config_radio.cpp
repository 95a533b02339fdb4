// The settings' radio switches that both generations share: they only set the radio state
// globals and flags, whichever generation's Config calls them.
#include "runtime/config.h"
#include "runtime/radio.h"

void Config::setOnline(bool online) {
  if (online) clearConfigFlags(CF_OFFLINE);
  else setConfigFlags(CF_OFFLINE);
}

bool Config::isOnline() const { return (loadConfigFlags() & CF_OFFLINE) == 0; }
void Config::setModuleBlocked(uint8_t blocked) {
  RFModulesDisabled = blocked;
  if (blocked == 0) clearConfigFlags(CF_OFFLINE);
}

uint8_t Config::getModuleBlocked() const { return RFModulesDisabled; }
uint32_t Config::getActualRXID1() const { return rxIdentifier1; }
uint32_t Config::getActualRXID2() const { return rxIdentifier2; }
uint8_t Config::getRxBindLowSignal() {
  if (rxAlarmCounter > 0 || !checkRxStrength || bindLowSignal) return 0;
  const uint8_t antennas[4] = {txAntenna1, txAntenna2, txAntenna3, txAntenna4};
  const int n = trainerMode == TRAINER_DOUBLE_PATH ? 4 : 2;
  for (int i = 0; i < n; i++) {
    if (antennas[i] >= 2 && antennas[i] <= 31) {
      bindLowSignal = 1;
      return uint8_t(i + 1);
    }
  }
  return 0;
}

void Config::setTurnOff() { setConfigFlags(CF_TURNING_OFF); }
bool Config::isTurningOff() const { return (loadConfigFlags() & CF_TURNING_OFF) != 0; }

void Config::setPairingTX1() {
  rxIdentifier1 = 0;
  setConfigFlags(CF_PAIR1);
}

void Config::setPairingTX2() {
  rxIdentifier2 = 0;
  setConfigFlags(CF_PAIR2);
}

// The receiver power switch: discovery (flags 8) with its time-out of 5; with clearStatus the
// receiver's answer to the switch protocol is forgotten.
void Config::setDiscoveryTX3(bool clearStatus) {
  rxPowerFlags = 8;
  rxPowerTimeout = 5;
  if (clearStatus) rxPowerStatus &= uint8_t(~0x80);
}

// The receiver power switch: pairing mode, with its time-out of 5.
void Config::setPairingTX3() {
  rxPowerFlags = 4;
  rxPowerTimeout = 5;
  rxIdentifier3 = 0;
  rxSwitchChannel = 0;
}

void Config::setRejectRX1() {
  rxIdentifier1 = 0;
  setConfigFlags(CF_REJECT1);
}

void Config::setRejectRX2() {
  rxIdentifier2 = 0;
  setConfigFlags(CF_REJECT2);
}

void Config::setPairingTX900() {
  rxIdentifier900 = 0;
  ConfigFlags900 |= CF900_PAIR;
}

void Config::set24ChanEnabled() { ConfigFlags2 |= CF2_24CH; }
void Config::set24ChanDisabled() { ConfigFlags2 &= uint8_t(~CF2_24CH); }
