// "Throttle Limit (Heli)": the limit control, the limits, delays and exponential of the
// throttle limiter per flight mode or globally, with a gauge of the limits and the throttle.
#pragma once

#include <stdint.h>

#include "runtime/fwstring.h"
#include "ui/form.h"

class Buttonbox;
class Inputbox;
class Intbox;
class Model;

class FormThrottleLimit : public Form {
public:
  FormThrottleLimit();
  static Form* instance(void*) { return new FormThrottleLimit(); }

  void buildMenu();
  void setValues();
  static void selectedIndexChanged(void* context, FormComponent* sender);
  static void globalLocalChanged(void* context, FormComponent* sender);
  bool buttonClicked(ButtonCode code, int count) override;
  bool timerCallback() override;
  int getTimeout() override { return 40; }
  void printForm(DisplayAdapter* adapter) override;

  Model* model;
  int16_t shownFlightMode = -1;
  uint8_t loading = 0;
  Inputbox* controlBox = nullptr;
  Buttonbox* scopeButton = nullptr;
  Intbox* lowerBox = nullptr;
  Intbox* upperBox = nullptr;
  Intbox* delayDownBox = nullptr;
  Intbox* delayUpBox = nullptr;
  Intbox* expoBox = nullptr;
  int16_t throttleOutput = 0;
  int16_t throttleStick = 0;

private:
  String title_, ok_, percent_, seconds_;
};
