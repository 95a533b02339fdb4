// "Throttle Limit (Heli)": the control, rates, delays and exponential of a helicopter's
// throttle limit in the flight mode shown, beside a live gauge of the throttle.
#pragma once

#include "tuning/aerotuneform.h"

class Buttonbox;
class Inputbox;

class FormThrottleLimit : public AeroTuneForm {
public:
  FormThrottleLimit();
  static Form* instance(void* unused);

  void buildMenu();
  void setValues() override;
  bool timerCallback() override;
  int16_t getTimeout() override { return 40; }
  bool buttonClicked(ButtonCode code, int count) override;
  void printForm(DisplayAdapter* surface) override;
  static void selectedIndexChanged(void* context, FormComponent* sender);
  static void globalLocalChanged(void* context, FormComponent* sender);

  // Gauge geometry (y in the drawing area): a limit line for a rate in percent, the top of
  // the output bar (none when the height is not positive) and the stick marker's centre.
  static int limitLineY(bool positive, int rate) { return positive ? 145 - rate * 190 / 200 : 145 + rate * 190 / 200; }
  static int barHeight(int output) { return output * 190 / 8000 + 95; }
  static int markerY(int control) { return 145 - control * 190 / 8000; }

  Inputbox* controlBox = nullptr;
  Buttonbox* scopeButton = nullptr;
  Intbox32* rangeNBox = nullptr;
  Intbox32* rangePBox = nullptr;
  Intbox32* delayNBox = nullptr;
  Intbox32* delayPBox = nullptr;
  Intbox32* expoBox = nullptr;
  int16_t throttleOutput = 0;
  int16_t throttleControl = 0;
};
