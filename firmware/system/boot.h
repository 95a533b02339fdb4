// State of the transmitter's start: hardware status values that the start-up screens read
// (the emulator never changes them) and the service record.
#pragma once

#include <stdint.h>

// Set after the boot loader has been replaced; the number of the last reset's cause (0 none).
extern uint8_t bldrOverwritten;
extern uint8_t resetSource;

// The service record: a buffer it owns and whether the transmitter identities changed.
struct ServiceMode {
  uint8_t* buffer = nullptr;
  uint8_t idsChanged = 0;

  ServiceMode() = default;
  ~ServiceMode() { delete[] buffer; }
  ServiceMode(const ServiceMode&) = delete;
  ServiceMode& operator=(const ServiceMode&) = delete;
};
extern ServiceMode service;

// The transmitter's servo-output capacity, taken when the settings leave the count unset.
constexpr int16_t kServoOutputCapacity = 24;

// Loads the last model ("model-File") into a scratch model and activates it as the boot does
// (binding, receiver switch, the control-layout warning). With the delay the receiver checks
// wait 1 s before they compare receivers. 0, or the load's result code: the active model is
// then left as it was.
int activateLastModel(bool receiverDelay);

// Back to the start values (tests).
void resetBootState();
