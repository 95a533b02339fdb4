// The power questions. FormPower confirms switching the transmitter off: every answer and its
// 5 s time-out save the model and the settings, and only "Yes" then switches off. FormPowerRx
// asks before the model's receiver is switched on or off through its RC switch.
#pragma once

#include <stdint.h>

#include "runtime/fwstring.h"
#include "ui/form.h"

class FormPower : public Form {
public:
  static constexpr int16_t kTickMs = 100;
  static constexpr int16_t kTimeoutTicks = 50;  // 5 s without an answer

  // Bits of the power status (Config::getPowerStatus).
  enum : int16_t { PS_CHARGER = 0x04, PS_CHARGING = 0x08 };

  int16_t delay;  // ms during which "Yes" is still disabled
  uint8_t charging;
  uint8_t confirmed = 0;
  uint8_t acting = 0;
  uint8_t drawn = 0;
  uint8_t retried = 0;
  int16_t ticks = 0;

  FormPower(int16_t delayMs, bool chargingVariant);

  // The power status reports a charger.
  static bool chargerPresent();

  int16_t getTimeout() override { return kTickMs; }
  bool timerCallback() override;
  bool buttonClicked(ButtonCode code, int count) override;
  void printForm(DisplayAdapter* surface) override;

private:
  void act(bool yes);
  void setButtons();
};

class FormPowerRx : public Form {
public:
  static constexpr int16_t kTickMs = 100;
  static constexpr int16_t kTimeoutTicks = 50;
  static constexpr int16_t kCountdownFromTick = 20;

  uint8_t direction;  // 1 switch the receiver on, 0 off
  uint8_t byRequest;  // opened because the user asked, not because the switch moved
  int16_t ticks = 0;
  String modelName;
  int32_t result = 0;

  FormPowerRx(bool switchOn, bool requested);

  int64_t returnValue() override { return result; }
  int16_t getTimeout() override { return kTickMs; }
  bool timerCallback() override;
  bool buttonClicked(ButtonCode code, int count) override;
  void printForm(DisplayAdapter* surface) override;
};

