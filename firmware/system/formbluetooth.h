// The Bluetooth page: switches the module on and off, shows its state, the known devices and
// those a search found, and pairs with the one the user picks. Rebuilt whenever the module's
// counts or status change.
#pragma once

#include <stdint.h>

#include "ui/form.h"

class Buttonbox;
class Label;

class FormBluetooth : public Form {
public:
  // Language-table ids of the status texts, indexed by the module status.
  static const int16_t STATUS_NAMES[8];

  uint8_t pairedCount = 0;
  uint8_t discoveredCount = 0;
  uint8_t status = 0;
  uint8_t rebuildRequested = 0;
  uint8_t dotCounter = 0;
  uint8_t firstKnownRow = 0;
  uint8_t firstAvailableRow = 0;
  uint8_t savedFocus = 0;
  Buttonbox* enableBox = nullptr;
  Label* statusLabel = nullptr;

  FormBluetooth();
  static Form* instance(void* unused);

  int16_t getTimeout() override { return 50; }
  bool timerCallback() override;
  bool buttonClicked(ButtonCode code, int count) override;

  // The status text of a module status ("Idle" for codes without one).
  static const char* statusText(int32_t status);

private:
  void buildMenu();
  void setSoftKeys();
  static void enableClicked(void* context, FormComponent* sender);
  static void deviceClicked(void* context, FormComponent* sender);
};
