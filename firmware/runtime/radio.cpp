/*
 * Carries out the settings' radio requests by changing the shared flag words and receiver values
 * that the radio drivers work from. Bits of ConfigFlags change only through the atomic helpers,
 * while signal queries go to the active model and button control to the terminal.
 */
#include "model/model.h"
#include "model/ravletterminal.h"
#include "runtime/config.h"
#include "runtime/radio.h"
#include "runtime/rxpower.h"

// RF_POWER_HIGH, for example, is 2 << 13 = 0x4000 inside the mask. Only RF_POWER_MAX also turns on
// the 900 MHz high-power bit; each lower level clears it.
void Config::setOutputPower(RF_Power power) {
  rfPower = power;
  replaceConfigFlags(CF_POWER_MASK, uint16_t(power << CF_POWER_SHIFT));
  setBackupPower(power == RF_POWER_MAX);
  markModified();
}

void Config::setBackupPower(uint8_t on) {
  if (on) ConfigFlags900 |= CF900_HIGH_POWER;
  else ConfigFlags900 &= uint8_t(~CF900_HIGH_POWER);
}

void Config::setRejectRX900() { rxIdentifier900 = 0; }


void Config::setRxPowerCommand(uint8_t command, bool flag) { sendRxPowerCommand(command, flag); }

void Config::clearFlight() {
  rxAlarmCounter = 200;
  rxVoltage1MIN = rxVoltage1MAX = rxVoltage2MIN = rxVoltage2MAX = 0;
}

void Config::setEnabled900(bool enabled, bool b) {
  if (enabled) ConfigFlags900 |= CF900_ENABLED;
  else ConfigFlags900 &= uint8_t(~CF900_ENABLED);
  // This bit is stored inverted: it is set when the argument is false.
  if (!b) ConfigFlags900 |= CF900_NOT_B;
  else ConfigFlags900 &= uint8_t(~CF900_NOT_B);
}

void Config::stopTransmitting() { setConfigFlags(CF_STOP_TX1 | CF_STOP_TX2); }
void Config::stopTransmitting1() { setConfigFlags(CF_STOP_TX1); }
void Config::stopTransmitting2() { setConfigFlags(CF_STOP_TX2); }
void Config::startTransmitting1() { clearConfigFlags(CF_STOP_TX1); }
void Config::startTransmitting2() { clearConfigFlags(CF_STOP_TX2); }

void Config::setLED(int16_t level) {
  // Hysteresis: the LED goes off above 600 and on again at 399 or below.
  if (level > 600) ConfigFlags2 &= uint8_t(~CF2_POWER_LED);
  else if (level <= 399) ConfigFlags2 |= CF2_POWER_LED;
}

void Config::setStartCaught() { startCaught = 1; }
int16_t Config::getPowerStatus() const { return txPowerStatus; }

void Config::stopRvButtons() { RavletTerminal::stopButtons(); }
void Config::startRvButtons() { RavletTerminal::startButtons(); }

// A set top bit in lockOwner means free, so owner codes must stay below 0x80. The lock doesn't
// nest: a second request fails even for its holder, and only the holder's code releases it.
bool Config::setLocked(char owner, bool lock) {
  if (lock) {
    if (!(lockOwner & 0x80)) return false;
    lockOwner = uint8_t(owner);
    return true;
  }
  if (lockOwner != uint8_t(owner)) return false;
  lockOwner = 255;
  return true;
}

bool Config::hasSignal() { return getModel()->receiverLinkUp(trainerMode); }

bool Config::hasSignal900() { return getModel()->receiver900LinkUp(); }
