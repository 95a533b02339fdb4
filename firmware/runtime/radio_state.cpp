// The radio state words and buffers, shared by both generations' settings.
#include <string.h>

#include "runtime/radio.h"
#include "runtime/txhelpers.h"

// Normal power is 1 << 13 = 0x2000; with the stop bits clear, neither link is held back.
uint16_t ConfigFlags = uint16_t(RF_POWER_NORMAL << CF_POWER_SHIFT);
uint8_t ConfigFlags2 = 0;
uint8_t ConfigFlags900 = 0;

uint32_t rxIdentifier1 = 0;
uint32_t rxIdentifier2 = 0;
uint32_t rxIdentifier3 = 0;
uint32_t rxIdentifier900 = 0;
uint16_t rxVoltage1 = 0;
uint16_t rxVoltage2 = 0;
uint16_t rxVoltage900 = 0;
uint16_t rxVoltage1MIN = 0;
uint16_t rxVoltage1MAX = 0;
uint16_t rxVoltage2MIN = 0;
uint16_t rxVoltage2MAX = 0;
uint8_t rxVoltStatus = 0;
uint8_t txAntenna1 = 0;
uint8_t txAntenna2 = 0;
uint8_t txAntenna3 = 0;
uint8_t txAntenna4 = 0;
uint8_t txAntenna900a = 0;
uint8_t txAntenna900b = 0;
// The timeouts start at the silence limit, so a receiver counts as lost until its first packet.
uint16_t packetTimeout1 = 2000;
uint16_t packetTimeout2 = 2000;
uint16_t packetTimeout900 = 2000;
uint8_t rxPowerFlags = 0;
uint8_t rxPowerTimeout = 0;
uint8_t rxPowerStatus = 0;
uint8_t rxSwitchChannel = 0;
uint8_t RFModulesDisabled = 0;
uint8_t txTelemetryBuffered[12] = {};
int16_t txPowerStatus = 0;
uint8_t txPercent1 = 0;
uint16_t PPMInputsAccepted = 0;
uint16_t studentInputsAccepted = 0;
uint8_t txRecvIntensity = 0;
uint8_t rxRecvIntensity = 0;
uint8_t txPercent2 = 0;
// The terminal keys in bits 4-7 are active low: 0xF0 means no key is pressed and both forwarding
// bits are off.
uint8_t RvButtons = 0xF0;
// The 16 blanks and the closing null fill the 17 bytes of a text buffer exactly.
#define KORVAN_BLANKS16 "                "
char ravletText1[kTerminalTextSize] = KORVAN_BLANKS16;
char ravletText2[kTerminalTextSize] = KORVAN_BLANKS16;
char ravletText3[kTerminalTextSize] = KORVAN_BLANKS16;
char ravletText4[kTerminalTextSize] = KORVAN_BLANKS16;
char ravletText900a[kTerminalTextSize] = KORVAN_BLANKS16;
char ravletText900b[kTerminalTextSize] = KORVAN_BLANKS16;
uint8_t studentInputs[64] = {};
uint8_t PPMInputs[16] = {};
uint8_t startCaught = 0;

// Builds the new word from a snapshot and stores it only if ConfigFlags is still that snapshot.
// With old 0x2004, mask 0x6000 and value 0x4000 the result is 0x4004; bits of value outside the
// mask are dropped.
void replaceConfigFlags(uint16_t mask, uint16_t value) {
  uint16_t old = loadConfigFlags();
  // A failed exchange loads the current word into old, so the next round keeps a bit that another
  // thread has just set.
  while (!__atomic_compare_exchange_n(&ConfigFlags, &old, uint16_t((old & ~mask) | (value & mask)),
                                      false, __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST)) {
  }
}

// Repeats the start values of the definitions above, so a changed start value or a new global has
// to be entered in both places.
void resetRadioState() {
  PPMInputsAccepted = studentInputsAccepted = 0;
  txRecvIntensity = rxRecvIntensity = 0;
  storeConfigFlags(uint16_t(RF_POWER_NORMAL << CF_POWER_SHIFT));
  ConfigFlags2 = 0;
  ConfigFlags900 = 0;
  rxIdentifier1 = rxIdentifier2 = rxIdentifier3 = rxIdentifier900 = 0;
  rxVoltage1 = rxVoltage2 = rxVoltage900 = 0;
  rxVoltage1MIN = rxVoltage1MAX = rxVoltage2MIN = rxVoltage2MAX = 0;
  rxVoltStatus = 0;
  txAntenna1 = txAntenna2 = txAntenna3 = txAntenna4 = 0;
  txAntenna900a = txAntenna900b = 0;
  packetTimeout1 = packetTimeout2 = packetTimeout900 = kPacketSilentMs;
  rxPowerFlags = rxPowerTimeout = rxPowerStatus = rxSwitchChannel = 0;
  RFModulesDisabled = 0;
  memset(txTelemetryBuffered, 0, sizeof txTelemetryBuffered);
  txPowerStatus = 0;
  txPercent1 = 0;
  txPercent2 = 0;
  RvButtons = 0xF0;
  char* const texts[] = {ravletText1, ravletText2, ravletText3, ravletText4, ravletText900a, ravletText900b};
  // Copying all 17 bytes restores the closing null as well.
  for (char* t : texts) memcpy(t, KORVAN_BLANKS16, kTerminalTextSize);
  memset(studentInputs, 0, sizeof studentInputs);
  memset(PPMInputs, 0, sizeof PPMInputs);
  startCaught = 0;
}

// Gives the first level whose inclusive upper bound reaches raw, so the table must stay ascending.
// Raw 7 is above 1, 3 and 6 but within 9, which gives level 3; anything above 31 gives 9.
uint8_t getSignalFromRaw(uint8_t raw) {
  static const uint8_t kUpper[9] = {1, 3, 6, 9, 12, 16, 20, 25, 31};
  for (uint8_t level = 0; level < 9; level++)
    if (raw <= kUpper[level]) return level;
  return 9;
}
