// The boot form: shows the start logo and, on its first tick, runs the transmitter's boot
// (settings, start-up question, calibration, the last model, its applications).
#pragma once

#include "ui/form.h"

class FormLoad : public Form {
public:
  FormLoad();
  ~FormLoad() override;

  int16_t getTimeout() override { return 20; }
  bool timerCallback() override;
  void printForm(DisplayAdapter* surface) override;

  // The whole boot, one step after the other; every dialog is a modal form.
  static void initSystem();

private:
  uint8_t booted_ = 0;
};
