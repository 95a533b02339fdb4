// The reduced output power of the range test, kept in the radio flags.
#include "runtime/config.h"
#include "runtime/radio.h"

void Config::setLowPower() { setConfigFlags(CF_LOW_POWER); }
void Config::setHighPower() { clearConfigFlags(CF_LOW_POWER); }
bool Config::isLowPower() const { return (loadConfigFlags() & CF_LOW_POWER) != 0; }
