// USB mode: the radio stops while the storage is offered to a computer; when the cable is
// pulled (or the user leaves) an update file asks for a restart, a restore marker forces one.
#pragma once

#include <stdint.h>

#include "runtime/fwstring.h"
#include "ui/form.h"

class Selectbox;

class FormUsb : public Form {
public:
  static constexpr int16_t kRestartMessageMs = 10000;

  uint8_t cableSeen = 0;
  uint8_t onlineBefore;
  int32_t connectedTicks = 0;
  uint8_t panelShown = 0;
  Selectbox* joystickBox = nullptr;
  String joystickModes[2];
  String* modeList[2] = {};

  FormUsb();
  ~FormUsb() override;
  static Form* instance(void* unused);

  // Acts on what the computer left on the card.
  static void checkUpdate();

  int16_t getTimeout() override { return 20; }
  bool timerCallback() override;
  bool buttonClicked(ButtonCode code, int count) override;
  void printForm(DisplayAdapter* surface) override;
  static void joystickChanged(void* context, FormComponent* sender);

private:
  void buildMenu();
  void showPanel(bool shown);
};
